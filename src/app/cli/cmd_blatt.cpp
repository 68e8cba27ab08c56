// blatt: a booking sheet (overview, account, category or cost-centre sheet) as its window
// computes it: the rows in the chosen grouping, the eight totals and the footer. What is not
// given is as the window opens in a new book.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/evaluations/blatt.h"
#include "core/model/konten.h"
#include "core/model/perioden.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// Raw option texts, checked later in Blatt. The switches bind straight into auswahl, so
// BlattAuswahl's own defaults stay for any switch not given. befehl is set in BlattBefehl and must
// be set before Gegeben is called.
struct BlattArgumente {
  std::string pfad, art, konto, rubrik, kostenstelle, zeitraum, von, bis, gruppierung, sort, format = "text";
  bool abAbgleich = false;
  BlattAuswahl auswahl;  // the switches land here
  // The options given, to refuse those the sheet does not have.
  CLI::App* befehl = nullptr;
  // True when the option appeared on the command line, whatever its value. Every name passed here
  // is registered in BlattBefehl.
  bool Gegeben(const char* name) const { return befehl->get_option(name)->count() > 0; }
};

// A command-line word and the enum value it stands for.
struct Wort {
  const char* wort;
  int wert;
};
constexpr Wort kArten[] = {{"uebersicht", int(BlattArt::Uebersicht)},
                           {"konto", int(BlattArt::Konto)},
                           {"rubrik", int(BlattArt::Rubrik)},
                           {"kostenstelle", int(BlattArt::KStelle)}};
constexpr Wort kGruppierungen[] = {{"typ", int(BlattGruppierung::Typ)},
                                   {"nummer", int(BlattGruppierung::Nummer)},
                                   {"rubrik", int(BlattGruppierung::Rubrik)},
                                   {"datum", int(BlattGruppierung::Datum)},
                                   {"konto", int(BlattGruppierung::Konto)}};
constexpr Wort kSortierungen[] = {
    {"nummer", int(Sortierung::Buchungsnummer)}, {"datum", int(Sortierung::Datum)},
    {"betrag", int(Sortierung::Betrag)},         {"konto", int(Sortierung::Konto)},
    {"rubrik", int(Sortierung::RubrikGegenkonto)}, {"text", int(Sortierung::Buchungstext)},
    {"kostenstelle", int(Sortierung::Kostenstelle)}, {"storniert", int(Sortierung::Storniert)},
    {"steuersatz", int(Sortierung::Steuersatz)}};

// The reverse lookup: the word for a value, or an empty string when the table has no entry for it.
const char* WortVon(const Wort* anfang, const Wort* ende, int wert) {
  for (const Wort* w = anfang; w != ende; ++w)
    if (w->wert == wert) return w->wort;
  return "";
}

// "im Kontenblatt", "in der Buchungsübersicht"
std::string ImBlatt(BlattArt art) {
  return art == BlattArt::Uebersicht ? std::string("in der Buchungsübersicht")
                                     : std::string("im ") + BlattBeschreibung(art).titel;
}

// "a, b oder c"
std::string Aufzaehlung(const std::vector<std::string>& woerter) {
  std::string t;
  for (std::size_t i = 0; i < woerter.size(); ++i)
    t += (i == 0 ? "" : i + 1 == woerter.size() ? " oder " : ", ") + woerter[i];
  return t;
}

// The index of `text` among the values the sheet offers; nullopt after the message.
template <typename T>
std::optional<int> WahlLesen(const std::string& option, const std::string& text, const std::vector<T>& angeboten,
                             const Wort* anfang, const Wort* ende, BlattArt art) {
  // The returned index is the position in `angeboten`, in the sheet's own order, not the enum
  // value. Example: if the sheet offers Datum and Konto and `text` is "konto", the result is 1. A
  // value missing from the word table shows as an empty word in the message.
  std::vector<std::string> woerter;
  for (std::size_t i = 0; i < angeboten.size(); ++i) {
    const char* w = WortVon(anfang, ende, int(angeboten[i]));
    if (text == w) return int(i);
    woerter.push_back(w);
  }
  Melden(option + " „" + text + "“ gibt es " + ImBlatt(art) + " nicht; erwartet: " + Aufzaehlung(woerter) + ".");
  return std::nullopt;
}

// The options that select what only some sheets have; a message for the first one the sheet
// does not have.
std::optional<std::string> FremdeOption(const BlattArgumente& a, BlattArt art) {
  // --konto, --rubrik and --kostenstelle depend on the sheet kind alone; the other options depend
  // on the flags of the sheet's BlattInfo. An option given for a sheet without it is refused, not
  // ignored.
  const BlattInfo& info = BlattBeschreibung(art);
  struct Regel {
    const char* option;
    bool erlaubt;
  };
  const Regel regeln[] = {
      {"--konto", art == BlattArt::Uebersicht || art == BlattArt::Konto},
      {"--rubrik", art == BlattArt::Uebersicht || art == BlattArt::Rubrik},
      {"--kostenstelle", art == BlattArt::KStelle},
      {"--von", info.freierZeitraum},
      {"--bis", info.freierZeitraum},
      {"--ab-abgleich", info.abAbgleich},
      {"--real", info.realWahl},
      {"--brutto", info.bruttoWahl},
      {"--nur-direkte-steuer", info.direkteSteuer},
  };
  for (const Regel& r : regeln)
    if (!r.erlaubt && a.Gegeben(r.option)) return std::string(r.option) + " gibt es " + ImBlatt(art) + " nicht.";
  return std::nullopt;
}

// A JSON string as nlohmann's dump writes it (UTF-8 kept), appended to `aus`.
void JsonText(std::string& aus, const std::string& text) {
  aus += '"';
  for (const char c : text) {
    switch (c) {
      case '"': aus += "\\\""; break;
      case '\\': aus += "\\\\"; break;
      case '\b': aus += "\\b"; break;
      case '\f': aus += "\\f"; break;
      case '\n': aus += "\\n"; break;
      case '\r': aus += "\\r"; break;
      case '\t': aus += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          aus += "\\u00";
          // c is below 0x20 here, so the high nibble is 0 or 1 and the sign of char does not
          // matter.
          aus += kHex[(c >> 4) & 0xF];
          aus += kHex[c & 0xF];
        } else {
          aus += c;
        }
    }
  }
  aus += '"';
}

// Totals are rounded to two places, as in the JSON of the other commands.
nlohmann::ordered_json Summe(Float80 w) { return ZweiStellen(w); }

void JsonSchreiben(BlattArt art, const BlattErgebnis& e, const std::string& titel,
                   const std::vector<int>& spalten) {
  nlohmann::ordered_json kopf;
  kopf["titel"] = titel;
  kopf["zeitraum"] = e.zeitraum.text;
  kopf["spalten"] = spalten;
  const Summen& m = e.summen;
  nlohmann::ordered_json summen = {{"einBrutto", Summe(m.einBrutto)},         {"einNetto", Summe(m.einNetto)},
                                   {"ausBrutto", Summe(m.ausBrutto)},         {"ausNetto", Summe(m.ausNetto)},
                                   {"einRealBrutto", Summe(m.einRealBrutto)}, {"einRealNetto", Summe(m.einRealNetto)},
                                   {"ausRealBrutto", Summe(m.ausRealBrutto)}, {"ausRealNetto", Summe(m.ausRealNetto)}};
  const BlattFuss& f = e.fuss;
  nlohmann::ordered_json fuss;
  // The overview's footer has real counterparts and no balances; every other sheet has opening and
  // closing balances instead.
  if (art == BlattArt::Uebersicht) {
    fuss = {{"einnahmen", Summe(f.einnahmen)},         {"ausgaben", Summe(f.ausgaben)},
            {"saldo", Summe(f.saldo)},                 {"einnahmenReal", Summe(f.einnahmenReal)},
            {"ausgabenReal", Summe(f.ausgabenReal)},   {"saldoReal", Summe(f.saldoReal)}};
  } else {
    fuss = {{"anfangsstand", Summe(f.anfangsstand)}, {"endstand", Summe(f.endstand)},
            {"einnahmen", Summe(f.einnahmen)},       {"ausgaben", Summe(f.ausgaben)},
            {"saldo", Summe(f.saldo)}};
  }
  fuss["saldoText"] = f.saldoText;

  // The rows are written one by one: a sheet over a large book has millions of them, and a
  // whole document in memory would take gigabytes.
  std::string anfang = kopf.dump(2);
  anfang.pop_back();  // the closing brace
  while (!anfang.empty() && (anfang.back() == '\n' || anfang.back() == ' ')) anfang.pop_back();
  std::cout << anfang << ",\n  \"zeilen\": [";
  bool erste = true;
  std::string zeile;
  for (const TGridDaten& z : e.zeilen) {
    // Each row is built in a reused string and written at once. A comma goes before every row
    // except the first.
    zeile = erste ? "\n    " : ",\n    ";
    zeile += "{\"art\":" + std::to_string(z.zeilenArt) + ",\"nr\":";
    // A number of 0 is written as null.
    zeile += z.nummer == 0 ? "null" : std::to_string(z.nummer);
    zeile += ",\"texte\":[";
    // texte holds every column of the row, not only the visible ones; the head's "spalten" lists
    // which indices are shown.
    for (std::size_t t = 0; t < z.spalten.size(); ++t) {
      if (t > 0) zeile += ',';
      JsonText(zeile, z.spalten[t]);
    }
    zeile += "]}";
    std::cout.write(zeile.data(), std::streamsize(zeile.size()));
    erste = false;
  }
  // An empty list closes as "[]" on the same line; otherwise the closing bracket goes on its own
  // line.
  std::cout << (erste ? "],\n" : "\n  ],\n");
  std::cout << "  \"summen\": " << summen.dump() << ",\n  \"fuss\": " << fuss.dump() << "\n}\n";
}

void TextSchreiben(const Buch& buch, BlattArt art, const BlattErgebnis& e, const std::string& titel,
                   const std::vector<int>& spalten) {
  std::cout << titel << "\n" << e.zeitraum.text << "\n\n";
  // Row 0 holds the captions. Cell (z, s) shows column spalten[s] of row z - 1, right-aligned
  // where the column asks for it.
  TextTabelle(int(e.zeilen.size()) + 1, int(spalten.size()), [&](int z, int s) -> std::string {
    const int t = spalten[std::size_t(s)];
    const std::string text =
        z == 0 ? BlattSpaltenTitel(buch, art, t) : e.zeilen.Text(std::size_t(z - 1), t);
    return BlattSpalteRechts(t) ? Rechts(text) : text;
  });
  const BlattFuss& f = e.fuss;
  auto zeile = [&](const std::string& name, Float80 wert) {
    std::cout << Spalte(name, 20) << Rechts(BlattFussZelle(buch, wert).text) << "\n";
  };
  std::cout << "\n";
  // Sheets with balances list the opening balance, income, expenses, balance and closing balance.
  // The others print income, expenses and balance, with the total and real amounts side by side.
  if (f.staende) {
    zeile("Anfangsstand", f.anfangsstand);
    zeile(f.einnahmenText, f.einnahmen);
    zeile(f.ausgabenText, f.ausgaben);
    zeile(f.saldoText, f.saldo);
    zeile("Endstand", f.endstand);
  } else {
    std::cout << Spalte("", 20) << Rechts("gesamt") << Rechts("real") << "\n";
    auto paar = [&](const std::string& name, Float80 gesamt, Float80 real) {
      std::cout << Spalte(name, 20) << Rechts(BlattFussZelle(buch, gesamt).text)
                << Rechts(BlattFussZelle(buch, real).text) << "\n";
    };
    paar(f.einnahmenText, f.einnahmen, f.einnahmenReal);
    paar(f.ausgabenText, f.ausgaben, f.ausgabenReal);
    paar(f.saldoText, f.saldo, f.saldoReal);
  }
}

void CsvSchreiben(const Buch& buch, BlattArt art, const BlattErgebnis& e, const std::vector<int>& spalten) {
  // Two leading columns for the row kind and number, then the visible columns' captions. The
  // header sizes felder once, and each row refills it; number 0 leaves the nr cell empty.
  std::vector<std::string> felder = {"art", "nr"};
  for (int t : spalten) felder.push_back(BlattSpaltenTitel(buch, art, t));
  CsvZeile(felder);
  for (const TGridDaten& z : e.zeilen) {
    felder[0] = std::to_string(z.zeilenArt);
    felder[1] = z.nummer == 0 ? "" : std::to_string(z.nummer);
    for (std::size_t s = 0; s < spalten.size(); ++s) felder[s + 2] = z.spalten[std::size_t(spalten[s])];
    CsvZeile(felder);
  }
}

int Blatt(BlattArgumente& a) {
  std::optional<int> artWert;
  // Compared against every word; when none matches, artWert stays empty.
  for (const Wort& w : kArten)
    if (a.art == w.wort) artWert = w.wert;
  if (!artWert) return Fehler("--art erwartet uebersicht, konto, rubrik oder kostenstelle.", kAufruf);
  const BlattArt art = BlattArt(*artWert);
  // Checked before the book is loaded, together with the format and the dates, so usage errors
  // never read the file.
  if (const std::optional<std::string> fremd = FremdeOption(a, art)) return Fehler(*fremd, kAufruf);
  const std::optional<Format> format = FormatLesen(a.format);
  if (!format) return kAufruf;
  std::optional<double> von, bis;
  if (!DatumOption(a.von, von) || !DatumOption(a.bis, bis)) return kAufruf;

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // The periods are built from the command's today and the saved quarter setting, so --zeitraum
  // names match the list that tessavo-cli perioden prints.
  const PeriodenListe perioden = PeriodenAufbauen(buch, CliHeute(), EinstellungenLaden().quartale);

  BlattAuswahl& w = a.auswahl;
  if (!a.konto.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.konto, false);
    // The account sheet refuses the collective ids from kAlleKonten to kAlleAnlagekonten; the
    // overview accepts them.
    if (!id || (art == BlattArt::Konto && *id >= kAlleKonten && *id <= kAlleAnlagekonten))
      return Fehler("„" + a.konto + "“ ist kein Konto dieses Buches.", kAufruf);
    w.konto = *id;
  }
  if (!a.rubrik.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.rubrik, true);
    if (!id || (art == BlattArt::Rubrik && *id >= kAlleRubriken && *id <= kAlleEinnahmenAusgaben))
      return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.", kAufruf);
    w.rubrik = *id;
  }
  if (!a.kostenstelle.empty()) {
    const std::optional<std::int32_t> id = KStelleArgument(buch, a.kostenstelle);
    if (!id) return Fehler("„" + a.kostenstelle + "“ ist keine Kostenstelle dieses Buches.", kAufruf);
    // The cost centre goes into the rubrik field of the selection. FremdeOption keeps --rubrik off
    // the cost-centre sheet, so the two options never compete for the field.
    w.rubrik = *id;
  }
  if (!a.zeitraum.empty()) {
    // Only a name found in the period list is taken; a negative index means the name is unknown.
    if (PeriodenIndex(perioden, a.zeitraum) < 0)
      return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                    kAufruf);
    w.zeitraum = a.zeitraum;
  }
  // CLI11 lets --von come only together with --bis, so both dates are taken over together.
  if (von) {
    w.freierZeitraum = true;
    w.von = *von;
    w.bis = *bis;
  }
  w.abAbgleich = a.abAbgleich;
  if (!a.gruppierung.empty()) {
    const auto i = WahlLesen("--gruppierung", a.gruppierung, BlattGruppierungen(art), std::begin(kGruppierungen),
                             std::end(kGruppierungen), art);
    if (!i) return kAufruf;
    w.gruppierung = *i;
  }
  if (!a.sort.empty()) {
    const auto i = WahlLesen("--sort", a.sort, BlattSortierungen(buch, art), std::begin(kSortierungen),
                             std::end(kSortierungen), art);
    if (!i) return kAufruf;
    w.sortierung = *i;
  }

  // The checked selection replaces the one built from the options before the sheet is computed.
  w = BlattAuswahlPruefen(buch, art, w, perioden);
  const BlattErgebnis e = BlattBerechnen(buch, art, w, perioden);
  const std::string titel = BlattDruckKopfBauen(buch, art, w, e).titel;
  // Text and CSV print only the columns the sheet shows in this book; JSON rows still carry every
  // column.
  std::vector<int> spalten;
  for (int t : e.spalten)
    if (BlattSpalteSichtbar(buch, art, t)) spalten.push_back(t);
  switch (*format) {
    case Format::Json: JsonSchreiben(art, e, titel, spalten); break;
    case Format::Csv: CsvSchreiben(buch, art, e, spalten); break;
    case Format::Text: TextSchreiben(buch, art, e, titel, spalten); break;
  }
  return kFertig;
}

}  // namespace

Befehl BlattBefehl(CLI::App& app) {
  auto a = std::make_shared<BlattArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "blatt", "Buchungsübersicht, Konten-, Rubriken- oder Kostenstellenblatt: Zeilen, Summen und Fuß");
  // Stored so that Gegeben can ask about the parsed options when the command runs.
  a->befehl = befehl;
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--art", a->art, "uebersicht, konto, rubrik oder kostenstelle")->required();
  befehl->add_option("--konto", a->konto, "Konto: Id oder Abkürzung; in der Übersicht auch 5000, 5001, 5002");
  befehl->add_option("--rubrik", a->rubrik, "Rubrik: Id oder Abkürzung; in der Übersicht auch 5100 bis 5104");
  befehl->add_option("--kostenstelle", a->kostenstelle, "Kostenstelle: Id, Abkürzung oder 0 (ohne Kostenstelle)");
  auto* zeitraum = befehl->add_option("--zeitraum", a->zeitraum,
                                      "Zeitraum wie in tessavo-cli perioden (Vorgabe: Gesamter Zeitraum)");
  auto* von = befehl->add_option("--von", a->von, "freier Zeitraum ab TT.MM.JJJJ (mit --bis)");
  auto* bis = befehl->add_option("--bis", a->bis, "freier Zeitraum bis TT.MM.JJJJ (mit --von)");
  auto* abgleich = befehl->add_flag("--ab-abgleich", a->abAbgleich, "ab dem letzten Abgleich des Kontos");
  // --von and --bis come only together, and a named period or --ab-abgleich excludes a free
  // period; CLI11 refuses such combinations while parsing.
  von->needs(bis);
  bis->needs(von);
  zeitraum->excludes(von)->excludes(bis)->excludes(abgleich);
  abgleich->excludes(von)->excludes(bis);
  befehl->add_option("--gruppierung", a->gruppierung, "typ, nummer, rubrik, datum oder konto");
  befehl->add_option("--sort", a->sort,
                     "nummer, datum, betrag, konto, rubrik, text, kostenstelle, storniert oder steuersatz");
  befehl->add_option("--format", a->format, "text, csv oder json");
  BlattAuswahl& w = a->auswahl;
  // Each switch has a --no- form, so either state can be given explicitly.
  befehl->add_flag("--summen,!--no-summen", w.zwischensummen, "Zwischen- und Gesamtsummen");
  befehl->add_flag("--real,!--no-real", w.real, "reale Beträge (Übersicht)");
  befehl->add_flag("--unterrubriken,!--no-unterrubriken", w.unterrubrikenEinzeln, "Unterrubriken einzeln");
  befehl->add_flag("--storniert,!--no-storniert", w.storniert, "stornierte Buchungen zeigen");
  befehl->add_flag("--brutto,!--no-brutto", w.brutto, "Bruttowerte (Übersicht, Kostenstellenblatt)");
  befehl->add_flag("--nur-direkte-steuer,!--no-nur-direkte-steuer", w.nurDirekteSteuer,
                   "nur direkte Steuerbuchungen (Übersicht, Rubrikenblatt)");
  return {befehl, [a] { return Blatt(*a); }};
}

}  // namespace tessavo::cli
