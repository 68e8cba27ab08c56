#pragma once
// Deleting bookings and planned bookings with their switchable confirmation. The question
// goes through the message seam; a ticked "&Diese Meldung nicht mehr anzeigen" switches the
// setting "Warnung" (section "Meldungen") off.

#include <string>
#include <string_view>

#include "core/model/buch.h"
#include "core/model/meldung.h"

namespace tessavo {

// The confirmation as the window shows it.
Meldung LoeschBestaetigung(std::string text);

// Each removes the record with that number and returns true, or returns false when the user
// declines or there is no such record. `warnung` is the setting "Warnung".
bool BuchungLoeschen(Buch& buch, std::string_view nummer, bool& warnung, const MeldungsFrage& frage);
bool TerminbuchungLoeschen(Buch& buch, std::string_view nummer, bool fragen, bool& warnung,
                           const MeldungsFrage& frage);
bool RgmBuchungLoeschen(Buch& buch, std::string_view nummer, const std::string& name, bool fragen,
                        bool& warnung, const MeldungsFrage& frage);

// Removes the entry at `position` after a plain Yes/No question that is always asked (no check
// box), as the filter and template windows ask it. False when declined or there is no entry.
bool EintragLoeschen(Buchungen& liste, int position, std::string text, const MeldungsFrage& frage);

}  // namespace tessavo
