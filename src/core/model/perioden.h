#pragma once
// Periods for the report trees and the calendar helpers around them: the range of booking
// months, the period list, month and year lists, period keys and the lenient date reader.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/datum.h"

namespace tessavo {

// One period entry.
struct MonatsDatenTyp {
  std::int32_t periodeNr = 0;
  std::string periodeText;  // display text, also the key a window remembers its period by
  std::int32_t ebene = 0;   // 0 whole period or year; 1 quarter (or month without quarters); 2 month
  std::int32_t vonMonat = 0;
  std::int32_t bisMonat = 0;
  std::int32_t jahr = 0;
  std::int32_t wertA = 0;  // free for the reports
  std::int32_t wertB = 0;
  std::int16_t wertC = 0;
  bool aktiv = true;
};

struct TMonatsObject {
  MonatsDatenTyp daten;
};

// The period list (Perioden) in order; the key of an entry is its periodeText.
using PeriodenListe = std::vector<MonatsDatenTyp>;

// Position of the first entry with this text, -1 when there is none. Quarter texts repeat
// per year, so the first one wins.
int PeriodenIndex(const PeriodenListe& liste, std::string_view periodeText);

// A calendar month, ordered by year, then month.
struct MonatJahr {
  int monat = 0;
  int jahr = 0;
  friend bool operator==(const MonatJahr&, const MonatJahr&) = default;
  friend std::strong_ordering operator<=>(const MonatJahr& a, const MonatJahr& b) {
    if (auto c = a.jahr <=> b.jahr; c != 0) return c;
    return a.monat <=> b.monat;
  }
};

// First and last month of the bookings together with a given date.
struct MonatsBereich {
  MonatJahr erster;
  MonatJahr letzter;
};

// The date; a day beyond the month's length becomes the month's last day. 0 for an
// impossible date (day below 1, month outside 1..12, year outside 1..9999).
double DatumAus(int tag, int monat, int jahr);

// Day, month and year of a date. A date outside the years 1..9999 counts as the nearest end
// of that range (NaN as 01.01.0001); TMJAusDatum tells such dates apart.
TMJ Zerlegen(double datum);

// The month before (January goes to December of the year before); tag = days of that month.
TMJ VorMonat(int monat, int jahr);

// The month after (December goes to January of the next year).
MonatJahr NachMonat(int monat, int jahr);

// 1..4 for the months 1..12; 0 for any other month.
int Quartal(int monat);

// Quarter of the date's month minus 1 (0..3); dates as in Zerlegen.
int QuartalIndex(double datum);

// Earliest and latest (month, year) of the dates of Buchungen and of `datum` itself.
// Bookings dated outside the years 1..9999 are skipped; `datum` counts as in Zerlegen.
MonatsBereich BuchungsZeitraum(const Buch& buch, double datum);

// First day of the first month, last day of the last month that BuchungsZeitraum gives
// for today.
double ErsterTag(const Buch& buch);
double LetzterTag(const Buch& buch);

// The period tree's list: "Gesamter Zeitraum", then from the latest month of
// BuchungsZeitraum(datum) down to the earliest each year ("Jahr 2004"), with `quartale`
// its quarters ("4.Quartal"), and its months ("März 2004").
PeriodenListe PeriodenAufbauen(const Buch& buch, double datum, bool quartale);

// The months of BuchungsZeitraum(datum), latest first, keeping those of `quartal` (1..4)
// and `jahr`; -1 keeps any.
PeriodenListe MonatsListe(const Buch& buch, int quartal, int jahr, double datum);

// One entry per month from the month of `spaeter` back to the month of `frueher`; empty
// when `spaeter` lies in an earlier month. Dates as in Zerlegen.
PeriodenListe MonateZwischen(double spaeter, double frueher);

// One "Jahr " + year entry per year of BuchungsZeitraum(datum), latest first, keeping
// `jahr`; -1 keeps any.
PeriodenListe JahresListe(const Buch& buch, int jahr, double datum);

// "März 2004" -> "03/2004", "Jahr 2004" -> "2004", other texts lose their first blank
// ("Gesamter Zeitraum" -> "GesamterZeitraum"); a text without blank gives "".
std::string PeriodenSchluessel(std::string_view periodeText);

// Reads "D.M.Y" (blanks around allowed); a year below 100 means 20yy below 80, else 19yy.
// nullopt when the text is unreadable or no possible date.
std::optional<double> DatumLesen(std::string_view text);

}  // namespace tessavo
