// The journal driven like a bookkeeper: pick tree entries, click column headers, press Del and
// Enter, enter a booking through the editor, and look at the rows and the book afterwards.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/inidatei.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Eintrag;
using test::Feld;
using test::Tag;
using test::Tippen;

// Each test opens its own journal window on the five-booking book from Buchaufbau. Messages are
// answered through the same seam as in the editor tests.
class BuchungslisteTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // These settings are passed to the window through the context and reset in init.
  Einstellungen einst_;
  test::Antworten antworten_;
  // Both counters are bumped by the context callbacks, so tests can check how many times the
  // window reported a change.
  int geaendert_ = 0;            // view settings changed
  int buchungenGeaendert_ = 0;   // bookings changed
  std::int32_t bank_ = 0, bar_ = 0, depot_ = 0, erl_ = 0, buero_ = 0;
  // Owns the journal under test. It is destroyed before each new open and in cleanup, and
  // destroying it is what writes the column widths.
  std::unique_ptr<TBListeDlg> fenster_;

  // Five bookings: two on the bank, one in cash, a transfer, one on the fixed-asset account.
  void Buchaufbau() {
    // Starts the book over without VAT.
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    bar_ = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("BAR").daten.id;
    depot_ = bau.NeuesKonto(kArtAnlagekonto).Name("Depot").Abk("DEP").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    buero_ = bau.NeuesKonto(kArtAusgabe).Name("Bürobedarf").Abk("BUERO").daten.id;
    // The stored view: sorted by booking number, ascending.
    buch_.nutzerEinstellungen[0].daten.sortierung1 = kSpalteNummer;
    buch_.nutzerEinstellungen[0].daten.sortierung2 = kAufsteigend;
    // Created in this order, these bookings become 0001 to 0005, which the expected number lists
    // below use.
    bau.Buchung().Datum(Tag(10, 3, 2024)).Einnahme().Konto1(bank_).Konto2(erl_).Betrag("100").Buchungstext("Honorar");
    bau.Buchung().Datum(Tag(5, 3, 2024)).Ausgabe().Konto1(bar_).Konto2(buero_).Betrag("50").Buchungstext("Papier");
    bau.Buchung().Datum(Tag(10, 3, 2024)).Umbuchung().Konto1(bank_).Konto2(bar_).Betrag("20").Buchungstext("Bargeld");
    bau.Buchung().Datum(Tag(20, 2, 2024)).Ausgabe().Konto1(bank_).Konto2(buero_).Betrag("30").Buchungstext("Toner");
    bau.Buchung().Datum(Tag(1, 3, 2024)).Einnahme().Konto1(depot_).Konto2(erl_).Betrag("7").Buchungstext("Zinsen");
  }

  // Builds a GastKontext pointing at buch_ and einst_, with callbacks that count changes. It then
  // shows the window at a fixed size and fills it.
  TBListeDlg& Oeffnen() {
    // Destroys the previous window first, so only one journal exists at a time.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.buchungenGeaendert = [this] { ++buchungenGeaendert_; };
    fenster_ = std::make_unique<TBListeDlg>(kontext);
    fenster_->resize(1100, 600);
    fenster_->show();
    // The rows are filled here, so the tests can read them right after Oeffnen returns.
    fenster_->Aktualisieren();
    return *fenster_;
  }

  // The status label shows "shown von total".
  QString Status() const { return Feld<QLabel>(*fenster_, "HinweisLabel")->text(); }
  QTableView* Tabelle() const { return fenster_->Tabelle(); }
  int Zeilen() const { return Tabelle()->model()->rowCount(); }
  QString Text(int zeile, int spalte) const { return Tabelle()->model()->index(zeile, spalte).data().toString(); }
  // Returns the number column's texts in display order.
  QStringList Nummern() const { return test::SpaltenTexte(Tabelle(), kSpalteNummer); }
  // Makes the tree entry with the given text current, which filters the rows as a click would.
  void Waehlen(const char* baum, const QString& text) {
    auto* t = Feld<QTreeWidget>(*fenster_, baum);
    t->setCurrentItem(Eintrag(t, text));
  }
  void KopfKlicken(int spalte) { test::KopfKlicken(Tabelle(), spalte); }
  void ZeileWaehlen(int zeile) { test::ZeileWaehlen(Tabelle(), zeile); }

  // Runs `ablauf` while the booking editor, once shown, is handled by `schritt`.
  void MitEditor(const std::function<void(QDialog&)>& schritt, const std::function<void()>& ablauf) {
    // Fails if the editor never appeared while ablauf ran.
    QVERIFY(test::MitDialogen<TBuchungDatenDlg>({schritt}, ablauf).gezeigt > 0);
  }

 private slots:
  // A fixed clock keeps the dates and the month entries stable. The answerer is set once for all
  // tests.
  void initTestCase() {
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2024));
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    // The window is destroyed before the answerer is removed.
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    Buchaufbau();
    einst_ = Einstellungen{};
    einst_.buchungWiederholung = false;
    EditorGedaechtnis() = {};
    antworten_.gefragt.clear();
    // Deletions are confirmed unless a test sets Nein.
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    buchungenGeaendert_ = 0;
  }
  void cleanup() { fenster_.reset(); }

  // An empty book shows "0 von 0". Inserting stays possible, but commands that need a row are
  // disabled.
  void emptyBookShowsNoRowsAndDisablesRowCommands() {
    NeuesBuch(buch_, false);
    TBListeDlg& f = Oeffnen();
    QCOMPARE(Zeilen(), 0);
    QCOMPARE(Status(), QStringLiteral("0 von 0"));
    QVERIFY(Feld<QPushButton>(f, "EinfgBtn")->isEnabled());
    QVERIFY(!Feld<QPushButton>(f, "BearbeitenBtn")->isEnabled());
    QVERIFY(!Feld<QPushButton>(f, "CopyBtn")->isEnabled());
    QVERIFY(!Feld<QPushButton>(f, "LoeschBtn")->isEnabled());
  }

  // Money accounts cover everything but 0005, which is on the fixed-asset account. Cash includes
  // the transfer 0003 into BAR. February 2024 holds only 0004, dated 20.02.
  void treesSelectTheRows_data() {
    QTest::addColumn<QString>("baum");
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QStringList>("nummern");
    QTest::newRow("all") << "KontenTree" << "Alle Konten" << QStringList{"0001", "0002", "0003", "0004", "0005"};
    QTest::newRow("money accounts") << "KontenTree" << "Geldkonten" << QStringList{"0001", "0002", "0003", "0004"};
    QTest::newRow("cash") << "KontenTree" << "Kasse" << QStringList{"0002", "0003"};
    QTest::newRow("fixed assets") << "KontenTree" << "Anlagekonten" << QStringList{"0005"};
    QTest::newRow("transfers") << "RubrikenTree" << "Umbuchungen" << QStringList{"0003"};
    QTest::newRow("expense category") << "RubrikenTree" << "Bürobedarf" << QStringList{"0002", "0004"};
    QTest::newRow("month") << "ZeitraumTree" << "Februar 2024" << QStringList{"0004"};
  }
  void treesSelectTheRows() {
    QFETCH(QString, baum);
    QFETCH(QString, eintrag);
    QFETCH(QStringList, nummern);
    Oeffnen();
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
    Waehlen(baum.toLatin1().constData(), eintrag);
    QCOMPARE(Nummern(), nummern);
    QCOMPARE(Status(), QStringLiteral("%1 von 5").arg(nummern.size()));
  }

  // Saving the view reports one change. Reopening restores the Kasse entry and its filter of 2 of
  // 5.
  void viewSettingsAreKeptInTheBook() {
    Oeffnen();
    Waehlen("KontenTree", "Kasse");
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 1);
    Oeffnen();
    auto* konten = Feld<QTreeWidget>(*fenster_, "KontenTree");
    QCOMPARE(konten->currentItem()->text(0), QStringLiteral("Kasse"));
    // The roots and the way to the chosen entry open, nothing else.
    QVERIFY(Eintrag(konten, "Geldkonten")->isExpanded());
    QVERIFY(!Eintrag(konten, "Anlagekonten")->isExpanded());
    QCOMPARE(Status(), QStringLiteral("2 von 5"));
  }

  // Ascending by date gives 20.02 (0004), 01.03 (0005), 05.03 (0002), then 10.03 twice, as 0001
  // before 0003. Descending reverses the ties too, giving 0003 before 0001.
  void dateSortsUpThenDownWithNumbersInTheSameDirection() {
    Oeffnen();
    KopfKlicken(kSpalteDatum);
    QCOMPARE(Nummern(), (QStringList{"0004", "0005", "0002", "0001", "0003"}));
    QCOMPARE(Tabelle()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    KopfKlicken(kSpalteDatum);
    QCOMPARE(Nummern(), (QStringList{"0003", "0001", "0002", "0005", "0004"}));
    QCOMPARE(Tabelle()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  }

  // Row 1 is the expense 0002, shown as -50,00 in red. Row 0 is income in blue, right-aligned.
  void expenseShowsNegativeInTheNegativeColour() {
    Oeffnen();
    const QModelIndex papier = Tabelle()->model()->index(1, kSpalteBrutto);
    QCOMPARE(papier.data().toString().trimmed(), QStringLiteral("-50,00"));
    QCOMPARE(papier.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    const QModelIndex honorar = Tabelle()->model()->index(0, kSpalteBrutto);
    QCOMPARE(honorar.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    QVERIFY(honorar.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
  }

  // Row 4 is the last one, 0005. Del asks once and is confirmed. Afterwards, row 3 (0004) is the
  // current row and the window reports one booking change.
  void delDeletesTheLastRowAfterYesAndSelectsTheNewLast() {
    Oeffnen();
    ZeileWaehlen(4);
    QTest::keyClick(Tabelle(), Qt::Key_Delete);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Soll Buchung \"0005\" wirklich gelöscht werden?"));
    QCOMPARE(buch_.buchungen.Count(), 4);
    QCOMPARE(Nummern(), (QStringList{"0001", "0002", "0003", "0004"}));
    QCOMPARE(Tabelle()->currentIndex().row(), 3);
    QCOMPARE(Status(), QStringLiteral("4 von 4"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // With Nein, the question is still asked, but the booking stays and no change is reported.
  void answeringNoKeepsTheBooking() {
    antworten_.ja = kKnopfNein;
    Oeffnen();
    ZeileWaehlen(0);
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "LoeschBtn"), Qt::LeftButton);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(buch_.buchungen.Count(), 5);
    QCOMPARE(buchungenGeaendert_, 0);
  }

  // With deletion forbidden, editing still works, but the delete button is disabled, its menu
  // entry is hidden and Del asks nothing.
  void deletingNotAllowedDisablesDeleteAndHidesItsEntry() {
    buch_.stammdaten.loeschenErlaubt = false;
    Oeffnen();
    ZeileWaehlen(0);
    QVERIFY(Feld<QPushButton>(*fenster_, "BearbeitenBtn")->isEnabled());
    QVERIFY(!Feld<QPushButton>(*fenster_, "LoeschBtn")->isEnabled());
    QVERIFY(!fenster_->findChild<QAction*>("LoeschPopUp")->isVisible());
    QTest::keyClick(Tabelle(), Qt::Key_Delete);
    QVERIFY(antworten_.gefragt.empty());
    QCOMPARE(buch_.buchungen.Count(), 5);
  }

  // Girokonto shows 0001, 0003 and 0004, which is 3 of 5. A new booking on BANK joins the filter,
  // and row 0006 is current.
  void newBookingThroughTheEditorAppearsSelected() {
    Oeffnen();
    Waehlen("KontenTree", "Girokonto");
    QCOMPARE(Status(), QStringLiteral("3 von 5"));
    MitEditor(
        [&](QDialog& d) {
          // The selected account is the preset of Konto 1.
          QCOMPARE(Feld<QLineEdit>(d, "Konto1CBox")->text(), QStringLiteral("BANK"));
          Tippen(d, "DatumEdit", "12.03.2024");
          Tippen(d, "Konto2CBox", "ERL");
          Tippen(d, "BruttoBetragEdit", "12,50");
          Tippen(d, "BtextCBox", "Beratung");
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "EinfgBtn"), Qt::LeftButton); });
    QCOMPARE(buch_.buchungen.Count(), 6);
    QCOMPARE(Status(), QStringLiteral("4 von 6"));
    const int zeile = Tabelle()->currentIndex().row();
    QCOMPARE(Text(zeile, kSpalteNummer), QStringLiteral("0006"));
    QCOMPARE(Text(zeile, kSpalteText), QStringLiteral("Beratung"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // In the main window, with the editor's "Ne&u wiederholen" ticked: enough bookings for the
  // list to scroll, sorted by text downwards, the first row selected. Each new booking is
  // selected and scrolled into view as soon as it is stored, while the editor is up again.
  void newBookingsShowSelectedInTheJournalOneByOne_data() {
    QTest::addColumn<QString>("befehl");
    QTest::newRow("main window, F5") << "BuchenNeueBuchgAction";
    QTest::newRow("journal button") << "EinfgBtn";
  }
  // Two hundred extra bookings, "Posten 000" to "Posten 199", sorted by text descending, put
  // "Zinsen" first and "Angebot" and "Beratung" near the bottom. That forces the list to scroll to
  // show them. The book is saved and opened through the main window.
  void newBookingsShowSelectedInTheJournalOneByOne() {
    QFETCH(QString, befehl);
    test::BuchBauer bau(buch_);
    for (int i = 0; i < 200; ++i)
      bau.Buchung().Datum(Tag(1 + i % 28, 1, 2024)).Einnahme().Konto1(bank_).Konto2(erl_).Betrag("1")
          .Buchungstext(QStringLiteral("Posten %1").arg(i, 3, 10, QChar('0')).toStdString());
    buch_.nutzerEinstellungen[0].daten.sortierung1 = kSpalteText;
    buch_.nutzerEinstellungen[0].daten.sortierung2 = kAbsteigend;
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("buch.qlx").toStdString();
    QVERIFY(Save(buch_, pfad));
    BuchungslisteRegistrieren();
    TFormMain form(ordner.filePath("tessavo.ini").toStdString());
    form.resize(1100, 700);
    form.show();
    QVERIFY(form.Dokument().OpenFile(pfad));
    form.Aktion("BuchenListeAction")->trigger();
    auto* journal = qobject_cast<TBListeDlg*>(form.Fenster(Ansicht::Buchungsliste));
    QVERIFY(journal);
    // Waits until the window has appeared, since it may show only after events are processed.
    QTRY_VERIFY(journal->isVisible());
    QTableView* t = journal->Tabelle();
    t->setCurrentIndex(t->model()->index(0, 0));
    QCOMPARE(t->model()->index(0, kSpalteText).data().toString(), QStringLiteral("Zinsen"));
    // The booking the journal has selected, and whether its row is in sight.
    auto gewaehlt = [t] { return t->model()->index(t->currentIndex().row(), kSpalteText).data().toString(); };
    // A row counts as visible when the current row's rectangle lies inside the viewport.
    auto sichtbar = [t] { return t->viewport()->rect().contains(t->visualRect(t->currentIndex())); };
    // Each step fills a booking. Ticking RepeatCBox makes the editor open again after OK;
    // unticking closes it.
    auto buchen = [](const QString& text, bool nochmal) {
      return [text, nochmal](QDialog& d) {
        Tippen(d, "DatumEdit", "12.03.2024");
        Tippen(d, "Konto1CBox", "BANK");
        Tippen(d, "Konto2CBox", "ERL");
        Tippen(d, "BruttoBetragEdit", "12,50");
        Tippen(d, "BtextCBox", text);
        Feld<QCheckBox>(d, "RepeatCBox")->setChecked(nochmal);
        QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
      };
    };
    QString zuerst, dann;
    bool zuerstSichtbar = false;
    // The first step books "Angebot" with repeat on. The second step, with the editor up again,
    // records the journal's selection and visibility, then books "Beratung" and closes.
    const test::DialogLauf lauf = test::MitDialogen<TBuchungDatenDlg>(
        {buchen("Angebot", true),
         [&](QDialog& d) {
           zuerst = gewaehlt();
           zuerstSichtbar = sichtbar();
           buchen("Beratung", false)(d);
         }},
        [&] {
          if (befehl == "EinfgBtn")
            QTest::mouseClick(Feld<QPushButton>(*journal, "EinfgBtn"), Qt::LeftButton);
          else
            form.Aktion("BuchenNeueBuchgAction")->trigger();
        });
    QCOMPARE(lauf.gezeigt, 2);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(zuerst, QStringLiteral("Angebot"));
    QVERIFY(zuerstSichtbar);
    dann = gewaehlt();
    QCOMPARE(dann, QStringLiteral("Beratung"));
    QVERIFY(sichtbar());
    // 5 + 200 + 2 new bookings = 207 rows.
    QCOMPARE(t->model()->rowCount(), 207);
    form.Dokument().Modified = false;  // no question to save when the window closes
  }

  // Row 0 (Honorar) is copied, and OK is pressed without changes. The copy gets number 0006, and
  // with no filter the status is 6 of 6.
  void copyBooksACopyUnderTheNextNumber() {
    Oeffnen();
    ZeileWaehlen(0);
    MitEditor([&](QDialog& d) { QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton); },
              [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "CopyBtn"), Qt::LeftButton); });
    QCOMPARE(buch_.buchungen.Count(), 6);
    QCOMPARE(Status(), QStringLiteral("6 von 6"));
    const int zeile = Tabelle()->currentIndex().row();
    QCOMPARE(Text(zeile, kSpalteNummer), QStringLiteral("0006"));
    QCOMPARE(Text(zeile, kSpalteText), QStringLiteral("Honorar"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // Enter on row 0 edits 0001. Moving it to BAR takes it out of the Girokonto filter, leaving 0003
  // and 0004, which is 2 of 5.
  void enterChangesAndABookingThatLeavesTheAccountDisappears() {
    Oeffnen();
    Waehlen("KontenTree", "Girokonto");
    ZeileWaehlen(0);
    QCOMPARE(Text(0, kSpalteNummer), QStringLiteral("0001"));
    MitEditor(
        [&](QDialog& d) {
          Tippen(d, "Konto1CBox", "BAR");
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        },
        [&] { QTest::keyClick(Tabelle(), Qt::Key_Return); });
    QCOMPARE(buch_.buchungen.Lesen(0).konto1, bar_);
    QCOMPARE(Nummern(), (QStringList{"0003", "0004"}));
    QCOMPARE(Status(), QStringLiteral("2 von 5"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  void amountsOfTenMillionsFitTheirColumns_data() {
    QTest::addColumn<bool>("mwst");
    QTest::newRow("without VAT") << false;
    QTest::newRow("with VAT") << true;
  }
  // One large expense is in the book when the list is built, and one large income is added
  // afterwards. The settings file is removed, so no stored widths apply.
  void amountsOfTenMillionsFitTheirColumns() {
    QFETCH(bool, mwst);
    buch_.stammdaten.mwstAktiv = mwst;
    // One in the book when the list is built, one added afterwards; no stored widths.
    test::BuchBauer bau(buch_);
    bau.Buchung().Datum(Tag(11, 3, 2024)).Ausgabe().Konto1(bank_).Konto2(buero_).Brutto("43470834,47")
        .Netto("36530113").MwstSatz(19);
    // The guard removes the settings file at the end even if a check fails, so the widths written
    // here reach no other test.
    const auto ohneBreiten = qScopeGuard([] { QFile::remove(QString::fromStdString(EinstellungsDatei())); });
    QFile::remove(QString::fromStdString(EinstellungsDatei()));
    Oeffnen();
    bau.Buchung().Datum(Tag(12, 3, 2024)).Einnahme().Konto1(bank_).Konto2(erl_).Brutto("987654321,98")
        .Netto("829961615,11").MwstSatz(19);
    fenster_->BuchungHinzufuegen(7);
    QCOMPARE(Text(Tabelle()->currentIndex().row(), kSpalteBrutto), QStringLiteral("987.654.321,98"));
    // Row 5 is the expense, shown negative with trailing spaces.
    QCOMPARE(Text(5, kSpalteBrutto), QStringLiteral("-43.470.834,47   "));
    // No amount cell may be shown shortened. Hidden columns are skipped.
    for (int s : {kSpalteBrutto, kSpalteNetto, kSpalteMwst}) {
      if (Tabelle()->isColumnHidden(s)) continue;
      const QStringList gekuerzt = test::Gekuerzt(*Tabelle(), s);
      QVERIFY2(gekuerzt.isEmpty(), qPrintable(QStringLiteral("column %1: %2").arg(s).arg(gekuerzt.join(" | "))));
    }
    fenster_.reset();  // writes the widths of a VAT book, which the guard removes
  }

  // Widths are written when the window is destroyed. Without VAT, the key "Spalte 7" is absent, so
  // the default -1 comes back. Reopening restores width 222 and keeps the net column hidden.
  void columnWidthsAreStoredWhenTheWindowCloses() {
    Oeffnen();
    Tabelle()->setColumnWidth(kSpalteText, 222);
    fenster_.reset();
    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    QCOMPARE(ini.ReadInteger("Liste", "Spalte 5", 0), 222);
    QCOMPARE(ini.ReadInteger("Liste", "Spalte 7", -1), -1);  // no VAT: the net column is not written
    Oeffnen();
    QCOMPARE(Tabelle()->columnWidth(kSpalteText), 222);
    QVERIFY(Tabelle()->isColumnHidden(kSpalteNetto));
  }
};

// QTEST_MAIN runs all private slots in order. The .moc include supplies the Q_OBJECT code for this
// class.
QTEST_MAIN(BuchungslisteTest)
#include "buchungsliste_test.moc"
