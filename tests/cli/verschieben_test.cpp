// tessavo-cli verschieben: bookings of a category or the category itself moved through the
// reorganisation's rules; a refused target or an unanswered question leaves the file as it was.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/model/konten.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Fixture with fixed ids. Porto (111) is a sub-category of Büro (110). Porto has three bookings,
// two from Bank (numbers 1 and 10500) and one from Kasse; Reise has one, and Leer has none.
class CliVerschieben : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    test::BuchBauer bau(b);
    bau.Konto(100, kArtGeldkonto).Name("Bank").Abk("BANK");
    bau.Konto(101, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(110, kArtAusgabe).Name("Büro").Abk("BUERO");
    bau.Konto(111, kArtAusgabe).Name("Porto").Abk("PORTO").OberId(110);
    bau.Konto(112, kArtAusgabe).Name("Reise").Abk("REISE");
    bau.Konto(113, kArtAusgabe).Name("Leer").Abk("LEER");
    bau.Buchung().Nummer(1).Datum(test::Tag(3, 1, 2024)).Ausgabe().Konto1(100).Konto2(111).Brutto("-10,00");
    bau.Buchung().Nummer(2).Datum(test::Tag(4, 2, 2024)).Ausgabe().Konto1(101).Konto2(111).Brutto("-20,00");
    bau.Buchung().Nummer(10500).Datum(test::Tag(5, 3, 2024)).Ausgabe().Konto1(100).Konto2(111).Brutto("-30,00");
    bau.Buchung().Nummer(3).Datum(test::Tag(6, 3, 2024)).Ausgabe().Konto1(100).Konto2(112).Brutto("-40,00");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  // EXPECT rather than ASSERT, so a failed load is recorded but the caller still gets a possibly
  // empty book. Calls that index into it then fail too.
  Buch Geladen() const {
    Buch g;
    EXPECT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
    return g;
  }
  std::string Befehl(const std::string& rest) const { return "verschieben '" + Pfad("b.qlx") + "' " + rest; }

  Buch b;
};

// Without --ja the run exits with 1 after printing the question, and the file bytes must stay
// identical.
TEST_F(CliVerschieben, MovesTheListedBookingsOfOneAccountOnlyAfterYes) {
  const std::string vorher = Bytes("b.qlx");
  Lauf l = Starte(Befehl("--rubrik PORTO --nach REISE --buchungen alle --konto BANK"));
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("Sollen wirklich alle ausgewählten Buchungen auf die neue Rubrik \nAusgaben \\ Reise\n"),
            std::string::npos)
      << l.err;
  EXPECT_TRUE(Bytes("b.qlx") == vorher);

  // --konto BANK limits the move to Porto bookings whose konto1 is Bank, namely 1 and 10500. That
  // gives "2 Buchungen", while the Kasse booking stays on 111.
  l = Starte(Befehl("--rubrik PORTO --nach REISE --buchungen alle --konto BANK --ja"));
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out, "2 Buchungen auf Ausgaben \\ Reise umgebucht.\n");
  const Buch g = Geladen();
  // Indexes follow the order the fixture added the bookings: number 1, number 2, then 10500.
  EXPECT_EQ(g.buchungen[0].konto2(), 112);
  EXPECT_EQ(g.buchungen[1].konto2(), 111);  // Kasse
  EXPECT_EQ(g.buchungen[2].konto2(), 112);  // number 10500 is listed too
  EXPECT_EQ(g.buchungen[2].brutto(), "-30,00");
}

TEST_F(CliVerschieben, MovesTheCategoryAndRefusesWhatTheDialogRefuses) {
  const std::string vorher = Bytes("b.qlx");
  struct Fall {
    std::string argumente;
    int rc;
    std::string meldung;
  };
  // Refusals by the reorganisation's rules exit with 1, and wrong arguments (a booking that is not
  // listed, a target that is a money account) exit with 2. Each case must leave the file
  // byte-for-byte unchanged.
  const Fall faelle[] = {
      {"--rubrik REISE --nach 0 --ja", 1, "Zielrubrik  mit aktueller Oberrubrik identisch"},
      {"--rubrik LEER --nach REISE --ja", 1, "Rubrik hat bereits Buchungen."},
      {"--rubrik PORTO --nach BUERO --buchungen 1 --ja", 1, "Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."},
      {"--rubrik BUERO --nach LEER --ja", 1, "kann nicht organisiert werden"},
      {"--rubrik PORTO --nach REISE --buchungen 7 --ja", 2, "Die Buchung 7 steht nicht in der Liste"},
      {"--rubrik PORTO --nach BANK --ja", 2, "„BANK“ ist keine Rubrik dieses Buches."},
  };
  for (const Fall& f : faelle) {
    const Lauf l = Starte(Befehl(f.argumente));
    EXPECT_EQ(l.rc, f.rc) << f.argumente << "\n" << l.err;
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << f.argumente << "\n" << l.err;
    EXPECT_TRUE(Bytes("b.qlx") == vorher) << f.argumente << " changed the book";
  }

  // "--nach 0" moves a category to the top level. Porto sits under 110 and so can move, while
  // Reise is already top-level and is refused above.
  const Lauf l = Starte(Befehl("--rubrik PORTO --nach 0 --ja"));
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out, "Rubrik verschoben: Ausgaben \\ Porto\n");
  EXPECT_EQ(OberId(Geladen(), 111), 0);
}

}  // namespace
}  // namespace tessavo
