#pragma once
// Saving never loses the previous file: everything is written to a temporary file beside
// the target, flushed to disk and then renamed over the target. On any error the target
// is untouched and the temporary file is removed.

#include <cstdio>
#include <string>
#include <string_view>

#include "core/persistence/ergebnis.h"

namespace tessavo {

class AtomareDatei {
 public:
  AtomareDatei() = default;
  AtomareDatei(const AtomareDatei&) = delete;
  AtomareDatei& operator=(const AtomareDatei&) = delete;
  ~AtomareDatei();  // discards the temporary file unless Abschliessen succeeded

  // Creates the temporary file beside `pfad`, with the rights of the file it replaces. A
  // write-protected `pfad` is refused (schreibgeschuetzt) and left alone.
  DateiErgebnis Oeffnen(const std::string& pfad);
  // Appends bytes; errors are collected and reported by Abschliessen.
  void Schreiben(std::string_view bytes);
  // Flushes, syncs and renames over the target; then removes temporary files of the same
  // target that saves killed more than a few minutes ago left behind.
  DateiErgebnis Abschliessen();

 private:
  void Verwerfen();
  std::string ziel_, temp_;
  std::FILE* datei_ = nullptr;
  int fehlerNr_ = 0;
};

// One-shot form for small files (the settings file).
DateiErgebnis DateiAtomarSchreiben(const std::string& pfad, std::string_view inhalt);

// Whole file into memory.
DateiErgebnis DateiLesen(const std::string& pfad, std::string& inhalt);

// A file read in place through a read-only mapping, without a copy; where a file cannot be
// mapped it is read into memory. A reader that goes through it front to back gives up the
// pages behind it (Freigeben), so a large file never sits in memory whole.
class GeleseneDatei {
 public:
  GeleseneDatei() = default;
  GeleseneDatei(const GeleseneDatei&) = delete;
  GeleseneDatei& operator=(const GeleseneDatei&) = delete;
  ~GeleseneDatei();

  DateiErgebnis Oeffnen(const std::string& pfad);
  std::string_view Inhalt() const { return inhalt_; }
  // The bytes before `bis` are not read again.
  void Freigeben(std::size_t bis);

 private:
  void* abbild_ = nullptr;
  std::size_t groesse_ = 0;
  std::size_t freigegeben_ = 0;
  std::string kopie_;
  std::string_view inhalt_;
};

}  // namespace tessavo
