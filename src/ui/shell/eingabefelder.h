#pragma once
// Small control makers the dialogs and list pages share: a named text field with its length,
// a label that gives its mnemonic to a buddy, an arrow button for moving an entry, the row of
// a dialog's OK and cancel buttons.

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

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

// A named push button added to a layout.
inline QPushButton* NamensKnopf(QBoxLayout* layout, const char* name, const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QLatin1String(name));
  layout->addWidget(b);
  return b;
}

// The command column of the list pages (chart of accounts, master-data lists, filters):
// "&Neu", "B&earbeiten", "&Löschen" and the arrows that move `was` ("Eintrag", "Filter")
// up and down. The page adds its further buttons to `spalte`.
struct ListenKnoepfe {
  QVBoxLayout* spalte;
  QPushButton* neu;
  QPushButton* bearbeiten;
  QPushButton* loeschen;
  QToolButton* nachOben;
  QToolButton* nachUnten;
};
inline ListenKnoepfe ListenKnopfspalte(const char* was, QWidget* parent) {
  ListenKnoepfe k{};
  k.spalte = new QVBoxLayout;
  k.neu = NamensKnopf(k.spalte, "EinfgBtn", "&Neu", parent);
  k.bearbeiten = NamensKnopf(k.spalte, "BearbeitenBtn", "B&earbeiten", parent);
  k.loeschen = NamensKnopf(k.spalte, "LoeschBtn", "&Löschen", parent);
  auto* pfeile = new QHBoxLayout;
  auto pfeil = [&](const char* name, Qt::ArrowType richtung, const std::string& hinweis) {
    auto* b = PfeilKnopf(name, richtung, hinweis.c_str(), parent);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pfeile->addWidget(b);
    return b;
  };
  k.nachOben = pfeil("NachObenBtn", Qt::UpArrow, std::string(was) + " nach oben verschieben");
  k.nachUnten = pfeil("NachUntenBtn", Qt::DownArrow, std::string(was) + " nach unten verschieben");
  k.spalte->addLayout(pfeile);
  return k;
}

// "OK" (the default button, object name OKBtn, runs `ok`) and "Abbrechen" (AbbrechenBtn,
// rejects the dialog) at the right of a row.
template <class Dialog>
QHBoxLayout* OkAbbrechenZeile(Dialog* dialog, void (Dialog::*ok)()) {
  auto* okBtn = new QPushButton(QStringLiteral("OK"), dialog);
  okBtn->setObjectName(QStringLiteral("OKBtn"));
  okBtn->setDefault(true);
  auto* abbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), dialog);
  abbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
  QObject::connect(okBtn, &QPushButton::clicked, dialog, ok);
  QObject::connect(abbrechenBtn, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* zeile = new QHBoxLayout;
  zeile->addStretch();
  zeile->addWidget(okBtn);
  zeile->addWidget(abbrechenBtn);
  return zeile;
}

}  // namespace tessavo::ui
