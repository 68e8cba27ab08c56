// rubriken: the category cross-tabulations (categories against accounts, periods or cost
// centres) as text, CSV or JSON.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"
#include "core/evaluations/rubrikuebersicht.h"
#include "core/model/betrag.h"
#include "core/model/perioden.h"

namespace tessavo::cli {
namespace {

// Prints a category cross-tabulation of a book, with categories as rows against accounts, periods
// or cost centres as columns, as text, CSV, JSON or a PDF file. RubrikenBefehl binds the options
// into a shared RubrikenArgumente. Rubriken then checks that the options fit the chosen --nach,
// loads the book, fills a RubrikUebersichtAuswahl, computes the table and passes it to one writer.
// The text and CSV writers share one cell function, in which row 0 holds the column titles and
// column 0 the row labels. Json writes the raw values rather than the formatted cells.
struct RubrikenArgumente {
  std::string pfad, nach, konto, kstelle, zeitraum, format, pdf;
  bool kurz = false, jaehrlich = false, unterrubriken = false, anteile = false, durchschnitt = false;
};

// Only leading spaces are removed, which is the indentation of nested rows: "  Miete" becomes
// "Miete". A text made only of spaces, or an empty text, gives an empty string.
std::string OhneEinzug(const std::string& text) {
  const std::size_t p = text.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : text.substr(p);
}

void Json(const RubrikUebersicht& t) {
  nlohmann::ordered_json zeilen = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    const RubrikUebersichtZeile& z = t.zeilen[i];
    nlohmann::ordered_json werte = nlohmann::ordered_json::array();
    for (std::size_t s = 0; s < t.spalten.size(); ++s) {
      // A missing value becomes JSON null. Share columns are written as unrounded doubles; every
      // other column goes through ZweiStellen.
      const std::optional<Float80> w = t.Wert(i, s);
      if (!w) werte.push_back(nullptr);
      else if (t.spaltenArten[s] == RubrikSpaltenArt::Anteil) werte.push_back(double(*w));  // as written
      else werte.push_back(ZweiStellen(*w));
    }
    // Only category and subcategory rows carry their id; every other row kind gets null, so
    // consumers cannot take its id for a category.
    const bool rubrik = z.art == kRzRubrik || z.art == kRzUnterrubrik;
    zeilen.push_back({{"art", int(z.art)},
                      {"id", rubrik ? nlohmann::ordered_json(z.id) : nlohmann::ordered_json(nullptr)},
                      {"label", OhneEinzug(z.text)},
                      {"werte", std::move(werte)}});
  }
  JsonAusgeben({{"titel", t.titel}, {"zeitraum", t.zeitraum}, {"spalten", t.spalten}, {"zeilen", std::move(zeilen)}});
}

int Rubriken(const RubrikenArgumente& a) {
  RubrikUebersichtArt art;
  // Any word other than konto, zeit or kostenstelle is a usage error, raised before the book is
  // touched.
  if (a.nach == "konto") art = RubrikUebersichtArt::Konto;
  else if (a.nach == "zeit") art = RubrikUebersichtArt::Zeit;
  else if (a.nach == "kostenstelle") art = RubrikUebersichtArt::KStelle;
  else return Fehler("--nach erwartet konto, zeit oder kostenstelle.", kAufruf);
  // These option combinations are checked before loading, so a usage error costs no file access.
  if (!a.kstelle.empty() && art != RubrikUebersichtArt::KStelle)
    return Fehler("--kostenstelle gilt nur mit --nach kostenstelle.", kAufruf);
  if ((a.jaehrlich || a.durchschnitt) && art != RubrikUebersichtArt::Zeit)
    return Fehler(std::string(a.jaehrlich ? "--jaehrlich" : "--durchschnitt") + " gilt nur mit --nach zeit.", kAufruf);
  // An empty --format falls back to "text" below, so only an explicitly given format conflicts
  // with --pdf.
  if (!a.pdf.empty() && !a.format.empty()) return Fehler("--format gilt nicht mit --pdf.", kAufruf);
  const std::optional<Format> format = FormatLesen(a.format.empty() ? "text" : a.format);
  if (!format) return kAufruf;

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // The period list depends on today and the quarter setting; --zeitraum is resolved against it by
  // name.
  const PeriodenListe perioden = PeriodenAufbauen(buch, CliHeute(), EinstellungenLaden().quartale);

  RubrikUebersichtAuswahl w;
  w.kurz = a.kurz;
  w.jaehrlich = a.jaehrlich;
  w.unterrubrikenEinzeln = a.unterrubriken;
  w.anteile = a.anteile;
  w.durchschnitt = a.durchschnitt;
  if (!a.konto.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.konto, false);
    if (!id) return Fehler("„" + a.konto + "“ ist kein Konto dieses Buches.", kAufruf);
    w.konto = *id;
  }
  if (!a.kstelle.empty()) {
    // Text equal to kAlleKStellen's number is taken as that constant directly; any other text is
    // resolved through KStelleArgument, and a failed lookup is a usage error.
    const std::optional<std::int32_t> id =
        a.kstelle == std::to_string(kAlleKStellen) ? std::optional<std::int32_t>(kAlleKStellen)
                                                   : KStelleArgument(buch, a.kstelle);
    if (!id) return Fehler("„" + a.kstelle + "“ ist keine Kostenstelle dieses Buches.", kAufruf);
    w.kstelle = *id;
  }
  // An empty --zeitraum means "Gesamter Zeitraum". An unknown name gives a negative index and a
  // usage error that quotes the given name.
  const int periode = PeriodenIndex(perioden, a.zeitraum.empty() ? "Gesamter Zeitraum" : a.zeitraum);
  if (periode < 0)
    return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                  kAufruf);
  w.zeitraum = perioden[std::size_t(periode)];
  // --jaehrlich can only be checked here, because it depends on the period resolved above.
  if (a.jaehrlich && !RubrikJaehrlichAktiv(w.zeitraum))
    return Fehler("--jaehrlich gilt nur für den Gesamten Zeitraum und für Jahre.", kAufruf);

  Unlesbar unlesbar;
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, art, w, CliHeute(), &unlesbar);
  UnlesbarMelden(unlesbar);
  if (!a.pdf.empty()) return RubrikenPdf(buch, art, t, a.pdf);
  // One more column than the table has: column 0 is the row label.
  const int spalten = int(t.spalten.size()) + 1;
  // For a table with three columns, zelle(0,0) is empty, zelle(0,2) is t.spalten[1], and
  // zelle(2,s) is the cell of t.zeilen[1] at column s.
  auto zelle = [&](int z, int s) -> std::string {
    if (z == 0) return s == 0 ? std::string() : t.spalten[std::size_t(s - 1)];
    return RubrikZelle(buch, t, std::size_t(z - 1), std::size_t(s)).text;
  };
  switch (*format) {
    case Format::Json: Json(t); break;
    case Format::Csv:
      for (int z = 0; z <= int(t.zeilen.size()); ++z) {
        std::vector<std::string> felder;
        // CSV strips the indentation from row labels only (column 0 below the header), while the
        // text table keeps it, so the tree stays visible there.
        for (int s = 0; s < spalten; ++s) felder.push_back(s == 0 && z > 0 ? OhneEinzug(zelle(z, s)) : zelle(z, s));
        CsvZeile(felder);
      }
      break;
    case Format::Text:
      std::cout << t.titel << "\nBeträge in " << buch.stammdaten.waehrung << "\n\n";
      TextTabelle(int(t.zeilen.size()) + 1, spalten, zelle);
      break;
  }
  return kFertig;
}

}  // namespace

Befehl RubrikenBefehl(CLI::App& app) {
  auto a = std::make_shared<RubrikenArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "rubriken", "Rubrik-Konto-, Rubrik-Zeit- oder Rubrik-Kostenstelle-Übersicht: Rubriken gegen Konten, Zeiträume "
                  "oder Kostenstellen");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--nach", a->nach, "konto, zeit oder kostenstelle")->required();
  befehl->add_option("--konto", a->konto, "Konto: Id, Abkürzung, 5000 (alle), 5001 (Geldkonten), 5002 (Anlagekonten)");
  befehl->add_option("--kostenstelle", a->kstelle,
                     "Für --nach kostenstelle: Id, Abkürzung, 0 (ohne Kostenstelle) oder 5105 (alle)");
  befehl->add_option("--zeitraum", a->zeitraum, "Zeitraum wie in tessavo-cli perioden (Vorgabe: Gesamter Zeitraum)");
  befehl->add_flag("--kurz", a->kurz, "nur die Gesamt-Spalte");
  befehl->add_flag("--jaehrlich", a->jaehrlich, "Für --nach zeit: Jahre statt Monate (Gesamter Zeitraum, Jahre)");
  befehl->add_flag("--unterrubriken", a->unterrubriken, "Unterrubriken einzeln");
  befehl->add_flag("--anteile", a->anteile, "Spalte Anteil in %");
  befehl->add_flag("--durchschnitt", a->durchschnitt, "Für --nach zeit: Spalte Durchschnitt");
  befehl->add_option("--format", a->format, "text, csv oder json (nicht mit --pdf)");
  befehl->add_option("--pdf", a->pdf, "Die Übersicht als PDF-Datei schreiben, wie sie das Programm druckt");
  // schreibtPdf tells the caller whether this run writes a PDF, which is decided by --pdf being
  // non-empty.
  return {.unterbefehl = befehl,
          .ausfuehren = [a] { return Rubriken(*a); },
          .schreibtPdf = [a] { return !a->pdf.empty(); }};
}

}  // namespace tessavo::cli
