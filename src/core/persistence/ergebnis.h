#pragma once
// What a file operation gives back: done, or the message that tells the user why not.
// Loading a book has its own result with a code (LadeErgebnis); everything else that reads
// or writes a file returns this.

#include <string>
#include <utility>

namespace tessavo {

struct [[nodiscard]] DateiErgebnis {
  bool ok = true;
  std::string meldung;             // German, for the user; empty when ok
  bool schreibgeschuetzt = false;  // the target is write-protected and was left alone

  explicit operator bool() const { return ok; }
  static DateiErgebnis Fehler(std::string meldung) { return {false, std::move(meldung)}; }
};

inline constexpr const char* kSchreibgeschuetztMeldung =
    "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.";

}  // namespace tessavo
