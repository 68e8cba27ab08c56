// "Voreinstellungen bearbeiten" run from the main window's command: the pages and what they
// show, Cancel, OK with and without changes, the password page's checks, and the page kept
// in front from one opening to the next.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/shell/f_voreinstellung.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;
using test::Feld;

namespace {

using Schritt = std::function<void(TvoreinstellungDlg&)>;

// Both helpers press the dialog's buttons with a real mouse click, so the connected slots run as
// they would for a user. Their signature matches Schritt, so either can be passed directly as a
// step to Ausfuehren.
void Ok(TvoreinstellungDlg& d) { QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton); }
void Abbrechen(TvoreinstellungDlg& d) { QTest::mouseClick(Feld<QPushButton>(d, "AbbrechenBtn"), Qt::LeftButton); }

}  // namespace

// Each test builds its own window and book through Fenster. init and cleanup set and remove the
// answerer around every test, so message boxes are recorded rather than shown.
class VoreinstellungTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Records each question asked in gefragt and supplies the answers set in ja and sonst.
  test::Antworten antworten_;

  // A book with an expense in Buchungen and one in Vorlagen, and an open password.
  std::unique_ptr<TFormMain> Fenster() {
    // The book is built in memory, saved into the temporary directory and then opened through the
    // main window, so every test works on a document the window has loaded itself.
    Buch b;
    NeuesBuch(b, false);
    b.stammdaten.bezeichnung = "Jahr 2025";
    b.stammdaten.abk = "J25";
    test::BuchBauer bau(b);
    // One expense of 12,34 in the journal and one of 5,00 in the templates; the OK test expects
    // both to come back negated after the sign option is switched.
    bau.Buchung().Nummer(1).Ausgabe().BruttoGenau("12,34").Betrag("12,34");
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Ausgabe().BruttoGenau("5,00").Betrag("5,00");
    const std::string pfad = dir_.filePath("b.qlx").toStdString();
    // qFatal ends the whole run, because no test can mean anything without the saved file.
    if (DateiErgebnis e = Save(b, pfad); !e) qFatal("%s", e.meldung.c_str());
    // The window's settings file is also placed in the temporary directory.
    auto f = std::make_unique<TFormMain>(dir_.filePath("tessavo.ini").toStdString());
    f->show();
    if (!f->Dokument().OpenFile(pfad)) qFatal("book not opened");
    // Set after the load, which is not what is tested here.
    f->OffenesBuch().stammdaten.kennwort = *KennwortKodieren("geheim");
    return f;
  }

  // The action is triggered from the main window, and MitDialogen runs the steps against the
  // dialog it opens. The check fails if any step reported an error or if the dialog did not appear
  // exactly once.
  void Ausfuehren(TFormMain& f, std::vector<Schritt> schritte) {
    const auto lauf = test::MitDialogen<TvoreinstellungDlg>(
        std::move(schritte), [&] { f.Aktion("StammVoreinstellungAction")->trigger(); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(lauf.gezeigt, 1);
  }

 private slots:
  // Runs before each test and clears earlier questions. Every question is answered with OK, so a
  // check that asks never blocks the run.
  void init() {
    antworten_.gefragt.clear();
    antworten_.ja = antworten_.sonst = kKnopfOk;
    SetzeAntworter(antworten_.Frage());
  }
  void cleanup() { SetzeAntworter(nullptr); }

  void pagesShowTheMasterDataAndTheProtectionButNoPassword() {
    auto f = Fenster();
    QVERIFY(f->Aktion("StammVoreinstellungAction")->isEnabled());
    Ausfuehren(*f, {[](TvoreinstellungDlg& d) {
      QCOMPARE(d.windowTitle(), QString("Voreinstellungen bearbeiten"));
      QTabWidget* seiten = d.Seiten();
      // Four pages in this order; index 3, Dateischutz, is the page the password tests expect to
      // land on.
      QCOMPARE(seiten->count(), 4);
      QStringList titel;
      for (int i = 0; i < 4; ++i) titel << seiten->tabText(i);
      QCOMPARE(titel, QStringList({"Allgemein", "Währung", "Buchen", "Dateischutz"}));
      QCOMPARE(Feld<QLineEdit>(d, "BezeichnungEdit")->text(), QString("Jahr 2025"));
      QCOMPARE(Feld<QLineEdit>(d, "AbkEdit")->maxLength(), 10);
      QCOMPARE(Feld<QComboBox>(d, "WaehrungCombo")->currentText(), QString("EUR"));
      QVERIFY(Feld<QRadioButton>(d, "Dezimal2RBtn")->isChecked());
      QVERIFY(Feld<QCheckBox>(d, "VorzeichenChBox")->isChecked());
      QVERIFY(Feld<QRadioButton>(d, "OeffnenRBtn")->isChecked());
      auto* kennwort = Feld<QLineEdit>(d, "KennwortEdit");
      QCOMPARE(kennwort->text(), QString());
      QCOMPARE(Feld<QLineEdit>(d, "WiederholungEdit")->text(), QString());
      // At most 8 characters; the password test types nine to show the cut.
      QCOMPARE(kennwort->maxLength(), 8);
      QCOMPARE(kennwort->echoMode(), QLineEdit::Password);
      QVERIFY(kennwort->isEnabled());
      // Choosing no password disables the password field.
      Feld<QRadioButton>(d, "OhneRBtn")->click();
      QVERIFY(!kennwort->isEnabled());
      Abbrechen(d);
    }});
  }

  void cancelAfterEditingEveryPageChangesNothing() {
    auto f = Fenster();
    // A copy is taken before the dialog opens, and Modified is reset so that any marking done by
    // the dialog would show.
    const stammdatentyp vorher = f->OffenesBuch().stammdaten;
    f->Dokument().Modified = false;
    Ausfuehren(*f, {[](TvoreinstellungDlg& d) {
      test::Tippen(d, "BezeichnungEdit", "Anders");
      test::Tippen(d, "WaehrungCombo", "CHF");
      Feld<QRadioButton>(d, "Dezimal0RBtn")->click();
      Feld<QCheckBox>(d, "VorzeichenChBox")->click();
      Feld<QRadioButton>(d, "OhneRBtn")->click();
      Abbrechen(d);
    }});
    const stammdatentyp& s = f->OffenesBuch().stammdaten;
    QCOMPARE(s.bezeichnung, vorher.bezeichnung);
    QCOMPARE(s.waehrung, vorher.waehrung);
    QCOMPARE(s.dezimalstellen, vorher.dezimalstellen);
    QCOMPARE(s.ausgabenVorzeichen, vorher.ausgabenVorzeichen);
    QCOMPARE(s.kennwort, vorher.kennwort);
    // The sign switch was not applied to the journal either, because the expense still reads 12,34
    // without a minus.
    QCOMPARE(f->OffenesBuch().buchungen[0].bruttoGenau(), std::string("12,34"));
    QVERIFY(!f->Dokument().Modified);
  }

  void okWithoutChangeMarksTheBookChangedAndKeepsThePassword() {
    auto f = Fenster();
    const std::string kennwort = f->OffenesBuch().stammdaten.kennwort;
    f->Dokument().Modified = false;
    // OK with nothing edited still marks the book modified, but it keeps the encoded password and
    // asks no question.
    Ausfuehren(*f, {Ok});
    QVERIFY(f->Dokument().Modified);
    QCOMPARE(f->OffenesBuch().stammdaten.kennwort, kennwort);
    QVERIFY(antworten_.gefragt.empty());
  }

  void okTurnsExpensesAndShowsTheNewNamesAtOnce() {
    auto f = Fenster();
    const std::string kennwort = f->OffenesBuch().stammdaten.kennwort;
    Ausfuehren(*f, {[](TvoreinstellungDlg& d) {
      test::Tippen(d, "BezeichnungEdit", "Jahr 2026");
      test::Tippen(d, "AbkEdit", "J26");
      test::Tippen(d, "WaehrungCombo", "CHF");
      // The box starts checked (see the pages test), so one click turns it off. After OK,
      // ausgabenVorzeichen is 1 and every expense in both collections is negated.
      Feld<QCheckBox>(d, "VorzeichenChBox")->click();
      Ok(d);
    }});
    const Buch& b = f->OffenesBuch();
    QCOMPARE(b.stammdaten.waehrung, std::string("CHF"));
    QCOMPARE(b.stammdaten.ausgabenVorzeichen, 1);
    QCOMPARE(b.buchungen[0].bruttoGenau(), std::string("-12,34"));
    QCOMPARE(b.vorlagen[0].bruttoGenau(), std::string("-5,00"));
    QCOMPARE(b.stammdaten.kennwort, kennwort);
    // The title and the status bar show the new abbreviation and name without reopening the book.
    QVERIFY(f->windowTitle().contains("J26"));
    bool bezeichnung = false;
    // Every label in the status bar is scanned, because none is looked up by name.
    for (QLabel* l : f->statusBar()->findChildren<QLabel*>()) bezeichnung |= l->text() == "Jahr 2026";
    QVERIFY(bezeichnung);
    // The journal in front was refreshed now; the templates were not marked.
    QVERIFY(!f->Veraltet().Veraltet(Ansicht::Buchungsliste));
    // The Gvr view is left marked stale, to be rebuilt later.
    QVERIFY(f->Veraltet().Veraltet(Ansicht::Gvr));
    QVERIFY(!f->Veraltet().Veraltet(Ansicht::Vorlagen));
  }

  void passwordChecksKeepTheDialogOpenOnTheirPage() {
    auto f = Fenster();
    Ausfuehren(*f, {[&](TvoreinstellungDlg& d) {
      // The test starts on page 0 to show that a failed check brings page 3 to the front and
      // focuses the field at fault.
      d.Seiten()->setCurrentIndex(0);
      Feld<QRadioButton>(d, "SchreibschutzRBtn")->click();
      Ok(d);
      QVERIFY(d.isVisible());
      // gefragt.back() is the most recent message shown.
      QCOMPARE(antworten_.gefragt.back().text, std::string("Kein Kennwort eingegeben!"));
      QCOMPARE(d.Seiten()->currentIndex(), 3);
      QCOMPARE(QApplication::focusWidget(), Feld<QLineEdit>(d, "KennwortEdit"));

      test::Tippen(d, "KennwortEdit", "123456789");  // the ninth is not taken
      QCOMPARE(Feld<QLineEdit>(d, "KennwortEdit")->text(), QString("12345678"));
      // Seven characters against eight, so the two fields differ.
      test::Tippen(d, "WiederholungEdit", "1234567");
      // Leaving page 3 again shows that the mismatch check also returns there, this time focusing
      // the repeat field.
      d.Seiten()->setCurrentIndex(1);
      Ok(d);
      QVERIFY(d.isVisible());
      QCOMPARE(antworten_.gefragt.back().text, std::string("Kennwort und Wiederholung sind nicht identisch!"));
      QCOMPARE(d.Seiten()->currentIndex(), 3);
      QCOMPARE(QApplication::focusWidget(), Feld<QLineEdit>(d, "WiederholungEdit"));

      test::Tippen(d, "WiederholungEdit", "12345678");
      Ok(d);
    }});
    // Exactly two messages, so the third OK passed both checks.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(2));
    const stammdatentyp& s = f->OffenesBuch().stammdaten;
    // Choosing write protection clears the open password ("geheim" in Fenster) and stores the
    // typed one, encoded, as schreibschutzKennwort.
    QCOMPARE(s.kennwort, std::string());
    QCOMPARE(KennwortDekodieren(s.schreibschutzKennwort), std::string("12345678"));

    // "&Ohne Kennwort" chosen and accepted clears both; the page stays in front next time.
    Ausfuehren(*f, {[](TvoreinstellungDlg& d) {
      // The second opening starts on page 3, the page in front when OK closed the dialog last
      // time. The stored password is not shown back.
      QCOMPARE(d.Seiten()->currentIndex(), 3);
      QVERIFY(Feld<QRadioButton>(d, "SchreibschutzRBtn")->isChecked());
      QCOMPARE(Feld<QLineEdit>(d, "KennwortEdit")->text(), QString());
      Feld<QRadioButton>(d, "OhneRBtn")->click();
      Ok(d);
    }});
    QCOMPARE(f->OffenesBuch().stammdaten.kennwort, std::string());
    QCOMPARE(f->OffenesBuch().stammdaten.schreibschutzKennwort, std::string());
  }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(VoreinstellungTest)
#include "voreinstellung_test.moc"
