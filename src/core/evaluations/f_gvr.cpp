/*
 * Computes the three views of the income-expense overview for a month range. The first gives
 * category amounts, with each parent split into its own bookings and its children. The second
 * gives the movements of money and asset accounts between opening and closing balances, and the
 * third gives VAT per rate with the payable amount. Each view is first computed into a result
 * struct; GvrTabelleBerechnen turns it into a table of header, labelled rows and optional values,
 * and GvrZelle reads one cell, letting a row's text override its value. The chosen view, account
 * and period live in the book's user settings slot kGvrEinstellung.
 */
#include "core/evaluations/f_gvr.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"

namespace tessavo {
namespace {

// Categories are the income and expense accounts; every other kind is left out of the category
// view.
bool IstRubrik(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

bool IstGeldOderAnlage(std::int32_t art) { return art == kArtGeldkonto || art == kArtAnlagekonto; }

// A parent id of 0 or of the account itself both mean top level.
bool HatOber(const kontotyp& k) { return k.oberId != 0 && k.oberId != k.id; }

// A zero total gives 0 instead of dividing by it; 250 of 1000 gives 25.
Float80 Prozent(Float80 betrag, Float80 gesamt) { return gesamt == 0 ? 0 : betrag / gesamt * 100; }

}  // namespace

// A bisMonat of 0 stands for the whole period; otherwise both ends lie in periode.jahr, so no
// range across a year end comes from here.
MonatsZeitraum GvrZeitraum(const MonatsDatenTyp& periode) {
  if (periode.bisMonat == 0) return kGesamterZeitraum;
  return {periode.vonMonat, periode.jahr, periode.bisMonat, periode.jahr};
}

// Accepts only whole-day dates where von is the first of its month and bis the last of its month;
// NaN or von after bis fails the first test, and the 1st to the 15th gives nullopt.
std::optional<MonatsZeitraum> GvrZeitraumAusDaten(double von, double bis) {
  if (!(von <= bis)) return std::nullopt;
  const auto a = TMJAusDatum(von), b = TMJAusDatum(bis);
  if (!a || !b || a->tag != 1 || b->tag != TageImMonat(b->jahr, b->monat)) return std::nullopt;
  if (von != std::floor(von) || bis != std::floor(bis)) return std::nullopt;
  return MonatsZeitraum{a->monat, a->jahr, b->monat, b->jahr};
}

GvrRubriken GvrRubrikenBerechnen(const Buch& buch, const MonatsZeitraum& zeitraum,
                                 Unlesbar* unlesbar) {
  // Each category's sum includes its direct sub-categories; parents are told apart below.
  const std::vector<Float80> summen = RubrikSummen(buch, kAlleKonten, zeitraum, unlesbar);
  const int n = buch.konten.Count();
  std::unordered_map<std::int32_t, int> erste;  // id -> first position
  erste.reserve(std::size_t(n));
  // try_emplace keeps the first position when an id repeats, which is how later duplicates are
  // recognised below.
  for (int i = 0; i < n; ++i) erste.try_emplace(buch.konten[i].daten.id, i);

  std::unordered_map<std::int32_t, std::vector<int>> kinder;  // parent id -> child positions
  for (int i = 0; i < n; ++i) {
    const kontotyp& k = buch.konten[i].daten;
    // Children are collected whether or not they are gvrInaktiv, so an inactive child's sum still
    // comes off its parent's own amount.
    if (IstRubrik(k.art) && HatOber(k)) kinder[k.oberId].push_back(i);
  }

  const stammdatentyp& s = buch.stammdaten;
  std::optional<Float80> mwst, vorsteuer;  // fetched only when a tax category is a child
  // For a child that is the VAT or input-tax category, its tax amount stays in the parent's own
  // amount instead of leaving with the child's sum; with VAT off nothing is kept back.
  auto steuerAnteil = [&](std::int32_t id) -> Float80 {
    if (!s.mwstAktiv) return 0;
    if (id == s.mwstRubrik) {
      if (!mwst) mwst = UmsatzsteuerJeSatz(buch, 0, std::nullopt, zeitraum, unlesbar).steuer;
      return *mwst;
    }
    if (id == s.vorsteuerRubrik) {
      if (!vorsteuer)
        vorsteuer = UmsatzsteuerJeSatz(buch, 1, std::nullopt, zeitraum, unlesbar).steuer;
      return *vorsteuer;
    }
    return 0;
  };

  GvrRubriken r;
  for (int i = 0; i < n; ++i) {
    const kontotyp& k = buch.konten[i].daten;
    if (!IstRubrik(k.art) || k.gvrInaktiv) continue;
    if (erste.at(k.id) != i) continue;  // a duplicate id has no bookings of its own
    GvrRubrikZeile z;
    z.id = k.id;
    z.art = k.art;
    // Level 1 only when the parent id exists in the account list; a dangling parent id leaves the
    // category at top level.
    z.ebene = HatOber(k) && erste.contains(k.oberId) ? 1 : 0;
    z.text = (z.ebene ? "   " : "") + k.name;
    z.pfad = KontoVollerPfad(buch, k.id, k.art);
    auto it = kinder.find(k.id);
    if (it == kinder.end()) {
      z.betrag = summen[std::size_t(i)];
      r.zeilen.push_back(std::move(z));
      continue;
    }
    // A parent: its own bookings are its sum less what its children brought in.
    Float80 eigen = summen[std::size_t(i)];
    // Example: a parent summing 1000 with children of 300 and 200, neither a tax category, keeps
    // 500 of its own and gets a direkt row of 500.
    for (int c : it->second)
      eigen -= summen[std::size_t(c)] - steuerAnteil(buch.konten[c].daten.id);
    // Amounts carry at most five decimals: anything smaller is residue of the subtraction.
    if (std::fabs(eigen) < 1e-6L) eigen = 0;
    z.zeilenArt = kGvrOberrubrik;
    z.betrag = eigen;  // children added below as they are shown
    r.zeilen.push_back(z);
    // A parent without own bookings gets no direkt row; rows otherwise follow the account list
    // order, the direkt row right after its parent.
    if (eigen != 0) {
      GvrRubrikZeile d = z;
      d.zeilenArt = kGvrDirekt;
      d.ebene = z.ebene + 1;
      d.text = std::string(std::size_t(3 * d.ebene), ' ') + k.name + " (direkt)";
      r.zeilen.push_back(std::move(d));
    }
  }

  // Parent amounts: own bookings plus the shown children; totals over the counting rows.
  std::unordered_map<std::int32_t, std::size_t> oberPos;
  // Built only after every row exists, so a child listed before its parent still finds the parent
  // row.
  for (std::size_t j = 0; j < r.zeilen.size(); ++j)
    if (r.zeilen[j].zeilenArt == kGvrOberrubrik) oberPos.emplace(r.zeilen[j].id, j);
  for (const GvrRubrikZeile& z : r.zeilen) {
    // Parent rows stay out of the totals because their amount is made of direkt and child rows,
    // which count themselves.
    if (z.zeilenArt == kGvrOberrubrik) continue;
    (z.art == kArtEinnahme ? r.einnahmen : r.ausgaben) += z.betrag;
    // Only kGvrBlatt rows pass their amount up, since a direkt row's amount already is the
    // parent's starting value; a child whose parent is inactive finds no parent row and adds to
    // the totals only.
    if (z.zeilenArt != kGvrBlatt) continue;
    const TKontoObject* k = buch.konten.Find(z.id);
    if (k && HatOber(k->daten))
      if (auto p = oberPos.find(k->daten.oberId); p != oberPos.end())
        r.zeilen[p->second].betrag += z.betrag;
  }
  // Shares are taken against the finished side total; parent rows get one too, though the table
  // does not show it.
  for (GvrRubrikZeile& z : r.zeilen)
    z.anteil = Prozent(z.betrag, z.art == kArtEinnahme ? r.einnahmen : r.ausgaben);
  // The two totals are added as they stand; no sign is applied to the expenses here.
  r.gewinn = r.einnahmen + r.ausgaben;
  return r;
}

// One row per selected money or asset account id, in account list order, with balances at the
// start and end of the range and the period's movements split into income, expense and the two
// transfer directions.
GvrKonten GvrKontenBerechnen(const Buch& buch, std::int32_t auswahl,
                             const MonatsZeitraum& zeitraum, Unlesbar* unlesbar) {
  auto gewaehlt = [auswahl](const kontotyp& k) {
    if (!IstGeldOderAnlage(k.art)) return false;
    if (auswahl == kAlleKonten) return true;
    if (auswahl == kAlleGeldkonten) return k.art == kArtGeldkonto;
    if (auswahl == kAlleAnlagekonten) return k.art == kArtAnlagekonto;
    return k.id == auswahl;
  };
  const bool alle = zeitraum.bisJahr == -1;
  const double von = alle ? 0 : DatumAus(1, zeitraum.vonMonat, zeitraum.vonJahr);
  const double bis = alle ? 0 : DatumAus(31, zeitraum.bisMonat, zeitraum.bisJahr);
  // A zero date from DatumAus leaves an empty range: no movements are walked and the closing
  // balance is taken where the opening one is.
  const bool keine = !alle && (von == 0 || bis == 0);

  // Opening balance: the end of the month before; for the whole period the opening balance alone.
  std::optional<double> vorher = -std::numeric_limits<double>::infinity();
  if (!alle && von != 0) {
    const TMJ vm = VorMonat(zeitraum.vonMonat, zeitraum.vonJahr);
    vorher = DatumAus(31, vm.monat, vm.jahr);
  }
  std::optional<double> ende;
  if (!alle) ende = keine ? vorher : std::optional<double>(bis);
  // Both balance vectors are indexed by account position, matching i in the loop below.
  const std::vector<Float80> anfang = Kontostaende(buch, vorher, unlesbar);
  const std::vector<Float80> endstand = Kontostaende(buch, ende, unlesbar);

  GvrKonten r;
  std::unordered_map<std::int32_t, std::size_t> zeile;
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    // A repeated id keeps its first row only, so its balances come from the first position.
    if (!gewaehlt(k) || zeile.contains(k.id)) continue;
    zeile.emplace(k.id, r.zeilen.size());
    GvrKontoZeile z;
    z.id = k.id;
    z.name = k.name;
    z.anfangsstand = anfang[std::size_t(i)];
    z.endstand = endstand[std::size_t(i)];
    r.zeilen.push_back(std::move(z));
  }

  // The four movement kinds of every row from one walk.
  const Float80 vz = buch.stammdaten.ausgabenVorzeichen;
  if (!keine && !r.zeilen.empty())
    for (const BuchungSicht b : buch.buchungen) {
      // Cancelled bookings never count; unless the whole period is chosen, dates outside von..bis
      // are dropped.
      if (b.storniert() || (!alle && (b.datum() < von || b.datum() > bis))) continue;
      auto z1 = zeile.find(b.konto1());
      // Only a transfer has a receiving side; for other kinds konto2 is not looked at.
      auto z2 = b.buchungsart() == kUmbuchung ? zeile.find(b.konto2()) : zeile.end();
      if (z1 == zeile.end() && z2 == zeile.end()) continue;
      const auto gelesen = b.bruttoWert();
      // An unreadable amount is reported by booking number and counted as 0.
      if (!gelesen && unlesbar) unlesbar->nummern.push_back(b.nummer());
      const Float80 brutto = gelesen.value_or(0);
      if (z1 != zeile.end()) {
        GvrKontoZeile& z = r.zeilen[z1->second];
        // Income adds brutto, an expense adds brutto times ausgabenVorzeichen, and a transfer
        // subtracts brutto on the paying account.
        if (b.buchungsart() == kEinnahme) z.einnahmen += brutto;
        else if (b.buchungsart() == kAusgabe) z.ausgaben += brutto * vz;
        else if (b.buchungsart() == kUmbuchung) z.umbuchungenAus -= brutto;
      }
      // Example: a transfer of 100 from A to B with both selected gives A umbuchungenAus -100 and
      // B umbuchungenEin +100, which cancel in the sums.
      if (z2 != zeile.end()) r.zeilen[z2->second].umbuchungenEin += brutto;
    }

  for (const GvrKontoZeile& z : r.zeilen) {
    r.summe.anfangsstand += z.anfangsstand;
    r.summe.einnahmen += z.einnahmen;
    r.summe.umbuchungenEin += z.umbuchungenEin;
    r.summe.ausgaben += z.ausgaben;
    r.summe.umbuchungenAus += z.umbuchungenAus;
    r.summe.endstand += z.endstand;
  }
  return r;
}

GvrUmsatzsteuer GvrUmsatzsteuerBerechnen(const Buch& buch, const MonatsZeitraum& zeitraum,
                                         Unlesbar* unlesbar) {
  GvrUmsatzsteuer r;
  Float80 netto = 0, steuer = 0;
  for (const auto& o : buch.mwstSaetze) {
    // A rate that reads as 0, a damaged one included, gets no row; its turnover ends up in
    // Sonstige.
    if (ZahlLesen(o.daten.satz, Zahlform::Datei) == Float80(0)) continue;
    const Umsatzsteuer u = UmsatzsteuerJeSatz(buch, 0, o.daten.satz, zeitraum, unlesbar);
    r.saetze.push_back({o.daten.satz, u.umsatz, u.steuer});
    netto += u.umsatz;
    steuer += u.steuer;
  }
  const Umsatzsteuer alle = UmsatzsteuerJeSatz(buch, 0, std::nullopt, zeitraum, unlesbar);
  // What remains after the rate rows; residues of the subtraction count as nothing.
  auto rest = [](Float80 x) { return std::fabs(x) < 1e-6L ? Float80(0) : x; };
  // Sonstige is the total less the rate rows, so it holds turnover under rates that got no row or
  // under no rate.
  r.sonstige = {"", rest(alle.umsatz - netto), rest(alle.steuer - steuer)};
  r.gesamtNetto = alle.umsatz;
  r.gesamtSteuer = alle.steuer;
  r.vorsteuer = UmsatzsteuerJeSatz(buch, 1, std::nullopt, zeitraum, unlesbar).steuer;
  // Input tax is added to output tax as both come; GvrZahllastText picks the label from the sign
  // of the result.
  r.zahllast = r.gesamtSteuer + r.vorsteuer;
  return r;
}

GvrEinstellungen GvrEinstellungenLesen(const Buch& buch) {
  GvrEinstellungen e;
  // A book without this settings slot yields the default settings.
  if (buch.nutzerEinstellungen.Count() <= kGvrEinstellung) return e;
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[kGvrEinstellung].daten;
  e.ansicht = n.ansichtNr;
  e.kontoKnoten = n.wahlKonto;
  e.zeitraum = n.wahlZeitraum;
  return e;
}

bool GvrEinstellungenSchreiben(Buch& buch, const GvrEinstellungen& e) {
  // Returns false both when the slot is missing and when all three fields already match; true only
  // when a field changed.
  if (buch.nutzerEinstellungen.Count() <= kGvrEinstellung) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[kGvrEinstellung].daten;
  const bool geaendert =
      n.ansichtNr != e.ansicht || n.wahlKonto != e.kontoKnoten || n.wahlZeitraum != e.zeitraum;
  n.ansichtNr = e.ansicht;
  n.wahlKonto = e.kontoKnoten;
  n.wahlZeitraum = e.zeitraum;
  return geaendert;
}

namespace {

using Werte = std::vector<std::optional<Float80>>;

GvrTabellenZeile Ueberschrift(std::string text) {
  GvrTabellenZeile z;
  z.text = std::move(text);
  z.ueberschrift = true;
  return z;
}

GvrTabellenZeile Betraege(std::string text, Werte werte, bool fett = false, bool linien = false) {
  GvrTabellenZeile z;
  z.text = std::move(text);
  z.werte = std::move(werte);
  z.fett = fett;
  z.linien = linien;
  return z;
}

}  // namespace

// Value 0 (Anteil) stays empty and GvrZelle fills that column from texte[0]; income goes to value
// 1 and expense to value 2.
GvrTabelle GvrRubrikenTabelle(const GvrRubriken& r) {
  GvrTabelle t;
  t.kopf = {"", "Anteil", "Einnahmen", "Ausgaben"};
  t.zeilen.push_back(Ueberschrift("Aufteilung der Beträge"));
  for (const GvrRubrikZeile& k : r.zeilen) {
    GvrTabellenZeile g = Betraege(k.text, {std::nullopt, std::nullopt, std::nullopt});
    // Parent rows show only their name, since their amount is spread over the direkt and child
    // rows.
    if (k.zeilenArt != kGvrOberrubrik) {
      g.texte = {GvrAnteilText(k.anteil)};
      g.werte[k.art == kArtEinnahme ? 1 : 2] = k.betrag;
    }
    t.zeilen.push_back(std::move(g));
  }
  t.zeilen.push_back(Betraege("Gesamt", {std::nullopt, r.einnahmen, r.ausgaben}));
  t.zeilen.push_back({});
  t.zeilen.push_back(Ueberschrift("Ergebnis"));
  // The result block puts all three amounts in the last column.
  t.zeilen.push_back(Betraege("Betriebseinnahmen", {std::nullopt, std::nullopt, r.einnahmen}));
  t.zeilen.push_back(Betraege(" - Betriebsausgaben", {std::nullopt, std::nullopt, r.ausgaben}));
  t.zeilen.push_back(Betraege("Gewinn", {std::nullopt, std::nullopt, r.gewinn}, true));
  return t;
}

// Each account's income and expense columns include its transfers; Gesamt repeats that, the
// Umbuchungen row lists the transfers, and Gesamt real shows totals without them, with balances.
GvrTabelle GvrKontenTabelle(const Buch& buch, const GvrKonten& k) {
  GvrTabelle t;
  const stammdatentyp& st = buch.stammdaten;
  t.kopf = {"Konto", "Anfangsstand", st.bezeichnungEinnahme, st.bezeichnungAusgabe, "Endstand", "Saldo"};
  for (const GvrKontoZeile& a : k.zeilen)
    t.zeilen.push_back(Betraege(a.name, {a.anfangsstand, a.einnahmen + a.umbuchungenEin,
                                         a.ausgaben + a.umbuchungenAus, a.endstand, a.Saldo()}));
  const GvrKontoZeile& s = k.summe;
  // Gesamt has only three values, so its Endstand and Saldo cells stay empty.
  t.zeilen.push_back(Betraege("Gesamt", {std::nullopt, s.einnahmen + s.umbuchungenEin, s.ausgaben + s.umbuchungenAus},
                              false, true));
  t.zeilen.push_back(Betraege("- Umbuchungen", {std::nullopt, s.umbuchungenEin, s.umbuchungenAus}));
  t.zeilen.push_back(Betraege("Gesamt real", {s.anfangsstand, s.einnahmen, s.ausgaben, s.endstand, s.Saldo()}));
  return t;
}

GvrTabelle GvrSteuerTabelle(const Buch& buch, const GvrUmsatzsteuer& u) {
  GvrTabelle t;
  const std::string& w = buch.stammdaten.waehrung;
  t.kopf = {"", "Umsatz (netto) in " + w, "Steuer in " + w};
  t.zeilen.push_back(Ueberschrift("Umsätze für Steuersatz"));
  for (const GvrSteuersatz& s : u.saetze) t.zeilen.push_back(Betraege("      " + s.satz + "%    ", {s.netto, s.steuer}));
  t.zeilen.push_back(Betraege("      Sonstige    ", {u.sonstige.netto, u.sonstige.steuer}));
  t.zeilen.push_back(Betraege("Umsatzsteuer Gesamt", {u.gesamtNetto, u.gesamtSteuer}, true, true));
  t.zeilen.push_back({});
  t.zeilen.push_back(Betraege("abzügl. Vorsteuer", {std::nullopt, u.vorsteuer}));
  t.zeilen.push_back({});
  t.zeilen.push_back(Betraege(GvrZahllastText(u.zahllast), {std::nullopt, u.zahllast}, true, true));
  return t;
}

// Any view number other than the accounts and tax views gives the category table.
GvrTabelle GvrTabelleBerechnen(const Buch& buch, int ansicht, std::int32_t kontoAuswahl,
                               const MonatsZeitraum& zeitraum) {
  switch (ansicht) {
    case kGvrKonten: return GvrKontenTabelle(buch, GvrKontenBerechnen(buch, kontoAuswahl, zeitraum));
    case kGvrUmsatzsteuer: return GvrSteuerTabelle(buch, GvrUmsatzsteuerBerechnen(buch, zeitraum));
    default: return GvrRubrikenTabelle(GvrRubrikenBerechnen(buch, zeitraum));
  }
}

// Column 0 is the label; column n reads entry n-1, a non-empty text winning over a value and a
// missing entry giving an empty cell, so column 1 of a category row shows texte[0], the share.
BerichtZelle GvrZelle(const Buch& buch, const GvrTabellenZeile& zeile, std::size_t spalte) {
  if (spalte == 0) return {zeile.text};
  const std::size_t w = spalte - 1;
  if (w < zeile.texte.size() && !zeile.texte[w].empty()) return {zeile.texte[w]};
  if (w < zeile.werte.size() && zeile.werte[w]) return BerichtsBetrag(buch, *zeile.werte[w]);
  return {};
}

// Only the tax view has its own title.
const char* GvrTitel(int ansicht) {
  return ansicht == kGvrUmsatzsteuer ? "Umsatzsteuerauswertung (Zahllast)" : "Einnahmen-Ausgaben-Übersicht";
}

// One decimal with a decimal comma, so 12.345 gives 12,3 %; a small negative share that rounds to
// -0,0 is shown as 0,0.
std::string GvrAnteilText(Float80 prozent) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.1Lf", prozent);
  std::string text = puffer;
  for (char& c : text)
    if (c == '.') c = ',';
  if (text == "-0,0") text = "0,0";
  return text + " %";
}

// A payable amount of exactly zero counts as Vorauszahlung.
std::string GvrZahllastText(Float80 zahllast) {
  return zahllast >= 0 ? "Umsatzsteuer - Vorauszahlung" : "Umsatzsteuer - Überschuß";
}

}  // namespace tessavo
