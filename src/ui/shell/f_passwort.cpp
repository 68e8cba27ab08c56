/*
 * Asks for a book's open or write-protect password in a dialog with a fixed layout, and checks the
 * entry against the stored value with KennwortRichtig. KennwortFragen runs the dialog modally. OK
 * with a right entry accepts, a wrong entry shows a message and leaves the dialog open for another
 * try, and cancel rejects. ArtDaten supplies the texts and the cancel button's size and place for
 * each kind of password.
 */
#include "ui/shell/f_passwort.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "core/model/records.h"
#include "core/persistence/kennwort.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Fixed pixel layout; only the width may grow to fit a long hint.
constexpr int kBreite = 345;
constexpr int kHoehe = 150;
constexpr int kKnopfOben = 108;
constexpr int kKnopfHoehe = 28;
constexpr int kOkBreite = 80;

struct ArtTexte {
  const char* hinweis;
  const char* abbruch;
  int abbruchBreite;
  int abbruchLinks;
};

ArtTexte ArtDaten(KennwortArt art) {
  // The OK button is placed 90 to the left of the cancel button: x = 120 for the open password, x
  // = 60 next to the wider write-protect button.
  if (art == KennwortArt::Oeffnen) return {"Bitte geben Sie das Dateikennwort ein!", "Abbruch", 80, 210};
  return {"Bitte geben Sie das Schreibschutzkennwort ein!", "&Schreibgeschützt öffnen", 180, 150};
}

}  // namespace

TPasswortDlg::TPasswortDlg(KennwortArt art, const std::string& gespeichert, const std::string& pfad,
                           QWidget* parent)
    : QDialog(parent), art_(art), gespeichert_(gespeichert) {
  const ArtTexte a = ArtDaten(art);
  setWindowTitle(QStringLiteral("Kennwort-Abfrage"));
  QFont fett = font();
  fett.setBold(true);
  setFont(fett);
  // The buttons stand where they always do; the hint, in the system's font, may need more room.
  const QString hinweis = QString::fromUtf8(a.hinweis);
  // The hint's width plus 15 on each side, but at least 345.
  const int breite = std::max(kBreite, fontMetrics().horizontalAdvance(hinweis) + 30);
  setFixedSize(breite, kHoehe);

  HinweisLabel = new QLabel(hinweis, this);
  HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
  HinweisLabel->setGeometry(15, 12, breite - 30, 20);
  // A long name is shortened in the middle; the tooltip has it whole.
  const QString name = QFileInfo(QString::fromStdString(pfad)).fileName().toUpper();
  DateiLabel = new QLabel(fontMetrics().elidedText(name, Qt::ElideMiddle, breite - 30), this);
  DateiLabel->setObjectName(QStringLiteral("DateiLabel"));
  DateiLabel->setTextFormat(Qt::PlainText);
  DateiLabel->setToolTip(name);
  DateiLabel->setGeometry(15, 38, breite - 30, 20);

  PasswortEdit = new QLineEdit(this);
  PasswortEdit->setObjectName(QStringLiteral("PasswortEdit"));
  PasswortEdit->setMaxLength(int(kKennwortLaenge));
  PasswortEdit->setEchoMode(QLineEdit::Password);
  // One "*" per character, whatever the style's own mask character is.
  PasswortEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  PasswortEdit->setGeometry(100, 68, 130, 24);
  PasswortLabel = new QLabel(QStringLiteral("&Paßwort"), this);
  PasswortLabel->setBuddy(PasswortEdit);
  PasswortLabel->setGeometry(15, 70, 80, 20);

  AbbruchBtn = new QPushButton(QString::fromUtf8(a.abbruch), this);
  AbbruchBtn->setObjectName(QStringLiteral("AbbruchBtn"));
  AbbruchBtn->setGeometry(a.abbruchLinks, kKnopfOben, a.abbruchBreite, kKnopfHoehe);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(a.abbruchLinks - kOkBreite - 10, kKnopfOben, kOkBreite, kKnopfHoehe);
  OKBtn->setDefault(true);
  setTabOrder(PasswortEdit, OKBtn);
  setTabOrder(OKBtn, AbbruchBtn);

  connect(OKBtn, &QPushButton::clicked, this, &TPasswortDlg::OkBtnClick);
  // The button, Esc and closing the window all end in reject().
  connect(AbbruchBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswortDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred on the current screen and cleared each time it is shown, so a dialog shown again never
  // displays an earlier entry.
  if (QScreen* schirm = screen()) move(schirm->availableGeometry().center() - rect().center());
  PasswortEdit->clear();
  PasswortEdit->setFocus();
}

void TPasswortDlg::OkBtnClick() {
  // Compares the typed text with the stored value; the dialog stays open until the entry matches
  // or the user cancels.
  if (KennwortRichtig(PasswortEdit->text().toStdString(), gespeichert_)) {
    accept();
    return;
  }
  Melden(MeldungsArt::Information, QStringLiteral("Kennwort falsch.\rEingabe wiederholen!"), kKnopfOk, this);
  PasswortEdit->selectAll();
  PasswortEdit->setFocus();
}

// Returns true only when the dialog was accepted, and OkBtnClick accepts only a right password.
bool KennwortFragen(KennwortArt art, const std::string& gespeichert, const std::string& pfad, QWidget* eltern) {
  TPasswortDlg dlg(art, gespeichert, pfad, eltern);
  if (dlg.exec() == QDialog::Accepted) return true;
  // Cancelling the write-protect password returns false without a message.
  if (art == KennwortArt::Oeffnen)
    Melden(MeldungsArt::Information, QStringLiteral("Öffnen der Datei abgebrochen!"), kKnopfOk, eltern);
  return false;
}

}  // namespace tessavo::ui
