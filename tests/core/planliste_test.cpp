// The plan lists: sorting by due date (dates as dates, "abgelaufen" as text) and the key of a
// new or copied recurring booking.

#include "core/bookings/planliste.h"

#include <gtest/gtest.h>

#include "core/model/umgebung.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

class Planlisten : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuchBauer bau(buch);
    for (std::int32_t n : {11001, 11002, 11003}) bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(n);
  }
  void TearDown() override { SetzeZufallFuerTests(nullptr); }
  Buch buch;
};

TEST_F(Planlisten, DueDatesSortAsDatesAndExpiredAsText) {
  Planliste liste(buch, RgmSpalten());
  const int faellig = liste.SpalteVon(PlanFeld::Faellig);
  liste.Sortieren(faellig, kAufsteigend);
  // As texts 01.12.2024 would come before 05.03.2024; "abgelaufen" sorts after the digits.
  liste.Setzen({{BuchungsSammlung::RgmBuchungen, 0, 11001, Tag(1, 12, 2024), 0, "11001"},
                {BuchungsSammlung::RgmBuchungen, 1, 11002, 0, 3, "11002"},
                {BuchungsSammlung::RgmBuchungen, 2, 11003, Tag(5, 3, 2024), 0, "11003"}});
  auto reihe = [&] {
    std::vector<std::string> r;
    for (int i = 0; i < liste.Anzahl(); ++i) r.push_back(liste.Text(i, faellig));
    return r;
  };
  EXPECT_EQ(reihe(), (std::vector<std::string>{"05.03.2024", "01.12.2024", "abgelaufen"}));
  liste.SpalteGeklickt(faellig);
  EXPECT_EQ(liste.SortRichtung(), kAbsteigend);
  EXPECT_EQ(reihe(), (std::vector<std::string>{"abgelaufen", "01.12.2024", "05.03.2024"}));
}

TEST_F(Planlisten, NewKeyBeginsNoExecutionMarkOfABooking) {
  // A deleted recurring booking K523 left a booking marked with it.
  test::BuchBauer(buch).Buchung().Nummer(1).Datum(Tag(5, 2, 2024));
  buch.buchungen.Aendern(0, [](buchungstyp& b) { b.rgmKennung = "K523050224"; });
  // The random source offers K523 first (code 75, number 523), then 0100.
  std::vector<std::uint32_t> folge = {27 * 900 + 423, 0};
  SetzeZufallFuerTests([&](std::uint32_t) {
    const std::uint32_t z = folge.front();
    if (folge.size() > 1) folge.erase(folge.begin());
    return z;
  });
  const auto neu = NeueRgmBuchung(buch, Tag(5, 2, 2024));
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->rgmKennung, "0100");
  folge = {27 * 900 + 423, 1};
  buchungstyp quelle = *neu;
  quelle.name = "Miete";
  const auto kopie = KopierterPlan(buch, BuchungsSammlung::RgmBuchungen, quelle);
  ASSERT_TRUE(kopie);
  EXPECT_EQ(kopie->rgmKennung, "0101");
  EXPECT_EQ(kopie->name, "Miete-2");
  EXPECT_EQ(kopie->nummer, 11004);
}

}  // namespace
}  // namespace tessavo
