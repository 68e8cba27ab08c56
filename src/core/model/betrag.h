#pragma once
// Amount and rate texts in one place: reading them in each of their forms, the two rounding
// rules, the display texts, normalisation, currency conversion, sort keys, and turning the
// sign of stored expenses.
//
// Every function that reads a number returns nullopt for a text that is not a number; the
// caller reports it, nothing silently becomes 0 (GespeichertOderNull says so in its name).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/neu.h"

namespace tessavo {

// --- reading

// Where a number text comes from. Each form keeps its own rule; none reads an exponent,
// "inf" or "nan".
enum class Zahlform {
  // A number text stored in the book (amounts, query bounds, the rates of MwstSaetze), as
  // fast as it runs once per booking: blanks around it, an optional "+" and then an optional
  // "-", every "." skipped, "," the decimal separator (at most one), at most 64 characters
  // besides the points; "" is 0.
  Datei,
  // An amount as a list or a report shows it: every "." removed (thousands), the first ","
  // the decimal separator; blanks and tabs around it, "-" or "+"; "" is 0.
  Anzeige,
  // An amount as the user typed it: "1.234,56", "1234,56", "-5", "" (= 0); without a comma
  // "1.234" and "1.234.567" group thousands and any other "." is the decimal point ("12.5").
  // Blanks and tabs around it. Added up digit by digit, as the fields always did.
  Eingabe,
  // A rate as the user typed it: "19,0", "19", "7,5" (also "."), no thousands; "" is missing.
  Satz,
};

std::optional<Float80> ZahlLesen(std::string_view text, Zahlform form);
// A stored amount (Zahlform::Datei) where a damaged one counts as 0, for a query, a list or a
// sheet that must go on over a damaged booking; a list that shows it counts such bookings
// and says so (the journal's status).
Float80 GespeichertOderNull(std::string_view text);

// --- the two rounding rules, side by side; `dezimalstellen` below 0 counts as 0

// Ties to even, on the value as it is held: 0,125 -> 0,12 and 0,375 -> 0,38, while 1,005,
// held a little below, gives 1,00. Betrag2 and Betrag5 apply it to the amount scaled to whole
// units of their last decimal.
Float80 RundenGerade(Float80 wert, int dezimalstellen);
// Half away from zero, after snapping binary noise below a millionth of the last decimal, so
// that a decimal half rounds away: 1,005 -> 1,01, -2,5 -> -3. Zero has no sign. What an
// amount field does to a value (the booking editor's split, the opening balances).
Float80 RundenKaufmaennisch(Float80 wert, int dezimalstellen);

// --- display texts, German and independent of the locale

// Decimals an amount shows with in lists and reports: 2 when the book keeps decimals, else 0.
int AnzeigeStellen(const Buch& buch);
// Display text of an amount field: "1.234,56" / "-1.234,56" (",0.00;-,0.00"), or "1.235"
// for no decimals; rounded with RundenKaufmaennisch.
std::string BetragAnzeige(Float80 wert, int dezimalstellen);
// Edit text of an amount field, without thousands separators: "1234,56".
std::string BetragEditText(Float80 wert, int dezimalstellen);
// The general float-to-text conversion: up to 15 significant digits, "," as decimal
// separator, no trailing zeros ("100", "84,03", "-50").
std::string FloatText(Float80 wert);
// A rate with one decimal: 19 -> "19,0".
std::string SatzText(Float80 satz);
// A VAT rate a booking or a category may carry: from 0 up to, not including, 100 (at 100 the
// net amount of a gross one is no longer a sensible part of it; below 0 it exceeds the gross).
inline bool MwstSatzZulaessig(Float80 satz) { return satz >= 0 && satz < 100; }

// --- normalised amount texts

// Read from the first 20 characters: blanks and tabs around, "-" or "+", digits with one
// decimal separator, "," or "." ("12,3" and "12.3" are 12.3, "1.234,5" is no number); "" is 0.
// Rounded with RundenGerade; the sign comes from a leading "-" (so "-0" gives "-0,00").
// nullopt also when the result would not fit an amount text of 20 characters (more than 17
// integer digits for Betrag2, 14 for Betrag5).
std::optional<std::string> Betrag2(std::string_view betrag);
std::optional<std::string> Betrag5(std::string_view betrag);

// Like Betrag5 of the amount divided by `kurs` (richtung 2) or multiplied by it (otherwise);
// a kurs of 0 counts as 1. nullopt too for a negative or non-finite kurs.
std::optional<std::string> BetragUmrechnen(std::string_view betrag, int richtung, double kurs);

// The text without a leading "-", padded with "0" in front to breite - 1 characters, so that
// amounts sort by their absolute value. The text is not read as a number.
std::string BetragSortText(std::string_view betrag, int breite);

// Decimal text padded with "0" to breite characters; a "-" stays in front ("-005").
std::string ZahlText(std::int64_t zahl, int breite);

// An expense record that AusgabenUmkehren left as it was: its bruttoGenau or netto is empty
// (here that is damage, not 0) or not a number, or the turned amount no longer fits its field.
struct NichtUmgekehrt {
  BuchungsSammlung sammlung;
  std::int32_t nummer;
};

// Negates bruttoGenau and netto of every expense in Buchungen, RgmBuchungen, Terminbuchungen
// and Vorlagen and sets brutto to Betrag2 of the new bruttoGenau. The sign is turned exactly:
// every digit stays, decimals are padded to Stammdaten dezimalstellen but never cut, so
// "12,34" becomes "-12,34" in a book without decimals and turning back restores the value;
// zero has no sign. A record is changed completely or not at all; the ones left unchanged
// are returned.
std::vector<NichtUmgekehrt> AusgabenUmkehren(Buch& buch);

}  // namespace tessavo
