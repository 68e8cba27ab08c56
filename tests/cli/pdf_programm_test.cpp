// tessavo-cli loads no Qt; a PDF is written by tessavo-cli-pdf, taken only from the tool's
// own directory. (gvr's PDFs themselves are checked in salden_gvr_test.cpp, through it.)

#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

TEST_F(Cli, OnlyThePdfProgramLoadsQt) {
  const std::string ohne = Ausgabe("ldd '" TESSAVO_CLI "'");
  ASSERT_NE(ohne.find("libc.so"), std::string::npos) << ohne;
  EXPECT_EQ(ohne.find("libQt"), std::string::npos) << ohne;
  const std::string mit = Ausgabe("ldd '" TESSAVO_CLI_PDF "'");
  EXPECT_NE(mit.find("libQt6Gui"), std::string::npos) << mit;
}

// A copy of the tool without the PDF program beside it: a program of that name in the
// working directory or on PATH must not run in its place.
TEST_F(Cli, WithoutThePdfProgramBesideItAPdfFailsWithAMessage) {
  Buch b;
  NeuesBuch(b, true);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  fs::create_directory(dir_ / "bin");
  const fs::path kopie = dir_ / "bin" / "tessavo-cli";
  fs::copy_file(TESSAVO_CLI, kopie);
  std::ofstream(Pfad("tessavo-cli-pdf")) << "#!/bin/sh\necho falsch > '" << Pfad("falsch") << "'\n";
  fs::permissions(Pfad("tessavo-cli-pdf"), fs::perms::owner_all);
  const std::string programm = "PATH='" + dir_.string() + "' '" + kopie.string() + "'";

  Lauf text = StarteProgramm(programm, "gvr b.qlx");
  EXPECT_EQ(text.rc, 0) << text.err;
  Lauf pdf = StarteProgramm(programm, "gvr b.qlx --pdf g.pdf");
  EXPECT_EQ(pdf.rc, 1);
  EXPECT_EQ(pdf.err, "tessavo-cli: Das Programm für die PDF-Ausgabe fehlt oder lässt sich nicht starten: „" +
                         (fs::canonical(kopie).parent_path() / "tessavo-cli-pdf").string() + "“.\n");
  EXPECT_FALSE(fs::exists(Pfad("g.pdf")));
  EXPECT_FALSE(fs::exists(Pfad("falsch")));
}

}  // namespace
}  // namespace tessavo
