// tessavo-cli faellig: the due list at a date, the expected sums, and executing a row or a plan.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/bookings/faelligkeit.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// Tests tessavo-cli faellig on a book with weekend shifting on. The book holds one recurring plan,
// 11001, listed as monthly from 05.01.2005, and one scheduled booking, 13001, on 12.03.2005. Liste
// asks for the due list at 10.03.2005 as JSON. The second test executes rows, which saves the
// book, so its later Liste call and reload see the new bookings.
class CliFaellig : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    b.stammdaten.wochenendeVerschieben = true;
    b.stammdaten.belegnrAuto = false;
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-10, kArtEinnahme).Name("Miete").Abk("MIETE");
    bau.Buchung().Nummer(1).Datum(Tag(1, 1, 2005)).Einnahme().Konto1(-1).Konto2(-10).Betrag("1,00");
    bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Datum(Tag(5, 1, 2005)).Zyklus(0).Ende(0)
        .RgmKennung("K523").Name("Miete Laden").Einnahme().Konto1(-1).Konto2(-10).Betrag("200,00")
        .Buchungstext("Miete");
    bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Datum(Tag(12, 3, 2005)).Einnahme().Konto1(-1)
        .Konto2(-10).Betrag("5,00").Buchungstext("Zinsen");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  nlohmann::json Liste(const std::string& mehr = "") {
    Lauf l = Starte("faellig '" + Pfad("b.qlx") + "' --datum 10.03.2005 --format json " + mehr);
    EXPECT_EQ(l.rc, 0) << l.err;
    return nlohmann::json::parse(l.out);
  }
  Buch b;
  test::BuchBauer bau{b};
};

TEST_F(CliFaellig, ListsTheRangeWithItsSumsAndThePlans) {
  // From 10.03.2005, 15 days back is 23.02.2005 and 30 days ahead is 09.04.2005.
  const auto j = Liste("--zurueck 15 --vor 30");
  EXPECT_EQ(j["von"], "23.02.2005");
  EXPECT_EQ(j["bis"], "09.04.2005");
  ASSERT_EQ(j["eintraege"].size(), 3u);
  EXPECT_EQ(j["eintraege"][0]["zeile"], "11001-1");
  EXPECT_EQ(j["eintraege"][0]["faellig"], "07.03.2005");  // Saturday shifted to Monday
  EXPECT_EQ(j["eintraege"][0]["unverschoben"], "05.03.2005");
  EXPECT_EQ(j["eintraege"][0]["status"], 2);
  EXPECT_EQ(j["eintraege"][0]["plan"], "rgm");
  EXPECT_EQ(j["eintraege"][0]["brutto"], 200.0);
  EXPECT_EQ(j["eintraege"][1]["zeile"], "13001-0");
  // The plan's April row comes after the scheduled booking of 12.03, so the rows run in date
  // order.
  EXPECT_EQ(j["eintraege"][2]["zeile"], "11001-2");
  // 200 + 5 + 200 for the three rows.
  EXPECT_EQ(j["summen"]["einnahmen"], 405.0);
  EXPECT_EQ(j["regelmaessig"][0]["naechste"], "05.01.2005");  // nothing executed yet
  EXPECT_EQ(j["regelmaessig"][0]["status"], 2);
  EXPECT_EQ(j["regelmaessig"][0]["zyklus"], "monatlich");
  EXPECT_EQ(j["regelmaessig"][0]["ende"], nullptr);
  EXPECT_EQ(j["termin"][0]["status"], 0);
  // With nothing ahead, only 11001-1 on 07.03 lies in range; 13001 on 12.03 is after the date.
  EXPECT_EQ(Liste("--vor 0")["eintraege"].size(), 1u);  // the view's 15 days back
}

TEST_F(CliFaellig, ExecutesARowOrAPlanAndSaves) {
  Lauf l = Starte("faellig '" + Pfad("b.qlx") + "' --datum 10.03.2005 --ausfuehren 11001-1");
  ASSERT_EQ(l.rc, 0) << l.err;
  // The new booking takes the shifted date. The mark is K523 followed by the unshifted date
  // 05.03.05, written as 050305.
  EXPECT_EQ(l.out, "Buchung 2 am 07.03.2005 ausgeführt (Ausführungsmarke K523050305)\n");
  l = Starte("faellig '" + Pfad("b.qlx") + "' --datum 10.03.2005 --ausfuehren 13001");
  ASSERT_EQ(l.rc, 0) << l.err;
  // A scheduled booking is executed by its number alone.
  EXPECT_EQ(l.out, "Buchung 3 am 12.03.2005 ausgeführt\n");
  const auto j = Liste();
  // Both executed rows are gone from the list, and the scheduled booking is gone from the termin
  // list.
  ASSERT_EQ(j["eintraege"].size(), 0u) << j.dump();
  EXPECT_EQ(j["termin"].size(), 0u);

  Buch g;
  ASSERT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
  // Index 1 is booking 2, the one made from the plan.
  EXPECT_EQ(g.buchungen.Lesen(1).rgmKennung, "K523050305");

  // An occurrence that is not in the list, an unknown number and the scheduled booking already
  // executed each fail with exit code 1.
  for (const char* falsch : {"11001-9", "99999", "13001"}) {
    l = Starte("faellig '" + Pfad("b.qlx") + "' --datum 10.03.2005 --ausfuehren " + falsch);
    EXPECT_EQ(l.rc, 1) << falsch;
  }
  Buch nachher;
  ASSERT_EQ(Load(nachher, Pfad("b.qlx")).code, kGeladen);
  EXPECT_EQ(nachher.buchungen.Count(), 3) << "unchanged by the failed calls";
}

}  // namespace
}  // namespace tessavo
