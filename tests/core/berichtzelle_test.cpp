#include "core/evaluations/berichtzelle.h"

#include "core/evaluations/blatt.h"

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

// A sheet row holds texts only: its amount texts are coloured by the number they read as,
// labels and empty cells keep the font colour.
TEST(BerichtZelle, ASheetRowColoursItsAmountTextsOnly) {
  TGridDaten zeile;
  zeile.spalten[0] = "-5,00 EUR";  // a date subtotal's balance: no amount column
  zeile.spalten[3] = "-1.234,50";
  zeile.spalten[4] = "Einnahmen";
  zeile.spalten[7] = "0,00";
  zeile.spalten[8] = "";
  struct Fall {
    int text;
    BetragFarbe farbe;
  };
  const Fall faelle[] = {{0, BetragFarbe::Normal}, {3, BetragFarbe::Negativ}, {4, BetragFarbe::Normal},
                         {7, BetragFarbe::Positiv}, {8, BetragFarbe::Normal}};
  for (const Fall& f : faelle) EXPECT_EQ(BlattZelle(zeile, f.text).farbe, f.farbe) << f.text;
  EXPECT_EQ(BlattZelle(zeile, 3).text, "-1.234,50");
  zeile.spalten[3] = "Summe";  // a label in an amount column
  EXPECT_EQ(BlattZelle(zeile, 3).farbe, BetragFarbe::Normal);
}

}  // namespace
}  // namespace tessavo
