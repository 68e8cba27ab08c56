// The calculator window driven by keys and buttons: the display, the clipboard after every key,
// the small and the large size, and the place kept in the settings file.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "support/fenster.h"
#include "ui/shell/f_rechner.h"

using namespace tessavo;
using namespace tessavo::ui;
using test::Feld;

class RechnerTest : public QObject {
  Q_OBJECT

 private slots:
  // One window is driven through its whole life, so each step starts from the display the step
  // before left behind; results show a comma as decimal separator and two decimals.
  void keysAndButtonsReachTheDisplayAndTheClipboard() {
    auto* r = new TRechnerDlg;
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    auto* anzeige = Feld<QLabel>(*r, "resultLabel");
    // The keys are typed into the window itself, and 2+3*4 must give 14 rather than (2+3)*4 = 20,
    // so multiplication binds first; the result also lands on the clipboard.
    QTest::keyClicks(r, "2+3*4=");
    QCOMPARE(anzeige->text(), QStringLiteral("14,00"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("14,00"));
    // Backspace removes the last character of the shown result, so "14,00" becomes "14,0".
    QTest::keyClick(r, Qt::Key_Backspace);
    QCOMPARE(anzeige->text(), QStringLiteral("14,0"));
    QTest::mouseClick(Feld<QPushButton>(*r, "Taste_C"), Qt::LeftButton);
    QCOMPARE(anzeige->text(), QStringLiteral("0"));
    QTest::mouseClick(Feld<QPushButton>(*r, "Taste_7"), Qt::LeftButton);
    QTest::mouseClick(Feld<QPushButton>(*r, "Taste_/"), Qt::LeftButton);
    QTest::keyClick(r, Qt::Key_0);
    QTest::keyClick(r, Qt::Key_Return);  // the focus rests on "="
    // Dividing 7 by 0 shows "Fehler", and that text reaches the clipboard like any other result.
    QCOMPARE(anzeige->text(), QStringLiteral("Fehler"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Fehler"));

    const int gross = r->height();
    // The small size must be lower than the large one, and a second click brings Gross() back.
    QTest::mouseClick(Feld<QToolButton>(*r, "Gross_kleinBtn"), Qt::LeftButton);
    QVERIFY(!r->Gross());
    QVERIFY(r->height() < gross);
    QTest::mouseClick(Feld<QToolButton>(*r, "Gross_kleinBtn"), Qt::LeftButton);
    QVERIFY(r->Gross());

    const int breite = r->width();
    // The QPointer becomes null once the window object is deleted, so the wait below proves that
    // Escape both closes and deletes it; r must not be used after that.
    QPointer<TRechnerDlg> zu(r);
    QTest::keyClick(r, Qt::Key_Escape);
    QTRY_VERIFY(!zu);  // closed and released
    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    // The width measured before closing must be stored under section "Rechner", key "Breite"; the
    // default 0 makes a missing key fail.
    QCOMPARE(ini.ReadInteger("Rechner", "Breite", 0), breite);
  }
};

QTEST_MAIN(RechnerTest)
#include "rechner_test.moc"
