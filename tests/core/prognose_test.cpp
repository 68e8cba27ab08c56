/*
 * Checks the what-if forecast. Income and expense are averaged over the N full months before the
 * current one. Start balances are taken at the end of the previous month, and each account is
 * projected for M months as start plus k times the difference between the averages as displayed. N
 * and M are kept between 1 and 24. Typed amounts of the free variant survive a variant switch and
 * a save and reload, and a bad cell blocks every step. Each parametrized test runs under both
 * expense signs, and the usual call order is Einstellen, then Berechnen, then reading rows or the
 * table.
 */
#include "core/forecast/prognose.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/datum.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

constexpr std::int32_t kKasse = 1, kBank = 2, kDepot = 3, kErloese = 10, kMiete = 20;

double Tag(int tag, int monat, int jahr) { return *DatumAusTMJ(tag, monat, jahr); }

// Today is 15.03.2025; N = 3 averages December to February.
//   Kasse 100:  +900 (30.11., before the window), +100 (10.01.), +90 transfer from Bank (28.02.)
//   Bank 1000:  +300 from a recurring booking (01.12.), expense 60 (15.01.), cancelled +5000
//               (20.01.), -90 transfer (28.02.), +7000 (01.03., the current month)
//   Depot 0:    nothing
// Averages: Kasse income (100 + 90) / 3 = 63,33..., expense 0; Bank income 100, expense
// (60 + 90) / 3 = 50; from recurring bookings only Bank's income 100.
// Balances at the end of February: Kasse 1190, Bank 1150, Depot 0.
Buch KleinesBuch(std::int32_t vz) {
  Buch buch;
  // Today is fixed at 15.03.2025, so March is the current month and is left out of the averages.
  buch.uhr = Uhr::Fest(Tag(15, 3, 2025));
  buch.stammdaten.ausgabenVorzeichen = vz;
  test::BuchBauer bau(buch);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
  bau.Konto(kErloese, kArtEinnahme);
  bau.Konto(kDepot, kArtAnlagekonto).Name("Depot");
  bau.Konto(kMiete, kArtAusgabe);
  bau.Buchung().Datum(Tag(30, 11, 2024)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("900,00");
  bau.Buchung().Datum(Tag(1, 12, 2024)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("300,00").RgmKennung("R1");
  bau.Buchung().Datum(Tag(10, 1, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("100,00");
  // The expense is written positive when expenses carry sign -1 and negative otherwise, so it is
  // 60 either way.
  bau.Buchung().Datum(Tag(15, 1, 2025)).Ausgabe().Konto1(kBank).Konto2(kMiete).Betrag(vz < 0 ? "60,00" : "-60,00");
  // The cancelled booking counts neither in the averages nor in the start balance: Bank ends
  // February at 1000 + 300 - 60 - 90 = 1150.
  bau.Buchung().Datum(Tag(20, 1, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("5000,00").Storniert();
  bau.Buchung().Datum(Tag(28, 2, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("90,00");
  // This booking falls in the current month, after the start balance date and outside the
  // averaging window.
  bau.Buchung().Datum(Tag(1, 3, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("7000,00");
  return buch;
}

// GetParam is the expense sign, and each test gets a fresh book built with it.
class PrognoseTest : public testing::TestWithParam<std::int32_t> {
 protected:
  Buch buch_ = KleinesBuch(GetParam());
};
INSTANTIATE_TEST_SUITE_P(BeideVorzeichen, PrognoseTest, testing::Values(-1, 1));

using Texte = std::vector<std::array<std::string, 2>>;

TEST_P(PrognoseTest, AveragesOverTheFullMonthsBeforeTheCurrentOne) {
  WasWaereWenn w(buch_);
  w.Einstellen(kAlleKonten, kVarianteAlle, 3, 3);
  w.Berechnen(true);
  // Only the three money and asset accounts get rows; the income and expense accounts do not.
  ASSERT_EQ(w.Zeilen().size(), 3u);
  EXPECT_EQ(w.Betragstexte(), (Texte{{"63,33", "0,00"}, {"100,00", "50,00"}, {"0,00", "0,00"}}));
  EXPECT_EQ(w.Zeilen()[0].startStand, 1190);
  EXPECT_EQ(w.Zeilen()[1].startStand, 1150);
  // The averages stay with the accounts as working values.
  EXPECT_EQ(buch_.konten[1].analyse.ausgabeAlle, 50);

  // start + k x (E - A), E and A as the grid shows them: 63,33, not 63,333...
  const PrognoseTabelle& t = w.Tabelle();
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"3/2025", "4/2025", "5/2025"}));
  // Kasse after three months is 1190 + 3 x 63,33 = 1379,99.
  EXPECT_NEAR(double(t.werte[0][2]), 1379.99, 1e-9);
  // Bank grows by 100 - 50 = 50 a month from 1150.
  EXPECT_EQ(t.werte[1], (std::vector<Float80>{1200, 1250, 1300}));
  EXPECT_EQ(t.werte[2], (std::vector<Float80>{0, 0, 0}));
  // The total in May is 1379,99 + 1300 + 0 = 2679,99.
  EXPECT_NEAR(double(t.gesamt[2]), 2679.99, 1e-9);
  // The transfer cancels out of the total: 163,33 in, 50 out.
  EXPECT_NEAR(double(t.einnahmenGesamt - t.ausgabenGesamt), 113.33, 1e-9);

  // The series has one point per column, labelled with its month; a positive value is not
  // negative.
  const auto reihe = w.Reihe();
  ASSERT_EQ(reihe.size(), 3u);
  EXPECT_EQ(reihe[0].label, "3/2025");
  EXPECT_FALSE(reihe[0].negativ);
}

TEST_P(PrognoseTest, RecurringBookingsCountInBothAverages) {
  WasWaereWenn w(buch_);
  // Bank only, recurring variant, three months back, one month ahead: income 300 / 3 = 100 and
  // expense 0, so 1150 + 100 = 1250.
  w.Einstellen(kBank, kVarianteRgm, 3, 1);
  w.Berechnen(true);
  EXPECT_EQ(w.Betragstexte(), (Texte{{"100,00", "0,00"}}));
  EXPECT_EQ(w.Tabelle().gesamt, (std::vector<Float80>{1250}));
  // Switching to all bookings recomputes without a new Berechnen, and adds the expense of 50.
  EXPECT_TRUE(w.VarianteWechseln(kVarianteAlle).Gelungen());
  EXPECT_EQ(w.Betragstexte(), (Texte{{"100,00", "50,00"}}));
}

TEST_P(PrognoseTest, ExpenseLowersTheForecastUnderEitherSign) {
  WasWaereWenn w(buch_);
  // January and February average to an expense of (60 + 90) / 2 = 75 and income 0, so 1150 - 75 =
  // 1075.
  w.Einstellen(kBank, kVarianteAlle, 2, 1);  // December is left out: January and February
  w.Berechnen(true);
  EXPECT_EQ(w.Betragstexte(), (Texte{{"0,00", "75,00"}}));
  EXPECT_EQ(w.Tabelle().gesamt, (std::vector<Float80>{1075}));
}

TEST_P(PrognoseTest, MonthCountsStayWithinOneToTwentyFour) {
  WasWaereWenn w(buch_);
  // N = 0 is raised to 1 and M = 99 is lowered to 24, so the columns run from 3/2025 to 2/2027.
  w.Einstellen(kAlleKonten, kVarianteAlle, 0, 99);
  EXPECT_EQ(w.Zurueck(), 1);
  EXPECT_EQ(w.Monate(), 24);
  w.Berechnen(true);
  EXPECT_EQ(w.Tabelle().spalten.back(), "2/2027");
  // Both setters apply the same limits, leaving one month back and one column.
  w.ZurueckSetzen(-3);
  w.MonateSetzen(0);
  EXPECT_EQ(w.Zurueck(), 1);
  EXPECT_EQ(w.Tabelle().spalten, (std::vector<std::string>{"3/2025"}));
}

TEST_P(PrognoseTest, TypedAmountsSurviveVariantSwitchAndReload) {
  WasWaereWenn w(buch_);
  w.Einstellen(kAlleKonten, kVarianteFrei, 3, 2);
  w.Berechnen(true);
  // Nothing has been typed yet, so taking over changes nothing.
  EXPECT_FALSE(w.Uebernehmen().geaendert);
  // Row 1 is Bank. Income 250,5 minus expense 50 gives 1150 + 200,5 = 1350,5, then 1551.
  EXPECT_TRUE(w.ZelleSetzen(1, 0, "250,5"));
  EXPECT_TRUE(w.ZelleSetzen(1, 1, "50"));
  // Typing marks the book changed once the amounts are taken over.
  const PrognoseSchritt s = w.Rechnen();
  EXPECT_TRUE(s.Gelungen());
  EXPECT_TRUE(s.geaendert);
  EXPECT_EQ(w.Tabelle().werte[1], (std::vector<Float80>{1350.5L, 1551}));
  // A second calculation with the same amounts does not mark the book again.
  EXPECT_FALSE(w.Rechnen().geaendert);

  EXPECT_TRUE(w.VarianteWechseln(kVarianteAlle).Gelungen());
  EXPECT_FALSE(w.ZelleSetzen(1, 0, "1"));  // only the typed amounts are editable
  EXPECT_TRUE(w.VarianteWechseln(kVarianteFrei).Gelungen());
  EXPECT_EQ(w.Betragstexte()[1], (std::array<std::string, 2>{"250,50", "50,00"}));

  // The typed amounts are saved with the book, which is written to bytes and loaded back.
  std::string bytes;
  ASSERT_TRUE(BuchZuBytes(buch_, bytes));
  Buch geladen;
  ASSERT_EQ(LoadAusBytes(geladen, bytes, "x.qlx", {}).code, kGeladen);
  // The loaded book gets the same clock so that its current month and window match.
  geladen.uhr = buch_.uhr;
  WasWaereWenn wieder(geladen);
  wieder.Einstellen(kAlleKonten, kVarianteFrei, 3, 2);
  wieder.Berechnen(true);
  EXPECT_EQ(wieder.Betragstexte()[1], (std::array<std::string, 2>{"250,50", "50,00"}));
}

TEST_P(PrognoseTest, ABadCellChangesNothing) {
  WasWaereWenn w(buch_);
  w.Einstellen(kAlleKonten, kVarianteFrei, 3, 2);
  w.Berechnen(true);
  const PrognoseTabelle vorher = w.Tabelle();
  // Each round sets a good cell first, then a bad one in row 2, column 1.
  for (const std::string schlecht : {"", "1,2,3", "12a", "-"}) {
    ASSERT_TRUE(w.ZelleSetzen(0, 0, "40"));
    ASSERT_TRUE(w.ZelleSetzen(2, 1, schlecht));
    // Every step that would use the amounts must refuse, naming the bad cell and its text, and
    // must not mark the book as changed.
    for (const PrognoseSchritt& s : {w.Rechnen(), w.VarianteWechseln(kVarianteAlle), w.MonateSetzen(5),
                                     w.AuswahlWechseln(kBank), w.Uebernehmen()}) {
      ASSERT_TRUE(s.fehler) << schlecht;
      EXPECT_EQ(s.fehler->zeile, 2);
      EXPECT_EQ(s.fehler->spalte, 1);
      EXPECT_EQ(s.fehler->text, schlecht);
      EXPECT_FALSE(s.geaendert);
    }
    // Not even the good cell before it was taken over.
    EXPECT_EQ(buch_.konten[0].analyse.analyseWert1, 0);
    // A refused step also leaves the variant, month count and selection unchanged.
    EXPECT_EQ(w.Variante(), kVarianteFrei);
    EXPECT_EQ(w.Monate(), 2);
    EXPECT_EQ(w.Auswahl(), kAlleKonten);
    EXPECT_EQ(w.Tabelle().werte, vorher.werte);
    // Both cells are set back to valid amounts so the next round starts clean.
    ASSERT_TRUE(w.ZelleSetzen(2, 1, "0"));
    ASSERT_TRUE(w.ZelleSetzen(0, 0, "0"));
  }
}

// Entry 14: variant, N and M; a stored N or M of 0 or less reads as 1, above 24 as 24.
TEST(Prognose, ViewSettingsLiveInEntry14) {
  Buch buch;
  // Enough user settings are created for entry 14 to exist.
  for (int i = 0; i < kEinstellungenNeu; ++i) buch.nutzerEinstellungen.Append(std::make_unique<TNutzerObject>());
  const PrognoseEinstellungen e{kAlleGeldkonten, kVarianteFrei, true, 3, 12};
  // The first write reports a change; writing the same settings again reports none.
  EXPECT_TRUE(PrognoseEinstellungenSchreiben(buch, e));
  EXPECT_FALSE(PrognoseEinstellungenSchreiben(buch, e));
  EXPECT_EQ(PrognoseEinstellungenLesen(buch), e);
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[14].daten;
  EXPECT_EQ(n.modus, kVarianteFrei);
  // N is stored in the first sort field and M in the second.
  EXPECT_EQ(n.sortierung1, 3);
  EXPECT_EQ(n.sortierung2, 12);
  struct Fall {
    int gespeichert;
    int gelesen;
  };
  for (const Fall& f : {Fall{0, 1}, Fall{-5, 1}, Fall{1, 1}, Fall{24, 24}, Fall{99, 24}}) {
    n.sortierung1 = n.sortierung2 = f.gespeichert;
    EXPECT_EQ(PrognoseEinstellungenLesen(buch).zurueck, f.gelesen) << f.gespeichert;
    EXPECT_EQ(PrognoseEinstellungenLesen(buch).monate, f.gelesen) << f.gespeichert;
  }
  n.modus = 7;  // unknown variant: the preset
  EXPECT_EQ(PrognoseEinstellungenLesen(buch).variante, kVarianteAlle);
}

}  // namespace
}  // namespace tessavo
