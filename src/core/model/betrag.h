#pragma once
// Amount texts: normalisation, currency conversion, reading display texts, sort keys, and
// turning the sign of stored expenses.
//
// Reading a number, locale-independent: optional blanks, an optional "-" or "+", decimal
// digits with at most one decimal point, optional blanks; at least one digit. No exponent,
// no thousands separator. The Betrag functions first turn the first "," into the decimal
// point, so "12,3" and "12.3" both read as 12.3, while "1.234,5" is not a number. An empty
// (or all-blank) text reads as 0.
//
// Every function that reads a number returns nullopt for a text that is not a number; the
// caller reports it, nothing silently becomes 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/neu.h"

namespace tessavo {

// Looks at the first 20 characters only; rounds ties to even; the sign comes from a leading
// "-" (so "-0" gives "-0,00"). nullopt also when the result would not fit an amount text
// of 20 characters (more than 17 integer digits for Betrag2, 14 for Betrag5).
std::optional<std::string> Betrag2(std::string_view betrag);
std::optional<std::string> Betrag5(std::string_view betrag);

// Like Betrag5 of the amount divided by `kurs` (richtung 2) or multiplied by it (otherwise);
// a kurs of 0 counts as 1. nullopt too for a negative or non-finite kurs.
std::optional<std::string> BetragUmrechnen(std::string_view betrag, int richtung, double kurs);

// Removes every "." (thousands separator), reads "," as the decimal separator; "" is 0.
std::optional<Float80> BetragAusAnzeige(std::string_view anzeige);

// The text without a leading "-", padded with "0" in front to breite - 1 characters, so that
// amounts sort by their absolute value. The text is not read as a number.
std::string BetragSortText(std::string_view betrag, int breite);

// Decimal text padded with "0" to breite characters; a "-" stays in front ("-005").
std::string ZahlText(std::int64_t zahl, int breite);

// An expense record that AusgabenUmkehren left as it was: its bruttoGenau or netto is empty
// (here that is damage, not 0), not a number, or has more than 12 integer digits.
struct NichtUmgekehrt {
  BuchungsSammlung sammlung;
  std::int32_t nummer;
};

// Negates bruttoGenau and netto of every expense in Buchungen, RgmBuchungen, Terminbuchungen
// and Vorlagen (fixed notation, Stammdaten dezimalstellen decimals, at most 12 significant
// digits, ties to even; zero has no sign) and sets brutto to Betrag2 of the new bruttoGenau. A record is
// changed completely or not at all; the ones left unchanged are returned.
std::vector<NichtUmgekehrt> AusgabenUmkehren(Buch& buch);

}  // namespace tessavo
