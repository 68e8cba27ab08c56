/*
 * Builds the modal welcome dialog that offers a new book, the last book or another existing file,
 * and records the choice. The three choice buttons go through Waehle, which stores the choice and
 * accepts. Abbrechen, Esc and closing the window reject, and the rejected signal sets the choice
 * to Abbrechen. showEvent also resets the choice on each show, so a dialog that is shown again
 * does not report an earlier click. WillkommenZeigen wraps construction, exec and reading the
 * result into one call.
 */
#include "ui/shell/willkommen.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/programmsymbol.h"

namespace tessavo::ui {
namespace {
// A path wider than this, in the label's font, loses characters in the middle.
constexpr int kDateiBreite = 380;  // pixels for the last file's path
}  // namespace

TWillkommenDlg::TWillkommenDlg(const QString& letzteDatei, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Willkommen"));
  setWindowIcon(ProgrammSymbol());

  auto* symbol = new QLabel(this);
  symbol->setPixmap(ProgrammBild(48, devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignTop);
  auto* name = new QLabel(ProgrammName(), this);
  QFont gross = name->font();
  gross.setPointSizeF(gross.pointSizeF() * 1.6);
  gross.setBold(true);
  name->setFont(gross);
  auto* untertitel = new QLabel(ProgrammUntertitel(), this);
  auto* kopfText = new QVBoxLayout;
  kopfText->addWidget(name);
  kopfText->addWidget(untertitel);
  kopfText->addStretch();
  auto* kopf = new QHBoxLayout;
  kopf->addWidget(symbol);
  kopf->addSpacing(8);
  kopf->addLayout(kopfText, 1);

  NeuBtn = new QPushButton(QStringLiteral("&Neue Datei anlegen"), this);
  NeuBtn->setObjectName(QStringLiteral("NeuBtn"));
  LetzteBtn = new QPushButton(QStringLiteral("&Letzte Datei öffnen"), this);
  LetzteBtn->setObjectName(QStringLiteral("LetzteBtn"));
  // With no known last file the button is disabled and its path label is hidden. Default and focus
  // then fall to NeuBtn.
  LetzteBtn->setEnabled(!letzteDatei.isEmpty());
  OeffnenBtn = new QPushButton(QStringLiteral("&Vorhandene Datei öffnen"), this);
  OeffnenBtn->setObjectName(QStringLiteral("OeffnenBtn"));
  AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
  AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
  NichtMehrBox = new QCheckBox(QStringLiteral("&Diesen Dialog nicht mehr anzeigen"), this);
  NichtMehrBox->setObjectName(QStringLiteral("NichtMehrBox"));

  // The last file under its button, long paths shortened in the middle; in full as tooltip.
  LetzteDateiLabel = new QLabel(this);
  LetzteDateiLabel->setObjectName(QStringLiteral("LetzteDateiLabel"));
  // Plain text keeps a path that contains tag-like characters from being rendered as rich text.
  LetzteDateiLabel->setTextFormat(Qt::PlainText);
  LetzteDateiLabel->setEnabled(LetzteBtn->isEnabled());
  LetzteDateiLabel->setVisible(!letzteDatei.isEmpty());
  if (!letzteDatei.isEmpty()) {
    const QString pfad = QDir::toNativeSeparators(letzteDatei);
    LetzteDateiLabel->setToolTip(pfad);
    LetzteDateiLabel->setText(
        LetzteDateiLabel->fontMetrics().elidedText(pfad, Qt::ElideMiddle, kDateiBreite));
  }

  for (QPushButton* b : {NeuBtn, LetzteBtn, OeffnenBtn}) {
    // Each choice button is a quarter taller than its size hint, using integer arithmetic: a hint
    // of 23 gives 28.
    b->setMinimumHeight(b->sizeHint().height() * 5 / 4);
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px; padding-right: 12px;"));
  }

  auto* wahlen = new QVBoxLayout;
  wahlen->setSpacing(6);
  wahlen->addWidget(NeuBtn);
  wahlen->addSpacing(4);
  wahlen->addWidget(LetzteBtn);
  auto* dateiZeile = new QHBoxLayout;
  dateiZeile->addSpacing(14);
  dateiZeile->addWidget(LetzteDateiLabel, 1);
  wahlen->addLayout(dateiZeile);
  wahlen->addSpacing(4);
  wahlen->addWidget(OeffnenBtn);

  auto* fuss = new QHBoxLayout;
  fuss->addWidget(NichtMehrBox);
  fuss->addStretch();
  fuss->addWidget(AbbrechenBtn);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 14);
  layout->addLayout(kopf);
  layout->addSpacing(14);
  layout->addLayout(wahlen);
  layout->addSpacing(14);
  layout->addLayout(fuss);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Enter opens the last book when there is one, else starts a new one.
  (LetzteBtn->isEnabled() ? LetzteBtn : NeuBtn)->setDefault(true);

  connect(NeuBtn, &QPushButton::clicked, this, [this] { Waehle(WillkommenWahl::Neu); });
  connect(LetzteBtn, &QPushButton::clicked, this, [this] { Waehle(WillkommenWahl::Letzte); });
  connect(OeffnenBtn, &QPushButton::clicked, this, [this] { Waehle(WillkommenWahl::Oeffnen); });
  // Abbrechen, Esc and closing the window all end in reject().
  connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Every way to reject sets Abbrechen. Waehle accepts and never rejects, so it does not pass
  // through here.
  connect(this, &QDialog::rejected, this, [this] { wahl_ = WillkommenWahl::Abbrechen; });
}

// The checkbox is read apart from the choice, so its state is reported even when the dialog is
// cancelled.
bool TWillkommenDlg::nichtMehrAnzeigen() const { return NichtMehrBox->isChecked(); }

void TWillkommenDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The base showEvent runs first; the choice is then reset so that each showing starts as
  // Abbrechen.
  wahl_ = WillkommenWahl::Abbrechen;
  (LetzteBtn->isEnabled() ? LetzteBtn : NeuBtn)->setFocus();
}

void TWillkommenDlg::Waehle(WillkommenWahl wahl) {
  wahl_ = wahl;
  accept();
}

// The dialog lives on the stack. Its result is read after exec returns and before it is destroyed.
WillkommenErgebnis WillkommenZeigen(const QString& letzteDatei, QWidget* parent) {
  TWillkommenDlg dlg(letzteDatei, parent);
  dlg.exec();
  return dlg.ergebnis();
}

}  // namespace tessavo::ui
