// resave: load a book and save it under a new name.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"

namespace tessavo::cli {
namespace {

// Loads the book at IN and saves it to OUT, printing "IN -> OUT" on success; a read-only book may
// not be saved back onto its own file. ResaveBefehl binds both paths at parse time and returns a
// runner that reads them only when it executes.
int Resave(const std::string& ein, const std::string& aus) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(ein, buch)) return kFehler;
  std::error_code ec;
  // The error_code overload of equivalent returns false instead of throwing when a path is
  // missing, so a new OUT name always gets past this check.
  if (buch.schreibgeschuetzt && std::filesystem::equivalent(ein, aus, ec)) return Schreibgeschuetzt(aus);
  if (!BuchSpeichern(buch, aus)) return kFehler;
  std::cout << ein << " -> " << aus << "\n";
  return kFertig;
}

}  // namespace

Befehl ResaveBefehl(CLI::App& app) {
  // The strings live in shared_ptrs because CLI11 writes into them during parsing and the returned
  // lambda reads them later, after this function has returned.
  auto ein = std::make_shared<std::string>(), aus = std::make_shared<std::string>();
  CLI::App* befehl = app.add_subcommand("resave", "Buch laden und unter neuem Namen speichern");
  befehl->add_option("IN", *ein, "Buchdatei")->required();
  befehl->add_option("OUT", *aus, "Neue Buchdatei")->required();
  return {befehl, [ein, aus] { return Resave(*ein, *aus); }, true};
}

}  // namespace tessavo::cli
