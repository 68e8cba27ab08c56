// The statement window driven like a user: pick a period, switch views, read the grid, and
// check what it stores in the book.

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/evaluations/f_gvr.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

// init builds a VAT book for each test, and Oeffnen opens TGVRDlg on it. Tests pick a period in
// ZeitraumTree and read model cells by their first-column text.
class GvrTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  // Counts calls of the context's geaendert callback; init sets it back to zero.
  int geaendert_ = 0;
  std::unique_ptr<TGVRDlg> fenster_;

  // VAT book: 119/100 at 19 % on Erlöse and 23,80/20 on the parent Fahrzeug in March 2024,
  // 10 on Benzin (its sub-category) in February.
  void Buchaufbau(bool mwst) {
    buch_ = Buch{};
    // A fixed clock of 15.4.2024 makes "März 2024" one of the selectable periods on every run.
    buch_.uhr = Uhr::Fest(Tag(15, 4, 2024));
    // The second argument of NeuesBuch turns VAT on or off; bookWithoutVatHidesTheVatView rebuilds
    // the book with false.
    NeuesBuch(buch_, mwst);
    test::BuchBauer bau(buch_);
    const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    const auto kfz = bau.NeuesKonto(kArtAusgabe).Name("Fahrzeug").daten.id;
    // OberId makes Benzin a sub-category of Fahrzeug, so Fahrzeug becomes a heading and its own
    // booking gets an indented "(direkt)" row.
    const auto benzin = bau.NeuesKonto(kArtAusgabe).Name("Benzin").OberId(kfz).daten.id;
    bau.Buchung().Datum(Tag(10, 3, 2024)).Einnahme().Konto1(bank).Konto2(erl).Brutto("119").Netto("100").MwstSatz(19);
    bau.Buchung().Datum(Tag(12, 3, 2024)).Ausgabe().Konto1(bank).Konto2(kfz).Brutto("23,80").Netto("20").MwstSatz(19);
    // A plain amount with no net value or rate, dated in February, so it falls outside "März
    // 2024".
    bau.Buchung().Datum(Tag(12, 2, 2024)).Ausgabe().Konto1(bank).Konto2(benzin).Betrag("10");
  }

  TGVRDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    fenster_ = std::make_unique<TGVRDlg>(kontext);
    fenster_->resize(900, 500);
    fenster_->show();
    return *fenster_;
  }

  // The text must match column 0 exactly, including the leading spaces used for indenting; the
  // result is -1 when nothing matches.
  int Zeile(const QString& text) const {
    auto* m = fenster_->Modell();
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->index(i, 0).data().toString() == text) return i;
    return -1;
  }
  QString Text(const QString& zeile, int spalte) const {
    const int i = Zeile(zeile);
    // A missing row yields "<fehlt>", so the failing comparison names the lookup that missed.
    return i < 0 ? QStringLiteral("<fehlt>") : fenster_->Modell()->index(i, spalte).data().toString();
  }
  // The alignment the header draws a caption with: the model's, else the header's default.
  int KopfAusrichtung(int spalte) const {
    const QVariant a = fenster_->Modell()->headerData(spalte, Qt::Horizontal, Qt::TextAlignmentRole);
    // Without a TextAlignmentRole from the model the header draws with its default alignment. The
    // mask keeps only the horizontal bits, so vertical flags don't affect the comparison.
    const int wert = a.isValid() ? a.toInt() : int(fenster_->Tabelle()->horizontalHeader()->defaultAlignment());
    return wert & Qt::AlignHorizontal_Mask;
  }
  void Zeitraum(const QString& text) {
    auto* t = Feld<QTreeWidget>(*fenster_, "ZeitraumTree");
    // Selecting the item by text is the change the window reacts to.
    t->setCurrentItem(test::Eintrag(t, text));
  }

 private slots:
  void init() {
    // Every test starts with VAT on unless it rebuilds the book itself.
    Buchaufbau(true);
    geaendert_ = 0;
  }
  void cleanup() {
    fenster_.reset();
  }

  void categoryViewShowsNetTaxAndTheParentsOwnBookings() {
    Oeffnen();
    Zeitraum("März 2024");
    QCOMPARE(Feld<QLabel>(*fenster_, "TitelLabel")->text(), QStringLiteral("Einnahmen-Ausgaben-Übersicht"));
    QCOMPARE(Feld<QLabel>(*fenster_, "WaehrungLabel")->text(), QStringLiteral("Beträge in EUR"));
    // Column 1 is a share: the net 100 of the 119 gross income is 84,0 %.
    QCOMPARE(Text("Erlöse", 2), QStringLiteral("100,00"));
    QCOMPARE(Text("Erlöse", 1), QStringLiteral("84,0 %"));  // of 119
    // The 119 − 100 = 19 of VAT gets its own row.
    QCOMPARE(Text("Mehrwertsteuer", 2), QStringLiteral("19,00"));
    QCOMPARE(Text("Fahrzeug", 3), QString());  // a parent is a heading
    // Fahrzeug's own net 20 appears on its indented "(direkt)" row as −20,00. Benzin has only a
    // February booking, so it shows 0,00 in March.
    QCOMPARE(Text("   Fahrzeug (direkt)", 3), QStringLiteral("-20,00"));
    QCOMPARE(Text("   Benzin", 3), QStringLiteral("0,00"));
    // Input tax is 23,80 − 20 = 3,80.
    QCOMPARE(Text("Vorsteuer", 3), QStringLiteral("-3,80"));
    QCOMPARE(Text("Betriebseinnahmen", 3), QStringLiteral("119,00"));
    QCOMPARE(Text(" - Betriebsausgaben", 3), QStringLiteral("-23,80"));
    // Gewinn is gross income minus gross expenses: 119 − 23,80 = 95,20.
    QCOMPARE(Text("Gewinn", 3), QStringLiteral("95,20"));
    auto* m = fenster_->Modell();
    const QModelIndex gewinn = m->index(Zeile("Gewinn"), 3);
    QVERIFY(gewinn.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(gewinn.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    const QModelIndex aus = m->index(Zeile(" - Betriebsausgaben"), 3);
    QCOMPARE(aus.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));  // "Negativ"
    QCOMPARE(gewinn.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));  // "Positiv"
    // In the category view its own button is disabled and printing is enabled; the account tree
    // appears only in the account view.
    QVERIFY(!Feld<QPushButton>(*fenster_, "RubrikenBtn")->isEnabled());
    QVERIFY(Feld<QPushButton>(*fenster_, "DruckBtn")->isEnabled());
    QVERIFY(!Feld<QTreeWidget>(*fenster_, "KontenTree")->isVisible());
  }

  void vatViewShowsRatesAndThePayment() {
    Oeffnen();
    Zeitraum("März 2024");
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "SteuerBtn"), Qt::LeftButton);
    // Ansicht returns the current view as an int, compared with the kGvrUmsatzsteuer constant.
    QCOMPARE(fenster_->Ansicht(), int(kGvrUmsatzsteuer));
    QCOMPARE(Feld<QLabel>(*fenster_, "TitelLabel")->text(), QStringLiteral("Umsatzsteuerauswertung (Zahllast)"));
    QCOMPARE(fenster_->Modell()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Umsatz (netto) in EUR"));
    // Rate rows are padded with spaces and matched exactly. At 19 % the net 100 gives 19 of tax,
    // and the 7 % row stays at 0,00.
    QCOMPARE(Text("      19,0%    ", 1), QStringLiteral("100,00"));
    QCOMPARE(Text("      19,0%    ", 2), QStringLiteral("19,00"));
    QCOMPARE(Text("      7,0%    ", 2), QStringLiteral("0,00"));
    QCOMPARE(Text("Umsatzsteuer Gesamt", 2), QStringLiteral("19,00"));
    QCOMPARE(Text("abzügl. Vorsteuer", 2), QStringLiteral("-3,80"));
    // The payment is 19 − 3,80 = 15,20.
    QCOMPARE(Text("Umsatzsteuer - Vorauszahlung", 2), QStringLiteral("15,20"));
  }

  void accountViewShowsTheAccountTree() {
    Oeffnen();
    Zeitraum("März 2024");
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "KontenBtn"), Qt::LeftButton);
    auto* konten = Feld<QTreeWidget>(*fenster_, "KontenTree");
    QVERIFY(konten->isVisible());
    QCOMPARE(konten->currentItem()->text(0), QStringLiteral("Alle Konten"));
    // The account tree opens fully, not only the way to the chosen node.
    QVERIFY(konten->findItems(QStringLiteral("Geldkonten"), Qt::MatchRecursive).front()->isExpanded());
    // For Girokonto, column 4 is columns 1 to 3 added up: −10 + 119 − 23,80 = 85,20.
    QCOMPARE(Text("Girokonto", 1), QStringLiteral("-10,00"));  // February's fuel
    QCOMPARE(Text("Girokonto", 2), QStringLiteral("119,00"));
    QCOMPARE(Text("Girokonto", 3), QStringLiteral("-23,80"));
    QCOMPARE(Text("Girokonto", 4), QStringLiteral("85,20"));
    QCOMPARE(Text("Gesamt real", 5), QStringLiteral("95,20"));
  }

  void viewSettingsAreStoredAndApplied() {
    Oeffnen();
    Zeitraum("März 2024");
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "SteuerBtn"), Qt::LeftButton);
    // The first save after changing view and period marks the book once; a second save with
    // nothing changed does not call the callback.
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 1);
    fenster_->AnsichtSpeichern();
    QCOMPARE(geaendert_, 1);  // nothing changed the second time
    // The chosen period is stored as text in the book's user settings under kGvrEinstellung.
    QCOMPARE(buch_.nutzerEinstellungen[kGvrEinstellung].daten.wahlZeitraum, std::string("März 2024"));
    Oeffnen();
    QCOMPARE(fenster_->Ansicht(), int(kGvrUmsatzsteuer));
    QCOMPARE(Feld<QTreeWidget>(*fenster_, "ZeitraumTree")->currentItem()->text(0), QStringLiteral("März 2024"));
  }

  void amountsOfTenMillionsFitTheirColumnsInEveryView() {
    // Accounts and bookings are added to init's book before the window opens, so it reads them at
    // construction.
    test::BuchBauer bau(buch_);
    const auto spar = bau.NeuesKonto(kArtGeldkonto).Name("Sparkonto").daten.id;
    const auto auftrag = bau.NeuesKonto(kArtEinnahme).Name("Großauftrag").daten.id;
    const auto bauten = bau.NeuesKonto(kArtAusgabe).Name("Neubau").daten.id;
    bau.Buchung().Datum(Tag(1, 3, 2024)).Einnahme().Konto1(spar).Konto2(auftrag).Betrag("36530113");
    bau.Buchung().Datum(Tag(2, 3, 2024)).Ausgabe().Konto1(spar).Konto2(bauten).Betrag("12345678,90");
    Oeffnen();
    QCOMPARE(Text("Großauftrag", 2), QStringLiteral("36.530.113,00"));
    // Every view is checked column by column. Gekuerzt lists the cell texts that don't fit, so an
    // empty list means all fit, and the failure message names the button, the column and the cut
    // texts.
    for (const char* knopf : {"RubrikenBtn", "KontenBtn", "SteuerBtn"}) {
      QTest::mouseClick(Feld<QPushButton>(*fenster_, knopf), Qt::LeftButton);
      for (int s = 0; s < fenster_->Modell()->columnCount(); ++s) {
        const QStringList gekuerzt = test::Gekuerzt(*fenster_->Tabelle(), s);
        QVERIFY2(gekuerzt.isEmpty(), qPrintable(QStringLiteral("%1, column %2: %3").arg(knopf).arg(s).arg(gekuerzt.join(" | "))));
      }
    }
    // Too narrow a window scrolls the grid instead of squeezing it.
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "KontenBtn"), Qt::LeftButton);
    // QTRY_VERIFY waits for the relayout to give the horizontal scroll bar a range; after that,
    // column 2 must still show whole amounts.
    fenster_->resize(500, 500);
    QTRY_VERIFY(fenster_->Tabelle()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(test::Gekuerzt(*fenster_->Tabelle(), 2).isEmpty());
  }

  void captionsAlignLikeTheirCells() {
    Oeffnen();
    for (const char* knopf : {"KontenBtn", "RubrikenBtn", "SteuerBtn"}) {
      QTest::mouseClick(Feld<QPushButton>(*fenster_, knopf), Qt::LeftButton);
      auto* m = fenster_->Modell();
      for (int s = 0; s < m->columnCount(); ++s)
        QCOMPARE(KopfAusrichtung(s), m->index(1, s).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
    }
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "KontenBtn"), Qt::LeftButton);
    QCOMPARE(fenster_->Modell()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Konto"));
    // In the account view the "Konto" column is left-aligned.
    QCOMPARE(KopfAusrichtung(0), int(Qt::AlignLeft));
  }

  void bookWithoutVatHidesTheVatView() {
    // Rebuilds the book without VAT, replacing the one init made.
    Buchaufbau(false);
    Oeffnen();
    QVERIFY(!Feld<QPushButton>(*fenster_, "SteuerBtn")->isVisible());
    // Without VAT the profit is 119 − 23,80 − 10 = 85,20.
    QCOMPARE(Text("Gewinn", 3), QStringLiteral("85,20"));  // whole period, gross
  }
};

// QTEST_MAIN supplies main and runs every private slot as a test.
QTEST_MAIN(GvrTest)
#include "gvr_test.moc"
