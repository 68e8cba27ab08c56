// vorlage: saves a book as a book template into the template directory ("Vorlagenpfad").

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/shell/buchvorlagen.h"

namespace tessavo::cli {
namespace {

struct VorlageArgumente {
  std::string buch, kurz, lang;
  bool ersetzen = false;
};

int Vorlage(const VorlageArgumente& a) {
  // The short description is also the file name, so it is checked before the target path is built
  // from it.
  if (auto fehler = KurzbeschreibungPruefen(a.kurz)) return Fehler(*fehler, kAufruf);
  const std::string verzeichnis = EinstellungenLaden().vorlagenpfad;
  const std::string ziel = VorlagenDatei(verzeichnis, a.kurz);
  std::error_code ec;
  // When the error_code overload cannot tell whether the file exists, it answers false and the
  // save goes ahead. The refusal comes before the load, so it never asks for a password.
  if (!a.ersetzen && std::filesystem::exists(ziel, ec))
    return Fehler(ziel + ": Die Vorlage „" + a.kurz + "“ gibt es schon (mit --ersetzen ersetzen).");
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.buch, buch)) return kFehler;
  // The template is written from the loaded book. On failure, the message from VorlageSpeichern is
  // passed on as the error.
  if (DateiErgebnis e = VorlageSpeichern(buch, verzeichnis, a.kurz, a.lang); !e) return Fehler(e.meldung);
  return GespeichertMelden("Vorlage gespeichert: " + ziel);
}

}  // namespace

Befehl VorlageBefehl(CLI::App& app) {
  auto a = std::make_shared<VorlageArgumente>();
  CLI::App* befehl = app.add_subcommand("vorlage", "Buch als Vorlage für neue Bücher speichern (in \"Vorlagenpfad\")");
  befehl->add_option("BOOK", a->buch, "Buchdatei")->required();
  befehl->add_option("--kurz", a->kurz, "Kurzbeschreibung, zugleich der Dateiname der Vorlage")->required();
  befehl->add_option("--lang", a->lang, "Langbeschreibung (höchstens 100 Zeichen)");
  befehl->add_flag("--ersetzen", a->ersetzen, "Eine Vorlage gleichen Namens ersetzen");
  // The command saves a file, so main does not fail it when the confirmation line is lost.
  return {befehl, [a] { return Vorlage(*a); }, true};
}

}  // namespace tessavo::cli
