/*
 * Builds the four booking sheets (overview, account, rubric and cost centre sheet) from a book and
 * a user's choice of lists, period, grouping and sort order. BlattBerechnen is the main path:
 * BlattAuswahlPruefen first forces every stored choice into the ranges the sheet offers, then the
 * period, the booking query, the sorted and grouped rows and the footer sums follow in that order.
 * Choices are kept as positions in per-sheet lists (BlattGruppierungen, BlattSortierungen), so
 * reading, checking and computing must all use the same lists for the same sheet and book. The
 * remaining functions give the window and print their column order, titles, cell colours, enabled
 * states and print header.
 */
#include "core/evaluations/blatt.h"

#include <algorithm>
#include <utility>

#include "core/evaluations/abfrage.h"
#include "core/evaluations/salden.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"

namespace tessavo {
namespace {

// One entry per sheet, read only through BlattBeschreibung as kInfo[int(art)], so the entries must
// stay in the order of BlattArt's values.
constexpr BlattInfo kInfo[] = {
    {"Buchungsübersicht", 16, "BUebersicht", "Druckvorschau Buchungsübersicht", -1, false, false, true, true, true},
    {"Kontenblatt", 17, "KtoBlatt", "Druckvorschau Kontenblatt", 6, true, true, false, false, false},
    {"Rubrikenblatt", 18, "RubrikBlatt", "Druckvorschau Rubrikenblatt", 5, true, false, true, false, false},
    {"Kostenstellenblatt", 19, "KStelleBlatt", "Druckvorschau Kostenstellenblatt", 10, true, false, false, true, false},
};

// 01.01.1960: the three sheets' start of "Gesamter Zeitraum".
const double kStart1960 = *DatumAusTMJ(1, 1, 1960);

std::string TagOderLeer(double datum) { return DatumText(datum).value_or(""); }

const TKontoObject* Konto(const Buch& buch, std::int32_t id) { return buch.konten.Find(id); }

// With VAT on, a system account gets the selection code placed before its id in the query: the VAT
// rubric kMwstAuswahl1, the input tax rubric kMwstAuswahl2, any other system account by its kind.
// 0 means no code.
std::int32_t SteuerPraefix(const Buch& buch, std::int32_t id) {
  const auto& s = buch.stammdaten;
  if (!s.mwstAktiv) return 0;
  const TKontoObject* k = Konto(buch, id);
  if (!k || !k->daten.systemKonto) return 0;
  if (id == s.mwstRubrik) return kMwstAuswahl1;
  if (id == s.vorsteuerRubrik) return kMwstAuswahl2;
  return k->daten.art == kArtAusgabe ? kMwstAuswahl2 : kMwstAuswahl1;
}

// Gives [code, id] for a tax account and [id] otherwise, since a zero code from SteuerPraefix is
// skipped.
std::vector<std::string> RubrikAuswahl(const Buch& buch, std::int32_t id) {
  std::vector<std::string> r;
  if (const std::int32_t p = SteuerPraefix(buch, id)) r.push_back(std::to_string(p));
  r.push_back(std::to_string(id));
  return r;
}

bool InBaum(const Baum& baum, std::int32_t id) { return KnotenIndex(baum, id) >= 0; }

// The day before `datum` as a cut-off of the balance functions, where 0 means "no limit".
double Vortag(double datum) { return datum - 1; }

}  // namespace

// An out-of-range value falls through the switch to an empty text.
const char* GruppierungText(BlattGruppierung g) {
  switch (g) {
    case BlattGruppierung::Typ: return "Buchungstyp";
    case BlattGruppierung::Nummer: return "Buchungsnummer";
    case BlattGruppierung::Rubrik: return "Rubrik";
    case BlattGruppierung::Datum: return "Datum";
    case BlattGruppierung::Konto: return "Konto";
  }
  return "";
}

const char* SortierungText(Sortierung s) {
  switch (s) {
    case Sortierung::Buchungsnummer: return "Buchungsnummer";
    case Sortierung::Datum: return "Datum";
    case Sortierung::Betrag: return "Betrag";
    case Sortierung::Konto: return "Konto";
    case Sortierung::RubrikGegenkonto: return "Rubrik / Gegenkonto";
    case Sortierung::Buchungstext: return "Buchungstext";
    case Sortierung::Kostenstelle: return "Kostenstelle";
    case Sortierung::Storniert: return "storniert";
    case Sortierung::Steuersatz: return "Steuersatz";
  }
  return "";
}

const BlattInfo& BlattBeschreibung(BlattArt art) { return kInfo[int(art)]; }

// The stored grouping is a position in this list, so the same number means different groupings on
// different sheets: position 2 is Rubrik on the account sheet but Konto on the rubric sheet. The
// account sheet lacks Konto, the rubric sheet lacks Rubrik, the other two have all five.
std::vector<BlattGruppierung> BlattGruppierungen(BlattArt art) {
  using G = BlattGruppierung;
  switch (art) {
    case BlattArt::Konto: return {G::Typ, G::Nummer, G::Rubrik, G::Datum};
    case BlattArt::Rubrik: return {G::Typ, G::Nummer, G::Konto, G::Datum};
    default: return {G::Typ, G::Nummer, G::Rubrik, G::Datum, G::Konto};
  }
}

// Drops the sort by the sheet's own key, then appends Steuersatz only with VAT on; the overview's
// base list never contains Steuersatz, so for it nothing is dropped. Example: the account sheet
// without VAT gives seven entries, and position 3 is RubrikGegenkonto.
std::vector<Sortierung> BlattSortierungen(const Buch& buch, BlattArt art) {
  using S = Sortierung;
  const S ohne = art == BlattArt::Konto    ? S::Konto
                 : art == BlattArt::Rubrik ? S::RubrikGegenkonto
                 : art == BlattArt::KStelle ? S::Kostenstelle
                                            : S::Steuersatz;
  std::vector<S> r;
  for (S s : {S::Buchungsnummer, S::Datum, S::Betrag, S::Konto, S::RubrikGegenkonto, S::Buchungstext,
              S::Kostenstelle, S::Storniert})
    if (s != ohne) r.push_back(s);
  if (buch.stammdaten.mwstAktiv) r.push_back(S::Steuersatz);
  return r;
}

// The overview lists the whole account tree; the account sheet lists all kind-3 accounts before
// all kind-4 ones, each with its account number in brackets when it has one. Other sheets get an
// empty list, which BlattAuswahlPruefen reads as "no account choice here".
Baum BlattKontoListe(const Buch& buch, BlattArt art) {
  if (art == BlattArt::Uebersicht) return KontenBaum(buch);
  Baum baum;
  if (art != BlattArt::Konto) return baum;
  for (std::int32_t a : {kArtGeldkonto, kArtAnlagekonto})
    for (const auto& k : buch.konten) {
      if (k.daten.art != a) continue;
      BaumKnoten& n = baum.emplace_back();
      n.id = k.daten.id;
      n.text = k.daten.name;
      if (!k.daten.kontoNr.empty()) n.text += " [" + k.daten.kontoNr + "]";
    }
  // The placeholder carries id -1 so the check below always has a first entry to fall back to.
  if (baum.empty()) baum.push_back({-1, "Keine Konten vorhanden"});
  return baum;
}

Baum BlattRubrikListe(const Buch& buch, BlattArt art) {
  switch (art) {
    case BlattArt::Uebersicht: return RubrikenBaum(buch);
    case BlattArt::Rubrik: {
      Baum baum = RubrikenListe(buch);
      if (baum.empty()) baum.push_back({-1, "Keine Rubriken vorhanden"});
      return baum;
    }
    // Position 0 is always "Ohne Kostenstelle" with id 0; the cost centres follow by name, and the
    // stable sort keeps book order among equal names.
    case BlattArt::KStelle: {
      Baum baum;
      baum.push_back({0, "Ohne Kostenstelle"});
      std::vector<const kstelletyp*> k;
      for (const auto& o : buch.kstellen) k.push_back(&o.daten);
      std::stable_sort(k.begin(), k.end(), [](auto* a, auto* b) { return a->name < b->name; });
      for (const kstelletyp* s : k) baum.push_back({s->id, s->name});
      return baum;
    }
    case BlattArt::Konto: break;
  }
  return {};
}

// A book without the sheet's settings entry yields the defaults of BlattAuswahl; free period and
// reconciliation start are not read from the entry.
BlattAuswahl BlattEinstellungenLesen(const Buch& buch, BlattArt art) {
  BlattAuswahl a;
  const int nr = BlattBeschreibung(art).einstellung;
  if (buch.nutzerEinstellungen.Count() <= nr) return a;
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[nr].daten;
  a.konto = n.wahlKonto;
  a.rubrik = n.wahlRubrik;
  a.zeitraum = n.wahlZeitraum;
  a.sortierung = n.modus;
  a.gruppierung = n.gruppierung;
  a.unterrubrikenEinzeln = n.unterrubrikenEinzeln;
  a.zwischensummen = n.zwischensummen;
  a.storniert = n.storniertZeigen;
  a.real = n.realeBetraege;
  a.nurDirekteSteuer = n.nurDirekteSteuer;
  a.brutto = n.bruttoWerte;
  return a;
}

// Writes each field only when it differs, so the result tells whether the book needs saving; a
// missing entry writes nothing and reports false.
bool BlattEinstellungenSchreiben(Buch& buch, BlattArt art, const BlattAuswahl& a) {
  const int nr = BlattBeschreibung(art).einstellung;
  if (buch.nutzerEinstellungen.Count() <= nr) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[nr].daten;
  bool geaendert = false;
  auto setze = [&](auto& feld, const auto& wert) {
    if (feld != wert) {
      feld = wert;
      geaendert = true;
    }
  };
  setze(n.wahlKonto, a.konto);
  setze(n.wahlRubrik, a.rubrik);
  setze(n.wahlZeitraum, a.zeitraum);
  setze(n.modus, std::int32_t(a.sortierung));
  setze(n.gruppierung, std::int32_t(a.gruppierung));
  setze(n.unterrubrikenEinzeln, a.unterrubrikenEinzeln);
  setze(n.zwischensummen, a.zwischensummen);
  setze(n.storniertZeigen, a.storniert);
  setze(n.realeBetraege, a.real);
  setze(n.nurDirekteSteuer, a.nurDirekteSteuer);
  setze(n.bruttoWerte, a.brutto);
  return geaendert;
}

// Must run before anything indexes the sheet's lists with the choice: an account or rubric not in
// the list becomes the list's first entry, an unknown period the first period (or empty without
// periods), and an out-of-range grouping or sort position 0.
BlattAuswahl BlattAuswahlPruefen(const Buch& buch, BlattArt art, BlattAuswahl a,
                                 const PeriodenListe& perioden) {
  const Baum konten = BlattKontoListe(buch, art), rubriken = BlattRubrikListe(buch, art);
  // A sheet without such a list leaves the stored value as it is.
  if (!konten.empty() && !InBaum(konten, a.konto)) a.konto = konten.front().id;
  if (!rubriken.empty() && !InBaum(rubriken, a.rubrik)) a.rubrik = rubriken.front().id;
  if (PeriodenIndex(perioden, a.zeitraum) < 0)
    a.zeitraum = perioden.empty() ? std::string() : perioden.front().periodeText;
  if (a.gruppierung < 0 || a.gruppierung >= int(BlattGruppierungen(art).size())) a.gruppierung = 0;
  if (a.sortierung < 0 || a.sortierung >= int(BlattSortierungen(buch, art).size())) a.sortierung = 0;
  if (!BlattBeschreibung(art).freierZeitraum) a.freierZeitraum = false;
  // A free period wins over "from reconciliation", matching the order in which
  // BlattZeitraumBestimmen tests them.
  if (!BlattBeschreibung(art).abAbgleich || a.freierZeitraum) a.abAbgleich = false;
  return a;
}

// The sort choice is only disabled while grouping by booking number, since that grouping always
// sorts by number; an invalid grouping leaves it enabled.
bool BlattSortierungAktiv(BlattArt art, const BlattAuswahl& a) {
  const auto g = BlattGruppierungen(art);
  return a.gruppierung < 0 || a.gruppierung >= int(g.size()) ||
         g[std::size_t(a.gruppierung)] != BlattGruppierung::Nummer;
}

bool BlattUnterrubrikenAktiv(BlattArt art, const BlattAuswahl& a) {
  const auto g = BlattGruppierungen(art);
  return a.gruppierung >= 0 && a.gruppierung < int(g.size()) &&
         g[std::size_t(a.gruppierung)] == BlattGruppierung::Rubrik;
}

bool BlattRealAktiv(const BlattAuswahl& a) { return a.zwischensummen; }

// True only with VAT on, on the overview or rubric sheet, when the chosen rubric exists and is the
// VAT or input tax rubric; the footer then shows tax parts instead of amounts.
bool BlattSteuerRubrik(const Buch& buch, BlattArt art, const BlattAuswahl& a) {
  const auto& s = buch.stammdaten;
  if (!s.mwstAktiv || (art != BlattArt::Uebersicht && art != BlattArt::Rubrik)) return false;
  return Konto(buch, a.rubrik) && (a.rubrik == s.mwstRubrik || a.rubrik == s.vorsteuerRubrik);
}

bool BlattDirekteSteuerAktiv(const Buch& buch, BlattArt art, const BlattAuswahl& a) {
  return BlattBeschreibung(art).direkteSteuer && BlattSteuerRubrik(buch, art, a);
}

// Maps a clicked column to a sort position of this sheet: columns 3, 7 and 8 (gross, net and tax
// amount by their titles) all sort by amount. nullopt when the sheet does not offer that sort,
// e.g. column 6 on the account sheet or column 9 without VAT.
std::optional<int> BlattSortierungFuerText(const Buch& buch, BlattArt art, int text) {
  using S = Sortierung;
  S s;
  switch (text) {
    case 0: s = S::Buchungsnummer; break;
    case 1: s = S::Datum; break;
    case 2: s = S::Storniert; break;
    case 3: case 7: case 8: s = S::Betrag; break;
    case 4: s = S::Buchungstext; break;
    case 5: s = S::RubrikGegenkonto; break;
    case 6: s = S::Konto; break;
    case 9: s = S::Steuersatz; break;
    case 10: s = S::Kostenstelle; break;
    default: return std::nullopt;
  }
  const auto liste = BlattSortierungen(buch, art);
  const auto it = std::find(liste.begin(), liste.end(), s);
  if (it == liste.end()) return std::nullopt;
  return int(it - liste.begin());
}

// Unreadable text keeps the last valid date instead of clearing it.
double FreiesDatum(std::string_view text, double letztesGueltiges) {
  return DatumLesen(text).value_or(letztesGueltiges);
}

// The period has three sources tried in turn: a free range (ordered so von is never after bis),
// the chosen account's last reconciliation up to the book's last day (from 0 when the account is
// missing), or the stored period text.
BlattZeitraum BlattZeitraumBestimmen(const Buch& buch, BlattArt art, const BlattAuswahl& a,
                                     const PeriodenListe& perioden) {
  BlattZeitraum z;
  auto spanne = [&](double von, double bis) {
    z.von = von;
    z.bis = bis;
    z.text = TagOderLeer(von) + " - " + TagOderLeer(bis);
  };
  const BlattInfo& info = BlattBeschreibung(art);
  if (info.freierZeitraum && a.freierZeitraum) {
    spanne(std::min(a.von, a.bis), std::max(a.von, a.bis));
    return z;
  }
  if (info.abAbgleich && a.abAbgleich) {
    const TKontoObject* k = Konto(buch, a.konto);
    spanne(k ? k->daten.abgleichDatum : 0, LetzterTag(buch));
    return z;
  }
  // An unknown period text falls back to the first period, mirroring BlattAuswahlPruefen.
  int i = PeriodenIndex(perioden, a.zeitraum);
  if (i < 0) i = 0;
  // No periods, or a period with end month 0, means the whole time: the overview starts at 0 (no
  // limit), the other sheets at kStart1960, and bis keeps its default.
  if (std::size_t(i) >= perioden.size() || perioden[std::size_t(i)].bisMonat == 0) {
    z.text = perioden.empty() ? std::string("Gesamter Zeitraum") : perioden[std::size_t(i)].periodeText;
    z.von = art == BlattArt::Uebersicht ? 0 : kStart1960;
    return z;
  }
  const MonatsDatenTyp& p = perioden[std::size_t(i)];
  // A period over months 4 to 6 runs from day 1 of month 4 to DatumAus(31, 6, year); the same day
  // 31 is used for every end month.
  z.von = DatumAus(1, p.vonMonat, p.jahr);
  z.bis = DatumAus(31, p.bisMonat, p.jahr);
  z.text = p.periodeText;
  return z;
}

// Starts with all accounts and rubrics, then narrows by sheet; the cost centre sheet keeps its
// cost centre id in the rubric choice. Direct tax only applies where the sheet allows it and a tax
// rubric is chosen.
abfragetyp BlattAbfrage(const Buch& buch, BlattArt art, const BlattAuswahl& a, const BlattZeitraum& z) {
  abfragetyp q;
  q.vonNummer = 0;
  q.bisNummer = 0;  // open: numbers from 10000 on are listed too
  q.stornoArt = a.storniert ? 0 : 2;
  q.vonDatum = z.von;
  q.bisDatum = z.bis;
  q.konten = {std::to_string(kAlleKonten)};
  q.rubriken = {std::to_string(kAlleRubriken)};
  switch (art) {
    case BlattArt::Uebersicht:
      q.konten = {std::to_string(a.konto)};
      q.rubriken = RubrikAuswahl(buch, a.rubrik);
      break;
    case BlattArt::Konto: q.konten = {std::to_string(a.konto)}; break;
    case BlattArt::Rubrik: q.rubriken = RubrikAuswahl(buch, a.rubrik); break;
    case BlattArt::KStelle: q.kstelle = a.rubrik; break;
  }
  q.nurDirekteSteuer = a.nurDirekteSteuer && BlattDirekteSteuerAktiv(buch, art, a);
  return q;
}

// The grouping's column comes first, then the rest of 0, 1, 2, 6, 5, then 4, 3, 7, 8, 9, 10; every
// one of the 11 columns appears once. Example for Datum: 1, 0, 2, 6, 5, 4, 3, 7, 8, 9, 10.
std::array<int, 11> BlattSpaltenfolge(BlattGruppierung g) {
  const int erster = g == BlattGruppierung::Rubrik  ? 5
                     : g == BlattGruppierung::Datum ? 1
                     : g == BlattGruppierung::Konto ? 6
                                                    : 0;
  std::array<int, 11> r{};
  std::size_t n = 0;
  r[n++] = erster;
  for (int t : {0, 1, 2, 6, 5})
    if (t != erster) r[n++] = t;
  for (int t : {4, 3, 7, 8, 9, 10}) r[n++] = t;
  return r;
}

// Hides the column that equals the sheet's eigenerText, the three VAT columns 7 to 9 when VAT is
// off, and any index outside 0 to 10.
bool BlattSpalteSichtbar(const Buch& buch, BlattArt art, int text) {
  if (text == BlattBeschreibung(art).eigenerText) return false;
  if (!buch.stammdaten.mwstAktiv && text >= 7 && text <= 9) return false;
  return text >= 0 && text <= 10;
}

std::string BlattSpaltenTitel(const Buch& buch, BlattArt art, int text) {
  if (!BlattSpalteSichtbar(buch, art, text)) return {};
  const std::string& w = buch.stammdaten.waehrung;
  switch (text) {
    case 0: return "B-nr.   Belegnr.";
    case 1: return "Datum";
    case 2: return "sto.";
    case 3: return (buch.stammdaten.mwstAktiv ? "Brutto in " : "Betrag in ") + w;
    case 4: return "Buchungstext";
    case 5: return "Rubrik/Gegenkonto";
    case 6: return "Konto";
    case 7: return "Netto in " + w;
    case 8: return "Steuer in " + w;
    case 9: return "St.-satz";
    case 10: return "Kostenstelle";
  }
  return {};
}

SpaltenVorgabe BlattSpaltenVorgabe(int text) {
  switch (text) {
    case 0: return {"9999 90000000  0", 8};
    case 1: return {" 31.12.2000  ", 8};
    case 2: return {"sto.", 5};
    case 3: case 7: case 8: return {"   999.999,99", 8};
    case 9: return {" 99,9", 8};
    default: return {"", 105};
  }
}

// Right-aligned are the amount column and the net, tax and rate columns.
bool BlattSpalteRechts(int text) { return text == 3 || (text >= 7 && text <= 9); }

BerichtZelle BlattFussZelle(const Buch& buch, Float80 wert) {
  return {ZahlAnzeige(buch, wert), FarbeDesBetrags(buch, wert)};
}

namespace {

// Only the amount columns 3, 7 and 8 get a colour, from the sign of the number read back from
// their display text; text that reads as no number, or is empty, stays Normal.
BerichtZelle Zelle(std::string text, int spalte) {
  BerichtZelle z{std::move(text), BetragFarbe::Normal};
  if (spalte != 3 && spalte != 7 && spalte != 8) return z;
  if (const std::optional<Float80> wert = ZahlLesen(z.text, Zahlform::Anzeige); wert && !z.text.empty())
    z.farbe = *wert < 0 ? BetragFarbe::Negativ : BetragFarbe::Positiv;
  return z;
}

}  // namespace

BerichtZelle BlattZelle(const TGridDaten& zeile, int text) { return Zelle(zeile.spalten[std::size_t(text)], text); }

BerichtZelle BlattZelle(const GridZeilen& zeilen, std::size_t zeile, int text) {
  return Zelle(zeilen.Text(zeile, text), text);
}

namespace {

// The overview returns early with income, expenses and a saldo that is their sum, and leaves
// staende unset; the other sheets set start and end balances and take the saldo as their
// difference.
BlattFuss FussBerechnen(const Buch& buch, BlattArt art, const BlattAuswahl& a, const BlattZeitraum& z,
                        const Summen& m) {
  const auto& s = buch.stammdaten;
  BlattFuss f;
  f.einnahmenText = s.bezeichnungEinnahme;
  f.ausgabenText = s.bezeichnungAusgabe;
  f.saldoText = "Saldo";
  switch (art) {
    case BlattArt::Uebersicht: {
      const bool brutto = !s.mwstAktiv || a.brutto;
      // On a tax rubric the overview's footer sums the tax parts, gross minus net, for both the
      // shown and the real values.
      if (BlattSteuerRubrik(buch, art, a)) {
        f.einnahmen = m.einBrutto - m.einNetto;
        f.ausgaben = m.ausBrutto - m.ausNetto;
        f.einnahmenReal = m.einRealBrutto - m.einRealNetto;
        f.ausgabenReal = m.ausRealBrutto - m.ausRealNetto;
      } else {
        f.einnahmen = brutto ? m.einBrutto : m.einNetto;
        f.ausgaben = brutto ? m.ausBrutto : m.ausNetto;
        f.einnahmenReal = brutto ? m.einRealBrutto : m.einRealNetto;
        f.ausgabenReal = brutto ? m.ausRealBrutto : m.ausRealNetto;
      }
      f.saldo = f.einnahmen + f.ausgaben;
      f.saldoReal = f.einnahmenReal + f.ausgabenReal;
      // The profit or loss label follows the real saldo's sign after rounding, so a real saldo
      // that rounds to zero reads as profit.
      f.saldoText = BlattSteuerRubrik(buch, art, a)                             ? "Saldo (Steuer)"
                    : FarbeDesBetrags(buch, f.saldoReal) == BetragFarbe::Negativ ? "Saldo (Verlust)"
                                                                               : "Saldo (Gewinn)";
      return f;
    }
    case BlattArt::Konto:
      // The start balance is the one at the day before the period, so bookings on its first day
      // belong to the period.
      f.anfangsstand = KontostandZumDatum(buch, a.konto, Vortag(z.von));
      f.endstand = KontostandZumDatum(buch, a.konto, z.bis);
      f.einnahmen = m.einBrutto;
      f.ausgaben = m.ausBrutto;
      break;
    case BlattArt::Rubrik: {
      // Without VAT the rubric is counted gross; for the VAT or input tax rubric only the direct
      // tax or the tax of all income or expense bookings counts, as the direct-tax box says; other
      // rubrics net.
      int modus = kWertNetto;
      const bool direkt = a.nurDirekteSteuer && BlattDirekteSteuerAktiv(buch, art, a);
      if (!s.mwstAktiv) modus = kWertBrutto;
      else if (a.rubrik == s.mwstRubrik) modus = direkt ? kWertSteuer : kWertSteuerAlleEinnahmen;
      else if (a.rubrik == s.vorsteuerRubrik) modus = direkt ? kWertSteuer : kWertSteuerAlleAusgaben;
      f.anfangsstand = RubrikenStand(buch, a.rubrik, modus, true, Vortag(z.von));
      f.endstand = RubrikenStand(buch, a.rubrik, modus, true, z.bis);
      // A mode below kWertSteuer takes the net sums as income and expenses; a tax mode takes their
      // tax parts and relabels the saldo.
      if (modus < kWertSteuer) {
        f.einnahmen = m.einNetto;
        f.ausgaben = m.ausNetto;
      } else {
        f.saldoText = "Saldo (Steuer)";
        f.einnahmen = m.einBrutto - m.einNetto;
        f.ausgaben = m.ausBrutto - m.ausNetto;
      }
      break;
    }
    case BlattArt::KStelle: {
      // The cost centre sheet counts net only with VAT on and the gross box cleared.
      const bool netto = s.mwstAktiv && !a.brutto;
      f.anfangsstand = KStellenStand(buch, a.rubrik, kAlleKonten, netto, Vortag(z.von));
      f.endstand = KStellenStand(buch, a.rubrik, kAlleKonten, netto, z.bis);
      f.einnahmen = netto ? m.einNetto : m.einBrutto;
      f.ausgaben = netto ? m.ausNetto : m.ausBrutto;
      if (netto) f.saldoText = "Saldo (Netto)";
      break;
    }
  }
  f.staende = true;
  f.saldo = f.endstand - f.anfangsstand;
  return f;
}

}  // namespace

namespace {

// Sorts, groups and sums the bookings of e.abfrage as `a` asks.
void ZeilenBerechnen(const Buch& buch, BlattArt art, const BlattAuswahl& a, BlattErgebnis& e) {
  // Indexes the sheet's lists without bounds checks, so `a` must come from BlattAuswahlPruefen;
  // e.zeitraum must be set before, as the footer reads it.
  e.gruppierung = BlattGruppierungen(art)[std::size_t(a.gruppierung)];
  // Grouping by number forces the sort by number, whatever the stored sort says.
  e.sortierung = e.gruppierung == BlattGruppierung::Nummer
                     ? Sortierung::Buchungsnummer
                     : BlattSortierungen(buch, art)[std::size_t(a.sortierung)];
  e.spalten = BlattSpaltenfolge(e.gruppierung);

  const SortierteBuchungen liste = BuchungenSortieren(buch, e.abfrage, e.sortierung);
  ZeilenOptionen opt;
  opt.real = art == BlattArt::Uebersicht && a.real;
  opt.zwischensummen = a.zwischensummen;
  opt.umbuchungsSchluessel = UmbuchungsSchluessel(e.sortierung);
  GridErgebnis g;
  switch (e.gruppierung) {
    case BlattGruppierung::Typ: g = ZeilenNachTyp(buch, liste, e.abfrage, opt); break;
    case BlattGruppierung::Nummer: g = ZeilenNachNummer(buch, liste, e.abfrage, opt); break;
    case BlattGruppierung::Rubrik:
      g = ZeilenNachRubrik(buch, liste, e.abfrage, opt, a.unterrubrikenEinzeln);
      break;
    case BlattGruppierung::Datum:
      // Only the account sheet passes its account to the date grouping; the other sheets pass 0.
      g = ZeilenNachDatum(buch, liste, e.abfrage, opt, art == BlattArt::Konto ? a.konto : 0);
      break;
    case BlattGruppierung::Konto: g = ZeilenNachKonto(buch, liste, e.abfrage, opt); break;
  }
  e.zeilen = std::move(g.zeilen);
  e.summen = g.summen;
  e.fuss = FussBerechnen(buch, art, a, e.zeitraum, e.summen);
}

}  // namespace

// The order matters: the query needs the period, and the rows and footer need both.
BlattErgebnis BlattBerechnen(const Buch& buch, BlattArt art, const BlattAuswahl& auswahl,
                             const PeriodenListe& perioden) {
  BlattErgebnis e;
  const BlattAuswahl a = BlattAuswahlPruefen(buch, art, auswahl, perioden);
  e.zeitraum = BlattZeitraumBestimmen(buch, art, a, perioden);
  e.abfrage = BlattAbfrage(buch, art, a, e.zeitraum);
  ZeilenBerechnen(buch, art, a, e);
  return e;
}

BlattAuswahl BlattFilterAuswahl(BlattAuswahl a) {
  a.konto = kKeinKnoten;
  a.rubrik = kKeinKnoten;
  return a;
}

// Always computes an overview for a query built elsewhere: its dates become the period and the
// filter's name its text. The account and rubric choices are replaced by kKeinKnoten after the
// check, so the query alone decides which bookings appear.
BlattErgebnis BlattBerechnenMitFilter(const Buch& buch, const BlattAuswahl& auswahl, const PeriodenListe& perioden,
                                      abfragetyp abfrage, std::string_view filterName) {
  BlattErgebnis e;
  const BlattAuswahl a = BlattFilterAuswahl(BlattAuswahlPruefen(buch, BlattArt::Uebersicht, auswahl, perioden));
  e.abfrage = std::move(abfrage);
  e.zeitraum.von = e.abfrage.vonDatum;
  e.zeitraum.bis = e.abfrage.bisDatum;
  e.zeitraum.text = "Daten gefiltert: " + std::string(filterName);
  ZeilenBerechnen(buch, BlattArt::Uebersicht, a, e);
  return e;
}

// The overview prints one line of account, period and rubric, with "Beträge in" in the rubric's
// place when no rubric text is found, or on a second line when one is. The other sheets print
// their object's details beside the start balance, saldo and end balance.
BlattDruckKopf BlattDruckKopfBauen(const Buch& buch, BlattArt art, const BlattAuswahl& a,
                                   const BlattErgebnis& e) {
  const auto& s = buch.stammdaten;
  BlattDruckKopf k;
  const std::string betraegeIn = "Beträge in " + s.waehrung;
  auto knotenText = [](const Baum& baum, std::int32_t id) {
    const int i = KnotenIndex(baum, id);
    return i < 0 ? std::string() : baum[std::size_t(i)].text;
  };
  if (art == BlattArt::Uebersicht) {
    k.titel = BlattBeschreibung(art).titel;
    const std::string rubrik = knotenText(BlattRubrikListe(buch, art), a.rubrik);
    k.zeilen.push_back({knotenText(BlattKontoListe(buch, art), a.konto), e.zeitraum.text,
                        rubrik.empty() ? betraegeIn : rubrik});
    if (!rubrik.empty()) k.zeilen.push_back({"", "", betraegeIn});
    return k;
  }
  // Stand alt / neu: a period from 1960 starts at the book's first month, an open one ends
  // with its last.
  const double von = e.zeitraum.von == kStart1960 ? ErsterTag(buch) : e.zeitraum.von;
  const double bis = e.zeitraum.bis == 0 ? LetzterTag(buch) : e.zeitraum.bis;
  const std::string alt = "Stand alt (" + TagOderLeer(von) + ")";
  const std::string neu = "Stand neu (" + TagOderLeer(bis) + ")";
  const BlattFuss& f = e.fuss;
  switch (art) {
    case BlattArt::Konto: {
      const TKontoObject* o = Konto(buch, a.konto);
      // A missing account or rubric prints with the empty fields of a default kontotyp rather than
      // failing.
      const kontotyp d = o ? o->daten : kontotyp{};
      // Only the account sheet adds the currency to each amount; the rubric and cost centre sheets
      // print bare amounts under the currency-free header.
      auto betrag = [&](Float80 w) { return FestText(buch, w) + " " + s.waehrung; };
      k.titel = "Kontenblatt - " + d.name;
      k.zeilen = {{"Konto", d.name, alt, betrag(f.anfangsstand)},
                  {"Kontonr", d.kontoNr, "Saldo", betrag(f.saldo)},
                  {"BLZ", d.blz, "", ""},
                  {"Institut", d.institut, neu, betrag(f.endstand)}};
      break;
    }
    case BlattArt::Rubrik: {
      const TKontoObject* o = Konto(buch, a.rubrik);
      const kontotyp d = o ? o->daten : kontotyp{};
      std::string artText = d.art == kArtAusgabe ? "Ausgaberubrik" : "Einnahmerubrik";
      if (d.systemKonto) artText += " (Steuerkonto)";
      k.titel = "Rubrikenblatt - " + d.name;
      k.zeilen = {{"Rubrik", d.name, alt, FestText(buch, f.anfangsstand)},
                  {"Art", artText, "Saldo", FestText(buch, f.saldo)},
                  {"", "", neu, FestText(buch, f.endstand)}};
      break;
    }
    case BlattArt::KStelle: {
      std::string name = "Ohne Kostenstelle";
      // Cost centre 0 keeps "Ohne Kostenstelle"; with several cost centres of the same id the last
      // one's name is printed.
      if (a.rubrik != 0)
        for (const auto& o : buch.kstellen)
          if (o.daten.id == a.rubrik) name = o.daten.name;
      k.titel = "Kostenstellenblatt - " + name;
      k.zeilen = {{"Kostenstelle:", name, alt, FestText(buch, f.anfangsstand)},
                  {"", "", "Saldo", FestText(buch, f.saldo)},
                  {"", "", neu, FestText(buch, f.endstand)}};
      break;
    }
    case BlattArt::Uebersicht: break;
  }
  return k;
}

}  // namespace tessavo
