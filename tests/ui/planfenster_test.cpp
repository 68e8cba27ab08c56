// The scheduled-bookings and recurring-bookings windows and the editor's recurrence panel,
// driven like a bookkeeper: select rows, press "Aus&führen", answer the question, and look at
// the book afterwards.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/bookings/planliste.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_rgmbuchg.h"
#include "ui/bookings/f_terminbuchg.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;
using test::Tippen;

// Each slot starts from init(), which rebuilds the accounts and the January booking, resets the
// settings and the recorded answers; cleanup() closes the window the slot opened.
class PlanfensterTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  // Installed as the global answerer in initTestCase; each question shown lands in gefragt, and
  // init() sets the default reply to Ja.
  test::Antworten antworten_;
  // Raised by the window's buchungenGeaendert callback; the tests expect one step per executed
  // booking.
  int buchungenGeaendert_ = 0;
  std::int32_t bank_ = 0, erl_ = 0;
  // Owns the plan window opened by Oeffnen; reset before a new one opens and in cleanup().
  std::unique_ptr<PlanFenster> fenster_;

  // Accounts and one booking in January, so that due dates from January on count.
  void Buchaufbau() {
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    // The ids come from the builder's data so that later bookings can name these accounts as
    // Konto1 and Konto2.
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    // The book's one regular booking, so buchungen.Count() is 1 before any execution and 2 after
    // the first one.
    bau.Buchung().Datum(Tag(2, 1, 2024)).Einnahme().Konto1(bank_).Konto2(erl_).Betrag("1").Buchungstext("Anfang");
  }

  // Puts an income of 50 into the scheduled collection under the given number, with the receipt
  // number repeated in the text.
  void Termin(std::int32_t nummer, double datum, const std::string& beleg) {
    test::BuchBauer(buch_)
        .Buchung(BuchungsSammlung::Terminbuchungen)
        .Nummer(nummer)
        .Datum(datum)
        .Einnahme()
        .Konto1(bank_)
        .Konto2(erl_)
        .Betrag("50")
        .Belegnummer(beleg)
        .Buchungstext("Honorar " + beleg);
  }

  // A monthly recurring booking with key K523.
  void Rgm(double erstmals, double ende) {
    // Copies the new recurring booking, fills it in and appends the copy to rgmBuchungen.
    buchungstyp r = *NeueRgmBuchung(buch_, erstmals);
    r.name = "Miete";
    r.rgmKennung = "K523";
    r.buchungsart = kEinnahme;
    r.konto1 = bank_;
    r.konto2 = erl_;
    r.brutto = r.netto = "700";
    // An end date of 0 means no end: Rgm(Tag(5, 2, 2024), 0) gives unbegrenzt true.
    r.unbegrenzt = ende == 0;
    r.endeDatum = ende;
    buch_.rgmBuchungen.Append(r);
  }

  template <class F>
  F& Oeffnen() {
    // The old window goes first, so only one plan window exists at a time.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [] {};
    // Only buchungenGeaendert is counted; geaendert is a no-op.
    kontext.buchungenGeaendert = [this] { ++buchungenGeaendert_; };
    auto* f = new F(kontext);
    fenster_.reset(f);
    f->resize(1100, 500);
    f->show();
    // Fills the list before the test reads rows or statuses.
    f->Aktualisieren();
    return *f;
  }

  // Looks the column up with SpalteVon, so the checks do not depend on the column order.
  QString Text(int zeile, PlanFeld feld) const {
    const Planliste& l = fenster_->Liste();
    return fenster_->Tabelle()->model()->index(zeile, l.SpalteVon(feld)).data().toString();
  }
  // Focus first, then the current index in column 0 selects the row, as a click would.
  void ZeileWaehlen(int zeile) {
    fenster_->Tabelle()->setFocus();
    fenster_->Tabelle()->setCurrentIndex(fenster_->Tabelle()->model()->index(zeile, 0));
  }
  // Buttons are found by object name; An reports whether one is enabled.
  bool An(const char* knopf) const { return Feld<QPushButton>(*fenster_, knopf)->isEnabled(); }
  void Klicken(const char* knopf) { QTest::mouseClick(Feld<QPushButton>(*fenster_, knopf), Qt::LeftButton); }

 private slots:
  void initTestCase() {
    // With today fixed at 15.03.2024, the scheduled bookings of 10, 15 and 20 March come out as
    // statuses 2, 1 and 0.
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2024));  // a Friday
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    Buchaufbau();
    einst_ = Einstellungen{};
    // Reset before each slot so no setting carries over from the previous one.
    einst_.buchungWiederholung = false;
    antworten_.gefragt.clear();
    antworten_.ergebnisse.clear();
    // The question before execution is answered with Ja, so the booking goes through.
    antworten_.ja = kKnopfJa;
    buchungenGeaendert_ = 0;
  }
  void cleanup() { fenster_.reset(); }

  void scheduledExecutionBooksTodayAndSelectsTheNextRow() {
    // With this flag cleared, the test expects the booking to be dated today (15.3) rather than on
    // the due date (10.3).
    buch_.stammdaten.terminFaelligGleichBuchung = false;
    Termin(13001, Tag(10, 3, 2024), "T1");
    Termin(13002, Tag(15, 3, 2024), "T2");
    Termin(13003, Tag(20, 3, 2024), "T3");
    Oeffnen<TTerminDlg>();
    // Sorted by receipt number: overdue, due, not due.
    const Planliste& l = fenster_->Liste();
    QCOMPARE(l.Anzahl(), 3);
    QCOMPARE((std::vector<int>{l.Zeile(0).status, l.Zeile(1).status, l.Zeile(2).status}), (std::vector<int>{2, 1, 0}));
    QCOMPARE(Text(0, PlanFeld::Kopf), QStringLiteral("13001"));
    ZeileWaehlen(0);
    Klicken("BuchenBtn");
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Soll Buchung mit diesen Werten vorgenommen werden?"));
    // The January booking plus the executed 13001.
    QCOMPARE(buch_.buchungen.Count(), 2);
    const BuchungSicht b = buch_.buchungen[1];
    QCOMPARE(b.datum(), Tag(15, 3, 2024));
    QCOMPARE(std::string(b.belegnummer()), std::string("T1"));  // no automatic receipt number
    QCOMPARE(buch_.terminbuchungen.Count(), 2);
    // The executed booking leaves the scheduled collection.
    QCOMPARE(buch_.terminbuchungen.IndexOf(13001), -1);
    QCOMPARE(l.Anzahl(), 2);
    // The selection stays on row 0, which now holds T2.
    QCOMPARE(l.Auswahl(), 0);
    QCOMPARE(Text(0, PlanFeld::Beleg), QStringLiteral("T2"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // Due dates 5.2 and 5.3 fall before the end date of 31.3; the next one, 5.4, lies after it, so
  // the row turns "abgelaufen" after two executions.
  void recurringExecutionBooksConsecutiveDueDatesUntilExpired() {
    Rgm(Tag(5, 2, 2024), Tag(31, 3, 2024));
    Oeffnen<TrgmBuchungDlg>();
    QCOMPARE(Text(0, PlanFeld::Faellig), QStringLiteral("05.02.2024"));
    QCOMPARE(fenster_->Liste().Zeile(0).status, 2);
    ZeileWaehlen(0);
    Klicken("BuchenBtn");
    QCOMPARE(Text(0, PlanFeld::Faellig), QStringLiteral("05.03.2024"));
    QCOMPARE(fenster_->Liste().Zeile(0).status, 0);
    QVERIFY(An("BuchenBtn"));
    Klicken("BuchenBtn");
    QCOMPARE(buch_.buchungen.Count(), 3);
    QCOMPARE(buch_.buchungen[1].datum(), Tag(5, 2, 2024));
    // The key is K523 followed by the due date as ddmmyy: 05.02.24 gives K523050224.
    QCOMPARE(std::string(buch_.buchungen[1].rgmKennung()), std::string("K523050224"));
    QCOMPARE(buch_.buchungen[2].datum(), Tag(5, 3, 2024));
    QCOMPARE(std::string(buch_.buchungen[2].rgmKennung()), std::string("K523050324"));
    // The end date is reached: nothing more to execute.
    QCOMPARE(Text(0, PlanFeld::Faellig), QStringLiteral("abgelaufen"));
    QCOMPARE(fenster_->Liste().Zeile(0).status, 3);
    QVERIFY(!An("BuchenBtn"));
    QVERIFY(An("BearbeitenBtn"));
    QCOMPARE(buchungenGeaendert_, 2);
  }

  // aktiv lists the enabled buttons in the order of the loop below, joined by single spaces.
  void enableRulesFollowSelectionReadOnlyAndExpiry_data() {
    QTest::addColumn<bool>("rgm");
    QTest::addColumn<bool>("zeilen");
    QTest::addColumn<bool>("schreibgeschuetzt");
    QTest::addColumn<bool>("abgelaufen");
    QTest::addColumn<QString>("aktiv");  // enabled buttons
    const QString alle = "EinfgBtn CopyBtn BearbeitenBtn LoeschBtn BuchenBtn DruckBtn";
    QTest::newRow("scheduled, none") << false << false << false << false << "EinfgBtn DruckBtn";
    QTest::newRow("scheduled, a row") << false << true << false << false << alle;
    QTest::newRow("scheduled, read-only")
        << false << true << true << false << "EinfgBtn CopyBtn BearbeitenBtn DruckBtn";
    QTest::newRow("recurring, none") << true << false << false << false << "EinfgBtn DruckBtn";
    QTest::newRow("recurring, a row") << true << true << false << false << alle;
    QTest::newRow("recurring, expired")
        << true << true << false << true << "EinfgBtn CopyBtn BearbeitenBtn LoeschBtn DruckBtn";
    QTest::newRow("recurring, read-only")
        << true << true << true << false << "EinfgBtn CopyBtn BearbeitenBtn DruckBtn";
  }
  void enableRulesFollowSelectionReadOnlyAndExpiry() {
    QFETCH(bool, rgm);
    QFETCH(bool, zeilen);
    QFETCH(bool, schreibgeschuetzt);
    QFETCH(bool, abgelaufen);
    QFETCH(QString, aktiv);
    // For the expired row the end date 29.2.2024 leaves 5.2 as the only due date.
    if (zeilen && rgm) Rgm(Tag(5, 2, 2024), abgelaufen ? Tag(29, 2, 2024) : 0);
    if (abgelaufen) {
      // A copy of the January booking carrying the key of the 5.2 due date marks that date as
      // already booked.
      buchungstyp b = buch_.buchungen.Lesen(0);
      b.nummer = 2;
      b.rgmKennung = "K523050224";  // the one due date is done
      buch_.buchungen.Append(b);
    }
    // The single scheduled row lies in the future (20.3).
    if (zeilen && !rgm) Termin(13001, Tag(20, 3, 2024), "T1");
    buch_.schreibgeschuetzt = schreibgeschuetzt;
    if (rgm) Oeffnen<TrgmBuchungDlg>();
    else Oeffnen<TTerminDlg>();
    if (zeilen) ZeileWaehlen(0);
    QStringList an;
    for (const char* k : {"EinfgBtn", "CopyBtn", "BearbeitenBtn", "LoeschBtn", "BuchenBtn", "DruckBtn"})
      if (An(k)) an << k;
    QCOMPARE(an.join(' '), aktiv);
    // Restores the flag, which init() does not reset.
    buch_.schreibgeschuetzt = false;
  }

  void recurrencePanelMonthsFollowTheIntervalUntilTickedByHand() {
    TBuchungDatenDlg dlg(buch_, einst_);
    // First due date 15.11.2004; monthly is the starting interval.
    dlg.Oeffnen(*NeueRgmBuchung(buch_, Tag(15, 11, 2004)), kModusRgmBuchung, true, true);
    dlg.show();
    auto* box = Feld<QGroupBox>(dlg, "ZeitRBtn");
    // Finds an interval radio button by its text; qFatal ends the run if none matches.
    auto zyklus = [&](const QString& text) {
      for (QRadioButton* b : box->findChildren<QRadioButton*>())
        if (b->text() == text) return b;
      qFatal("no interval button");
    };
    // Collects the ticked months from both lists, joined by spaces.
    auto monate = [&] {
      QStringList m;
      for (const char* name : {"MonatsListBox1", "MonatsListBox2"}) {
        auto* l = Feld<QListWidget>(dlg, name);
        for (int i = 0; i < l->count(); ++i)
          if (l->item(i)->checkState() == Qt::Checked) m << l->item(i)->text();
      }
      return m.join(' ');
    };
    // Eleven spaces means twelve months.
    QCOMPARE(monate().count(' '), 11);  // monthly: all twelve
    QTest::mouseClick(zyklus("vierteljährlich"), Qt::LeftButton);
    // Quarterly from November: November, February, May, August.
    QCOMPARE(monate(), QStringLiteral("Februar Mai August November"));
    // The new date 10.01.05 moves the months to January, April, July, October.
    Tippen(dlg, "faelligEdit", "10.01.05");
    QCOMPARE(monate(), QStringLiteral("Januar April Juli Oktober"));
    // A month ticked by hand makes the interval "frei"; the date no longer moves the months.
    auto* erste = Feld<QListWidget>(dlg, "MonatsListBox1");
    const QRect marke = erste->visualItemRect(erste->item(2));
    // Clicks near the left edge of the third item in the first list, ticking März.
    QTest::mouseClick(erste->viewport(), Qt::LeftButton, {}, QPoint(marke.left() + 10, marke.center().y()));
    QCOMPARE(monate(), QStringLiteral("Januar März April Juli Oktober"));
    QVERIFY(zyklus("frei")->isChecked());
    Tippen(dlg, "faelligEdit", "10.02.2005");
    // With the interval set to "frei", the new date leaves the months unchanged.
    QCOMPARE(monate(), QStringLiteral("Januar März April Juli Oktober"));
    // "unbegrenzt" off: the end date shows, at the end of the first due date's month.
    auto* ende = Feld<QLineEdit>(dlg, "EndeDatumEdit");
    QVERIFY(!ende->isVisible());
    auto* unbegrenzt = Feld<QCheckBox>(dlg, "unbegrenztChbox");
    // x = 8 lands on the box itself rather than on the label.
    QTest::mouseClick(unbegrenzt, Qt::LeftButton, {}, QPoint(8, unbegrenzt->height() / 2));
    QVERIFY(ende->isVisible());
    // The due date is 10.02.2005 and 2005 is no leap year, so the month ends on the 28th.
    QCOMPARE(ende->text(), QStringLiteral("28.02.2005"));

    Tippen(dlg, "NameEdit", "Miete");
    Tippen(dlg, "Konto1CBox", "BANK");
    Tippen(dlg, "Konto2CBox", "ERL");
    Tippen(dlg, "BruttoBetragEdit", "700");
    dlg.OkBtnClick();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const buchungstyp r = dlg.Modell().Ergebnis().front();
    QCOMPARE(r.zyklus, kZyklusFrei);
    QCOMPARE(r.datum, Tag(10, 2, 2005));
    QVERIFY(!r.unbegrenzt);
    QCOMPARE(r.endeDatum, Tag(28, 2, 2005));
    // January, March, April, July and October, indexed 0 to 11.
    QCOMPARE(r.monate, (std::array<bool, 12>{true, false, true, true, false, false, true, false, false, true, false, false}));
  }

  void shortcutsShowThePlanWindowsAndF7AddsAScheduledBooking() {
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("buch.qlx").toStdString();
    // The main window works on a file, so the book is saved to a temporary folder and opened from
    // there.
    QVERIFY(Save(buch_, pfad));
    // Both plan windows are registered before the main form is built.
    TerminbuchungenRegistrieren();
    RgmBuchungenRegistrieren();
    TFormMain form(ordner.filePath("tessavo.ini").toStdString());
    form.resize(1100, 700);
    form.show();
    QVERIFY(form.Dokument().OpenFile(pfad));
    // Carries the fixed 15.03.2024 clock over to the book the form opened.
    form.OffenesBuch().uhr = buch_.uhr;
    QCOMPARE(form.Aktion("BuchenTerminBuchungAction")->shortcut(), QKeySequence("Ctrl+T"));
    form.Aktion("BuchenTerminBuchungAction")->trigger();
    auto* termin = qobject_cast<TTerminDlg*>(form.Fenster(Ansicht::Terminbuchungen));
    QVERIFY(termin);
    QTRY_VERIFY(termin->isVisible());
    // MitDialogen runs the lambda on the booking dialog that the action opens and gathers any
    // errors in fehler.
    const auto lauf = test::MitDialogen<TBuchungDatenDlg>(
        {[](TBuchungDatenDlg& d) {
          Tippen(d, "DatumEdit", "20.03.2024");
          Tippen(d, "Konto1CBox", "BANK");
          Tippen(d, "Konto2CBox", "ERL");
          Tippen(d, "BruttoBetragEdit", "80");
          Tippen(d, "BtextCBox", "Beratung");
          // With the repeat box cleared, the dialog closes after this one booking.
          d.RepeatCBox()->setChecked(false);
          d.OkBtnClick();
        }},
        [&] { form.Aktion("BuchenNeueTerminBuchgAction")->trigger(); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(form.OffenesBuch().terminbuchungen.Count(), 1);
    // The first scheduled booking gets 13001, the same number the window tests above use.
    QCOMPARE(form.OffenesBuch().terminbuchungen[0].nummer(), 13001);
    QCOMPARE(termin->Liste().Anzahl(), 1);  // the window in front shows it at once
    QVERIFY(form.Dokument().Modified);
    form.Aktion("BuchenrgmBuchungAction")->trigger();
    QVERIFY(qobject_cast<TrgmBuchungDlg*>(form.Fenster(Ansicht::RgmBuchungen)));
    // Clears the flag set by the new booking before the form is destroyed at the end of the scope.
    form.Dokument().Modified = false;
  }
};

// Creates the application object and runs every private slot of the fixture.
QTEST_MAIN(PlanfensterTest)
#include "planfenster_test.moc"
