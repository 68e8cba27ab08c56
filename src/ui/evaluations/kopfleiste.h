#pragma once
// The caption row of an evaluation window: a bold, larger title on the left, the window's
// buttons on the right.

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tessavo::ui {

class Kopfleiste {
 public:
  // The row's widgets belong to `eltern`; Leiste() goes into the window's layout.
  Kopfleiste(QWidget* eltern, const QString& titel = {});
  QHBoxLayout* Leiste() const { return leiste_; }
  QLabel* Titel() const { return titel_; }
  // Appends a button with this object name and caption (UTF-8).
  QPushButton* Knopf(const char* name, const char* text);

 private:
  QWidget* eltern_;
  QHBoxLayout* leiste_;
  QLabel* titel_;
};

}  // namespace tessavo::ui
