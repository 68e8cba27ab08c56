// The cross-tabulation windows driven like a user: pick nodes, switch the radio groups, read
// the table, and check what they keep in the book and in the settings file.

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QCheckBox>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/buchbauer.h"
#include "support/druck.h"
#include "support/fenster.h"
#include "ui/evaluations/f_rubrik.h"
#include "ui/printing/printpreview.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// Each slot gets a freshly built book from init and at most one window at a time in fenster_; the
// window reaches the book, the settings and the change counter only through the context built in
// Oeffnen.
class RubrikTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // Not reset in init, so anything a window writes here stays for the following slots of the run.
  Einstellungen einst_;
  // Counts calls of the context's change callback. Only looking must leave it at 0, while changing
  // view settings raises it once when the window is hidden.
  int geaendert_ = 0;
  std::unique_ptr<TRubrikDlg> fenster_;

  // Kasse 100 and Bank 1000 at the start; today 15.03.2025:
  //   10.01.2025  Erlöse   +200  Kasse  Laden
  //   15.02.2025  Zinsen    +30  Bank          (sub-category of Erlöse)
  //   05.03.2025  Miete    -300  Bank   Laden
  //   10.03.2025  transfer  100  Bank -> Kasse
  void Buchaufbau() {
    // Replacing the whole book keeps the accounts, ids and stored view settings of an earlier slot
    // out of this one.
    buch_ = Buch{};
    // The fixed clock makes today 15.03.2025, which limits the year 2025 to the months January to
    // March and puts "März 2025" into the period tree.
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2025));
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    const auto kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Anfangsstand(100).daten.id;
    const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Anfangsstand(1000).daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    // Zinsen becomes a sub-category of Erlöse, so its row header is indented two places deeper
    // than the header of Erlöse.
    const auto zinsen = bau.NeuesKonto(kArtEinnahme).Name("Zinsen").OberId(erl).daten.id;
    const auto miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
    const auto laden = bau.NeueKStelle().Name("Laden").daten.id;
    bau.Buchung().Datum(Tag(10, 1, 2025)).Einnahme().Konto1(kasse).Konto2(erl).Betrag("200").Kstelle(laden);
    bau.Buchung().Datum(Tag(15, 2, 2025)).Einnahme().Konto1(bank).Konto2(zinsen).Betrag("30");
    bau.Buchung().Datum(Tag(5, 3, 2025)).Ausgabe().Konto1(bank).Konto2(miete).Betrag("300").Kstelle(laden);
    bau.Buchung().Datum(Tag(10, 3, 2025)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag("100");
  }

  // Resetting first destroys any previous window before the next one is built, so the new window
  // sees whatever the old one left in the book and the settings. The caller picks the concrete
  // dialog type, and it is returned as its base.
  template <class Dlg>
  TRubrikDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    fenster_ = std::make_unique<Dlg>(kontext);
    fenster_->resize(1000, 700);
    fenster_->show();
    return *fenster_;
  }

  // Rows are found by their vertical header text with the indentation spaces included, so "
  // Erlöse" and "Erlöse" are different rows; -1 means there is no such row.
  int Zeile(const QString& text) const {
    auto* m = fenster_->Modell();
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->headerData(i, Qt::Vertical, Qt::DisplayRole).toString() == text) return i;
    return -1;
  }
  QString Text(const QString& zeile, int spalte) const {
    const int i = Zeile(zeile);
    // A missing row gives the marker "<fehlt>" instead of reading row -1, so the comparison fails
    // with a readable value.
    return i < 0 ? QStringLiteral("<fehlt>") : fenster_->Modell()->index(i, spalte).data().toString();
  }
  QStringList Spalten() const {
    QStringList s;
    for (int c = 0; c < fenster_->Modell()->columnCount(); ++c)
      s << fenster_->Modell()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return s;
  }
  // Setting the current item is enough to make the window rebuild its table, because the callers
  // read the model right afterwards.
  void Waehlen(const char* baum, const QString& text) {
    auto* t = Feld<QTreeWidget>(*fenster_, baum);
    t->setCurrentItem(test::Eintrag(t, text));
  }
  // Any button type is accepted, including radio buttons and check boxes; the click lands at (5,
  // 5) inside the widget rather than at its centre.
  void Klicken(const char* name) { QTest::mouseClick(Feld<QAbstractButton>(*fenster_, name), Qt::LeftButton, {}, QPoint(5, 5)); }

 private slots:
  void init() {
    Buchaufbau();
    geaendert_ = 0;
  }
  void cleanup() { fenster_.reset(); }

  // Worked figures: Kasse is 100 + 200 + 100 transfer = 400, and Bank is 1000 + 30 - 300 - 100 =
  // 630. Saldo for Bank is 630 - 1000 = -370, and Saldo for Gesamt is 1030 - 1100 = -70, because
  // the transfer cancels out across both accounts.
  void accountWindowShowsTheAccountsSideBySide() {
    Oeffnen<TRubrKtoDlg>();
    const QString titel = QStringLiteral("Rubrik-Konto-Übersicht -  Gesamter Zeitraum - Alle Konten");
    QCOMPARE(Feld<QLabel>(*fenster_, "TitelLabel")->text(), titel);
    QCOMPARE(fenster_->windowTitle(), titel);
    QCOMPARE(Feld<QLabel>(*fenster_, "WaehrungLabel")->text(), QStringLiteral("Beträge in EUR"));
    QCOMPARE(Spalten(), (QStringList{"Kasse", "Bank", "Gesamt", "Anteil in %"}));
    QCOMPARE(Text("Anfangsstand", 1), QStringLiteral("1.000,00"));
    QCOMPARE(Text("Anfangsstand", 2), QStringLiteral("1.100,00"));
    QCOMPARE(Text("  Erlöse", 0), QStringLiteral("200,00"));
    QCOMPARE(Text("  Erlöse", 3), QStringLiteral("87,0"));  // of 230
    QCOMPARE(Text("    Zinsen", 1), QStringLiteral("30,00"));
    // Miete is the only expense, so its share is 300/300 = 100 %. Shares keep one decimal, so
    // 200/230 = 86.96 gives "87,0" above.
    QCOMPARE(Text("  Miete", 3), QStringLiteral("100,0"));
    QCOMPARE(Text("Endstand", 0), QStringLiteral("400,00"));
    QCOMPARE(Text("Endstand", 1), QStringLiteral("630,00"));
    QCOMPARE(Text("Saldo", 1), QStringLiteral("-370,00"));
    QCOMPARE(Text("Saldo", 2), QStringLiteral("-70,00"));
    QCOMPARE(Text("Einnahmen", 2), QString());  // a heading has no values

    auto* m = fenster_->Modell();
    const int saldo = Zeile("Saldo"), miete = Zeile("  Miete");
    // Saldo is bold both in its cells and in its row header, while a category row has no font set
    // at all.
    QVERIFY(m->index(saldo, 1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(m->headerData(saldo, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m->index(miete, 1).data(Qt::FontRole).isValid());
    QVERIFY(m->index(saldo, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // Saldo for Bank is -370 and Saldo for Kasse is 400 - 100 = +300, which picks red and blue.
    QCOMPARE(m->index(saldo, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));  // "Negativ"
    QCOMPARE(m->index(saldo, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));  // "Positiv"
    QVERIFY(!m->index(miete, 1).data(Qt::ForegroundRole).isValid());  // category rows in the text colour
    // Spacer rows are half as high; no amount is elided.
    QHeaderView* zeilen = fenster_->Tabelle()->verticalHeader();
    // The row right below Anfangsstand is the spacer; its height must equal half that of Saldo,
    // rounded down by integer division.
    QCOMPARE(zeilen->sectionSize(Zeile("Anfangsstand") + 1), zeilen->sectionSize(saldo) / 2);
    for (int s = 0; s < m->columnCount(); ++s) QVERIFY(test::Gekuerzt(*fenster_->Tabelle(), s).isEmpty());
  }

  // In the short form Kasse and Bank fold into one column, so Endstand is 400 + 630 = 1.030,00.
  // Unticking the shares drops the percentage column, and with a single account chosen the one
  // column is named after it.
  void shortFormGivesOneTotalColumn() {
    Oeffnen<TRubrKtoDlg>();
    Klicken("KurzRBtn");
    QCOMPARE(Spalten(), (QStringList{"Gesamt", "Anteil in %"}));
    QCOMPARE(Text("Endstand", 0), QStringLiteral("1.030,00"));
    Klicken("AnteileCBox");
    QCOMPARE(Spalten(), QStringList{"Gesamt"});
    Waehlen("KontenTree", "Kasse");  // one member: the column carries its name
    QCOMPARE(Spalten(), QStringList{"Kasse"});
    QCOMPARE(Text("  Erlöse", 0), QStringLiteral("200,00"));
  }

  // The year node with monthly grouping gives one column per month up to the fixed today, then
  // Gesamt at index 3 and the share at index 4. Gesamt opens with the 1.100 of January and closes
  // with the 1.030 of March.
  void periodsWindowFollowsThePeriodNode() {
    Oeffnen<TRubrZeitDlg>();
    Waehlen("ZeitraumTree", "Jahr 2025");
    QVERIFY(Feld<QRadioButton>(*fenster_, "MonatlichRBtn")->isEnabled());
    QCOMPARE(Spalten(), (QStringList{"Januar 2025", "Februar 2025", "März 2025", "Gesamt", "Anteil in %"}));
    QCOMPARE(Text("Anfangsstand", 3), QStringLiteral("1.100,00"));  // January's opening
    QCOMPARE(Text("Endstand", 3), QStringLiteral("1.030,00"));      // March's closing
    Klicken("DurchschnittCBox");
    // -70 / 3 = -23.333 is rounded to two decimals, and the average column comes right after
    // Gesamt, at index 4.
    QCOMPARE(Text("Saldo", 4), QStringLiteral("-23,33"));  // -70 over three months

    Waehlen("ZeitraumTree", "März 2025");  // a single month: neither radio group applies
    QVERIFY(!Feld<QRadioButton>(*fenster_, "MonatlichRBtn")->isEnabled());
    QVERIFY(!Feld<QRadioButton>(*fenster_, "JaehrlichRBtn")->isEnabled());
    QVERIFY(!Feld<QRadioButton>(*fenster_, "KurzRBtn")->isEnabled());
    QCOMPARE(Spalten(), (QStringList{"März 2025", "D.-schnitt Monat", "Anteil in %"}));
    QCOMPARE(fenster_->windowTitle(), QStringLiteral("Rubrik-Zeit-Übersicht -  März 2025 - Alle Konten"));
  }

  // The same print path runs for two windows in turn. MitDialogen runs the step on the preview
  // when it appears, and the step rejects it so the click returns. gezeigt counts the previews
  // shown, and fehler collects the checks that failed inside the step.
  void printShowsTheTableInThePreview() {
    for (bool kstelle : {false, true}) {
      if (kstelle) Oeffnen<TRubrKStelleDlg>();
      else Oeffnen<TRubrZeitDlg>();
      const QString name = kstelle ? "Rubrik-Kostenstelle-Übersicht" : "Rubrik-Zeit-Übersicht";
      QString titel;
      bool kopf = false, zeile = false;
      const test::DialogLauf lauf = test::MitDialogen<TPreviewDlg>(
          {[&](TPreviewDlg& d) {
            titel = d.windowTitle();
            // Only the first page is searched, both for the window's name as heading and for the
            // Anfangsstand row.
            const druck::Seite& seite = d.PagePrinter1().Pages().at(0);
            kopf = test::FindeText(seite, name.toStdString()) != nullptr;
            zeile = test::FindeText(seite, "Anfangsstand") != nullptr;
            d.reject();
          }},
          [&] { Klicken("DruckBtn"); });
      QVERIFY(lauf.fehler.isEmpty() && lauf.gezeigt == 1);
      QCOMPARE(titel, "Druckvorschau " + name);
      QVERIFY(kopf && zeile);
    }
  }

  void viewSettingsSurviveCloseAndReopen() {
    // Only looking changes nothing in the book.
    Oeffnen<TRubrKStelleDlg>();
    fenster_->hide();
    fenster_.reset();
    QCOMPARE(geaendert_, 0);

    // Each choice below rebuilds the table. With Laden, Bank, the short form and no shares, there
    // is one column named "Laden", and Miete shows -300.
    Oeffnen<TRubrKStelleDlg>();
    Waehlen("KStellenTree", "Laden");
    Waehlen("KontenTree", "Bank");
    Waehlen("ZeitraumTree", "Jahr 2025");
    Klicken("KurzRBtn");
    Klicken("AnteileCBox");
    Klicken("UnterrubrikenCBox");
    QCOMPARE(fenster_->windowTitle(), QStringLiteral("Rubrik-Kostenstelle-Übersicht -  Jahr 2025 - Laden - Bank"));
    QCOMPARE(Text("  Miete", 0), QStringLiteral("-300,00"));
    auto* teiler = Feld<QSplitter>(*fenster_, "Teiler");
    teiler->setSizes({260, 700});
    // The size is read back rather than taken as 260, because the splitter can adjust requested
    // sizes to the space it has.
    const int breite = teiler->sizes().front();
    fenster_->hide();
    // Hiding alone already counts as one change to the book.
    QCOMPARE(geaendert_, 1);
    fenster_.reset();
    // Once the window is gone, the chosen period is expected in entry 22 of the book's user
    // settings.
    QCOMPARE(buch_.nutzerEinstellungen[22].daten.wahlZeitraum, std::string("Jahr 2025"));

    // When reopened, the window must restore every choice, the splitter width and the single
    // column they produce.
    Oeffnen<TRubrKStelleDlg>();
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "KStellenTree")->currentItem()->text(0), QStringLiteral("Laden"));
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "KontenTree")->currentItem()->text(0), QStringLiteral("Bank"));
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "ZeitraumTree")->currentItem()->text(0), QStringLiteral("Jahr 2025"));
    QVERIFY(Feld<QRadioButton>(*fenster_, "KurzRBtn")->isChecked());
    QVERIFY(!Feld<QCheckBox>(*fenster_, "AnteileCBox")->isChecked());
    QVERIFY(!Feld<QCheckBox>(*fenster_, "UnterrubrikenCBox")->isChecked());
    QCOMPARE(Spalten(), QStringList{"Laden"});
    QCOMPARE(Feld<QSplitter>(*fenster_, "Teiler")->sizes().front(), breite);
    // The other windows keep their own settings.
    Oeffnen<TRubrKtoDlg>();
    // Long form and "Alle Konten" are the state of the account window here, not the short form and
    // Bank chosen in the cost-centre window.
    QVERIFY(Feld<QRadioButton>(*fenster_, "LangRBtn")->isChecked());
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "KontenTree")->currentItem()->text(0), QStringLiteral("Alle Konten"));
  }
};

QTEST_MAIN(RubrikTest)
#include "rubrik_test.moc"
