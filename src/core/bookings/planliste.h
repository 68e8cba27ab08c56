#pragma once
// The lists of the plan windows without a screen: scheduled bookings (TTerminDlg), recurring
// bookings (TrgmBuchungDlg) and, through the same rows, the due bookings. A row names a plan
// (its collection and position), the date it shows and its status picture; a window is a list
// of fields, one per column. Column texts follow the journal (amounts, rate, accounts); sorting
// follows the journal, with due dates compared as dates and "abgelaufen" as text.

#include <cstdint>
#include <string>
#include <vector>

#include "core/bookings/f_buchungliste.h"
#include "core/evaluations/berichtzelle.h"
#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/model/neu.h"

namespace tessavo {

// What a column shows.
enum class PlanFeld {
  Kopf,       // the row caption (number padded to four digits) beside the status picture
  Name,       // "Name"
  Beleg,      // "Beleg-Nr."
  Storniert,  // "stor.": "  x"
  Datum,      // "Datum": the planned date
  Art,        // "Art"
  Faellig,    // "Nächste Falligkeit": the row's date, or "abgelaufen"
  FaelligAm,  // "fällig am": the same
  Text,       // "Buchungstext"
  TextAmTag,  // "Buchungstext" with the text modules replaced for the row's date
  Brutto,     // "Brutto" / "Betrag"
  Netto,
  Mwst,
  Satz,       // "St.-Satz"
  Konto1,
  Konto2,
  Erstmals,   // "Erstfälligkeit": the first due date
  Zyklus,     // "Zyklus": the interval text
  Bemerkung,
  KStelle,
};

// The columns of the scheduled-bookings, the recurring-bookings and the due-bookings window.
const std::vector<PlanFeld>& TerminSpalten();
const std::vector<PlanFeld>& RgmSpalten();
const std::vector<PlanFeld>& FaelligSpalten();

// The caption of a column (HTML for the amount columns); `mwst` = the book has VAT.
std::string PlanUeberschrift(PlanFeld feld, bool mwst);

struct PlanZeile {
  BuchungsSammlung sammlung = BuchungsSammlung::Terminbuchungen;
  int position = 0;           // in the collection
  std::int32_t nummer = 0;
  double datum = 0;           // the date the row shows (Faellig); 0: expired
  int status = 0;             // picture: 0 not due, 1 due, 2 overdue, 3 expired
  std::string kopf;           // caption of column 0
};

// Rows of every scheduled booking: its date and the status by today.
std::vector<PlanZeile> TerminZeilen(const Buch& buch);
// Rows of every recurring booking: the next due date from its first one (weekend shift
// applied), "abgelaufen" when there is none.
std::vector<PlanZeile> RgmZeilen(const Buch& buch);

// The commands' state of a plan window.
struct PlanKnoepfe {
  bool neu = true;
  bool bearbeiten = false;  // a row selected
  bool kopieren = false;    // a row selected
  bool loeschen = false;    // a row selected, the book not read-only
  bool ausfuehren = false;  // a row selected that is not expired, the book not read-only
  bool drucken = true;
};

class Planliste {
 public:
  Planliste(Buch& buch, std::vector<PlanFeld> spalten);

  // Takes the rows and sorts them; the selection keeps its index (the last row when the list
  // got shorter, -1 when empty).
  void Setzen(std::vector<PlanZeile> zeilen);
  int Anzahl() const { return int(zeilen_.size()); }
  const PlanZeile& Zeile(int i) const { return zeilen_[std::size_t(i)]; }
  BuchungSicht Satz(int i) const;
  int Spalten() const { return int(spalten_.size()); }
  PlanFeld Feld(int spalte) const { return spalten_[std::size_t(spalte)]; }
  int SpalteVon(PlanFeld feld) const;  // -1 when the window has no such column
  std::string Ueberschrift(int spalte) const;
  // The VAT columns show only in a book with VAT, the cost centre only when there are any.
  bool SpalteSichtbar(int spalte) const;
  std::string Text(int zeile, int spalte) const;
  BetragFarbe Farbe(int zeile, int spalte) const;
  // Row of the plan with that number, -1 when it is not listed.
  int ZeileVon(std::int32_t nummer) const;
  // After an execution: the row shows `datum` (0: "abgelaufen") with the not-due or the
  // expired picture, until the list is built again.
  void ZeileNeuDatiert(int zeile, double datum);

  // --- selection
  int Auswahl() const { return auswahl_; }
  void Waehle(int zeile);  // -1 for none
  // `abgelaufenSperrt`: an expired row cannot be executed (recurring bookings).
  PlanKnoepfe Knoepfe(bool abgelaufenSperrt) const;

  // --- sorting: a column click as in the journal (1 ascending, 0 descending)
  int SortSpalte() const { return sortSpalte_; }
  int SortRichtung() const { return sortRichtung_; }
  void SpalteGeklickt(int spalte);
  void Sortieren(int spalte, int richtung);
  // <0, 0, >0: row a against row b by the column, ascending (ties: the number).
  int Vergleichen(const PlanZeile& a, const PlanZeile& b, int spalte) const;

 private:
  bool MwstAktiv() const;
  void SortierenIntern();

  Buch& buch_;
  std::vector<PlanFeld> spalten_;
  std::vector<PlanZeile> zeilen_;
  int auswahl_ = -1;
  int sortSpalte_ = 1;
  int sortRichtung_ = kAufsteigend;
};

// "Soll Terminbuchung vom \"<date>\" wirklich gelöscht werden?" / "Soll regelmäßige Buchung
// \"<name>\" wirklich gelöscht werden?" with `warnung` set; then the plan is removed. False
// when nothing was deleted (the answer No, a read-only book, no such plan).
bool PlanLoeschen(Buch& buch, BuchungsSammlung sammlung, std::int32_t nummer, bool& warnung,
                  const MeldungsFrage& frage);

// --- records handed to the editor (modes 3 and 4)
// "Neue Terminb.": a fresh scheduled booking, dated `datum` (0: today).
std::optional<buchungstyp> NeueTerminbuchung(const Buch& buch, double datum);
// "Neue rgm. B.": a fresh recurring booking with a new key and the month flags of a monthly
// interval from `datum` (0: today).
std::optional<buchungstyp> NeueRgmBuchung(const Buch& buch, double datum);
// "Kopieren": the plan under the next number of its collection; a recurring booking also gets
// a new key and "-2" appended to its name.
std::optional<buchungstyp> KopierterPlan(const Buch& buch, BuchungsSammlung sammlung, const buchungstyp& quelle);
// Stores the editor's records as new plans, each with the next number of the collection, and
// adds their texts to the histories; the numbers given, in order.
std::vector<std::int32_t> PlaeneSpeichern(Buch& buch, BuchungsSammlung sammlung, const std::vector<buchungstyp>& saetze);

// --- view settings of the recurring bookings: sort column and direction in entry 2
inline constexpr int kRgmAnsichtPosition = 2;
void RgmAnsichtLesen(const Buch& buch, Planliste& liste);
// True when the stored values changed (the caller marks the book changed).
bool RgmAnsichtSchreiben(Buch& buch, const Planliste& liste);

}  // namespace tessavo
