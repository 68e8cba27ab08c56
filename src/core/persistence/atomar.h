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

  // Creates the temporary file beside `pfad`.
  DateiErgebnis Oeffnen(const std::string& pfad);
  // Appends bytes; errors are collected and reported by Abschliessen.
  void Schreiben(std::string_view bytes);
  // Flushes, syncs and renames over the target.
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

}  // namespace tessavo
