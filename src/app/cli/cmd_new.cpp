// new: a new book with or without VAT, optionally with the sample chart of accounts, or made
// from a book template.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/masterdata/kontoplan.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datenverzeichnis.h"
#include "core/persistence/datmodul.h"

namespace tessavo::cli {
namespace {

namespace fs = std::filesystem;

// ohneMwst and beispielkontenrahmen apply only to a new book; CLI11 rejects them together with
// --vorlage.
struct NewArgumente {
  std::string pfad, vorlage;
  bool ohneMwst = false, ueberschreiben = false, beispielkontenrahmen = false;
};

// Everything of the template but its bookings, scheduled and recurring bookings.
int AusVorlage(const NewArgumente& a, Buch& buch) {
  // The template is loaded as a template, without building the input lists and with the command
  // line's password prompt.
  LadeOptionen opt;
  opt.asTemplate = true;
  opt.eingabelistenAufbauen = false;
  opt.kennwortAbfrage = CliKennwortAbfrage();  // a wrong write-protect password is thrown to main
  LadeErgebnis erg = Load(buch, a.vorlage, opt);
  // Any code below kGeladen is a failure and nothing is written.
  if (erg.code < kGeladen) {
    if (!erg.meldung.empty()) Melden(erg.meldung);  // empty: the question has told why
    return kFehler;
  }
  // Only the new path is written.
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  std::cout << "Neues Buch aus der Vorlage " << a.vorlage << ": " << a.pfad << "\n";
  return kFertig;
}

// Refuses an existing target unless --ueberschreiben is given. Because fs::exists with an
// error_code returns false on error, a path that cannot be checked is treated as free.
int New(const NewArgumente& a) {
  std::error_code ec;
  if (!a.ueberschreiben && fs::exists(a.pfad, ec))
    return Fehler(a.pfad + ": Die Datei gibt es schon (mit --ueberschreiben ersetzen).");
  Buch& buch = BefehlsBuch();
  // The clock is set before either branch, so the template path and the new book both use it.
  buch.uhr = CliUhr();
  if (!a.vorlage.empty()) return AusVorlage(a, buch);
  NeuesBuch(buch, !a.ohneMwst);
  if (a.beispielkontenrahmen) {
    // The sample chart is chosen to match the book's VAT setting and must exist as a file before
    // it is applied.
    const std::string rahmen = BeispielkontenrahmenPfad(!a.ohneMwst);
    if (!fs::exists(rahmen, ec)) return Fehler(rahmen + ": Den Beispielkontenrahmen gibt es nicht.");
    if (DateiErgebnis e = BeispielkontenrahmenVerwenden(buch, rahmen); !e) return Fehler(e.meldung);
  }
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  std::cout << "Neues Buch " << (a.ohneMwst ? "ohne" : "mit") << " Mehrwertsteuer: " << a.pfad << "\n";
  return kFertig;
}

}  // namespace

Befehl NewBefehl(CLI::App& app) {
  auto a = std::make_shared<NewArgumente>();
  CLI::App* befehl = app.add_subcommand("new", "Neues Buch anlegen und speichern");
  befehl->add_flag("--ohne-mwst", a->ohneMwst, "Buch ohne Mehrwertsteuer");
  befehl->add_flag("--ueberschreiben", a->ueberschreiben, "Eine vorhandene Datei ersetzen");
  befehl->add_flag("--beispielkontenrahmen", a->beispielkontenrahmen,
                   "Konten und Rubriken aus dem Beispielkontenrahmen übernehmen");
  auto* vorlage = befehl->add_option("--vorlage", a->vorlage, "Buch aus dieser Vorlage (.qlt) anlegen");
  // CLI11 enforces these exclusions at parse time, before New runs.
  vorlage->excludes("--ohne-mwst")->excludes("--beispielkontenrahmen");
  befehl->add_option("OUT", a->pfad, "Neue Buchdatei (.qlx)")->required();
  return {befehl, [a] { return New(*a); }, true};
}

}  // namespace tessavo::cli
