// "Konten und Rubriken" driven like a user: select tree entries, press the buttons and keys,
// fill the entry dialog, answer the questions, and look at the book afterwards.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/f_kontoplan.h"
#include "ui/masterdata/f_rubrikorganisation.h"
#include "ui/shell/f_assistent.h"
#include "ui/shell/f_neuauswahl.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

// Fixed day value for the clock in these tests; the assistant test expects the sample account's
// abgleichDatum to come out as exactly one less.
constexpr double kHeute = 45500;

using test::Feld;
using test::MitDialogen;
using test::Tippen;

// buch_ and antworten_ live for the whole run. initTestCase sets the clock and the answerer once.
// init clears the accounts, rebuilds a small chart with fixed negative ids and resets every
// counter.
class KontoplanTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // Records each question in gefragt and answers with ja; tests set ja to kKnopfNein to decline.
  test::Antworten antworten_;
  int geaendert_ = 0;
  // Counts calls of kontenGeaendert. Each such call also increments geaendert_, so a deletion
  // shows up as 1 in both counts.
  int kontenGeaendert_ = 0;
  // Records, in order, every view the window reports as stale.
  std::vector<Ansicht> veraltet_;
  std::unique_ptr<TKontoPlanDlg> fenster_;

  TKontoPlanDlg& Oeffnen() {
    // The previous window is destroyed before a new one is built on the same book.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.geaendert = [this] { ++geaendert_; };
    // The shell marks the other windows stale, refreshes the floating balance window and sets Modified.
    kontext.kontenGeaendert = [this] {
      ++kontenGeaendert_;
      ++geaendert_;
    };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<TKontoPlanDlg>(kontext);
    fenster_->resize(900, 600);
    fenster_->show();
    // Aktualisieren fills the tree from the book after the window is shown; tests read the tree
    // right after Oeffnen.
    fenster_->Aktualisieren();
    return *fenster_;
  }
  QTreeWidget* Baum() const { return fenster_->KontoTreeView(); }
  // The tree gets focus before the selection, so later key clicks such as Delete or Return reach
  // it.
  void Waehlen(const char* name) {
    QTreeWidgetItem* eintrag = test::Eintrag(Baum(), QString::fromUtf8(name));
    Baum()->setFocus();
    Baum()->setCurrentItem(eintrag);
  }
  QPushButton* Knopf(const char* name) const { return Feld<QPushButton>(*fenster_, name); }
  // BuchungLabel describes how the selected entry is used.
  QString Verwendung() const { return Feld<QLabel>(*fenster_, "BuchungLabel")->text(); }
  QStringList Namen() const {
    QStringList n;
    // Names in the book's own order, so one comparison checks both deletions and reordering.
    for (const auto& o : buch_.konten) n << QString::fromStdString(o.daten.name);
    return n;
  }

 private slots:
  void initTestCase() {
    // Set once for all tests, since the book and the answerer outlive each test; SetzeAntworter
    // routes every question to antworten_.
    buch_.uhr = Uhr::Fest(kHeute);
    SetzeAntworter(antworten_.Frage());
  }
  void cleanupTestCase() {
    fenster_.reset();
    // Removes the answerer, so nothing refers to the fixture after the run.
    SetzeAntworter(nullptr);
  }
  void init() {
    // A new VAT book whose accounts are cleared, so only the entries built below exist.
    NeuesBuch(buch_, true);
    buch_.konten.Clear();
    test::BuchBauer bau(buch_);
    bau.Konto(-1, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-2, kArtEinnahme).Name("Spenden").Abk("SPEND");
    bau.Konto(-10, kArtAusgabe).Name("Büro").Abk("BUERO");
    // Papier (-11) sits under Büro (-10) with the default rate "7,7", which the rate test edits.
    bau.Konto(-11, kArtAusgabe).Name("Papier").Abk("PAP").OberId(-10).MwstVorgabe("7,7");
    bau.Konto(-12, kArtAusgabe).Name("Telefon").Abk("TEL");
    bau.Konto(-20, kArtGeldkonto).Name("Girokonto").Abk("BANK");
    // One booking on Girokonto and Erlöse makes both of them used entries.
    bau.Buchung().Konto1(-20).Konto2(-1);
    antworten_.gefragt.clear();
    // Default answer is Yes; each test starts with an empty question list.
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    kontenGeaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  void usedEntryCannotBeDeletedAndSaysWhy() {
    TKontoPlanDlg& f = Oeffnen();
    // Four top-level groups, the fourth being "Anlagekonto". With VAT on, header column 2 reads
    // "USt-satz/Anf.-stand"; without VAT it reads "Anfangsstand".
    QCOMPARE(Baum()->topLevelItemCount(), 4);
    QCOMPARE(Baum()->headerItem()->text(2), QStringLiteral("USt-satz/Anf.-stand"));
    QCOMPARE(Baum()->topLevelItem(3)->text(0), QStringLiteral("Anlagekonto"));
    QVERIFY(f.DruckBtn()->isEnabled());
    QVERIFY(!Knopf("organisierenBtn")->isEnabled());

    Waehlen("Erlöse");
    // Erlöse has one booking, so delete and new are disabled and the bold label counts its uses.
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    QCOMPARE(Verwendung(), QStringLiteral("1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. "
                                          "Buchungen, 0 Vorlagen) - Löschen nicht möglich!"));
    QVERIFY(Feld<QLabel>(f, "BuchungLabel")->font().bold());
    // Delete on a used entry neither asks nor removes anything.
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QVERIFY(antworten_.gefragt.empty());
    QCOMPARE(buch_.konten.Count(), 6);
  }

  void deleteKeyRemovesAMainCategoryWithItsSubCategoriesAfterYes() {
    Oeffnen();
    Waehlen("Büro");
    QCOMPARE(Verwendung(), QStringLiteral("Keine Einträge vorhanden"));
    // Declining the question leaves the book and the change count untouched.
    antworten_.ja = kKnopfNein;
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QCOMPARE(buch_.konten.Count(), 6);
    QCOMPARE(geaendert_, 0);

    antworten_.ja = kKnopfJa;
    QTest::keyClick(Baum(), Qt::Key_Delete);
    // Yes removes Büro together with its sub-category Papier. The selection moves to Telefon, and
    // one kontenGeaendert call makes both counts 1.
    QCOMPARE(antworten_.gefragt.back().text, std::string("Soll Eintrag \"Büro\" wirklich gelöscht werden?"));
    QCOMPARE(Namen(), (QStringList{"Erlöse", "Spenden", "Telefon", "Girokonto"}));
    QVERIFY(Baum()->findItems("Papier", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Telefon"));
    QCOMPARE(geaendert_, 1);
    QCOMPARE(kontenGeaendert_, 1);
  }

  void newSubCategoryThroughTheDialogRefusesADuplicateAbbreviation() {
    Oeffnen();
    Waehlen("Spenden");
    // The entry dialog is shown twice. The first step types the abbreviation "bank", which
    // collides with "BANK", and OK raises "Abkürzung bereits vorhanden!". The dialog then
    // reappears with the typed values kept, and the second step corrects them and confirms with
    // Return.
    const int gezeigt = MitDialogen<TEintragDatenDlg>(
        {[&](TEintragDatenDlg& d) {
           QCOMPARE(d.windowTitle(), QStringLiteral("Rubrikendaten"));
           QCOMPARE(Feld<QLabel>(d, "PfadLabel")->text(), QStringLiteral("Einnahmen \\  Spenden"));
           QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("neue Rubrik"));
           QVERIFY(Feld<QWidget>(d, "RubrikDaten")->isVisible());
           QVERIFY(!Feld<QWidget>(d, "Kontodaten")->isVisible());
           Tippen(d, "NameEdit", "Sachspenden");
           Tippen(d, "AbkEdit", "bank");
           QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
         },
         [&](TEintragDatenDlg& d) {
           QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("Sachspenden"));
           QCOMPARE(Feld<QLineEdit>(d, "AbkEdit")->text(), QStringLiteral("bank"));
           Tippen(d, "AbkEdit", "SACH");
           QTest::keyClick(Feld<QLineEdit>(d, "AbkEdit"), Qt::Key_Return);
         }},
        [&] { QTest::mouseClick(Knopf("EinfgBtn"), Qt::LeftButton); }).gezeigt;
    QCOMPARE(gezeigt, 2);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Abkürzung bereits vorhanden!"));
    // The new entry is appended at index 6 with oberId -2 (Spenden), and the tree selects it under
    // Spenden.
    QCOMPARE(buch_.konten.Count(), 7);
    const kontotyp& neu = buch_.konten[6].daten;
    QCOMPARE(neu.name, std::string("Sachspenden"));
    QCOMPARE(neu.abk, std::string("SACH"));
    QCOMPARE(neu.oberId, -2);
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Sachspenden"));
    QCOMPARE(Baum()->currentItem()->parent()->text(0), QStringLiteral("Spenden"));
    QCOMPARE(geaendert_, 1);
  }

  void emptyNameAndAbbreviationKeepTheDialogOpen() {
    Oeffnen();
    Waehlen("Telefon");
    bool offen = false;
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    // With both fields empty, OK asks two questions in order; the
                                    // dialog stays open with focus on AbkEdit and the book is
                                    // unchanged.
                                    Tippen(d, "NameEdit", "");
                                    Tippen(d, "AbkEdit", "");
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                    offen = d.isVisible();
                                    QCOMPARE(QApplication::focusWidget(), Feld<QWidget>(d, "AbkEdit"));
                                  }},
                                  [&] { QTest::mouseClick(Knopf("BearbeitenBtn"), Qt::LeftButton); });
    QVERIFY(offen);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(2));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Bezeichnung darf nicht leer sein!"));
    QCOMPARE(antworten_.gefragt[1].text, std::string("Abkürzung darf nicht leer sein!"));
    QCOMPARE(buch_.konten[4].daten.name, std::string("Telefon"));
    QCOMPARE(geaendert_, 0);
  }

  void defaultRateKeepsItsDecimalAndStepsByWholePercents() {
    Oeffnen();
    Waehlen("Papier");
    QCOMPARE(Baum()->currentItem()->text(2), QStringLiteral("7,7%"));
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    // Key_Up on the rate field adds one whole percent and keeps
                                    // the decimal: 7,7 becomes 8,7.
                                    auto* satz = Feld<SatzFeld>(d, "DefaultMwstEdit");
                                    QCOMPARE(satz->text(), QStringLiteral("7,7"));
                                    satz->setFocus();
                                    QTest::keyClick(satz, Qt::Key_Up);
                                    QCOMPARE(satz->text(), QStringLiteral("8,7"));
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                  }},
                                  [&] { QTest::keyClick(Baum(), Qt::Key_Return); });
    // Index 3 is Papier in init's order; the rate is stored as text.
    QCOMPARE(buch_.konten[3].daten.mwstVorgabe, std::string("8,7"));
    QCOMPARE(Baum()->currentItem()->text(2), QStringLiteral("8,7%"));
  }

  void accountDialogShowsTheAccountFields() {
    // With VAT off, the header and the dialog show only account fields, and the currency label
    // reads EUR.
    buch_.stammdaten.mwstAktiv = false;
    Oeffnen();
    QCOMPARE(Baum()->headerItem()->text(2), QStringLiteral("Anfangsstand"));
    Waehlen("Girokonto");
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    QCOMPARE(d.windowTitle(), QStringLiteral("Kontodaten"));
                                    QVERIFY(!Feld<QWidget>(d, "RubrikDaten")->isVisible());
                                    QVERIFY(!Feld<QWidget>(d, "gvrAktivPanel")->isVisible());
                                    QCOMPARE(Feld<QLabel>(d, "WaehrungLabel")->text(), QStringLiteral("EUR"));
                                    // The German-formatted "1.250,5" is stored as 1250.5. The tree
                                    // shows "1250,50" without a thousands separator, and the
                                    // institute goes in column 5.
                                    Tippen(d, "AnfStandEdit", "1.250,5");
                                    Tippen(d, "InstitutEdit", "Sparkasse");
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                  }},
                                  [&] { QTest::mouseClick(Knopf("BearbeitenBtn"), Qt::LeftButton); });
    const kontotyp& k = buch_.konten[5].daten;
    QCOMPARE(k.anfangsstand, 1250.5);
    QCOMPARE(k.institut, std::string("Sparkasse"));
    QCOMPARE(Baum()->currentItem()->text(2), QStringLiteral("1250,50"));
    QCOMPARE(Baum()->currentItem()->text(5), QStringLiteral("Sparkasse"));
  }

  void moveUpReordersKontenAndMarksTheJournalStale() {
    Oeffnen();
    Waehlen("Telefon");
    // Telefon is last under its parent, so the down button is disabled.
    QVERIFY(!Feld<QToolButton>(*fenster_, "NachUntenBtn")->isEnabled());
    QTest::mouseClick(Feld<QToolButton>(*fenster_, "NachObenBtn"), Qt::LeftButton);
    // Moving up puts Telefon ahead of Büro and its sub-category in the book. The selection is
    // kept, only the booking list is reported stale and the book is marked once.
    QCOMPARE(Namen(), (QStringList{"Erlöse", "Spenden", "Telefon", "Büro", "Papier", "Girokonto"}));
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Telefon"));
    QCOMPARE(Baum()->topLevelItem(1)->child(0)->text(0), QStringLiteral("Telefon"));
    QCOMPARE(veraltet_, std::vector<Ansicht>{Ansicht::Buchungsliste});
    QCOMPARE(geaendert_, 1);
  }

  // "&Organisieren" on a sub-category: both bookings to another category through the target
  // dialog, then the category itself up to the main level; the chart shows it there.
  void organiseMovesBookingsThenTheCategoryThroughBothDialogs() {
    test::BuchBauer bau(buch_);
    // Two bookings on Papier, at indices 1 and 2 after init's booking, for the organise dialog to
    // move.
    bau.Buchung().Nummer(2).Ausgabe().Konto1(-20).Konto2(-11).Brutto("-5,00");
    bau.Buchung().Nummer(3).Ausgabe().Konto1(-20).Konto2(-11).Brutto("-7,00");
    Oeffnen();
    Waehlen("Büro");
    // An entry with sub-categories cannot be organised.
    QVERIFY(!Knopf("organisierenBtn")->isEnabled());  // has a sub-category
    Waehlen("Papier");
    QVERIFY(Knopf("organisierenBtn")->isEnabled());

    // Each dialog by its own script: a running step holds its timer, so a dialog opened from
    // a step needs a script of its own.
    auto ziel = [](const std::function<void(TrubrikAuswahlDlg&)>& schritt, QPushButton* knopf) {
      const test::DialogLauf lauf =
          MitDialogen<TrubrikAuswahlDlg>({schritt}, [&] { QTest::mouseClick(knopf, Qt::LeftButton); });
      QVERIFY2(lauf.fehler.isEmpty() && lauf.gezeigt == 1, qPrintable(lauf.fehler.join(", ")));
    };
    const test::DialogLauf lauf = MitDialogen<TrubrikOrganisationDlg>(
        {[&](TrubrikOrganisationDlg& d) {
          auto hinweis = [&] { return Feld<QLabel>(d, "HinweisLabel")->text(); };
          QCOMPARE(d.windowTitle(), QStringLiteral("Kontenplan organisieren"));
          // One of Papier's two bookings starts out marked; alleMarkierenBtn marks both.
          QCOMPARE(hinweis(), QStringLiteral("1 von 2 markiert"));
          QTest::mouseClick(Feld<QPushButton>(d, "alleMarkierenBtn"), Qt::LeftButton);
          QCOMPARE(hinweis(), QStringLiteral("2 von 2 markiert"));
          ziel(
              [](TrubrikAuswahlDlg& z) {
                QTreeWidget* baum = z.AuswahlTreeView();
                QCOMPARE(baum->topLevelItem(0)->text(0), QStringLiteral("Ausgaben"));
                QVERIFY(!z.OkBtn()->isEnabled());  // the root, when moving bookings
                // Büro has sub-categories, so it is refused with a hint, and Telefon is accepted
                // instead.
                baum->setCurrentItem(test::Eintrag(baum, QStringLiteral("[BUERO] Büro")));
                QCOMPARE(z.HinweisLabel()->text(),
                         QStringLiteral("Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."));
                baum->setCurrentItem(test::Eintrag(baum, QStringLiteral("[TEL] Telefon")));
                QTest::mouseClick(z.OkBtn(), Qt::LeftButton);
              },
              Feld<QPushButton>(d, "BuchungBtn"));
          // Once the bookings have moved, Papier has none left and the bookings button is
          // disabled.
          QCOMPARE(hinweis(), QStringLiteral("Keine Buchungen vorhanden"));
          QVERIFY(!Feld<QPushButton>(d, "BuchungBtn")->isEnabled());
          ziel(
              [](TrubrikAuswahlDlg& z) {
                QCOMPARE(z.HinweisLabel()->text(), QStringLiteral("Neu: Ausgaben \\ Papier"));
                // no sub-categories when the category moves
                QVERIFY(z.AuswahlTreeView()
                            ->findItems(QStringLiteral("[PAP] Papier"), Qt::MatchExactly | Qt::MatchRecursive)
                            .isEmpty());
                QTest::mouseClick(z.OkBtn(), Qt::LeftButton);
              },
              Feld<QPushButton>(d, "rubrikBtn"));
          // The old path label still names the old place. AbbruchBtn closes the dialog, yet both
          // moves stay in effect, as the checks below show.
          QCOMPARE(Feld<QLabel>(d, "alterPfadLabel")->text(), QStringLiteral("Ausgaben \\ Papier"));
          QTest::mouseClick(Feld<QPushButton>(d, "AbbruchBtn"), Qt::LeftButton);
        }},
        [&] { QTest::mouseClick(Knopf("organisierenBtn"), Qt::LeftButton); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(lauf.gezeigt, 1);
    // Each move asked one question, booking move first.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(2));
    QCOMPARE(antworten_.gefragt[0].titel, std::string("Buchungen verschieben"));
    QCOMPARE(antworten_.gefragt[1].titel, std::string("Rubriken verschieben"));
    // Both bookings are now on Telefon (-12) with their amounts unchanged.
    QCOMPARE(buch_.buchungen[1].konto2(), -12);
    QCOMPARE(buch_.buchungen[2].konto2(), -12);
    QCOMPARE(buch_.buchungen[2].brutto(), std::string("-7,00"));
    // An OberId of 0 puts Papier on the main level, under the "Ausgaben" group.
    QCOMPARE(OberId(buch_, -11), 0);
    QVERIFY(geaendert_ > 0);
    QVERIFY(std::find(veraltet_.begin(), veraltet_.end(), Ansicht::Buchungsliste) != veraltet_.end());
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Papier"));
    QCOMPARE(Baum()->currentItem()->parent()->text(0), QStringLiteral("Ausgaben"));
  }

  void fullTreeDisablesNewAndSaysSo() {
    buch_.konten.Clear();
    test::BuchBauer bau(buch_);
    // Fills the chart with kKontoplanHoechstzahl − 4 categories, which the window already treats
    // as full: new is disabled with a hint.
    for (int i = 0; i < kKontoplanHoechstzahl - 4; ++i) {
      const std::string n = "R" + std::to_string(i);
      bau.Konto(-1 - i, kArtAusgabe).Name(n).Abk(n);
    }
    Oeffnen();
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel")->text(), QStringLiteral("Keine weiteren Konten möglich"));
  }

  void newBookTakesTheSampleChartThroughTheAssistant() {
    QTemporaryDir daten;
    Buch quelle;
    NeuesBuch(quelle, false);
    test::BuchBauer(quelle).Konto(-7, kArtGeldkonto).Name("Kasse").Abk("KASSE").AbgleichDatum(1);
    // The sample chart is written to a temporary folder, and TESSAVO_DATA_DIR points the program
    // there. The scope guard unsets the variable even when a check returns early.
    QVERIFY(BeispielkontenrahmenSpeichern(quelle, daten.filePath("ktorahmen.qls").toStdString()));
    qputenv("TESSAVO_DATA_DIR", daten.path().toUtf8());
    auto zurueck = qScopeGuard([] { qunsetenv("TESSAVO_DATA_DIR"); });
    KontoplanRegistrieren();

    QTemporaryDir konfig;
    // The main form keeps its ini file in a temporary folder, so no real settings are read or
    // written.
    TFormMain form(konfig.filePath("tessavo.ini").toStdString());
    form.OffenesBuch().uhr = Uhr::Fest(kHeute);
    form.show();
    // Picks a template row in the new-book dialog and starts it; New must succeed and the dialog
    // must be shown once.
    auto neu = [&](int zeile) {
      const int gezeigt = MitDialogen<TNeuAuswahlDlg>({[&](TNeuAuswahlDlg& d) {
                                                        d.VorlagenListe->setCurrentRow(zeile);
                                                        d.StartBtn->click();
                                                      }},
                                                      [&] { QVERIFY(form.Dokument().New()); })
                              .gezeigt;
      QCOMPARE(gezeigt, 1);
    };

    neu(0);  // with VAT: no chart for that kind here
    QVERIFY(form.Assistent());
    // The VAT template hides the sample-chart box and shows the VAT button.
    QVERIFY(form.Assistent()->BeispielCBox->isHidden());
    QVERIFY(!form.Assistent()->MwstBtn->isHidden());

    neu(1);  // without VAT
    QPointer<TAssistent1Dlg> assistent = form.Assistent();
    QVERIFY(assistent && assistent->isVisible());
    QVERIFY(assistent->MwstBtn->isHidden());
    QVERIFY(!assistent->BeispielCBox->isHidden());
    // Without VAT the sample box appears already ticked, and the new book is not yet modified.
    QVERIFY(assistent->BeispielCBox->isChecked());
    QVERIFY(!assistent->BeispielLabel->isHidden());
    QVERIFY(!form.Dokument().Modified);

    // KontenBtn takes the sample chart: its one account Kasse arrives, with abgleichDatum 1 turned
    // into kHeute − 1, and the book is marked modified.
    assistent->KontenBtn->click();
    const Buch& buch = form.OffenesBuch();
    QVERIFY(!buch.stammdaten.mwstAktiv);
    QCOMPARE(buch.konten.Count(), 1);
    QCOMPARE(buch.konten[0].daten.name, std::string("Kasse"));
    QCOMPARE(buch.konten[0].daten.abgleichDatum, kHeute - 1);
    QVERIFY(form.Dokument().Modified);
    QVERIFY(assistent->BeispielCBox->isHidden());
    QVERIFY(assistent->BeispielLabel->isHidden());
    // Only the accounts step shows its tick; the chart window is open and lists Kasse.
    QVERIFY(!Feld<QLabel>(*assistent, "KontenBtnHaken")->isHidden());
    QVERIFY(Feld<QLabel>(*assistent, "KStelleBtnHaken")->isHidden());
    auto* plan = qobject_cast<TKontoPlanDlg*>(form.Fenster(Ansicht::Kontenplan));
    QVERIFY(plan);
    QVERIFY(!plan->KontoTreeView()->findItems("Kasse", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    // Closing the book closes the assistant.
    form.Dokument().Modified = false;
    // Close must succeed once Modified is cleared.
    QVERIFY(form.Dokument().Close());
    // The QPointer turns null when the assistant is destroyed; QTRY_VERIFY keeps the event loop
    // running until it does.
    QTRY_VERIFY(!assistent);
  }

  void sampleChartBoxGoesOnceTheUserAddsAnAccount() {
    QTemporaryDir daten;
    Buch quelle;
    NeuesBuch(quelle, false);
    QVERIFY(BeispielkontenrahmenSpeichern(quelle, daten.filePath("ktorahmen.qls").toStdString()));
    qputenv("TESSAVO_DATA_DIR", daten.path().toUtf8());
    auto zurueck = qScopeGuard([] { qunsetenv("TESSAVO_DATA_DIR"); });

    QTemporaryDir konfig;
    TFormMain form(konfig.filePath("tessavo.ini").toStdString());
    form.show();
    MitDialogen<TNeuAuswahlDlg>({[&](TNeuAuswahlDlg& d) {
                                  d.VorlagenListe->setCurrentRow(1);
                                  d.StartBtn->click();
                                }},
                                [&] { QVERIFY(form.Dokument().New()); });
    TAssistent1Dlg* assistent = form.Assistent();
    QVERIFY(assistent && !assistent->BeispielCBox->isHidden());
    // An account added straight to the book, followed by KontenGeaendert, is enough for the form
    // to hide the sample box and its label.
    test::BuchBauer(form.OffenesBuch()).NeuesKonto(kArtGeldkonto).Name("Bank");
    form.KontenGeaendert(Ansicht::Kontenplan);
    QVERIFY(assistent->BeispielCBox->isHidden());
    QVERIFY(assistent->BeispielLabel->isHidden());
  }
};

// QTEST_MAIN supplies main and runs every private slot as a test.
QTEST_MAIN(KontoplanTest)
#include "kontoplan_test.moc"
