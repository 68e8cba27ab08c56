/*
 * Checks how NaechsteBelegnummern proposes the next income and expense receipt numbers from the
 * bookings already in a book. BuchMit builds each test book through the BuchBauer from a short
 * list of receipts. The table test then compares both proposals against expected texts. Across the
 * cases, the largest number read from the end of the existing receipts goes up by one and is shown
 * with at least four digits. With belegnrGemeinsam set, income and expense share one count, and a
 * second test takes the prefixes from the master data.
 */
#include "core/model/belegnummer.h"

#include <gtest/gtest.h>

#include "support/buchbauer.h"

namespace tessavo {
namespace {

// One receipt to place in the book: the collection it goes into, its booking type and the receipt
// number text.
struct Beleg {
  bool termin;  // in Terminbuchungen, else Buchungen
  std::int32_t art;
  std::string nummer;
};

// Every booking gets number 0, so only the type and the receipt text can differ between cases;
// gemeinsam sets the book's shared numbering.
Buch BuchMit(const std::vector<Beleg>& belege, bool gemeinsam = false) {
  Buch buch;
  buch.stammdaten.belegnrGemeinsam = gemeinsam;
  test::BuchBauer bau(buch);
  for (const Beleg& b : belege)
    bau.Buchung(b.termin ? BuchungsSammlung::Terminbuchungen : BuchungsSammlung::Buchungen)
        .Nummer(0).Buchungsart(b.art).Belegnummer(b.nummer);
  return buch;
}

TEST(Belegnummer, NextNumberFollowsTheTrailingDigits) {
  struct Fall {
    const char* was;
    std::vector<Beleg> belege;
    bool gemeinsam;
    const char* einnahme;
    const char* ausgabe;
  };
  // Thirty nines: a digit run far beyond the eighteen digits that are read, so it must be skipped,
  // not overflow.
  const std::string dreissig(30, '9');
  // Worked case "shared numbering": income ends at 5 and expense at 9, the larger is 9, so both
  // proposals become 0010; with separate numbering they stay 0006 and 0010. "past four digits"
  // shows the width grows to five instead of wrapping.
  const Fall faelle[] = {
      {"empty book", {}, false, "AR-0001", "ER-0001"},
      // The last four characters count: "R-12" is no number and is skipped.
      {"AR-0007 and AR-12", {{false, kEinnahme, "AR-0007"}, {false, kEinnahme, "AR-12"}}, false, "AR-0008",
       "ER-0001"},
      {"a year before the number", {{false, kAusgabe, "RE2024-12"}, {false, kAusgabe, "RE-0003"}}, false,
       "AR-0001", "ER-0004"},
      {"leading blanks convert", {{false, kEinnahme, "AB   7"}, {false, kAusgabe, "X-12"}}, false, "AR-0008",
       "ER-0001"},
      {"past four digits", {{false, kEinnahme, "AR-9999"}}, false, "AR-10000", "ER-0001"},
      {"five digits", {{false, kEinnahme, "AR-10000"}, {false, kEinnahme, "AR-9999"}}, false, "AR-10001",
       "ER-0001"},
      {"scheduled bookings count",
       {{false, kAusgabe, "ER-0003"}, {true, kAusgabe, "ER-0011"}, {true, kEinnahme, "4"}}, false, "AR-0005",
       "ER-0012"},
      {"transfers are ignored", {{false, kUmbuchung, "UB-0500"}}, false, "AR-0001", "ER-0001"},
      {"no trailing digits", {{false, kEinnahme, "Bar"}, {false, kEinnahme, "12a"}, {false, kAusgabe, ""},
                              {false, kAusgabe, "Rg. 77"}},
       false, "AR-0001", "ER-0001"},
      {"digits inside count only at the end", {{false, kEinnahme, "2024-0042"}}, false, "AR-0043", "ER-0001"},
      {"leading zeros of a long run", {{false, kEinnahme, "AR-" + std::string(26, '0') + "0042"}}, false,
       "AR-0043", "ER-0001"},
      {"eighteen digits are read", {{false, kEinnahme, std::string(18, '9')}}, false,
       "AR-1000000000000000000", "ER-0001"},
      {"more than eighteen are skipped",
       {{false, kEinnahme, "AR-" + dreissig}, {false, kEinnahme, std::string(19, '9')},
        {false, kEinnahme, "AR-0002"}},
       false, "AR-0003", "ER-0001"},
      {"shared numbering takes the larger", {{false, kEinnahme, "AR-0005"}, {false, kAusgabe, "ER-0009"}}, true,
       "AR-0010", "ER-0010"},
      {"separate numbering", {{false, kEinnahme, "AR-0005"}, {false, kAusgabe, "ER-0009"}}, false, "AR-0006",
       "ER-0010"},
  };
  for (const Fall& f : faelle) {
    // Each case gets a fresh book, so no receipt carries over from the case before.
    auto naechste = NaechsteBelegnummern(BuchMit(f.belege, f.gemeinsam));
    EXPECT_EQ(naechste.einnahme, f.einnahme) << f.was;
    EXPECT_EQ(naechste.ausgabe, f.ausgabe) << f.was;
  }
}

// The expense "Rg. 0077" still counts although its prefix is not "Ausg/", so the prefix is not
// matched when reading. An empty income prefix leaves just the four digits.
TEST(Belegnummer, PrefixesComeFromTheMasterData) {
  Buch buch = BuchMit({{false, kAusgabe, "Rg. 0077"}});
  buch.stammdaten.praefixEinnahme = "";
  buch.stammdaten.praefixAusgabe = "Ausg/";
  auto naechste = NaechsteBelegnummern(buch);
  EXPECT_EQ(naechste.einnahme, "0001");
  EXPECT_EQ(naechste.ausgabe, "Ausg/0078");
}

}  // namespace
}  // namespace tessavo
