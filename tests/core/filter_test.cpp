// Stored filters: the query a filter stands for, the filter editor's loading and OK, the name
// rules of the windows, and that a filter's list of accounts is never shared by two records.

#include "core/bookings/filter.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/bookings/f_buchungliste.h"
#include "core/bookings/filterdaten.h"
#include "core/evaluations/abfrage.h"
#include "core/model/neu.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;
using Ids = std::vector<std::string>;

// Today is 15.03.2025. Konten order: Kasse, Bank, Depot, Erlöse, Miete, Mehrwertsteuer, Vorsteuer.
Buch Testbuch(bool mwst = false) {
  Buch buch;
  // The fixed day decides the current-year and current-month periods: 2025 and March 2025.
  buch.uhr = Uhr::Fest(Tag(15, 3, 2025));
  // The VAT flag is what adds extra codes to system categories in the free category choice, as the
  // account cases show.
  buch.stammdaten.mwstAktiv = mwst;
  test::BuchBauer bau(buch);
  bau.Konto(1, kArtGeldkonto).Name("Kasse");
  bau.Konto(2, kArtGeldkonto).Name("Bank");
  bau.Konto(3, kArtAnlagekonto).Name("Depot");
  bau.Konto(10, kArtEinnahme).Name("Erlöse");
  bau.Konto(20, kArtAusgabe).Name("Miete");
  // Accounts 30 and 31 are system categories; with VAT off they stay plain ids in the free choice.
  bau.Konto(30, kArtEinnahme).Name("Mehrwertsteuer").SystemKonto();
  bau.Konto(31, kArtAusgabe).Name("Vorsteuer").SystemKonto();
  return buch;
}

// Takes only the record data of a fresh filter; its defaults are what "a new filter lists
// everything" checks.
buchungstyp NeuerFilter(const Buch& buch) { return NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten; }

// nutzung 0 to 5 stand for whole period, current year, current month, chosen year, chosen month
// and free period. The query copies the mode into zeitraumArt, so mode 0 has no date test whatever
// the dates.
TEST(FilterAbfrage, PeriodModes) {
  struct Fall {
    const char* name;
    std::int32_t nutzung;
    double datum, endeDatum;
    double von, bis;
  };
  // A filter stored on 10.01.2025 in current-month mode gets 01.03.2025 to 31.03.2025 from today,
  // and a chosen February 2024 ends on the leap day 29.02.2024.
  const Fall faelle[] = {
      {"whole period switches the date test off", 0, Tag(15, 3, 2025), 0, Tag(15, 3, 2025), 0},
      {"current year", 1, 0, 0, Tag(1, 1, 2025), Tag(31, 12, 2025)},
      {"current month of a filter stored in January", 2, Tag(10, 1, 2025), 0, Tag(1, 3, 2025), Tag(31, 3, 2025)},
      {"chosen year", 3, Tag(1, 1, 2023), 0, Tag(1, 1, 2023), Tag(31, 12, 2023)},
      {"chosen month ends on its last day", 4, Tag(1, 2, 2024), 0, Tag(1, 2, 2024), Tag(29, 2, 2024)},
      {"free period", 5, Tag(2, 1, 2023), Tag(30, 6, 2023), Tag(2, 1, 2023), Tag(30, 6, 2023)},
  };
  const Buch buch = Testbuch();
  for (const Fall& f : faelle) {
    buchungstyp filter = NeuerFilter(buch);
    filter.nutzung = f.nutzung;
    filter.datum = f.datum;
    filter.endeDatum = f.endeDatum;
    const abfragetyp q = FilterAbfrage(buch, filter);
    EXPECT_EQ(q.vonDatum, f.von) << f.name;
    EXPECT_EQ(q.bisDatum, f.bis) << f.name;
    EXPECT_EQ(q.zeitraumArt, f.nutzung) << f.name;
  }
}

// kontenArt 0 to 3 are all, money, savings and free accounts. rubrikenArt 1 to 4 are all, income,
// expenses and free categories. A negative rubrikenArt adds transfers, which appear as the extra
// id 5103.
TEST(FilterAbfrage, AccountAndCategoryModes) {
  struct Fall {
    const char* name;
    bool mwst;
    std::int32_t kontenArt, rubrikenArt;
    Ids liste;
    Ids konten, rubriken;
  };
  // In free choice one list holds both kinds: accounts go to konten and categories to rubriken, in
  // list order, and ids without an account (99, x, 77) are dropped. Only free category choice with
  // VAT adds 5106 before 30 and 5107 before 31.
  const Fall faelle[] = {
      {"all accounts, all categories and transfers", false, 0, -1, {}, {"1", "2", "3"}, {"10", "20", "30", "31", "5103"}},
      {"money accounts, all categories", false, 1, 1, {}, {"1", "2"}, {"10", "20", "30", "31"}},
      {"savings accounts, income", false, 2, 2, {}, {"3"}, {"10", "30"}},
      {"expenses with transfers", false, 0, -3, {}, {"1", "2", "3"}, {"20", "31", "5103"}},
      {"free choice skips deleted ids and the other kind",
       false, 3, 4, {"3", "99", "10", "1", "x", "77", "20"}, {"3", "1"}, {"10", "20"}},
      {"system categories without VAT stay plain", false, 3, 4, {"2", "30", "31"}, {"2"}, {"30", "31"}},
      {"system categories with VAT get the VAT codes first",
       true, 3, -4, {"2", "30", "10", "31"}, {"2"}, {"5106", "30", "10", "5107", "31", "5103"}},
      {"the VAT codes only in the free choice", true, 0, 2, {"30"}, {"1", "2", "3"}, {"10", "30"}},
  };
  for (const Fall& f : faelle) {
    const Buch buch = Testbuch(f.mwst);
    buchungstyp filter = NeuerFilter(buch);
    filter.kontenArt = f.kontenArt;
    filter.rubrikenArt = f.rubrikenArt;
    filter.kontenListe = f.liste;
    const abfragetyp q = FilterAbfrage(buch, filter);
    EXPECT_EQ(q.konten, f.konten) << f.name;
    EXPECT_EQ(q.rubriken, f.rubriken) << f.name;
    EXPECT_EQ(q.kontenArt, f.kontenArt) << f.name;
    EXPECT_EQ(q.rubrikenArt, f.rubrikenArt) << f.name;
  }
}

TEST(FilterAbfrage, CopiesRangesPatternsAndCancellation) {
  const Buch buch = Testbuch();
  buchungstyp filter = NeuerFilter(buch);
  filter.vonNummer = 12;
  filter.bisNummer = 0;
  // The receipt range, the text and remark patterns and the amount range are taken over as they
  // are, with brutto as the lower amount.
  filter.belegnummer = "AR-0001";
  filter.bisBeleg = "AR-0099";
  filter.buchungstext = "Miete*";
  filter.bemerkung = "bar";
  filter.brutto = "10,00";
  filter.bisBetrag = "500,00";
  filter.stornoArt = 2;
  filter.kstelle = 7;  // not a filter setting
  const abfragetyp q = FilterAbfrage(buch, filter);
  EXPECT_EQ(q.vonNummer, 12);
  EXPECT_EQ(q.bisNummer, 0);
  EXPECT_EQ(q.vonBeleg, "AR-0001");
  EXPECT_EQ(q.bisBeleg, "AR-0099");
  EXPECT_EQ(q.textMuster, "Miete*");
  EXPECT_EQ(q.bemerkungMuster, "bar");
  EXPECT_EQ(q.vonBetrag, "10,00");
  EXPECT_EQ(q.bisBetrag, "500,00");
  EXPECT_EQ(q.stornoArt, 2);
  // The record's kstelle is not taken over; the query keeps -1.
  EXPECT_EQ(q.kstelle, -1);
  EXPECT_FALSE(q.nurDirekteSteuer);
}

// Booking numbers of the passing bookings.
std::vector<std::int32_t> Treffer(const Buch& buch, const buchungstyp& filter) {
  // Runs the filter's query over the whole journal and collects passing booking numbers in journal
  // order.
  const Abfrage q(buch, FilterAbfrage(buch, filter));
  std::vector<std::int32_t> r;
  for (const BuchungSicht b : buch.buchungen)
    if (q.Passt(b)) r.push_back(b.nummer());
  return r;
}

TEST(FilterAbfrage, SelectsTheBookings) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  bau.Buchung().Nummer(1).Datum(Tag(20, 1, 2025)).Einnahme().Konto1(1).Konto2(10).Betrag("100,00");
  bau.Buchung().Nummer(2).Datum(Tag(5, 3, 2025)).Ausgabe().Konto1(2).Konto2(20).Betrag("-50,00");
  bau.Buchung().Nummer(3).Datum(Tag(6, 3, 2025)).Umbuchung().Konto1(1).Konto2(3).Betrag("20,00");
  // Booking 10000 is cancelled; with the default cancellation mode it still passes the filters
  // here.
  bau.Buchung().Nummer(10000).Datum(Tag(7, 3, 2025)).Einnahme().Konto1(2).Konto2(10).Betrag("5,00").Storniert();

  buchungstyp neu = NeuerFilter(buch);
  EXPECT_EQ(Treffer(buch, neu), (std::vector<std::int32_t>{1, 2, 3, 10000})) << "a new filter lists everything";

  buchungstyp monat = NeuerFilter(buch);
  // Current-month mode reads today at query time, so moving the clock alone changes the result.
  monat.nutzung = kZeitraumAktMonat;
  buch.uhr = Uhr::Fest(Tag(20, 1, 2025));
  EXPECT_EQ(Treffer(buch, monat), std::vector<std::int32_t>{1});
  buch.uhr = Uhr::Fest(Tag(15, 3, 2025));
  EXPECT_EQ(Treffer(buch, monat), (std::vector<std::int32_t>{2, 3, 10000})) << "stored in January, used in March";

  buchungstyp einnahmen = NeuerFilter(buch);
  einnahmen.rubrikenArt = kRubrikenEinnahmen;
  EXPECT_EQ(Treffer(buch, einnahmen), (std::vector<std::int32_t>{1, 10000}));
  einnahmen.rubrikenArt = -kRubrikenEinnahmen;
  // With transfers included, booking 3 (Kasse to Depot) joins the income bookings.
  EXPECT_EQ(Treffer(buch, einnahmen), (std::vector<std::int32_t>{1, 3, 10000})) << "with transfers";

  buchungstyp geloescht = NeuerFilter(buch);
  geloescht.kontenArt = kKontenFrei;
  // -4711 matches no account and is skipped; only Bank remains, which bookings 2 and 10000 use.
  geloescht.kontenListe = {"-4711", "2"};
  EXPECT_EQ(Treffer(buch, geloescht), (std::vector<std::int32_t>{2, 10000})) << "the deleted account is ignored";

  buchungstyp ab12 = NeuerFilter(buch);
  // bisNummer 0 leaves the range open above, so every number from 3 up, including 10000, passes.
  ab12.vonNummer = 3;
  EXPECT_EQ(Treffer(buch, ab12), (std::vector<std::int32_t>{3, 10000})) << "numbers from 10000 on are found";
}

// The search window's list: the journal's rows over the selected filter's query.
TEST(FilterAbfrage, SearchList) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  bau.Buchung().Nummer(1).Datum(Tag(20, 1, 2025)).Einnahme().Konto1(1).Konto2(10).Betrag("100,00");
  bau.Buchung().Nummer(2).Datum(Tag(5, 3, 2025)).Ausgabe().Konto1(2).Konto2(20).Betrag("-50,00");
  bau.Buchung().Nummer(3).Datum(Tag(6, 3, 2025)).Einnahme().Konto1(2).Konto2(10).Betrag("7,00");
  buchungstyp bank = NeuerFilter(buch);
  bank.kontenArt = kKontenFrei;
  bank.kontenListe = {"2"};

  Buchungsliste liste(buch);
  // Descending order puts the highest matching number on row 0.
  liste.Sortieren(kSpalteNummer, kAbsteigend);
  liste.SetzeFesteAbfrage(FilterAbfrage(buch, bank));
  ASSERT_EQ(liste.Anzahl(), 2);
  EXPECT_EQ(liste.Zeile(0).nummer, 3);
  EXPECT_EQ(liste.Zeile(1).nummer, 2);
  // The status text reads shown rows "von" all journal bookings: 2 of 3.
  EXPECT_EQ(liste.Status(), "2 von 3");
  EXPECT_EQ(liste.VorgabeKonto1(), 0) << "a new booking presets no account";
  EXPECT_EQ(liste.VorgabeKonto2(), 0);

  bau.Buchung().Nummer(4).Datum(Tag(7, 3, 2025)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  // BuchungHinzugefuegt tests a new booking against the fixed query and tells whether it joined
  // the list; booking 4 is on Kasse, booking 5 on Bank.
  EXPECT_FALSE(liste.BuchungHinzugefuegt(4)) << "a new booking shows only when it matches";
  bau.Buchung().Nummer(5).Datum(Tag(8, 3, 2025)).Einnahme().Konto1(2).Konto2(10).Betrag("1,00");
  EXPECT_TRUE(liste.BuchungHinzugefuegt(5));
  // The added row takes its sorted place: 5 is the highest number, so it comes first.
  EXPECT_EQ(liste.Zeile(0).nummer, 5);

  // The search entry's full amount range and its all-categories-with-transfers mode match all five
  // bookings.
  liste.SetzeFesteAbfrage(FilterAbfrage(buch, Sucheintrag(buch)));
  EXPECT_EQ(liste.Anzahl(), 5) << "the search entry lists every booking";
}

TEST(Filter, SearchEntry) {
  const Buch buch = Testbuch();
  const buchungstyp s = Sucheintrag(buch);
  // The entry is built on each call with the fixed number 5203 and this name, the widest amount
  // range, and mode -1 (all categories with transfers).
  EXPECT_EQ(s.nummer, 5203);
  EXPECT_EQ(s.name, "[Buchungen suchen]");
  EXPECT_EQ(s.brutto, "-999999999,99");
  EXPECT_EQ(s.bisBetrag, "999999999,99");
  EXPECT_EQ(s.rubrikenArt, -1);
  EXPECT_TRUE(s.kontenListe.empty());
}

TEST(Filter, SearchEntrySavedTwiceGivesTwoFilters) {
  Buch buch = Testbuch();
  buchungstyp s = Sucheintrag(buch);
  s.buchungstext = "Miete*";
  s.name = "Miete";
  // FilterAnhaengen returns the new record's index and gives it the next filter number, 12001 then
  // 12002, so saving the same entry twice makes two filters.
  EXPECT_EQ(FilterAnhaengen(buch, s), 0);
  s.name = "Miete 2";
  EXPECT_EQ(FilterAnhaengen(buch, s), 1);
  EXPECT_EQ(buch.filter[0].nummer(), 12001);
  EXPECT_EQ(buch.filter[1].nummer(), 12002);
  EXPECT_EQ(buch.filter[1].buchungstext(), "Miete*");
  EXPECT_EQ(Sucheintrag(buch).buchungstext, "") << "the search entry is made afresh";
}

TEST(Filter, NameRulesOfEachWindow) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  bau.Buchung(BuchungsSammlung::Filter).Nummer(12001).Name("Miete");
  bau.Buchung(BuchungsSammlung::Filter).Nummer(12002).Name("Ärger");
  using F = FilterNamensfall;
  struct Fall {
    const char* name;
    std::string text;
    std::int32_t eigene;
    F fall;
    bool vergeben;
  };
  // Stored names compare without letter case, umlauts included, and a record's own name is not
  // counted as taken. The search entry's name is reserved only in the search window and overview,
  // and there it must match exactly. Saving the search entry as new checks stored names only.
  const Fall faelle[] = {
      {"another filter's name", "Miete", 0, F::FilterFenster, true},
      {"in other letter case", "MIETE", 0, F::Suchfenster, true},
      {"umlaut in other case", "ärger", 0, F::Uebersicht, true},
      {"its own name when changed", "miete", 12001, F::FilterFenster, false},
      {"a free name", "Mieten", 0, F::Suchfenster, false},
      {"search entry's name in the filter window", "[Buchungen suchen]", 0, F::FilterFenster, false},
      {"search entry's name in the search window", "[Buchungen suchen]", 0, F::Suchfenster, true},
      {"search entry's name in the overview", "[Buchungen suchen]", 0, F::Uebersicht, true},
      {"search entry saved as new: stored names only", "[Buchungen suchen]", 5203, F::SucheintragAlsNeu, false},
      {"search entry saved as new: a stored name", "miete", 5203, F::SucheintragAlsNeu, true},
      {"the search window compares the entry's name exactly", "[buchungen suchen]", 0, F::Suchfenster, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(FilterNameVergeben(buch, f.text, f.eigene, f.fall), f.vergeben) << f.name;
  EXPECT_EQ(FilterNameVergebenMeldung().text, "Bezeichnung bereits vorhanden!");
}

TEST(Filter, DeletingAsksFirst) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  bau.Buchung(BuchungsSammlung::Filter).Nummer(12001).Name("Miete");
  bau.Buchung(BuchungsSammlung::Filter).Nummer(12002).Name("Kasse");
  test::Antworten nein;
  nein.ja = kKnopfNein;
  // Index 1 is Kasse; the question names it and offers Yes and No, and No leaves both filters.
  EXPECT_FALSE(FilterLoeschen(buch, 1, nein.Frage()));
  ASSERT_EQ(nein.gefragt.size(), 1u);
  EXPECT_EQ(nein.gefragt[0].text, "Soll Filter \"Kasse\" wirklich gelöscht werden?");
  EXPECT_EQ(nein.gefragt[0].knoepfe, kKnopfJa | kKnopfNein);
  EXPECT_EQ(buch.filter.Count(), 2);
  test::Antworten ja;
  ja.ja = kKnopfJa;
  // Yes at index 0 removes Miete and moves Kasse to index 0.
  EXPECT_TRUE(FilterLoeschen(buch, 0, ja.Frage()));
  ASSERT_EQ(buch.filter.Count(), 1);
  EXPECT_EQ(buch.filter[0].name(), "Kasse");
}

TEST(Filter, FilterWindowCommands) {
  struct Fall {
    const char* name;
    int anzahl, auswahl;
    bool neu, bearbeiten, oben, unten;
    const char* hinweis;
  };
  // auswahl -1 is the root with no filter selected. Delete is expected to follow Edit, Up is off
  // for the first filter and Down for the last. New is refused at 999 filters, which then shows
  // the hint.
  const Fall faelle[] = {
      {"root: only new", 3, -1, true, false, false, false, ""},
      {"first filter", 3, 0, true, true, false, true, ""},
      {"last filter", 3, 2, true, true, true, false, ""},
      {"998 filters: the 999th may come", 998, 5, true, true, true, true, ""},
      {"999 filters: no new one", 999, 5, false, true, true, true, "Keine weiteren Filter möglich"},
  };
  for (const Fall& f : faelle) {
    Buch buch = Testbuch();
    buchungstyp filter = NeuerFilter(buch);
    for (int i = 0; i < f.anzahl; ++i) ASSERT_TRUE(FilterAnhaengen(buch, filter));
    const FilterKnoepfe k = FilterKnoepfeBestimmen(buch, f.auswahl);
    EXPECT_EQ(k.neu, f.neu) << f.name;
    EXPECT_EQ(k.bearbeiten, f.bearbeiten) << f.name;
    EXPECT_EQ(k.loeschen, f.bearbeiten) << f.name;
    EXPECT_EQ(k.nachOben, f.oben) << f.name;
    EXPECT_EQ(k.nachUnten, f.unten) << f.name;
    EXPECT_EQ(k.hinweis, f.hinweis) << f.name;
  }
}

TEST(Filter, WindowTexts) {
  buchungstyp f;
  // Modes 0 to 2 print fixed texts; the chosen month prints as a short month name with its year,
  // and the free period as both dates.
  const std::pair<std::int32_t, const char*> zeitraum[] = {
      {0, "GesamterZeitraum"}, {1, "Aktuelles Jahr"}, {2, "Aktueller Monat"},
      {3, "2024"},             {4, "Mrz 2024"},       {5, "01.03.2024-31.12.2024"},
  };
  f.datum = Tag(1, 3, 2024);
  f.endeDatum = Tag(31, 12, 2024);
  for (const auto& [modus, text] : zeitraum) {
    f.nutzung = modus;
    EXPECT_EQ(FilterZeitraumText(f), text) << modus;
  }
  EXPECT_EQ(FilterKontenText(3), "Freie Wahl");
  EXPECT_EQ(FilterKontenText(1), "Bestandskonten");
  // -1 and -4, the variants with transfers, print as all categories and as free choice.
  EXPECT_EQ(FilterRubrikenText(-1), "Alle Rubriken");
  EXPECT_EQ(FilterRubrikenText(-4), "Freie Wahl");

  // The ten columns: ranges only when their start is set, amounts as stored.
  buchungstyp g;
  g.name = "Miete";
  g.nutzung = kZeitraumAktJahr;
  g.brutto = "-999999999,99";
  g.bisBetrag = "50,00";
  g.kontenArt = kKontenSpar;
  g.rubrikenArt = -kRubrikenAusgaben;
  g.vonNummer = 12;
  g.bisNummer = 0;
  g.belegnummer = "ER-1";
  g.bisBeleg = "";
  g.buchungstext = "Miete*";
  g.bemerkung = "*Mai*";
  // A range column prints start-end whenever its start is set, even with an empty end (12-0,
  // ER-1-); the lower amount prints as stored.
  const char* spalten[kFilterSpalten] = {"Miete",     "Aktuelles Jahr", "-999999999,99", "50,00",  "Sparkonten",
                                         "Ausgaben",  "12-0",           "ER-1-",         "Miete*", "*Mai*"};
  for (int s = 0; s < kFilterSpalten; ++s) EXPECT_EQ(FilterSpaltenText(g, s), spalten[s]) << s;
  g.vonNummer = 0;
  g.bisNummer = 40;
  g.belegnummer = "";
  g.bisBeleg = "ER-9";
  // Without a start the range columns stay empty although an end is set.
  EXPECT_EQ(FilterSpaltenText(g, 6), "");
  EXPECT_EQ(FilterSpaltenText(g, 7), "");
}

// A filter record's list of accounts belongs to it alone: every copy has its own.
TEST(Filter, CopiesOwnTheirAccountList) {
  Buch buch = Testbuch();
  buchungstyp f = NeuerFilter(buch);
  f.name = "Kasse";
  f.kontenArt = kKontenFrei;
  f.rubrikenArt = kRubrikenFrei;
  f.kontenListe = {"1", "10"};
  buch.filter.Append(f);

  // Lesen returns a copy, so growing its list leaves the stored record unchanged.
  buchungstyp kopie = buch.filter.Lesen(0);
  kopie.kontenListe.push_back("20");
  EXPECT_EQ(buch.filter.Lesen(0).kontenListe, (Ids{"1", "10"}));

  // Copying the whole collection and changing one record in the copy leaves the book's list as it
  // was.
  Buchungen sammlungKopie = buch.filter;
  sammlungKopie.Aendern(0, [](buchungstyp& b) { b.kontenListe = {"3"}; });
  EXPECT_EQ(buch.filter.Lesen(0).kontenListe, (Ids{"1", "10"}));
  EXPECT_EQ(sammlungKopie.Lesen(0).kontenListe, Ids{"3"});

  FilterDatenModell m(buch);
  m.Laden(buch.filter.Lesen(0));
  // Ticks account index 1, Bank, in the order Kasse, Bank, Depot; after OK the list holds ticked
  // accounts before categories: 1, 2, 10.
  m.KontoHaken(1, true);
  test::Antworten a;
  ASSERT_TRUE(m.OkBtnClick(a.Frage()).ok);
  EXPECT_EQ(m.Datensatz().kontenListe, (Ids{"1", "2", "10"}));
  EXPECT_EQ(buch.filter.Lesen(0).kontenListe, (Ids{"1", "10"})) << "the editor works on its own copy";
}

// --- the editor

Buch EditorBuch() {
  Buch buch = Testbuch();
  // The currency feeds the editor's amount caption, "in EUR".
  buch.stammdaten.waehrung = "EUR";
  test::BuchBauer bau(buch);
  // Bookings in November 2023 and February 2024 make the month list run from November 2023 to
  // today's March 2025.
  bau.Buchung().Nummer(1).Datum(Tag(20, 11, 2023)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  bau.Buchung().Nummer(2).Datum(Tag(2, 2, 2024)).Einnahme().Konto1(1).Konto2(10).Betrag("1,00");
  return buch;
}

TEST(FilterDaten, LoadingFillsListsAndFields) {
  const Buch buch = EditorBuch();
  FilterDatenModell m(buch);
  buchungstyp f = NeuerFilter(buch);
  f.name = "Februar";
  f.nutzung = kZeitraumMonat;
  f.datum = Tag(1, 2, 2024);
  f.vonNummer = 12;
  f.bisNummer = 0;
  f.kontenArt = kKontenFrei;
  f.rubrikenArt = -kRubrikenFrei;
  f.kontenListe = {"3", "20", "99"};
  f.stornoArt = 1;
  m.Laden(f);

  // 17 months, newest first: 3 in 2025, 12 in 2024 and 2 in 2023; the years are listed newest
  // first too.
  ASSERT_EQ(m.Monate().size(), 17u);
  EXPECT_EQ(m.Monate().front(), "März 2025");
  EXPECT_EQ(m.Monate().back(), "November 2023");
  EXPECT_EQ(m.Jahre(), (std::vector<std::string>{"Jahr 2025", "Jahr 2024", "Jahr 2023"}));
  const auto& felder = m.Felder();
  // The stored 01.02.2024 selects its month entry and its year entry.
  EXPECT_EQ(m.Monate()[std::size_t(felder.monat)], "Februar 2024");
  EXPECT_EQ(m.Jahre()[std::size_t(felder.jahr)], "Jahr 2024");
  EXPECT_EQ(felder.datumVon, "15.03.2025") << "not a free period: today";
  // Numbers show four digits with leading zeros; bisNummer 0 shows as empty.
  EXPECT_EQ(felder.nummerVon, "0012");
  EXPECT_EQ(felder.nummerBis, "");
  EXPECT_EQ(felder.konten, kKontenFrei);
  // Account ticks follow the order Kasse, Bank, Depot: only 3 is ticked, and the unknown 99 is
  // dropped.
  EXPECT_EQ(felder.kontoHaken, (std::vector<bool>{false, false, true}));
  // The editor's category field counts one below the stored mode and leaves the sign to the
  // transfers box. Stored -4 shows 3 with umbuchungen ticked, and of Erlöse, Miete, Mehrwertsteuer
  // and Vorsteuer only Miete is ticked.
  EXPECT_EQ(felder.rubriken, 3);
  EXPECT_EQ(felder.rubrikHaken, (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(felder.umbuchungen);
  EXPECT_EQ(felder.stornoArt, 1);
  EXPECT_EQ(felder.betragVon, "-999999999,99");
  EXPECT_EQ(m.WaehrungText(), "in EUR");
  const auto anzeige = m.ZeitraumAnzeige();
  // In chosen-month mode only the month box is shown.
  EXPECT_TRUE(anzeige.monat && !anzeige.label && !anzeige.jahr && !anzeige.datum);

  // A free period shows the stored dates instead of today.
  f.nutzung = kZeitraumFrei;
  f.endeDatum = Tag(29, 2, 2024);
  m.Laden(f);
  EXPECT_EQ(m.Felder().datumVon, "01.02.2024");
  EXPECT_EQ(m.Felder().datumBis, "29.02.2024");
}

TEST(FilterDaten, PeriodLabel) {
  const Buch buch = EditorBuch();
  FilterDatenModell m(buch);
  m.Laden(NeuerFilter(buch));
  // Whole period spans the first booking's month to today's month; the current modes name today's
  // year or month.
  const std::pair<std::int32_t, const char*> faelle[] = {
      {kZeitraumGesamt, "November 2023 bis März 2025"},
      {kZeitraumAktJahr, "2025"},
      {kZeitraumAktMonat, "März 2025"},
  };
  for (const auto& [modus, text] : faelle) {
    m.ZeitraumWaehlen(modus);
    const auto a = m.ZeitraumAnzeige();
    EXPECT_TRUE(a.label && !a.jahr && !a.monat && !a.datum) << modus;
    EXPECT_EQ(a.text, text);
  }
  // The free period shows the date fields instead of the label.
  m.ZeitraumWaehlen(kZeitraumFrei);
  EXPECT_TRUE(m.ZeitraumAnzeige().datum);
  EXPECT_FALSE(m.ZeitraumAnzeige().label);
}

TEST(FilterDaten, TickingSwitchesToFreeChoice) {
  const Buch buch = EditorBuch();
  FilterDatenModell m(buch);
  m.Laden(NeuerFilter(buch));
  EXPECT_EQ(m.Felder().kontoHaken, (std::vector<bool>{true, true, true})) << "Alle Konten";
  // Unticking one account in all-accounts mode switches to free choice and keeps the other ticks.
  m.KontoHaken(0, false);
  EXPECT_EQ(m.Felder().konten, kKontenFrei);
  EXPECT_EQ(m.Felder().kontoHaken, (std::vector<bool>{false, true, true})) << "the other ticks stay";
  // Choosing a mode replaces the ticks with its accounts: savings ticks Depot, Bestand ticks Kasse
  // and Bank.
  m.KontenWaehlen(kKontenSpar);
  EXPECT_EQ(m.Felder().kontoHaken, (std::vector<bool>{false, false, true}));
  m.KontenWaehlen(kKontenBestand);
  EXPECT_EQ(m.Felder().kontoHaken, (std::vector<bool>{true, true, false}));

  // Field 2 ticks Miete and Vorsteuer; ticking Erlöse then switches to free choice (3), and
  // choosing free choice clears all ticks.
  m.RubrikenWaehlen(2);  // Ausgaben
  EXPECT_EQ(m.Felder().rubrikHaken, (std::vector<bool>{false, true, false, true}));
  m.RubrikHaken(0, true);
  EXPECT_EQ(m.Felder().rubriken, 3);
  EXPECT_EQ(m.Felder().rubrikHaken, (std::vector<bool>{true, true, false, true}));
  m.RubrikenWaehlen(3);
  EXPECT_EQ(m.Felder().rubrikHaken, (std::vector<bool>{false, false, false, false}));
}

TEST(FilterDaten, SaveAsNewBox) {
  const Buch buch = EditorBuch();
  FilterDatenModell m(buch);
  // Loads the search entry with the save box shown and the name field locked.
  m.Laden(Sucheintrag(buch), {.speichernSichtbar = true, .nameAktiv = false});
  EXPECT_TRUE(m.SpeichernSichtbar());
  EXPECT_FALSE(m.Felder().nameAktiv);
  EXPECT_FALSE(m.Felder().alsNeuSpeichern);
  // Saving as new unlocks and empties the name; unticking the box restores the entry's name.
  m.AlsNeuSpeichern(true);
  EXPECT_TRUE(m.Felder().nameAktiv);
  EXPECT_EQ(m.Felder().name, "");
  m.AlsNeuSpeichern(false);
  EXPECT_FALSE(m.Felder().nameAktiv);
  EXPECT_EQ(m.Felder().name, "[Buchungen suchen]");
}

TEST(FilterDaten, OkReadsTheFieldsWithItsSwaps) {
  struct Fall {
    const char* name;
    std::function<void(FilterDatenFelder&)> eingabe;
    std::function<void(const buchungstyp&)> pruefen;
  };
  // Reversed from-to pairs are swapped. Amounts are stored with a comma and two decimals,
  // 1.234,567 giving 1234,57. An empty from-amount gives -999999999,99 while a typed 0 stays 0,00,
  // and an empty or zero to-amount gives 999999999,99. Two-digit years 85 and 24 become 1985 and
  // 2024. Year index 1 of 2025, 2024, 2023 gives 01.01.2024, and month index 2 from März 2025
  // gives 01.01.2025.
  const Fall faelle[] = {
      {"amounts 500 to 100", [](auto& f) { f.betragVon = "500"; f.betragBis = "100"; },
       [](const auto& r) { EXPECT_EQ(r.brutto, "100,00"); EXPECT_EQ(r.bisBetrag, "500,00"); }},
      {"amounts rounded to two decimals", [](auto& f) { f.betragVon = "1.234,567"; f.betragBis = "-5"; },
       [](const auto& r) { EXPECT_EQ(r.brutto, "-5,00"); EXPECT_EQ(r.bisBetrag, "1234,57"); }},
      {"an empty from-amount is no lower limit", [](auto& f) { f.betragVon = ""; f.betragBis = "20"; },
       [](const auto& r) { EXPECT_EQ(r.brutto, "-999999999,99"); EXPECT_EQ(r.bisBetrag, "20,00"); }},
      {"a typed 0 stays the lower limit", [](auto& f) { f.betragVon = "0"; },
       [](const auto& r) { EXPECT_EQ(r.brutto, "0,00"); }},
      {"an empty to-amount is no upper limit", [](auto& f) { f.betragVon = "7"; f.betragBis = " "; },
       [](const auto& r) { EXPECT_EQ(r.brutto, "7,00"); EXPECT_EQ(r.bisBetrag, "999999999,99"); }},
      {"a to-amount of 0 is no upper limit", [](auto& f) { f.betragVon = "7"; f.betragBis = "0,00"; },
       [](const auto& r) { EXPECT_EQ(r.bisBetrag, "999999999,99"); }},
      {"numbers 50 to 20", [](auto& f) { f.nummerVon = "50"; f.nummerBis = "20"; },
       [](const auto& r) { EXPECT_EQ(r.vonNummer, 20); EXPECT_EQ(r.bisNummer, 50); }},
      {"numbers 12 to empty: 12 and above", [](auto& f) { f.nummerVon = "0012"; f.nummerBis = ""; },
       [](const auto& r) { EXPECT_EQ(r.vonNummer, 12); EXPECT_EQ(r.bisNummer, 0); }},
      {"numbers beyond four digits", [](auto& f) { f.nummerVon = "10000"; f.nummerBis = "123456789"; },
       [](const auto& r) { EXPECT_EQ(r.vonNummer, 10000); EXPECT_EQ(r.bisNummer, 123456789); }},
      {"free period 31.12.2023 to 01.01.2023",
       [](auto& f) { f.zeitraum = kZeitraumFrei; f.datumVon = "31.12.2023"; f.datumBis = "01.01.2023"; },
       [](const auto& r) { EXPECT_EQ(r.datum, Tag(1, 1, 2023)); EXPECT_EQ(r.endeDatum, Tag(31, 12, 2023)); }},
      {"two-digit years", [](auto& f) { f.zeitraum = kZeitraumFrei; f.datumVon = "1.2.85"; f.datumBis = "1.2.24"; },
       [](const auto& r) { EXPECT_EQ(r.datum, Tag(1, 2, 1985)); EXPECT_EQ(r.endeDatum, Tag(1, 2, 2024)); }},
      {"chosen year: 1 January", [](auto& f) { f.zeitraum = kZeitraumJahr; f.jahr = 1; },
       [](const auto& r) { EXPECT_EQ(r.datum, Tag(1, 1, 2024)); EXPECT_EQ(r.endeDatum, 0); }},
      {"chosen month: its first day", [](auto& f) { f.zeitraum = kZeitraumMonat; f.monat = 2; },
       [](const auto& r) { EXPECT_EQ(r.datum, Tag(1, 1, 2025)); }},
      {"current month stores no dates", [](auto& f) { f.zeitraum = kZeitraumAktMonat; },
       [](const auto& r) { EXPECT_EQ(r.nutzung, 2); EXPECT_EQ(r.datum, 0); EXPECT_EQ(r.endeDatum, 0); }},
      {"ticked accounts then ticked categories, whatever the modes",
       [](auto& f) { f.konten = kKontenSpar; f.kontoHaken = {false, true, true}; f.rubriken = 1;
                     f.rubrikHaken = {true, false, false, true}; f.umbuchungen = true; },
       [](const auto& r) {
         // Ticks are read whatever the modes: field Spar stores kontenArt 2, and category field 1
         // with transfers stores -2. The list takes the ticked accounts Bank and Depot, then the
         // ticked categories Erlöse and Vorsteuer.
         EXPECT_EQ(r.kontenArt, 2);
         EXPECT_EQ(r.rubrikenArt, -2);
         EXPECT_EQ(r.kontenListe, (Ids{"2", "3", "10", "31"}));
       }},
      {"texts and cancellation", [](auto& f) { f.belegVon = "ER-0001"; f.buchungstext = "Miete*"; f.stornoArt = 2; },
       [](const auto& r) { EXPECT_EQ(r.belegnummer, "ER-0001"); EXPECT_EQ(r.buchungstext, "Miete*"); EXPECT_EQ(r.stornoArt, 2); }},
  };
  const Buch buch = EditorBuch();
  // Each case works on a fresh model loaded from the same filter; OK must pass without any message
  // and keep the name and number.
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    FilterDatenModell m(buch);
    buchungstyp f = NeuerFilter(buch);
    f.name = "Test";
    m.Laden(f);
    fall.eingabe(m.Felder());
    test::Antworten a;
    ASSERT_TRUE(m.OkBtnClick(a.Frage()).ok);
    EXPECT_TRUE(a.gefragt.empty());
    EXPECT_EQ(m.Datensatz().name, "Test");
    EXPECT_EQ(m.Datensatz().nummer, f.nummer);
    fall.pruefen(m.Datensatz());
  }
}

TEST(FilterDaten, OkRefusesWithAMessage) {
  struct Fall {
    const char* name;
    std::function<void(FilterDatenFelder&)> eingabe;
    const char* text;
    FilterFeld fokus;
  };
  // The name is checked before the dates, and an unreadable or empty free-period date puts the
  // focus on DatumVon. Numbers longer than nine digits or with letters are refused, as are amounts
  // beyond 999999999,99.
  const Fall faelle[] = {
      {"empty name", [](auto& f) { f.name = ""; }, "Bezeichnung darf nicht leer sein!", FilterFeld::Name},
      {"unreadable date", [](auto& f) { f.zeitraum = kZeitraumFrei; f.datumVon = "31.02.2024"; },
       "Datum darf nicht leer sein!", FilterFeld::DatumVon},
      {"empty end date", [](auto& f) { f.zeitraum = kZeitraumFrei; f.datumBis = ""; },
       "Datum darf nicht leer sein!", FilterFeld::DatumVon},
      {"the name comes first", [](auto& f) { f.name = ""; f.zeitraum = kZeitraumFrei; f.datumVon = "x"; },
       "Bezeichnung darf nicht leer sein!", FilterFeld::Name},
      {"number with letters", [](auto& f) { f.nummerBis = "12a"; }, "Buchungsnummer ist ungültig!", FilterFeld::NummerBis},
      {"number too long", [](auto& f) { f.nummerVon = "1234567890"; }, "Buchungsnummer ist ungültig!", FilterFeld::NummerVon},
      {"unreadable amount", [](auto& f) { f.betragVon = "zehn"; }, "Betrag ist ungültig!", FilterFeld::BetragVon},
      {"amount beyond the field", [](auto& f) { f.betragBis = "1000000000"; }, "Betrag ist ungültig!", FilterFeld::BetragBis},
  };
  const Buch buch = EditorBuch();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    FilterDatenModell m(buch);
    buchungstyp f = NeuerFilter(buch);
    f.name = "Alt";
    m.Laden(f);
    // The name field changes before OK, so a refused OK shows the record was not written: it still
    // reads Alt.
    m.Felder().name = "Neu";
    fall.eingabe(m.Felder());
    test::Antworten a;
    const FilterOk ok = m.OkBtnClick(a.Frage());
    EXPECT_FALSE(ok.ok);
    EXPECT_EQ(ok.fokus, fall.fokus);
    // Each refusal shows exactly one information message.
    ASSERT_EQ(a.gefragt.size(), 1u);
    EXPECT_EQ(a.gefragt[0].text, fall.text);
    EXPECT_EQ(a.gefragt[0].art, MeldungsArt::Information);
    EXPECT_EQ(m.Datensatz().name, "Alt") << "the record is as before";
  }
}

TEST(FilterDaten, LoadThenOkKeepsTheFilter) {
  const Buch buch = EditorBuch();
  buchungstyp f = NeuerFilter(buch);
  f.name = "Rund";
  f.nutzung = kZeitraumMonat;
  f.datum = Tag(1, 2, 2024);
  f.kontenArt = kKontenFrei;
  f.rubrikenArt = -kRubrikenFrei;
  f.kontenListe = {"2", "20"};
  f.vonNummer = 5;
  f.bisNummer = 12345;
  f.brutto = "-10,00";
  f.bisBetrag = "10,00";
  f.stornoArt = 2;
  FilterDatenModell m(buch);
  // A loaded filter written back unchanged by OK keeps its period, lists, ranges, amounts and
  // cancellation mode.
  m.Laden(f);
  test::Antworten a;
  ASSERT_TRUE(m.OkBtnClick(a.Frage()).ok);
  const buchungstyp& r = m.Datensatz();
  EXPECT_EQ(r.datum, f.datum);
  EXPECT_EQ(r.kontenListe, f.kontenListe);
  EXPECT_EQ(r.rubrikenArt, f.rubrikenArt);
  EXPECT_EQ(r.vonNummer, 5);
  EXPECT_EQ(r.bisNummer, 12345);
  EXPECT_EQ(r.brutto, "-10,00");
  EXPECT_EQ(r.bisBetrag, "10,00");
  EXPECT_EQ(r.stornoArt, 2);
}

}  // namespace
}  // namespace tessavo
