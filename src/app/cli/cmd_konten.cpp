// konten: the chart of accounts with each entry's full path, abbreviation and usage.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/masterdata/kontoplan.h"
#include "core/model/konten.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// json selects the array output; otherwise one aligned text line is printed per entry.
struct KontenArgumente {
  std::string pfad;
  bool json = false;
};

// Makes two passes. The first computes every full path and the widest one so the text column lines
// up; the second prints the entries or collects them into the JSON array.
int Konten(const KontenArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  std::vector<std::string> pfade;
  std::size_t breite = 0;
  for (const auto& o : buch.konten) {
    pfade.push_back(KontoVollerPfad(buch, o.daten.id, o.daten.art));
    // The width is counted with ZeichenAnzahl; for example, a longest path of 20 characters gives
    // a path column of 22.
    breite = std::max(breite, ZeichenAnzahl(pfade.back()));
  }
  // pfade[i] belongs to buch.konten[i] because both loops walk the same collection in the same
  // order.
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    // The usage counts of each entry are computed here, and the JSON also carries them split by
    // kind.
    const Verwendung v = KontoVerwendung(buch, k.id);
    if (a.json) {
      liste.push_back({{"id", k.id},
                       {"art", k.art},
                       {"oberId", k.oberId},
                       {"abk", k.abk},
                       {"pfad", pfade[std::size_t(i)]},
                       {"verwendung",
                        {{"gesamt", v.gesamt},
                         {"buchungen", v.buchungen},
                         {"vorlagen", v.vorlagen},
                         {"terminbuchungen", v.terminbuchungen},
                         {"rgmbuchungen", v.rgmBuchungen}}}});
    } else {
      std::cout << Spalte(pfade[std::size_t(i)], breite + 2) << Spalte(k.abk, 12) << v.gesamt << " ("
                << v.buchungen << " Buchungen, " << v.terminbuchungen << " Terminbuchungen, " << v.rgmBuchungen
                << " regelm. Buchungen, " << v.vorlagen << " Vorlagen)\n";
    }
  }
  // The JSON array is printed once, after all entries, so a JSON run prints nothing before it is
  // complete.
  if (a.json) JsonAusgeben(liste);
  return kFertig;
}

}  // namespace

Befehl KontenBefehl(CLI::App& app) {
  auto a = std::make_shared<KontenArgumente>();
  CLI::App* befehl = app.add_subcommand("konten", "Konten und Rubriken mit Pfad, Abkürzung und Verwendung");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_flag("--json", a->json, "Als JSON ausgeben");
  return {befehl, [a] { return Konten(*a); }};
}

}  // namespace tessavo::cli
