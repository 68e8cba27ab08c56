// The export dialog driven like a user: the choices it collects reach the writer (separator,
// header line, number range, account/category/period), the enable states of the range, a
// cancelled file choice and a failed write.

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "support/tempordner.h"
#include "ui/bookings/f_export.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

class ExportTest : public QObject {
  Q_OBJECT

  static constexpr std::int32_t kKasse = -1, kBank = -2, kErloese = -10, kBuero = -11;

  Buch buch_;
  test::Antworten antworten_;
  // Each test run gets its own folder, and cleanupTestCase deletes it.
  std::filesystem::path ordner_ = test::EigenerTempOrdner("tessavo_export_dlg");
  QString ziel_;

  // Numbers 1..3 and 10001; Kasse pays office supplies in March, takes income in April.
  void Buchaufbau() {
    buch_ = Buch{};
    NeuesBuch(buch_, false);
    // A fixed clock makes the book's idea of today independent of the day the test runs.
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2025));
    test::BuchBauer bau(buch_);
    bau.Konto(kKasse, kArtGeldkonto).Name("Kasse");
    bau.Konto(kBank, kArtGeldkonto).Name("Bank");
    bau.Konto(kErloese, kArtEinnahme).Name("Erloese");
    bau.Konto(kBuero, kArtAusgabe).Name("Buero");
    bau.Buchung().Nummer(1).Datum(Tag(3, 3, 2025)).Ausgabe().Konto1(kKasse).Konto2(kBuero).Betrag("100,00");
    bau.Buchung().Nummer(2).Datum(Tag(5, 4, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
    bau.Buchung().Nummer(3).Datum(Tag(7, 4, 2025)).Ausgabe().Konto1(kBank).Konto2(kBuero).Betrag("20,00");
    // Number 10001 checks that numbers above 9999 are exported and count toward the highest
    // number.
    bau.Buchung().Nummer(10001).Datum(Tag(9, 4, 2025)).Ausgabe().Konto1(kKasse).Konto2(kBuero).Betrag("7,00");
  }

  // Opens the dialog, lets `waehlen` set it up, presses "&Exportieren" with `ziel` chosen.
  template <class F>
  void Exportieren(F waehlen, const QString& ziel) {
    TExportDlg dlg(buch_, QString::fromStdString((ordner_ / "buch.qlx").string()), false);
    // The preset range runs from 1 to the highest booking number, which is 10001 here.
    dlg.NummernVorgeben(1, HoechsteBuchungsnummer(buch_));
    QString vorschlag;
    // The file choice is replaced by a lambda that records the suggested name and returns `ziel`.
    // An empty `ziel` acts as a cancelled choice.
    dlg.SetzeDateiwahl([&](const QString& v) {
      vorschlag = v;
      return ziel;
    });
    dlg.show();
    waehlen(dlg);
    QTest::mouseClick(Feld<QPushButton>(dlg, "OkBtn"), Qt::LeftButton);
    // The suggestion is the book's path with .qlx turned into .csv.
    QCOMPARE(vorschlag, QString::fromStdString((ordner_ / "buch.csv").string()));
    QVERIFY(!dlg.isVisible());
  }
  // The lines of the written file, each without its CR LF.
  QStringList Zeilen() const {
    QFile f(ziel_);
    if (!f.open(QIODevice::ReadOnly)) return {"<keine Datei>"};
    const QByteArray inhalt = f.readAll();
    // The check for CR LF at the end of the file comes before the split, which relies on it.
    if (!inhalt.isEmpty() && !inhalt.endsWith("\r\n")) return {"<ohne CR LF am Ende>"};
    QStringList z = QString::fromLatin1(inhalt).split("\r\n");
    // Splitting text that ends in CR LF leaves one empty string at the end. That string is dropped
    // here, and for an empty file the list ends up empty.
    z.removeLast();
    return z;
  }
  QString LetzteMeldung() const {
    return antworten_.gefragt.empty() ? QString() : QString::fromStdString(antworten_.gefragt.back().text);
  }

 private slots:
  void init() {
    Buchaufbau();
    // Resetting the answers keeps LetzteMeldung and the counts limited to the current test.
    antworten_ = {};
    SetzeAntworter([this](const Meldung& m) { return antworten_.Antwort(m); });
    ziel_ = QString::fromStdString((ordner_ / "aus.csv").string());
    // Removing the target file first lets the existence checks trust what this test wrote.
    QFile::remove(ziel_);
  }
  void cleanupTestCase() {
    SetzeAntworter(nullptr);
    std::filesystem::remove_all(ordner_);
  }

  void rangeOptionsEnableTheirFieldsAndThePresetStands() {
    TExportDlg dlg(buch_, {}, false);
    dlg.NummernVorgeben(1, HoechsteBuchungsnummer(buch_));
    dlg.show();
    QCOMPARE(dlg.VonEdit()->text(), QStringLiteral("1"));
    QCOMPARE(dlg.BisEdit()->text(), QStringLiteral("10001"));
    QVERIFY(dlg.AlleRbtn()->isChecked());
    // With "all" preset, both number fields and the extended panel are disabled.
    QVERIFY(!dlg.VonEdit()->isEnabled() && !dlg.BisEdit()->isEnabled() && !dlg.ExtPanel()->isEnabled());
    QCOMPARE(dlg.KontoTreeView()->currentItem()->text(0), QStringLiteral("Alle Konten"));
    QVERIFY(dlg.KontoTreeView()->currentItem()->isExpanded());
    QCOMPARE(dlg.RubrikTreeView()->currentItem()->text(0), QStringLiteral("Alle Rubriken"));
    QCOMPARE(dlg.MonatTreeView()->currentItem()->text(0), QStringLiteral("Gesamter Zeitraum"));

    // The click is placed near the left edge at half height, inside the button.
    QTest::mouseClick(dlg.DatsatzRBtn(), Qt::LeftButton, {}, QPoint(5, dlg.DatsatzRBtn()->height() / 2));
    QVERIFY(dlg.VonEdit()->isEnabled() && dlg.BisEdit()->isEnabled() && !dlg.ExtPanel()->isEnabled());
    QTest::mouseClick(dlg.ExtRBtn(), Qt::LeftButton, {}, QPoint(5, dlg.ExtRBtn()->height() / 2));
    QVERIFY(!dlg.VonEdit()->isEnabled() && dlg.ExtPanel()->isEnabled());
    // A click into a number field chooses the number range.
    QTest::mouseClick(dlg.BisEdit(), Qt::LeftButton);
    QVERIFY(dlg.DatsatzRBtn()->isChecked() && dlg.BisEdit()->isEnabled());
    QVERIFY(!dlg.ExtPanel()->isEnabled());

    // A book without bookings has 0 as its highest number.
    QCOMPARE(HoechsteBuchungsnummer(Buch{}), 0);
  }

  void allBookingsWithHeaderAndTheCountReported() {
    Exportieren([](TExportDlg&) {}, ziel_);
    const QStringList z = Zeilen();
    // Five lines: the header plus the four bookings.
    QCOMPARE(z.size(), 5);
    QCOMPARE(z[0], QStringLiteral("Buchungsnummer;Typ;Datum;Betrag;Währung;Konto 1;Konto 2;Buchungstext;"
                                  "Belegnummer;Bemerkungen;Kostenstelle;storniert"));
    QVERIFY(z[1].startsWith("1;1;03.03.2025;100,00;"));
    QVERIFY(z[4].startsWith("10001;1;09.04.2025;7,00;"));  // numbers above 9999 stay in
    // A \r inside the message separates its two lines.
    QCOMPARE(LetzteMeldung(), QStringLiteral("Exportieren der Daten erfolgreich\r4 Buchungen exportiert."));
    QCOMPARE(antworten_.gefragt.back().art, MeldungsArt::Information);
  }

  void numberRangeSeparatorAndHeaderReachTheWriter() {
    Exportieren(
        [](TExportDlg& dlg) {
          test::Tippen(dlg, "TrennEdit", "||");
          // The header line is on by default, so this click turns it off and the file holds
          // bookings only.
          dlg.FeldnameChBox()->click();
          dlg.DatsatzRBtn()->click();
          test::Tippen(dlg, "VonEdit", "2");
          test::Tippen(dlg, "BisEdit", "3");
        },
        ziel_);
    const QStringList z = Zeilen();
    QCOMPARE(z.size(), 2);
    // The type column is 0 for income (booking 2) and 1 for expense (booking 3).
    QVERIFY2(z[0].startsWith("2||0||05.04.2025||50,00||"), qPrintable(z[0]));
    QVERIFY2(z[1].startsWith("3||1||07.04.2025||20,00||"), qPrintable(z[1]));
    // The last column is the cancelled flag, written as false.
    QVERIFY(z[1].endsWith("||false"));
    QCOMPARE(LetzteMeldung(), QStringLiteral("Exportieren der Daten erfolgreich\r2 Buchungen exportiert."));
  }

  void extendedSelectionByAccountCategoryAndPeriod() {
    Exportieren(
        [](TExportDlg& dlg) {
          dlg.ExtRBtn()->click();
          dlg.KontoTreeView()->setCurrentItem(test::Eintrag(dlg.KontoTreeView(), "Kasse"));
          dlg.RubrikTreeView()->setCurrentItem(test::Eintrag(dlg.RubrikTreeView(), "Buero"));
          dlg.MonatTreeView()->setCurrentItem(test::Eintrag(dlg.MonatTreeView(), "April 2025"));
        },
        ziel_);
    // Kasse's office expense in April only: not the one of March, not Bank's, not the income.
    const QStringList z = Zeilen();
    // The header plus one booking. Booking 1 is in March, booking 3 is Bank's and booking 2 is
    // income, which leaves only 10001.
    QCOMPARE(z.size(), 2);
    QVERIFY2(z[1].startsWith("10001;1;09.04.2025;7,00;"), qPrintable(z[1]));
    QCOMPARE(LetzteMeldung(), QStringLiteral("Exportieren der Daten erfolgreich\r1 Buchung exportiert."));
    // The period chosen is chosen again next time.
    TExportDlg wieder(buch_, {}, false);
    QCOMPARE(wieder.MonatTreeView()->currentItem()->text(0), QStringLiteral("April 2025"));
  }

  void failedWriteIsReportedAndCancelWritesNothing() {
    // The subfolder "fehlt" is never created, so the write has to fail.
    const QString unmoeglich = QString::fromStdString((ordner_ / "fehlt" / "aus.csv").string());
    Exportieren([](TExportDlg&) {}, unmoeglich);
    QVERIFY(!QFile::exists(unmoeglich));
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt.back().art, MeldungsArt::Fehler);
    QVERIFY(LetzteMeldung().startsWith("Fehler beim Exportieren der Daten!"));
    QVERIFY(!LetzteMeldung().contains("erfolgreich"));

    antworten_ = {};
    // An empty file name means the choice was cancelled: no message is shown and no file is
    // written.
    Exportieren([](TExportDlg&) {}, QString());
    QVERIFY(antworten_.gefragt.empty());
    QVERIFY(!QFile::exists(ziel_));
  }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
