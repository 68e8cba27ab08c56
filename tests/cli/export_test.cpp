// tessavo-cli export: the file it writes, its selections and its errors.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// No VAT: 1 income Kasse/Erlöse 50 (10.03.2025), 2 expense Bank/Miete 20 (01.05.2025),
// 10001 income Bank/Erlöse 30 (05.05.2025).
class CliExport : public Cli {
 protected:
  // Tests tessavo-cli export on a book without VAT that holds three bookings, two money accounts
  // and two categories. SetUp saves the book built through the BuchBauer member. Export runs the
  // command with the date fixed at 01.06.2025 and always writes aus.csv, so each test reads that
  // file or the count line on stdout.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    bau.Konto(-1, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(-2, kArtGeldkonto).Name("Bank").Abk("BANK");
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-11, kArtAusgabe).Name("Miete").Abk("MIETE");
    bau.Buchung().Nummer(1).Datum(Tag(10, 3, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("50")
        .Buchungstext("Verkauf; bar");
    bau.Buchung().Nummer(2).Datum(Tag(1, 5, 2025)).Ausgabe().Konto1(-2).Konto2(-11).Betrag("20");
    bau.Buchung().Nummer(10001).Datum(Tag(5, 5, 2025)).Einnahme().Konto1(-2).Konto2(-10).Betrag("30");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  Lauf Export(const std::string& mehr) const {
    return Starte("--heute 01.06.2025 export '" + Pfad("b.qlx") + "' '" + Pfad("aus.csv") + "' " + mehr);
  }
  Buch b;
  test::BuchBauer bau{b};
};

TEST_F(CliExport, WritesTheFileAndCountsTheBookings) {
  // A pipe separator and no header row.
  const Lauf l = Export("--trenn '|' --ohne-kopf");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out, "3 Buchungen exportiert\n");
  // Lines end in CRLF, and Erlöse is written with ö as the single byte 0xF6. With '|' as the
  // separator, the semicolon in booking 1's text needs no quotes. The second field is 0 for the
  // incomes and 1 for the expense.
  EXPECT_EQ(Bytes("aus.csv"),
            "1|0|10.03.2025|50,00|EUR|Kasse|Erl\xF6se|Verkauf; bar||||false\r\n"
            "2|1|01.05.2025|20,00|EUR|Bank|Miete|||||false\r\n"
            "10001|0|05.05.2025|30,00|EUR|Bank|Erl\xF6se|||||false\r\n");
}

TEST_F(CliExport, Selections) {
  struct Fall {
    const char* optionen;
    const char* ausgabe;
  };
  // 2- is open-ended and takes 2 and 10001. BANK with ERL leaves only 10001. May holds 2 and
  // 10001. A count of one reads Buchung, not Buchungen.
  const Fall faelle[] = {
      {"", "3 Buchungen exportiert\n"},
      {"--nummern 2-", "2 Buchungen exportiert\n"},
      {"--nummern 1-1", "1 Buchung exportiert\n"},
      {"--konto BANK --rubrik ERL", "1 Buchung exportiert\n"},
      {"--zeitraum 'Mai 2025'", "2 Buchungen exportiert\n"},
      {"--rubrik 5102 --zeitraum 'März 2025'", "0 Buchungen exportiert\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.optionen);
    const Lauf l = Export(f.optionen);
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, f.ausgabe);
  }
  // aus.csv now holds the last case's export. Even with zero bookings it still starts with the
  // semicolon-separated header.
  EXPECT_EQ(Bytes("aus.csv").substr(0, 15), "Buchungsnummer;");
}

TEST_F(CliExport, Errors) {
  struct Fall {
    const char* optionen;
    int rc;
  };
  // A bare number, non-numeric bounds, an unknown account, a money account given as a category,
  // and --nummern together with --konto are all usage errors.
  const Fall faelle[] = {
      {"--nummern 5", 2}, {"--nummern a-b", 2}, {"--konto NIX", 2}, {"--rubrik KASSE", 2},
      {"--zeitraum 1999", 2}, {"--nummern 1-2 --konto BANK", 2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.optionen);
    EXPECT_EQ(Export(f.optionen).rc, f.rc);
  }
  // An output path in a directory that does not exist fails the command with exit code 1.
  const Lauf l = Starte("export '" + Pfad("b.qlx") + "' '" + Pfad("fehlt/aus.csv") + "'");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("Fehler beim Exportieren der Daten!"), std::string::npos) << l.err;
}

}  // namespace
}  // namespace tessavo
