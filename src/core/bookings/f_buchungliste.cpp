/*
 * Turns the stored bookings of a Buch into the rows of the booking journal: the filter query, the
 * row cache, cell texts and colours, sorting, and the upkeep after adds, changes and deletes.
 * Buchungsliste holds rows (JournalZeile) that keep only a position into buch_.buchungen plus the
 * number, date, kind and rounded amounts, and it reads every other cell from the booking at that
 * position. BaeumeAufbauen must run first: until gebaut_ is set, the Waehle calls only store the
 * choice, and Aufbauen is deferred. Each Aufbauen filters, builds and sorts the rows. The add,
 * change and delete handlers instead patch the sorted rows in place, so they must use the same
 * comparison as the sort.
 */
#include "core/bookings/f_buchungliste.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/loeschen.h"
#include "core/model/neu.h"

namespace tessavo {

namespace {

// Wide enough for every storable amount text (20 characters), so no booking drops out.
constexpr const char* kVonBetragVoll = "-9999999999999999,99";
// The query takes the amount bounds as texts, so these are the widest texts an amount can be
// stored as.
constexpr const char* kBisBetragVoll = "99999999999999999,99";

// Case-insensitive key: ASCII and the Latin-1 capitals (UTF-8 C3 80..C3 9E) folded.
std::string Gefaltet(std::string_view s) {
  // Works on UTF-8 bytes: ASCII capitals get 32 added, and a C3 lead byte lowers its follower. For
  // example, C3 84 becomes C3 A4.
  std::string k(s);
  for (std::size_t i = 0; i < k.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(k[i]);
    if (c >= 'A' && c <= 'Z') {
      k[i] = char(c + 32);
    } else if (c == 0xC3 && i + 1 < k.size()) {
      unsigned char d = static_cast<unsigned char>(k[i + 1]);
      // 0x97 is left as it is, so it keeps its own key and does not meet the byte at C3 B7. The
      // index then skips the follower byte, which is never read as a lead byte.
      if (d >= 0x80 && d <= 0x9E && d != 0x97) k[i + 1] = char(d + 32);
      ++i;
    }
  }
  return k;
}

template <class T>
int Vergleich(T a, T b) {
  // Three-way compare using only operator<, so it works for strings, floats and ints alike.
  return a < b ? -1 : (b < a ? 1 : 0);
}

char ArtBuchstabe(std::int32_t art) {
  switch (art) {
    case kEinnahme: return 'E';
    case kAusgabe: return 'A';
    case kUmbuchung: return 'U';
    // Any other kind shows no letter; JournalZellText turns it into an empty cell.
    default: return ' ';
  }
}

// A stored amount; a damaged one shows as 0 and marks its row, so that the status says so.
Float80 Gespeichert(std::optional<Float80> wert, bool& unlesbar) {
  // The flag is only ever set here and never cleared, so the caller must reset it once per row
  // before the first amount.
  if (!wert) unlesbar = true;
  return wert.value_or(0);
}

// Rank of each text: equal texts share one, ranks ascend with the texts.
std::vector<std::uint32_t> Raenge(const std::vector<std::string>& texte) {
  std::vector<std::uint32_t> ordnung(texte.size());
  // Sorts indexes instead of moving the strings. After sorting, the rank goes up at each change of
  // text. For example, ["b","a","b"] gives the order [1,0,2] and the ranks [1,0,1].
  std::iota(ordnung.begin(), ordnung.end(), 0u);
  std::sort(ordnung.begin(), ordnung.end(), [&](std::uint32_t x, std::uint32_t y) { return texte[x] < texte[y]; });
  std::vector<std::uint32_t> rang(texte.size());
  for (std::size_t k = 0, stufe = 0; k < ordnung.size(); ++k) {
    if (k > 0 && texte[ordnung[k - 1]] != texte[ordnung[k]]) ++stufe;
    rang[ordnung[k]] = std::uint32_t(stufe);
  }
  return rang;
}

// The sort key of a row of a text column and where the row stands.
struct Schluessel {
  // rang, nummer and position are the sort digits; zeile is carried along to find the row again
  // after sorting.
  std::uint32_t rang, nummer, position, zeile;
};

// Ascending by rank, number and position: stable passes over 16 bits each from the lowest,
// a pass skipped where all keys share its digit. Linear, where a comparing sort of a million
// rows takes several times as long.
// Scratch arrays of a sort take huge pages: fresh memory for a million rows would otherwise
// cost more page faults than the sort itself.
template <class T>
using Gross = std::vector<T, GrossSpeicher<T>>;

// A least-significant-first radix sort: position, then nummer, then rang, each in a low and a high
// 16-bit pass. Every pass is stable, so after the last pass rang decides, then nummer, then
// position.
void Radixsortieren(Gross<Schluessel>& a) {
  Gross<Schluessel> b(a.size());
  std::vector<std::uint32_t> zaehler(1u << 16);
  for (std::uint32_t Schluessel::*feld : {&Schluessel::position, &Schluessel::nummer, &Schluessel::rang}) {
    for (int shift : {0, 16}) {
      std::fill(zaehler.begin(), zaehler.end(), 0u);
      for (const Schluessel& k : a) ++zaehler[(k.*feld >> shift) & 0xFFFFu];
      // If one bucket counts every key, all keys share this digit and the pass would not change
      // the order, so it is skipped. An empty array also skips every pass, since the count 0 is
      // found.
      if (std::find(zaehler.begin(), zaehler.end(), std::uint32_t(a.size())) != zaehler.end()) continue;
      std::uint32_t summe = 0;
      // Turns the counts into start offsets. For example, counts 2,0,3 become 0,2,2.
      for (std::uint32_t& z : zaehler) summe += std::exchange(z, summe);
      // Scattering in input order keeps equal digits in their earlier order; the swap then makes
      // the result the input of the next pass.
      for (const Schluessel& k : a) b[zaehler[(k.*feld >> shift) & 0xFFFFu]++] = k;
      a.swap(b);
    }
  }
}

bool IstTextSpalte(int spalte) {
  // Every column from Konto 1 on counts as text, which includes Konto 2, Bemerkung and
  // Kostenstelle.
  return spalte == kSpalteBeleg || spalte == kSpalteText || spalte >= kSpalteKonto1;
}

}  // namespace

std::string JournalUeberschrift(int spalte, bool mwst) {
  switch (spalte) {
    case kSpalteNummer: return "B.-Nr.";
    case kSpalteBeleg: return "Beleg-Nr.";
    case kSpalteStorniert: return "stor.";
    case kSpalteDatum: return "Datum";
    case kSpalteArt: return "Art";
    case kSpalteText: return "Buchungstext";
    case kSpalteBrutto:
      return mwst ? "<p align=\"center\">Brutto</p>" : "<p align=\"center\">Betrag</p>";
    case kSpalteNetto: return "<p align=\"center\">Netto</p>";
    case kSpalteMwst: return "<p align=\"center\">MWSt.</p>";
    case kSpalteSatz: return "<p align=\"center\">St.-satz</p>";
    case kSpalteKonto1: return "Konto 1";
    case kSpalteKonto2: return "Konto 2/Rubrik";
    case kSpalteBemerkung: return "Bemerkung";
    case kSpalteKStelle: return "Kostenstelle";
    default: return "";
  }
}

// --- the query

abfragetyp JournalAbfrage(const PeriodenListe& perioden, std::int32_t kontoId,
                          std::int32_t rubrikId, const std::string& periodeText,
                          bool storniertZeigen) {
  // Resolves the period by its text and then builds the query by index. An unknown text gives
  // index -1, which leaves the date range unset.
  return JournalAbfrage(perioden, kontoId, rubrikId, PeriodenIndex(perioden, periodeText), storniertZeigen);
}

abfragetyp JournalAbfrage(const PeriodenListe& perioden, std::int32_t kontoId,
                          std::int32_t rubrikId, int i, bool storniertZeigen) {
  abfragetyp q;
  // A period is applied only when the index is in range and its year is positive; otherwise the
  // query keeps the default date range of abfragetyp.
  if (i >= 0 && i < int(perioden.size()) && perioden[std::size_t(i)].jahr > 0) {
    const MonatsDatenTyp& p = perioden[std::size_t(i)];
    q.vonDatum = DatumAus(1, p.vonMonat, p.jahr);
    q.bisDatum = DatumAus(31, p.bisMonat, p.jahr);  // a day beyond the month is its last day
  }
  // Account and category filters go in as one id text each. The caller passes the "all" ids when
  // nothing is chosen.
  q.konten = {std::to_string(kontoId)};
  q.rubriken = {std::to_string(rubrikId)};
  // 0..0 is the open number range: the neutral 0..9999 would hide bookings from 10000 on.
  q.vonNummer = 0;
  q.bisNummer = 0;
  q.vonBetrag = kVonBetragVoll;
  q.bisBetrag = kBisBetragVoll;
  // storniertZeigen true gives stornoArt 0, and false gives 2.
  q.stornoArt = storniertZeigen ? 0 : 2;
  return q;
}

// --- the list

Buchungsliste::Buchungsliste(Buch& buch) : buch_(buch) {}

bool Buchungsliste::MwstAktiv() const { return buch_.stammdaten.mwstAktiv; }

std::string Buchungsliste::Name(std::int32_t id) const {
  return KontoNamenskette(buch_, id);
}

void Buchungsliste::BaeumeAufbauen(double heute, bool quartale) {
  // Rebuilds the trees and the periods from the current book. An account or category that is no
  // longer in its tree falls back to "all".
  kontenBaum_ = KontenBaum(buch_);
  rubrikenBaum_ = RubrikenBaum(buch_);
  perioden_ = PeriodenAufbauen(buch_, heute, quartale);
  zeitraumBaum_ = ZeitraumBaum(perioden_);
  // Remembers the booking range and today's month, which ZeitraumVeraltet later compares against.
  bereich_ = BuchungsZeitraum(buch_, heute);
  const TMJ t = Zerlegen(heute);
  heuteMonat_ = t.monat;
  heuteJahr_ = t.jahr;
  if (KnotenIndex(kontenBaum_, kontoId_) < 0) kontoId_ = kAlleKonten;
  if (KnotenIndex(rubrikenBaum_, rubrikId_) < 0) rubrikId_ = kAlleRubriken;
  // Keep the chosen node when it still carries the same text, else the first with that text.
  if (periodeIndex_ < 0 || periodeIndex_ >= int(perioden_.size()) ||
      perioden_[std::size_t(periodeIndex_)].periodeText != periodeText_)
    periodeIndex_ = PeriodenIndex(perioden_, periodeText_);
  // An unknown text takes the first period. With no periods the index is -1 and the text becomes
  // empty.
  if (periodeIndex_ < 0) periodeIndex_ = perioden_.empty() ? -1 : 0;
  periodeText_ = periodeIndex_ < 0 ? std::string() : perioden_[std::size_t(periodeIndex_)].periodeText;
  gebaut_ = true;
}

bool Buchungsliste::ZeitraumVeraltet(double heute) const {
  // The period tree is out of date when it was never built, when the first or last booked month
  // changed, or when the calendar month or year moved on.
  if (!gebaut_) return true;
  const MonatsBereich b = BuchungsZeitraum(buch_, heute);
  const TMJ t = Zerlegen(heute);
  return b.erster != bereich_.erster || b.letzter != bereich_.letzter || t.monat != heuteMonat_ ||
         t.jahr != heuteJahr_;
}

void Buchungsliste::WaehleKonto(std::int32_t id) {
  // Choosing the same account again neither rebuilds nor loses the current sort.
  if (id == kontoId_) return;
  kontoId_ = id;
  if (gebaut_) Aufbauen();
}

void Buchungsliste::WaehleRubrik(std::int32_t id) {
  if (id == rubrikId_) return;
  rubrikId_ = id;
  if (gebaut_) Aufbauen();
}

void Buchungsliste::WaehleZeitraum(const std::string& periodeText) {
  if (!gebaut_) {
    // Before BaeumeAufbauen there are no periods to look up, so only the text is kept for
    // BaeumeAufbauen to resolve.
    periodeText_ = periodeText;
    periodeIndex_ = -1;
    return;
  }
  const int index = PeriodenIndex(perioden_, periodeText);
  // A text that names no period is ignored, and the current period stays.
  if (index >= 0) WaehleZeitraumIndex(index);
}

void Buchungsliste::WaehleZeitraumIndex(int index) {
  // Out-of-range or unchanged indexes do nothing.
  if (index < 0 || index >= int(perioden_.size()) || index == periodeIndex_) return;
  periodeIndex_ = index;
  periodeText_ = perioden_[std::size_t(index)].periodeText;
  if (gebaut_) Aufbauen();
}

void Buchungsliste::SetzeStorniertZeigen(bool zeigen) {
  if (zeigen == storniertZeigen_) return;
  storniertZeigen_ = zeigen;
  if (gebaut_) Aufbauen();
}

abfragetyp Buchungsliste::Abfrage() const {
  // A fixed query, once set, replaces the tree choices for good: no call in this file clears
  // festeAbfrage_.
  if (festeAbfrage_) return *festeAbfrage_;
  return JournalAbfrage(perioden_, kontoId_, rubrikId_, periodeIndex_, storniertZeigen_);
}

void Buchungsliste::SetzeFesteAbfrage(abfragetyp abfrage) {
  festeAbfrage_ = std::move(abfrage);
  Aufbauen();
}

std::int32_t Buchungsliste::VorgabeKonto1() const {
  // With a fixed query there is no tree choice to offer, so the editor gets 0 as its default
  // account.
  return festeAbfrage_ ? 0 : VorgabeId(buch_, kontenBaum_, kontoId_);
}
std::int32_t Buchungsliste::VorgabeKonto2() const {
  return festeAbfrage_ ? 0 : VorgabeId(buch_, rubrikenBaum_, rubrikId_);
}

bool Buchungsliste::ZeileBauen(int position, JournalZeile& z) const {
  // Amounts come from the stored values. Expenses get a minus sign when the book's
  // ausgabenVorzeichen is negative, and they are rounded to the book's display digits. For
  // example, an expense of 84.03 with a negative ausgabenVorzeichen gives z.brutto -84.03.
  const BuchungSicht b = buch_.buchungen[position];
  const int d = AnzeigeStellen(buch_);
  const Float80 vorzeichen = b.buchungsart() == kAusgabe && buch_.stammdaten.ausgabenVorzeichen < 0 ? -1 : 1;
  z.unlesbar = false;
  const Float80 brutto = Gespeichert(b.bruttoWert(), z.unlesbar) * vorzeichen;
  z.position = position;
  z.nummer = b.nummer();
  z.datum = b.datum();
  z.art = std::int8_t(b.buchungsart());
  z.storniert = b.storniert();
  z.brutto = double(RundenKaufmaennisch(brutto, d));
  if (MwstAktiv()) {
    z.netto = double(RundenKaufmaennisch(Gespeichert(b.nettoWert(), z.unlesbar) * vorzeichen, d));
    // The rate is rounded to one decimal, and a transfer gets rate 0 so that it sorts and shows
    // like one without VAT.
    z.satz = b.buchungsart() == kUmbuchung ? 0.0f : float(std::round(b.mwstSatz() * 10) / 10);
  } else {
    // Without VAT the net value equals the gross, so z.Mwst() comes out as zero for every row.
    z.netto = z.brutto;
    z.satz = 0;
  }
  // Every path returns true.
  return true;
}

BuchungSicht Buchungsliste::Buchung(int i) const {
  return buch_.buchungen[zeilen_[std::size_t(i)].position];
}

void Buchungsliste::Aufbauen() {
  // The selection is kept as a row index, not as a booking, and is clamped to the new row count
  // after the rebuild.
  const int gemerkt = auswahl_;
  const tessavo::Abfrage q(buch_, Abfrage());
  zeilen_.clear();
  const int n = buch_.buchungen.Count();
  zeilen_.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    if (!q.Passt(buch_.buchungen[i])) continue;
    JournalZeile z;
    // i is the booking's position in buch_.buchungen, so rows keep pointing at the stored record
    // until positions move.
    ZeileBauen(i, z);
    zeilen_.push_back(z);
  }
  // Frees the reserve made for all bookings when the filter keeps only a few.
  zeilen_.shrink_to_fit();
  // Sorts by the current sortSpalte_ and sortRichtung_, which also marks the rows as sorted.
  SortierenIntern();
  if (zeilen_.empty()) auswahl_ = -1;
  else auswahl_ = std::clamp(gemerkt, 0, Anzahl() - 1);
}

namespace {

Float80 Vorzeichen(const Buch& buch, const BuchungSicht& b) {
  return b.buchungsart() == kAusgabe && buch.stammdaten.ausgabenVorzeichen < 0 ? -1 : 1;
}

// A damaged amount shows as 0; the journal marks its row for the status.
Float80 Zellwert(const Buch& buch, const BuchungSicht& b, int spalte) {
  const Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
  // The VAT cell is gross minus net. Any other column, Brutto included, gives the gross value.
  const Float80 wert = spalte == kSpalteNetto ? netto : spalte == kSpalteMwst ? brutto - netto : brutto;
  return wert * Vorzeichen(buch, b);
}

std::string SatzSpaltenText(Float80 satz) {
  char puffer[64];
  // One decimal with a comma; for example, 19 gives "19,0  ". The two trailing spaces keep the
  // column's text off the right edge.
  std::snprintf(puffer, sizeof puffer, "%.1Lf", satz);
  std::string t = puffer;
  std::replace(t.begin(), t.end(), '.', ',');
  // A small negative rate would print as "-0,0"; it is shown as zero.
  if (t == "-0,0") t = "0,0";
  return t + "  ";
}

}  // namespace

std::string TextSchluessel(std::string_view text) { return Gefaltet(text); }

std::string JournalZellText(const Buch& buch, const BuchungSicht& b, int spalte) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  switch (spalte) {
    case kSpalteNummer: return ZahlText(b.nummer(), 4);
    case kSpalteBeleg: return std::string(b.belegnummer());
    case kSpalteStorniert: return b.storniert() ? "x" : "";
    case kSpalteDatum: return DatumText(b.datum()).value_or("");
    case kSpalteArt: {
      const char c = ArtBuchstabe(b.buchungsart());
      return c == ' ' ? std::string() : std::string(1, c);
    }
    case kSpalteText: return std::string(b.buchungstext());
    case kSpalteBrutto:
    case kSpalteNetto:
    case kSpalteMwst: {
      // Without VAT, the net and VAT columns show "0" instead of an amount.
      if (spalte != kSpalteBrutto && !mwst) return "0";
      BerichtZelle zelle = BerichtsBetrag(buch, Zellwert(buch, b, spalte));
      if (zelle.farbe == BetragFarbe::Negativ) zelle.text += "   ";  // aligns negative amounts on screen
      return zelle.text;
    }
    case kSpalteSatz: {
      const Float80 satz = b.mwstSatz();
      // An empty cell stands for a transfer, a book without VAT, or a zero rate.
      if (!mwst || b.buchungsart() == kUmbuchung || satz == 0) return "";
      return SatzSpaltenText(satz);
    }
    case kSpalteKonto1: return KontoNamenskette(buch, b.konto1());
    case kSpalteKonto2: return KontoNamenskette(buch, b.konto2());
    case kSpalteBemerkung: return std::string(b.bemerkung());
    case kSpalteKStelle: return buch.kstellen.Empty() ? "" : KStelleName(buch, b.kstelle());
    default: return "";
  }
}

BetragFarbe JournalZellFarbe(const Buch& buch, const BuchungSicht& b, int spalte) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  if (spalte == kSpalteBrutto || (mwst && (spalte == kSpalteNetto || spalte == kSpalteMwst)))
    return FarbeDesBetrags(buch, Zellwert(buch, b, spalte));
  return BetragFarbe::Normal;
}

std::string Buchungsliste::Text(int zeile, int spalte) const {
  const JournalZeile& z = zeilen_[std::size_t(zeile)];
  const BuchungSicht b = buch_.buchungen[z.position];
  if (spalte == kSpalteSatz) {
    const Float80 satz = b.mwstSatz();
    if (!MwstAktiv() || b.buchungsart() == kUmbuchung || satz == 0) return "";
    // A book has few rates: the last one's text is kept.
    if (!(satzText_.first == satz && !satzText_.second.empty())) satzText_ = {satz, SatzSpaltenText(satz)};
    return satzText_.second;
  }
  return JournalZellText(buch_, b, spalte);
}

BetragFarbe Buchungsliste::Farbe(int zeile, int spalte) const {
  const JournalZeile& z = zeilen_[std::size_t(zeile)];
  double wert = 0;
  // Unlike JournalZellFarbe, this uses the rounded amounts stored in the row, so there is no
  // second read of the booking.
  if (spalte == kSpalteBrutto) wert = z.brutto;
  else if (MwstAktiv() && spalte == kSpalteNetto) wert = z.netto;
  else if (MwstAktiv() && spalte == kSpalteMwst) wert = z.Mwst();
  else return BetragFarbe::Normal;
  // Rounding again also clears the binary noise of a difference of two rounded amounts.
  return FarbeDesBetrags(buch_, wert);
}

bool Buchungsliste::SpalteSichtbar(int spalte) const {
  // The net, VAT and rate columns lie between kSpalteNetto and kSpalteSatz, and all of them need
  // VAT to be on.
  if (spalte >= kSpalteNetto && spalte <= kSpalteSatz) return MwstAktiv();
  if (spalte == kSpalteKStelle) return !buch_.kstellen.Empty();
  return true;
}

int Buchungsliste::Unlesbar() const {
  return int(std::count_if(zeilen_.begin(), zeilen_.end(), [](const JournalZeile& z) { return z.unlesbar; }));
}

std::string Buchungsliste::Status() const {
  // For example, "120 von 5000" shows the rows passing the filter against every booking in the
  // book.
  std::string s = std::to_string(Anzahl()) + " von " + std::to_string(buch_.buchungen.Count());
  if (const int n = Unlesbar()) s += ", " + std::to_string(n) + " mit unlesbarem Betrag (als 0 gezeigt)";
  return s;
}

int Buchungsliste::ZeileVon(std::int32_t nummer) const {
  // A linear search; the first row with the number wins.
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].nummer == nummer) return int(i);
  return -1;
}

std::vector<std::string> Buchungsliste::BetragsExtreme(int spalte) const {
  auto wert = [&](const JournalZeile& z) {
    return spalte == kSpalteNetto ? z.netto : spalte == kSpalteMwst ? z.Mwst() : z.brutto;
  };
  if (zeilen_.empty()) return {};
  // The first text is the largest amount and the second the smallest, both in the column's own
  // cell text.
  const auto [klein, gross] = std::minmax_element(
      zeilen_.begin(), zeilen_.end(), [&](const JournalZeile& a, const JournalZeile& b) { return wert(a) < wert(b); });
  return {Text(int(gross - zeilen_.begin()), spalte), Text(int(klein - zeilen_.begin()), spalte)};
}

void Buchungsliste::Waehle(int zeile) { auswahl_ = zeile >= 0 && zeile < Anzahl() ? zeile : -1; }

JournalKnoepfe Buchungsliste::Knoepfe(int gewaehlt) const {
  // A negative count means "ask the list": one selected row when the selection is valid, else
  // none.
  if (gewaehlt < 0) gewaehlt = auswahl_ >= 0 && auswahl_ < Anzahl() ? 1 : 0;
  if (Anzahl() == 0) gewaehlt = 0;
  JournalKnoepfe k;
  const bool erlaubt = buch_.stammdaten.loeschenErlaubt && !buch_.schreibgeschuetzt;
  // Editing needs exactly one row; copying and deleting accept several.
  k.bearbeiten = gewaehlt == 1;
  k.kopieren = gewaehlt >= 1;
  k.loeschenSichtbar = erlaubt;
  // The delete button shows only in a book that allows deleting and is not read-only, and it works
  // only when a row is chosen.
  k.loeschen = erlaubt && gewaehlt >= 1;
  return k;
}

// --- sorting

std::string Buchungsliste::Feld(const BuchungSicht& x, int spalte) const {
  switch (spalte) {
    case kSpalteText: return std::string(x.buchungstext());
    case kSpalteKonto1: return Name(x.konto1());
    case kSpalteKonto2: return Name(x.konto2());
    case kSpalteBemerkung: return std::string(x.bemerkung());
    // The cost centre goes through IdText, so that a book without cost centres sorts them all as
    // equal (empty).
    case kSpalteKStelle: return IdText(kSpalteKStelle, x.kstelle());
    default: return "";
  }
}

std::string Buchungsliste::IdText(int spalte, std::int32_t id) const {
  if (spalte == kSpalteKStelle) return buch_.kstellen.Empty() ? "" : KStelleName(buch_, id);
  return Name(id);
}

int Buchungsliste::Vergleichen(const JournalZeile& a, const JournalZeile& b, int spalte) const {
  // Every column ends with the number, then the position, as tie-breaks, so no two rows compare
  // equal.
  int c = 0;
  const bool mwst = MwstAktiv();
  switch (spalte) {
    // Numbers compare as numbers: as zero-padded texts 10000 would sort before 9999.
    case kSpalteNummer: break;
    // b before a: ascending puts cancelled bookings first.
    case kSpalteStorniert: c = Vergleich(int(b.storniert), int(a.storniert)); break;
    case kSpalteDatum: c = Vergleich(a.datum, b.datum); break;
    case kSpalteArt: c = Vergleich(ArtBuchstabe(a.art), ArtBuchstabe(b.art)); break;
    case kSpalteBrutto: c = Vergleich(a.brutto, b.brutto); break;
    case kSpalteNetto: c = mwst ? Vergleich(a.netto, b.netto) : 0; break;
    case kSpalteMwst: c = mwst ? Vergleich(a.Mwst(), b.Mwst()) : 0; break;
    case kSpalteSatz: c = mwst ? Vergleich(a.satz, b.satz) : 0; break;
    case kSpalteBeleg:
      // Receipt numbers compare as their raw bytes, unfolded, so case matters here, unlike in the
      // other text columns.
      c = Vergleich(buch_.buchungen[a.position].belegnummer(), buch_.buchungen[b.position].belegnummer());
      break;
    default:
      if (IstTextSpalte(spalte))
        c = Vergleich(Gefaltet(Feld(buch_.buchungen[a.position], spalte)),
                      Gefaltet(Feld(buch_.buchungen[b.position], spalte)));
  }
  if (c == 0) c = Vergleich(a.nummer, b.nummer);
  if (c == 0) c = Vergleich(a.position, b.position);
  return c;
}

void Buchungsliste::SpalteGeklickt(int spalte) {
  // A second click on the sorted column flips the direction; a new column always starts ascending.
  if (spalte == sortSpalte_) Sortieren(spalte, sortRichtung_ == kAufsteigend ? kAbsteigend : kAufsteigend);
  else Sortieren(spalte, kAufsteigend);
}

void Buchungsliste::Sortieren(int spalte, int richtung) {
  // Any column number is clamped into range, and any direction other than descending means
  // ascending.
  spalte = std::clamp(spalte, 0, kJournalSpalten - 1);
  richtung = richtung == kAbsteigend ? kAbsteigend : kAufsteigend;
  // The booking number of the selection is kept, because its row index changes with the sort.
  const std::int32_t gewaehlt = auswahl_ >= 0 && auswahl_ < Anzahl() ? zeilen_[std::size_t(auswahl_)].nummer : -1;
  if (sortiert_ && spalte == sortSpalte_) {
    // Number and position break every tie, so the order is total: the other direction is
    // exactly the reverse, and the same direction is what the rows already are.
    if (richtung != sortRichtung_) std::reverse(zeilen_.begin(), zeilen_.end());
    sortRichtung_ = richtung;
  } else {
    sortSpalte_ = spalte;
    sortRichtung_ = richtung;
    SortierenIntern();
  }
  // The selected booking stays selected.
  if (gewaehlt >= 0) auswahl_ = ZeileVon(gewaehlt);
}

void Buchungsliste::SortierenIntern() {
  const int spalte = sortSpalte_;
  const bool auf = sortRichtung_ == kAufsteigend;
  sortiert_ = true;
  // Numeric, date and receipt columns use a comparing sort with Vergleichen; only the folded text
  // columns take the rank keys below.
  if (!IstTextSpalte(spalte) || spalte == kSpalteBeleg) {
    std::sort(zeilen_.begin(), zeilen_.end(), [&](const JournalZeile& a, const JournalZeile& b) {
      const int c = Vergleichen(a, b, spalte);
      return auf ? c < 0 : c > 0;
    });
    return;
  }
  // Text columns sort by integer keys: a rank per distinct text, equal folded texts sharing
  // one, so that number and position decide among them.
  Gross<std::uint32_t> eintrag(zeilen_.size());  // row -> rank
  if (spalte == kSpalteText || spalte == kSpalteBemerkung) {
    // Booking text and remark come as a per-text-id table of ranks, cached over the whole book, so
    // each row only looks up its id.
    const std::vector<std::uint32_t>& rang = TextRaenge(spalte);
    const Buchungen& liste = buch_.buchungen;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
      const int p = zeilen_[i].position;
      eintrag[i] = rang[spalte == kSpalteText ? liste.BuchungstextId(p) : liste.BemerkungId(p)];
    }
  } else {
    // Accounts and cost centres: few, and their names may change, so ranked each time.
    std::vector<std::string> texte;
    std::unordered_map<std::int32_t, std::uint32_t> nachId;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
      const BuchungSicht b = buch_.buchungen[zeilen_[i].position];
      const std::int32_t id = spalte == kSpalteKonto1 ? b.konto1() : spalte == kSpalteKonto2 ? b.konto2() : b.kstelle();
      // The first row with an id appends its folded name; later rows with the same id reuse its
      // slot. The slots are then mapped to ranks.
      const auto [it, neu] = nachId.try_emplace(id, std::uint32_t(texte.size()));
      if (neu) texte.push_back(Gefaltet(IdText(spalte, id)));
      eintrag[i] = it->second;
    }
    const std::vector<std::uint32_t> rangVon = Raenge(texte);
    for (std::uint32_t& e : eintrag) e = rangVon[e];
  }
  // One key per row: rank, then the booking number (sign bit flipped, so that the unsigned
  // order is that of the number), then the position. The positions are distinct, so the
  // order is total and descending is ascending turned round.
  Gross<Schluessel> schluessel(zeilen_.size());
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    schluessel[i] = {eintrag[i], std::uint32_t(zeilen_[i].nummer) ^ 0x80000000u, std::uint32_t(zeilen_[i].position),
                     std::uint32_t(i)};
  Radixsortieren(schluessel);
  // Because the keys are distinct, reversing gives exactly the descending order by rank, number
  // and position.
  if (!auf) std::reverse(schluessel.begin(), schluessel.end());
  Zeilen sortiert;
  sortiert.reserve(zeilen_.size());
  // k.zeile is the row's index before sorting, so the rows are copied out in the sorted order.
  for (const Schluessel& k : schluessel) sortiert.push_back(zeilen_[k.zeile]);
  zeilen_ = std::move(sortiert);
}

const std::vector<std::uint32_t>& Buchungsliste::TextRaenge(int spalte) const {
  const Buchungen& liste = buch_.buchungen;
  RangCache& c = spalte == kSpalteText ? textRaenge_ : bemerkungRaenge_;
  // The cache holds while it belongs to this booking list and the list's Stand is unchanged; any
  // other Stand ranks again.
  if (c.liste == &liste && c.stand == liste.Stand()) return c.rang;
  // The texts the column uses, folded once each.
  const TextTabelle& tabelle = liste.Texte();
  std::vector<std::uint32_t> ids;
  // index maps each text id to its slot in ids, with ~0u for ids that no booking of the column
  // uses.
  std::vector<std::uint32_t> index(tabelle.Anzahl(), ~0u);
  for (int p = 0; p < liste.Count(); ++p) {
    const std::uint32_t id = spalte == kSpalteText ? liste.BuchungstextId(p) : liste.BemerkungId(p);
    if (index[id] == ~0u) {
      index[id] = std::uint32_t(ids.size());
      ids.push_back(id);
    }
  }
  std::vector<std::string> texte;
  texte.reserve(ids.size());
  for (std::uint32_t id : ids) texte.push_back(Gefaltet(tabelle[id]));
  const std::vector<std::uint32_t> rang = Raenge(texte);
  // Turns the slots into ranks in place. Unused ids keep ~0u, and no row looks them up.
  for (std::uint32_t& r : index)
    if (r != ~0u) r = rang[r];
  c = {&liste, liste.Stand(), std::move(index)};
  return c.rang;
}

// --- changes of the bookings

bool Buchungsliste::BuchungHinzugefuegt(std::int32_t nummer) {
  // Returns false for an unknown number or for a booking the current filter leaves out.
  const int pos = buch_.buchungen.IndexOf(nummer);
  if (pos < 0) return false;
  if (!tessavo::Abfrage(buch_, Abfrage()).Passt(buch_.buchungen[pos])) return false;
  // A list rebuilt after the booking was stored holds it already.
  if (const int zeile = ZeileVon(nummer); zeile >= 0) {
    auswahl_ = zeile;
    return true;
  }
  JournalZeile z;
  ZeileBauen(pos, z);
  const bool auf = sortRichtung_ == kAufsteigend;
  // Works because the rows are sorted with this same comparator in the current direction; on an
  // unsorted list the insert place would not follow any order.
  auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), z, [&](const JournalZeile& a, const JournalZeile& b) {
    const int c = Vergleichen(a, b, sortSpalte_);
    return auf ? c < 0 : c > 0;
  });
  // The index first: the insert may move the rows, and begin() must not be read before it.
  const auto stelle = it - zeilen_.begin();
  zeilen_.insert(it, z);
  auswahl_ = int(stelle);
  return true;
}

bool Buchungsliste::BuchungGeaendert(std::int32_t nummer) {
  const int zeile = ZeileVon(nummer);
  if (zeile >= 0) {
    // The old row is removed first, so that a changed booking is put back where its new values
    // sort.
    zeilen_.erase(zeilen_.begin() + zeile);
    if (auswahl_ >= Anzahl()) auswahl_ = Anzahl() - 1;
  }
  const int gemerkt = auswahl_;
  if (BuchungHinzugefuegt(nummer)) return true;
  // A booking that no longer passes the filter stays out, and the selection goes back to the
  // clamped index.
  auswahl_ = gemerkt;
  return false;
}

bool Buchungsliste::AuswahlLoeschen(bool& warnung, const MeldungsFrage& frage) {
  // Deleting needs a valid selection and a book that allows deletes; the button state decides
  // both.
  if (!Knoepfe().loeschen) return false;
  const std::int32_t nummer = zeilen_[std::size_t(auswahl_)].nummer;
  // BuchungLoeschen removes the first booking with the number; the positions behind it move.
  const int position = buch_.buchungen.IndexOf(nummer);
  if (!BuchungLoeschen(buch_, ZahlText(nummer, 4), warnung, frage)) return false;
  const auto weg = std::find_if(zeilen_.begin(), zeilen_.end(),
                                [&](const JournalZeile& r) { return r.position == position; });
  if (weg != zeilen_.end()) zeilen_.erase(weg);
  // Rows behind the deleted booking point one position lower, to match the shifted store.
  for (JournalZeile& r : zeilen_)
    if (r.position > position) --r.position;
  auswahl_ = zeilen_.empty() ? -1 : std::min(auswahl_, Anzahl() - 1);
  return true;
}

// --- view settings

void Buchungsliste::AnsichtLesen(int eintrag) {
  // An entry that does not exist leaves the view as it is.
  if (buch_.nutzerEinstellungen.Count() <= eintrag) return;
  const nutzereinstellungentyp& e = buch_.nutzerEinstellungen[eintrag].daten;
  // Only entry 0 carries a chosen category.
  const bool mitRubrik = eintrag == 0;
  // -1 means "nothing chosen"; other negative numbers are account ids.
  kontoId_ = e.wahlKonto == -1 ? kAlleKonten : e.wahlKonto;
  if (mitRubrik) rubrikId_ = e.wahlRubrik == -1 ? kAlleRubriken : e.wahlRubrik;
  periodeText_ = e.wahlZeitraum;
  periodeIndex_ = -1;
  // A stored column out of range falls back to the number column, and any direction other than
  // ascending reads as descending.
  sortSpalte_ = e.sortierung1 >= 0 && e.sortierung1 < kJournalSpalten ? e.sortierung1 : kSpalteNummer;
  sortRichtung_ = e.sortierung2 == kAufsteigend ? kAufsteigend : kAbsteigend;
  sortiert_ = false;  // the rows follow the new order with the next Aufbauen
  // Once the trees exist, the ids and the period are checked against them at once; before that,
  // BaeumeAufbauen does it.
  if (gebaut_) {
    if (KnotenIndex(kontenBaum_, kontoId_) < 0) kontoId_ = kAlleKonten;
    if (mitRubrik && KnotenIndex(rubrikenBaum_, rubrikId_) < 0) rubrikId_ = kAlleRubriken;
    periodeIndex_ = PeriodenIndex(perioden_, periodeText_);
    if (periodeIndex_ < 0 && !perioden_.empty()) periodeIndex_ = 0;
    if (periodeIndex_ >= 0) periodeText_ = perioden_[std::size_t(periodeIndex_)].periodeText;
  }
}

bool Buchungsliste::AnsichtSchreiben(int eintrag) {
  // Entry 0 is created on first write; any other missing entry makes the write fail.
  if (eintrag == 0 && buch_.nutzerEinstellungen.Empty()) buch_.nutzerEinstellungen.Append(NeueNutzerEinstellung(0));
  if (buch_.nutzerEinstellungen.Count() <= eintrag) return false;
  nutzereinstellungentyp& e = buch_.nutzerEinstellungen[eintrag].daten;
  const bool mitRubrik = eintrag == 0;
  // Reports whether anything differed, so the caller can tell whether the settings need storing.
  const bool geaendert = e.wahlKonto != kontoId_ || (mitRubrik && e.wahlRubrik != rubrikId_) ||
                         e.wahlZeitraum != periodeText_ || e.sortierung1 != sortSpalte_ ||
                         e.sortierung2 != sortRichtung_;
  e.wahlKonto = kontoId_;
  if (mitRubrik) e.wahlRubrik = rubrikId_;
  e.wahlZeitraum = periodeText_;
  e.sortierung1 = sortSpalte_;
  e.sortierung2 = sortRichtung_;
  return geaendert;
}

}  // namespace tessavo
