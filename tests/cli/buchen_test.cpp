// tessavo-cli buchen: one booking through the booking editor's checks and questions.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// One saved book goes through three runs in order: without --ja the tool stops at its confirmation
// question, an impossible date is refused even with --ja, and only the valid confirmed call writes
// a booking.
TEST_F(Cli, BookingGoesThroughTheEditorsChecksAndQuestions) {
  Buch b;
  NeuesBuch(b, true);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  erloese.daten.abk = "ERL";
  erloese.daten.mwstVorgabe = "19,0";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  const std::string vorher = Bytes("b.qlx");
  // The account is given as lower-case "ban", yet the check on konto1 below requires it to resolve
  // to the account abbreviated BANK.
  const std::string buchen = "buchen '" + Pfad("b.qlx") + "' --konto ban --gegen ERL --text Rechnung ";

  Lauf ohneJa = Starte(buchen + "--datum 15.03.2026 --betrag 100");
  EXPECT_EQ(ohneJa.rc, 1);
  EXPECT_NE(ohneJa.err.find("Soll Buchung mit diesen Werten vorgenommen werden?"), std::string::npos) << ohneJa.err;
  // Comparing the whole file with the bytes saved before shows that a refused run leaves the book
  // untouched.
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  Lauf falsch = Starte(buchen + "--datum 31.02.2026 --betrag 100 --ja");
  EXPECT_EQ(falsch.rc, 1);
  EXPECT_NE(falsch.err.find("Buchungsdatum ist ungültig!"), std::string::npos) << falsch.err;
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  Lauf ok = Starte(buchen + "--datum 15.03.2026 --betrag 100 --ja");
  ASSERT_EQ(ok.rc, 0) << ok.err;
  // 100 gross at the 19,0 default of ERL gives 100 / 1,19 = 84,03 net, which leaves 100 - 84,03 =
  // 15,97 VAT.
  EXPECT_EQ(ok.out, "Buchung 1: brutto 100,00, netto 84,03, MwSt 15,97\n");
  Buch g;
  ASSERT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
  ASSERT_EQ(g.buchungen.Count(), 1);
  const buchungstyp neu = g.buchungen.Lesen(0);
  EXPECT_EQ(neu.konto1, bank.daten.id);
  EXPECT_EQ(neu.konto2, erloese.daten.id);
  EXPECT_EQ(neu.buchungsart, kEinnahme);
  EXPECT_EQ(neu.netto, "84,03");
  EXPECT_EQ(neu.mwstSatz, 19.0L);
  EXPECT_EQ(neu.buchungstext, "Rechnung");
  EXPECT_EQ(neu.datum, *DatumAusTMJ(15, 3, 2026));
}

}  // namespace
}  // namespace tessavo
