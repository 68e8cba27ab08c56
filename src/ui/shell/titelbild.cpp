/*
 * Builds the splash window: a frameless, always-on-top frame showing the program icon, name,
 * version, subtitle and a progress bar, centred on the primary screen. The constructor creates and
 * lays out every child and fixes the size. During start-up callers move the bar with
 * SetzeFortschritt and can read it back with Fortschritt.
 */
#include "ui/shell/titelbild.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/shell/programmsymbol.h"

namespace tessavo::ui {

TTitelbild::TTitelbild(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Titelbild"));
  setWindowTitle(ProgrammName());
  setWindowIcon(ProgrammSymbol());
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette farben = palette();
  farben.setColor(QPalette::Window, QColor(0xfb, 0xfa, 0xf4));
  farben.setColor(QPalette::WindowText, QColor(0x14, 0x42, 0x5c));
  setPalette(farben);

  auto* symbol = new QLabel(this);
  // The icon is drawn at 96 logical pixels times this widget's device pixel ratio, so on a ratio-2
  // screen the pixmap has 192 pixels.
  symbol->setPixmap(ProgrammBild(96, devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignCenter);

  TitelLabel = new QLabel(ProgrammName(), this);
  QFont titel = TitelLabel->font();
  // Sizes are multiples of the default label font, so the title follows the system font size. For
  // example, a 9 pt default gives a 23.4 pt title.
  titel.setPointSizeF(titel.pointSizeF() * 2.6);
  titel.setBold(true);
  TitelLabel->setFont(titel);

  VersionLabel = new QLabel(ProgrammVersion(), this);
  QFont version = VersionLabel->font();
  version.setPointSizeF(version.pointSizeF() * 1.15);
  VersionLabel->setFont(version);

  UntertitelLabel = new QLabel(ProgrammUntertitel(), this);

  Fortschrittsbalken = new QProgressBar(this);
  Fortschrittsbalken->setRange(0, 100);
  Fortschrittsbalken->setValue(0);
  Fortschrittsbalken->setTextVisible(false);
  Fortschrittsbalken->setFixedHeight(10);

  auto* texte = new QVBoxLayout;
  texte->addStretch();
  texte->addWidget(TitelLabel);
  texte->addWidget(VersionLabel);
  texte->addSpacing(10);
  texte->addWidget(UntertitelLabel);
  texte->addStretch();

  auto* oben = new QHBoxLayout;
  oben->addWidget(symbol);
  oben->addSpacing(20);
  oben->addLayout(texte, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 24, 28, 20);
  layout->addLayout(oben);
  layout->addSpacing(18);
  layout->addWidget(Fortschrittsbalken);
  // SetFixedSize pins the frame to its layout's size hint and stops resizing. adjustSize then
  // yields the final size before the window is centred.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  adjustSize();
  // Without a primary screen the frame keeps its default position.
  if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
    QRect r = rect();
    r.moveCenter(bildschirm->availableGeometry().center());
    move(r.topLeft());
  }
}

void TTitelbild::SetzeFortschritt(int prozent) {
  // Values outside 0..100 are clamped, e.g. 130 becomes 100 and -5 becomes 0.
  Fortschrittsbalken->setValue(qBound(0, prozent, 100));
  // repaint paints synchronously. A hidden bar is not painted; it shows the stored value when it
  // is first painted.
  if (isVisible()) Fortschrittsbalken->repaint();
}

int TTitelbild::Fortschritt() const { return Fortschrittsbalken->value(); }

}  // namespace tessavo::ui
