#pragma once

#include "core/model/buch.h"

namespace tessavo {

// Resets the book to an empty book with or without VAT. The read-only flag and the last
// file stay as they are.
void NeuesBuch(Buch& buch, bool mwstAktiv);

// Rebuilds the two input-completion lists from Buchungen.
void EingabelistenAufbauen(Buch& buch);
// Builds the lists now when they are still to be built; what every reader calls first.
void EingabelistenBereitstellen(Buch& buch);

}  // namespace tessavo
