#pragma once
// The keys of a master-data list (chart of accounts, cost centres, VAT rates, text modules):
// Delete deletes while "&Löschen" is enabled, Enter edits, and every key release and focus
// change updates the commands.

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tessavo::ui {

// For the list's event filter; true when the key was used.
template <class Fenster>
bool ListenTaste(QEvent* ereignis, Fenster* fenster, QPushButton* loeschBtn, void (Fenster::*loeschen)(),
                 void (Fenster::*bearbeiten)(), void (Fenster::*befehle)()) {
  if (ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Delete) {
      if (loeschBtn->isEnabled()) (fenster->*loeschen)();
      return true;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      (fenster->*bearbeiten)();
      return true;
    }
  } else if (ereignis->type() == QEvent::KeyRelease || ereignis->type() == QEvent::FocusIn) {
    (fenster->*befehle)();
  }
  return false;
}

}  // namespace tessavo::ui
