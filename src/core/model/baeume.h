#pragma once
// The selection trees of the windows: accounts, categories and periods, each a list of nodes
// in pre-order (parents before their children). The journal and the statement choose from
// them; a window fills its tree widget from the nodes as they stand.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/buch.h"
#include "core/model/perioden.h"

namespace tessavo {

struct BaumKnoten {
  std::int32_t id = 0;  // accounts/categories: id or pseudo id (5000..5002, 5100..5104);
                        // periods: index into the period list
  std::string text;
  int ebene = 0;        // 0 the root
  int eltern = -1;      // index of the parent node, -1 for a root
  bool hatKinder = false;
};
using Baum = std::vector<BaumKnoten>;

// "Alle Konten" > "Geldkonten" (kind-3 accounts), "Anlagekonten" (kind 4), collection order.
Baum KontenBaum(const Buch& buch);
// "Alle Rubriken" > income label + "+" + expense label (5104), income label (5101) with the
// top-level income categories and their sub-categories, expense label (5102) likewise,
// "Umbuchungen" (5103).
Baum RubrikenBaum(const Buch& buch);
// The categories without the roots: top-level income categories, then expense ones, each
// with its sub-categories below.
Baum RubrikenListe(const Buch& buch);
// One node per entry of the period list; months/quarters hang below their year/quarter.
Baum ZeitraumBaum(const PeriodenListe& perioden);

// Index of the first node with this id, -1 when there is none.
int KnotenIndex(const Baum& baum, std::int32_t id);

// Id preset for the new-booking sequence from a selected node: a node with children stands
// for its first child; 0 unless the result is a real account or category of the book.
std::int32_t VorgabeId(const Buch& buch, const Baum& baum, std::int32_t id);

}  // namespace tessavo
