#pragma once
// The three pages of the main window, their tabs and the hosted windows on them.

#include <vector>

#include "core/shell/ansichten.h"

namespace tessavo::ui {

struct Unterfenster {
  Ansicht ansicht;
  const char* knopf;    // group button; nullptr on a tab with a single window
  const char* zusatz;   // added to the tab's heading
  const char* erzeugt;  // title-band text while it is created the first time; may be nullptr
};

struct Reiter {
  const char* titel;
  const char* ueberschrift;
  std::vector<Unterfenster> fenster;
  bool nurMitMwst = false;
};

struct Seite {
  const char* titel;
  std::vector<Reiter> reiter;
};

const std::vector<Seite>& Seitentabelle();

// Where an action leads: page, tab and sub-window (-1 keeps the selected one; tab -1 shows
// the page's active tab).
struct Ziel {
  int seite = -1;
  int reiter = -1;
  int unterfenster = -1;
};
// The target of a show action, or seite -1 when the action shows no window.
Ziel ZielVon(const char* aktion);

}  // namespace tessavo::ui
