/*
 * Builds the year-end takeover dialog: three radio buttons and, indented under Auswahl, one
 * checkbox per takeover flag. All state lives in core's AbschlussAuswahl. Each click changes it,
 * and Zeigen then copies its checked and enabled states back into every box. NeuAbschlussZeigen
 * runs the dialog modally and returns the choice only on OK.
 */
#include "ui/shell/f_neuabschluss.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/shell/eingabefelder.h"

namespace tessavo::ui {

namespace {
// Object names of the boxes, for tests and the tab order.
constexpr const char* kBoxNamen[kUebernahmeFlags] = {
    "StammdatenCBox",  "RubrikenCBox",      "KontenCBox",  "VorlagenCBox",
    "RgmBuchungenCBox", "TerminbuchungenCBox", "FilterCBox", "TextbausteineCBox",
    "KStellenCBox",    "MwstCBox",          "AnfangsstaendeCBox",
};
}  // namespace

TNeuAbschlussDlg::TNeuAbschlussDlg(bool mwstAktiv, QWidget* parent) : QDialog(parent), auswahl_(mwstAktiv) {
  setObjectName(QStringLiteral("TNeuAbschlussDlg"));
  setWindowTitle(QStringLiteral("Abschluß und Neubeginn"));

  auto* gruppe = new QGroupBox(QStringLiteral("Übernahme"), this);
  AlleRBtn = new QRadioButton(QStringLiteral("&Alle Stammdaten"), gruppe);
  AlleRBtn->setObjectName(QStringLiteral("AlleRBtn"));
  AuswahlRBtn = new QRadioButton(QStringLiteral("Aus&wahl"), gruppe);
  AuswahlRBtn->setObjectName(QStringLiteral("AuswahlRBtn"));
  KeineRBtn = new QRadioButton(QStringLiteral("Keine &Übernahme"), gruppe);
  KeineRBtn->setObjectName(QStringLiteral("KeineRBtn"));

  auto* spalte = new QVBoxLayout(gruppe);
  spalte->setSpacing(4);
  spalte->addWidget(AlleRBtn);
  spalte->addWidget(AuswahlRBtn);
  // The boxes belong to "Aus&wahl": indented under it.
  auto* boxen = new QVBoxLayout;
  boxen->setContentsMargins(22, 0, 0, 4);
  boxen->setSpacing(3);
  for (int i = 0; i < kUebernahmeFlags; ++i) {
    QCheckBox* box = new QCheckBox(QString::fromUtf8(UebernahmeText(i)), gruppe);
    box->setObjectName(QLatin1String(kBoxNamen[i]));
    // Whether a box shows is decided here once by core; later only its checked and enabled states
    // change.
    box->setVisible(auswahl_.Sichtbar(i));
    boxen->addWidget(box);
    Boxen[std::size_t(i)] = box;
    // clicked fires only on user action, not on the setChecked calls in Zeigen, so showing core's
    // state does not feed back into it. After the change, Zeigen reads every box back from core.
    connect(box, &QCheckBox::clicked, this, [this, i](bool an) {
      auswahl_.Setzen(i, an);
      Zeigen();
    });
  }
  spalte->addLayout(boxen);
  spalte->addWidget(KeineRBtn);

  const std::pair<QRadioButton*, UebernahmeArt> radios[] = {
      {AlleRBtn, UebernahmeArt::Alle}, {AuswahlRBtn, UebernahmeArt::Auswahl}, {KeineRBtn, UebernahmeArt::Keine}};
  for (auto [radio, art] : radios)
    connect(radio, &QRadioButton::toggled, this, [this, art = art](bool an) {
      // toggled also fires for the button being turned off; only the newly checked one chooses the
      // mode.
      if (!an) return;
      auswahl_.Waehlen(art);
      Zeigen();
    });

  // OkAbbrechenZeile is instantiated for QDialog so accept can be passed. Its buttons are then
  // found again by their object names.
  QHBoxLayout* knoepfe = OkAbbrechenZeile<QDialog>(this, &QDialog::accept);
  OkBtn = findChild<QPushButton*>(QStringLiteral("OKBtn"));
  AbbrechenBtn = findChild<QPushButton*>(QStringLiteral("AbbrechenBtn"));

  // Wide enough that the title bar shows the whole caption.
  gruppe->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 12);
  layout->addWidget(gruppe);
  layout->addSpacing(8);
  layout->addLayout(knoepfe);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Checking Alle emits toggled, which selects Alle in core before the first Zeigen. This works
  // only because the connections above already exist.
  AlleRBtn->setChecked(true);
  Zeigen();
}

void TNeuAbschlussDlg::Zeigen() {
  for (int i = 0; i < kUebernahmeFlags; ++i) {
    QCheckBox* box = Boxen[std::size_t(i)];
    // The blocker keeps setChecked's signals from reaching any connection while the box is set
    // from core.
    const QSignalBlocker sperre(box);
    box->setChecked(auswahl_.Gesetzt(i));
    box->setEnabled(auswahl_.Aktiv(i));
  }
}

std::optional<AbschlussWahl> NeuAbschlussZeigen(bool mwstAktiv, QWidget* parent) {
  TNeuAbschlussDlg dlg(mwstAktiv, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.Wahl();
}

}  // namespace tessavo::ui
