#pragma once
// The three flat master-data lists as pages of the main window: cost centres (TKStelleDlg),
// VAT rates (TMWSTSatzDlg) and text modules (TTextBausteinDlg). One thin window over core's
// Stammliste, which builds the rows, decides which commands are enabled and runs them; the
// entries are edited in TEintragDatenDlg.

#include "core/masterdata/stammliste.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tessavo::ui {

class TStammlisteDlg : public Gastfenster {
  Q_OBJECT
 public:
  TStammlisteDlg(const GastKontext& kontext, Stammart art, QWidget* parent = nullptr);

  // Gastfenster: the list anew from the book, the selected entry kept.
  void Aktualisieren() override;

  // Commands (buttons, popup menu, keys, double click).
  void EinfgBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();
  void NachObenBtnClick();
  void NachUntenBtnClick();
  void DruckBtnClick();

  const Stammliste& Liste() const { return liste_; }
  QTreeWidget* TreeList1() const { return baum_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ListeFuellen();
  void BefehleSetzen();
  // After a command changed the list: the windows showing its entries are stale, the book changed.
  void Geaendert(bool eintraege);

  GastKontext kontext_;
  Buch& buch_;
  Stammliste liste_;
  bool fuellen_ = false;  // set while the list is filled: no selection events

  QTreeWidget* baum_ = nullptr;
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

class TKStelleDlg : public TStammlisteDlg {
  Q_OBJECT
 public:
  explicit TKStelleDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TStammlisteDlg(kontext, Stammart::KStellen, parent) {}
};

class TMWSTSatzDlg : public TStammlisteDlg {
  Q_OBJECT
 public:
  explicit TMWSTSatzDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TStammlisteDlg(kontext, Stammart::MwstSaetze, parent) {}
};

class TTextBausteinDlg : public TStammlisteDlg {
  Q_OBJECT
 public:
  explicit TTextBausteinDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TStammlisteDlg(kontext, Stammart::Textbausteine, parent) {}
};

// Registers the three windows as the hosted windows of Ansicht::KStellen, ::MwstSaetze and
// ::Textbausteine.
void StammlistenRegistrieren();

}  // namespace tessavo::ui
