#pragma once
// "Rechner" (TRechnerDlg): the pocket calculator that stays in front while the user books.
// A thin window over core's Rechner; every key's display goes to the clipboard, so that a
// result can be pasted into an amount field. Place and size live in section "Rechner".

#include <QDialog>

#include "core/tools/rechner.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tessavo::ui {

class TRechnerDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRechnerDlg(QWidget* parent = nullptr);

  // A key as the buttons and the keyboard send it (see Rechner::Taste); false for a key the
  // calculator does not know.
  bool Taste(char taste);
  const Rechner& Werk() const { return rechner_; }
  bool Gross() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void GroesseWechseln();
  void Anpassen();  // a height above the small one becomes the large one; focus on "="

  Rechner rechner_;
  int breite_ = 170, klein_ = 55, gross_ = 240;
  QLabel* resultLabel_ = nullptr;
  QWidget* tasten_ = nullptr;
  QPushButton* gleich_ = nullptr;
  QToolButton* grossKleinBtn_ = nullptr;
};

// The calculator of "&Rechner": with `systemRechner` the desktop's (gnome-calculator, kcalc,
// galculator or xcalc) when one is installed, else the program's own, one window for the run.
void RechnerZeigen(bool systemRechner, QWidget* hauptfenster);

}  // namespace tessavo::ui
