#include "core/model/baeume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavo {
namespace {

// The account and category trees are checked with the journal that shows them.
TEST(Baeume, PeriodsHangBelowTheNearestOpenLevelAbove) {
  struct Periode {
    const char* text;
    int ebene;
    int eltern;  // expected parent node
    bool hatKinder;
  };
  const Periode perioden[] = {
      {"Gesamter Zeitraum", 0, -1, false},
      {"Jahr 2025", 0, -1, true},
      {"2.Quartal", 1, 1, true},
      {"Mai 2025", 2, 2, false},
      {"April 2025", 2, 2, false},
      {"1.Quartal", 1, 1, true},
      {"März 2025", 2, 5, false},
      {"Jahr 2024", 0, -1, true},
      {"Dezember 2024", 2, 7, false},  // no quarter of 2024 yet: below the year, not 2025's quarter
  };
  PeriodenListe liste;
  for (const Periode& p : perioden) {
    MonatsDatenTyp m;
    m.periodeText = p.text;
    m.ebene = p.ebene;
    liste.push_back(m);
  }
  const Baum baum = ZeitraumBaum(liste);
  ASSERT_EQ(baum.size(), std::size(perioden));
  for (std::size_t i = 0; i < baum.size(); ++i) {
    EXPECT_EQ(baum[i].id, std::int32_t(i)) << perioden[i].text;  // the index into the list
    EXPECT_EQ(baum[i].text, perioden[i].text);
    EXPECT_EQ(baum[i].ebene, perioden[i].ebene) << perioden[i].text;
    EXPECT_EQ(baum[i].eltern, perioden[i].eltern) << perioden[i].text;
    EXPECT_EQ(baum[i].hatKinder, perioden[i].hatKinder) << perioden[i].text;
  }
}

}  // namespace
}  // namespace tessavo
