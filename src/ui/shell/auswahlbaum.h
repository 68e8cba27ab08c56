#pragma once
// The selection trees of the windows (accounts, categories, periods), filled from core's Baum.

#include <vector>

#include "core/model/baeume.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo::ui {

// Which nodes of a freshly filled tree start open; the chosen node's parents always open.
enum class BaumOffen {
  Wurzeln,      // every root
  Alle,         // every node
  ErsterZweig,  // the first root with children (in a period tree the latest year)
};

// The node made current after filling.
struct BaumWahl {
  int knoten = -1;      // index into the nodes; out of range: none
  bool offen = false;   // the node shows its children too
  bool zeigen = false;  // scrolled into view, even before the tree is shown
};

// Empties the tree and adds one item per node below its parent: the node's text, its id in
// Qt::UserRole. Then opens the nodes and chooses one as asked. The items, in node order.
std::vector<QTreeWidgetItem*> BaumFuellen(QTreeWidget* baum, const Baum& knoten, BaumOffen offen,
                                          const BaumWahl& wahl);

}  // namespace tessavo::ui
