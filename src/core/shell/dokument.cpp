/*
 * Implements the File menu commands (New, Open, Save, Save as, Close, backup copy) and the
 * recent-files list, all acting on the book through DokumentUmgebung. The flags Modified,
 * Untitled, MustSaveAs, PendingSaveAs, NoSavePrompt and verworfen_ are shared by every command. A
 * command first runs SaveChangesQuestion, then the environment's dialog and load or save, then
 * updates FileName and the flags and refreshes the title. BuchBehalten undoes a "No" answer when a
 * command ends without replacing the book, and KeinBuch resets the state after Close.
 */
#include "core/shell/dokument.h"

#include <algorithm>
#include <utility>

#include "core/shell/fenstertitel.h"

namespace tessavo {

namespace {

// For example, "/a/b.qlx" gives "/a", "/b.qlx" gives "/", and a bare name gives empty.
std::string Verzeichnis(const std::string& pfad) {
  auto pos = pfad.rfind('/');
  if (pos == std::string::npos) return {};
  return pos == 0 ? "/" : pfad.substr(0, pos);
}

std::string Dateiname(const std::string& pfad) {
  auto pos = pfad.rfind('/');
  return pos == std::string::npos ? pfad : pfad.substr(pos + 1);
}

}  // namespace

// Only converted files and backup copies get a question; any other load result gives an empty
// text.
std::string NeuSpeichernFrage(std::int32_t ladeErgebnis, const std::string& pfad) {
  const std::string frage = "Soll die Datei sofort unter einem neuen Namen gespeichert werden?";
  if (ladeErgebnis == kKonvertiert) {
    return pfad + "\r\r" + "Die Datei " + " " + "stammt aus einer älteren ZRW-Version. " + "\r" +
           "Die Verwendung der neuen Datei in ZRW-Versionen 3 oder 4 ist nicht möglich!" + "\r\r" +
           frage;
  }
  if (ladeErgebnis == kSicherheitskopie) {
    return pfad + "\r\r" + "Die Datei " + " " + "ist eine Sicherheitskopie." + "\r\r" + frage;
  }
  return {};
}

TFileMenuHandler::TFileMenuHandler(DokumentUmgebung& umgebung) : umgebung_(umgebung) {}

int TFileMenuHandler::Fehler(const std::string& text) {
  Meldung m;
  m.art = MeldungsArt::Fehler;
  m.text = text;
  m.knoepfe = kKnopfOk;
  return umgebung_.Melden(m);
}

TFileMenuHandler::FrageAntwort TFileMenuHandler::SaveChangesQuestion() {
  // Both flags are reset on each question, so results from an earlier command do not carry over.
  SaveCancelled = false;
  verworfen_ = false;
  // An unchanged book, or one marked NoSavePrompt (set from the read-only state), goes on without
  // asking.
  if (!Modified || NoSavePrompt) return FrageAntwort::Weiter;
  Meldung m;
  m.art = MeldungsArt::Warnung;
  m.titel = "Änderungen speichern";
  m.text = "Datei " + FileName + " wurde verändert. Soll die Datei gespeichert werden?";
  m.knoepfe = kKnopfJa | kKnopfNein | kKnopfAbbrechen;
  switch (GedrueckterKnopf(umgebung_.Melden(m))) {
    case kKnopfJa:
      // A failed or cancelled save leaves the changes unsaved: the command must not drop them.
      return Save() ? FrageAntwort::Weiter : FrageAntwort::NichtGespeichert;
    case kKnopfNein:
      // Modified is cleared now so a later Close does not ask again; verworfen_ lets BuchBehalten
      // restore it if this book stays.
      Modified = false;
      verworfen_ = true;
      return FrageAntwort::Weiter;
    default:
      return FrageAntwort::Abbruch;
  }
}

bool TFileMenuHandler::New() {
  return New([this] {
    // The open book is closed before the choice; its Close asks again only when the book is
    // still changed (a Yes whose save did not happen). Cancelling the choice leaves no book.
    if (BuchOffen() && !Close()) return false;
    return umgebung_.NeuesBuchAnlegen();
  });
}

bool TFileMenuHandler::New(const std::function<bool()>& neuHandler) {
  // An unsaved answer goes on: the handler's own Close asks again.
  if (SaveChangesQuestion() == FrageAntwort::Abbruch) return false;
  // The document state changes only after the handler made the new book; a false return leaves
  // FileName and the flags as they were.
  if (!neuHandler()) return false;
  FileName = DefaultFileName;
  Untitled = true;
  Modified = false;
  MustSaveAs = false;
  PendingSaveAs = false;
  NoSavePrompt = umgebung_.BuchSchreibgeschuetzt();
  openedFrom_.clear();
  umgebung_.TitelAktualisieren();
  return true;
}

bool TFileMenuHandler::Open() {
  if (SaveChangesQuestion() != FrageAntwort::Weiter) return false;
  std::optional<std::string> pfad = umgebung_.OeffnenDialog(kOeffnenFilter);
  // A cancelled dialog keeps the current book, restoring Modified if "No" was answered.
  if (!pfad) return BuchBehalten();
  umgebung_.LetztesVerzeichnis(Verzeichnis(*pfad));
  // A missing file is also dropped from the recent list so it is not offered again.
  if (!umgebung_.DateiExistiert(*pfad)) {
    Fehler("Datei " + *pfad + " nicht gefunden.");
    RemoveRecentFile(*pfad);
    return BuchBehalten();
  }
  return OpenHandler(*pfad);
}

bool TFileMenuHandler::OpenFile(const std::string& pfad) {
  if (SaveChangesQuestion() != FrageAntwort::Weiter) return false;
  if (!umgebung_.DateiExistiert(pfad)) {
    Fehler("Datei " + pfad + " nicht gefunden.");
    RemoveRecentFile(pfad);
    return BuchBehalten();
  }
  return OpenHandler(pfad);
}

bool TFileMenuHandler::OpenCommandLine(const std::string& pfad) {
  // Unlike OpenFile, an empty or missing path fails without a message.
  if (pfad.empty() || !umgebung_.DateiExistiert(pfad)) return false;
  return OpenFile(pfad);
}

bool TFileMenuHandler::OpenHandler(const std::string& pfad) {
  LadeErgebnis ergebnis = umgebung_.BuchOeffnen(pfad);
  // Stopped by the user or unreadable: the open book stays, and so does its state.
  if (ergebnis.abgebrochen) return BuchBehalten();
  // Codes below kGeladen are failures; converted files and backup copies pass this check and are
  // loaded.
  if (ergebnis.code < kGeladen) {
    if (!ergebnis.meldung.empty()) Fehler(ergebnis.meldung);
    return BuchBehalten();
  }
  MustSaveAs = false;
  PendingSaveAs = false;
  if (ergebnis.code == kKonvertiert || ergebnis.code == kSicherheitskopie) {
    MustSaveAs = true;
    Meldung m;
    m.art = MeldungsArt::Information;
    m.text = NeuSpeichernFrage(ergebnis.code, pfad);
    m.knoepfe = kKnopfJa | kKnopfNein;
    if (GedrueckterKnopf(umgebung_.Melden(m)) == kKnopfJa) PendingSaveAs = true;
  }
  FileName = pfad;
  Modified = false;
  NoSavePrompt = umgebung_.BuchSchreibgeschuetzt();
  openedFrom_ = pfad;
  // A book that must get a new name becomes untitled and stays out of the recent list, while
  // openedFrom_ still holds its source.
  if (MustSaveAs) {
    FileName = DefaultFileName;
    Untitled = true;
  } else {
    AddRecentFile(pfad);
    Untitled = false;
  }
  umgebung_.TitelAktualisieren();
  if (const std::string hinweis = LadeHinweis(ergebnis); !hinweis.empty()) {
    Meldung m;
    m.art = MeldungsArt::Information;
    m.text = hinweis;
    m.knoepfe = kKnopfOk;
    umgebung_.Melden(m);
  }
  // The save as runs after the title and the load hint are shown; Save goes to SaveAsIntern
  // because Untitled is set.
  if (MustSaveAs && PendingSaveAs) {
    PendingSaveAs = false;
    Save();
  }
  return true;
}

bool TFileMenuHandler::Save() {
  if (!BuchOffen()) return false;
  if (Untitled) return SaveAsIntern();
  bool ok = SaveHandler(FileName);
  if (ok) {
    Modified = false;
    Untitled = false;
    NoSavePrompt = umgebung_.BuchSchreibgeschuetzt();
  }
  umgebung_.TitelAktualisieren();
  return ok;
}

bool TFileMenuHandler::SaveAs() {
  if (!BuchOffen()) return false;
  SaveAsExplicit = true;
  bool ok = SaveAsIntern();
  SaveAsExplicit = false;
  return ok;
}

bool TFileMenuHandler::SaveAsIntern() {
  // "unbenannt" is no file; a book opened from a backup copy keeps that copy as its origin.
  if (!Untitled) openedFrom_ = FileName;
  std::optional<std::string> ziel = umgebung_.SpeichernDialog(kSpeichernFilter, FileName);
  if (!ziel) {
    // Only an implicit save as, from Save of an untitled book, marks SaveCancelled; an explicit
    // Save as just returns false.
    if (!SaveAsExplicit) SaveCancelled = true;
    return false;
  }
  umgebung_.LetztesVerzeichnis(Verzeichnis(*ziel));
  bool ok = SaveHandler(*ziel);
  if (ok) {
    Modified = false;
    FileName = *ziel;
    Untitled = false;
    NoSavePrompt = umgebung_.BuchSchreibgeschuetzt();
    AddRecentFile(*ziel);
  }
  umgebung_.TitelAktualisieren();
  return ok;
}

bool TFileMenuHandler::SaveHandler(const std::string& pfad) {
  // Runs before every write, including one refused below.
  umgebung_.AnsichtenSichern();
  // A read-only book may be saved elsewhere, but not over the file it was opened from.
  if (umgebung_.BuchSchreibgeschuetzt() && pfad == openedFrom_) {
    DateiErgebnis verweigert = DateiErgebnis::Fehler(kSchreibgeschuetztMeldung);
    verweigert.schreibgeschuetzt = true;
    return SpeicherFehler(pfad, verweigert);
  }
  const DateiErgebnis gespeichert = umgebung_.BuchSpeichern(pfad);
  return gespeichert || SpeicherFehler(pfad, gespeichert);
}

bool TFileMenuHandler::SpeicherFehler(const std::string& pfad, const DateiErgebnis& gespeichert) {
  // A read-only book's own file and a write-protected file are refused alike.
  if (gespeichert.schreibgeschuetzt) {
    Meldung m;
    m.art = MeldungsArt::Bestaetigung;
    m.text = kSchreibgeschuetztMeldung;
    m.knoepfe = kKnopfOk;
    umgebung_.Melden(m);
    return false;
  }
  const std::string& fehler = gespeichert.meldung;
  std::string text = "Datei " + pfad + " konnte nicht gespeichert werden.";
  if (!fehler.empty()) {
    // A message that already names the file replaces the generic text; otherwise it is appended on
    // a new line.
    text = fehler.find(Dateiname(pfad)) != std::string::npos ? fehler : text + "\r" + fehler;
  }
  Fehler(text);
  return false;
}

bool TFileMenuHandler::Close() {
  if (SaveChangesQuestion() != FrageAntwort::Weiter) return false;
  umgebung_.BuchSchliessen();
  KeinBuch();
  return true;
}

bool TFileMenuHandler::Sicherheitskopie() {
  if (!BuchOffen() || umgebung_.BuchSchreibgeschuetzt()) return false;
  // The suggestion is the file name without its extension, e.g. "/d/kasse.qlx" gives "kasse". A
  // name like ".qlx" keeps its dot because punkt > 0 fails.
  std::string vorschlag = Untitled ? DefaultFileName : Dateiname(FileName);
  if (const auto punkt = vorschlag.rfind('.'); !Untitled && punkt != std::string::npos && punkt > 0)
    vorschlag.resize(punkt);
  const std::optional<std::string> ziel = umgebung_.KopieDialog(kKopieFilter, kKopieEndung, vorschlag);
  if (!ziel) return false;
  // Save itself leaves the document state alone: the last file follows only a ".qlx".
  const DateiErgebnis gespeichert = umgebung_.BuchSpeichern(*ziel);
  if (!gespeichert) return SpeicherFehler(*ziel, gespeichert);
  // Only a successful copy updates the copy directory; FileName, Modified and the recent list stay
  // untouched.
  umgebung_.KopieVerzeichnis(Verzeichnis(*ziel));
  return true;
}

bool TFileMenuHandler::BuchBehalten() {
  // "Nein" was said to drop the changes for the book about to come; they are still in this one.
  if (verworfen_) Modified = true;
  verworfen_ = false;
  umgebung_.TitelAktualisieren();
  return false;
}

void TFileMenuHandler::KeinBuch() {
  FileName.clear();
  Modified = false;
  Untitled = true;
  MustSaveAs = false;
  PendingSaveAs = false;
  openedFrom_.clear();
  umgebung_.TitelAktualisieren();
}

bool TFileMenuHandler::AutoSave() {
  // Untitled books are not auto-saved, since Save would open the Save as dialog.
  if (!Modified || Untitled || !BuchOffen()) return false;
  return Save();
}

bool TFileMenuHandler::CloseQuery() { return SaveChangesQuestion() == FrageAntwort::Weiter; }

std::string TFileMenuHandler::Caption(std::string_view abk, bool schreibgeschuetzt) const {
  return Fenstertitel(abk, FileName, Untitled, schreibgeschuetzt);
}

void TFileMenuHandler::SetRecentFiles(std::vector<std::string> dateien) {
  recentFiles_.clear();
  for (std::string& d : dateien) {
    // Empty entries and duplicates are dropped, keeping the first occurrence; the list is then cut
    // to maxList_.
    if (d.empty() || std::find(recentFiles_.begin(), recentFiles_.end(), d) != recentFiles_.end())
      continue;
    recentFiles_.push_back(std::move(d));
  }
  if (recentFiles_.size() > static_cast<std::size_t>(maxList_)) recentFiles_.resize(maxList_);
}

void TFileMenuHandler::AddRecentFile(const std::string& pfad) {
  if (pfad.empty()) return;
  // Removing first moves an existing entry to the front instead of duplicating it; entries beyond
  // maxList_ fall off the end.
  RemoveRecentFile(pfad);
  recentFiles_.insert(recentFiles_.begin(), pfad);
  if (recentFiles_.size() > static_cast<std::size_t>(maxList_)) recentFiles_.resize(maxList_);
}

void TFileMenuHandler::RemoveRecentFile(const std::string& pfad) {
  recentFiles_.erase(std::remove(recentFiles_.begin(), recentFiles_.end(), pfad), recentFiles_.end());
}

void TFileMenuHandler::SetMaxList(int anzahl) {
  // The limit lies in 0..kMaxListGrenze, and 0 empties the list.
  maxList_ = std::clamp(anzahl, 0, kMaxListGrenze);
  if (recentFiles_.size() > static_cast<std::size_t>(maxList_)) recentFiles_.resize(maxList_);
}

}  // namespace tessavo
