#pragma once
// PDF output of the command-line tool: the same print code as the windows' previews, laid
// out for an A4 page without a printer.

#include <string>

#include "core/evaluations/f_gvr.h"
#include "core/model/buch.h"

namespace tessavo::cli {

// Writes the statement view `ansicht` (kGvrRubriken, kGvrKonten, kGvrUmsatzsteuer) as a PDF.
// 0 on success, 1 with a message on stderr.
int GvrPdf(const Buch& buch, int ansicht, const MonatsZeitraum& zeitraum, const std::string& zeitraumText,
           const std::string& pfad);

}  // namespace tessavo::cli
