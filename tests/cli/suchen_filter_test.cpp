// tessavo-cli suchen and filter: the search window's rows for a stored filter, and the stored
// filters as the filter window shows them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/bookings/filter.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// Fixture that builds a fresh book for every test, adds four bookings and three filters, and saves
// it as b.qlx. The tests then run the CLI against that file. The cases below expect the bookings
// to be numbered 0001 to 0004 in the order they are added.
class Suchen : public Cli {
 protected:
  // Four bookings in January and March 2025 (expenses entered as positive amounts) and three
  // stored filters.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    test::BuchBauer bau(b);
    // Each id is read back from the builder after NeuesKonto, so the filters and bookings below
    // refer to whatever ids the book hands out.
    const std::int32_t bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
    const std::int32_t kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").daten.id;
    const std::int32_t erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    const std::int32_t miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
    bau.Buchung().Datum(Tag(10, 1, 2025)).Einnahme().Konto1(bank).Konto2(erl).Betrag("100").Belegnummer("A1");
    bau.Buchung().Datum(Tag(12, 1, 2025)).Ausgabe().Konto1(kasse).Konto2(miete).Betrag("50").Belegnummer("A2")
        .Buchungstext("Miete Januar");
    // The only transfer. It reaches Kasse through konto2, so "Nur Kasse" lists it only because its
    // rubrikenArt includes transfers.
    bau.Buchung().Datum(Tag(3, 3, 2025)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag("20").Belegnummer("B1");
    bau.Buchung().Datum(Tag(4, 3, 2025)).Einnahme().Konto1(kasse).Konto2(erl).Betrag("7").Belegnummer("B2");

    buchungstyp nurKasse = Sucheintrag(b);
    nurKasse.name = "Nur Kasse";
    nurKasse.kontenArt = kKontenFrei;
    // The account list holds ids as strings, not names. That is why the id is converted here.
    nurKasse.kontenListe = {std::to_string(kasse)};
    nurKasse.rubrikenArt = -kRubrikenAlle;  // with transfers
    ASSERT_TRUE(FilterAnhaengen(b, nurKasse));
    buchungstyp monat = Sucheintrag(b);
    monat.name = "Dieser Monat";
    // The month is taken from --datum in the test runs. 15.03.2025 selects the March bookings 0003
    // and 0004, and 20.01.2025 selects the January bookings 0001 and 0002.
    monat.nutzung = kZeitraumAktMonat;
    ASSERT_TRUE(FilterAnhaengen(b, monat));
    buchungstyp bereich = Sucheintrag(b);
    bereich.name = "Bereich";
    // Every bound below narrows the result to booking 0002. It is in January, has number 2 within
    // 2 to 3, receipt A2 between A and B, amount 50 within 40 to 60, is an expense, and its text
    // starts with "Mi". Booking 0001 is also in January but fails the number range and is income.
    bereich.nutzung = kZeitraumFrei;
    bereich.datum = Tag(1, 1, 2025);
    bereich.endeDatum = Tag(31, 1, 2025);
    bereich.vonNummer = 2;
    bereich.bisNummer = 3;
    bereich.belegnummer = "A";
    bereich.bisBeleg = "B";
    bereich.brutto = "40,00";
    bereich.bisBetrag = "60,00";
    bereich.kontenArt = kKontenBestand;
    bereich.rubrikenArt = kRubrikenAusgaben;
    bereich.buchungstext = "Mi*";
    ASSERT_TRUE(FilterAnhaengen(b, bereich));
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
    // The path is single-quoted because it is pasted into a shell command line.
    buch = "'" + Pfad("b.qlx") + "'";
  }

  // The booking numbers of a JSON run, in its order.
  static std::vector<std::string> Nummern(const Lauf& l) {
    std::vector<std::string> n;
    for (const auto& z : nlohmann::json::parse(l.out)) n.push_back(z["nr"]);
    return n;
  }

  Buch b;
  std::string buch;
};

TEST_F(Suchen, ListsTheRowsOfAFilterOrOfTheSearchEntry) {
  struct Fall {
    const char* argumente;
    std::vector<std::string> nummern;
    const char* status;
  };
  // The stderr status is "matching von total" over all four bookings. The second case shows that
  // filter names match regardless of case. "--sort datum" returns the Kasse rows oldest first, and
  // "nr:auf" sorts numbers ascending.
  const Fall faelle[] = {
      {"", {"0004", "0003", "0002", "0001"}, "4 von 4\n"},  // the search entry, newest number first
      {"--filter 'nur kasse'", {"0004", "0003", "0002"}, "3 von 4\n"},
      {"--filter 'Nur Kasse' --sort datum", {"0002", "0003", "0004"}, "3 von 4\n"},
      {"--filter 'Dieser Monat' --datum 15.03.2025", {"0004", "0003"}, "2 von 4\n"},
      {"--filter 'Dieser Monat' --datum 20.01.2025 --sort nr:auf", {"0001", "0002"}, "2 von 4\n"},
      {"--filter Bereich --datum 20.01.2025", {"0002"}, "1 von 4\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.argumente);
    const Lauf l = Starte("suchen " + buch + " --format json " + f.argumente);
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(Nummern(l), f.nummern);
    EXPECT_EQ(l.err, f.status);
  }
  // The journal's columns and keys.
  const Lauf json = Starte("suchen " + buch + " --format json --filter Bereich");
  // First and only row of "Bereich", which is booking 0002. The expense entered as 50 appears as a
  // padded, negative display string.
  const auto zeile = nlohmann::json::parse(json.out).at(0);
  EXPECT_EQ(zeile.size(), 14u);
  EXPECT_EQ(zeile["brutto"], "-50,00   ");
  EXPECT_EQ(zeile["konto2"], "Miete");
  const Lauf text = Starte("suchen " + buch + " --filter Bereich");
  ASSERT_EQ(text.rc, 0) << text.err;
  // In text mode the status line ends stdout. In JSON mode it goes to stderr, which is what the
  // table above checks.
  EXPECT_NE(text.out.find("B.-Nr."), std::string::npos) << text.out;
  EXPECT_TRUE(text.out.ends_with("1 von 4\n")) << text.out;
}

TEST_F(Suchen, UnknownFilterSortOrDateIsAUsageError) {
  // Each bad option must exit with 2 and print nothing to stdout. The sort direction "hoch" is
  // rejected just like the unknown key "betrag".
  for (const char* argumente : {"--filter Keiner", "--sort betrag", "--sort nr:hoch", "--datum 32.01.2025",
                                "--format xml"}) {
    SCOPED_TRACE(argumente);
    const Lauf l = Starte("suchen " + buch + " " + argumente);
    EXPECT_EQ(l.rc, 2);
    EXPECT_TRUE(l.out.empty()) << l.out;
  }
  EXPECT_NE(Starte("suchen " + buch + " --filter Keiner").err.find("Keiner"), std::string::npos);
}

TEST_F(Suchen, FilterListsTheStoredFiltersWithTheFilterWindowsTexts) {
  // Stored filters are numbered from 12001 in the order they were appended, so "Bereich" is 12003.
  const Lauf l = Starte("filter " + buch + " --json");
  ASSERT_EQ(l.rc, 0) << l.err;
  const auto j = nlohmann::json::parse(l.out);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0]["nr"], 12001);
  EXPECT_EQ(j[0]["name"], "Nur Kasse");
  EXPECT_EQ(j[0]["kontoauswahl"], "Freie Wahl");
  EXPECT_EQ(j[0]["rubrikauswahl"], "Alle Rubriken");
  // A filter whose period was never set shows this text. Empty number and receipt ranges show as
  // empty strings.
  EXPECT_EQ(j[0]["zeitraum"], "GesamterZeitraum");
  EXPECT_EQ(j[0]["nummern"], "");
  EXPECT_EQ(j[0]["belege"], "");
  EXPECT_EQ(j[1]["zeitraum"], "Aktueller Monat");
  const nlohmann::json bereich = {{"nr", 12003},
                                  {"name", "Bereich"},
                                  {"zeitraum", "01.01.2025-31.01.2025"},
                                  {"betragVon", "40,00"},
                                  {"betragBis", "60,00"},
                                  {"kontoauswahl", "Bestandskonten"},
                                  {"rubrikauswahl", "Ausgaben"},
                                  {"nummern", "2-3"},
                                  {"belege", "A-B"},
                                  {"text", "Mi*"},
                                  {"bemerkung", ""}};
  // Comparing to an nlohmann::json object ignores key order, because its keys are kept sorted. The
  // ordered_json parse below checks the order the CLI actually writes.
  EXPECT_EQ(j[2], bereich);
  std::vector<std::string> schluessel;
  const auto geordnet = nlohmann::ordered_json::parse(l.out);
  for (const auto& [k, v] : geordnet[2].items()) schluessel.push_back(k);
  EXPECT_EQ(schluessel, (std::vector<std::string>{"nr", "name", "zeitraum", "betragVon", "betragBis", "kontoauswahl",
                                                  "rubrikauswahl", "nummern", "belege", "text", "bemerkung"}));

  const Lauf text = Starte("filter " + buch);
  ASSERT_EQ(text.rc, 0) << text.err;
  // Text mode prints a header with the column title and the same period text as the JSON output.
  EXPECT_NE(text.out.find("Kontoauswahl"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("01.01.2025-31.01.2025"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace tessavo
