// tessavo-cli vorlagen and buchen --vorlage: the templates as their window lists them, and a
// booking made from one.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// A book without VAT, expenses booked as positive values, two templates.
class CliVorlagen : public Cli {
 protected:
  // Fixture with two templates: 10001 "Miete", an expense of 50 dated 01.01.2025, and 10002
  // "Bargeld", a transfer of 200 with a remark. Aendern(1, …) sets the use count of the second
  // template (index 1) to 4, and the first stays at 0.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    b.stammdaten.ausgabenVorzeichen = -1;
    test::BuchBauer bau(b);
    bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Abk("BANK").daten.id;
    kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("KASSE").daten.id;
    miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").Abk("MIETE").daten.id;
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Name("Miete").Ausgabe().Konto1(bank).Konto2(miete)
        .Betrag("50").Buchungstext("Miete Büro").Datum(Tag(1, 1, 2025));
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10002).Name("Bargeld").Umbuchung().Konto1(bank).Konto2(kasse)
        .Betrag("200").Bemerkung("Automat");
    b.vorlagen.Aendern(1, [](buchungstyp& v) { v.nutzung = 4; });
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  Buch Geladen() const {
    Buch g;
    EXPECT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
    return g;
  }
  std::string Buchdatei() const { return " '" + Pfad("b.qlx") + "'"; }

  Buch b;
  // Filled by SetUp with the ids the book hands out.
  std::int32_t bank = 0, kasse = 0, miete = 0;
};

TEST_F(CliVorlagen, ListsTheTemplatesWithTheWindowsColumnTexts) {
  Lauf json = Starte("vorlagen" + Buchdatei() + " --json");
  ASSERT_EQ(json.rc, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j.size(), 2u);
  // Both sides are parsed and dumped, so the key order and spacing of the literal do not matter.
  // The expense appears negative and padded, the way the window shows it.
  EXPECT_EQ(j[0].dump(), nlohmann::json::parse(R"({"nr":10001,"name":"Miete","art":"A","betrag":"-50,00    ",
      "konto1":"Bank","konto2":"Miete","text":"Miete Büro","bemerkung":"","kostenstelle":"","nutzung":0})").dump());
  EXPECT_EQ(j[1]["art"], "U");
  EXPECT_EQ(j[1]["betrag"], "200,00  ");
  EXPECT_EQ(j[1]["bemerkung"], "Automat");
  EXPECT_EQ(j[1]["nutzung"], 4);

  Lauf text = Starte("vorlagen" + Buchdatei());
  ASSERT_EQ(text.rc, 0) << text.err;
  // rfind(prefix, 0) == 0 is a starts-with test on the first output line.
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')).rfind("Nr", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("Nutzung"), std::string::npos);
  // No booking or template in this book uses a cost centre, so the column is left out.
  EXPECT_EQ(text.out.find("Kostenstelle"), std::string::npos) << "a book without cost centres";
  EXPECT_NE(text.out.find("Bargeld"), std::string::npos);
}

TEST_F(CliVorlagen, BookingFromATemplateCountsTheUseAndTakesTheOptionsGiven) {
  const std::string vorher = Bytes("b.qlx");
  Lauf unbekannt = Starte("buchen" + Buchdatei() + " --vorlage Strom --ja");
  EXPECT_EQ(unbekannt.rc, 1);
  EXPECT_NE(unbekannt.err.find("Keine Vorlage namens „Strom“"), std::string::npos) << unbekannt.err;
  // Without a template, --datum is required, which is a usage error with exit code 2.
  Lauf ohne = Starte("buchen" + Buchdatei() + " --konto BANK --gegen MIETE --betrag 5");
  EXPECT_EQ(ohne.rc, 2);
  EXPECT_EQ(ohne.err, "tessavo-cli: --datum fehlt (ohne --vorlage nötig).\n");
  // Template names match regardless of case. Without --ja the question ends the run with 1, and
  // the unchanged bytes show that the use count was not raised.
  Lauf gefragt = Starte("buchen" + Buchdatei() + " --vorlage miete");
  EXPECT_EQ(gefragt.rc, 1);
  EXPECT_NE(gefragt.err.find("Soll Buchung mit diesen Werten vorgenommen werden?"), std::string::npos);
  EXPECT_EQ(Bytes("b.qlx"), vorher) << "a refused booking counts no use";

  Lauf wie = Starte("buchen" + Buchdatei() + " --vorlage miete --ja");
  ASSERT_EQ(wie.rc, 0) << wie.err;
  EXPECT_EQ(wie.out, "Buchung 1: brutto 50,00, netto 50,00, MwSt 0,00\n");
  Lauf anders = Starte("buchen" + Buchdatei() + " --vorlage Miete --ja --datum 03.02.2025 --betrag 60 --text Februar --beleg M2");
  ASSERT_EQ(anders.rc, 0) << anders.err;

  const Buch g = Geladen();
  // The two successful runs raise the first template's use count from 0 to 2. The other template
  // keeps its 4.
  EXPECT_EQ(g.vorlagen[0].nutzung(), 2);
  EXPECT_EQ(g.vorlagen[1].nutzung(), 4);
  ASSERT_EQ(g.buchungen.Count(), 2);
  const buchungstyp erste = g.buchungen.Lesen(0), zweite = g.buchungen.Lesen(1);
  EXPECT_EQ(erste.name, "") << "a booking does not carry the template's name";
  EXPECT_EQ(erste.datum, Tag(1, 1, 2025)) << "the template's own date";
  EXPECT_EQ(erste.buchungstext, "Miete Büro");
  EXPECT_EQ(erste.konto1, bank);
  EXPECT_EQ(erste.konto2, miete);
  EXPECT_EQ(erste.buchungsart, kAusgabe);
  // The second booking gets the next number, 2. Its date, amount, text and receipt come from the
  // options, and every other field comes from the template.
  EXPECT_EQ(zweite.nummer, 2);
  EXPECT_EQ(zweite.datum, Tag(3, 2, 2025));
  EXPECT_EQ(zweite.buchungstext, "Februar");
  EXPECT_EQ(zweite.belegnummer, "M2");
  EXPECT_EQ(GespeichertOderNull(zweite.brutto), 60);
  EXPECT_EQ(zweite.konto2, miete) << "what was not given comes from the template";
}

}  // namespace
}  // namespace tessavo
