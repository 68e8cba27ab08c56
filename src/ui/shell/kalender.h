#pragma once
// The calendar that drops down below a date field: the chosen day goes into the field as
// "TT.MM.JJJJ" (reported as typed, so the dialog reacts as to the keyboard).

class QLineEdit;
class QWidget;

namespace tessavo::ui {

void KalenderZeigen(QWidget* parent, QLineEdit* feld);

}  // namespace tessavo::ui
