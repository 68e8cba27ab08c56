// "Konten und Rubriken" driven like a user: select tree entries, press the buttons and keys,
// fill the entry dialog, answer the questions, and look at the book afterwards.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/f_kontoplan.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

constexpr double kHeute = 45500;

kontotyp& Konto(Buch& buch, std::int32_t id, std::int32_t art, const char* name, const char* abk,
                std::int32_t oberId = 0) {
  auto o = std::make_unique<TKontoObject>();
  o->daten.id = id;
  o->daten.art = art;
  o->daten.oberId = oberId;
  o->daten.name = name;
  o->daten.abk = abk;
  return buch.konten.Append(std::move(o)).daten;
}

void Buchung(Buch& buch, std::int32_t k1, std::int32_t k2) {
  auto o = std::make_unique<TBuchungObject>();
  o->daten.nummer = buch.buchungen.Count() + 1;
  o->daten.konto1 = k1;
  o->daten.konto2 = k2;
  buch.buchungen.Append(std::move(o));
}

template <class T>
T* Feld(QWidget& w, const char* name) {
  T* f = w.findChild<T*>(QLatin1String(name));
  if (!f) qFatal("control %s missing", name);
  return f;
}

void Tippen(QWidget& dlg, const char* name, const QString& text) {
  auto* e = Feld<QLineEdit>(dlg, name);
  e->setFocus();
  e->selectAll();
  if (text.isEmpty())
    QTest::keyClick(e, Qt::Key_Backspace);
  else
    QTest::keyClicks(e, text);
}

// Runs `ablauf` while each modal dialog of type D that shows is handled by the next step;
// a dialog shown more often than scripted is cancelled. Returns how often one showed.
template <class D>
int MitDialogen(std::vector<std::function<void(D&)>> schritte, const std::function<void()>& ablauf) {
  int gezeigt = 0;
  QTimer suche;
  suche.setInterval(5);
  QObject::connect(&suche, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || dlg->property("behandelt").toBool()) return;
    dlg->setProperty("behandelt", true);
    dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg)) qWarning("dialog not active");
    const std::size_t i = std::size_t(gezeigt++);
    if (i < schritte.size()) schritte[i](*dlg);
    if (dlg->isVisible()) dlg->reject();
    dlg->setProperty("behandelt", false);
  });
  suche.start();
  ablauf();
  suche.stop();
  return gezeigt;
}

}  // namespace

class KontoplanTest : public QObject {
  Q_OBJECT

  Buch buch_;
  std::vector<Meldung> meldungen_;
  int antwort_ = kKnopfJa;
  int geaendert_ = 0;
  std::vector<Ansicht> veraltet_;
  std::unique_ptr<TKontoPlanDlg> fenster_;

  TKontoPlanDlg& Oeffnen() {
    fenster_.reset();
    GastKontext kontext;
    kontext.buch = &buch_;
    kontext.geaendert = [this] { ++geaendert_; };
    kontext.veraltet = [this](Ansicht a) { veraltet_.push_back(a); };
    fenster_ = std::make_unique<TKontoPlanDlg>(kontext);
    fenster_->resize(900, 600);
    fenster_->show();
    fenster_->Aktualisieren();
    return *fenster_;
  }
  QTreeWidget* Baum() const { return fenster_->KontoTreeView(); }
  void Waehlen(const char* name) {
    const auto gefunden = Baum()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
    if (gefunden.isEmpty()) qFatal("tree entry %s missing", name);
    Baum()->setFocus();
    Baum()->setCurrentItem(gefunden.front());
  }
  QPushButton* Knopf(const char* name) const { return Feld<QPushButton>(*fenster_, name); }
  QString Verwendung() const { return Feld<QLabel>(*fenster_, "BuchungLabel")->text(); }
  QStringList Namen() const {
    QStringList n;
    for (const auto& o : buch_.konten) n << QString::fromStdString(o.daten.name);
    return n;
  }

 private slots:
  void initTestCase() {
    buch_.uhr = Uhr::Fest(kHeute);
    SetzeAntworter([this](const Meldung& m) {
      meldungen_.push_back(m);
      return (m.knoepfe & kKnopfJa) ? antwort_ : int(kKnopfOk);
    });
  }
  void cleanupTestCase() {
    fenster_.reset();
    SetzeAntworter(nullptr);
  }
  void init() {
    NeuesBuch(buch_, true);
    buch_.konten.Clear();
    Konto(buch_, -1, kArtEinnahme, "Erlöse", "ERL");
    Konto(buch_, -2, kArtEinnahme, "Spenden", "SPEND");
    Konto(buch_, -10, kArtAusgabe, "Büro", "BUERO");
    Konto(buch_, -11, kArtAusgabe, "Papier", "PAP", -10).mwstVorgabe = "7,7";
    Konto(buch_, -12, kArtAusgabe, "Telefon", "TEL");
    Konto(buch_, -20, kArtGeldkonto, "Girokonto", "BANK");
    Buchung(buch_, -20, -1);
    meldungen_.clear();
    antwort_ = kKnopfJa;
    geaendert_ = 0;
    veraltet_.clear();
  }
  void cleanup() { fenster_.reset(); }

  void usedEntryCannotBeDeletedAndSaysWhy() {
    TKontoPlanDlg& f = Oeffnen();
    QCOMPARE(Baum()->topLevelItemCount(), 4);
    QCOMPARE(Baum()->headerItem()->text(2), QStringLiteral("USt-satz/Anf.-stand"));
    QCOMPARE(Baum()->topLevelItem(3)->text(0), QStringLiteral("Anlagekonto"));
    QVERIFY(f.DruckBtn()->isEnabled());
    QVERIFY(!Knopf("organisierenBtn")->isEnabled());

    Waehlen("Erlöse");
    QVERIFY(!Knopf("LoeschBtn")->isEnabled());
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    QCOMPARE(Verwendung(), QStringLiteral("1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. "
                                          "Buchungen, 0 Vorlagen) - Löschen nicht möglich!"));
    QVERIFY(Feld<QLabel>(f, "BuchungLabel")->font().bold());
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QVERIFY(meldungen_.empty());
    QCOMPARE(buch_.konten.Count(), 6);
  }

  void deleteKeyRemovesAMainCategoryWithItsSubCategoriesAfterYes() {
    Oeffnen();
    Waehlen("Büro");
    QCOMPARE(Verwendung(), QStringLiteral("Keine Einträge vorhanden"));
    antwort_ = kKnopfNein;
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QCOMPARE(buch_.konten.Count(), 6);
    QCOMPARE(geaendert_, 0);

    antwort_ = kKnopfJa;
    QTest::keyClick(Baum(), Qt::Key_Delete);
    QCOMPARE(meldungen_.back().text, std::string("Soll Eintrag \"Büro\" wirklich gelöscht werden?"));
    QCOMPARE(Namen(), (QStringList{"Erlöse", "Spenden", "Telefon", "Girokonto"}));
    QVERIFY(Baum()->findItems("Papier", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Telefon"));
    QCOMPARE(geaendert_, 1);
    QVERIFY(std::count(veraltet_.begin(), veraltet_.end(), Ansicht::Gvr) == 1);
    QVERIFY(std::count(veraltet_.begin(), veraltet_.end(), Ansicht::Filter) == 0);
  }

  void newSubCategoryThroughTheDialogRefusesADuplicateAbbreviation() {
    Oeffnen();
    Waehlen("Spenden");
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
        [&] { QTest::mouseClick(Knopf("EinfgBtn"), Qt::LeftButton); });
    QCOMPARE(gezeigt, 2);
    QCOMPARE(meldungen_.size(), std::size_t(1));
    QCOMPARE(meldungen_[0].text, std::string("Abkürzung bereits vorhanden!"));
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
                                    Tippen(d, "NameEdit", "");
                                    Tippen(d, "AbkEdit", "");
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                    offen = d.isVisible();
                                    QCOMPARE(QApplication::focusWidget(), Feld<QWidget>(d, "AbkEdit"));
                                  }},
                                  [&] { QTest::mouseClick(Knopf("BearbeitenBtn"), Qt::LeftButton); });
    QVERIFY(offen);
    QCOMPARE(meldungen_.size(), std::size_t(2));
    QCOMPARE(meldungen_[0].text, std::string("Bezeichnung darf nicht leer sein!"));
    QCOMPARE(meldungen_[1].text, std::string("Abkürzung darf nicht leer sein!"));
    QCOMPARE(buch_.konten[4].daten.name, std::string("Telefon"));
    QCOMPARE(geaendert_, 0);
  }

  void defaultRateKeepsItsDecimalAndStepsByWholePercents() {
    Oeffnen();
    Waehlen("Papier");
    QCOMPARE(Baum()->currentItem()->text(2), QStringLiteral("7,7%"));
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    auto* satz = Feld<SatzFeld>(d, "DefaultMwstEdit");
                                    QCOMPARE(satz->text(), QStringLiteral("7,7"));
                                    satz->setFocus();
                                    QTest::keyClick(satz, Qt::Key_Up);
                                    QCOMPARE(satz->text(), QStringLiteral("8,7"));
                                    QTest::mouseClick(Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
                                  }},
                                  [&] { QTest::keyClick(Baum(), Qt::Key_Return); });
    QCOMPARE(buch_.konten[3].daten.mwstVorgabe, std::string("8,7"));
    QCOMPARE(Baum()->currentItem()->text(2), QStringLiteral("8,7%"));
  }

  void accountDialogShowsTheAccountFields() {
    buch_.stammdaten.mwstAktiv = false;
    Oeffnen();
    QCOMPARE(Baum()->headerItem()->text(2), QStringLiteral("Anfangsstand"));
    Waehlen("Girokonto");
    MitDialogen<TEintragDatenDlg>({[&](TEintragDatenDlg& d) {
                                    QCOMPARE(d.windowTitle(), QStringLiteral("Kontodaten"));
                                    QVERIFY(!Feld<QWidget>(d, "RubrikDaten")->isVisible());
                                    QVERIFY(!Feld<QWidget>(d, "gvrAktivPanel")->isVisible());
                                    QCOMPARE(Feld<QLabel>(d, "WaehrungLabel")->text(), QStringLiteral("EUR"));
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
    QVERIFY(!Feld<QToolButton>(*fenster_, "NachUntenBtn")->isEnabled());
    QTest::mouseClick(Feld<QToolButton>(*fenster_, "NachObenBtn"), Qt::LeftButton);
    QCOMPARE(Namen(), (QStringList{"Erlöse", "Spenden", "Telefon", "Büro", "Papier", "Girokonto"}));
    QCOMPARE(Baum()->currentItem()->text(0), QStringLiteral("Telefon"));
    QCOMPARE(Baum()->topLevelItem(1)->child(0)->text(0), QStringLiteral("Telefon"));
    QCOMPARE(veraltet_, std::vector<Ansicht>{Ansicht::Buchungsliste});
    QCOMPARE(geaendert_, 1);
  }

  void fullTreeDisablesNewAndSaysSo() {
    buch_.konten.Clear();
    for (int i = 0; i < kKontoplanHoechstzahl - 4; ++i) {
      const std::string n = "R" + std::to_string(i);
      Konto(buch_, -1 - i, kArtAusgabe, n.c_str(), n.c_str());
    }
    Oeffnen();
    QVERIFY(!Knopf("EinfgBtn")->isEnabled());
    QCOMPARE(Feld<QLabel>(*fenster_, "HinweisLabel")->text(), QStringLiteral("Keine weiteren Konten möglich"));
  }

  void newBookTakesTheSampleChartFromTheMainWindow() {
    QTemporaryDir daten;
    Buch quelle;
    NeuesBuch(quelle, false);
    Konto(quelle, -7, kArtGeldkonto, "Kasse", "KASSE").abgleichDatum = 1;
    std::string fehler;
    QVERIFY(BeispielkontenrahmenSpeichern(quelle, daten.filePath("ktorahmen.qls").toStdString(), fehler));
    qputenv("TESSAVO_DATA_DIR", daten.path().toUtf8());
    KontoplanRegistrieren();

    QTemporaryDir konfig;
    TFormMain form(konfig.filePath("tessavo.ini").toStdString());
    form.OffenesBuch().uhr = Uhr::Fest(kHeute);
    form.show();
    const int gezeigt = MitDialogen<QDialog>(
        {[&](QDialog& d) {
          auto* box = Feld<QCheckBox>(d, "BeispielCBox");
          QVERIFY(box->isChecked());
          QVERIFY2(!box->isEnabled(), "no chart for a book with VAT here");
          auto* ohne = d.findChildren<QRadioButton*>().at(1);
          ohne->click();
          QVERIFY(box->isEnabled());
          d.accept();
        }},
        [&] { QVERIFY(form.Dokument().New()); });
    qunsetenv("TESSAVO_DATA_DIR");
    QCOMPARE(gezeigt, 1);
    const Buch& buch = form.OffenesBuch();
    QVERIFY(!buch.stammdaten.mwstAktiv);
    QCOMPARE(buch.konten.Count(), 1);
    QCOMPARE(buch.konten[0].daten.name, std::string("Kasse"));
    QCOMPARE(buch.konten[0].daten.abgleichDatum, kHeute - 1);

    form.Aktion("StammKontenPlanAction")->trigger();
    auto* plan = qobject_cast<TKontoPlanDlg*>(form.Fenster(Ansicht::Kontenplan));
    QVERIFY(plan);
    QVERIFY(!plan->KontoTreeView()->findItems("Kasse", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
  }
};

QTEST_MAIN(KontoplanTest)
#include "kontoplan_test.moc"
