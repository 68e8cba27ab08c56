// Cost centres, VAT rates and text modules driven like a user: select list entries, press the
// buttons and keys, fill the entry dialog, answer the questions, and look at the book afterwards.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "core/model/neuesbuch.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/f_stammliste.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::MitDialogen;
using test::Tippen;

// Each slot starts from a new VAT book and one list window in fenster_. Questions are answered by
// antworten_, and both context callbacks are recorded so each slot can check what the book and the
// other views were told.
class StammlisteTest : public QObject {
  Q_OBJECT

  Buch buch_;
  // This is installed as the program-wide answerer for the whole run. It records every question in
  // gefragt and answers with the button held in ja.
  test::Antworten antworten_;
  int geaendert_ = 0;
  // Collects every view the window reports as stale, in the order reported.
  std::vector<Ansicht> veraltet_;
  std::unique_ptr<TStammlisteDlg> fenster_;

  template <class Fenster>
  TStammlisteDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<Fenster>(kontext);
    fenster_->resize(700, 400);
    fenster_->show();
    return *fenster_;
  }
  QTreeWidget* Liste() const { return fenster_->TreeList1(); }
  // The list holds a single top-level item, the root, and all entries are its children.
  QTreeWidgetItem* Wurzel() const { return Liste()->topLevelItem(0); }
  void Waehlen(const char* text) {
    Liste()->setFocus();
    Liste()->setCurrentItem(test::Eintrag(Liste(), QString::fromUtf8(text)));
  }
  QPushButton* Knopf(const char* name) const { return Feld<QPushButton>(*fenster_, name); }
  QLabel* Hinweis() const { return Feld<QLabel>(*fenster_, "HinweisLabel"); }
  // Each entry appears as "text|abbreviation" in list order, for example "Jugend|JUG".
  QStringList Zeilen() const {
    QStringList z;
    for (int i = 0; i < Wurzel()->childCount(); ++i)
      z << Wurzel()->child(i)->text(0) + "|" + Wurzel()->child(i)->text(1);
    return z;
  }
  void Klicken(const char* knopf) { QTest::mouseClick(Knopf(knopf), Qt::LeftButton); }

 private slots:
  // The answerer stays installed across all slots and is removed only after the last window has
  // been destroyed.
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  // A book with VAT (rates "19,0", "7,0", "0,0"; the built-in text modules) and the cost
  // centre "Jugend", used by one template only.
  void init() {
    NeuesBuch(buch_, true);
    test::BuchBauer bau(buch_);
    const auto jugend = bau.NeueKStelle().Name("Jugend").Abk("JUG").daten.id;
    // The template booking in the Vorlagen collection uses Jugend, which is what makes that cost
    // centre impossible to delete.
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Kstelle(jugend);
    antworten_.gefragt.clear();
    // Each slot starts by answering yes, whatever an earlier slot set.
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  // A cancelled new entry leaves the list; the second goes through the cost-centre dialog,
  // refused once for an abbreviation that differs only in case.
  void newCostCentreThroughTheDialog() {
    TStammlisteDlg& f = Oeffnen<TKStelleDlg>();
    QCOMPARE(f.windowTitle(), QStringLiteral("Kostenstelle bearbeiten"));
    QCOMPARE(Liste()->headerItem()->text(0), QStringLiteral("Text"));
    QCOMPARE(Liste()->headerItem()->text(1), QStringLiteral("Abkürzung"));
    QCOMPARE(Wurzel()->text(0), QStringLiteral("Kostenstelle"));
    QCOMPARE(Liste()->currentItem(), Wurzel());  // showing selects the root
    QVERIFY(Knopf("EinfgBtn")->isEnabled());
    // With only the root selected there is nothing to edit or delete, and only "new" is enabled.
    QVERIFY(!Knopf("BearbeitenBtn")->isEnabled());
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());
    QVERIFY(Knopf("DruckBtn"));

    // Cancelling the first new entry must add nothing to the book, to the list or to the change
    // counter.
    MitDialogen<TEintragDatenDlg>(
        {[&](TEintragDatenDlg& d) {
          QCOMPARE(Feld<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("Neue Kostenstelle"));
          QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
        }},
        [&] { Klicken("EinfgBtn"); });
    QCOMPARE(buch_.kstellen.Count(), 1);
    QCOMPARE(Zeilen(), QStringList{"Jugend|JUG"});
    QCOMPARE(geaendert_, 0);

    // The dialog appears twice, so there are two steps. "jug" clashes with "JUG" regardless of
    // case, the refusal comes as a question, and the dialog comes back with the typed text kept;
    // "SEN" then goes through with Return.
    const test::DialogLauf lauf = MitDialogen<TEintragDatenDlg>(
        {[&](TEintragDatenDlg& d) {
           QCOMPARE(d.windowTitle(), QStringLiteral("Kostenstelle"));
           QCOMPARE(Feld<QLabel>(d, "PfadLabel")->text(), QStringLiteral("Kostenstelle"));
           QCOMPARE(Feld<QLabel>(d, "NameLabel")->text(), QStringLiteral("&Name"));
           QVERIFY(Feld<QWidget>(d, "TBSDaten")->isVisible());
           QVERIFY(!Feld<QWidget>(d, "AktivChBox")->isVisible());
           QVERIFY(!Feld<QWidget>(d, "MWSTDaten")->isVisible());
           QVERIFY(!Feld<QWidget>(d, "Kontodaten")->isVisible());
           QVERIFY(!Feld<QWidget>(d, "HinweisLabel")->isVisible());
           Tippen(d, "NameEdit", "Senioren");
           Tippen(d, "AbkEdit", "jug");
           QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
         },
         [&](TEintragDatenDlg& d) {
           QCOMPARE(Feld<QLineEdit>(d, "AbkEdit")->text(), QStringLiteral("jug"));
           Tippen(d, "AbkEdit", "SEN");
           QTest::keyClick(Feld<QLineEdit>(d, "AbkEdit"), Qt::Key_Return);
         }},
        [&] { QTest::keyClick(Liste(), Qt::Key_Return); });  // Enter on the root: a new entry
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join(", ")));
    QCOMPARE(lauf.gezeigt, 2);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Abkürzung bereits vorhanden!"));
    QCOMPARE(buch_.kstellen.Count(), 2);
    QCOMPARE(buch_.kstellen[1].daten.name, std::string("Senioren"));
    QCOMPARE(buch_.kstellen[1].daten.abk, std::string("SEN"));
    QVERIFY(buch_.kstellen[1].daten.aktiv);
    QCOMPARE(Zeilen(), (QStringList{"Jugend|JUG", "Senioren|SEN"}));
    QCOMPARE(Liste()->currentItem()->text(0), QStringLiteral("Senioren"));
    // A new, unused entry shows a plain, non-bold hint and may be deleted.
    QCOMPARE(Hinweis()->text(), QStringLiteral("Keine Einträge vorhanden"));
    QVERIFY(!Hinweis()->font().bold());
    QVERIFY(Knopf("LoeschBtn")->isEnabled());
    // Adding a cost centre makes exactly these three views stale, in this order.
    QCOMPARE(veraltet_, (std::vector<Ansicht>{Ansicht::Buchungsliste, Ansicht::Terminbuchungen, Ansicht::Vorlagen}));
    QCOMPARE(geaendert_, 1);

    // The arrows reorder the collection: the book changed, no other window is stale.
    veraltet_.clear();
    // The new entry is last, so only the up arrow can move it. One step up puts Senioren at index
    // 0, the selection follows it, and the reorder counts as a second change.
    QVERIFY(!Feld<QToolButton>(f, "NachUntenBtn")->isEnabled());
    QTest::mouseClick(Feld<QToolButton>(f, "NachObenBtn"), Qt::LeftButton);
    QCOMPARE(buch_.kstellen[0].daten.name, std::string("Senioren"));
    QCOMPARE(Zeilen(), (QStringList{"Senioren|SEN", "Jugend|JUG"}));
    QCOMPARE(Liste()->currentItem()->text(0), QStringLiteral("Senioren"));
    QVERIFY(veraltet_.empty());
    QCOMPARE(geaendert_, 2);
  }

  // Jugend is used by one template, so deleting is disabled and the hint lists the uses in bold.
  // The Delete key then neither asks a question nor deletes anything.
  void usedCostCentreCannotBeDeletedAndSaysWhy() {
    Oeffnen<TKStelleDlg>();
    Waehlen("Jugend");
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());
    QVERIFY(Knopf("BearbeitenBtn")->isEnabled());
    QCOMPARE(Hinweis()->text(), QStringLiteral("1 Einträge vorhanden (0 Buchungen, 0 Terminbuchungen, 0 regelm. "
                                               "Buchungen, 1 Vorlagen) - Löschen nicht möglich!"));
    QVERIFY(Hinweis()->font().bold());
    QTest::keyClick(Liste(), Qt::Key_Delete);
    QVERIFY(antworten_.gefragt.empty());
    QCOMPARE(buch_.kstellen.Count(), 1);
    QCOMPARE(geaendert_, 0);
  }

  // "7" is stored as "7,0"; a second "7" clashes with it by value.
  void vatRateKeepsOneDecimalAndRefusesTheSameRate() {
    TStammlisteDlg& f = Oeffnen<TMWSTSatzDlg>();
    QCOMPARE(f.windowTitle(), QStringLiteral("MWST-Sätze"));
    QCOMPARE(Liste()->headerItem()->text(1), QStringLiteral("Prozent (%)"));
    QCOMPARE(Zeilen(), (QStringList{"Voller Steuersatz|19,0", "Ermäßigter Steuersatz|7,0", "Ohne|0,0"}));
    // The VAT window has no print button.
    QVERIFY(!fenster_->findChild<QPushButton*>("DruckBtn"));
    // Removing "7,0" at index 1 lets the first new "7" through; the list is refreshed by hand
    // because the book changed behind the window.
    buch_.mwstSaetze.Delete(1);
    f.Aktualisieren();

    // One helper serves both attempts. The first step fills the dialog and confirms; the second
    // step runs only if the dialog shows again after a refusal, and it cancels. So gezeigt is 1
    // when the rate is accepted and 2 when it is refused.
    auto neu = [&](const char* satz) {
      return MitDialogen<TEintragDatenDlg>(
          {[&](TEintragDatenDlg& d) {
             QCOMPARE(d.windowTitle(), QStringLiteral("Mehrwertsteuersatz"));
             QVERIFY(!Feld<QWidget>(d, "NameEdit")->isVisible());
             QVERIFY(!Feld<QWidget>(d, "TBSDaten")->isVisible());
             QVERIFY(Feld<QWidget>(d, "MWSTDaten")->isVisible());
             QCOMPARE(Feld<QLineEdit>(d, "BeschreibungEdit")->text(), QStringLiteral("Neuer Steuersatz"));
             QCOMPARE(Feld<SatzFeld>(d, "ProzentEdit")->text(), QStringLiteral("0"));
             Tippen(d, "BeschreibungEdit", "reduziert");
             Feld<SatzFeld>(d, "ProzentEdit")->setText(QString::fromUtf8(satz));
             QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
           },
           [&](TEintragDatenDlg& d) { QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton); }},
          [&] { Klicken("EinfgBtn"); });
    };
    QCOMPARE(neu("7").gezeigt, 1);
    // The remaining rates are 19,0 at index 0 and 0,0 at index 1, so the new rate lands at index
    // 2, stored with one decimal. No view is reported stale, and only the change counter moves.
    QCOMPARE(buch_.mwstSaetze[2].daten.satz, std::string("7,0"));
    QCOMPARE(Zeilen().last(), QStringLiteral("reduziert|7,0"));
    QVERIFY(veraltet_.empty());
    QCOMPARE(geaendert_, 1);

    // The second "7" equals the stored "7,0" by value, so the count stays at 3 and the change
    // counter at 1.
    QCOMPARE(neu("7").gezeigt, 2);  // refused, then cancelled
    QCOMPARE(antworten_.gefragt.back().text, std::string("Prozentsatz bereits vorhanden!"));
    QCOMPARE(buch_.mwstSaetze.Count(), 3);
    QCOMPARE(geaendert_, 1);
  }

  // A built-in module: only its flag is edited, it cannot be deleted; a new one gets its "#".
  void textModulesKeepBuiltInOnesAndPutTheHashInFront() {
    TStammlisteDlg& f = Oeffnen<TTextBausteinDlg>();
    QCOMPARE(f.windowTitle(), QStringLiteral("Textbausteine bearbeiten"));
    // The first child is a built-in module, flagged both as a system entry and as active.
    Liste()->setCurrentItem(Wurzel()->child(0));
    const std::string text = buch_.textbausteine[0].daten.text;
    QVERIFY(buch_.textbausteine[0].daten.systemEintrag && buch_.textbausteine[0].daten.aktiv);
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());
    // Return on a selected entry opens it for editing. Name and abbreviation are locked and a hint
    // says why, so only the active flag can change; the text must stay as it was.
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    QCOMPARE(Feld<QLabel>(d, "NameLabel")->text(), QStringLiteral("&Text"));
                                    QVERIFY(!Feld<QWidget>(d, "NameEdit")->isEnabled());
                                    QVERIFY(!Feld<QWidget>(d, "AbkEdit")->isEnabled());
                                    QCOMPARE(Feld<QLabel>(d, "HinweisLabel")->text(),
                                             QStringLiteral("Dieser Textbaustein ist automatisch generiert."));
                                    auto* aktiv = Feld<QCheckBox>(d, "AktivChBox");
                                    QVERIFY(aktiv->isVisible() && aktiv->isChecked());
                                    aktiv->click();
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                  }},
                                  [&] { QTest::keyClick(Liste(), Qt::Key_Return); });
    QVERIFY(!buch_.textbausteine[0].daten.aktiv);
    QCOMPARE(buch_.textbausteine[0].daten.text, text);

    const int vorher = buch_.textbausteine.Count();
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    QVERIFY(Feld<QWidget>(d, "NameEdit")->isEnabled());
                                    Tippen(d, "NameEdit", "Garage");
                                    // Typed without "#", it is stored and listed as "#gr".
                                    Tippen(d, "AbkEdit", "gr");
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                  }},
                                  [&] { Klicken("EinfgBtn"); });
    QCOMPARE(buch_.textbausteine.Count(), vorher + 1);
    QCOMPARE(buch_.textbausteine[vorher].daten.abk, std::string("#gr"));
    QCOMPARE(Liste()->currentItem()->text(1), QStringLiteral("#gr"));

    // Deleting asks first, and a yes removes the new module. That makes three changes in total:
    // the edit, the new entry and the deletion.
    antworten_.ja = kKnopfJa;
    QTest::keyClick(Liste(), Qt::Key_Delete);
    QCOMPARE(antworten_.gefragt.back().text, std::string("Soll Textbaustein \"Garage\" wirklich gelöscht werden?"));
    QCOMPARE(buch_.textbausteine.Count(), vorher);
    QVERIFY(veraltet_.empty());
    QCOMPARE(geaendert_, 3);
  }
};

QTEST_MAIN(StammlisteTest)
#include "stammliste_test.moc"
