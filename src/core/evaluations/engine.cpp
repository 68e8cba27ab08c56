/*
 * Turns a book's bookings into the rows of the booking sheets. A query picks the bookings and
 * BuchungenSortieren orders them by a text or number key; under the account keys each transfer
 * yields two entries. One of the ZeilenNach... builders then groups the sorted list into headings,
 * booking rows and sum rows. ZeilenBauer appends these to a GridZeilen and adds up the Summen. A
 * booking row stores only the booking's position, number, direction and group; GridZeilen::Text
 * builds its texts on demand through a ZeilenKontext that the result shares, while heading and sum
 * rows keep their texts in texte_. The sorted list must come from the same book the builder gets,
 * because rows and entries refer to positions in buch.buchungen.
 */
#include "core/evaluations/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/text.h"

namespace tessavo {

namespace {

// Decimals left after rounding to 12 significant digits.
int Stellen12(Float80 wert, int dez) {
  // A negative decimal count is treated as 0.
  dez = std::max(dez, 0);
  const Float80 a = std::fabs(wert);
  // Non-finite values, values below 1, and values below 10^10 shown with at most 2 decimals keep
  // all decimals; only larger or more precise values are cut to 12 significant digits.
  if (!std::isfinite(a) || a < 1 || (dez <= 2 && a < 1e10L)) return dez;
  // Number of digits before the point. For example, 123456789012.5 with dez 2 gives ganz 12 and 0
  // decimals, and 1234.5678 with dez 4 gives ganz 4 and min(8, 4) = 4.
  const int ganz = int(std::floor(std::log10(a))) + 1;
  return std::clamp(12 - ganz, 0, dez);
}

// Rounded to `rund` decimals (RundenKaufmaennisch) and written with `dez` decimals. The texts
// round to `dez` themselves: with rund == dez (every amount below 10^10) once is enough, and a
// sheet writes three amounts a row.
std::string Zahl(Float80 wert, int dez, int rund, bool tausender) {
  // When rund equals dez, the text writer's own rounding gives the same result, so the extra
  // rounding pass is skipped.
  const Float80 r = rund == dez ? wert : RundenKaufmaennisch(wert, rund);
  return tausender ? BetragAnzeige(r, dez) : BetragEditText(r, dez);
}

std::string Format(const Buch& buch, Float80 wert, bool tausender) {
  // The decimal count comes from the book's master data; a negative setting counts as 0.
  const int dez = std::max(buch.stammdaten.dezimalstellen, 0);
  return Zahl(wert, dez, Stellen12(wert, dez), tausender);
}

std::string LinksNullen(std::string s, std::size_t breite) {
  // Pads on the left to `breite` characters and leaves longer strings unchanged: "12.50" with
  // breite 14 becomes "00000000012.50", so text order follows number order.
  if (s.size() < breite) s.insert(0, breite - s.size(), '0');
  return s;
}

std::string DatumSchluessel(double datum) {
  const auto t = TMJAusDatum(datum);
  // An unreadable date gets the all-zero key and therefore sorts before every valid date.
  if (!t) return "00000000";
  // Four-digit year, then two-digit month and day, so comparing the texts compares the dates.
  return ZahlText(t->jahr, 4) + ZahlText(t->monat, 2) + ZahlText(t->tag, 2);
}

// Display names and kinds of Konten, looked up once per call (first entry of an id wins).
class Namen {
 public:
  // Builds one entry per distinct account id in Konten order. The entry's position is what Stelle
  // returns and what RubrikAbschnitt uses to index its per-category table.
  explicit Namen(const Buch& buch) {
    for (const auto& k : buch.konten) {
      // A repeated id is skipped, so the first entry with that id supplies the path, name and
      // parent.
      if (Stelle(k.daten.id) >= 0) continue;
      Merken(k.daten.id, std::int32_t(konten_.size()));
      konten_.push_back({KontoPfad(buch, k.daten.id), k.daten.name, k.daten.oberId});
    }
    // try_emplace also keeps the first name when two cost centres share an id.
    for (const auto& s : buch.kstellen) kstellen_.try_emplace(s.daten.id, s.daten.name);
  }
  const std::string& Pfad(std::int32_t id) const {
    const int i = Stelle(id);
    // An unknown id yields a reference to the empty member string, which stays valid as long as
    // this Namen object.
    return i < 0 ? leer_ : konten_[std::size_t(i)].pfad;
  }
  const std::string& Name(std::int32_t id) const {
    const int i = Stelle(id);
    return i < 0 ? leer_ : konten_[std::size_t(i)].name;
  }
  std::int32_t Ober(std::int32_t id) const {
    const int i = Stelle(id);
    // An unknown id reports parent 0, the same as a top-level entry.
    return i < 0 ? 0 : konten_[std::size_t(i)].ober;
  }
  const std::string& KStelle(std::int32_t id) const {
    const auto it = kstellen_.find(id);
    return it == kstellen_.end() ? leer_ : it->second;
  }

  std::size_t Anzahl() const { return konten_.size(); }
  // Position of the id among the distinct ids of Konten, -1 when unknown.
  // Ids are small in practice: a plain table, a hash map only for the odd large one.
  int Stelle(std::int32_t id) const {
    // Ids 0..65535 use the direct table; an id in that range beyond the table's end is unknown.
    if (id >= 0 && id < kTabelle) return std::size_t(id) < tabelle_.size() ? tabelle_[std::size_t(id)] : -1;
    // Accounts have random negative ids: a small open table, asked for two of them every row.
    if (streu_.empty()) return -1;
    // Linear probing with wrap-around. The table is never more than half full, so every probe
    // sequence reaches either the id or a free slot.
    for (std::size_t i = Streuwert(id);; i = (i + 1) & (streu_.size() - 1)) {
      // A free slot ends the sequence: the id was never stored.
      if (streu_[i].stelle < 0) return -1;
      if (streu_[i].id == id) return streu_[i].stelle;
    }
  }

 private:
  static constexpr std::int32_t kTabelle = 1 << 16;
  void Merken(std::int32_t id, std::int32_t stelle) {
    if (id >= 0 && id < kTabelle) {
      // The direct table grows to id + 1 and fills the new slots with -1 (free).
      if (std::size_t(id) >= tabelle_.size()) tabelle_.resize(std::size_t(id) + 1, -1);
      tabelle_[std::size_t(id)] = stelle;
      return;
    }
    // At most half full: a lookup ends after a few steps at the id or at a free place.
    if (2 * (grosse_ + 1) > streu_.size()) {
      // New size is the larger of 16 and four times the old size, which keeps the size a power of
      // two as the mask requires.
      std::vector<Streu> alt(std::max<std::size_t>(16, 4 * streu_.size()));
      alt.swap(streu_);
      // The counter is reset because re-inserting the old entries through Merken counts them
      // again.
      grosse_ = 0;
      for (const Streu& e : alt)
        if (e.stelle >= 0) Merken(e.id, e.stelle);
    }
    std::size_t i = Streuwert(id);
    while (streu_[i].stelle >= 0) i = (i + 1) & (streu_.size() - 1);
    streu_[i] = {id, stelle};
    ++grosse_;
  }
  std::size_t Streuwert(std::int32_t id) const {
    // Multiplicative hash: the product's bits from position 7 up are masked to the table size,
    // which must be a power of two.
    return std::size_t((std::uint32_t(id) * 2654435761u) >> 7) & (streu_.size() - 1);
  }
  struct Streu {
    std::int32_t id = 0;
    std::int32_t stelle = -1;  // -1: free
  };
  std::vector<Streu> streu_;  // size a power of two
  // Number of occupied slots in streu_.
  std::size_t grosse_ = 0;
  struct Eintrag {
    std::string pfad, name;
    std::int32_t ober = 0;
  };
  std::vector<Eintrag> konten_;
  std::vector<std::int32_t> tabelle_;
  std::unordered_map<std::int32_t, std::string> kstellen_;
  std::string leer_;
};

// The sort key of one booking. `zweiter` selects a transfer's second entry under the account keys,
// which swaps konto1 and konto2.
std::string Schluessel(const Namen& namen, const BuchungSicht& b, Sortierung s, bool zweiter) {
  switch (s) {
    // Number padded to four digits. Longer numbers give longer keys, so as text they would sort
    // between 1000 and 1001; BuchungenSortieren compares numbers instead.
    case Sortierung::Buchungsnummer: return ZahlText(b.nummer(), 4);
    case Sortierung::Datum: return DatumSchluessel(b.datum());
    // Absolute gross amount with 2 decimals, zero-padded to 14 characters. The sign is ignored and
    // a missing amount counts as 0.
    case Sortierung::Betrag: return LinksNullen(BetragEditText(std::fabs(b.bruttoWert().value_or(0)), 2), 14);
    case Sortierung::Konto: return namen.Pfad(zweiter ? b.konto2() : b.konto1());
    case Sortierung::RubrikGegenkonto: return namen.Pfad(zweiter ? b.konto1() : b.konto2());
    case Sortierung::Buchungstext: return std::string(b.buchungstext());
    case Sortierung::Kostenstelle: return namen.KStelle(b.kstelle());
    case Sortierung::Storniert: return b.storniert() ? "1" : "0";
    // Rate with one decimal, zero-padded to 5 characters, so text order matches numeric order.
    case Sortierung::Steuersatz: return LinksNullen(BetragEditText(b.mwstSatz(), 1), 5);
  }
  return {};
}

// Ein: income; Aus: expense; UPlus: the receiving side of a transfer; UMinus: its paying side.
enum class Richtung : std::uint8_t { Ein, Aus, UPlus, UMinus };

// Gross and net of the non-cancelled rows of a group or section.
struct Topf {
  Float80 brutto = 0, netto = 0;
  void Add(Float80 b, Float80 n) {
    brutto += b;
    netto += n;
  }
  void Add(const Topf& t) { Add(t.brutto, t.netto); }
};

enum class Gruppierung { Typ, Nummer, Rubrik, Datum, Konto };

}  // namespace

// What the texts of a booking row need besides the booking: shared by the rows of one result.
struct ZeilenKontext {
  // Takes from the book its expense sign factor, the VAT flag, whether any cost centre exists, and
  // the display decimals used by the fast amount texts.
  ZeilenKontext(const Buch& b, Gruppierung gruppierung)
      : buch(b), namen(b), g(gruppierung), vz(b.stammdaten.ausgabenVorzeichen),
        mwst(b.stammdaten.mwstAktiv), mitKStellen(b.kstellen.Count() > 0), d2(AnzeigeStellen(b)) {}

  // Gross and net as the row shows them: an expense with the book's sign, the paying side of
  // a transfer negative.
  std::pair<Float80, Float80> Werte(const BuchungSicht& b, Richtung r) const {
    // A missing gross or net amount counts as 0.
    Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
    // Expenses are multiplied by the book's sign factor vz; the paying side of a transfer is
    // negated whatever vz is.
    if (r == Richtung::Aus) return {brutto * vz, netto * vz};
    if (r == Richtung::UMinus) return {-brutto, -netto};
    return {brutto, netto};
  }

  // `kurz`: the short text 0 of an outgoing row right after the incoming row of the same
  // booking; `gruppe`: the category heading the row stands under (category grouping).
  std::string Text(const BuchungSicht& b, Richtung r, bool kurz, std::int32_t gruppe, int text) const {
    const bool rubrik = g == Gruppierung::Rubrik;
    switch (text) {
      case 0: {
        std::string s;
        if (kurz) {
          // The short form replaces the number and the E/A/U marker with blanks and "U-", so the
          // paying row of a transfer reads as the continuation of its receiving row.
          s = "          U- ";
        } else {
          s.reserve(12 + b.belegnummer().size());
          s = ZahlText(b.nummer(), 4);
          switch (r) {
            case Richtung::Ein: s += "  E  "; break;
            case Richtung::Aus: s += "  A  "; break;
            // In the category grouping the transfer marker sits one character further left.
            case Richtung::UPlus: s += rubrik ? " U+  " : "  U+ "; break;
            case Richtung::UMinus: s += rubrik ? " U-  " : "  U- "; break;
          }
        }
        // The document number follows in both the short and the full form.
        s += b.belegnummer();
        return s;
      }
      // An unreadable date gives an empty text.
      case 1: return DatumText(b.datum()).value_or("");
      case 2: return b.storniert() ? "x" : "";
      // Text 3 is the gross amount in the fixed format without thousands separators.
      case 3: return FestText(buch, Werte(b, r).first);
      case 4: return std::string(b.buchungstext());
      case 5:
        // Text 5 names the other side. For a paying transfer row that is the receiving account
        // konto2; for a receiving row it is the paying account konto1.
        if (r == Richtung::UMinus) return namen.Pfad(b.konto2());
        if (r == Richtung::UPlus) return namen.Pfad(b.konto1());
        if (rubrik && b.konto2() == gruppe) return {};  // the group heading names it already
        // Under its parent's heading, a sub-category shows only its own name instead of the full
        // path.
        if (rubrik && gruppe != 0 && namen.Ober(b.konto2()) == gruppe) return namen.Name(b.konto2());
        return namen.Pfad(b.konto2());
      // Text 6 is the row's own account: konto1, except for a receiving transfer row, which
      // belongs to konto2.
      case 6: return namen.Pfad(r == Richtung::UPlus ? b.konto2() : b.konto1());
      case 7:
      case 8: {
        // Without VAT the net and tax columns read "0".
        if (!mwst) return "0";
        const auto [brutto, netto] = Werte(b, r);
        // Text 7 is the net amount; text 8 is the tax, computed as gross minus net.
        const Float80 wert = text == 7 ? netto : brutto - netto;
        // Paying transfer rows outside the type and number groupings use the fixed format. Every
        // other row uses the fast display format with the book's display decimals.
        const bool fest = r == Richtung::UMinus && g != Gruppierung::Typ && g != Gruppierung::Nummer;
        return fest ? FestText(buch, wert) : BetragAnzeigeSchnell(wert, d2);
      }
      case 9:
        if (!mwst) return "0";
        // A rate of 0 gives an empty text; any other rate is followed by two spaces.
        return b.mwstSatz() != 0 ? SatzText(b.mwstSatz()) + "  " : std::string();
      // Books without cost centres leave text 10 empty.
      case 10: return mitKStellen ? namen.KStelle(b.kstelle()) : std::string();
    }
    return {};
  }

  const Buch& buch;
  Namen namen;
  Gruppierung g;
  Float80 vz;
  bool mwst, mitKStellen;
  int d2;
};

std::string GridZeilen::Text(std::size_t i, int text) const {
  // A text index outside 0..10 yields an empty string.
  if (text < 0 || text > 10) return {};
  const Zeile& z = zeilen_[i];
  // Rows without a booking position are headings, sums or blanks. Their index points into texte_,
  // or is -1 for a blank row.
  if (z.position < 0) return z.index < 0 ? std::string() : texte_[std::size_t(z.index)][std::size_t(text)];
  const Buchungen& liste = kontext_->buch.buchungen;
  // Bookings changed since: nothing rather than another booking's texts.
  if (z.position >= liste.Count()) return {};
  const BuchungSicht b = liste[z.position];
  if (b.nummer() != z.nummer) return {};
  // For booking rows the index field holds the category group, which text 5 needs.
  return kontext_->Text(b, Richtung(z.richtung), z.kurz, z.index, text);
}

TGridDaten GridZeilen::operator[](std::size_t i) const {
  TGridDaten d;
  d.zeilenArt = Art(i);
  d.nummer = Nummer(i);
  // Builds all 11 texts of the row; each booking text is computed on every call.
  for (int t = 0; t < 11; ++t) d.spalten[std::size_t(t)] = Text(i, t);
  return d;
}

// The longest text of a column, used for column widths. Every text row is checked, together with
// the booking rows as described below.
std::string GridZeilen::LaengsterText(int text) const {
  std::string laengster;
  auto nimm = [&](std::string s) {
    if (s.size() > laengster.size()) laengster = std::move(s);
  };
  for (const auto& t : texte_)
    if (text >= 0 && text <= 10) nimm(t[std::size_t(text)]);
  // The amount texts 3, 7 and 8 map to the gross, net and tax extremes. Only the rows holding the
  // smallest and largest value are formatted, instead of every booking row.
  const int k = text == 3 ? 0 : text == 7 ? 1 : text == 8 ? 2 : -1;
  if (k >= 0) {
    for (std::int64_t i : extreme_[std::size_t(k)])
      if (i >= 0 && std::size_t(i) < zeilen_.size()) nimm(Text(std::size_t(i), text));
    return laengster;
  }
  // Every other text is formatted for every booking row.
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].position >= 0) nimm(Text(i, text));
  return laengster;
}

// Builds rows and keeps the totals; one per call of a row builder.
class ZeilenBauer {
 public:
  // The context is shared with the result so its rows can build texts later. namen_ refers into
  // that context, which works only because kontext_ is declared, and so initialised, before
  // namen_.
  ZeilenBauer(const Buch& buch, const abfragetyp& abfrage, const ZeilenOptionen& opt, Gruppierung g)
      : buch_(buch), abfrage_(buch, abfrage), opt_(opt),
        kontext_(std::make_shared<ZeilenKontext>(buch, g)), namen_(kontext_->namen) {
    erg_.kontext_ = kontext_;
    // -1 means no row has set that extreme yet.
    for (auto& e : erg_.extreme_) e = {-1, -1};
  }

  // Transfers may give two rows, groups a heading and a subtotal each.
  void Reservieren(std::size_t n) { erg_.zeilen_.reserve(n + n / 4 + 1024); }

  BuchungSicht Buchung(const SortEintrag& e) const { return buch_.buchungen[e.position]; }

  // A sorted list jumps between the bookings: asking for the next ones early keeps a big
  // book from waiting on memory at every row.
  static constexpr std::size_t kVoraus = 8;
  // Out-of-range indexes are ignored, so callers can ask for i + kVoraus near the end of the list.
  void Vorladen(const SortierteBuchungen& l, std::size_t i) const {
    if (i >= l.size()) return;
    Buchung(l[i]).Vorladen();
  }
  void Vorladen(const SortierteBuchungen& l, const std::vector<std::uint32_t>& indizes, std::size_t k) const {
    if (k < indizes.size()) Vorladen(l, indizes[k]);
  }

  // Which transfer rows a pair of the list yields (KontoGewaehlt and the key rule).
  bool GibtPlus(const SortEintrag& e) const {
    const BuchungSicht& b = Buchung(e);
    if (!abfrage_.KontoGewaehlt(b.konto2())) return false;
    if (opt_.umbuchungsSchluessel == 1) return e.schluessel == namen_.Pfad(b.konto2());
    if (opt_.umbuchungsSchluessel == 2) return e.schluessel == namen_.Pfad(b.konto1());
    return true;
  }
  bool GibtMinus(const SortEintrag& e) const {
    const BuchungSicht& b = Buchung(e);
    if (!abfrage_.KontoGewaehlt(b.konto1())) return false;
    if (opt_.umbuchungsSchluessel == 1) return e.schluessel == namen_.Pfad(b.konto1());
    if (opt_.umbuchungsSchluessel == 2) return e.schluessel == namen_.Pfad(b.konto2());
    return true;
  }

  // Appends a booking row, adds it to the totals and to `topf`; `kurz` gives the short
  // text 0 of an outgoing row right after the incoming row of the same booking.
  void Zeile(const SortEintrag& e, Richtung r, int art, Topf* topf, Topf* umbuchung = nullptr,
             std::int32_t gruppe = 0, bool kurz = false) {
    const BuchungSicht b = Buchung(e);
    const auto [brutto, netto] = kontext_->Werte(b, r);
    // The new row's index, taken before the append, is what the extremes record.
    const std::size_t zeile = erg_.zeilen_.size();
    GridZeilen::Zeile& z = erg_.zeilen_.emplace_back();
    z.position = e.position;
    z.nummer = b.nummer();
    z.index = gruppe;
    z.art = std::uint8_t(art);
    z.richtung = std::uint8_t(r);
    z.kurz = kurz;
    // Extremes and the booking-row count include cancelled rows, which are shown but left out of
    // every sum.
    Extrem(0, zeile, brutto);
    Extrem(1, zeile, netto);
    Extrem(2, zeile, brutto - netto);
    ++buchungsZeilen_;
    if (b.storniert()) return;
    if (topf) topf->Add(brutto, netto);
    // The transfer total collects only transfer rows, even when the caller passes it for income
    // and expense rows too.
    if (umbuchung && (r == Richtung::UPlus || r == Richtung::UMinus)) umbuchung->Add(brutto, netto);
    Summen& m = summen_;
    // Income and expenses count in both the real and the overall sums; transfer rows count only in
    // the overall sums, so "real" leaves them out.
    switch (r) {
      case Richtung::Ein:
        m.einRealBrutto += brutto;
        m.einRealNetto += netto;
        [[fallthrough]];
      case Richtung::UPlus:
        m.einBrutto += brutto;
        m.einNetto += netto;
        break;
      case Richtung::Aus:
        m.ausRealBrutto += brutto;
        m.ausRealNetto += netto;
        [[fallthrough]];
      case Richtung::UMinus:
        m.ausBrutto += brutto;
        m.ausNetto += netto;
        break;
    }
  }

  // The rows of one booking of the list: income, expense, or its transfer rows.
  void Buchungszeilen(const SortEintrag& e, Topf* topf, Topf* umbuchung, bool kurzMinus, int artEin,
                      int artAus) {
    const BuchungSicht& b = Buchung(e);
    // Bookings of any other kind produce no row.
    if (b.buchungsart() == kEinnahme) Zeile(e, Richtung::Ein, artEin, topf, umbuchung);
    else if (b.buchungsart() == kAusgabe) Zeile(e, Richtung::Aus, artAus, topf, umbuchung);
    else if (b.buchungsart() == kUmbuchung) {
      const bool plus = GibtPlus(e);
      if (plus) Zeile(e, Richtung::UPlus, artEin, topf, umbuchung);
      // The short form applies only when this booking's receiving row was emitted just before and
      // the caller asks for it.
      if (GibtMinus(e)) Zeile(e, Richtung::UMinus, artAus, topf, umbuchung, 0, plus && kurzMinus);
    }
  }

  std::size_t Anzahl() const { return erg_.zeilen_.size(); }
  // Drops the rows from `n` on (only headings: booking rows stay).
  void Kuerzen(std::size_t n) { erg_.zeilen_.resize(n); }

  // A blank row: no booking position and no text row (index -1).
  void Leer() { erg_.zeilen_.push_back({-1, 0, -1, kZeileLeer, 0, false}); }
  // A row of texts of its own (headings and sums).
  std::array<std::string, 11>& TextZeile(int art) {
    // The text row's index into texte_. The returned reference is valid only until the next text
    // row is appended, because texte_ may reallocate.
    erg_.zeilen_.push_back({-1, 0, std::int32_t(erg_.texte_.size()), std::uint8_t(art), 0, false});
    return erg_.texte_.emplace_back();
  }
  // A summary row: label in text `spalte`, gross, net and tax in the number format.
  void Summe(int art, int spalte, const char* text, Float80 brutto, Float80 netto) {
    auto& s = TextZeile(art);
    s[std::size_t(spalte)] = text;
    SummenWerte(s, brutto, netto);
  }
  void SummenWerte(std::array<std::string, 11>& s, Float80 brutto, Float80 netto) const {
    // Sum rows use the number format with thousands separators, unlike the fixed format of booking
    // rows.
    s[3] = ZahlAnzeige(buch_, brutto);
    s[7] = ZahlAnzeige(buch_, netto);
    s[8] = ZahlAnzeige(buch_, brutto - netto);
  }
  void Kopf(int art, int spalte, std::string text) { TextZeile(art)[std::size_t(spalte)] = std::move(text); }

  // The closing block of the number, date and account groupings.
  void SaldoBlock(int spalte, const Topf& umbuchung) {
    const Summen& m = summen_;
    Leer();
    if (opt_.real) {
      // Expense sums already carry the book's sign, so income plus expenses is the balance.
      Summe(kZeileGesamt, spalte, "Saldo Gesamt", m.einBrutto + m.ausBrutto, m.einNetto + m.ausNetto);
      Summe(kZeileUmbuchung, spalte, "davon Umbuchg.", umbuchung.brutto, umbuchung.netto);
      Summe(kZeileSumme, spalte, "Saldo real", m.einRealBrutto + m.ausRealBrutto,
            m.einRealNetto + m.ausRealNetto);
    } else {
      Summe(kZeileSumme, spalte, "Saldo Gesamt", m.einBrutto + m.ausBrutto, m.einNetto + m.ausNetto);
    }
  }

  // Closing rows of one section of the type and category groupings.
  void AbschnittsBlock(int spalte, const Topf& gesamt, const Topf& umbuchung, const char* davon,
                       const char* real) {
    Leer();
    if (opt_.real) {
      Summe(kZeileGesamt, spalte, "Gesamt", gesamt.brutto, gesamt.netto);
      Summe(kZeileUmbuchung, spalte, davon, umbuchung.brutto, umbuchung.netto);
      // Real amounts are the section total minus its transfers.
      Summe(kZeileSumme, spalte, real, gesamt.brutto - umbuchung.brutto, gesamt.netto - umbuchung.netto);
    } else {
      Summe(kZeileSumme, spalte, "Gesamt", gesamt.brutto, gesamt.netto);
    }
  }

  void SaldoZeile(int spalte) {
    const Summen& m = summen_;
    if (opt_.real)
      Summe(kZeileSaldo, spalte, "Saldo real", m.einRealBrutto + m.ausRealBrutto, m.einRealNetto + m.ausRealNetto);
    else
      Summe(kZeileSaldo, spalte, "Saldo Gesamt", m.einBrutto + m.ausBrutto, m.einNetto + m.ausNetto);
  }


  // Moves the rows out, so this must be the builder's last call.
  GridErgebnis Ergebnis() { return {std::move(erg_), summen_}; }

  const Buch& buch_;
  Abfrage abfrage_;
  ZeilenOptionen opt_;
  std::shared_ptr<const ZeilenKontext> kontext_;
  const Namen& namen_;
  GridZeilen erg_;
  Summen summen_;
  // Counts booking rows, cancelled ones included; the builders compare it before and after a
  // section to find sections without rows.
  long buchungsZeilen_ = 0;

 private:
  // Extreme k is 0 for gross, 1 for net and 2 for tax; index 0 keeps the row of the smallest value
  // and index 1 the row of the largest.
  void Extrem(int k, std::size_t zeile, Float80 wert) {
    auto& e = erg_.extreme_[std::size_t(k)];
    auto& w = extremWerte_[std::size_t(k)];
    if (e[0] < 0 || wert < w[0]) e[0] = std::int64_t(zeile), w[0] = wert;
    if (e[1] < 0 || wert > w[1]) e[1] = std::int64_t(zeile), w[1] = wert;
  }
  std::array<std::array<Float80, 2>, 3> extremWerte_{};
};

namespace {

// One section ("Einnahmen" or "Ausgaben") of the category grouping.
void RubrikAbschnitt(ZeilenBauer& bau, const SortierteBuchungen& liste, bool einnahmen, bool einzeln) {
  const Buch& buch = bau.buch_;
  const std::int32_t artRubrik = einnahmen ? kArtEinnahme : kArtAusgabe;
  const std::int32_t artBuchung = einnahmen ? kEinnahme : kAusgabe;
  const int zeilenArt = einnahmen ? kZeileEinnahme : kZeileAusgabe;

  // Groups in Konten order; the buckets keep the list order within each group.
  std::vector<std::int32_t> gruppen;
  std::unordered_map<std::int32_t, bool> hatKinder;
  // Marks every category of this section's kind that is the parent of another.
  for (const auto& k : buch.konten)
    if (k.daten.art == artRubrik && k.daten.oberId != 0) hatKinder[k.daten.oberId] = true;
  std::unordered_map<std::int32_t, std::size_t> gruppeIndex;
  for (const auto& k : buch.konten) {
    const auto& d = k.daten;
    if (d.art != artRubrik || gruppeIndex.count(d.id)) continue;
    const bool oben = d.oberId == 0;
    // With `einzeln`, sub-categories and childless top-level categories are groups; otherwise only
    // top-level categories are. For a top category X with children Y and Z, `einzeln` gives groups
    // Y and Z, and the other mode gives X alone.
    if (einzeln ? (!oben || !hatKinder.count(d.id)) : oben) {
      gruppeIndex.emplace(d.id, gruppen.size());
      gruppen.push_back(d.id);
    }
  }
  // Per category: its own group and its parent's group (-1: none), so that the pass over the
  // list needs no lookups by id.
  const Namen& namen = bau.namen_;
  // Indexed by the Namen position of each distinct category id.
  std::vector<std::pair<int, int>> zuGruppe(namen.Anzahl(), {-1, -1});
  for (const auto& k : buch.konten) {
    const int stelle = namen.Stelle(k.daten.id);
    const auto eigen = gruppeIndex.find(k.daten.id);
    // The parent comes from Namen, that is, from the first Konten entry of the id.
    const auto ober = k.daten.oberId == 0 ? gruppeIndex.end() : gruppeIndex.find(namen.Ober(k.daten.id));
    zuGruppe[std::size_t(stelle)] = {eigen == gruppeIndex.end() ? -1 : int(eigen->second),
                                     ober == gruppeIndex.end() ? -1 : int(ober->second)};
  }
  std::vector<std::vector<std::uint32_t>> eimer(gruppen.size());
  std::vector<std::uint32_t> umbuchungen;
  for (std::uint32_t i = 0; i < liste.size(); ++i) {
    bau.Vorladen(liste, i + ZeilenBauer::kVoraus);
    const BuchungSicht& b = bau.Buchung(liste[i]);
    // Transfers go to a separate list when they give this section's side, and become their own
    // group after the categories.
    if (b.buchungsart() == kUmbuchung) {
      if (einnahmen ? bau.GibtPlus(liste[i]) : bau.GibtMinus(liste[i])) umbuchungen.push_back(i);
      continue;
    }
    if (b.buchungsart() != artBuchung) continue;
    const int stelle = namen.Stelle(b.konto2());
    // Bookings whose category id is unknown are left out.
    if (stelle < 0) continue;
    const auto [eigen, eltern] = zuGruppe[std::size_t(stelle)];
    if (eigen >= 0) eimer[std::size_t(eigen)].push_back(i);
    // The check against its own group keeps a booking from landing twice in the same group.
    if (eltern >= 0 && eltern != eigen) eimer[std::size_t(eltern)].push_back(i);
  }

  // The row count before the section heading, so an empty section can be cut back to it.
  const std::size_t kopf = bau.Anzahl();
  bau.Kopf(kZeileAbschnitt, 5, einnahmen ? "Einnahmen" : "Ausgaben");
  const long vorher = bau.buchungsZeilen_;
  Topf gesamt, umbuchung;
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    // Empty groups get no heading at all.
    if (eimer[g].empty()) continue;  // its heading would be removed again
    bau.Kopf(kZeileGruppe, 5, bau.namen_.Pfad(gruppen[g]));
    Topf topf;
    for (std::size_t k = 0; k < eimer[g].size(); ++k) {
      bau.Vorladen(liste, eimer[g], k + ZeilenBauer::kVoraus);
      bau.Zeile(liste[eimer[g][k]], einnahmen ? Richtung::Ein : Richtung::Aus, zeilenArt, &topf,
                nullptr, gruppen[g]);
    }
    if (bau.opt_.zwischensummen) bau.Summe(kZeileZwischensumme, 5, "", topf.brutto, topf.netto);
    gesamt.Add(topf);
  }
  if (!umbuchungen.empty()) {
    bau.Kopf(kZeileGruppe, 5, "Umbuchungen");
    Topf topf;
    for (std::size_t k = 0; k < umbuchungen.size(); ++k) {
      bau.Vorladen(liste, umbuchungen, k + ZeilenBauer::kVoraus);
      const std::uint32_t i = umbuchungen[k];
      bau.Zeile(liste[i], einnahmen ? Richtung::UPlus : Richtung::UMinus, zeilenArt, &topf);
    }
    if (bau.opt_.zwischensummen) bau.Summe(kZeileZwischensumme, 5, "", topf.brutto, topf.netto);
    gesamt.Add(topf);
    umbuchung.Add(topf);
  }
  // No booking row was added, so the section heading is removed again.
  if (bau.buchungsZeilen_ == vorher) {
    bau.Kuerzen(kopf);
  } else if (bau.opt_.zwischensummen) {
    // The income and expense sections use different "davon" labels.
    bau.AbschnittsBlock(5, gesamt, umbuchung, einnahmen ? "davon Umbuchung" : "davon Umbuchg.",
                        einnahmen ? "Einnahmen real" : "Ausgaben real");
  }
}

}  // namespace

std::string FestText(const Buch& buch, Float80 wert) { return Format(buch, wert, false); }
std::string ZahlAnzeige(const Buch& buch, Float80 wert) { return Format(buch, wert, true); }
std::string BetragAnzeigeSchnell(Float80 wert, int dezimalstellen) {
  return Zahl(wert, dezimalstellen, dezimalstellen, true);
}

std::string SortSchluessel(const Buch& buch, const BuchungSicht& b, Sortierung sortierung, bool zweiter) {
  // Builds a complete Namen table for this one key.
  return Schluessel(Namen(buch), b, sortierung, zweiter);
}

// 1 when sorting by account and 2 when sorting by category or counter-account; this selects the
// GibtPlus and GibtMinus rule.
int UmbuchungsSchluessel(Sortierung sortierung) {
  if (sortierung == Sortierung::Konto) return 1;
  if (sortierung == Sortierung::RubrikGegenkonto) return 2;
  return 0;
}

SortierteBuchungen BuchungenSortieren(const Buch& buch, const abfragetyp& abfrage, Sortierung sortierung) {
  const Abfrage q(buch, abfrage);
  const Namen namen(buch);
  const bool doppelt = UmbuchungsSchluessel(sortierung) != 0;
  // Keys of digits have no letter case to fold. The number, the date and the cancel mark
  // are compared as numbers: the same order as their texts, only much faster, and booking
  // numbers of five digits and more (the open range) come after 9999 instead of between
  // 1000 and 1001.
  const bool text = doppelt || sortierung == Sortierung::Buchungstext || sortierung == Sortierung::Kostenstelle;
  const bool zahl = sortierung == Sortierung::Buchungsnummer || sortierung == Sortierung::Datum ||
                    sortierung == Sortierung::Storniert;
  struct Paar {
    std::string vergleich;  // key with letter case folded
    std::uint32_t folge;    // insertion order
  };
  struct ZahlPaar {
    std::int64_t wert;
    std::uint32_t folge;
  };
  SortierteBuchungen roh;
  std::vector<Paar> paare;
  std::vector<ZahlPaar> zahlPaare;
  // Consecutive bookings mostly share their date: its key is made once.
  double letzterTag = std::numeric_limits<double>::quiet_NaN();
  std::string tagSchluessel;
  std::int64_t tagWert = 0;
  for (int i = 0; i < buch.buchungen.Count(); ++i) {
    const BuchungSicht& b = buch.buchungen[i];
    if (!q.Passt(b)) continue;
    if (zahl) {
      std::int64_t wert = 0;
      std::string s;
      if (sortierung == Sortierung::Datum) {
        // The NaN start never compares equal, so the first booking always makes its key. The
        // negated form is needed because NaN != NaN would also hold.
        if (!(b.datum() == letzterTag)) {
          letzterTag = b.datum();
          tagSchluessel = DatumSchluessel(letzterTag);
          // The yyyymmdd key as a number; an unreadable date becomes 0.
          tagWert = std::stoll(tagSchluessel);
        }
        s = tagSchluessel;
        wert = tagWert;
      } else {
        s = Schluessel(namen, b, sortierung, false);
        // The cancel mark as 0 or 1, otherwise the booking number.
        wert = sortierung == Sortierung::Storniert ? b.storniert() : b.nummer();
      }
      zahlPaare.push_back({wert, std::uint32_t(roh.size())});
      roh.push_back({std::move(s), i});
      continue;
    }
    // Under the account keys, each transfer gives two entries with swapped accounts.
    for (int n = 0; n < (doppelt && b.buchungsart() == kUmbuchung ? 2 : 1); ++n) {
      std::string s = Schluessel(namen, b, sortierung, n == 1);
      paare.push_back({text ? Kleinschreibung(s) : s, std::uint32_t(roh.size())});
      roh.push_back({std::move(s), i});
    }
  }
  // A new pair goes before the equal ones already there: later pairs first among equals.
  SortierteBuchungen liste;
  liste.reserve(roh.size());
  if (zahl) {
    std::sort(zahlPaare.begin(), zahlPaare.end(), [](const ZahlPaar& a, const ZahlPaar& b) {
      // Ties go to the later insertion first: two equal keys from bookings 3 and 7 list booking 7
      // before 3.
      return a.wert != b.wert ? a.wert < b.wert : a.folge > b.folge;
    });
    // Each insertion index appears exactly once, so moving the entries out of roh is done once per
    // entry.
    for (const ZahlPaar& p : zahlPaare) liste.push_back(std::move(roh[p.folge]));
    return liste;
  }
  std::sort(paare.begin(), paare.end(), [](const Paar& a, const Paar& b) {
    const int c = a.vergleich.compare(b.vergleich);
    return c != 0 ? c < 0 : a.folge > b.folge;
  });
  for (const Paar& p : paare) liste.push_back(std::move(roh[p.folge]));
  return liste;
}

// Two passes over the list: the incomes and receiving transfer rows first, then the expenses and
// paying rows, each as its own section.
GridErgebnis ZeilenNachTyp(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                           const ZeilenOptionen& optionen) {
  ZeilenBauer bau(buch, abfrage, optionen, Gruppierung::Typ);
  bau.Reservieren(liste.size());
  for (int seite = 0; seite < 2; ++seite) {
    const bool ein = seite == 0;
    if (!ein) bau.Leer();
    const std::size_t kopf = bau.Anzahl();
    bau.Kopf(kZeileAbschnitt, 0, ein ? "Einnahmen" : "Ausgaben");
    const long vorher = bau.buchungsZeilen_;
    Topf gesamt, umbuchung;
    for (std::size_t i = 0; i < liste.size(); ++i) {
      bau.Vorladen(liste, i + ZeilenBauer::kVoraus);
      const SortEintrag& e = liste[i];
      const BuchungSicht& b = bau.Buchung(e);
      const int art = ein ? kZeileEinnahme : kZeileAusgabe;
      if (b.buchungsart() == (ein ? kEinnahme : kAusgabe))
        bau.Zeile(e, ein ? Richtung::Ein : Richtung::Aus, art, &gesamt);
      else if (b.buchungsart() == kUmbuchung && (ein ? bau.GibtPlus(e) : bau.GibtMinus(e)))
        bau.Zeile(e, ein ? Richtung::UPlus : Richtung::UMinus, art, &gesamt, &umbuchung);
    }
    // A side without booking rows loses its heading.
    if (bau.buchungsZeilen_ == vorher) bau.Kuerzen(kopf);
    else if (optionen.zwischensummen)
      bau.AbschnittsBlock(0, gesamt, umbuchung, "davon Umbuchung", ein ? "Einnahmen real" : "Ausgaben real");
  }
  bau.Leer();
  if (optionen.zwischensummen) bau.SaldoZeile(0);
  return bau.Ergebnis();
}

GridErgebnis ZeilenNachNummer(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                              const ZeilenOptionen& optionen) {
  ZeilenBauer bau(buch, abfrage, optionen, Gruppierung::Nummer);
  bau.Reservieren(liste.size());
  Topf umbuchung;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    bau.Vorladen(liste, i + ZeilenBauer::kVoraus);
    // Every booking row here has the income row kind, whatever its side; there are no section
    // headings.
    bau.Buchungszeilen(liste[i], nullptr, &umbuchung, true, kZeileEinnahme, kZeileEinnahme);
  }
  if (optionen.zwischensummen && bau.buchungsZeilen_ > 0) bau.SaldoBlock(0, umbuchung);
  return bau.Ergebnis();
}

GridErgebnis ZeilenNachRubrik(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                              const ZeilenOptionen& optionen, bool unterrubrikenEinzeln) {
  ZeilenBauer bau(buch, abfrage, optionen, Gruppierung::Rubrik);
  bau.Reservieren(liste.size());
  RubrikAbschnitt(bau, liste, true, unterrubrikenEinzeln);
  bau.Leer();
  RubrikAbschnitt(bau, liste, false, unterrubrikenEinzeln);
  bau.Leer();
  // The final balance goes in text 5, the column of the category headings.
  if (optionen.zwischensummen && bau.buchungsZeilen_ > 0) bau.SaldoZeile(5);
  return bau.Ergebnis();
}

GridErgebnis ZeilenNachDatum(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                             const ZeilenOptionen& optionen, std::int32_t kontoId) {
  ZeilenBauer bau(buch, abfrage, optionen, Gruppierung::Datum);
  bau.Reservieren(liste.size());
  // Buckets per whole day, in list order; days without kept bookings would be removed anyway.
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> eimer;
  for (std::uint32_t i = 0; i < liste.size(); ++i) {
    if (i + ZeilenBauer::kVoraus < liste.size()) bau.Buchung(liste[i + ZeilenBauer::kVoraus]).Vorladen();
    // Days are whole numbers: the fractional part of the date is dropped.
    eimer[std::int64_t(std::floor(bau.Buchung(liste[i]).datum()))].push_back(i);
  }
  std::vector<std::int64_t> tage;
  tage.reserve(eimer.size());
  for (const auto& [tag, _] : eimer) tage.push_back(tag);
  std::sort(tage.begin(), tage.end());

  // Balance of kontoId at the end of each day: every non-cancelled booking, kept or not.
  std::vector<std::pair<std::int64_t, Float80>> bewegungen;
  Float80 stand = 0;
  if (kontoId != 0) {
    // The running balance starts at the account's opening balance, or at 0 when the account is not
    // found.
    if (const TKontoObject* k = buch.konten.Find(kontoId)) stand = k->daten.anfangsstand;
    const Float80 vz = buch.stammdaten.ausgabenVorzeichen;
    // Every non-cancelled booking of the account counts, not just those the query keeps, so the
    // balance is the account's real one.
    for (const BuchungSicht b : buch.buchungen) {
      if (b.storniert() || (b.konto1() != kontoId && b.konto2() != kontoId)) continue;
      const Float80 brutto = b.bruttoWert().value_or(0);
      Float80 w = 0;
      if (b.buchungsart() == kEinnahme && b.konto1() == kontoId) w = brutto;
      else if (b.buchungsart() == kAusgabe && b.konto1() == kontoId) w = brutto * vz;
      else if (b.buchungsart() == kUmbuchung) w = (b.konto2() == kontoId ? brutto : 0) - (b.konto1() == kontoId ? brutto : 0);
      bewegungen.emplace_back(std::int64_t(std::floor(b.datum())), w);
    }
    std::sort(bewegungen.begin(), bewegungen.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  std::size_t naechste = 0;

  Topf umbuchung;
  for (std::int64_t tag : tage) {
    bau.Kopf(kZeileGruppe, 1, DatumText(double(tag)).value_or(""));
    Topf topf;
    const std::vector<std::uint32_t>& tagListe = eimer[tag];
    for (std::size_t k = 0; k < tagListe.size(); ++k) {
      bau.Vorladen(liste, tagListe, k + ZeilenBauer::kVoraus);
      bau.Buchungszeilen(liste[tagListe[k]], &topf, &umbuchung, true, kZeileEinnahme, kZeileAusgabe);
    }
    if (!optionen.zwischensummen) continue;
    std::array<std::string, 11>& z = bau.TextZeile(kZeileZwischensumme);
    bau.SummenWerte(z, topf.brutto, topf.netto);
    if (kontoId != 0) {
      // The movement cursor carries over from one day to the next, so the days must be ascending.
      // Movements before the first shown day are added at that day.
      for (; naechste < bewegungen.size() && bewegungen[naechste].first <= tag; ++naechste)
        stand += bewegungen[naechste].second;
      z[1] = "Kontostand";
      // The balance with the book's currency goes in text 0, next to the "Kontostand" label.
      z[0] = FestText(buch, stand) + " " + buch.stammdaten.waehrung;
    }
  }
  if (optionen.zwischensummen && !tage.empty()) bau.SaldoBlock(1, umbuchung);
  return bau.Ergebnis();
}

// One group per money account, then per asset account, each kind in Konten order; an id seen once
// is not added again.
GridErgebnis ZeilenNachKonto(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                             const ZeilenOptionen& optionen) {
  ZeilenBauer bau(buch, abfrage, optionen, Gruppierung::Konto);
  bau.Reservieren(liste.size());
  std::vector<std::int32_t> gruppen;
  std::unordered_map<std::int32_t, std::size_t> index;
  for (std::int32_t art : {kArtGeldkonto, kArtAnlagekonto})
    for (const auto& k : buch.konten)
      if (k.daten.art == art && !index.count(k.daten.id)) {
        index.emplace(k.daten.id, gruppen.size());
        gruppen.push_back(k.daten.id);
      }
  // Per group: (list index, direction) in list order.
  std::vector<std::vector<std::pair<std::uint32_t, Richtung>>> eimer(gruppen.size());
  auto rein = [&](std::int32_t konto, std::uint32_t i, Richtung r) {
    const auto it = index.find(konto);
    // Bookings on accounts that are not in a group are left out.
    if (it != index.end()) eimer[it->second].emplace_back(i, r);
  };
  for (std::uint32_t i = 0; i < liste.size(); ++i) {
    bau.Vorladen(liste, i + ZeilenBauer::kVoraus);
    const BuchungSicht& b = bau.Buchung(liste[i]);
    // Income and expenses belong to konto1; a transfer's receiving row belongs to konto2 and its
    // paying row to konto1.
    if (b.buchungsart() == kEinnahme) rein(b.konto1(), i, Richtung::Ein);
    else if (b.buchungsart() == kAusgabe) rein(b.konto1(), i, Richtung::Aus);
    else if (b.buchungsart() == kUmbuchung) {
      if (bau.GibtPlus(liste[i])) rein(b.konto2(), i, Richtung::UPlus);
      if (bau.GibtMinus(liste[i])) rein(b.konto1(), i, Richtung::UMinus);
    }
  }
  Topf umbuchung;
  bool zeilen = false;
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    if (eimer[g].empty()) continue;
    zeilen = true;
    bau.Kopf(kZeileGruppe, 6, bau.namen_.Pfad(gruppen[g]));
    Topf topf;
    for (std::size_t k = 0; k < eimer[g].size(); ++k) {
      if (k + ZeilenBauer::kVoraus < eimer[g].size()) bau.Vorladen(liste, eimer[g][k + ZeilenBauer::kVoraus].first);
      const auto [i, r] = eimer[g][k];
      // Incoming rows (income and U+) get the income row kind, the others the expense kind.
      const int art = r == Richtung::Ein || r == Richtung::UPlus ? kZeileEinnahme : kZeileAusgabe;
      bau.Zeile(liste[i], r, art, &topf, &umbuchung);
    }
    if (optionen.zwischensummen) bau.Summe(kZeileZwischensumme, 6, "", topf.brutto, topf.netto);
  }
  if (optionen.zwischensummen && zeilen) bau.SaldoBlock(6, umbuchung);
  return bau.Ergebnis();
}

}  // namespace tessavo
