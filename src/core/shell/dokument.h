#pragma once
// The document controller of the main window: the state of the open book's file and the
// flows New, Open, Save, Save as, Close, autosave and the shut-down question. Everything it
// needs from the window reaches it through DokumentUmgebung, so the flows run without a screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/meldung.h"
#include "core/persistence/datmodul.h"

namespace tessavo {

inline constexpr const char* kDefaultFileName = "unbenannt";
inline constexpr int kMaxListVorgabe = 4;
inline constexpr int kMaxListGrenze = 35;

// File dialog filters as "description|pattern".
inline const std::vector<std::string> kOeffnenFilter{
    "QLX-Dateien (*.qlx)|*.qlx",
    "QLX-Sicherheitskopien (*.ql_)|*.ql_",
    "ZRW-Dateien (*.zrw)|*.zrw",
    "Alle Dateien|*.*",
};
inline const std::vector<std::string> kSpeichernFilter{"QLX-Dateien (*.qlx)|*.qlx"};
inline const std::vector<std::string> kKopieFilter{"QLX-Sicherheitskopie (*.ql_)|*.ql_"};
inline constexpr const char* kKopieEndung = ".ql_";

// What the controller needs from the main window.
class DokumentUmgebung {
 public:
  virtual ~DokumentUmgebung() = default;

  // Shows the message; returns the pressed button (MeldungsKnopf), negated when the check
  // box was ticked.
  virtual int Melden(const Meldung& meldung) = 0;
  // File dialogs; nullopt when cancelled. The save dialog proposes `vorschlag`.
  virtual std::optional<std::string> OeffnenDialog(const std::vector<std::string>& filter) = 0;
  virtual std::optional<std::string> SpeichernDialog(const std::vector<std::string>& filter,
                                                     const std::string& vorschlag) = 0;
  virtual bool DateiExistiert(const std::string& pfad) = 0;
  // The open handler: Load(path) into a fresh book; on success (code >= 0) the book UI shows
  // the new book. A load that failed or that the user stopped (abgebrochen) leaves the open
  // book and its UI as they were. An empty message on failure means the user was already
  // told (e.g. a cancelled password).
  virtual LadeErgebnis BuchOeffnen(const std::string& pfad) = 0;
  // Save(path) of the book; the reason of a failure is shown as it is when it names the
  // file, as Save's texts do.
  virtual DateiErgebnis BuchSpeichern(const std::string& pfad) = 0;
  // The read-only flag of the open book.
  virtual bool BuchSchreibgeschuetzt() = 0;
  // Every hosted and floating window writes its view settings into the book.
  virtual void AnsichtenSichern() = 0;
  // The new-book handler (dialog and new book) after the open book was closed; true when a
  // new book was made.
  virtual bool NeuesBuchAnlegen() = 0;
  // The close handler: floating windows, assistant, book UI disable.
  virtual void BuchSchliessen() = 0;
  // Caption, status bar and the enabled state of the save actions follow the document state.
  virtual void TitelAktualisieren() = 0;
  // Remember the directory of a chosen file as "Letzte Dir".
  virtual void LetztesVerzeichnis(const std::string& verzeichnis) = 0;
  // The save dialog of the backup copy: starts in the setting "Kopie"/"Pfad", proposes
  // `vorschlag` and adds `endung` to a name without one; nullopt when cancelled.
  virtual std::optional<std::string> KopieDialog(const std::vector<std::string>& filter, const std::string& endung,
                                                 const std::string& vorschlag) = 0;
  // Remember the directory of a backup copy as "Kopie"/"Pfad".
  virtual void KopieVerzeichnis(const std::string& verzeichnis) = 0;
};

class TFileMenuHandler {
 public:
  explicit TFileMenuHandler(DokumentUmgebung& umgebung);

  // Document state. No book: FileName empty and Untitled.
  std::string FileName;
  bool Modified = false;
  bool Untitled = true;
  bool SaveAsExplicit = false;
  bool SaveCancelled = false;
  bool NoSavePrompt = false;
  bool MustSaveAs = false;
  bool PendingSaveAs = false;
  std::string DefaultFileName = kDefaultFileName;

  bool BuchOffen() const { return !FileName.empty(); }

  // Each flow returns true when it did what was asked.
  // DateiNewAction: the question, Close, then the new-book handler; when that fails or is
  // cancelled no book is open. The year-end closing passes its own handler, which works on
  // the open book, instead.
  bool New();
  bool New(const std::function<bool()>& neuHandler);
  // DateiOpenAction: the question, the open dialog, then as OpenFile.
  bool Open();
  // A recent file, the welcome dialog's last file: the question, then open. A missing file
  // is reported and removed from the recent files.
  bool OpenFile(const std::string& pfad);
  // The command-line argument: opened only when the file exists, silently nothing otherwise.
  bool OpenCommandLine(const std::string& pfad);
  // DateiSaveAction: Save as while untitled.
  bool Save();
  // DateiSaveAsAction, the user's own Save as.
  bool SaveAs();
  // DateiCLoseAction.
  bool Close();
  // DateiSicherKopieAction: the whole book into a file of the user's choice. The document
  // state stays as it is (name, changed mark, untitled, last file), and the windows' view
  // settings are not written first. Nothing while the book is read-only.
  bool Sicherheitskopie();
  // The autosave timer: saves when Modified and not Untitled; true when it saved.
  bool AutoSave();
  // Shut-down: false keeps the program open (Cancel, or a Yes whose save did not happen).
  bool CloseQuery();

  // The caption for this state (see Fenstertitel).
  std::string Caption(std::string_view abk, bool schreibgeschuetzt) const;

  // Recent files, newest first, at most MaxList entries. Reading and writing them to the
  // settings is the window's job.
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  void SetRecentFiles(std::vector<std::string> dateien);
  void AddRecentFile(const std::string& pfad);  // to the top; the one beyond MaxList drops out
  void RemoveRecentFile(const std::string& pfad);
  int MaxList() const { return maxList_; }
  void SetMaxList(int anzahl);  // limited to 0..35

  // The file the open book was read from; saving a read-only book there is refused.
  const std::string& OpenedFrom() const { return openedFrom_; }

 private:
  enum class FrageAntwort { Weiter, Abbruch, NichtGespeichert };
  FrageAntwort SaveChangesQuestion();
  bool OpenHandler(const std::string& pfad);
  // An open that did not happen: the open book stays as it was, with its changes.
  bool BuchBehalten();
  bool SaveAsIntern();
  bool SaveHandler(const std::string& pfad);
  // Tells why `pfad` was not written; false.
  bool SpeicherFehler(const std::string& pfad, const DateiErgebnis& ergebnis);
  void KeinBuch();
  int Fehler(const std::string& text);

  DokumentUmgebung& umgebung_;
  std::vector<std::string> recentFiles_;
  int maxList_ = kMaxListVorgabe;
  std::string openedFrom_;
  bool verworfen_ = false;  // the last question was answered "Nein": Modified was cleared unsaved
};

// The questions after opening a converted file (kKonvertiert) and a backup copy
// (kSicherheitskopie); empty for other results.
std::string NeuSpeichernFrage(std::int32_t ladeErgebnis, const std::string& pfad);

}  // namespace tessavo
