// journal: the rows the booking list shows for a selection of account, category and period.

#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/buchungszeilen.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/f_buchungliste.h"
#include "core/model/konten.h"

namespace tessavo::cli {
namespace {

struct JournalArgumente {
  // The defaults 5000 and 5100 are the selection ids for all accounts and all categories, and
  // "Gesamter Zeitraum" is the whole period.
  std::string pfad, konto = "5000", rubrik = "5100", zeitraum = "Gesamter Zeitraum", sort, format = "text";
};

int Journal(const JournalArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  const Einstellungen einstellungen = EinstellungenLaden();

  // Both selections are looked up before either is reported; the second argument is false for the
  // account and true for the category, and an account error is reported first.
  auto konto = KontoArgument(buch, a.konto, false);
  auto rubrik = KontoArgument(buch, a.rubrik, true);
  if (!konto) return Fehler("„" + a.konto + "“ ist kein Geldkonto dieses Buches.", kAufruf);
  if (!rubrik) return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.", kAufruf);

  // An empty --sort falls back to the empty default handed to SortLesen.
  const std::optional<Sortierung> sortierung = SortLesen(a.sort, {});
  if (!sortierung) return kAufruf;

  Buchungsliste liste(buch);
  // The trees are built before the period check, because the period names come from
  // liste.Perioden(); a negative index means the name is not in this book.
  liste.BaeumeAufbauen(CliHeute(), einstellungen.quartale);
  if (PeriodenIndex(liste.Perioden(), a.zeitraum) < 0)
    return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                  kAufruf);
  // The format is checked only after loading, so a bad --format is reported after a book has been
  // read.
  const std::optional<Format> format = FormatLesen(a.format);
  if (!format) return kAufruf;
  // The account, category and period are set before Aufbauen builds the rows, and the sort is
  // applied to the rows built.
  liste.WaehleKonto(*konto);
  liste.WaehleRubrik(*rubrik);
  liste.WaehleZeitraum(a.zeitraum);
  liste.Aufbauen();
  liste.Sortieren(sortierung->spalte, sortierung->richtung);
  BuchungszeilenAusgeben(buch, liste, *format);
  return kFertig;
}

}  // namespace

Befehl JournalBefehl(CLI::App& app) {
  auto a = std::make_shared<JournalArgumente>();
  CLI::App* befehl = app.add_subcommand("journal", "Die Zeilen der Buchungsliste für eine Auswahl");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--konto", a->konto, "Konto: Id, Abkürzung oder 5000, 5001, 5002 (Vorgabe 5000)");
  befehl->add_option("--rubrik", a->rubrik, "Rubrik: Id, Abkürzung oder 5100 bis 5104 (Vorgabe 5100)");
  befehl->add_option("--zeitraum", a->zeitraum,
                     "Zeitraum wie in tessavo-cli perioden (Vorgabe: Gesamter Zeitraum)");
  befehl->add_option("--sort", a->sort, "Spalte[:auf|ab], z. B. datum:ab");
  befehl->add_option("--format", a->format, "text, csv oder json");
  return {befehl, [a] { return Journal(*a); }};
}

}  // namespace tessavo::cli
