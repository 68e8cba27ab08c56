// The print preview driven offscreen with a small report of three pages: paging, click zoom,
// the page settings going back into the book, the PDF and the stored window placement.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "support/antworten.h"
#include "support/fenster.h"
#include "ui/printing/f_druckeinstellung.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

constexpr int kPosition = 4;

// Rows for two and a half pages under a caption row, with the margins of the book's entry.
class DreiSeiten : public druck::IPrint {
 public:
  explicit DreiSeiten(const Buch& buch) : buch_(buch) {}
  int aufbauten = 0;

  void DruckeBericht(druck::TmyPagePrinter& p) override {
    ++aufbauten;
    const druckereinstellungtyp e = DruckEinstellungLesen(buch_, kPosition);
    druck::EinstellungenAnwenden(p, e, buch_.stammdaten, buch_.uhr);
    p.OnNewPage = [this](druck::TmyPagePrinter& d) { DruckeSeitenkopf(d); };
    p.BeginDoc();
    p.SetLineSpacing(druck::lsSingleSpace);
    p.SetTableFormat("<w80|>w40");
    const int proSeite = p.BodyHeight() / p.LineHeight() - 1;
    for (int i = 1; i <= proSeite * 5 / 2; ++i) p.WriteRow("Zeile " + std::to_string(i) + "|" + std::to_string(i));
    p.EndDoc();
    p.OnNewPage = nullptr;
  }
  void DruckeSeitenkopf(druck::TmyPagePrinter& p) override {
    p.WriteRow("Text|Betrag");
    p.NewLine();
  }

 private:
  const Buch& buch_;
};

// Rows for eleven and a half pages, laid out with a pause after every row as the reports do.
class ZwoelfSeiten : public druck::IPrint {
 public:
  explicit ZwoelfSeiten(const Buch& buch) : buch_(buch) {}
  int schritte = 0;

  void DruckeBericht(druck::TmyPagePrinter& p) override { DruckeSchrittweise(p).BisZumEnde(); }
  druck::Seitenaufbau DruckeSchrittweise(druck::TmyPagePrinter& p) override {
    const druckereinstellungtyp e = DruckEinstellungLesen(buch_, kPosition);
    druck::EinstellungenAnwenden(p, e, buch_.stammdaten, buch_.uhr);
    p.OnNewPage = [this](druck::TmyPagePrinter& d) { DruckeSeitenkopf(d); };
    p.BeginDoc();
    p.SetLineSpacing(druck::lsSingleSpace);
    p.SetTableFormat("<w80|>w40");
    const int proSeite = p.BodyHeight() / p.LineHeight() - 1;
    for (int i = 1; i <= proSeite * 23 / 2; ++i) {
      p.WriteRow("Zeile " + std::to_string(i) + "|" + std::to_string(i));
      ++schritte;
      co_yield druck::Pause{};
    }
    p.EndDoc();
    p.OnNewPage = nullptr;
  }
  void DruckeSeitenkopf(druck::TmyPagePrinter& p) override {
    p.WriteRow("Text|Betrag");
    p.NewLine();
  }

 private:
  const Buch& buch_;
};

// Ten pages, one per layout step, each step a tenth of a second: a layout that takes a second.
class LangsameSeiten : public druck::IPrint {
 public:
  void DruckeBericht(druck::TmyPagePrinter& p) override { DruckeSchrittweise(p).BisZumEnde(); }
  druck::Seitenaufbau DruckeSchrittweise(druck::TmyPagePrinter& p) override {
    p.BeginDoc();
    p.SetTableFormat("<w80");
    for (int s = 1; s <= 10; ++s) {
      if (s > 1) p.NewPage();
      p.WriteRow("Seite " + std::to_string(s));
      QThread::msleep(100);
      co_yield druck::Pause{};
    }
    p.EndDoc();
  }
  void DruckeSeitenkopf(druck::TmyPagePrinter&) override {}
};

using test::Feld;
using test::WennOffen;

}  // namespace

class PrintPreviewTest : public QObject {
  Q_OBJECT

  QTemporaryDir konfig_;
  Buch buch_;
  test::Antworten antworten_;  // every message is answered OK

  QString Seitenlabel(TPreviewDlg& dlg) { return Feld<QLabel>(dlg, "SeitenLabel")->text(); }

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("TESSAVO_CONFIG_DIR")) qputenv("TESSAVO_CONFIG_DIR", konfig_.path().toUtf8());
  }
  void init() {
    QFile::remove(QString::fromStdString(EinstellungsDatei()));  // this program's own settings directory
    NeuesBuch(buch_, false);
    antworten_.gefragt.clear();
    SetzeAntworter(antworten_.Frage());
  }
  void cleanup() {
    QCOMPARE(antworten_.gefragt.size(), std::size_t(0));
    SetzeAntworter(nullptr);
  }

  void showBuildsThePagesAndTurnsThem() {
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    QCOMPARE(bericht.aufbauten, 0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(bericht.aufbauten, 1);
    QCOMPARE(dlg.PagePrinter1().PageCount(), 3);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 3"));
    auto* zurueck = Feld<QPushButton>(dlg, "ZurueckBtn");
    auto* vor = Feld<QPushButton>(dlg, "VorBtn");
    QCOMPARE(zurueck->text(), QStringLiteral("<<Zurück"));
    QCOMPARE(vor->text(), QStringLiteral("Vor >>"));
    QVERIFY(!zurueck->isEnabled());
    QVERIFY(vor->isEnabled());
    QVERIFY(Feld<QPushButton>(dlg, "EinrichtenBtn")->isVisible());

    QTest::mouseClick(vor, Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 2 von 3"));
    QVERIFY(zurueck->isEnabled());
    // The keys turn pages wherever the focus is: on the page, in the zoom box.
    for (const char* ziel : {"ZoomRBox", "PagePrinter1"}) {
      QWidget* w = Feld<QWidget>(dlg, ziel);
      w->setFocus();
      const int zoom = Feld<QComboBox>(dlg, "ZoomRBox")->currentIndex();
      QTest::keyClick(w, Qt::Key_PageDown);
      QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 3 von 3"));
      QVERIFY(!vor->isEnabled());
      QTest::keyClick(w, Qt::Key_PageDown);  // no page 4
      QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 3 von 3"));
      QTest::keyClick(w, Qt::Key_PageUp);
      QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 2 von 3"));
      QCOMPARE(Feld<QComboBox>(dlg, "ZoomRBox")->currentIndex(), zoom);
    }
    QTest::mouseClick(zurueck, Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 3"));
    QVERIFY(!zurueck->isEnabled());
    QCOMPARE(bericht.aufbauten, 1);  // paging does not rebuild
  }

  // The window opens on page 1 while the rest is still being laid out; the count grows on the
  // event loop to the final one, and paging ahead waits for the page it goes to.
  void pageOneFirstThenTheRestOnTheEventLoop() {
    ZwoelfSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();  // lays out page 1 and returns
    QVERIFY(dlg.AufbauLaeuft());
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 1…"));
    QVERIFY(Feld<QPushButton>(dlg, "VorBtn")->isEnabled());
    QTest::mouseClick(Feld<QPushButton>(dlg, "VorBtn"), Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 2 von 2…"));

    QStringList gesehen{Seitenlabel(dlg)};
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          if (gesehen.last() != Seitenlabel(dlg)) gesehen << Seitenlabel(dlg);
          return !dlg.AufbauLaeuft();
        }(),
        30000);
    QCOMPARE(gesehen.last(), QStringLiteral("Seite 2 von 12"));
    int vorher = 0;
    for (const QString& text : gesehen) {
      const int anzahl = text.section(' ', 3, 3).remove(QStringLiteral("…")).toInt();
      QVERIFY2(anzahl >= vorher, qPrintable(gesehen.join(", ")));
      vorher = anzahl;
    }
    QCOMPARE(dlg.PagePrinter1().PageCount(), 12);
    QCOMPARE(dlg.GezeigteSeite(), 2);
  }

  void jumpingToTheLastPageLaysOutTheRest() {
    ZwoelfSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(dlg.AufbauLaeuft());
    dlg.SeiteZeigen(1000);
    QVERIFY(!dlg.AufbauLaeuft());
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 12 von 12"));
    QVERIFY(!Feld<QPushButton>(dlg, "VorBtn")->isEnabled());
    QTest::mouseClick(Feld<QPushButton>(dlg, "ZurueckBtn"), Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 11 von 12"));
    // The pages are those of the whole layout.
    ZwoelfSeiten ganz(buch_);
    druck::QtTextMesser messer(dlg.PagePrinter1().Drucker().dpiY);
    druck::TmyPagePrinter p(messer, dlg.PagePrinter1().Drucker());
    druck::BerichtsDruckerVorgaben(p);
    ganz.DruckeBericht(p);
    QCOMPARE(p.PageCount(), 12);
    for (int s = 0; s < 12; ++s)
      QVERIFY2(p.Pages()[std::size_t(s)].befehle == dlg.PagePrinter1().Pages()[std::size_t(s)].befehle,
               qPrintable(QString::number(s + 1)));
  }

  // The PDF waits for a layout that is still running, a new build stops it.
  void pdfAndRebuildDuringTheLayout() {
    ZwoelfSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(dlg.AufbauLaeuft());
    QTemporaryDir ordner;
    const DateiErgebnis gespeichert = dlg.PdfSpeichern(ordner.filePath(QStringLiteral("vorschau.pdf")));
    QVERIFY2(gespeichert, gespeichert.meldung.c_str());
    QVERIFY(!dlg.AufbauLaeuft());
    QCOMPARE(dlg.PagePrinter1().PageCount(), 12);

    // New settings reach a layout begun while the previous one was still running.
    dlg.Aufbauen();
    QVERIFY(dlg.AufbauLaeuft());
    DruckEinstellungAn(buch_, kPosition).randOben = 30;
    dlg.Aufbauen();
    QCOMPARE(dlg.PagePrinter1().MarginTop(), 30.0);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 1…"));
  }

  void closingStopsTheLayout() {
    ZwoelfSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(dlg.AufbauLaeuft());
    dlg.reject();
    QVERIFY(!dlg.AufbauLaeuft());
    QVERIFY(!dlg.PagePrinter1().Printing());
    QVERIFY(!dlg.PagePrinter1().OnNewPage);
    const int schritte = bericht.schritte;
    QTest::qWait(50);
    QCOMPARE(bericht.schritte, schritte);
  }

  // First and last page, the page number field (Enter jumps, a number past the end shows the
  // last page), and the keys: Home and End wherever the focus is but in the number field.
  void firstLastAndAPageNumberToJumpTo() {
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* erste = Feld<QPushButton>(dlg, "ErsteBtn");
    auto* letzte = Feld<QPushButton>(dlg, "LetzteBtn");
    auto* nummer = Feld<QSpinBox>(dlg, "SeiteEdit");
    QVERIFY(!erste->isEnabled());
    QTest::mouseClick(letzte, Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 3 von 3"));
    QCOMPARE(nummer->value(), 3);
    QVERIFY(!letzte->isEnabled());
    QTest::mouseClick(erste, Qt::LeftButton);
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 3"));

    QTest::keyClick(&dlg, Qt::Key_G, Qt::AltModifier);  // "&Gehe zu"
    QVERIFY(nummer->hasFocus());
    struct Fall {
      const char* eingabe;
      const char* label;
    };
    for (const Fall& f : {Fall{"2", "Seite 2 von 3"}, Fall{"99", "Seite 3 von 3"}, Fall{"1", "Seite 1 von 3"}}) {
      nummer->selectAll();
      QTest::keyClicks(nummer, QString::fromLatin1(f.eingabe));
      QTest::keyClick(nummer, Qt::Key_Return);
      QCOMPARE(Seitenlabel(dlg), QString::fromUtf8(f.label));
    }
    for (const char* ziel : {"PagePrinter1", "ZoomRBox"}) {
      QWidget* w = Feld<QWidget>(dlg, ziel);
      w->setFocus();
      const int zoom = Feld<QComboBox>(dlg, "ZoomRBox")->currentIndex();
      QTest::keyClick(w, Qt::Key_End);
      QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 3 von 3"));
      QTest::keyClick(w, Qt::Key_Home);
      QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 3"));
      QCOMPARE(Feld<QComboBox>(dlg, "ZoomRBox")->currentIndex(), zoom);
    }
  }

  // A jump to a page the layout has not reached returns at once; the window stays usable and
  // shows the page when the layout gets there. "Last page" waits for the end likewise.
  void jumpingAheadOfTheLayoutDoesNotBlock() {
    LangsameSeiten bericht;
    TPreviewDlg dlg(bericht, -1, druckereinstellungtyp{});
    dlg.show();
    QVERIFY(dlg.AufbauLaeuft());
    dlg.SeiteZeigen(8);
    QVERIFY(dlg.AufbauLaeuft());
    QCOMPARE(dlg.GezeigteSeite(), 1);
    QCOMPARE(dlg.WartendeSeite(), 8);
    QTest::mouseClick(Feld<QPushButton>(dlg, "VorBtn"), Qt::LeftButton);  // paging meanwhile works
    QCOMPARE(dlg.GezeigteSeite(), 2);
    QCOMPARE(dlg.WartendeSeite(), 0);  // and replaces the jump
    dlg.SeiteZeigen(8);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.GezeigteSeite(), 8, 20000);
    QVERIFY2(Seitenlabel(dlg).startsWith(QStringLiteral("Seite 8 von ")), qPrintable(Seitenlabel(dlg)));
    QTest::mouseClick(Feld<QPushButton>(dlg, "LetzteBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.GezeigteSeite(), 10, 20000);
    QVERIFY(!dlg.AufbauLaeuft());
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 10 von 10"));
  }

  // The status bar shows the zoom after every choice: the fixed ones, the fitting ones and
  // a click on the page.
  void theShownZoomFollowsEveryChoice() {
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::qWait(10);  // the fitting zoom of the first show
    auto* zoom = Feld<QLabel>(dlg, "ZoomLabel");
    auto* box = Feld<QComboBox>(dlg, "ZoomRBox");
    druck::TmyPagePrinter& p = dlg.PagePrinter1();
    const QString erwartet = QStringLiteral("Zoom %1 %");
    QCOMPARE(zoom->text(), erwartet.arg(p.ZoomPercent()));
    for (int eintrag : {6, 0, 7, 4, 5, 2}) {
      box->setCurrentIndex(eintrag);
      emit box->activated(eintrag);
      QCOMPARE(zoom->text(), erwartet.arg(p.ZoomPercent()));
    }
    QCOMPARE(p.ZoomPercent(), 75);
    auto* flaeche = Feld<SeitenFlaeche>(dlg, "PagePrinter1");
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, flaeche->viewport()->rect().center());
    QCOMPARE(zoom->text(), erwartet.arg(150));
  }

  // A stored place partly off the screen or larger than it: the window opens whole on it.
  void opensWholeOnTheScreen() {
    const QRect schirm = QApplication::primaryScreen()->availableGeometry();
    struct Fall {
      int x, y, breite, hoehe;
    };
    const Fall faelle[] = {
        {schirm.right() - 100, schirm.bottom() - 80, 500, 400},  // over the right and bottom edge
        {schirm.left() - 200, schirm.top() - 50, 500, 400},      // over the left and top edge
        {schirm.left() + 10, schirm.top() + 10, 5000, 4000},     // larger than the screen
    };
    for (const Fall& f : faelle) {
      IniDatei ini;
      (void)ini.Load(EinstellungsDatei());
      ini.WriteInteger("Vorschau", "x", f.x);
      ini.WriteInteger("Vorschau", "y", f.y);
      ini.WriteInteger("Vorschau", "Breite", f.breite);
      ini.WriteInteger("Vorschau", "Hoehe", f.hoehe);
      QVERIFY(ini.Save(EinstellungsDatei()));
      DreiSeiten bericht(buch_);
      TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      QVERIFY2(schirm.contains(dlg.frameGeometry()),
               qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dlg.x()).arg(dlg.y()).arg(dlg.width()).arg(dlg.height())));
      if (f.breite < schirm.width()) QCOMPARE(dlg.width(), std::max(f.breite, dlg.minimumSizeHint().width()));
    }
  }

  void clickOnThePageDoublesThenHalves() {
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::qWait(10);  // the fitting zoom of the first show
    dlg.ZoomWaehlen(3);
    druck::TmyPagePrinter& p = dlg.PagePrinter1();
    QCOMPARE(p.ZoomPercent(), 100);
    auto* flaeche = Feld<SeitenFlaeche>(dlg, "PagePrinter1");
    const QPoint mitte = flaeche->viewport()->rect().center();
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, mitte);
    QCOMPARE(p.ZoomPercent(), 200);
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, mitte);
    QCOMPARE(p.ZoomPercent(), 100);
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, mitte);
    QCOMPARE(p.ZoomPercent(), 200);
  }

  void withoutSettingsThereIsNoSetup() {
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, -1, druckereinstellungtyp{});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!Feld<QPushButton>(dlg, "EinrichtenBtn")->isVisible());
    QCOMPARE(Seitenlabel(dlg), QStringLiteral("Seite 1 von 3"));
  }

  void aFailingReportIsReportedNotFatal() {
    struct Fehlerhaft : druck::IPrint {
      void DruckeBericht(druck::TmyPagePrinter& p) override {
        p.BeginDoc();
        p.WriteRow("erste Zeile");
        throw std::runtime_error("Speicher erschöpft");
      }
      void DruckeSeitenkopf(druck::TmyPagePrinter&) override {}
    } bericht;
    TPreviewDlg dlg(bericht, -1, druckereinstellungtyp{});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(antworten_.gefragt[0].text),
             QStringLiteral("Das Dokument konnte nicht erzeugt werden: Speicher erschöpft"));
    antworten_.gefragt.clear();
  }

  void pdfHoldsEveryPage() {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) QSKIP("pdfinfo is not installed");
    DreiSeiten bericht(buch_);
    TPreviewDlg dlg(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("vorschau.pdf"));
    const DateiErgebnis gespeichert = dlg.PdfSpeichern(pfad);
    QVERIFY2(gespeichert, gespeichert.meldung.c_str());
    QProcess info;
    info.start(pdfinfo, {pfad});
    QVERIFY(info.waitForFinished(30000));
    const QString ausgabe = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(ausgabe.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(ausgabe));

    // A file that cannot be written gives a message, not a crash.
    const DateiErgebnis fehlt = dlg.PdfSpeichern(ordner.filePath(QStringLiteral("fehlt/vorschau.pdf")));
    QVERIFY(!fehlt);
    QVERIFY(!fehlt.meldung.empty());
  }

  void setupChangesReachTheBookAtOnceAndOnClose() {
    DreiSeiten bericht(buch_);
    int geaendert = 0;
    QString titel;
    int nachEinrichten = -1, aufbautenNachEinrichten = 0;
    double randOben = 0;
    QPoint ort;
    QSize groesse;
    WennOffen<TPreviewDlg>([&](TPreviewDlg* dlg) {
      titel = dlg->windowTitle();
      WennOffen<TDruckEinstellungDlg>([](TDruckEinstellungDlg* d) {
        Feld<QSpinBox>(*d, "ObenEdit")->setValue(30);
        Feld<QPushButton>(*d, "OKBtn")->click();
      });
      Feld<QPushButton>(*dlg, "EinrichtenBtn")->click();  // returns when the settings dialog closed
      nachEinrichten = geaendert;
      aufbautenNachEinrichten = bericht.aufbauten;
      randOben = dlg->PagePrinter1().MarginTop();
      dlg->ZoomWaehlen(3);
      dlg->resize(dlg->minimumSizeHint().width() + 20, 480);
      ort = dlg->pos();
      groesse = dlg->size();
      dlg->reject();
    });
    DruckvorschauZeigen(nullptr, bericht, "Buchungsliste", kPosition, buch_, [&] { ++geaendert; });

    QCOMPARE(titel, QStringLiteral("Druckvorschau Buchungsliste"));
    // Stored and rebuilt right after OK, stored again when the preview closed.
    QCOMPARE(nachEinrichten, 1);
    QCOMPARE(aufbautenNachEinrichten, 2);
    QCOMPARE(randOben, 30.0);
    QCOMPARE(geaendert, 2);
    QCOMPARE(buch_.druckEinstellungen[kPosition].daten.randOben, 30);
    QCOMPARE(buch_.druckEinstellungen[0].daten.randOben, 10);

    IniDatei ini;
    QVERIFY(ini.Load(EinstellungsDatei()));
    QCOMPARE(ini.ReadInteger("Vorschau", "x", -99999), ort.x());
    QCOMPARE(ini.ReadInteger("Vorschau", "y", -99999), ort.y());
    QCOMPARE(ini.ReadInteger("Vorschau", "Breite", 0), groesse.width());
    QCOMPARE(ini.ReadInteger("Vorschau", "Hoehe", 0), 480);
    QCOMPARE(ini.ReadInteger("Vorschau", "Zoom", -1), 3);

    // The next preview opens where this one closed.
    TPreviewDlg naechste(bericht, kPosition, DruckEinstellungLesen(buch_, kPosition));
    naechste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&naechste));
    QCOMPARE(naechste.height(), 480);
    QCOMPARE(Feld<QComboBox>(naechste, "ZoomRBox")->currentIndex(), 3);
    QTest::qWait(10);
    QCOMPARE(naechste.PagePrinter1().ZoomPercent(), 100);
  }

  void withoutSettingsNothingGoesBack() {
    DreiSeiten bericht(buch_);
    int geaendert = 0;
    WennOffen<TPreviewDlg>([](TPreviewDlg* dlg) { dlg->reject(); });
    const int eintraege = buch_.druckEinstellungen.Count();
    DruckvorschauZeigen(nullptr, bericht, "Notizen", -1, buch_, [&] { ++geaendert; });
    QCOMPARE(geaendert, 0);
    QCOMPARE(buch_.druckEinstellungen.Count(), eintraege);
    QCOMPARE(bericht.aufbauten, 1);
  }
};

QTEST_MAIN(PrintPreviewTest)
#include "printpreview_test.moc"
