/*
 * Drives the file-menu controller TFileMenuHandler through FakeFenster, a DokumentUmgebung that
 * answers questions and file dialogs from scripted queues and records each call in protokoll. Each
 * test queues answers before the command it checks and calls Vergessen after setup, so the records
 * show only that command's questions and calls. Covers save-changes questions, read-only and
 * write-protected books, backups and converted files, autosave, backup copies, the year-end
 * command and the recent-file list. Also tests the window title, path shortening, lower-case
 * folding and stale-view marks.
 */
#include "core/shell/dokument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "core/shell/abschluss.h"
#include "core/shell/ansichten.h"
#include "core/shell/fenstertitel.h"

namespace tessavo {
namespace {

// The main window as the controller sees it: scripted answers, recorded questions and calls.
class FakeFenster : public DokumentUmgebung {
 public:
  // One entry is taken, front first, for each question in the order the questions come. An empty
  // queue records a failure and answers Cancel.
  std::deque<int> antworten;  // buttons pressed at questions (messages with OK only need none)
  // Each dialog takes one entry. nullopt stands for the user cancelling that dialog, and an empty
  // queue counts as an unexpected dialog.
  std::deque<std::optional<std::string>> oeffnenWahl, speichernWahl, kopieWahl;
  // Paths that DateiExistiert reports as present. The tests expect a path missing here to be
  // reported as not found without any load being recorded.
  std::set<std::string> dateien;
  std::map<std::string, LadeErgebnis> ladeErgebnis;  // default: loaded
  std::string speicherFehler;                        // not empty: saving fails
  bool dateiSchreibgeschuetzt = false;               // the file system refuses the target
  // Read-only state returned by BuchSchreibgeschuetzt. A successful BuchSpeichern clears it.
  bool schreibgeschuetzt = false;
  // Result of NeuesBuchAnlegen. false acts like a cancelled new-book dialog.
  bool neuGelingt = true;

  std::vector<Meldung> meldungen;
  std::vector<std::string> protokoll;  // calls in order
  std::string letzteDir, kopieDir;

  // Every message is recorded. OK-only messages return OK without using a scripted answer, so only
  // real questions consume antworten.
  int Melden(const Meldung& m) override {
    meldungen.push_back(m);
    if (m.knoepfe == kKnopfOk) return kKnopfOk;
    if (antworten.empty()) {
      ADD_FAILURE() << "unexpected question: " << m.text;
      return kKnopfAbbrechen;
    }
    int a = antworten.front();
    antworten.pop_front();
    return a;
  }
  // Each call also checks that the controller passes the open filter.
  std::optional<std::string> OeffnenDialog(const std::vector<std::string>& filter) override {
    EXPECT_EQ(filter, kOeffnenFilter);
    protokoll.push_back("oeffnen-dialog");
    return Naechste(oeffnenWahl);
  }
  std::optional<std::string> SpeichernDialog(const std::vector<std::string>& filter,
                                             const std::string& vorschlag) override {
    EXPECT_EQ(filter, kSpeichernFilter);
    // The proposed name goes into protokoll, so tests can see what the dialog suggested, for
    // example "speichern-dialog unbenannt".
    protokoll.push_back("speichern-dialog " + vorschlag);
    return Naechste(speichernWahl);
  }
  bool DateiExistiert(const std::string& pfad) override { return dateien.count(pfad) > 0; }
  LadeErgebnis BuchOeffnen(const std::string& pfad) override {
    protokoll.push_back("laden " + pfad);
    auto it = ladeErgebnis.find(pfad);
    // A path with no scripted result loads successfully with an empty message.
    return it == ladeErgebnis.end() ? LadeErgebnis{kGeladen, ""} : it->second;
  }
  // speicherFehler wins over write protection. The write-protect result carries the
  // schreibgeschuetzt flag, so the controller can tell a refusal from other failures.
  DateiErgebnis BuchSpeichern(const std::string& pfad) override {
    protokoll.push_back("speichern " + pfad);
    if (!speicherFehler.empty()) return DateiErgebnis::Fehler(speicherFehler);
    if (dateiSchreibgeschuetzt) {
      DateiErgebnis e = DateiErgebnis::Fehler(kSchreibgeschuetztMeldung);
      e.schreibgeschuetzt = true;
      return e;
    }
    // This clearing is why a book becomes writable after a Save as to another file.
    schreibgeschuetzt = false;  // as Save does
    return {};
  }
  bool BuchSchreibgeschuetzt() override { return schreibgeschuetzt; }
  void AnsichtenSichern() override { protokoll.push_back("ansichten"); }
  bool NeuesBuchAnlegen() override {
    protokoll.push_back("neu");
    return neuGelingt;
  }
  void BuchSchliessen() override { protokoll.push_back("schliessen"); }
  void TitelAktualisieren() override {}
  void LetztesVerzeichnis(const std::string& v) override { letzteDir = v; }
  std::optional<std::string> KopieDialog(const std::vector<std::string>& filter, const std::string& endung,
                                         const std::string& vorschlag) override {
    // The backup-copy dialog must get exactly this single filter and its extension.
    EXPECT_EQ(filter, std::vector<std::string>{"QLX-Sicherheitskopie (*.ql_)|*.ql_"});
    EXPECT_EQ(endung, ".ql_");
    protokoll.push_back("kopie-dialog " + vorschlag);
    return Naechste(kopieWahl);
  }
  void KopieVerzeichnis(const std::string& v) override { kopieDir = v; }

  std::vector<std::string> Texte() const {
    std::vector<std::string> t;
    for (const Meldung& m : meldungen) t.push_back(m.text);
    return t;
  }
  // Clears only what was recorded. Queued answers, dateien, load results and the error settings
  // are kept.
  void Vergessen() {
    meldungen.clear();
    protokoll.clear();
  }

 private:
  // Pops the next scripted choice. An empty queue is a test failure and behaves like Cancel.
  static std::optional<std::string> Naechste(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    auto w = q.front();
    q.pop_front();
    return w;
  }
};

const std::string kBuch = "/daten/buch.qlx";
// The extension of the backup copy, which the load results in the backup tests are scripted for.
const std::string kKopie = "/daten/buch.ql_";
const std::string kNeu = "/daten/neu.qlx";

// Expected text of the save-changes question for a book path.
std::string Frage(const std::string& name) {
  return "Datei " + name + " wurde verändert. Soll die Datei gespeichert werden?";
}

class Dokument : public ::testing::Test {
 protected:
  // All three paths exist for the fixture's handler, so only tests with their own FakeFenster see
  // missing files.
  Dokument() { fenster.dateien = {kBuch, kKopie, kNeu}; }

  // A book with a file, changed, and nothing recorded yet.
  void GeaendertesBuch(bool schreibgeschuetzt = false) {
    fenster.schreibgeschuetzt = schreibgeschuetzt;
    ASSERT_TRUE(h.OpenFile(kBuch));
    h.Modified = true;
    fenster.Vergessen();
  }
  void GeaendertesNeuesBuch() {
    ASSERT_TRUE(h.New());
    h.Modified = true;
    fenster.Vergessen();
  }

  FakeFenster fenster;
  // Must be declared after fenster: members are built in declaration order, and the handler takes
  // the environment at construction.
  TFileMenuHandler h{fenster};
};

struct OeffnenWeg {
  const char* name;
  bool mitDialog;
};
// Every open test runs once through the Open dialog and once through OpenFile with a path.
const OeffnenWeg kWege[] = {{"dialog", true}, {"path", false}};

// For the dialog route, the path is queued as the dialog's answer before Open is called.
bool Oeffnen(TFileMenuHandler& h, FakeFenster& f, const OeffnenWeg& weg, const std::string& pfad) {
  if (!weg.mitDialog) return h.OpenFile(pfad);
  f.oeffnenWahl.push_back(pfad);
  return h.Open();
}

TEST_F(Dokument, BackupOrConvertedFileAnsweredYesIsSavedAtOnceThroughTheSaveDialog) {
  // Both load results that mark the file as something to be saved under a new name at once.
  for (std::int32_t code : {kSicherheitskopie, kKonvertiert}) {
    for (const OeffnenWeg& weg : kWege) {
      SCOPED_TRACE(std::string(weg.name) + " result " + std::to_string(code));
      FakeFenster f;
      f.dateien = {kKopie};
      f.ladeErgebnis[kKopie] = {code, ""};
      // Yes to the question and kNeu in the save dialog: the copy is saved straight away under the
      // new name.
      f.antworten = {kKnopfJa};
      f.speichernWahl = {kNeu};
      TFileMenuHandler d(f);

      ASSERT_TRUE(Oeffnen(d, f, weg, kKopie));
      ASSERT_EQ(f.meldungen.size(), 1u);
      EXPECT_EQ(f.meldungen[0].art, MeldungsArt::Information);
      EXPECT_EQ(f.meldungen[0].knoepfe, kKnopfJa | kKnopfNein);
      EXPECT_EQ(f.meldungen[0].text, NeuSpeichernFrage(code, kKopie));
      EXPECT_EQ(f.protokoll.back(), "speichern " + kNeu);
      // The dialog proposed "unbenannt", so the loaded copy had already lost its own name before
      // the save.
      EXPECT_NE(std::find(f.protokoll.begin(), f.protokoll.end(), "speichern-dialog unbenannt"),
                f.protokoll.end());
      EXPECT_EQ(d.FileName, kNeu);
      EXPECT_FALSE(d.Untitled);
      EXPECT_FALSE(d.Modified);
      EXPECT_EQ(d.RecentFiles(), std::vector<std::string>{kNeu});  // the copy is never listed
    }
  }
}

TEST_F(Dokument, BackupOrConvertedFileAnsweredNoStaysUntitledAndTheNextSaveAsksForAName) {
  for (std::int32_t code : {kSicherheitskopie, kKonvertiert}) {
    for (const OeffnenWeg& weg : kWege) {
      SCOPED_TRACE(std::string(weg.name) + " result " + std::to_string(code));
      FakeFenster f;
      f.dateien = {kKopie};
      f.ladeErgebnis[kKopie] = {code, ""};
      f.antworten = {kKnopfNein};
      TFileMenuHandler d(f);

      // Answering No leaves the loaded copy untitled, with MustSaveAs set and nothing added to the
      // recent list.
      ASSERT_TRUE(Oeffnen(d, f, weg, kKopie));
      EXPECT_EQ(d.FileName, "unbenannt");
      EXPECT_TRUE(d.Untitled);
      EXPECT_TRUE(d.MustSaveAs);
      EXPECT_TRUE(d.RecentFiles().empty());
      EXPECT_EQ(d.Caption("", false), "Tessavo - [unbenannt]");
      EXPECT_EQ(f.protokoll.back(), "laden " + kKopie);

      // Because MustSaveAs is set, a plain Save opens the save dialog and takes the chosen name.
      f.speichernWahl = {kNeu};
      EXPECT_TRUE(d.Save());
      EXPECT_EQ(f.protokoll.back(), "speichern " + kNeu);
      EXPECT_EQ(d.FileName, kNeu);
    }
  }
}

TEST(DokumentTexte, QuestionsAfterOpeningABackupOrAConvertedFile) {
  EXPECT_EQ(NeuSpeichernFrage(kSicherheitskopie, "/d/a.ql_"),
            "/d/a.ql_\r\rDie Datei  ist eine Sicherheitskopie.\r\r"
            "Soll die Datei sofort unter einem neuen Namen gespeichert werden?");
  EXPECT_EQ(NeuSpeichernFrage(kKonvertiert, "/d/a.zrw"),
            "/d/a.zrw\r\rDie Datei  stammt aus einer älteren ZRW-Version. \r"
            "Die Verwendung der neuen Datei in ZRW-Versionen 3 oder 4 ist nicht möglich!\r\r"
            "Soll die Datei sofort unter einem neuen Namen gespeichert werden?");
  // An ordinary load gives no question at all, shown by the empty text.
  EXPECT_EQ(NeuSpeichernFrage(kGeladen, "/d/a.qlx"), "");
}

// Every command that would drop a changed book must ask first with Yes, No and Cancel. weiter is
// the command's result and gespeichert whether kBuch was written.
TEST_F(Dokument, SaveChangesQuestionYesNoCancelBeforeEachCommand) {
  enum Befehl { OeffnenPfad, OeffnenDialog, Schliessen, Neu, Beenden };
  struct Fall {
    Befehl befehl;
    int antwort;
    bool weiter;
    bool gespeichert;
  };
  const Fall faelle[] = {
      {OeffnenPfad, kKnopfJa, true, true},    {OeffnenPfad, kKnopfNein, true, false},
      {OeffnenPfad, kKnopfAbbrechen, false, false},
      {OeffnenDialog, kKnopfJa, true, true},  {OeffnenDialog, kKnopfNein, true, false},
      {OeffnenDialog, kKnopfAbbrechen, false, false},
      {Schliessen, kKnopfJa, true, true},     {Schliessen, -kKnopfNein, true, false},
      {Schliessen, kKnopfAbbrechen, false, false},
      {Neu, kKnopfJa, true, true},            {Neu, kKnopfNein, true, false},
      {Neu, kKnopfAbbrechen, false, false},
      {Beenden, kKnopfJa, true, true},        {Beenden, kKnopfNein, true, false},
      {Beenden, kKnopfAbbrechen, false, false},
  };
  // A new fake and handler for each case, so queued answers and records never carry over.
  for (const Fall& f : faelle) {
    SCOPED_TRACE("command " + std::to_string(f.befehl) + " answer " + std::to_string(f.antwort));
    FakeFenster w;
    w.dateien = {kBuch, kNeu};
    TFileMenuHandler d(w);
    ASSERT_TRUE(d.OpenFile(kBuch));
    d.Modified = true;
    w.Vergessen();
    w.antworten = {f.antwort};

    bool ok = false;
    switch (f.befehl) {
      case OeffnenPfad: ok = d.OpenFile(kNeu); break;
      case OeffnenDialog:
        // The open dialog is queued only when the command goes on. After Cancel no dialog may
        // open, or Naechste reports a failure.
        if (f.weiter) w.oeffnenWahl = {kNeu};
        ok = d.Open();
        break;
      case Schliessen: ok = d.Close(); break;
      case Neu: ok = d.New(); break;
      case Beenden: ok = d.CloseQuery(); break;
    }
    ASSERT_FALSE(w.meldungen.empty());
    EXPECT_EQ(w.meldungen[0].text, Frage(kBuch));
    EXPECT_EQ(w.meldungen[0].titel, "Änderungen speichern");
    EXPECT_EQ(w.meldungen[0].art, MeldungsArt::Warnung);
    EXPECT_EQ(w.meldungen[0].knoepfe, kKnopfJa | kKnopfNein | kKnopfAbbrechen);
    EXPECT_EQ(ok, f.weiter);
    // Saving is detected by the write of kBuch appearing in protokoll.
    bool gespeichert = std::find(w.protokoll.begin(), w.protokoll.end(), "speichern " + kBuch) !=
                       w.protokoll.end();
    EXPECT_EQ(gespeichert, f.gespeichert);
    // Cancel must leave no call at all, the same file name and the change mark.
    if (!f.weiter) {
      EXPECT_EQ(w.protokoll, std::vector<std::string>{});
      EXPECT_EQ(d.FileName, kBuch);
      EXPECT_TRUE(d.Modified);
    }
  }
}

// For an untitled changed book, Yes leads to the save dialog, and cancelling it stops OpenFile,
// Close and CloseQuery, each returning false.
TEST_F(Dokument, CancelledSaveDialogAfterYesAbandonsOpenCloseAndShutDownButNotNew) {
  GeaendertesNeuesBuch();
  // Three commands, each asking once and each opening one save dialog that is cancelled.
  fenster.antworten = {kKnopfJa, kKnopfJa, kKnopfJa};
  fenster.speichernWahl = {std::nullopt, std::nullopt, std::nullopt};

  EXPECT_FALSE(h.OpenFile(kBuch));
  EXPECT_TRUE(h.SaveCancelled);
  EXPECT_FALSE(h.Close());
  EXPECT_FALSE(h.CloseQuery());
  EXPECT_EQ(h.FileName, "unbenannt");
  EXPECT_TRUE(h.Modified);
  EXPECT_EQ(fenster.protokoll,
            (std::vector<std::string>{"speichern-dialog unbenannt", "speichern-dialog unbenannt",
                                      "speichern-dialog unbenannt"}));

  // New goes on to its handler, whose Close asks again: cancelled there too, the book stays.
  fenster.Vergessen();
  // Two answers and two dialogs: New asks once itself, then its handler's Close asks again.
  fenster.antworten = {kKnopfJa, kKnopfJa};
  fenster.speichernWahl = {std::nullopt, std::nullopt};
  EXPECT_FALSE(h.New());
  EXPECT_EQ(fenster.protokoll,
            (std::vector<std::string>{"speichern-dialog unbenannt", "speichern-dialog unbenannt"}));
  EXPECT_EQ(h.FileName, "unbenannt");
  EXPECT_TRUE(h.Modified);

  // Answered "Nein" the second time, the book is closed and the new one made.
  fenster.Vergessen();
  // Yes with a cancelled dialog, then No at the handler's Close: one dialog, then the close, then
  // the new book.
  fenster.antworten = {kKnopfJa, kKnopfNein};
  fenster.speichernWahl = {std::nullopt};
  EXPECT_TRUE(h.New());
  EXPECT_EQ(fenster.protokoll, (std::vector<std::string>{"speichern-dialog unbenannt", "schliessen", "neu"}));
}

// Cancelling a Save as the user chose is not a cancelled command. SaveCancelled and SaveAsExplicit
// both stay false and the change mark stays.
TEST_F(Dokument, CancellingTheUsersOwnSaveAsIsNoCancelledCommand) {
  GeaendertesNeuesBuch();
  fenster.speichernWahl = {std::nullopt};
  EXPECT_FALSE(h.SaveAs());
  EXPECT_FALSE(h.SaveCancelled);
  EXPECT_FALSE(h.SaveAsExplicit);
  EXPECT_TRUE(h.Modified);
}

// Opening while BuchSchreibgeschuetzt is true sets NoSavePrompt, so Close closes at once without a
// question.
TEST_F(Dokument, NoSaveChangesQuestionForAReadOnlyBook) {
  GeaendertesBuch(/*schreibgeschuetzt=*/true);
  EXPECT_TRUE(h.NoSavePrompt);
  EXPECT_EQ(h.Caption("", true), "Tessavo - [/daten/buch.qlx] (Schreibgeschützt)");
  EXPECT_TRUE(h.Close());
  EXPECT_TRUE(fenster.meldungen.empty());
  EXPECT_EQ(fenster.protokoll, std::vector<std::string>{"schliessen"});
  EXPECT_FALSE(h.BuchOffen());
}

// AutoSave, Save and a Save as to the book's own file each show the same OK-only confirmation and
// write nothing to kBuch.
TEST_F(Dokument, ReadOnlyBookIsNeverWrittenToItsOwnFile) {
  const std::string refusal = "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.";
  GeaendertesBuch(/*schreibgeschuetzt=*/true);

  EXPECT_FALSE(h.AutoSave());
  EXPECT_FALSE(h.Save());
  // Choosing the same path in the dialog is still refused.
  fenster.speichernWahl = {kBuch};
  EXPECT_FALSE(h.SaveAs());
  EXPECT_EQ(fenster.Texte(), (std::vector<std::string>{refusal, refusal, refusal}));
  EXPECT_EQ(fenster.meldungen[0].art, MeldungsArt::Bestaetigung);
  EXPECT_EQ(fenster.meldungen[0].knoepfe, kKnopfOk);
  EXPECT_TRUE(h.Modified);
  for (const std::string& p : fenster.protokoll) EXPECT_NE(p, "speichern " + kBuch);

  // Another file is allowed, and the book is writable afterwards.
  fenster.Vergessen();
  fenster.speichernWahl = {kNeu};
  EXPECT_TRUE(h.SaveAs());
  // The dialog proposes the current path, then the view settings are saved, then the book is
  // written.
  EXPECT_EQ(fenster.protokoll,
            (std::vector<std::string>{"speichern-dialog /daten/buch.qlx", "ansichten",
                                      "speichern " + kNeu}));
  // After writing to another file the book is no longer read-only, and NoSavePrompt is cleared
  // with it.
  EXPECT_FALSE(h.NoSavePrompt);
  EXPECT_EQ(h.FileName, kNeu);
}

// A refusal flagged by the file system gets the same confirmation text as a read-only book, not a
// plain error.
TEST_F(Dokument, AWriteProtectedFileIsRefusedLikeAReadOnlyBook) {
  GeaendertesBuch();
  fenster.dateiSchreibgeschuetzt = true;
  EXPECT_FALSE(h.Save());
  ASSERT_EQ(fenster.meldungen.size(), 1u);
  EXPECT_EQ(fenster.meldungen[0].text, "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
  EXPECT_EQ(fenster.meldungen[0].art, MeldungsArt::Bestaetigung);
  EXPECT_TRUE(h.Modified);

  fenster.Vergessen();
  fenster.dateiSchreibgeschuetzt = false;
  fenster.speichernWahl = {kNeu};
  EXPECT_TRUE(h.SaveAs());
  EXPECT_EQ(h.FileName, kNeu);
  EXPECT_FALSE(h.Modified);
}

// A backup opened read-only and answered Yes: choosing the copy itself in the save dialog is
// refused, and the book stays untitled.
TEST_F(Dokument, ReadOnlyBackupCopyCannotBeSavedOverTheCopy) {
  fenster.schreibgeschuetzt = true;
  fenster.ladeErgebnis[kKopie] = {kSicherheitskopie, ""};
  fenster.antworten = {kKnopfJa};
  fenster.speichernWahl = {kKopie};
  ASSERT_TRUE(h.OpenFile(kKopie));
  EXPECT_EQ(fenster.Texte().back(), "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
  EXPECT_TRUE(h.Untitled);
}

// AutoSave writes only when a book is open, has a file and is changed, and it never asks anything.
TEST_F(Dokument, AutosaveSavesOnlyAChangedBookWithAFile) {
  struct Fall {
    const char* name;
    bool neu;
    bool geaendert;
    bool speichert;
  };
  const Fall faelle[] = {
      {"changed untitled", true, true, false},
      {"changed with file", false, true, true},
      {"unchanged with file", false, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    FakeFenster w;
    w.dateien = {kBuch};
    TFileMenuHandler d(w);
    ASSERT_TRUE(f.neu ? d.New() : d.OpenFile(kBuch));
    d.Modified = f.geaendert;
    w.Vergessen();
    EXPECT_EQ(d.AutoSave(), f.speichert);
    const std::vector<std::string> erwartet =
        f.speichert ? std::vector<std::string>{"ansichten", "speichern " + kBuch} : std::vector<std::string>{};
    EXPECT_EQ(w.protokoll, erwartet);
    // Only a successful save clears the change mark.
    EXPECT_EQ(d.Modified, f.geaendert && !f.speichert);
    EXPECT_TRUE(w.meldungen.empty());
  }
  // Without an open book, a manually set change mark still leads to no save and no call.
  FakeFenster w;
  TFileMenuHandler keinBuch(w);
  keinBuch.Modified = true;
  EXPECT_FALSE(keinBuch.AutoSave());
  EXPECT_TRUE(w.protokoll.empty());
}

// A save error that already names the file is shown unchanged as an error message, and the book
// stays changed.
TEST_F(Dokument, FailedSaveKeepsModifiedShowsTheErrorAndKeepsTheCommandWaiting) {
  GeaendertesBuch();
  fenster.speicherFehler = "Die Datei „/daten/buch.qlx“ kann nicht angelegt werden: Keine Berechtigung.";
  EXPECT_FALSE(h.Save());
  EXPECT_TRUE(h.Modified);
  ASSERT_EQ(fenster.meldungen.size(), 1u);
  EXPECT_EQ(fenster.meldungen[0].art, MeldungsArt::Fehler);
  EXPECT_EQ(fenster.meldungen[0].text, fenster.speicherFehler);

  // A reason that does not name the file gets the file in front.
  fenster.Vergessen();
  fenster.speicherFehler = "Datenträger voll";
  fenster.antworten = {kKnopfJa};
  // Yes at Close with a failing save stops the Close and keeps the book open and changed.
  EXPECT_FALSE(h.Close());
  EXPECT_EQ(fenster.Texte(),
            (std::vector<std::string>{Frage(kBuch),
                                      "Datei /daten/buch.qlx konnte nicht gespeichert werden.\r"
                                      "Datenträger voll"}));
  EXPECT_TRUE(h.BuchOffen());
  EXPECT_TRUE(h.Modified);
}

// The missing path is reported for both open routes and removed from the recent list.
TEST_F(Dokument, MissingFileIsReportedAndLeavesTheRecentFiles) {
  const std::string weg = "/daten/weg.qlx";
  h.SetRecentFiles({kNeu, weg, kBuch});
  ASSERT_TRUE(h.OpenFile(kBuch));
  fenster.Vergessen();

  EXPECT_FALSE(h.OpenFile(weg));
  fenster.oeffnenWahl = {"/daten/auch-weg.qlx"};
  EXPECT_FALSE(h.Open());
  EXPECT_EQ(fenster.Texte(), (std::vector<std::string>{"Datei /daten/weg.qlx nicht gefunden.",
                                                       "Datei /daten/auch-weg.qlx nicht gefunden."}));
  EXPECT_EQ(fenster.meldungen[0].art, MeldungsArt::Fehler);
  // Trace: {kNeu, weg, kBuch}, then opening kBuch moves it to the top, giving {kBuch, kNeu, weg},
  // then weg is removed, leaving {kBuch, kNeu}.
  EXPECT_EQ(h.RecentFiles(), (std::vector<std::string>{kBuch, kNeu}));
  EXPECT_EQ(h.FileName, kBuch);  // nothing else changed
  // No load is recorded for either missing path: existence is checked first.
  EXPECT_EQ(fenster.protokoll, std::vector<std::string>{"oeffnen-dialog"});
  EXPECT_EQ(fenster.letzteDir, "/daten");
}

// A command-line path that does not exist is refused without any message.
TEST_F(Dokument, CommandLineOpensOnlyAnExistingFileAndSilently) {
  EXPECT_FALSE(h.OpenCommandLine("/daten/weg.qlx"));
  EXPECT_TRUE(fenster.meldungen.empty());
  EXPECT_TRUE(h.OpenCommandLine(kBuch));
  EXPECT_EQ(h.FileName, kBuch);
}

// A failed open keeps the book that was open, even after No to the save question. Only the reason
// is shown: the load's message, nothing when it is empty, or the not-found text.
TEST_F(Dokument, AFailedOpenSaysWhyAndKeepsTheOpenBookWithItsChanges) {
  const std::string weg = "/daten/weg.qlx";
  struct Fall {
    const char* name;
    std::string pfad;
    const char* ladeMeldung;  // the load fails with it
    std::vector<std::string> texte;
  };
  const Fall faelle[] = {
      {"unreadable", kBuch, "Die Datei „buch.qlx“ ist keine Buchdatei.",
       {"Die Datei „buch.qlx“ ist keine Buchdatei."}},
      {"password cancelled: its dialog already said so", kBuch, "", {}},
      {"missing", weg, nullptr, {"Datei /daten/weg.qlx nicht gefunden."}},
  };
  for (const Fall& f : faelle) {
    for (const OeffnenWeg& weg : kWege) {
      SCOPED_TRACE(std::string(weg.name) + " " + f.name);
      FakeFenster w;
      w.dateien = {kBuch, kNeu};
      // nullptr leaves the load unscripted. The missing case fails because weg is not in dateien.
      if (f.ladeMeldung) w.ladeErgebnis[kBuch] = {kNichtGeladen, f.ladeMeldung};
      TFileMenuHandler d(w);
      ASSERT_TRUE(d.OpenFile(kNeu));
      d.Modified = true;
      w.antworten = {kKnopfNein};  // the changes are not to be saved
      w.Vergessen();

      EXPECT_FALSE(Oeffnen(d, w, weg, f.pfad));
      std::vector<std::string> texte{Frage(kNeu)};
      texte.insert(texte.end(), f.texte.begin(), f.texte.end());
      EXPECT_EQ(w.Texte(), texte);
      // No close is recorded, so the old book is only given up once the new one has loaded.
      EXPECT_EQ(std::count(w.protokoll.begin(), w.protokoll.end(), "schliessen"), 0);
      EXPECT_TRUE(d.BuchOffen());
      EXPECT_EQ(d.FileName, kNeu);
      EXPECT_FALSE(d.Untitled);
      EXPECT_EQ(d.OpenedFrom(), kNeu);
      EXPECT_TRUE(d.Modified);  // its changes are still in it: the next command asks again
      EXPECT_EQ(d.RecentFiles(), std::vector<std::string>{kNeu});
      EXPECT_EQ(d.Caption("", false), "Tessavo - [/daten/neu.qlx]");
    }
  }
}

// A load result whose third field is true counts as stopped: its text is not shown, and the
// untitled backup state, including MustSaveAs and OpenedFrom, stays as it was.
TEST_F(Dokument, StoppedLoadLeavesTheOpenBookAndItsStateAsTheyWere) {
  for (const OeffnenWeg& weg : kWege) {
    SCOPED_TRACE(weg.name);
    FakeFenster w;
    w.dateien = {kBuch, kKopie};
    w.ladeErgebnis[kKopie] = {kSicherheitskopie, ""};
    w.ladeErgebnis[kBuch] = {kNichtGeladen, "Das Laden der Datei „buch.qlx“ wurde abgebrochen.", true};
    // This No answers the backup question while kKopie is opened, so the copy stays untitled.
    w.antworten = {kKnopfNein};
    TFileMenuHandler d(w);
    ASSERT_TRUE(d.OpenFile(kKopie));  // a backup copy left untitled: it must still be saved as
    d.Modified = true;
    // With NoSavePrompt set no save-changes question comes, so the empty meldungen show that the
    // stop itself reports nothing.
    d.NoSavePrompt = true;
    w.Vergessen();

    EXPECT_FALSE(Oeffnen(d, w, weg, kBuch));
    EXPECT_TRUE(w.meldungen.empty());
    EXPECT_EQ(d.FileName, "unbenannt");
    EXPECT_TRUE(d.Untitled);
    EXPECT_TRUE(d.MustSaveAs);
    EXPECT_TRUE(d.Modified);
    EXPECT_EQ(d.OpenedFrom(), kKopie);
    EXPECT_TRUE(d.RecentFiles().empty());
  }
}

// The view settings are stored before every write of the book.
TEST_F(Dokument, ViewSettingsAreWrittenBeforeEverySave) {
  GeaendertesBuch();
  ASSERT_TRUE(h.Save());
  EXPECT_EQ(fenster.protokoll, (std::vector<std::string>{"ansichten", "speichern " + kBuch}));
  EXPECT_FALSE(h.Modified);
}

TEST_F(Dokument, SaveAsTakesTheNewNameAndRemembersItsDirectory) {
  GeaendertesBuch();
  fenster.speichernWahl = {"/woanders/kopie.qlx"};
  ASSERT_TRUE(h.SaveAs());
  EXPECT_EQ(fenster.protokoll,
            (std::vector<std::string>{"speichern-dialog " + kBuch, "ansichten",
                                      "speichern /woanders/kopie.qlx"}));
  EXPECT_EQ(h.FileName, "/woanders/kopie.qlx");
  EXPECT_FALSE(h.Modified);
  EXPECT_EQ(h.RecentFiles().front(), "/woanders/kopie.qlx");
  // The directory of the chosen path becomes the last-used directory.
  EXPECT_EQ(fenster.letzteDir, "/woanders");
}

TEST_F(Dokument, NewAndCloseSetTheDocumentState) {
  GeaendertesBuch();
  fenster.antworten = {kKnopfNein};
  ASSERT_TRUE(h.New());
  EXPECT_EQ(h.FileName, "unbenannt");
  EXPECT_TRUE(h.Untitled);
  EXPECT_FALSE(h.Modified);

  // The open book is closed before the new-book dialog: cancelling that leaves no book.
  fenster.neuGelingt = false;
  h.Modified = true;
  fenster.antworten = {kKnopfNein};
  fenster.Vergessen();
  EXPECT_FALSE(h.New());
  EXPECT_EQ(fenster.protokoll, (std::vector<std::string>{"schliessen", "neu"}));
  EXPECT_FALSE(h.BuchOffen());
  EXPECT_TRUE(h.Untitled);
  EXPECT_FALSE(h.Modified);
  EXPECT_EQ(h.Caption("", false), "Tessavo");

  // Without an open book nothing is closed first.
  fenster.neuGelingt = true;
  fenster.Vergessen();
  ASSERT_TRUE(h.New());
  EXPECT_EQ(fenster.protokoll, std::vector<std::string>{"neu"});
  EXPECT_EQ(h.FileName, "unbenannt");

  ASSERT_TRUE(h.Close());
  EXPECT_FALSE(h.BuchOffen());
  EXPECT_TRUE(h.Untitled);
  EXPECT_FALSE(h.Modified);
  EXPECT_FALSE(h.Save());  // no book, nothing to save

  // The year-end closing brings its own handler.
  bool abschluss = false;
  EXPECT_TRUE(h.New([&] { return abschluss = true; }));
  EXPECT_TRUE(abschluss);
  EXPECT_EQ(h.FileName, "unbenannt");
}

// A backup copy writes the book to a chosen path but changes none of the name, title, change mark,
// untitled state or recent list.
TEST_F(Dokument, BackupCopyWritesTheBookAndLeavesTheDocumentAsItWas) {
  struct Zustand {
    std::string name, caption;
    bool modified, untitled;
    std::vector<std::string> zuletzt;
    bool operator==(const Zustand&) const = default;
  };
  // Snapshot of everything a backup copy must leave unchanged, compared before and after.
  auto zustand = [&] { return Zustand{h.FileName, h.Caption("abk", false), h.Modified, h.Untitled, h.RecentFiles()}; };

  // Untitled and changed: proposed as "unbenannt"; no view settings are written first.
  GeaendertesNeuesBuch();
  Zustand vorher = zustand();
  fenster.kopieWahl = {"/sicher/unbenannt.ql_"};
  EXPECT_TRUE(h.Sicherheitskopie());
  EXPECT_EQ(fenster.protokoll, (std::vector<std::string>{"kopie-dialog unbenannt", "speichern /sicher/unbenannt.ql_"}));
  EXPECT_TRUE(zustand() == vorher);
  EXPECT_EQ(fenster.kopieDir, "/sicher");
  // The copy's directory is kept in kopieDir. The last-used directory for books is not touched.
  EXPECT_EQ(fenster.letzteDir, "");
  EXPECT_TRUE(fenster.meldungen.empty());

  // A book with a file proposes its name without directory and extension.
  h.Modified = false;
  GeaendertesBuch();
  vorher = zustand();
  // The first dialog is cancelled. The second picks a path whose write then fails.
  fenster.kopieWahl = {std::nullopt, "/sicher/alt/buch.ql_"};
  EXPECT_FALSE(h.Sicherheitskopie());  // cancelled: nothing
  fenster.speicherFehler = "Datenträger voll";
  EXPECT_FALSE(h.Sicherheitskopie());
  EXPECT_EQ(fenster.protokoll, (std::vector<std::string>{"kopie-dialog buch", "kopie-dialog buch",
                                                         "speichern /sicher/alt/buch.ql_"}));
  // The failed copy gets the file-in-front form, because the reason does not name the file.
  EXPECT_EQ(fenster.Texte(), std::vector<std::string>{"Datei /sicher/alt/buch.ql_ konnte nicht gespeichert werden.\rDatenträger voll"});
  EXPECT_EQ(fenster.kopieDir, "/sicher");  // only a written copy moves it
  EXPECT_TRUE(zustand() == vorher);

  // Read-only: nothing at all.
  fenster.speicherFehler.clear();
  // Cleared again, so the read-only reopen does not ask to save the changed book.
  h.Modified = false;
  GeaendertesBuch(true);
  // A read-only book gets no backup dialog and no message.
  EXPECT_FALSE(h.Sicherheitskopie());
  EXPECT_TRUE(fenster.protokoll.empty());
  EXPECT_TRUE(fenster.meldungen.empty());
}

// The year-end command: the book is saved first (asking), then the dialog chooses between
// the continuation, the plain New and nothing.
TEST_F(Dokument, YearEndSavesFirstThenRunsTheContinuationOrThePlainNew) {
  const std::string frage = kAbschlussSpeichernFrage;
  struct Fall {
    const char* was;
    bool unbenannt, geaendert;
    std::vector<int> antworten;
    std::vector<std::optional<std::string>> speichernWahl;
    std::optional<AbschlussWahl> wahl;  // nullopt: the dialog cancelled
    std::vector<std::string> fragen, protokoll;
    bool dialog, neu, fortgesetzt;
  };
  // alle sets every flag, so the continuation must receive all of them. keine selects no
  // carry-over, which takes the plain New.
  AbschlussWahl alle, keine;
  alle.flags.fill(true);
  keine.art = UebernahmeArt::Keine;
  const Fall faelle[] = {
      {"saved and unchanged: straight to the dialog", false, false, {}, {}, alle, {}, {}, true, true, true},
      {"changed, Yes saves", false, true, {kKnopfJa}, {}, alle, {frage}, {"ansichten", "speichern " + kBuch}, true,
       true, true},
      {"changed, No stops", false, true, {kKnopfNein}, {}, alle, {frage}, {}, false, false, false},
      {"untitled, Yes runs Save as", true, true, {kKnopfJa}, {kNeu}, alle, {frage},
       {"speichern-dialog unbenannt", "ansichten", "speichern " + kNeu}, true, true, true},
      {"untitled, the file dialog cancelled stops", true, true, {kKnopfJa}, {std::nullopt}, alle, {frage},
       {"speichern-dialog unbenannt"}, false, false, false},
      {"untitled, No stops", true, false, {kKnopfNein}, {}, alle, {frage}, {}, false, false, false},
      {"Keine Übernahme is the plain New: the book is closed first", false, false, {}, {}, keine, {},
       {"schliessen", "neu"}, true, true, false},
      {"dialog cancelled", false, false, {}, {}, std::nullopt, {}, {}, true, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Reset so that reopening for the case asks no save-changes question.
    h.Modified = false;
    if (f.unbenannt) {
      ASSERT_TRUE(h.New());
    } else {
      ASSERT_TRUE(h.OpenFile(kBuch));
    }
    h.Modified = f.geaendert;
    const std::string vorher = h.FileName;
    fenster.Vergessen();
    fenster.antworten.assign(f.antworten.begin(), f.antworten.end());
    fenster.speichernWahl.assign(f.speichernWahl.begin(), f.speichernWahl.end());
    int dialoge = 0;
    std::optional<Uebernahme> fortgesetzt;
    // Takes the handler, a message function, the year-end dialog and the continuation, which gets
    // the dialog's flags.
    const bool neu = AbschlussUndNeuanfang(
        h, [&](const Meldung& m) { return fenster.Melden(m); },
        [&] {
          ++dialoge;
          return f.wahl;
        },
        [&](const Uebernahme& flags) {
          fortgesetzt = flags;
          return true;
        });
    EXPECT_EQ(neu, f.neu);
    EXPECT_EQ(fenster.Texte(), f.fragen);
    // Every year-end question offers only Yes and No.
    for (const Meldung& m : fenster.meldungen) EXPECT_EQ(m.knoepfe, kKnopfJa | kKnopfNein);
    EXPECT_EQ(fenster.protokoll, f.protokoll);
    EXPECT_EQ(fortgesetzt.has_value(), f.fortgesetzt);
    if (fortgesetzt) {
      EXPECT_EQ(*fortgesetzt, f.wahl->flags);
    }
    EXPECT_EQ(dialoge, f.dialog ? 1 : 0);
    if (f.neu) {
      EXPECT_EQ(h.FileName, "unbenannt");
      EXPECT_TRUE(h.Untitled);
      EXPECT_FALSE(h.Modified);
    } else if (f.fragen.empty() || f.antworten.front() == kKnopfNein) {
      EXPECT_EQ(h.FileName, vorher);
      EXPECT_EQ(h.Modified, f.geaendert);
    }
  }
}

// Five files are opened, and the list keeps only the four newest, newest first.
TEST_F(Dokument, RecentFilesKeepTheNewestFourAndMoveAReopenedFileToTheTop) {
  std::vector<std::string> pfade;
  for (int i = 1; i <= 5; ++i) {
    pfade.push_back("/daten/b" + std::to_string(i) + ".qlx");
    fenster.dateien.insert(pfade.back());
    ASSERT_TRUE(h.OpenFile(pfade.back()));
  }
  EXPECT_EQ(h.RecentFiles(), (std::vector<std::string>{pfade[4], pfade[3], pfade[2], pfade[1]}));
  ASSERT_TRUE(h.OpenFile(pfade[2]));
  // Reopening b3 moves it from third place to the top, and the others keep their order.
  EXPECT_EQ(h.RecentFiles(), (std::vector<std::string>{pfade[2], pfade[4], pfade[3], pfade[1]}));
}

TEST_F(Dokument, MaxListIsLimitedAndCutsTheList) {
  // 36 is over the limit and is clamped to 35.
  h.SetMaxList(36);
  EXPECT_EQ(h.MaxList(), 35);
  // Duplicates and empty entries are dropped, and the first occurrence keeps its place.
  h.SetRecentFiles({"/a", "/b", "/a", "/c", ""});
  EXPECT_EQ(h.RecentFiles(), (std::vector<std::string>{"/a", "/b", "/c"}));
  // Lowering the limit cuts the list from the end.
  h.SetMaxList(2);
  EXPECT_EQ(h.RecentFiles(), (std::vector<std::string>{"/a", "/b"}));
  h.RemoveRecentFile("/a");
  EXPECT_EQ(h.RecentFiles(), std::vector<std::string>{"/b"});
}

// The abbreviation is cut to ten characters, counting characters and not bytes. File names are
// lower-cased and shortened. The read-only suffix appears only for a book with a file.
TEST(Fenstertitel, CaptionOfEachDocumentState) {
  struct Fall {
    const char* abk;
    const char* fileName;
    bool untitled;
    bool schreibgeschuetzt;
    const char* titel;
  };
  const Fall faelle[] = {
      {"", "", true, false, "Tessavo"},
      {"Verein", "", true, false, "Tessavo - Verein"},
      {"ABCDEFGHIJ", "", true, false, "Tessavo - ABCDEFGHIJ"},
      {"ABCDEFGHIJKL", "", true, false, "Tessavo - ABCDEFGHIJ"},  // " - " + abk at most 13
      {"ÄÖÜäöüßÄÖÜXY", "", true, false, "Tessavo - ÄÖÜäöüßÄÖÜ"},
      {"", "unbenannt", true, false, "Tessavo - [unbenannt]"},
      {"", "unbenannt", true, true, "Tessavo - [unbenannt]"},
      {"Fa", "/Daten/Buch.QLX", false, false, "Tessavo - Fa - [/daten/buch.qlx]"},
      {"", "/Daten/Buch.qlx", false, true, "Tessavo - [/daten/buch.qlx] (Schreibgeschützt)"},
      {"", "/home/Jürge/Bücher/Ärzte/2024.qlx", false, false,
       "Tessavo - [/home/jürge/.../2024.qlx]"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Fenstertitel(f.abk, f.fileName, f.untitled, f.schreibgeschuetzt), f.titel)
        << f.abk << " " << f.fileName;
  }
}

// Paths longer than 24 characters keep as many leading parts as fit, then ".../" and the file
// name.
TEST(Fenstertitel, LongPathsKeepLeadingPartsThenDotsAndTheFileName) {
  struct Fall {
    const char* pfad;
    const char* kurz;
  };
  const Fall faelle[] = {
      {"/home/anna/buch.qlx", "/home/anna/buch.qlx"},
      {"/home/anna/daten/b1.qlx", "/home/anna/daten/b1.qlx"},       // 23
      {"/home/anna/daten/b12.qlx", "/home/anna/daten/b12.qlx"},     // exactly 24
      {"/home/anna/daten/b123.qlx", "/home/anna/.../b123.qlx"},     // 25 → 23
      {"/home/anna/xyzw/abcde.qlx", "/home/anna/.../abcde.qlx"},    // 25 → exactly 24
      {"/home/jürge/zweite/büch.qlx", "/home/jürge/.../büch.qlx"},  // characters, not bytes
      {"/ab/dateiname-20-zeichen", "/ab/dateiname-20-zeichen"},
      {"/abc/dateiname-20-zeichen", ".../dateiname-20-zeichen"},    // not even "/" fits
      // A file name too long for 24 is never cut: the user must still recognise the file.
      {"/a/sehr-langer-dateiname-2024.qlx", ".../sehr-langer-dateiname-2024.qlx"},
      {"ein-sehr-langer-dateiname-ohne-pfad.qlx", "ein-sehr-langer-dateiname-ohne-pfad.qlx"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(PfadKuerzen(f.pfad), f.kurz) << f.pfad;
}

// Upper-case ASCII and Latin letters are folded to lower case. Other characters are kept, and byte
// sequences that are not valid UTF-8 are copied unchanged.
TEST(Fenstertitel, LowerCaseFoldsAsciiAndTheLatinLetters) {
  EXPECT_EQ(Kleinschreibung("ÄÖÜ ÀÉÞ Ž Š Œ Ÿ ABC/Z"), "äöü àéþ ž š œ ÿ abc/z");
  EXPECT_EQ(Kleinschreibung("× ß € 中 äöü"), "× ß € 中 äöü");
  EXPECT_EQ(Kleinschreibung("A\xC3"), "a\xC3");          // cut sequence kept
  EXPECT_EQ(Kleinschreibung("\xC1\x81"), "\xC1\x81");    // overlong "A" kept
}

// Abholen returns the mark and clears it, while Veraltet only reads it. Marks are set singly or as
// a list.
TEST(Ansicht, StaleMarkIsTakenOnceWhenShown) {
  VeralteteAnsichten v;
  v.Markieren({Ansicht::Gvr, Ansicht::MwstSaetze});
  v.Markieren(Ansicht::Kontenplan);
  EXPECT_TRUE(v.Abholen(Ansicht::Gvr));
  EXPECT_FALSE(v.Abholen(Ansicht::Gvr));
  EXPECT_TRUE(v.Veraltet(Ansicht::MwstSaetze));
  EXPECT_TRUE(v.Veraltet(Ansicht::Kontenplan));
  EXPECT_FALSE(v.Veraltet(Ansicht::Buchungsliste));
}

// After an import the evaluation and search windows are stale, while master data such as accounts,
// templates, filters and VAT rates are not.
TEST(Ansicht, ImportMarksTheEvaluationsButNotTheMasterData) {
  VeralteteAnsichten v;
  v.MarkierenNachImport();
  for (Ansicht a : {Ansicht::Suchen, Ansicht::Gvr, Ansicht::Kostenstellenblatt, Ansicht::RubrikKostenstelle})
    EXPECT_TRUE(v.Veraltet(a)) << static_cast<int>(a);
  for (Ansicht a : {Ansicht::Kontenplan, Ansicht::Vorlagen, Ansicht::Filter, Ansicht::MwstSaetze})
    EXPECT_FALSE(v.Veraltet(a)) << static_cast<int>(a);
}

TEST(Ansicht, AccountChangeMarksEveryWindowButItsOwnAndTheFilters) {
  // The chart of accounts and the reconciliation both edit accounts; each rebuilds itself.
  for (Ansicht von : {Ansicht::Kontenplan, Ansicht::Kontostand}) {
    VeralteteAnsichten v;
    v.MarkierenNachKontenAenderung(von);
    // Every index below kAnsichtAnzahl is cast to an Ansicht, so each window is checked.
    for (std::size_t i = 0; i < kAnsichtAnzahl; ++i) {
      const auto a = static_cast<Ansicht>(i);
      EXPECT_EQ(v.Veraltet(a), a != von && a != Ansicht::Filter) << static_cast<int>(von) << " " << i;
    }
  }
}

}  // namespace
}  // namespace tessavo
