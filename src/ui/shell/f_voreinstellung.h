#pragma once
// "Voreinstellungen bearbeiten": the master data of the open book on four pages. The window
// shows and fills core's working copy (core/masterdata/voreinstellungen); OK runs its checks,
// and the caller runs the rest of the flow.

#include <QDialog>

#include "core/masterdata/voreinstellungen.h"
#include "core/model/buch.h"
#include "core/shell/ansichten.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace tessavo::ui {

class TvoreinstellungDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TvoreinstellungDlg(QWidget* parent = nullptr);

  // Fills the controls from `v` and shows the dialog, centred on the screen. OK writes the
  // controls into `v` once its checks pass and returns true; Cancel returns false.
  bool Bearbeiten(Voreinstellungen& v);

  void Laden(const Voreinstellungen& v);
  void Uebernehmen(Voreinstellungen& v) const;

  QTabWidget* Seiten() const { return seiten_; }

 private:
  void Aufbauen();
  void OkBtnClick();
  void KennwortFelderSchalten();
  QWidget* FokusFeld(VoreinstellungFokus fokus) const;

  QTabWidget* seiten_ = nullptr;
  QWidget* dateischutzSeite_ = nullptr;
  QLineEdit* bezeichnungEdit_ = nullptr;
  QLineEdit* abkEdit_ = nullptr;
  QLineEdit* kopfEdit_[3] = {};
  QComboBox* waehrungCombo_ = nullptr;
  QRadioButton* dezimal2RBtn_ = nullptr;
  QRadioButton* dezimal0RBtn_ = nullptr;
  QButtonGroup* dezimalGruppe_ = nullptr;
  QLineEdit* einnahmeEdit_ = nullptr;
  QLineEdit* ausgabeEdit_ = nullptr;
  QCheckBox* vorzeichenChBox_ = nullptr;
  QCheckBox* loeschenChBox_ = nullptr;
  QCheckBox* belegAutoChBox_ = nullptr;
  QLineEdit* praefixEinEdit_ = nullptr;
  QLineEdit* praefixAusEdit_ = nullptr;
  QCheckBox* zusammenChBox_ = nullptr;
  QCheckBox* rgmFaelligChBox_ = nullptr;
  QCheckBox* wochenendeChBox_ = nullptr;
  QCheckBox* terminFaelligChBox_ = nullptr;
  QRadioButton* ohneRBtn_ = nullptr;
  QRadioButton* oeffnenRBtn_ = nullptr;
  QRadioButton* schreibschutzRBtn_ = nullptr;
  QLineEdit* kennwortEdit_ = nullptr;
  QLineEdit* wiederholungEdit_ = nullptr;
  QLabel* kennwortLabel_ = nullptr;
  QLabel* wiederholungLabel_ = nullptr;

  Voreinstellungen* arbeit_ = nullptr;  // while Bearbeiten runs
};

// StammVoreinstellungAction: the dialog, made once per program run so that it keeps the page
// that was in front, on a working copy of the book's master data; on OK the copy goes back
// into the book, the expenses are turned when their sign convention changed and the windows
// that show master data are marked stale. True on OK: the caller refreshes the windows in
// front, the caption and the status bar, and marks the book changed.
bool VoreinstellungenBearbeiten(Buch& buch, VeralteteAnsichten& veraltet, QWidget* parent);

}  // namespace tessavo::ui
