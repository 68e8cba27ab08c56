// dump: the whole book as JSON.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/jsondump.h"

namespace tessavo::cli {
namespace {

// Loads the book named by the required BOOK argument and writes it as JSON to standard output via
// BuchAlsJson. A failed load returns kFehler before any JSON is written.
int Dump(const std::string& pfad) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(pfad, buch)) return kFehler;
  BuchAlsJson(buch, std::cout);
  return kFertig;
}

}  // namespace

Befehl DumpBefehl(CLI::App& app) {
  auto pfad = std::make_shared<std::string>();
  CLI::App* befehl = app.add_subcommand("dump", "Das ganze Buch als JSON ausgeben");
  befehl->add_option("BOOK", *pfad, "Buchdatei")->required();
  return {befehl, [pfad] { return Dump(*pfad); }};
}

}  // namespace tessavo::cli
