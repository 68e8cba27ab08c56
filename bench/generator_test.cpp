// The generated books are real books: they are written, read back and hold what they should.

#include "bench/generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/persistence/datmodul.h"

namespace tessavo::bench {
namespace {

// Writes the book through BuchZuBytes; a failed write is recorded as a test failure, but whatever
// bytes were produced are still returned, so the caller's checks go on running.
std::string Bytes(const Buch& buch) {
  std::string bytes;
  const DateiErgebnis e = BuchZuBytes(buch, bytes);
  EXPECT_TRUE(e) << e.meldung;
  return bytes;
}

TEST(Generator, GeneratedBookLoadsWithAllItsRecords) {
  // The book is written and then loaded back, so the counts below are those that survive a full
  // write and read.
  const std::string bytes = Bytes(GeneriereBuch(2000, 7));
  Buch buch;
  const LadeErgebnis erg = LoadAusBytes(buch, bytes, "generiert.qlx");
  ASSERT_EQ(erg.code, kGeladen) << erg.meldung;

  EXPECT_EQ(buch.buchungen.Count(), 2000);
  EXPECT_EQ(buch.vorlagen.Count(), 20);
  EXPECT_EQ(buch.rgmBuchungen.Count(), 15);
  EXPECT_EQ(buch.terminbuchungen.Count(), 10);
  EXPECT_EQ(buch.filter.Count(), 5);
  EXPECT_EQ(buch.kstellen.Count(), 5);
  EXPECT_GE(buch.konten.Count(), 60);
  EXPECT_TRUE(buch.stammdaten.mwstAktiv);
  EXPECT_FALSE(buch.buchungstextListe.empty());
}

// Separately generated books are compared byte for byte: the same seed must repeat exactly, and a
// different seed must change the bytes.
TEST(Generator, SameSeedGivesSameBytesOtherSeedOtherBytes) {
  EXPECT_EQ(Bytes(GeneriereBuch(500, 3)), Bytes(GeneriereBuch(500, 3)));
  EXPECT_NE(Bytes(GeneriereBuch(500, 3)), Bytes(GeneriereBuch(500, 4)));
}

TEST(Generator, BookingsAreNumberedAndTheirKindFollowsTheSecondAccount) {
  const Buch buch = GeneriereBuch(3000, 11);
  std::map<std::int32_t, std::int32_t> art;
  // Maps each account id to its kind first, so that the bookings' two accounts can be looked up
  // below.
  for (const auto& k : buch.konten) art[k.daten.id] = k.daten.art;
  for (const auto& v : buch.konten) {  // a parent stands before its children
    if (v.daten.oberId != 0) {
      EXPECT_LT(buch.konten.IndexOf(v.daten.oberId), buch.konten.IndexOf(v.daten.id));
    }
  }

  int nummer = 0;
  for (const BuchungSicht b : buch.buchungen) {
    // Numbers must run 1, 2, 3 … in stored order; ASSERT stops at the first gap, since every later
    // number would fail too.
    ASSERT_EQ(b.nummer(), ++nummer);
    const std::int32_t art1 = art[b.konto1()], art2 = art[b.konto2()];
    EXPECT_TRUE(art1 == kArtGeldkonto || art1 == kArtAnlagekonto) << b.nummer();
    // An income category as second account means kEinnahme, an expense category kAusgabe, and any
    // other account kUmbuchung.
    const std::int32_t erwartet = art2 == kArtEinnahme ? kEinnahme : art2 == kArtAusgabe ? kAusgabe : kUmbuchung;
    EXPECT_EQ(b.buchungsart(), erwartet) << b.nummer();
    EXPECT_NE(b.brutto().find(','), std::string::npos) << b.nummer();
    // The exact amount must have five digits after the comma: size minus the comma's position
    // counts the comma and the digits, e.g. "12,34500" is 8 − 2 = 6.
    EXPECT_EQ(b.bruttoGenau().size() - b.bruttoGenau().find(','), 6u) << b.nummer();
  }
}

}  // namespace
}  // namespace tessavo::bench
