// entwicklung: how the balances of the money and asset accounts developed, per month or year.

#include <CLI/CLI.hpp>
#include <map>
#include <memory>

#include "app/cli/auswertungstabelle.h"
#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"
#include "core/forecast/entwicklung.h"
#include "core/model/betrag.h"

namespace tessavo::cli {
namespace {

// Prints how account balances developed over periods. Entwicklung validates the --format, --pdf
// and --diagramm combination, loads the book, resolves --konto to an id (kAlleKonten by default)
// and computes the result with EntwicklungBerechnen. That result goes either to EntwicklungPdf or
// into an Auswertungstabelle. The table has an opening-balance column, one column per period and
// optionally Gesamtsaldo, with one row per account plus a total row built by Zeile, and it is
// printed as text, CSV or JSON. EntwicklungBefehl reports through schreibtPdf whether --pdf was
// given.
struct EntwicklungArgumente {
  std::string pfad, konto, format, pdf, diagramm;
  // -1 stands for no --jahr, meaning the whole period. CLI::Range keeps given years within 1 to
  // 9999.
  int jahr = -1;
  bool monatlich = false, saldo = false;
};

// Values line up with the table columns: opening balance, one value per period, then the total
// balance only with saldo. Three yearly periods with saldo therefore give five values. Total rows
// carry no id.
AuswertungsZeile Zeile(const EntwicklungsZeile& z, bool saldo, bool gesamt) {
  AuswertungsZeile zeile{.art = gesamt ? "gesamt" : "konto",
                         .id = gesamt ? std::nullopt : std::optional<std::int32_t>(z.id),
                         .label = z.name,
                         .werte = {z.anfangsstand}};
  for (Float80 w : z.werte) zeile.werte.push_back(w);
  if (saldo) zeile.werte.push_back(z.gesamtsaldo);
  return zeile;
}

int Entwicklung(const EntwicklungArgumente& a) {
  if (!a.pdf.empty() && !a.format.empty()) return Fehler("--format gilt nicht mit --pdf.", kAufruf);
  if (a.pdf.empty() && !a.diagramm.empty()) return Fehler("--diagramm gilt nur mit --pdf.", kAufruf);
  // Maps --diagramm to the series number passed to EntwicklungPdf.
  static const std::map<std::string, int> kReihen{{"beides", 0}, {"kontostand", 1}, {"saldo", 2}};
  const auto reihen = kReihen.find(a.diagramm);
  if (!a.diagramm.empty() && reihen == kReihen.end())
    return Fehler("--diagramm erwartet beides, kontostand oder saldo.", kAufruf);
  // Without --format the output is text. With --pdf the check above guarantees format is empty, so
  // this value goes unused.
  const std::optional<Format> format = FormatLesen(a.format.empty() ? "text" : a.format);
  if (!format) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  std::int32_t auswahl = kAlleKonten;
  if (!a.konto.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.konto, false);
    if (!id) return Fehler("„" + a.konto + "“ ist kein Konto dieses Buches.", kAufruf);
    auswahl = *id;
  }
  Unlesbar unlesbar;
  const Gesamtentwicklung e = EntwicklungBerechnen(buch, auswahl, a.jahr, a.monatlich, a.saldo, &unlesbar);
  // An empty period list is taken to mean a --jahr outside the bookings' range.
  if (e.perioden.empty())
    return Fehler("Das Jahr " + std::to_string(a.jahr) + " liegt nicht im Zeitraum der Buchungen.", kAufruf);
  // Unreadable entries gathered during the computation are reported only after the year check has
  // passed.
  UnlesbarMelden(unlesbar);
  const std::string zeitraum = a.jahr == -1 ? "Gesamter Zeitraum" : "Jahr " + std::to_string(a.jahr);
  // reihen is dereferenced only when --diagramm is non-empty, where the check above proved it was
  // found. With no diagram the series value 0 is passed along with false.
  if (!a.pdf.empty())
    return EntwicklungPdf(buch, e, !a.diagramm.empty(), a.diagramm.empty() ? 0 : reihen->second,
                          KontenknotenName(buch, auswahl), zeitraum, a.pdf);

  Auswertungstabelle t{
      .titel = "Gesamtentwicklung - " + std::string(a.saldo ? "Saldo" : "Kontostand") + " - " +
               KontenknotenName(buch, auswahl),
      .zeitraum = zeitraum,
      .spalten = {"Anf.-stand"},
      .zeilen = {}};
  // Column order must match the value order Zeile produces.
  for (const EntwicklungsPeriode& p : e.perioden) t.spalten.push_back(p.text);
  if (a.saldo) t.spalten.push_back("Gesamtsaldo");
  for (const EntwicklungsZeile& z : e.konten) t.zeilen.push_back(Zeile(z, a.saldo, false));
  t.zeilen.push_back(Zeile(e.gesamt, a.saldo, true));
  switch (*format) {
    case Format::Json: JsonAusgeben(TabelleJson(t)); break;
    case Format::Csv: TabelleCsv(t, AnzeigeStellen(buch)); break;
    case Format::Text: TabelleText(t, AnzeigeStellen(buch)); break;
  }
  return kFertig;
}

}  // namespace

Befehl EntwicklungBefehl(CLI::App& app) {
  auto a = std::make_shared<EntwicklungArgumente>();
  CLI::App* befehl =
      app.add_subcommand("entwicklung", "Entwicklung der Kontostände je Jahr oder Monat (Gesamtentwicklung)");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--konto", a->konto,
                     "Konto (Id oder Abkürzung), 5000 alle Konten, 5001 Geldkonten, 5002 Anlagekonten (Vorgabe 5000)");
  befehl->add_option("--jahr", a->jahr, "Nur dieses Jahr (Vorgabe: gesamter Zeitraum)")
      ->check(CLI::Range(1, 9999))
      ->option_text("JJJJ");
  befehl->add_flag("--monatlich", a->monatlich, "Je Monat statt je Jahr");
  befehl->add_flag("--saldo", a->saldo, "Die Veränderung je Zeitraum statt des Kontostands, mit Gesamtsaldo");
  befehl->add_option("--format", a->format, "text, csv oder json (nicht mit --pdf)");
  befehl->add_option("--pdf", a->pdf, "Die Entwicklung als PDF-Datei schreiben, wie sie das Programm druckt");
  befehl->add_option("--diagramm", a->diagramm, "Für --pdf: das Diagramm statt der Tabelle, mit beides, kontostand oder saldo");
  return {.unterbefehl = befehl,
          .ausfuehren = [a] { return Entwicklung(*a); },
          .schreibtPdf = [a] { return !a->pdf.empty(); }};
}

}  // namespace tessavo::cli
