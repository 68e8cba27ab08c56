/*
 * Tests the due-date rules for recurring plans and scheduled bookings. It covers finding the next
 * due date, month flags and status, executing a plan or scheduled booking into the journal, and
 * listing due rows over a window. It also covers projected balances and sums, and choosing a fresh
 * plan key. Every test runs on the fixture's book with the clock fixed at 10.03.2005 and weekend
 * shifting on, so a Saturday or Sunday due date moves to the following Monday. An execution writes
 * a mark made of the plan key and the unshifted due date into the booking, and later searches skip
 * dates whose mark is already in the journal.
 */
#include "core/bookings/faelligkeit.h"

#include <gtest/gtest.h>

#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

// Turns a date into text so failures are readable; 0, the value for no due date, prints as "0",
// and a date DatumText cannot render prints as "?".
std::string T(double d) { return d == 0 ? "0" : DatumText(d).value_or("?"); }

class Faelligkeit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixing the clock makes today 10.03.2005, the reference for every status value and for bounds
    // that fall back to the current month.
    buch.uhr = Uhr::Fest(Tag(10, 3, 2005));
    // With shifting on, a weekend due date moves to Monday; the cases with ohneVerschiebung ask
    // for the unshifted date instead.
    buch.stammdaten.wochenendeVerschieben = true;
    buch.stammdaten.ausgabenVorzeichen = -1;
    // Bank starts at 1000, the base of the projected balance test.
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-2, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(-10, kArtEinnahme).Name("Miete").Abk("MIETE");
    bau.Konto(-20, kArtAusgabe).Name("Büro").Abk("BUERO");
  }
  // A booking dated `datum` (sets the earliest booking month).
  test::BuchungBau Buchung(double datum, std::string marke = "") {
    // The number comes from the journal's count at the call; the tests below expect the first such
    // booking to be 1 and the next executed booking to be 2.
    return bau.Buchung().Nummer(buch.buchungen.Count()).Datum(datum).Einnahme().Konto1(-1).Konto2(-10)
        .Betrag("100,00").RgmKennung(std::move(marke));
  }
  // Builds a plan with key K523 that books 200,00 income from Miete to Bank. As the cases show,
  // zyklus 0 repeats monthly, 2 quarterly, 3 half-yearly, 4 yearly, and 5 follows month flags. The
  // executions address the first plan as 11001.
  test::BuchungBau Rgm(double erstmals, int zyklus, double ende = 0) {
    return bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11000 + buch.rgmBuchungen.Count())
        .Datum(erstmals).Zyklus(zyklus).Ende(ende).RgmKennung("K523").Name("Miete").Einnahme().Konto1(-1)
        .Konto2(-10).Betrag("200,00").Buchungstext("Miete");
  }
  // Returns a copy of plan i, so it is read again after each execution to see the changed state.
  buchungstyp R(int i = 0) const { return buch.rgmBuchungen.Lesen(i); }

  Buch buch;
  test::BuchBauer bau{buch};
  // Execution settings passed to every call; einst.buchung decides whether execution asks before
  // booking.
  Einstellungen einst;
  // Scripted answers; Frage() hands them to the code under test as its question callback.
  test::Antworten antworten;
};

// Each row gives a plan's first date, cycle and end, the earliest journal booking, a continuation
// date in ReserveText2, the search start ab, whether shifting is skipped, and the expected date,
// where 0 means none. Example: 31.01.2005 monthly from 01.02.2005 is cut to 28.02.2005 and returns
// to 31.03.2005. Yearly from 29.02.2008 gives 28.02.2009, a Saturday, so it is shifted to
// 02.03.2009.
TEST_F(Faelligkeit, NextDueDates) {
  struct Fall {
    const char* was;
    double erstmals;
    int zyklus;
    double ende;
    double fruehesteBuchung;  // 0: none
    const char* reserveText2;
    double ab;
    bool ohneVerschiebung;
    double erwartet;
  } faelle[] = {
      {"31st, February cut", Tag(31, 1, 2005), 0, 0, Tag(1, 1, 2005), "", Tag(1, 2, 2005), false, Tag(28, 2, 2005)},
      {"31st again after February", Tag(31, 1, 2005), 0, 0, Tag(1, 1, 2005), "", Tag(1, 3, 2005), false,
       Tag(31, 3, 2005)},
      {"leap year", Tag(31, 1, 2005), 0, 0, Tag(1, 1, 2005), "", Tag(1, 2, 2008), false, Tag(29, 2, 2008)},
      {"yearly from 29.02., shifted", Tag(29, 2, 2008), 4, 0, Tag(1, 1, 2008), "", Tag(1, 3, 2008), false,
       Tag(2, 3, 2009)},
      {"yearly from 29.02., unshifted", Tag(29, 2, 2008), 4, 0, Tag(1, 1, 2008), "", Tag(1, 3, 2008), true,
       Tag(28, 2, 2009)},
      {"Saturday shifted", Tag(5, 3, 2005), 0, 0, Tag(1, 1, 2005), "", Tag(1, 3, 2005), false, Tag(7, 3, 2005)},
      {"Saturday unshifted", Tag(5, 3, 2005), 0, 0, Tag(1, 1, 2005), "", Tag(1, 3, 2005), true, Tag(5, 3, 2005)},
      {"end passed only by the shift", Tag(5, 3, 2005), 0, Tag(6, 3, 2005), Tag(1, 1, 2005), "", Tag(1, 3, 2005),
       false, 0},
      {"end not passed unshifted", Tag(5, 3, 2005), 0, Tag(6, 3, 2005), Tag(1, 1, 2005), "", Tag(1, 3, 2005), true,
       Tag(5, 3, 2005)},
      {"ab after the end", Tag(15, 1, 2005), 0, Tag(30, 6, 2005), Tag(1, 1, 2005), "", Tag(1, 7, 2005), false, 0},
      {"half-yearly from 31.08.", Tag(31, 8, 2005), 3, 0, Tag(1, 8, 2005), "", Tag(1, 9, 2005), false,
       Tag(28, 2, 2006)},
      {"months before the first booking month skipped", Tag(1, 1, 2005), 0, 0, Tag(15, 3, 2005), "",
       Tag(1, 1, 2005), false, Tag(1, 4, 2005)},
      {"the first due date may equal the bound", Tag(1, 3, 2005), 0, 0, Tag(15, 3, 2005), "", Tag(1, 3, 2005),
       false, Tag(1, 3, 2005)},
      {"no booking: the current month bounds", Tag(15, 1, 2005), 0, 0, 0, "", Tag(15, 1, 2005), false,
       Tag(15, 3, 2005)},
      {"an earlier continuation date lowers the bound", Tag(1, 1, 2005), 0, 0, Tag(15, 3, 2005), "01.01.2005",
       Tag(1, 1, 2005), false, Tag(3, 1, 2005)},  // 01.01.2005 is a Saturday
      {"a later continuation date does not", Tag(1, 1, 2005), 0, 0, Tag(15, 3, 2005), "01.04.2005",
       Tag(1, 1, 2005), false, Tag(1, 4, 2005)},
  };
  // Both collections are cleared so no earlier row's booking or plan changes the bound or the plan
  // that R() reads.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    buch.buchungen.Clear();
    buch.rgmBuchungen.Clear();
    if (f.fruehesteBuchung != 0) Buchung(f.fruehesteBuchung);
    Rgm(f.erstmals, f.zyklus, f.ende).ReserveText2(f.reserveText2);
    // End rule: Saturday 05.03.2005 with end 06.03.2005 shifts to 07.03.2005, past the end, so 0
    // is expected; unshifted it stays 05.03.2005. Without any booking the current month is the
    // bound, so a plan from 15.01.2005 first falls due on 15.03.2005.
    EXPECT_EQ(T(NaechsteFaelligkeit(buch, R(), f.ohneVerschiebung, f.ab)), T(f.erwartet));
  }
}

TEST_F(Faelligkeit, MonthFlagsAndTheStatus) {
  // Quarterly from November flags the zero-based months 1, 4, 7 and 10, every third month counted
  // from November. Cycle 5 returns the given flags unchanged, and yearly flags only November.
  const auto quartal = MonateAusZyklus(Tag(15, 11, 2004), 2);
  EXPECT_EQ(quartal, (std::array<bool, 12>{false, true, false, false, true, false, false, true, false, false, true, false}));
  std::array<bool, 12> frei{};
  frei[6] = true;
  EXPECT_EQ(MonateAusZyklus(Tag(15, 11, 2004), 5, frei), frei);
  EXPECT_EQ(MonateAusZyklus(Tag(15, 11, 2004), 4)[10], true);

  const double heute = Tag(10, 3, 2005);
  // Status compares a due date with today: later is not due, equal is due, earlier is overdue, and
  // 0 (no further date) counts as expired.
  EXPECT_EQ(StatusZu(heute + 1, heute), kNichtFaellig);
  EXPECT_EQ(StatusZu(heute, heute), kFaellig);
  EXPECT_EQ(StatusZu(heute - 1, heute), kUeberfaellig);
  EXPECT_EQ(StatusZu(0, heute), kAbgelaufen);
  // The mark is the key followed by the date as ddmmyy: 15.03.2004 gives K523150304.
  EXPECT_EQ(Ausfuehrungsmarke("K523", Tag(15, 3, 2004)), "K523150304");
}

TEST_F(Faelligkeit, AFreeBookingWithoutMonthsExpiresInsteadOfHanging) {
  // Cycle 5 with no month flagged leaves no date to find; the test expects 0 rather than an
  // endless search.
  Rgm(Tag(15, 1, 2005), 0).Zyklus(5).Monate({});
  EXPECT_EQ(NaechsteFaelligkeit(buch, R(), false, Tag(15, 1, 2005)), 0);
}

TEST_F(Faelligkeit, ExecutedDatesAreSkippedUntilTheEnd) {
  Rgm(Tag(15, 1, 2005), 0, Tag(30, 6, 2005));
  // Marks for January to May make those due dates count as executed, so only 15.06.2005 remains
  // before the end of 30.06.2005.
  for (int m = 1; m <= 5; ++m) Buchung(Tag(15, m, 2005), Ausfuehrungsmarke("K523", Tag(15, m, 2005)));
  EXPECT_EQ(T(NaechsteFaelligkeit(buch, R(), false, R().datum)), "15.06.2005");
  // Once June is booked the plan has no date left, so both the search and a further execution
  // report nothing.
  ASSERT_TRUE(RgmBuchungAusfuehren(buch, einst, 11001, nullptr).ausgefuehrt);
  EXPECT_EQ(NaechsteFaelligkeit(buch, R(), false, R().datum), 0);
  EXPECT_FALSE(RgmBuchungAusfuehren(buch, einst, 11001, nullptr).ausgefuehrt) << "expired";
}

TEST_F(Faelligkeit, ExecutingARecurringBooking) {
  Buchung(Tag(1, 1, 2005));
  Rgm(Tag(5, 2, 2005), 0).Belegnummer("");  // 05.02. and 05.03.2005 are Saturdays
  // With automatic receipt numbers and an empty receipt number on the plan, the booking gets the
  // income prefix and a counter: AR-0001.
  buch.stammdaten.belegnrAuto = true;
  buch.stammdaten.praefixEinnahme = "AR-";

  // Asked first; No books nothing, the ticked box switches the question off.
  antworten.ergebnisse = {-kKnopfNein};
  EXPECT_FALSE(RgmBuchungAusfuehren(buch, einst, 11001, antworten.Frage()).ausgefuehrt);
  EXPECT_FALSE(einst.buchung);
  EXPECT_EQ(buch.buchungen.Count(), 1);

  Ausfuehrung a = RgmBuchungAusfuehren(buch, einst, 11001, nullptr);
  ASSERT_TRUE(a.ausgefuehrt);
  EXPECT_EQ(T(a.datum), "07.02.2005");  // the shifted date is booked, the Saturday marked
  EXPECT_EQ(a.marke, "K523050205");
  const buchungstyp b = buch.buchungen.Lesen(1);
  EXPECT_EQ(b.nummer, 2);
  EXPECT_EQ(b.rgmKennung, "K523050205");
  EXPECT_EQ(b.belegnummer, "AR-0001");
  EXPECT_EQ(b.buchungstext, "Miete");

  // The next execution books the next month; deleting it opens its date again.
  a = RgmBuchungAusfuehren(buch, einst, 11001, nullptr);
  EXPECT_EQ(T(a.datum), "07.03.2005");
  EXPECT_EQ(a.marke, "K523050305");
  // Removes the booking at index 2, the March execution, so its mark is gone and 05.03.2005 counts
  // as open again.
  buch.buchungen.Delete(2);
  EXPECT_EQ(T(RgmBuchungAusfuehren(buch, einst, 11001, nullptr).datum), "07.03.2005");

  // Overdue with "Fälligkeitsdatum = Buchungsdatum" off: booked today, the due date marked.
  buch.stammdaten.rgmFaelligGleichBuchung = false;
  // Today moves past the 05.04.2005 due date; with the setting off, the booking takes today's date
  // while the mark keeps the due date.
  buch.uhr = Uhr::Fest(Tag(20, 4, 2005));
  a = RgmBuchungAusfuehren(buch, einst, 11001, nullptr);
  EXPECT_EQ(T(a.datum), "20.04.2005");
  EXPECT_EQ(a.marke, "K523050405");

  // A write-protected book refuses execution.
  buch.schreibgeschuetzt = true;
  EXPECT_FALSE(RgmBuchungAusfuehren(buch, einst, 11001, nullptr).ausgefuehrt);
}

TEST_F(Faelligkeit, ExecutingAScheduledBooking) {
  buch.stammdaten.belegnrAuto = true;
  // The ask-before-booking switch is off, so execution books without a question.
  einst.buchung = false;
  for (int i = 0; i < 2; ++i)
    bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001 + i).Datum(Tag(1, 4, 2005)).Ausgabe().Konto1(-1)
        .Konto2(-20).Betrag("50,00").Buchungstext("Papier #M");
  bau.Textbaustein(0).Abk("#M").Text("[Monat]").SystemEintrag();  // any module: the text passes
  Ausfuehrung a = TerminbuchungAusfuehren(buch, einst, 13001, nullptr);
  ASSERT_TRUE(a.ausgefuehrt);
  EXPECT_EQ(T(a.datum), "01.04.2005");  // a future date stays with the setting on
  // Executing removes the scheduled booking from its list, leaving only 13002.
  EXPECT_EQ(buch.terminbuchungen.Count(), 1);
  EXPECT_EQ(buch.terminbuchungen[0].nummer(), 13002);
  EXPECT_EQ(buch.buchungen.Lesen(0).belegnummer, "") << "no automatic receipt number";
  EXPECT_EQ(buch.buchungen.Lesen(0).rgmKennung, "");

  // With this setting off the booking takes today, 10.03.2005, instead of the future 01.04.2005.
  buch.stammdaten.terminFaelligGleichBuchung = false;
  a = TerminbuchungAusfuehren(buch, einst, 13002, nullptr);
  EXPECT_EQ(T(a.datum), "10.03.2005");
  EXPECT_TRUE(buch.terminbuchungen.Empty());
}

TEST_F(Faelligkeit, TheDueListAndExecutingItsRows) {
  Buchung(Tag(1, 1, 2005));
  Rgm(Tag(10, 1, 2005), 0);                                      // 10.04.2005 is a Sunday
  Rgm(Tag(5, 1, 2005), 0).RgmKennung("A100").Belegnummer("R-7");  // 05.03.2005 is a Saturday
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Datum(Tag(12, 3, 2005)).Einnahme().Konto1(-1)
      .Konto2(-10).Betrag("5,00");
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13002).Datum(Tag(1, 6, 2005));  // outside

  const auto liste = FaelligListe(buch, Tag(1, 3, 2005), Tag(15, 4, 2005));  // 45 days
  std::vector<std::string> zeilen, faellig;
  // Rows are named by plan number and occurrence, with 0 for a scheduled booking, and are ordered
  // by shifted due date. Plan 11002's Saturday 05.03. moves to 07.03., and plan 11001's Sunday
  // 10.04. moves to 11.04.
  for (const FaelligEintrag& e : liste) {
    zeilen.push_back(e.zeile);
    faellig.push_back(T(e.faellig));
  }
  EXPECT_EQ(zeilen, (std::vector<std::string>{"11002-1", "11001-1", "13001-0", "11002-2", "11001-2"}));
  EXPECT_EQ(faellig, (std::vector<std::string>{"07.03.2005", "10.03.2005", "12.03.2005", "05.04.2005",
                                                "11.04.2005"}));
  // The sort key is the shifted date as yyyymmdd followed by the occurrence: 20050307-1.
  EXPECT_EQ(liste[0].sortierung, "20050307-1");
  EXPECT_EQ(T(liste[0].unverschoben), "05.03.2005");
  // Against today 10.03.2005: 07.03. is overdue, 10.03. is due, and 12.03. is not yet due.
  EXPECT_EQ(liste[0].status, kUeberfaellig);
  EXPECT_EQ(liste[1].status, kFaellig);
  EXPECT_EQ(liste[2].status, kNichtFaellig);
  // Moving the end to 10.05.2005 adds each plan's third date: 3 + 3 + 1 scheduled = 7, with 13002
  // on 01.06. still outside.
  EXPECT_EQ(FaelligListe(buch, Tag(1, 3, 2005), Tag(10, 5, 2005)).size(), 7u) << "three due dates each";

  // The Monday row books the Monday and marks the Saturday; the receipt number is kept.
  einst.buchung = false;
  Ausfuehrung a = FaelligAusfuehren(buch, einst, liste[0], nullptr);
  ASSERT_TRUE(a.ausgefuehrt);
  EXPECT_EQ(T(a.datum), "07.03.2005");
  EXPECT_EQ(a.marke, "A100050305");
  EXPECT_EQ(buch.buchungen.Lesen(1).belegnummer, "R-7");
  // Executing the second due date of the same plan leaves the first open.
  a = FaelligAusfuehren(buch, einst, liste[4], nullptr);
  EXPECT_EQ(a.marke, "K523100405");
  // Five rows minus the two executed leaves 11001-1, 13001-0 and 11002-2 in date order, so index 1
  // is the scheduled row.
  const auto danach = FaelligListe(buch, Tag(1, 3, 2005), Tag(15, 4, 2005));
  ASSERT_EQ(danach.size(), 3u);
  EXPECT_EQ(danach[0].zeile, "11001-1");
  ASSERT_TRUE(FaelligAusfuehren(buch, einst, danach[1], nullptr).ausgefuehrt);
  EXPECT_EQ(buch.terminbuchungen.Count(), 1) << "the scheduled row is removed";
}

TEST_F(Faelligkeit, ProjectedBalanceAndExpectedSumsByHand) {
  Buchung(Tag(1, 3, 2005));                 // +100 on BANK
  Buchung(Tag(2, 3, 2005)).Storniert();     // never counts
  Buchung(Tag(1, 4, 2005));                 // after the end
  Rgm(Tag(5, 3, 2005), 0);                  // +200 on 05.03. (a Saturday), once
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Datum(Tag(20, 3, 2005)).Ausgabe().Konto1(-1)
      .Konto2(-20).Brutto("50,00").Netto("42,02");
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13002).Datum(Tag(21, 3, 2005)).Umbuchung().Konto1(-1)
      .Konto2(-2).Betrag("30,00");
  const double von = Tag(1, 3, 2005), bis = Tag(31, 3, 2005);
  // 1000 + 100 + 200 - 50 - 30
  EXPECT_EQ(KontostandPrognose(buch, -1, von, bis), 1220);
  // Kasse only receives the 30,00 transfer.
  EXPECT_EQ(KontostandPrognose(buch, -2, von, bis), 30);
  // Up to 06.03.2005 the plan's 200 already counts, although its shifted Monday is 07.03.: 1000 +
  // 100 + 200 = 1300.
  EXPECT_EQ(KontostandPrognose(buch, -1, von, Tag(6, 3, 2005)), 1300);

  // The sums cover only plans and scheduled bookings, not the journal. Income is 200 + 30 transfer
  // and spending is -50 - 30; the real values leave the transfer out.
  FaelligSummenWerte s = FaelligSummen(buch, true, von, bis);
  EXPECT_EQ(s.einnahmen, 230);
  EXPECT_EQ(s.ausgaben, -80);
  EXPECT_EQ(s.einnahmenReal, 200);
  EXPECT_EQ(s.ausgabenReal, -50);
  // false selects net amounts, so the 50,00 gross spending counts as its net 42,02.
  s = FaelligSummen(buch, false, von, bis);
  EXPECT_EQ(s.ausgabenReal, -42.02L);
}

TEST_F(Faelligkeit, ANewKeyNeverBeginsAnExistingMark) {
  // Every key but one is taken by marks of bookings whose recurring booking was deleted.
  std::string frei;
  // A key is one character with a code from 48 to 127 followed by a number from 100 to 999. Every
  // key but one appears only inside a booking mark (key plus 010105), so the test expects the
  // single unused key back.
  for (int c = 48; c < 128; ++c)
    for (int z = 100; z < 1000; ++z) {
      const std::string k = std::string(1, char(c)) + std::to_string(z);
      if (c == 77 && z == 500) {
        frei = k;
        continue;
      }
      buchungstyp b;
      b.rgmKennung = k + "010105";
      // That is 80 × 900 − 1 = 71999 bookings.
      buch.buchungen.Append(b);
    }
  EXPECT_EQ(NeueRgmKennung(buch), frei);
}

}  // namespace
}  // namespace tessavo
