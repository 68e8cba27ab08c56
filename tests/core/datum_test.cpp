/*
 * Checks day serial numbers in which 0 is 30.12.1899. Each case is converted from day, month and
 * year to a serial and back, printed as zero-padded DD.MM.YYYY text, and parsed strictly from
 * text, where any impossible date gives nullopt.
 */
#include "core/model/datum.h"

#include <gtest/gtest.h>

namespace tessavo {
namespace {

TEST(Datum, SerialNumbersCountFrom30December1899) {
  struct Fall {
    int t, m, j;
    double serial;
  };
  // The count has no 29.02.1900: 28.02.1900 is 60 and 01.03.1900 is 61. The range runs from year 1
  // (-693593) to 31.12.9999 (2958465).
  const Fall faelle[] = {
      {30, 12, 1899, 0}, {31, 12, 1899, 1},     {1, 1, 1900, 2},       {28, 2, 1900, 60},
      {1, 3, 1900, 61},  {29, 12, 1899, -1},    {1, 1, 2000, 36526},   {29, 2, 2024, 45351},
      {31, 12, 9999, 2958465}, {1, 1, 1, -693593},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(DatumAusTMJ(f.t, f.m, f.j), f.serial) << f.t << "." << f.m << "." << f.j;
    // For the 29.12.1899 case, -1 + 0.75 = -0.25 must still give that day, so the fraction is
    // dropped downward, not toward zero.
    auto tmj = TMJAusDatum(f.serial + 0.75);  // the time of day does not change the day
    ASSERT_TRUE(tmj);
    EXPECT_EQ(tmj->tag, f.t);
    EXPECT_EQ(tmj->monat, f.m);
    EXPECT_EQ(tmj->jahr, f.j);
  }
}

TEST(Datum, TextsAreDayMonthYearWhateverTheLocale) {
  EXPECT_EQ(DatumText(45351), "29.02.2024");
  EXPECT_EQ(DatumText(0), "30.12.1899");
  EXPECT_EQ(DatumText(-693593), "01.01.0001");
  // 3e6 lies past 2958465, the last serial in year 9999, so no text is made.
  EXPECT_EQ(DatumText(3e6), std::nullopt);
  EXPECT_EQ(DatumText(-1e300), std::nullopt);
}

TEST(Datum, ReadingRefusesImpossibleDates) {
  struct Fall {
    const char* text;
    std::optional<double> serial;
  };
  // Both D.M.YYYY and ISO YYYY-MM-DD are read, with one- or two-digit day and month allowed.
  // Two-digit years, trailing characters and year 10000 are refused.
  const Fall faelle[] = {
      {"29.02.2024", 45351}, {"1.3.1900", 61},          {"2024-02-29", 45351}, {"29.02.2023", std::nullopt},
      {"31.04.2024", std::nullopt}, {"00.01.2024", std::nullopt}, {"1.13.2024", std::nullopt},
      {"1.1.24", std::nullopt},     {"", std::nullopt},           {"0", std::nullopt},
      {"01.01.2024x", std::nullopt}, {"01.01.10000", std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(DatumAusText(f.text), f.serial) << f.text;
}

}  // namespace
}  // namespace tessavo
