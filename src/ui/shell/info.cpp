/*
 * Builds the fixed-size about box. The program picture, at 64 for the screen's pixel ratio, sits
 * beside a column of name, subtitle and version, with a single OK button below.
 */
#include "ui/shell/info.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/programmsymbol.h"

namespace tessavo::ui {

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Info"));
  setWindowIcon(ProgrammSymbol());

  auto* symbol = new QLabel(this);
  symbol->setPixmap(ProgrammBild(64, devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  NameLabel = new QLabel(ProgrammName(), this);
  QFont name = NameLabel->font();
  // The name is bold at 1.8 times the label's default point size.
  name.setPointSizeF(name.pointSizeF() * 1.8);
  name.setBold(true);
  NameLabel->setFont(name);
  UntertitelLabel = new QLabel(ProgrammUntertitel(), this);
  VersionLabel = new QLabel(ProgrammVersion(), this);
  for (QLabel* l : {NameLabel, UntertitelLabel, VersionLabel})
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* texte = new QVBoxLayout;
  texte->addWidget(NameLabel);
  texte->addWidget(UntertitelLabel);
  texte->addSpacing(8);
  texte->addWidget(VersionLabel);
  texte->addStretch();

  auto* oben = new QHBoxLayout;
  oben->addWidget(symbol);
  oben->addSpacing(16);
  oben->addLayout(texte, 1);

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 14);
  layout->addLayout(oben);
  layout->addSpacing(16);
  layout->addWidget(knoepfe);
  // SetFixedSize keeps the box at its layout's size, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tessavo::ui
