#pragma once
// "Filter" (TFilterDlg): the stored filters as a tree under the root "Filter" with ten columns,
// a page of the master-data area. New, change, delete, up and down over core's filter rules;
// a filter is edited in TFilterDatenDlg; print through the report frame.

#include "ui/shell/gastfenster.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo::ui {

class TFilterDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TFilterDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Gastfenster: the tree anew from Filter, the entry with the selected name selected again.
  void Aktualisieren() override;

  // Commands (buttons, popup menu, keys, double click).
  void EinfgBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();
  void NachObenBtnClick();
  void NachUntenBtnClick();
  void DruckBtnClick();

  QTreeWidget* FilterTreeView() const { return baum_; }
  // Position in Filter of the selected entry, -1 for the root.
  int Auswahl() const;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BaumFuellen(int auswahl);
  void BefehleSetzen();
  void Verschieben(int richtung);
  // After a new filter, a change or a deletion: the other filter lists are stale, the book changed.
  void FilterGeaendert();

  GastKontext kontext_;
  Buch& buch_;
  bool fuellen_ = false;

  QTreeWidget* baum_ = nullptr;
  QTreeWidgetItem* wurzel_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QToolButton* nachObenBtn_ = nullptr;
  QToolButton* nachUntenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* bearbeiten1_ = nullptr;
  QAction* lschen1_ = nullptr;
};

// Registers the window as the hosted window of Ansicht::Filter.
void FilterRegistrieren();

}  // namespace tessavo::ui
