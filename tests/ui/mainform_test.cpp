// The main window with its document flows, driven without real file dialogs: a subclass
// answers them from a script, the message seam records every message.

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

class Form : public TFormMain {
 public:
  using TFormMain::TFormMain;
  std::vector<std::optional<std::string>> speichernAntworten;
  int speichernGefragt = 0;
  bool mitMwst = true;

  std::optional<std::string> SpeichernDialog(const std::vector<std::string>&, const std::string&) override {
    ++speichernGefragt;
    if (speichernAntworten.empty()) return std::nullopt;
    auto a = speichernAntworten.front();
    speichernAntworten.erase(speichernAntworten.begin());
    return a;
  }
  std::optional<std::string> OeffnenDialog(const std::vector<std::string>&) override { return std::nullopt; }

 protected:
  std::optional<bool> NeuesBuchWahl() override { return mitMwst; }
};

QStringList Texte(QTreeWidget* baum) {
  QStringList t;
  for (QTreeWidgetItemIterator it(baum); *it; ++it) t << (*it)->text(0);
  return t;
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  test::Antworten antworten_;

  std::string Pfad(const char* name) const { return dir_.filePath(name).toStdString(); }
  std::unique_ptr<Form> NeuesFenster() {
    auto f = std::make_unique<Form>(Pfad("tessavo.ini"));
    f->show();
    return f;
  }
  std::string BuchDatei(const char* name, bool mwst = true) {
    Buch b;
    NeuesBuch(b, mwst);
    b.stammdaten.bezeichnung = "Testbuch";
    if (DateiErgebnis e = Save(b, Pfad(name)); !e) qFatal("%s", e.meldung.c_str());
    return Pfad(name);
  }
  static std::string Inhalt(const std::string& pfad) {
    std::string s;
    (void)DateiLesen(pfad, s);  // a missing file reads as empty
    return s;
  }

 private slots:
  void init() {
    antworten_.gefragt.clear();
    antworten_.ergebnisse.clear();
    antworten_.ja = antworten_.sonst = kKnopfAbbrechen;  // when the script is used up
    SetzeAntworter(antworten_.Frage());
  }
  void cleanup() { SetzeAntworter(nullptr); }

  void vatTabFolderEntryAndMenuOnlyWithVat() {
    for (bool mwst : {false, true}) {
      auto f = NeuesFenster();
      f->mitMwst = mwst;
      QVERIFY(f->Dokument().New());
      QCOMPARE(f->Reiter(2)->count(), mwst ? 6 : 5);
      QCOMPARE(f->Aktion("StammMWSTAction")->isVisible(), mwst);
      QCOMPARE(Texte(f->Ordner()).contains("MWST-Sätze"), mwst);
      QVERIFY(f->windowTitle() == "Tessavo - [unbenannt]");
    }
  }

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
    f->Aktion("AuswRubrikblattAction")->trigger();
    QCOMPARE(f->Seiten()->currentIndex(), 1);
    QCOMPARE(f->Reiter(1)->currentIndex(), 2);
    QVERIFY(f->Fenster(Ansicht::Rubrikenblatt) != nullptr);
    QVERIFY(f->findChild<QLabel*>() != nullptr);
  }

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
      f->Dokument().Save();
      QCOMPARE(f->speichernGefragt, 1);
    }
  }

  void failedSaveKeepsTheOldFileAndModified() {
    const std::string pfad = BuchDatei("buch.qlx");
    const std::string vorher = Inhalt(pfad);
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().OpenFile(pfad));
    f->OffenesBuch().stammdaten.bezeichnung = "Kasse 中";
    f->Geaendert();
    antworten_.gefragt.clear();
    QVERIFY(!f->Dokument().Save());
    QVERIFY(f->Dokument().Modified);
    QCOMPARE(Inhalt(pfad), vorher);
    QCOMPARE(antworten_.gefragt.size(), size_t(1));
    QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Fehler);
    QVERIFY(QString::fromStdString(antworten_.gefragt[0].text).contains("buch.qlx"));
  }

  void autosaveDoesNothingWhileUntitled() {
    auto f = NeuesFenster();
    QVERIFY(f->Dokument().New());
    f->Geaendert();
    f->AutosaveTimer().start(1);
    QTest::qWait(50);
    QCOMPARE(f->speichernGefragt, 0);
    QVERIFY(f->Dokument().Modified);
  }

  void recentFilesKeepFourNewestFirstInTheMenu() {
    auto f = NeuesFenster();
    std::vector<std::string> dateien;
    for (const char* name : {"a.qlx", "b.qlx", "c.qlx", "d.qlx", "e.qlx"}) dateien.push_back(BuchDatei(name));
    for (const auto& d : dateien) QVERIFY(f->Dokument().OpenFile(d));
    QVERIFY(f->Dokument().OpenFile(dateien[2]));
    const std::vector<std::string> erwartet{dateien[2], dateien[4], dateien[3], dateien[1]};
    QCOMPARE(f->Dokument().RecentFiles(), erwartet);
    QMenu* datei = f->menuBar()->actions().at(0)->menu();
    QStringList eintraege;
    for (QAction* a : datei->actions())
      if (a->text().startsWith('&') && a->text().at(1).isDigit()) eintraege << a->text();
    QCOMPARE(eintraege.size(), 4);
    QVERIFY(eintraege[0].endsWith("c.qlx"));
  }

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

QTEST_MAIN(MainFormTest)
#include "mainform_test.moc"
