// The import windows driven like a user: a small file read into proposals through the dialog
// (the "<<"/">>" buttons, unresolved lines completed or ignored in the editor), every assignment reset by a
// new file name, and the review list executing all with a declined proposal staying listed.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/exchange/import.h"
#include "core/model/betrag.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/einstellungen.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_import.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Tag;

class ImportTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  test::Antworten antworten_;
  QTemporaryDir ordner_;
  std::int32_t bank_ = 0, kasse_ = 0, erl_ = 0, miete_ = 0;

  QString Datei(const char* name, const QByteArray& inhalt) {
    const QString pfad = ordner_.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
  }

  // Assigns the column `spalte` of the list to `feld` as a user does: select it, press "<<".
  static void Zuordnen(TImportDlg& dlg, int feld, const QString& spalte) {
    const auto treffer = dlg.ListBox1()->findItems(spalte, Qt::MatchExactly);
    QVERIFY(!treffer.isEmpty());
    dlg.ListBox1()->setCurrentItem(treffer.front());
    QTest::mouseClick(dlg.FeldBtn(feld), Qt::LeftButton);
  }

  // Three proposals: two incomes and an expense, all dated in the past.
  Buchungen Vorschlaege() {
    const QString pfad = Datei("drei.csv",
                               "Datum;Betrag;Text;Gegen\r\n"
                               "01.03.2025;100,00;Eins;ERL\r\n"
                               "02.03.2025;-40,50;Zwei;MIETE\r\n"
                               "03.03.2025;7.25;Drei;ERL\r\n");
    TImportDlg dlg(buch_, einst_);
    dlg.DateiNameEdit()->setText(pfad);
    Zuordnen(dlg, kImDatum, "Datum");
    Zuordnen(dlg, kImBetrag, "Betrag");
    Zuordnen(dlg, kImText, "Text");
    Zuordnen(dlg, kImKonto2, "Gegen");
    dlg.OkBtnClick();
    return dlg.Vorschlaege();
  }

 private slots:
  void init() {
    buch_ = Buch{};
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2025));
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    kasse_ = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("KASSE").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    miete_ = bau.NeuesKonto(kArtAusgabe).Name("Miete").Abk("MIETE").daten.id;
    einst_ = Einstellungen{};
    QFile::remove(QString::fromStdString(EinstellungsDatei()));  // the list's sort order starts at its default
    antworten_ = test::Antworten{};
    SetzeAntworter([this](const Meldung& m) { return antworten_.Antwort(m); });
  }
  void cleanup() { SetzeAntworter(nullptr); }

  void DateiWirdZuVorschlaegen() {
    const QString pfad = Datei("bank.csv",
                               "Datum;Betrag;Text;Gegen;Konto\r\n"
                               "01.03.2025;100,00;Honorar;ERL;KASSE\r\n"
                               "02.03.2025;-50,00;Miete März;MIETE;\r\n"
                               "03.03.2025;12,00;Unbekannt;GIBTSNICHT;\r\n");
    TImportDlg dlg(buch_, einst_);
    QVERIFY(!dlg.OkBtn()->isEnabled());
    dlg.DateiNameEdit()->setText(pfad);
    QVERIFY(dlg.OkBtn()->isEnabled());
    QCOMPARE(dlg.ListBox1()->count(), 5);
    QCOMPARE(dlg.ListBox1()->currentRow(), 0);
    QCOMPARE(dlg.Konto1Default()->currentIndex(), 0);  // the first money account
    QVERIFY(dlg.NegativChBox()->isChecked());

    // "<<" takes the selected name, ">>" gives it back at the end of the list, selected.
    Zuordnen(dlg, kImKonto2, "Datum");
    QCOMPARE(dlg.FeldLabel(kImKonto2)->text(), QStringLiteral("Datum"));
    QCOMPARE(dlg.FeldBtn(kImKonto2)->text(), QStringLiteral(">>"));
    QCOMPARE(dlg.ListBox1()->count(), 4);
    QCOMPARE(dlg.ListBox1()->currentItem()->text(), QStringLiteral("Betrag"));  // the next name
    QTest::mouseClick(dlg.FeldBtn(kImKonto2), Qt::LeftButton);
    QVERIFY(dlg.FeldLabel(kImKonto2)->text().isEmpty());
    QCOMPARE(dlg.FeldBtn(kImKonto2)->text(), QStringLiteral("<<"));
    QCOMPARE(dlg.ListBox1()->count(), 5);
    QCOMPARE(dlg.ListBox1()->currentRow(), 4);
    QCOMPARE(dlg.ListBox1()->currentItem()->text(), QStringLiteral("Datum"));

    Zuordnen(dlg, kImDatum, "Datum");
    Zuordnen(dlg, kImBetrag, "Betrag");
    Zuordnen(dlg, kImText, "Text");
    Zuordnen(dlg, kImKonto2, "Gegen");
    Zuordnen(dlg, kImKonto1, "Konto");
    // The last name taken: the list is empty, and "<<" with nothing selected does nothing.
    QCOMPARE(dlg.ListBox1()->count(), 0);
    QTest::mouseClick(dlg.FeldBtn(kImBeleg), Qt::LeftButton);
    QCOMPARE(dlg.FeldBtn(kImBeleg)->text(), QStringLiteral("<<"));

    // The unresolved line opens in the editor with Konto 2's caption in red; "Ignorieren" drops it.
    QString titel, rubrikStil, kontoStil;
    const auto lauf = test::MitDialogen<TBuchungDatenDlg>({[&](TBuchungDatenDlg& d) {
                                                            titel = d.windowTitle();
                                                            rubrikStil = test::Feld<QLabel>(d, "RubrikLabel")->styleSheet();
                                                            kontoStil = test::Feld<QLabel>(d, "KontoLabel")->styleSheet();
                                                            d.reject();
                                                          }},
                                                          [&] { dlg.OkBtnClick(); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(titel, QStringLiteral("Importierte Buchung bearbeiten"));
    QVERIFY(rubrikStil.contains("red"));
    QVERIFY(!kontoStil.contains("red"));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(buch_.buchungen.Count(), 0);

    const Buchungen& v = dlg.Vorschlaege();
    QCOMPARE(v.Count(), 2);
    QCOMPARE(v[0].nummer(), 20001);
    QCOMPARE(v[0].datum(), Tag(1, 3, 2025));
    QCOMPARE(v[0].konto1(), kasse_);
    QCOMPARE(v[0].konto2(), erl_);
    QCOMPARE(v[0].buchungsart(), std::int32_t(kEinnahme));
    QCOMPARE(std::string(v[0].buchungstext()), std::string("Honorar"));
    QCOMPARE(v[1].konto1(), bank_);  // empty field: "Vorgabe für Konto 1"
    QCOMPARE(v[1].konto2(), miete_);
    QCOMPARE(v[1].buchungsart(), std::int32_t(kAusgabe));
  }

  void UnklareImEditor() {
    const QString pfad = Datei("unklar.csv",
                               "Text;Gegen;Betrag\r\n"
                               "A;NEU1;10\r\n"
                               "B;ERL;5\r\n"
                               "C;NEU2;0\r\n"
                               "D;NEU3;7\r\n");
    TImportDlg dlg(buch_, einst_);
    dlg.DateiNameEdit()->setText(pfad);
    Zuordnen(dlg, kImText, "Text");
    Zuordnen(dlg, kImKonto2, "Gegen");
    Zuordnen(dlg, kImBetrag, "Betrag");
    // The first is completed and saved; the second ignored with "Alle Ignorieren" ticked, so
    // the third is never shown.
    QString betragStil;
    const auto lauf = test::MitDialogen<TBuchungDatenDlg>(
        {[&](TBuchungDatenDlg& d) {
           test::Tippen(d, "Konto2CBox", "ERL");
           d.OkBtnClick();
         },
         [&](TBuchungDatenDlg& d) {
           betragStil = test::Feld<QLabel>(d, "BruttoBetragLabel")->styleSheet();
           d.RepeatCBox()->setChecked(true);
           d.reject();
         }},
        [&] { dlg.OkBtnClick(); });
    QCOMPARE(lauf.gezeigt, 2);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QVERIFY(betragStil.contains("red"));  // zero without "Nullbuchung"
    const Buchungen& v = dlg.Vorschlaege();
    QCOMPARE(v.Count(), 2);
    QCOMPARE(v[0].nummer(), 20001);  // the edited one in key order before the resolved one
    QCOMPARE(v[0].konto2(), erl_);
    QCOMPARE(std::string(v[0].buchungstext()), std::string("A"));
    QCOMPARE(v[1].nummer(), 20002);
  }

  void NeuerDateinameSetztZurueck() {
    const QString a = Datei("a.csv", "Datum;Betrag;Text;Gegen;KSt\r\n");
    const QString b = Datei("b.csv", "X;Y\r\n");
    TImportDlg dlg(buch_, einst_);
    dlg.DateiNameEdit()->setText(a);
    Zuordnen(dlg, kImDatum, "Datum");
    Zuordnen(dlg, kImKonto2, "Gegen");
    Zuordnen(dlg, kImKStelle, "KSt");
    QCOMPARE(dlg.FeldBtn(kImKStelle)->text(), QStringLiteral(">>"));
    dlg.DateiNameEdit()->setText(b);
    for (int f = 0; f < kImportFelder; ++f) {
      QVERIFY2(dlg.FeldLabel(f)->text().isEmpty(), qPrintable(QString::number(f)));
      QCOMPARE(dlg.FeldBtn(f)->text(), QStringLiteral("<<"));
    }
    QCOMPARE(dlg.ListBox1()->count(), 2);
    QCOMPARE(dlg.ListBox1()->item(0)->text(), QStringLiteral("X"));
    // A file that does not exist: no names, "Start" disabled.
    dlg.DateiNameEdit()->setText(ordner_.filePath("fehlt.csv"));
    QCOMPARE(dlg.ListBox1()->count(), 0);
    QVERIFY(!dlg.OkBtn()->isEnabled());
  }

  void AlleAusfuehrenBehaeltAbgelehnte() {
    const Buchungen v = Vorschlaege();
    QCOMPARE(v.Count(), 3);
    antworten_ = test::Antworten{};
    TImportListeDlg liste(buch_, einst_, v);
    QTreeWidget* view = liste.BuchgListView();
    QCOMPARE(view->topLevelItemCount(), 3);
    QCOMPARE(view->topLevelItem(0)->text(kIsNummer), QStringLiteral("20001"));
    QCOMPARE(view->topLevelItem(1)->text(kIsArt), QStringLiteral("A"));
    QVERIFY(view->isColumnHidden(kIsNetto));  // no VAT
    QVERIFY(liste.DruckBtn()->isEnabled());
    QVERIFY(liste.AlleAusfuehrenBtn()->isEnabled());

    // Sorting by the text reverses on the second click.
    liste.SpalteKlick(kIsText);
    QCOMPARE(view->topLevelItem(0)->text(kIsText), QStringLiteral("Drei"));
    liste.SpalteKlick(kIsText);
    QCOMPARE(view->topLevelItem(0)->text(kIsText), QStringLiteral("Zwei"));

    // Each execution asks; the second proposal in key order is declined and stays.
    antworten_.ergebnisse = {kKnopfJa, kKnopfNein, kKnopfJa};
    liste.AlleAusfuehrenBtnClick();
    QCOMPARE(antworten_.gefragt.size(), std::size_t(3));
    QCOMPARE(buch_.buchungen.Count(), 2);
    QVERIFY(liste.Ausgefuehrt());
    QCOMPARE(liste.Liste().Count(), 1);
    QCOMPARE(liste.Liste()[0].nummer(), 20002);
    QCOMPARE(view->topLevelItemCount(), 1);

    // Closing with a proposal left asks; No keeps the window open.
    liste.show();
    antworten_.ergebnisse = {kKnopfNein};
    liste.reject();
    QVERIFY(liste.isVisible());
    // Deleting asks too; then closing needs no question.
    antworten_.ergebnisse = {kKnopfJa};
    liste.LoeschBtnClick();
    QCOMPARE(liste.Liste().Count(), 0);
    QVERIFY(!liste.AusfuehrenBtn()->isEnabled());
    const std::size_t gefragt = antworten_.gefragt.size();
    liste.reject();
    QVERIFY(!liste.isVisible());
    QCOMPARE(antworten_.gefragt.size(), gefragt);

    // The sort order was written on closing and is read by the next list.
    TImportListeDlg wieder(buch_, einst_, v);
    QCOMPARE(wieder.BuchgListView()->topLevelItem(0)->text(kIsText), QStringLiteral("Zwei"));
  }
};

QTEST_MAIN(ImportTest)
#include "import_test.moc"
