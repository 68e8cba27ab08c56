/*
 * Builds the three category overviews (by account, by period and by cost centre) as one grid of
 * rows against member columns. RubrikUebersichtBerechnen picks the members of the chosen kind. The
 * matching walk over all bookings then fills one Summen through a Sammler. Next it lays out the
 * fixed row list around the income and expense categories. Finally it derives, per row, the member
 * cells, a total and the optional average and share columns, with NaN marking an empty cell. The
 * window settings of each overview kind live in NutzerEinstellungen entries from 20 on, and
 * RubrikZelle turns a grid value into a report cell.
 */
#include "core/evaluations/rubrikuebersicht.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"

namespace tessavo {
namespace {

// NaN marks a cell without value and is tested by self-inequality (x != x), since NaN never equals
// itself.
constexpr Float80 kLeer = std::numeric_limits<Float80>::quiet_NaN();

bool IstRubrik(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

// One column of the second dimension.
struct Mitglied {
  std::string name;
  std::int32_t id = 0;    // account or cost centre
  // Only the period columns set von and bis; account and cost-centre columns leave both at 0.
  double von = 0, bis = 0;  // periods window: first and last day
};

// The category rows and, per shown category, which collected sums make up its amount.
struct RubrikZeilen {
  // zeilen and teile run in parallel: Zeile pushes to both, so entry i of teile belongs to row i.
  std::vector<RubrikUebersichtZeile> zeilen;
  // Per row: indexes into the category list whose own bookings the row adds up (empty for
  // the rows that are no category row).
  std::vector<std::vector<int>> teile;
};

// The categories of art 1 and 2 (first entry of an id), indexed for the walk.
struct Rubriken {
  std::vector<const kontotyp*> liste;
  // Maps a category id to its position in liste; that position is also the rubrik index into
  // Summen::direkt.
  std::unordered_map<std::int32_t, int> index;
};

Rubriken RubrikenSammeln(const Buch& buch) {
  Rubriken r;
  // try_emplace keeps only the first entry of a duplicated id; later entries are neither indexed
  // nor listed.
  for (const auto& k : buch.konten)
    if (IstRubrik(k.daten.art) && r.index.try_emplace(k.daten.id, int(r.liste.size())).second)
      r.liste.push_back(&k.daten);
  return r;
}

// An oberId equal to the category's own id also counts as top level, so a self-referencing
// category is not treated as its own child.
bool IstOben(const Rubriken& r, const kontotyp& k) {
  // A category whose parent is missing stands at the top, so its bookings are not lost.
  return k.oberId == 0 || k.oberId == k.id || !r.index.contains(k.oberId);
}

// Direct children of the category at index i, collection order.
std::vector<int> Kinder(const Rubriken& r, int i) {
  std::vector<int> kinder;
  const std::int32_t id = r.liste[std::size_t(i)]->id;
  // The self checks keep a category out of its own child list even when its oberId points at
  // itself.
  for (std::size_t j = 0; j < r.liste.size(); ++j)
    if (int(j) != i && r.liste[j]->oberId == id && r.liste[j]->id != id) kinder.push_back(int(j));
  return kinder;
}

void Zeile(RubrikZeilen& z, int art, std::string text, std::vector<int> teile = {}, std::int32_t id = 0) {
  // Rows built without teile add no category sums; the cell step picks their values by row art
  // instead.
  z.zeilen.push_back({std::int8_t(art), id, std::move(text)});
  z.teile.push_back(std::move(teile));
}

// For each top-level category of the given art, in list order: with einzeln false, one row holding
// its own and its direct children's bookings; with einzeln true, a row with only its own bookings,
// followed by one row per child.
void RubrikZeilenAnhaengen(RubrikZeilen& z, const Rubriken& r, std::int32_t art, bool einzeln) {
  for (std::size_t i = 0; i < r.liste.size(); ++i) {
    const kontotyp& k = *r.liste[i];
    if (k.art != art || !IstOben(r, k)) continue;
    const std::vector<int> kinder = Kinder(r, int(i));
    // A parent counts its direct children; listed one by one, it keeps only its own bookings,
    // so that the rows still add up to "Gesamt".
    std::vector<int> teile{int(i)};
    if (!einzeln) teile.insert(teile.end(), kinder.begin(), kinder.end());
    Zeile(z, kRzRubrik, "  " + k.name, std::move(teile), k.id);
    if (!einzeln) continue;
    // Example: parent P has children A and B, and A has child X. With einzeln true, the rows are P
    // = P, A = A + X, B = B; with einzeln false there is one row, P = P + A + B.
    for (int c : kinder) {
      std::vector<int> kteile{c};
      for (int e : Kinder(r, c)) kteile.push_back(e);
      Zeile(z, kRzUnterrubrik, "    " + r.liste[std::size_t(c)]->name, std::move(kteile),
            r.liste[std::size_t(c)]->id);
    }
  }
}

// The order matters: RubrikUebersichtBerechnen switches the share divisor at the income "Gesamt"
// row, so income categories must come before it and expense categories after it.
RubrikZeilen ZeilenBauen(const Rubriken& r, bool einzeln) {
  RubrikZeilen z;
  Zeile(z, kRzAnfangsstand, "Anfangsstand");
  Zeile(z, kRzLeer, "");
  Zeile(z, kRzEinnahmenKopf, "Einnahmen");
  RubrikZeilenAnhaengen(z, r, kArtEinnahme, einzeln);
  Zeile(z, kRzEinnahmenGesamt, "Gesamt");
  Zeile(z, kRzUmbuchungenEin, "  Umbuchungen");
  Zeile(z, kRzLeer, "");
  Zeile(z, kRzAusgabenKopf, "Ausgaben");
  RubrikZeilenAnhaengen(z, r, kArtAusgabe, einzeln);
  Zeile(z, kRzAusgabenGesamt, "Gesamt");
  Zeile(z, kRzUmbuchungenAus, "  Umbuchungen");
  Zeile(z, kRzLeer, "");
  Zeile(z, kRzEndstand, "Endstand");
  Zeile(z, kRzLeer, "");
  Zeile(z, kRzSaldo, "Saldo");
  return z;
}

// The sums of one walk, per member column.
struct Summen {
  // direkt is flat: with 3 columns and 10 categories, category 4 of column 2 sits at 2 * 10 + 4 =
  // 24.
  std::size_t spalten = 0, rubriken = 0;
  std::vector<Float80> direkt;  // [spalte * rubriken + rubrik]: t of the bookings on it
  std::vector<Float80> mwst, vorsteuer;  // u of all income / expense bookings (with VAT)
  std::vector<Float80> einnahmen, ausgaben, umbuchungEin, umbuchungAus;
  std::vector<Float80> anfang, ende;  // opening and closing values

  // Every sum starts at 0; direkt holds spalten * rubriken cells, the other vectors one per
  // column.
  Summen(std::size_t s, std::size_t r)
      : spalten(s), rubriken(r), direkt(s * r, 0), mwst(s, 0), vorsteuer(s, 0), einnahmen(s, 0),
        ausgaben(s, 0), umbuchungEin(s, 0), umbuchungAus(s, 0), anfang(s, 0), ende(s, 0) {}
};

// Adds an income or expense booking to column c.
class Sammler {
 public:
  // vz_ is the book's ausgabenVorzeichen, applied to every expense amount that is collected.
  Sammler(const Buch& buch, const Rubriken& r, Summen& s, Unlesbar* unlesbar)
      : buch_(buch), r_(r), s_(s), unlesbar_(unlesbar), vz_(buch.stammdaten.ausgabenVorzeichen) {}

  // RubrikTeileVon splits the booking into t and u. The category booked as konto2 gets t, the VAT
  // or input-tax sum gets u, and the side total gets t + u.
  void EinAus(const BuchungSicht& b, std::size_t c) {
    const bool aus = b.buchungsart() == kAusgabe;
    const RubrikTeile t = RubrikTeileVon(buch_, b, unlesbar_);
    // Example with ausgabenVorzeichen -1: an expense with t 100 and u 19 adds -100 to its
    // category, -19 to vorsteuer and -119 to ausgaben.
    const Float80 f = aus ? vz_ : 1;
    // A konto2 that is not a collected category adds only to the tax sum and the side total, so no
    // category row shows it.
    if (auto it = r_.index.find(b.konto2()); it != r_.index.end())
      s_.direkt[c * s_.rubriken + std::size_t(it->second)] += t.t * f;
    (aus ? s_.vorsteuer : s_.mwst)[c] += t.u * f;
    (aus ? s_.ausgaben : s_.einnahmen)[c] += (t.t + t.u) * f;
  }
  // The transfer parts: outgoing into column aus, incoming into column ein (-1: none).
  void Umbuchung(const BuchungSicht& b, int aus, int ein) {
    // Column -1 means that side is not shown. The outgoing side is subtracted so it appears
    // negative, and both sides use t.
    if (aus < 0 && ein < 0) return;
    const Float80 t = RubrikTeileVon(buch_, b, unlesbar_).t;
    if (aus >= 0) s_.umbuchungAus[std::size_t(aus)] -= t;
    if (ein >= 0) s_.umbuchungEin[std::size_t(ein)] += t;
  }
  // Effect of the booking on account `konto` (balance rule: gross, expense sign).
  Float80 Wirkung(const BuchungSicht& b, std::int32_t konto) {
    // Balances use the gross amount; KontoWirkung gives the effect on the side named by konto.
    return KontoWirkung(b, BruttoVon(b, unlesbar_), vz_, konto);
  }
  Float80 Brutto(const BuchungSicht& b) { return BruttoVon(b, unlesbar_); }
  Float80 Vorzeichen() const { return vz_; }

 private:
  const Buch& buch_;
  const Rubriken& r_;
  Summen& s_;
  Unlesbar* unlesbar_;
  Float80 vz_;
};

// The account selector of the sums: an id, 5000, 5001 or 5002.
Abfrage KontoAuswahl(const Buch& buch, std::int32_t auswahl) {
  // The query's account filter is just the node id; KontoGewaehlt then tells whether an account
  // belongs to that node.
  abfragetyp q;
  q.konten = {std::to_string(auswahl)};
  return Abfrage(buch, q);
}

// Transfers and every other booking kind are excluded here; the walks check transfers separately.
bool EinOderAus(const BuchungSicht& b) { return b.buchungsart() == kEinnahme || b.buchungsart() == kAusgabe; }

// The date window of a period node: every booking for "Gesamter Zeitraum".
struct Fenster {
  // A default Fenster (alle true) is the whole range and contains every date.
  bool alle = true;
  double von = 0, bis = 0;
  bool Enthaelt(double d) const { return alle || (d >= von && d <= bis); }
};

Fenster FensterVon(const MonatsDatenTyp& p) {
  if (p.bisMonat == 0) return {};
  return {false, DatumAus(1, p.vonMonat, p.jahr), DatumAus(31, p.bisMonat, p.jahr)};
}

// Cut-off of the opening values: the last day of the month before the period; nullopt for the
// whole period, where no booking comes before.
std::optional<double> AnfangsGrenze(const MonatsDatenTyp& p) {
  if (p.bisMonat == 0) return std::nullopt;
  // VorMonat gives the month before, so a January period cuts off at the end of December of the
  // previous year.
  const TMJ vm = VorMonat(p.vonMonat, p.jahr);
  return DatumAus(31, vm.monat, vm.jahr);
}

// --- the three windows' members and walks

std::vector<Mitglied> KontoMitglieder(const Buch& buch, std::int32_t knoten) {
  const Abfrage gewaehlt = KontoAuswahl(buch, knoten);
  std::vector<Mitglied> m;
  std::unordered_set<std::int32_t> schon;
  // Only money and asset accounts the node selects count, first entry per id, in book order; each
  // becomes one column.
  for (const auto& k : buch.konten)
    if ((k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto) && gewaehlt.KontoGewaehlt(k.daten.id) &&
        schon.insert(k.daten.id).second)
      m.push_back({k.daten.name, k.daten.id});
  return m;
}

void KontoSammeln(const Buch& buch, const std::vector<Mitglied>& m, const MonatsDatenTyp& p, Sammler& sammler,
                  Summen& s) {
  std::unordered_map<std::int32_t, int> spalte;
  for (std::size_t c = 0; c < m.size(); ++c) {
    spalte.emplace(m[c].id, int(c));
    // Opening and closing both start at the account's anfangsstand, and the walk adds booking
    // effects on top.
    if (const TKontoObject* k = buch.konten.Find(m[c].id)) s.anfang[c] = s.ende[c] = k->daten.anfangsstand;
  }
  auto spalteVon = [&](std::int32_t id) {
    auto it = spalte.find(id);
    return it == spalte.end() ? -1 : it->second;
  };
  const Fenster f = FensterVon(p);
  const std::optional<double> anfang = AnfangsGrenze(p);
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert()) continue;
    const bool umbuchung = b.buchungsart() == kUmbuchung;
    if (!umbuchung && !EinOderAus(b)) continue;
    const int c1 = spalteVon(b.konto1());
    const int c2 = umbuchung ? spalteVon(b.konto2()) : -1;
    // The booking touches no shown account.
    if (c1 < 0 && c2 < 0) continue;
    const double d = b.datum();
    // For a March–May period, a January booking adds to both opening and closing, an April booking
    // only to the closing, and a June booking to neither. For the whole range, anfang is nullopt,
    // so the opening stays at anfangsstand.
    const bool vorher = anfang && d <= *anfang, bisEnde = f.alle || d <= f.bis;
    // A transfer onto its own account moves its balance once, by nothing.
    const int c2Stand = b.konto2() != b.konto1() ? c2 : -1;
    // For income and expense bookings c2 is -1, so only konto1 moves a balance.
    for (const auto& [c, konto] : {std::pair{c1, b.konto1()}, std::pair{c2Stand, b.konto2()}}) {
      if (c < 0 || !(vorher || bisEnde)) continue;
      const Float80 w = sammler.Wirkung(b, konto);
      if (vorher) s.anfang[std::size_t(c)] += w;
      if (bisEnde) s.ende[std::size_t(c)] += w;
    }
    // Only bookings inside the window reach the category, total and transfer rows; earlier ones
    // only moved the balances.
    if (!f.Enthaelt(d)) continue;
    if (umbuchung) sammler.Umbuchung(b, c1, c2);
    else if (c1 >= 0) sammler.EinAus(b, std::size_t(c1));
  }
}

std::vector<Mitglied> ZeitMitglieder(const Buch& buch, const MonatsDatenTyp& p, bool jaehrlich, double heute) {
  const bool ganz = p.bisMonat == 0;
  const bool jahr = !ganz && p.vonMonat == 1 && p.bisMonat == 12;
  PeriodenListe liste;
  // Yearly columns apply only to the whole range or a full year. Otherwise the whole range gets
  // every month and a single month one column. Other periods get MonatsListe with
  // Quartal(vonMonat), or -1 for a full year.
  if (jaehrlich && (ganz || jahr))
    liste = JahresListe(buch, ganz ? -1 : p.jahr, heute);
  else if (ganz)
    liste = MonatsListe(buch, -1, -1, heute);
  else if (p.vonMonat == p.bisMonat)
    liste = {p};
  else
    liste = MonatsListe(buch, jahr ? -1 : Quartal(p.vonMonat), p.jahr, heute);
  std::vector<Mitglied> m;
  for (auto it = liste.rbegin(); it != liste.rend(); ++it)  // oldest first
    m.push_back({it->periodeText, 0, DatumAus(1, it->vonMonat, it->jahr), DatumAus(31, it->bisMonat, it->jahr)});
  if (m.empty() && !ganz)  // a node outside the range of the bookings: its own months
    for (int monat = p.vonMonat; monat <= p.bisMonat; ++monat)
      m.push_back({std::string(MonatsName(monat)) + " " + std::to_string(p.jahr), 0, DatumAus(1, monat, p.jahr),
                   DatumAus(31, monat, p.jahr)});
  return m;
}

void ZeitSammeln(const Buch& buch, const std::vector<Mitglied>& m, std::int32_t knoten, Sammler& sammler,
                 Summen& s) {
  const Abfrage gewaehlt = KontoAuswahl(buch, knoten);
  // The balances count the accounts of art 3 and 4 the node selects.
  std::unordered_set<std::int32_t> konten;
  // start is the summed anfangsstand of the selected accounts; vorher collects the balance effect
  // of bookings before the first column.
  Float80 start = 0, vorher = 0;
  for (const auto& k : buch.konten)
    if ((k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto) && gewaehlt.KontoGewaehlt(k.daten.id) &&
        konten.insert(k.daten.id).second)
      start += k.daten.anfangsstand;
  // upper_bound needs the column starts ascending, which the oldest-first order of ZeitMitglieder
  // gives.
  std::vector<double> anfaenge;
  for (const Mitglied& x : m) anfaenge.push_back(x.von);
  // Bookings after the last column's end are skipped entirely, neither moving balances nor summed.
  const double ende = m.empty() ? 0 : m.back().bis;
  std::vector<Float80> bewegung(m.size(), 0);
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert()) continue;
    const bool umbuchung = b.buchungsart() == kUmbuchung;
    if (!umbuchung && !EinOderAus(b)) continue;
    const double d = b.datum();
    if (m.empty() || !(d <= ende)) continue;
    // c is the last column starting on or before d. With columns from 1 Jan and 1 Feb, a 10 Feb
    // booking gives upper_bound index 2, so c = 1; a December booking gives index 0, so c = -1.
    const int c = int(std::upper_bound(anfaenge.begin(), anfaenge.end(), d) - anfaenge.begin()) - 1;
    const bool k1 = konten.contains(b.konto1());
    // A transfer within one account counts once, through k1.
    const bool k2 = umbuchung && b.konto2() != b.konto1() && konten.contains(b.konto2());
    // Balance effects of selected accounts go into vorher before the first column, otherwise into
    // that column's movement.
    if (k1 || k2) {
      Float80 w = 0;
      if (k1) w += sammler.Wirkung(b, b.konto1());
      if (k2) w += sammler.Wirkung(b, b.konto2());
      (c < 0 ? vorher : bewegung[std::size_t(c)]) += w;
    }
    // Bookings before the first column only moved the balance.
    if (c < 0) continue;
    // The transfer and income/expense rows follow the node's selection of konto1 and konto2, not
    // the account art filter used for balances.
    if (umbuchung)
      sammler.Umbuchung(b, gewaehlt.KontoGewaehlt(b.konto1()) ? c : -1, gewaehlt.KontoGewaehlt(b.konto2()) ? c : -1);
    else if (gewaehlt.KontoGewaehlt(b.konto1()))
      sammler.EinAus(b, std::size_t(c));
  }
  // The periods follow each other: each opens where the one before closed.
  Float80 stand = start + vorher;
  // Example: start 1000, vorher 200, movements 50 and -30 give January 1200 → 1250 and February
  // 1250 → 1220.
  for (std::size_t c = 0; c < m.size(); ++c) {
    s.anfang[c] = stand;
    stand += bewegung[c];
    s.ende[c] = stand;
  }
}

std::vector<Mitglied> KStelleMitglieder(const Buch& buch, std::int32_t knoten) {
  std::vector<Mitglied> m;
  // For all cost centres: one column each, sorted by name, then the no-cost-centre column last.
  // Any other node gives a single column.
  if (knoten == kAlleKStellen) {
    for (const auto& k : buch.kstellen) m.push_back({k.daten.name, k.daten.id});
    // stable_sort keeps the book order for equal names.
    std::stable_sort(m.begin(), m.end(), [](const Mitglied& a, const Mitglied& b) { return a.name < b.name; });
  }
  if (knoten == kAlleKStellen || knoten == kOhneKStelle) m.push_back({"Ohne K.-Stelle", kOhneKStelle});
  else m.push_back({KStelleName(buch, knoten), knoten});
  return m;
}

void KStelleSammeln(const Buch& buch, const std::vector<Mitglied>& m, std::int32_t knoten, const MonatsDatenTyp& p,
                    Sammler& sammler, Summen& s) {
  // knoten is the account node; the cost-centre choice is already in m.
  const Abfrage gewaehlt = KontoAuswahl(buch, knoten);
  std::unordered_map<std::int32_t, int> spalte;
  for (std::size_t c = 0; c < m.size(); ++c) {
    spalte.emplace(m[c].id, int(c));
    // The no-cost-centre column starts at 0.
    if (m[c].id != kOhneKStelle)
      if (const TKStelleObject* k = buch.kstellen.Find(m[c].id)) s.anfang[c] = s.ende[c] = k->daten.startwert;
  }
  const Fenster f = FensterVon(p);
  const std::optional<double> anfang = AnfangsGrenze(p);
  const Float80 vz = sammler.Vorzeichen();
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert()) continue;
    const bool umbuchung = b.buchungsart() == kUmbuchung;
    if (!umbuchung && !EinOderAus(b)) continue;
    auto it = spalte.find(b.kstelle());
    // Bookings of a cost centre without a column are skipped.
    if (it == spalte.end()) continue;
    const std::size_t c = std::size_t(it->second);
    const bool k1 = gewaehlt.KontoGewaehlt(b.konto1()), k2 = gewaehlt.KontoGewaehlt(b.konto2());
    if (!k1 && !k2) continue;
    const double d = b.datum();
    // The value of a cost centre: its income and expenses on the selected accounts; without
    // cost centre also the transfers of those accounts.
    const bool vorher = anfang && d <= *anfang, bisEnde = f.alle || d <= f.bis;
    if (vorher || bisEnde) {
      Float80 w = 0;
      const bool ohne = b.kstelle() == kOhneKStelle;
      // Income and expenses count gross, expenses times the sign, when konto1 is selected or the
      // booking has no cost centre.
      if (!umbuchung && (k1 || ohne)) {
        w = sammler.Brutto(b);
        if (b.buchungsart() == kAusgabe) w *= vz;
      } else if (umbuchung && ohne) {
        const Float80 brutto = sammler.Brutto(b);
        w = (k2 ? brutto : Float80(0)) - (k1 ? brutto : Float80(0));
      }
      if (vorher) s.anfang[c] += w;
      if (bisEnde) s.ende[c] += w;
    }
    // Only bookings inside the window reach the category, total and transfer rows.
    if (!f.Enthaelt(d)) continue;
    // A transfer leaves the account it is booked from and comes into the other: only the side
    // on a selected account counts, so that the rows add up to the closing value.
    if (umbuchung) sammler.Umbuchung(b, k1 ? int(c) : -1, k2 ? int(c) : -1);
    else sammler.EinAus(b, c);
  }
}

// An empty vector sums to 0.
Float80 Summe(const std::vector<Float80>& werte) {
  Float80 s = 0;
  for (Float80 w : werte) s += w;
  return s;
}

// A share as written: one decimal, at most three significant digits.
Float80 AnteilGerundet(Float80 prozent) {
  // Non-finite input, such as a share divided by zero, shows as 0.
  if (!std::isfinite(prozent)) return 0;
  if (prozent == 0) return 0;
  // dezimalen is the number of kept decimals: 12.34 has stellen 1 and gives 12.3, 3.456 gives 3.5,
  // 123.4 gives 123, and 1234.5 has dezimalen -1 and gives 1230.
  const int stellen = int(std::floor(std::log10(std::fabs(prozent))));
  const int dezimalen = std::min(1, 2 - stellen);
  const Float80 faktor = std::pow(10.0L, dezimalen);
  const Float80 r = std::round(prozent * faktor) / faktor;
  // A result rounded to zero, such as -0.04, becomes plain 0 instead of -0.
  return r == 0 ? 0 : r;
}

}  // namespace

// Headings, totals, opening, closing and balance rows are bold.
bool RubrikZeileFett(int art) {
  return art == kRzAnfangsstand || art == kRzEinnahmenGesamt || art == kRzAusgabenGesamt || art == kRzEndstand ||
         art == kRzSaldo || art == kRzEinnahmenKopf || art == kRzAusgabenKopf;
}

// Only these rows keep the colour BerichtsBetrag gives; RubrikZelle sets every other row to
// Normal.
bool RubrikZeileFarbig(int art) {
  return art == kRzAnfangsstand || art == kRzEinnahmenGesamt || art == kRzAusgabenGesamt || art == kRzEndstand ||
         art == kRzSaldo;
}

const char* RubrikUebersichtName(RubrikUebersichtArt art) {
  switch (art) {
    case RubrikUebersichtArt::Konto: return "Rubrik-Konto-Übersicht";
    case RubrikUebersichtArt::Zeit: return "Rubrik-Zeit-Übersicht";
    case RubrikUebersichtArt::KStelle: return "Rubrik-Kostenstelle-Übersicht";
  }
  // An art outside the three cases gives an empty name.
  return "";
}

std::string RubrikKontoKnotenName(const Buch& buch, std::int32_t knoten) {
  switch (knoten) {
    case kAlleKonten: return "Alle Konten";
    case kAlleGeldkonten: return "Geldkonten";
    case kAlleAnlagekonten: return "Anlagekonten";
    // Any other id is taken as an account and named by KontoName.
    default: return KontoName(buch, knoten);
  }
}

std::string RubrikKStelleKnotenName(const Buch& buch, std::int32_t knoten) {
  if (knoten == kAlleKStellen) return "Alle Kostenstellen";
  if (knoten == kOhneKStelle) return "Ohne K.-Stelle";
  return KStelleName(buch, knoten);
}

Baum RubrikKStellenBaum(const Buch& buch) {
  // The root entry comes first, then one entry per cost centre plus "Ohne K.-Stelle", in the
  // column order of KStelleMitglieder.
  Baum baum{{kAlleKStellen, "Alle Kostenstellen", 0, -1, true}};
  for (const Mitglied& m : KStelleMitglieder(buch, kAlleKStellen)) baum.push_back({m.id, m.name, 1, 0, false});
  return baum;
}

// Each overview kind has its own entry: 20 plus the enum value.
int RubrikEinstellung(RubrikUebersichtArt art) { return 20 + int(art); }

RubrikEinstellungen RubrikEinstellungenLesen(const Buch& buch, RubrikUebersichtArt art) {
  RubrikEinstellungen e;
  const int pos = RubrikEinstellung(art);
  // A book with too few entries yields the defaults.
  if (buch.nutzerEinstellungen.Count() <= pos) return e;
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[pos].daten;
  RubrikUebersichtAuswahl& a = e.auswahl;
  // A node that is not in the tree (a new book stores -1, an account may be gone): the root.
  if (KnotenIndex(KontenBaum(buch), n.wahlKonto) >= 0) a.konto = n.wahlKonto;
  // The cost-centre node is read only for the cost-centre overview, from wahlRubrik, and only when
  // it is in the cost-centre tree.
  if (art == RubrikUebersichtArt::KStelle && KnotenIndex(RubrikKStellenBaum(buch), n.wahlRubrik) >= 0)
    a.kstelle = n.wahlRubrik;
  e.zeitraum = n.wahlZeitraum;
  // Field mapping: modus 1 means short, and zwischensummen holds the share flag. For the period
  // overview, gruppierung 1 means yearly and storniertZeigen holds the average flag.
  a.kurz = n.modus == 1;
  a.unterrubrikenEinzeln = n.unterrubrikenEinzeln;
  a.anteile = n.zwischensummen;
  if (art == RubrikUebersichtArt::Zeit) {
    a.jaehrlich = n.gruppierung == 1;
    a.durchschnitt = n.storniertZeigen;
  }
  return e;
}

bool RubrikEinstellungenSchreiben(Buch& buch, RubrikUebersichtArt art, const RubrikEinstellungen& e) {
  const int pos = RubrikEinstellung(art);
  // Without the entry nothing is written, and no change is reported.
  if (buch.nutzerEinstellungen.Count() <= pos) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[pos].daten;
  // A copy is taken before writing, so the comparison below can tell whether anything changed.
  const nutzereinstellungentyp vorher = n;
  const RubrikUebersichtAuswahl& a = e.auswahl;
  n.wahlKonto = a.konto;
  if (art == RubrikUebersichtArt::KStelle) n.wahlRubrik = a.kstelle;
  n.wahlZeitraum = e.zeitraum;
  n.modus = a.kurz ? 1 : 0;
  n.unterrubrikenEinzeln = a.unterrubrikenEinzeln;
  n.zwischensummen = a.anteile;
  if (art == RubrikUebersichtArt::Zeit) {
    n.gruppierung = a.jaehrlich ? 1 : 0;
    n.storniertZeigen = a.durchschnitt;
  }
  // Fields this overview kind does not write keep their value and compare equal.
  return n.wahlKonto != vorher.wahlKonto || n.wahlRubrik != vorher.wahlRubrik || n.wahlZeitraum != vorher.wahlZeitraum ||
         n.modus != vorher.modus || n.gruppierung != vorher.gruppierung ||
         n.unterrubrikenEinzeln != vorher.unterrubrikenEinzeln || n.zwischensummen != vorher.zwischensummen ||
         n.storniertZeigen != vorher.storniertZeigen;
}

// Only the period overview with a single month returns false: it has one column, so short is
// forced.
bool RubrikLangKurzAktiv(RubrikUebersichtArt art, const MonatsDatenTyp& zeitraum) {
  return art != RubrikUebersichtArt::Zeit || zeitraum.bisMonat == 0 || zeitraum.vonMonat != zeitraum.bisMonat;
}

// Yearly columns are offered only for the whole range or January to December.
bool RubrikJaehrlichAktiv(const MonatsDatenTyp& zeitraum) {
  return zeitraum.bisMonat == 0 || (zeitraum.vonMonat == 1 && zeitraum.bisMonat == 12);
}

RubrikUebersicht RubrikUebersichtBerechnen(const Buch& buch, RubrikUebersichtArt art,
                                           const RubrikUebersichtAuswahl& a, double heute, Unlesbar* unlesbar) {
  RubrikUebersicht t;
  const MonatsDatenTyp& p = a.zeitraum;
  // An unnamed whole-range period gets the caption "Gesamter Zeitraum".
  t.zeitraum = p.periodeText.empty() && p.bisMonat == 0 ? "Gesamter Zeitraum" : p.periodeText;
  t.kontoName = RubrikKontoKnotenName(buch, a.konto);
  t.titel = std::string(RubrikUebersichtName(art)) + " -  " + t.zeitraum;
  if (art == RubrikUebersichtArt::KStelle) {
    t.kstelleName = RubrikKStelleKnotenName(buch, a.kstelle);
    t.titel += " - " + t.kstelleName;
  }
  t.titel += " - " + t.kontoName;

  // A stored yearly flag is ignored for periods where yearly columns are not offered.
  const bool jaehrlich = a.jaehrlich && RubrikJaehrlichAktiv(p);
  std::vector<Mitglied> m;
  switch (art) {
    case RubrikUebersichtArt::Konto: m = KontoMitglieder(buch, a.konto); break;
    case RubrikUebersichtArt::Zeit: m = ZeitMitglieder(buch, p, jaehrlich, heute); break;
    case RubrikUebersichtArt::KStelle: m = KStelleMitglieder(buch, a.kstelle); break;
  }

  const Rubriken r = RubrikenSammeln(buch);
  Summen s(m.size(), r.liste.size());
  // The Sammler keeps a reference to s, so s must be built first and outlive it.
  Sammler sammler(buch, r, s, unlesbar);
  switch (art) {
    case RubrikUebersichtArt::Konto: KontoSammeln(buch, m, p, sammler, s); break;
    case RubrikUebersichtArt::Zeit: ZeitSammeln(buch, m, a.konto, sammler, s); break;
    // KStelleSammeln gets the account node a.konto; the cost-centre node has already chosen the
    // members.
    case RubrikUebersichtArt::KStelle: KStelleSammeln(buch, m, a.konto, p, sammler, s); break;
  }

  // Columns.
  const bool kurz = a.kurz || !RubrikLangKurzAktiv(art, p);
  const bool durchschnitt = art == RubrikUebersichtArt::Zeit && a.durchschnitt;
  // Long shows one column per member before "Gesamt". Short shows only "Gesamt", which takes the
  // member's name when there is exactly one member.
  if (!kurz)
    for (const Mitglied& x : m) {
      t.spalten.push_back(x.name);
      t.spaltenArten.push_back(RubrikSpaltenArt::Mitglied);
    }
  t.spalten.push_back(kurz && m.size() == 1 ? m.front().name : "Gesamt");
  t.spaltenArten.push_back(RubrikSpaltenArt::Gesamt);
  // Only the period overview has an average column.
  if (durchschnitt) {
    t.spalten.push_back(jaehrlich ? "D.-schnitt Jahr" : "D.-schnitt Monat");
    t.spaltenArten.push_back(RubrikSpaltenArt::Durchschnitt);
  }
  if (a.anteile) {
    t.spalten.push_back("Anteil in %");
    t.spaltenArten.push_back(RubrikSpaltenArt::Anteil);
  }

  // Rows and cells.
  RubrikZeilen z = ZeilenBauen(r, a.unterrubrikenEinzeln);
  // z.teile stays in z and is read per row below, by the same row index.
  t.zeilen = std::move(z.zeilen);
  const stammdatentyp& st = buch.stammdaten;
  // -1 stands for no tax category when VAT is inactive, so category rows get only their direct
  // sums.
  const std::int32_t mwstId = st.mwstAktiv ? st.mwstRubrik : -1;
  const std::int32_t vorsteuerId = st.mwstAktiv ? st.vorsteuerRubrik : -1;
  const std::size_t n = m.size();
  std::vector<std::vector<Float80>> zellen(t.zeilen.size());  // member cells per row
  // gesamt stays NaN for headings and spacers, which later leaves the whole row empty.
  std::vector<Float80> gesamt(t.zeilen.size(), kLeer);
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    std::vector<Float80>& w = zellen[i];
    const int zart = t.zeilen[i].art;
    switch (zart) {
      case kRzAnfangsstand: w = s.anfang; break;
      case kRzEndstand: w = s.ende; break;
      case kRzSaldo:
        w.resize(n);
        for (std::size_t c = 0; c < n; ++c) w[c] = s.ende[c] - s.anfang[c];
        break;
      case kRzEinnahmenGesamt: w = s.einnahmen; break;
      case kRzAusgabenGesamt: w = s.ausgaben; break;
      case kRzUmbuchungenEin: w = s.umbuchungEin; break;
      case kRzUmbuchungenAus: w = s.umbuchungAus; break;
      case kRzRubrik:
      case kRzUnterrubrik: {
        w.assign(n, 0);
        // A category row adds, column by column, the direct sums of every category index in its
        // teile.
        for (int k : z.teile[i])
          for (std::size_t c = 0; c < n; ++c) w[c] += s.direkt[c * s.rubriken + std::size_t(k)];
        const std::int32_t id = t.zeilen[i].id;
        // The VAT and input-tax categories also receive the tax parts of every collected booking.
        for (std::size_t c = 0; c < n; ++c) {
          if (id == mwstId) w[c] += s.mwst[c];
          if (id == vorsteuerId) w[c] += s.vorsteuer[c];
        }
        break;
      }
      default: continue;  // headings and spacers stay empty
    }
    gesamt[i] = Summe(w);
    // Periods follow each other, so summing their openings makes no sense. With openings 100 and
    // 150 and closings 150 and 120, "Gesamt" shows opening 100, closing 120 and balance 20 instead
    // of 250, 270 and 20.
    if (art == RubrikUebersichtArt::Zeit && n > 0) {
      if (zart == kRzAnfangsstand) gesamt[i] = w.front();
      if (zart == kRzEndstand) gesamt[i] = w.back();
      if (zart == kRzSaldo) gesamt[i] = s.ende.back() - s.anfang.front();
    }
  }

  // The share divides by the "Gesamt" of its side.
  Float80 einGesamt = 0, ausGesamt = 0;
  // These side totals are the divisors of the share column.
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    if (t.zeilen[i].art == kRzEinnahmenGesamt) einGesamt = gesamt[i];
    if (t.zeilen[i].art == kRzAusgabenGesamt) ausGesamt = gesamt[i];
  }

  const std::size_t breite = t.spalten.size();
  t.werte.assign(t.zeilen.size() * breite, kLeer);
  // Category rows before the income "Gesamt" row are income; after it, expenses, whose share
  // divides by the expense total.
  bool ausgabenSeite = false;
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    const int zart = t.zeilen[i].art;
    if (zart == kRzEinnahmenGesamt) ausgabenSeite = true;
    // A NaN total leaves every cell of the row empty.
    if (gesamt[i] != gesamt[i]) continue;
    Float80* zeile = &t.werte[i * breite];
    std::size_t spalte = 0;
    if (!kurz)
      for (; spalte < n; ++spalte) zeile[spalte] = zellen[i][spalte];
    zeile[spalte++] = gesamt[i];
    const bool kategorie = zart == kRzRubrik || zart == kRzUnterrubrik;
    if (durchschnitt) {
      // Opening and closing get no average. Their cell stays empty, but spalte still advances, so
      // the share column stays aligned.
      const bool mit = kategorie || zart == kRzUmbuchungenEin || zart == kRzUmbuchungenAus ||
                       zart == kRzEinnahmenGesamt || zart == kRzAusgabenGesamt || zart == kRzSaldo;
      // Example: yearly columns over 3 years with a total of 3000 give 1000. The max keeps an
      // empty member list from dividing by 0.
      if (mit) zeile[spalte] = gesamt[i] / Float80(std::max<std::size_t>(n, 1));
      ++spalte;
    }
    if (a.anteile && kategorie) {
      const Float80 teiler = ausgabenSeite ? ausGesamt : einGesamt;
      // Example: an expense category of -300 against an expense total of -1200 gives -300 / -1200
      // * 100 = 25.
      zeile[spalte] = teiler == 0 ? 0 : AnteilGerundet(gesamt[i] / teiler * 100);
    }
  }
  return t;
}

// Rounds the share like the grid does, then formats it through BetragAnzeige.
std::string RubrikAnteilText(Float80 prozent) { return BetragAnzeige(AnteilGerundet(prozent), 1); }

BerichtZelle RubrikZelle(const Buch& buch, const RubrikUebersicht& t, std::size_t zeile, std::size_t spalte) {
  // Value columns are shifted by one, because the grid values have no label column.
  if (spalte == 0) return {t.zeilen[zeile].text};
  const std::optional<Float80> w = t.Wert(zeile, spalte - 1);
  if (!w) return {};
  // The share column is shown as text, without amount colour.
  if (t.spaltenArten[spalte - 1] == RubrikSpaltenArt::Anteil) return {RubrikAnteilText(*w)};
  BerichtZelle z = BerichtsBetrag(buch, *w);
  if (!RubrikZeileFarbig(t.zeilen[zeile].art)) z.farbe = BetragFarbe::Normal;
  return z;
}

}  // namespace tessavo
