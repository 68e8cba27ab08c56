// tessavo-cli journal: the booking list's rows for a selection.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Tests tessavo-cli journal on three January 2025 records from Bank, built directly as
// TBuchungObject data with brutto and netto equal. It checks the JSON rows and their order for an
// account and a sort, a category selection, rejected options, and the status line when an amount
// cannot be read.
TEST_F(Cli, JournalPrintsTheRowsOfASelection) {
  Buch b;
  NeuesBuch(b, false);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& kasse = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Kasse", 0, b.uhr.Heute()));
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  struct Satz {
    std::int32_t nummer;
    int tag;
    std::int32_t konto2;
    std::int32_t art;
    const char* brutto;
  };
  // Booking 1 on the 5th, transfer 2 on the 3rd and booking 10001 on the 4th.
  for (const Satz& x : {Satz{1, 5, miete.daten.id, kAusgabe, "50"}, Satz{2, 3, kasse.daten.id, kUmbuchung, "200"},
                        Satz{10001, 4, miete.daten.id, kAusgabe, "7,5"}}) {
    auto o = std::make_unique<TBuchungObject>();
    o->daten.nummer = x.nummer;
    o->daten.datum = *DatumAusTMJ(x.tag, 1, 2025);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = x.konto2;
    o->daten.buchungsart = x.art;
    o->daten.brutto = o->daten.netto = x.brutto;
    b.buchungen.Append(o->daten);
  }
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  // Lowercase bank finds BANK, and datum:ab sorts newest first: the 5th, the 4th, then the 3rd.
  Lauf alle = Starte("journal '" + Pfad("b.qlx") + "' --konto bank --sort datum:ab --format json");
  ASSERT_EQ(alle.rc, 0) << alle.err;
  auto j = nlohmann::json::parse(alle.out);
  ASSERT_EQ(j.size(), 3u) << "booking 10001 is listed too";
  // Numbers are padded to four digits, while 10001 keeps its five.
  EXPECT_EQ(j[0]["nr"], "0001");
  EXPECT_EQ(j[1]["nr"], "10001");
  EXPECT_EQ(j[2]["nr"], "0002");
  // The expense shows as negative, with trailing spaces kept in the string.
  EXPECT_EQ(j[0]["brutto"], "-50,00   ");
  EXPECT_EQ(j[0].size(), 14u);
  // With JSON the count goes to stderr; the text output below prints it on stdout.
  EXPECT_EQ(alle.err, "3 von 3\n");

  // 5103 selects only the transfer, whose counter account is Kasse.
  Lauf umbuchungen = Starte("journal '" + Pfad("b.qlx") + "' --rubrik 5103");
  ASSERT_EQ(umbuchungen.rc, 0) << umbuchungen.err;
  EXPECT_NE(umbuchungen.out.find("1 von 3\n"), std::string::npos) << umbuchungen.out;
  EXPECT_NE(umbuchungen.out.find("Kasse"), std::string::npos);

  EXPECT_EQ(Starte("journal '" + Pfad("b.qlx") + "' --konto MIETE").rc, 2) << "a category is no money account";
  EXPECT_EQ(Starte("journal '" + Pfad("b.qlx") + "' --sort betrag").rc, 2);

  b.buchungen.Aendern(1, [&](buchungstyp& x) { x.brutto = "2OO"; });  // a damaged amount shows as 0, and the status says so
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  // With --format csv the status line also goes to stderr, and the run still succeeds.
  Lauf beschaedigt = Starte("journal '" + Pfad("b.qlx") + "' --format csv");
  ASSERT_EQ(beschaedigt.rc, 0) << beschaedigt.err;
  EXPECT_EQ(beschaedigt.err, "3 von 3, 1 mit unlesbarem Betrag (als 0 gezeigt)\n");
}

}  // namespace
}  // namespace tessavo
