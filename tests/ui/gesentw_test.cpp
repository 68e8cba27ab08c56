// The balance development window driven like a user: pick the time and the view, read the
// grid and the chart, and check what it stores in the book.

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/buchbauer.h"
#include "support/druck.h"
#include "support/fenster.h"
#include "ui/evaluations/f_gesentw.h"
#include "ui/printing/printpreview.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// Each test rebuilds the book in init, opens a fresh TGesEntwDlg through Oeffnen and reads results
// back through the dialog's model, labels and chart. cleanup destroys the window, so the next test
// starts without one.
class GesEntwTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  // Counts calls of the context's geaendert callback; init sets it back to zero, so each test
  // counts only its own saves.
  int geaendert_ = 0;
  // Owns the window under test; Oeffnen and cleanup reset it, so at most one instance exists at a
  // time.
  std::unique_ptr<TGesEntwDlg> fenster_;

  // Today 15.03.2025, so the range runs from November 2024 to March 2025.
  //   Kasse 100: +50 (10.11.24), -30 transfer to Bank (20.12.24), cancelled +999 (15.01.25)
  //   Bank 1000: +30 (20.12.24)
  void Buchaufbau() {
    // Replaces the whole book, so no account or booking from an earlier test carries over.
    buch_ = Buch{};
    // A fixed clock makes the window's date range, and so the expected column headers, independent
    // of the day the test runs.
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2025));
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    const auto kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Anfangsstand(100).daten.id;
    const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Anfangsstand(1000).daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    bau.Buchung().Datum(Tag(10, 11, 2024)).Einnahme().Konto1(kasse).Konto2(erl).Betrag("50");
    bau.Buchung().Datum(Tag(20, 12, 2024)).Umbuchung().Konto1(kasse).Konto2(bank).Betrag("30");
    // Storniert marks the booking cancelled; the tests expect its 999 to appear in no sum and no
    // column.
    bau.Buchung().Datum(Tag(15, 1, 2025)).Einnahme().Konto1(kasse).Konto2(erl).Betrag("999").Storniert();
  }

  TGesEntwDlg& Oeffnen() {
    // The old window is destroyed before the new one is built, so a reopen reads only what
    // AnsichtSpeichern stored in the book and settings, not the state of the previous instance.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    // Every change the window reports increments geaendert_; the settings test compares this count
    // after each save.
    kontext.geaendert = [this] { ++geaendert_; };
    fenster_ = std::make_unique<TGesEntwDlg>(kontext);
    fenster_->resize(1000, 600);
    fenster_->show();
    return *fenster_;
  }

  // Looks the radio button up by object name and clicks it, which emits the same signals as a
  // user's click.
  void Klicken(const char* name) { Feld<QRadioButton>(*fenster_, name)->click(); }

  // Rows are found by their vertical header text, for example an account name or the "Gesamt" row;
  // the result is -1 when no header matches.
  int Zeile(const QString& name) const {
    auto* m = fenster_->Modell();
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->headerData(i, Qt::Vertical, Qt::DisplayRole).toString() == name) return i;
    return -1;
  }
  // Columns are found by their horizontal header text; -1 when absent.
  int Spalte(const QString& kopf) const {
    auto* m = fenster_->Modell();
    for (int s = 0; s < m->columnCount(); ++s)
      if (m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == kopf) return s;
    return -1;
  }
  QString Text(const QString& zeile, const QString& spalte) const {
    const int z = Zeile(zeile), s = Spalte(spalte);
    // A missing row or column yields the marker "<fehlt>" instead of reading an invalid index, so
    // a failed QCOMPARE shows which lookup missed.
    if (z < 0 || s < 0) return QStringLiteral("<fehlt>");
    return fenster_->Modell()->index(z, s).data().toString();
  }
  // Collects the horizontal headers in order, so a test can check the whole column layout in one
  // comparison.
  QStringList Koepfe() const {
    QStringList k;
    for (int s = 0; s < fenster_->Modell()->columnCount(); ++s)
      k << fenster_->Modell()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    return k;
  }

 private slots:
  // QtTest calls init before every test function, so each test gets a fresh book and a zero change
  // count.
  void init() {
    Buchaufbau();
    geaendert_ = 0;
  }
  void cleanup() { fenster_.reset(); }

  // A transfer moves the amount between the rows and leaves "Gesamt" as it was; the
  // cancelled booking counts nowhere.
  void monthlyBalancesMoveWithATransfer() {
    Oeffnen();
    // ZeitRBtn0 gives one column per month after the opening balance, from November 2024 to March
    // 2025 as the fixed clock implies.
    Klicken("ZeitRBtn0");
    QCOMPARE(Koepfe(), (QStringList{"Anf.-stand", "November 2024", "Dezember 2024", "Januar 2025", "Februar 2025",
                                    "März 2025"}));
    QCOMPARE(Text("Kasse", "Anf.-stand"), QStringLiteral("100,00"));
    // Kasse starts at 100; the +50 on 10.11.24 gives 150,00 in November, and the −30 transfer
    // gives 120,00 in December. The cancelled +999 is ignored, so March still shows 120,00.
    QCOMPARE(Text("Kasse", "November 2024"), QStringLiteral("150,00"));
    QCOMPARE(Text("Kasse", "Dezember 2024"), QStringLiteral("120,00"));
    QCOMPARE(Text("Bank", "Dezember 2024"), QStringLiteral("1.030,00"));
    // Gesamt sums the accounts: 100 + 1000 = 1.100,00 at the start, plus 50 in November. The
    // December transfer moves 30 from Kasse to Bank, so Gesamt stays 1.150,00.
    QCOMPARE(Text("Gesamt", "Anf.-stand"), QStringLiteral("1.100,00"));
    QCOMPARE(Text("Gesamt", "November 2024"), QStringLiteral("1.150,00"));
    QCOMPARE(Text("Gesamt", "Dezember 2024"), QStringLiteral("1.150,00"));
    QCOMPARE(Text("Kasse", "März 2025"), QStringLiteral("120,00"));
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel2")->text(), QStringLiteral("Kontostände in EUR"));
    QCOMPARE(fenster_->windowTitle(), QStringLiteral("Gesamtentwicklung -  Gesamter Zeitraum - Alle Konten"));
    auto* m = fenster_->Modell();
    // Column 1 is the first period after "Anf.-stand".
    const QModelIndex gesamt = m->index(Zeile("Gesamt"), 1);
    QVERIFY(gesamt.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(gesamt.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));  // "Positiv"
  }

  // The change view: per year, with "Gesamtsaldo" the sum of the periods; the chart shows
  // only the change series when asked.
  void yearlyChangesAndTheirTotal() {
    Oeffnen();
    // ZeitRBtn1 switches to yearly columns and AnzeigeRBtn1 from balances to changes, which adds
    // the "Gesamtsaldo" column.
    Klicken("ZeitRBtn1");
    Klicken("AnzeigeRBtn1");
    QCOMPARE(Koepfe(), (QStringList{"Anf.-stand", "Jahr 2024", "Jahr 2025", "Gesamtsaldo"}));
    // Kasse changes by +50 − 30 = 20 in 2024 and Bank by +30. 2025 holds only the cancelled
    // booking, so it shows 0,00. Gesamt's Gesamtsaldo is 20 + 30 = 50,00.
    QCOMPARE(Text("Kasse", "Jahr 2024"), QStringLiteral("20,00"));
    QCOMPARE(Text("Bank", "Jahr 2024"), QStringLiteral("30,00"));
    QCOMPARE(Text("Kasse", "Jahr 2025"), QStringLiteral("0,00"));
    QCOMPARE(Text("Kasse", "Gesamtsaldo"), QStringLiteral("20,00"));
    QCOMPARE(Text("Gesamt", "Gesamtsaldo"), QStringLiteral("50,00"));
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel2")->text(), QStringLiteral("Saldo (Gewinn und Verlust) in EUR"));

    QTest::mouseClick(Feld<QPushButton>(*fenster_, "DiagrammBtn"), Qt::LeftButton);
    QVERIFY(fenster_->DiagrammAnsicht());
    // Rereads the series on every call because changing the Anzeige2 option rebuilds the chart. It
    // returns an empty list unless there is exactly one series, so a wrong series count fails the
    // size check.
    auto sets = [this] {
      const auto serien = fenster_->Diagramm()->chart()->series();
      return serien.size() == 1 ? static_cast<QBarSeries*>(serien.front())->barSets() : QList<QBarSet*>{};
    };
    QCOMPARE(sets().size(), 2);
    QCOMPARE(sets()[0]->label(), QStringLiteral("KtoStand"));
    // The first bar is 2024: the balance bar is 1100 + 50 = 1150 and the change bar is 50.
    QCOMPARE(sets()[0]->at(0), 1150.0);
    QCOMPARE(sets()[1]->at(0), 50.0);
    // Anzeige2RBtn2 keeps only the change series: one bar set labelled "Saldo" and no visible
    // legend.
    Klicken("Anzeige2RBtn2");
    QCOMPARE(sets().size(), 1);
    QCOMPARE(sets()[0]->label(), QStringLiteral("Saldo"));
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel2")->text(), QStringLiteral("Saldo (Gewinn und Verlust) in EUR"));
    QVERIFY(!fenster_->Diagramm()->chart()->legend()->isVisible());
  }

  // The print takes the shown view: the table under "Gesamtentwicklung - Saldo", or the chart
  // of the chosen series.
  void printTakesTheShownView() {
    Oeffnen();
    Klicken("AnzeigeRBtn1");
    // Collects what the preview's first page held. Every flag defaults to false, so a preview that
    // never opens fails every check.
    struct Seite1 {
      QString titel;
      bool gezeigt = false, kopf = false, tabelle = false, konto = false;
    };
    auto drucken = [this] {
      Seite1 s;
      // MitDialogen runs the step on the TPreviewDlg that the click opens; the step rejects it to
      // close the preview. lauf.gezeigt counts the dialogs shown and lauf.fehler collects
      // problems.
      const test::DialogLauf lauf = test::MitDialogen<TPreviewDlg>(
          {[&](TPreviewDlg& d) {
            s.titel = d.windowTitle();
            // Only the first page is searched; FindeText gives null when the text is not on it.
            const druck::Seite& seite = d.PagePrinter1().Pages().at(0);
            s.kopf = test::FindeText(seite, "Gesamtentwicklung - Saldo") != nullptr;
            s.tabelle = test::FindeText(seite, "Anf.-stand") != nullptr;
            s.konto = test::FindeText(seite, "Kasse") != nullptr;
            d.reject();
          }},
          [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "DruckBtn"), Qt::LeftButton); });
      // The run counts as shown only when exactly one preview opened and nothing was reported.
      s.gezeigt = lauf.fehler.isEmpty() && lauf.gezeigt == 1;
      return s;
    };
    Seite1 tabelle = drucken();
    QVERIFY(tabelle.gezeigt);
    QCOMPARE(tabelle.titel, QStringLiteral("Druckvorschau Gesamtentwicklung"));
    QVERIFY(tabelle.kopf && tabelle.tabelle && tabelle.konto);

    QTest::mouseClick(Feld<QPushButton>(*fenster_, "DiagrammBtn"), Qt::LeftButton);
    Klicken("Anzeige2RBtn2");
    // The chart with only the change series is printed: it keeps the title but has no table header
    // and no account name.
    Seite1 diagramm = drucken();
    QVERIFY(diagramm.gezeigt);
    QVERIFY(diagramm.kopf);  // "Saldo" only: the same title
    QVERIFY(!diagramm.tabelle && !diagramm.konto);
  }

  // Entry 13 keeps the choices; only the selection and the table choices mark the book.
  void viewSettingsAreRestoredAndMarkTheBookOnlyForTheSelection() {
    Oeffnen();
    // Yearly periods in the change view, and then "Jahr 2024" is selected in the time tree; these
    // choices are stored and mark the book.
    Klicken("ZeitRBtn1");
    Klicken("AnzeigeRBtn1");
    auto* zeit = Feld<QTreeWidget>(*fenster_, "ZeitTreeView");
    zeit->setCurrentItem(test::Eintrag(zeit, "Jahr 2024"));
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 1);
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "DiagrammBtn"), Qt::LeftButton);
    Klicken("Anzeige2RBtn1");
    // The second save follows a change to the chart option only, so the count stays at 1.
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 1);  // the chart choice alone does not

    // A new window built from the stored settings shows only the "Jahr 2024" column plus the
    // total, and the chart option is restored.
    Oeffnen();
    QCOMPARE(Koepfe(), (QStringList{"Anf.-stand", "Jahr 2024", "Gesamtsaldo"}));
    QVERIFY(Feld<QRadioButton>(*fenster_, "Anzeige2RBtn1")->isChecked());
    QCOMPARE(Text("Gesamt", "Gesamtsaldo"), QStringLiteral("50,00"));
  }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot as a test.
QTEST_MAIN(GesEntwTest)
#include "gesentw_test.moc"
