#pragma once
// The import of bookings from a delimited text file: the column names of the first line, the
// assignment of columns to booking fields by name, one proposed booking per further line,
// and the rows of the review list. Nothing here changes the book.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/buchungen.h"
#include "core/model/meldung.h"
#include "core/model/neu.h"
#include "core/persistence/einstellungen.h"

namespace tessavo {

// The booking fields a column can be assigned to, in the order of the dialog's fields.
enum ImportFeld : int {
  kImDatum,
  kImBetrag,
  kImNetto,
  kImSteuersatz,
  kImText,
  kImBemerkung,
  kImBeleg,
  kImKonto1,
  kImKonto2,
  kImKStelle,
  kImportFelder
};

// The assigned column name of each field; empty when unassigned.
using ImportZuordnung = std::array<std::string, kImportFelder>;

// At most this many columns are read from a line; the first line's names stop there too.
inline constexpr std::size_t kImportMaxSpalten = 1000;

// The separator of the dialog's field: its first character in Windows-1252, ";" when the
// field is empty or its first character has no Windows-1252 byte.
char ImportTrennzeichen(std::string_view trennFeld);

// The column names: the trimmed fields of the first line (UTF-8), up to the first empty one.
std::vector<std::string> ImportSpalten(std::string_view dateiInhalt, char trenn);

struct ImportOptionen {
  char trenn = ';';
  ImportZuordnung zuordnung;
  std::int32_t vorgabeKonto1 = 0;  // "Vorgabe für Konto &1"; 0 when the list is empty
  bool negativAusgaben = true;     // "neg. Werte sind Ausgaben"
  bool nullbuchung = false;        // the program setting "Nullbuchung"
  bool unklareIgnorieren = false;  // "&ignorieren": unresolved proposals are dropped
};

// Why a proposal is unresolved; the editor marks the matching labels red.
enum ImportUrsache : int {
  kUnklarKonto1 = 1,  // no Konto 1, or the same as Konto 2
  kUnklarKonto2 = 2,  // not found, or a category with sub-categories
  kUnklarBetrag = 4,  // zero without "Nullbuchung", or a rate that gives no net amount
};
// "Konto 1", "Konto 2/Rubrik", "Betrag" joined by ", ".
std::string UrsachenText(int ursachen);

struct ImportErgebnis {
  Buchungen vorschlaege;  // resolved, in key order (nummer 20001, 20002, ...)
  Buchungen unklar;       // unresolved, in key order; empty with unklareIgnorieren
  std::vector<int> ursachen;  // per entry of `unklar`
  std::int64_t zeilen = 0;    // data lines read
};

// The proposals of the data lines of a file held in memory (Windows-1252). `heute` is the
// date of a line without a readable date.
ImportErgebnis ImportVorschlaege(const Buch& buch, std::string_view dateiInhalt, const ImportOptionen& o,
                                 double heute);

// Start: the question when no field is assigned, the errors of a file that does not exist;
// then the proposals. nullopt when the user declined or the file could not be read.
std::optional<ImportErgebnis> ImportStarten(const Buch& buch, const std::string& pfad, const ImportOptionen& o,
                                            const MeldungsFrage& frage);
// "Es wurden keine Buchungen importiert." when nothing is left to review.
Meldung KeineImportMeldung();

// --- execution

struct ImportAusgefuehrt {
  BuchungsSammlung sammlung;  // Buchungen, or Terminbuchungen for a date after today
  std::int32_t nummer;        // the new number
};

// Executes one proposal: a booking when dated today or earlier, else a scheduled booking,
// each with the next number of its collection and the proposal's fields. With the setting
// "Buchung" the user is asked first (ticking the box turns it off); with "Textbaustein" the
// text modules of text and remark are expanded. nullopt when declined or not stored.
std::optional<ImportAusgefuehrt> ImportAusfuehren(Buch& buch, Einstellungen& e, const buchungstyp& vorschlag,
                                                  const MeldungsFrage& frage);
// "Alle A&usführen": every proposal in key order; the executed ones leave the list, the
// declined and failed ones stay.
std::vector<ImportAusgefuehrt> ImportAlleAusfuehren(Buch& buch, Einstellungen& e, Buchungen& liste,
                                                    const MeldungsFrage& frage);

// --- the review list

enum ImportSpalte : int {
  kIsNummer, kIsStatus, kIsBeleg, kIsArt, kIsDatum, kIsText, kIsBrutto, kIsNetto, kIsMwst, kIsKonto1, kIsKonto2,
  kIsBemerkung, kIsKStelle, kImportSpalten
};
// Captions; "Brutto" is "Betrag" without VAT.
std::string ImportSpaltenTitel(const Buch& buch, int spalte);
// The cell text of a proposal: number with at least four digits, "Neu", receipt, "E"/"A"/"U",
// date, text, gross, net, VAT (gross - net), full names, remark, cost centre. Expense amounts
// show multiplied by the expense sign; a negative amount is followed by three blanks.
std::string ImportZellText(const Buch& buch, const BuchungSicht& b, int spalte);
// The positions of the list sorted by a column: dates as dates, the booking text without
// regard to case, amounts by value, the rest as text; stable.
std::vector<int> ImportReihenfolge(const Buch& buch, const Buchungen& liste, int spalte, bool aufsteigend);

}  // namespace tessavo
