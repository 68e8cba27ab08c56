// The notes window driven like a user: a note through the dialog (OK only with a keyword),
// edited, copied with a new id, deleted after the question; every change reported.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/tools/notizen.h"
#include "support/antworten.h"
#include "support/fenster.h"
#include "ui/shell/f_notizen.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;
using test::Feld;
using test::MitDialogen;
using test::Tippen;

// The fixed value the window receives as today's date. A new note's date edit shows it, and the
// note stores it unchanged.
constexpr double kHeute = 45500;  // 27.07.2024

class NotizenTest : public QObject {
  Q_OBJECT

  test::Antworten antworten_;

 private slots:
  // One answerer serves the whole case and is never reset, so the recorded questions accumulate
  // and the test reads only back().
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() { SetzeAntworter(nullptr); }

  void newEditCopyAndDeleteANote() {
    // The window edits this vector in place; the checks read the notes directly from it.
    std::vector<notiztyp> notizen;
    int geaendert = 0;
    // The third callback counts change reports. Insert, edit, copy and the confirmed delete each
    // add one, for 4 at the end.
    auto* f = new TNotizenDlg(notizen, [] { return kHeute; }, [&] { ++geaendert; }, nullptr);
    f->show();
    // With no notes in the list, there is nothing to edit.
    QVERIFY(!Feld<QPushButton>(*f, "BearbeitenBtn")->isEnabled());

    test::DialogLauf lauf = MitDialogen<TNotizDatenDlg>(
        {[](TNotizDatenDlg& d) {
          auto* ok = Feld<QPushButton>(d, "OKBtn");
          QVERIFY(!ok->isEnabled());  // no keyword yet
          QCOMPARE(Feld<QLineEdit>(d, "DatumEdit")->text(), QStringLiteral("27.07.2024"));
          Tippen(d, "BetreffEdit", "Finanzamt");
          QVERIFY(ok->isEnabled());
          // The plain-text "\n" is stored as "\r\n", as the check on erste.text shows.
          Feld<QPlainTextEdit>(d, "TextEdit")->setPlainText(QStringLiteral("Frist\nverlängern"));
          Feld<QCheckBox>(d, "WichtigCBox")->setChecked(true);
          QTest::mouseClick(ok, Qt::LeftButton);
        }},
        [&] { QTest::mouseClick(Feld<QPushButton>(*f, "EinfgBtn"), Qt::LeftButton); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(notizen.size(), std::size_t(1));
    const notiztyp erste = notizen[0];
    QVERIFY(erste.id >= kNotizIdErste && erste.id < kNotizIdErste + kNotizIdAnzahl);
    QCOMPARE(erste.stichwort, std::string("Finanzamt"));
    QCOMPARE(erste.text, std::string("Frist\r\nverlängern"));
    QCOMPARE(erste.wichtig, 1);
    QCOMPARE(erste.datum, kHeute);
    QCOMPARE(f->Liste()->currentItem()->text(), QStringLiteral("Finanzamt"));
    QCOMPARE(Feld<QLabel>(*f, "DatumLabel")->text(), QStringLiteral("27.07.2024"));
    QVERIFY(Feld<QLabel>(*f, "WichtigImage")->isVisible());
    QCOMPARE(geaendert, 1);

    // Edit: done, and a cleared keyword cannot be confirmed.
    lauf = MitDialogen<TNotizDatenDlg>(
        {[](TNotizDatenDlg& d) {
          Tippen(d, "BetreffEdit", "");
          QVERIFY(!Feld<QPushButton>(d, "OKBtn")->isEnabled());
          Tippen(d, "BetreffEdit", "Finanzamt erledigt");
          // Choosing the second radio button sets the note's status to 1.
          d.findChildren<QRadioButton*>()[1]->setChecked(true);
          QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        }},
        [&] { QTest::keyClick(f->Liste(), Qt::Key_Return); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(notizen[0].status, 1);
    // Editing keeps the note's id, while the copy below gets a new one.
    QCOMPARE(notizen[0].id, erste.id);

    // Copy: a new id, the rest kept.
    lauf = MitDialogen<TNotizDatenDlg>(
        {[](TNotizDatenDlg& d) { QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton); }},
        [&] { f->KopierenClick(); });
    QCOMPARE(notizen.size(), std::size_t(2));
    QVERIFY(notizen[1].id != notizen[0].id);
    QCOMPARE(notizen[1].stichwort, notizen[0].stichwort);
    QCOMPARE(notizen[1].status, 1);
    QCOMPARE(notizen[1].wichtig, 1);
    // The copy becomes the current row, so the deletes below target it.
    QCOMPARE(f->Liste()->currentRow(), 1);

    // Delete: No keeps it, Yes removes it.
    antworten_.ja = kKnopfNein;
    // Delete asks about the current entry, the copy named "Finanzamt erledigt". The No answer
    // keeps it and reports no change.
    QTest::keyClick(f->Liste(), Qt::Key_Delete);
    QCOMPARE(notizen.size(), std::size_t(2));
    QCOMPARE(antworten_.gefragt.back().text, std::string("Soll Eintrag \"Finanzamt erledigt\" wirklich gelöscht werden?"));
    antworten_.ja = kKnopfJa;
    QTest::keyClick(f->Liste(), Qt::Key_Delete);
    QCOMPARE(notizen.size(), std::size_t(1));
    // Insert, edit, copy and the confirmed delete make 4. The refused delete adds nothing.
    QCOMPARE(geaendert, 4);
    f->close();
  }
};

QTEST_MAIN(NotizenTest)
#include "notizen_test.moc"
