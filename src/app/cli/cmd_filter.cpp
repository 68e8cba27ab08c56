// filter: the stored filters in their order with the filter window's column texts.

#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/filter.h"

namespace tessavo::cli {
namespace {

// FilterListe loads the book and prints each stored filter in collection order, with its number
// and one text per filter-window column from FilterSpaltenText. Output is either a JSON array of
// objects keyed by kFilterSchluessel or a text table headed "Nr" plus FilterUeberschrift.
struct FilterArgumente {
  std::string pfad;
  bool json = false;
};

// JSON keys of the filter window's columns.
constexpr const char* kFilterSchluessel[kFilterSpalten] = {
    "name", "zeitraum", "betragVon", "betragBis", "kontoauswahl", "rubrikauswahl", "nummern", "belege", "text",
    "bemerkung"};

int FilterListe(const FilterArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  const int n = buch.filter.Count();
  if (a.json) {
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
      const buchungstyp f = buch.filter.Lesen(i);
      nlohmann::ordered_json zeile;
      zeile["nr"] = f.nummer;
      for (int s = 0; s < kFilterSpalten; ++s) zeile[kFilterSchluessel[s]] = FilterSpaltenText(f, s);
      liste.push_back(std::move(zeile));
    }
    JsonAusgeben(liste);
    return kFertig;
  }
  std::vector<buchungstyp> filter;
  filter.reserve(std::size_t(n));
  // Records are copied out first because the table callback reads them by row index.
  for (int i = 0; i < n; ++i) filter.push_back(buch.filter.Lesen(i));
  // Table column 0 holds the number, so every later column s shows filter column s - 1.
  TextTabelle(n + 1, kFilterSpalten + 1, [&](int z, int s) -> std::string {
    if (z == 0) return s == 0 ? "Nr" : FilterUeberschrift(s - 1);
    const buchungstyp& f = filter[std::size_t(z - 1)];
    return s == 0 ? std::to_string(f.nummer) : FilterSpaltenText(f, s - 1);
  });
  return kFertig;
}

}  // namespace

Befehl FilterBefehl(CLI::App& app) {
  auto a = std::make_shared<FilterArgumente>();
  CLI::App* befehl = app.add_subcommand("filter", "Die gespeicherten Filter, wie das Filterfenster sie zeigt");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_flag("--json", a->json, "Als JSON ausgeben");
  return {befehl, [a] { return FilterListe(*a); }};
}

}  // namespace tessavo::cli
