#pragma once
// The printed balance development and what-if forecast: the tables in blocks of value columns
// that repeat the account column, or the bar chart drawn into the page, under the title and the
// line with account node, view or variant, and currency.

#include <string>
#include <vector>

#include "core/forecast/entwicklung.h"
#include "core/forecast/prognose.h"
#include "core/model/buch.h"
#include "printing/balkendiagramm.h"
#include "printing/blocktabelle.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// Print settings entries, like the windows' view settings.
inline constexpr int kEntwicklungDruckPosition = 13, kPrognoseDruckPosition = 14;
// The preview's names ("Druckvorschau " + name).
inline constexpr const char* kEntwicklungBerichtName = "Gesamtentwicklung";
inline constexpr const char* kPrognoseBerichtName = "Was-wäre-wenn-Anaylse";

// Chart series of the development: both, only the balances, only the changes.
enum EntwicklungsDiagrammReihen : int { kReihenBeide = 0, kReihenKontostand = 1, kReihenSaldo = 2 };

// The development's grid as blocks: "Anf.-stand", the periods, "Gesamtsaldo" in the change view.
BlockTabelle EntwicklungBlockTabelle(const Buch& buch, const Gesamtentwicklung& entwicklung);
// Its chart: "KtoStand" in the sign colours, "Saldo" white and outlined, with value marks.
Balkendiagramm EntwicklungDiagramm(const Buch& buch, const Gesamtentwicklung& entwicklung, int reihen, Farbe positiv,
                                   Farbe negativ);

class EntwicklungDruck : public IPrint {
 public:
  // knoten: the account node's name; zeitraum: the period caption; anzeige: "Kontostand",
  // "Saldo" or "Kontostand und Saldo" (the view printed).
  EntwicklungDruck(const Buch& buch, Gesamtentwicklung entwicklung, bool diagramm, int diagrammReihen,
                   std::string knoten, std::string zeitraum, std::string anzeige, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  const BlockBreiten& Breiten() const { return block_.Breiten(); }

 private:
  const Buch& buch_;
  Gesamtentwicklung entwicklung_;
  bool diagramm_;
  int reihen_;
  std::string knoten_, zeitraum_, anzeige_;
  Farbe positiv_, negativ_;
  BlockTabelle bloecke_;
  druckereinstellungtyp einstellung_;
  BlockDrucker block_;
};

// The forecast's two grids as blocks: the monthly amounts and the expected balances.
BlockTabelle PrognoseBetragsTabelle(const Buch& buch, const WasWaereWenn& analyse);
BlockTabelle PrognoseStandTabelle(const Buch& buch, const WasWaereWenn& analyse);
// Its chart: one series "Gesamt" in the sign colours, axis "Gesamtguthaben".
Balkendiagramm PrognoseDiagramm(const Buch& buch, const WasWaereWenn& analyse, Farbe positiv, Farbe negativ);

class PrognoseDruck : public IPrint {
 public:
  // Copies what it prints from `analyse`. knoten: the account node's name; variante: the
  // variant's text ("Freie monatliche Beträge", ...).
  PrognoseDruck(const Buch& buch, const WasWaereWenn& analyse, bool diagramm, std::string knoten, std::string variante,
                Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

 private:
  const Buch& buch_;
  bool diagramm_;
  std::string knoten_, variante_;
  Farbe positiv_, negativ_;
  BlockTabelle betraege_, staende_;
  Balkendiagramm chart_;
  druckereinstellungtyp einstellung_;
  BlockDrucker block_;
};

}  // namespace tessavo::druck
