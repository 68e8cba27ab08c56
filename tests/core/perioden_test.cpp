/*
 * Checks how a book's period list is built and the date helpers it relies on. The list starts with
 * the whole range, then goes from the latest month down to the earliest. Each year and each
 * quarter, if quarters are shown, comes before its months. The range covers all bookings and the
 * given date. Dates outside 1.1.1 to 31.12.9999, or not numbers, are skipped or clamped. Also
 * covered are day clamping, month stepping, quarters, first and last day, filtered month and year
 * lists, period keys, and date parsing with two-digit years.
 */
#include "core/model/perioden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/umgebung.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Dereferences the optional directly, so it may only be given valid dates.
double D(int tag, int monat, int jahr) { return *DatumAusTMJ(tag, monat, jahr); }

// Builds a book with one booking per date, each with number 0, since only the dates matter here.
Buch MitBuchungen(const std::vector<double>& daten) {
  Buch buch;
  test::BuchBauer bau(buch);
  for (double d : daten) bau.Buchung().Nummer(0).Datum(d);
  return buch;
}

std::vector<std::string> Texte(const PeriodenListe& liste) {
  std::vector<std::string> t;
  for (const auto& p : liste) t.push_back(p.periodeText);
  return t;
}

TEST(Perioden, ListRunsFromTheLatestMonthDownToTheEarliest) {
  struct Fall {
    const char* was;
    std::vector<double> buchungen;
    double heute;
    bool quartale;
    std::vector<std::string> texte;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Example for the first case: bookings from January to March 2004 give the total, the year,
  // quarter 1, then March, February and January, latest first.
  const Fall faelle[] = {
      {"January to March with quarters",
       {D(5, 1, 2004), D(31, 3, 2004), D(10, 2, 2004)},
       D(15, 2, 2004),
       true,
       {"Gesamter Zeitraum", "Jahr 2004", "1.Quartal", "März 2004", "Februar 2004", "Januar 2004"}},
      {"across the year without quarters",
       {D(1, 1, 2004), D(20, 11, 2003)},
       D(10, 1, 2004),
       false,
       {"Gesamter Zeitraum", "Jahr 2004", "Januar 2004", "Jahr 2003", "Dezember 2003", "November 2003"}},
      {"across the year with quarters: the older year's quarter once",
       {D(1, 1, 2004), D(20, 11, 2003)},
       D(10, 1, 2004),
       true,
       {"Gesamter Zeitraum", "Jahr 2004", "1.Quartal", "Januar 2004", "Jahr 2003", "4.Quartal", "Dezember 2003",
        "November 2003"}},
      {"earliest month opens a quarter: the quarter before it follows",
       {D(12, 4, 2004)},
       D(20, 4, 2004),
       true,
       {"Gesamter Zeitraum", "Jahr 2004", "2.Quartal", "April 2004", "1.Quartal"}},
      {"empty book: today's year, quarter and month", {}, D(15, 5, 2004), true,
       {"Gesamter Zeitraum", "Jahr 2004", "2.Quartal", "Mai 2004"}},
      {"empty book without quarters", {}, D(15, 5, 2004), false, {"Gesamter Zeitraum", "Jahr 2004", "Mai 2004"}},
      {"a booking after the given date extends the range",
       {D(3, 4, 2004)},
       D(29, 2, 2004),
       false,
       {"Gesamter Zeitraum", "Jahr 2004", "April 2004", "März 2004", "Februar 2004"}},
      {"bookings outside the calendar are skipped",
       {nan, -1e300, 1e300, std::numeric_limits<double>::infinity(), D(31, 12, 9999) + 1, D(1, 1, 1) - 1},
       D(15, 5, 2004) + 0.75,
       false,
       {"Gesamter Zeitraum", "Jahr 2004", "Mai 2004"}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Texte(PeriodenAufbauen(MitBuchungen(f.buchungen), f.heute, f.quartale)), f.texte) << f.was;
  }
}

// The level is 0 for the total and for years, 1 for quarters and 2 for months. The from and to
// months give each entry's span, and every entry starts active with zero values.
TEST(Perioden, EntriesCarryLevelMonthsAndYear) {
  struct Erwartet {
    const char* text;
    int ebene, von, bis, jahr;
  };
  const Erwartet mitQuartalen[] = {
      {"Gesamter Zeitraum", 0, 0, 0, 0},  {"Jahr 2004", 0, 1, 12, 2004},     {"1.Quartal", 1, 1, 3, 2004},
      {"Januar 2004", 2, 1, 1, 2004},     {"Jahr 2003", 0, 1, 12, 2003},     {"4.Quartal", 1, 10, 12, 2003},
      {"Dezember 2003", 2, 12, 12, 2003}, {"November 2003", 2, 11, 11, 2003}, {"Oktober 2003", 2, 10, 10, 2003},
      {"3.Quartal", 1, 7, 9, 2003},       {"September 2003", 2, 9, 9, 2003},
  };
  // Running from September 2003 to January 2004 crosses a year with quarters on both sides.
  Buch buch = MitBuchungen({D(1, 9, 2003)});
  const PeriodenListe liste = PeriodenAufbauen(buch, D(31, 1, 2004), true);
  ASSERT_EQ(liste.size(), std::size(mitQuartalen));
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const MonatsDatenTyp& p = liste[i];
    const Erwartet& e = mitQuartalen[i];
    EXPECT_EQ(p.periodeNr, int(i));
    EXPECT_EQ(p.periodeText, e.text);
    EXPECT_EQ(p.ebene, e.ebene) << e.text;
    EXPECT_EQ(p.vonMonat, e.von) << e.text;
    EXPECT_EQ(p.bisMonat, e.bis) << e.text;
    EXPECT_EQ(p.jahr, e.jahr) << e.text;
    EXPECT_TRUE(p.aktiv);
    EXPECT_EQ(p.wertA + p.wertB + p.wertC, 0);
  }
  // Without quarters months sit on level 1.
  EXPECT_EQ(PeriodenAufbauen(buch, D(31, 1, 2004), false)[2].ebene, 1);
  // PeriodenIndex finds an entry by its exact text and gives -1 when it is not there.
  EXPECT_EQ(PeriodenIndex(liste, "4.Quartal"), 5);
  EXPECT_EQ(PeriodenIndex(liste, "Mai 2004"), -1);
}

// Bookings at both ends of the calendar must still give a finite list. It holds the total plus
// 9999 years of 1 + 4 + 12 entries each, 169984 in all, and the numbers run without gaps to the
// last entry.
TEST(Perioden, DamagedBookSpanningTheWholeCalendarStillEnds) {
  Buch buch = MitBuchungen({D(1, 1, 1), D(31, 12, 9999)});
  const PeriodenListe liste = PeriodenAufbauen(buch, D(15, 5, 2004), true);
  ASSERT_EQ(liste.size(), 1u + 9999u * (1 + 4 + 12));
  EXPECT_EQ(liste[1].periodeText, "Jahr 9999");
  EXPECT_EQ(liste.back().periodeText, "Januar 1");
  EXPECT_EQ(liste.back().periodeNr, int(liste.size()) - 1);
}

// A day past the month's end becomes its last day, with leap years counted: 2004 and 2000 get 29,
// and 1900 gets 28. A day of 0 or below, a month outside 1 to 12, or a year outside 1 to 9999
// gives 0.
TEST(Perioden, DayBeyondTheMonthBecomesItsLastDay) {
  struct Fall {
    int t, m, j;
    double erwartet;
  };
  const Fall faelle[] = {
      {31, 2, 2003, D(28, 2, 2003)}, {31, 2, 2004, D(29, 2, 2004)}, {29, 2, 1900, D(28, 2, 1900)},
      {29, 2, 2000, D(29, 2, 2000)}, {31, 4, 2004, D(30, 4, 2004)}, {99, 12, 9999, D(31, 12, 9999)},
      {15, 6, 2004, D(15, 6, 2004)}, {0, 1, 2004, 0},              {-3, 1, 2004, 0},
      {1, 13, 2004, 0},              {1, 0, 2004, 0},              {1, 1, 0, 0},
      {1, 1, 10000, 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(DatumAus(f.t, f.m, f.j), f.erwartet) << f.t << "." << f.m << "." << f.j;
}

TEST(Perioden, MonthStepsWrapAtTheYear) {
  // VorMonat gives the last day of the month before, so January 2004 steps back to 31.12.2003.
  const TMJ vor = VorMonat(1, 2004);
  EXPECT_EQ((std::vector<int>{vor.tag, vor.monat, vor.jahr}), (std::vector<int>{31, 12, 2003}));
  EXPECT_EQ(VorMonat(3, 2004).tag, 29);
  EXPECT_EQ(VorMonat(3, 1900).tag, 28);
  EXPECT_EQ(NachMonat(12, 2003), (MonatJahr{1, 2004}));
  EXPECT_EQ(NachMonat(5, 2004), (MonatJahr{6, 2004}));

  // Quartal maps months 1 to 12 to quarters 1 to 4, and 0 or 13 to 0.
  const int quartale[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0};
  for (int m = 0; m <= 13; ++m) EXPECT_EQ(Quartal(m), quartale[m]) << m;
  // QuartalIndex counts from 0, and late on 31 March is still the first quarter.
  EXPECT_EQ(QuartalIndex(D(31, 3, 2004) + 0.99), 0);
  EXPECT_EQ(QuartalIndex(D(1, 10, 2004)), 3);
}

TEST(Perioden, DatesOutsideTheCalendarCountAsItsNearestEnd) {
  // A date far before the calendar becomes 1.1.1, one far after it 31.12.9999, and NaN gets year
  // 1.
  const TMJ vorn = Zerlegen(-1e300), hinten = Zerlegen(1e300), nan = Zerlegen(std::nan(""));
  EXPECT_EQ((std::vector<int>{vorn.tag, vorn.monat, vorn.jahr}), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ((std::vector<int>{hinten.tag, hinten.monat, hinten.jahr}), (std::vector<int>{31, 12, 9999}));
  EXPECT_EQ(nan.jahr, 1);
  // An extreme given date pulls the range's last month to December 9999.
  const MonatsBereich b = BuchungsZeitraum(MitBuchungen({D(3, 4, 2004)}), 1e300);
  EXPECT_EQ(b.erster, (MonatJahr{4, 2004}));
  EXPECT_EQ(b.letzter, (MonatJahr{12, 9999}));
}

TEST(Perioden, FirstAndLastDayCoverTheBookingsAndToday) {
  Buch buch = MitBuchungen({D(10, 1, 2004), D(20, 11, 2003)});
  buch.uhr = Uhr::Fest(D(15, 2, 2004));
  // The first day is the first day of the earliest month among bookings and today. The last day is
  // the last day of the latest month, so February 2004 ends on the 29th.
  EXPECT_EQ(ErsterTag(buch), D(1, 11, 2003));
  EXPECT_EQ(LetzterTag(buch), D(29, 2, 2004));
  Buch leer;
  leer.uhr = buch.uhr;
  // With no bookings only today counts, so the first day is the first of February.
  EXPECT_EQ(ErsterTag(leer), D(1, 2, 2004));
}

TEST(Perioden, MonthListsKeepTheChosenQuarterAndYear) {
  Buch buch = MitBuchungen({D(20, 11, 2003), D(10, 1, 2004)});
  struct Fall {
    int quartal, jahr;
    std::vector<std::string> texte;
  };
  // -1 means no filter on quarter or year. Quarter 4 together with year 2004 matches no month of
  // the range, so the list is empty.
  const Fall faelle[] = {
      {-1, -1, {"Januar 2004", "Dezember 2003", "November 2003"}},
      {4, -1, {"Dezember 2003", "November 2003"}},
      {-1, 2004, {"Januar 2004"}},
      {4, 2004, {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Texte(MonatsListe(buch, f.quartal, f.jahr, D(1, 12, 2003))), f.texte) << f.quartal << " " << f.jahr;

  const PeriodenListe alle = MonatsListe(buch, -1, -1, D(1, 12, 2003));
  // In a month list every entry is on level 0 and is numbered by its position.
  EXPECT_EQ(alle[1].periodeNr, 1);
  EXPECT_EQ(alle[1].ebene, 0);
  EXPECT_EQ(alle[1].vonMonat, 12);
  EXPECT_EQ(alle[1].bisMonat, 12);
  EXPECT_EQ(alle[1].jahr, 2003);
}

TEST(Perioden, MonthsBetweenTwoDatesLatestFirst) {
  // Months run from the first date's month down to the second's, both included. If the first date
  // is earlier, the result is empty.
  EXPECT_EQ(Texte(MonateZwischen(D(1, 2, 2004), D(30, 11, 2003))),
            (std::vector<std::string>{"Februar 2004", "Januar 2004", "Dezember 2003", "November 2003"}));
  EXPECT_EQ(Texte(MonateZwischen(D(31, 5, 2004), D(1, 5, 2004))), (std::vector<std::string>{"Mai 2004"}));
  EXPECT_TRUE(MonateZwischen(D(30, 4, 2004), D(1, 5, 2004)).empty());
}

TEST(Perioden, YearListsRunLatestFirst) {
  Buch buch = MitBuchungen({D(31, 12, 2002), D(1, 1, 2004)});
  // -1 lists every year of the range. A single year gives one entry spanning months 1 to 12, and a
  // year outside the range gives nothing.
  EXPECT_EQ(Texte(JahresListe(buch, -1, D(1, 6, 2003))),
            (std::vector<std::string>{"Jahr 2004", "Jahr 2003", "Jahr 2002"}));
  const PeriodenListe eins = JahresListe(buch, 2003, D(1, 6, 2003));
  ASSERT_EQ(Texte(eins), (std::vector<std::string>{"Jahr 2003"}));
  EXPECT_EQ(eins[0].periodeNr, 0);
  EXPECT_EQ(eins[0].vonMonat, 1);
  EXPECT_EQ(eins[0].bisMonat, 12);
  EXPECT_EQ(eins[0].jahr, 2003);
  EXPECT_TRUE(JahresListe(buch, 2005, D(1, 6, 2003)).empty());
}

TEST(Perioden, KeysOfPeriodTexts) {
  struct Fall {
    const char* text;
    const char* schluessel;
  };
  // Month texts become month/year with two digits, year texts become the bare year, and the whole
  // range loses its spaces. A quarter or an empty text has no key. The last case shows only the
  // first space is removed.
  const Fall faelle[] = {
      {"März 2004", "03/2004"},        {"Dezember 1999", "12/1999"}, {"Jahr 2004", "2004"},
      {"Gesamter Zeitraum", "GesamterZeitraum"}, {"4.Quartal", ""},  {"", ""},
      {"a b c", "ab c"},
  };
  for (const auto& f : faelle) EXPECT_EQ(PeriodenSchluessel(f.text), f.schluessel) << f.text;
}

TEST(Perioden, ReadingDatesWithTwoDigitYears) {
  struct Fall {
    const char* text;
    std::optional<double> datum;
  };
  // Years 00 to 79 become 20xx and 80 to 99 become 19xx, while longer years are taken as written.
  // Surrounding spaces are allowed. Impossible dates, missing or extra parts, signs, five-digit
  // years and overflowing numbers give nullopt.
  const Fall faelle[] = {
      {"1.2.79", D(1, 2, 2079)},      {"1.2.80", D(1, 2, 1980)},      {"01.02.00", D(1, 2, 2000)},
      {"31.12.99", D(31, 12, 1999)},  {"29.2.2004", D(29, 2, 2004)},  {" 3.4.2005 ", D(3, 4, 2005)},
      {"1.1.150", D(1, 1, 150)},      {"29.2.2003", std::nullopt},    {"1.13.04", std::nullopt},
      {"0.1.2004", std::nullopt},     {"", std::nullopt},             {"Datum", std::nullopt},
      {"1.2", std::nullopt},          {"1.2.", std::nullopt},         {"1..2004", std::nullopt},
      {"1.2.2004x", std::nullopt},    {"-1.2.2004", std::nullopt},    {"1.2.20045", std::nullopt},
      {"999999999999.1.2004", std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(DatumLesen(f.text), f.datum) << f.text;
}

}  // namespace
}  // namespace tessavo
