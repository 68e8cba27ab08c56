/*
 * Builds the printed balance development and the what-if forecast, each either as bar chart or as
 * tables of blocks. The free functions turn core results into a BlockTabelle or a Balkendiagramm.
 * The two print classes build these up front and keep them with the settings and the BlockDrucker
 * that lays the blocks out. DruckeSchrittweise begins the document with a page-top callback, then
 * draws the chart in one piece or steps the block printer, pausing after each step. It ends the
 * document and clears OnNewPage.
 */
#include "printing/entwicklungdruck.h"

#include <cmath>

#include "core/evaluations/berichtzelle.h"
#include "core/model/betrag.h"
#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

constexpr Farbe kWeiss = 0xFFFFFF;

// A bar's mark: whole units from a thousand on, so that more of them fit over their bars.
std::string Marke(Float80 wert, int stellen) {
  // Example: 999.5 keeps `stellen` decimals, while 1000 or -1000 and beyond get none.
  return BetragAnzeige(wert, wert >= 1000 || wert <= -1000 ? 0 : stellen);
}

// Each value is converted through BerichtsBetrag in order. `gesamt` makes the row both bold and a
// total row.
BlockZeile KontoZeile(const Buch& buch, const std::string& name, const std::vector<Float80>& werte, bool gesamt) {
  BlockZeile z{.name = name, .werte = {}, .fett = gesamt, .leer = false, .gesamt = gesamt};
  for (Float80 w : werte) z.werte.push_back(BerichtsBetrag(buch, w));
  return z;
}

// The order matches the captions of EntwicklungBlockTabelle: opening balance, one value per
// period, then the total balance only when `saldo`. Three periods give 4 values, or 5 with
// `saldo`.
std::vector<Float80> EntwicklungsWerte(const EntwicklungsZeile& z, bool saldo) {
  std::vector<Float80> werte{z.anfangsstand};
  werte.insert(werte.end(), z.werte.begin(), z.werte.end());
  if (saldo) werte.push_back(z.gesamtsaldo);
  return werte;
}

// The body font in the settings' colour, for the chart's texts.
Schrift DiagrammSchrift(const TmyPagePrinter& drucker, const druckereinstellungtyp& e) {
  // Takes the printer's font at the time of the call, so it is called after the report has begun
  // and its font is set.
  Schrift s = drucker.Font();
  s.farbe = e.schriftfarbe;
  return s;
}

void Ueberschrift(TmyPagePrinter& drucker, const druckereinstellungtyp& e, const std::string& text) {
  // A single bold column over the printable width without lines, so the heading is not split into
  // cells.
  drucker.SetTableFormat(SpaltenFormat("links", false, false, std::round(drucker.PrintableWidth()), false, false,
                                       false, 0, 0, 0, 0, 0, true, false, false, e.schriftfarbe, false));
  drucker.WriteRow(ZellText(text));
  drucker.NewLine();
}

}  // namespace

// The captions are pushed in the same order EntwicklungsWerte yields values, so every row has one
// value per caption. The "Gesamt" row is always appended last.
BlockTabelle EntwicklungBlockTabelle(const Buch& buch, const Gesamtentwicklung& e) {
  BlockTabelle b;
  b.nameTitel = "Konto";
  b.wertBreiteBegrenzt = false;
  b.titel.push_back("Anf.-stand");
  for (const EntwicklungsPeriode& p : e.perioden) b.titel.push_back(p.text);
  if (e.saldo) b.titel.push_back("Gesamtsaldo");
  for (const EntwicklungsZeile& z : e.konten) b.zeilen.push_back(KontoZeile(buch, z.name, EntwicklungsWerte(z, e.saldo), false));
  b.zeilen.push_back(KontoZeile(buch, "Gesamt", EntwicklungsWerte(e.gesamt, e.saldo), true));
  return b;
}

// Every bar adds one label and one entry to both series, so each series stays as long as `labels`.
// `reihen` then drops a series: kReihenSaldo keeps only the change series, kReihenKontostand only
// the balance series, and any other value keeps both.
Balkendiagramm EntwicklungDiagramm(const Buch& buch, const Gesamtentwicklung& e, int reihen, Farbe positiv,
                                   Farbe negativ) {
  Balkendiagramm d;
  d.dezimalstellen = AnzeigeStellen(buch);
  BalkenReihe stand{.titel = "Kontostand", .werte = {}, .farben = {}, .marken = {}, .umrandet = false};
  BalkenReihe saldo{.titel = "Saldo", .werte = {}, .farben = {}, .marken = {}, .umrandet = true};
  for (const EntwicklungsBalken& b : EntwicklungsReihen(e)) {
    d.labels.push_back(b.label);
    stand.werte.push_back(double(b.stand));
    stand.farben.push_back(b.standNegativ ? negativ : positiv);
    stand.marken.push_back(Marke(b.stand, d.dezimalstellen));
    saldo.werte.push_back(double(b.aenderung));
    saldo.farben.push_back(kWeiss);
    saldo.marken.push_back(Marke(b.aenderung, d.dezimalstellen));
  }
  // The balance series always comes before the change series when both are kept.
  if (reihen != kReihenSaldo) d.reihen.push_back(std::move(stand));
  if (reihen != kReihenKontostand) d.reihen.push_back(std::move(saldo));
  return d;
}

// bloecke_ is built from the member entwicklung_ because the parameter has already been moved
// from. Members are initialised in declaration order, so entwicklung_ is filled and einstellung_
// exists before bloecke_ and block_ use them.
EntwicklungDruck::EntwicklungDruck(const Buch& buch, Gesamtentwicklung entwicklung, bool diagramm, int diagrammReihen,
                                   std::string knoten, std::string zeitraum, std::string anzeige, Farbe positiv,
                                   Farbe negativ)
    : buch_(buch),
      entwicklung_(std::move(entwicklung)),
      diagramm_(diagramm),
      reihen_(diagrammReihen),
      knoten_(std::move(knoten)),
      zeitraum_(std::move(zeitraum)),
      anzeige_(std::move(anzeige)),
      positiv_(positiv),
      negativ_(negativ),
      bloecke_(EntwicklungBlockTabelle(buch, entwicklung_)),
      block_(einstellung_, positiv, negativ) {}

void EntwicklungDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  BlockSeitenkopf(drucker, buch_, einstellung_, block_, "Gesamtentwicklung - " + anzeige_, knoten_, zeitraum_);
}

// Runs the stepwise build to its end without pausing.
void EntwicklungDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau EntwicklungDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  // The callback writes the page-top rows on each new page through DruckeSeitenkopf.
  BlockBerichtBeginnen(drucker, buch_, kEntwicklungDruckPosition, einstellung_, block_,
                       [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); });
  if (diagramm_) {
    // The chart is drawn in one piece with no pause, so a preview only sees the finished document.
    BalkendiagrammZeichnen(drucker, EntwicklungDiagramm(buch_, entwicklung_, reihen_, positiv_, negativ_),
                           DiagrammSchrift(drucker, einstellung_), einstellung_.schriftfarbe);
  } else {
    block_.Beginnen(drucker, bloecke_);
    while (block_.Schritt(drucker)) co_yield Pause{};
  }
  drucker.EndDoc();
  // Cleared after EndDoc, so the printer no longer calls back into this object once the document
  // is done.
  drucker.OnNewPage = nullptr;
}

// Rows run only up to the shorter of the analysis rows and the amount table. Each row takes the
// first two entries of its amounts, in the order of the book's income and expense labels.
BlockTabelle PrognoseBetragsTabelle(const Buch& buch, const WasWaereWenn& a) {
  const PrognoseTabelle& t = a.Tabelle();
  BlockTabelle b;
  b.nameTitel = "Konto";
  b.titel = {buch.stammdaten.bezeichnungEinnahme, buch.stammdaten.bezeichnungAusgabe};
  for (std::size_t r = 0; r < a.Zeilen().size() && r < t.betraege.size(); ++r)
    b.zeilen.push_back(KontoZeile(buch, a.Zeilen()[r].name, {t.betraege[r][0], t.betraege[r][1]}, false));
  b.zeilen.push_back(KontoZeile(buch, "Gesamt", {t.einnahmenGesamt, t.ausgabenGesamt}, true));
  return b;
}

// The captions come from the forecast table, and row r takes the whole value list t.werte[r].
BlockTabelle PrognoseStandTabelle(const Buch& buch, const WasWaereWenn& a) {
  const PrognoseTabelle& t = a.Tabelle();
  BlockTabelle b;
  b.nameTitel = "Konto";
  b.titel = t.spalten;
  for (std::size_t r = 0; r < a.Zeilen().size() && r < t.werte.size(); ++r)
    b.zeilen.push_back(KontoZeile(buch, a.Zeilen()[r].name, t.werte[r], false));
  b.zeilen.push_back(KontoZeile(buch, "Gesamt", t.gesamt, true));
  return b;
}

// One bar per entry of the analysis series, coloured by its sign. No value marks are added.
Balkendiagramm PrognoseDiagramm(const Buch& buch, const WasWaereWenn& a, Farbe positiv, Farbe negativ) {
  Balkendiagramm d;
  d.dezimalstellen = AnzeigeStellen(buch);
  d.achsenTitel = "Gesamtguthaben";
  BalkenReihe gesamt{.titel = "Gesamt", .werte = {}, .farben = {}, .marken = {}, .umrandet = false};
  for (const PrognoseBalken& b : a.Reihe()) {
    d.labels.push_back(b.label);
    gesamt.werte.push_back(double(b.wert));
    gesamt.farben.push_back(b.negativ ? negativ : positiv);
  }
  d.reihen.push_back(std::move(gesamt));
  return d;
}

// The tables and the chart are built here, so `analyse` is not kept after construction.
PrognoseDruck::PrognoseDruck(const Buch& buch, const WasWaereWenn& analyse, bool diagramm, std::string knoten,
                             std::string variante, Farbe positiv, Farbe negativ)
    : buch_(buch),
      diagramm_(diagramm),
      knoten_(std::move(knoten)),
      variante_(std::move(variante)),
      positiv_(positiv),
      negativ_(negativ),
      betraege_(PrognoseBetragsTabelle(buch, analyse)),
      staende_(PrognoseStandTabelle(buch, analyse)),
      chart_(PrognoseDiagramm(buch, analyse, positiv, negativ)),
      block_(einstellung_, positiv, negativ) {}

void PrognoseDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  BlockSeitenkopf(drucker, buch_, einstellung_, block_, kPrognoseBerichtName, knoten_, variante_);
}

void PrognoseDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau PrognoseDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  BlockBerichtBeginnen(drucker, buch_, kPrognoseDruckPosition, einstellung_, block_,
                       [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); });
  if (diagramm_) {
    BalkendiagrammZeichnen(drucker, chart_, DiagrammSchrift(drucker, einstellung_), einstellung_.schriftfarbe);
  } else {
    // The amounts table prints before the balances table, each under its heading.
    const std::pair<const char*, const BlockTabelle*> tabellen[] = {{"Erwartete Einnahmen und Ausgaben", &betraege_},
                                                                    {"Erwartete Kontostände", &staende_}};
    bool erste = true;
    for (const auto& [ueberschrift, tabelle] : tabellen) {
      // Blank line only between the two tables, not before the first.
      if (!erste) drucker.NewLine();
      erste = false;
      // The heading stays with its table's first block.
      drucker.ZusammenHalten(2 + BlockDrucker::BlockZeilen(*tabelle));
      Ueberschrift(drucker, einstellung_, ueberschrift);
      block_.Beginnen(drucker, *tabelle);
      while (block_.Schritt(drucker)) co_yield Pause{};
    }
  }
  // EndDoc follows both tables, or the chart; then the callback is dropped.
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
