#pragma once
// The export of bookings into a delimited text file in Windows-1252, one booking per line,
// CR LF after every line. The export dialog and tessavo-cli write through Exportieren.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/model/perioden.h"
#include "core/persistence/ergebnis.h"

namespace tessavo {

// "Exportumfang": every booking, a range of booking numbers, or accounts, categories and period.
enum class ExportUmfang { Alle, Nummern, Erweitert };

struct ExportOptionen {
  std::string trenn = ";";  // the whole text separates the fields; may be empty
  bool feldnamen = true;    // "&Datenfeldname in Datei aufnehmen"
  ExportUmfang umfang = ExportUmfang::Alle;
  std::int32_t vonNummer = 0, bisNummer = 0;  // Nummern; 0 as bisNummer = no upper limit
  std::int32_t konto = kAlleKonten;           // Erweitert: the account node
  std::int32_t rubrik = kAlleRubriken;        // Erweitert: the category node
  std::string zeitraum;                       // Erweitert: caption of the period node ("" first)
};

// The field names of the header line, in the order of the fields; the three VAT columns
// only with VAT, the single "Betrag" column without.
std::vector<std::string> ExportFeldnamen(const Buch& buch);

// The selection of the range and extended options. The extended one takes the first day of
// the period's first month to the last day of its last month; the whole period sets no limit.
// A system category is preceded by 5106 or 5107 when the book has VAT; nurDirekteSteuer is
// always set, so only bookings booked on the category itself pass.
abfragetyp ExportAbfrage(const Buch& buch, const ExportOptionen& o, const PeriodenListe& perioden);

struct ExportErgebnis {
  DateiErgebnis datei;
  std::int64_t anzahl = 0;  // bookings written
};

// Writes the selected bookings, in collection order, to a file beside `pfad` and renames it
// over `pfad` when it is complete: a failed export leaves the target as it was. A field that
// holds the separator, a double quote or a line break is written in double quotes with its
// quotes doubled, so that it stays one field.
ExportErgebnis Exportieren(const Buch& buch, const std::string& pfad, const ExportOptionen& o,
                           const PeriodenListe& perioden);

// The closing message: "Exportieren der Daten erfolgreich" or "Fehler beim Exportieren der Daten!".
Meldung ExportMeldung(const ExportErgebnis& e);

}  // namespace tessavo
