#pragma once
// PDF output of the command-line tool: the same print code as the windows' previews, laid
// out for an A4 page without a printer. Only tessavo-cli-pdf holds it (and Qt); tessavo-cli
// hands every command that writes a PDF to that program.

#include <optional>
#include <string>

#include "core/evaluations/f_gvr.h"
#include "core/evaluations/rubrikuebersicht.h"
#include "core/forecast/entwicklung.h"
#include "core/forecast/prognose.h"
#include "core/model/buch.h"

namespace tessavo::cli {

// Called by main before a command that writes a PDF runs. In tessavo-cli it replaces the
// process by tessavo-cli-pdf from the directory of its own program file, with the same
// arguments, and returns only when that fails (kFehler after the message). In
// tessavo-cli-pdf it returns nullopt: the command runs here.
std::optional<int> PdfProgrammStarten(char** argv);

// Writes the statement view `ansicht` (kGvrRubriken, kGvrKonten, kGvrUmsatzsteuer) as a PDF.
// 0 on success, 1 with a message on stderr.
int GvrPdf(const Buch& buch, int ansicht, const MonatsZeitraum& zeitraum, const std::string& zeitraumText,
           const std::string& pfad);

// The category cross-tab, the balance development and the forecast as the windows print them
// (diagramm: the chart instead of the tables; reihen: 0 both series, 1 balances, 2 changes).
int RubrikenPdf(const Buch& buch, RubrikUebersichtArt art, const RubrikUebersicht& tabelle, const std::string& pfad);
int EntwicklungPdf(const Buch& buch, const Gesamtentwicklung& entwicklung, bool diagramm, int reihen,
                   const std::string& knoten, const std::string& zeitraum, const std::string& pfad);
int PrognosePdf(const Buch& buch, const WasWaereWenn& analyse, bool diagramm, const std::string& knoten,
                const std::string& variante, const std::string& pfad);

}  // namespace tessavo::cli
