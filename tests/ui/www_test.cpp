// The what-if forecast window driven like a user: type monthly amounts, switch the variant,
// and check that typed amounts stay and mark the book, and that a bad cell changes nothing.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/druck.h"
#include "support/fenster.h"
#include "ui/evaluations/f_www.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

using test::Feld;
using test::Tag;

class WwwTest : public QObject {
  Q_OBJECT

  Buch buch_;
  Einstellungen einst_;
  int geaendert_ = 0;
  test::Antworten antworten_;
  std::int32_t giro_ = 0;
  std::unique_ptr<TWWWDlg> fenster_;

  // Today 15.03.2025. Girokonto 1000 with an income of 300 in February.
  void Buchaufbau() {
    buch_ = Buch{};
    buch_.uhr = Uhr::Fest(Tag(15, 3, 2025));
    NeuesBuch(buch_, false);
    test::BuchBauer bau(buch_);
    giro_ = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Anfangsstand(1000).daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    bau.Buchung().Datum(Tag(10, 2, 2025)).Einnahme().Konto1(giro_).Konto2(erl).Betrag("300");
  }

  TWWWDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.einstellungen = &einst_;
    kontext.geaendert = [this] { ++geaendert_; };
    fenster_ = std::make_unique<TWWWDlg>(kontext);
    fenster_->resize(1000, 600);
    fenster_->show();
    return *fenster_;
  }

  void Variante(int i) {
    Feld<QRadioButton>(*fenster_, QStringLiteral("AnalyseRBtn%1").arg(i).toLatin1())->click();
  }
  // Types into an amount cell as a user does: open its editor, type, Enter.
  QString Tippen(int zeile, int spalte, const QString& tasten) {
    auto* grid = Feld<QTableView>(*fenster_, "SaldoGrid");
    const QModelIndex zelle = grid->model()->index(zeile, spalte);
    grid->setCurrentIndex(zelle);  // the cell opens its editor when it becomes current
    if (!grid->indexWidget(zelle)) grid->edit(zelle);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(zelle));
    if (!editor) qFatal("no editor");
    editor->selectAll();
    QTest::keyClicks(editor, tasten);
    const QString getippt = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return getippt;
  }
  QString Betrag(int zeile, int spalte) const {
    return fenster_->BetragModell()->index(zeile, spalte).data().toString();
  }
  QString Stand(int zeile, int spalte) const {
    return fenster_->ErgebnisModell()->index(zeile, spalte).data().toString();
  }
  const analysetyp& Analyse() const {
    for (const auto& k : buch_.konten)
      if (k.daten.id == giro_) return k.analyse;
    qFatal("account missing");
  }

 private slots:
  void init() {
    Buchaufbau();
    geaendert_ = 0;
    antworten_ = {};
    SetzeAntworter([this](const Meldung& m) { return antworten_.Antwort(m); });
  }
  void cleanup() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }

  // Only digits and the comma reach the cell; the amount is with the account at once, marks
  // the book, and comes back after a switch to the averages and back.
  void typedAmountsSurviveAVariantSwitchAndMarkTheBook() {
    Oeffnen();
    Variante(kVarianteFrei);
    QCOMPARE(Tippen(0, 1, QStringLiteral("-12a,5")), QStringLiteral("12,5"));
    QCOMPARE(Analyse().analyseWert1, Float80(12.5L));
    QVERIFY(geaendert_ > 0);
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "BerechnenBtn"), Qt::LeftButton);
    QCOMPARE(Stand(0, 0), QStringLiteral("1312,50"));  // end of February 1300 + 12,50

    Variante(kVarianteAlle);
    QCOMPARE(Betrag(0, 1), QStringLiteral("300,00"));  // February's income over one month
    QVERIFY(!(fenster_->BetragModell()->flags(fenster_->BetragModell()->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!Feld<QPushButton>(*fenster_, "BerechnenBtn")->isEnabled());
    Variante(kVarianteFrei);
    QCOMPARE(Betrag(0, 1), QStringLiteral("12,50"));
    QCOMPARE(Stand(0, 0), QStringLiteral("1312,50"));
    QVERIFY(antworten_.gefragt.empty());
  }

  // A cell that is no number is named in a message; neither the account nor the table changes.
  void aBadCellIsReportedAndChangesNothing() {
    Oeffnen();
    Variante(kVarianteFrei);
    Tippen(0, 2, QStringLiteral("40"));
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "BerechnenBtn"), Qt::LeftButton);
    QCOMPARE(Stand(0, 0), QStringLiteral("1260,00"));
    const int vorher = geaendert_;

    Tippen(0, 1, QStringLiteral("1,2,3"));
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    const QString text = QString::fromStdString(antworten_.gefragt.back().text);
    QVERIFY2(text.contains(QStringLiteral("„1,2,3“")) && text.contains(QStringLiteral("„Girokonto“")) &&
                 text.contains(QStringLiteral("„Einnahmen“")),
             qPrintable(text));
    QCOMPARE(Betrag(0, 1), QStringLiteral("1,2,3"));  // left as typed, to be mended

    Variante(kVarianteAlle);  // refused: the variant stays
    QCOMPARE(antworten_.gefragt.size(), std::size_t(2));
    QVERIFY(Feld<QRadioButton>(*fenster_, "AnalyseRBtn0")->isChecked());
    QCOMPARE(fenster_->Analyse().Variante(), int(kVarianteFrei));
    QCOMPARE(Analyse().analyseWert1, Float80(0));
    QCOMPARE(Analyse().analyseWert2, Float80(40));
    QCOMPARE(Stand(0, 0), QStringLiteral("1260,00"));
    QCOMPARE(geaendert_, vorher);

    Tippen(0, 1, QStringLiteral("10"));
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "BerechnenBtn"), Qt::LeftButton);
    QCOMPARE(Stand(0, 0), QStringLiteral("1270,00"));
  }

  // The print under the forecast's own (misspelt) name: both tables, or the chart.
  void printShowsBothTablesOrTheChart() {
    Oeffnen();
    Variante(kVarianteRgm);
    auto drucken = [this](const char* text) {
      QString titel;
      bool gefunden = false, variante = false;
      const test::DialogLauf lauf = test::MitDialogen<TPreviewDlg>(
          {[&](TPreviewDlg& d) {
            titel = d.windowTitle();
            const druck::Seite& seite = d.PagePrinter1().Pages().at(0);
            gefunden = test::FindeText(seite, text) != nullptr;
            variante = test::FindeText(seite, PrognoseVariantenText(fenster_->Analyse().Variante())) != nullptr;
            d.reject();
          }},
          [&] { QTest::mouseClick(Feld<QPushButton>(*fenster_, "DruckBtn"), Qt::LeftButton); });
      QVERIFY2(lauf.fehler.isEmpty() && lauf.gezeigt == 1, qPrintable(lauf.fehler.join("; ")));
      QCOMPARE(titel, QStringLiteral("Druckvorschau Was-wäre-wenn-Anaylse"));
      QVERIFY2(gefunden, text);
      QVERIFY(variante);
    };
    drucken("Erwartete Kontostände");
    QTest::mouseClick(Feld<QPushButton>(*fenster_, "DiagrammBtn"), Qt::LeftButton);
    drucken("Gesamtguthaben");
  }
};

QTEST_MAIN(WwwTest)
#include "www_test.moc"
