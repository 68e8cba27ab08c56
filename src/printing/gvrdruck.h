#pragma once
// The printed income/expense statement: the grid of the chosen view as a table under the
// title and the line with account node, period and currency.

#include <string>
#include <vector>

#include "core/evaluations/f_gvr.h"
#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// The statement's print settings are entry 15 of DruckEinstellungen, like its view settings.
inline constexpr int kGvrDruckPosition = kGvrEinstellung;

// "Überschußrechnung", "Einnahmen-Ausgaben-Übersicht" or "Umsatzsteuerauswertung": the name of
// the preview ("Druckvorschau " + name).
const char* GvrBerichtName(int ansicht);
// The printed title: "Überschußrechnung", "Einnahmen-Ausgaben-Übersicht" or
// "Umsatzsteuerauswertung (Zahllast)".
const char* GvrDruckTitel(int ansicht);

class GvrDruck : public IPrint {
 public:
  // kontoName: the selected account node (printed for the account view only); zeitraum: the
  // caption of the period node; breitenMm: the grid's column widths (empty: defaults). The
  // colours are the program's positive and negative amount colours.
  GvrDruck(const Buch& buch, int ansicht, GvrTabelle tabelle, std::string kontoName, std::string zeitraum,
           std::vector<double> breitenMm, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  // The column widths (MeasureUnit) of the last build, fitted to its page.
  const std::vector<double>& Spaltenbreiten() const { return spaltenBreiten_; }

 private:
  void ZeileSchreiben(TmyPagePrinter& drucker, const GvrTabellenZeile* zeile, bool kopf) const;

  const Buch& buch_;
  int ansicht_;
  GvrTabelle tabelle_;
  std::string kontoName_;
  std::string zeitraum_;
  std::vector<double> breiten_;        // mm, one per column, as handed over
  std::vector<double> spaltenBreiten_;  // mm, fitted to the page of the current build
  Farbe positiv_, negativ_;
  druckereinstellungtyp einstellung_;
};

}  // namespace tessavo::druck
