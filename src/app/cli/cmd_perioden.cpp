// perioden: the periods the reports offer, one a line.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/model/perioden.h"

namespace tessavo::cli {
namespace {

struct PeriodenArgumente {
  std::string pfad, datum;
  bool ohneQuartale = false;
};

int Perioden(const PeriodenArgumente& a) {
  // The date is parsed before the book is loaded, so a bad --datum fails without reading the file.
  std::optional<double> datum;
  if (!DatumOption(a.datum, datum)) return kAufruf;
  // --ohne-quartale can only turn quarters off; they appear only when the settings also show them.
  const bool quartale = !a.ohneQuartale && EinstellungenLaden().quartale;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // Periods are built relative to --datum or, without it, to today.
  for (const MonatsDatenTyp& p : PeriodenAufbauen(buch, datum.value_or(CliHeute()), quartale))
    std::cout << p.periodeText << "\n";
  return kFertig;
}

}  // namespace

Befehl PeriodenBefehl(CLI::App& app) {
  auto a = std::make_shared<PeriodenArgumente>();
  CLI::App* befehl = app.add_subcommand("perioden", "Die Zeiträume, die die Auswertungen anbieten");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--datum", a->datum, "Stichtag TT.MM.JJJJ (Vorgabe: heute)");
  befehl->add_flag("--ohne-quartale", a->ohneQuartale, "Keine Quartale, auch wenn die Einstellungen sie zeigen");
  return {befehl, [a] { return Perioden(*a); }};
}

}  // namespace tessavo::cli
