// tessavo-cli import: an exported file read back into review rows, the options and the
// unresolved proposals.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// Tests tessavo-cli import of a bank CSV into proposals for the four accounts SetUp creates after
// clearing the new book's own. Import maps the file's columns Tag, Wert, Gegen and Zweck to date,
// amount, counter account and text, with today fixed at 01.06.2025. The third CSV row names no
// existing account, so each test either ignores unresolved rows or expects the command to fail.
class CliImport : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    b.konten.Clear();
    bau.Konto(-101, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(-102, kArtGeldkonto).Name("Bank").Abk("BANK");
    bau.Konto(-110, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-111, kArtAusgabe).Name("Miete").Abk("MIETE");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
    // The second row's text is quoted because it contains the separator.
    std::ofstream(Pfad("bank.csv"), std::ios::binary)
        << "Tag;Wert;Gegen;Zweck\r\n"
           "01.05.2025;-50,00;Miete;Mai\r\n"
           "03.07.2025;20;erl;\"Zins; Juli\"\r\n"
           "04.05.2025;7;Nix;?\r\n";
  }
  Lauf Import(const std::string& mehr) const {
    return Starte("--heute 01.06.2025 import '" + Pfad("b.qlx") + "' '" + Pfad("bank.csv") +
                  "' --feld datum=Tag --feld betrag=Wert --feld konto2=Gegen --feld text=Zweck " + mehr);
  }
  Buch b;
  test::BuchBauer bau{b};
};

TEST_F(CliImport, JsonRowsOfTheProposals) {
  const Lauf l = Import("--unklare ignorieren --vorgabe-konto BANK --format json");
  ASSERT_EQ(l.rc, 0) << l.err;
  const auto j = nlohmann::json::parse(l.out);
  // --unklare ignorieren drops the row that names Nix.
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["nr"], 20001);
  // The negative amount makes the first row an expense, A.
  EXPECT_EQ(j[0]["art"], "A");
  EXPECT_EQ(j[0]["brutto"], -50.0);  // an expense of 50,00 as the list shows it
  EXPECT_EQ(j[0]["konto1"], "Bank");
  // Gegen Miete matches the account name, and the lowercase erl of the second row also resolves.
  EXPECT_EQ(j[0]["konto2"], "Miete");
  EXPECT_EQ(j[0]["beleg"], "ER-0001");
  EXPECT_EQ(j[0]["ziel"], "buchung");
  EXPECT_EQ(j[1]["text"], "Zins; Juli");
  // Dated 03.07.2025, after today, the second row becomes a scheduled booking rather than a
  // booking.
  EXPECT_EQ(j[1]["ziel"], "terminbuchung");
}

TEST_F(CliImport, OptionsAndUnresolved) {
  Lauf l = Import("");
  EXPECT_EQ(l.rc, 1);
  // The third row, numbered 20003 after 20001 and 20002, stops the run.
  EXPECT_NE(l.err.find("Vorschlag 20003 ist nicht eindeutig: Konto 2/Rubrik"), std::string::npos) << l.err;
  l = Import("--unklare ignorieren --negativ-ausgaben nein");
  ASSERT_EQ(l.rc, 0) << l.err;
  // -50 stays -50 on the expense, which the list shows as 50,00 (times the expense sign)
  EXPECT_NE(l.out.find(" 50,00 "), std::string::npos) << l.out;
  EXPECT_EQ(l.out.find("-50,00"), std::string::npos) << l.out;
  // Without --vorgabe-konto the proposals are shown on Kasse.
  EXPECT_NE(l.out.find("Kasse"), std::string::npos) << l.out;
  // An unknown field name, an unknown --unklare value and a category as the default account are
  // usage errors. A missing CSV fails with exit code 1.
  EXPECT_EQ(Import("--feld wert=Wert").rc, 2);
  EXPECT_EQ(Import("--unklare nie").rc, 2);
  EXPECT_EQ(Import("--vorgabe-konto ERL").rc, 2);
  EXPECT_EQ(Starte("import '" + Pfad("b.qlx") + "' '" + Pfad("fehlt.csv") + "'").rc, 1);
}

}  // namespace
}  // namespace tessavo

namespace tessavo {
namespace {

TEST_F(CliImport, ExecuteAllStoresBookingsAndScheduledBookings) {
  const Lauf l = Import("--unklare ignorieren --ausfuehren alle");
  ASSERT_EQ(l.rc, 0) << l.err;
  // The May row is stored as booking 1 and the July row as scheduled booking 13001.
  EXPECT_EQ(l.out, "Buchung 1\nTerminbuchung 13001\n");
  Buch g;
  ASSERT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
  ASSERT_EQ(g.buchungen.Count(), 1);
  // Stored as a positive expense on Kasse, account -101.
  EXPECT_EQ(g.buchungen.Lesen(0).brutto, "50,00");
  EXPECT_EQ(g.buchungen.Lesen(0).konto1, -101);
  ASSERT_EQ(g.terminbuchungen.Count(), 1);
  EXPECT_EQ(g.terminbuchungen.Lesen(0).buchungstext, "Zins; Juli");
  // Unresolved ones fail the command before anything is stored.
  EXPECT_EQ(Import("--ausfuehren alle").rc, 1);
  // Reloading shows that the failed run stored nothing more.
  ASSERT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
  EXPECT_EQ(g.buchungen.Count(), 1);
}

}  // namespace
}  // namespace tessavo
