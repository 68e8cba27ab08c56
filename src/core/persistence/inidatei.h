#pragma once
// A small initialisation file of the Windows kind: sections in brackets, "key=value" lines,
// Windows-1252 on disk. Every line the program does not change (comments, blank lines,
// unknown sections and keys) is kept in its place, so writing changes only the named keys.
//
// Section and key names compare case-insensitively for ASCII letters only and are
// otherwise literal ("Spalte 0" keeps its blank); whitespace around a key and a value at
// the '=' is not part of them. With duplicate sections or keys the first one counts.
// Lines are read with CRLF or LF endings and always written with CRLF.

#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/ergebnis.h"

namespace tessavo {

class IniDatei {
 public:
  // A missing file gives an empty one. A file that exists but cannot be read is an error;
  // the content is empty then.
  DateiErgebnis Load(const std::string& pfad);

  // Writes the whole file atomically. An error, and nothing written, when a written
  // section, key or value cannot be stored: a character outside Windows-1252 or a line break.
  DateiErgebnis Save(const std::string& pfad) const;

  std::string ReadString(std::string_view abschnitt, std::string_view schluessel,
                         std::string_view vorgabe) const;
  // A value that is not a decimal number in the range of int gives the default.
  int ReadInteger(std::string_view abschnitt, std::string_view schluessel, int vorgabe) const;
  // 0 is false, any other number true; not a number gives the default.
  bool ReadBool(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const;

  // A new key goes after the last key of its section, a new section to the end of the file.
  // Writing the value a key already holds leaves its line untouched.
  void WriteString(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);
  void WriteInteger(std::string_view abschnitt, std::string_view schluessel, int wert);
  void WriteBool(std::string_view abschnitt, std::string_view schluessel, bool wert);  // 1 or 0

  // The distinct keys of the section in file order.
  std::vector<std::string> SectionKeys(std::string_view abschnitt) const;
  // Removes every occurrence of the section: its header and all lines up to the next one.
  void EraseSection(std::string_view abschnitt);

 private:
  enum class Art { Sonstige, Abschnitt, Schluessel };
  struct Zeile {
    Art art = Art::Sonstige;
    std::string text;  // the whole line without its ending, UTF-8
    std::string name;  // section name or key
    std::string wert;  // value of a key
    bool neu = false;  // made by a write; checked before saving
  };

  static Zeile Zerlegen(std::string text);
  // Index of the first header of the section, or npos; `ende` is where its block ends.
  std::size_t AbschnittSuchen(std::string_view abschnitt, std::size_t& ende) const;
  const Zeile* Suchen(std::string_view abschnitt, std::string_view schluessel) const;
  std::string Beschreibung(std::size_t index) const;

  std::vector<Zeile> zeilen_;
};

}  // namespace tessavo
