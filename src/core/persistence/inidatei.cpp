/*
 * Holds an INI file as a list of lines. Zerlegen parses each line once into a kind, a name and a
 * value, and the line keeps its original text, so Save writes every untouched line from that text.
 * Load converts the file to UTF-8 and splits it into lines. Reads go through AbschnittSuchen,
 * which finds the first matching header and its block up to the next header, and then Suchen,
 * which finds the first matching key in that block. Writes replace or insert whole lines marked
 * neu. Save parses each marked line again and refuses the whole file if one would not read back as
 * written. Every name match goes through GleichOhneGross.
 */
#include "core/persistence/inidatei.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/model/text.h"
#include "core/persistence/atomar.h"

namespace tessavo {
namespace fs = std::filesystem;

namespace {

// The blanks are space, tab, CR, VT and FF; empty or all-blank input gives an empty view. The
// result points into s, so it must not outlive the string behind s.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kLeer = " \t\r\v\f";
  auto a = s.find_first_not_of(kLeer);
  if (a == std::string_view::npos) return {};
  // The last non-blank cannot be npos here, since a found one. For example, "  ab " gives a = 2
  // and last = 3, so the length is 2 and the result is "ab".
  return s.substr(a, s.find_last_not_of(kLeer) - a + 1);
}

// Like the Windows profile functions: only A-Z and a-z fold, every other byte is literal.
bool GleichOhneGross(std::string_view a, std::string_view b) {
  // Folding never changes the length, so different sizes can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Blank lines, lines starting with ';' or '#', headers without ']' and lines without '=' or with
// an empty key all stay Sonstige. They keep their text and never match a read. Only the first '='
// splits, so "a=b=c" is key "a" with value "b=c".
IniDatei::Zeile IniDatei::Zerlegen(std::string text) {
  Zeile z;
  z.text = std::move(text);
  std::string_view t = Trim(z.text);
  // The test looks at the first non-blank character, so an indented ";x" is a comment too.
  if (t.empty() || t[0] == ';' || t[0] == '#') return z;
  if (t[0] == '[') {
    auto zu = t.find(']');
    if (zu == std::string_view::npos) return z;
    z.art = Art::Abschnitt;
    // The name is the text between '[' and the first ']', trimmed; anything after ']' is ignored.
    // "[ Konten ] x" gives "Konten", and "[]" gives an empty section name.
    z.name = Trim(t.substr(1, zu - 1));
    return z;
  }
  auto gleich = t.find('=');
  if (gleich == std::string_view::npos) return z;
  std::string_view schluessel = Trim(t.substr(0, gleich));
  if (schluessel.empty()) return z;
  z.art = Art::Schluessel;
  z.name = schluessel;
  z.wert = Trim(t.substr(gleich + 1));
  return z;
}

// The lines are cleared first, so a failed read leaves the content empty. fs::status with an error
// code does not throw.
DateiErgebnis IniDatei::Load(const std::string& pfad) {
  zeilen_.clear();
  std::error_code ec;
  fs::file_status st = fs::status(pfad, ec);
  // Only a missing file is quietly empty. Any other status error falls through to DateiLesen,
  // which reports it.
  if (st.type() == fs::file_type::not_found) return {};
  std::string bytes;
  if (DateiErgebnis e = DateiLesen(pfad, bytes); !e) return e;

  // Every byte has a code point, so any content converts; CR and LF stay single bytes.
  const std::string text = Cp1252ZuUtf8(bytes);
  std::size_t anfang = 0;
  // A last line without LF is still taken, and a final LF adds no empty line, because the loop
  // stops at the end. "a\r\nb" gives "a" and "b"; "a\n" gives only "a".
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    std::size_t laenge = ende - anfang;
    // Only one CR directly before the LF is dropped; a CR elsewhere stays in the line.
    if (laenge > 0 && text[ende - 1] == '\r') --laenge;
    zeilen_.push_back(Zerlegen(text.substr(anfang, laenge)));
    anfang = ende + 1;
  }
  return {};
}

// Names the offending line for Save's message. A key names the nearest header above it; a key
// before any header gets an empty section name. Any other line is named by its 1-based number.
std::string IniDatei::Beschreibung(std::size_t index) const {
  const Zeile& z = zeilen_[index];
  if (z.art == Art::Abschnitt) return "Der Abschnitt „" + z.name + "“";
  if (z.art == Art::Schluessel) {
    std::string abschnitt;
    // Counts index-1 down to 0 without wrapping the unsigned index below zero.
    for (std::size_t i = index; i-- > 0;) {
      if (zeilen_[i].art == Art::Abschnitt) {
        abschnitt = zeilen_[i].name;
        break;
      }
    }
    return "Der Eintrag „" + z.name + "“ im Abschnitt „" + abschnitt + "“";
  }
  return "Zeile " + std::to_string(index + 1);
}

// Collects all bytes first and stops at the first line that fails, so an error leaves the file on
// disk as it was. Lines not marked neu skip the read-back check and only have to convert.
DateiErgebnis IniDatei::Save(const std::string& pfad) const {
  std::string bytes, zeile, grund;
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    const Zeile& z = zeilen_[i];
    if (z.neu) {
      // A written line must read back as what was written, or the file changes meaning.
      if (z.text.find_first_of("\r\n") != std::string::npos) {
        grund = "enthält einen Zeilenumbruch.";
      } else {
        // Written key "a=b" with value "x" becomes the text "a=b=x", which reads back as key "a",
        // so it is refused. A key starting with '[' or ';' is refused the same way.
        Zeile gelesen = Zerlegen(z.text);
        if (gelesen.art != z.art || gelesen.name != z.name || gelesen.wert != z.wert)
          grund = "hat keinen in dieser Datei zulässigen Namen.";
      }
    }
    // On a failed conversion, grund holds the converter's own detail, and the message wraps it.
    if (grund.empty() && !Utf8ZuCp1252(z.text, zeile, &grund))
      grund = "enthält ein Zeichen, das nicht gespeichert werden kann (" + grund + ").";
    if (!grund.empty())
      return DateiErgebnis::Fehler("Die Datei „" + pfad + "“ wurde nicht gespeichert: " + Beschreibung(i) + " " + grund);
    bytes += zeile;
    bytes += "\r\n";
  }
  return DateiAtomarSchreiben(pfad, bytes);
}

// Only the first matching header counts. Its block ends at the next header of any name, so a later
// duplicate of the section is never read. On a miss, ende is the line count.
std::size_t IniDatei::AbschnittSuchen(std::string_view abschnitt, std::size_t& ende) const {
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    if (zeilen_[i].art != Art::Abschnitt || !GleichOhneGross(zeilen_[i].name, abschnitt)) continue;
    ende = i + 1;
    while (ende < zeilen_.size() && zeilen_[ende].art != Art::Abschnitt) ++ende;
    return i;
  }
  ende = zeilen_.size();
  return std::string::npos;
}

const IniDatei::Zeile* IniDatei::Suchen(std::string_view abschnitt, std::string_view schluessel) const {
  std::size_t ende;
  std::size_t start = AbschnittSuchen(abschnitt, ende);
  if (start == std::string::npos) return nullptr;
  for (std::size_t i = start + 1; i < ende; ++i)
    if (zeilen_[i].art == Art::Schluessel && GleichOhneGross(zeilen_[i].name, schluessel)) return &zeilen_[i];
  return nullptr;
}

// Returns the trimmed value. "k=" gives an empty string, not the default.
std::string IniDatei::ReadString(std::string_view abschnitt, std::string_view schluessel,
                                 std::string_view vorgabe) const {
  const Zeile* z = Suchen(abschnitt, schluessel);
  return z ? z->wert : std::string(vorgabe);
}

// from_chars accepts '-' but not '+', so one leading '+' is dropped by hand. "+-5" gives the
// default. The whole value must be a number: "12abc" or a value beyond int gives the default.
int IniDatei::ReadInteger(std::string_view abschnitt, std::string_view schluessel, int vorgabe) const {
  const Zeile* z = Suchen(abschnitt, schluessel);
  if (!z) return vorgabe;
  std::string_view s = z->wert;
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return vorgabe;
  }
  int wert = 0;
  auto [ende, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (s.empty() || ec != std::errc() || ende != s.data() + s.size()) return vorgabe;
  return wert;
}

// The default goes in as 1 or 0, so a missing or non-numeric value maps back to it. "2" or "-1" is
// true.
bool IniDatei::ReadBool(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const {
  return ReadInteger(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

void IniDatei::WriteString(std::string_view abschnitt, std::string_view schluessel, std::string_view wert) {
  // The text keeps the value untrimmed, but wert holds it trimmed, as a read would. The read-back
  // check in Save therefore passes, and blanks around a value are written but not read back.
  auto neueZeile = [](Art art, std::string_view name, std::string_view w) {
    Zeile z;
    z.art = art;
    z.name = name;
    if (art == Art::Abschnitt) {
      z.text = "[" + z.name + "]";
    } else {
      z.wert = Trim(w);
      z.text = z.name + "=" + std::string(w);
    }
    z.neu = true;
    return z;
  };

  std::size_t ende;
  std::size_t start = AbschnittSuchen(abschnitt, ende);
  if (start == std::string::npos) {
    // A blank separator line goes before a new section, unless the file is empty or already ends
    // with a blank line.
    bool letzteLeer = zeilen_.empty() || (zeilen_.back().art == Art::Sonstige && Trim(zeilen_.back().text).empty());
    // An empty Zeile is Sonstige and not neu, so Save writes it as an empty line without the
    // read-back check.
    if (!letzteLeer) zeilen_.push_back(Zeile{});
    zeilen_.push_back(neueZeile(Art::Abschnitt, abschnitt, {}));
    zeilen_.push_back(neueZeile(Art::Schluessel, schluessel, wert));
    return;
  }
  // einfuegen moves past each key of the block, so comments or blank lines after the last key stay
  // behind the new key. With no keys in the block, the new key goes right after the header.
  std::size_t einfuegen = start + 1;
  for (std::size_t i = start + 1; i < ende; ++i) {
    Zeile& z = zeilen_[i];
    if (z.art != Art::Schluessel) continue;
    if (GleichOhneGross(z.name, schluessel)) {
      // An unchanged value keeps the line's original text and neu flag, so the file's own spacing
      // survives.
      if (z.wert == wert) return;
      z = neueZeile(Art::Schluessel, z.name, wert);  // keeps the key as the file spells it
      return;
    }
    einfuegen = i + 1;
  }
  zeilen_.insert(zeilen_.begin() + std::ptrdiff_t(einfuegen), neueZeile(Art::Schluessel, schluessel, wert));
}

void IniDatei::WriteInteger(std::string_view abschnitt, std::string_view schluessel, int wert) {
  WriteString(abschnitt, schluessel, std::to_string(wert));
}

void IniDatei::WriteBool(std::string_view abschnitt, std::string_view schluessel, bool wert) {
  WriteString(abschnitt, schluessel, wert ? "1" : "0");
}

// Keeps each key as spelled at its first occurrence and drops later ones that match without regard
// to case. Keys in duplicate section blocks are not included.
std::vector<std::string> IniDatei::SectionKeys(std::string_view abschnitt) const {
  std::vector<std::string> schluessel;
  std::size_t ende;
  std::size_t start = AbschnittSuchen(abschnitt, ende);
  if (start == std::string::npos) return schluessel;
  for (std::size_t i = start + 1; i < ende; ++i) {
    if (zeilen_[i].art != Art::Schluessel) continue;
    bool doppelt = false;
    for (const std::string& s : schluessel) doppelt = doppelt || GleichOhneGross(s, zeilen_[i].name);
    if (!doppelt) schluessel.push_back(zeilen_[i].name);
  }
  return schluessel;
}

// Unlike reads, this removes every matching block. drin is re-decided at each header, so lines
// before the first header are always kept.
void IniDatei::EraseSection(std::string_view abschnitt) {
  std::vector<Zeile> rest;
  rest.reserve(zeilen_.size());
  bool drin = false;
  for (Zeile& z : zeilen_) {
    if (z.art == Art::Abschnitt) drin = GleichOhneGross(z.name, abschnitt);
    if (!drin) rest.push_back(std::move(z));
  }
  zeilen_ = std::move(rest);
}

}  // namespace tessavo
