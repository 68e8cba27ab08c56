// journal: the rows the booking list shows for a selection of account, category and period.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/f_buchungliste.h"
#include "core/model/konten.h"

namespace tessavo::cli {
namespace {

struct JournalArgumente {
  std::string pfad, konto = "5000", rubrik = "5100", zeitraum = "Gesamter Zeitraum", sort, format = "text";
};

// Keys of the journal's columns in CSV and JSON.
constexpr const char* kJournalSchluessel[kJournalSpalten] = {
    "nr", "beleg", "storniert", "datum", "art", "text", "brutto",
    "netto", "mwst", "satz", "konto1", "konto2", "bemerkung", "kostenstelle"};

// The column headers are markup for the window.
std::string OhneHtml(std::string text) {
  for (std::size_t auf; (auf = text.find('<')) != std::string::npos;) {
    std::size_t zu = text.find('>', auf);
    text.erase(auf, zu == std::string::npos ? std::string::npos : zu - auf + 1);
  }
  return text;
}

int Journal(const JournalArgumente& a) {
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  const Einstellungen einstellungen = EinstellungenLaden();

  auto konto = KontoArgument(buch, a.konto, false);
  auto rubrik = KontoArgument(buch, a.rubrik, true);
  if (!konto) return Fehler("„" + a.konto + "“ ist kein Geldkonto dieses Buches.", kAufruf);
  if (!rubrik) return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.", kAufruf);

  int spalte = kSpalteNummer, richtung = kAufsteigend;
  if (!a.sort.empty()) {
    const std::string name = a.sort.substr(0, a.sort.find(':'));
    const std::string wie = a.sort.find(':') == std::string::npos ? "auf" : a.sort.substr(a.sort.find(':') + 1);
    auto gefunden = std::find(std::begin(kJournalSchluessel), std::end(kJournalSchluessel), name);
    if (gefunden == std::end(kJournalSchluessel) || (wie != "auf" && wie != "ab"))
      return Fehler("--sort erwartet SPALTE[:auf|ab], z. B. datum:ab.", kAufruf);
    spalte = int(gefunden - std::begin(kJournalSchluessel));
    richtung = wie == "ab" ? kAbsteigend : kAufsteigend;
  }

  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(CliHeute(), einstellungen.quartale);
  if (PeriodenIndex(liste.Perioden(), a.zeitraum) < 0)
    return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                  kAufruf);
  const std::optional<Format> format = FormatLesen(a.format);
  if (!format) return kAufruf;
  liste.WaehleKonto(*konto);
  liste.WaehleRubrik(*rubrik);
  liste.WaehleZeitraum(a.zeitraum);
  liste.Aufbauen();
  liste.Sortieren(spalte, richtung);

  switch (*format) {
    case Format::Json: {
      nlohmann::ordered_json zeilen = nlohmann::ordered_json::array();
      for (int z = 0; z < liste.Anzahl(); ++z) {
        nlohmann::ordered_json zeile;
        for (int s = 0; s < kJournalSpalten; ++s) zeile[kJournalSchluessel[s]] = liste.Text(z, s);
        zeilen.push_back(std::move(zeile));
      }
      JsonAusgeben(zeilen);
      std::cerr << liste.Status() << "\n";
      break;
    }
    case Format::Csv: {
      CsvZeile({std::begin(kJournalSchluessel), std::end(kJournalSchluessel)});
      std::vector<std::string> felder(kJournalSpalten);
      for (int z = 0; z < liste.Anzahl(); ++z) {
        for (int s = 0; s < kJournalSpalten; ++s) felder[std::size_t(s)] = liste.Text(z, s);
        CsvZeile(felder);
      }
      std::cerr << liste.Status() << "\n";
      break;
    }
    case Format::Text: {
      const bool mwst = buch.stammdaten.mwstAktiv;
      TextTabelle(liste.Anzahl() + 1, kJournalSpalten, [&](int z, int s) {
        return z == 0 ? OhneHtml(JournalUeberschrift(s, mwst)) : liste.Text(z - 1, s);
      });
      std::cout << liste.Status() << "\n";
      break;
    }
  }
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
