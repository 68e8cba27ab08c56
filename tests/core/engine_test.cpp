/*
 * Tests the booking engine on one small book of five bookings: the sort keys that
 * BuchungenSortieren builds for each Sortierung, and the grids that ZeilenNachTyp,
 * ZeilenNachNummer, ZeilenNachRubrik, ZeilenNachDatum and ZeilenNachKonto lay out from the sorted
 * list. Each grid test first sorts with a query, then passes the same book, list and query to a
 * layout function, and reads the row kinds, column texts and Summen back. FestText, ZahlAnzeige
 * and the fast amount formatter are checked for number text. Expected values are traced by hand
 * from KleinesBuch, so changing a booking there changes most expectations below.
 */
#include "core/evaluations/engine.h"

#include <gtest/gtest.h>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Kasse starts at 100. Income 119 (net 100, 19 %) on Kasse, expense 50 from Bank, transfer 30
// Bank -> Kasse, income 10 on a sub-category via Bank, a cancelled expense 20 from Kasse.
Buch KleinesBuch() {
  Buch buch;
  test::BuchBauer bau(buch);
  bau.Konto(1, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
  bau.Konto(2, kArtGeldkonto).Name("Bank");
  bau.Konto(3, kArtAnlagekonto).Name("Depot");
  bau.Konto(10, kArtEinnahme).Name("Erlöse");
  bau.Konto(11, kArtEinnahme).Name("Zinsen").OberId(10);
  bau.Konto(20, kArtAusgabe).Name("Miete");
  bau.Konto(21, kArtAusgabe).Name("Büro");
  // All five bookings fall on days 1 to 3 of March 2025, with two on day 1 and two on day 3, so
  // the Datum sort meets equal keys.
  const auto maerz = [](int tag) { return test::Tag(tag, 3, 2025); };
  // Bookings get positions 0 to 4 and numbers 1 to 5 in call order; booking 1 is the only one with
  // a net amount and a VAT rate.
  bau.Buchung().Datum(maerz(1)).Einnahme().Konto1(1).Konto2(10).Brutto("119,00").Netto("100,00").MwstSatz(19)
      .Buchungstext("Verkauf").Belegnummer("AR-1");
  bau.Buchung().Datum(maerz(1)).Ausgabe().Konto1(2).Konto2(20).Betrag("50,00")
      .Buchungstext("Garagenmiete Mai").Belegnummer("ER-1");
  bau.Buchung().Datum(maerz(2)).Umbuchung().Konto1(2).Konto2(1).Betrag("30,00")
      .Buchungstext("Abhebung").Belegnummer("UB-1");
  bau.Buchung().Datum(maerz(3)).Einnahme().Konto1(2).Konto2(11).Betrag("10,00")
      .Buchungstext("Zinsen").Belegnummer("AR-2");
  // The cancelled booking is still listed and marked, but the totals below never count its 20.
  bau.Buchung().Datum(maerz(3)).Ausgabe().Konto1(1).Konto2(21).Betrag("20,00").Storniert()
      .Buchungstext("Papier").Belegnummer("ER-2");
  return buch;
}

// A query that keeps all five bookings, as EqualKeysInReverseCollectionOrder shows; tests copy it
// and then narrow or clear its lists.
abfragetyp Alles() {
  abfragetyp q;
  q.konten = {"5000"};
  q.rubriken = {"5100"};
  return q;
}

// Collection positions of the sorted entries in list order, so one vector states the whole order.
std::vector<int> Positionen(const SortierteBuchungen& liste) {
  std::vector<int> p;
  for (const auto& e : liste) p.push_back(e.position);
  return p;
}
// Row kinds of a grid in row order.
std::vector<int> Arten(const GridErgebnis& g) {
  std::vector<int> a;
  for (const auto& z : g.zeilen) a.push_back(z.zeilenArt);
  return a;
}
// Text of column s in every row; each row must have at least s + 1 columns.
std::vector<std::string> Spalte(const GridErgebnis& g, int s) {
  std::vector<std::string> t;
  for (const auto& z : g.zeilen) t.push_back(z.spalten[std::size_t(s)]);
  return t;
}

TEST(EngineSortieren, KeysOfEveryOption) {
  Buch buch = KleinesBuch();
  const BuchungSicht b1 = buch.buchungen[0];
  const BuchungSicht b3 = buch.buchungen[2];
  // zweiter asks for the key of the second side of a booking; only the transfer b3 is tested with
  // it.
  struct Fall {
    Sortierung s;
    const BuchungSicht* b;
    bool zweiter;
    const char* key;
  } faelle[] = {
      {Sortierung::Buchungsnummer, &b1, false, "0001"},
      {Sortierung::Datum, &b1, false, "20250301"},
      {Sortierung::Betrag, &b1, false, "00000000119,00"},
      {Sortierung::Konto, &b1, false, "Kasse"},
      {Sortierung::Konto, &b3, true, "Kasse"},
      {Sortierung::RubrikGegenkonto, &b1, false, "Erlöse"},
      {Sortierung::RubrikGegenkonto, &b3, true, "Bank"},
      {Sortierung::Buchungstext, &b1, false, "Verkauf"},
      {Sortierung::Kostenstelle, &b1, false, ""},
      {Sortierung::Storniert, &b1, false, "0"},
      {Sortierung::Steuersatz, &b1, false, "019,0"},
  };
  // The expected key is streamed so a failure names its case.
  for (const Fall& f : faelle) EXPECT_EQ(SortSchluessel(buch, *f.b, f.s, f.zweiter), f.key) << f.key;
}

TEST(EngineSortieren, EqualKeysInReverseCollectionOrder) {
  const Buch buch = KleinesBuch();
  // Bookings 0 and 1 share 01.03 and 3 and 4 share 03.03, so each pair comes out as 1,0 and 4,3;
  // distinct numbers keep plain order.
  EXPECT_EQ(Positionen(BuchungenSortieren(buch, Alles(), Sortierung::Datum)), (std::vector<int>{1, 0, 2, 4, 3}));
  EXPECT_EQ(Positionen(BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer)),
            (std::vector<int>{0, 1, 2, 3, 4}));
}

// The sheets list numbers of five digits too: they come after 9999, not between 1000 and 1001
// as their keys' letters would put them; their key text stays as it is.
TEST(EngineSortieren, NumbersOfTheOpenRangeInNumberOrder) {
  Buch buch = KleinesBuch();
  const std::int32_t nummern[] = {1001, 10001, 1000, 9999, 2};
  // Positions 0 to 4 get 1001, 10001, 1000, 9999 and 2, so number order is 2 (pos 4), 1000 (2),
  // 1001 (0), 9999 (3), 10001 (1).
  for (int i = 0; i < 5; ++i) buch.buchungen.Aendern(i, [&](buchungstyp& x) { x.nummer = nummern[i]; });
  abfragetyp q = Alles();
  q.bisNummer = 0;  // open, as the sheets ask
  const auto liste = BuchungenSortieren(buch, q, Sortierung::Buchungsnummer);
  EXPECT_EQ(Positionen(liste), (std::vector<int>{4, 2, 0, 3, 1}));
  // The five-digit number keeps its own text, while numbers below 10000 stay padded to four
  // digits.
  EXPECT_EQ(liste[4].schluessel, "10001");
  EXPECT_EQ(liste[0].schluessel, "0002");
}

TEST(EngineSortieren, TransferListedOnceUnderEachAccountName) {
  const Buch buch = KleinesBuch();
  const auto liste = BuchungenSortieren(buch, Alles(), Sortierung::Konto);
  // Six entries for five bookings: the transfer appears under Bank (its first account) and under
  // Kasse, and within each name positions run backwards, 3,2,1 and 4,2,0.
  EXPECT_EQ(Positionen(liste), (std::vector<int>{3, 2, 1, 4, 2, 0}));
  EXPECT_EQ(liste[1].schluessel, "Bank");
  EXPECT_EQ(liste[4].schluessel, "Kasse");
}

TEST(EngineSortieren, LetterCaseIgnored) {
  Buch buch = KleinesBuch();
  buch.buchungen.Aendern(0, [&](buchungstyp& x) { x.buchungstext = "abhebung"; });  // equal to "Abhebung" of booking 3
  const auto liste = BuchungenSortieren(buch, Alles(), Sortierung::Buchungstext);
  // Texts in order are abhebung/Abhebung (equal, so 2 before 0), Garagenmiete (1), Papier (4) and
  // Zinsen (3).
  EXPECT_EQ(Positionen(liste), (std::vector<int>{2, 0, 1, 4, 3}));
}

TEST(EngineSortieren, EmptyAccountOrCategoryListKeepsNothing) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.konten.clear();
  // An empty list keeps no booking at all rather than every booking.
  EXPECT_TRUE(BuchungenSortieren(buch, q, Sortierung::Datum).empty());
  q = Alles();
  q.rubriken.clear();
  EXPECT_TRUE(BuchungenSortieren(buch, q, Sortierung::Datum).empty());
}

TEST(EngineTyp, SectionsWithRealAmounts) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachTyp(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(),
                               {.real = true, .zwischensummen = true});
  // Income: 119 + 30 incoming transfer + 10 = 159, of which 30 is transfer, so real is 129;
  // expense: -50 - 30 = -80, the cancelled -20 shown but not added, real -50; saldo real 129 - 50
  // = 79.
  EXPECT_EQ(Arten(g), (std::vector<int>{1, 2, 2, 2, 0, 5, 6, 7, 0, 1, 3, 3, 3, 0, 5, 6, 7, 0, 9}));
  EXPECT_EQ(Spalte(g, 0),
            (std::vector<std::string>{"Einnahmen", "0001  E  AR-1", "0003  U+ UB-1", "0004  E  AR-2", "", "Gesamt",
                                      "davon Umbuchung", "Einnahmen real", "", "Ausgaben", "0002  A  ER-1",
                                      "0003  U- UB-1", "0005  A  ER-2", "", "Gesamt", "davon Umbuchung",
                                      "Ausgaben real", "", "Saldo real"}));
  EXPECT_EQ(Spalte(g, 3), (std::vector<std::string>{"", "119,00", "30,00", "10,00", "", "159,00", "30,00", "129,00",
                                                    "", "", "-50,00", "-30,00", "-20,00", "", "-80,00", "-30,00",
                                                    "-50,00", "", "79,00"}));
  // Row 12 is the cancelled ER-2, marked in column 2.
  EXPECT_EQ(g.zeilen[12].spalten[2], "x");
  // income/expense: category then account; transfers: the other account then this one
  EXPECT_EQ(g.zeilen[1].spalten[5], "Erlöse");
  EXPECT_EQ(g.zeilen[1].spalten[6], "Kasse");
  EXPECT_EQ(g.zeilen[2].spalten[5], "Bank");
  EXPECT_EQ(g.zeilen[2].spalten[6], "Kasse");
  EXPECT_EQ(g.zeilen[11].spalten[5], "Kasse");
  EXPECT_EQ(g.zeilen[11].spalten[6], "Bank");
  EXPECT_EQ(g.zeilen[1].spalten[1], "01.03.2025");
  EXPECT_EQ(g.zeilen[1].spalten[7], "0");  // no VAT in the book

  // Net income 140 is 100 net of booking 1 plus the transfer 30 and the 10 that have no net of
  // their own.
  const Summen& m = g.summen;
  EXPECT_EQ(m.einBrutto, 159);
  EXPECT_EQ(m.einRealBrutto, 129);
  EXPECT_EQ(m.einNetto, 140);
  EXPECT_EQ(m.ausBrutto, -80);
  EXPECT_EQ(m.ausRealBrutto, -50);
  EXPECT_EQ(m.ausRealNetto, -50);
}

TEST(EngineTyp, WithoutRealOnlyGesamt) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachTyp(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(), {});
  // Default options drop the Gesamt and davon Umbuchung rows, keep one total per section and end
  // on Saldo Gesamt, still 79.
  EXPECT_EQ(Arten(g), (std::vector<int>{1, 2, 2, 2, 0, 7, 0, 1, 3, 3, 3, 0, 7, 0, 9}));
  EXPECT_EQ(g.zeilen.back().spalten[0], "Saldo Gesamt");
  EXPECT_EQ(g.zeilen.back().spalten[3], "79,00");
}

TEST(EngineTyp, TransferFromSelectedToUnselectedAccountGivesOnlyOutgoingRow) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.konten = {"2"};  // Bank
  // Only Bank is selected: the incoming side of the transfer (on Kasse) and the cancelled Kasse
  // expense vanish, so income is 10 and expense -50 - 30 = -80.
  const auto g = ZeilenNachTyp(buch, BuchungenSortieren(buch, q, Sortierung::Buchungsnummer), q, {});
  EXPECT_EQ(Spalte(g, 0), (std::vector<std::string>{"Einnahmen", "0004  E  AR-2", "", "Gesamt", "", "Ausgaben",
                                                    "0002  A  ER-1", "0003  U- UB-1", "", "Gesamt", "",
                                                    "Saldo Gesamt"}));
  EXPECT_EQ(g.summen.einBrutto, 10);
  EXPECT_EQ(g.summen.ausBrutto, -80);
}

TEST(EngineTyp, NothingKept) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.konten.clear();
  const auto g = ZeilenNachTyp(buch, {}, q, {});
  // With no bookings both sections collapse to a blank row each; the saldo row follows only while
  // zwischensummen stays on.
  EXPECT_EQ(Arten(g), (std::vector<int>{0, 0, 9}));
  EXPECT_EQ(g.zeilen[2].spalten[3], "0,00");
  EXPECT_EQ(Arten(ZeilenNachTyp(buch, {}, q, {.zwischensummen = false})), (std::vector<int>{0, 0}));
  // ZeilenNachRubrik gives the same two blank rows for an empty list.
  EXPECT_EQ(Arten(ZeilenNachRubrik(buch, {}, q, {}, false)), (std::vector<int>{0, 0}));
}

TEST(EngineTyp, OnlyCancelledBookingsGiveZeroTotals) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.stornoArt = 1;
  // stornoArt 1 keeps just the cancelled expense, so the income section is a single blank row.
  const auto g = ZeilenNachTyp(buch, BuchungenSortieren(buch, q, Sortierung::Datum), q, {});
  EXPECT_EQ(Arten(g), (std::vector<int>{0, 1, 3, 0, 7, 0, 9}));
  EXPECT_EQ(g.zeilen[2].spalten[2], "x");
  // The section total is 0,00 although its only row shows -20,00.
  EXPECT_EQ(g.zeilen[4].spalten[3], "0,00");
  EXPECT_EQ(g.summen.ausBrutto, 0);
}

TEST(EngineTyp, ExpenseUnderEitherSignShowsNegative) {
  for (int vz : {-1, 1}) {
    Buch buch = KleinesBuch();
    buch.stammdaten.ausgabenVorzeichen = vz;
    // Under either sign convention the stored amount means an expense of 50; net is copied so both
    // fields agree.
    buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.brutto = vz == 1 ? "-50,00" : "50,00"; });
    buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.netto = x.brutto; });
    const auto g = ZeilenNachTyp(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(), {});
    // Row 8 is ER-1, the first booking row of the expense section in the layout without real rows.
    EXPECT_EQ(g.zeilen[8].spalten[3], "-50,00") << vz;
    EXPECT_EQ(g.summen.ausRealBrutto, -50) << vz;
  }
}

TEST(EngineNummer, TransferGivesIncomingThenShortOutgoingRow) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachNummer(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(),
                                  {.real = true});
  // One list in number order; the transfer takes two rows, the outgoing one with its number
  // blanked.
  EXPECT_EQ(Arten(g), (std::vector<int>{2, 2, 2, 2, 2, 2, 0, 5, 6, 7}));
  EXPECT_EQ(Spalte(g, 0), (std::vector<std::string>{"0001  E  AR-1", "0002  A  ER-1", "0003  U+ UB-1",
                                                    "          U- UB-1", "0004  E  AR-2", "0005  A  ER-2", "",
                                                    "Saldo Gesamt", "davon Umbuchg.", "Saldo real"}));
  EXPECT_EQ(Spalte(g, 3)[7], "79,00");
  // The totals run 119 - 50 + 30 - 30 + 10 = 79; the two sides of the transfer sum to zero.
  EXPECT_EQ(Spalte(g, 3)[8], "0,00");  // incoming and outgoing cancel
  EXPECT_EQ(Spalte(g, 3)[9], "79,00");
}

TEST(EngineNummer, VatColumns) {
  Buch buch = KleinesBuch();
  buch.stammdaten.mwstAktiv = true;
  const auto g = ZeilenNachNummer(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(), {});
  // With VAT on, booking 1 shows net 100,00, VAT 19,00 and the rate padded to six characters; a
  // booking without a rate leaves column 9 empty.
  EXPECT_EQ(g.zeilen[0].spalten[7], "100,00");
  EXPECT_EQ(g.zeilen[0].spalten[8], "19,00");
  EXPECT_EQ(g.zeilen[0].spalten[9], "19,0  ");
  EXPECT_EQ(g.zeilen[1].spalten[9], "");
  EXPECT_EQ(g.zeilen.back().spalten[8], "19,00");
}

TEST(EngineRubrik, TopLevelGroups) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachRubrik(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(),
                                  {}, false);
  // Without separate sub-categories Zinsen folds into its top-level Erlöse, giving 119 + 10 = 129;
  // transfers form their own Umbuchungen group named by the other account.
  EXPECT_EQ(Arten(g), (std::vector<int>{1, 8, 2, 2, 4, 8, 2, 4, 0, 7, 0, 1, 8, 3, 4, 8, 3, 4, 8, 3, 4, 0, 7, 0, 9}));
  EXPECT_EQ(Spalte(g, 5), (std::vector<std::string>{
                              "Einnahmen", "Erlöse", "", "Zinsen", "", "Umbuchungen", "Bank", "", "", "Gesamt", "",
                              "Ausgaben", "Miete", "", "", "Büro", "", "", "Umbuchungen", "Kasse", "", "", "Gesamt",
                              "", "Saldo Gesamt"}));
  // The Büro group subtotal is 0,00 because its only booking is cancelled; the saldo is 159 - 80 =
  // 79.
  EXPECT_EQ(Spalte(g, 3), (std::vector<std::string>{
                              "", "", "119,00", "10,00", "129,00", "", "30,00", "30,00", "", "159,00", "", "", "",
                              "-50,00", "-50,00", "", "-20,00", "0,00", "", "-30,00", "-30,00", "", "-80,00", "",
                              "79,00"}));
  // Group rows here use a different spacing of number, kind and document number than the section
  // grids.
  EXPECT_EQ(g.zeilen[6].spalten[0], "0003 U+  UB-1");
}

TEST(EngineRubrik, SubCategoriesSeparately) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachRubrik(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(),
                                  {.real = true}, true);
  // Erlöse has a sub-category: booking 1 on it belongs to no group.
  EXPECT_EQ(Spalte(g, 5)[1], "Erlöse  \\  Zinsen");
  EXPECT_EQ(Spalte(g, 5)[2], "");
  EXPECT_EQ(Spalte(g, 5)[8], "Gesamt");
  EXPECT_EQ(Spalte(g, 5)[9], "davon Umbuchung");
  EXPECT_EQ(Spalte(g, 5)[10], "Einnahmen real");
  // Only the 10 on Zinsen sits in a group, so real income is 10, Gesamt 10 + 30 transfer = 40, and
  // saldo real 10 - 50 = -40.
  EXPECT_EQ(Spalte(g, 3)[10], "10,00");
  EXPECT_EQ(g.summen.einBrutto, 40);
  EXPECT_EQ(g.zeilen.back().spalten[5], "Saldo real");
  EXPECT_EQ(g.zeilen.back().spalten[3], "-40,00");
}

TEST(EngineDatum, GroupsWithAccountBalance) {
  const Buch buch = KleinesBuch();
  const auto g = ZeilenNachDatum(buch, BuchungenSortieren(buch, Alles(), Sortierung::Buchungsnummer), Alles(), {},
                                 1);
  // Last argument 1 selects Kasse: each day gets a header, its rows and a balance row for that
  // account.
  EXPECT_EQ(Arten(g), (std::vector<int>{8, 2, 3, 4, 8, 2, 3, 4, 8, 2, 3, 4, 0, 7}));
  EXPECT_EQ(Spalte(g, 1), (std::vector<std::string>{"01.03.2025", "01.03.2025", "01.03.2025", "Kontostand",
                                                    "02.03.2025", "02.03.2025", "02.03.2025", "Kontostand",
                                                    "03.03.2025", "03.03.2025", "03.03.2025", "Kontostand", "",
                                                    "Saldo Gesamt"}));
  // Kasse balance 100 + 119 = 219 after 01.03 (Bank's expense does not touch it), 219 + 30 = 249
  // after the transfer; the day's own saldo is 119 - 50 = 69 and 30 - 30 = 0.
  EXPECT_EQ(g.zeilen[3].spalten[0], "219,00 EUR");
  EXPECT_EQ(g.zeilen[6].spalten[0], "          U- UB-1");
  EXPECT_EQ(g.zeilen[7].spalten[0], "249,00 EUR");
  EXPECT_EQ(g.zeilen[11].spalten[0], "249,00 EUR");  // the cancelled expense counts nowhere
  EXPECT_EQ(g.zeilen[3].spalten[3], "69,00");
  EXPECT_EQ(g.zeilen[7].spalten[3], "0,00");
  EXPECT_EQ(g.zeilen[13].spalten[3], "79,00");
}

TEST(EngineDatum, BalanceCountsBookingsTheQueryLeftOut) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.vonDatum = *DatumAusTMJ(3, 3, 2025);
  q.bisDatum = q.vonDatum;
  // Only 03.03 is queried, yet the balance starts from every earlier booking: 100 + 119 + 30 =
  // 249.
  const auto g = ZeilenNachDatum(buch, BuchungenSortieren(buch, q, Sortierung::Datum), q, {}, 1);
  ASSERT_EQ(g.zeilen.size(), 6u);
  EXPECT_EQ(g.zeilen[3].spalten[0], "249,00 EUR");
}

TEST(EngineDatum, NothingInPeriodGivesNoRows) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.vonDatum = *DatumAusTMJ(1, 1, 2030);
  q.bisDatum = *DatumAusTMJ(31, 12, 2030);
  // A period without bookings gives no rows at all, not even a saldo row.
  const auto g = ZeilenNachDatum(buch, BuchungenSortieren(buch, q, Sortierung::Datum), q, {});
  EXPECT_TRUE(g.zeilen.empty());
  EXPECT_EQ(g.summen.einBrutto, 0);
  EXPECT_EQ(g.summen.ausBrutto, 0);
}

TEST(EngineKonto, TransferRowsUnderTheirOwnAccountKey) {
  const Buch buch = KleinesBuch();
  const auto liste = BuchungenSortieren(buch, Alles(), Sortierung::Konto);
  const auto g = ZeilenNachKonto(buch, liste, Alles(), {.umbuchungsSchluessel = UmbuchungsSchluessel(Sortierung::Konto)});
  // Kasse group: cancelled ER-2, incoming transfer and booking 1 give 0 + 30 + 119 = 149; Bank
  // group: 10 - 30 - 50 = -70; saldo 149 - 70 = 79.
  EXPECT_EQ(Arten(g), (std::vector<int>{8, 3, 2, 2, 4, 8, 2, 3, 3, 4, 0, 7}));
  EXPECT_EQ(Spalte(g, 6), (std::vector<std::string>{"Kasse", "Kasse", "Kasse", "Kasse", "", "Bank", "Bank", "Bank",
                                                    "Bank", "", "", "Saldo Gesamt"}));
  EXPECT_EQ(Spalte(g, 0)[2], "0003  U+ UB-1");
  EXPECT_EQ(Spalte(g, 0)[7], "0003  U- UB-1");
  EXPECT_EQ(Spalte(g, 3)[4], "149,00");
  EXPECT_EQ(Spalte(g, 3)[9], "-70,00");
  EXPECT_EQ(Spalte(g, 3)[11], "79,00");
}

TEST(EngineKonto, CounterAccountKey) {
  const Buch buch = KleinesBuch();
  const auto liste = BuchungenSortieren(buch, Alles(), Sortierung::RubrikGegenkonto);
  // Under the counter-account sort the transfer is listed under both sides; the transfer key must
  // turn these into one incoming and one outgoing row, not two of each.
  const auto g = ZeilenNachKonto(buch, liste, Alles(), {.umbuchungsSchluessel = 2});
  // each of the two pairs of the transfer gives exactly one row
  int plus = 0, minus = 0;
  for (const auto& z : g.zeilen) {
    plus += z.spalten[0] == "0003  U+ UB-1";
    minus += z.spalten[0] == "0003  U- UB-1";
  }
  EXPECT_EQ(plus, 1);
  EXPECT_EQ(minus, 1);
  // Income stays 119 + 30 + 10 = 159 whatever key the transfer is grouped by.
  EXPECT_EQ(g.summen.einBrutto, 159);
}

TEST(EngineFormat, FixedAndNumberFormat) {
  Buch buch;
  struct Fall {
    int dez;
    Float80 wert;
    const char* fest;
    const char* zahl;
  } faelle[] = {
      {2, 1234.5L, "1234,50", "1.234,50"},
      {2, -0.004L, "0,00", "0,00"},
      {2, -1234567.891L, "-1234567,89", "-1.234.567,89"},
      {0, 1234.5L, "1235", "1.235"},
      {2, 12345678901.236L, "12345678901,20", "12.345.678.901,20"},  // 12 significant digits
  };
  // Both formatters read the decimals from the book, so each case sets them before formatting;
  // -0.004 prints without a minus, and the last case keeps 12 significant digits, so ,236 prints
  // as ,20.
  for (const Fall& f : faelle) {
    buch.stammdaten.dezimalstellen = f.dez;
    EXPECT_EQ(FestText(buch, f.wert), f.fest) << f.fest;
    EXPECT_EQ(ZahlAnzeige(buch, f.wert), f.zahl) << f.zahl;
  }
}

// The sheets write net and VAT with their own formatter for speed; it must give BetragAnzeige's text.
TEST(EngineFormat, FastAmountTextEqualsTheDisplayText) {
  const Float80 werte[] = {
      0,       -0.0L,    0.004L,       -0.004L,                                   // zero and what rounds to it
      0.005L,  -0.005L,  0.015L,       0.125L,        1.005L, 2.5L, -2.5L, 999.995L,  // ties
      84.03L,  -15.97L,  100,                                                     // plain amounts
      1234.5L, -1234.5L, 1234567.891L, -1234567.891L, -999999999.99L,             // thousands, millions
      12345678901.235L,  1e12L,        -3e14L,                                    // beyond the fast path
  };
  // Every value is checked at 2 and at 0 decimals, streamed as a double so a failure shows it.
  for (int dez : {2, 0})
    for (Float80 w : werte)
      EXPECT_EQ(BetragAnzeigeSchnell(w, dez), BetragAnzeige(w, dez)) << double(w) << " / " << dez;
}

}  // namespace
}  // namespace tessavo
