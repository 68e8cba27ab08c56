// tessavo-cli abschluss: the continuation saved as a new book, the old one untouched, and the
// choices the year-end dialog would not allow refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// The old book has VAT enabled and is named "Verein 2025". Bank opens at 1000. One booking on
// 03.02.2025 is 119 gross / 100 net, and its RgmKennung begins with the "K523" of the recurring
// booking "Beitrag", which runs from 01.01.2025.
class CliAbschluss : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    Buch b;
    NeuesBuch(b, true);
    b.stammdaten.bezeichnung = "Verein 2025";
    test::BuchBauer bau(b);
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Buchung().Datum(Tag(3, 2, 2025)).Einnahme().Konto1(-1).Konto2(-10).Brutto("119,00").Netto("100,00")
        .MwstSatz(19).RgmKennung("K523010225");
    bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Name("Beitrag").Datum(Tag(1, 1, 2025)).Zyklus(0)
        .Ende(0).RgmKennung("K523").Einnahme().Konto1(-1).Konto2(-10).Betrag("119,00");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("alt.qlx"))));
  }
  // --heute fixes today's date at 15.01.2026, so the output does not depend on the day the test
  // runs. The target defaults to neu.qlx in the test folder.
  Lauf Abschluss(const std::string& optionen, const std::string& neu = "neu.qlx") {
    return Starte("--heute 15.01.2026 abschluss '" + Pfad("alt.qlx") + "' '" + Pfad(neu) + "' " + optionen);
  }
};

TEST_F(CliAbschluss, AllSavedAsANewBookAndTheOldOneStays) {
  const std::string alt = Bytes("alt.qlx");
  Lauf l = Abschluss("");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(Bytes("alt.qlx"), alt);
  // Counts, the opening balance and the next due date: February was executed.
  auto zeile = [](std::string name, const std::string& wert) { return name.append(22 - name.size(), ' ') + wert; };
  // 1.119,00 is the new opening balance: 1000 + gross 119. 01.03.2025 is the recurring booking's
  // next due date.
  for (const std::string& z : {zeile("Buchungen", "0"), zeile("RgmBuchungen", "1"), zeile("  Einnahme-Rubriken", "3"),
                               std::string("1.119,00\n"), std::string("Beitrag  01.03.2025\n")})
    EXPECT_NE(l.out.find(z), std::string::npos) << z << "\n" << l.out;

  Buch b;
  ASSERT_EQ(Load(b, Pfad("neu.qlx")).code, kGeladen);
  EXPECT_TRUE(b.buchungen.Empty());
  EXPECT_EQ(b.stammdaten.bezeichnung, "Verein 2025");
  // The closing balance carries over as the opening balance, while the bookings themselves do not.
  EXPECT_DOUBLE_EQ(b.konten.Find(-1)->daten.anfangsstand, 1119);
  // reserveText2 of the recurring booking holds the next due date that the summary printed.
  EXPECT_EQ(b.rgmBuchungen[0].reserveText2(), "01.03.2025");
}

TEST_F(CliAbschluss, NoneMakesAnEmptyBookWithTheSameVatSetting) {
  Lauf l = Abschluss("--uebernahme keine");
  ASSERT_EQ(l.rc, 0) << l.err;
  Buch b, leer;
  ASSERT_EQ(Load(b, Pfad("neu.qlx")).code, kGeladen);
  // The reference book comes from the same NeuesBuch call, so "keine" must equal a fresh VAT book
  // in name, account count and VAT-rate count.
  NeuesBuch(leer, true);
  EXPECT_TRUE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.stammdaten.bezeichnung, leer.stammdaten.bezeichnung);
  EXPECT_EQ(b.konten.Count(), leer.konten.Count());
  EXPECT_EQ(b.mwstSaetze.Count(), leer.mwstSaetze.Count());
  EXPECT_TRUE(b.rgmBuchungen.Empty());
}

// Without rubriken, category -10 is not carried over. The VAT and input-tax category links must
// still point at existing categories with the expected names.
TEST_F(CliAbschluss, ASelectionWithoutCategoriesMendsTheVatLinks) {
  Lauf l = Abschluss("--uebernahme stammdaten,konten,anfangsstaende");
  ASSERT_EQ(l.rc, 0) << l.err;
  Buch b;
  ASSERT_EQ(Load(b, Pfad("neu.qlx")).code, kGeladen);
  EXPECT_EQ(b.konten.Find(-10), nullptr);
  ASSERT_NE(b.konten.Find(b.stammdaten.mwstRubrik), nullptr);
  EXPECT_EQ(b.konten.Find(b.stammdaten.mwstRubrik)->daten.name, "Mehrwertsteuer");
  ASSERT_NE(b.konten.Find(b.stammdaten.vorsteuerRubrik), nullptr);
  EXPECT_EQ(b.konten.Find(b.stammdaten.vorsteuerRubrik)->daten.name, "Vorsteuer");
}

TEST_F(CliAbschluss, RefusedChoicesAndTargets) {
  // The subdirectory must exist so that "unter/../alt.qlx" resolves to the old book.
  std::filesystem::create_directory(Pfad("unter"));
  const std::string alt = Bytes("alt.qlx");
  // Each refused case must exit with 2, print its message, create no neu.qlx and leave alt.qlx
  // unchanged byte for byte.
  struct Fall {
    const char* optionen;
    const char* neu;
    int rc;
    const char* meldung;
  } faelle[] = {
      {"--uebernahme vorlagen", "neu.qlx", 2, "vorlagen geht nur zusammen mit rubriken und konten."},
      {"--uebernahme rubriken,anfangsstaende", "neu.qlx", 2, "anfangsstaende geht nur zusammen mit konten."},
      {"--uebernahme alles", "neu.qlx", 2, "„alles“ ist keine Übernahme"},
      {"", "alt.qlx", 2, "Das neue Buch muss eine andere Datei sein"},
      {"", "unter/../alt.qlx", 2, "Das neue Buch muss eine andere Datei sein"},
      {"--ueberschreiben", "unter/../alt.qlx", 2, "Das neue Buch muss eine andere Datei sein"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.optionen);
    Lauf l = Abschluss(f.optionen, f.neu);
    EXPECT_EQ(l.rc, f.rc);
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << l.err;
    EXPECT_FALSE(std::filesystem::exists(Pfad("neu.qlx")));
    EXPECT_EQ(Bytes("alt.qlx"), alt);
  }
  // An existing new book is replaced only when asked to.
  ASSERT_EQ(Abschluss("").rc, 0);
  // Replacing an existing target fails with exit code 1, and the message names the option that
  // allows it.
  Lauf nochmal = Abschluss("");
  EXPECT_EQ(nochmal.rc, 1);
  EXPECT_NE(nochmal.err.find("--ueberschreiben"), std::string::npos) << nochmal.err;
  EXPECT_EQ(Abschluss("--ueberschreiben").rc, 0);
}

}  // namespace
}  // namespace tessavo
