// The welcome dialog's choices and keys, and the start-up windows' fixed texts.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/shell/info.h"
#include "ui/shell/programmsymbol.h"
#include "ui/shell/titelbild.h"
#include "ui/shell/willkommen.h"

using namespace tessavo::ui;

// Registers WillkommenWahl with Qt's metatype system so it can serve as a column type in the QTest
// data tables and in QFETCH below.
Q_DECLARE_METATYPE(tessavo::ui::WillkommenWahl)

namespace {

// A non-empty last-file path; the dialog is expected to show only its file name in the label and
// the full path in the label's tooltip.
const QString kLetzte = QStringLiteral("/home/anna/Buchhaltung/verein-2024.qlx");

// Runs the dialog modally; once it is up, `handeln` answers it.
WillkommenErgebnis Bedienen(const QString& letzteDatei, const std::function<void(TWillkommenDlg*)>& handeln) {
  // WillkommenZeigen blocks in the dialog's modal loop, so this 5 ms timer fires from inside that
  // loop and reaches the dialog while it is open.
  QTimer suche;
  suche.setInterval(5);
  QObject::connect(&suche, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<TWillkommenDlg*>(QApplication::activeModalWidget());
    // Ticks that come before the dialog is the visible active modal widget just return and wait
    // for the next tick.
    if (!dlg || !dlg->isVisible()) return;
    // The timer stops before handeln runs, so a tick during handeln's own event processing (its
    // waits) cannot call it a second time.
    suche.stop();
    handeln(dlg);
    // If handeln left the dialog open, for example after a click on a disabled button, a queued
    // reject still ends the modal loop, so the test gets a result instead of hanging.
    if (dlg->isVisible()) QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
  });
  suche.start();
  return WillkommenZeigen(letzteDatei);
}

}  // namespace

class WillkommenTest : public QObject {
  Q_OBJECT

 private slots:
  void showsItsTexts() {
    TWillkommenDlg dlg(kLetzte);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Willkommen"));
    QCOMPARE(dlg.NeuBtn->text(), QStringLiteral("&Neue Datei anlegen"));
    QCOMPARE(dlg.LetzteBtn->text(), QStringLiteral("&Letzte Datei öffnen"));
    QCOMPARE(dlg.OeffnenBtn->text(), QStringLiteral("&Vorhandene Datei öffnen"));
    QCOMPARE(dlg.AbbrechenBtn->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(dlg.NichtMehrBox->text(), QStringLiteral("&Diesen Dialog nicht mehr anzeigen"));
  }

  // This is the state keys() relies on: with no path, Return hits the default new-file button, and
  // with a path it hits the last-file button.
  void lastFileButtonFollowsTheKnownFile() {
    TWillkommenDlg ohne{QString()};
    ohne.show();
    QVERIFY(!ohne.LetzteBtn->isEnabled());
    QVERIFY(!ohne.LetzteDateiLabel->isVisible());
    QVERIFY(ohne.NeuBtn->isDefault());

    TWillkommenDlg mit(kLetzte);
    mit.show();
    QVERIFY(mit.LetzteBtn->isEnabled());
    QVERIFY(mit.LetzteDateiLabel->isVisible());
    QVERIFY(mit.LetzteDateiLabel->text().contains(QStringLiteral("verein-2024.qlx")));
    QCOMPARE(mit.LetzteDateiLabel->toolTip(), kLetzte);
    QVERIFY(mit.LetzteBtn->isDefault());
  }

  // Each button is found by its object name. A name that matches nothing gets no click, and
  // Bedienen's reject then yields Abbrechen. The last row expects nichtMehrAnzeigen to be true
  // even on cancel.
  void eachButtonGivesItsChoice_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("haken");
    QTest::addColumn<WillkommenWahl>("wahl");
    QTest::newRow("new") << "NeuBtn" << false << WillkommenWahl::Neu;
    QTest::newRow("last") << "LetzteBtn" << false << WillkommenWahl::Letzte;
    QTest::newRow("open ticked") << "OeffnenBtn" << true << WillkommenWahl::Oeffnen;
    QTest::newRow("cancel ticked still switches the dialog off") << "AbbrechenBtn" << true
                                                                 << WillkommenWahl::Abbrechen;
  }
  void eachButtonGivesItsChoice() {
    QFETCH(QString, knopf);
    QFETCH(bool, haken);
    QFETCH(WillkommenWahl, wahl);
    const WillkommenErgebnis e = Bedienen(kLetzte, [&](TWillkommenDlg* dlg) {
      // The box is ticked before the button click, so the closing click reports the box's state.
      if (haken) QTest::mouseClick(dlg->NichtMehrBox, Qt::LeftButton);
      if (auto* b = dlg->findChild<QPushButton*>(knopf)) QTest::mouseClick(b, Qt::LeftButton);
    });
    QCOMPARE(e.wahl, wahl);
    QCOMPARE(e.nichtMehrAnzeigen, haken);
  }

  void keys_data() {
    QTest::addColumn<QString>("letzte");
    QTest::addColumn<int>("taste");
    QTest::addColumn<WillkommenWahl>("wahl");
    QTest::newRow("esc cancels") << kLetzte << int(Qt::Key_Escape) << WillkommenWahl::Abbrechen;
    QTest::newRow("enter opens the last file") << kLetzte << int(Qt::Key_Return) << WillkommenWahl::Letzte;
    QTest::newRow("enter without a last file starts a new one") << QString() << int(Qt::Key_Return)
                                                                << WillkommenWahl::Neu;
  }
  void keys() {
    QFETCH(QString, letzte);
    QFETCH(int, taste);
    QFETCH(WillkommenWahl, wahl);
    const WillkommenErgebnis e = Bedienen(letzte, [&](TWillkommenDlg* dlg) { QTest::keyClick(dlg, Qt::Key(taste)); });
    QCOMPARE(e.wahl, wahl);
    QVERIFY(!e.nichtMehrAnzeigen);
  }

  // Both runs pass an empty path, so the last-file button is disabled. Alt+V is expected to give
  // Oeffnen. Alt+L is expected to do nothing, so Bedienen's queued reject yields Abbrechen.
  void acceleratorsChooseButDisabledLastFileCannotBeChosen() {
    // Shortcuts reach only the active window, and press their button animated.
    const auto mitKuerzel = [](Qt::Key taste) {
      return [taste](TWillkommenDlg* dlg) {
        dlg->activateWindow();
        // If the window never becomes active, handeln returns at once and the dialog is rejected,
        // so the check fails rather than hangs.
        if (!QTest::qWaitForWindowActive(dlg)) return;
        QTest::mouseClick(dlg->LetzteBtn, Qt::LeftButton);  // ignored while disabled
        QTest::keyClick(dlg, taste, Qt::AltModifier);
        // The animated press closes the dialog only after a short delay, so this waits up to 500
        // ms. The boolean is dropped because the returned wahl is what gets checked.
        static_cast<void>(QTest::qWaitFor([dlg] { return !dlg->isVisible(); }, 500));
      };
    };
    QCOMPARE(Bedienen(QString(), mitKuerzel(Qt::Key_V)).wahl, WillkommenWahl::Oeffnen);
    QCOMPARE(Bedienen(QString(), mitKuerzel(Qt::Key_L)).wahl, WillkommenWahl::Abbrechen);
  }

  void splashShowsVersionAndMovesItsProgress() {
    TTitelbild titel;
    QCOMPARE(titel.TitelLabel->text(), QStringLiteral("Tessavo"));
    QCOMPARE(titel.VersionLabel->text(), QStringLiteral("Version 1.8"));
    QVERIFY(!titel.UntertitelLabel->text().isEmpty());
    QCOMPARE(titel.Fortschritt(), 0);
    titel.show();
    for (int p : {20, 40, 60, 80, 100}) {
      titel.SetzeFortschritt(p);
      QCOMPARE(titel.Fortschritt(), p);
    }
  }

  void aboutBoxShowsNameSubtitleAndVersion() {
    TInfoDlg info;
    QCOMPARE(info.NameLabel->text(), QStringLiteral("Tessavo"));
    QCOMPARE(info.UntertitelLabel->text(), ProgrammUntertitel());
    QCOMPARE(info.VersionLabel->text(), QStringLiteral("Version 1.8"));
  }

  void programIconIsDrawnAtEverySize() {
    const QIcon symbol = ProgrammSymbol();
    for (int groesse : {16, 32, 48, 256}) {
      // For size 32, the pixel at (16,16) must have alpha 255 and the pixel at (0,0) alpha 0.
      const QImage bild = symbol.pixmap(groesse).toImage();
      QCOMPARE(bild.width(), groesse);
      // Opaque in the middle, transparent in the corner.
      QCOMPARE(qAlpha(bild.pixel(groesse / 2, groesse / 2)), 255);
      QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
    }
  }
};

// QTEST_MAIN supplies the QApplication that the widgets need and runs every private slot. The moc
// include provides the meta code for a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(WillkommenTest)
#include "willkommen_test.moc"
