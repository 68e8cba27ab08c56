// voreinstellungen: the master settings of the first three pages of the dialog, listed, or set
// by name through the dialog's OK (so a changed ausgabenVorzeichen turns the stored expenses)
// and saved.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/masterdata/voreinstellungen.h"

namespace tessavo::cli {
namespace {

struct VoreinstellungenArgumente {
  std::string pfad;
  std::vector<std::string> setze;
};


// Without any --setze, the command only lists the current settings and neither validates nor saves
// anything.
int VoreinstellungenAusfuehren(const VoreinstellungenArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  if (a.setze.empty()) {
    // Each name is padded to 28 characters. A name that is longer gets a single space after it, so
    // the values stay on the same line.
    for (const auto& [name, wert] : VoreinstellungFelder(buch.stammdaten)) std::cout << Spalte(name, 28) << wert << "\n";
    // The listing is this command's output: a lost one fails it.
    return AusgabeGeschrieben(kFertig);
  }

  // Assignments go to the copy v, not to the book. The book changes only in
  // VoreinstellungenUebernehmen, after every assignment has been accepted and checked.
  Voreinstellungen v(buch.stammdaten);
  for (const std::string& zuweisung : a.setze) {
    const auto gleich = zuweisung.find('=');
    // The split is at the first '='. "bezeichnung=a=b" sets the value "a=b", and "abk=" sets an
    // empty value. Text without '=' or with nothing before it, such as "=x", is a usage error.
    if (gleich == std::string::npos || gleich == 0)
      return Fehler("--setze „" + zuweisung + "“: erwartet FELD=WERT.", kAufruf);
    if (auto fehler = VoreinstellungSetzen(v, zuweisung.substr(0, gleich), zuweisung.substr(gleich + 1)))
      return Fehler(*fehler, kAufruf);
  }
  // The check runs once, after all assignments. Fields that are valid one by one but not together
  // are therefore refused as a whole.
  if (auto fehler = v.Pruefen()) return Fehler(Zeilen(fehler->text), kAufruf);
  // The read-only refusal comes only after the input has been validated, so a bad --setze is
  // reported first. The book has not been changed at this point.
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);

  // The command shows no windows, so it passes an empty set of views to be marked stale.
  VeralteteAnsichten keineFenster;
  const VoreinstellungenErgebnis e = VoreinstellungenUebernehmen(buch, v, keineFenster);
  if (e.fehler) return Fehler(Zeilen(e.fehler->text), kAufruf);
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  // The warning about expenses that were not turned comes after the save, because the save itself
  // succeeded.
  if (auto warnung = NichtUmgekehrtMeldung(e.nichtUmgekehrt)) Melden(Zeilen(warnung->text));
  std::string zeile = a.pfad + ": Voreinstellungen gespeichert";
  if (e.umgekehrt) zeile += ", Vorzeichen der Ausgaben umgekehrt";
  return GespeichertMelden(zeile);
}

}  // namespace

Befehl VoreinstellungenBefehl(CLI::App& app) {
  auto a = std::make_shared<VoreinstellungenArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "voreinstellungen", "Voreinstellungen des Buchs zeigen oder mit --setze ändern (wie mit OK im Dialog) und speichern");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--setze", a->setze,
                     "FELD=WERT, mehrfach: bezeichnung, abk, kopfText1..3, waehrung, dezimalstellen (2|0), "
                     "bezeichnungEinnahme, bezeichnungAusgabe, ausgabenVorzeichen (-1|1), loeschenErlaubt, "
                     "belegnrAuto, praefixEinnahme, praefixAusgabe, belegnrGemeinsam, rgmFaelligGleichBuchung, "
                     "wochenendeVerschieben, terminFaelligGleichBuchung (ja|nein)")
      ->option_text("FELD=WERT")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // The true marks a command that saves the book. Main then returns its code as it stands instead
  // of failing it over lost output.
  return {befehl, [a] { return VoreinstellungenAusfuehren(*a); }, true};
}

}  // namespace tessavo::cli
