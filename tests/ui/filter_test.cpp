// The filter editor and the filter window driven like a user: type into the editor's fields,
// tick lists, press OK, answer the questions, and look at the book afterwards.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/bookings/filter.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_filter.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::MitDialogen;
using test::Tippen;

namespace {

// Presses the dialog's OK button by its object name.
void Ok(QDialog& d) { QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton); }

// A radio button is clicked on its circle: the widget may be wider than its text.
void Waehlen(QDialog& d, const char* name) {
  auto* b = Feld<QRadioButton>(d, name);
  // The click lands 8 pixels from the left edge at half the height, where the indicator sits.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Builds a blank filter record from NeuerBuchungsDatensatz and gives it a name; only
// FilterAnhaengen stores it in the book.
buchungstyp Filter(const Buch& buch, const char* name) {
  buchungstyp f = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten;
  f.name = name;
  return f;
}

}  // namespace

// Exercises the filter editor TFilterDatenDlg, reached through FilterBearbeiten with the name rule
// of one window, and the filter window TFilterDlg, opened by Oeffnen. init() rebuilds the book
// with five accounts, one booking and the stored filters "Miete" and "Kasse". Dialogs are driven
// through MitDialogen handlers, and questions are answered and recorded by antworten_.
class FilterTest : public QObject {
  Q_OBJECT

  Buch buch_;
  test::Antworten antworten_;
  // Counts calls of the context's geaendert callback, meaning the book was changed; init() sets it
  // back to 0.
  int geaendert_ = 0;
  // Every view the window reports as stale, in order. The tests count Suchen and
  // Buchungsuebersicht.
  std::vector<Ansicht> veraltet_;
  std::unique_ptr<TFilterDlg> fenster_;

  // The previous window is destroyed first, then a new one is built over the test's book. The
  // callbacks count changes and collect the views reported as stale; Aktualisieren after show()
  // fills the tree.
  TFilterDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<TFilterDlg>(kontext);
    fenster_->resize(1000, 500);
    fenster_->show();
    fenster_->Aktualisieren();
    return *fenster_;
  }
  QTreeWidget* Baum() const { return fenster_->FilterTreeView(); }
  QTreeWidgetItem* Wurzel() const { return Baum()->topLevelItem(0); }
  QPushButton* Knopf(const char* name) const { return Feld<QPushButton>(*fenster_, name); }
  QStringList Namen() const {
    QStringList n;
    // Filter names in stored order, used to check appending, deleting and moving.
    for (const BuchungSicht f : buch_.filter) n << QString::fromStdString(std::string(f.name()));
    return n;
  }

 private slots:
  void initTestCase() {
    // Today is fixed once for the whole run at 15.03.2025.
    buch_.uhr = Uhr::Fest(test::Tag(15, 3, 2025));
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    NeuesBuch(buch_, false);
    // The accounts are cleared after NeuesBuch so only those built below exist.
    buch_.konten.Clear();
    buch_.stammdaten.waehrung = "EUR";
    test::BuchBauer bau(buch_);
    // Ids: money accounts 1 and 2, asset account 3, income 10 and expense 20.
    bau.Konto(1, kArtGeldkonto).Name("Kasse");
    bau.Konto(2, kArtGeldkonto).Name("Bank");
    bau.Konto(3, kArtAnlagekonto).Name("Depot");
    bau.Konto(10, kArtEinnahme).Name("Erlöse");
    bau.Konto(20, kArtAusgabe).Name("Miete");
    bau.Buchung().Nummer(1).Datum(test::Tag(2, 1, 2025)).Einnahme().Konto1(1).Konto2(10).Betrag("10,00");
    // The two stored filters whose names the name-rule tests collide with; QVERIFY fails init if
    // appending is refused.
    QVERIFY(FilterAnhaengen(buch_, Filter(buch_, "Miete")));
    QVERIFY(FilterAnhaengen(buch_, Filter(buch_, "Kasse")));
    // Clears the recorded questions and settings of the previous test before choosing yes.
    antworten_ = {};
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  // The editor's OK: an empty name keeps it open with the focus on the name; amounts and
  // numbers typed the wrong way round are stored swapped; a free period too.
  void editorRefusesAnEmptyNameAndSwapsRanges() {
    // The record is not in the book; FilterBearbeiten edits it in place and reports how the editor
    // ended.
    buchungstyp f = Filter(buch_, "Neu");
    bool offen = false;
    FilterErgebnis e = FilterErgebnis::Abbruch;
    MitDialogen<TFilterDatenDlg>(
        {[&](TFilterDatenDlg& d) {
          QCOMPARE(d.windowTitle(), QStringLiteral("Filterdaten bearbeiten"));
          QVERIFY(!Feld<QCheckBox>(d, "FilterSaveCBox")->isVisible());
          QCOMPARE(Feld<QLabel>(d, "WaehrungLabel")->text(), QStringLiteral("in EUR"));
          QCOMPARE(Feld<QLineEdit>(d, "BetragvonEdit")->text(), QStringLiteral("-999.999.999,99"));
          QCOMPARE(Feld<QLineEdit>(d, "IdentnrvonEdit")->text(), QString());
          // An emptied name makes the first OK fail with a question, and the dialog stays visible.
          Tippen(d, "NameEdit", "");
          Ok(d);
          offen = d.isVisible();
          // After the refused OK the focus is back on the name field.
          QCOMPARE(QApplication::focusWidget(), Feld<QWidget>(d, "NameEdit"));
          Tippen(d, "NameEdit", "Groß");
          // 500 to 100 is stored swapped as brutto "100,00" and bisBetrag "500,00"; 50 to 20
          // becomes vonNummer 20 and bisNummer 50.
          Tippen(d, "BetragvonEdit", "500");
          Tippen(d, "BetragbisEdit", "100");
          Tippen(d, "IdentnrvonEdit", "50");
          Tippen(d, "IdentnrbisEdit", "20");
          // ZeitRBtn5 shows the date fields, hides the label and is stored as nutzung 5.
          Waehlen(d, "ZeitRBtn5");
          QVERIFY(Feld<QLineEdit>(d, "DatumVonEdit")->isVisible());
          QVERIFY(!Feld<QLabel>(d, "aktWahlLabel")->isVisible());
          // The reversed period is stored as datum 01.01.2023 and endeDatum 31.12.2023.
          Tippen(d, "DatumVonEdit", "31.12.2023");
          Tippen(d, "DatumBisEdit", "01.01.2023");
          // Unticking this box is stored as stornoArt 2.
          Feld<QCheckBox>(d, "StorniertChBox")->setCheckState(Qt::Unchecked);
          // Return in a line edit accepts the dialog like OK, which ends this handler.
          QTest::keyClick(Feld<QLineEdit>(d, "BTextEdit"), Qt::Key_Return);
        }},
        [&] { e = FilterBearbeiten(nullptr, buch_, f, FilterNamensfall::FilterFenster); });
    QVERIFY(offen);
    QCOMPARE(int(e), int(FilterErgebnis::Ok));
    // Only the empty name raised a question; the swapped ranges asked nothing.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Bezeichnung darf nicht leer sein!"));
    QCOMPARE(f.name, std::string("Groß"));
    QCOMPARE(f.brutto, std::string("100,00"));
    QCOMPARE(f.bisBetrag, std::string("500,00"));
    QCOMPARE(f.vonNummer, 20);
    QCOMPARE(f.bisNummer, 50);
    QCOMPARE(f.nutzung, 5);
    QCOMPARE(f.datum, test::Tag(1, 1, 2023));
    QCOMPARE(f.endeDatum, test::Tag(31, 12, 2023));
    QCOMPARE(f.stornoArt, 2);
  }

  // A book without decimals shows whole amounts, yet a filter at its defaults is stored unchanged.
  void bookWithoutDecimalsKeepsTheOpenLimits() {
    // With no decimal places the limit 250,00 shows as "250", while the open lower limit keeps its
    // decimals.
    buch_.stammdaten.dezimalstellen = 0;
    buchungstyp f = Filter(buch_, "Alles");
    f.bisBetrag = "250,00";
    FilterErgebnis e = FilterErgebnis::Abbruch;
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   QCOMPARE(Feld<QLineEdit>(d, "BetragvonEdit")->text(), QStringLiteral("-999.999.999,99"));
                                   QCOMPARE(Feld<QLineEdit>(d, "BetragbisEdit")->text(), QStringLiteral("250"));
                                   // OK without touching any field leaves both limits stored as
                                   // they were, and no question is asked.
                                   Ok(d);
                                 }},
                                 [&] { e = FilterBearbeiten(nullptr, buch_, f, FilterNamensfall::FilterFenster); });
    QCOMPARE(int(e), int(FilterErgebnis::Ok));
    QVERIFY(antworten_.gefragt.empty());
    QCOMPARE(f.brutto, std::string("-999999999,99"));
    QCOMPARE(f.bisBetrag, std::string("250,00"));
  }

  // Ticking an account switches "Konten" to "freie Auswahl" and keeps the ticks; "Sparkonten"
  // then ticks exactly the asset accounts.
  void tickingAnAccountSwitchesToFreeChoice() {
    buchungstyp f = Filter(buch_, "Wahl");
    MitDialogen<TFilterDatenDlg>(
        {[&](TFilterDatenDlg& d) {
          auto* liste = Feld<QListWidget>(d, "KOntoListBox");
          // Three of the five accounts are listed.
          QCOMPARE(liste->count(), 3);
          QVERIFY(Feld<QRadioButton>(d, "KontoRBtn0")->isChecked());
          // Unticking any entry switches the choice to KontoRBtn3, and the other entries keep
          // their ticks.
          liste->item(1)->setCheckState(Qt::Unchecked);
          QVERIFY(Feld<QRadioButton>(d, "KontoRBtn3")->isChecked());
          QCOMPARE(liste->item(0)->checkState(), Qt::Checked);
          QCOMPARE(liste->item(2)->checkState(), Qt::Checked);
          Waehlen(d, "KontoRBtn2");
          QCOMPARE(liste->item(0)->checkState(), Qt::Unchecked);
          QCOMPARE(liste->item(2)->checkState(), Qt::Checked);
          // RubrikRBtn1 is stored as rubrikenArt 2, as checked below.
          Waehlen(d, "RubrikRBtn1");
          Feld<QCheckBox>(d, "UmbChBox")->setChecked(false);
          Ok(d);
        }},
        [&] { FilterBearbeiten(nullptr, buch_, f, FilterNamensfall::FilterFenster); });
    QCOMPARE(f.kontenArt, 2);
    QCOMPARE(f.rubrikenArt, 2);
    // The ticked accounts are stored as their ids written as strings.
    QCOMPARE(f.kontenListe, (std::vector<std::string>{"3", "10"}));
  }

  // Each window's name rule: a name taken in another letter case is refused and the dialog
  // stays open; "[Buchungen suchen]" is a name in the filter window but not in the overview.
  void takenNamesAreRefusedByTheRulesOfTheWindow() {
    buchungstyp f = Filter(buch_, "");
    int versuche = 0;
    FilterErgebnis e = FilterErgebnis::Abbruch;
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   // "MIETE" collides with the stored "Miete" although its case
                                   // differs, so the dialog stays open and versuche becomes 1.
                                   Tippen(d, "NameEdit", "MIETE");
                                   Ok(d);
                                   versuche += d.isVisible();
                                   // In the filter window's rule the search entry's name is
                                   // accepted and OK closes the dialog.
                                   Tippen(d, "NameEdit", kSucheintragName);
                                   Ok(d);
                                 }},
                                 [&] { e = FilterBearbeiten(nullptr, buch_, f, FilterNamensfall::FilterFenster); });
    QCOMPARE(int(e), int(FilterErgebnis::Ok));
    QCOMPARE(versuche, 1);
    QCOMPARE(antworten_.gefragt.back().text, std::string("Bezeichnung bereits vorhanden!"));
    QCOMPARE(f.name, std::string(kSucheintragName));

    antworten_.gefragt.clear();
    buchungstyp g = Filter(buch_, "");
    // Starts at Ok, so the Abbruch comparison proves that the cancel set it.
    FilterErgebnis uebersicht = FilterErgebnis::Ok;
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   Tippen(d, "NameEdit", kSucheintragName);
                                   Ok(d);
                                   QVERIFY(d.isVisible());
                                   QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
                                 }},
                                 [&] { uebersicht = FilterBearbeiten(nullptr, buch_, g, FilterNamensfall::Uebersicht); });
    QCOMPARE(int(uebersicht), int(FilterErgebnis::Abbruch));
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(g.name, std::string());
  }

  // The search entry: its name cannot be edited; "Als neuen Filter speichern" frees the name
  // field, which then must hold a name no stored filter has.
  void searchEntrySavedAsANewFilter() {
    buchungstyp s = Sucheintrag(buch_);
    FilterDatenOptionen o;
    // The save box is shown and the name field is disabled until the box is ticked.
    o.speichernSichtbar = true;
    o.nameAktiv = false;
    FilterErgebnis e = FilterErgebnis::Abbruch;
    MitDialogen<TFilterDatenDlg>(
        {[&](TFilterDatenDlg& d) {
          auto* name = Feld<QLineEdit>(d, "NameEdit");
          auto* box = Feld<QCheckBox>(d, "FilterSaveCBox");
          QVERIFY(box->isVisible());
          QVERIFY(!box->isChecked());
          QVERIFY(!name->isEnabled());
          QCOMPARE(name->text(), QString::fromUtf8(kSucheintragName));
          // Ticking the box enables the name field and clears it.
          box->setChecked(true);
          QVERIFY(name->isEnabled());
          QCOMPARE(name->text(), QString());
          // "kasse" collides with the stored "Kasse" without regard to case, so one question is
          // asked and the dialog stays open.
          Tippen(d, "NameEdit", "kasse");
          Ok(d);
          QVERIFY(d.isVisible());
          Tippen(d, "NameEdit", "Kasse 2025");
          Ok(d);
        }},
        [&] { e = FilterBearbeiten(nullptr, buch_, s, FilterNamensfall::Suchfenster, o); });
    // Saving as a new filter is reported as AlsNeu, with the typed name written into s.
    QCOMPARE(int(e), int(FilterErgebnis::AlsNeu));
    QCOMPARE(s.name, std::string("Kasse 2025"));
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
  }

  // The window: ten columns under the root; a new filter is appended, selected and marks the
  // other filter lists stale; Delete asks first.
  void newAndDeleteInTheFilterWindow() {
    Oeffnen();
    QCOMPARE(Baum()->columnCount(), 10);
    QCOMPARE(Baum()->headerItem()->text(5), QStringLiteral("Rubrikauswahl"));
    QCOMPARE(Wurzel()->text(0), QStringLiteral("Filter"));
    // The root "Filter" holds the two stored filters as its children.
    QCOMPARE(Wurzel()->childCount(), 2);
    QCOMPARE(Wurzel()->child(0)->text(1), QStringLiteral("GesamterZeitraum"));
    QCOMPARE(Wurzel()->child(0)->text(4), QStringLiteral("Alle Konten"));
    QVERIFY(Knopf("EinfgBtn")->isEnabled());
    // At opening the Delete button is off.
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());

    // Neu opens the editor with an empty name; the filter is appended after OK.
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QString());
                                   Tippen(d, "NameEdit", "Bank");
                                   Tippen(d, "IdentnrvonEdit", "12");
                                   Ok(d);
                                 }},
                                 [&] { QTest::mouseClick(Knopf("EinfgBtn"), Qt::LeftButton); });
    QCOMPARE(Namen(), (QStringList{"Miete", "Kasse", "Bank"}));
    // The third filter gets number 12003, and its tree row shows "12-0" in column 6.
    QCOMPARE(buch_.filter[2].nummer(), 12003);
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Bank"));
    QCOMPARE(Baum()->currentItem()->text(6), QStringLiteral("12-0"));
    // One change, and each of the two other views is marked stale exactly once.
    QCOMPARE(geaendert_, 1);
    QVERIFY(std::count(veraltet_.begin(), veraltet_.end(), Ansicht::Suchen) == 1);
    QVERIFY(std::count(veraltet_.begin(), veraltet_.end(), Ansicht::Buchungsuebersicht) == 1);

    // Enter on the root makes a new filter too; Cancel leaves everything as it was.
    Baum()->setFocus();
    // With the root selected, Edit is off and Enter opens the editor for a new filter.
    Baum()->setCurrentItem(Wurzel());
    QVERIFY(!Knopf("BearbeitenBtn")->isEnabled());
    const int gezeigt = MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                                       QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QString());
                                                       d.reject();
                                                     }},
                                                     [&] { QTest::keyClick(Baum(), Qt::Key_Return); })
                            .gezeigt;
    QCOMPARE(gezeigt, 1);
    // Cancelling adds nothing and leaves the change count at 1.
    QCOMPARE(buch_.filter.Count(), 3);
    QCOMPARE(geaendert_, 1);

    Baum()->setFocus();
    Baum()->setCurrentItem(Wurzel()->child(0));
    // With the answer no, the Delete key asks and the filter stays.
    antworten_.ja = kKnopfNein;
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QCOMPARE(buch_.filter.Count(), 3);
    antworten_.ja = kKnopfJa;
    // With yes the button deletes "Miete", and the selection moves to "Kasse", the new first
    // child.
    QTest::mouseClick(Knopf("LoeschBtn"), Qt::LeftButton);
    QCOMPARE(antworten_.gefragt.back().text, std::string("Soll Filter \"Miete\" wirklich gelöscht werden?"));
    QCOMPARE(Namen(), (QStringList{"Kasse", "Bank"}));
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Kasse"));
    QCOMPARE(geaendert_, 2);
  }

  // Up and down move among the neighbours and mark the book changed; Enter edits.
  void movesAndEditing() {
    Oeffnen();
    Baum()->setFocus();
    Baum()->setCurrentItem(Wurzel()->child(0));
    // On the first child, moving up is off.
    QVERIFY(!Feld<QToolButton>(*fenster_, "NachObenBtn")->isEnabled());
    // Moving down swaps the two filters, the selection follows "Miete", and as the last child
    // moving down is then off.
    QTest::mouseClick(Feld<QToolButton>(*fenster_, "NachUntenBtn"), Qt::LeftButton);
    QCOMPARE(Namen(), (QStringList{"Kasse", "Miete"}));
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Miete"));
    QVERIFY(!Feld<QToolButton>(*fenster_, "NachUntenBtn")->isEnabled());
    QCOMPARE(geaendert_, 1);

    // Enter on a filter opens the editor with its name and renames the filter in place.
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("Miete"));
                                   Tippen(d, "NameEdit", "Miete 2025");
                                   Ok(d);
                                 }},
                                 [&] { QTest::keyClick(Baum(), Qt::Key_Return); });
    QCOMPARE(Namen(), (QStringList{"Kasse", "Miete 2025"}));
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Miete 2025"));
    QCOMPARE(geaendert_, 2);
  }

  // With 999 filters the tree holds 1000 entries: "&Neu" is off and the hint says why.
  void noNewFilterBeyondTheLimit() {
    while (buch_.filter.Count() < 998) QVERIFY(FilterAnhaengen(buch_, Filter(buch_, "")));
    // 998 filters plus the root make 999 tree entries, so Neu is still on.
    Oeffnen();
    QVERIFY(Knopf("EinfgBtn")->isEnabled());
    MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                   Tippen(d, "NameEdit", "Der letzte");
                                   Ok(d);
                                 }},
                                 [&] { QTest::mouseClick(Knopf("EinfgBtn"), Qt::LeftButton); });
    // 999 filters plus the root make 1000 tree entries: Neu turns off and the hint is shown.
    QCOMPARE(buch_.filter.Count(), 999);
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel")->text(), QStringLiteral("Keine weiteren Filter möglich"));
    Baum()->setCurrentItem(Wurzel());
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    // Without handlers, MitDialogen counts editors; even on the root, Enter opens none.
    const int gezeigt =
        MitDialogen<TFilterDatenDlg>({}, [&] { QTest::keyClick(Baum(), Qt::Key_Return); }).gezeigt;
    QCOMPARE(gezeigt, 0);
    QCOMPARE(buch_.filter.Count(), 999);
  }
};

// QTEST_MAIN supplies main(), creates the application and runs the private slots in order.
QTEST_MAIN(FilterTest)
#include "filter_test.moc"
