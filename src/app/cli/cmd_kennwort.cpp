// kennwort: sets the protection of a book as the page "Dateischutz" of the master settings
// does. The new password is read from standard input, never taken from an argument.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/model/records.h"
#include "core/model/text.h"
#include "core/persistence/kennwort.h"

namespace tessavo::cli {
namespace {

enum class Schutz { Ohne, Oeffnen, Schreibschutz };

struct KennwortArgumente {
  std::string pfad;
  bool ohne = false, oeffnen = false, schreibschutz = false;
};

// The new password from standard input, scrambled; nullopt after the message. On a terminal
// it is asked twice, as the dialog's repetition does.
std::optional<std::string> NeuesKennwort() {
  const std::optional<std::string> eingabe = EingabeZeile("Neues Kennwort: ");
  if (!eingabe || eingabe->empty()) {
    Melden("Kein Kennwort eingegeben!");
    return std::nullopt;
  }
  if (ZeichenAnzahl(*eingabe) > kKennwortLaenge) {
    Melden("Das Kennwort hat mehr als " + std::to_string(kKennwortLaenge) + " Zeichen.");
    return std::nullopt;
  }
  std::optional<std::string> kodiert = KennwortKodieren(*eingabe);
  if (!kodiert) {
    Melden("Das Kennwort enthält ein Zeichen, das die Buchdatei nicht speichern kann.");
    return std::nullopt;
  }
  if (::isatty(STDIN_FILENO) == 1 && EingabeZeile("Kennwortwiederholung: ") != eingabe) {
    Melden("Kennwort und Wiederholung sind nicht identisch!");
    return std::nullopt;
  }
  return kodiert;
}

int Kennwort(const KennwortArgumente& a) {
  if (int(a.ohne) + int(a.oeffnen) + int(a.schreibschutz) != 1)
    return Fehler("Genau eine von --ohne, --oeffnen und --schreibschutz angeben.", kAufruf);
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);
  const Schutz schutz = a.ohne ? Schutz::Ohne : a.oeffnen ? Schutz::Oeffnen : Schutz::Schreibschutz;
  std::string kodiert;
  if (schutz != Schutz::Ohne) {
    std::optional<std::string> neu = NeuesKennwort();
    if (!neu) return kFehler;
    kodiert = std::move(*neu);
  }
  // At most one kind: the other is cleared.
  buch.stammdaten.kennwort = schutz == Schutz::Oeffnen ? kodiert : std::string();
  buch.stammdaten.schreibschutzKennwort = schutz == Schutz::Schreibschutz ? kodiert : std::string();
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  return GespeichertMelden(a.pfad + ": " +
                           (schutz == Schutz::Ohne      ? "ohne Kennwort"
                            : schutz == Schutz::Oeffnen ? "Kennwort für das Öffnen der Datei gesetzt"
                                                        : "Schreibschutzkennwort gesetzt"));
}

}  // namespace

Befehl KennwortBefehl(CLI::App& app) {
  auto a = std::make_shared<KennwortArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "kennwort",
      "Dateischutz setzen. Das neue Kennwort (höchstens 8 Zeichen) kommt als Zeile von der Standardeingabe. "
      "Ist das Buch geschützt, kommt sein jetziges Kennwort aus TESSAVO_KENNWORT, sonst als erste Zeile "
      "vor dem neuen. Das Kennwort verschlüsselt die Datei nicht: Wer die Datei hat, kann ihre Daten lesen.");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_flag("--ohne", a->ohne, "Ohne Kennwort: beide Kennwörter löschen");
  befehl->add_flag("--oeffnen", a->oeffnen, "Kennwort für das Öffnen der Datei");
  befehl->add_flag("--schreibschutz", a->schreibschutz, "Schreibschutzkennwort: ohne es öffnet die Datei schreibgeschützt");
  return {befehl, [a] { return Kennwort(*a); }, true};
}

}  // namespace tessavo::cli
