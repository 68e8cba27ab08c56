#pragma once
// The user's order of the lists that are shown as stored (templates, filters): the move
// buttons move an entry one place within its collection.

#include "core/model/buchungen.h"

namespace tessavo {

// Moves the entry one place up (richtung -1) or down (+1); returns its new position, the old
// one when it cannot move. The entry keeps its number.
int EintragVerschieben(Buchungen& liste, int position, int richtung);

}  // namespace tessavo
