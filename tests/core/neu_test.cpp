/*
 * Checks how new records are created in a book. It covers per-collection numbering above fixed
 * floors, the default fields of bookings, filters and recurring bookings, and unique recurring
 * keys even when the random source repeats. It also covers random ids for cost centres and VAT
 * rates inside their ranges, negative account ids, lookup by id, and the defaults of print and
 * user settings. The fixture fixes the book's clock so date defaults can be compared exactly. It
 * also clears any replaced random source after each test so a stubbed generator cannot leak into
 * later tests.
 */
#include "core/model/neu.h"

#include <gtest/gtest.h>

#include <set>

#include "core/model/umgebung.h"

namespace tessavo {
namespace {

class NeueDatensaetze : public ::testing::Test {
 protected:
  // The fixed clock value 45000.0 is what the booking default date and the account's matching date
  // are compared against below.
  void SetUp() override { buch.uhr = Uhr::Fest(45000.0); }
  void TearDown() override { SetzeZufallFuerTests(nullptr); }
  // Builds a record holding only a number and appends its data to the chosen collection, so
  // numbering can be probed without going through NeuerBuchungsDatensatz.
  void Anhaengen(BuchungsSammlung welche, std::int32_t nummer) {
    auto o = std::make_unique<TBuchungObject>();
    o->daten.nummer = nummer;
    SammlungVon(buch, welche).Append(o->daten);
  }
  Buch buch;
};

TEST_F(NeueDatensaetze, FirstNumbersStartAboveEachFloor) {
  struct Fall {
    BuchungsSammlung welche;
    std::int32_t erste;
  };
  // An empty collection starts one above its floor: 0 for bookings, then 10000, 11000, 12000 and
  // 13000 for the other four collections.
  for (const Fall& f : {Fall{BuchungsSammlung::Buchungen, 1}, Fall{BuchungsSammlung::Vorlagen, 10001},
                        Fall{BuchungsSammlung::RgmBuchungen, 11001}, Fall{BuchungsSammlung::Filter, 12001},
                        Fall{BuchungsSammlung::Terminbuchungen, 13001}}) {
    auto o = NeuerBuchungsDatensatz(buch, f.welche);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->daten.nummer, f.erste) << SammlungsName(f.welche);
  }
}

// The next number is the largest present plus one, not the count and not a gap. With 7 and 3
// present the result is 8.
TEST_F(NeueDatensaetze, NumberIsLargestPlusOneAndReusedAfterDeletingTheLargest) {
  Anhaengen(BuchungsSammlung::Buchungen, 7);
  Anhaengen(BuchungsSammlung::Buchungen, 3);
  EXPECT_EQ(NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen), 8);
  Anhaengen(BuchungsSammlung::Buchungen, 8);
  // Index 2 is the record numbered 8, appended third. Deleting it makes 7 the largest again, so 8
  // is handed out again.
  buch.buchungen.Delete(2);
  EXPECT_EQ(NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen), 8);

  // Each collection is numbered on its own, so templates continue at 10501 regardless of the
  // bookings.
  Anhaengen(BuchungsSammlung::Vorlagen, 10500);
  EXPECT_EQ(NeueNummer(buch.vorlagen, BuchungsSammlung::Vorlagen), 10501);

  // At the int32 maximum there is no next number, so NeueNummer gives nullopt and the record
  // factory gives nullptr instead of wrapping around.
  Anhaengen(BuchungsSammlung::Buchungen, 2147483647);
  EXPECT_EQ(NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen), std::nullopt);
  EXPECT_EQ(NeuerBuchungsDatensatz(buch, BuchungsSammlung::Buchungen), nullptr);
}

TEST_F(NeueDatensaetze, NewBookingRecordDefaults) {
  auto b = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Buchungen)->daten;
  EXPECT_EQ(b.datum, 45000.0);
  EXPECT_EQ(b.brutto, "0");
  EXPECT_EQ(b.netto, "0");
  EXPECT_EQ(b.bisBetrag, "999999999,99");
  EXPECT_EQ(b.bruttoGenau, "0,00000");
  EXPECT_TRUE(b.bruttoEingabe);
  EXPECT_TRUE(b.unbegrenzt);
  EXPECT_EQ(b.rgmKennung, "");
  EXPECT_EQ(b.rubrikenArt, 0);

  // A new filter matches everything: the amount range runs from -999999999,99 to 999999999,99, and
  // rubrikenArt -1 stands for no category restriction.
  auto f = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten;
  EXPECT_EQ(f.brutto, "-999999999,99");
  EXPECT_EQ(f.bisBetrag, "999999999,99");
  EXPECT_EQ(f.rubrikenArt, -1);
  EXPECT_TRUE(f.kontenListe.empty());

  // A recurring key has four characters. The first has a code from 48 to 127, and the other three
  // form a number from 100 to 999.
  auto r = NeuerBuchungsDatensatz(buch, BuchungsSammlung::RgmBuchungen)->daten;
  ASSERT_EQ(r.rgmKennung.size(), 4u);
  EXPECT_GE(static_cast<unsigned char>(r.rgmKennung[0]), 48);
  EXPECT_LE(static_cast<unsigned char>(r.rgmKennung[0]), 127);
  int zahl = std::stoi(r.rgmKennung.substr(1));
  EXPECT_TRUE(zahl >= 100 && zahl <= 999) << r.rgmKennung;
}

TEST_F(NeueDatensaetze, RecurringKeysAreUniqueEvenWhenTheRandomSourceRepeats) {
  // The generator always returns 0, so uniqueness cannot come from chance.
  SetzeZufallFuerTests([](std::uint32_t) { return 0u; });
  std::set<std::string> kennungen;
  for (int i = 0; i < 50; ++i) {
    auto r = NeuerBuchungsDatensatz(buch, BuchungsSammlung::RgmBuchungen);
    ASSERT_TRUE(r);
    EXPECT_TRUE(kennungen.insert(r->daten.rgmKennung).second) << r->daten.rgmKennung;
    // Appending each new record is what lets the next call see its key as taken.
    buch.rgmBuchungen.Append(r->daten);
  }
}

// Cost centre ids come from 20100 to 20199, which is 100 slots. Each returned id is not yet
// present, and the 101st request gets nullptr.
TEST_F(NeueDatensaetze, RandomIdsStayInTheirRangesAndAFullRangeIsReported) {
  KStellen kstellen;
  for (int i = 0; i < 100; ++i) {
    auto k = NeueKStelle(kstellen, "KSt " + std::to_string(i), "K");
    ASSERT_TRUE(k) << i;
    EXPECT_GE(k->daten.id, 20100);
    EXPECT_LE(k->daten.id, 20199);
    EXPECT_EQ(kstellen.IndexOf(k->daten.id), -1);
    EXPECT_EQ(k->daten.art, kArtKStelle);
    EXPECT_TRUE(k->daten.aktiv);
    kstellen.Append(std::move(k));
  }
  EXPECT_EQ(NeueKStelle(kstellen, "eine zu viel", ""), nullptr);

  // VAT rate ids use 20000 to 20099. After 100 rates no id is left, and the set shows all 100 are
  // distinct and reach both ends.
  MwstSaetze saetze;
  for (int i = 0; i < 100; ++i) saetze.Append(NeuerMwstSatz(saetze, "S", "19,0"));
  EXPECT_EQ(NeueMwstId(saetze), std::nullopt);
  std::set<std::int32_t> ids;
  for (const auto& s : saetze) ids.insert(s.daten.id);
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(*ids.begin(), 20000);
  EXPECT_EQ(*ids.rbegin(), 20099);
}

TEST_F(NeueDatensaetze, AccountIdsAreNegativeAndTheLastFreeOneIsFound) {
  Konten konten;
  // Fills every negative id from -4999 to -1 except -2500, so exactly one slot is free.
  for (std::int32_t id = -4999; id <= -1; ++id) {
    if (id == -2500) continue;
    auto k = std::make_unique<TKontoObject>();
    k->daten.id = id;
    konten.Append(std::move(k));
  }
  auto k = NeuesKonto(konten, kArtGeldkonto, "Kasse", 0, 45000.0);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->daten.id, -2500);
  // The matching date is set one day before the given date: 45000.0 gives 44999.0.
  EXPECT_EQ(k->daten.abgleichDatum, 44999.0);
  EXPECT_EQ(k->daten.name, "Kasse");
  konten.Append(std::move(k));
  EXPECT_EQ(NeuesKonto(konten, kArtGeldkonto, "voll", 0, 45000.0), nullptr);
}

TEST_F(NeueDatensaetze, LookupByIdFindsTheFirstMatchAndPositiveAccountIds) {
  Konten konten;
  // The duplicated -5 at positions 0 and 2 shows that lookup stops at the first match.
  for (std::int32_t id : {-5, 17, -5}) {
    auto k = std::make_unique<TKontoObject>();
    k->daten.id = id;
    k->daten.name = "id " + std::to_string(id) + " at " + std::to_string(konten.Count());
    konten.Append(std::move(k));
  }
  EXPECT_EQ(konten.IndexOf(-5), 0);
  EXPECT_EQ(konten.IndexOf(17), 1);
  EXPECT_EQ(konten.Find(17)->daten.name, "id 17 at 1");
  EXPECT_EQ(konten.IndexOf(4), -1);
  EXPECT_EQ(konten.Find(4), nullptr);
  // The key of an account is its id written as decimal text.
  EXPECT_EQ(konten.Key(0), "-5");
}

TEST_F(NeueDatensaetze, SettingsEntriesHaveTheirPositionDefaults) {
  auto d = NeueDruckEinstellung(7)->daten;
  EXPECT_EQ(d.berichtNr, 7);
  EXPECT_EQ(d.schriftart, "Arial");
  EXPECT_EQ(d.randLinks, 15);
  EXPECT_EQ(d.randOben, 10);
  EXPECT_EQ(d.randUnten, 10);
  EXPECT_EQ(d.randRechts, 10);
  // Of the 26 user setting positions, only position 3 gets mode and grouping 15; all others get 0,
  // and every value defaults to -1.
  for (int pos = 0; pos < 26; ++pos) {
    auto n = NeueNutzerEinstellung(pos)->daten;
    EXPECT_EQ(n.ansichtNr, pos);
    EXPECT_EQ(n.modus, pos == 3 ? 15 : 0);
    EXPECT_EQ(n.gruppierung, pos == 3 ? 15 : 0);
    EXPECT_EQ(n.wert, -1.0L);
  }
}

}  // namespace
}  // namespace tessavo
