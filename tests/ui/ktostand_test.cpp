// The floating balance window driven like a user: the date field, Alt+B and Alt+S, the jump
// to today after a booking, and its settings kept across closing and opening.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/inidatei.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/evaluations/f_ktostand.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// Drives the floating balance window against a book that init rebuilds before each case, after
// removing the settings file. The window is created with new and tracked by a QPointer, so when
// closing frees it the pointer turns null and the deletes in Oeffnen and cleanup do nothing.
// Zeilen renders each row as name plus balance so a case compares the whole list at once, and
// DatumTippen applies a date with Return. Only settingsSurviveClosingAndOpening reopens within one
// case to see stored settings.
class KtoStandTest : public QObject {
  Q_OBJECT

  static constexpr std::int32_t kKasse = -1, kBank = -2, kDepot = -3, kErloese = -10;

  Buch buch_;
  Einstellungen einst_;
  QPointer<TKtoStandDlg> fenster_;

  // Today is 15.04.2025; Kasse 150 at 31.03., 180 after 30 come from Bank on 01.04.
  void Buchaufbau() {
    buch_ = Buch{};
    NeuesBuch(buch_, false);
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2025));
    test::BuchBauer bau(buch_);
    bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
    bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
    bau.Konto(kBank, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
    bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Anfangsstand(-500);
    bau.Buchung().Datum(Tag(10, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
    bau.Buchung().Datum(Tag(1, 4, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
  }

  TKtoStandDlg& Oeffnen() {
    // Deleting through a null QPointer does nothing, so the first call is harmless.
    delete fenster_;
    fenster_ = new TKtoStandDlg(buch_, einst_);
    fenster_->show();
    fenster_->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster_)) qWarning("window not active");
    return *fenster_;
  }
  QStringList Zeilen() const {
    QStringList z;
    auto* m = fenster_->Modell();
    for (int i = 0; i < m->rowCount(); ++i)
      z << m->index(i, 0).data().toString() + " " + m->index(i, 1).data().toString();
    return z;
  }
  QString Gesamt() const { return Feld<QLabel>(*fenster_, "GesamtWert")->text(); }
  void DatumTippen(const QString& text) {
    test::Tippen(*fenster_, "DatumEdit", text);
    // Return applies the typed date.
    QTest::keyClick(Feld<QLineEdit>(*fenster_, "DatumEdit"), Qt::Key_Return);
  }

 private slots:
  void init() {
    QFile::remove(QString::fromStdString(EinstellungsDatei()));
    Buchaufbau();
  }
  void cleanup() { delete fenster_; }

  void balancesAtTheDateAndTheKindsByAltBAndAltS() {
    Oeffnen();
    QVERIFY(fenster_->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Feld<QLineEdit>(*fenster_, "DatumEdit")->text(), QStringLiteral("15.04.2025"));
    // Kasse 180 and Bank 970 give Geldkonten 1.150,00; Depot keeps its -500 opening balance.
    QCOMPARE(Zeilen(), (QStringList{"Kasse 180,00", "Bank 970,00", "Geldkonten 1.150,00", "Depot -500,00",
                                    "Anlagekonten -500,00"}));
    QCOMPARE(Feld<QLabel>(*fenster_, "GesamtLabel")->text(), QStringLiteral("Gesamt in EUR"));
    // 650,00 is 1.150 minus 500.
    QCOMPARE(Gesamt(), QStringLiteral("650,00"));

    DatumTippen("31.03.2025");
    QCOMPARE(Zeilen().front(), QStringLiteral("Kasse 150,00"));
    // A mnemonic clicks its button a moment later.
    QTest::keyClick(fenster_, Qt::Key_B, Qt::AltModifier);
    // QTRY_COMPARE waits for the delayed click; with BestandBtn unchecked, Kasse, Bank and their
    // subtotal drop out.
    QTRY_COMPARE(Zeilen(), (QStringList{"Depot -500,00", "Anlagekonten -500,00"}));
    QVERIFY(!Feld<QToolButton>(*fenster_, "BestandBtn")->isChecked());
    QTest::keyClick(fenster_, Qt::Key_S, Qt::AltModifier);
    // Alt+S unchecks SparBtn as well, leaving no rows and a total of 0,00.
    QTRY_COMPARE(Zeilen(), QStringList{});
    QCOMPARE(Gesamt(), QStringLiteral("0,00"));

    DatumTippen("31.02.2025");
    // An impossible date shows one row with the kUngueltigesDatum text and an empty second column,
    // and no total.
    QCOMPARE(Zeilen(), QStringList{QString::fromUtf8(kUngueltigesDatum) + " "});
    QCOMPARE(Gesamt(), QString());
  }

  void jumpsToTodayAfterABookingUnlessUnticked() {
    Oeffnen();
    DatumTippen("31.03.2025");
    // A booking of 5 into Kasse on 14.04. arrives while the window shows 31.03.
    test::BuchBauer(buch_).Buchung().Datum(Tag(14, 4, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("5");
    // Called with true as after a booking; with HeuteCBox ticked the date returns to today, where
    // Kasse is 180 + 5 = 185.
    fenster_->KontostaendeAnzeigen(true);
    QCOMPARE(Feld<QLineEdit>(*fenster_, "DatumEdit")->text(), QStringLiteral("15.04.2025"));
    QCOMPARE(Zeilen().front(), QStringLiteral("Kasse 185,00"));

    // Unticked, the typed date survives the refresh, so Kasse stays at 150 on 31.03.
    Feld<QCheckBox>(*fenster_, "HeuteCBox")->click();
    DatumTippen("31.03.2025");
    fenster_->KontostaendeAnzeigen(true);
    QCOMPARE(Zeilen().front(), QStringLiteral("Kasse 150,00"));

    // Hiding the date field goes back to today and takes the after-booking box with it.
    Feld<QCheckBox>(*fenster_, "DatumCBox")->click();
    QCOMPARE(Zeilen().front(), QStringLiteral("Kasse 185,00"));
    QVERIFY(!Feld<QCheckBox>(*fenster_, "HeuteCBox")->isEnabled());
  }

  void settingsSurviveClosingAndOpening() {
    Oeffnen();
    QTest::keyClick(fenster_, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!Feld<QToolButton>(*fenster_, "SparBtn")->isChecked());
    Feld<QCheckBox>(*fenster_, "ZwischenCBox")->click();
    Feld<QCheckBox>(*fenster_, "GesamtCBox")->click();
    // Unticking GesamtCBox hides the status bar.
    QVERIFY(!Feld<QWidget>(*fenster_, "StatusBar")->isVisible());
    fenster_->close();
    QTRY_VERIFY(fenster_.isNull());  // closing frees it

    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    // Both values are read with a default of true, so false proves they were written on close.
    QCOMPARE(ini.ReadBool("KontoStand", "Konto2", true), false);
    QCOMPARE(ini.ReadBool("KontoStand", "Vordergrund", true), false);
    Oeffnen();
    // Reopened, the subtotal stays off and the Alt+S kind stays hidden, leaving only Kasse and
    // Bank.
    QCOMPARE(Zeilen(), (QStringList{"Kasse 180,00", "Bank 970,00"}));
    QVERIFY(!Feld<QWidget>(*fenster_, "StatusBar")->isVisible());
  }
};

QTEST_MAIN(KtoStandTest)
#include "ktostand_test.moc"
