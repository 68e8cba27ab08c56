#pragma once
// Messages that core hands to the window layer. Core never shows anything: it describes the
// message and, where it needs an answer, asks through a `MeldungsFrage` that the message seam
// of the windows (or a test) provides.

#include <functional>
#include <string>

namespace tessavo {

enum class MeldungsArt { Information, Warnung, Fehler, Bestaetigung, Eigene };

// Buttons as flags, results as the pressed button.
enum MeldungsKnopf : int {
  kKnopfJa = 1,
  kKnopfNein = 2,
  kKnopfOk = 4,
  kKnopfAbbrechen = 8,
};

inline constexpr const char* kNichtMehrAnzeigen = "&Diese Meldung nicht mehr anzeigen";

struct Meldung {
  MeldungsArt art = MeldungsArt::Information;
  std::string text;       // "\r" marks a line break
  int knoepfe = kKnopfOk;  // MeldungsKnopf flags
  std::string titel;      // caption; empty = the caption of the kind
  std::string pruefText;  // check box under the message; empty = none
};

// Shows the message and returns the pressed button (MeldungsKnopf), negated when the check
// box was ticked, as CheckMessageDlg does.
using MeldungsFrage = std::function<int(const Meldung&)>;

// The pressed button of a CheckMessageDlg result, and whether its check box was ticked.
inline int GedrueckterKnopf(int ergebnis) { return ergebnis < 0 ? -ergebnis : ergebnis; }
inline bool HakenGesetzt(int ergebnis) { return ergebnis < 0; }

}  // namespace tessavo
