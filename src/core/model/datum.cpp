/*
 * Converts between day, month and year, the double date count and its texts. DatumAusTMJ checks a
 * date and adds kVersatz to the day count from 01.01.1970 that TageSeit1970 gives. TMJAusDatum
 * runs the inverse computation on the floored value. DatumText formats the result of TMJAusDatum,
 * and DatumAusText parses both text forms with Zahl before passing the parts to DatumAusTMJ. Both
 * directions accept only the years 1..9999.
 */
#include "core/model/datum.h"

#include <cmath>

namespace tessavo {
namespace {

// Days from 01.01.1970 for a date of the proleptic Gregorian calendar (H. Hinnant).
long TageSeit1970(long j, unsigned m, unsigned t) {
  // Years are counted from March, so the leap day comes last; the bool subtraction moves January
  // and February into the previous year. Example 01.01.1970: j becomes 1969, era 4, yoe 369, doy
  // 306, doe 135080, and 4*146097+135080-719468 gives 0.
  j -= m <= 2;
  const long era = (j >= 0 ? j : j - 399) / 400;
  const unsigned yoe = unsigned(j - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + t - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + long(doe) - 719468;
}

constexpr long kVersatz = 25569;  // 01.01.1970 as days since 30.12.1899
constexpr double kErster = -693593;  // 01.01.0001
constexpr double kLetzter = 2958465;  // 31.12.9999


// Reads 1..maxZiffern digits at s[i]; -1 when there is none.
int Zahl(std::string_view s, std::size_t& i, std::size_t minZiffern, std::size_t maxZiffern) {
  std::size_t start = i;
  int wert = 0;
  while (i < s.size() && i - start < maxZiffern && s[i] >= '0' && s[i] <= '9') wert = wert * 10 + (s[i++] - '0');
  // Fewer than minZiffern digits gives -1. i is left just after the digits, so the caller checks
  // the next character. Example "5.3.2024" read from 0 with 1..2 digits: it reads 5 and stops at
  // the dot.
  return i - start < minZiffern ? -1 : wert;
}

}  // namespace

bool Schaltjahr(int j) { return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0; }

int TageImMonat(int jahr, int monat) {
  static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (monat < 1 || monat > 12) return 0;
  return monat == 2 && Schaltjahr(jahr) ? 29 : kTage[monat - 1];
}

const char* MonatsName(int monat) {
  static constexpr const char* kNamen[] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  return monat >= 1 && monat <= 12 ? kNamen[monat - 1] : "";
}

std::optional<double> DatumAusTMJ(int tag, int monat, int jahr) {
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat))
    return std::nullopt;
  return double(TageSeit1970(jahr, unsigned(monat), unsigned(tag)) + kVersatz);
}

std::optional<TMJ> TMJAusDatum(double datum) {
  // The range test is negated so that NaN is rejected as well.
  if (!(datum >= kErster && datum < kLetzter + 1)) return std::nullopt;
  // floor drops the time of day. For a negative value it rounds down, so -0.5 falls on the day
  // before 30.12.1899.
  long z = long(std::floor(datum)) - kVersatz + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  TMJ r;
  r.tag = int(doy - (153 * mp + 2) / 5 + 1);
  r.monat = int(mp < 10 ? mp + 3 : mp - 9);
  r.jahr = int(long(yoe) + era * 400 + (r.monat <= 2));
  return r;
}

std::optional<std::string> DatumText(double datum) {
  auto d = TMJAusDatum(datum);
  if (!d) return std::nullopt;
  // The width is fixed, and years 1..9999 always fill four digits: year 1 gives "0001".
  std::string s = "00.00.0000";
  s[0] = char('0' + d->tag / 10);
  s[1] = char('0' + d->tag % 10);
  s[3] = char('0' + d->monat / 10);
  s[4] = char('0' + d->monat % 10);
  s[6] = char('0' + d->jahr / 1000);
  s[7] = char('0' + d->jahr / 100 % 10);
  s[8] = char('0' + d->jahr / 10 % 10);
  s[9] = char('0' + d->jahr % 10);
  return s;
}

std::optional<double> DatumAusText(std::string_view s) {
  std::size_t i = 0;
  // The ISO form is chosen only for exactly ten characters with a dash at index 4. Any other text
  // goes to the dotted form, so "2024-3-5" is refused.
  if (s.size() == 10 && s[4] == '-') {
    int j = Zahl(s, i, 4, 4);
    if (j < 0 || s[i++] != '-') return std::nullopt;
    int m = Zahl(s, i, 2, 2);
    if (m < 0 || s[i++] != '-') return std::nullopt;
    int t = Zahl(s, i, 2, 2);
    if (t < 0 || i != s.size()) return std::nullopt;
    return DatumAusTMJ(t, m, j);
  }
  int t = Zahl(s, i, 1, 2);
  if (t < 0 || i >= s.size() || s[i++] != '.') return std::nullopt;
  int m = Zahl(s, i, 1, 2);
  if (m < 0 || i >= s.size() || s[i++] != '.') return std::nullopt;
  int j = Zahl(s, i, 4, 4);
  if (j < 0 || i != s.size()) return std::nullopt;
  return DatumAusTMJ(t, m, j);
}

}  // namespace tessavo
