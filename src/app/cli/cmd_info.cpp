// info: the header, the master data and the number of records of every collection.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/model/konten.h"

namespace tessavo::cli {
namespace {

// Loads the book and prints its header and master data under fixed-width labels, then the record
// counts.
int Info(const std::string& pfad) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(pfad, buch)) return kFehler;
  const stammdatentyp& s = buch.stammdaten;

  // The "(Schreibgeschützt)" marker comes from the load result, not from the stored passwords.
  std::cout << "Datei:            " << pfad << (buch.schreibgeschuetzt ? " (Schreibgeschützt)" : "") << "\n"
            << "Format:           " << buch.kopf.kennung << ", Version " << buch.kopf.versionsNr << "\n";
  if (!buch.kopf.vorlageInfo.empty()) std::cout << "Vorlage:          " << buch.kopf.vorlageInfo << "\n";
  // A negative ausgabenVorzeichen reads as expenses entered as positive values. For the password
  // line, an open password is reported first and a write-protect password only when there is no
  // open password.
  std::cout << "Bezeichnung:      " << s.bezeichnung << "\n"
            << "Abkürzung:        " << s.abk << "\n"
            << "Datenversion:     " << s.datenVersion << "\n"
            << "Währung:          " << s.waehrung << ", " << s.dezimalstellen << " Dezimalstellen\n"
            << "Mehrwertsteuer:   " << (s.mwstAktiv ? "ja" : "nein") << "\n"
            << "Ausgaben:         " << (s.ausgabenVorzeichen < 0 ? "als positive Werte" : "als negative Werte")
            << "\n"
            << "Kennwort:         "
            << (!s.kennwort.empty() ? "für das Öffnen" : !s.schreibschutzKennwort.empty() ? "Schreibschutz" : "keins")
            << "\n\n";
  DatensaetzeAusgeben(buch);
  return kFertig;
}

}  // namespace

// The path lives in a shared_ptr so that the run lambda reads the value CLI11 wrote into it after
// parsing.
Befehl InfoBefehl(CLI::App& app) {
  auto pfad = std::make_shared<std::string>();
  CLI::App* befehl = app.add_subcommand("info", "Kopf, Stammdaten und Anzahl der Datensätze zeigen");
  befehl->add_option("BOOK", *pfad, "Buchdatei")->required();
  return {befehl, [pfad] { return Info(*pfad); }};
}

}  // namespace tessavo::cli
