/*
 * Tests EntwicklungBerechnen, which turns one book with a fixed clock into per-period rows for
 * each selected money or investment account plus a total, either as balances at period ends or as
 * changes per period. The fixture is run once per sign convention for expenses and builds the same
 * book each time, so every expectation must hold for both. EntwicklungsReihen turns the result
 * into chart bars, and the settings tests write and read back the window's choices in user
 * settings entry 13. The balances of the book are traced in the comment above KleinesBuch.
 */
#include "core/forecast/entwicklung.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/datum.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Account ids shared by KleinesBuch and the tests.
constexpr std::int32_t kKasse = 1, kBank = 2, kDepot = 3, kErloese = 10, kMiete = 20;

// Dereferences the optional date, so only valid dates may be passed.
double Tag(int tag, int monat, int jahr) { return *DatumAusTMJ(tag, monat, jahr); }

// Today is 15.03.2025, so the range runs from November 2024 to March 2025.
//   Kasse 100:  +50 (10.11.24), -30 transfer to Bank (20.12.24), cancelled +999 (15.01.25)
//   Bank 1000:  expense 2000 (05.12.24), +30 transfer (20.12.24), -100 transfer to Depot (10.02.25)
//   Depot 500:  +100 transfer (10.02.25)
// Balances at the month ends, Kasse/Bank/Depot = Gesamt:
//   before 100/1000/500 = 1600; Nov 150/1000/500 = 1650; Dec 120/-970/500 = -350;
//   Jan the same; Feb 120/-1070/600 = -350; Mar the same.
Buch KleinesBuch(std::int32_t vz) {
  Buch buch;
  // The fixed today ends the range in March 2025; the range starts with the month of the first
  // booking.
  buch.uhr = Uhr::Fest(Tag(15, 3, 2025));
  buch.stammdaten.ausgabenVorzeichen = vz;
  test::BuchBauer bau(buch);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
  bau.Konto(kErloese, kArtEinnahme);
  bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Anfangsstand(500);
  bau.Konto(kMiete, kArtAusgabe);
  // The amount is written with the sign that makes it an expense under the given convention, so
  // both runs hold the same book.
  const std::string ausgabe = vz < 0 ? "2000,00" : "-2000,00";
  bau.Buchung().Datum(Tag(10, 11, 2024)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
  bau.Buchung().Datum(Tag(5, 12, 2024)).Ausgabe().Konto1(kBank).Konto2(kMiete).Betrag(ausgabe);
  bau.Buchung().Datum(Tag(20, 12, 2024)).Umbuchung().Konto1(kKasse).Konto2(kBank).Betrag("30,00");
  bau.Buchung().Datum(Tag(15, 1, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("999,00").Storniert();
  bau.Buchung().Datum(Tag(10, 2, 2025)).Umbuchung().Konto1(kBank).Konto2(kDepot).Betrag("100,00");
  return buch;
}

class EntwicklungTest : public testing::TestWithParam<std::int32_t> {
 protected:
  Buch buch_ = KleinesBuch(GetParam());
};
// Each test below runs with ausgabenVorzeichen -1 and 1.
INSTANTIATE_TEST_SUITE_P(BeideVorzeichen, EntwicklungTest, testing::Values(-1, 1));

std::vector<std::string> Texte(const Gesamtentwicklung& e) {
  std::vector<std::string> t;
  for (const auto& p : e.perioden) t.push_back(p.text);
  return t;
}

TEST_P(EntwicklungTest, MonthlyBalancesPerAccountAndTotal) {
  const Gesamtentwicklung e = EntwicklungBerechnen(buch_, kAlleKonten, -1, true, false);
  EXPECT_EQ(Texte(e), (std::vector<std::string>{"November 2024", "Dezember 2024", "Januar 2025",
                                                 "Februar 2025", "März 2025"}));
  ASSERT_EQ(e.konten.size(), 3u);
  EXPECT_EQ(e.konten[2].name, "Depot");  // Konten order, categories left out
  // The starting total is 100 + 1000 + 500 = 1600, the balances before November.
  EXPECT_EQ(e.gesamt.anfangsstand, 1600);
  // The cancelled income of January never counts; the transfer of February moves 100 from
  // Bank to Depot and leaves the total where it was.
  EXPECT_EQ(e.konten[0].werte, (std::vector<Float80>{150, 120, 120, 120, 120}));
  EXPECT_EQ(e.konten[1].werte, (std::vector<Float80>{1000, -970, -970, -1070, -1070}));
  EXPECT_EQ(e.konten[2].werte, (std::vector<Float80>{500, 500, 500, 600, 600}));
  EXPECT_EQ(e.gesamt.werte, (std::vector<Float80>{1650, -350, -350, -350, -350}));
}

TEST_P(EntwicklungTest, ChangesAddUpToGesamtsaldo) {
  const Gesamtentwicklung e = EntwicklungBerechnen(buch_, kAlleKonten, -1, true, true);
  EXPECT_EQ(e.konten[0].werte, (std::vector<Float80>{50, -30, 0, 0, 0}));
  EXPECT_EQ(e.konten[1].werte, (std::vector<Float80>{0, -1970, 0, -100, 0}));
  // Bank changes by -2000 + 30 = -1970 in December; in the total the two transfers cancel, leaving
  // 50 and -2000.
  EXPECT_EQ(e.gesamt.werte, (std::vector<Float80>{50, -2000, 0, 0, 0}));
  for (const EntwicklungsZeile* z : {&e.konten[0], &e.konten[1], &e.konten[2], &e.gesamt}) {
    Float80 summe = 0;
    for (Float80 w : z->werte) summe += w;
    EXPECT_EQ(z->gesamtsaldo, summe) << z->name;
  }
  // The total of all changes is 50 - 2000 = -1950, which is also the end balance -350 minus the
  // start 1600.
  EXPECT_EQ(e.gesamt.gesamtsaldo, -1950);
}

TEST_P(EntwicklungTest, OneYearShowsOnlyTheMonthsOfTheRange) {
  struct Fall {
    int jahr;
    bool monatlich;
    std::vector<std::string> perioden;
    Float80 anfang;
    std::vector<Float80> gesamt;
  } faelle[] = {
      {2024, true, {"November 2024", "Dezember 2024"}, 1600, {1650, -350}},
      {2025, true, {"Januar 2025", "Februar 2025", "März 2025"}, -350, {-350, -350, -350}},
      {-1, false, {"Jahr 2024", "Jahr 2025"}, 1600, {-350, -350}},
      {2025, false, {"Jahr 2025"}, -350, {-350}},
      {2023, true, {}, 1600, {}},
  };
  // A single year shows only its months of the range and starts at the balance of the end before
  // it, -350 for 2025; a year without bookings gives no periods but keeps the start 1600.
  for (const Fall& f : faelle) {
    const Gesamtentwicklung e = EntwicklungBerechnen(buch_, kAlleKonten, f.jahr, f.monatlich, false);
    EXPECT_EQ(Texte(e), f.perioden) << f.jahr;
    EXPECT_EQ(e.gesamt.anfangsstand, f.anfang) << f.jahr;
    EXPECT_EQ(e.gesamt.werte, f.gesamt) << f.jahr;
  }
}

TEST_P(EntwicklungTest, NodesSelectAccountsByKind) {
  // Money accounts only: 120 - 970 = -850 at the end of 2024 and 120 - 1070 = -950 at the end of
  // 2025; the investment account alone reads 500 and 600.
  EXPECT_EQ(EntwicklungBerechnen(buch_, kAlleGeldkonten, -1, false, false).gesamt.werte,
            (std::vector<Float80>{-850, -950}));
  EXPECT_EQ(EntwicklungBerechnen(buch_, kAlleAnlagekonten, -1, false, false).gesamt.werte,
            (std::vector<Float80>{500, 600}));
  // A single account node selects just Bank, and with changes on gives -2000 + 30 in 2024 and -100
  // in 2025.
  const Gesamtentwicklung bank = EntwicklungBerechnen(buch_, kBank, -1, false, true);
  ASSERT_EQ(bank.konten.size(), 1u);
  EXPECT_EQ(bank.gesamt.werte, (std::vector<Float80>{-1970, -100}));
  EXPECT_EQ(KontenknotenName(buch_, kBank), "Bank");
  EXPECT_EQ(KontenknotenName(buch_, kAlleAnlagekonten), "Anlagekonten");
}

TEST_P(EntwicklungTest, BothViewsGiveTheSameBarsColouredBySign) {
  for (bool saldo : {false, true}) {
    // The bars hold both the balance and the change, so the view flag must not alter them.
    const auto reihen = EntwicklungsReihen(EntwicklungBerechnen(buch_, kAlleKonten, -1, true, saldo));
    ASSERT_EQ(reihen.size(), 5u);
    EXPECT_EQ(reihen[0].label, "11/2024");
    EXPECT_EQ(reihen[4].label, "03/2025");
    const Float80 stand[] = {1650, -350, -350, -350, -350}, aenderung[] = {50, -2000, 0, 0, 0};
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(reihen[i].stand, stand[i]) << i;
      EXPECT_EQ(reihen[i].aenderung, aenderung[i]) << i;
      EXPECT_EQ(reihen[i].standNegativ, stand[i] < 0) << i;
    }
  }
  // Yearly periods are labelled by the year alone.
  EXPECT_EQ(EntwicklungsReihen(EntwicklungBerechnen(buch_, kAlleKonten, -1, false, false))[1].label, "2025");
}

Buch EinstellungsBuch() {
  Buch buch;
  // Appends kEinstellungenNeu empty entries so that entry 13 exists before it is written.
  for (int i = 0; i < kEinstellungenNeu; ++i) buch.nutzerEinstellungen.Append(std::make_unique<TNutzerObject>());
  return buch;
}

// Entry 13: what the window keeps, and which changes mark the book changed.
TEST(Entwicklung, ViewSettingsLiveInEntry13AndOnlyTheSelectionMarksTheBook) {
  Buch buch = EinstellungsBuch();
  const EntwicklungEinstellungen basis{kBank, "Jahr 2024", 0, 1, 2, true};
  // The first write of basis differs from the empty entry and so reports the book as changed.
  EXPECT_TRUE(EntwicklungEinstellungenSchreiben(buch, basis));
  EXPECT_EQ(EntwicklungEinstellungenLesen(buch), basis);
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[13].daten;
  EXPECT_EQ(n.wahlKonto, kBank);
  EXPECT_EQ(n.wahlZeitraum, "Jahr 2024");
  EXPECT_EQ(n.modus, 0);
  EXPECT_EQ(n.gruppierung, 1);
  EXPECT_EQ(n.auswahl3, 2);
  EXPECT_TRUE(n.unterrubrikenEinzeln);
  struct Fall {
    const char* was;
    void (*aendern)(EntwicklungEinstellungen&);
    bool markiert;
  };
  for (const Fall& f : {Fall{"nothing", [](EntwicklungEinstellungen&) {}, false},
                        Fall{"node", [](EntwicklungEinstellungen& e) { e.kontoKnoten = kAlleKonten; }, true},
                        Fall{"period", [](EntwicklungEinstellungen& e) { e.zeitraum = "Gesamter Zeitraum"; }, true},
                        Fall{"time", [](EntwicklungEinstellungen& e) { e.zeit = 1; }, true},
                        Fall{"table", [](EntwicklungEinstellungen& e) { e.anzeige = 0; }, true},
                        Fall{"chart", [](EntwicklungEinstellungen& e) { e.diagramm = 0; }, false},
                        Fall{"3D", [](EntwicklungEinstellungen& e) { e.dreiD = false; }, false}}) {
    // Each case starts again from basis, so only the one change of that case decides the result.
    EntwicklungEinstellungenSchreiben(buch, basis);
    EntwicklungEinstellungen e = basis;
    f.aendern(e);
    // Node, period, time and table changes mark the book; chart and 3D changes are stored without
    // marking it.
    EXPECT_EQ(EntwicklungEinstellungenSchreiben(buch, e), f.markiert) << f.was;
    EXPECT_EQ(EntwicklungEinstellungenLesen(buch), e) << f.was;  // stored either way
  }
}

}  // namespace
}  // namespace tessavo
