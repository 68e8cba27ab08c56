#pragma once
// What the first-steps assistant after a new book shows, without a window.

#include "core/model/buch.h"

namespace tessavo {

struct AssistentSicht {
  bool mwstZeile = false;            // "&Mehrwertsteuersätze" with its hint
  bool beispielkontenrahmen = false;  // "&Beispielkontenrahmen verwenden" and its note
};

// The sample chart is offered while the chart for the book's kind exists (`rahmenDa`) and
// Konten holds nothing but what a new book of that kind brings: nothing without VAT, only the
// system VAT categories with VAT.
AssistentSicht AssistentSichtbarkeit(const Buch& buch, bool rahmenDa);

}  // namespace tessavo
