/*
 * Tests TextbausteineAnwenden and TextbausteinListe. The first replaces module keys in a text with
 * their expansion for a given date; the second lists the modules with the text they show for a
 * date. The fixture starts from a new book holding the seven built-in date codes and fixes the
 * date to 15.03.2024, and own modules are added through BuchBauer. The cases cover the built-in
 * codes with month, year and quarter wrap-around, nested own modules, inactive modules, and
 * modules naming themselves or each other, which must stop rather than loop.
 */
#include "core/model/textbausteine.h"

#include <gtest/gtest.h>

#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Dereferences the optional date without a check, so only valid dates may go through it.
double Tag(int t, int m, int j) { return *DatumAusTMJ(t, m, j); }

class TextbausteinTest : public ::testing::Test {
 protected:
  void SetUp() override { NeuesBuch(buch, false); }  // the seven built-in modules
  std::string Anwenden(const std::string& text) { return TextbausteineAnwenden(buch, text, Tag(15, 3, 2024)); }
  Buch buch;
  test::BuchBauer bau{buch};
};

TEST_F(TextbausteinTest, BuiltInCodesGiveTheDateAndPeriod) {
  struct Fall {
    const char* text;
    double datum;
    const char* erwartet;
  };
  // #J pads the year to four digits (812 gives "0812"). #L and #F wrap across the year: January
  // gives Dezember and December gives Januar. For the first quarter, #U gives the fourth.
  const Fall faelle[] = {
      {"Miete #M", Tag(15, 3, 2024), "Miete März"},
      {"#D", Tag(15, 3, 2024), "15.03.2024"},
      {"#J", Tag(1, 1, 812), "0812"},
      {"#L/#F", Tag(15, 3, 2024), "Februar/April"},
      {"#L", Tag(15, 1, 2024), "Dezember"},
      {"#F", Tag(31, 12, 2024), "Januar"},
      {"#Q, davor #U", Tag(31, 3, 2024), "I. Quartal, davor IV. Quartal"},
      {"#Q, davor #U", Tag(1, 4, 2024), "II. Quartal, davor I. Quartal"},
      {"#Q, davor #U", Tag(30, 9, 2024), "III. Quartal, davor II. Quartal"},
      {"#Q, davor #U", Tag(1, 10, 2024), "IV. Quartal, davor III. Quartal"},
      {"#M und #M", Tag(15, 3, 2024), "März und #M"},  // first occurrence only
      {"#m #d", Tag(15, 3, 2024), "#m #d"},            // case matters
      {"#M", 1e9, "#M"},                               // no month outside the years 1..9999
  };
  for (const Fall& f : faelle) EXPECT_EQ(TextbausteineAnwenden(buch, f.text, f.datum), f.erwartet) << f.text;
}

TEST_F(TextbausteinTest, OwnModulesAreReplacedAndNestedOnes) {
  bau.NeuerTextbaustein().Abk("#BÜRO").Text("Büromaterial");
  bau.NeuerTextbaustein().Abk("#RE").Text("Rechnung #BÜRO #M");
  // The chain from #A reaches the built-in #J through four own modules, giving "a b c e 2024".
  bau.NeuerTextbaustein().Abk("#A").Text("a #B");
  bau.NeuerTextbaustein().Abk("#B").Text("b #C");
  bau.NeuerTextbaustein().Abk("#C").Text("c #E");
  bau.NeuerTextbaustein().Abk("#E").Text("e #J");
  bau.NeuerTextbaustein().Abk("#INAKTIV").Text("nie").Aktiv(false);

  EXPECT_EQ(Anwenden("Kauf #BÜRO"), "Kauf Büromaterial");
  EXPECT_EQ(Anwenden("#RE, #J"), "Rechnung Büromaterial März, 2024");
  EXPECT_EQ(Anwenden("#A"), "a b c e 2024") << "four levels of nesting expand fully";
  EXPECT_EQ(Anwenden("#INAKTIV"), "#INAKTIV") << "inactive modules are not used";
  EXPECT_EQ(Anwenden("ohne"), "ohne");
}

TEST_F(TextbausteinTest, ModulesNamingThemselvesOrEachOtherStop) {
  bau.NeuerTextbaustein().Abk("#S").Text("s #S");
  bau.NeuerTextbaustein().Abk("#V").Text("v #W");
  bau.NeuerTextbaustein().Abk("#W").Text("w #V");
  // A module naming itself is expanded once and its own key is left in place; two modules naming
  // each other stop when the first key comes round again.
  EXPECT_EQ(Anwenden("#S"), "s #S");
  EXPECT_EQ(Anwenden("#V"), "v w #V");
  EXPECT_EQ(Anwenden("#W"), "w v #W");

  // Every module naming every other: bounded by the nesting depth, not endless.
  const char* schluessel[] = {"#K1", "#K2", "#K3", "#K4", "#K5", "#K6", "#K7", "#K8"};
  std::string alle;
  for (const char* s : schluessel) alle += std::string(s) + " ";
  // Eight modules each naming all eight; the output is only required to still contain "#K1" and to
  // stay under a million bytes.
  for (const char* s : schluessel) bau.NeuerTextbaustein().Abk(s).Text(alle);
  const std::string ergebnis = Anwenden("#K1");
  EXPECT_NE(ergebnis.find("#K1"), std::string::npos);
  EXPECT_LT(ergebnis.size(), 1'000'000u);
}

TEST_F(TextbausteinTest, ListShowsTodaysValuesAndTheModulesTexts) {
  bau.NeuerTextbaustein().Abk("#BÜRO").Text("Büro #M");
  bau.NeuerTextbaustein().Abk("#ALT").Text("alt").Aktiv(false);
  buch.textbausteine[1].daten.aktiv = false;  // "#M"
  const double heute = Tag(15, 3, 2024);

  auto texte = [](const std::vector<TextbausteinEintrag>& liste) {
    std::vector<std::string> t;
    for (const auto& e : liste) t.push_back(e.anzeige + "@" + std::to_string(e.index));
    return t;
  };
  // The two flags are off. Every module is listed in book order with its display text for the
  // date, built-ins first (#D, #M, #L, #F, #Q, #U, #J). "Büro #M" still shows "März" although #M
  // itself was made inactive.
  EXPECT_EQ(texte(TextbausteinListe(buch, false, false, heute)),
            (std::vector<std::string>{"15.03.2024@0", "März@1", "Februar@2", "April@3", "I. Quartal@4",
                                      "IV. Quartal@5", "2024@6", "Büro März@7", "alt@8"}));
  // The first flag drops the inactive entries, #M at index 1 and "alt" at 8; each index keeps the
  // module's book position.
  EXPECT_EQ(texte(TextbausteinListe(buch, true, false, heute)),
            (std::vector<std::string>{"15.03.2024@0", "Februar@2", "April@3", "I. Quartal@4", "IV. Quartal@5",
                                      "2024@6", "Büro März@7"}));
  // With the second flag also set, the own module at index 7 is left out as well.
  EXPECT_EQ(texte(TextbausteinListe(buch, true, true, heute)),
            (std::vector<std::string>{"15.03.2024@0", "Februar@2", "April@3", "I. Quartal@4", "IV. Quartal@5",
                                      "2024@6"}));
}

}  // namespace
}  // namespace tessavo
