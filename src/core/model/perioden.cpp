/*
 * Works on dates as day-count doubles and turns the span of a book's booking dates into the period
 * lists of the reports. Dates are clamped into 01.01.0001..31.12.9999 before they are split, so
 * the dereferenced calendar conversions get a date inside the calendar. BuchungsZeitraum gives the
 * month range that PeriodenAufbauen, MonatsListe and JahresListe walk from the latest month
 * backwards, and Hinzu numbers each entry by its list position. DatumLesen parses typed-in dates.
 */
#include "core/model/perioden.h"

#include <algorithm>

#include "core/model/umgebung.h"

namespace tessavo {
namespace {

// The calendar's ends: 01.01.0001 and the day after 31.12.9999.
constexpr double kErster = -693593;
constexpr double kNachLetztem = 2958466;

bool ImKalender(double datum) { return datum >= kErster && datum < kNachLetztem; }

// kNachLetztem is exclusive, so a later date becomes one day before it, 31.12.9999.
double Geklemmt(double datum) {
  if (!(datum >= kErster)) return kErster;  // also NaN
  return datum < kNachLetztem ? datum : kNachLetztem - 1;
}

MonatJahr MonatVon(double datum) {
  const TMJ t = Zerlegen(datum);
  return {t.monat, t.jahr};
}

MonatJahr Vorher(MonatJahr mj) {
  const TMJ t = VorMonat(mj.monat, mj.jahr);
  return {t.monat, t.jahr};
}

void Hinzu(PeriodenListe& liste, std::string text, int ebene, int von, int bis, int jahr) {
  MonatsDatenTyp& d = liste.emplace_back();
  // periodeNr is the entry's position, so it matches the index PeriodenIndex returns for a text
  // that occurs once.
  d.periodeNr = std::int32_t(liste.size() - 1);
  d.periodeText = std::move(text);
  d.ebene = ebene;
  d.vonMonat = von;
  d.bisMonat = bis;
  d.jahr = jahr;
}

std::string MonatsText(int monat, int jahr) { return std::string(MonatsName(monat)) + " " + std::to_string(jahr); }
std::string JahresText(int jahr) { return "Jahr " + std::to_string(jahr); }
std::string QuartalsText(int q) { return std::to_string(q) + ".Quartal"; }

// The months from `bis` back to `von`, latest first, as list entries of level 0.
PeriodenListe MonateAbwaerts(MonatJahr bis, MonatJahr von, int quartal, int jahr) {
  PeriodenListe liste;
  // Every step goes one month back and `von` is at least January of year 1, so this ends.
  for (MonatJahr mj = bis; mj >= von; mj = Vorher(mj)) {
    // A -1 switches that filter off; for example, quartal 2 with jahr 2023 keeps only April to
    // June 2023.
    if ((quartal == -1 || Quartal(mj.monat) == quartal) && (jahr == -1 || mj.jahr == jahr))
      Hinzu(liste, MonatsText(mj.monat, mj.jahr), 0, mj.monat, mj.monat, mj.jahr);
  }
  return liste;
}

// Reads 1..maxZiffern digits at s[i]; -1 when there is none.
int Zahl(std::string_view s, std::size_t& i, std::size_t maxZiffern) {
  // The digit cap bounds the value at 9999 for four digits, so wert cannot overflow. On return, i
  // stands just after the last digit read, or unchanged when there was none.
  const std::size_t start = i;
  int wert = 0;
  while (i < s.size() && i - start < maxZiffern && s[i] >= '0' && s[i] <= '9') wert = wert * 10 + (s[i++] - '0');
  return i == start ? -1 : wert;
}

}  // namespace

int PeriodenIndex(const PeriodenListe& liste, std::string_view periodeText) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].periodeText == periodeText) return int(i);
  return -1;
}

// The range checks come first, so the conversion is only given a possible date. The day is cut to
// the month's length: 31.02.2023 has TageImMonat 28 and becomes 28.02.2023.
double DatumAus(int tag, int monat, int jahr) {
  if (tag < 1 || monat < 1 || monat > 12 || jahr < 1 || jahr > 9999) return 0;
  return *DatumAusTMJ(std::min(tag, TageImMonat(jahr, monat)), monat, jahr);
}

// Clamping first keeps the conversion inside the calendar before its result is dereferenced.
TMJ Zerlegen(double datum) { return *TMJAusDatum(Geklemmt(datum)); }

TMJ VorMonat(int monat, int jahr) {
  TMJ t;
  t.monat = monat == 1 ? 12 : monat - 1;
  t.jahr = monat == 1 ? jahr - 1 : jahr;
  t.tag = TageImMonat(t.jahr, t.monat);
  return t;
}

MonatJahr NachMonat(int monat, int jahr) { return monat == 12 ? MonatJahr{1, jahr + 1} : MonatJahr{monat + 1, jahr}; }

// (monat + 2) / 3 maps 1..3 to 1 and 4..6 to 2; for August, 10 / 3 = 3.
int Quartal(int monat) { return monat >= 1 && monat <= 12 ? (monat + 2) / 3 : 0; }

int QuartalIndex(double datum) { return Quartal(Zerlegen(datum).monat) - 1; }

// Both ends start at the clamped `datum`, so the range is never empty, even for a book without
// bookings. Booking dates outside the calendar are skipped, not clamped.
MonatsBereich BuchungsZeitraum(const Buch& buch, double datum) {
  // Months follow the order of the dates, so the extreme dates give the extreme months.
  double frueh = Geklemmt(datum), spaet = frueh;
  for (const BuchungSicht b : buch.buchungen) {
    const double d = b.datum();
    if (!ImKalender(d)) continue;
    frueh = std::min(frueh, d);
    spaet = std::max(spaet, d);
  }
  return {MonatVon(frueh), MonatVon(spaet)};
}

// Uses the range for today, so the current month always lies within it.
double ErsterTag(const Buch& buch) {
  const MonatJahr e = BuchungsZeitraum(buch, buch.uhr.Heute()).erster;
  return *DatumAusTMJ(1, e.monat, e.jahr);
}

double LetzterTag(const Buch& buch) {
  const MonatJahr l = BuchungsZeitraum(buch, buch.uhr.Heute()).letzter;
  return *DatumAusTMJ(TageImMonat(l.jahr, l.monat), l.monat, l.jahr);
}

PeriodenListe PeriodenAufbauen(const Buch& buch, double datum, bool quartale) {
  const MonatsBereich bereich = BuchungsZeitraum(buch, datum);
  const int fm = bereich.erster.monat, fy = bereich.erster.jahr;
  int m = bereich.letzter.monat, y = bereich.letzter.jahr;
  const int monatsEbene = quartale ? 2 : 1;

  PeriodenListe liste;
  // Each year needs one year entry and twelve months, plus four quarters when `quartale` is set:
  // 17 or 13 entries. The extra 2 leave room for the whole-period entry.
  liste.reserve(std::size_t(y - fy + 1) * (quartale ? 17 : 13) + 2);
  auto quartalHinzu = [&](int q, int jahr) { Hinzu(liste, QuartalsText(q), 1, 3 * q - 2, 3 * q, jahr); };

  Hinzu(liste, "Gesamter Zeitraum", 0, 0, 0, 0);
  Hinzu(liste, JahresText(y), 0, 1, 12, y);
  int q = Quartal(m);
  if (quartale) quartalHinzu(q, y);
  // (y, m) goes back one month per step and the loop needs y >= fy, so it ends.
  while ((m >= fm && y >= fy) || y > fy) {
    Hinzu(liste, MonatsText(m, y), monatsEbene, m, m, y);
    --m;
    // m > 0 skips month 0 at the year wrap, where the block below adds the previous year's fourth
    // quarter itself.
    if (quartale && m > 0 && Quartal(m) != q) {
      q = Quartal(m);
      quartalHinzu(q, y);
    }
    if (m == 0) {
      --y;
      // A year entry is added only while the new year is still in range; otherwise m is reset and
      // the loop condition ends the walk.
      if (y >= fy) {
        Hinzu(liste, JahresText(y), 0, 1, 12, y);
        if (quartale) {
          q = 4;
          quartalHinzu(q, y);
        }
      }
      m = 12;
    }
  }
  return liste;
}

PeriodenListe MonatsListe(const Buch& buch, int quartal, int jahr, double datum) {
  const MonatsBereich bereich = BuchungsZeitraum(buch, datum);
  return MonateAbwaerts(bereich.letzter, bereich.erster, quartal, jahr);
}

// Only months count, not days: 31.01. back to 01.01. of the same year gives one entry.
PeriodenListe MonateZwischen(double spaeter, double frueher) {
  return MonateAbwaerts(MonatVon(spaeter), MonatVon(frueher), -1, -1);
}

PeriodenListe JahresListe(const Buch& buch, int jahr, double datum) {
  const MonatsBereich bereich = BuchungsZeitraum(buch, datum);
  PeriodenListe liste;
  for (int y = bereich.letzter.jahr; y >= bereich.erster.jahr; --y)
    if (jahr == -1 || y == jahr) Hinzu(liste, JahresText(y), 0, 1, 12, y);
  return liste;
}

// Splits at the first blank and compares the front part with MonatsName for 1..12. A month becomes
// its two-digit number and a slash: m = 3 gives "03/", followed by the year text.
std::string PeriodenSchluessel(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {};
  const std::string_view vorn = text.substr(0, blank), rest = text.substr(blank + 1);
  if (vorn == "Jahr") return std::string(rest);
  for (int m = 1; m <= 12; ++m) {
    if (vorn == MonatsName(m)) {
      std::string s{char('0' + m / 10), char('0' + m % 10), '/'};
      return s.append(rest);
    }
  }
  return std::string(vorn).append(rest);
}

std::optional<double> DatumLesen(std::string_view text) {
  const auto istBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && istBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && istBlank(text.back())) text.remove_suffix(1);

  std::size_t i = 0;
  const int tag = Zahl(text, i, 2);
  // Each number must be followed by a dot, and the year must end the text, so "1-2-2024" or
  // "1.2.2024x" give nullopt.
  if (tag < 0 || i >= text.size() || text[i++] != '.') return std::nullopt;
  const int monat = Zahl(text, i, 2);
  if (monat < 0 || i >= text.size() || text[i++] != '.') return std::nullopt;
  int jahr = Zahl(text, i, 4);
  if (jahr < 0 || i != text.size()) return std::nullopt;
  // Two-digit years pivot at 80: "1.2.79" reads as 2079 and "1.2.85" as 1985. Three- and
  // four-digit years stay as typed.
  if (jahr < 100) jahr += jahr < 80 ? 2000 : 1900;
  // Day and month ranges are not checked here; the conversion's nullopt rejects impossible dates
  // such as 31.02.
  return DatumAusTMJ(tag, monat, jahr);
}

}  // namespace tessavo
