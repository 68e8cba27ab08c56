/*
 * Turns core's flat node list into QTreeWidget items, opens nodes by the BaumOffen rule and makes
 * the BaumWahl node current. The returned items line up index for index with the nodes, so a
 * caller can map a node index to its item directly.
 */
#include "ui/shell/auswahlbaum.h"

#include <QString>
#include <QTreeWidget>

namespace tessavo::ui {

std::vector<QTreeWidgetItem*> BaumFuellen(QTreeWidget* baum, const Baum& knoten, BaumOffen offen,
                                          const BaumWahl& wahl) {
  baum->clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(knoten.size());
  for (const BaumKnoten& k : knoten) {
    // A parent is looked up among the items already made, so every node's parent must come before
    // it in knoten. A negative eltern makes a top-level item.
    QTreeWidgetItem* item = k.eltern >= 0 ? new QTreeWidgetItem(items[std::size_t(k.eltern)])
                                          : new QTreeWidgetItem(baum);
    item->setText(0, QString::fromStdString(k.text));
    item->setData(0, Qt::UserRole, k.id);
    items.push_back(item);
  }
  switch (offen) {
    case BaumOffen::Wurzeln:
      for (QTreeWidgetItem* item : items)
        if (!item->parent()) item->setExpanded(true);
      break;
    case BaumOffen::Alle: baum->expandAll(); break;
    case BaumOffen::ErsterZweig:
      for (QTreeWidgetItem* item : items)
        if (!item->parent() && item->childCount() > 0) {
          item->setExpanded(true);
          break;
        }
      break;
  }
  if (wahl.knoten >= 0 && wahl.knoten < int(items.size())) {
    QTreeWidgetItem* item = items[std::size_t(wahl.knoten)];
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    if (wahl.offen && item->childCount() > 0) item->setExpanded(true);
    baum->setCurrentItem(item);
    if (wahl.zeigen) baum->scrollToItem(item);
  }
  return items;
}

}  // namespace tessavo::ui
