// tessavo-cli konten and perioden: the chart of accounts and the period list.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Bookings in January and March 2004 span the listed months, newest first. February is listed
// although it has no booking. The first quarter is listed only while quarters are enabled.
TEST_F(Cli, PeriodsFollowTheBookingsTheDateAndTheQuarterSetting) {
  Buch b;
  NeuesBuch(b, false);
  for (int monat : {1, 3}) {
    // Each booking starts from the book's new-record defaults; only the date is changed before it
    // is appended.
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(10, monat, 2004);
    b.buchungen.Append(o->daten);
  }
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  Lauf mit = Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.02.2004");
  ASSERT_EQ(mit.rc, 0) << mit.err;
  EXPECT_EQ(mit.out, "Gesamter Zeitraum\nJahr 2004\n1.Quartal\nMärz 2004\nFebruar 2004\nJanuar 2004\n");
  // A date with a one-digit month, 15.2.2004, is accepted like 15.02.2004.
  Lauf ohne = Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.2.2004 --ohne-quartale");
  EXPECT_EQ(ohne.out, "Gesamter Zeitraum\nJahr 2004\nMärz 2004\nFebruar 2004\nJanuar 2004\n");

  // An ini with Quartale=0 and CRLF line ends has the same effect as --ohne-quartale. This write
  // expects the config directory to exist already.
  std::ofstream(Pfad("config/tessavo.ini")) << "[Einstellungen]\r\nQuartale=0\r\n";
  EXPECT_EQ(Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.02.2004").out, ohne.out);

  // An impossible date is a usage error (rc 2), and the message names the date.
  Lauf falsch = Starte("perioden '" + Pfad("b.qlx") + "' --datum 30.02.2004");
  EXPECT_EQ(falsch.rc, 2);
  EXPECT_NE(falsch.err.find("30.02.2004"), std::string::npos);
}

// The global --heute, placed before the command name, must give the same output as the command's
// own --datum.
TEST_F(Cli, TodayIsTheDayOfHeuteForEveryCommand) {
  Buch b;
  NeuesBuch(b, false);
  auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
  o->daten.datum = *DatumAusTMJ(10, 1, 2004);
  b.buchungen.Append(o->daten);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  Lauf perioden = Starte("--heute 15.02.2004 perioden '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(perioden.rc, 0) << perioden.err;
  EXPECT_EQ(perioden.out, Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.02.2004").out);

  // A new book's categories were last reconciled the day before today.
  ASSERT_EQ(Starte("--heute 01.03.2004 new '" + Pfad("n.qlx") + "'").rc, 0);
  const auto dump = nlohmann::json::parse(Starte("dump '" + Pfad("n.qlx") + "'").out);
  ASSERT_FALSE(dump["konten"].empty());
  // Worked case: today 01.03.2004 gives 29.02.2004, because 2004 is a leap year.
  for (const auto& k : dump["konten"]) EXPECT_EQ(k["abgleichDatum"], "29.02.2004");

  // An invalid --heute is a usage error in the same way as an invalid --datum.
  Lauf falsch = Starte("--heute 30.02.2004 perioden '" + Pfad("b.qlx") + "'");
  EXPECT_EQ(falsch.rc, 2);
  EXPECT_NE(falsch.err.find("30.02.2004"), std::string::npos);
}

// Three categories are created, with Porto placed under Büro. The expense root is renamed to
// "Kosten", so it appears as the first element of Porto's path.
TEST_F(Cli, ChartOfAccountsWithPathsAndUsage) {
  Buch b;
  NeuesBuch(b, false);
  b.stammdaten.bezeichnungAusgabe = "Kosten";
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& buero = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Büro", 0, b.uhr.Heute()));
  auto& porto = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Porto", buero.daten.id, b.uhr.Heute()));
  porto.daten.abk = "PO";
  // Four records each use Bank and Porto: two bookings, one template and one recurring booking.
  // Porto's usage is therefore 4 in total.
  for (BuchungsSammlung welche : {BuchungsSammlung::Buchungen, BuchungsSammlung::Buchungen,
                                  BuchungsSammlung::Vorlagen, BuchungsSammlung::RgmBuchungen}) {
    auto o = NeuerBuchungsDatensatz(b, welche);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = porto.daten.id;
    SammlungVon(b, welche).Append(o->daten);
  }
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  Lauf l = Starte("konten --json '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  // Categories come out in the order they were appended, so index 2 is Porto.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[2]["id"], porto.daten.id);
  EXPECT_EQ(j[2]["art"], 2);
  EXPECT_EQ(j[2]["oberId"], buero.daten.id);
  EXPECT_EQ(j[2]["abk"], "PO");
  EXPECT_EQ(j[2]["pfad"], "Kosten \\ Büro  \\  Porto");
  EXPECT_EQ(j[2]["verwendung"],
            nlohmann::json({{"gesamt", 4}, {"buchungen", 2}, {"vorlagen", 1}, {"terminbuchungen", 0}, {"rgmbuchungen", 1}}));
  // Büro is used only through its sub-category, and its own count stays 0, so usage is not summed
  // up to the parent.
  EXPECT_EQ(j[1]["verwendung"]["gesamt"], 0);

  Lauf text = Starte("konten '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(text.rc, 0);
  // In text form the path of a money account starts at "Geldkonto", and the usage appears as the
  // total followed by the split in brackets.
  EXPECT_NE(text.out.find("Geldkonto \\ Bank"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("4 (2 Buchungen, 0 Terminbuchungen, 1 regelm. Buchungen, 1 Vorlagen)"), std::string::npos)
      << text.out;
}

}  // namespace
}  // namespace tessavo
