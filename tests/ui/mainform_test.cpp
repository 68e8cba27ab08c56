// The main window with its document flows, driven without real file dialogs: a subclass
// answers them from a script, the message seam records every message.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>

#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/evaluations/f_ktostand.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/f_kontoplan.h"
#include "ui/shell/f_passwort.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

class Form : public TFormMain {
 public:
  using TFormMain::TFormMain;
  // Answers for SpeichernDialog, used front first; a nullopt entry or an empty queue both mean the
  // dialog was cancelled.
  std::vector<std::optional<std::string>> speichernAntworten;
  // Counts every call of SpeichernDialog, including calls made after the queue has run out.
  int speichernGefragt = 0;
  // NeuesBuchWahl takes the first offered template when true and the second when false.
  bool mitMwst = true;

  // Takes and removes the front answer, so a test can script several dialogs in order. An empty
  // queue gives nullopt without failing.
  std::optional<std::string> SpeichernDialog(const std::vector<std::string>&, const std::string&) override {
    ++speichernGefragt;
    if (speichernAntworten.empty()) return std::nullopt;
    auto a = speichernAntworten.front();
    speichernAntworten.erase(speichernAntworten.begin());
    return a;
  }
  // Always cancels, so the tests open books only by passing a path to OpenFile.
  std::optional<std::string> OeffnenDialog(const std::vector<std::string>&) override { return std::nullopt; }
  // Returned unchanged on every KopieDialog call.
  std::optional<std::string> kopieAntwort;
  // The suggestion of the last KopieDialog call. The write-protect test expects "neu" for a
  // document on neu.qlx.
  std::string kopieVorschlag;
  std::optional<std::string> KopieDialog(const std::vector<std::string>&, const std::string&,
                                         const std::string& vorschlag) override {
    kopieVorschlag = vorschlag;
    return kopieAntwort;
  }

  // Runs on the loading thread before the real load; reports progress and may hold the load.
  std::function<void(const LadeOptionen&)> amAnfang;
  // Atomic because BuchLaden writes it on the loading thread while the test reads it in the
  // window's thread.
  std::atomic<bool> aufArbeiter = false;

 protected:
  std::optional<TVorlagenObject> NeuesBuchWahl(std::vector<TVorlagenObject> liste) override {
    // at() throws if fewer than two templates are offered.
    return liste.at(mitMwst ? 0 : 1);
  }
  // Records the thread, runs the hook, then does the real load. The hook can therefore hold the
  // load before any file is read.
  LadeErgebnis BuchLaden(Buch& ziel, const std::string& pfad, const LadeOptionen& opt) override {
    // True when this call runs on a thread other than the application's main thread.
    aufArbeiter = QThread::currentThread() != QCoreApplication::instance()->thread();
    if (amAnfang) amAnfang(opt);
    return TFormMain::BuchLaden(ziel, pfad, opt);
  }
};

// Collects column 0 of every item, nested ones included, in the iterator's depth-first order.
QStringList Texte(QTreeWidget* baum) {
  QStringList t;
  for (QTreeWidgetItemIterator it(baum); *it; ++it) t << (*it)->text(0);
  return t;
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Scripted message answerer, installed by init before each test function.
  test::Antworten antworten_;

  // The temporary directory and everything written into it go away with the test object.
  std::string Pfad(const char* name) const { return dir_.filePath(name).toStdString(); }
  // Every window uses the same settings file in the temporary directory. A later window in the
  // same test function therefore sees what an earlier one stored. The window is shown because many
  // checks test isVisible().
  std::unique_ptr<Form> NeuesFenster() {
    auto f = std::make_unique<Form>(Pfad("tessavo.ini"));
    f->show();
    return f;
  }
  // Writes a fresh book with the given designation and passwords, and returns its full path. A
  // failed save aborts the whole test run through qFatal.
  std::string BuchDatei(const char* name, bool mwst = true, const char* bezeichnung = "Testbuch",
                        const char* kennwort = "", const char* schreibschutz = "") {
    Buch b;
    NeuesBuch(b, mwst);
    b.stammdaten.bezeichnung = bezeichnung;
    b.stammdaten.kennwort = *KennwortKodieren(kennwort);
    b.stammdaten.schreibschutzKennwort = *KennwortKodieren(schreibschutz);
    if (DateiErgebnis e = Save(b, Pfad(name)); !e) qFatal("%s", e.meldung.c_str());
    return Pfad(name);
  }
  // The next load reports a quarter and a half, then waits on the worker while `pruefen` runs
  // in the window's thread; then it goes on.
  static void WaehrendDesLadens(Form& f, std::function<void()> pruefen) {
    // Shared by both lambdas so it outlives whichever finishes last. It starts at zero, so acquire
    // blocks until the check releases it.
    auto weiter = std::make_shared<QSemaphore>();
    // The hook stays on the form. A later load would block on acquire with no check left to
    // release it, so a test that loads again clears amAnfang first.
    f.amAnfang = [weiter](const LadeOptionen& opt) {
      // The load test expects the progress bar at 500 after the 0.5 report.
      opt.fortschritt(0.25);
      opt.fortschritt(0.5);
      // Holds the worker here until the check in the window's thread has run.
      weiter->acquire();
    };
    // A zero timer fires only when the window's thread processes events. The tests rely on that
    // happening while OpenFile waits for the worker.
    QTimer::singleShot(0, &f, [weiter, pruefen] {
      auto los = qScopeGuard([&] { weiter->release(); });  // a failed check must not hang the load
      pruefen();
    });
  }
  // Found by object name; null when the window has no such child.
  static QProgressBar* Leiste(Form& f) { return f.findChild<QProgressBar*>("LadeFortschritt"); }
  static QPushButton* Abbrechen(Form& f) { return f.findChild<QPushButton*>("LadeAbbrechen"); }
  static std::string Bezeichnung(Form& f) { return f.OffenesBuch().stammdaten.bezeichnung; }

  static std::string Inhalt(const std::string& pfad) {
    std::string s;
    (void)DateiLesen(pfad, s);  // a missing file reads as empty
    return s;
  }

 private slots:
  // Runs before each test function. It clears what the previous one recorded and scripted, and
  // makes every unscripted question answer with cancel.
  void init() {
    antworten_.gefragt.clear();
    antworten_.ergebnisse.clear();
    antworten_.ja = antworten_.sonst = kKnopfAbbrechen;  // when the script is used up
    SetzeAntworter(antworten_.Frage());
  }
  // Removes the answerer after each test function, so none stays installed beyond its own test.
  void cleanup() { SetzeAntworter(nullptr); }

  // The VAT entries appear only for a book made from the first template. There is one more tab on
  // page 2, the menu action is visible, and the folder tree has the "MWST-Sätze" entry.
  void vatTabFolderEntryAndMenuOnlyWithVat() {
    for (bool mwst : {false, true}) {
      auto f = NeuesFenster();
      f->mitMwst = mwst;
      QVERIFY(f->Dokument().New());
      // Six tabs with VAT, five without.
      QCOMPARE(f->Reiter(2)->count(), mwst ? 6 : 5);
      QCOMPARE(f->Aktion("StammMWSTAction")->isVisible(), mwst);
      QCOMPARE(Texte(f->Ordner()).contains("MWST-Sätze"), mwst);
      QVERIFY(f->windowTitle() == "Tessavo - [unbenannt]");
    }
  }

  // Right from the last tab wraps to the first, and Left from the first wraps back to the last.
  void arrowKeysSwitchTabsAndWrap() {
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().New());
    QTabWidget* buchen = f->Reiter(0);
    buchen->setCurrentIndex(buchen->count() - 1);
    QTest::keyClick(f.get(), Qt::Key_Right);
    QCOMPARE(buchen->currentIndex(), 0);
    QTest::keyClick(f.get(), Qt::Key_Left);
    QCOMPARE(buchen->currentIndex(), buchen->count() - 1);
  }

  void actionsShowTheirTabAndSubWindow() {
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().New());
    // The action switches to page 1 and its tab 2, and builds the subwindow.
    f->Aktion("AuswRubrikblattAction")->trigger();
    QCOMPARE(f->Seiten()->currentIndex(), 1);
    QCOMPARE(f->Reiter(1)->currentIndex(), 2);
    QVERIFY(f->Fenster(Ansicht::Rubrikenblatt) != nullptr);
    QVERIFY(f->findChild<QLabel*>() != nullptr);
  }

  // After opening, only the booking list's window exists. The other views stay null until their
  // action shows them.
  void openingBuildsOnlyTheWindowShown() {
    const std::string pfad = BuchDatei("buch.qlx");
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(pfad));
    QVERIFY(f->Fenster(Ansicht::Buchungsliste) != nullptr);
    for (Ansicht a : {Ansicht::Suchen, Ansicht::Terminbuchungen, Ansicht::Kontostand, Ansicht::RubrikZeit})
      QVERIFY(f->Fenster(a) == nullptr);
    f->Aktion("AuswGesamtentwAction")->trigger();
    QVERIFY(f->Fenster(Ansicht::Gesamtentwicklung) != nullptr);
    QVERIFY(f->Fenster(Ansicht::Kontostand) == nullptr);  // the same tab, not shown
  }

  // The floating balance window keeps a typed date until bookings change, then jumps back to today
  // by the book's clock. It is destroyed when the book closes.
  void floatingBalanceWindowFollowsBookingsAndClosesWithTheBook() {
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(BuchDatei("buch.qlx")));
    f->Aktion("AnsichtKontostandAction")->trigger();
    QPointer<TKtoStandDlg> stand = f->KontoStand();
    QVERIFY(stand && stand->isVisible());
    auto* datum = stand->findChild<QLineEdit*>("DatumEdit");
    // A past date makes the later reset to today visible.
    datum->setText("01.01.2000");
    QTest::keyClick(datum, Qt::Key_Return);
    QCOMPARE(stand->Anzeige().DatumText(), std::string("01.01.2000"));
    f->BuchungenGeaendert();
    QCOMPARE(stand->Anzeige().DatumText(), DatumText(f->OffenesBuch().uhr.Heute()).value_or(""));
    // Answers No to the question about saving the book at close.
    antworten_.ergebnisse = {kKnopfNein};  // not saved
    f->Dokument().Close();
    // The window may disappear only after pending events run, so this is polled.
    QTRY_VERIFY(stand.isNull());
  }

  // Edits in the chart of accounts update the floating window. Whether it was open is stored in
  // the settings, so both the next book and the next window start follow the user's last choice.
  void floatingBalanceWindowFollowsAccountEditsAndReopensWithTheNextBook() {
    Buch b;
    NeuesBuch(b, false);
    // One cash account with opening balance 100, shown later as "100,00".
    test::BuchBauer(b).Konto(-1, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100);
    const std::string pfad = Pfad("konten.qlx");
    if (DateiErgebnis e = Save(b, pfad); !e) qFatal("%s", e.meldung.c_str());
    // Today taken from the saved book's clock, the date the window should show after the edit.
    const QString heute = QString::fromStdString(DatumText(b.uhr.Heute()).value_or(""));
    {
      auto f = NeuesFenster();
      QVERIFY(f->Dokument().OpenFile(pfad));
      f->Aktion("AnsichtKontostandAction")->trigger();
      QPointer<TKtoStandDlg> stand = f->KontoStand();
      // A past date first, so that the switch back to today after the edit can be seen.
      test::Tippen(*stand, "DatumEdit", "01.01.2000");
      QTest::keyClick(test::Feld<QLineEdit>(*stand, "DatumEdit"), Qt::Key_Return);

      // A new opening balance in the chart of accounts shows at once, at today.
      KontoplanRegistrieren();
      f->Aktion("StammKontenPlanAction")->trigger();
      auto* plan = qobject_cast<TKontoPlanDlg*>(f->Fenster(Ansicht::Kontenplan));
      QVERIFY(plan);
      // Selects the "Kasse" account so that BearbeitenBtn edits it.
      plan->KontoTreeView()->setCurrentItem(test::Eintrag(plan->KontoTreeView(), "Kasse"));
      // Each listed handler answers one TEintragDatenDlg while the click runs. lauf collects how
      // many were shown and any failures.
      const test::DialogLauf lauf = test::MitDialogen<TEintragDatenDlg>(
          {[](TEintragDatenDlg& d) {
            test::Tippen(d, "AnfStandEdit", "250");
            QTest::mouseClick(test::Feld<QPushButton>(d, "OKBtn"), Qt::LeftButton);
          }},
          [&] { QTest::mouseClick(test::Feld<QPushButton>(*plan, "BearbeitenBtn"), Qt::LeftButton); });
      QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
      QCOMPARE(QString::fromStdString(stand->Anzeige().DatumText()), heute);
      QCOMPARE(stand->Anzeige().Zeilen().front().betragZelle.text, std::string("250,00"));
      // The edit marks the profit-and-loss and balance views as stale, but not the chart of
      // accounts where it was made.
      QVERIFY(f->Veraltet().Veraltet(Ansicht::Gvr));
      QVERIFY(f->Veraltet().Veraltet(Ansicht::Kontostand));
      QVERIFY(!f->Veraltet().Veraltet(Ansicht::Kontenplan));
      QVERIFY(f->Dokument().Modified);

      // Closing the book keeps that the window was open; the next book opens it again.
      antworten_.ergebnisse = {kKnopfNein};
      f->Dokument().Close();
      QTRY_VERIFY(stand.isNull());
      QVERIFY(f->Einstellung().kontoStandOffen);
      QVERIFY(f->Dokument().OpenFile(pfad));
      QVERIFY(f->KontoStand() && f->KontoStand()->isVisible());
      // The reopened file never had the unsaved 250, so the window shows the stored 100.
      QCOMPARE(f->KontoStand()->Anzeige().Zeilen().front().betragZelle.text, std::string("100,00"));
      f->close();  // the settings file keeps it for the next start
    }
    {
      // A new window with the same settings file opens the balance window together with the book.
      auto f = NeuesFenster();
      QVERIFY(f->Dokument().OpenFile(pfad));
      QVERIFY(f->KontoStand() && f->KontoStand()->isVisible());
      // Closed by the user, it stays closed with the next book and at the next start.
      f->KontoStand()->close();
      // Polled, because the window goes away only after events are processed.
      QTRY_VERIFY(!f->KontoStand());
      f->Dokument().Close();
      // A close by the user clears the flag, unlike a close caused by closing the book.
      QVERIFY(!f->Einstellung().kontoStandOffen);
      QVERIFY(f->Dokument().OpenFile(pfad));
      QVERIFY(!f->KontoStand());
      f->close();
    }
    // A third window confirms that the closed state was written at shutdown.
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(pfad));
    QVERIFY(!f->KontoStand());
  }

  // Opening a backup copy (.ql_) asks whether to save it at once. Yes leads straight to the save
  // dialog and onto the new file. No leaves an untitled document that asks for a name on its next
  // save.
  void backupCopySavedAtOnceOrLeftUntitled() {
    const std::string kopie = BuchDatei("kopie.ql_");
    {
      auto f = NeuesFenster();
      antworten_.ergebnisse = {kKnopfJa};
      f->speichernAntworten = {Pfad("neu.qlx")};
      QVERIFY(f->Dokument().OpenFile(kopie));
      QCOMPARE(f->speichernGefragt, 1);
      QVERIFY(QFileInfo::exists(QString::fromStdString(Pfad("neu.qlx"))));
      QCOMPARE(f->Dokument().FileName, Pfad("neu.qlx"));
      QVERIFY(!f->Dokument().Untitled);
      // The first recorded question is the backup-copy question.
      QVERIFY(QString::fromStdString(antworten_.gefragt.at(0).text).contains("ist eine Sicherheitskopie."));
    }
    {
      auto f = NeuesFenster();
      antworten_.ergebnisse = {kKnopfNein};
      QVERIFY(f->Dokument().OpenFile(kopie));
      QCOMPARE(f->speichernGefragt, 0);
      QCOMPARE(f->Dokument().FileName, std::string("unbenannt"));
      QVERIFY(f->Dokument().Untitled);
      QCOMPARE(f->windowTitle(), QString("Tessavo - [unbenannt]"));
      // The save queue is empty, so this dialog is cancelled. It is still counted.
      f->Dokument().Save();
      QCOMPARE(f->speichernGefragt, 1);
    }
  }

  // With this designation Save fails. The old file must stay byte for byte, the document stays
  // modified, and exactly one error message names the file.
  void failedSaveKeepsTheOldFileAndModified() {
    const std::string pfad = BuchDatei("buch.qlx");
    const std::string vorher = Inhalt(pfad);
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(pfad));
    f->OffenesBuch().stammdaten.bezeichnung = "Kasse 中";
    f->Geaendert();
    // Cleared so only the messages of the failed save are counted.
    antworten_.gefragt.clear();
    QVERIFY(!f->Dokument().Save());
    QVERIFY(f->Dokument().Modified);
    QCOMPARE(Inhalt(pfad), vorher);
    QCOMPARE(antworten_.gefragt.size(), size_t(1));
    QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Fehler);
    QVERIFY(QString::fromStdString(antworten_.gefragt[0].text).contains("buch.qlx"));
  }

  // The autosave timer fires within the 50 ms wait but neither asks for a name nor clears Modified
  // while the book has no file.
  void autosaveDoesNothingWhileUntitled() {
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().New());
    f->Geaendert();
    f->AutosaveTimer().start(1);
    QTest::qWait(50);
    QCOMPARE(f->speichernGefragt, 0);
    QVERIFY(f->Dokument().Modified);
  }

  // After opening a through e and then c again, four files are kept, newest first: c, e, d, b. a
  // drops out. The File menu lists them as "&1 …" style entries.
  void recentFilesKeepFourNewestFirstInTheMenu() {
    auto f = NeuesFenster();
    std::vector<std::string> dateien;
    for (const char* name : {"a.qlx", "b.qlx", "c.qlx", "d.qlx", "e.qlx"}) dateien.push_back(BuchDatei(name));
    for (const auto& d : dateien) QVERIFY(f->Dokument().OpenFile(d));
    QVERIFY(f->Dokument().OpenFile(dateien[2]));
    const std::vector<std::string> erwartet{dateien[2], dateien[4], dateien[3], dateien[1]};
    QCOMPARE(f->Dokument().RecentFiles(), erwartet);
    // The first menu-bar action holds the File menu.
    QMenu* datei = f->menuBar()->actions().at(0)->menu();
    QStringList eintraege;
    for (QAction* a : datei->actions())
      if (a->text().startsWith('&') && a->text().at(1).isDigit()) eintraege << a->text();
    QCOMPARE(eintraege.size(), 4);
    QVERIFY(eintraege[0].endsWith("c.qlx"));
  }

  // While B loads on the worker, A stays fully visible. Commands that would open, create, save-as,
  // close or book are disabled, while the booking list stays available. Afterwards B is open with
  // no message shown, and every progress value shown rose in order.
  void loadRunsOnTheWorkerWhileTheOldBookStaysOpen() {
    const std::string a = BuchDatei("a.qlx", true, "A"), b = BuchDatei("b.qlx", true, "B");
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(a));
    // Records every value the bar took during the load.
    QSignalSpy werte(Leiste(*f), &QProgressBar::valueChanged);
    bool geprueft = false;
    WaehrendDesLadens(*f, [&] {
      QTRY_VERIFY(Leiste(*f)->isVisible());
      QTRY_COMPARE(Leiste(*f)->value(), 500);
      QVERIFY(Abbrechen(*f)->isVisible());
      QCOMPARE(Bezeichnung(*f), std::string("A"));
      QCOMPARE(f->Dokument().FileName, a);
      QVERIFY(f->Fenster(Ansicht::Buchungsliste) != nullptr);
      QVERIFY(f->Seiten()->isVisible());
      for (const char* aktion : {"DateiOpenAction", "DateiNewAction", "DateiSaveAsAction", "DateiCLoseAction",
                                 "BuchenNeueBuchgAction"})
        QVERIFY2(!f->Aktion(aktion)->isEnabled(), aktion);
      QVERIFY(f->Aktion("BuchenListeAction")->isEnabled());
      geprueft = true;
    });
    QVERIFY(f->Dokument().OpenFile(b));
    QVERIFY(geprueft);
    QVERIFY(f->aufArbeiter);
    QCOMPARE(Bezeichnung(*f), std::string("B"));
    QCOMPARE(f->Dokument().FileName, b);
    QVERIFY(antworten_.gefragt.empty());
    QVERIFY(!Leiste(*f)->isVisible());
    QVERIFY(f->Aktion("DateiOpenAction")->isEnabled());
    QVERIFY(f->Aktion("DateiSaveAsAction")->isEnabled());
    std::vector<int> gezeigt;
    for (const QList<QVariant>& w : werte) gezeigt.push_back(w.at(0).toInt());
    QVERIFY(!gezeigt.empty());
    // Non-decreasing: the bar never went backwards.
    QVERIFY(std::is_sorted(gezeigt.begin(), gezeigt.end()));
  }

  // Cancelling during the load makes OpenFile fail without any message. A stays open, still first
  // in the recent files, and the commands come back.
  void cancelledLoadLeavesTheOldBookOpenAsItWas() {
    const std::string a = BuchDatei("a.qlx", true, "A"), b = BuchDatei("b.qlx", true, "B");
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(a));
    WaehrendDesLadens(*f, [&] {
      QTRY_VERIFY(Abbrechen(*f)->isVisible());
      QTest::mouseClick(Abbrechen(*f), Qt::LeftButton);
      // The button is disabled right after the click, so the load cannot be cancelled twice.
      QVERIFY(!Abbrechen(*f)->isEnabled());
    });
    QVERIFY(!f->Dokument().OpenFile(b));
    QCOMPARE(Bezeichnung(*f), std::string("A"));
    QCOMPARE(f->Dokument().FileName, a);
    QVERIFY(f->Dokument().BuchOffen());
    QVERIFY(f->Fenster(Ansicht::Buchungsliste) != nullptr);
    QVERIFY(antworten_.gefragt.empty());
    QCOMPARE(f->Dokument().RecentFiles().front(), a);
    QVERIFY(f->Aktion("DateiOpenAction")->isEnabled());
    QVERIFY(!Leiste(*f)->isVisible());
  }

  // The open-password dialog appears only after the worker finishes. Cancelling it reports the
  // abort once and changes neither the open book, the recent files nor the last file. The correct
  // password then opens B writable.
  void openPasswordIsAskedAfterTheWorkerAndACancelKeepsTheOpenBook() {
    const std::string a = BuchDatei("a.qlx", true, "A"), b = BuchDatei("b.qlx", true, "B", "Geheim");
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(a));
    antworten_.gefragt.clear();
    // A load long enough for the progress bar: the question comes once the worker is done.
    WaehrendDesLadens(*f, [&] { QTRY_VERIFY(Leiste(*f)->isVisible()); });
    test::DialogLauf lauf = test::MitDialogen<TPasswortDlg>(
        {[](TPasswortDlg& d) {
          QCOMPARE(d.Art(), KennwortArt::Oeffnen);
          QTest::mouseClick(d.AbbruchBtn, Qt::LeftButton);
        }},
        [&] { QVERIFY(!f->Dokument().OpenFile(b)); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    QCOMPARE(antworten_.gefragt.size(), size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string("Öffnen der Datei abgebrochen!"));
    QCOMPARE(Bezeichnung(*f), std::string("A"));
    QCOMPARE(f->Dokument().FileName, a);
    QCOMPARE(f->Dokument().RecentFiles(), std::vector<std::string>{a});
    QCOMPARE(f->Einstellung().letzteDatei, a);
    QVERIFY(f->Seiten()->isVisible());

    // Without this the second load would wait on a semaphore that nothing releases.
    f->amAnfang = nullptr;
    lauf = test::MitDialogen<TPasswortDlg>({[](TPasswortDlg& d) {
                                             test::Tippen(d, "PasswortEdit", "Geheim");
                                             QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                                           }},
                                           [&] { QVERIFY(f->Dokument().OpenFile(b)); });
    QCOMPARE(lauf.gezeigt, 1);
    QCOMPARE(Bezeichnung(*f), std::string("B"));
    QVERIFY(!f->OffenesBuch().schreibgeschuetzt);
  }

  // A book with only a write-protect password shows one password dialog. Its cancel button,
  // labelled for opening read-only, opens the book that way. Saving onto the file is refused, but
  // Save As makes the document writable under the new name.
  void writeProtectedBookIsReadOnlyUntilSavedUnderAnotherName() {
    const std::string pfad = BuchDatei("buch.qlx", true, "B", "", "nur");
    const std::string vorher = Inhalt(pfad);
    auto f = NeuesFenster();
    const test::DialogLauf lauf = test::MitDialogen<TPasswortDlg>(
        {[](TPasswortDlg& d) {
          QCOMPARE(d.AbbruchBtn->text(), QStringLiteral("&Schreibgeschützt öffnen"));
          QTest::mouseClick(d.AbbruchBtn, Qt::LeftButton);
        }},
        [&] { QVERIFY(f->Dokument().OpenFile(pfad)); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY(antworten_.gefragt.empty());
    QVERIFY(f->windowTitle().endsWith(" (Schreibgeschützt)"));
    QVERIFY(!f->Aktion("DateiSaveAction")->isEnabled());
    QVERIFY(!f->Aktion("DateiSicherKopieAction")->isEnabled());
    QVERIFY(f->Aktion("DateiSaveAsAction")->isEnabled());

    // Its own file is refused, even when asked through the controller.
    f->Geaendert();
    QVERIFY(!f->Dokument().Save());
    QCOMPARE(antworten_.gefragt.size(), size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string(kSchreibgeschuetztMeldung));
    QCOMPARE(Inhalt(pfad), vorher);

    // Save As takes this path from the scripted save dialog.
    f->speichernAntworten = {Pfad("neu.qlx")};
    QVERIFY(f->Dokument().SaveAs());
    QVERIFY(!f->OffenesBuch().schreibgeschuetzt);
    QVERIFY(!f->windowTitle().contains("Schreibgeschützt"));
    QVERIFY(f->Aktion("DateiSaveAction")->isEnabled());
    Buch neu;
    QCOMPARE(Load(neu, Pfad("neu.qlx")).code, kGeladen);
    QVERIFY(neu.schreibgeschuetzt);  // the copy still carries the write-protect password

    // Now writable, the backup copy works; the document stays on its file.
    QVERIFY(f->Aktion("DateiSicherKopieAction")->isEnabled());
    f->Geaendert();
    const QString titel = f->windowTitle();
    f->kopieAntwort = Pfad("sicher.ql_");
    f->Aktion("DateiSicherKopieAction")->trigger();
    // The suggestion is the file name without directory or extension.
    QCOMPARE(f->kopieVorschlag, std::string("neu"));
    QVERIFY(QFileInfo::exists(QString::fromStdString(Pfad("sicher.ql_"))));
    // The backup directory is remembered. The document itself stays on neu.qlx, modified, with an
    // unchanged title.
    QCOMPARE(f->Einstellung().kopiePfad, dir_.path().toStdString());
    QCOMPARE(f->Einstellung().letzteDatei, Pfad("neu.qlx"));
    QCOMPARE(f->Dokument().FileName, Pfad("neu.qlx"));
    QVERIFY(f->Dokument().Modified);
    QCOMPARE(f->windowTitle(), titel);
  }

  // An empty file and a foreign file are both rejected as not being a book. This holds whether or
  // not the load goes through the worker. In both cases the changed book A stays open and unsaved
  // after the No to the save question.
  void aFileThatIsNoBookSaysSoAndTheOpenBookStays() {
    const std::string a = BuchDatei("a.qlx", true, "A");
    struct Fall {
      const char* name;
      const char* inhalt;
      bool langsam;  // loads on the worker with the progress bar
    };
    for (const Fall& fall : {Fall{"leer.qlx", "", false}, Fall{"fremd.qlx", "kein Buch", true}}) {
      const std::string pfad = Pfad(fall.name);
      // Writes the file content exactly as given, the empty case included.
      QVERIFY(DateiAtomarSchreiben(pfad, fall.inhalt));
      auto f = NeuesFenster();
      QVERIFY(f->Dokument().OpenFile(a));
      f->Geaendert();
      antworten_.gefragt.clear();
      antworten_.ergebnisse = {kKnopfNein};  // its changes are not to be saved
      // Only the slow case installs the hook; the check also confirms A is still open during the
      // load.
      if (fall.langsam) WaehrendDesLadens(*f, [&] { QCOMPARE(Bezeichnung(*f), std::string("A")); });
      QVERIFY(!f->Dokument().OpenFile(pfad));
      // First the save question for A's changes, then the error about the file.
      QCOMPARE(antworten_.gefragt.size(), size_t(2));
      QCOMPARE(antworten_.gefragt[0].titel, std::string("Änderungen speichern"));
      QCOMPARE(antworten_.gefragt[1].art, MeldungsArt::Fehler);
      QCOMPARE(antworten_.gefragt[1].text, "Die Datei „" + std::string(fall.name) + "“ ist keine Buchdatei.");
      QCOMPARE(Bezeichnung(*f), std::string("A"));
      QVERIFY(f->Dokument().BuchOffen());
      QCOMPARE(f->Dokument().FileName, a);
      QVERIFY(f->Dokument().Modified);  // its changes are still there and still unsaved
      QVERIFY(f->windowTitle().endsWith("a.qlx]"));
      QVERIFY(f->Seiten()->isVisible());
      QVERIFY(f->Fenster(Ansicht::Buchungsliste) != nullptr);
      QVERIFY(f->Aktion("DateiSaveAction")->isEnabled());
      QVERIFY(f->Aktion("BuchenNeueBuchgAction")->isEnabled());
    }
  }

  // Closing the window during a load is refused at first and cancels the load. The window closes
  // once OpenFile has returned. The stored recent files then hold only a, never b.
  void closingDuringALoadStopsItAndClosesWithTheOldBook() {
    const std::string a = BuchDatei("a.qlx", true, "A"), b = BuchDatei("b.qlx", true, "B");
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(a));
    WaehrendDesLadens(*f, [&] {
      QTRY_VERIFY(Leiste(*f)->isVisible());
      QVERIFY(!f->close());  // the load stops first
    });
    QVERIFY(!f->Dokument().OpenFile(b));
    // The close happens after the load has stopped, so this is polled.
    QTRY_VERIFY(!f->isVisible());
    Einstellungen e;
    QVERIFY(EinstellungenLesen(Pfad("tessavo.ini"), e, {}));
    QCOMPARE(e.recentFiles, std::vector<std::string>{a});
  }

  // Closing the window writes the settings file with the recent files and the last opened file.
  void shutDownWritesTheSettingsWithTheRecentFiles() {
    const std::string pfad = BuchDatei("r.qlx");
    {
      auto f = NeuesFenster();
      QVERIFY(f->Dokument().OpenFile(pfad));
      QVERIFY(f->close());
    }
    Einstellungen e;
    QVERIFY(EinstellungenLesen(Pfad("tessavo.ini"), e, {}));
    QCOMPARE(e.recentFiles, std::vector<std::string>{pfad});
    QCOMPARE(e.letzteDatei, pfad);
  }
};

// Creates the application object and runs every private slot of the test class as a test.
QTEST_MAIN(MainFormTest)
#include "mainform_test.moc"
