// abschluss: the year-end continuation of a book, saved as a new book; the old one stays.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/model/betrag.h"
#include "core/model/neuesbuch.h"
#include "core/model/text.h"
#include "core/shell/abschluss.h"

namespace tessavo::cli {
namespace {

namespace fs = std::filesystem;

// uebernahme defaults to "alle", which takes everything over into the new book.
struct AbschlussArgumente {
  std::string buch, neu, uebernahme = "alle";
  bool ueberschreiben = false;
};

// Prints the new book's summary: its record counts, the opening balance of each money and asset
// account, and each recurring booking with its next due date, or "abgelaufen" when that text is
// empty.
void Ausgeben(const Buch& buch) {
  DatensaetzeAusgeben(buch);
  int konten = 0;
  for (const auto& k : buch.konten) konten += k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto;

  const int dezimalen = AnzeigeStellen(buch);
  // The name column is at least 6 wide and fits only the names of the listed money and asset
  // accounts, so other accounts never widen it.
  std::size_t breite = 6;
  for (const auto& k : buch.konten)
    if (k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto)
      breite = std::max(breite, ZeichenAnzahl(k.daten.name));
  std::cout << "Anfangsstände (" << buch.stammdaten.waehrung << "):\n";
  if (konten == 0) std::cout << "  keine\n";
  for (const auto& k : buch.konten)
    if (k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto)
      std::cout << "  " << Spalte(k.daten.abk, 12) << Spalte(k.daten.name, breite + 2)
                << Rechts(BetragAnzeige(k.daten.anfangsstand, dezimalen)) << "\n";

  std::size_t namen = 6;
  for (const BuchungSicht r : buch.rgmBuchungen) namen = std::max(namen, ZeichenAnzahl(std::string(r.name())));
  std::cout << "Regelmäßige Buchungen, nächste Fälligkeit:\n";
  if (buch.rgmBuchungen.Empty()) std::cout << "  keine\n";
  for (const BuchungSicht r : buch.rgmBuchungen)
    std::cout << "  " << Spalte(std::string(r.name()), namen + 2)
              << (r.reserveText2().empty() ? "abgelaufen" : std::string(r.reserveText2())) << "\n";
}

int Abschluss(const AbschlussArgumente& a) {
  std::string fehler;
  // Parsed before anything on disk is looked at; a bad list is a usage error.
  const std::optional<AbschlussWahl> wahl = UebernahmeLesen(a.uebernahme, fehler);
  if (!wahl) return Fehler("--uebernahme: " + fehler, kAufruf);
  std::error_code ec;
  // The old period's file must stay as it is, under whatever name it is given.
  if (fs::exists(a.neu, ec) && fs::equivalent(a.buch, a.neu, ec))
    return Fehler(a.neu + ": Das neue Buch muss eine andere Datei sein als " + a.buch + ".", kAufruf);
  // An existing NEW is refused unless --ueberschreiben is given; this check also happens before
  // the old book is loaded.
  if (!a.ueberschreiben && fs::exists(a.neu, ec))
    return Fehler(a.neu + ": Die Datei gibt es schon (mit --ueberschreiben ersetzen).");

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.buch, buch)) return kFehler;
  // "keine" replaces the loaded book by a fresh one that keeps only the VAT setting. Otherwise
  // BuchFortsetzen keeps what the flags select, and the unreadable entries it returns are
  // reported.
  if (wahl->art == UebernahmeArt::Keine)
    NeuesBuch(buch, buch.stammdaten.mwstAktiv);
  else
    UnlesbarMelden(BuchFortsetzen(buch, wahl->flags));
  // A new file: the old one's write protection does not bar it.
  buch.schreibgeschuetzt = false;
  // Written to NEW only; BOOK is never saved again by this command.
  if (!BuchSpeichern(buch, a.neu)) return kFehler;
  std::cout << "Abschluss: " << a.buch << " -> " << a.neu << " (Übernahme: " << a.uebernahme << ")\n";
  Ausgeben(buch);
  std::cout << std::flush;
  std::cout.clear();  // the book is saved: a lost line is no failure
  return kFertig;
}

}  // namespace

Befehl AbschlussBefehl(CLI::App& app) {
  auto a = std::make_shared<AbschlussArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "abschluss",
      "Abschluss und Neuanfang: das Buch ohne Buchungen als neues Buch speichern; BOOK bleibt, wie es ist");
  befehl->add_option("BOOK", a->buch, "Buchdatei")->required();
  befehl->add_option("NEW", a->neu, "Neue Buchdatei (.qlx), nicht BOOK")->required();
  befehl->add_option("--uebernahme", a->uebernahme,
                     "alle (Vorgabe); keine: ein leeres Buch wie new, mit derselben MWSt-Einstellung; oder eine "
                     "Liste aus stammdaten, rubriken, konten, vorlagen, rgm, termin, filter, textbausteine, "
                     "kostenstellen, mwst, anfangsstaende (vorlagen, rgm, termin, filter nur mit rubriken und "
                     "konten; anfangsstaende nur mit konten)")
      ->option_text("alle|keine|LISTE");
  befehl->add_flag("--ueberschreiben", a->ueberschreiben, "Eine vorhandene Datei NEW ersetzen");
  // The third member sets speichertBuch: once NEW is saved, a lost output line no longer changes
  // the exit code.
  return {befehl, [a] { return Abschluss(*a); }, true};
}

}  // namespace tessavo::cli
