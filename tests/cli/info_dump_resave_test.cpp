// tessavo-cli info, dump and resave.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// Tests tessavo-cli info, dump and resave on books built in code and written with Save. Info and
// dump read a book and print its counts or every field. Resave reads one book and writes it to
// another path, and it refuses when the book's own write protection or the target file's mode
// forbids the write.
TEST_F(Cli, InfoCountsTheRecords) {
  Buch b;
  NeuesBuch(b, true);
  b.stammdaten.bezeichnung = "Geschäftsjahr 2025";
  // Three new records in the booking collection.
  for (int i = 0; i < 3; ++i) b.buchungen.Append(NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen)->daten);
  b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  Lauf l = Starte("info '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  // Konten 5 is the four accounts a new book brings, as the dump test counts, plus Bank. The
  // padding between label and count is part of the match.
  for (const char* zeile : {"Geschäftsjahr 2025", "Mehrwertsteuer:   ja", "  Konten                5",
                            "    Geldkonten          1", "  Buchungen             3", "  Textbausteine         7"})
    EXPECT_NE(l.out.find(zeile), std::string::npos) << zeile << "\n" << l.out;
}

TEST_F(Cli, DumpIsJsonWithEveryField) {
  Buch b;
  NeuesBuch(b, true);
  b.stammdaten.schreibschutzKennwort = "xyz";
  auto f = NeuerBuchungsDatensatz(b, BuchungsSammlung::Filter);
  // A filter with two account ids and December, index 11 of monate, selected.
  f->daten.kontenListe = {"-12", "5001"};
  f->daten.monate[11] = true;
  b.filter.Append(f->daten);
  auto buchung = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
  // A day number, which dump prints as 29.02.2024.
  buchung->daten.datum = 45351;
  buchung->daten.brutto = "119,00";
  buchung->daten.mwstSatz = 19;
  buchung->daten.buchungstext = "Büromaterial €";
  b.buchungen.Append(buchung->daten);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  Lauf l = Starte("dump '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["kopf"]["kennung"], "QLX V 1.8");
  EXPECT_EQ(j["konten"].size(), 4u);
  // The 26 print settings of a new book.
  EXPECT_EQ(j["druckEinstellungen"].size(), 26u);
  const auto& bu = j["buchungen"][0];
  EXPECT_EQ(bu["nummer"], 1);
  EXPECT_EQ(bu["datum"], "29.02.2024");
  EXPECT_EQ(bu["brutto"], "119,00");
  // The VAT rate is a number in the JSON, while brutto stays the stored string.
  EXPECT_EQ(bu["mwstSatz"], 19.0);
  EXPECT_EQ(bu["buchungstext"], "Büromaterial €");
  EXPECT_EQ(bu.size(), 40u) << "every field; monate is one array of 12";
  EXPECT_EQ(j["filter"][0]["kontenListe"], nlohmann::json({"-12", "5001"}));
  EXPECT_EQ(j["filter"][0]["monate"].size(), 12u);
  EXPECT_EQ(j["filter"][0]["monate"][11], true);
  // A password that is set is printed only as (gesetzt); the unset one stays empty.
  EXPECT_EQ(j["stammdaten"]["schreibschutzKennwort"], "(gesetzt)") << "passwords are never shown";
  EXPECT_EQ(j["stammdaten"]["kennwort"], "");
}

TEST_F(Cli, ResaveWritesTheSameBookUnderANewName) {
  ASSERT_EQ(Starte("new '" + Pfad("a.qlx") + "'").rc, 0);
  ASSERT_EQ(Starte("resave '" + Pfad("a.qlx") + "' '" + Pfad("b.qlx") + "'").rc, 0);
  ASSERT_EQ(Starte("resave '" + Pfad("b.qlx") + "' '" + Pfad("c.qlx") + "'").rc, 0);
  // b and c are compared, not a and b: resaving an already resaved book must give identical bytes.
  EXPECT_EQ(Bytes("b.qlx"), Bytes("c.qlx"));
}

TEST_F(Cli, ReadOnlyBookIsNotSavedOverItself) {
  Buch b;
  NeuesBuch(b, false);
  // A book-level write protection. Saving onto the book's own path is refused, but a new path is
  // allowed.
  b.stammdaten.schreibschutzKennwort = "abc";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("s.qlx"))));
  Lauf l = Starte("resave '" + Pfad("s.qlx") + "' '" + Pfad("s.qlx") + "'");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("schreibgeschützt"), std::string::npos) << l.err;
  EXPECT_EQ(Starte("resave '" + Pfad("s.qlx") + "' '" + Pfad("t.qlx") + "'").rc, 0);
}

// A file the file system write-protects (mode 0444) is never replaced, whether it is another
// book or the one read; the mode bits decide, so this holds for root too.
TEST_F(Cli, WriteProtectedTargetFileIsKept) {
  ASSERT_EQ(Starte("new '" + Pfad("a.qlx") + "'").rc, 0);
  ASSERT_EQ(Starte("new --ohne-mwst '" + Pfad("ziel.qlx") + "'").rc, 0);
  // Once for another book and once for the source itself.
  for (const char* ziel : {"ziel.qlx", "a.qlx"}) {
    // Mode 0444.
    fs::permissions(Pfad(ziel), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string vorher = Bytes(ziel);
    Lauf l = Starte("resave '" + Pfad("a.qlx") + "' '" + Pfad(ziel) + "'");
    EXPECT_EQ(l.rc, 1) << ziel;
    EXPECT_NE(l.err.find("Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen."), std::string::npos)
        << ziel << "\n" << l.err;
    EXPECT_EQ(l.out, "") << ziel;
    EXPECT_TRUE(Bytes(ziel) == vorher) << ziel;
    // The mode bits stay as they were set.
    EXPECT_EQ(fs::status(Pfad(ziel)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
        << ziel;
  }
}

}  // namespace
}  // namespace tessavo
