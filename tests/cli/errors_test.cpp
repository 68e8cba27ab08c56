// tessavo-cli's exit codes: 1 for a failed command (its output too), 2 for a usage error.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "cli_runner.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// Checks tessavo-cli's exit codes and messages. Failed commands exit with 1 and name what failed,
// and usage errors exit with 2. Rejected options leave the book and any output file untouched. The
// tests run the CLI through Starte or StarteOhnePlatz and compare rc, stderr and stdout. The last
// test separates report commands, which fail when their output cannot be written, from commands
// that save a book, which succeed once the book is saved.
TEST_F(Cli, ErrorsNameTheFileAndUsageErrorsExitWith2) {
  struct Fall {
    std::string argumente;
    int rc;
    std::string meldung;
  };
  // A file that is no book at all, next to a valid book cut to half its bytes below.
  std::ofstream(Pfad("kaputt.qlx")) << "kein Buch";
  {
    Buch b;
    NeuesBuch(b, false);
    std::string bytes;
    ASSERT_TRUE(test::Gelungen(BuchZuBytes(b, bytes)));
    // Half the bytes of a new book, so reading stops partway through; info then names the section
    // where it failed.
    std::ofstream(Pfad("halb.qlx"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  // An empty meldung matches any stderr, because find of an empty string always succeeds, so those
  // cases check only the exit code.
  const Fall faelle[] = {
      {"info '" + Pfad("fehlt.qlx") + "'", 1, "fehlt.qlx"},
      {"dump '" + Pfad("kaputt.qlx") + "'", 1, "kaputt.qlx"},
      {"info '" + Pfad("halb.qlx") + "'", 1, "Abschnitt"},
      {"resave '" + Pfad("halb.qlx") + "' '" + Pfad("neu.qlx") + "'", 1, "halb.qlx"},
      {"new '" + Pfad("gibtsnicht/neu.qlx") + "'", 1, "neu.qlx"},
      {"", 2, ""},
      {"unbekannt", 2, "tessavo-cli: „unbekannt“ ist kein Befehl von tessavo-cli"},
      {"info", 2, ""},
      {"resave '" + Pfad("a.qlx") + "'", 2, ""},
  };
  for (const auto& f : faelle) {
    Lauf l = Starte(f.argumente);
    EXPECT_EQ(l.rc, f.rc) << f.argumente << "\n" << l.err;
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << f.argumente << "\n" << l.err;
  }
  // The resave from the truncated book wrote no target file.
  EXPECT_FALSE(fs::exists(Pfad("neu.qlx")));
}

// An empty value would quietly stand for the option's default; an option that does nothing
// with the others given would be ignored. Both are refused before anything is read or written.
TEST_F(Cli, AnEmptyOptionValueOrAnOptionWithoutEffectIsAUsageError) {
  Buch b;
  NeuesBuch(b, true);
  b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute())).daten.abk = "BANK";
  b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute())).daten.abk = "ERL";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  // A snapshot of the book's bytes, compared at the end to show that no rejected command wrote to
  // it.
  const std::string vorher = Bytes("b.qlx");
  const std::string buch = " '" + Pfad("b.qlx") + "'";
  const std::string pdf = " --pdf '" + Pfad("g.pdf") + "'";
  // buchen with its four required options and `ohneWert` given as ''.
  auto buchen = [&](const std::string& ohneWert) {
    std::string zeile = "buchen" + buch;
    for (const char* option : {"--datum 15.03.2026", "--konto BANK", "--gegen ERL", "--betrag 10"})
      if (std::string(option).rfind(ohneWert + " ", 0) != 0) zeile += std::string(" ") + option;
    return zeile + " " + ohneWert + " ''";
  };
  // The exact stderr line for an empty value. Positional arguments are named BOOK, IN and OUT.
  auto leer = [](const std::string& name) { return "tessavo-cli: " + name + " darf nicht leer sein.\n"; };
  struct Fall {
    std::string argumente, meldung;
  };
  const Fall faelle[] = {
      {"--heute '' info" + buch, leer("--heute")},
      {"new ''", leer("OUT")},
      {"info ''", leer("BOOK")},
      {"dump ''", leer("BOOK")},
      {"resave ''" + buch, leer("IN")},
      {"resave" + buch + " ''", leer("OUT")},
      {"konten ''", leer("BOOK")},
      {"perioden ''", leer("BOOK")},
      {"perioden" + buch + " --datum ''", leer("--datum")},
      {buchen("--datum"), leer("--datum")},
      {buchen("--konto"), leer("--konto")},
      {buchen("--gegen"), leer("--gegen")},
      {buchen("--betrag"), leer("--betrag")},
      {buchen("--mwst"), leer("--mwst")},
      {buchen("--steuer"), leer("--steuer")},
      {buchen("--text"), leer("--text")},
      {buchen("--beleg"), leer("--beleg")},
      {buchen("--bemerkung"), leer("--bemerkung")},
      {buchen("--kostenstelle"), leer("--kostenstelle")},
      {"journal ''", leer("BOOK")},
      {"journal" + buch + " --konto ''", leer("--konto")},
      {"journal" + buch + " --rubrik ''", leer("--rubrik")},
      {"journal" + buch + " --zeitraum ''", leer("--zeitraum")},
      {"journal" + buch + " --sort ''", leer("--sort")},
      {"journal" + buch + " --format ''", leer("--format")},
      {"salden ''", leer("BOOK")},
      {"salden" + buch + " --datum ''", leer("--datum")},
      {"salden" + buch + " --format ''", leer("--format")},
      {"gvr ''", leer("BOOK")},
      {"gvr" + buch + " --von ''", leer("--von")},
      {"gvr" + buch + " --bis ''", leer("--bis")},
      {"gvr" + buch + " --format ''", leer("--format")},
      {"gvr" + buch + " --pdf ''", leer("--pdf")},
      {"gvr" + buch + pdf + " --ansicht ''", leer("--ansicht")},
      {"gvr" + buch + " --ansicht konten", "tessavo-cli: --ansicht gilt nur mit --pdf.\n"},
      {"gvr" + buch + pdf + " --format csv", "tessavo-cli: --format gilt nicht mit --pdf.\n"},
  };
  // Every case must fail with exit code 2, exactly that message and empty stdout.
  for (const Fall& f : faelle) {
    Lauf l = Starte(f.argumente);
    EXPECT_EQ(l.rc, 2) << f.argumente;
    EXPECT_EQ(l.err, f.meldung) << f.argumente;
    EXPECT_EQ(l.out, "") << f.argumente;
  }
  // None of the rejected commands changed the book or created the PDF.
  EXPECT_EQ(Bytes("b.qlx"), vorher);
  EXPECT_FALSE(fs::exists(Pfad("g.pdf")));
}

// A report that cannot write its output has failed. A command that saves a book has done its
// work once the book is saved, and exit code 1 would claim the book unchanged.
TEST_F(Cli, OutputThatCannotBeWrittenFailsAReportButNotASavedBook) {
  Buch b;
  NeuesBuch(b, false);
  b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute())).daten.abk = "BANK";
  b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute())).daten.abk = "ERL";
  std::string fehler;
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  const std::string buch = " '" + Pfad("b.qlx") + "'";
  // Report commands, including --help and voreinstellungen without --setze. Each must exit with 1
  // and report the unwritten output when run through StarteOhnePlatz.
  const std::vector<std::string> berichte = {
      "info", "dump", "konten --json", "perioden", "journal --format csv", "salden --format json", "gvr",
      "gvr --pdf '" + Pfad("g.pdf") + "'", "--help", "gvr --help", "voreinstellungen"};
  for (const std::string& bericht : berichte) {
    Lauf l = StarteOhnePlatz(bericht + buch);
    EXPECT_EQ(l.rc, 1) << bericht;
    EXPECT_NE(l.err.find("tessavo-cli: Ausgabe konnte nicht geschrieben werden.\n"), std::string::npos) << bericht;
  }
  // Commands that save a book. Each must exit with 0 and write nothing to stderr when run the same
  // way.
  const std::vector<std::string> speichern = {
      "new '" + Pfad("neu.qlx") + "'", "resave" + buch + " '" + Pfad("kopie.qlx") + "'",
      "buchen" + buch + " --datum 15.03.2026 --konto BANK --gegen ERL --betrag 10 --ja",
      "voreinstellungen" + buch + " --setze waehrung=CHF"};
  for (const std::string& befehl : speichern) {
    Lauf l = StarteOhnePlatz(befehl);
    EXPECT_EQ(l.rc, 0) << befehl << "\n" << l.err;
    EXPECT_EQ(l.err, "") << befehl;
  }
  EXPECT_TRUE(fs::exists(Pfad("neu.qlx")));
  EXPECT_TRUE(fs::exists(Pfad("kopie.qlx")));
  // Reloading shows that the buchen and voreinstellungen saves took effect: one booking and the
  // currency CHF.
  ASSERT_EQ(Load(b, Pfad("b.qlx")).code, kGeladen);
  EXPECT_EQ(b.buchungen.Count(), 1);
  EXPECT_EQ(b.stammdaten.waehrung, "CHF");
}

}  // namespace
}  // namespace tessavo
