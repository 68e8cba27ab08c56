/*
 * Tests the amount texts of a book and how they are read, rounded, written and turned. The Betrag
 * functions normalise a text to two or five decimals, or convert it with a rate, and refuse a text
 * that is no number or whose result would not fit twenty characters. ZahlLesen reads the same text
 * under four forms with different rules. Both rounding rules are checked against table values, and
 * the half-away rule also against a two-step float reference on values drawn by a fixed-seed
 * xorshift. AusgabenUmkehren negates the expense amounts in all four booking collections and lists
 * the records it left untouched.
 */
#include "core/model/betrag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "support/buchbauer.h"

namespace tessavo {
namespace {

using Text = std::optional<std::string>;
// The expected result when a text is refused or too long.
constexpr auto kKeineZahl = std::nullopt;

// Worked case "0,125": at two decimals the tie goes to the even digit 2, giving "0,12", while five
// decimals keep "0,12500". "0,0000151" rounds up to "0,00002" at five.
TEST(Betrag, NormalisesToTwoAndFiveDecimals) {
  struct Fall {
    const char* text;
    Text zwei, fuenf;
  };
  const Fall faelle[] = {
      {"12,3", "12,30", "12,30000"},
      {"-0,5", "-0,50", "-0,50000"},
      {"7", "7,00", "7,00000"},
      {"1234,5", "1234,50", "1234,50000"},
      {"", "0,00", "0,00000"},
      {"0,125", "0,12", "0,12500"},  // ties to even
      {"0,375", "0,38", "0,37500"},
      {"0,625", "0,62", "0,62500"},
      {"0,0000151", "0,00", "0,00002"},
      {"12.3", "12,30", "12,30000"},  // without a comma the point is the decimal point
      {",5", "0,50", "0,50000"},
      {"5,", "5,00", "5,00000"},
      {"-0", "-0,00", "-0,00000"},  // the sign comes from the text
      {"+5", "5,00", "5,00000"},
      {"  -3,1 ", "-3,10", "-3,10000"},  // blanks around the number are ignored
      {"   ", "0,00", "0,00000"},
      {"999999999,99", "999999999,99", "999999999,99000"},
      {"-999999999,99", "-999999999,99", "-999999999,99000"},
      {"12,30000000000000000abc", "12,30", "12,30000"},  // only 20 characters are looked at
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Betrag2(f.text), f.zwei) << f.text;
    EXPECT_EQ(Betrag5(f.text), f.fuenf) << f.text;
  }
}

// "1.234,5" is refused here even though ZahlLesen reads it in three of its forms, so thousands
// points are not accepted by these functions.
TEST(Betrag, TextThatIsNoNumberIsAnError) {
  for (const char* text : {"abc", "1.234,5", "12,3,4", "-", ",", "--5", "+-5", "5-", "1 000", "1e5", "inf",
                           "nan", "0x10", "12 €", "12,3x"}) {
    EXPECT_EQ(Betrag2(text), kKeineZahl) << text;
    EXPECT_EQ(Betrag5(text), kKeineZahl) << text;
  }
}

// Counted in characters: "-999999999999999,99" has 19 and passes at two decimals, but with five it
// would have 22. "99999999999999,00000" has exactly 20, so it still fits.
TEST(Betrag, ResultMustFitAnAmountTextOfTwentyCharacters) {
  struct Fall {
    const char* text;
    Text zwei, fuenf;
  };
  const Fall faelle[] = {
      {"-999999999999999,99", "-999999999999999,99", kKeineZahl},
      {"99999999999999", "99999999999999,00", "99999999999999,00000"},
      {"999999999999999", "999999999999999,00", kKeineZahl},
      {"12345678901234567890", kKeineZahl, kKeineZahl},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Betrag2(f.text), f.zwei) << f.text;
    EXPECT_EQ(Betrag5(f.text), f.fuenf) << f.text;
  }
}

// Results come at five decimals. With direction 0 the rate multiplies: -10 × 1,95583 = -19,5583.
// Negative, infinite and NaN rates are refused. Too large a result is refused too: 1 × 1e30, or 1
// / 1e-300.
TEST(Betrag, ConversionDividesForDirectionTwoAndOtherwiseMultiplies) {
  struct Fall {
    const char* text;
    int richtung;
    double kurs;
    Text erwartet;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Fall faelle[] = {
      {"100", 2, 2.0, "50,00000"},
      {"100", 1, 2.0, "200,00000"},
      {"-10", 0, 1.95583, "-19,55830"},
      {"1", 2, 3.0, "0,33333"},
      {"100", 2, 0.0, "100,00000"},  // a rate of 0 counts as 1
      {"", 2, 2.0, "0,00000"},
      {"x", 1, 2.0, kKeineZahl},
      {"1", 1, -2.0, kKeineZahl},
      {"1", 1, inf, kKeineZahl},
      {"1", 2, std::nan(""), kKeineZahl},
      {"1", 1, 1e30, kKeineZahl},
      {"1", 2, 1e-300, kKeineZahl},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(BetragUmrechnen(f.text, f.richtung, f.kurs), f.erwartet) << f.text << " " << f.kurs;
}

// In the display form points are thousands separators, so "1.5" reads as 15. The message prints
// only the first 20 characters of the long text.
TEST(Betrag, DisplayTextDropsThousandsPoints) {
  struct Fall {
    std::string text;
    std::optional<Float80> wert;
  };
  const Fall faelle[] = {
      {"1.234,56", 1234.56L}, {"", 0.0L},           {"-0,5", -0.5L},
      {"1.5", 15.0L},         {"1.000.000", 1e6L},  {"abc", std::nullopt},
      {"1,2,3", std::nullopt}, {std::string(6000, '9'), std::nullopt},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ZahlLesen(f.text, Zahlform::Anzeige), f.wert) << f.text.substr(0, 20);
}

// Each form of number text keeps its own rule; a column per form, nullopt = refused.
TEST(Betrag, EachFormOfNumberTextReadsByItsOwnRule) {
  using W = std::optional<Float80>;
  // Marks a form that refuses the text.
  constexpr W nein = std::nullopt;
  struct Fall {
    std::string text;
    W datei, anzeige, eingabe, satz;
  };
  // Worked row "12.5": the stored and display forms drop the point and read 125, the typed and
  // rate forms read 12.5. "1.234" reads as 1.234 only as a rate. Only the stored form reads "+-5",
  // as -5.
  const Fall faelle[] = {
      {"", 0.0L, 0.0L, 0.0L, nein},  // an empty amount is 0, an empty rate is missing
      {"   ", 0.0L, 0.0L, 0.0L, nein},
      {"\t", nein, 0.0L, 0.0L, nein},  // the stored text trims blanks only
      {"\t-5", nein, -5.0L, -5.0L, -5.0L},
      {" -5 ", -5.0L, -5.0L, -5.0L, -5.0L},
      {"1234,5", 1234.5L, 1234.5L, 1234.5L, 1234.5L},
      {"1.234,5", 1234.5L, 1234.5L, 1234.5L, nein},
      {"1.234,56", 1234.56L, 1234.56L, 1234.56L, nein},
      {"0,05", 0.05L, 0.05L, 0.05L, 0.05L},
      {"84,03", 84.03L, 84.03L, 84.03L, 84.03L},
      {"12.5", 125.0L, 125.0L, 12.5L, 12.5L},  // typed: a point that groups no thousands is decimal
      {"1.234", 1234.0L, 1234.0L, 1234.0L, 1.234L},
      {"1.234.567", 1234567.0L, 1234567.0L, 1234567.0L, nein},
      {"1.23.456", 123456.0L, 123456.0L, nein, nein},
      {".5", 5.0L, 5.0L, 0.5L, 0.5L},
      {"..5", 5.0L, 5.0L, nein, nein},
      {",5", 0.5L, 0.5L, 0.5L, 0.5L},
      {"5,", 5.0L, 5.0L, 5.0L, 5.0L},
      {"+5", 5.0L, 5.0L, 5.0L, 5.0L},
      {"+-5", -5.0L, nein, nein, nein},
      {"-0", -0.0L, -0.0L, -0.0L, -0.0L},
      {"19,0", 19.0L, 19.0L, 19.0L, 19.0L},
      {"7,5", 7.5L, 7.5L, 7.5L, 7.5L},
      // every form is correctly rounded, so the limit typed is the limit's own value
      {"999999999,99", 999999999.99L, 999999999.99L, 999999999.99L, 999999999.99L},
      {"-999.999.999,99", -999999999.99L, -999999999.99L, -999999999.99L, nein},
      {"0,1", 0.1L, 0.1L, 0.1L, 0.1L},
      {"123456789012345678901", 123456789012345678904.0L, 123456789012345678904.0L, 123456789012345678904.0L,
       123456789012345678904.0L},
      {std::string(70, '0') + "5", nein, 5.0L, 5.0L, 5.0L},  // a stored text is short
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(ZahlLesen(f.text, Zahlform::Datei), f.datei);
    EXPECT_EQ(ZahlLesen(f.text, Zahlform::Anzeige), f.anzeige);
    EXPECT_EQ(ZahlLesen(f.text, Zahlform::Eingabe), f.eingabe);
    EXPECT_EQ(ZahlLesen(f.text, Zahlform::Satz), f.satz);
  }
  // Texts that every one of the four forms refuses.
  for (const char* text : {"-+5", "--1", "5-", "-", ",", "1,2,3", "- 5", "1 000", "1e5", "inf", "nan", "0x10",
                           "abc", "12a", "12 €"}) {
    SCOPED_TRACE(text);
    for (Zahlform form : {Zahlform::Datei, Zahlform::Anzeige, Zahlform::Eingabe, Zahlform::Satz})
      EXPECT_EQ(ZahlLesen(text, form), nein);
  }
}

// xorshift: the same values every run.
struct Zufall {
  // Fixed non-zero seed; a zero state would stay zero, since every shift-and-xor of 0 gives 0.
  std::uint64_t z = 88172645463325252ull;
  std::uint64_t Naechste() {
    z ^= z << 13;
    z ^= z >> 7;
    z ^= z << 17;
    return z;
  }
};

// The two rounding rules side by side: they part on exact halves and on decimal halves that
// binary holds a little below (1,005).
TEST(Betrag, RoundingTiesToEvenAndHalfAwayFromZero) {
  // gerade holds the ties-to-even result and kaufmaennisch the half-away-from-zero result.
  struct Fall {
    Float80 wert;
    int dezimalstellen;
    Float80 gerade, kaufmaennisch;
  };
  // 1.005 is held in binary a little below 1.005, so ties-to-even gives 1.00 while the half-away
  // rule still gives 1.01.
  const Fall faelle[] = {
      {0.125L, 2, 0.12L, 0.13L},
      {0.375L, 2, 0.38L, 0.38L},
      {-0.125L, 2, -0.12L, -0.13L},
      {2.5L, 0, 2, 3},
      {3.5L, 0, 4, 4},
      {-2.5L, 0, -2, -3},
      {1.005L, 2, 1.0L, 1.01L},
      {1.2345L, 2, 1.23L, 1.23L},
      {-1.236L, 2, -1.24L, -1.24L},
      {1234.5L, -1, 1234, 1235},  // below 0 decimals counts as 0
      {84.034L, 2, 84.03L, 84.03L},
      {999999999.995L, 2, 1000000000.0L, 1000000000.0L},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << double(f.wert) << " / " << f.dezimalstellen);
    EXPECT_EQ(RundenGerade(f.wert, f.dezimalstellen), f.gerade);
    EXPECT_EQ(RundenKaufmaennisch(f.wert, f.dezimalstellen), f.kaufmaennisch);
  }
  // A negative value that rounds to zero comes out as +0; NaN passes through as NaN.
  EXPECT_FALSE(std::signbit(RundenKaufmaennisch(-0.004L, 2))) << "zero has no sign";
  EXPECT_TRUE(std::isnan(RundenKaufmaennisch(std::nanl(""), 2)));
}

// The rounding works in whole numbers where it can; it must give what the two rounding steps
// in Float80 give, on decimal halves, near them and up to where the whole numbers end.
TEST(Betrag, HalfAwayFromZeroInWholeNumbersEqualsTheFloatSteps) {
  // Reference for the half-away rule. For 1.005 at 2 decimals, t is just under 100.5 and the snap
  // to millionths makes it 100.5. That rounds to 101, giving 1.01. A zero result is returned as
  // +0.
  auto referenz = [](Float80 wert, int dez) {
    const Float80 faktor = std::pow(10.0L, Float80(std::max(dez, 0)));
    Float80 t = wert * faktor;
    t = std::round(t * 1e6L) / 1e6L;
    const Float80 r = std::round(t) / faktor;
    return r == 0 ? Float80(0) : r;
  };
  // The sign bits are compared as well, so a -0 against a +0 counts as a mismatch.
  auto gleich = [&](Float80 wert, int dez) {
    const Float80 a = RundenKaufmaennisch(wert, dez), b = referenz(wert, dez);
    return a == b && std::signbit(a) == std::signbit(b);
  };
  Zufall zufall;
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t z = zufall.Naechste();
    // Decimals from 0 to 6.
    const int dez = int(z % 7);
    // Whole hundredths and their halves (x,xx5), and values of any binary fraction.
    const std::int64_t ganz = std::int64_t(z >> 24) % 20000000000000ll - 10000000000000ll;
    // Three kinds of value picked by z % 3: thousandths, exact halves of a hundredth such as
    // x,xx5, or a binary fraction with divisor 2^(z % 50).
    const Float80 wert = z % 3 == 0 ? Float80(ganz) / 1000 : z % 3 == 1 ? (Float80(ganz) + 0.5L) / 100
                                                                      : Float80(ganz) / Float80(1ll << (z % 50));
    ASSERT_TRUE(gleich(wert, dez)) << double(wert) << " / " << dez;
  }
  // Fixed values near a half, the usual binary near-halves, values past the range of the random
  // whole numbers, and a negative decimal count.
  for (Float80 wert : {0.5L, -0.5L, 0.4999999999999999999L, 1.005L, -1.005L, 2.675L, 8.9999e12L, 9.1e12L, -9.1e12L,
                       1e15L, 4611686018427387904.0L})
    for (int dez : {-1, 0, 2, 6}) EXPECT_TRUE(gleich(wert, dez)) << double(wert) << " / " << dez;
}

// Any positive setting shows two decimals (1 gives 2), and zero or below shows none.
TEST(Betrag, DisplayPrecisionIsTwoDecimalsOrNone) {
  Buch buch;
  for (auto [dezimalstellen, stellen] : {std::pair{2, 2}, {1, 2}, {0, 0}, {-1, 0}}) {
    buch.stammdaten.dezimalstellen = dezimalstellen;
    EXPECT_EQ(AnzeigeStellen(buch), stellen) << dezimalstellen;
  }
}

// The display texts write their digits without snprintf; they must be the digits it gives.
TEST(Betrag, DisplayDigitsAreThoseOfThePrintf) {
  // Rounds half away first, then prints the magnitude with a comma. A minus is added only for a
  // non-zero negative, so -0 prints without a sign.
  auto referenz = [](Float80 wert, int dez) {
    const Float80 r = RundenKaufmaennisch(wert, dez);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*Lf", dez, std::fabs(r));
    std::string t = puffer;
    std::replace(t.begin(), t.end(), '.', ',');
    return (r != 0 && std::signbit(r) ? "-" : "") + t;
  };
  Zufall zufall;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t z = zufall.Naechste();
    const int dez = int(z % 7);
    // The random values are never negative; signs and signed zeros come from the fixed list below.
    const Float80 wert = Float80(std::int64_t(z >> 20) % 2000000000000000ll) / Float80(1ll << (z % 40));
    ASSERT_EQ(BetragEditText(wert, dez), referenz(wert, dez)) << double(wert) << " / " << dez;
  }
  // Signed zeros, halves at two decimals, and values just on either side of a rounding boundary
  // near 10^12.
  for (Float80 wert : {0.0L, -0.0L, 0.005L, -0.005L, 999999999999.994L, 999999999999.996L, -1e12L, 1e15L})
    for (int dez : {0, 2, 6}) EXPECT_EQ(BetragEditText(wert, dez), referenz(wert, dez)) << double(wert) << " / " << dez;
}

// Both signs give the same text, so sorting by text orders by absolute value. A text longer than
// the width is kept whole, and "-2,00" still sorts below "10,00".
TEST(Betrag, SortTextOrdersByAbsoluteValue) {
  EXPECT_EQ(BetragSortText("-12,30", 10), "000012,30");
  EXPECT_EQ(BetragSortText("12,30", 10), "000012,30");
  EXPECT_EQ(BetragSortText("123456,78", 5), "123456,78");
  EXPECT_LT(BetragSortText("-2,00", 12), BetragSortText("10,00", 12));
}

// Zero-padded to the width with the minus inside it, so -5 at width 4 gives "-005". Longer numbers
// are not cut, even the smallest int64.
TEST(Betrag, NumberTextIsPaddedToTheWidth) {
  struct Fall {
    std::int64_t zahl;
    int breite;
    const char* text;
  };
  const Fall faelle[] = {
      {7, 4, "0007"}, {12345, 4, "12345"}, {0, 0, "0"}, {-5, 4, "-005"},
      {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ZahlText(f.zahl, f.breite), f.text) << f.zahl;
}

// The bookings below store a stale gross text ("alt"): only bruttoGenau counts.
class BetragAusgabenUmkehren : public ::testing::Test {
 protected:
  // Each test gets an empty book that the BuchBauer writes into.
  Buch buch;
  test::BuchBauer bau{buch};
};

TEST_F(BetragAusgabenUmkehren, NegatesExpensesInAllFourCollectionsAndBack) {
  // Gross is 12,34600, but the stored gross text "alt" is stale. After turning it must be rebuilt
  // from the exact gross, at two decimals: "-12,35".
  const BuchungSicht b = bau.Buchung().Nummer(1).Ausgabe().BruttoGenau("12,34600").Brutto("alt").Netto("10,37395").Sicht();
  const BuchungSicht r = bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Ausgabe()
      .BruttoGenau("-5,00000").Brutto("alt").Netto("-4,20168").Sicht();
  const BuchungSicht t = bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Ausgabe()
      .BruttoGenau("0,00000").Brutto("alt").Netto("0").Sicht();
  const BuchungSicht v = bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Ausgabe()
      .BruttoGenau("0,001").Brutto("alt").Netto("-0,004").Sicht();
  const BuchungSicht e = bau.Buchung().Nummer(2).Einnahme().BruttoGenau("3,00000").Brutto("alt").Netto("3").Sicht();
  const BuchungSicht u = bau.Buchung().Nummer(3).Umbuchung().BruttoGenau("4,00000").Brutto("alt").Netto("4").Sicht();

  // An empty list means every record could be turned.
  EXPECT_TRUE(AusgabenUmkehren(buch).empty());
  EXPECT_EQ(b.bruttoGenau(), "-12,34600");
  EXPECT_EQ(b.brutto(), "-12,35");
  EXPECT_EQ(b.netto(), "-10,37395");
  EXPECT_EQ(r.bruttoGenau(), "5,00000");
  EXPECT_EQ(r.brutto(), "5,00");
  EXPECT_EQ(r.netto(), "4,20168");
  // 0,00000 turned stays unsigned, and the net "0" is written out as "0,00".
  EXPECT_EQ(t.bruttoGenau(), "0,00000") << "zero has no sign";
  EXPECT_EQ(t.netto(), "0,00");
  EXPECT_EQ(v.bruttoGenau(), "-0,001");
  EXPECT_EQ(v.netto(), "0,004");
  EXPECT_EQ(e.bruttoGenau(), "3,00000");
  // Income keeps its stale "alt", so only expense records are rewritten.
  EXPECT_EQ(e.brutto(), "alt");
  EXPECT_EQ(u.bruttoGenau(), "4,00000");

  // A second call turns every expense back.
  EXPECT_TRUE(AusgabenUmkehren(buch).empty());
  EXPECT_EQ(b.bruttoGenau(), "12,34600");
  EXPECT_EQ(b.brutto(), "12,35");
  EXPECT_EQ(b.netto(), "10,37395");
  EXPECT_EQ(r.bruttoGenau(), "-5,00000");
  EXPECT_EQ(r.netto(), "-4,20168");
  EXPECT_EQ(v.bruttoGenau(), "0,001");
  EXPECT_EQ(v.netto(), "-0,004");
}

// Turning twice gives every stored value back, whatever the book's decimals: nothing is
// rounded to them.
TEST_F(BetragAusgabenUmkehren, TurnsTheStoredDigitsExactlyInEachCollection) {
  struct Fall {
    int dezimalstellen;
    const char* text;
    const char* umgekehrt;
    const char* brutto;
    const char* zurueck;
  };
  // Case " +1.234,5 " at 2 decimals: the blanks, the plus and the thousands point go, and the text
  // becomes "-1234,50". Case "13,5" at 0 decimals keeps its own digit and turns to "-13,5"; its
  // gross shows "-13,50".
  const Fall faelle[] = {
      {0, "12,34", "-12,34", "-12,34", "12,34"},
      {0, "13,5", "-13,5", "-13,50", "13,5"},
      {0, "-7", "7", "7,00", "-7"},
      {2, "12,34", "-12,34", "-12,34", "12,34"},
      {2, "12,3", "-12,30", "-12,30", "12,30"},
      {2, "-0,125", "0,125", "0,12", "-0,125"},
      {5, "12,5", "-12,50000", "-12,50", "12,50000"},
      {5, "123456789,123456", "-123456789,123456", "-123456789,12", "123456789,123456"},
      {2, "999999999999,4", "-999999999999,40", "-999999999999,40", "999999999999,40"},
      {2, " +1.234,5 ", "-1234,50", "-1234,50", "1234,50"},
      {3, "-0,0001", "0,0001", "0,00", "-0,0001"},
      {2, "-0,00", "0,00", "0,00", "0,00"},
  };
  const BuchungsSammlung sammlungen[] = {BuchungsSammlung::Buchungen, BuchungsSammlung::RgmBuchungen,
                                         BuchungsSammlung::Terminbuchungen, BuchungsSammlung::Vorlagen};
  const std::int32_t nummern[] = {1, 11001, 13001, 10001};
  for (const Fall& f : faelle) {
    buch.stammdaten.dezimalstellen = f.dezimalstellen;
    std::vector<BuchungSicht> sichten;
    for (std::size_t i = 0; i < 4; ++i) {
      // Clearing each collection leaves exactly one booking per collection for the current case.
      SammlungVon(buch, sammlungen[i]).Clear();
      sichten.push_back(bau.Buchung(sammlungen[i]).Nummer(nummern[i]).Ausgabe()
                            .BruttoGenau(f.text).Brutto("alt").Netto(f.text).Sicht());
    }
    EXPECT_TRUE(AusgabenUmkehren(buch).empty()) << f.text;
    for (const BuchungSicht& b : sichten) {
      EXPECT_EQ(b.bruttoGenau(), f.umgekehrt) << f.text << " " << b.nummer();
      EXPECT_EQ(b.netto(), f.umgekehrt) << f.text << " " << b.nummer();
      EXPECT_EQ(b.brutto(), f.brutto) << f.text << " " << b.nummer();
    }
    EXPECT_TRUE(AusgabenUmkehren(buch).empty()) << f.text;
    for (const BuchungSicht& b : sichten) {
      EXPECT_EQ(b.bruttoGenau(), f.zurueck) << f.text << " " << b.nummer();
      EXPECT_EQ(b.netto(), f.zurueck) << f.text << " " << b.nummer();
    }
  }
}

// The net "abc" cannot be read, and the scheduled booking's gross is empty. The template's turned
// net would need 21 characters.
TEST_F(BetragAusgabenUmkehren, RecordWithUnreadableAmountStaysAndIsReported) {
  const BuchungSicht gut = bau.Buchung().Nummer(1).Ausgabe().BruttoGenau("1,00000").Brutto("alt").Netto("1").Sicht();
  const BuchungSicht text = bau.Buchung().Nummer(2).Ausgabe().BruttoGenau("1,00000").Brutto("alt").Netto("abc").Sicht();
  const BuchungSicht leer = bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13005).Ausgabe()
      .BruttoGenau("").Brutto("alt").Netto("1").Sicht();
  // Turned, the net amount would no longer fit its 20 characters.
  const BuchungSicht gross = bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10002).Ausgabe()
      .BruttoGenau("1000000000000").Brutto("alt").Netto("12345678901234567,89").Sicht();

  auto liste = AusgabenUmkehren(buch);
  // The test expects the three failures listed in collection order: Buchungen, Terminbuchungen,
  // Vorlagen.
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].sammlung, BuchungsSammlung::Buchungen);
  EXPECT_EQ(liste[0].nummer, 2);
  EXPECT_EQ(liste[1].sammlung, BuchungsSammlung::Terminbuchungen);
  EXPECT_EQ(liste[1].nummer, 13005);
  EXPECT_EQ(liste[2].sammlung, BuchungsSammlung::Vorlagen);
  EXPECT_EQ(liste[2].nummer, 10002);

  // A failing record does not stop the others: the readable one is still turned.
  EXPECT_EQ(gut.bruttoGenau(), "-1,00000");
  for (const BuchungSicht* b : {&text, &leer, &gross}) {
    EXPECT_EQ(b->brutto(), "alt") << b->nummer();
    EXPECT_EQ(b->netto(), b == &text ? "abc" : b == &gross ? "12345678901234567,89" : "1") << b->nummer();
  }
  EXPECT_EQ(text.bruttoGenau(), "1,00000");
  EXPECT_EQ(gross.bruttoGenau(), "1000000000000");
}

}  // namespace
}  // namespace tessavo
