/*
 * Tests the expression evaluator AusdruckBerechnen, the result formatter RechnerText and the
 * key-driven Rechner, all of which use the decimal comma. The Tasten helper feeds a Rechner one
 * key at a time and returns its display, so each key sequence can be checked against the text a
 * user would see and the state the calculator is left in.
 */
#include "core/tools/rechner.h"

#include <gtest/gtest.h>

namespace tessavo {
namespace {

// Feeds the keys and returns the display; "\b" is backspace, "#" the sign key.
std::string Tasten(Rechner& r, std::string_view tasten) {
  // Each character goes to Taste in order; Taste's bool result, false for an unknown key, is
  // ignored here.
  for (char t : tasten) r.Taste(t);
  return r.Anzeige();
}

TEST(Ausdruck, PrecedenceParenthesesCommaAndNegativeNumbers) {
  struct Fall {
    const char* text;
    std::optional<Float80> wert;
  };
  // A case with nullopt means the expression is refused: division by zero, a trailing operator,
  // empty input, unbalanced parentheses or two commas in one number.
  const Fall faelle[] = {
      {"2+3*4", 14},        {"2,5*2", 5},          {"5*(-2,00)", -10},  {"(-1,5)-(-0,5)", -1},
      {"10/4", 2.5L},       {"1-2-3", -4},         {"8/2/2", 2},        {"-3+1", -2},
      {"7/0", std::nullopt}, {"2+", std::nullopt}, {"", std::nullopt},  {"(1+2", std::nullopt},
      {"1+2)", std::nullopt}, {"1,2,3", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto wert = AusdruckBerechnen(f.text);
    ASSERT_EQ(wert.has_value(), f.wert.has_value());
    if (wert) EXPECT_EQ(*wert, *f.wert);
  }
  // Deep nesting is refused, not a crash.
  EXPECT_FALSE(AusdruckBerechnen(std::string(100000, '(') + "1").has_value());
  // Repeated unary minus nests just as parentheses do, so it must be refused too.
  EXPECT_FALSE(AusdruckBerechnen(std::string(100000, '-') + "1").has_value());
}

TEST(Rechner, ResultFormat) {
  EXPECT_EQ(RechnerText(14), "14,00");
  EXPECT_EQ(RechnerText(-0.5L), "-0,50");
  // -0.001 rounds to zero and is shown without a sign.
  EXPECT_EQ(RechnerText(-0.001L), "0,00");
  EXPECT_EQ(RechnerText(2.0L / 3), "0,67");
  // Rounded to 15 significant digits, ...234,56 becomes ...234,6 and is then shown with two
  // decimals.
  EXPECT_EQ(RechnerText(12345678901234.56L), "12345678901234,60");  // 15 significant digits
}

TEST(Rechner, ShowsTheExpressionWithPrecedenceWhileTheAccumulatorRunsLeftToRight) {
  Rechner r;
  EXPECT_EQ(Tasten(r, "2+3*4="), "14,00");
  // The accumulator runs left to right, (2+3)*4 = 20, while the display follows precedence: 2+3*4
  // = 14.
  EXPECT_EQ(r.Akkumulator(), 20);
  EXPECT_EQ(r.Ausdruck(), "");
  // After '=' the next operator continues from the shown 14, so 14+1 = 15.
  EXPECT_EQ(Tasten(r, "+1="), "15,00");
}

TEST(Rechner, KeySequences) {
  struct Fall {
    const char* tasten;
    const char* anzeige;
    Rechner::Zustand zustand;
  };
  const Fall faelle[] = {
      {"7/0=", "Fehler", Rechner::kFehler},
      {"7/0=5+", "Fehler", Rechner::kFehler},  // only C leaves the error
      {"7/0=C", "0", Rechner::kNeueZahl},
      {"5*2#=", "-10,00", Rechner::kNeueZahl},  // a negative number enters in parentheses
      {"7\b", "0", Rechner::kTippen},
      {"12,5\b\b", "12", Rechner::kTippen},
      {"1,,2", "1,2", Rechner::kTippen},
      {"007", "7", Rechner::kTippen},
      {"2+,5=", "2,50", Rechner::kNeueZahl},  // after an operator the comma starts "0,"
      {"99999999999999999", "99999999999999999", Rechner::kTippen},
      {"999999999999999999", "Überlauf", Rechner::kUeberlauf},
      {"99999999*99999999=", "Überlauf", Rechner::kUeberlauf},
      {"-5=", "-5,00", Rechner::kNeueZahl},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.tasten);
    Rechner r;
    EXPECT_EQ(Tasten(r, f.tasten), f.anzeige);
    EXPECT_EQ(r.Stand(), f.zustand);
  }
}

TEST(Rechner, BeepsWhenEnteringAnErrorAndKnowsItsKeys) {
  Rechner r;
  Tasten(r, "1/0");
  // The beep is set only by the '=' that enters the error state, and the next key clears it.
  EXPECT_FALSE(r.Piepen());
  r.Taste('=');
  EXPECT_TRUE(r.Piepen());
  r.Taste('1');
  EXPECT_FALSE(r.Piepen());
  EXPECT_FALSE(r.Taste('x'));

  Rechner klein(13);  // the booking editor's
  // A capacity of 13 takes exactly 13 digits, and the 14th overflows.
  EXPECT_EQ(Tasten(klein, "1234567890123"), "1234567890123");
  EXPECT_EQ(Tasten(klein, "4"), "Überlauf");
}

}  // namespace
}  // namespace tessavo
