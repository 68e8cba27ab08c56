#pragma once
// Small control makers the dialogs and list pages share: a named text field with its length,
// a label that gives its mnemonic to a buddy, an arrow button for moving an entry.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

namespace tessavo::ui {

inline QLineEdit* Textfeld(const char* name, int laenge, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(laenge);
  return e;
}

inline QLabel* Beschriftung(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setBuddy(buddy);
  return l;
}

inline QToolButton* PfeilKnopf(const char* name, Qt::ArrowType richtung, const char* hinweis, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setArrowType(richtung);
  b->setToolTip(QString::fromUtf8(hinweis));
  return b;
}

}  // namespace tessavo::ui
