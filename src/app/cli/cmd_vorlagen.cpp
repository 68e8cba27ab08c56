// vorlagen: the booking templates in the collection's order with the templates window's column
// texts and how often each was used.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/vorlagen.h"

namespace tessavo::cli {
namespace {

struct VorlagenArgumente {
  std::string pfad;
  bool json = false;
};

int VorlagenListe(const VorlagenArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  const int n = buch.vorlagen.Count();
  if (a.json) {
    // The keys follow the column order of VorlagenZeile, one per column. The JSON therefore always
    // carries every column, the cost centre included, together with nr and nutzung.
    static constexpr const char* kSchluessel[kVorlagenSpalten] = {"name",   "art",  "betrag",    "konto1",
                                                                  "konto2", "text", "bemerkung", "kostenstelle"};
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
      nlohmann::ordered_json v;
      v["nr"] = buch.vorlagen[i].nummer();
      const auto zeile = VorlagenZeile(buch, i);
      for (int s = 0; s < kVorlagenSpalten; ++s) v[kSchluessel[s]] = zeile[std::size_t(s)];
      v["nutzung"] = buch.vorlagen[i].nutzung();
      liste.push_back(std::move(v));
    }
    JsonAusgeben(liste);
    // The JSON is written without a flush check here, because main passes this code through
    // AusgabeGeschrieben.
    return kFertig;
  }
  // Text: the window's columns (the cost centre only in a book with cost centres) and the use.
  std::vector<int> spalten;
  for (int s = 0; s < kVorlagenSpalten; ++s)
    if (VorlagenSpalteSichtbar(buch, s)) spalten.push_back(s);
  // The visible columns are framed by "Nr" and "Nutzung". With 7 visible columns the width is 9:
  // cell 0 is Nr, cells 1 to 7 map through spalten[s-1], and cell 8 is the use count.
  const int breite = int(spalten.size()) + 2;
  // Row 0 is the header, so there are n+1 rows in all. TextTabelle asks each cell twice, so
  // VorlagenZeile is built again for each of those calls.
  TextTabelle(n + 1, breite, [&](int z, int s) -> std::string {
    if (z == 0) {
      if (s == 0) return "Nr";
      if (s == breite - 1) return "Nutzung";
      return VorlagenSpaltenInfo()[std::size_t(spalten[std::size_t(s - 1)])].titel;
    }
    // Table row z shows the template at index z-1.
    const int i = z - 1;
    if (s == 0) return std::to_string(buch.vorlagen[i].nummer());
    if (s == breite - 1) return std::to_string(buch.vorlagen[i].nutzung());
    return VorlagenZeile(buch, i)[std::size_t(spalten[std::size_t(s - 1)])];
  });
  return kFertig;
}

}  // namespace

Befehl VorlagenBefehl(CLI::App& app) {
  auto a = std::make_shared<VorlagenArgumente>();
  CLI::App* befehl = app.add_subcommand("vorlagen", "Die Buchungsvorlagen wie im Fenster Vorlagen, mit ihrer Nutzung");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_flag("--json", a->json, "Als JSON ausgeben");
  // This Befehl has no third member, so the exit code also depends on whether the table could be
  // written.
  return {befehl, [a] { return VorlagenListe(*a); }};
}

}  // namespace tessavo::cli
