// tessavo-cli vorlage and new --vorlage: a book saved as a template into the template
// directory of the settings, and a new book made from it.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "core/shell/buchvorlagen.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// Fixture whose helper saves a book containing every booking kind under a given name in the test
// directory.
class VorlageCli : public Cli {
 protected:
  void BuchMitBuchungen(const std::string& name) {
    Buch b;
    test::VereinMitJederBuchungsart(b, true);
    ASSERT_TRUE(Save(b, Pfad(name)));
  }
};

TEST_F(VorlageCli, SavedIntoTheConfigDirectoryThenANewBookFromIt) {
  BuchMitBuchungen("buch.qlx");
  const std::string vorher = Bytes("buch.qlx");
  Lauf v = Starte("vorlage buch.qlx --kurz Verein --lang 'Für Vereine'");
  ASSERT_EQ(v.rc, 0) << v.err;
  // Templates go to config/vorlagen below the test directory, with the short name plus ".qlt" as
  // the file name.
  const std::string datei = Pfad("config/vorlagen/Verein.qlt");
  EXPECT_EQ(v.out, "Vorlage gespeichert: " + datei + "\n");
  EXPECT_EQ(Bytes("buch.qlx"), vorher);  // the book itself is not written
  versionstyp kopf;
  ASSERT_TRUE(ReadHeader(datei, kopf));
  // The header keeps the short and long descriptions joined by "|". The new template is the last
  // entry in the list of new-book choices.
  EXPECT_EQ(kopf.vorlageInfo, "Verein|Für Vereine");
  EXPECT_EQ(NeuesBuchListe(Pfad("config/vorlagen")).back().caption, "Verein");

  // Not replaced unless asked to.
  Lauf nochmal = Starte("vorlage buch.qlx --kurz Verein --lang anders");
  // An existing template is kept, and the run exits with 1 and names the option needed to replace
  // it.
  EXPECT_EQ(nochmal.rc, 1);
  EXPECT_NE(nochmal.err.find("--ersetzen"), std::string::npos) << nochmal.err;
  ASSERT_EQ(Starte("vorlage buch.qlx --kurz Verein --lang anders --ersetzen").rc, 0);
  ASSERT_TRUE(ReadHeader(datei, kopf));
  EXPECT_EQ(kopf.vorlageInfo, "Verein|anders");

  Lauf n = Starte("new --vorlage '" + datei + "' neu.qlx");
  ASSERT_EQ(n.rc, 0) << n.err;
  Buch b;
  ASSERT_EQ(Load(b, Pfad("neu.qlx")).code, kGeladen);
  // The new book takes the short description as its title. It keeps the accounts, the VAT switch
  // and the one booking template, but has no ordinary, scheduled or RGM bookings and no template
  // header text.
  EXPECT_EQ(b.stammdaten.bezeichnung, "Verein");
  EXPECT_TRUE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.konten.Count(), 6);
  EXPECT_EQ(b.buchungen.Count(), 0);
  EXPECT_EQ(b.terminbuchungen.Count(), 0);
  EXPECT_EQ(b.rgmBuchungen.Count(), 0);
  EXPECT_EQ(b.vorlagen.Count(), 1);
  EXPECT_EQ(b.kopf.vorlageInfo, "");
}

TEST_F(VorlageCli, RefusedNamesAndTemplatesThatAreNoBook) {
  BuchMitBuchungen("buch.qlx");
  // Names with a path part, a leading dot, a backslash or nothing at all are usage errors, and no
  // directory is created. The "urz" substring matches the message whether it says "Kurz" or
  // "kurz".
  for (const char* kurz : {"'../weg'", "'.versteckt'", "'a\\b'", "''"}) {
    SCOPED_TRACE(kurz);
    Lauf l = Starte(std::string("vorlage buch.qlx --kurz ") + kurz);
    EXPECT_EQ(l.rc, 2);
    EXPECT_NE(l.err.find("urz"), std::string::npos) << l.err;  // the short description is named
  }
  EXPECT_FALSE(fs::exists(Pfad("config/vorlagen")));
  EXPECT_FALSE(fs::exists(Pfad("config/weg.qlt")));

  // A .qlt that is plain text fails with exit code 1, names the file and creates no book.
  // Combining --ohne-mwst with --vorlage is refused as a usage error.
  std::ofstream(Pfad("text.qlt")) << "keine Buchdatei\n";
  Lauf n = Starte("new --vorlage text.qlt neu.qlx");
  EXPECT_EQ(n.rc, 1);
  EXPECT_NE(n.err.find("text.qlt"), std::string::npos) << n.err;
  EXPECT_FALSE(fs::exists(Pfad("neu.qlx")));
  EXPECT_EQ(Starte("new --vorlage text.qlt --ohne-mwst neu.qlx").rc, 2);
}

TEST_F(VorlageCli, ProtectedTemplateTakesItsPasswordFromTheVariable) {
  Buch b;
  test::VereinMitJederBuchungsart(b, true);
  b.stammdaten.kennwort = *KennwortKodieren("Sesam");
  ASSERT_TRUE(Save(b, Pfad("geheim.qlt")));
  const std::string programm = "'" TESSAVO_CLI "'";

  // The password check is case-sensitive: "sesam" does not open a template protected with "Sesam".
  // With no variable and an empty stdin the run also fails, and no file is created.
  Lauf falsch = StarteProgramm("TESSAVO_KENNWORT=sesam " + programm, "new --vorlage geheim.qlt neu.qlx");
  EXPECT_EQ(falsch.rc, 1);
  EXPECT_FALSE(fs::exists(Pfad("neu.qlx")));
  Lauf ohne = StarteProgramm(programm, "new --vorlage geheim.qlt neu.qlx </dev/null");
  EXPECT_EQ(ohne.rc, 1);
  EXPECT_FALSE(fs::exists(Pfad("neu.qlx")));

  Lauf richtig = StarteProgramm("TESSAVO_KENNWORT=Sesam " + programm, "new --vorlage geheim.qlt neu.qlx");
  ASSERT_EQ(richtig.rc, 0) << richtig.err;
  Buch neu;
  LadeOptionen opt;
  // The prompt callback accepts any password, so this load only checks that the file opens and
  // what it holds.
  opt.kennwortAbfrage = [](KennwortArt, const std::string&, const std::string&) { return true; };
  ASSERT_EQ(Load(neu, Pfad("neu.qlx"), opt).code, kGeladen);
  EXPECT_EQ(neu.buchungen.Count(), 0);
  EXPECT_EQ(neu.stammdaten.kennwort, b.stammdaten.kennwort);  // the new book keeps the protection
}

}  // namespace
}  // namespace tessavo
