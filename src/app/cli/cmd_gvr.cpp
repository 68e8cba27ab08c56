// gvr: the income/expense statement with the VAT liability for a period of whole months, as
// text, CSV, JSON or as the printed PDF.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"
#include "core/evaluations/f_gvr.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// Collects the raw option strings that CLI11 fills in; an empty string means the option was not
// given, and Gvr checks which combinations are allowed.
struct GvrArgumente {
  // --format is for the text output, --ansicht for the PDF: empty when not given.
  std::string pfad, von, bis, format, pdf, ansicht;
};

// Writes one ordered JSON object: the period texts, the statement rows, the totals and, only for
// books that keep VAT, an "umsatzsteuer" object; readers must therefore treat that key as
// optional.
void GvrJson(const Buch& buch, const GvrRubriken& r, const GvrUmsatzsteuer& ust, const std::string& von,
             const std::string& bis) {
  // Rows whose zeilenArt is kGvrDirekt are left out, so the JSON lists only the remaining
  // statement rows, each with its amount rounded to two places by ZweiStellen.
  nlohmann::ordered_json rubriken = nlohmann::ordered_json::array();
  for (const GvrRubrikZeile& z : r.zeilen)
    if (z.zeilenArt != kGvrDirekt)
      rubriken.push_back({{"id", z.id}, {"art", z.art}, {"pfad", z.pfad}, {"betrag", ZweiStellen(z.betrag)}});
  nlohmann::ordered_json j = {{"von", von},
                              {"bis", bis},
                              {"rubriken", rubriken},
                              {"einnahmen", ZweiStellen(r.einnahmen)},
                              {"ausgaben", ZweiStellen(r.ausgaben)},
                              {"ergebnis", ZweiStellen(r.gewinn)}};
  // The VAT block depends on the book's mwstAktiv flag and not on the content of ust; with VAT
  // off, Gvr passes a default-constructed GvrUmsatzsteuer that is never read here.
  if (buch.stammdaten.mwstAktiv) {
    nlohmann::ordered_json saetze = nlohmann::ordered_json::array();
    for (const GvrSteuersatz& s : ust.saetze)
      saetze.push_back({{"satz", s.satz}, {"netto", ZweiStellen(s.netto)}, {"steuer", ZweiStellen(s.steuer)}});
    j["umsatzsteuer"] = {
        {"saetze", saetze},
        {"sonstige", {{"netto", ZweiStellen(ust.sonstige.netto)}, {"steuer", ZweiStellen(ust.sonstige.steuer)}}},
        {"vorsteuer", ZweiStellen(ust.vorsteuer)},
        {"zahllast", ZweiStellen(ust.zahllast)}};
  }
  JsonAusgeben(j);
}

// Prints CSV rows of path and amount. The statement rows come first, then the three totals under
// fixed labels in the path column, then only the tax per rate, the input tax and the liability.
// Amounts use the book's display decimals, not the two places the JSON uses.
void GvrCsv(const Buch& buch, const GvrRubriken& r, const GvrUmsatzsteuer& ust) {
  const int dezimalen = AnzeigeStellen(buch);
  auto betrag = [&](Float80 w) { return BetragAnzeige(w, dezimalen); };
  CsvZeile({"pfad", "betrag"});
  for (const GvrRubrikZeile& z : r.zeilen)
    if (z.zeilenArt != kGvrDirekt) CsvZeile({z.pfad, betrag(z.betrag)});
  CsvZeile({"Betriebseinnahmen", betrag(r.einnahmen)});
  CsvZeile({"Betriebsausgaben", betrag(r.ausgaben)});
  CsvZeile({"Ergebnis", betrag(r.gewinn)});
  if (buch.stammdaten.mwstAktiv) {
    // Each rate gives a label such as "Umsatzsteuer 19 %" with its tax only; the net amount and
    // the "sonstige" share do not appear in the CSV.
    for (const GvrSteuersatz& s : ust.saetze) CsvZeile({"Umsatzsteuer " + s.satz + " %", betrag(s.steuer)});
    CsvZeile({"Vorsteuer", betrag(ust.vorsteuer)});
    CsvZeile({"Zahllast", betrag(ust.zahllast)});
  }
}

// Prints the statement as two aligned columns: the label is padded to a common width and the
// amount is right-aligned.
void GvrText(const Buch& buch, const GvrRubriken& r, const GvrUmsatzsteuer& ust, const std::string& von,
             const std::string& bis) {
  const int dezimalen = AnzeigeStellen(buch);
  auto betrag = [&](Float80 w) { return BetragAnzeige(w, dezimalen); };
  // The label column is at least 30 characters wide and grows to the longest row text plus 2. For
  // example, a longest text of 35 characters gives a width of 37.
  std::size_t breite = 30;
  for (const GvrRubrikZeile& z : r.zeilen) breite = std::max(breite, ZeichenAnzahl(z.text) + 2);
  auto zeile = [&](const std::string& text, Float80 w) { std::cout << Spalte(text, breite) << Rechts(betrag(w)) << "\n"; };
  std::cout << "Einnahmen-Ausgaben-Übersicht vom " << von << " bis " << bis << " (" << buch.stammdaten.waehrung
            << ")\n\n";
  // Unlike the JSON and CSV, the text output lists every row, including the kGvrDirekt ones.
  for (const GvrRubrikZeile& z : r.zeilen) zeile(z.text, z.betrag);
  std::cout << "\n";
  zeile("Betriebseinnahmen", r.einnahmen);
  zeile(" - Betriebsausgaben", r.ausgaben);
  zeile("Ergebnis", r.gewinn);
  if (buch.stammdaten.mwstAktiv) {
    std::cout << "\nUmsatzsteuer\n";
    for (const GvrSteuersatz& s : ust.saetze) zeile("  " + s.satz + " % von " + betrag(s.netto), s.steuer);
    // The "sonstige" line is printed only when its tax is non-zero, whereas the JSON always
    // carries it.
    if (ust.sonstige.steuer != 0) zeile("  sonstige von " + betrag(ust.sonstige.netto), ust.sonstige.steuer);
    zeile("Umsatzsteuer Gesamt", ust.gesamtSteuer);
    zeile("abzügl. Vorsteuer", ust.vorsteuer);
    // The label of the last line is chosen from the liability amount itself.
    zeile(GvrZahllastText(ust.zahllast), ust.zahllast);
  }
}

// Checks every option before loading the book, then fixes the period and either hands off to the
// PDF writer or computes and prints the statement. Usage errors return kAufruf, a failed load
// returns kFehler and success returns kFertig.
int Gvr(const GvrArgumente& a) {
  // --format and --pdf exclude each other, and --ansicht only has meaning with --pdf.
  if (!a.pdf.empty() && !a.format.empty()) return Fehler("--format gilt nicht mit --pdf.", kAufruf);
  if (a.pdf.empty() && !a.ansicht.empty()) return Fehler("--ansicht gilt nur mit --pdf.", kAufruf);
  // Without --format the output is text; on a bad value FormatLesen decides what is reported, and
  // the command only returns kAufruf.
  const std::optional<Format> format = FormatLesen(a.format.empty() ? "text" : a.format);
  if (!format) return kAufruf;
  // An empty --ansicht and the word "rubriken" both select the rows view.
  int ansicht = kGvrRubriken;
  if (a.ansicht == "konten")
    ansicht = kGvrKonten;
  else if (a.ansicht == "umsatzsteuer")
    ansicht = kGvrUmsatzsteuer;
  else if (!a.ansicht.empty() && a.ansicht != "rubriken")
    return Fehler("--ansicht erwartet rubriken, konten oder umsatzsteuer.", kAufruf);
  // Both dates are parsed before the result is checked, so a bad --bis is still reported when
  // --von is also bad.
  std::optional<double> von, bis;
  const bool vonGut = DatumOption(a.von, von);
  const bool bisGut = DatumOption(a.bis, bis);
  if (!vonGut || !bisGut) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;

  // Without any date the whole period is used. If only one date is given, the other comes from the
  // book's first or last day, and the pair must still cover whole months; for example, --von
  // 15.03.2024 is rejected.
  MonatsZeitraum zeitraum = kGesamterZeitraum;
  if (von || bis) {
    std::optional<MonatsZeitraum> z = GvrZeitraumAusDaten(von.value_or(ErsterTag(buch)), bis.value_or(LetzterTag(buch)));
    if (!z) return Fehler("Der Zeitraum muss ganze Monate umfassen (vom Ersten bis zum Monatsletzten).", kAufruf);
    zeitraum = *z;
  }
  // The period texts are always filled, from the book's first and last day when no dates are
  // given, and become empty if DatumText cannot format the day.
  const std::string vonText = DatumText(von.value_or(ErsterTag(buch))).value_or("");
  const std::string bisText = DatumText(bis.value_or(LetzterTag(buch))).value_or("");
  if (!a.pdf.empty()) {
    // The VAT view is checked only after loading, because it needs the book's mwstAktiv flag.
    if (ansicht == kGvrUmsatzsteuer && !buch.stammdaten.mwstAktiv)
      return Fehler("Das Buch führt keine Umsatzsteuer.", kAufruf);
    // The PDF title is "Gesamter Zeitraum" only when neither date was given; otherwise it is the
    // two dates joined by " - ".
    return GvrPdf(buch, ansicht, zeitraum, von || bis ? vonText + " - " + bisText : std::string("Gesamter Zeitraum"),
                  a.pdf);
  }

  // One collector gathers the unreadable bookings from both computations, so they are reported
  // once, before any output.
  Unlesbar unlesbar;
  const GvrRubriken r = GvrRubrikenBerechnen(buch, zeitraum, &unlesbar);
  const GvrUmsatzsteuer ust =
      buch.stammdaten.mwstAktiv ? GvrUmsatzsteuerBerechnen(buch, zeitraum, &unlesbar) : GvrUmsatzsteuer{};
  UnlesbarMelden(unlesbar);
  switch (*format) {
    case Format::Json: GvrJson(buch, r, ust, vonText, bisText); break;
    case Format::Csv: GvrCsv(buch, r, ust); break;
    case Format::Text: GvrText(buch, r, ust, vonText, bisText); break;
  }
  return kFertig;
}

}  // namespace

// Registers the subcommand. The shared argument struct outlives parsing because both lambdas hold
// it, and schreibtPdf reports whether --pdf was set.
Befehl GvrBefehl(CLI::App& app) {
  auto a = std::make_shared<GvrArgumente>();
  CLI::App* befehl = app.add_subcommand("gvr", "Einnahmen-Ausgaben-Übersicht mit Umsatzsteuer für einen Zeitraum");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--von", a->von, "Erster Tag TT.MM.JJJJ (Vorgabe: Beginn der Buchungen)");
  befehl->add_option("--bis", a->bis, "Letzter Tag TT.MM.JJJJ (Vorgabe: Ende der Buchungen)");
  befehl->add_option("--format", a->format, "text, csv oder json (nicht mit --pdf)");
  befehl->add_option("--pdf", a->pdf, "Den Bericht als PDF-Datei schreiben, wie ihn das Programm druckt");
  befehl->add_option("--ansicht", a->ansicht, "Für --pdf: rubriken, konten oder umsatzsteuer (Vorgabe rubriken)");
  return {.unterbefehl = befehl, .ausfuehren = [a] { return Gvr(*a); }, .schreibtPdf = [a] { return !a->pdf.empty(); }};
}

}  // namespace tessavo::cli
