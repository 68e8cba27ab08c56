/*
 * Builds and serves the rows of the plan windows. TerminZeilen and RgmZeilen turn the book's
 * scheduled and recurring bookings into PlanZeile rows. A Planliste holds those rows with a column
 * layout taken from one of the static column lists. It sorts the rows, keeps a selection and
 * renders most cells through the journal's cell text and colour functions. Rows refer to bookings
 * by collection and position, so they must be rebuilt after the book's collections change. The
 * free functions create, copy, store and delete plans, and save the recurring window's sort
 * settings in a user-settings entry.
 */
#include "core/bookings/planliste.h"

#include <algorithm>
#include <utility>

#include "core/bookings/buchungseditor.h"
#include "core/bookings/faelligkeit.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/loeschen.h"
#include "core/model/textbausteine.h"

namespace tessavo {
namespace {

// Shown for rows whose date is 0, and compared as text when sorting.
constexpr const char* kAbgelaufenText = "abgelaufen";

template <class T>
int Vergleich(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The journal column that shows the same field of a booking.
int JournalSpalteVon(PlanFeld f) {
  // Fields without a journal counterpart (caption, name, cancel mark, due dates, first date,
  // interval) map to -1, which callers treat as having no journal column.
  switch (f) {
    case PlanFeld::Beleg: return kSpalteBeleg;
    case PlanFeld::Datum: return kSpalteDatum;
    case PlanFeld::Art: return kSpalteArt;
    case PlanFeld::Text: return kSpalteText;
    case PlanFeld::Brutto: return kSpalteBrutto;
    case PlanFeld::Netto: return kSpalteNetto;
    case PlanFeld::Mwst: return kSpalteMwst;
    case PlanFeld::Satz: return kSpalteSatz;
    case PlanFeld::Konto1: return kSpalteKonto1;
    case PlanFeld::Konto2: return kSpalteKonto2;
    case PlanFeld::Bemerkung: return kSpalteBemerkung;
    case PlanFeld::KStelle: return kSpalteKStelle;
    default: return -1;
  }
}

bool IstBetrag(PlanFeld f) {
  return f == PlanFeld::Brutto || f == PlanFeld::Netto || f == PlanFeld::Mwst || f == PlanFeld::Satz;
}

Float80 Wert(const Buch& buch, const BuchungSicht& b, PlanFeld f) {
  // Transfers have no rate, so they sort as 0 in the rate column.
  if (f == PlanFeld::Satz) return b.buchungsart() == kUmbuchung ? 0 : b.mwstSatz();
  // Expenses are negated when the book's ausgabenVorzeichen is negative. Missing amounts count as
  // 0. For example, an expense with gross 119 and net 100 gives -19 for the VAT column.
  const Float80 vorzeichen = b.buchungsart() == kAusgabe && buch.stammdaten.ausgabenVorzeichen < 0 ? -1 : 1;
  const Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
  const Float80 w = f == PlanFeld::Netto ? netto : f == PlanFeld::Mwst ? brutto - netto : brutto;
  // Rounding to the displayed decimals makes values that print alike compare equal, so the
  // tie-breakers decide between them.
  return RundenGerade(w * vorzeichen, AnzeigeStellen(buch));
}

}  // namespace

const std::vector<PlanFeld>& TerminSpalten() {
  using F = PlanFeld;
  // Each list is built once, on first call. A field's position in the vector is its column index
  // in Planliste, and all three lists put the caption in column 0.
  static const std::vector<PlanFeld> s = {F::Kopf,   F::Beleg,  F::Storniert, F::Datum,  F::Art,
                                          F::Text,   F::Brutto, F::Netto,     F::Mwst,   F::Satz,
                                          F::Konto1, F::Konto2, F::Bemerkung, F::KStelle};
  return s;
}

const std::vector<PlanFeld>& FaelligSpalten() {
  using F = PlanFeld;
  static const std::vector<PlanFeld> s = {F::Kopf,   F::Name,   F::Beleg,     F::Art,    F::FaelligAm,
                                          F::TextAmTag, F::Brutto, F::Netto, F::Mwst,   F::Satz,
                                          F::Konto1, F::Konto2, F::Bemerkung, F::KStelle};
  return s;
}

const std::vector<PlanFeld>& RgmSpalten() {
  using F = PlanFeld;
  static const std::vector<PlanFeld> s = {F::Kopf,   F::Name,   F::Art,      F::Faellig, F::Text,
                                          F::Brutto, F::Netto,  F::Mwst,     F::Satz,    F::Konto1,
                                          F::Konto2, F::Erstmals, F::Zyklus, F::Bemerkung, F::KStelle};
  return s;
}

// Amount captions are HTML paragraphs for centring. The gross caption reads "Betrag" in books
// without VAT.
std::string PlanUeberschrift(PlanFeld feld, bool mwst) {
  switch (feld) {
    case PlanFeld::Kopf: return "";
    case PlanFeld::Name: return "Name";
    case PlanFeld::Beleg: return "Beleg-Nr.";
    case PlanFeld::Storniert: return "stor.";
    case PlanFeld::Datum: return "Datum";
    case PlanFeld::Art: return "Art";
    case PlanFeld::Faellig: return "Nächste Falligkeit";
    case PlanFeld::FaelligAm: return "fällig am";
    case PlanFeld::Text:
    case PlanFeld::TextAmTag: return "Buchungstext";
    case PlanFeld::Brutto: return mwst ? "<p align=\"center\">Brutto</p>" : "<p align=\"center\">Betrag</p>";
    case PlanFeld::Netto: return "<p align=\"center\">Netto</p>";
    case PlanFeld::Mwst: return "<p align=\"center\">MWSt.</p>";
    case PlanFeld::Satz: return "<p align=\"center\">St.-Satz</p>";
    case PlanFeld::Konto1: return "Konto 1";
    case PlanFeld::Konto2: return "Konto 2/Rubrik";
    case PlanFeld::Erstmals: return "Erstfälligkeit";
    case PlanFeld::Zyklus: return "Zyklus";
    case PlanFeld::Bemerkung: return "Bemerkung";
    case PlanFeld::KStelle: return "Kostenstelle";
  }
  // Reached only for values outside the enum's listed fields.
  return "";
}

// --- rows

std::vector<PlanZeile> TerminZeilen(const Buch& buch) {
  std::vector<PlanZeile> zeilen;
  // Today is read once, so every row's status is judged against the same day.
  const double heute = buch.uhr.Heute();
  for (int i = 0; i < buch.terminbuchungen.Count(); ++i) {
    const BuchungSicht b = buch.terminbuchungen[i];
    // The row's date is the booking's own date; the caption is the number formatted by ZahlText
    // with width 4.
    zeilen.push_back({BuchungsSammlung::Terminbuchungen, i, b.nummer(), b.datum(), StatusZu(b.datum(), heute),
                      ZahlText(b.nummer(), 4)});
  }
  return zeilen;
}

std::vector<PlanZeile> RgmZeilen(const Buch& buch) {
  std::vector<PlanZeile> zeilen;
  const FaelligkeitsKontext k(buch);  // the marks are collected once for all rows
  // One record buffer is reused; Lesen fills it for each booking.
  buchungstyp r;
  for (int i = 0; i < buch.rgmBuchungen.Count(); ++i) {
    buch.rgmBuchungen[i].Lesen(r);
    // The next due date is computed from the record's first date. A result of 0 shows as expired
    // in the due columns.
    const double n = NaechsteFaelligkeit(k, r, false, r.datum);
    zeilen.push_back({BuchungsSammlung::RgmBuchungen, i, r.nummer, n, StatusZu(n, k.Heute()), ZahlText(r.nummer, 4)});
  }
  return zeilen;
}

// --- the list

Planliste::Planliste(Buch& buch, std::vector<PlanFeld> spalten) : buch_(buch), spalten_(std::move(spalten)) {}

bool Planliste::MwstAktiv() const { return buch_.stammdaten.mwstAktiv; }

void Planliste::Setzen(std::vector<PlanZeile> zeilen) {
  // Rows are sorted by the current column and direction, then the selection is clamped. For
  // example, index 7 with 5 rows becomes 4.
  zeilen_ = std::move(zeilen);
  SortierenIntern();
  if (zeilen_.empty()) auswahl_ = -1;
  else auswahl_ = std::clamp(auswahl_, 0, Anzahl() - 1);
}

BuchungSicht Planliste::Satz(int i) const {
  const PlanZeile& z = zeilen_[std::size_t(i)];
  // Looks the booking up through the row's collection and position on each call, so it shows the
  // book's current contents.
  return SammlungVon(buch_, z.sammlung)[z.position];
}

int Planliste::SpalteVon(PlanFeld feld) const {
  const auto it = std::find(spalten_.begin(), spalten_.end(), feld);
  return it == spalten_.end() ? -1 : int(it - spalten_.begin());
}

std::string Planliste::Ueberschrift(int spalte) const { return PlanUeberschrift(Feld(spalte), MwstAktiv()); }

bool Planliste::SpalteSichtbar(int spalte) const {
  const PlanFeld f = Feld(spalte);
  // Net, VAT and rate columns appear only in books with VAT; the cost-centre column appears only
  // when the book has cost centres.
  if (f == PlanFeld::Netto || f == PlanFeld::Mwst || f == PlanFeld::Satz) return MwstAktiv();
  if (f == PlanFeld::KStelle) return !buch_.kstellen.Empty();
  return true;
}

std::string Planliste::Text(int zeile, int spalte) const {
  const PlanZeile& z = zeilen_[std::size_t(zeile)];
  const BuchungSicht b = Satz(zeile);
  switch (const PlanFeld f = Feld(spalte)) {
    case PlanFeld::Kopf: return z.kopf;
    case PlanFeld::Name: return std::string(b.name());
    // Cancelled plans show a padded x; others stay blank.
    case PlanFeld::Storniert: return b.storniert() ? "  x" : "";
    case PlanFeld::Faellig:
    // A date of 0 shows as "abgelaufen"; a date that cannot be printed shows empty.
    case PlanFeld::FaelligAm: return z.datum == 0 ? kAbgelaufenText : DatumText(z.datum).value_or("");
    // Text modules in the booking text are expanded for the row's date, so one plan can read
    // differently on each of its due rows.
    case PlanFeld::TextAmTag: return TextbausteineAnwenden(buch_, b.buchungstext(), z.datum);
    case PlanFeld::Erstmals: return DatumText(b.datum()).value_or("");
    case PlanFeld::Zyklus: return Intervallname(b.zyklus());
    // Every other field shows the journal's text for the matching column.
    default: return JournalZellText(buch_, b, JournalSpalteVon(f));
  }
}

BetragFarbe Planliste::Farbe(int zeile, int spalte) const {
  const int j = JournalSpalteVon(Feld(spalte));
  // Columns without a journal counterpart are never coloured.
  return j < 0 ? BetragFarbe::Normal : JournalZellFarbe(buch_, Satz(zeile), j);
}

int Planliste::ZeileVon(std::int32_t nummer) const {
  // Returns the first match. A plan listed on several rows yields its first row in the current
  // order.
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].nummer == nummer) return int(i);
  return -1;
}

void Planliste::ZeileNeuDatiert(int zeile, double datum) {
  PlanZeile& z = zeilen_[std::size_t(zeile)];
  z.datum = datum;
  // Only the not-due or the expired picture is set here; the due and overdue pictures return when
  // the rows are rebuilt.
  z.status = datum == 0 ? kAbgelaufen : kNichtFaellig;
}

// Any row out of range clears the selection.
void Planliste::Waehle(int zeile) { auswahl_ = zeile >= 0 && zeile < Anzahl() ? zeile : -1; }

PlanKnoepfe Planliste::Knoepfe(bool abgelaufenSperrt) const {
  PlanKnoepfe k;
  const bool zeile = auswahl_ >= 0 && auswahl_ < Anzahl();
  const bool schreibbar = !buch_.schreibgeschuetzt;
  k.bearbeiten = zeile;
  k.kopieren = zeile;
  k.loeschen = zeile && schreibbar;
  // When the caller blocks expired rows, execution also needs a row with a nonzero date. Editing
  // and copying stay enabled in a read-only book.
  k.ausfuehren = zeile && schreibbar && !(abgelaufenSperrt && zeilen_[std::size_t(auswahl_)].datum == 0);
  return k;
}

// --- sorting

int Planliste::Vergleichen(const PlanZeile& a, const PlanZeile& b, int spalte) const {
  const PlanFeld f = Feld(spalte);
  // Both rows' bookings are read from the book on every comparison.
  const BuchungSicht x = SammlungVon(buch_, a.sammlung)[a.position];
  const BuchungSicht y = SammlungVon(buch_, b.sammlung)[b.position];
  int c = 0;
  switch (f) {
    case PlanFeld::Kopf: c = Vergleich(a.kopf, b.kopf); break;
    case PlanFeld::Beleg: c = Vergleich(x.belegnummer(), y.belegnummer()); break;
    case PlanFeld::Art: c = Vergleich(JournalZellText(buch_, x, kSpalteArt), JournalZellText(buch_, y, kSpalteArt)); break;
    // The arguments are reversed so that ascending order puts cancelled plans first.
    case PlanFeld::Storniert: c = Vergleich(int(y.storniert()), int(x.storniert())); break;
    case PlanFeld::Datum: c = Vergleich(x.datum(), y.datum()); break;
    case PlanFeld::Erstmals: c = Vergleich(x.datum(), y.datum()); break;
    case PlanFeld::Faellig:
    case PlanFeld::FaelligAm:
      // Dates as dates; "abgelaufen" against a date compares as text.
      if (a.datum != 0 && b.datum != 0) c = Vergleich(a.datum, b.datum);
      else c = Vergleich(TextSchluessel(a.datum == 0 ? kAbgelaufenText : DatumText(a.datum).value_or("")),
                         TextSchluessel(b.datum == 0 ? kAbgelaufenText : DatumText(b.datum).value_or("")));
      break;
    default:
      // Amounts compare as numbers, not as their texts. In a book without VAT the net, VAT and
      // rate columns leave c at 0, so the tie-breakers decide.
      if (IstBetrag(f)) {
        // Without VAT the net, VAT and rate columns hold the same text in every row.
        if (MwstAktiv() || f == PlanFeld::Brutto) c = Vergleich(Wert(buch_, x, f), Wert(buch_, y, f));
      } else {
        const int j = JournalSpalteVon(f);
        // Name, interval and the expanded text have no journal column, so they are built here the
        // same way Text builds them.
        auto text = [&](const PlanZeile& z, const BuchungSicht& v) {
          switch (f) {
            case PlanFeld::Name: return std::string(v.name());
            case PlanFeld::Zyklus: return Intervallname(v.zyklus());
            case PlanFeld::TextAmTag: return TextbausteineAnwenden(buch_, v.buchungstext(), z.datum);
            default: return JournalZellText(buch_, v, j);
          }
        };
        const std::string s = text(a, x), t = text(b, y);
        // Texts compare through their TextSchluessel keys, not their raw bytes.
        c = Vergleich(TextSchluessel(s), TextSchluessel(t));
      }
  }
  // Equal cells fall back to the plan number, then to the row date, which separates several rows
  // of one plan.
  if (c == 0) c = Vergleich(a.nummer, b.nummer);
  if (c == 0) c = Vergleich(a.datum, b.datum);
  return c;
}

void Planliste::SpalteGeklickt(int spalte) {
  // Clicking the sorted column flips its direction; a new column starts ascending.
  if (spalte == sortSpalte_) Sortieren(spalte, sortRichtung_ == kAufsteigend ? kAbsteigend : kAufsteigend);
  else Sortieren(spalte, kAufsteigend);
}

void Planliste::Sortieren(int spalte, int richtung) {
  // The selected row's number and date are saved before sorting, so the selection can follow that
  // row.
  const std::int32_t nummer = auswahl_ >= 0 && auswahl_ < Anzahl() ? zeilen_[std::size_t(auswahl_)].nummer : -1;
  const double datum = nummer >= 0 ? zeilen_[std::size_t(auswahl_)].datum : 0;
  sortSpalte_ = std::clamp(spalte, 0, Spalten() - 1);
  // Any direction other than descending is taken as ascending.
  sortRichtung_ = richtung == kAbsteigend ? kAbsteigend : kAufsteigend;
  SortierenIntern();
  // The selected row stays selected (a plan may have several rows: its date tells them apart).
  if (nummer >= 0)
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
      if (zeilen_[i].nummer == nummer && zeilen_[i].datum == datum) auswahl_ = int(i);
}

void Planliste::SortierenIntern() {
  if (zeilen_.empty()) return;
  // Clamping keeps a stored sort column within the window's columns.
  sortSpalte_ = std::clamp(sortSpalte_, 0, Spalten() - 1);
  const bool auf = sortRichtung_ == kAufsteigend;
  // stable_sort uses the reversed result for descending order. Since ties fall back to number and
  // date, only rows with equal number and date keep their previous order.
  std::stable_sort(zeilen_.begin(), zeilen_.end(), [&](const PlanZeile& a, const PlanZeile& b) {
    const int c = Vergleichen(a, b, sortSpalte_);
    return auf ? c < 0 : c > 0;
  });
}

// --- changes

bool PlanLoeschen(Buch& buch, BuchungsSammlung sammlung, std::int32_t nummer, bool& warnung,
                  const MeldungsFrage& frage) {
  // A read-only book deletes nothing.
  if (buch.schreibgeschuetzt) return false;
  const std::string n = std::to_string(nummer);
  // Scheduled bookings are handed to the deletion by their number as text.
  if (sammlung == BuchungsSammlung::Terminbuchungen) return TerminbuchungLoeschen(buch, n, true, warnung, frage);
  // Recurring bookings are looked up first because the deletion needs the plan's name. An unknown
  // number returns false.
  const int i = buch.rgmBuchungen.IndexOf(nummer);
  if (i < 0) return false;
  return RgmBuchungLoeschen(buch, n, std::string(buch.rgmBuchungen[i].name()), true, warnung, frage);
}

std::optional<buchungstyp> NeueTerminbuchung(const Buch& buch, double datum) {
  auto o = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Terminbuchungen);
  if (!o) return std::nullopt;
  // A date of 0 keeps the date the fresh record came with.
  if (datum != 0) o->daten.datum = datum;
  return o->daten;
}

std::optional<buchungstyp> NeueRgmBuchung(const Buch& buch, double datum) {
  // The key is drawn against the whole book: it begins no booking's execution mark.
  auto o = NeuerBuchungsDatensatz(buch, BuchungsSammlung::RgmBuchungen);
  if (!o) return std::nullopt;
  buchungstyp b = o->daten;
  if (datum != 0) b.datum = datum;
  // The interval is set to 0, and the month flags are derived from the date for that interval.
  b.zyklus = 0;
  b.monate = MonateAusZyklus(b.datum, 0);
  return b;
}

std::optional<buchungstyp> KopierterPlan(const Buch& buch, BuchungsSammlung sammlung, const buchungstyp& quelle) {
  // Takes the next number of the target collection; if there is none, no copy is made.
  auto nummer = NeueNummer(SammlungVon(buch, sammlung), sammlung);
  if (!nummer) return std::nullopt;
  buchungstyp b = quelle;
  b.nummer = *nummer;
  if (sammlung == BuchungsSammlung::RgmBuchungen) {
    auto kennung = NeueRgmKennung(buch);
    if (!kennung) return std::nullopt;
    b.rgmKennung = *kennung;
    // Recurring copies need their own key and get "-2" appended to the name. If no key can be
    // drawn, the result is nullopt.
    b.name += "-2";
  }
  return b;
}

std::vector<std::int32_t> PlaeneSpeichern(Buch& buch, BuchungsSammlung sammlung, const std::vector<buchungstyp>& saetze) {
  std::vector<std::int32_t> nummern;
  Buchungen& liste = SammlungVon(buch, sammlung);
  // Each record is copied into neu, so the caller's records stay as given.
  for (buchungstyp neu : saetze) {
    auto nummer = NeueNummer(liste, sammlung);
    // Stops at the first record that gets no number; the returned list then holds only the numbers
    // stored so far, in order.
    if (!nummer) break;
    neu.nummer = *nummer;
    // The histories are extended before the record is appended.
    HistorienErgaenzen(buch, neu);
    liste.Append(neu);
    nummern.push_back(*nummer);
  }
  return nummern;
}

// --- view settings

void RgmAnsichtLesen(const Buch& buch, Planliste& liste) {
  // Without an entry at position 2, the list keeps its current sort.
  if (buch.nutzerEinstellungen.Count() <= kRgmAnsichtPosition) return;
  const nutzereinstellungentyp& e = buch.nutzerEinstellungen[kRgmAnsichtPosition].daten;
  // A stored column out of range falls back to column 1, and any direction other than descending
  // becomes ascending.
  const int spalte = e.sortierung1 >= 0 && e.sortierung1 < liste.Spalten() ? e.sortierung1 : 1;
  liste.Sortieren(spalte, e.sortierung2 == kAbsteigend ? kAbsteigend : kAufsteigend);
}

bool RgmAnsichtSchreiben(Buch& buch, const Planliste& liste) {
  // Appends fresh entries, each given the current count, until position 2 exists.
  while (buch.nutzerEinstellungen.Count() <= kRgmAnsichtPosition)
    buch.nutzerEinstellungen.Append(NeueNutzerEinstellung(buch.nutzerEinstellungen.Count()));
  nutzereinstellungentyp& e = buch.nutzerEinstellungen[kRgmAnsichtPosition].daten;
  // The old values are compared before writing, so the caller learns whether the book changed.
  const bool geaendert = e.sortierung1 != liste.SortSpalte() || e.sortierung2 != liste.SortRichtung();
  e.sortierung1 = liste.SortSpalte();
  e.sortierung2 = liste.SortRichtung();
  return geaendert;
}

}  // namespace tessavo
