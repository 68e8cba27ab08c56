// The templates window as page and chooser, driven like a user: the limit of 99, a copy that
// needs a name, moving a template to the top of the chooser, the empty book, and "Neu von
// Vorlage" from the journal through chooser and editor into the book.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/bookings/vorlagen.h"
#include "core/model/betrag.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/bookings/f_vorlagen.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;
using test::Tippen;

// buch_ and einst_ live as long as the test object; each test calls Buchaufbau to rebuild the book
// before it opens any window.
class VorlagenTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  test::Antworten antworten_;
  // Counts calls to the change callback handed to the page and to the journal's context.
  int geaendert_ = 0;
  // Account ids from Buchaufbau, reused when the journal test adds a booking.
  std::int32_t bank_ = 0, erl_ = 0, miete_ = 0;

  // A book without VAT and `n` income templates "V1".."Vn" numbered from 10001.
  void Buchaufbau(int n) {
    // The book is reset completely and given a fixed clock of 15.3.2025, so dates come out the
    // same on every run.
    buch_ = Buch{};
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2025));
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    miete_ = bau.NeuesKonto(kArtAusgabe).Name("Miete").Abk("MIETE").daten.id;
    // Template i gets number 10000+i, name "Vi", amount i and text "Text i". For example, n=2
    // gives V1 as 10001 with amount 1 and V2 as 10002 with amount 2.
    for (int i = 1; i <= n; ++i)
      bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10000 + i).Name("V" + std::to_string(i)).Einnahme()
          .Konto1(bank_).Konto2(erl_).Betrag(std::to_string(i)).Buchungstext("Text " + std::to_string(i));
    // The counters are cleared after building, so only changes made through the windows are
    // counted. Questions are answered with Ja.
    geaendert_ = 0;
    antworten_.gefragt.clear();
    antworten_.ja = kKnopfJa;
  }

  std::unique_ptr<TVorlagenPlanDlg> Seite() {
    // The page is built with false as its third argument. On such a page the test at 301 finds the
    // take button hidden.
    auto s = std::make_unique<TVorlagenPlanDlg>(buch_, einst_, false, [this] { ++geaendert_; });
    s->resize(900, 400);
    s->show();
    return s;
  }
  // Reads column 0 of the children under the first top-level item, which gives the templates in
  // the order displayed.
  static QStringList Namen(const TVorlagenPlanDlg& f) {
    QStringList n;
    const QTreeWidgetItem* wurzel = f.Liste()->topLevelItem(0);
    for (int i = 0; i < wurzel->childCount(); ++i) n << wurzel->child(i)->text(0);
    return n;
  }
  // Selects by display position under that root item, not by template number.
  static void Waehle(TVorlagenPlanDlg& f, int position) {
    f.Liste()->setCurrentItem(f.Liste()->topLevelItem(0)->child(position));
  }
  // Looks up the button as QAbstractButton, so the same helper works for both QPushButton and
  // QToolButton.
  static void Klicken(QWidget& f, const char* name) { QTest::mouseClick(Feld<QAbstractButton>(f, name), Qt::LeftButton); }

 private slots:
  // The answerer is set once for the whole run; Buchaufbau clears the recorded questions for each
  // test.
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() { SetzeAntworter({}); }

  void at99TemplatesNewAndCopyAreOffAndTheHintSaysWhy() {
    // 98 is one below the limit, so New and Copy are still available and the hint is empty.
    Buchaufbau(98);
    auto seite = Seite();
    Waehle(*seite, 3);
    QVERIFY(Feld<QPushButton>(*seite, "EinfgBtn")->isEnabled());
    QVERIFY(Feld<QPushButton>(*seite, "CopyBtn")->isEnabled());
    QVERIFY(Feld<QLabel>(*seite, "HinweisLabel")->text().isEmpty());
    QVERIFY(!Feld<QPushButton>(*seite, "UebernahmeBtn")->isVisible());

    Buchaufbau(99);
    seite = Seite();
    Waehle(*seite, 3);
    QVERIFY(!Feld<QPushButton>(*seite, "EinfgBtn")->isEnabled());
    QVERIFY(!Feld<QPushButton>(*seite, "CopyBtn")->isEnabled());
    QVERIFY(Feld<QPushButton>(*seite, "BearbeitenBtn")->isEnabled());
    QCOMPARE(Feld<QLabel>(*seite, "HinweisLabel")->text(), QStringLiteral("Keine weiteren Vorlagen möglich"));
    // Nothing new comes from the keyboard or the popup either.
    seite->EinfgBtnClick();
    seite->CopyBtnClick();
    QCOMPARE(buch_.vorlagen.Count(), 99);
  }

  void aCopyWithoutANameIsStoredOnlyOnceNamed() {
    Buchaufbau(2);
    auto seite = Seite();
    Waehle(*seite, 1);
    // MitDialogen drives the editor that the Copy button opens.
    const auto lauf = test::MitDialogen<TBuchungDatenDlg>(
        {[&](TBuchungDatenDlg& d) {
          QCOMPARE(d.windowTitle(), QStringLiteral("Neue Vorlage"));
          QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QString());
          // OK with an empty name keeps the editor open, shows one message and stores nothing.
          Klicken(d, "OkBtn");
          QVERIFY(d.isVisible());
          QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
          QCOMPARE(QString::fromStdString(antworten_.gefragt[0].text), QStringLiteral("Vorlagenname darf nicht leer sein."));
          QCOMPARE(buch_.vorlagen.Count(), 2);
          // "v1" is rejected although the existing name is "V1", so the name check ignores case.
          Tippen(d, "NameEdit", "v1");
          Klicken(d, "OkBtn");
          QVERIFY(d.isVisible());
          QCOMPARE(QString::fromStdString(antworten_.gefragt.back().text), QStringLiteral("Vorlagenname existiert bereits."));
          Tippen(d, "NameEdit", "V2 Kopie");
          Klicken(d, "OkBtn");
        }},
        [&] { Klicken(*seite, "CopyBtn"); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(buch_.vorlagen.Count(), 3);
    // The copy gets the next number, 10003, and keeps V2's text. It is selected at position 2, and
    // the change callback fires once.
    QCOMPARE(buch_.vorlagen[2].nummer(), 10003);
    QCOMPARE(buch_.vorlagen[2].buchungstext(), std::string_view("Text 2"));
    QCOMPARE(Namen(*seite), (QStringList{"V1", "V2", "V2 Kopie"}));
    QCOMPARE(seite->Auswahl(), 2);
    QCOMPARE(geaendert_, 1);
  }

  void movingToTheTopPutsATemplateFirstInTheChooser() {
    Buchaufbau(3);
    auto seite = Seite();
    Waehle(*seite, 2);
    // The last of three templates cannot move down. Two moves up bring it to the top, where moving
    // up is disabled.
    QVERIFY(!Feld<QToolButton>(*seite, "NachUntenBtn")->isEnabled());
    Klicken(*seite, "NachObenBtn");
    Klicken(*seite, "NachObenBtn");
    QVERIFY(!Feld<QToolButton>(*seite, "NachObenBtn")->isEnabled());
    QCOMPARE(Namen(*seite), (QStringList{"V3", "V1", "V2"}));
    QCOMPARE(geaendert_, 2);  // the order is saved with the book

    QStringList imWaehler;
    std::optional<std::int32_t> gewaehlt;
    // VorlageWaehlen opens the same window as a chooser and returns the number of the template
    // taken, or nothing.
    const auto lauf = test::MitDialogen<TVorlagenPlanDlg>(
        {[&](TVorlagenPlanDlg& d) {
          QCOMPARE(d.windowTitle(), QStringLiteral("Vorlage auswählen"));
          imWaehler = Namen(d);
          QVERIFY(!Feld<QLabel>(d, "LeerPanel")->isVisible());
          // The chooser is resized before it is closed, so the 760×450 it stores can be checked in
          // the settings file.
          d.resize(760, 450);
          Klicken(d, "UebernahmeBtn");  // the first template is selected
        }},
        [&] { gewaehlt = VorlageWaehlen(buch_, einst_, nullptr, {}); });
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(imWaehler, (QStringList{"V3", "V1", "V2"}));
    QCOMPARE(gewaehlt, std::optional<std::int32_t>(10003));
    // The chooser wrote its size and a column width to the Vorlagen section of the settings file.
    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()).ok);
    QCOMPARE(ini.ReadInteger("Vorlagen", "Breite", 0), 760);
    QCOMPARE(ini.ReadInteger("Vorlagen", "Hoehe", 0), 450);
    QVERIFY(ini.ReadInteger("Vorlagen", "Spalte 0", 0) > 0);
  }

  // With no templates, the chooser shows the panel, cannot take anything, and VorlageWaehlen
  // returns empty when it is cancelled.
  void anEmptyBookShowsThePanelAndNothingToTake() {
    Buchaufbau(0);
    const auto lauf = test::MitDialogen<TVorlagenPlanDlg>(
        {[&](TVorlagenPlanDlg& d) {
          QVERIFY(Feld<QLabel>(d, "LeerPanel")->isVisible());
          QCOMPARE(Feld<QLabel>(d, "LeerPanel")->text(),
                   QStringLiteral("Keine Vorlagen vorhanden.\nLegen Sie zuerst Vorlagen an."));
          QVERIFY(!Feld<QPushButton>(d, "UebernahmeBtn")->isEnabled());
          // New stays enabled, so a template can still be created from the chooser.
          QVERIFY(Feld<QPushButton>(d, "EinfgBtn")->isEnabled());
          Klicken(d, "AbbruchBtn");
        }},
        [&] { QVERIFY(!VorlageWaehlen(buch_, einst_, nullptr, {})); });
    QCOMPARE(lauf.gezeigt, 1);
  }

  void theNameDialogTakesANameTypedOrClicked() {
    Buchaufbau(2);
    // OK is enabled only while the name is not empty; clicking a list entry copies its name into
    // the field.
    TVorlageNeuDlg dlg(buch_);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Als Vorlage speichern"));
    QCOMPARE(dlg.VorlagenListBox()->count(), 2);
    auto* ok = Feld<QPushButton>(dlg, "OkBtn");
    QVERIFY(!ok->isEnabled());
    Tippen(dlg, "VorlageNameEdit", "Neu");
    QVERIFY(ok->isEnabled());
    // The click lands in the centre of item 1, which is "V2".
    QTest::mouseClick(dlg.VorlagenListBox()->viewport(), Qt::LeftButton, {},
                      dlg.VorlagenListBox()->visualItemRect(dlg.VorlagenListBox()->item(1)).center());
    QCOMPARE(dlg.VorlageNameEdit()->text(), QStringLiteral("V2"));
    Tippen(dlg, "VorlageNameEdit", "");
    QVERIFY(!ok->isEnabled());
  }

  void newFromATemplateInTheJournalBooksItAndCountsTheUse() {
    Buchaufbau(2);
    // One existing booking with number 1, so the new booking from the template should get number
    // 2.
    test::BuchBauer(buch_).Buchung().Datum(Tag(1, 3, 2025)).Einnahme().Konto1(bank_).Konto2(erl_).Betrag("9")
        .Buchungstext("alt");
    int buchungenGeaendert = 0;
    std::vector<Ansicht> veraltet;
    // The context connects the journal to the book and records each callback it makes.
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.buchungenGeaendert = [&] { ++buchungenGeaendert; };
    kontext.veraltet = [&](Ansicht a) { veraltet.push_back(a); };
    TBListeDlg journal(kontext);
    journal.resize(1000, 500);
    journal.show();
    // The table is filled first, so the button state is checked on a loaded journal.
    journal.Aktualisieren();
    QVERIFY(Feld<QPushButton>(journal, "VonVorlageBtn")->isEnabled());

    QString hinweis;
    // Nested runs: the journal button opens the chooser, which the inner run drives; taking a
    // template then opens the editor, which the outer run drives.
    const auto editor = test::MitDialogen<TBuchungDatenDlg>(
        {[&](TBuchungDatenDlg& d) {
          hinweis = Feld<QLabel>(d, "HinweisLabel2")->text();
          // The repeat box is hidden in a booking made from a template.
          QVERIFY(!d.RepeatCBox()->isVisible());
          Tippen(d, "BtextCBox", "Rechnung April");
          Klicken(d, "OkBtn");
        }},
        [&] {
          const auto waehler = test::MitDialogen<TVorlagenPlanDlg>(
              {[&](TVorlagenPlanDlg& d) {
                Waehle(d, 1);
                QTest::keyClick(d.Liste(), Qt::Key_Return);  // Enter takes the template
              }},
              [&] { Klicken(journal, "VonVorlageBtn"); });
          QCOMPARE(waehler.gezeigt, 1);
        });
    QCOMPARE(editor.gezeigt, 1);
    QVERIFY2(editor.fehler.isEmpty(), qPrintable(editor.fehler.join(", ")));
    QCOMPARE(hinweis, QStringLiteral("Von Vorlage: V2"));
    // Only V2's use count rose.
    QCOMPARE(buch_.vorlagen[1].nutzung(), 1);
    QCOMPARE(buch_.vorlagen[0].nutzung(), 0);
    QCOMPARE(buch_.buchungen.Count(), 2);
    const buchungstyp neu = buch_.buchungen.Lesen(1);
    // The booking gets the next number and an empty name, the typed text, and a gross amount of 2
    // taken from V2's amount.
    QCOMPARE(neu.nummer, 2);
    QCOMPARE(neu.name, std::string());
    QCOMPARE(neu.buchungstext, std::string("Rechnung April"));
    QCOMPARE(GespeichertOderNull(neu.brutto), Float80(2));
    QCOMPARE(buchungenGeaendert, 1);
    QVERIFY(geaendert_ >= 1);  // the use counted changed the book
    QVERIFY(std::find(veraltet.begin(), veraltet.end(), Ansicht::Vorlagen) != veraltet.end());
    // The journal's current row is the new booking.
    const int zeile = journal.Tabelle()->currentIndex().row();
    QCOMPARE(journal.Tabelle()->model()->index(zeile, kSpalteText).data().toString(), QStringLiteral("Rechnung April"));

    // Cancelled in the editor: the use still counts, nothing is booked.
    test::MitDialogen<TBuchungDatenDlg>({[&](TBuchungDatenDlg& d) { d.reject(); }}, [&] {
      test::MitDialogen<TVorlagenPlanDlg>({[&](TVorlagenPlanDlg& d) { Klicken(d, "UebernahmeBtn"); }},
                                          [&] { Klicken(journal, "VonVorlageBtn"); });
    });
    QCOMPARE(buch_.vorlagen[0].nutzung(), 1);
    QCOMPARE(buch_.buchungen.Count(), 2);
  }
};

QTEST_MAIN(VorlagenTest)
#include "vorlagen_test.moc"
