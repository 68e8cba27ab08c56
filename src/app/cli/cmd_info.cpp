// info: the header, the master data and the number of records of every collection.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/model/konten.h"

namespace tessavo::cli {
namespace {

int Info(const std::string& pfad) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(pfad, buch)) return kFehler;
  const stammdatentyp& s = buch.stammdaten;
  int arten[5] = {};
  for (const auto& k : buch.konten)
    if (k.daten.art >= 1 && k.daten.art <= 4) ++arten[k.daten.art];

  std::cout << "Datei:            " << pfad << (buch.schreibgeschuetzt ? " (Schreibgeschützt)" : "") << "\n"
            << "Format:           " << buch.kopf.kennung << ", Version " << buch.kopf.versionsNr << "\n";
  if (!buch.kopf.vorlageInfo.empty()) std::cout << "Vorlage:          " << buch.kopf.vorlageInfo << "\n";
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
  auto zeile = [](const std::string& name, int n) { std::cout << "  " << Spalte(name, 22) << n << "\n"; };
  std::cout << "Datensätze:\n";
  zeile("Konten", buch.konten.Count());
  zeile("  Einnahme-Rubriken", arten[kArtEinnahme]);
  zeile("  Ausgabe-Rubriken", arten[kArtAusgabe]);
  zeile("  Geldkonten", arten[kArtGeldkonto]);
  zeile("  Anlagekonten", arten[kArtAnlagekonto]);
  zeile("Buchungen", buch.buchungen.Count());
  zeile("Vorlagen", buch.vorlagen.Count());
  zeile("Terminbuchungen", buch.terminbuchungen.Count());
  zeile("RgmBuchungen", buch.rgmBuchungen.Count());
  zeile("Filter", buch.filter.Count());
  zeile("Textbausteine", buch.textbausteine.Count());
  zeile("KStellen", buch.kstellen.Count());
  zeile("MwstSaetze", buch.mwstSaetze.Count());
  zeile("DruckEinstellungen", buch.druckEinstellungen.Count());
  zeile("NutzerEinstellungen", buch.nutzerEinstellungen.Count());
  return kFertig;
}

}  // namespace

Befehl InfoBefehl(CLI::App& app) {
  auto pfad = std::make_shared<std::string>();
  CLI::App* befehl = app.add_subcommand("info", "Kopf, Stammdaten und Anzahl der Datensätze zeigen");
  befehl->add_option("BOOK", *pfad, "Buchdatei")->required();
  return {befehl, [pfad] { return Info(*pfad); }};
}

}  // namespace tessavo::cli
