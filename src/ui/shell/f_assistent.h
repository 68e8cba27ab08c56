#pragma once
// "Start!": the first-steps assistant after a new book. A small tool window beside the main
// window that leads to the first settings; each button runs a main-window action.

#include <QDialog>
#include <functional>

#include "core/model/buch.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tessavo::ui {

class TAssistent1Dlg : public QDialog {
  Q_OBJECT
 public:
  // `aktion` finds a main-window action by name; `beispielkontenrahmen` loads the sample
  // chart into the book before the accounts window opens.
  TAssistent1Dlg(const Buch& buch, std::function<QAction*(const char*)> aktion,
                 std::function<void()> beispielkontenrahmen, QWidget* parent);

  // Konten changed elsewhere: the sample-chart box goes once the book has accounts of its own.
  void KontenGeaendert();

  QPushButton* AllgemeinBtn;
  QPushButton* KontenBtn;
  QPushButton* KStelleBtn;
  QPushButton* TextbausteinBtn;
  QPushButton* MwstBtn;
  QPushButton* SchliessenBtn;
  QCheckBox* BeispielCBox;
  QLabel* BeispielLabel;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool BeispielAngeboten() const;
  void BeispielVerbergen();

  const Buch& buch_;
  std::function<void()> beispielkontenrahmen_;
};

}  // namespace tessavo::ui
