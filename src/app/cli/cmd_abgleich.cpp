// abgleich: the reconciliation list at a key date; --bestaetigen reconciles one listed account
// or all of them, as "Bestätigen" does, and saves the book.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/evaluations/abgleich.h"
#include "core/model/datum.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// The option values as CLI11 stores them; the initializers are the values used when an option is
// not given.
struct AbgleichArgumente {
  std::string pfad, datum, anzeige = "alle", bestaetigen, format = "text";
  bool zwischensummen = false, gesamt = false;
};

// Maps the --anzeige word onto the list's display constant. Any other word is reported, and the
// caller then exits with the usage code.
std::optional<int> AnzeigeLesen(const std::string& text) {
  if (text == "alle") return kAnzeigeAlle;
  if (text == "bestand") return kAnzeigeBestand;
  if (text == "anlage") return kAnzeigeAnlage;
  Melden("--anzeige erwartet alle, bestand oder anlage.");
  return std::nullopt;
}

// Reconciles either every account row of the list or the first row whose abbreviation matches
// `was` regardless of case. It then saves the book and reports what was reconciled at the key
// date. Every error return comes before the save, so the file stays untouched.
int Bestaetigen(Buch& buch, const std::string& pfad, Kontoabgleich& abgleich, const std::string& was) {
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(pfad);
  // The dialog is confirmed as the user would; its warning goes to stderr (below).
  const MeldungsFrage bestaetigt = [](const Meldung&) { return int(kKnopfOk); };
  std::string gemeldet;
  if (was == "alle") {
    int n = 0;
    // Counted before reconciling, and only rows of kind kAbgleichKonto, so group and total rows do
    // not add to the reported number, e.g. "3 Konten".
    for (const AbgleichZeile& z : abgleich.Zeilen()) n += z.art == kAbgleichKonto;
    if (!abgleich.AlleAbgleichen(bestaetigt)) return Fehler("In der Liste steht kein Konto.");
    gemeldet = std::to_string(n) + (n == 1 ? " Konto" : " Konten");
  } else {
    const std::vector<AbgleichZeile>& zeilen = abgleich.Zeilen();
    int zeile = -1;
    // The loop stops at the first matching account row, because `zeile` is then no longer
    // negative.
    for (std::size_t i = 0; i < zeilen.size() && zeile < 0; ++i)
      if (zeilen[i].art == kAbgleichKonto && GleichOhneFall(zeilen[i].abk, was)) zeile = int(i);
    if (zeile < 0) return Fehler("Ein Konto mit der Abkürzung „" + was + "“ steht nicht in der Liste.");
    // The row is chosen before KontoBestaetigung and Abgleichen are called, since neither takes a
    // row of its own.
    abgleich.Waehle(zeile);
    // A non-empty warning means a reconciliation at a later date already exists. Its second
    // element goes into the message, and the reconciliation still goes ahead.
    if (const AbgleichBestaetigung b = abgleich.KontoBestaetigung(); !b.warnung.empty())
      Melden("Achtung: " + zeilen[std::size_t(zeile)].name + " wurde bereits für einen späteren Zeitpunkt " +
             b.warnung[1] + " abgeglichen.");
    if (!abgleich.Abgleichen(bestaetigt)) return Fehler("Das Konto „" + was + "“ wurde nicht abgeglichen.");
    gemeldet = "Konto " + zeilen[std::size_t(zeile)].name;
  }
  // Saving is the last step: a refused confirmation or a missing account has already returned
  // without writing the file.
  if (!BuchSpeichern(buch, pfad)) return kFehler;
  return GespeichertMelden(gemeldet + " am " + abgleich.ansicht.stichtag + " abgeglichen");
}

int Abgleich(const AbgleichArgumente& a) {
  std::optional<double> stichtag;
  // All options are checked before the book is loaded, so a bad --datum, --anzeige or --format
  // fails with the usage code without reading the file.
  if (!DatumOption(a.datum, stichtag)) return kAufruf;
  const std::optional<int> anzeige = AnzeigeLesen(a.anzeige);
  if (!anzeige) return kAufruf;
  const std::optional<Format> format = FormatLesen(a.format, false);
  if (!format) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  Kontoabgleich abgleich(buch);
  // Without --datum the key date is today by the book's clock; the DatumText result is the text
  // that every later output shows as the key date.
  abgleich.ansicht = {a.zwischensummen, a.gesamt, *anzeige, *DatumText(stichtag.value_or(buch.uhr.Heute()))};
  abgleich.AbgleichListeAufbauen();
  UnlesbarMelden(abgleich.Unlesbare());
  // With --bestaetigen no list is printed. The list is still built first, because the account
  // matching works on its rows.
  if (!a.bestaetigen.empty()) return Bestaetigen(buch, a.pfad, abgleich, a.bestaetigen);

  const std::vector<AbgleichZeile>& zeilen = abgleich.Zeilen();
  if (*format == Format::Json) {
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (const AbgleichZeile& z : zeilen)
      liste.push_back({{"art", z.art},
                       {"id", z.id},
                       {"name", z.name},
                       {"abk", z.abk},
                       {"stand", ZweiStellen(z.betrag)},
                       {"abgleich", z.abgleich},
                       {"kontoNr", z.kontoNr},
                       {"blz", z.blz},
                       {"institut", z.institut}});
    JsonAusgeben({{"stichtag", abgleich.ansicht.stichtag}, {"zeilen", liste}});
    return kFertig;
  }
  std::cout << "Kontoabgleich am " << abgleich.ansicht.stichtag << " (" << abgleich.BetraegeIn() << ")\n";
  static const char* const kKopf[] = {"Konto", "Abk.", "Kontostand", "letzter Abgleich", "Kontonummer", "BLZ",
                                      "Institut"};
  // Row 0 is the header. Only the balance column is right-aligned, in the header as in the rows,
  // so its caption sits over the amounts.
  TextTabelle(int(zeilen.size()) + 1, 7, [&](int zeile, int s) -> std::string {
    if (zeile == 0) return s == 2 ? Rechts(kKopf[s]) : kKopf[s];
    const AbgleichZeile& z = zeilen[std::size_t(zeile - 1)];
    switch (s) {
      case 0: return z.name;
      case 1: return z.abk;
      case 2: return Rechts(z.stand.text);
      case 3: return z.abgleich;
      case 4: return z.kontoNr;
      case 5: return z.blz;
      default: return z.institut;
    }
  });
  return kFertig;
}

}  // namespace

Befehl AbgleichBefehl(CLI::App& app) {
  // A shared pointer, because the option bindings and the run lambda both use these arguments
  // after this function has returned.
  auto a = std::make_shared<AbgleichArgumente>();
  CLI::App* befehl = app.add_subcommand("abgleich", "Kontoabgleich: Kontostände zum Stichtag, Konten abgleichen");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--datum", a->datum, "Stichtag, TT.MM.JJJJ (Vorgabe: heute)");
  befehl->add_option("--anzeige", a->anzeige, "alle, bestand (Geldkonten) oder anlage (Anlagekonten)");
  befehl->add_flag("--zwischensummen", a->zwischensummen, "Zwischensummen je Kontengruppe (nur bei alle)");
  befehl->add_flag("--gesamt", a->gesamt, "Gesamtsumme");
  befehl->add_option("--bestaetigen", a->bestaetigen,
                     "Ein Konto (Abkürzung) oder alle gelisteten zum Stichtag abgleichen und das Buch speichern");
  befehl->add_option("--format", a->format, "text oder json");
  return {befehl, [a] { return Abgleich(*a); }};
}

}  // namespace tessavo::cli
