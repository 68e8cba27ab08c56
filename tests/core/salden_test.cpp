/*
 * Checks the balance and sum evaluations against one small book whose every figure can be traced
 * by hand. KleinesBuch builds three balance accounts, categories with sub-categories, a cost
 * centre and seven bookings, two of them cancelled. The parameterised suite runs each expectation
 * on four variants: expense sign -1 or 1, and the VAT split off or on. Most tests compare a
 * function with fixed numbers. Two compare the one-pass RubrikSummen and RubrikSummenJeZeitraum
 * with RubrikSumme entry by entry, so the bulk and single forms cannot drift apart. The plain
 * TESTs at the end build their own bookings for edge cases.
 */
#include "core/evaluations/salden.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/datum.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

constexpr std::int32_t kKasse = 1, kBank = 2, kDepot = 3;
// kErloese19 and kBuero are set up below as sub-categories of kErloese and kMiete, which the
// category sums with sub-categories rely on.
constexpr std::int32_t kErloese = 10, kErloese19 = 11, kMiete = 20, kBuero = 21;
// Named in the master data as the VAT and input-tax categories; with the VAT split on, the tax
// parts 19 and -9,50 are expected there.
constexpr std::int32_t kMwst = 90, kVorsteuer = 91;

// Dereferences the optional date without a check, so it only suits the valid 2025 dates used here;
// test::Tag covers other years.
double Tag(int tag, int monat) { return *DatumAusTMJ(tag, monat, 2025); }

// The small book every case below is worked out on. Expenses are stored as the user types
// them under the expense sign vz, so their signed value is -59,50 (net -50,00) either way.
//   Kasse 100:  +50 (10.03.), cancelled +20 (10.03.), -30 (15.04.), +10 (20.04.)   -> 130
//   Bank 1000:  +119/100 on 11 (31.03., cc 7), -59,50/50 on 21 (01.04., cc 8),
//               +30 (15.04.), -10 (20.04.), cancelled expense -> 1079,50
//   Depot 500:  no bookings
Buch KleinesBuch(std::int32_t vz, bool mwst) {
  Buch buch;
  // The expense sign and VAT flag are the two test parameters; everything else in the book is the
  // same in all four variants.
  buch.stammdaten.ausgabenVorzeichen = vz;
  buch.stammdaten.mwstAktiv = mwst;
  buch.stammdaten.mwstRubrik = kMwst;
  buch.stammdaten.vorsteuerRubrik = kVorsteuer;
  test::BuchBauer bau(buch);
  // Kasse and Bank are money accounts and Depot an asset account; this split is what
  // kAlleGeldkonten (130 + 1079,50) and kAlleAnlagekonten (500) select in the month-end test.
  bau.Konto(kKasse, kArtGeldkonto).Anfangsstand(100);
  bau.Konto(kBank, kArtGeldkonto).Anfangsstand(1000);
  bau.Konto(kDepot, kArtAnlagekonto).Anfangsstand(500);
  bau.Konto(kErloese, kArtEinnahme);
  bau.Konto(kErloese19, kArtEinnahme).OberId(kErloese);
  bau.Konto(kMiete, kArtAusgabe);
  bau.Konto(kBuero, kArtAusgabe).OberId(kMiete);
  bau.Konto(kMwst, kArtEinnahme);
  bau.Konto(kVorsteuer, kArtAusgabe);
  // Only cost centre 7 gets a start value (1000); cost centre 8, used by the expense, has none, so
  // its standing in CostCentreStanding starts at 0.
  bau.KStelle(7).Startwert(1000);

  // With a negative expense sign the expense amounts are typed without a minus, with a positive
  // one with it; both forms give the same signed value, which is why every expectation holds for
  // vz -1 and 1.
  const std::string minus = vz < 0 ? "" : "-";
  bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
  // Cancelled: no expectation below counts these 20,00, so Kasse moves by +50 on 10.03., not +70.
  bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("20,00").Storniert();
  // The only booking with cost centre 7: gross 119 and net 100 give the 19 of VAT seen in the
  // category and VAT tests.
  bau.Buchung().Datum(Tag(31, 3)).Einnahme().Konto1(kBank).Konto2(kErloese19)
      .Brutto("119,00").Netto("100,00").MwstSatz(19).Kstelle(7);
  bau.Buchung().Datum(Tag(1, 4)).Ausgabe().Konto1(kBank).Konto2(kBuero)
      .Brutto(minus + "59,50").Netto(minus + "50,00").MwstSatz(19).Kstelle(8);
  bau.Buchung().Datum(Tag(15, 4)).Umbuchung().Konto1(kKasse).Konto2(kBank).Betrag("30,00");
  bau.Buchung().Datum(Tag(20, 4)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("10,00");
  // Cancelled rent of 500: if it were counted, Bank would end at 579,50 instead of 1079,50.
  bau.Buchung().Datum(Tag(20, 4)).Ausgabe().Konto1(kBank).Konto2(kMiete).Betrag(minus + "500,00").Storniert();
  return buch;
}

// Fields are first month, first year, last month, last year; each of these two covers one month.
constexpr MonatsZeitraum kMaerz{3, 2025, 3, 2025};
constexpr MonatsZeitraum kApril{4, 2025, 4, 2025};

// Both expense signs, with and without VAT: every figure below holds in all four books,
// except where the VAT split is named.
class SaldenTest : public testing::TestWithParam<std::tuple<std::int32_t, bool>> {
 protected:
  // GetParam is read while the fixture is constructed, so buch_ is built afresh for each test and
  // parameter pair.
  std::int32_t vz() const { return std::get<0>(GetParam()); }
  bool mwst() const { return std::get<1>(GetParam()); }
  Buch buch_ = KleinesBuch(vz(), mwst());
};

// Combine yields the four variants (-1,false), (-1,true), (1,false) and (1,true).
INSTANTIATE_TEST_SUITE_P(Salden, SaldenTest,
                         testing::Combine(testing::Values(-1, 1), testing::Bool()));

TEST_P(SaldenTest, BalanceAtDateCountsTheDayItselfAndNoCancelledBooking) {
  // Date 0 gives the balance after every booking. Bank traced: 1000, +119 on 31.03. = 1119, -59,50
  // on 01.04. = 1059,50, +30 on 15.04. = 1089,50, -10 on 20.04. = 1079,50. On 10.03. Kasse is
  // already 150, so the day itself counts; the unknown id 4711 gives 0.
  struct Fall {
    std::int32_t konto;
    double datum;
    Float80 stand;
  } faelle[] = {
      {kKasse, Tag(9, 3), 100},    {kKasse, Tag(10, 3), 150},  {kKasse, Tag(14, 4), 150},
      {kKasse, Tag(15, 4), 120},   {kKasse, Tag(20, 4), 130},  {kKasse, 0, 130},
      {kBank, Tag(30, 3), 1000},   {kBank, Tag(31, 3), 1119},  {kBank, Tag(1, 4), 1059.5L},
      {kBank, Tag(15, 4), 1089.5L}, {kBank, 0, 1079.5L},       {kDepot, 0, 500},
      {4711, 0, 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KontostandZumDatum(buch_, f.konto, f.datum), f.stand) << f.konto << " " << f.datum;
}

TEST_P(SaldenTest, AllBalancesWithoutAndWithTheWorkingField) {
  // One entry per account in the order they were added, nine here. As checked below, this form
  // leaves the stored kontostand fields untouched.
  const std::vector<Float80> ende = Kontostaende(buch_, std::nullopt);
  ASSERT_EQ(ende.size(), 9u);
  EXPECT_EQ(ende[0], 130);
  EXPECT_EQ(ende[1], 1079.5L);
  EXPECT_EQ(ende[2], 500);
  EXPECT_EQ(ende[3], 0);  // categories keep their opening balance
  EXPECT_EQ(buch_.konten[0].daten.kontostand, 0);  // the pure form writes nothing

  // Both calls write into each account's kontostand. The second replaces the end balances with
  // those of 31.03.: Kasse 100+50 = 150, Bank 1000+119 = 1119.
  AlleKontostaende(buch_);
  EXPECT_EQ(buch_.konten[0].daten.kontostand, 130);
  EXPECT_EQ(buch_.konten[1].daten.kontostand, 1079.5);
  KontostaendeZumDatum(buch_, Tag(31, 3));
  EXPECT_EQ(buch_.konten[0].daten.kontostand, 150);
  EXPECT_EQ(buch_.konten[1].daten.kontostand, 1119);
  EXPECT_EQ(buch_.konten[2].daten.kontostand, 500);
}

TEST_P(SaldenTest, MonthEndBalanceOfSelectedAccounts) {
  // Sums run over the selected balance accounts at month end: March 150+1119+500 = 1769, April
  // money accounts 130+1079,50 = 1209,50. Year -1 with month 12 gives the opening balances
  // 100+1000+500 = 1600; with month 0 it gives the balances after every booking (1709,50).
  // February 2025 precedes every booking, and a category id selects nothing.
  struct Fall {
    std::int32_t auswahl;
    int monat, jahr;
    Float80 summe;
  } faelle[] = {
      {kAlleKonten, 3, 2025, 1769},     {kAlleGeldkonten, 4, 2025, 1209.5L},
      {kAlleAnlagekonten, 4, 2025, 500}, {kBank, 3, 2025, 1119},
      {kAlleKonten, 12, -1, 1600},      {kAlleKonten, 0, -1, 1709.5L},
      {kAlleKonten, 2, 2025, 1600},     {kErloese, 0, -1, 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KontenstandMonatsende(buch_, f.auswahl, f.monat, f.jahr), f.summe)
        << f.auswahl << " " << f.monat << "/" << f.jahr;
}

TEST_P(SaldenTest, MovementsAndKindsOfAnAccountInAPeriod) {
  // Arguments are account, first month, last month and year. April on Bank is -59,50+30-10 =
  // -39,50; March to April adds the 119, giving 79,50.
  EXPECT_EQ(KontoBewegung(buch_, kBank, 4, 4, 2025), -39.5L);
  EXPECT_EQ(KontoBewegung(buch_, kBank, 3, 4, 2025), 79.5L);
  EXPECT_EQ(KontoBewegung(buch_, kKasse, 3, 3, 2025), 50);
  EXPECT_EQ(KontoBewegung(buch_, kKasse, 1, 12, 2024), 0);

  // Each kind sums one side: receipts, expenses, transfers out (negative) or in, or receipts and
  // expenses without transfers. For example, Bank overall is 119-59,50 = 59,50, and Kasse in March
  // is 50 without the cancelled 20.
  struct Fall {
    std::int32_t konto;
    int art;
    MonatsZeitraum zeitraum;
    Float80 summe;
  } faelle[] = {
      {kBank, kSummeEinnahmen, kApril, 0},         {kBank, kSummeEinnahmen, kGesamterZeitraum, 119},
      {kBank, kSummeAusgaben, kApril, -59.5L},     {kBank, kSummeUmbuchungAus, kApril, -10},
      {kBank, kSummeUmbuchungEin, kApril, 30},     {kBank, kSummeEinUndAus, kGesamterZeitraum, 59.5L},
      {kKasse, kSummeUmbuchungAus, kApril, -30},   {kKasse, kSummeUmbuchungEin, kApril, 10},
      {kKasse, kSummeEinUndAus, kMaerz, 50},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KontoSumme(buch_, f.konto, f.art, f.zeitraum), f.summe) << f.konto << " " << f.art;
}

TEST_P(SaldenTest, CategorySumsWithSubCategoriesAndVatParts) {
  // With the VAT split on, categories get net amounts and the tax goes to kMwst and kVorsteuer;
  // with it off, they get the gross and the tax categories stay at 0.
  const bool m = mwst();
  struct Fall {
    // b is the category for kModusRubrik, 0 for the receipt and expense modes, and -1 (out) or 1
    // (in) for kModusUmbuchung.
    std::int32_t auswahl, b;
    int modus;
    MonatsZeitraum zeitraum;
    // kErloese includes its sub-category: 50 + 100 net = 150, or 50 + 119 gross = 169. kMiete
    // likewise takes kBuero's -50 or -59,50 but not the cancelled rent. Selecting Kasse finds
    // nothing under kErloese19, since that income went to Bank. The receipt and expense modes stay
    // gross (169, -59,50) in all variants.
    Float80 summe;
  } faelle[] = {
      {kAlleKonten, kErloese19, kModusRubrik, kGesamterZeitraum, m ? 100.0L : 119.0L},
      {kAlleKonten, kErloese, kModusRubrik, kGesamterZeitraum, m ? 150.0L : 169.0L},  // with sub-category
      {kAlleKonten, kErloese, kModusRubrik, kMaerz, m ? 150.0L : 169.0L},
      {kAlleKonten, kErloese, kModusRubrik, kApril, 0},
      {kAlleKonten, kMwst, kModusRubrik, kGesamterZeitraum, m ? 19.0L : 0.0L},
      {kAlleKonten, kVorsteuer, kModusRubrik, kGesamterZeitraum, m ? -9.5L : 0.0L},
      {kAlleKonten, kBuero, kModusRubrik, kGesamterZeitraum, m ? -50.0L : -59.5L},
      {kAlleKonten, kMiete, kModusRubrik, kGesamterZeitraum, m ? -50.0L : -59.5L},
      {kAlleKonten, kBuero, kModusRubrik, kMaerz, 0},
      {kKasse, kErloese19, kModusRubrik, kGesamterZeitraum, 0},
      {kAlleGeldkonten, kErloese19, kModusRubrik, kGesamterZeitraum, m ? 100.0L : 119.0L},
      {kAlleKonten, 0, kModusEinnahmen, kGesamterZeitraum, 169},
      {kAlleKonten, 0, kModusAusgaben, kGesamterZeitraum, -59.5L},
      {kKasse, -1, kModusUmbuchung, kGesamterZeitraum, -30},
      {kKasse, 1, kModusUmbuchung, kGesamterZeitraum, 10},
      {kBank, -1, kModusUmbuchung, kGesamterZeitraum, -10},
      {kBank, 1, kModusUmbuchung, kGesamterZeitraum, 30},
      {kBank, 1, kModusUmbuchung, kMaerz, 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(RubrikSumme(buch_, f.auswahl, f.b, f.modus, f.zeitraum), f.summe)
        << f.auswahl << " " << f.b << " " << f.modus;
}

TEST_P(SaldenTest, AllCategorySumsInOnePassEqualTheSingleSums) {
  // Three selections times three periods. Each one-pass vector must match RubrikSumme for every
  // account at the same index, so its order follows buch_.konten.
  for (std::int32_t auswahl : {std::int32_t(kAlleKonten), kKasse, kBank})
    for (const MonatsZeitraum& z : {kGesamterZeitraum, kMaerz, kApril}) {
      const std::vector<Float80> summen = RubrikSummen(buch_, auswahl, z);
      ASSERT_EQ(summen.size(), std::size_t(buch_.konten.Count()));
      for (int i = 0; i < buch_.konten.Count(); ++i)
        EXPECT_EQ(summen[std::size_t(i)],
                  RubrikSumme(buch_, auswahl, buch_.konten[i].daten.id, kModusRubrik, z))
            << auswahl << " " << buch_.konten[i].daten.id;
    }
}

TEST_P(SaldenTest, CategorySumsOfSeveralPeriodsInOnePass) {
  // Columns overlap and include a year without bookings; the result has one vector per column, in
  // the given order.
  const std::vector<MonatsZeitraum> spalten = {kMaerz, kApril, kGesamterZeitraum, {1, 2024, 12, 2024}};
  const auto summen = RubrikSummenJeZeitraum(buch_, kAlleKonten, spalten);
  ASSERT_EQ(summen.size(), spalten.size());
  for (std::size_t c = 0; c < spalten.size(); ++c)
    for (int i = 0; i < buch_.konten.Count(); ++i)
      EXPECT_EQ(summen[c][std::size_t(i)],
                RubrikSumme(buch_, kAlleKonten, buch_.konten[i].daten.id, kModusRubrik, spalten[c]))
          << c << " " << buch_.konten[i].daten.id;
}

TEST_P(SaldenTest, CategorySumsOfACostCentre) {
  const bool m = mwst();
  // Cost centre 7 carries only the 119/100 Bank income, filed under kErloese19 below kErloese.
  // Over all cost centres, kErloese gets 150 or 169, as in the category test.
  EXPECT_EQ(RubrikKStelleSumme(buch_, 7, kErloese, kAlleKonten, kGesamterZeitraum, kModusRubrik),
            m ? 100.0L : 119.0L);
  EXPECT_EQ(RubrikKStelleSumme(buch_, 8, kErloese, kAlleKonten, kGesamterZeitraum, kModusRubrik), 0);
  EXPECT_EQ(RubrikKStelleSumme(buch_, kAlleKStellen, kErloese, kAlleKonten, kGesamterZeitraum,
                               kModusRubrik),
            m ? 150.0L : 169.0L);
  // Cost centre 8 with category 0 in expense mode gives the gross expense on Bank, -59,50, in
  // every variant.
  EXPECT_EQ(RubrikKStelleSumme(buch_, 8, 0, kBank, kGesamterZeitraum, kModusAusgaben), -59.5L);
  // A transfer counts on the side of the selected account only: 30 left Kasse, 10 came in.
  EXPECT_EQ(RubrikKStelleSumme(buch_, 0, -1, kKasse, kGesamterZeitraum, kModusUmbuchung), -30);
  EXPECT_EQ(RubrikKStelleSumme(buch_, 0, 1, kKasse, kGesamterZeitraum, kModusUmbuchung), 10);
}

TEST_P(SaldenTest, CategoryStandingUpToADate) {
  // With unter true the sub-categories are added: kErloese alone is 50, and with kErloese19 it is
  // 169 gross, 150 net or 19 tax. Up to 30.03. only the 50 of 10.03. counts. Unlike RubrikSumme,
  // the gross and net figures here do not change with the VAT flag. The last case's 100 equals
  // Kasse's opening balance.
  struct Fall {
    std::int32_t rubrik;
    int modus;
    bool unter;
    double datum;
    Float80 stand;
  } faelle[] = {
      {kErloese, kWertBrutto, true, 0, 169},      {kErloese, kWertBrutto, false, 0, 50},
      {kErloese, kWertNetto, true, 0, 150},       {kErloese, kWertBrutto, true, Tag(30, 3), 50},
      {kErloese, kWertSteuer, true, 0, 19},       {kMiete, kWertBrutto, true, 0, -59.5L},
      {kMiete, kWertSteuer, true, 0, -9.5L},      {kMwst, kWertSteuerAlleEinnahmen, false, 0, 19},
      {kVorsteuer, kWertSteuerAlleAusgaben, false, 0, -9.5L},
      {kErloese, kWertSteuerAlleEinnahmen, true, 0, 38},  // once per category visited
      {kKasse, kWertBrutto, false, 0, 100},  // transfers never count
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(RubrikenStand(buch_, f.rubrik, f.modus, f.unter, f.datum), f.stand)
        << f.rubrik << " " << f.modus << " " << f.unter;
}

TEST_P(SaldenTest, CostCentreStanding) {
  // The third argument picks net over gross: cost centre 7 is its start value 1000 plus 119 gross
  // or 100 net. Up to 30.03. only the 1000 remains, and Kasse alone carries none of its bookings,
  // so again 1000.
  EXPECT_EQ(KStellenStand(buch_, 7, kAlleKonten, false, 0), 1119);
  EXPECT_EQ(KStellenStand(buch_, 7, kAlleKonten, true, 0), 1100);
  EXPECT_EQ(KStellenStand(buch_, 7, kAlleKonten, false, Tag(30, 3)), 1000);
  EXPECT_EQ(KStellenStand(buch_, 7, kKasse, false, 0), 1000);
  // Cost centre 8 has no start value, so its standing is just the expense: -59,50 gross or -50
  // net.
  EXPECT_EQ(KStellenStand(buch_, 8, kAlleKonten, false, 0), -59.5L);
  EXPECT_EQ(KStellenStand(buch_, 8, kAlleKonten, true, 0), -50);
  // Without cost centre: transfers count, - on the paying and + on the receiving account.
  EXPECT_EQ(KStellenStand(buch_, 0, kKasse, false, 0), 30);
  EXPECT_EQ(KStellenStand(buch_, 0, kBank, false, 0), 20);
}

TEST_P(SaldenTest, VatPerRateIgnoresBookingsWithoutTax) {
  // seite 0 gives the receipt side (positive) and 1 the expense side (negative). nullopt takes
  // every rate, and a text naming no rate ("neunzehn") matches nothing. The 19 on 100 comes from
  // the 31.03. receipt, so April has none; all figures are the same with the VAT flag on and off.
  struct Fall {
    int seite;
    std::optional<std::string_view> satz;
    MonatsZeitraum zeitraum;
    Float80 steuer, umsatz;
  } faelle[] = {
      {0, "19,0", kGesamterZeitraum, 19, 100}, {0, "7,0", kGesamterZeitraum, 0, 0},
      {0, std::nullopt, kGesamterZeitraum, 19, 100}, {0, "19", kApril, 0, 0},
      {1, "7,0", kGesamterZeitraum, -9.5L, -50},     {1, std::nullopt, kMaerz, 0, 0},
      {0, "neunzehn", kGesamterZeitraum, 0, 0},
  };
  for (const Fall& f : faelle) {
    const Umsatzsteuer u = UmsatzsteuerJeSatz(buch_, f.seite, f.satz, f.zeitraum);
    EXPECT_EQ(u.steuer, f.steuer) << f.seite << " " << f.satz.value_or("-");
    EXPECT_EQ(u.umsatz, f.umsatz) << f.seite << " " << f.satz.value_or("-");
  }
}

TEST(Salden, TransferIgnoresTheExpenseSign) {
  for (std::int32_t vz : {-1, 1}) {
    // Clearing the bookings keeps the accounts and opening balances. A transfer of 30 moves Kasse
    // from 100 to 70 and Bank from 1000 to 1030, whatever the expense sign.
    Buch buch = KleinesBuch(vz, false);
    buch.buchungen.Clear();
    test::BuchBauer(buch).Buchung().Datum(Tag(1, 5)).Umbuchung().Konto1(kKasse).Konto2(kBank).Betrag("30,00");
    EXPECT_EQ(KontostandZumDatum(buch, kKasse, 0), 70) << vz;
    EXPECT_EQ(KontostandZumDatum(buch, kBank, 0), 1030) << vz;
  }
}

TEST(Salden, PeriodClipsTheLastDayOfTheMonth) {
  Buch buch = KleinesBuch(-1, false);
  buch.buchungen.Clear();
  test::BuchBauer bau(buch);
  // test::Tag takes a year, unlike the local Tag. The 29.02.2024 falls inside February 2024;
  // January to March takes both bookings, 5+7 = 12.
  bau.Buchung().Datum(test::Tag(29, 2, 2024)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("5");
  bau.Buchung().Datum(test::Tag(1, 3, 2024)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("7");
  EXPECT_EQ(KontoSumme(buch, kKasse, kSummeEinnahmen, {2, 2024, 2, 2024}), 5);
  EXPECT_EQ(KontoSumme(buch, kKasse, kSummeEinnahmen, {1, 2024, 3, 2024}), 12);
  EXPECT_EQ(KontoSumme(buch, kKasse, kSummeEinnahmen, {1, 2024, 13, 2024}), 0);  // no valid date
}

TEST(Salden, UnreadableAmountIsReportedNotHidden) {
  Buch buch = KleinesBuch(-1, true);
  // Booking 0 is the 50 receipt on Kasse. With its gross unreadable, Kasse ends at 100-30+10 = 80,
  // and the booking is reported as 1.
  buch.buchungen.Aendern(0, [&](buchungstyp& x) { x.brutto = "50,0x"; });
  buch.buchungen.Aendern(2, [&](buchungstyp& x) { x.netto = ""; });  // empty reads as 0
  Unlesbar unlesbar;
  EXPECT_EQ(Kontostaende(buch, std::nullopt, &unlesbar)[0], 80);
  EXPECT_EQ(unlesbar.nummern, std::vector<std::int32_t>{1});

  Unlesbar rubriken;
  // With VAT on, the category sums read booking 2's net amount, so an unparsable net there is
  // reported as well, giving 1 and 3. Bank's balance stays 1079,50 because the 119 gross is
  // untouched.
  buch.buchungen.Aendern(2, [&](buchungstyp& x) { x.netto = "1OO"; });
  RubrikSummen(buch, kAlleKonten, kGesamterZeitraum, &rubriken);
  EXPECT_EQ(rubriken.nummern, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(KontostandZumDatum(buch, kBank, 0), 1079.5L);  // no caller report asked
}

}  // namespace
}  // namespace tessavo
