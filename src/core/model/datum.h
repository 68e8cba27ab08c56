#pragma once
// Dates are doubles: days since 30.12.1899, the fraction is the time of day.
// Texts use DD.MM.YYYY whatever the system locale says.

#include <optional>
#include <string>
#include <string_view>

namespace tessavo {

struct TMJ {
  int tag = 0, monat = 0, jahr = 0;
};

// "Januar".."Dezember" for 1..12; empty otherwise.
const char* MonatsName(int monat);

bool Schaltjahr(int jahr);

// Days of the month (29 for February of a leap year); 0 for a month outside 1..12.
int TageImMonat(int jahr, int monat);

// Valid for the years 1..9999; nullopt for an impossible date (31.02., month 13, ...).
std::optional<double> DatumAusTMJ(int tag, int monat, int jahr);

// Day, month and year of the whole day of a date; nullopt outside the years 1..9999.
std::optional<TMJ> TMJAusDatum(double datum);

// "DD.MM.YYYY"; nullopt when the date lies outside the years 1..9999.
std::optional<std::string> DatumText(double datum);

// Reads "D.M.YYYY" (one or two digits for day and month, four for the year) and
// "YYYY-MM-DD"; nullopt when the text is no possible date.
std::optional<double> DatumAusText(std::string_view text);

}  // namespace tessavo
