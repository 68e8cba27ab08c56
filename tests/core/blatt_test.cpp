// The booking sheets without a screen, on one small book worked by hand: the footers of the
// four sheets, the periods, the column order, the settings and the print header.

#include "core/evaluations/blatt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bookings/filter.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

constexpr std::int32_t kKasse = -1, kBank = -2, kDepot = -3, kErloese = -10, kZinsen = -11, kMiete = -20;
constexpr std::int32_t kLaden = 20100;

// Today is 15.06.2025; a book with VAT. At the end: Kasse 100 + 119 + 30 + 50 = 299 (the
// cancelled 20 left out), Bank -107 - 30 + 10 - 5 = -132.
//   1  01.03. Kasse <- Erlöse   119 / 100 (19 %), cost centre "Laden"
//   2  15.03. Bank -> Miete     107 / 100 (7 %)
//   3  31.03. Bank -> Kasse      30 (transfer)
//   4  05.04. Bank <- Zinsen     10 (a sub-category of Erlöse)
//   5  10.04. Kasse -> Miete     20 cancelled
//   6  20.04. Bank -> Vorsteuer   5 / 0 (a direct tax booking)
//   10001 02.05. Kasse <- Erlöse 50
// `vz` is the book's expense sign; expenses are stored so that they mean the same.
void Fuellen(Buch& b, int vz = -1) {
  NeuesBuch(b, true);
  b.uhr = Uhr::Fest(Tag(15, 6, 2025));
  b.stammdaten.ausgabenVorzeichen = vz;
  const std::string minus = vz < 0 ? "" : "-";
  test::BuchBauer bau(b);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100)
      .AbgleichDatum(Tag(31, 3, 2025)).KontoNr("4711");
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK");
  bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Abk("DEPOT");
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
  bau.Konto(kZinsen, kArtEinnahme).Name("Zinsen").OberId(kErloese);
  bau.Konto(kMiete, kArtAusgabe).Name("Miete");
  bau.KStelle(kLaden).Name("Laden").Abk("LADEN");
  const std::int32_t vorsteuer = b.stammdaten.vorsteuerRubrik;
  bau.Buchung().Datum(Tag(1, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese)
      .Brutto("119,00").Netto("100,00").MwstSatz(19).Kstelle(kLaden);
  bau.Buchung().Datum(Tag(15, 3, 2025)).Ausgabe().Konto1(kBank).Konto2(kMiete)
      .Brutto(minus + "107,00").Netto(minus + "100,00").MwstSatz(7);
  bau.Buchung().Datum(Tag(31, 3, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
  bau.Buchung().Datum(Tag(5, 4, 2025)).Einnahme().Konto1(kBank).Konto2(kZinsen).Betrag("10,00");
  bau.Buchung().Datum(Tag(10, 4, 2025)).Ausgabe().Konto1(kKasse).Konto2(kMiete).Betrag(minus + "20,00").Storniert();
  bau.Buchung().Datum(Tag(20, 4, 2025)).Ausgabe().Konto1(kBank).Konto2(vorsteuer)
      .Brutto(minus + "5,00").Netto("0,00");
  bau.Buchung().Nummer(10001).Datum(Tag(2, 5, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
}

class Blatt : public ::testing::Test {
 protected:
  void SetUp() override {
    Fuellen(b);
    perioden = PeriodenAufbauen(b, b.uhr.Heute(), true);
  }
  BlattErgebnis Rechnen(BlattArt art, const BlattAuswahl& a) { return BlattBerechnen(b, art, a, perioden); }
  // The numbers of the rows that open a booking, in list order.
  static std::vector<int> Nummern(const BlattErgebnis& e) {
    std::vector<int> n;
    for (const TGridDaten& z : e.zeilen)
      if (z.nummer != 0) n.push_back(z.nummer);
    return n;
  }

  Buch b;
  PeriodenListe perioden;
};

std::string Text(const Buch& b, Float80 w) { return FestText(b, w); }

TEST_F(Blatt, FootersOfTheFourSheets) {
  // Stand-ins for the two tax categories, whose ids the new book draws.
  constexpr std::int32_t mwst = 1, vorsteuer = 2;
  struct Fall {
    const char* name;
    BlattArt art;
    std::int32_t konto, rubrik;
    bool brutto, direkt;
    const char *anf, *end, *ein, *aus, *saldo, *saldoText;
  };
  using A = BlattArt;
  // The overview has no balances: anf and end stay 0 there.
  const Fall faelle[] = {
      {"overview gross", A::Uebersicht, kAlleKonten, kAlleRubriken, true, false, "0,00", "0,00", "209,00", "-142,00", "67,00", "Saldo (Gewinn)"},
      {"overview net", A::Uebersicht, kAlleKonten, kAlleRubriken, false, false, "0,00", "0,00", "190,00", "-130,00", "60,00", "Saldo (Gewinn)"},
      {"overview expenses", A::Uebersicht, kAlleKonten, kAlleAusgabeRubriken, true, false, "0,00", "0,00", "0,00", "-112,00", "-112,00", "Saldo (Verlust)"},
      {"overview input tax", A::Uebersicht, kAlleKonten, vorsteuer, true, false, "0,00", "0,00", "0,00", "-12,00", "-12,00", "Saldo (Steuer)"},
      {"overview input tax, direct only", A::Uebersicht, kAlleKonten, vorsteuer, true, true, "0,00", "0,00", "0,00", "-5,00", "-5,00", "Saldo (Steuer)"},
      {"overview VAT", A::Uebersicht, kAlleKonten, mwst, true, false, "0,00", "0,00", "19,00", "0,00", "19,00", "Saldo (Steuer)"},
      {"Kasse", A::Konto, kKasse, kAlleRubriken, true, false, "100,00", "299,00", "199,00", "0,00", "199,00", "Saldo"},
      {"Bank", A::Konto, kBank, kAlleRubriken, true, false, "0,00", "-132,00", "10,00", "-142,00", "-132,00", "Saldo"},
      {"Erlöse with Zinsen, net", A::Rubrik, kAlleKonten, kErloese, true, false, "0,00", "160,00", "160,00", "0,00", "160,00", "Saldo"},
      {"Vorsteuer: the tax of every expense", A::Rubrik, kAlleKonten, vorsteuer, true, false, "0,00", "-12,00", "0,00", "-12,00", "-12,00", "Saldo (Steuer)"},
      {"Vorsteuer, direct only", A::Rubrik, kAlleKonten, vorsteuer, true, true, "0,00", "-5,00", "0,00", "-5,00", "-5,00", "Saldo (Steuer)"},
      {"Laden gross", A::KStelle, kAlleKonten, kLaden, true, false, "0,00", "119,00", "119,00", "0,00", "119,00", "Saldo"},
      {"Laden net", A::KStelle, kAlleKonten, kLaden, false, false, "0,00", "100,00", "100,00", "0,00", "100,00", "Saldo (Netto)"},
      {"without cost centre", A::KStelle, kAlleKonten, 0, true, false, "0,00", "-52,00", "90,00", "-142,00", "-52,00", "Saldo"},
  };
  for (int vz : {-1, 1}) {
    Fuellen(b, vz);
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.name) + (vz > 0 ? ", expenses signed +" : ""));
      BlattAuswahl a;
      a.konto = f.konto;
      a.rubrik = f.rubrik == mwst        ? b.stammdaten.mwstRubrik
                 : f.rubrik == vorsteuer ? b.stammdaten.vorsteuerRubrik
                                         : f.rubrik;
      a.brutto = f.brutto;
      a.nurDirekteSteuer = f.direkt;
      const BlattFuss fuss = Rechnen(f.art, a).fuss;
      EXPECT_EQ(fuss.staende, f.art != A::Uebersicht);
      EXPECT_EQ(Text(b, fuss.anfangsstand), f.anf);
      EXPECT_EQ(Text(b, fuss.endstand), f.end);
      EXPECT_EQ(Text(b, fuss.einnahmen), f.ein);
      EXPECT_EQ(Text(b, fuss.ausgaben), f.aus);
      EXPECT_EQ(Text(b, fuss.saldo), f.saldo);
      EXPECT_EQ(fuss.saldoText, f.saldoText);
    }
  }
}

TEST_F(Blatt, OverviewRealLineLeavesTransfersOut) {
  BlattAuswahl a;
  a.real = true;
  for (bool brutto : {true, false}) {
    a.brutto = brutto;
    const BlattFuss f = Rechnen(BlattArt::Uebersicht, a).fuss;
    EXPECT_EQ(Text(b, f.einnahmenReal), brutto ? "179,00" : "160,00");
    EXPECT_EQ(Text(b, f.ausgabenReal), brutto ? "-112,00" : "-100,00");
    EXPECT_EQ(Text(b, f.saldoReal), brutto ? "67,00" : "60,00");
  }
}

TEST_F(Blatt, PeriodsFreeSwappedFromLastReconciliationAndAMonth) {
  BlattAuswahl a;
  a.konto = kKasse;
  a.freierZeitraum = true;
  a.von = Tag(10, 5, 2025);
  a.bis = Tag(1, 5, 2025);
  BlattErgebnis e = Rechnen(BlattArt::Konto, a);
  EXPECT_EQ(e.zeitraum.text, "01.05.2025 - 10.05.2025");
  EXPECT_EQ(Nummern(e), std::vector<int>{10001});
  EXPECT_EQ(Text(b, e.fuss.anfangsstand), "249,00");

  // From the last reconciliation (31.03.) to the end of the book's last month; the opening
  // balance is the one at 30.03.
  a.freierZeitraum = false;
  a.abAbgleich = true;
  e = Rechnen(BlattArt::Konto, a);
  EXPECT_EQ(e.zeitraum.text, "31.03.2025 - 30.06.2025");
  EXPECT_EQ(Nummern(e), (std::vector<int>{3, 10001}));
  EXPECT_EQ(Text(b, e.fuss.anfangsstand), "219,00");

  a.abAbgleich = false;
  a.konto = kBank;
  a.zeitraum = "April 2025";
  ASSERT_GE(PeriodenIndex(perioden, a.zeitraum), 0);
  e = Rechnen(BlattArt::Konto, a);
  EXPECT_EQ(Nummern(e), (std::vector<int>{4, 6}));
  EXPECT_EQ(Text(b, e.fuss.anfangsstand), "-137,00");
  EXPECT_EQ(Text(b, e.fuss.endstand), "-132,00");

  // A typed date that is not one keeps the last valid one.
  EXPECT_EQ(FreiesDatum("31.02.2025", Tag(1, 5, 2025)), Tag(1, 5, 2025));
  EXPECT_EQ(FreiesDatum("02.05.2025", Tag(1, 5, 2025)), Tag(2, 5, 2025));
}

TEST_F(Blatt, WholePeriodStartsIn1960InTheSheetsOnly) {
  EXPECT_EQ(Rechnen(BlattArt::Uebersicht, {}).zeitraum.von, 0);
  for (BlattArt art : {BlattArt::Konto, BlattArt::Rubrik, BlattArt::KStelle})
    EXPECT_EQ(Rechnen(art, {}).zeitraum.von, Tag(1, 1, 1960));
}

TEST_F(Blatt, RowsOpenTheirBookingByNumberIncludingTheOpenRange) {
  BlattAuswahl a;
  a.konto = kKasse;
  a.gruppierung = 3;  // Datum: a day's subtotal carries the balance in text 0, where a
                     // booking row has its number
  const BlattErgebnis e = Rechnen(BlattArt::Konto, a);
  EXPECT_EQ(Nummern(e), (std::vector<int>{1, 3, 10001}));
  std::vector<std::string> staende;
  for (const TGridDaten& z : e.zeilen) {
    if (z.zeilenArt != kZeileZwischensumme) continue;
    EXPECT_EQ(z.nummer, 0);
    EXPECT_EQ(z.spalten[1], "Kontostand");
    staende.push_back(z.spalten[0]);
  }
  EXPECT_EQ(staende, (std::vector<std::string>{"219,00 EUR", "249,00 EUR", "299,00 EUR"}));

  // Cancelled bookings only when asked for.
  a.storniert = true;
  EXPECT_EQ(Nummern(Rechnen(BlattArt::Konto, a)), (std::vector<int>{1, 3, 5, 10001}));
}

TEST_F(Blatt, GroupingDecidesColumnOrderAndTheNumberGroupingForcesTheNumberSort) {
  using G = BlattGruppierung;
  EXPECT_EQ(BlattSpaltenfolge(G::Typ), (std::array<int, 11>{0, 1, 2, 6, 5, 4, 3, 7, 8, 9, 10}));
  EXPECT_EQ(BlattSpaltenfolge(G::Nummer), BlattSpaltenfolge(G::Typ));
  EXPECT_EQ(BlattSpaltenfolge(G::Rubrik), (std::array<int, 11>{5, 0, 1, 2, 6, 4, 3, 7, 8, 9, 10}));
  EXPECT_EQ(BlattSpaltenfolge(G::Datum), (std::array<int, 11>{1, 0, 2, 6, 5, 4, 3, 7, 8, 9, 10}));
  EXPECT_EQ(BlattSpaltenfolge(G::Konto), (std::array<int, 11>{6, 0, 1, 2, 5, 4, 3, 7, 8, 9, 10}));

  BlattAuswahl a;
  a.gruppierung = 1;  // Buchungsnummer
  a.sortierung = 1;   // Datum, ignored
  EXPECT_FALSE(BlattSortierungAktiv(BlattArt::Uebersicht, a));
  EXPECT_EQ(Rechnen(BlattArt::Uebersicht, a).sortierung, Sortierung::Buchungsnummer);
  a.gruppierung = 0;
  EXPECT_TRUE(BlattSortierungAktiv(BlattArt::Uebersicht, a));
  EXPECT_EQ(Rechnen(BlattArt::Uebersicht, a).sortierung, Sortierung::Datum);

  // The sheet's own dimension is hidden; without VAT the three VAT columns too.
  EXPECT_FALSE(BlattSpalteSichtbar(b, BlattArt::Konto, 6));
  EXPECT_FALSE(BlattSpalteSichtbar(b, BlattArt::Rubrik, 5));
  EXPECT_FALSE(BlattSpalteSichtbar(b, BlattArt::KStelle, 10));
  EXPECT_TRUE(BlattSpalteSichtbar(b, BlattArt::Uebersicht, 8));
  b.stammdaten.mwstAktiv = false;
  for (int t : {7, 8, 9}) EXPECT_FALSE(BlattSpalteSichtbar(b, BlattArt::Uebersicht, t));
  EXPECT_EQ(BlattSpaltenTitel(b, BlattArt::Uebersicht, 3), "Betrag in EUR");
}

TEST_F(Blatt, BookWithoutAccountsOrCategoriesShowsItsPlaceholder) {
  NeuesBuch(b, false);
  perioden = PeriodenAufbauen(b, b.uhr.Heute(), true);
  const Baum konten = BlattKontoListe(b, BlattArt::Konto);
  ASSERT_EQ(konten.size(), 1u);
  EXPECT_EQ(konten[0].text, "Keine Konten vorhanden");
  EXPECT_EQ(BlattRubrikListe(b, BlattArt::Rubrik)[0].text, "Keine Rubriken vorhanden");
  for (BlattArt art : {BlattArt::Uebersicht, BlattArt::Konto, BlattArt::Rubrik, BlattArt::KStelle}) {
    const BlattErgebnis e = Rechnen(art, BlattEinstellungenLesen(b, art));
    EXPECT_TRUE(Nummern(e).empty());
    EXPECT_EQ(Text(b, e.fuss.saldo), "0,00");
  }
}

TEST_F(Blatt, SettingsRoundTripAndReportOnlyRealChanges) {
  BlattAuswahl a = BlattEinstellungenLesen(b, BlattArt::Konto);
  EXPECT_FALSE(BlattEinstellungenSchreiben(b, BlattArt::Konto, a));
  a.konto = kBank;
  a.zeitraum = "April 2025";
  a.gruppierung = 3;
  a.sortierung = 2;
  a.zwischensummen = false;
  a.storniert = true;
  EXPECT_TRUE(BlattEinstellungenSchreiben(b, BlattArt::Konto, a));
  EXPECT_EQ(BlattEinstellungenLesen(b, BlattArt::Konto), a);
  EXPECT_FALSE(BlattEinstellungenSchreiben(b, BlattArt::Konto, a));
  // Each sheet keeps its own entry.
  EXPECT_NE(BlattEinstellungenLesen(b, BlattArt::Rubrik).konto, kBank);

  // A stored account that is gone falls back to the first of the list.
  a.konto = 424242;
  EXPECT_EQ(BlattAuswahlPruefen(b, BlattArt::Konto, a, perioden).konto, kKasse);
}

TEST_F(Blatt, AccountSheetPrintHeader) {
  BlattAuswahl a;
  a.konto = kKasse;
  const BlattDruckKopf k = BlattDruckKopfBauen(b, BlattArt::Konto, a, Rechnen(BlattArt::Konto, a));
  EXPECT_EQ(k.titel, "Kontenblatt - Kasse");
  ASSERT_EQ(k.zeilen.size(), 4u);
  EXPECT_EQ(k.zeilen[0], (std::vector<std::string>{"Konto", "Kasse", "Stand alt (01.03.2025)", "100,00 EUR"}));
  EXPECT_EQ(k.zeilen[1], (std::vector<std::string>{"Kontonr", "4711", "Saldo", "199,00 EUR"}));
  EXPECT_EQ(k.zeilen[3][2], "Stand neu (30.06.2025)");
  EXPECT_EQ(k.zeilen[3][3], "299,00 EUR");
}

// "Speziell": the sheet of a stored filter's query. A whole-period filter has no date limit
// whatever date it holds, its open number range finds 10001, and the overview's tax category
// takes no part in the footer or the print.
TEST_F(Blatt, OverviewOfAStoredFilter) {
  buchungstyp f;
  f.name = "Einnahmen";
  f.nutzung = 0;
  f.datum = Tag(1, 1, 2030);
  f.rubrikenArt = 2;  // income categories, no transfers
  f.brutto = "-999999999,99";
  f.bisBetrag = "999999999,99";
  BlattAuswahl a;
  a.rubrik = b.stammdaten.vorsteuerRubrik;
  a.gruppierung = 1;  // by number
  const BlattErgebnis e = BlattBerechnenMitFilter(b, a, perioden, FilterAbfrage(b, f), f.name);
  EXPECT_EQ(Nummern(e), (std::vector<int>{1, 4, 10001}));
  EXPECT_EQ(e.zeitraum.text, "Daten gefiltert: Einnahmen");
  EXPECT_EQ(e.fuss.saldoText, "Saldo (Gewinn)");
  EXPECT_EQ(Text(b, e.fuss.einnahmen), "179,00");
  const BlattDruckKopf k = BlattDruckKopfBauen(b, BlattArt::Uebersicht, BlattFilterAuswahl(a), e);
  ASSERT_EQ(k.zeilen.size(), 1u);
  EXPECT_EQ(k.zeilen[0], (std::vector<std::string>{"", "Daten gefiltert: Einnahmen", "Beträge in EUR"}));
}

TEST_F(Blatt, RowsMadeOnDemandMeasureTheirLongestAmountAndShowNothingForAGoneBooking) {
  BlattAuswahl a;
  a.konto = kBank;
  a.storniert = true;
  const BlattErgebnis e = Rechnen(BlattArt::Konto, a);
  // The longest amount texts, found without formatting every booking row, are those a walk
  // over all rows finds.
  for (int t : {3, 7, 8}) {
    std::size_t laengste = 0;
    for (const TGridDaten& z : e.zeilen) laengste = std::max(laengste, z.spalten[std::size_t(t)].size());
    EXPECT_EQ(e.zeilen.LaengsterText(t).size(), laengste) << t;
  }

  // The rows read the book: after a deletion the window computes again, and until then a
  // row whose booking moved or went shows nothing instead of another booking.
  std::size_t zeile = 0;
  while (zeile < e.zeilen.size() && e.zeilen.Nummer(zeile) != 6) ++zeile;
  ASSERT_LT(zeile, e.zeilen.size());
  EXPECT_EQ(e.zeilen.Text(zeile, 3), "-5,00");
  b.buchungen.Delete(0);
  EXPECT_EQ(e.zeilen.Text(zeile, 3), "");
  EXPECT_EQ(e.zeilen.Nummer(zeile), 6);
}

}  // namespace
}  // namespace tessavo
