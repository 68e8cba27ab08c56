#pragma once
// Saving never loses the previous file: everything is written to a temporary file beside
// the target, flushed to disk and then renamed over the target. On any error the target
// is untouched and the temporary file is removed.

#include <cstdio>
#include <string>
#include <string_view>

namespace tessavo {

class AtomareDatei {
 public:
  AtomareDatei() = default;
  AtomareDatei(const AtomareDatei&) = delete;
  AtomareDatei& operator=(const AtomareDatei&) = delete;
  ~AtomareDatei();  // discards the temporary file unless Abschliessen succeeded

  // Creates the temporary file beside `pfad`. False with a message on error.
  bool Oeffnen(const std::string& pfad, std::string& fehler);
  // Appends bytes; errors are collected and reported by Abschliessen.
  void Schreiben(std::string_view bytes);
  // Flushes, syncs and renames over the target. False with a message on any error.
  bool Abschliessen(std::string& fehler);

 private:
  void Verwerfen();
  std::string ziel_, temp_;
  std::FILE* datei_ = nullptr;
  int fehlerNr_ = 0;
};

// One-shot form for small files (the settings file).
bool DateiAtomarSchreiben(const std::string& pfad, std::string_view inhalt, std::string& fehler);

// Whole file into memory. False with a message when it cannot be read.
bool DateiLesen(const std::string& pfad, std::string& inhalt, std::string& fehler);

}  // namespace tessavo
