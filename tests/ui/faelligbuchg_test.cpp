// The due list driven like a bookkeeper: execute a recurring due date and a scheduled booking,
// read the statistics, open the editor from the commands, and open a book with the due list
// first. Today is Friday 15.03.2024; the range is 15 days either side.

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/bookings/buchungseditor.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/bookings/f_faelligbuchg.h"
#include "ui/shell/farben.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// Each test slot gets a book rebuilt by init() and opens the due list through Oeffnen(), whose
// host context points at this test's own book and settings. Every question the window asks goes to
// antworten_, which is installed as the answerer in initTestCase and removed in cleanupTestCase.
class FaelligBuchungTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // Settings handed to the window; init() resets them to defaults with buchungWiederholung
  // switched off.
  Einstellungen einst_;
  // Records every question asked in gefragt and answers it with the button stored in ja.
  test::Antworten antworten_;
  // Counts calls of the context's buchungenGeaendert callback; init() sets it back to 0 so each
  // test counts only its own bookings.
  int buchungenGeaendert_ = 0;
  // Id of the Girokonto, set in Buchaufbau and used as Konto1 of the booking, the recurring plan
  // and every scheduled booking.
  std::int32_t bank_ = 0;
  // Held as a member so the helpers can reach the window; it is reset in Oeffnen, cleanup and
  // cleanupTestCase so no window outlives its test.
  std::unique_ptr<TfaelligBuchungDlg> fenster_;

  // Girokonto opens with 100 and has an income of 10 in January. Plans: "Abo", 50 a month on
  // the 12th (due 12.03.); scheduled: rent 30 on 14.03. (yesterday), 20 on 20.03., 500 on 25.03.
  void Buchaufbau() {
    // init() calls Buchaufbau before every slot, so each test starts from NeuesBuch rather than
    // from the book the previous test changed.
    NeuesBuch(buch_, false);
    // A fixed clock pins today to 15.03.2024, so the due range and which rows lie in the past
    // never depend on the real date.
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2024));
    test::BuchBauer bau(buch_);
    // The builder's record is read back for its id so that the bookings below can name the
    // account.
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").Anfangsstand(100).daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    const auto miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").Abk("MIE").daten.id;
    // With the opening balance of 100 this gives 110 before any plan is counted.
    bau.Buchung().Datum(Tag(5, 1, 2024)).Einnahme().Konto1(bank_).Konto2(erl).Betrag("10").Buchungstext("Zinsen");
    bau.NeuerBuchungsDatensatz(BuchungsSammlung::RgmBuchungen)
        .Datum(Tag(12, 1, 2024)).Einnahme().Konto1(bank_).Konto2(erl).Betrag("50").Name("Abo").Buchungstext("Abo");
    // Index 0 is the only recurring plan. After execution its booking carries rgmKennung "K523"
    // followed by the due date 12.03.24 written as "120324".
    buch_.rgmBuchungen.Aendern(0, [](buchungstyp& r) {
      r.rgmKennung = "K523";
      r.zyklus = 0;
      r.monate = MonateAusZyklus(r.datum, 0);
    });
    // Adds a scheduled booking on the bank. The three calls below produce the rows 13001-0
    // (Miete), 13002-0 (Honorar) and 13003-0 (Kaution), in the order they are added.
    auto termin = [&](double tag, std::int32_t art, std::int32_t konto2, const char* betrag, const char* text) {
      bau.NeuerBuchungsDatensatz(BuchungsSammlung::Terminbuchungen)
          .Datum(tag).Buchungsart(art).Konto1(bank_).Konto2(konto2).Betrag(betrag).Buchungstext(text);
    };
    // Yesterday lies inside the range but in the past, so the statistics test expects no projected
    // balance for this row.
    termin(Tag(14, 3, 2024), kAusgabe, miete, "30", "Miete");
    termin(Tag(20, 3, 2024), kEinnahme, erl, "20", "Honorar");
    // Ten days ahead, inside the 15-day range; the 500 takes the projected 150 down to -350.
    termin(Tag(25, 3, 2024), kAusgabe, miete, "500", "Kaution");
  }

  // The previous window is destroyed before a new one is built over the test's book. Aktualisieren
  // runs after show() to fill the list, so the rows reflect the book exactly as the test prepared
  // it.
  TfaelligBuchungDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [] {};
    // Executing two plans must count 2, and a cancelled editor must count 0.
    kontext.buchungenGeaendert = [this] { ++buchungenGeaendert_; };
    fenster_ = std::make_unique<TfaelligBuchungDlg>(kontext);
    fenster_->resize(1100, 600);
    fenster_->show();
    fenster_->Aktualisieren();
    return *fenster_;
  }

  QTableView* Tabelle() const { return fenster_->Tabelle(); }
  // Reads the first-column key of every row, such as "11001-1", in the order the view's model
  // currently has them.
  QStringList Zeilen() const {
    QStringList z;
    for (int i = 0; i < Tabelle()->model()->rowCount(); ++i) z << Tabelle()->model()->index(i, 0).data().toString();
    return z;
  }
  QString Gewaehlt() const { return Tabelle()->model()->index(Tabelle()->currentIndex().row(), 0).data().toString(); }
  // A missing key fails the test through QVERIFY2, which returns only from this helper. The focus
  // is set first, then the current index.
  void Waehlen(const QString& zeile) {
    const int i = Zeilen().indexOf(zeile);
    QVERIFY2(i >= 0, qPrintable(zeile));
    Tabelle()->setFocus();
    Tabelle()->setCurrentIndex(Tabelle()->model()->index(i, 0));
  }
  // Clicks "fällig am" until the rows ascend by due date.
  void NachDatum() {
    // The loop clicks at most twice: the first click makes this the sort column, and a second
    // click flips the order if it came up descending. It stops as soon as the indicator shows this
    // column ascending.
    QHeaderView* kopf = Tabelle()->horizontalHeader();
    const int spalte = fenster_->Liste().SpalteVon(PlanFeld::FaelligAm);
    for (int n = 0; n < 2 && !(kopf->sortIndicatorSection() == spalte &&
                               kopf->sortIndicatorOrder() == Qt::AscendingOrder); ++n)
      test::KopfKlicken(Tabelle(), spalte);
  }
  bool An(const char* knopf) const { return Feld<QPushButton>(*fenster_, knopf)->isEnabled(); }
  QString Label(const char* name) const { return Feld<QLabel>(*fenster_, name)->text(); }

 private slots:
  // Questions from the program go to antworten_ for the whole run.
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    Buchaufbau();
    einst_ = Einstellungen{};
    einst_.buchungWiederholung = false;
    antworten_.gefragt.clear();
    // Yes is the default answer, so the booking confirmation goes ahead.
    antworten_.ja = kKnopfJa;
    buchungenGeaendert_ = 0;
  }
  void cleanup() { fenster_.reset(); }

  // Both kinds of plan: the booking is made, the row goes, the next row is selected.
  void executingBooksMarksAndRemovesTheRow() {
    Oeffnen();
    NachDatum();
    // Sorted by due date, the recurring plan due 12.03. comes first, followed by the scheduled
    // bookings of 14.03., 20.03. and 25.03.
    QCOMPARE(Zeilen(), (QStringList{"11001-1", "13001-0", "13002-0", "13003-0"}));
    Waehlen("11001-1");
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "BuchenBtn"), Qt::LeftButton);
    // Exactly one question is asked, the confirmation, and it is answered yes.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Soll Buchung mit diesen Werten vorgenommen werden?"));
    // The count is the January income plus the new booking.
    QCOMPARE(buch_.buchungen.Count(), 2);
    const buchungstyp rgm = buch_.buchungen.Lesen(1);
    QCOMPARE(rgm.rgmKennung, std::string("K523120324"));
    QCOMPARE(rgm.datum, Tag(12, 3, 2024));  // "Fälligkeitsdatum = Buchungsdatum"
    QCOMPARE(rgm.brutto, std::string("50"));
    // The executed row is gone and the selection has moved to the next row.
    QCOMPARE(Zeilen(), (QStringList{"13001-0", "13002-0", "13003-0"}));
    QCOMPARE(Gewaehlt(), QStringLiteral("13001-0"));

    // The second click books the now-selected scheduled row without any new selection.
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "BuchenBtn"), Qt::LeftButton);
    QCOMPARE(buch_.buchungen.Count(), 3);
    const buchungstyp termin = buch_.buchungen.Lesen(2);
    QCOMPARE(termin.buchungstext, std::string("Miete"));
    QCOMPARE(termin.rgmKennung, std::string());
    // A booked scheduled entry is removed from its collection, whereas the recurring plan stays.
    QCOMPARE(buch_.terminbuchungen.IndexOf(13001), -1);
    QCOMPARE(Zeilen(), (QStringList{"13002-0", "13003-0"}));
    QCOMPARE(Gewaehlt(), QStringLiteral("13002-0"));
    // The callback fires once per execution.
    QCOMPARE(buchungenGeaendert_, 2);
  }

  // A past row cannot be projected; a future one shows the balance with its plans up to its
  // date: 100 + 10 + 50 (Abo) - 30 (rent) + 20, then - 500.
  void statisticsOfARow_data() {
    // farbe holds the settings colour index given to EinstellungsFarbe.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stand");
    QTest::addColumn<int>("farbe");
    QTest::newRow("yesterday") << "13001-0" << ""
                               << "Kontostand für Girokonto nicht berechenbar. Datum in Vergangenheit." << 0;
    QTest::newRow("future") << "13002-0" << "Kontostand für Girokonto: " << "150,00 EUR" << einst_.farbePositiv;
    // Overdrawn: 150 - 500 = -350. The label text changes and the negative colour is used.
    QTest::newRow("overdrawn") << "13003-0" << "Kontostand Girokonto evtl. überzogen um " << "-350,00 EUR"
                               << einst_.farbeNegativ;
  }
  void statisticsOfARow() {
    QFETCH(QString, zeile);
    QFETCH(QString, name);
    QFETCH(QString, stand);
    QFETCH(int, farbe);
    Oeffnen();
    QVERIFY(!Feld<QWidget>(*fenster_, "WertePanel")->isVisible());
    // The box is ticked before selecting, so the selection fills the balance panel.
    Feld<QCheckBox>(*fenster_, "StatistikCBox")->setChecked(true);
    Waehlen(zeile);
    QVERIFY(Feld<QWidget>(*fenster_, "KtoStandPanel")->isVisible());
    QCOMPARE(Label("KontoNameLabel"), name);
    QCOMPARE(Label("kontostandLabel"), stand);
    QCOMPARE(Feld<QLabel>(*fenster_, "kontostandLabel")->palette().color(QPalette::WindowText),
             EinstellungsFarbe(farbe));
    QCOMPARE(Label("EinnahmenTextLabel"), QStringLiteral("zu erwartende Einnahmen"));
    // Income 70 = 50 (Abo) + 20 (Honorar) and expenses -530 = -30 - 500. These are the same for
    // every row, so they cover the whole range rather than the row's date.
    QCOMPARE(Label("EinnahmenLabel"), QStringLiteral("70,00 EUR"));
    QCOMPARE(Label("AusgabenLabel"), QStringLiteral("-530,00 EUR"));
  }

  void emptyRangeLeavesOnlyTheNewCommands() {
    buch_.rgmBuchungen.Clear();
    buch_.terminbuchungen.Clear();
    TfaelligBuchungDlg& f = Oeffnen();
    // With no recurring or scheduled plans the range is empty.
    QVERIFY(f.Leer());
    for (const char* k : {"terminEinfgBtn", "rgmEinfgBtn"}) QVERIFY2(An(k), k);
    // None of these commands has a row to act on.
    for (const char* k : {"BearbeitenBtn", "CopyBtn", "LoeschBtn", "BuchenBtn", "DruckBtn"}) QVERIFY2(!An(k), k);
  }

  // The commands open the booking editor in the mode of the plan; cancelling changes nothing.
  void commandsOpenTheEditorInThePlansMode_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("name");
    // An empty zeile means the command needs no selection.
    QTest::newRow("new scheduled") << "" << "terminEinfgBtn" << kModusTerminbuchung << "";
    QTest::newRow("new recurring") << "" << "rgmEinfgBtn" << kModusRgmBuchung << "";
    QTest::newRow("change recurring") << "11001-1" << "BearbeitenBtn" << kModusRgmAusFaellig << "Abo";
    QTest::newRow("change scheduled") << "13002-0" << "BearbeitenBtn" << kModusTerminbuchung << "";
    // Copying "Abo" gives the editor the name "Abo-2".
    QTest::newRow("copy recurring") << "11001-1" << "CopyBtn" << kModusRgmBuchung << "Abo-2";
  }
  void commandsOpenTheEditorInThePlansMode() {
    QFETCH(QString, zeile);
    QFETCH(QString, knopf);
    QFETCH(int, modus);
    QFETCH(QString, name);
    Oeffnen();
    if (!zeile.isEmpty()) Waehlen(zeile);
    int gesehen = -1;
    QString gesehenName;
    // MitDialogen performs the click and hands the shown editor to the handler. The handler
    // records the mode and the name, then rejects the editor.
    const test::DialogLauf lauf = test::MitDialogen<TBuchungDatenDlg>(
        {[&](TBuchungDatenDlg& d) {
          gesehen = d.Modell().Modus();
          gesehenName = QString::fromStdString(d.Modell().Name());
          d.reject();
        }},
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, knopf.toLatin1().constData()), Qt::LeftButton); });
    // Exactly one editor was opened.
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(gesehen, modus);
    QCOMPARE(gesehenName, name);
    // Cancelling leads to no booking change.
    QCOMPARE(buchungenGeaendert_, 0);
  }

  // With "faelligeBuchung" the due list is in front after opening, or the journal when the
  // range holds nothing.
  void openingShowsTheDueListUnlessEmpty_data() {
    QTest::addColumn<bool>("plaene");
    // reiter is the expected tab index in the first page: 1 for the due list and 0 for the
    // journal.
    QTest::addColumn<int>("reiter");
    QTest::newRow("plans due") << true << 1;
    QTest::newRow("nothing due") << false << 0;
  }
  void openingShowsTheDueListUnlessEmpty() {
    QFETCH(bool, plaene);
    QFETCH(int, reiter);
    if (!plaene) {
      buch_.rgmBuchungen.Clear();
      buch_.terminbuchungen.Clear();
    }
    // The book is saved into a temporary directory and opened from file; the form's ini file is
    // kept in the same directory.
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("buch.qlx").toStdString();
    QVERIFY(Save(buch_, pfad));
    // Both views are registered before the form is constructed and the file is opened.
    BuchungslisteRegistrieren();
    FaelligBuchungRegistrieren();
    TFormMain form(ordner.filePath("tessavo.ini").toStdString());
    // The form's book gets the same fixed clock, so its due range is computed around 15.03.2024.
    form.OffenesBuch().uhr = buch_.uhr;
    form.Einstellung().faelligeBuchung = true;
    form.show();
    QVERIFY(form.Dokument().OpenFile(pfad));
    QCOMPARE(form.Seiten()->currentIndex(), 0);
    QCOMPARE(form.Reiter(0)->currentIndex(), reiter);
    // The due-list window exists whichever tab is in front.
    QVERIFY(form.Fenster(Ansicht::FaelligeBuchungen));
    form.Dokument().Modified = false;
  }
};

// QTEST_MAIN supplies main(), creates the application and runs the private slots in order.
QTEST_MAIN(FaelligBuchungTest)
#include "faelligbuchg_test.moc"
