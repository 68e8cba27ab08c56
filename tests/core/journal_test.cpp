/*
 * Tests Buchungsliste, the journal list, against a Buch filled through the test BuchBauer. The
 * fixture's Liste() first builds the account, category and period trees against the date heute,
 * then builds the rows with Aufbauen. Tests then choose entries, sort, and read cell texts,
 * colours and the status line. They also report deletions, edits and additions, and check that the
 * rows and the selected row follow the book. View choices travel through user-settings entry 0,
 * and delete confirmations come from the scripted Antworten.
 */
#include "core/bookings/f_buchungliste.h"

#include <gtest/gtest.h>

#include "core/bookings/buchungseditor.h"
#include "core/model/datum.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Antworten;

// Builds a date in 2025 and dereferences DatumAusTMJ's result unchecked, so callers may pass only
// valid day and month pairs.
double Tag(int tag, int monat) { return *DatumAusTMJ(tag, monat, 2025); }

class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    bau.Konto(1, kArtGeldkonto).Name("Kasse");
    bau.Konto(2, kArtGeldkonto).Name("Bank");
    bau.Konto(3, kArtAnlagekonto).Name("Depot");
    bau.Konto(10, kArtEinnahme).Name("Erlöse");
    // OberId makes 11 a sub-category of 10. The category tree shows it one level deeper, and
    // choosing 10 includes its bookings.
    bau.Konto(11, kArtEinnahme).Name("Erlöse 19%").OberId(10);
    bau.Konto(20, kArtAusgabe).Name("Miete");
  }
  // Income 1 (cash), expense 2 (bank), transfer 3 (bank -> depot), income 4 (bank, sub-category).
  void VierBuchungen() {
    // No numbers are given, and the tests read these four as bookings 1 to 4 in this order. Their
    // dates, 3 Mar, 3 Mar, 10 Apr and 1 Mar, feed the period and date-sort tests.
    bau.Buchung().Datum(Tag(3, 3)).Einnahme().Konto1(1).Konto2(10).Betrag("100,00");
    bau.Buchung().Datum(Tag(3, 3)).Ausgabe().Konto1(2).Konto2(20).Betrag("50,00");
    bau.Buchung().Datum(Tag(10, 4)).Umbuchung().Konto1(2).Konto2(3).Betrag("500,00");
    bau.Buchung().Datum(Tag(1, 3)).Einnahme().Konto1(2).Konto2(11).Betrag("20,00");
  }
  Buchungsliste& Liste() {
    liste.BaeumeAufbauen(heute, true);
    liste.Aufbauen();
    return liste;
  }
  // Booking numbers of the listed rows in display order, the form most expectations here are
  // written in.
  std::vector<std::int32_t> Nummern() const {
    std::vector<std::int32_t> n;
    for (int i = 0; i < liste.Anzahl(); ++i) n.push_back(liste.Zeile(i).nummer);
    return n;
  }

  Buch buch;
  test::BuchBauer bau{buch};
  Buchungsliste liste{buch};
  const double heute = *DatumAusTMJ(1, 6, 2025);
  Antworten antworten;
  bool warnung = true;
};

// With no rows the selection is -1 and the status reads 0 of 0. Only the new-booking command stays
// enabled, and a delete request returns false.
TEST_F(Journal, EmptyBookShowsNothingAndDisablesTheRowCommands) {
  Buch leer;
  Buchungsliste l(leer);
  l.BaeumeAufbauen(heute, true);
  l.Aufbauen();
  EXPECT_EQ(l.Anzahl(), 0);
  EXPECT_EQ(l.Status(), "0 von 0");
  EXPECT_EQ(l.Auswahl(), -1);
  const JournalKnoepfe k = l.Knoepfe();
  EXPECT_FALSE(k.bearbeiten);
  EXPECT_FALSE(k.kopieren);
  EXPECT_FALSE(k.loeschen);
  EXPECT_TRUE(k.neu);
  EXPECT_FALSE(l.AuswahlLoeschen(warnung, antworten.Frage()));
}

TEST_F(Journal, TreesHoldGroupsAccountsCategoriesAndPeriods) {
  VierBuchungen();
  Liste();
  auto texte = [](const Baum& b) {
    std::vector<std::string> t;
    // Each node's ebene becomes that many '>' marks, so the expected lists show the depth of the
    // tree.
    for (const auto& k : b) t.push_back(std::string(std::size_t(k.ebene), '>') + k.text);
    return t;
  };
  EXPECT_EQ(texte(liste.Konten()), (std::vector<std::string>{"Alle Konten", ">Geldkonten", ">>Kasse", ">>Bank",
                                                              ">Anlagekonten", ">>Depot"}));
  EXPECT_EQ(texte(liste.Rubriken()),
            (std::vector<std::string>{"Alle Rubriken", ">Einnahmen+Ausgaben", ">Einnahmen", ">>Erlöse",
                                      ">>>Erlöse 19%", ">Ausgaben", ">>Miete", ">Umbuchungen"}));
  EXPECT_EQ(liste.Rubriken()[1].id, kAlleEinnahmenAusgaben);
  EXPECT_EQ(liste.Rubriken().back().id, kAlleUmbuchungen);
  const Baum& z = liste.Zeitraeume();
  ASSERT_GE(z.size(), 4u);
  EXPECT_EQ(z[0].text, "Gesamter Zeitraum");
  EXPECT_EQ(z[1].text, "Jahr 2025");
  // eltern holds the parent's index in the same vector, here the year node at index 1.
  EXPECT_EQ(z[2].eltern, 1);  // the quarter hangs below its year
  EXPECT_EQ(liste.ZeitraumWahl(), "Gesamter Zeitraum");
}

TEST_F(Journal, SelectionsListTheMatchingBookings) {
  VierBuchungen();
  Liste();
  // Sorting by number first lets each expected list be written in number order.
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  struct Fall {
    std::int32_t konto, rubrik;
    const char* zeitraum;
    std::vector<std::int32_t> nummern;
  };
  for (const Fall& f : {
           // Booking 3 moves money from bank to depot, so it is listed under both the money group
           // and the asset group. Category 10 takes in booking 4 of its sub-category 11. March
           // leaves out the April transfer, and May is empty.
           Fall{kAlleKonten, kAlleRubriken, "Gesamter Zeitraum", {1, 2, 3, 4}},
           Fall{kAlleGeldkonten, kAlleRubriken, "Gesamter Zeitraum", {1, 2, 3, 4}},
           Fall{kAlleAnlagekonten, kAlleRubriken, "Gesamter Zeitraum", {3}},
           Fall{1, kAlleRubriken, "Gesamter Zeitraum", {1}},
           Fall{kAlleKonten, kAlleUmbuchungen, "Gesamter Zeitraum", {3}},
           Fall{kAlleKonten, kAlleEinnahmenAusgaben, "Gesamter Zeitraum", {1, 2, 4}},
           Fall{kAlleKonten, kAlleAusgabeRubriken, "Gesamter Zeitraum", {2}},
           Fall{kAlleKonten, 10, "Gesamter Zeitraum", {1, 4}},  // with its sub-category
           Fall{2, kAlleEinnahmeRubriken, "Gesamter Zeitraum", {4}},
           Fall{kAlleKonten, kAlleRubriken, "März 2025", {1, 2, 4}},
           Fall{kAlleKonten, kAlleRubriken, "2.Quartal", {3}},
           Fall{kAlleKonten, kAlleRubriken, "Mai 2025", {}},
       }) {
    liste.WaehleKonto(f.konto);
    liste.WaehleRubrik(f.rubrik);
    liste.WaehleZeitraum(f.zeitraum);
    EXPECT_EQ(Nummern(), f.nummern) << f.konto << " " << f.rubrik << " " << f.zeitraum;
    // The status counts the listed rows against all four bookings.
    EXPECT_EQ(liste.Status(), std::to_string(f.nummern.size()) + " von 4");
  }
}

TEST_F(Journal, CancelledBookingsFollowTheSwitch) {
  VierBuchungen();
  // Aendern takes a position, not a number. Position 1 is booking 2, which the "x" in row 1 and
  // the remaining rows 1, 3 and 4 confirm.
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.storniert = true; });
  Liste();
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  EXPECT_EQ(liste.Text(1, kSpalteStorniert), "x");
  liste.SetzeStorniertZeigen(false);
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1, 3, 4}));
}

TEST_F(Journal, ColumnTextsOfAVatBooking) {
  buch.stammdaten.mwstAktiv = true;
  bau.KStelle(7).Name("Laden");
  bau.Buchung().Nummer(42).Datum(Tag(15, 3)).Einnahme().Konto1(1).Konto2(11)
      .Brutto("1190,00").Netto("1000,00").MwstSatz(19).Kstelle(7)
      .Belegnummer("AR-0042").Buchungstext("Verkauf").Bemerkung("bar");
  Liste();
  const std::vector<std::string> erwartet = {"0042",     "AR-0042", "",        "15.03.2025", "E",
                                             "Verkauf",  "1.190,00", "1.000,00", "190,00",   "19,0  ",
                                             "Kasse",    "Erlöse \\ Erlöse 19%", "bar", "Laden"};
  for (int s = 0; s < kJournalSpalten; ++s) EXPECT_EQ(liste.Text(0, s), erwartet[std::size_t(s)]) << s;

  buch.stammdaten.mwstAktiv = false;
  buch.kstellen.Clear();
  Liste();
  // With VAT off and no cost centres, net and tax show "0", rate and cost centre are empty, and
  // the gross heading reads Betrag.
  EXPECT_EQ(liste.Text(0, kSpalteNetto), "0");
  EXPECT_EQ(liste.Text(0, kSpalteMwst), "0");
  EXPECT_EQ(liste.Text(0, kSpalteSatz), "");
  EXPECT_EQ(liste.Text(0, kSpalteKStelle), "");
  EXPECT_EQ(JournalUeberschrift(kSpalteBrutto, false), "<p align=\"center\">Betrag</p>");
}

TEST_F(Journal, ExpenseShowsNegativeUnderEitherSign) {
  struct Fall {
    std::int32_t vorzeichen;
    const char* gespeichert;
  };
  // Both ways of storing the expense must show the same negative text, with three trailing blanks,
  // and the Negativ colour: positive with sign -1, or negative with sign 1.
  for (const Fall& f : {Fall{-1, "50,00"}, Fall{1, "-50,00"}}) {
    for (bool mwst : {false, true}) {
      // Clearing on each pass keeps the two new bookings as rows 0 and 1 once they are sorted by
      // number.
      buch.buchungen.Clear();
      buch.stammdaten.ausgabenVorzeichen = f.vorzeichen;
      buch.stammdaten.mwstAktiv = mwst;
      bau.Buchung().Nummer(1).Datum(Tag(3, 3)).Ausgabe().Konto1(2).Konto2(20).Betrag(f.gespeichert);
      // Transfers never take the sign.
      bau.Buchung().Nummer(2).Datum(Tag(3, 3)).Umbuchung().Konto1(2).Konto2(1).Betrag("50,00");
      Liste();
      liste.Sortieren(kSpalteNummer, kAufsteigend);
      EXPECT_EQ(liste.Text(0, kSpalteBrutto), "-50,00   ") << f.vorzeichen;
      EXPECT_EQ(liste.Farbe(0, kSpalteBrutto), BetragFarbe::Negativ) << f.vorzeichen;
      EXPECT_EQ(liste.Text(1, kSpalteBrutto), "50,00");
      EXPECT_EQ(liste.Farbe(1, kSpalteBrutto), BetragFarbe::Positiv);
      // The net cell takes a sign colour only when VAT is on; otherwise it stays Normal.
      EXPECT_EQ(liste.Farbe(0, kSpalteNetto), mwst ? BetragFarbe::Negativ : BetragFarbe::Normal);
    }
  }
}

TEST_F(Journal, DamagedStoredAmountShowsAsZeroAndTheStatusCountsIt) {
  VierBuchungen();
  // Position 1 is booking 2, with both amounts unreadable. Position 3 is booking 4, whose net
  // alone is bad, so it counts only with VAT: 1 without, 2 with.
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.brutto = x.netto = "5O,00"; });
  buch.buchungen.Aendern(3, [&](buchungstyp& x) { x.netto = "x"; });  // the net amount is read only with VAT
  for (bool mwst : {false, true}) {
    buch.stammdaten.mwstAktiv = mwst;
    Liste();
    liste.Sortieren(kSpalteNummer, kAufsteigend);
    EXPECT_EQ(liste.Text(1, kSpalteBrutto), "0,00");
    EXPECT_EQ(liste.Zeile(1).brutto, 0);
    EXPECT_EQ(liste.Unlesbar(), mwst ? 2 : 1);
    EXPECT_EQ(liste.Status(), mwst ? "4 von 4, 2 mit unlesbarem Betrag (als 0 gezeigt)"
                                   : "4 von 4, 1 mit unlesbarem Betrag (als 0 gezeigt)");
  }
  liste.WaehleKonto(1);  // only sound rows listed: the plain status
  EXPECT_EQ(liste.Status(), "1 von 4");
  liste.WaehleKonto(kAlleKonten);
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.brutto = x.netto = "50,00"; });
  // The loop ended with VAT on. After booking 2 is repaired and reported by its number, booking
  // 4's bad net still counts, so the status shows 1.
  liste.BuchungGeaendert(2);
  EXPECT_EQ(liste.Status(), "4 von 4, 1 mit unlesbarem Betrag (als 0 gezeigt)");
}

TEST_F(Journal, DateSortBreaksTiesByNumberInTheSameDirection) {
  VierBuchungen();  // 1 and 2 share 03.03.2025
  Liste();
  liste.SpalteGeklickt(kSpalteDatum);
  EXPECT_EQ(liste.SortRichtung(), kAufsteigend);
  // Ascending gives 4 (1 Mar), then 1 and 2, which share 3 Mar, in number order, then 3 (10 Apr).
  // The second click turns the whole order round, the tie included.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{4, 1, 2, 3}));
  liste.SpalteGeklickt(kSpalteDatum);
  EXPECT_EQ(liste.SortRichtung(), kAbsteigend);
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 2, 1, 4}));
}

TEST_F(Journal, OtherColumnsSort) {
  VierBuchungen();
  buch.buchungen.Aendern(0, [&](buchungstyp& x) { x.storniert = true; });
  buch.buchungen.Aendern(0, [&](buchungstyp& x) { x.buchungstext = "beta"; });
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.buchungstext = "Alpha"; });
  buch.buchungen.Aendern(2, [&](buchungstyp& x) { x.buchungstext = "Gamma"; });
  buch.buchungen.Aendern(3, [&](buchungstyp& x) { x.buchungstext = "ALPHA"; });
  Liste();
  struct Fall {
    int spalte;
    std::vector<std::int32_t> nummern;
  };
  // Gross amounts -50, 20, 100 and 500 give 2, 4, 1, 3. In the text column, Alpha and ALPHA tie
  // and go by number. The first-account column puts Bank (2, 3, 4) before Kasse (1). Each
  // descending list is the exact reverse, so ties follow the direction too.
  for (const Fall& f : {Fall{kSpalteBrutto, {2, 4, 1, 3}}, Fall{kSpalteArt, {2, 1, 4, 3}},
                        Fall{kSpalteStorniert, {1, 2, 3, 4}}, Fall{kSpalteText, {2, 4, 1, 3}},
                        Fall{kSpalteKonto1, {2, 3, 4, 1}}, Fall{kSpalteNummer, {1, 2, 3, 4}}}) {
    liste.Sortieren(f.spalte, kAufsteigend);
    EXPECT_EQ(Nummern(), f.nummern) << f.spalte;
    liste.Sortieren(f.spalte, kAbsteigend);
    EXPECT_EQ(Nummern(), std::vector<std::int32_t>(f.nummern.rbegin(), f.nummern.rend())) << f.spalte;
  }
}

TEST_F(Journal, ReversingKeepsTheSelectionAndASortColumnFromTheViewSettingsSortsAnew) {
  VierBuchungen();
  buch.nutzerEinstellungen.Append(NeueNutzerEinstellung(0));
  Liste();
  liste.Sortieren(kSpalteDatum, kAufsteigend);
  liste.Waehle(1);  // booking 1
  liste.SpalteGeklickt(kSpalteDatum);
  // Clicking the sort column again reverses the rows, and the selection follows booking 1 from row
  // 1 to row 2.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 2, 1, 4}));
  EXPECT_EQ(liste.Zeile(liste.Auswahl()).nummer, 1);

  // The stored view names a column the rows are not in order of yet: no turning round then.
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  buch.nutzerEinstellungen[0].daten.sortierung1 = kSpalteDatum;
  buch.nutzerEinstellungen[0].daten.sortierung2 = kAbsteigend;
  liste.AnsichtLesen();
  liste.Sortieren(kSpalteDatum, kAufsteigend);
  // The result is a plain ascending date sort, 4, 1, 2, 3, not a reversal of the number order.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{4, 1, 2, 3}));
}

TEST_F(Journal, TextsThatFoldAlikeTieAndTheNumberDecides) {
  VierBuchungen();
  buch.buchungen.Aendern(0, [&](buchungstyp& x) { x.bemerkung = "äpfel"; });
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.bemerkung = "zebra"; });
  buch.buchungen.Aendern(2, [&](buchungstyp& x) { x.bemerkung = ""; });
  buch.buchungen.Aendern(3, [&](buchungstyp& x) { x.bemerkung = "Äpfel"; });
  Liste();
  liste.Sortieren(kSpalteBemerkung, kAufsteigend);
  // The empty text comes first and zebra next. The two texts that differ only in the case of their
  // first letter tie and fall back to number order, 1 before 4.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 2, 1, 4}));
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  liste.Sortieren(kSpalteBemerkung, kAbsteigend);
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{4, 1, 2, 3}));

  // The ranks are kept between sorts, but a changed text is ranked anew.
  buch.buchungen.Aendern(1, [&](buchungstyp& x) { x.bemerkung = ""; });
  liste.Aufbauen();
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  liste.Sortieren(kSpalteBemerkung, kAufsteigend);
  // Booking 2 is now empty too, so the two empty texts tie: 2 before 3.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{2, 3, 1, 4}));
  buch.buchungen.Aendern(3, [&](buchungstyp& x) { x.bemerkung = "a"; });
  liste.Aufbauen();
  // Aufbauen alone re-sorts by the current column. Booking 4 now holds "a" and ranks ahead of
  // booking 1.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{2, 3, 4, 1}));
}

TEST_F(Journal, BookingsAbove9999AreListedAndSortAfter9999) {
  bau.Buchung().Nummer(10000).Datum(Tag(1, 3)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  bau.Buchung().Nummer(9999).Datum(Tag(2, 3)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  Liste();
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{9999, 10000}));
  // A number longer than four digits is shown unpadded and is compared as a number, not as text.
  EXPECT_EQ(liste.Text(1, kSpalteNummer), "10000");
  EXPECT_EQ(liste.Abfrage().bisNummer, 0);
}

TEST_F(Journal, DeletingTheLastRowSelectsTheNewLastRow) {
  VierBuchungen();
  Liste();
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  liste.Waehle(3);
  antworten.ergebnisse = {kKnopfJa};
  ASSERT_TRUE(liste.AuswahlLoeschen(warnung, antworten.Frage()));
  ASSERT_EQ(antworten.gefragt.size(), 1u);
  // The question names the booking by its padded four-digit number.
  EXPECT_EQ(antworten.gefragt[0].text, "Soll Buchung \"0004\" wirklich gelöscht werden?");
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1, 2, 3}));
  // Removing the last of four rows moves the selection to the new last row, index 2.
  EXPECT_EQ(liste.Auswahl(), 2);
  EXPECT_EQ(buch.buchungen.IndexOf(4), -1);

  // A row in the middle: the positions behind it follow the collection.
  liste.Waehle(0);
  antworten.ergebnisse = {kKnopfJa};
  ASSERT_TRUE(liste.AuswahlLoeschen(warnung, antworten.Frage()));
  EXPECT_EQ(liste.Auswahl(), 0);
  // Each row must still point at its own booking after the positions in the collection have
  // shifted.
  for (int i = 0; i < liste.Anzahl(); ++i) EXPECT_EQ(liste.Buchung(i).nummer(), liste.Zeile(i).nummer);
  EXPECT_EQ(liste.Status(), "2 von 2");

  // Answering no leaves the row in place and makes the call return false.
  antworten.ergebnisse = {kKnopfNein};
  EXPECT_FALSE(liste.AuswahlLoeschen(warnung, antworten.Frage()));
  EXPECT_EQ(liste.Anzahl(), 2);
}

TEST_F(Journal, DeleteNeedsPermissionAWritableBookAndARow) {
  VierBuchungen();
  Liste();
  struct Fall {
    bool erlaubt, schreibgeschuetzt;
    int gewaehlt;
    bool loeschen, sichtbar, bearbeiten;
  };
  // gewaehlt is the number of selected rows. Editing needs exactly one. Deleting needs at least
  // one, plus permission and a writable book. Whether the delete command is visible depends only
  // on permission and write protection.
  for (const Fall& f : {Fall{true, false, 1, true, true, true}, Fall{false, false, 1, false, false, true},
                        Fall{true, true, 1, false, false, true}, Fall{true, false, 0, false, true, false},
                        Fall{true, false, 2, true, true, false}}) {
    buch.stammdaten.loeschenErlaubt = f.erlaubt;
    buch.schreibgeschuetzt = f.schreibgeschuetzt;
    const JournalKnoepfe k = liste.Knoepfe(f.gewaehlt);
    EXPECT_EQ(k.loeschen, f.loeschen) << f.erlaubt << f.schreibgeschuetzt << f.gewaehlt;
    EXPECT_EQ(k.loeschenSichtbar, f.sichtbar);
    EXPECT_EQ(k.bearbeiten, f.bearbeiten);
  }
  buch.stammdaten.loeschenErlaubt = false;
  buch.schreibgeschuetzt = false;
  liste.Waehle(0);
  // With deletion forbidden, the call refuses before any question is asked.
  EXPECT_FALSE(liste.AuswahlLoeschen(warnung, antworten.Frage()));
  EXPECT_EQ(buch.buchungen.Count(), 4);
  EXPECT_TRUE(antworten.gefragt.empty());
}

TEST_F(Journal, ChangedBookingLeavesTheListAndANewOneIsInsertedSorted) {
  VierBuchungen();
  Liste();
  liste.WaehleKonto(2);
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  ASSERT_EQ(Nummern(), (std::vector<std::int32_t>{2, 3, 4}));
  buchungstyp geaendert = buch.buchungen.Lesen(1);
  geaendert.konto1 = 1;
  // Booking 2 moves from bank to cash, so BuchungGeaendert drops it from the bank view and returns
  // false.
  ASSERT_TRUE(BuchungAendern(buch, BuchungsSammlung::Buchungen, geaendert));
  EXPECT_FALSE(liste.BuchungGeaendert(2));
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 4}));

  bau.Buchung().Nummer(5).Datum(Tag(5, 3)).Ausgabe().Konto1(2).Konto2(20).Betrag("1,00");
  liste.Sortieren(kSpalteDatum, kAbsteigend);
  EXPECT_TRUE(liste.BuchungHinzugefuegt(5));
  // Sorted by date descending, booking 5 (5 Mar) fits between 3 (10 Apr) and 4 (1 Mar), so it is
  // inserted at row 1 and selected.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 5, 4}));
  EXPECT_EQ(liste.Auswahl(), 1);
  EXPECT_FALSE(liste.BuchungHinzugefuegt(1));  // cash booking: not in the selected account
}

TEST_F(Journal, NewBookingIsSelectedInAListJustBuiltAndSortedByAnotherColumn) {
  // A list just built has no spare room: the insert moves the rows.
  VierBuchungen();
  Liste();
  liste.Sortieren(kSpalteBrutto, kAbsteigend);
  liste.Waehle(3);
  bau.Buchung().Nummer(5).Datum(Tag(5, 3)).Einnahme().Konto1(2).Konto2(10).Betrag("70,00");
  EXPECT_TRUE(liste.BuchungHinzugefuegt(5));
  // Gross descending is 500, 100, 70, 20, -50, so booking 5 lands at row 2.
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 1, 5, 4, 2}));
  EXPECT_EQ(liste.Auswahl(), 2);
  // Told again after a rebuild that listed it: selected, not listed twice.
  liste.Aufbauen();
  liste.Waehle(0);
  EXPECT_TRUE(liste.BuchungHinzugefuegt(5));
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 1, 5, 4, 2}));
  EXPECT_EQ(liste.Auswahl(), 2);
}

TEST_F(Journal, AmountColumnsNameTheirHighestAndLowestText) {
  VierBuchungen();
  Liste();
  // The highest displayed text comes first, then the lowest, which is booking 2's expense with its
  // padding.
  EXPECT_EQ(liste.BetragsExtreme(kSpalteBrutto), (std::vector<std::string>{"500,00", "-50,00   "}));
  liste.WaehleKonto(3);
  EXPECT_EQ(liste.BetragsExtreme(kSpalteBrutto), (std::vector<std::string>{"500,00", "500,00"}));
  liste.WaehleKonto(kAlleKonten);
  liste.WaehleZeitraum("Mai 2025");
  // A period without bookings yields no extremes at all.
  EXPECT_TRUE(liste.BetragsExtreme(kSpalteBrutto).empty());
}

TEST_F(Journal, ViewSettingsRoundTripThroughEntryZero) {
  VierBuchungen();
  buch.nutzerEinstellungen.Append(NeueNutzerEinstellung(0));
  Liste();
  liste.WaehleKonto(kAlleGeldkonten);
  liste.WaehleRubrik(kAlleUmbuchungen);
  liste.WaehleZeitraum("März 2025");
  liste.Sortieren(kSpalteDatum, kAbsteigend);
  // The first write reports a change; the second, with nothing new to store, returns false.
  EXPECT_TRUE(liste.AnsichtSchreiben());
  EXPECT_FALSE(liste.AnsichtSchreiben());
  const nutzereinstellungentyp& e = buch.nutzerEinstellungen[0].daten;
  EXPECT_EQ(e.wahlKonto, kAlleGeldkonten);
  EXPECT_EQ(e.wahlRubrik, kAlleUmbuchungen);
  EXPECT_EQ(e.wahlZeitraum, "März 2025");
  EXPECT_EQ(e.sortierung1, kSpalteDatum);
  EXPECT_EQ(e.sortierung2, kAbsteigend);

  Buchungsliste wieder(buch);
  // The new list reads the settings first and builds its trees afterwards, and every choice then
  // matches what was stored.
  wieder.AnsichtLesen();
  wieder.BaeumeAufbauen(heute, true);
  EXPECT_EQ(wieder.KontoWahl(), kAlleGeldkonten);
  EXPECT_EQ(wieder.RubrikWahl(), kAlleUmbuchungen);
  EXPECT_EQ(wieder.ZeitraumWahl(), "März 2025");
  EXPECT_EQ(wieder.SortSpalte(), kSpalteDatum);
  EXPECT_EQ(wieder.SortRichtung(), kAbsteigend);

  // A vanished account and period fall back to the roots.
  buch.nutzerEinstellungen[0].daten.wahlKonto = 77;
  buch.nutzerEinstellungen[0].daten.wahlZeitraum = "Januar 1990";
  Buchungsliste dritte(buch);
  dritte.AnsichtLesen();
  dritte.BaeumeAufbauen(heute, true);
  // Account 77 and a 1990 period do not exist, so both choices fall back to the roots of their
  // trees.
  EXPECT_EQ(dritte.KontoWahl(), kAlleKonten);
  EXPECT_EQ(dritte.ZeitraumWahl(), "Gesamter Zeitraum");
}

TEST_F(Journal, NewBookingPresetsFromTheSelectedEntries) {
  Liste();
  struct Fall {
    std::int32_t konto, rubrik, vorgabe1, vorgabe2;
  };
  // The money group with the income categories presets 1 and 10. The asset group presets 3, and
  // category 10 presets its sub-category 11. A single account or category presets itself, and the
  // transfers choice presets no category.
  for (const Fall& f : {Fall{kAlleKonten, kAlleRubriken, 0, 0}, Fall{kAlleGeldkonten, kAlleEinnahmeRubriken, 1, 10},
                        Fall{kAlleAnlagekonten, 10, 3, 11}, Fall{2, 20, 2, 20},
                        Fall{2, kAlleUmbuchungen, 2, 0}}) {
    liste.WaehleKonto(f.konto);
    liste.WaehleRubrik(f.rubrik);
    EXPECT_EQ(liste.VorgabeKonto1(), f.vorgabe1) << f.konto;
    EXPECT_EQ(liste.VorgabeKonto2(), f.vorgabe2) << f.rubrik;
  }
}

TEST_F(Journal, PeriodTreeIsOutOfDateWhenTheMonthsChange) {
  VierBuchungen();
  Liste();
  EXPECT_FALSE(liste.ZeitraumVeraltet(heute));
  // A later reference date, or a booking in a month the tree does not hold, makes the period tree
  // out of date.
  EXPECT_TRUE(liste.ZeitraumVeraltet(*DatumAusTMJ(1, 7, 2025)));
  bau.Buchung().Nummer(9).Datum(Tag(1, 1)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  EXPECT_TRUE(liste.ZeitraumVeraltet(heute));
}

}  // namespace
}  // namespace tessavo

namespace tessavo {
namespace {

// "1.Quartal" stands under every year: the node chosen decides, not the first text.
TEST_F(Journal, QuarterOfAnOlderYearListsThatYear) {
  bau.Buchung().Nummer(1).Datum(Tag(3, 2)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  // The same day in 2024, through test::Tag, so each year gets its own first quarter.
  bau.Buchung().Nummer(2).Datum(test::Tag(3, 2, 2024)).Einnahme().Konto1(1).Konto2(10).Betrag("2,00");
  Liste();
  int quartal2024 = -1;
  for (int i = 0; i < int(liste.Perioden().size()); ++i)
    if (liste.Perioden()[std::size_t(i)].periodeText == "1.Quartal" && liste.Perioden()[std::size_t(i)].jahr == 2024)
      quartal2024 = i;
  ASSERT_GE(quartal2024, 0);
  // Choosing by index selects that exact node and lists only booking 2.
  liste.WaehleZeitraumIndex(quartal2024);
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{2}));
  liste.WaehleZeitraum("1.Quartal");  // by text: the first one, 2025
  EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1}));
}

TEST_F(Journal, ChosenAccountSurvivesTheViewSettings) {
  bau.Konto(-1234, kArtGeldkonto).Name("Giro");
  Liste();
  liste.WaehleKonto(-1234);
  // The negative account id must be stored in entry 0 and read back unchanged by the next list.
  liste.AnsichtSchreiben();
  Buchungsliste neu(buch);
  neu.AnsichtLesen();
  neu.BaeumeAufbauen(heute, true);
  EXPECT_EQ(neu.KontoWahl(), -1234);
}

}  // namespace
}  // namespace tessavo
