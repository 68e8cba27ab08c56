// The search window driven like a bookkeeper: choose a filter and look at the rows and the
// status, delete a filter, change and enter bookings through the editor, and F5 in the main
// window while the search window is in front.

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/bookings/filter.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/bookings/f_suche.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Eintrag;
using test::Feld;
using test::Tag;
using test::Tippen;

// Each slot rebuilds the book with five bookings and two stored filters, resets settings, answers
// and counters, and opens at most one search window in fenster_. The last slot drives the whole
// main window instead.
class SucheTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  test::Antworten antworten_;
  int geaendert_ = 0;
  // Counted apart from geaendert_; editing or entering bookings is expected to raise this counter.
  int buchungenGeaendert_ = 0;
  std::vector<Ansicht> veraltet_;
  // Ids of the accounts built in Buchaufbau, used by the Kasse filter and by the checks on a
  // changed booking.
  std::int32_t bank_ = 0, bar_ = 0, erl_ = 0, buero_ = 0;
  std::unique_ptr<TSuchDlg> fenster_;

  // Five bookings and two stored filters: "Kasse" (the cash account, transfers included) and
  // "Einnahmen" (income categories, no transfers).
  void Buchaufbau() {
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    bank_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").daten.id;
    bar_ = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("BAR").daten.id;
    erl_ = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    buero_ = bau.NeuesKonto(kArtAusgabe).Name("Bürobedarf").Abk("BUERO").daten.id;
    // The bookings are numbered 0001 to 0005 in the order they are made: Honorar, Papier, Bargeld,
    // Toner, Trinkgeld.
    bau.Buchung().Datum(Tag(10, 3, 2024)).Einnahme().Konto1(bank_).Konto2(erl_).Betrag("100").Buchungstext("Honorar");
    bau.Buchung().Datum(Tag(5, 3, 2024)).Ausgabe().Konto1(bar_).Konto2(buero_).Betrag("50").Buchungstext("Papier");
    bau.Buchung().Datum(Tag(10, 3, 2024)).Umbuchung().Konto1(bank_).Konto2(bar_).Betrag("20").Buchungstext("Bargeld");
    bau.Buchung().Datum(Tag(20, 2, 2024)).Ausgabe().Konto1(bank_).Konto2(buero_).Betrag("30").Buchungstext("Toner");
    bau.Buchung().Datum(Tag(1, 3, 2024)).Einnahme().Konto1(bar_).Konto2(erl_).Betrag("7").Buchungstext("Trinkgeld");
    // Kasse lists the bookings that touch the cash account: 0002 Papier, 0003 the transfer into
    // cash, and 0005 Trinkgeld.
    buchungstyp kasse = Sucheintrag(buch_);
    kasse.name = "Kasse";
    kasse.kontenArt = kKontenFrei;
    kasse.kontenListe = {std::to_string(bar_)};
    FilterAnhaengen(buch_, kasse);
    // Einnahmen keeps only the income bookings, 0001 and 0005, and leaves out the transfer 0003.
    buchungstyp einnahmen = Sucheintrag(buch_);
    einnahmen.name = "Einnahmen";
    einnahmen.rubrikenArt = kRubrikenEinnahmen;
    FilterAnhaengen(buch_, einnahmen);
  }

  TSuchDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.buchungenGeaendert = [this] { ++buchungenGeaendert_; };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<TSuchDlg>(kontext);
    fenster_->resize(1100, 600);
    fenster_->show();
    // Refreshing after showing puts the window into its freshly built state, with the search entry
    // selected and every booking listed.
    fenster_->Aktualisieren();
    return *fenster_;
  }

  QString Status() const { return Feld<QLabel>(*fenster_, "HinweisLabel")->text(); }
  QTableView* Tabelle() const { return fenster_->Tabelle(); }
  QTreeWidget* Filter() const { return fenster_->FilterListe(); }
  QString Text(int zeile, int spalte) const { return Tabelle()->model()->index(zeile, spalte).data().toString(); }
  // The number column texts come in display order, so the result shows the current sort order.
  QStringList Nummern() const { return test::SpaltenTexte(Tabelle(), kSpalteNummer); }
  QStringList FilterNamen() const {
    QStringList n;
    for (int i = 0; i < Filter()->topLevelItemCount(); ++i) n << Filter()->topLevelItem(i)->text(0);
    return n;
  }
  void FilterWaehlen(const QString& name) { Filter()->setCurrentItem(Eintrag(Filter(), name)); }
  void ZeileWaehlen(int zeile) { test::ZeileWaehlen(Tabelle(), zeile); }
  void KopfKlicken(int spalte) { test::KopfKlicken(Tabelle(), spalte); }
  // Expects exactly one booking editor to be shown during ablauf, with no failed check inside the
  // step. A failed check here returns from this helper only, and QTest still records the failure.
  void MitEditor(const std::function<void(QDialog&)>& schritt, const std::function<void()>& ablauf) {
    const test::DialogLauf lauf = test::MitDialogen<TBuchungDatenDlg>({schritt}, ablauf);
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
  }

 private slots:
  void initTestCase() {
    // Set once for the run: a fixed today of 15.03.2024, and the answerer that records the
    // questions.
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2024));
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    Buchaufbau();
    einst_ = Einstellungen{};
    // Each slot gets fresh settings with buchungWiederholung off, and EditorGedaechtnis is reset
    // as well, so every slot starts from the same editor state.
    einst_.buchungWiederholung = false;
    EditorGedaechtnis() = {};
    antworten_.gefragt.clear();
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    buchungenGeaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  void searchEntryHeadsTheFilterListAndListsEveryBooking() {
    TSuchDlg& f = Oeffnen();
    // The search entry is listed first, ahead of the stored filters, and is selected; the status
    // reads shown bookings of total bookings.
    QCOMPARE(FilterNamen(), (QStringList{"[Buchungen suchen]", "Kasse", "Einnahmen"}));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("[Buchungen suchen]"));
    // Booking number, descending, at the program's start.
    QCOMPARE(Nummern(), (QStringList{"0005", "0004", "0003", "0002", "0001"}));
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
    QVERIFY(!Feld<QPushButton>(f, "FilterLoeschBtn")->isEnabled());
    QVERIFY(Feld<QPushButton>(f, "EinfgBtn")->isEnabled());
  }

  void chosenFilterListsItsRows_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nummern");
    QTest::newRow("cash account with its transfer") << "Kasse" << QStringList{"0005", "0003", "0002"};
    QTest::newRow("income without transfers") << "Einnahmen" << QStringList{"0005", "0001"};
    QTest::newRow("back to every booking") << "[Buchungen suchen]"
                                          << QStringList{"0005", "0004", "0003", "0002", "0001"};
  }
  void chosenFilterListsItsRows() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nummern);
    TSuchDlg& f = Oeffnen();
    // Choosing Einnahmen first means every row, the search entry included, is reached by switching
    // away from another filter.
    FilterWaehlen("Einnahmen");
    FilterWaehlen(filter);
    QCOMPARE(Nummern(), nummern);
    QCOMPARE(Status(), QStringLiteral("%1 von 5").arg(nummern.size()));
    // Only stored filters can be deleted, never the search entry.
    QCOMPARE(Feld<QPushButton>(f, "FilterLoeschBtn")->isEnabled(), filter != "[Buchungen suchen]");
  }

  void deletingTheSelectedFilterSelectsTheSearchEntry() {
    TSuchDlg& f = Oeffnen();
    FilterWaehlen("Kasse");
    QTest::mouseClick(Feld<QPushButton>(f, "FilterLoeschBtn"), Qt::LeftButton);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Soll Filter \"Kasse\" wirklich gelöscht werden?"));
    // After a yes there is one filter left, and the search entry is selected again with all five
    // bookings. One change is counted, and both the filter view and the booking overview are
    // reported stale.
    QCOMPARE(buch_.filter.Count(), 1);
    QCOMPARE(FilterNamen(), (QStringList{"[Buchungen suchen]", "Einnahmen"}));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("[Buchungen suchen]"));
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
    QCOMPARE(geaendert_, 1);
    QVERIFY(std::find(veraltet_.begin(), veraltet_.end(), Ansicht::Filter) != veraltet_.end());
    QVERIFY(std::find(veraltet_.begin(), veraltet_.end(), Ansicht::Buchungsuebersicht) != veraltet_.end());
  }

  void answeringNoKeepsTheFilter() {
    antworten_.ja = kKnopfNein;
    TSuchDlg& f = Oeffnen();
    FilterWaehlen("Kasse");
    QTest::mouseClick(Feld<QPushButton>(f, "FilterLoeschBtn"), Qt::LeftButton);
    QCOMPARE(buch_.filter.Count(), 2);
    // Answering no keeps both the filter and its selection, and no change is counted.
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("Kasse"));
    QCOMPARE(geaendert_, 0);
  }

  // A booking changed so that it leaves the filter disappears; the shell is told once.
  void bookingChangedThroughTheEditorLeavesTheFilter() {
    Oeffnen();
    FilterWaehlen("Kasse");
    QCOMPARE(Nummern(), (QStringList{"0005", "0003", "0002"}));
    // Row 0 is 0005, Trinkgeld in cash. Moving it to the bank account takes it out of the cash
    // filter, which leaves 0003 and 0002 while the total stays at 5.
    ZeileWaehlen(0);
    MitEditor(
        [&](QDialog& d) {
          Tippen(d, "Konto1CBox", "BANK");
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        },
        [&] { QTest::keyClick(Tabelle(), Qt::Key_Return); });
    // Index 4 is the fifth booking made, 0005.
    QCOMPARE(buch_.buchungen.Lesen(4).konto1, bank_);
    QCOMPARE(Nummern(), (QStringList{"0003", "0002"}));
    QCOMPARE(Status(), QStringLiteral("2 von 5"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // "&Neue Buchg.": the new booking shows only when it matches the filter.
  void newBookingPresetsNothingAndShowsWhenItMatches_data() {
    QTest::addColumn<QString>("konto");
    QTest::addColumn<QString>("status");
    // A cash booking joins the three bookings of the filter, giving 4 of 6, while a bank booking
    // raises only the total.
    QTest::newRow("cash: listed") << "BAR" << "4 von 6";
    QTest::newRow("bank: not listed") << "BANK" << "3 von 6";
  }
  void newBookingPresetsNothingAndShowsWhenItMatches() {
    QFETCH(QString, konto);
    QFETCH(QString, status);
    Oeffnen();
    FilterWaehlen("Kasse");
    MitEditor(
        [&](QDialog& d) {
          Tippen(d, "DatumEdit", "12.03.2024");
          Tippen(d, "Konto1CBox", konto);
          Tippen(d, "Konto2CBox", "ERL");
          Tippen(d, "BruttoBetragEdit", "12,50");
          Tippen(d, "BtextCBox", "Beratung");
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "EinfgBtn"), Qt::LeftButton); });
    QCOMPARE(buch_.buchungen.Count(), 6);
    QCOMPARE(Status(), status);
    QCOMPARE(Nummern().contains("0006"), konto == "BAR");
    // When the new booking is listed, it is also the current row.
    if (konto == "BAR") QCOMPARE(Text(Tabelle()->currentIndex().row(), kSpalteNummer), QStringLiteral("0006"));
    QCOMPARE(buchungenGeaendert_, 1);
  }

  // "N&euer Filter": a name taken in another case and the search entry's name are refused;
  // the new filter is stored, selected and lists its bookings.
  void newFilterThroughTheEditorUnderTheSearchWindowsNameRule() {
    TSuchDlg& f = Oeffnen();
    QStringList versuche;
    const test::DialogLauf lauf = test::MitDialogen<TFilterDatenDlg>(
        {[&](TFilterDatenDlg& d) {
          // A new filter has no save box to tick.
          QVERIFY(!Feld<QCheckBox>(d, "FilterSaveCBox")->isVisible());
          test::Tippen(d, "BTextEdit", "T*");
          // Each name is tried in turn in the same dialog, and a refused name leaves the dialog
          // open, so the names still visible after their click are the refused ones. "KASSE"
          // clashes with Kasse regardless of case, and the name of the search entry cannot be
          // taken.
          for (const char* name : {"KASSE", "[Buchungen suchen]", "Porto"}) {
            Tippen(d, "NameEdit", QString::fromUtf8(name));
            QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
            if (d.isVisible()) versuche << QString::fromUtf8(name);
          }
        }},
        [&] { QTest::mouseClick(Feld<QPushButton>(f, "FilterEinfgBtn"), Qt::LeftButton); });
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(versuche, (QStringList{"KASSE", "[Buchungen suchen]"}));
    QCOMPARE(antworten_.gefragt.back().text, std::string("Bezeichnung bereits vorhanden!"));
    QCOMPARE(buch_.filter.Count(), 3);
    // The third stored filter is expected to get number 12003 and to go to the end of the list.
    QCOMPARE(buch_.filter.Lesen(2).nummer, 12003);
    QCOMPARE(FilterNamen(), (QStringList{"[Buchungen suchen]", "Kasse", "Einnahmen", "Porto"}));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("Porto"));
    // With no other condition set here, T* matches only Trinkgeld and Toner, across both accounts.
    QCOMPARE(Nummern(), (QStringList{"0005", "0004"}));  // "Trinkgeld", "Toner"
    QCOMPARE(Status(), QStringLiteral("2 von 5"));
    QCOMPARE(geaendert_, 1);
    QVERIFY(std::find(veraltet_.begin(), veraltet_.end(), Ansicht::Filter) != veraltet_.end());
  }

  // A stored filter changed through the editor: its entry and its rows follow at once.
  void changingAFilterThroughTheEditorRefreshesItsRows() {
    TSuchDlg& f = Oeffnen();
    FilterWaehlen("Kasse");
    QCOMPARE(Status(), QStringLiteral("3 von 5"));
    const test::DialogLauf lauf = test::MitDialogen<TFilterDatenDlg>(
        {[&](TFilterDatenDlg& d) {
          QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("Kasse"));
          Tippen(d, "NameEdit", "Kasse Papier");
          // Kasse keeps its cash account condition, and Pap* narrows it to 0002 Papier; the entry
          // is renamed in place.
          Tippen(d, "BTextEdit", "Pap*");
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        }},
        [&] { QTest::mouseClick(Feld<QPushButton>(f, "FilterBearbeitenBtn"), Qt::LeftButton); });
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(buch_.filter.Lesen(0).name, std::string("Kasse Papier"));
    QCOMPARE(buch_.filter.Lesen(0).buchungstext, std::string("Pap*"));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("Kasse Papier"));
    QCOMPARE(Nummern(), (QStringList{"0002"}));
    QCOMPARE(Status(), QStringLiteral("1 von 5"));
    QCOMPARE(geaendert_, 1);
  }

  // The search entry: unticked it takes the settings until the list is rebuilt; ticked it
  // is stored as a new filter and keeps its own settings.
  void searchEntryEditedOrSavedAsANewFilter() {
    TSuchDlg& f = Oeffnen();
    auto bearbeiten = [&](bool alsNeu) {
      return test::MitDialogen<TFilterDatenDlg>(
          {[&](TFilterDatenDlg& d) {
            // The name of the search entry is locked, so a name can only be typed after the save
            // box is ticked.
            QVERIFY(!Feld<QLineEdit>(d, "NameEdit")->isEnabled());
            QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("[Buchungen suchen]"));
            Tippen(d, "BTextEdit", "Toner");
            if (alsNeu) {
              Feld<QCheckBox>(d, "FilterSaveCBox")->setChecked(true);
              Tippen(d, "NameEdit", "Toner");
            }
            QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
          }},
          [&] {
            if (alsNeu) {  // a double click edits too; the view takes the pressed entry only
              const QPoint p = Filter()->visualItemRect(Filter()->currentItem()).center();
              QTest::mouseClick(Filter()->viewport(), Qt::LeftButton, {}, p);
              QTest::mouseDClick(Filter()->viewport(), Qt::LeftButton, {}, p);
            } else
              QTest::mouseClick(Feld<QPushButton>(f, "FilterBearbeitenBtn"), Qt::LeftButton);
          });
    };
    // Edited without saving, the search entry lists only 0004 Toner, no filter is added, and the
    // book is not reported changed.
    QCOMPARE(bearbeiten(false).gezeigt, 1);
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("[Buchungen suchen]"));
    QCOMPARE(Nummern(), (QStringList{"0004"}));
    QCOMPARE(buch_.filter.Count(), 2);
    QCOMPARE(geaendert_, 0);

    fenster_->Aktualisieren();  // made afresh: every booking again
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
    // Saved as new, a third filter "Toner" is stored, selected and lists 0004. Going back to the
    // search entry lists all five again, so the search entry did not keep the text.
    QCOMPARE(bearbeiten(true).gezeigt, 1);
    QCOMPARE(buch_.filter.Count(), 3);
    QCOMPARE(buch_.filter.Lesen(2).buchungstext, std::string("Toner"));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("Toner"));
    QCOMPARE(Nummern(), (QStringList{"0004"}));
    FilterWaehlen("[Buchungen suchen]");
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
  }

  // A filter added to the book behind the window appears only after Aktualisieren, which also
  // moves the selection from Kasse to the search entry.
  void outOfDateWindowRebuildsWithTheSearchEntryAndNewFilters() {
    Oeffnen();
    FilterWaehlen("Kasse");
    buchungstyp neu = Sucheintrag(buch_);
    neu.name = "Neu";
    FilterAnhaengen(buch_, neu);
    fenster_->Aktualisieren();
    QCOMPARE(FilterNamen(), (QStringList{"[Buchungen suchen]", "Kasse", "Einnahmen", "Neu"}));
    QCOMPARE(Filter()->currentItem()->text(0), QStringLiteral("[Buchungen suchen]"));
    QCOMPARE(Status(), QStringLiteral("5 von 5"));
  }

  // The sort order lives for the program run; the widths go to section "Suche".
  void sortOrderStaysForTheRunAndWidthsGoToTheirSection() {
    Oeffnen();
    KopfKlicken(kSpalteText);
    // Sorting ascending by text gives Bargeld 0003, Honorar 0001, Papier 0002, Toner 0004,
    // Trinkgeld 0005.
    QCOMPARE(Nummern(), (QStringList{"0003", "0001", "0002", "0004", "0005"}));
    Tabelle()->setColumnWidth(kSpalteText, 211);
    // Destroying the window writes the column widths to the settings file, and key "Spalte 5" is
    // expected to hold the width of the text column.
    fenster_.reset();
    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    QCOMPARE(ini.ReadInteger("Suche", "Spalte 5", 0), 211);
    Oeffnen();
    // The reopened window keeps the text sort from before rather than the starting number order.
    QCOMPARE(Nummern(), (QStringList{"0003", "0001", "0002", "0004", "0005"}));
    QCOMPARE(Tabelle()->columnWidth(kSpalteText), 211);
    KopfKlicken(kSpalteNummer);
    KopfKlicken(kSpalteNummer);  // back to the start: number, descending
    QCOMPARE(Nummern(), (QStringList{"0005", "0004", "0003", "0002", "0001"}));
  }

  // F5 with the search window in front runs its "&Neue Buchg.": the booking shows there at
  // once, and the journal shows it when it is shown again.
  void newBookingFromTheMainWindowRunsThroughTheSearchWindowInFront() {
    // The book is saved to a temporary folder and opened by the main window, which keeps its own
    // settings file in the same folder.
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("buch.qlx").toStdString();
    QVERIFY(Save(buch_, pfad));
    BuchungslisteRegistrieren();
    SucheRegistrieren();
    TFormMain form(ordner.filePath("tessavo.ini").toStdString());
    form.resize(1100, 700);
    form.show();
    QVERIFY(form.Dokument().OpenFile(pfad));
    // The action opens the search window, and the wait below allows for it becoming visible only
    // after the trigger returns.
    form.Aktion("BuchenSuchenAction")->trigger();
    auto* suche = qobject_cast<TSuchDlg*>(form.Fenster(Ansicht::Suchen));
    QVERIFY(suche);
    QTRY_VERIFY(suche->isVisible());
    suche->FilterListe()->setCurrentItem(Eintrag(suche->FilterListe(), "Kasse"));
    QCOMPARE(Feld<QLabel>(*suche, "HinweisLabel")->text(), QStringLiteral("3 von 5"));
    // The new-booking action of the main window goes to the search window in front. A cash booking
    // on 12.03 joins the Kasse filter, giving 4 of 6 with the filter still selected.
    MitEditor(
        [&](QDialog& d) {
          Tippen(d, "DatumEdit", "12.03.2024");
          Tippen(d, "Konto1CBox", "BAR");
          Tippen(d, "Konto2CBox", "ERL");
          Tippen(d, "BruttoBetragEdit", "3");
          Feld<QCheckBox>(d, "RepeatCBox")->setChecked(false);
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        },
        [&] { form.Aktion("BuchenNeueBuchgAction")->trigger(); });
    QCOMPARE(Feld<QLabel>(*suche, "HinweisLabel")->text(), QStringLiteral("4 von 6"));
    QCOMPARE(suche->FilterListe()->currentItem()->text(0), QStringLiteral("Kasse"));
    // The new booking marks the opened document as modified.
    QVERIFY(form.Dokument().Modified);
    form.Aktion("BuchenListeAction")->trigger();
    auto* journal = qobject_cast<TBListeDlg*>(form.Fenster(Ansicht::Buchungsliste));
    QVERIFY(journal);
    // The journal, opened afterwards, lists all six bookings.
    QCOMPARE(journal->Liste().Status(), std::string("6 von 6"));
    form.Dokument().Modified = false;  // no question to save when the window closes
  }
};

QTEST_MAIN(SucheTest)
#include "suche_test.moc"
