// tessavo-cli new: books with and without VAT, with the sample chart of accounts.

#include <gtest/gtest.h>

#include <map>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// A new book with VAT gets four categories and one without VAT gets none. Creating over an
// existing file is refused unless --ueberschreiben is given.
TEST_F(Cli, NewBooksWithAndWithoutVat) {
  Lauf mit = Starte("new '" + Pfad("mit.qlx") + "'");
  ASSERT_EQ(mit.rc, 0) << mit.err;
  Lauf ohne = Starte("new --ohne-mwst '" + Pfad("ohne.qlx") + "'");
  ASSERT_EQ(ohne.rc, 0) << ohne.err;

  Buch b;
  ASSERT_EQ(Load(b, Pfad("mit.qlx")).code, kGeladen);
  EXPECT_TRUE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.konten.Count(), 4);
  ASSERT_EQ(Load(b, Pfad("ohne.qlx")).code, kGeladen);
  EXPECT_FALSE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.konten.Count(), 0);

  // The bytes prove that the refused second `new` left the file untouched.
  const std::string vorher = Bytes("mit.qlx");
  Lauf nochmal = Starte("new --ohne-mwst '" + Pfad("mit.qlx") + "'");
  EXPECT_EQ(nochmal.rc, 1);
  EXPECT_NE(nochmal.err.find("mit.qlx"), std::string::npos) << nochmal.err;
  EXPECT_EQ(Bytes("mit.qlx"), vorher);
  EXPECT_EQ(Starte("new --ohne-mwst --ueberschreiben '" + Pfad("mit.qlx") + "'").rc, 0);
  EXPECT_NE(Bytes("mit.qlx"), vorher);
}

// The shipped sample charts give sound books: every abbreviation unique, parents before their
// sub-categories, a cash box and a bank account, and in a VAT book the VAT links on its system
// categories; a booking on the chart is saved and read back.
TEST_F(Cli, NewBookWithTheSampleChart) {
  // Both kinds of book are checked against the same rules, plus VAT-only checks for the VAT book.
  for (bool mwst : {true, false}) {
    const std::string buch = Pfad(mwst ? "mit.qlx" : "ohne.qlx");
    Lauf neu = Starte(std::string("new --beispielkontenrahmen ") + (mwst ? "" : "--ohne-mwst ") + "'" + buch + "'");
    ASSERT_EQ(neu.rc, 0) << neu.err;
    Buch b;
    ASSERT_EQ(Load(b, buch).code, kGeladen);
    ASSERT_GT(b.konten.Count(), 20);
    // Keys are upper-cased, so two abbreviations that differ only in case still count as
    // duplicates.
    std::map<std::string, const kontotyp*> nachAbk;
    int rubriken[3] = {}, system = 0;
    for (int i = 0; i < b.konten.Count(); ++i) {
      const kontotyp& k = b.konten[i].daten;
      std::string abk;
      // The cast to unsigned char keeps bytes above 127 valid for std::toupper.
      for (char c : k.abk) abk += char(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(nachAbk.emplace(abk, &k).second) << "duplicate " << k.abk;
      if (k.oberId != 0) {
        // A parent must come earlier in the list than its sub-category and must be of the same
        // kind.
        const int eltern = b.konten.IndexOf(k.oberId);
        EXPECT_TRUE(eltern >= 0 && eltern < i) << k.name;
        EXPECT_EQ(b.konten[eltern].daten.art, k.art) << k.name;
      }
      // Only income and expense categories are counted, indexed by their kind.
      if (k.art == kArtEinnahme || k.art == kArtAusgabe) ++rubriken[k.art];
      system += k.systemKonto;
    }
    // Four system categories with VAT, none without.
    EXPECT_EQ(system, mwst ? 4 : 0);
    EXPECT_GT(rubriken[kArtEinnahme], 4);
    EXPECT_GT(rubriken[kArtAusgabe], 15);
    ASSERT_TRUE(nachAbk.count("KASSE") && nachAbk.count("BANK") && nachAbk.count("BEITR"));
    EXPECT_EQ(nachAbk["KASSE"]->art, kArtGeldkonto);
    EXPECT_EQ(nachAbk["BANK"]->art, kArtGeldkonto);
    if (mwst) {
      EXPECT_EQ(nachAbk["ERL19"]->mwstVorgabe, "19,0");
      EXPECT_EQ(nachAbk["ERL7"]->mwstVorgabe, "7,0");
      EXPECT_EQ(b.stammdaten.mwstRubrik, nachAbk["MWST"]->id);
      EXPECT_EQ(b.stammdaten.vorsteuerRubrik, nachAbk["VORST"]->id);
    }

    const std::int32_t beitraege = nachAbk["BEITR"]->id;
    // The booking names its categories by abbreviation. After reloading, the counter category must
    // be the one found as BEITR.
    Lauf buchen = Starte("buchen '" + buch + "' --datum 15.02.2025 --konto KASSE --gegen BEITR --betrag 120,00 "
                         "--text Mitgliedsbeitrag --ja");
    ASSERT_EQ(buchen.rc, 0) << buchen.err;
    ASSERT_EQ(Load(b, buch).code, kGeladen);
    ASSERT_EQ(b.buchungen.Count(), 1);
    EXPECT_EQ(b.buchungen.Lesen(0).konto2, beitraege);
  }

  ::setenv("TESSAVO_DATA_DIR", dir_.c_str(), 1);
  // TESSAVO_DATA_DIR points at the test directory, which holds no chart file. The child process
  // inherits the variable, fails with rc 1 naming the chart file, and creates no book.
  Lauf fehlt = Starte("new --beispielkontenrahmen '" + Pfad("x.qlx") + "'");
  ::unsetenv("TESSAVO_DATA_DIR");
  EXPECT_EQ(fehlt.rc, 1);
  EXPECT_NE(fehlt.err.find("ktorahmenm.qls"), std::string::npos) << fehlt.err;
  EXPECT_FALSE(fs::exists(Pfad("x.qlx")));
}

}  // namespace
}  // namespace tessavo
