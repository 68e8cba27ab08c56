#pragma once
// "Konten und Rubriken" (TKontoPlanDlg): the chart of accounts and categories as a tree with
// columns. A thin window over core's Kontoplan, which builds the rows, decides which
// commands are enabled, and runs new / edit / delete / move; the entries are edited in
// TEintragDatenDlg.

#include <QSet>

#include "core/masterdata/kontoplan.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo::ui {

class TrubrikAuswahlDlg;

class TKontoPlanDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TKontoPlanDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Gastfenster: the tree anew from Konten, the selected entry kept.
  void Aktualisieren() override;

  // Commands (buttons, popup menu, keys, double-click).
  void EinfgBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();
  void NachObenBtnClick();
  void NachUntenBtnClick();
  void Verschieben(bool nachOben);
  // "&Organisieren": the selected category's bookings or the category itself elsewhere.
  void OrganisierenBtnClick();
  // "Ktorahmen speichern" (hidden): writes Konten as the sample chart of the data directory.
  void BeispielBtnClick();
  void DruckBtnClick();

  const Kontoplan& Plan() const { return plan_; }
  QTreeWidget* KontoTreeView() const { return baum_; }
  // Printing the chart: the button stays disabled until the print layer connects it.
  QPushButton* DruckBtn() const { return druckBtn_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BaumFuellen();
  void BefehleSetzen();
  bool Dialog(const EintragMaske& maske, EintragDaten& daten);
  // After an edit or delete: every other window but the filters is stale, the book changed.
  void KontenGeaendert();

  GastKontext kontext_;
  Buch& buch_;
  Kontoplan plan_;
  bool fuellen_ = false;  // set while the tree is filled: no selection events
  QSet<QString> zugeklappt_;  // collapsed items by their key, kept across rebuilds

  QTreeWidget* baum_ = nullptr;
  QLabel* buchungLabel_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QToolButton* nachObenBtn_ = nullptr;
  QToolButton* nachUntenBtn_ = nullptr;
  QPushButton* organisierenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QPushButton* beispielBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* bearbeiten1_ = nullptr;
  QAction* lschen1_ = nullptr;
  QAction* organisieren1_ = nullptr;
  TrubrikAuswahlDlg* zielDlg_ = nullptr;  // "Zielrubrik auswählen", made once, kept for the run
};

// Registers the window as the hosted window of Ansicht::Kontenplan.
void KontoplanRegistrieren();

}  // namespace tessavo::ui
