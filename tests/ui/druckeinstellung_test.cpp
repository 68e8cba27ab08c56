// The page settings dialog: every control carries its field there and back, OK writes,
// cancel does not, and texts the book cannot hold are refused.

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "support/antworten.h"
#include "support/fenster.h"
#include "ui/printing/druckerwahl.h"
#include "ui/printing/f_druckeinstellung.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

// Registering the record type lets QTest::addColumn and QFETCH carry a whole druckereinstellungtyp
// per data row.
Q_DECLARE_METATYPE(tessavo::druckereinstellungtyp)

namespace {

// Every field differs from a new entry's default; the footer codes mix extra and alignment.
druckereinstellungtyp Geaendert() {
  druckereinstellungtyp e;
  e.berichtNr = 17;
  e.schriftart = "Times New Roman";
  e.schriftgroesse = 12;
  e.schriftfarbe = 0x00336699;
  e.schriftstil = {true, false, true, true};
  e.randOben = 20;
  e.randUnten = 25;
  e.randLinks = 30;
  e.randRechts = 0;
  e.ausrichtung = 1;
  e.exemplare = 3;
  e.kopfMandant = false;
  e.kopfSeite = false;
  e.kopfDatum = false;
  e.trennlinien = false;
  e.farbigerBetrag = false;
  e.tabellenrahmen = true;
  e.nullwerteAusblenden = true;
  e.fussTextLinks = "Verein für Größe & Co.";
  e.fussTextRechts = "Kasse 5 €";
  // The footer codes are read as tens for the extra and units for the alignment: 21 is extra index
  // 2 with alignment index 1, and 12 is extra index 1 with alignment index 2. The radio button
  // test further down sets them that way.
  e.fussArtLinks = 21;
  e.fussArtRechts = 12;
  e.reserveWert = 2.5L;
  e.reserveFlag = true;
  e.druckDialog = true;
  return e;
}

// Names of the fields in which two records differ; empty when they are equal.
QStringList Unterschiede(const druckereinstellungtyp& a, const druckereinstellungtyp& b) {
  QStringList u;
// Each field is compared with operator==, so std::string, std::array and long double fields need
// no special case. The field's own name, made into a string by #f, is what gets listed.
#define FELD(f) \
  if (!(a.f == b.f)) u << QStringLiteral(#f)
  FELD(berichtNr); FELD(schriftart); FELD(schriftgroesse); FELD(schriftfarbe); FELD(schriftstil);
  FELD(randOben); FELD(randUnten); FELD(randLinks); FELD(randRechts); FELD(ausrichtung);
  FELD(exemplare); FELD(kopfMandant); FELD(kopfSeite); FELD(kopfDatum); FELD(trennlinien);
  FELD(farbigerBetrag); FELD(tabellenrahmen); FELD(nullwerteAusblenden); FELD(fussTextLinks);
  FELD(fussTextRechts); FELD(fussArtLinks); FELD(fussArtRechts); FELD(reserveWert); FELD(reserveFlag);
  FELD(druckDialog);
#undef FELD
  return u;
}

using test::Feld;
using test::WennOffen;

// Finds the group box by object name and returns its radio button at `index`, in child order. It
// returns nullptr when the box is missing, and also when the index is out of range, because
// QList::value then gives a default-constructed pointer.
QRadioButton* Knopf(QWidget* dlg, const char* gruppe, int index) {
  auto* box = dlg->findChild<QGroupBox*>(QLatin1String(gruppe));
  return box ? box->findChildren<QRadioButton*>().value(index) : nullptr;
}

}  // namespace

class DruckEinstellungTest : public QObject {
  Q_OBJECT

  test::Antworten antworten_;  // every message is answered OK

 private slots:
  void init() {
    // Clearing the recorded questions makes each test count only its own messages. Installing the
    // answerer again means no message box ever blocks.
    antworten_.gefragt.clear();
    SetzeAntworter(antworten_.Frage());
  }
  // Removes the answerer so that nothing set by this test stays installed once it has run.
  void cleanup() { SetzeAntworter(nullptr); }

  void showsItsCaptionsAndNotes() {
    TDruckEinstellungDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Seite einrichten"));
    // Each pair is an object name and its expected caption, & mnemonics included, so a renamed
    // control fails at the QVERIFY below.
    const std::pair<const char*, const char*> knoepfe[] = {
        {"HochformatRBtn", "&Hochformat"}, {"QuerformatRBtn", "&Querformat"},
        {"MandantChBox", "&Mandantendaten"}, {"SeiteChBox", "Seiten&zahl"},
        {"DatumChBox", "Dat&um"}, {"NullwerteChBox", "&Nullwerte ausblenden"},
        {"FarbeChBox", "&Farbiger Betragsdruck"}, {"RahmenChBox", "Ta&bellenrahmen"},
        {"LinienChBox", "&Trennlinien"}, {"DruckDlgChBox", "Druckd&ialog vor Ausdruck"},
        {"SchriftBtn", "Schrift..."}, {"DruckerBtn", "Drucker..."},
        {"OKBtn", "OK"}, {"AbbrechenBtn", "Abbrechen"}};
    for (const auto& [name, text] : knoepfe) {
      auto* b = Feld<QAbstractButton>(dlg, name);
      QVERIFY(b);
      QCOMPARE(b->text(), QString::fromUtf8(text));
    }
    QCOMPARE(Feld<QGroupBox>(dlg, "AusrichtungBox")->title(), QStringLiteral("Ausrichtung"));
    QCOMPARE(Feld<QLabel>(dlg, "SchriftHinweisLabel")->text(),
             QStringLiteral("Für saubere Ausdrucke wird  eine Schrift-\ngröße von 10 Punkten empfohlen."));
    QCOMPARE(Feld<QLabel>(dlg, "DruckDlgHinweisLabel")->text(),
             QStringLiteral("Achtung! Bei einigen Systemen kommt es beim Aktivieren des Druckdialogs zu Problemen "
                            "beim Ausdruck. Deaktivieren Sie in diesem Falle diese Option."));
    // OK is the default button, so Enter in the dialog accepts it.
    QVERIFY(Feld<QPushButton>(dlg, "OKBtn")->isDefault());
  }

  void okWithoutChangesKeepsEveryField_data() {
    QTest::addColumn<druckereinstellungtyp>("satz");
    // A default-constructed record checks that the defaults themselves come back unchanged.
    QTest::newRow("defaults") << druckereinstellungtyp{};
    QTest::newRow("every field changed") << Geaendert();
    druckereinstellungtyp ecken = Geaendert();
    ecken.fussArtLinks = 2;
    ecken.fussArtRechts = 20;
    ecken.schriftfarbe = int(0x8000000F);  // a system colour the colour dialog cannot show
    QTest::newRow("extra only, alignment only, system colour") << ecken;
  }
  void okWithoutChangesKeepsEveryField() {
    QFETCH(druckereinstellungtyp, satz);
    TDruckEinstellungDlg dlg;
    druckereinstellungtyp e = satz;
    // The handler is registered before Bearbeiten is called, because Bearbeiten does not return
    // until the dialog has closed. Clicking OK without touching anything must write back exactly
    // what was loaded.
    WennOffen<TDruckEinstellungDlg>([](TDruckEinstellungDlg* d) { Feld<QPushButton>(*d, "OKBtn")->click(); });
    QVERIFY(dlg.Bearbeiten(e));
    // Unterschiede names every differing field, so a failure shows which control lost its value.
    QCOMPARE(Unterschiede(e, satz), QStringList());
  }

  void controlsWriteTheirFields() {
    TDruckEinstellungDlg dlg;
    const druckereinstellungtyp start;
    // Laden fills the controls without showing the dialog, so the clicks below act on the loaded
    // start record.
    dlg.Laden(start);
    Feld<QRadioButton>(dlg, "QuerformatRBtn")->click();
    Feld<QSpinBox>(dlg, "ObenEdit")->setValue(5);
    Feld<QSpinBox>(dlg, "RechtsEdit")->setValue(0);
    Feld<QSpinBox>(dlg, "ExemplarEdit")->setValue(2);
    Feld<QCheckBox>(dlg, "SeiteChBox")->click();
    Feld<QCheckBox>(dlg, "RahmenChBox")->click();
    Feld<QCheckBox>(dlg, "DruckDlgChBox")->click();
    Feld<QLineEdit>(dlg, "fusszeile1Edit")->setText(QStringLiteral("Seite für Prüfer"));
    Knopf(&dlg, "fusszeileZusatz1RBtn", 2)->click();        // Seitenzahl
    Knopf(&dlg, "fusszeileAusrichtung1RBtn", 1)->click();   // zentriert
    Knopf(&dlg, "fusszeileZusatz2RBtn", 1)->click();        // Datum
    Knopf(&dlg, "fusszeileAusrichtung2RBtn", 2)->click();   // rechts

    druckereinstellungtyp e = start;
    // Uebernehmen copies the controls into `e` and returns true when every text can be stored.
    QVERIFY(dlg.Uebernehmen(e));
    druckereinstellungtyp soll = start;
    soll.ausrichtung = 1;
    soll.randOben = 5;
    soll.randRechts = 0;
    soll.exemplare = 2;
    soll.kopfSeite = false;
    soll.tabellenrahmen = true;
    soll.druckDialog = true;
    soll.fussTextLinks = "Seite für Prüfer";
    // Zusatz1 index 2 with Ausrichtung1 index 1 gives 2*10+1 = 21, and Zusatz2 index 1 with
    // Ausrichtung2 index 2 gives 1*10+2 = 12.
    soll.fussArtLinks = 21;
    soll.fussArtRechts = 12;
    QCOMPARE(Unterschiede(e, soll), QStringList());

    // Loading again shows the record, not what was typed before.
    dlg.Laden(Geaendert());
    // Geaendert's right footer code 12 splits into extra index 1 and alignment index 2. These
    // buttons are checked even though different ones were clicked before.
    QVERIFY(Knopf(&dlg, "fusszeileZusatz2RBtn", 1)->isChecked());
    QVERIFY(Knopf(&dlg, "fusszeileAusrichtung2RBtn", 2)->isChecked());
    // The label lists the style words in schriftstil order and leaves out the false ones: {true,
    // false, true, true} gives fett, unterstrichen, durchgestrichen, with no kursiv.
    QCOMPARE(Feld<QLabel>(dlg, "SchriftLabel")->text(),
             QStringLiteral("Times New Roman, 12 pt, fett, unterstrichen, durchgestrichen"));
  }

  void cancelLeavesTheRecord_data() {
    QTest::addColumn<bool>("perTaste");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelLeavesTheRecord() {
    QFETCH(bool, perTaste);
    TDruckEinstellungDlg dlg;
    druckereinstellungtyp e = Geaendert();
    WennOffen<TDruckEinstellungDlg>([perTaste](TDruckEinstellungDlg* d) {
      // Several kinds of control are changed before cancelling, so a cancel that wrote anything
      // back would show up in Unterschiede.
      Feld<QSpinBox>(*d, "LinksEdit")->setValue(44);
      Feld<QCheckBox>(*d, "MandantChBox")->click();
      Feld<QLineEdit>(*d, "fusszeile2Edit")->setText(QStringLiteral("anders"));
      Knopf(d, "fusszeileZusatz1RBtn", 0)->click();
      // Escape is sent to a line edit that has focus, not to the dialog, and it still has to
      // reject the dialog.
      if (perTaste)
        QTest::keyClick(Feld<QLineEdit>(*d, "fusszeile2Edit"), Qt::Key_Escape);
      else
        Feld<QPushButton>(*d, "AbbrechenBtn")->click();
    });
    QVERIFY(!dlg.Bearbeiten(e));
    // After a cancel the record equals Geaendert in every field.
    QCOMPARE(Unterschiede(e, Geaendert()), QStringList());
  }

  void footerTextOutsideTheBookCharsetIsRefused() {
    TDruckEinstellungDlg dlg;
    druckereinstellungtyp e = Geaendert();
    bool offenNachOk = false;
    WennOffen<TDruckEinstellungDlg>([&](TDruckEinstellungDlg* d) {
      Feld<QSpinBox>(*d, "ObenEdit")->setValue(1);
      Feld<QLineEdit>(*d, "fusszeile2Edit")->setText(QStringLiteral("Kasse 中"));
      Feld<QPushButton>(*d, "OKBtn")->click();
      // A refused OK leaves the dialog open. The handler records that and then rejects the dialog
      // itself, so that Bearbeiten returns.
      offenNachOk = d->isVisible();
      d->reject();
    });
    QVERIFY(!dlg.Bearbeiten(e));
    QVERIFY(offenNachOk);
    // Exactly one error is shown. It names the right footer and the refused character's code
    // point.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Fehler);
    const QString text = QString::fromStdString(antworten_.gefragt[0].text);
    QVERIFY2(text.contains(QStringLiteral("rechte Fusszeile")) && text.contains(QStringLiteral("U+4E2D")),
             qPrintable(text));
    // The refused OK also dropped the top margin change, so nothing at all is written.
    QCOMPARE(Unterschiede(e, Geaendert()), QStringList());

    // Without the dialog running: refused the same way, record untouched.
    druckereinstellungtyp direkt = Geaendert();
    // The controls still hold the refused text from the run above, so a direct Uebernehmen fails
    // too and leaves `direkt` alone.
    QVERIFY(!dlg.Uebernehmen(direkt));
    QCOMPARE(Unterschiede(direkt, Geaendert()), QStringList());
  }

  void fontAndColourDialogsSetTheFont() {
    TDruckEinstellungDlg dlg;
    dlg.Laden(druckereinstellungtyp{});  // Arial, which this system shows through a stand-in
    auto* label = Feld<QLabel>(dlg, "SchriftLabel");

    // Accepting the font dialog unchanged keeps the book's font name.
    WennOffen<QFontDialog>([](QFontDialog* f) { f->accept(); });
    Feld<QPushButton>(dlg, "SchriftBtn")->click();
    // The default record shows as "Arial, 10 pt" with no style words, because all four style flags
    // are off.
    QCOMPARE(label->text(), QStringLiteral("Arial, 10 pt"));

    WennOffen<QFontDialog>([](QFontDialog* f) {
      QFont neu(QStringLiteral("Liberation Serif"));
      neu.setPointSize(14);
      neu.setItalic(true);
      f->setCurrentFont(neu);
      f->accept();
    });
    Feld<QPushButton>(dlg, "SchriftBtn")->click();
    // The label follows the font chosen in the dialog: its name, its point size and kursiv for
    // italic.
    QCOMPARE(label->text(), QStringLiteral("Liberation Serif, 14 pt, kursiv"));

    WennOffen<QColorDialog>([](QColorDialog* c) {
      c->setCurrentColor(QColor(0x11, 0x22, 0x33));
      c->accept();
    });
    Feld<QPushButton>(dlg, "FarbeBtn")->click();

    druckereinstellungtyp e;
    QVERIFY(dlg.Uebernehmen(e));
    QCOMPARE(e.schriftart, std::string("Liberation Serif"));
    QCOMPARE(e.schriftgroesse, 14);
    QCOMPARE(e.schriftstil, (std::array<bool, 4>{false, true, false, false}));
    // The chosen colour is stored with red in the low byte: red 0x11, green 0x22, blue 0x33
    // becomes 0x00332211.
    QCOMPARE(e.schriftfarbe, 0x00332211);
  }

  void printerButtonWithoutPrinterExplains() {
    // The explaining message is only shown when no printer exists, so the test cannot run on a
    // machine that has one.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
    TDruckEinstellungDlg dlg;
    Feld<QPushButton>(dlg, "DruckerBtn")->click();
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Information);
    QCOMPARE(antworten_.gefragt[0].text, std::string("Es ist kein Drucker eingerichtet."));
    // After the message no printer is chosen.
    QVERIFY(!GewaehlterDrucker());
  }
};

QTEST_MAIN(DruckEinstellungTest)
#include "druckeinstellung_test.moc"
