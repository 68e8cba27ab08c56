// kennwort: sets the protection of a book as the page "Dateischutz" of the master settings
// does. The new password is read from standard input, never taken from an argument.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/masterdata/voreinstellungen.h"
#include "core/model/records.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

struct KennwortArgumente {
  std::string pfad;
  bool ohne = false, oeffnen = false, schreibschutz = false;
};

// The new password and its repetition from standard input into the password page; false
// after the message. Only on a terminal is the repetition asked; a line read from a pipe
// stands for both.
bool NeuesKennwortLesen(Voreinstellungen& v) {
  const std::optional<std::string> eingabe = EingabeZeile("Neues Kennwort: ");
  // Checked here, not only on the page: there an unchanged kind with empty entries is no edit.
  if (!eingabe || eingabe->empty()) {
    Melden(kKeinKennwort);
    return false;
  }
  // The dialog's entry takes no more; cutting it here would store another password.
  if (ZeichenAnzahl(*eingabe) > kKennwortLaenge) {
    Melden("Das Kennwort hat mehr als " + std::to_string(kKennwortLaenge) + " Zeichen.");
    return false;
  }
  v.kennwort = *eingabe;
  v.wiederholung = ::isatty(STDIN_FILENO) == 1 ? EingabeZeile("Kennwortwiederholung: ").value_or("") : *eingabe;
  return true;
}

int Kennwort(const KennwortArgumente& a) {
  if (int(a.ohne) + int(a.oeffnen) + int(a.schreibschutz) != 1)
    return Fehler("Genau eine von --ohne, --oeffnen und --schreibschutz angeben.", kAufruf);
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);

  // The page "Dateischutz" of the master settings, accepted with OK.
  Voreinstellungen v(buch.stammdaten);
  v.schutz = a.ohne ? KennwortSchutz::Ohne : a.oeffnen ? KennwortSchutz::Oeffnen : KennwortSchutz::Schreibschutz;
  if (v.schutz != KennwortSchutz::Ohne && !NeuesKennwortLesen(v)) return kFehler;
  VeralteteAnsichten keineFenster;
  if (const VoreinstellungenErgebnis e = VoreinstellungenUebernehmen(buch, v, keineFenster); e.fehler) {
    return Fehler(Zeilen(e.fehler->text));
  }
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  return GespeichertMelden(a.pfad + ": " +
                           (v.schutz == KennwortSchutz::Ohne      ? "ohne Kennwort"
                            : v.schutz == KennwortSchutz::Oeffnen ? "Kennwort für das Öffnen der Datei gesetzt"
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
