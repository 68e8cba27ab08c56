/*
 * Builds the read-only, row-selecting table view used by the list windows, with the given model
 * set and the table parented to eltern. Only view settings are applied here; sorting itself is
 * left to whatever handles the header.
 */
#include "ui/shell/listentabelle.h"

#include <QHeaderView>
#include <QTableView>

namespace tessavo::ui {

QTableView* ListenTabelle(QWidget* eltern, QAbstractItemModel* modell) {
  auto* tabelle = new QTableView(eltern);
  tabelle->setModel(modell);
  tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle->setShowGrid(false);
  tabelle->setWordWrap(false);
  tabelle->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  tabelle->verticalHeader()->hide();
  tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font height plus 6 px, e.g. a 14 px font gives 20 px rows; Fixed mode means
  // no row is measured.
  tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
  QHeaderView* kopf = tabelle->horizontalHeader();
  kopf->setSectionsClickable(true);
  kopf->setSortIndicatorShown(true);
  kopf->setHighlightSections(false);
  kopf->setStretchLastSection(true);
  // A minimum section size of 0 lets a column be shrunk to nothing.
  kopf->setMinimumSectionSize(0);
  return tabelle;
}

}  // namespace tessavo::ui
