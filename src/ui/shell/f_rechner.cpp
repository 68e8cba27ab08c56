/*
 * A small calculator window that stays on top, with its arithmetic in rechner_. Button clicks and
 * typed keys become rechner_.Taste calls; after every accepted key the display is shown and copied
 * to the clipboard. The keypad can be folded away, leaving only the display row, and the sizes are
 * scaled to the screen's DPI. RechnerZeigen either starts a system calculator or shows one shared
 * instance of this window, whose place is restored from the settings file and stored back in it.
 */
#include "ui/shell/f_rechner.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "ui/shell/fensterplatz.h"

namespace tessavo::ui {
namespace {

constexpr const char* kAbschnitt = "Rechner";

}  // namespace

TRechnerDlg::TRechnerDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("RechnerDlg"));
  setWindowTitle(QStringLiteral("Rechner"));
  setAttribute(Qt::WA_DeleteOnClose);

  // Sizes scale with logical DPI: at 144 dpi, s = 1.5 gives a width of 255, a small height of 83
  // and a large height of 360.
  const qreal s = (screen() ? screen()->logicalDotsPerInchX() : 96.0) / 96.0;
  breite_ = int(std::lround(170 * s));
  klein_ = int(std::lround(55 * s));
  gross_ = int(std::lround(240 * s));

  resultLabel_ = new QLabel(QStringLiteral("0"), this);
  resultLabel_->setObjectName(QStringLiteral("resultLabel"));
  resultLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  resultLabel_->setFrameShape(QFrame::Panel);
  resultLabel_->setFrameShadow(QFrame::Sunken);
  resultLabel_->setStyleSheet(QStringLiteral("background: white; padding: 2px 4px;"));
  QFont f = resultLabel_->font();
  f.setBold(true);
  resultLabel_->setFont(f);

  grossKleinBtn_ = new QToolButton(this);
  grossKleinBtn_->setObjectName(QStringLiteral("Gross_kleinBtn"));
  grossKleinBtn_->setToolTip(QStringLiteral("Rechnerfenster verkleinern/ vergrößern"));
  grossKleinBtn_->setArrowType(Qt::UpArrow);
  grossKleinBtn_->setFocusPolicy(Qt::NoFocus);
  auto* oben = new QHBoxLayout;
  oben->addWidget(resultLabel_, 1);
  oben->addWidget(grossKleinBtn_);

  tasten_ = new QWidget(this);
  auto* raster = new QGridLayout(tasten_);
  raster->setContentsMargins(0, 0, 0, 0);
  raster->setSpacing(3);
  struct Knopf {
    const char* text;
    char taste;
    int zeile, spalte;
  };
  // '#' is the key code of the sign button; "=" spans two rows and "0" spans two columns.
  static constexpr Knopf kKnoepfe[] = {
      {"C", 'C', 0, 0}, {"±", '#', 0, 1}, {"/", '/', 0, 2}, {"*", '*', 0, 3}, {"7", '7', 1, 0}, {"8", '8', 1, 1},
      {"9", '9', 1, 2}, {"--", '-', 1, 3}, {"4", '4', 2, 0}, {"5", '5', 2, 1}, {"6", '6', 2, 2}, {"+", '+', 2, 3},
      {"1", '1', 3, 0}, {"2", '2', 3, 1}, {"3", '3', 3, 2}, {"=", '=', 3, 3}, {"0", '0', 4, 0}, {",", ',', 4, 2},
  };
  for (const Knopf& k : kKnoepfe) {
    auto* b = new QPushButton(QString::fromUtf8(k.text), tasten_);
    b->setObjectName(QStringLiteral("Taste_%1").arg(QLatin1Char(k.taste)));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setMinimumSize(8, 8);  // the keys share the small window's width, whatever the style asks
    b->setAutoDefault(false);
    raster->addWidget(b, k.zeile, k.spalte, k.taste == '=' ? 2 : 1, k.taste == '0' ? 2 : 1);
    if (k.taste == '=') gleich_ = b;
    const char taste = k.taste;
    // The focus goes to "=" first, so that Enter repeats "=".
    connect(b, &QPushButton::clicked, this, [this, taste] {
      gleich_->setFocus();
      Taste(taste);
    });
  }
  auto* schliessen = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), tasten_);
  schliessen->setObjectName(QStringLiteral("AbbruchBtn"));
  schliessen->setToolTip(QStringLiteral("Rechner schließen"));
  schliessen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  schliessen->setAutoDefault(false);
  raster->addWidget(schliessen, 5, 0, 1, 4);
  connect(schliessen, &QPushButton::clicked, this, &QDialog::close);

  auto* aussen = new QVBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addLayout(oben);
  aussen->addWidget(tasten_, 1);
  connect(grossKleinBtn_, &QToolButton::clicked, this, &TRechnerDlg::GroesseWechseln);

  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  int breite = ini.ReadInteger(kAbschnitt, "Breite", breite_);
  int hoehe = ini.ReadInteger(kAbschnitt, "Hoehe", gross_);
  if (breite != breite_) {  // another screen resolution: the sizes of this one
    breite = breite_;
    hoehe = gross_;
  }
  move(ini.ReadInteger(kAbschnitt, "x", 5), ini.ReadInteger(kAbschnitt, "y", 5));
  resize(breite, hoehe);
}

bool TRechnerDlg::Gross() const { return tasten_->isVisible(); }

bool TRechnerDlg::Taste(char taste) {
  // Keys that rechner_ rejects change nothing and return false, so keyPressEvent can pass them on.
  if (!rechner_.Taste(taste)) return false;
  resultLabel_->setText(QString::fromStdString(rechner_.Anzeige()));
  if (rechner_.Piepen()) QApplication::beep();
  // Every accepted key leaves the current display on the clipboard.
  if (!resultLabel_->text().isEmpty()) QApplication::clipboard()->setText(resultLabel_->text());
  return true;
}

void TRechnerDlg::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Backspace: Taste('\b'); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter on a focused key presses it; the focus normally rests on "=".
      if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
      return;
    default: break;
  }
  if (text.size() == 1) {
    const QChar c = text.front();
    // The locale's decimal point, for example '.', is fed to the calculator as ',', its comma key.
    if (c == QLocale().decimalPoint().front() && Taste(',')) return;
    // Other ASCII characters go to rechner_ unchanged; anything it rejects falls through to
    // QDialog.
    if (c.unicode() < 128 && Taste(char(c.unicode()))) return;
  }
  QDialog::keyPressEvent(e);
}

void TRechnerDlg::GroesseWechseln() {
  const bool gross = !Gross();
  // Folding hides the keypad and shrinks the window to the display row; the arrow points up while
  // the window is large and down while it is small.
  tasten_->setVisible(gross);
  resize(width(), gross ? gross_ : klein_);
  grossKleinBtn_->setArrowType(gross ? Qt::UpArrow : Qt::DownArrow);
  gleich_->setFocus();
}

void TRechnerDlg::Anpassen() {
  // When the keypad is visible, any height above the small one is set back to exactly the large
  // height on showing or on activation.
  if (height() > klein_ && Gross()) resize(width(), gross_);
  gleich_->setFocus();
}

void TRechnerDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Anpassen();
}

void TRechnerDlg::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Anpassen();
}

void TRechnerDlg::closeEvent(QCloseEvent* e) {
  // The normal state is set first, so the place stored is that of the normal window, not of a
  // minimized or maximized one.
  setWindowState(Qt::WindowNoState);
  IniDatei ini;
  if (ini.Load(EinstellungsDatei())) {
    FensterPlatzSchreiben(ini, kAbschnitt, *this);
    (void)ini.Save(EinstellungsDatei());  // the place is a convenience: a failure is not worth a message
  }
  QDialog::closeEvent(e);
}

void RechnerZeigen(bool systemRechner, QWidget* hauptfenster) {
  if (systemRechner) {
    // Fixed program names, looked up on PATH; nothing of the user's goes into the command.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
      const QString pfad = QStandardPaths::findExecutable(QLatin1String(name));
      // The first program found that starts ends the call; if none does, the built-in window is
      // shown.
      if (!pfad.isEmpty() && QProcess::startDetached(pfad, {})) return;
    }
  }
  // One window for the whole run. The QPointer becomes null when WA_DeleteOnClose deletes a closed
  // window, so the next call creates a new one.
  static QPointer<TRechnerDlg> rechner;
  if (!rechner) rechner = new TRechnerDlg(hauptfenster);
  rechner->show();
  rechner->raise();
  rechner->activateWindow();
}

}  // namespace tessavo::ui
