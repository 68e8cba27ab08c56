// prognose: the what-if forecast of the balances of the money and asset accounts.

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <memory>

#include "app/cli/auswertungstabelle.h"
#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"
#include "core/forecast/entwicklung.h"
#include "core/forecast/prognose.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"

namespace tessavo::cli {
namespace {

// variante defaults to "alle". zurueck and monate default to 1 and are limited by CLI::Range to 1
// through kPrognoseMonateMax.
struct PrognoseArgumente {
  std::string pfad, konto, variante = "alle", datum, format, pdf;
  bool diagramm = false;
  int zurueck = 1, monate = 1;
};

// Joins the month name and the year, for example the March name followed by " 2024".
std::string MonatText(const MonatJahr& m) { return std::string(MonatsName(m.monat)) + " " + std::to_string(m.jahr); }

int Prognose(const PrognoseArgumente& a) {
  // --format and --pdf exclude each other, and --diagramm needs --pdf.
  if (!a.pdf.empty() && !a.format.empty()) return Fehler("--format gilt nicht mit --pdf.", kAufruf);
  if (a.pdf.empty() && a.diagramm) return Fehler("--diagramm gilt nur mit --pdf.", kAufruf);
  const std::optional<Format> format = FormatLesen(a.format.empty() ? "text" : a.format);
  if (!format) return kAufruf;
  // Maps the three accepted words to the variant constants; any other word is a usage error.
  static const std::map<std::string, int> kVarianten{
      {"frei", kVarianteFrei}, {"rgm", kVarianteRgm}, {"alle", kVarianteAlle}};
  const auto variante = kVarianten.find(a.variante);
  if (variante == kVarianten.end()) return Fehler("--variante erwartet frei, rgm oder alle.", kAufruf);
  std::optional<double> datum;
  if (!DatumOption(a.datum, datum)) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // A given --datum fixes the book's clock, so that day's month becomes the running month of the
  // forecast.
  if (datum) buch.uhr = Uhr::Fest(*datum);
  // Without --konto all accounts are used. Unlike import, the collective selections are accepted
  // here.
  std::int32_t auswahl = kAlleKonten;
  if (!a.konto.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.konto, false);
    if (!id) return Fehler("„" + a.konto + "“ ist kein Konto dieses Buches.", kAufruf);
    auswahl = *id;
  }

  // The settings must be applied and Berechnen run before the rows, the table or the unreadable
  // bookings are read.
  WasWaereWenn w(buch);
  w.Einstellen(auswahl, variante->second, a.zurueck, a.monate);
  w.Berechnen(true);
  UnlesbarMelden(w.UnlesbareBuchungen());
  // The PDF path returns before any table is built.
  if (!a.pdf.empty())
    return PrognosePdf(buch, w, a.diagramm, KontenknotenName(buch, auswahl), PrognoseVariantenText(w.Variante()), a.pdf);
  const PrognoseTabelle& tabelle = w.Tabelle();
  const std::string zeitraum = MonatText(tabelle.monate.front()) + " - " + MonatText(tabelle.monate.back());

  Auswertungstabelle betraege{.titel = "Erwartete Einnahmen und Ausgaben",
                              .zeitraum = zeitraum,
                              .spalten = {buch.stammdaten.bezeichnungEinnahme, buch.stammdaten.bezeichnungAusgabe},
                              .zeilen = {}};
  Auswertungstabelle staende{.titel = "Erwartete Kontostände", .zeitraum = zeitraum, .spalten = tabelle.spalten,
                             .zeilen = {}};
  // Row r of w.Zeilen() lines up with row r of tabelle.betraege and tabelle.werte. The amounts
  // table has two columns, income and expense, and the balances table has one column per entry of
  // tabelle.spalten.
  for (std::size_t r = 0; r < w.Zeilen().size(); ++r) {
    const PrognoseZeile& z = w.Zeilen()[r];
    betraege.zeilen.push_back({"konto", z.id, z.name, {tabelle.betraege[r][0], tabelle.betraege[r][1]}});
    staende.zeilen.push_back({"konto", z.id, z.name, {tabelle.werte[r].begin(), tabelle.werte[r].end()}});
  }
  // The total rows have no id and are appended last, after every account row.
  betraege.zeilen.push_back({"gesamt", std::nullopt, "Gesamt", {tabelle.einnahmenGesamt, tabelle.ausgabenGesamt}});
  staende.zeilen.push_back({"gesamt", std::nullopt, "Gesamt", {tabelle.gesamt.begin(), tabelle.gesamt.end()}});

  const int dezimalen = AnzeigeStellen(buch);
  switch (*format) {
    case Format::Json:
      JsonAusgeben({{"titel", std::string("Was-wäre-wenn-Analyse - ") + PrognoseVariantenText(w.Variante()) + " - " +
                                  KontenknotenName(buch, auswahl)},
                    {"zeitraum", zeitraum},
                    {"betraege", TabelleJson(betraege)},
                    {"staende", TabelleJson(staende)}});
      break;
    case Format::Csv:
      TabelleCsv(betraege, dezimalen);
      // An empty CSV row separates the two tables.
      CsvZeile({});
      TabelleCsv(staende, dezimalen);
      break;
    case Format::Text:
      std::cout << "Was-wäre-wenn-Analyse - " << PrognoseVariantenText(w.Variante()) << " - "
                << KontenknotenName(buch, auswahl) << " (Beträge in " << buch.stammdaten.waehrung << ")\n\n";
      TabelleText(betraege, dezimalen);
      std::cout << "\n";
      TabelleText(staende, dezimalen);
      break;
  }
  return kFertig;
}

}  // namespace

// Registers the subcommand. schreibtPdf reports whether --pdf was set, and both lambdas share the
// argument struct.
Befehl PrognoseBefehl(CLI::App& app) {
  auto a = std::make_shared<PrognoseArgumente>();
  CLI::App* befehl = app.add_subcommand("prognose", "Was-wäre-wenn-Analyse: erwartete Kontostände der kommenden Monate");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--konto", a->konto,
                     "Konto (Id oder Abkürzung), 5000 alle Konten, 5001 Geldkonten, 5002 Anlagekonten (Vorgabe 5000)");
  befehl->add_option("--variante", a->variante,
                     "frei (gespeicherte Monatsbeträge), rgm (Durchschnitt der rgm. Buchungen) oder alle (Vorgabe)");
  befehl->add_option("--zurueck", a->zurueck, "Monate vor dem laufenden, über die gemittelt wird (1..24, Vorgabe 1)")
      ->check(CLI::Range(1, kPrognoseMonateMax));
  befehl->add_option("--monate", a->monate, "Monate der Vorschau ab dem laufenden (1..24, Vorgabe 1)")
      ->check(CLI::Range(1, kPrognoseMonateMax));
  befehl->add_option("--datum", a->datum, "Der Tag, dessen Monat der laufende ist, TT.MM.JJJJ (Vorgabe: heute)");
  befehl->add_option("--format", a->format, "text, csv oder json (nicht mit --pdf)");
  befehl->add_option("--pdf", a->pdf, "Die Analyse als PDF-Datei schreiben, wie sie das Programm druckt");
  befehl->add_flag("--diagramm", a->diagramm, "Für --pdf: das Diagramm statt der Tabellen");
  return {.unterbefehl = befehl,
          .ausfuehren = [a] { return Prognose(*a); },
          .schreibtPdf = [a] { return !a->pdf.empty(); }};
}

}  // namespace tessavo::cli
