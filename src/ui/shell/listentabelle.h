#pragma once
// The list view of the list windows: whole rows chosen one at a time, nothing edited in
// place, no grid, fixed row heights (a million rows lay out at once), and a clickable header
// with the sort mark whose last column takes the rest of the width.

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace tessavo::ui {

QTableView* ListenTabelle(QWidget* eltern, QAbstractItemModel* modell);

}  // namespace tessavo::ui
