// The reconciliation window driven like a user: move the key date, reconcile through the
// confirmation dialog and check the book; an invalid key date leaves no account command.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/evaluations/f_ktoabgleich.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// Drives the reconciliation window through its widgets against a book that init rebuilds before
// every case, so no case sees another's data. Oeffnen wires a GastKontext whose callbacks count
// change notifications and collect stale views in the members the cases later compare. Helpers
// find rows by their first-column text, make a row current through the table and type key dates,
// so cases act as a user would. Dialogs raised by clicks or keys are answered by handler lambdas
// passed to test::MitDialogen, which reports how many were shown and any failures.
class KtoAbgleichTest : public QObject {
  Q_OBJECT

  static constexpr std::int32_t kKasse = -1, kBank = -2, kErloese = -10;

  Buch buch_;
  Einstellungen einst_;
  // Counts every geaendert call, including those forwarded from kontenGeaendert, so an
  // account-data change raises both counters.
  int geaendert_ = 0;
  int kontenGeaendert_ = 0;
  // Views reported stale by the window, in the order the calls arrived.
  std::vector<Ansicht> veraltet_;
  // Owned window; it is reset before a new one is made and again in cleanup.
  std::unique_ptr<TKtoAbgleichDlg> fenster_;

  // Today is 15.04.2025; Bank was reconciled on 01.04.; 30 go from Bank to Kasse on 01.04.
  void Buchaufbau() {
    // Starting from an empty Buch keeps anything an earlier case booked out of this one.
    buch_ = Buch{};
    NeuesBuch(buch_, false);
    // A fixed clock makes today 15.04.2025, so the default key date and the Heute button are
    // predictable.
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2025));
    test::BuchBauer bau(buch_);
    bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100);
    bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
    bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000).KontoNr("4711")
        .Blz("10020030").Institut("Testbank").AbgleichDatum(Tag(1, 4, 2025));
    // Kasse: 100 opening plus 50 on 10.03. gives 150 at 31.03.; the 30 from Bank on 01.04. brings
    // it to 180, and Bank to 970.
    bau.Buchung().Datum(Tag(10, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
    bau.Buchung().Datum(Tag(1, 4, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
  }

  TKtoAbgleichDlg& Oeffnen() {
    // The previous window goes first, so its callbacks no longer reach the counters.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    // The shell marks the other windows stale, refreshes the floating balance window and sets Modified.
    kontext.kontenGeaendert = [this] {
      ++kontenGeaendert_;
      ++geaendert_;
    };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<TKtoAbgleichDlg>(kontext);
    fenster_->resize(900, 400);
    fenster_->show();
    fenster_->Aktualisieren();  // as the shell does after creating it
    fenster_->activateWindow();
    // A window that never becomes active only warns; steps that need keyboard focus may then fail.
    if (!QTest::qWaitForWindowActive(fenster_.get())) qWarning("window not active");
    return *fenster_;
  }

  // Linear search over column 0; -1 when no row carries the name, which Text turns into "<fehlt>"
  // so comparisons fail readably.
  int Zeile(const QString& name) const {
    auto* m = fenster_->Modell();
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->index(i, 0).data().toString() == name) return i;
    return -1;
  }
  QString Text(const QString& name, int spalte) const {
    const int i = Zeile(name);
    return i < 0 ? QStringLiteral("<fehlt>") : fenster_->Modell()->index(i, spalte).data().toString();
  }
  QStringList Namen() const {
    QStringList n;
    for (int i = 0; i < fenster_->Modell()->rowCount(); ++i) n << fenster_->Modell()->index(i, 0).data().toString();
    return n;
  }
  void Waehlen(const QString& name) {
    QTableView* t = fenster_->Tabelle();
    // Focus goes to the table first, as for a keyboard user, before the row becomes current.
    t->setFocus();
    t->setCurrentIndex(t->model()->index(Zeile(name), 0));
  }
  // Types a key date and leaves the field.
  void StichtagTippen(const QString& text) {
    test::Tippen(*fenster_, "StichtagEdit", text);
    // Moving focus to the table ends editing, which is what makes the window apply the date.
    fenster_->Tabelle()->setFocus();
  }
  bool Aktiv(const char* knopf) const { return Feld<QPushButton>(*fenster_, knopf)->isEnabled(); }
  // Matches the exact action text in the window's first QMenu child; a missing entry aborts the
  // whole run through qFatal.
  QAction* Popup(const QString& text) const {
    for (QAction* a : fenster_->findChild<QMenu*>()->actions())
      if (a->text() == text) return a;
    qFatal("popup entry missing");
  }

 private slots:
  void init() {
    QFile::remove(QString::fromStdString(EinstellungsDatei()));  // no widths stored by an earlier case
    Buchaufbau();
    geaendert_ = 0;
    kontenGeaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  // Column 2 is the balance, 3 the reconciliation date, 6 the institute; money accounts come
  // first, then their subtotal, then the total.
  void listShowsBalancesAtTheKeyDateAndItsSteps() {
    Oeffnen();
    QCOMPARE(Feld<QLineEdit>(*fenster_, "StichtagEdit")->text(), QStringLiteral("15.04.2025"));
    QCOMPARE(Namen(), (QStringList{"Kasse", "Bank", "Geldkonten", "Gesamt"}));
    QCOMPARE(Text("Kasse", 2), QStringLiteral("180,00"));
    QCOMPARE(Text("Bank", 3), QStringLiteral("01.04.2025"));
    QCOMPARE(Text("Bank", 6), QStringLiteral("Testbank"));
    // 1.150,00 is Kasse 180 plus Bank 970 on 15.04.
    QCOMPARE(Text("Gesamt", 2), QStringLiteral("1.150,00"));
    QCOMPARE(Feld<QLabel>(*fenster_, "WaehrungLabel")->text(), QStringLiteral("Beträge in EUR"));
    QVERIFY(fenster_->Modell()->index(Zeile("Gesamt"), 0).data(Qt::FontRole).value<QFont>().bold());

    // "Heu&te" on today changes nothing; a day back does, and the balances follow.
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "HeuteBtn"), Qt::LeftButton);
    QCOMPARE(geaendert_, 0);
    StichtagTippen("01.04.2025");
    // Only a key date that actually changes counts as a modification.
    QCOMPARE(geaendert_, 1);
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "ZurueckBtn"), Qt::LeftButton);
    // ZurueckBtn steps one day back, 01.04. to 31.03., where Kasse is 100 + 50 = 150 without the
    // transfer.
    QCOMPARE(Feld<QLineEdit>(*fenster_, "StichtagEdit")->text(), QStringLiteral("31.03.2025"));
    QCOMPARE(Text("Kasse", 2), QStringLiteral("150,00"));
    QCOMPARE(geaendert_, 2);

    // "Bestandskonten": no subtotal and the subtotal box off.
    QTest::mouseClick(Feld<QRadioButton>(*fenster_, "Anzeige1"), Qt::LeftButton);
    QCOMPARE(Namen(), (QStringList{"Kasse", "Bank", "Gesamt"}));
    QVERIFY(!Feld<QCheckBox>(*fenster_, "ZwischenCBox")->isEnabled());

    // The view goes into entry 12, a key date other than today as text.
    fenster_->AnsichtSpeichern();
    // modus records the display choice (1 after Anzeige1) and wahlZeitraum the key date as text.
    const nutzereinstellungentyp& n = buch_.nutzerEinstellungen[kAbgleichEinstellung].daten;
    QCOMPARE(n.modus, 1);
    QCOMPARE(n.wahlZeitraum, std::string("31.03.2025"));
  }

  void reconcilingOneAccountThroughTheConfirmation() {
    Oeffnen();
    StichtagTippen("31.03.2025");  // before Bank's last reconciliation
    Waehlen("Bank");
    QStringList texte;
    QString warnung;
    // The handler collects the text of every label, keeping the warning label apart, then confirms
    // with OK.
    const test::DialogLauf lauf = test::MitDialogen<TktoAbgleichDatenDlg>(
        {[&](TktoAbgleichDatenDlg& d) {
           for (QLabel* l : d.findChildren<QLabel*>())
             (l->objectName() == "WarnungLabel" ? warnung : texte.emplaceBack()) += l->text() + "|";
           QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
         }},
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "AbgleichenBtn"), Qt::LeftButton); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(lauf.gezeigt, 1);
    // 1000,00 is Bank at 31.03., before the 30 left it on 01.04.
    QCOMPARE(texte, (QStringList{"Der Kontostand|", "<b>1000,00 EUR</b>|", "für das Konto|", "<b>Bank</b>|",
                                 "stimmt am <b>31.03.2025</b>|", "mit dem Kontoauszug o.ä. überein.|"}));
    QVERIFY(warnung.startsWith("Achtung!\n"));
    QVERIFY(warnung.contains("(01.04.2025)|abgeglichen.|"));

    // The book moved back to the key date; nothing else changed.
    QCOMPARE(buch_.konten.Find(kBank)->daten.abgleichDatum, Tag(31, 3, 2025));
    // Kasse has never been reconciled, which the book keeps as 0.0.
    QCOMPARE(buch_.konten.Find(kKasse)->daten.abgleichDatum, 0.0);
    QCOMPARE(Text("Bank", 3), QStringLiteral("31.03.2025"));
    // Only the account sheet is reported stale.
    QCOMPARE(veraltet_, std::vector<Ansicht>{Ansicht::Kontenblatt});
    QCOMPARE(kontenGeaendert_, 0);  // no balance changed
    QCOMPARE(geaendert_, 2);  // the typed key date, the reconciliation

    // "Abbrechen" leaves the book alone.
    Waehlen("Kasse");
    // Return on the current row opens the same confirmation as AbgleichenBtn.
    test::MitDialogen<TktoAbgleichDatenDlg>(
        {[](TktoAbgleichDatenDlg& d) { QTest::mouseClick(Feld<QPushButton>(d, "CancelBtn"), Qt::LeftButton); }},
        [&] { QTest::keyClick(fenster_->Tabelle(), Qt::Key_Return); });
    QCOMPARE(buch_.konten.Find(kKasse)->daten.abgleichDatum, 0.0);
    // Cancelling adds no modification either.
    QCOMPARE(geaendert_, 2);
  }

  void editingAnAccountRebuildsTheListAtTheKeyDate() {
    // Questions raised during the edit are answered and recorded by the Antworten object; the
    // scope guard restores the default answerer even when a QCOMPARE returns early.
    test::Antworten antworten;
    SetzeAntworter(antworten.Frage());
    auto zurueck = qScopeGuard([] { SetzeAntworter(nullptr); });
    Oeffnen();
    StichtagTippen("31.03.2025");  // Bank: 1000 now, 970 at its reconciliation date
    Waehlen("Bank");
    // The index is taken first so the clicks land on Bank's cell.
    const QModelIndex bank = fenster_->Modell()->index(Zeile("Bank"), 0);
    const test::DialogLauf lauf = test::MitDialogen<TEintragDatenDlg>(
        {[](TEintragDatenDlg& d) {
           QCOMPARE(d.windowTitle(), QStringLiteral("Kontodaten"));
           QCOMPARE(Feld<QLabel>(d, "PfadLabel")->text(), QString());
           test::Tippen(d, "AbkEdit", "kasse");  // taken, whatever the case
           QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
         },
         [](TEintragDatenDlg& d) {
           QCOMPARE(Feld<QLineEdit>(d, "AbkEdit")->text(), QStringLiteral("kasse"));
           test::Tippen(d, "AbkEdit", "GIRO");
           test::Tippen(d, "NameEdit", "Girokonto");
           QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
         }},
        [&] {
          // A single click makes the row current before the double click opens the account data.
          const QPoint p = fenster_->Tabelle()->visualRect(bank).center();
          QTest::mouseClick(fenster_->Tabelle()->viewport(), Qt::LeftButton, {}, p);
          QTest::mouseDClick(fenster_->Tabelle()->viewport(), Qt::LeftButton, {}, p);
        });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(lauf.gezeigt, 2);
    // Exactly one question arose, the one about the duplicate abbreviation.
    QCOMPARE(antworten.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten.gefragt[0].text, std::string("Abkürzung bereits vorhanden!"));
    QCOMPARE(buch_.konten.Find(kBank)->daten.abk, std::string("GIRO"));
    // The row is found under its new name, so the list was rebuilt.
    QCOMPARE(Text("Girokonto", 1), QStringLiteral("GIRO"));
    QCOMPARE(Text("Girokonto", 2), QStringLiteral("1.000,00"));  // at the key date
    // The edit goes through kontenGeaendert, which also raises geaendert_.
    QCOMPARE(kontenGeaendert_, 1);
    QCOMPARE(geaendert_, 2);  // the typed key date, the edit
  }

  void printOpensThePreviewOfTheList() {
    Oeffnen();
    QString titel;
    const test::DialogLauf lauf = test::MitDialogen<TPreviewDlg>(
        {[&](TPreviewDlg& d) {
           titel = d.windowTitle();
           // Rejecting closes the preview so MitDialogen can return.
           d.reject();
         }},
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "DruckBtn"), Qt::LeftButton); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(titel, QStringLiteral("Druckvorschau Kontostände"));
    QVERIFY(Popup("Drucken")->isEnabled());
  }

  void longNamesAndAmountsFitTheirColumns() {
    // Built after Buchaufbau but before opening, so the window lists it under Anlagekonten.
    test::BuchBauer(buch_).Konto(-3, kArtAnlagekonto).Name("Tagesgeld Direktbank Festzins").Anfangsstand(15058662.5);
    Oeffnen();
    QCOMPARE(Text("Anlagekonten", 2), QStringLiteral("15.058.662,50"));
    // Gekuerzt returns the texts in column s that do not fit; every column must return none.
    for (int s = 0; s < fenster_->Modell()->columnCount(); ++s) {
      const QStringList gekuerzt = test::Gekuerzt(*fenster_->Tabelle(), s);
      QVERIFY2(gekuerzt.isEmpty(), qPrintable(QStringLiteral("column %1: %2").arg(s).arg(gekuerzt.join(" | "))));
    }
  }

  void invalidKeyDateLeavesNoAccountCommand() {
    Oeffnen();
    Waehlen("Kasse");
    QVERIFY(Aktiv("AbgleichenBtn"));
    QVERIFY(Popup("Konto abgleichen")->isEnabled());
    // 31 February does not exist, so the list collapses to one row holding kUngueltigesDatum.
    StichtagTippen("31.02.2025");
    QCOMPARE(Namen(), QStringList{QString::fromUtf8(kUngueltigesDatum)});
    QVERIFY(!Aktiv("AbgleichenBtn"));
    QVERIFY(!Aktiv("AlleAbgleichenBtn"));
    QVERIFY(!Popup("Konto abgleichen")->isEnabled());
    QVERIFY(!Popup("Konto bearbeiten")->isEnabled());
    // Enter on that row reconciles nothing and the day buttons cannot move it.
    QTest::keyClick(fenster_->Tabelle(), Qt::Key_Return);
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "VorBtn"), Qt::LeftButton);
    QCOMPARE(Namen(), QStringList{QString::fromUtf8(kUngueltigesDatum)});
    // Neither Return nor VorBtn reconciled Kasse.
    QCOMPARE(buch_.konten.Find(kKasse)->daten.abgleichDatum, 0.0);
  }
};

// QTEST_MAIN supplies main and runs each private slot as a case, with init before and cleanup
// after each.
QTEST_MAIN(KtoAbgleichTest)
#include "ktoabgleich_test.moc"
