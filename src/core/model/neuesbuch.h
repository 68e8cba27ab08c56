#pragma once

#include <cstdint>

#include "core/model/buch.h"

namespace tessavo {

// Resets the book to an empty book with or without VAT. The read-only flag and the last
// file stay as they are.
void NeuesBuch(Buch& buch, bool mwstAktiv);

// The VAT system categories of kind `art` (kArtEinnahme: "Mehrwertsteuer", "USt. vom
// Finanzamt"; kArtAusgabe: "Vorsteuer", "USt. an Finanzamt") as a new VAT book has them,
// inserted at `position` of Konten. Returns the id of the first, the VAT link of that kind
// (0 when Konten had no free id).
std::int32_t MwstSystemRubrikenAnlegen(Buch& buch, std::int32_t art, int position);

// Rebuilds the two input-completion lists from Buchungen.
void EingabelistenAufbauen(Buch& buch);
// Builds the lists now when they are still to be built; what every reader calls first.
void EingabelistenBereitstellen(Buch& buch);

}  // namespace tessavo
