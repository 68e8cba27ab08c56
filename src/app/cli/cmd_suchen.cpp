// suchen: the rows the search window lists for a stored filter, or for its first entry
// "[Buchungen suchen]" (every booking).

#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/buchungszeilen.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/f_buchungliste.h"
#include "core/bookings/filter.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

struct SuchenArgumente {
  std::string pfad, filter, datum, sort, format = "text";
};

int Suchen(const SuchenArgumente& a) {
  std::optional<double> heute;
  if (!DatumOption(a.datum, heute)) return kAufruf;
  // The window starts sorted by booking number, descending.
  const std::optional<Sortierung> sortierung = SortLesen(a.sort, {kSpalteNummer, kAbsteigend});
  if (!sortierung) return kAufruf;
  const std::optional<Format> format = FormatLesen(a.format);
  if (!format) return kAufruf;

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // --datum stands for today: the current year and month of a filter follow it.
  if (heute) buch.uhr = Uhr::Fest(*heute);

  buchungstyp filter = Sucheintrag(buch);
  if (!a.filter.empty()) {
    int gefunden = -1;
    for (int i = 0; i < buch.filter.Count() && gefunden < 0; ++i)
      if (GleichOhneFall(buch.filter[i].name(), a.filter)) gefunden = i;
    if (gefunden < 0)
      return Fehler("Den Filter „" + a.filter + "“ gibt es in diesem Buch nicht (siehe tessavo-cli filter).", kAufruf);
    filter = buch.filter.Lesen(gefunden);
  }

  Buchungsliste liste(buch);
  liste.Sortieren(sortierung->spalte, sortierung->richtung);  // before the rows: sorted once
  liste.SetzeFesteAbfrage(FilterAbfrage(buch, filter));
  BuchungszeilenAusgeben(buch, liste, *format);
  return kFertig;
}

}  // namespace

Befehl SuchenBefehl(CLI::App& app) {
  auto a = std::make_shared<SuchenArgumente>();
  CLI::App* befehl = app.add_subcommand("suchen", "Die Buchungen, die ein gespeicherter Filter findet");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--filter", a->filter,
                     "Name eines gespeicherten Filters (Vorgabe: [Buchungen suchen], alle Buchungen)");
  befehl->add_option("--datum", a->datum, "Das Datum, das für aktuelle Jahre und Monate als heute gilt, TT.MM.JJJJ");
  befehl->add_option("--sort", a->sort, "Spalte[:auf|ab], z. B. datum:ab (Vorgabe nr:ab)");
  befehl->add_option("--format", a->format, "text, csv oder json");
  return {befehl, [a] { return Suchen(*a); }};
}

}  // namespace tessavo::cli
