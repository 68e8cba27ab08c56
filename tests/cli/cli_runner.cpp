#include "cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/persistence/atomar.h"

namespace tessavo {
namespace fs = std::filesystem;

void Cli::SetUp() {
  dir_ = fs::temp_directory_path() / ("tessavo-cli-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir_ / "config");
}

void Cli::TearDown() { fs::remove_all(dir_); }

std::string Cli::Pfad(const std::string& name) const { return (dir_ / name).string(); }

Lauf Cli::Starte(const std::string& argumente) const {
  return Starte("'" TESSAVO_CLI "'", argumente, "'" + Pfad("out") + "'");
}

Lauf Cli::StarteOhnePlatz(const std::string& argumente) const {
  return Starte("'" TESSAVO_CLI "'", argumente, "/dev/full");
}

Lauf Cli::StarteProgramm(const std::string& programm, const std::string& argumente) const {
  return Starte(programm, argumente, "'" + Pfad("out") + "'");
}

Lauf Cli::Starte(const std::string& programm, const std::string& argumente, const std::string& stdoutZiel) const {
  // Standard input is empty unless the arguments redirect it: a tool asking for a password
  // never waits on the terminal the tests run in.
  const std::string befehl = "cd '" + dir_.string() + "' && TESSAVO_CONFIG_DIR='" + Pfad("config") + "' " + programm +
                             " </dev/null " + argumente + " >" + stdoutZiel + " 2>'" + Pfad("err") + "'";
  fs::remove(Pfad("out"));
  Lauf l;
  int status = std::system(befehl.c_str());
  l.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The shell made both files; one that is missing reads as empty.
  (void)DateiLesen(Pfad("out"), l.out);
  (void)DateiLesen(Pfad("err"), l.err);
  return l;
}

std::string Cli::Ausgabe(const std::string& befehl) {
  std::string aus;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    while (std::size_t n = fread(puffer, 1, sizeof puffer, p)) aus.append(puffer, n);
    pclose(p);
  }
  return aus;
}

std::string Cli::Bytes(const std::string& name) const {
  std::string s;
  (void)DateiLesen(Pfad(name), s);  // a missing file reads as empty
  return s;
}

}  // namespace tessavo
