// tessavo-cli abgleich: the reconciliation list at a key date and reconciling accounts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// Kasse 100 + 50 on 10.03.2025; Bank 1000, reconciled on 01.04.2025; Depot -500.
class CliAbgleich : public Cli {
 protected:
  // Every test starts from a freshly saved b.qlx. The fixture book holds two money accounts, Kasse
  // and Bank, and an asset account Depot with a negative opening balance. Its one income booking
  // on 10.03.2025 puts 50 into Kasse.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    bau.Konto(-1, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100);
    bau.Konto(-2, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000).KontoNr("4711").Blz("10020030")
        .Institut("Testbank").AbgleichDatum(Tag(1, 4, 2025));
    bau.Konto(-3, kArtAnlagekonto).Name("Depot").Abk("DEPOT").Anfangsstand(-500);
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Buchung().Nummer(1).Datum(Tag(10, 3, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("50,00");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  // The book path is quoted and the extra options are appended unchanged.
  Lauf Abgleich(const std::string& mehr) const { return Starte("abgleich '" + Pfad("b.qlx") + "' " + mehr); }
  // Reloads the file, so a test checks what the CLI saved rather than the in-memory b. A value of
  // 0.0 means the account was never reconciled.
  double AbgleichDatum(std::int32_t id) const {
    Buch g;
    EXPECT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
    return g.konten.Find(id)->daten.abgleichDatum;
  }
  Buch b;
  test::BuchBauer bau{b};
};

TEST_F(CliAbgleich, ListsTheBalancesAtTheKeyDateWithSubtotalsAndTotal) {
  Lauf l = Abgleich("--datum 09.03.2025 --zwischensummen --gesamt --format json");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["stichtag"], "09.03.2025");
  // With a key date of 09.03.2025 the booking of 10.03. is not yet counted. The last row's total
  // of 600 is Kasse 100 + Bank 1000 + Depot -500.
  ASSERT_EQ(j["zeilen"].size(), 6u) << j.dump();
  EXPECT_EQ(j["zeilen"][0]["stand"], 100.0) << "the booking of 10.03. not yet";
  EXPECT_EQ(j["zeilen"][1], nlohmann::json::parse(R"({"art": 1, "id": -2, "name": "Bank", "abk": "BANK",
      "stand": 1000.0, "abgleich": "01.04.2025", "kontoNr": "4711", "blz": "10020030", "institut": "Testbank"})"));
  EXPECT_EQ(j["zeilen"][2]["art"], 2);
  EXPECT_EQ(j["zeilen"][2]["name"], "Geldkonten");
  // The money-account subtotal: Kasse 100 + Bank 1000.
  EXPECT_EQ(j["zeilen"][2]["stand"], 1100.0);
  EXPECT_EQ(j["zeilen"][5]["id"], 5002);
  EXPECT_EQ(j["zeilen"][5]["stand"], 600.0);

  // Today by default; only the money accounts, then no subtotal.
  l = Starte("--heute 10.03.2025 abgleich '" + Pfad("b.qlx") + "' --anzeige bestand --zwischensummen");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("Kontoabgleich am 10.03.2025 (Beträge in EUR)"), std::string::npos) << l.out;
  // 150,00 is Kasse's 100 plus the 50 booked on the key date itself, so bookings on the key date
  // count.
  EXPECT_NE(l.out.find("150,00"), std::string::npos) << l.out;
  EXPECT_EQ(l.out.find("Geldkonten"), std::string::npos) << l.out;
  EXPECT_EQ(l.out.find("Depot"), std::string::npos) << l.out;

  // Exit code 2 marks invalid arguments: an unknown display, an impossible date, or a format this
  // command does not accept.
  for (const char* falsch : {"--anzeige keine", "--datum 31.02.2025", "--format csv"})
    EXPECT_EQ(Abgleich(falsch).rc, 2) << falsch;
}

TEST_F(CliAbgleich, ReconcilesOneAccountOrAllListedAndSaves) {
  // Before the last reconciliation: a warning, and the date moves back.
  Lauf l = Abgleich("--datum 31.03.2025 --bestaetigen bank");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out, "Konto Bank am 31.03.2025 abgeglichen\n");
  EXPECT_NE(l.err.find("bereits für einen späteren Zeitpunkt (01.04.2025) abgeglichen"), std::string::npos) << l.err;
  // Reconciling at a date before the stored one replaces it, so the stored date moves from 01.04.
  // back to 31.03.
  EXPECT_EQ(AbgleichDatum(-2), Tag(31, 3, 2025));
  // Kasse was not named and stays unreconciled.
  EXPECT_EQ(AbgleichDatum(-1), 0.0);

  l = Abgleich("--datum 05.04.2025 --anzeige bestand --bestaetigen alle");
  ASSERT_EQ(l.rc, 0) << l.err;
  // With "alle", every listed account is reconciled. Under --anzeige bestand only Kasse and Bank
  // are listed, so there are 2.
  EXPECT_EQ(l.out, "2 Konten am 05.04.2025 abgeglichen\n");
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(AbgleichDatum(-1), Tag(5, 4, 2025));
  EXPECT_EQ(AbgleichDatum(-2), Tag(5, 4, 2025));
  EXPECT_EQ(AbgleichDatum(-3), 0.0) << "not listed";
}

TEST_F(CliAbgleich, AnUnknownOrUnlistedAccountOrAReadOnlyBookFailsWithTheBookUnchanged) {
  const std::string vorher = Bytes("b.qlx");
  // The account name is matched case-insensitively ("bank" worked above), so "NIX" fails only
  // because no such account exists. BANK fails here only because --anzeige anlage does not list
  // it.
  for (const char* falsch : {"--bestaetigen NIX", "--anzeige anlage --bestaetigen BANK"}) {
    const Lauf l = Abgleich(falsch);
    EXPECT_EQ(l.rc, 1) << falsch;
    EXPECT_NE(l.err.find("steht nicht in der Liste"), std::string::npos) << l.err;
  }
  // The file is unchanged byte for byte, so a failed run wrote nothing.
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  // The book is saved again with a write-protection password. It still loads, but the command must
  // refuse to save it.
  b.stammdaten.schreibschutzKennwort = "abc";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  const std::string geschuetzt = Bytes("b.qlx");
  const Lauf l = Abgleich("--bestaetigen alle");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("schreibgeschützt"), std::string::npos) << l.err;
  EXPECT_EQ(Bytes("b.qlx"), geschuetzt);
}

}  // namespace
}  // namespace tessavo
