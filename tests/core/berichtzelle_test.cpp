#include "core/evaluations/berichtzelle.h"

#include <gtest/gtest.h>

namespace tessavo {
namespace {

TEST(BerichtZelle, AnAmountIsNegativeExactlyWhenItShowsAMinus) {
  struct Fall {
    int dezimalstellen;
    Float80 wert;
    const char* text;
    BetragFarbe farbe;
  };
  const Fall faelle[] = {
      {2, 1234.5L, "1.234,50", BetragFarbe::Positiv},
      {2, 5, "5,00", BetragFarbe::Positiv},
      {2, -20, "-20,00", BetragFarbe::Negativ},
      {2, -0.01L, "-0,01", BetragFarbe::Negativ},
      {2, 0, "0,00", BetragFarbe::Positiv},
      {2, -0.0L, "0,00", BetragFarbe::Positiv},
      {2, -0.004L, "0,00", BetragFarbe::Positiv},   // rounds to zero: not negative
      {2, -0.005L, "-0,01", BetragFarbe::Negativ},  // the half rounds away from zero
      {0, -0.4L, "0", BetragFarbe::Positiv},
      {0, -0.5L, "-1", BetragFarbe::Negativ},
      {0, -1234.4L, "-1.234", BetragFarbe::Negativ},
  };
  for (const Fall& f : faelle) {
    Buch buch;
    buch.stammdaten.dezimalstellen = f.dezimalstellen;
    const BerichtZelle z = BerichtsBetrag(buch, f.wert);
    EXPECT_EQ(z.text, f.text) << double(f.wert);
    EXPECT_EQ(z.farbe, f.farbe) << double(f.wert);
  }
}

}  // namespace
}  // namespace tessavo
