/*
 * Builds the selection trees as flat pre-order vectors in which each node stores its parent's
 * index and level. Every node is added through Knoten, which flags the parent as having children,
 * so a parent is pushed before its children and its index is taken from the size before the push.
 * The account and category trees hang the book's entries below fixed group nodes. The period tree
 * finds parents from the levels in the period list.
 */
#include "core/model/baeume.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace tessavo {
namespace {

// eltern must index a node already in baum, and the new node gets that node's level plus one.
void Knoten(Baum& baum, std::int32_t id, std::string text, int eltern) {
  BaumKnoten k;
  k.id = id;
  k.text = std::move(text);
  k.eltern = eltern;
  if (eltern >= 0) {
    k.ebene = baum[std::size_t(eltern)].ebene + 1;
    baum[std::size_t(eltern)].hatKinder = true;
  }
  baum.push_back(std::move(k));
}

// Only top-level categories (oberId 0) and their direct children are placed, so deeper
// sub-categories are left out.
void RubrikGruppe(const Buch& buch, Baum& baum, std::int32_t art, int eltern) {
  for (const auto& k : buch.konten) {
    if (k.daten.art != art || k.daten.oberId != 0) continue;
    const int oben = int(baum.size());
    Knoten(baum, k.daten.id, k.daten.name, eltern);
    for (const auto& u : buch.konten)
      if (u.daten.art == art && u.daten.oberId == k.daten.id && u.daten.id != k.daten.id)
        Knoten(baum, u.daten.id, u.daten.name, oben);
  }
}

}  // namespace

Baum KontenBaum(const Buch& buch) {
  Baum baum;
  Knoten(baum, kAlleKonten, "Alle Konten", -1);
  for (auto [id, art, text] : {std::tuple{kAlleGeldkonten, kArtGeldkonto, "Geldkonten"},
                               std::tuple{kAlleAnlagekonten, kArtAnlagekonto, "Anlagekonten"}}) {
    const int gruppe = int(baum.size());
    Knoten(baum, id, text, 0);
    for (const auto& k : buch.konten)
      if (k.daten.art == art) Knoten(baum, k.daten.id, k.daten.name, gruppe);
  }
  return baum;
}

Baum RubrikenBaum(const Buch& buch) {
  const auto& s = buch.stammdaten;
  Baum baum;
  Knoten(baum, kAlleRubriken, "Alle Rubriken", -1);
  Knoten(baum, kAlleEinnahmenAusgaben, s.bezeichnungEinnahme + "+" + s.bezeichnungAusgabe, 0);
  int gruppe = int(baum.size());
  Knoten(baum, kAlleEinnahmeRubriken, s.bezeichnungEinnahme, 0);
  RubrikGruppe(buch, baum, kArtEinnahme, gruppe);
  gruppe = int(baum.size());
  Knoten(baum, kAlleAusgabeRubriken, s.bezeichnungAusgabe, 0);
  RubrikGruppe(buch, baum, kArtAusgabe, gruppe);
  Knoten(baum, kAlleUmbuchungen, "Umbuchungen", 0);
  return baum;
}

Baum RubrikenListe(const Buch& buch) {
  Baum baum;
  RubrikGruppe(buch, baum, kArtEinnahme, -1);
  RubrikGruppe(buch, baum, kArtAusgabe, -1);
  return baum;
}

Baum ZeitraumBaum(const PeriodenListe& perioden) {
  Baum baum;
  std::vector<int> letzte;  // last node per level
  for (std::size_t i = 0; i < perioden.size(); ++i) {
    const int ebene = std::max(0, perioden[i].ebene);
    int eltern = -1;
    // The parent is the last node on the nearest lower level that has one, so a month at level 2
    // right after a year at level 0 hangs below that year.
    for (int e = std::min(ebene, int(letzte.size())) - 1; e >= 0 && eltern < 0; --e)
      eltern = letzte[std::size_t(e)];
    Knoten(baum, std::int32_t(i), perioden[i].periodeText, eltern);
    // The level comes from the period, not from the parent, so that month keeps level 2.
    baum.back().ebene = ebene;
    // Shrinking drops the deeper levels, so a new year does not adopt the previous year's
    // quarters.
    letzte.resize(std::size_t(ebene) + 1, -1);
    letzte[std::size_t(ebene)] = int(baum.size()) - 1;
  }
  return baum;
}

int KnotenIndex(const Baum& baum, std::int32_t id) {
  for (std::size_t i = 0; i < baum.size(); ++i)
    if (baum[i].id == id) return int(i);
  return -1;
}

std::int32_t VorgabeId(const Buch& buch, const Baum& baum, std::int32_t id) {
  int i = KnotenIndex(baum, id);
  if (i < 0) return 0;
  // In pre-order the first child directly follows its parent.
  if (baum[std::size_t(i)].hatKinder) ++i;
  const std::int32_t ergebnis = baum[std::size_t(i)].id;
  // Selecting "Geldkonten" presets its first account.
  return buch.konten.Find(ergebnis) ? ergebnis : 0;
}

}  // namespace tessavo
