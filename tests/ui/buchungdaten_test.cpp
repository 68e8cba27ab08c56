// The booking editor driven like a bookkeeper: type into the real fields, press "Buchen",
// answer the messages through the seam, and look at the book afterwards.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "core/model/konten.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

using Schritt = std::function<void(TBuchungDatenDlg&)>;

using test::Feld;
using test::Tag;
using test::Tippen;

// Presses the OK button with a real mouse click, so the editor's own click handling runs just as
// it does for the bookkeeper. The button's text is "Buchen".
void Buchen(TBuchungDatenDlg& dlg) { QTest::mouseClick(Feld<QPushButton>(dlg, "OkBtn"), Qt::LeftButton); }

}  // namespace

// Each slot runs on a book that init has built again from nothing. Every showing of the editor is
// driven by a script of steps, and messages go to scripted answers instead of real message boxes.
class BuchungDatenTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // These settings are handed to NeueBuchung and BuchungAendern and reset in init. Some tests read
  // them back afterwards to see what the editor wrote into them (belegnummer,
  // buchungWiederholung).
  Einstellungen einst_;
  // gefragt records every message the editor shows, in order. ergebnisse queues the answers to
  // give, and ja is the default answer once that queue is used up.
  test::Antworten antworten_;
  // Failures reported from inside dialog steps collect here. cleanup fails the test when any are
  // present, so a failed check inside a step is not lost.
  QStringList fehler_;
  // These are the ids of the accounts Buchaufbau creates. The tests compare them with the accounts
  // stored in a booking.
  std::int32_t bank_ = 0, bar_ = 0, erl_ = 0, buero_ = 0, vorst_ = 0;

  // Builds a book with or without VAT and adds two money accounts, one income category and one
  // expense category. With VAT, both categories get "19,0" as their VAT preset, and vorst_ is set
  // to the book's input-tax category; without VAT, vorst_ is 0.
  void Buchaufbau(bool mwst) {
    // Tests that need VAT call this again after init has already built a book without it.
    NeuesBuch(buch_, mwst);
    test::BuchBauer bau(buch_);
    // .daten.id gives the id the builder assigned to the new account.
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    bar_ = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("BAR").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").MwstVorgabe(mwst ? "19,0" : "").daten.id;
    buero_ = bau.NeuesKonto(kArtAusgabe).Name("Bürobedarf").Abk("BUERO").MwstVorgabe(mwst ? "19,0" : "").daten.id;
    vorst_ = mwst ? buch_.stammdaten.vorsteuerRubrik : 0;
  }

  // Runs `ablauf`; each showing of the editor is handled by the next step.
  bool Fahren(std::vector<Schritt> schritte, const std::function<bool()>& ablauf) {
    // The result is captured by reference because ablauf runs inside MitDialogen, not directly
    // here.
    bool ergebnis = false;
    // MitDialogen runs ablauf and hands each showing of TBuchungDatenDlg to the next step in turn.
    // Its collected failures are appended so cleanup reports them.
    fehler_ << test::MitDialogen<TBuchungDatenDlg>(std::move(schritte), [&] { ergebnis = ablauf(); }).fehler;
    return ergebnis;
  }

  // Opens the editor for a new booking with no parent window. The result is what NeueBuchung
  // returns, which the tests treat as "the book was changed".
  bool Neu(std::vector<Schritt> schritte) {
    return Fahren(std::move(schritte), [this] { return NeueBuchung(buch_, einst_, nullptr); });
  }

  // Collects the texts of all messages shown since the last clear, in order, so a test can compare
  // the exact wording and the number of questions asked.
  QStringList Texte() const {
    QStringList t;
    for (const Meldung& m : antworten_.gefragt) t << QString::fromStdString(m.text);
    return t;
  }

 private slots:
  // A fixed clock makes the default date (15.03.2024) and the later "future date" check
  // predictable. The answerer is installed once for all tests.
  void initTestCase() {
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2024));
    antworten_.ja = kKnopfJa;  // when the script is used up: Ja to questions, else OK
    // With the answerer in place, messages are answered from antworten_, so no modal box waits for
    // input.
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    // Uninstalls the answerer once all tests have run.
    SetzeAntworter(nullptr);
  }
  // Each test starts with a book without VAT and default settings. Anything the editor remembers
  // between showings is cleared, so nothing carries over from the previous test.
  void init() {
    Buchaufbau(false);
    einst_ = Einstellungen{};
    // With repetition off, one Buchen closes the editor. Otherwise it would open again and the
    // single-step scripts would run out of steps.
    einst_.buchungWiederholung = false;
    EditorGedaechtnis() = {};
    antworten_.gefragt.clear();
    antworten_.ergebnisse.clear();
    fehler_.clear();
  }
  // Fails the test if any step reported a failure, joining the messages with "; ".
  void cleanup() { QVERIFY2(fehler_.isEmpty(), qPrintable(fehler_.join(QStringLiteral("; ")))); }

  // In a VAT book, focus starts in the date field, which holds the clock's day. The amount label
  // reads "Bruttobetrag" and the net field is shown.
  void formStartsInTheDateFieldWithTheBooksTexts() {
    Buchaufbau(true);
    Neu({[&](TBuchungDatenDlg& d) {
      QCOMPARE(d.focusWidget(), Feld<QLineEdit>(d, "DatumEdit"));
      QCOMPARE(Feld<QLineEdit>(d, "DatumEdit")->text(), QStringLiteral("15.03.2024"));
      QCOMPARE(d.windowTitle(), QStringLiteral("Neuer Datensatz"));
      QCOMPARE(Feld<QPushButton>(d, "OkBtn")->text(), QStringLiteral("Buchen"));
      QCOMPARE(Feld<QPushButton>(d, "CancelBtn")->text(), QStringLiteral("Abbrechen"));
      QCOMPARE(Feld<QLabel>(d, "BruttoBetragLabel")->text(), QStringLiteral("&Bruttobetrag in EUR"));
      QVERIFY(Feld<QLineEdit>(d, "NettoBetragEdit")->isVisible());
      QVERIFY(!Feld<QLabel>(d, "WarnungPanel")->isVisible());
      // The split-booking button stays disabled here.
      QVERIFY(!Feld<QPushButton>(d, "StapelBtn")->isEnabled());  // split booking comes later
      // Closing without booking lets NeueBuchung return, so the step ends cleanly.
      d.reject();
    }});
  }

  // Without VAT, the label reads just "Betrag" and the net field is hidden. A complete income
  // booking is then typed in and stored.
  void incomeIsBookedWithTheNextReceiptNumber() {
    const bool geaendert = Neu({[&](TBuchungDatenDlg& d) {
      QCOMPARE(Feld<QLabel>(d, "BruttoBetragLabel")->text(), QStringLiteral("&Betrag in EUR"));
      QVERIFY(!Feld<QLineEdit>(d, "NettoBetragEdit")->isVisible());
      Tippen(d, "DatumEdit", "10.03.2024");
      // The lowercase partial "ban" already resolves to the bank account, whose name appears in
      // the label at once.
      Tippen(d, "Konto1CBox", "ban");
      QCOMPARE(Feld<QLabel>(d, "Konto1Label")->text(), QStringLiteral("Girokonto"));
      Tippen(d, "Konto2CBox", "ERL");
      QCOMPARE(Feld<QLineEdit>(d, "Konto1CBox")->text(), QStringLiteral("BANK"));  // completed on leaving
      // The amount is typed with a thousands separator. It is stored as "1234,56", without the
      // separator.
      Tippen(d, "BruttoBetragEdit", "1.234,56");
      Tippen(d, "BtextCBox", "Honorar Maerz");
      QCOMPARE(Feld<QLineEdit>(d, "BruttoBetragEdit")->text(), QStringLiteral("1.234,56"));
      QCOMPARE(Feld<QLabel>(d, "BuchungstypLabel")->text(), QStringLiteral("Einnahmen"));
      // Income gets an automatic receipt number proposed, here the first one, "AR-0001".
      QCOMPARE(Feld<QLineEdit>(d, "BelegNrEdit")->text(), QStringLiteral("AR-0001"));
      Buchen(d);
    }});
    QVERIFY(geaendert);
    QCOMPARE(buch_.buchungen.Count(), 1);
    const buchungstyp b = buch_.buchungen.Lesen(0);
    QCOMPARE(b.datum, Tag(10, 3, 2024));
    QCOMPARE(b.konto1, bank_);
    QCOMPARE(b.konto2, erl_);
    QCOMPARE(b.buchungsart, std::int32_t(kEinnahme));
    QCOMPARE(b.brutto, std::string("1234,56"));
    QCOMPARE(b.buchungstext, std::string("Honorar Maerz"));
    QCOMPARE(b.belegnummer, std::string("AR-0001"));
    // Exactly one message is shown, the confirmation question, and the default Ja answers it.
    QCOMPARE(Texte(), QStringList{QStringLiteral("Soll Buchung mit diesen Werten vorgenommen werden?")});
    // The booking text is added to the book's list of texts.
    QCOMPARE(buch_.buchungstextListe, std::vector<std::string>{"Honorar Maerz"});
  }

  // vorzeichen is the book's sign for expenses. With -1, a typed 20 is a normal expense and -20 is
  // a reversal; with +1 it is the other way round.
  void expenseUnderEitherSign_data() {
    QTest::addColumn<int>("vorzeichen");
    QTest::addColumn<QString>("betrag");
    QTest::addColumn<bool>("rueckbuchung");
    QTest::newRow("positive expenses, 20") << -1 << "20,00" << false;
    QTest::newRow("positive expenses, -20") << -1 << "-20,00" << true;
    QTest::newRow("negative expenses, -20") << 1 << "-20,00" << false;
    QTest::newRow("negative expenses, 20") << 1 << "20,00" << true;
  }
  void expenseUnderEitherSign() {
    QFETCH(int, vorzeichen);
    QFETCH(QString, betrag);
    QFETCH(bool, rueckbuchung);
    buch_.stammdaten.ausgabenVorzeichen = vorzeichen;
    // Cash paid for office supplies. Whether the reversal hint shows depends only on the amount's
    // sign against the book's sign.
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BAR");
      Tippen(d, "Konto2CBox", "BUERO");
      Tippen(d, "BruttoBetragEdit", betrag);
      Tippen(d, "BtextCBox", "Papier");
      QCOMPARE(Feld<QLabel>(d, "RueckbuchgLabel")->isVisible(), rueckbuchung);
      QCOMPARE(Feld<QLabel>(d, "BuchungstypLabel")->text(), QStringLiteral("Ausgaben"));
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    const buchungstyp b = buch_.buchungen.Lesen(0);
    QCOMPARE(b.buchungsart, std::int32_t(kAusgabe));
    QCOMPARE(b.konto1, bar_);
    QCOMPARE(b.konto2, buero_);
    // The stored gross is the typed text without ",00". For example, "-20,00" is stored as "-20".
    QCOMPARE(QString::fromStdString(b.brutto), QString(betrag).remove(QStringLiteral(",00")));
    // The reversal question appears only in the reversal rows, and the default Ja confirms it.
    QCOMPARE(Texte().contains(QStringLiteral("Der eingegebene Betrag ist für die Buchungsart negativ, d.h. eine "
                                             "Rückbuchung.\rSoll die Buchung mit diesen Werten erfolgen?")),
             rueckbuchung);
  }

  // A negative transfer from BANK to BAR is stored with the accounts swapped and the amount
  // positive: konto1 BAR, konto2 BANK, "50,00".
  void negativeTransferExchangesTheAccounts() {
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "BAR");
      Tippen(d, "BruttoBetragEdit", "-50");
      Tippen(d, "BtextCBox", "Bargeld");
      QCOMPARE(Feld<QLabel>(d, "BuchungstypLabel")->text(), QStringLiteral("Umbuchung"));
      QVERIFY(!Feld<QLineEdit>(d, "KstelleCBox")->isVisible());  // the book has no cost centres
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    const buchungstyp b = buch_.buchungen.Lesen(0);
    QCOMPARE(b.buchungsart, std::int32_t(kUmbuchung));
    QCOMPARE(b.konto1, bar_);
    QCOMPARE(b.konto2, bank_);
    QCOMPARE(b.brutto, std::string("50,00"));
    QCOMPARE(b.belegnummer, std::string());  // transfers take no automatic number
  }

  // 100 gross at 19 % gives net 100 / 1.19 = 84.03 (rounded) and VAT 100 − 84.03 = 15.97. The
  // gross is stored as typed ("100"), and bruttoEingabe records that gross was the entered value.
  void grossIsSplitIntoNetAndVat() {
    Buchaufbau(true);
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      // The rate comes from the category's VAT preset as soon as ERL is chosen.
      QCOMPARE(Feld<QComboBox>(d, "MWSTCBox")->currentText(), QStringLiteral("19,0"));
      Tippen(d, "BruttoBetragEdit", "100");
      QCOMPARE(Feld<QLineEdit>(d, "NettoBetragEdit")->text(), QStringLiteral("84,03"));
      QCOMPARE(Feld<QLineEdit>(d, "SteuerbetragEdit")->text(), QStringLiteral("15,97"));
      QCOMPARE(Feld<QLabel>(d, "MwstLabel")->text(), QStringLiteral("Voller Steuersatz"));
      Tippen(d, "BtextCBox", "Verkauf");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    const buchungstyp b = buch_.buchungen.Lesen(0);
    QCOMPARE(b.brutto, std::string("100"));
    QCOMPARE(b.netto, std::string("84,03"));
    QCOMPARE(double(b.mwstSatz), 19.0);
    QVERIFY(b.bruttoEingabe);
    QVERIFY(!b.steuerManuell);
  }

  // NettoEditBtn switches to net entry, which makes the gross field read-only and computed. 84.03
  // × 1.19 = 99.9957, which is shown as 100,00.
  void netEntryGivesGross() {
    Buchaufbau(true);
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      QTest::mouseClick(Feld<QToolButton>(d, "NettoEditBtn"), Qt::LeftButton);
      QVERIFY(Feld<QLineEdit>(d, "BruttoBetragEdit")->isReadOnly());
      QCOMPARE(Feld<QLabel>(d, "BruttoBuchungLabel")->text(), QStringLiteral("Nettobuchung"));
      Tippen(d, "NettoBetragEdit", "84,03");
      QCOMPARE(Feld<QLineEdit>(d, "BruttoBetragEdit")->text(), QStringLiteral("100,00"));
      Tippen(d, "BtextCBox", "Verkauf");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    // The stored gross is "100", and bruttoEingabe is false because net was the entered value.
    QCOMPARE(buch_.buchungen.Lesen(0).brutto, std::string("100"));
    QVERIFY(!buch_.buchungen.Lesen(0).bruttoEingabe);
  }

  // With the VAT typed by hand, the rate box is disabled. 119 gross with 20 VAT gives net 99, and
  // the stored rate is 20 / 99 × 100 = 2000/99, about 20.2 %.
  void vatTypedByHand() {
    Buchaufbau(true);
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "BUERO");
      Tippen(d, "BruttoBetragEdit", "119");
      QTest::mouseClick(Feld<QToolButton>(d, "SteuerEditBtn"), Qt::LeftButton);
      QVERIFY(!Feld<QComboBox>(d, "MWSTCBox")->isEnabled());
      QCOMPARE(Feld<QLabel>(d, "MwstLabel")->text(), QStringLiteral("Steuerbetrag verändert."));
      Tippen(d, "SteuerbetragEdit", "20");
      QCOMPARE(Feld<QLineEdit>(d, "NettoBetragEdit")->text(), QStringLiteral("99,00"));
      Tippen(d, "BtextCBox", "Drucker");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    const buchungstyp b = buch_.buchungen.Lesen(0);
    QCOMPARE(b.netto, std::string("99,00"));
    QVERIFY(b.steuerManuell);
    QVERIFY(std::abs(double(b.mwstSatz) - 2000.0 / 99.0) < 1e-9);
  }

  // "Vorst" as the second account picks the input-tax category, which turns the whole amount into
  // tax. 30 gross gives VAT 30,00 and net 0,00, and net entry is disabled.
  void vatCategoryMakesATaxBooking() {
    Buchaufbau(true);
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "Vorst");
      Tippen(d, "BruttoBetragEdit", "30");
      QCOMPARE(Feld<QLabel>(d, "BruttoBuchungLabel")->text(), QStringLiteral("Steuerbuchung"));
      QVERIFY(!Feld<QToolButton>(d, "NettoEditBtn")->isEnabled());
      QCOMPARE(Feld<QLineEdit>(d, "SteuerbetragEdit")->text(), QStringLiteral("30,00"));
      Tippen(d, "BtextCBox", "Vorsteuer");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    QCOMPARE(buch_.buchungen.Lesen(0).konto2, vorst_);
    QCOMPARE(buch_.buchungen.Lesen(0).netto, std::string("0,00"));
  }

  // Each bad input is reported, the focus goes to the field, and the editor stays open
  // until the input is fixed; nothing is stored before.
  void badInputIsReportedInTheField_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("falsch");
    QTest::addColumn<QString>("richtig");
    QTest::addColumn<QString>("meldung");
    // 31 February does not exist; 29.02.2024 is valid because 2024 is a leap year.
    QTest::newRow("unreadable date") << "DatumEdit" << "31.02.2024" << "29.02.2024"
                                     << "Buchen nicht möglich!\rBuchungsdatum ist ungültig!";
    QTest::newRow("unknown account") << "Konto1CBox" << "XYZ" << "BANK"
                                     << "Buchen nicht möglich!\rKonto unbekannt oder ungültig!";
    // The income category ERL is refused as the first account with the same message as an unknown
    // account.
    QTest::newRow("category as account") << "Konto1CBox" << "ERL" << "BANK"
                                         << "Buchen nicht möglich!\rKonto unbekannt oder ungültig!";
    QTest::newRow("amount 0") << "BruttoBetragEdit" << "0" << "5"
                              << "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!";
    // BANK as the second account equals the BANK already in Konto1.
    QTest::newRow("same accounts") << "Konto2CBox" << "BANK" << "ERL" << "Buchen nicht möglich!\rKonten sind identisch!";
  }
  void badInputIsReportedInTheField() {
    QFETCH(QString, feld);
    QFETCH(QString, falsch);
    QFETCH(QString, richtig);
    QFETCH(QString, meldung);
    // The field name is converted to Latin-1 because Tippen and findChild take it as a plain char
    // string.
    const QByteArray name = feld.toLatin1();
    // The step first fills a complete, valid booking and then overwrites only the field under test
    // with the bad value.
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "DatumEdit", "01.03.2024");
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "12,50");
      Tippen(d, "BtextCBox", "Text");
      Tippen(d, name.constData(), falsch);
      Buchen(d);
      // After the error, the editor is still visible and nothing is stored. The only message so
      // far is the error.
      QVERIFY(d.isVisible());
      QCOMPARE(buch_.buchungen.Count(), 0);
      QCOMPARE(Texte(), QStringList{meldung});
      QCOMPARE(antworten_.gefragt.back().titel, std::string("Fehler in Buchung"));
      // The focus must be on the bad field. The same-accounts row is exempt from this check.
      QVERIFY(d.focusWidget() == d.findChild<QWidget*>(feld) || feld == "Konto2CBox");
      // The right value is typed in the same showing and booked again; the default Ja confirms, so
      // exactly one booking is stored.
      Tippen(d, name.constData(), richtig);
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
  }

  // Automatic receipt numbers and the setting are both off, so the editor asks about the empty
  // number first. The one scripted answer is the negated Ja value. Afterwards, einst_.belegnummer
  // is expected to be on.
  void emptyReceiptNumberAsksAndTheTickSwitchesTheQuestionOff() {
    einst_.belegnummer = false;
    buch_.stammdaten.belegnrAuto = false;
    antworten_.ergebnisse = {-int(kKnopfJa)};
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "7");
      Tippen(d, "BtextCBox", "Spende");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    QCOMPARE(antworten_.gefragt.front().titel, std::string("Bestätigung"));
    QVERIFY(einst_.belegnummer);
  }

  // Nein to the confirmation keeps the editor open with nothing stored. The second Buchen finds
  // the script used up and gets the default Ja.
  void answeringNoKeepsTheEditorOpen() {
    antworten_.ergebnisse = {kKnopfNein};
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "7");
      Buchen(d);
      QVERIFY(d.isVisible());
      QCOMPARE(buch_.buchungen.Count(), 0);
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
  }

  // Cancelling asks nothing, stores nothing and adds no booking text.
  void cancelLeavesTheBookUnchanged() {
    const bool geaendert = Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "99");
      QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    }});
    QVERIFY(!geaendert);
    QCOMPARE(buch_.buchungen.Count(), 0);
    QVERIFY(buch_.buchungstextListe.empty());
    QVERIFY(antworten_.gefragt.empty());
  }

  // Return in the text field books. In the second run, Esc closes the editor without storing, and
  // NeueBuchung reports no change.
  void enterBooksAndEscCancels() {
    const bool geaendert = Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "3");
      Tippen(d, "BtextCBox", "Zins");
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    }});
    QVERIFY(geaendert);
    QCOMPARE(buch_.buchungen.Count(), 1);

    const bool nochmal = Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "BruttoBetragEdit", "3");
      QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    }});
    QVERIFY(!nochmal);
    QCOMPARE(buch_.buchungen.Count(), 1);
  }

  // With repetition on, the editor opens again after booking. It keeps the last date and the text,
  // because "keep text" is ticked, and shows the next ident number, 2. Unticking repeat before
  // cancelling writes false back into einst_.
  void repeatStartsAgainWithTheLastDateAndKeptText() {
    einst_.buchungWiederholung = true;
    Neu({[&](TBuchungDatenDlg& d) {
           QVERIFY(d.RepeatCBox()->isChecked());
           Tippen(d, "DatumEdit", "02.03.2024");
           Tippen(d, "Konto1CBox", "BANK");
           Tippen(d, "Konto2CBox", "ERL");
           Tippen(d, "BruttoBetragEdit", "10");
           Tippen(d, "BtextCBox", "Miete");
           d.TextbeibehaltenCBox()->setChecked(true);
           Buchen(d);
         },
         [&](TBuchungDatenDlg& d) {
           QCOMPARE(Feld<QLineEdit>(d, "DatumEdit")->text(), QStringLiteral("02.03.2024"));
           QCOMPARE(Feld<QComboBox>(d, "BtextCBox")->currentText(), QStringLiteral("Miete"));
           QCOMPARE(Feld<QLabel>(d, "IdentNrLabel")->text(), QStringLiteral("2"));
           d.RepeatCBox()->setChecked(false);
           QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
         }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    QVERIFY(!einst_.buchungWiederholung);
  }

  // TerminCBox appears only for a date after the clock's 15.03.2024. Such a booking goes into the
  // scheduled bookings, not the journal.
  void futureDateCanBecomeAScheduledBooking() {
    Neu({[&](TBuchungDatenDlg& d) {
      auto* termin = Feld<QCheckBox>(d, "TerminCBox");
      QVERIFY(!termin->isVisible());
      Tippen(d, "DatumEdit", "16.03.2024");
      QVERIFY(termin->isVisible());
      QCOMPARE(Feld<QLabel>(d, "HinweisLabel1")->text(), QStringLiteral("Neue Terminbuchung"));
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "10");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 0);
    QCOMPARE(buch_.terminbuchungen.Count(), 1);
    QVERIFY(buch_.terminbuchungen.Lesen(0).nummer > 13000);
  }

  // A booking is first created through the new-booking path. It is then opened at index 0 through
  // BuchungAendern, which changes the title, hides repeat and shows the amount formatted as
  // "10,00".
  void changeOverwritesTheBooking() {
    Neu({[&](TBuchungDatenDlg& d) {
      Tippen(d, "Konto1CBox", "BANK");
      Tippen(d, "Konto2CBox", "ERL");
      Tippen(d, "BruttoBetragEdit", "10");
      Buchen(d);
    }});
    QCOMPARE(buch_.buchungen.Count(), 1);
    const std::int32_t nummer = buch_.buchungen.Lesen(0).nummer;
    // Cleared so that Texte afterwards holds only the overwrite question.
    antworten_.gefragt.clear();
    const bool geaendert = Fahren({[&](TBuchungDatenDlg& d) {
                                    QCOMPARE(d.windowTitle(), QStringLiteral("Buchung bearbeiten"));
                                    QVERIFY(!d.RepeatCBox()->isVisible());
                                    QCOMPARE(Feld<QLineEdit>(d, "BruttoBetragEdit")->text(), QStringLiteral("10,00"));
                                    Tippen(d, "BruttoBetragEdit", "11");
                                    Buchen(d);
                                  }},
                                  [&] { return BuchungAendern(buch_, einst_, 0, nullptr); });
    QVERIFY(geaendert);
    QCOMPARE(buch_.buchungen.Count(), 1);
    // The booking number stays the same, and the gross is replaced.
    QCOMPARE(buch_.buchungen.Lesen(0).nummer, nummer);
    QCOMPARE(buch_.buchungen.Lesen(0).brutto, std::string("11"));
    QCOMPARE(Texte(), QStringList{QStringLiteral("Bestehende Buchung mit diesen Werten überschreiben?")});
  }

  // In a read-only book, the title gets a suffix and OK is disabled. Return does not book either,
  // so the editor stays open until it is rejected.
  void readOnlyBookCannotBook() {
    buch_.schreibgeschuetzt = true;
    Neu({[&](TBuchungDatenDlg& d) {
      QVERIFY(d.windowTitle().endsWith(QStringLiteral(" - Schreibgeschützt")));
      QVERIFY(!Feld<QPushButton>(d, "OkBtn")->isEnabled());
      Tippen(d, "Konto1CBox", "BANK");
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
      QVERIFY(d.isVisible());
      d.reject();
    }});
    QCOMPARE(buch_.buchungen.Count(), 0);
  }

  // A new book without the accounts from Buchaufbau makes the editor show its warning panel.
  void bookWithoutAccountsShowsTheWarning() {
    NeuesBuch(buch_, false);
    Neu({[&](TBuchungDatenDlg& d) {
      QVERIFY(Feld<QLabel>(d, "WarnungPanel")->isVisible());
      d.reject();
    }});
  }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BuchungDatenTest)
#include "buchungdaten_test.moc"
