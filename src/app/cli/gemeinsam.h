#pragma once
// What every tessavo-cli command shares: the exit codes, messages, loading and saving a book,
// today's date, the readers of the common options, and text, CSV and JSON output.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/einstellungen.h"

namespace tessavo::cli {

// Exit codes: done; the command failed (message on stderr, book unchanged); usage error
// (CLI11's parse errors and option values the command cannot use).
constexpr int kFertig = 0;
constexpr int kFehler = 1;
constexpr int kAufruf = 2;

// "tessavo-cli: <text>" on stderr.
void Melden(const std::string& text);
// The program's messages break lines with "\r"; a terminal wants "\n".
std::string Zeilen(std::string text);
// Melden, then `code` for the command to return.
int Fehler(const std::string& text, int code = kFehler);

// A new book for the command to fill. It is never freed: main ends the process right after
// the command, and freeing a large book would only cost time.
Buch& BefehlsBuch();
// The password question of the tool, for every load of a book or template. The password
// comes from the variable TESSAVO_KENNWORT, else from a line of standard input, read only
// when a book asks (on a terminal with a prompt and without echo); never from an argument.
// Open password: missing or wrong is told and answers false (the book is not loaded).
// Write-protect password: missing answers false (the book opens read-only); a wrong one is
// thrown as FalschesKennwort, since the user meant to give it.
KennwortAbfrage CliKennwortAbfrage();
struct FalschesKennwort {
  std::string meldung;
};
// A line of standard input, as the password question reads it; nullopt at its end.
std::optional<std::string> EingabeZeile(const std::string& frage);

// Loads a book with the tool's clock and password question; false after the message (which
// names the file).
bool BuchLaden(const std::string& pfad, Buch& buch);
// The refusal of a command that would write a read-only book: "<file>: Datei ist
// schreibgeschützt, wählen Sie einen anderen Dateinamen."
int Schreibgeschuetzt(const std::string& pfad);
// Saves a book the safe way; false after the message (which names the file).
bool BuchSpeichern(Buch& buch, const std::string& pfad);
// The confirmation line of a command that has saved the book. Once the book is saved a lost
// line must not turn into "failed, book unchanged", so its write error is forgotten.
int GespeichertMelden(const std::string& zeile);
// "Datensätze:" and the number of records of every collection, one a line.
void DatensaetzeAusgeben(const Buch& buch);
// The user's settings file; an unreadable one gives the defaults, as the program starts.
Einstellungen EinstellungenLaden();

// The clock of every command: each book the tool makes or loads carries it, and every
// "today" of the commands comes from it. The system's, unless --heute fixed it.
Uhr CliUhr();
double CliHeute();
void CliUhrSetzen(const Uhr& uhr);

// A date option TT.MM.JJJJ into `datum`, which stays as it is when the option is empty;
// false after the message when the text is no date.
bool DatumOption(const std::string& text, std::optional<double>& datum);

// An account (kind 3 or 4, or 5000..5002) or a category (kind 1 or 2, or 5100..5104) given
// as id, pseudo id or abbreviation; nullopt when the book has no such one.
std::optional<std::int32_t> KontoArgument(const Buch& buch, const std::string& text, bool rubrik);

// A cost centre given as id, abbreviation or 0 ("Ohne Kostenstelle"); nullopt when the book
// has no such one.
std::optional<std::int32_t> KStelleArgument(const Buch& buch, const std::string& text);

enum class Format { Text, Csv, Json };
// --format: text, csv or json; nullopt after the message.
// `mitCsv` false: a command without a CSV form refuses "csv" too.
std::optional<Format> FormatLesen(const std::string& text, bool mitCsv = true);

// A warning for bookings whose amount could not be read and counted as 0.
void UnlesbarMelden(const Unlesbar& unlesbar);

// Text output. Widths count characters, not bytes.
// Left-aligned in `breite` characters, at least one space after it.
std::string Spalte(const std::string& text, std::size_t breite);
// Right-aligned in 16 characters, the width of an amount column.
std::string Rechts(const std::string& text);
// A table of `zeilen` rows (row 0 is the header) of `spalten` left-aligned columns, each as
// wide as its widest cell plus two; `zelle(z, s)` gives a cell and is asked twice, so no
// copy of a large table is held.
void TextTabelle(int zeilen, int spalten, const std::function<std::string(int, int)>& zelle);

// CSV: ";" between fields; a field with ";", quotes or line breaks in quotes.
std::string CsvFeld(const std::string& text);
void CsvZeile(const std::vector<std::string>& felder);

// JSON, indented by two.
void JsonAusgeben(const nlohmann::ordered_json& j);
// An amount as a JSON number with two decimals.
double ZweiStellen(Float80 wert);

// A command's exit code after its output: output that could not be written fails it.
int AusgabeGeschrieben(int code);

}  // namespace tessavo::cli
