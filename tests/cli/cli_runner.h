#pragma once
// The runner of the tessavo-cli end-to-end tests: every test gets a fresh directory with its
// own settings directory, runs the built tool in it and looks at exit code, stdout and stderr.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessavo {

struct Lauf {
  int rc = -1;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file in the test's directory.
  std::string Pfad(const std::string& name) const;
  // tessavo-cli with these arguments (shell words, paths quoted by the caller). Standard
  // input is empty unless the arguments redirect it.
  Lauf Starte(const std::string& argumente) const;
  // The same with stdout on /dev/full, where nothing can be written.
  Lauf StarteOhnePlatz(const std::string& argumente) const;
  // Another program (shell words, variables may stand before it) with these arguments.
  Lauf StarteProgramm(const std::string& programm, const std::string& argumente) const;
  // Standard output of a shell command (pdfinfo, pdftotext).
  static std::string Ausgabe(const std::string& befehl);
  // The bytes of a file in the test's directory.
  std::string Bytes(const std::string& name) const;

  std::filesystem::path dir_;

 private:
  Lauf Starte(const std::string& programm, const std::string& argumente, const std::string& stdoutZiel) const;
};

}  // namespace tessavo
