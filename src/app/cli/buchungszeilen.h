#pragma once
// What the commands that print booking-list rows share (journal, suchen): the column keys,
// the --sort reader and the rows as text, CSV or JSON with the status line "n von m".

#include <optional>
#include <string>

#include "app/cli/gemeinsam.h"
#include "core/bookings/f_buchungliste.h"

namespace tessavo::cli {

// Keys of the booking list's columns in CSV, JSON and --sort.
extern const char* const kBuchungsSpaltenSchluessel[kJournalSpalten];

struct Sortierung {
  int spalte = kSpalteNummer;
  int richtung = kAufsteigend;
};
// --sort SPALTE[:auf|ab] (direction "auf" when none is given); an empty text gives `vorgabe`.
// nullopt after the message.
std::optional<Sortierung> SortLesen(const std::string& text, Sortierung vorgabe);

// The list's rows in its order: a text table with the captions and the status line after it,
// or CSV / JSON with the status line on stderr.
void BuchungszeilenAusgeben(const Buch& buch, const Buchungsliste& liste, Format format);

}  // namespace tessavo::cli
