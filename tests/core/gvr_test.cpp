/*
 * Checks the profit-and-loss evaluation on one small book built by TestBuch: category rows with
 * their shares, the VAT return with its liability, the account statement with opening and closing
 * balances, period handling, stored view settings, grid cells and the account tree. Every test
 * starts from a new Buch, calls one evaluation function and compares its Float80 results through D
 * with a tolerance of 1e-9. The parameterised tests run once with each expense sign. Aus turns
 * each typed expense amount so that both runs must give identical figures.
 */
#include "core/evaluations/f_gvr.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/baeume.h"
#include "core/model/datum.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

constexpr std::int32_t kKasse = 1, kBank = 2, kDepot = 3;
constexpr std::int32_t kErloese = 10, kFahrzeug = 20, kBenzin = 21, kMiete = 22, kAlt = 23;
// These ids are written into stammdaten.mwstRubrik and vorsteuerRubrik in TestBuch. With VAT on,
// the evaluation fills these two rows from the bookings' tax although nothing is booked on them
// directly.
constexpr std::int32_t kMwst = 90, kVorsteuer = 91;
// A single-month period: the same month and year at both ends.
constexpr MonatsZeitraum kMaerz{3, 2025, 3, 2025};
constexpr MonatsZeitraum kApril{4, 2025, 4, 2025};

// Turns a day and month in 2025 into a date value. The result of DatumAusTMJ is dereferenced
// without a check, so only valid dates may be passed.
double Tag(int tag, int monat) { return *DatumAusTMJ(tag, monat, 2025); }

// An expense amount as the user types it under the expense sign: signed value -x either way.
std::string Aus(std::int32_t vz, const std::string& x) { return vz == -1 ? x : "-" + x; }

// The book every case is worked out on (year 2025; March is the period):
//   Erloese    119/100 @19 (10.03.), 107/100 @7 (31.03.), 116/100 @16 (31.03., rate not listed),
//              1000 (28.02.) and 50 (01.04.) outside March, cancelled 500 (27.03.)
//   Fahrzeug   parent of Benzin; 23,80/20 @19 booked on the parent itself (20.03.)
//   Benzin     59,50/50 @19 (15.03.)
//   Miete      300 (25.03.)
//   Alt        10 (26.03.), marked gvrInaktiv
//   transfer   200 Bank -> Kasse (28.03.)
// March with VAT:   Erloese 300, Fahrzeug (direkt) -20, Benzin -50, Miete -300,
//                   Mehrwertsteuer 19+7+16 = 42, Vorsteuer -9,50-3,80 = -13,30
//                   E 342, A -383,30, Gewinn -41,30
// March gross:      Erloese 342, Fahrzeug (direkt) -23,80, Benzin -59,50, Miete -300
Buch TestBuch(std::int32_t vz, bool mwst) {
  Buch buch;
  // The sign is -1 or 1. Aus below turns the typed expense amounts so every figure comes out the
  // same for both.
  buch.stammdaten.ausgabenVorzeichen = vz;
  buch.stammdaten.mwstAktiv = mwst;
  buch.stammdaten.mwstRubrik = kMwst;
  buch.stammdaten.vorsteuerRubrik = kVorsteuer;
  test::BuchBauer bau(buch);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
  bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Anfangsstand(500);
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
  bau.Konto(kFahrzeug, kArtAusgabe).Name("Fahrzeug");
  bau.Konto(kBenzin, kArtAusgabe).Name("Benzin").OberId(kFahrzeug);
  bau.Konto(kMiete, kArtAusgabe).Name("Miete");
  bau.Konto(kAlt, kArtAusgabe).Name("Alt").GvrInaktiv();
  bau.Konto(kMwst, kArtEinnahme).Name("Mehrwertsteuer");
  bau.Konto(kVorsteuer, kArtAusgabe).Name("Vorsteuer");
  // Only 0, 19 and 7 are listed rates. The 16 % booking below therefore lands in the other-rates
  // total of the VAT return, and rate 0 gets no row there.
  bau.MwstSatz(1).Satz("0,0");
  bau.MwstSatz(2).Satz("19,0");
  bau.MwstSatz(3).Satz("7,0");
  bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kKasse).Konto2(kErloese).Brutto("119,00").Netto("100,00").MwstSatz(19);
  bau.Buchung().Datum(Tag(31, 3)).Einnahme().Konto1(kBank).Konto2(kErloese).Brutto("107,00").Netto("100,00").MwstSatz(7);
  bau.Buchung().Datum(Tag(31, 3)).Einnahme().Konto1(kBank).Konto2(kErloese).Brutto("116,00").Netto("100,00").MwstSatz(16);
  bau.Buchung().Datum(Tag(1, 4)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
  // This booking is dated before March. It therefore shows only in Bank's March opening balance
  // (1000 + 1000 = 2000) and in the income of February and of the whole period.
  bau.Buchung().Datum(Tag(28, 2)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("1000,00");
  bau.Buchung().Datum(Tag(15, 3)).Ausgabe().Konto1(kBank).Konto2(kBenzin)
      .Brutto(Aus(vz, "59,50")).Netto(Aus(vz, "50,00")).MwstSatz(19);
  bau.Buchung().Datum(Tag(20, 3)).Ausgabe().Konto1(kBank).Konto2(kFahrzeug)
      .Brutto(Aus(vz, "23,80")).Netto(Aus(vz, "20,00")).MwstSatz(19);
  bau.Buchung().Datum(Tag(25, 3)).Ausgabe().Konto1(kKasse).Konto2(kMiete).Betrag(Aus(vz, "300,00"));
  bau.Buchung().Datum(Tag(26, 3)).Ausgabe().Konto1(kKasse).Konto2(kAlt).Betrag(Aus(vz, "10,00"));
  // Cancelled, so no test counts it, not even over the whole period.
  bau.Buchung().Datum(Tag(27, 3)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("500,00").Storniert();
  // A transfer between money accounts. It shows in the account statement as Kasse +200 and Bank
  // -200, but in no category.
  bau.Buchung().Datum(Tag(28, 3)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("200,00");
  return buch;
}

double D(Float80 x) { return double(x); }

// One expected category row: its text, kind and amount.
struct Zeile {
  std::string text;
  GvrZeilenArt art;
  double betrag;
};

void ZeilenSind(const GvrRubriken& r, const std::vector<Zeile>& erwartet) {
  // ASSERT stops the test on a size mismatch, so the loop never reads past r.zeilen.
  ASSERT_EQ(r.zeilen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    SCOPED_TRACE(erwartet[i].text);
    EXPECT_EQ(r.zeilen[i].text, erwartet[i].text);
    EXPECT_EQ(r.zeilen[i].zeilenArt, erwartet[i].art);
    EXPECT_NEAR(D(r.zeilen[i].betrag), erwartet[i].betrag, 1e-9);
  }
}

class GvrBeideVorzeichen : public ::testing::TestWithParam<std::int32_t> {};
INSTANTIATE_TEST_SUITE_P(Vorzeichen, GvrBeideVorzeichen, ::testing::Values(-1, 1));

TEST_P(GvrBeideVorzeichen, CategoriesWithVatShowNetAndTaxOnSystemCategories) {
  const GvrRubriken r = GvrRubrikenBerechnen(TestBuch(GetParam(), true), kMaerz);
  // Fahrzeug's row sums its own booking and Benzin: -20 + -50 = -70. The inactive Alt gets no row.
  // The tax rows come from the bookings' tax: 19 + 7 + 16 = 42 and -9,50 - 3,80 = -13,30.
  ZeilenSind(r, {{"Erlöse", kGvrBlatt, 300},
                 {"Fahrzeug", kGvrOberrubrik, -70},
                 {"   Fahrzeug (direkt)", kGvrDirekt, -20},
                 {"   Benzin", kGvrBlatt, -50},
                 {"Miete", kGvrBlatt, -300},
                 {"Mehrwertsteuer", kGvrBlatt, 42},
                 {"Vorsteuer", kGvrBlatt, -13.3}});
  // Income is 300 + 42 = 342 and expenses are -70 - 300 - 13,30 = -383,30, so the profit is 342 -
  // 383,30 = -41,30.
  EXPECT_NEAR(D(r.einnahmen), 342, 1e-9);
  EXPECT_NEAR(D(r.ausgaben), -383.3, 1e-9);
  EXPECT_NEAR(D(r.gewinn), -41.3, 1e-9);
  // An income row's share is taken of total income: 300 / 342 = 87,7 %.
  EXPECT_EQ(GvrAnteilText(r.zeilen[0].anteil), "87,7 %");
  EXPECT_EQ(GvrAnteilText(r.zeilen[4].anteil), "78,3 %");  // 300 / 383,30
}

TEST_P(GvrBeideVorzeichen, CategoriesWithoutVatShowGross) {
  const GvrRubriken r = GvrRubrikenBerechnen(TestBuch(GetParam(), false), kMaerz);
  // Without VAT every amount stays gross and both tax rows show 0. Fahrzeug is then -23,80 - 59,50
  // = -83,30.
  ZeilenSind(r, {{"Erlöse", kGvrBlatt, 342},
                 {"Fahrzeug", kGvrOberrubrik, -83.3},
                 {"   Fahrzeug (direkt)", kGvrDirekt, -23.8},
                 {"   Benzin", kGvrBlatt, -59.5},
                 {"Miete", kGvrBlatt, -300},
                 {"Mehrwertsteuer", kGvrBlatt, 0},
                 {"Vorsteuer", kGvrBlatt, 0}});
  // The profit is the same as with VAT: 342 - 83,30 - 300 = -41,30. The gross amounts hold exactly
  // the tax that the two tax rows carry otherwise.
  EXPECT_NEAR(D(r.gewinn), -41.3, 1e-9);
  // Benzin's path runs through its parent. The separator after the kind has single spaces; the one
  // between categories has double spaces.
  EXPECT_EQ(r.zeilen[3].pfad, "Ausgaben \\ Fahrzeug  \\  Benzin");
}

TEST_P(GvrBeideVorzeichen, VatLiabilityPerRateOtherRatesAndInputTax) {
  const GvrUmsatzsteuer u = GvrUmsatzsteuerBerechnen(TestBuch(GetParam(), true), kMaerz);
  ASSERT_EQ(u.saetze.size(), 2u);  // the rate 0 is no row
  // The rows come in the order 19, then 7, as in the rate list.
  EXPECT_EQ(u.saetze[0].satz, "19,0");
  EXPECT_NEAR(D(u.saetze[0].netto), 100, 1e-9);
  EXPECT_NEAR(D(u.saetze[0].steuer), 19, 1e-9);
  EXPECT_EQ(u.saetze[1].satz, "7,0");
  EXPECT_NEAR(D(u.saetze[1].steuer), 7, 1e-9);
  // The unlisted 16 % booking goes to the other-rates total rather than to a row of its own.
  EXPECT_NEAR(D(u.sonstige.netto), 100, 1e-9);
  EXPECT_NEAR(D(u.sonstige.steuer), 16, 1e-9);
  EXPECT_NEAR(D(u.gesamtNetto), 300, 1e-9);
  EXPECT_NEAR(D(u.gesamtSteuer), 42, 1e-9);
  EXPECT_NEAR(D(u.vorsteuer), -13.3, 1e-9);
  // The liability is the output tax plus the negative input tax: 42 - 13,30 = 28,70. A positive
  // liability gives the prepayment text.
  EXPECT_NEAR(D(u.zahllast), 28.7, 1e-9);
  EXPECT_EQ(GvrZahllastText(u.zahllast), "Umsatzsteuer - Vorauszahlung");
}

TEST_P(GvrBeideVorzeichen, AccountsOpeningMovementsAndClosing) {
  // kAlleKonten gives one row per money and asset account, here Kasse, Bank and Depot.
  const GvrKonten k = GvrKontenBerechnen(TestBuch(GetParam(), true), kAlleKonten, kMaerz);
  ASSERT_EQ(k.zeilen.size(), 3u);
  const GvrKontoZeile& kasse = k.zeilen[0];
  EXPECT_NEAR(D(kasse.anfangsstand), 100, 1e-9);
  // Only the 119 of 10.03. counts. The cancelled 500 and April's 50 are left out.
  EXPECT_NEAR(D(kasse.einnahmen), 119, 1e-9);
  EXPECT_NEAR(D(kasse.ausgaben), -310, 1e-9);  // the inactive category still moves money
  EXPECT_NEAR(D(kasse.umbuchungenEin), 200, 1e-9);
  // 100 + 119 - 310 + 200 = 109.
  EXPECT_NEAR(D(kasse.endstand), 109, 1e-9);
  const GvrKontoZeile& bank = k.zeilen[1];
  EXPECT_NEAR(D(bank.anfangsstand), 2000, 1e-9);  // February counts before the period
  // Income is 107 + 116 = 223, and the expenses below are -59,50 - 23,80 = -83,30.
  EXPECT_NEAR(D(bank.einnahmen), 223, 1e-9);
  EXPECT_NEAR(D(bank.ausgaben), -83.3, 1e-9);
  EXPECT_NEAR(D(bank.umbuchungenAus), -200, 1e-9);
  // 2000 + 223 - 83,30 - 200 = 1939,70. Saldo is the change over the period: 1939,70 - 2000 =
  // -60,30.
  EXPECT_NEAR(D(bank.endstand), 1939.7, 1e-9);
  EXPECT_NEAR(D(bank.Saldo()), -60.3, 1e-9);
  // The opening sum is 100 + 2000 + 500, with Depot unbooked. The closing sum is 109 + 1939,70 +
  // 500 = 2548,70.
  EXPECT_NEAR(D(k.summe.anfangsstand), 2600, 1e-9);
  EXPECT_NEAR(D(k.summe.endstand), 2548.7, 1e-9);
  // Transfers cancel out across all accounts.
  EXPECT_NEAR(D(k.summe.umbuchungenEin + k.summe.umbuchungenAus), 0, 1e-9);
}

TEST(Gvr, PeriodBoundaryCountsEachBookingInItsMonthOnly) {
  const Buch buch = TestBuch(-1, false);
  // Only the 01.04. income counts; no expense is dated in April.
  const GvrRubriken april = GvrRubrikenBerechnen(buch, kApril);
  EXPECT_NEAR(D(april.einnahmen), 50, 1e-9);
  EXPECT_NEAR(D(april.ausgaben), 0, 1e-9);
  const GvrRubriken feb = GvrRubrikenBerechnen(buch, {2, 2025, 2, 2025});
  EXPECT_NEAR(D(feb.einnahmen), 1000, 1e-9);
  // A single account id gives one row.
  const GvrKonten k = GvrKontenBerechnen(buch, kKasse, kApril);
  ASSERT_EQ(k.zeilen.size(), 1u);
  // April opens with March's close of 109 and adds the 50, giving 159.
  EXPECT_NEAR(D(k.zeilen[0].anfangsstand), 109, 1e-9);
  EXPECT_NEAR(D(k.zeilen[0].endstand), 159, 1e-9);
}

TEST(Gvr, WholePeriodCountsEveryBookingButTheCancelledOne) {
  const Buch buch = TestBuch(-1, false);
  // All dates count: 342 + 50 + 1000 = 1392, with the cancelled 500 still excluded.
  const GvrRubriken r = GvrRubrikenBerechnen(buch, kGesamterZeitraum);
  EXPECT_NEAR(D(r.einnahmen), 342 + 50 + 1000, 1e-9);
  // kAlleGeldkonten leaves out the asset account Depot.
  const GvrKonten k = GvrKontenBerechnen(buch, kAlleGeldkonten, kGesamterZeitraum);
  ASSERT_EQ(k.zeilen.size(), 2u);
  // Over the whole period the opening balances are the accounts' own starting values, with no
  // earlier bookings added.
  EXPECT_NEAR(D(k.zeilen[0].anfangsstand), 100, 1e-9);
  EXPECT_NEAR(D(k.zeilen[1].anfangsstand), 1000, 1e-9);
  // 100 + 119 + 50 - 310 + 200 = 159.
  EXPECT_NEAR(D(k.zeilen[0].endstand), 159, 1e-9);
}

TEST(Gvr, ParentWithoutOwnBookingsHasNoDirectRow) {
  Buch buch = TestBuch(-1, false);
  // In TestBuch's booking order, index 6 comes after the three March incomes, April, February and
  // Benzin.
  buch.buchungen.Delete(6);  // the booking on Fahrzeug itself
  const GvrRubriken r = GvrRubrikenBerechnen(buch, kMaerz);
  // Without the booking on Fahrzeug itself there is no direct row, and Fahrzeug carries only
  // Benzin's gross -59,50.
  ASSERT_EQ(r.zeilen.size(), 6u);
  EXPECT_EQ(r.zeilen[1].zeilenArt, kGvrOberrubrik);
  EXPECT_NEAR(D(r.zeilen[1].betrag), -59.5, 1e-9);
  EXPECT_EQ(r.zeilen[2].text, "   Benzin");
}

TEST(Gvr, OnlyExpensesGiveNegativeResultAndRefund) {
  Buch buch = TestBuch(-1, true);
  // Cancels every income booking, so only expenses remain in March.
  for (int i = 0; i < buch.buchungen.Count(); ++i)
    if (buch.buchungen[i].buchungsart() == kEinnahme) buch.buchungen.Aendern(i, [](buchungstyp& x) { x.storniert = true; });
  const GvrRubriken r = GvrRubrikenBerechnen(buch, kMaerz);
  // The profit equals the expenses: -383,30.
  EXPECT_NEAR(D(r.gewinn), -383.3, 1e-9);
  // With zero income, the income row's share shows 0,0 %.
  EXPECT_EQ(GvrAnteilText(r.zeilen[0].anteil), "0,0 %");
  const GvrUmsatzsteuer u = GvrUmsatzsteuerBerechnen(buch, kMaerz);
  // Only input tax remains. The liability is -13,30, which is a refund (Ueberschuss) with its own
  // text.
  EXPECT_NEAR(D(u.zahllast), -13.3, 1e-9);
  EXPECT_TRUE(u.Ueberschuss());
  EXPECT_EQ(GvrZahllastText(u.zahllast), "Umsatzsteuer - Überschuß");
}

TEST(Gvr, PeriodsFromTheListAndFromDates) {
  MonatsDatenTyp ganz{.periodeText = "Gesamter Zeitraum", .vonMonat = 0, .bisMonat = 0};
  // The whole-period entry, with months 0 to 0, yields bisJahr -1.
  EXPECT_EQ(GvrZeitraum(ganz).bisJahr, -1);
  MonatsDatenTyp q{.periodeText = "1.Quartal", .vonMonat = 1, .bisMonat = 3, .jahr = 2025};
  // A quarter keeps its months and puts its one year on both ends.
  const MonatsZeitraum z = GvrZeitraum(q);
  EXPECT_EQ(z.vonMonat, 1);
  EXPECT_EQ(z.bisMonat, 3);
  EXPECT_EQ(z.vonJahr, 2025);
  EXPECT_EQ(z.bisJahr, 2025);
  // Dates from the first day of one month to the last day of another become a month range, here
  // March 2025 to February 2026.
  const auto d = GvrZeitraumAusDaten(Tag(1, 3), *DatumAusTMJ(28, 2, 2026));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->vonJahr, 2025);
  EXPECT_EQ(d->bisMonat, 2);
  EXPECT_EQ(d->bisJahr, 2026);
  // There is no range when the start is not a first day, when the end is not a last day (30.03.),
  // or when the end lies before the start.
  EXPECT_FALSE(GvrZeitraumAusDaten(Tag(2, 3), Tag(31, 3)));
  EXPECT_FALSE(GvrZeitraumAusDaten(Tag(1, 3), Tag(30, 3)));
  EXPECT_FALSE(GvrZeitraumAusDaten(Tag(1, 4), Tag(31, 3)));
}

TEST(Gvr, ViewSettingsLiveInEntry15AndReportAChange) {
  Buch buch;
  // Fills the settings list so that entry 15 exists.
  for (int i = 0; i < kEinstellungenNeu; ++i)
    buch.nutzerEinstellungen.Append(std::make_unique<TNutzerObject>());
  const GvrEinstellungen e{kGvrUmsatzsteuer, kBank, "März 2025"};
  // Writing returns whether anything changed: true the first time, false for the same values
  // again.
  EXPECT_TRUE(GvrEinstellungenSchreiben(buch, e));
  EXPECT_FALSE(GvrEinstellungenSchreiben(buch, e));
  EXPECT_EQ(GvrEinstellungenLesen(buch), e);
  EXPECT_EQ(buch.nutzerEinstellungen[15].daten.wahlZeitraum, "März 2025");
}

TEST(Gvr, GridCellsShowLabelShareOrAmountWithTheAmountsColour) {
  Buch buch;
  // The amount cells use two decimals.
  buch.stammdaten.dezimalstellen = 2;
  GvrTabellenZeile z;
  z.text = "Erlöse";
  z.texte = {"84,0 %"};
  z.werte = {Float80(1), Float80(-20), Float80(-0.004L), std::nullopt};
  struct Fall {
    std::size_t spalte;
    const char* text;
    BetragFarbe farbe;
  };
  // Column 0 is the label and column 1 the share text. Columns 2 and 3 show werte[1] and werte[2];
  // werte[0] is not shown. -0,004 rounds to 0,00 and takes the positive colour. An empty value, or
  // a column past the end, gives an empty cell in the normal colour.
  for (const Fall& f : {Fall{0, "Erlöse", BetragFarbe::Normal}, Fall{1, "84,0 %", BetragFarbe::Normal},
                        Fall{2, "-20,00", BetragFarbe::Negativ}, Fall{3, "0,00", BetragFarbe::Positiv},
                        Fall{4, "", BetragFarbe::Normal}, Fall{5, "", BetragFarbe::Normal}}) {
    const BerichtZelle c = GvrZelle(buch, z, f.spalte);
    EXPECT_EQ(c.text, f.text) << f.spalte;
    EXPECT_EQ(c.farbe, f.farbe) << f.spalte;
  }
}

TEST(Gvr, AccountTreeHasRootKindsAndAccounts) {
  const Baum baum = KontenBaum(TestBuch(-1, false));  // the statement's account tree
  // The tree holds the root, the money-account kind with Kasse and Bank, and the asset kind with
  // Depot. The categories are not in it.
  ASSERT_EQ(baum.size(), 6u);
  EXPECT_EQ(baum[0].text, "Alle Konten");
  EXPECT_EQ(baum[1].id, kAlleGeldkonten);
  EXPECT_EQ(baum[3].text, "Bank");
  EXPECT_EQ(baum[4].text, "Anlagekonten");
  EXPECT_EQ(baum[5].id, kDepot);
}

}  // namespace
}  // namespace tessavo
