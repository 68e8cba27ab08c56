// Protected books in tessavo-cli: the password from TESSAVO_KENNWORT or standard input for
// every command, read-only without the write-protect password, and the command kennwort.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Fixture for password-protected books: it writes books with chosen passwords and runs the tool
// with the password in the environment, on standard input, or both.
class Kennwort : public Cli {
 protected:
  // Saves a fresh book under `name` with both passwords set. An empty string leaves that kind
  // unprotected: the book made with an empty open password opens with no password at all.
  void Buch(const char* name, const char* kennwort, const char* schreibschutz) {
    tessavo::Buch b;
    NeuesBuch(b, false);
    // The encoded result is dereferenced at once, so only passwords the encoder accepts belong
    // here.
    b.stammdaten.kennwort = *KennwortKodieren(kennwort);
    b.stammdaten.schreibschutzKennwort = *KennwortKodieren(schreibschutz);
    // A failed ASSERT inside this void helper returns only from the helper, not from the calling
    // test.
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad(name))));
  }
  // tessavo-cli with TESSAVO_KENNWORT set when `variable` is given, standard input from
  // `eingabe` when it is given.
  Lauf Mit(const char* variable, const char* eingabe, const std::string& argumente) {
    // The value is wrapped in single quotes for the shell. Null leaves the variable unset, while
    // "" sets it to empty, and the test expects that to count as no password.
    std::string vorn = variable ? std::string("TESSAVO_KENNWORT='") + variable + "' " : "";
    std::string hinten;
    if (eingabe) {
      std::string text = eingabe;
      // Every call rewrites the same file "eingabe" in the test directory. The text is passed byte
      // for byte, so a missing or extra line end or a trailing space reaches the tool unchanged.
      EXPECT_TRUE(test::Gelungen(DateiAtomarSchreiben(Pfad("eingabe"), text)));
      hinten = " <'" + Pfad("eingabe") + "'";
    }
    // The environment assignment comes before the quoted program path, and the stdin redirection
    // goes after all the arguments.
    return StarteProgramm(vorn + "'" TESSAVO_CLI "'", argumente + hinten);
  }
  // Plain substring test, used so that output checks do not depend on the surrounding layout.
  static bool Hat(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }
};

// Each case runs `info` on one book whose only password is "GeHeim".
TEST_F(Kennwort, OpenPasswordComesFromTheVariableElseStandardInput) {
  Buch("b.qlx", "GeHeim", "");
  struct Fall {
    const char* name;
    const char* variable;
    const char* eingabe;
    int rc;
    const char* fehler;
  };
  // The variable beats standard input, and a final line end is optional. Letter case counts, and a
  // space before the line end makes the password wrong. An empty variable behaves like no password
  // at all.
  const Fall faelle[] = {
      {"variable", "GeHeim", nullptr, 0, ""},
      {"variable wins over input", "GeHeim", "falsch\n", 0, ""},
      {"input line", nullptr, "GeHeim\n", 0, ""},
      {"input without line end", nullptr, "GeHeim", 0, ""},
      {"wrong letter case", "geheim", nullptr, 1, "Das Kennwort der Datei „b.qlx“ ist falsch."},
      {"wrong input", nullptr, "GeHeim \n", 1, "Das Kennwort der Datei „b.qlx“ ist falsch."},
      {"missing", nullptr, nullptr, 1, "ist durch ein Kennwort geschützt"},
      {"empty variable", "", nullptr, 1, "ist durch ein Kennwort geschützt"},
  };
  for (const Fall& f : faelle) {
    // With rc 0 the output must show the open password; otherwise stdout stays empty and stderr
    // carries the expected message.
    const Lauf l = Mit(f.variable, f.eingabe, "info '" + Pfad("b.qlx") + "'");
    EXPECT_EQ(l.rc, f.rc) << f.name << "\n" << l.err;
    if (f.rc == 0) {
      EXPECT_TRUE(Hat(l.out, "Kennwort:         für das Öffnen")) << f.name;
    } else {
      EXPECT_EQ(l.out, "") << f.name;  // nothing of the book was shown
      EXPECT_TRUE(Hat(l.err, f.fehler)) << f.name << "\n" << l.err;
    }
  }
}

// The book has only a write-protect password, so it opens freely but read-only.
TEST_F(Kennwort, WithoutTheWriteProtectPasswordEveryWritingCommandRefuses) {
  Buch("b.qlx", "", "nur");
  const std::string b = "'" + Pfad("b.qlx") + "'";
  // The bytes are kept so the end of the test can show that no refused command touched the file.
  const std::string vorher = Bytes("b.qlx");
  const std::string verweigert = "tessavo-cli: " + Pfad("b.qlx") + ": Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.\n";

  // Without the write password, `info` still succeeds and marks the book as read-only.
  Lauf l = Starte("info " + b);
  EXPECT_EQ(l.rc, 0) << l.err;
  EXPECT_TRUE(Hat(l.out, "(Schreibgeschützt)")) << l.out;
  // Four writing commands are tried: resave onto itself, buchen, faellig and kennwort --ohne. Each
  // must fail with rc 1 and this exact message.
  for (const std::string& schreibend :
       {"resave " + b + " " + b, "buchen " + b + " --datum 01.02.2025 --konto BA --gegen ER --betrag 1",
        "faellig " + b + " --ausfuehren alle", "kennwort " + b + " --ohne"}) {
    l = Starte(schreibend);
    EXPECT_EQ(l.rc, 1) << schreibend;
    EXPECT_EQ(l.err, verweigert) << schreibend;
  }
  EXPECT_EQ(Bytes("b.qlx"), vorher);
  // Saved under another name, the book may be written.
  EXPECT_EQ(Starte("resave " + b + " '" + Pfad("c.qlx") + "'").rc, 0);

  // The write password given through the variable or standard input removes the read-only marker.
  l = Mit("nur", nullptr, "info " + b);
  EXPECT_EQ(l.rc, 0) << l.err;
  EXPECT_FALSE(Hat(l.out, "Schreibgeschützt")) << l.out;
  l = Mit(nullptr, "nur\n", "info " + b);
  EXPECT_FALSE(Hat(l.out, "Schreibgeschützt")) << l.out;

  // A wrong one was meant to be right: the command fails rather than going on read-only.
  l = Mit("Nur", nullptr, "info " + b);
  // A wrong write password gives rc 1 with nothing on stdout; the tool does not fall back to
  // read-only.
  EXPECT_EQ(l.rc, 1);
  EXPECT_EQ(l.out, "");
  EXPECT_EQ(l.err, "tessavo-cli: Das Schreibschutzkennwort der Datei „b.qlx“ ist falsch.\n");
}

// Only one kind of password is kept at a time, and --ohne removes whichever is set.
TEST_F(Kennwort, KennwortSetsOneKindAndOhneClearsBoth) {
  // The book is made through the tool itself, with no password of either kind.
  ASSERT_EQ(Starte("new --ohne-mwst '" + Pfad("b.qlx") + "'").rc, 0);
  const std::string b = "'" + Pfad("b.qlx") + "'";
  // Reloads the file and returns the decoded pair (open password, write password). With
  // opt.kennwortNachher set, this load returns kGeladen on a protected file without any password
  // supplied.
  auto gespeichert = [&] {
    tessavo::Buch geladen;
    LadeOptionen opt;
    opt.kennwortNachher = true;
    EXPECT_EQ(Load(geladen, Pfad("b.qlx"), opt).code, kGeladen);
    return std::pair{KennwortDekodieren(geladen.stammdaten.kennwort),
                     KennwortDekodieren(geladen.stammdaten.schreibschutzKennwort)};
  };

  // The book is unprotected, so the single input line is taken as the new open password.
  Lauf l = Mit(nullptr, "Auf12345\n", "kennwort " + b + " --oeffnen");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(gespeichert(), (std::pair<std::string, std::string>{"Auf12345", ""}));
  l = Mit("Auf12345", nullptr, "info " + b);
  EXPECT_TRUE(Hat(l.out, "Kennwort:         für das Öffnen")) << l.err;

  // Protected and no variable: the current password first, then the new one.
  l = Mit(nullptr, "Auf12345\nnur\n", "kennwort " + b + " --schreibschutz");
  ASSERT_EQ(l.rc, 0) << l.err;
  // Setting the write password cleared the open one, giving {"", "nur"}.
  EXPECT_EQ(gespeichert(), (std::pair<std::string, std::string>{"", "nur"}));
  // With no password supplied, the book now opens and reports write protection.
  l = Starte("info " + b);
  EXPECT_TRUE(Hat(l.out, "Kennwort:         Schreibschutz")) << l.out;

  const std::string vorher = Bytes("b.qlx");
  // The variable supplies the current password "nur", so standard input carries only the rejected
  // new one. The cases are: no input, an empty line, nine characters against the limit of eight,
  // and a character the file cannot store.
  for (const auto& [eingabe, fehler] : std::vector<std::pair<const char*, const char*>>{
           {"", "Kein Kennwort eingegeben!"},
           {"\n", "Kein Kennwort eingegeben!"},
           {"123456789\n", "Das Kennwort hat mehr als 8 Zeichen."},
           {"Ωmega\n", "Das Kennwort enthält ein Zeichen, das die Buchdatei nicht speichern kann."}}) {
    for (const char* art : {" --oeffnen", " --schreibschutz"}) {
      l = Mit("nur", eingabe, "kennwort " + b + art);
      EXPECT_EQ(l.rc, 1) << eingabe << art;
      // rfind with position 0 tests that stderr starts with the message.
      EXPECT_EQ(l.err.rfind("tessavo-cli: " + std::string(fehler) + "\n", 0), 0u) << eingabe << art << "\n" << l.err;
    }
  }
  // No rejected new password may change the file.
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  l = Mit("nur", nullptr, "kennwort " + b + " --ohne");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(gespeichert(), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_TRUE(Hat(Starte("info " + b).out, "Kennwort:         keins"));

  // kennwort with no kind, or with two kinds, is a usage error (rc 2).
  EXPECT_EQ(Starte("kennwort " + b).rc, 2);
  EXPECT_EQ(Starte("kennwort " + b + " --ohne --oeffnen").rc, 2);
}

}  // namespace
}  // namespace tessavo
