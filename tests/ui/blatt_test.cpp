// The four booking sheets driven like a user: open each on a small book, double-click rows,
// click column headers, change the controls, and check the rows, the footer, the stored view
// and the column widths afterwards.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/bookings/filter.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/evaluations/f_blatt.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/farben.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Eintrag;
using test::Feld;
using test::Tag;

// Lets BlattArt be a QTest data column, as in eachSheetListsItsBookingsAndFooter_data.
Q_DECLARE_METATYPE(tessavo::BlattArt)

class BlattTest : public QObject {
  Q_OBJECT

  static constexpr std::int32_t kBank = -101, kKasse = -102, kErloese = -110, kBuero = -120, kVertrieb = 500;

  // The book every sheet is opened on; init rebuilds it before each case.
  Buch buch_;
  // Settings handed to each sheet; the account-footer case compares the negative colour they hold.
  Einstellungen einst_;
  // Answers the message seam; init makes it answer yes and clears what it was asked, so a case can
  // read the last question.
  test::Antworten antworten_;
  // Counts the sheet's calls that the book changed; cases compare it after saving a view or
  // editing filters.
  int geaendert_ = 0;
  // Counts the sheet's calls that bookings changed: once after a booking edit, never for a
  // double-click on a sum.
  int buchungenGeaendert_ = 0;
  // The views the sheet reported stale, in the order it reported them.
  std::vector<Ansicht> veraltet_;
  // The open sheet; at most one exists at a time.
  std::unique_ptr<TBlattDlg> fenster_;

  // Today is 15.04.2025. Booking 10001 lies above the old number range of the sheets.
  void Buchaufbau() {
    // Starts from an empty book so nothing an earlier case added remains.
    buch_ = Buch{};
    NeuesBuch(buch_, false);
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2025));
    test::BuchBauer bau(buch_);
    bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000).KontoNr("4711");
    bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(kErloese, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(kBuero, kArtAusgabe).Name("Büro").Abk("BUERO");
    bau.KStelle(kVertrieb).Name("Vertrieb");
    // Only the fee carries a cost centre, so the cost-centre sheet for "none" lists the other
    // bookings, with the transfer on both sides.
    bau.Buchung().Datum(Tag(10, 3, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("100,00")
        .Buchungstext("Honorar").Kstelle(kVertrieb);
    bau.Buchung().Datum(Tag(5, 3, 2025)).Ausgabe().Konto1(kKasse).Konto2(kBuero).Betrag("50,00").Buchungstext("Papier");
    // The Bank-to-Kasse transfer: the -20,00 in Bank's expenses and the +20 with which Kasse ends
    // at 20 - 50 = -30,00.
    bau.Buchung().Datum(Tag(12, 3, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("20,00")
        .Buchungstext("Bargeld");
    // Dated 01.04.2025: outside the free period 01.03.–10.03. and inside the period from Bank's
    // reconciliation on 31.03.
    bau.Buchung().Nummer(10001).Datum(Tag(1, 4, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("7,00")
        .Buchungstext("Zinsen");
  }

  // Builds the sheet of that kind on a fresh GastKontext whose callbacks feed the counters above,
  // shows it at 1200x600 and waits until it is active so later key and mouse events reach it.
  TBlattDlg& Oeffnen(BlattArt art) {
    // Destroying a sheet stores its column widths, which the width case reads back from the
    // settings file.
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.buchungenGeaendert = [this] { ++buchungenGeaendert_; };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    switch (art) {
      case BlattArt::Uebersicht: fenster_ = std::make_unique<TBuchgUebersichtDlg>(kontext); break;
      case BlattArt::Konto: fenster_ = std::make_unique<TKtoBlattDlg>(kontext); break;
      case BlattArt::Rubrik: fenster_ = std::make_unique<TRubrikBlattDlg>(kontext); break;
      case BlattArt::KStelle: fenster_ = std::make_unique<TKStelleBlattDlg>(kontext); break;
    }
    fenster_->resize(1200, 600);
    fenster_->show();
    fenster_->Aktualisieren();  // as the shell does after creating it
    fenster_->activateWindow();
    // Only a warning: the case goes on, though later events may then miss the sheet.
    if (!QTest::qWaitForWindowActive(fenster_.get())) qWarning("window not active");
    return *fenster_;
  }

  QTableView* Tabelle() const { return fenster_->Tabelle(); }
  int Zeilen() const { return Tabelle()->model()->rowCount(); }
  // The list column that shows text `text`.
  int Spalte(int text) const {
    for (int s = 0; s < 11; ++s)
      if (fenster_->Modell()->Text(s) == text) return s;
    return -1;
  }
  QString Text(int zeile, int text) const { return Tabelle()->model()->index(zeile, Spalte(text)).data().toString(); }
  int ZeileVon(std::int32_t nummer) const { return fenster_->Modell()->ZeileVon(nummer); }
  // The first row of that kind, e.g. kZeileSumme; such rows carry no booking number.
  int ErsteZeileOhneNummer(int art) const {
    for (int i = 0; i < Zeilen(); ++i)
      if (fenster_->Modell()->Art(i) == art) return i;
    return -1;
  }
  QStringList Buchungstexte() const {
    QStringList t;
    for (int i = 0; i < Zeilen(); ++i)
      if (fenster_->Modell()->Nummer(i) != 0) t << Text(i, 4);
    return t;
  }
  QString Fuss(const char* name) const { return Feld<QLabel>(*fenster_, name)->text(); }
  // Scrolls the row into view so visualRect lies inside the viewport, then clicks its booking-text
  // cell before double-clicking it.
  void Doppelklick(int zeile) {
    QTableView* t = Tabelle();
    t->scrollTo(t->model()->index(zeile, 0));
    const QRect r = t->visualRect(t->model()->index(zeile, Spalte(4)));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());  // the view opens the pressed row only
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
  }
  void KopfKlicken(int spalte) { test::KopfKlicken(Tabelle(), spalte); }

 private slots:
  // Every message of the sheets goes to antworten_ for the whole run.
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() {
    fenster_.reset();
    // Unset only after the sheet is gone, so no message of its teardown finds the seam empty.
    SetzeAntworter(nullptr);
  }
  void init() {
    QFile::remove(QString::fromStdString(EinstellungsDatei()));  // no widths stored by an earlier case
    Buchaufbau();
    einst_ = Einstellungen{};
    EditorGedaechtnis() = {};
    antworten_.gefragt.clear();
    // Each question is answered with kKnopfJa unless a case changes this.
    antworten_.ja = kKnopfJa;
    geaendert_ = 0;
    buchungenGeaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  void eachSheetListsItsBookingsAndFooter_data() {
    QTest::addColumn<BlattArt>("art");
    QTest::addColumn<QStringList>("texte");  // the booking rows' texts, in list order
    QTest::addColumn<int>("eigenerText");     // hidden: the sheet's own dimension
    // The footer balance, e.g. overview 100 + 7 - 50 = 57,00, the transfer's two sides cancelling.
    QTest::addColumn<QString>("saldo");
    // Grouped by type, sorted by number: income first, then expense; a transfer on both sides.
    QTest::newRow("overview") << BlattArt::Uebersicht
                              << QStringList{"Honorar", "Bargeld", "Zinsen", "Papier", "Bargeld"} << -1
                              << QStringLiteral("57,00");
    // Bank: Honorar 100 + Zinsen 7 - Bargeld 20 = 87,00.
    QTest::newRow("account sheet (Bank)") << BlattArt::Konto << QStringList{"Honorar", "Zinsen", "Bargeld"} << 6
                                          << QStringLiteral("87,00");
    // Erlöse: 100 + 7 = 107,00.
    QTest::newRow("category sheet (Erlöse)") << BlattArt::Rubrik << QStringList{"Honorar", "Zinsen"} << 5
                                             << QStringLiteral("107,00");
    // No cost centre: Zinsen 7 - Papier 50 = -43,00, the transfer's two sides cancelling.
    QTest::newRow("cost-centre sheet (none)") << BlattArt::KStelle << QStringList{"Bargeld", "Zinsen", "Papier", "Bargeld"}
                                              << 10 << QStringLiteral("-43,00");
  }
  void eachSheetListsItsBookingsAndFooter() {
    QFETCH(BlattArt, art);
    QFETCH(QStringList, texte);
    QFETCH(int, eigenerText);
    QFETCH(QString, saldo);
    Oeffnen(art);
    QCOMPARE(Buchungstexte(), texte);
    // Booking 10001 is listed with its number.
    const int zinsen = ZeileVon(10001);
    QVERIFY(zinsen >= 0);
    // startsWith, as text 0 may carry more after the number.
    QVERIFY2(Text(zinsen, 0).startsWith(QStringLiteral("10001")), qPrintable(Text(zinsen, 0)));
    // No VAT: net, tax and rate are hidden, and so is the sheet's own dimension.
    for (int text : {7, 8, 9, eigenerText})
      if (text >= 0) QVERIFY2(Tabelle()->isColumnHidden(Spalte(text)), qPrintable(QString::number(text)));
    // The amount header names the book's currency, EUR here.
    QCOMPARE(Tabelle()->model()->headerData(Spalte(3), Qt::Horizontal).toString(), QStringLiteral("Betrag in EUR"));
    QCOMPARE(Feld<QLabel>(*fenster_, "WaehrungLabel")->text(), QStringLiteral("Beträge in EUR"));
    QCOMPARE(Fuss("FussSaldo"), saldo);
    // The first row is selected.
    QCOMPARE(Tabelle()->currentIndex().row(), 0);
  }

  void accountSheetFooterAndTheOverviewsRealLine() {
    Oeffnen(BlattArt::Konto);
    // Bank starts at 1.000,00; income 100 + 7, expenses the -20 transfer; end 1000 + 107 - 20 =
    // 1.087,00.
    QCOMPARE(Fuss("FussAnfangsstand"), QStringLiteral("1.000,00"));
    QCOMPARE(Fuss("FussEinnahmen"), QStringLiteral("107,00"));
    QCOMPARE(Fuss("FussAusgaben"), QStringLiteral("-20,00"));
    QCOMPARE(Fuss("FussEndstand"), QStringLiteral("1.087,00"));
    QCOMPARE(Fuss("SaldoTextLabel"), QStringLiteral("Saldo"));
    // A negative amount in the negative colour.
    QCOMPARE(Feld<QLabel>(*fenster_, "FussAusgaben")->palette().color(QPalette::WindowText),
             EinstellungsFarbe(einst_.farbeNegativ));
    // Choosing Kasse recomputes.
    auto* konten = Feld<QTreeWidget>(*fenster_, "KontenTree");
    // Choosing a tree entry recomputes at once, without a call to Aktualisieren.
    konten->setCurrentItem(Eintrag(konten, QStringLiteral("Kasse")));
    QCOMPARE(Buchungstexte(), (QStringList{"Bargeld", "Papier"}));
    QCOMPARE(Fuss("FussEndstand"), QStringLiteral("-30,00"));

    // The overview: "real" leaves out the transfers.
    Oeffnen(BlattArt::Uebersicht);
    // Real amounts leave the transfer out: income 100 + 7 = 107,00, balance 107 - 50 = 57,00.
    Feld<QCheckBox>(*fenster_, "RealCBox")->setChecked(true);
    QCOMPARE(Fuss("FussEinnahmenReal"), QStringLiteral("107,00"));
    QCOMPARE(Fuss("FussSaldoReal"), QStringLiteral("57,00"));
    QCOMPARE(Fuss("SaldoTextLabel"), QStringLiteral("Saldo (Gewinn)"));
    // "reale Beträge" only with the sums.
    Feld<QCheckBox>(*fenster_, "ZwischensummenCBox")->setChecked(false);
    QVERIFY(!Feld<QCheckBox>(*fenster_, "RealCBox")->isEnabled());
  }

  // "S&peziell": the filter list headed by "[Buchungen suchen]", which lists every booking
  // (10001 too); a stored filter's query; new, changed and deleted filters under the
  // overview's name rule, each marking the filter and search windows stale.
  void specialModeListsTheBookingsOfAFilter() {
    // A filter record made from the filter collection's new-record template, named before it is
    // appended.
    buchungstyp erloese = NeuerBuchungsDatensatz(buch_, BuchungsSammlung::Filter)->daten;
    erloese.name = "Einnahmen";
    erloese.rubrikenArt = 2;  // income, no transfers
    QVERIFY(FilterAnhaengen(buch_, erloese));
    Oeffnen(BlattArt::Uebersicht);
    auto* modus = Feld<QTabWidget>(*fenster_, "ModusTabs");
    QCOMPARE(modus->tabText(1), QStringLiteral("S&peziell"));
    modus->setCurrentIndex(1);
    auto* liste = Feld<QListWidget>(*fenster_, "FilterListBox");
    // The search entry plus the one stored filter.
    QCOMPARE(liste->count(), 2);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("[Buchungen suchen]"));
    QCOMPARE(liste->currentRow(), 0);
    QVERIFY(!Feld<QPushButton>(*fenster_, "FilterLoeschBtn")->isEnabled());
    QCOMPARE(Feld<QLabel>(*fenster_, "ZeitraumLabel")->text(), QStringLiteral("Daten gefiltert: [Buchungen suchen]"));
    QVERIFY(ZeileVon(10001) >= 0);
    // Booking 3 is the transfer, listed under the search entry and left out by the income filter
    // below.
    QVERIFY(ZeileVon(3) >= 0);

    liste->setCurrentRow(1);
    QCOMPARE(Feld<QLabel>(*fenster_, "ZeitraumLabel")->text(), QStringLiteral("Daten gefiltert: Einnahmen"));
    // Income without transfers: booking 1 and 10001 stay, expense 2 and transfer 3 go; 100 + 7 =
    // 107,00.
    QVERIFY(ZeileVon(1) >= 0 && ZeileVon(10001) >= 0);
    QVERIFY(ZeileVon(2) < 0 && ZeileVon(3) < 0);
    QCOMPARE(Fuss("FussEinnahmen"), QStringLiteral("107,00"));
    QVERIFY(!Feld<QCheckBox>(*fenster_, "StorniertCBox")->isEnabled());

    // A new filter: a name taken in another case and the search entry's name are refused.
    QStringList versuche;
    // One showing of the filter dialog tries three names in turn; a name after whose OK the dialog
    // stays open was refused.
    test::MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                         // "EINNAHMEN" differs from the stored "Einnahmen" only in
                                         // letter case and is still refused; "Porto" is free.
                                         for (const char* name : {"EINNAHMEN", "[Buchungen suchen]", "Porto"}) {
                                           test::Tippen(d, "NameEdit", QString::fromUtf8(name));
                                           QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
                                           if (d.isVisible()) versuche << QString::fromUtf8(name);
                                         }
                                       }},
                                       [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "FilterEinfgBtn"), Qt::LeftButton); });
    QCOMPARE(versuche, (QStringList{"EINNAHMEN", "[Buchungen suchen]"}));
    QCOMPARE(antworten_.gefragt.back().text, std::string("Bezeichnung bereits vorhanden!"));
    QCOMPARE(buch_.filter.Count(), 2);
    QCOMPARE(liste->currentItem()->text(), QStringLiteral("Porto"));
    // Only the accepted name changed the book.
    QCOMPARE(geaendert_, 1);
    QCOMPARE(veraltet_, (std::vector<Ansicht>{Ansicht::Filter, Ansicht::Suchen}));

    // The search entry edited and stored as a new filter keeps its own settings.
    liste->setCurrentRow(0);
    test::MitDialogen<TFilterDatenDlg>({[&](TFilterDatenDlg& d) {
                                         QVERIFY(!Feld<QLineEdit>(d, "NameEdit")->isEnabled());
                                         Feld<QCheckBox>(d, "FilterSaveCBox")->setChecked(true);
                                         test::Tippen(d, "NameEdit", "Kasse");
                                         Feld<QRadioButton>(d, "KontoRBtn3")->click();
                                         // Radio button 3 becomes kontenArt 3, and the ticked
                                         // account is stored as kKasse at the list's front.
                                         Feld<QListWidget>(d, "KOntoListBox")->item(1)->setCheckState(Qt::Checked);
                                         QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
                                       }},
                                       [&] { QTest::keyClick(liste, Qt::Key_Return); });
    QCOMPARE(buch_.filter.Count(), 3);
    QCOMPARE(buch_.filter.Lesen(2).kontenArt, 3);
    QCOMPARE(buch_.filter.Lesen(2).kontenListe.front(), std::to_string(kKasse));  // then the ticked categories
    QCOMPARE(liste->currentItem()->text(), QStringLiteral("Kasse"));
    // The search entry itself keeps kontenArt 0: the changes went only into the new filter.
    QCOMPARE(fenster_->Sucheintrag().kontenArt, 0);
    // The Kasse filter lists Papier (2) but not Honorar (1).
    QVERIFY(ZeileVon(2) >= 0 && ZeileVon(1) < 0);

    // Deleting the selected filter asks, then lists every booking under the search entry.
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "FilterLoeschBtn"), Qt::LeftButton);
    QCOMPARE(antworten_.gefragt.back().text, std::string("Soll Filter \"Kasse\" wirklich gelöscht werden?"));
    QCOMPARE(buch_.filter.Count(), 2);
    QCOMPARE(liste->currentRow(), 0);
    QVERIFY(ZeileVon(10001) >= 0);
    // Three book changes: the Porto filter, the stored Kasse filter and this deletion.
    QCOMPARE(geaendert_, 3);
  }

  void doubleClickOpensTheRowsBookingAndASumNothing() {
    Oeffnen(BlattArt::Uebersicht);
    const int zinsen = ZeileVon(10001);
    QString gezeigt;
    const test::DialogLauf lauf = test::MitDialogen<TBuchungDatenDlg>(
        {[&](TBuchungDatenDlg& d) {
          // The text the editor showed before it is typed over.
          gezeigt = Feld<QComboBox>(d, "BtextCBox")->currentText();
          QVERIFY(!Feld<QCheckBox>(d, "RepeatCBox")->isVisible());
          test::Tippen(d, "BtextCBox", QStringLiteral("Zinsen Q1"));
          QTest::mouseClick(Feld<QPushButton>(d, "OkBtn"), Qt::LeftButton);
        }},
        [&] { Doppelklick(zinsen); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(gezeigt, QStringLiteral("Zinsen"));
    // The edit reached the book itself, found there by number.
    QCOMPARE(buch_.buchungen.Lesen(buch_.buchungen.IndexOf(10001)).buchungstext, std::string("Zinsen Q1"));
    // Recomputed, the same booking selected again; the shell is told bookings changed.
    QCOMPARE(Text(ZeileVon(10001), 4), QStringLiteral("Zinsen Q1"));
    QCOMPARE(Tabelle()->currentIndex().row(), ZeileVon(10001));
    QCOMPARE(buchungenGeaendert_, 1);
    QVERIFY(std::find(buch_.buchungstextListe.begin(), buch_.buchungstextListe.end(), "Zinsen Q1") !=
            buch_.buchungstextListe.end());

    // A heading and a total open nothing; nor does a date subtotal of the account sheet,
    // whose text 0 starts with the balance's digits.
    auto oeffnetNichts = [&](int art) {
      const int zeile = ErsteZeileOhneNummer(art);
      QVERIFY2(zeile >= 0, qPrintable(QString::number(art)));
      const test::DialogLauf nichts = test::MitDialogen<TBuchungDatenDlg>({}, [&] {
        Doppelklick(zeile);
        QTest::qWait(50);
      });
      QCOMPARE(nichts.gezeigt, 0);
    };
    oeffnetNichts(kZeileAbschnitt);
    oeffnetNichts(kZeileSumme);
    // Slot 17 holds the view that the account sheet reads and writes in these cases; grouping 3
    // adds date subtotals.
    buch_.nutzerEinstellungen[17].daten.gruppierung = 3;  // "Datum"
    Oeffnen(BlattArt::Konto);
    QVERIFY(Text(ErsteZeileOhneNummer(kZeileZwischensumme), 0).at(0).isDigit());
    oeffnetNichts(kZeileZwischensumme);
    // Still 1: none of the rows without a number opened the editor.
    QCOMPARE(buchungenGeaendert_, 1);
  }

  void headerClickChoosesTheSortOption() {
    Oeffnen(BlattArt::Uebersicht);
    auto* sortierung = Feld<QComboBox>(*fenster_, "SortierungCBox");
    QCOMPARE(sortierung->currentText(), QStringLiteral("Buchungsnummer"));
    // Within each type group the date order equals the number order here, so the listed order
    // stays the same.
    KopfKlicken(Spalte(1));
    QCOMPARE(sortierung->currentText(), QStringLiteral("Datum"));
    QCOMPARE(Buchungstexte(), (QStringList{"Honorar", "Bargeld", "Zinsen", "Papier", "Bargeld"}));
    KopfKlicken(Spalte(4));
    QCOMPARE(sortierung->currentText(), QStringLiteral("Buchungstext"));
    // By text within each group: income side Bargeld, Honorar, Zinsen; expense side Bargeld,
    // Papier.
    QCOMPARE(Buchungstexte(), (QStringList{"Bargeld", "Honorar", "Zinsen", "Bargeld", "Papier"}));
    QCOMPARE(Tabelle()->horizontalHeader()->sortIndicatorSection(), Spalte(4));
    KopfKlicken(Spalte(3));  // the amount
    QCOMPARE(sortierung->currentText(), QStringLiteral("Betrag"));

    // The number grouping disables the sort box and lists by number, whatever was chosen.
    QTest::mouseClick(Feld<QRadioButton>(*fenster_, "Gruppierung1"), Qt::LeftButton);
    QVERIFY(!sortierung->isEnabled());
    // Grouped by number each booking shows once, 1, 2, 3 and 10001, so the transfer is no longer
    // listed twice.
    QCOMPARE(Buchungstexte(), (QStringList{"Honorar", "Papier", "Bargeld", "Zinsen"}));
  }

  void viewSettingsAreReadOnOpenAndWrittenBack() {
    // The account sheet's stored view: read when the sheet opens, written by AnsichtSpeichern.
    nutzereinstellungentyp& n = buch_.nutzerEinstellungen[17].daten;
    n.wahlKonto = kKasse;
    n.gruppierung = 3;  // "Datum"
    n.storniertZeigen = true;
    Oeffnen(BlattArt::Konto);
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "KontenTree")->currentItem()->text(0), QStringLiteral("Kasse"));
    QVERIFY(Feld<QRadioButton>(*fenster_, "Gruppierung3")->isChecked());
    QVERIFY(Feld<QCheckBox>(*fenster_, "StorniertCBox")->isChecked());
    QCOMPARE(Spalte(1), 0);  // the date grouping's own text first

    // The first write may complete the stored view (the period caption); then nothing
    // changed is nothing written.
    fenster_->AnsichtSpeichern();
    QCOMPARE(n.wahlZeitraum, std::string("Gesamter Zeitraum"));
    geaendert_ = 0;
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 0);
    Feld<QCheckBox>(*fenster_, "ZwischensummenCBox")->setChecked(false);
    QTest::mouseClick(Feld<QRadioButton>(*fenster_, "Gruppierung0"), Qt::LeftButton);
    fenster_->AnsichtSpeichern();
    // Two controls changed, one save: the callback runs once.
    QCOMPARE(geaendert_, 1);
    QCOMPARE(n.zwischensummen, false);
    QCOMPARE(n.gruppierung, 0);
    // The account choice, not touched, is kept.
    QCOMPARE(n.wahlKonto, kKasse);
  }

  void columnWidthsBelongToTheTextsAndAreStored() {
    Oeffnen(BlattArt::Uebersicht);
    // Widths follow the text shown, not the column position: after date grouping moves text 1 to
    // column 0, text 4 still has 333.
    Tabelle()->setColumnWidth(Spalte(4), 333);
    // Another grouping moves the texts; the booking text keeps its width.
    QTest::mouseClick(Feld<QRadioButton>(*fenster_, "Gruppierung3"), Qt::LeftButton);
    QCOMPARE(Spalte(1), 0);
    QCOMPARE(Tabelle()->columnWidth(Spalte(4)), 333);
    // Destroying the sheet writes its widths to the settings file, section BUebersicht, one key
    // per text number.
    fenster_.reset();
    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    QCOMPARE(ini.ReadInteger("BUebersicht", "Spalte 4", 0), 333);
    // Other texts are stored too, each with a positive width.
    QVERIFY(ini.ReadInteger("BUebersicht", "Spalte 0", 0) > 0);
    // Read again on the next open.
    Oeffnen(BlattArt::Uebersicht);
    QCOMPARE(Tabelle()->columnWidth(Spalte(4)), 333);
  }

  void refreshKeepsTheSelectionAndShowsNewBookings() {
    Oeffnen(BlattArt::Konto);
    auto* konten = Feld<QTreeWidget>(*fenster_, "KontenTree");
    konten->setCurrentItem(Eintrag(konten, QStringLiteral("Kasse")));
    // A booking added behind the sheet's back; the sheet lists it only after the refresh below.
    test::BuchBauer(buch_).Buchung().Datum(Tag(14, 4, 2025)).Ausgabe().Konto1(kKasse).Konto2(kBuero)
        .Betrag("5,00").Buchungstext("Porto");
    fenster_->Aktualisieren();  // the shell, when the stale sheet is shown again
    QCOMPARE(konten->currentItem()->text(0), QStringLiteral("Kasse"));
    QCOMPARE(Buchungstexte(), (QStringList{"Bargeld", "Papier", "Porto"}));
    // The view was written before the refresh.
    QCOMPARE(buch_.nutzerEinstellungen[17].daten.wahlKonto, kKasse);
  }

  void vatBookShowsTheTaxColumnsAndTheTaxCategorysControls() {
    // A new book with VAT replaces the small book built before the case; only Bank is added to it.
    NeuesBuch(buch_, true);
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2025));
    test::BuchBauer(buch_).Konto(kBank, kArtGeldkonto).Name("Bank");
    // The VAT category named in the master data; choosing it in the tree enables the direct-tax
    // box.
    const TKontoObject* mwst = buch_.konten.Find(buch_.stammdaten.mwstRubrik);
    QVERIFY(mwst);
    Oeffnen(BlattArt::Uebersicht);
    for (int text : {7, 8, 9}) QVERIFY(!Tabelle()->isColumnHidden(Spalte(text)));
    QVERIFY(Feld<QCheckBox>(*fenster_, "BruttoCBox")->isChecked());
    auto* direkt = Feld<QCheckBox>(*fenster_, "DirekteSteuerCBox");
    QVERIFY(!direkt->isEnabled());
    auto* rubriken = Feld<QTreeWidget>(*fenster_, "RubrikenTree");
    rubriken->setCurrentItem(Eintrag(rubriken, QString::fromStdString(mwst->daten.name)));
    QVERIFY(direkt->isEnabled());
    QCOMPARE(Fuss("SaldoTextLabel"), QStringLiteral("Saldo (Steuer)"));
  }

  void printOpensThePreviewOfTheSheet() {
    Oeffnen(BlattArt::Konto);
    QString titel;
    const test::DialogLauf lauf = test::MitDialogen<TPreviewDlg>(
        {[&](TPreviewDlg& d) {
          titel = d.windowTitle();
          // Closing the preview inside the step keeps MitDialogen from recording it as left open.
          d.reject();
        }},
        [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "DruckBtn"), Qt::LeftButton); });
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(titel, QStringLiteral("Druckvorschau Kontenblatt"));
  }

  void freePeriodIsSwappedAndExcludesTheReconciliationPeriod() {
    // Bank's last reconciliation, shown in AbgleichLabel and the start of the "from last
    // reconciliation" period.
    buch_.konten.Find(kBank)->daten.abgleichDatum = Tag(31, 3, 2025);
    Oeffnen(BlattArt::Konto);
    QCOMPARE(Feld<QLabel>(*fenster_, "AbgleichLabel")->text(), QStringLiteral("Letzter Abgleich: 31.03.2025"));
    auto* frei = Feld<QCheckBox>(*fenster_, "FreierZeitraumCBox");
    auto* abgleich = Feld<QCheckBox>(*fenster_, "AbAbgleichCBox");
    QCOMPARE(Feld<QLineEdit>(*fenster_, "VonEdit")->text(), QStringLiteral("15.04.2025"));  // today
    frei->setChecked(true);
    QVERIFY(!Feld<QTreeWidget>(*fenster_, "ZeitraumTree")->isEnabled());
    test::Tippen(*fenster_, "VonEdit", QStringLiteral("10.03.2025"));
    QTest::keyClick(Feld<QLineEdit>(*fenster_, "VonEdit"), Qt::Key_Return);
    // Bis before Von: the sheet swaps them to 01.03.–10.03., in which Bank has only Honorar on
    // 10.03.
    test::Tippen(*fenster_, "BisEdit", QStringLiteral("01.03.2025"));
    QTest::keyClick(Feld<QLineEdit>(*fenster_, "BisEdit"), Qt::Key_Return);
    QCOMPARE(Feld<QLineEdit>(*fenster_, "VonEdit")->text(), QStringLiteral("01.03.2025"));
    QCOMPARE(Feld<QLineEdit>(*fenster_, "BisEdit")->text(), QStringLiteral("10.03.2025"));
    QCOMPARE(Feld<QLabel>(*fenster_, "ZeitraumLabel")->text(), QStringLiteral("01.03.2025 - 10.03.2025"));
    QCOMPARE(Buchungstexte(), QStringList{"Honorar"});
    // Not a date: the last valid one comes back.
    test::Tippen(*fenster_, "BisEdit", QStringLiteral("32.13.2025"));
    QTest::keyClick(Feld<QLineEdit>(*fenster_, "BisEdit"), Qt::Key_Return);
    QCOMPARE(Feld<QLineEdit>(*fenster_, "BisEdit")->text(), QStringLiteral("10.03.2025"));

    // "ab letztem Abgleich" unchecks the free period: from 31.03. on.
    abgleich->setChecked(true);
    QVERIFY(!frei->isChecked());
    QVERIFY(!Feld<QTreeWidget>(*fenster_, "ZeitraumTree")->isEnabled());
    // From 31.03. only Zinsen on 01.04. remains; the opening balance takes in the earlier 100 -
    // 20: 1000 + 80 = 1.080,00.
    QCOMPARE(Buchungstexte(), QStringList{"Zinsen"});
    QCOMPARE(Fuss("FussAnfangsstand"), QStringLiteral("1.080,00"));
  }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a case, with
// init and cleanup around it.
QTEST_MAIN(BlattTest)
#include "blatt_test.moc"
