// salden: every money account's balance at a date, and the total.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/evaluations/salden.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// Prints the balance of each money account and asset account of a book at a date, plus their sum,
// as text, CSV or JSON. SaldenBefehl binds path, date and format into a shared SaldenArgumente.
// Salden validates the date and format before loading the book, takes the balances from
// Kontostaende, and keeps only the accounts of those two kinds.
struct SaldenArgumente {
  std::string pfad, datum, format = "text";
};

int Salden(const SaldenArgumente& a) {
  std::optional<double> stichtag;
  if (!DatumOption(a.datum, stichtag)) return kAufruf;
  // Without --datum, the reference date is today as CliHeute gives it.
  const double datum = stichtag.value_or(CliHeute());
  const std::optional<Format> format = FormatLesen(a.format);
  if (!format) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  Unlesbar unlesbar;
  // The balances are read with the same index as buch.konten, so staende[i] below belongs to
  // account i.
  const std::vector<Float80> staende = Kontostaende(buch, datum, &unlesbar);
  UnlesbarMelden(unlesbar);

  const int dezimalen = AnzeigeStellen(buch);
  Float80 gesamt = 0;
  nlohmann::ordered_json konten = nlohmann::ordered_json::array();
  std::vector<std::array<std::string, 3>> zeilen;
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    // Accounts of any other kind are skipped and do not enter the total.
    if (k.art != kArtGeldkonto && k.art != kArtAnlagekonto) continue;
    const Float80 saldo = staende[std::size_t(i)];
    gesamt += saldo;
    // JSON carries the balance rounded by ZweiStellen, while text and CSV use the book's display
    // decimals from AnzeigeStellen.
    konten.push_back({{"id", k.id}, {"abk", k.abk}, {"name", k.name}, {"saldo", ZweiStellen(saldo)}});
    zeilen.push_back({k.abk, k.name, BetragAnzeige(saldo, dezimalen)});
  }
  // A date that DatumText cannot render shows as an empty string.
  const std::string datumText = DatumText(datum).value_or("");
  const std::string summe = BetragAnzeige(gesamt, dezimalen);
  switch (*format) {
    case Format::Json:
      JsonAusgeben({{"datum", datumText}, {"konten", konten}, {"gesamt", ZweiStellen(gesamt)}});
      break;
    case Format::Csv:
      CsvZeile({"abk", "name", "saldo"});
      for (const auto& z : zeilen) CsvZeile({z.begin(), z.end()});
      CsvZeile({"", "Gesamt", summe});
      break;
    case Format::Text: {
      // The name column is at least 6 wide, so "Gesamt" fits. It widens to the longest name as
      // ZeichenAnzahl counts it, plus 2 for spacing.
      std::size_t breite = 6;
      for (const auto& z : zeilen) breite = std::max(breite, ZeichenAnzahl(z[1]));
      std::cout << "Kontostände am " << datumText << " (" << buch.stammdaten.waehrung << ")\n";
      for (const auto& z : zeilen) std::cout << Spalte(z[0], 12) << Spalte(z[1], breite + 2) << Rechts(z[2]) << "\n";
      std::cout << Spalte("", 12) << Spalte("Gesamt", breite + 2) << Rechts(summe) << "\n";
      break;
    }
  }
  return kFertig;
}

}  // namespace

Befehl SaldenBefehl(CLI::App& app) {
  auto a = std::make_shared<SaldenArgumente>();
  CLI::App* befehl = app.add_subcommand("salden", "Kontostände aller Geldkonten zu einem Datum");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--datum", a->datum, "Stichtag TT.MM.JJJJ (Vorgabe: heute)");
  befehl->add_option("--format", a->format, "text, csv oder json");
  return {befehl, [a] { return Salden(*a); }};
}

}  // namespace tessavo::cli
