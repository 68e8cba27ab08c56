/*
 * Implements the helpers every command shares: messages on stderr, a password prompt fed by
 * TESSAVO_KENNWORT or a line of stdin, loading and saving a book, readers for date, account,
 * cost-centre and format options, and text, CSV and JSON writers. One static Uhr serves as the
 * tool's clock. BuchLaden puts it into each book it loads, so CliUhrSetzen has to run before any
 * load, as main does after parsing. The text tables measure every cell first and then print,
 * asking the same cell function both times.
 */
#include "app/cli/gemeinsam.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/model/betrag.h"
#include "core/model/konten.h"
#include "core/model/perioden.h"
#include "core/model/text.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"

namespace tessavo::cli {

std::string Zeilen(std::string text) {
  // Each '\r' is replaced by one '\n', so "a\r\nb" becomes "a\n\nb".
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

void Melden(const std::string& text) { std::cerr << "tessavo-cli: " << text << "\n"; }

int Fehler(const std::string& text, int code) {
  Melden(text);
  return code;
}

Buch& BefehlsBuch() { return *new Buch; }

std::optional<std::string> EingabeZeile(const std::string& frage) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  termios vorher{};
  // Echo is switched off only when stdin is a terminal and its settings could be read. Only then
  // are there settings to restore afterwards.
  const bool stumm = terminal && ::tcgetattr(STDIN_FILENO, &vorher) == 0;
  if (terminal) std::cerr << frage << std::flush;
  if (stumm) {
    termios ohneEcho = vorher;
    ohneEcho.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
  }
  std::string zeile;
  const bool gelesen = static_cast<bool>(std::getline(std::cin, zeile));
  // The saved settings are restored even when the read failed. The newline replaces the one that
  // the Enter key no longer echoed.
  if (stumm) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &vorher);
    std::cerr << "\n";
  }
  if (!gelesen) return std::nullopt;
  // A trailing '\r' from CRLF input is removed, so it cannot become part of the password.
  if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
  return zeile;
}

KennwortAbfrage CliKennwortAbfrage() {
  return [](KennwortArt art, const std::string& gespeichert, const std::string& pfad) {
    const bool oeffnen = art == KennwortArt::Oeffnen;
    const std::string name = "„" + std::filesystem::path(pfad).filename().string() + "“";
    std::optional<std::string> eingabe;
    // The environment variable takes precedence over stdin. When it is set but empty, it counts as
    // no password, just like an empty line or the end of input.
    if (const char* variable = std::getenv("TESSAVO_KENNWORT"))
      eingabe = variable;
    else
      eingabe = EingabeZeile(oeffnen ? "Kennwort für " + name + ": "
                                     : "Schreibschutzkennwort für " + name + " (leer: schreibgeschützt öffnen): ");
    if (!eingabe || eingabe->empty()) {
      // A missing write-protect password is not reported. The false answer makes the book open
      // read-only.
      if (oeffnen)
        Melden("Die Datei " + name + " ist durch ein Kennwort geschützt: bitte in TESSAVO_KENNWORT oder als "
               "Zeile auf der Standardeingabe angeben.");
      return false;
    }
    if (KennwortRichtig(*eingabe, gespeichert)) return true;
    if (!oeffnen) throw FalschesKennwort{"Das Schreibschutzkennwort der Datei " + name + " ist falsch."};
    Melden("Das Kennwort der Datei " + name + " ist falsch.");
    return false;
  };
}

bool BuchLaden(const std::string& pfad, Buch& buch) {
  // The clock has to be in the book before Load, because the book keeps it for every "today" it
  // computes.
  buch.uhr = CliUhr();
  LadeOptionen opt;
  opt.eingabelistenAufbauen = false;  // the completion lists serve only the editor
  opt.kennwortAbfrage = CliKennwortAbfrage();
  LadeErgebnis erg;
  try {
    // A wrong write-protect password arrives as a FalschesKennwort thrown from inside the question
    // during Load. It is reported here and the load counts as failed.
    erg = Load(buch, pfad, opt);
  } catch (const FalschesKennwort& f) {
    Melden(f.meldung);
    return false;
  }
  if (erg.code == kNichtGeladen) {
    if (!erg.meldung.empty()) Melden(erg.meldung);  // empty: the question has told why
    return false;
  }
  if (const std::string hinweis = LadeHinweis(erg); !hinweis.empty()) Melden(Zeilen(hinweis));
  return true;
}

int Schreibgeschuetzt(const std::string& pfad) { return Fehler(pfad + ": " + kSchreibgeschuetztMeldung); }

bool BuchSpeichern(Buch& buch, const std::string& pfad) {
  DateiErgebnis gespeichert = Save(buch, pfad);
  if (gespeichert) return true;
  Melden(gespeichert.meldung);
  return false;
}

void DatensaetzeAusgeben(const Buch& buch) {
  // arten[k] counts the entries of kind k. Index 0 stays unused, and kinds outside 1 to 4 appear
  // only in the total count of Konten.
  int arten[5] = {};
  for (const auto& k : buch.konten)
    if (k.daten.art >= 1 && k.daten.art <= 4) ++arten[k.daten.art];
  auto zeile = [](const std::string& name, int n) { std::cout << "  " << Spalte(name, 22) << n << "\n"; };
  std::cout << "Datensätze:\n";
  zeile("Konten", buch.konten.Count());
  zeile("  Einnahme-Rubriken", arten[kArtEinnahme]);
  zeile("  Ausgabe-Rubriken", arten[kArtAusgabe]);
  zeile("  Geldkonten", arten[kArtGeldkonto]);
  zeile("  Anlagekonten", arten[kArtAnlagekonto]);
  zeile("Buchungen", buch.buchungen.Count());
  zeile("Vorlagen", buch.vorlagen.Count());
  zeile("Terminbuchungen", buch.terminbuchungen.Count());
  zeile("RgmBuchungen", buch.rgmBuchungen.Count());
  zeile("Filter", buch.filter.Count());
  zeile("Textbausteine", buch.textbausteine.Count());
  zeile("KStellen", buch.kstellen.Count());
  zeile("MwstSaetze", buch.mwstSaetze.Count());
  zeile("DruckEinstellungen", buch.druckEinstellungen.Count());
  zeile("NutzerEinstellungen", buch.nutzerEinstellungen.Count());
}

Einstellungen EinstellungenLaden() {
  Einstellungen einstellungen;
  (void)EinstellungenLesen(EinstellungsDatei(), einstellungen, {});  // unreadable: the defaults
  return einstellungen;
}

namespace {
Uhr& Werkzeuguhr() {
  // A function-local static serves as the one clock for the whole process. CliUhr hands out copies
  // of it, so a book that was loaded earlier keeps the clock it had at that time.
  static Uhr uhr;
  return uhr;
}
}  // namespace

Uhr CliUhr() { return Werkzeuguhr(); }

void CliUhrSetzen(const Uhr& uhr) { Werkzeuguhr() = uhr; }

double CliHeute() { return CliUhr().Heute(); }

bool DatumOption(const std::string& text, std::optional<double>& datum) {
  if (text.empty()) return true;
  std::optional<double> d = DatumLesen(text);
  if (!d) {
    Melden("„" + text + "“ ist kein gültiges Datum (TT.MM.JJJJ).");
    return false;
  }
  datum = d;
  return true;
}

std::optional<std::int32_t> KontoArgument(const Buch& buch, const std::string& text, bool rubrik) {
  std::int32_t id = 0;
  // The text is a number only if all of it parses. "12a" is therefore looked up as an abbreviation
  // or path instead.
  auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  const bool zahl = ec == std::errc() && ende == text.data() + text.size();
  if (!zahl) {
    id = KontoIdVonText(buch, text);
    // -1 is "not found" and also a possible id: it counts only when that entry is the one named.
    if (id == -1 && !GleichOhneFall(KontoAbk(buch, id), text) && !GleichOhneFall(KontoPfad(buch, id), text))
      return std::nullopt;
  }
  if (rubrik) {
    // Pseudo ids within their range are accepted without a lookup in the book. Any other id has to
    // belong to an entry of the wanted kinds.
    if (id >= kAlleRubriken && id <= kAlleEinnahmenAusgaben) return id;
    if (IstArt(buch, kArtEinnahme, id) || IstArt(buch, kArtAusgabe, id)) return id;
  } else {
    if (id >= kAlleKonten && id <= kAlleAnlagekonten) return id;
    if (IstArt(buch, kArtGeldkonto, id) || IstArt(buch, kArtAnlagekonto, id)) return id;
  }
  return std::nullopt;
}

std::optional<std::int32_t> KStelleArgument(const Buch& buch, const std::string& text) {
  std::int32_t id = 0;
  auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // A non-numeric text is looked up by abbreviation. A numeric 0 is accepted at once as "no cost
  // centre".
  if (ec != std::errc() || ende != text.data() + text.size()) id = KStelleIdVonAbk(buch, text);
  else if (id == 0) return 0;
  for (const auto& k : buch.kstellen)
    if (id != 0 && k.daten.id == id) return id;
  return std::nullopt;
}

std::optional<Format> FormatLesen(const std::string& text, bool mitCsv) {
  if (text == "text") return Format::Text;
  // With mitCsv false, "csv" falls through to the message.
  if (text == "csv" && mitCsv) return Format::Csv;
  if (text == "json") return Format::Json;
  Melden(mitCsv ? "--format erwartet text, csv oder json." : "--format erwartet text oder json.");
  return std::nullopt;
}

int GespeichertMelden(const std::string& zeile) {
  std::cout << zeile << "\n" << std::flush;
  // The stream's failure state is cleared after writing, so a later AusgabeGeschrieben check
  // cannot fail the command.
  std::cout.clear();
  return kFertig;
}

void UnlesbarMelden(const Unlesbar& unlesbar) {
  if (!unlesbar.Leer())
    Melden(std::to_string(unlesbar.nummern.size()) + " Buchung(en) mit unlesbarem Betrag wurden mit 0 gerechnet.");
}

std::string Spalte(const std::string& text, std::size_t breite) {
  std::size_t n = ZeichenAnzahl(text);
  // The width counts characters. "Konten" in width 22 gets 16 spaces, while a text at or beyond
  // the width gets exactly one space and is never cut.
  return n >= breite ? text + " " : text + std::string(breite - n, ' ');
}

std::string Rechts(const std::string& text) {
  // A text of more than 16 characters is printed in full, without padding.
  return std::string(16 - std::min<std::size_t>(16, ZeichenAnzahl(text)), ' ') + text;
}

void TextTabelle(int zeilen, int spalten, const std::function<std::string(int, int)>& zelle) {
  std::vector<std::size_t> breite(std::size_t(spalten), 0);
  // The first pass finds the widest cell of every column. The second pass pads each cell to that
  // width plus two.
  for (int z = 0; z < zeilen; ++z)
    for (int s = 0; s < spalten; ++s) breite[std::size_t(s)] = std::max(breite[std::size_t(s)], ZeichenAnzahl(zelle(z, s)));
  for (int z = 0; z < zeilen; ++z) {
    for (int s = 0; s < spalten; ++s) std::cout << Spalte(zelle(z, s), breite[std::size_t(s)] + 2);
    std::cout << "\n";
  }
}

std::string CsvFeld(const std::string& text) {
  // Only fields that contain ';', '"', '\n' or '\r' are quoted, and inner quotes are doubled. For
  // example, a;"b becomes "a;""b".
  if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
  std::string aus = "\"";
  for (char c : text) aus += c == '"' ? std::string("\"\"") : std::string(1, c);
  return aus + "\"";
}

void CsvZeile(const std::vector<std::string>& felder) {
  // One write per line: a million lines would otherwise be tens of millions of calls.
  std::string zeile;
  for (std::size_t i = 0; i < felder.size(); ++i) {
    if (i) zeile += ';';
    zeile += CsvFeld(felder[i]);
  }
  zeile += '\n';
  std::cout.write(zeile.data(), std::streamsize(zeile.size()));
}

void JsonAusgeben(const nlohmann::ordered_json& j) { std::cout << j.dump(2) << "\n"; }

// The amount is rounded to two decimals in Float80 and only then narrowed to double.
double ZweiStellen(Float80 wert) { return double(RundenKaufmaennisch(wert, 2)); }

int AusgabeGeschrieben(int code) {
  // A code other than kFertig is returned as it is. The flush can only turn a successful run into
  // a failure.
  if (code != kFertig || std::cout.flush()) return code;
  return Fehler("Ausgabe konnte nicht geschrieben werden.");
}

}  // namespace tessavo::cli
