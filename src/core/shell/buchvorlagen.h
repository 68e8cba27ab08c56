#pragma once
// Book templates (".qlt"): the list a new book is chosen from, and saving the open book as a
// template. A template is a whole book file whose header's `vorlageInfo` holds
// "short description|long description".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/persistence/ergebnis.h"

namespace tessavo {

// `mitMwst` of an entry.
inline constexpr std::int32_t kLeerOhneMwst = 0;
inline constexpr std::int32_t kLeerMitMwst = 1;
inline constexpr std::int32_t kAusVorlage = 2;

inline constexpr std::size_t kLangbeschreibungHoechstens = 100;

// One line of the new-book list.
struct TVorlagenObject {
  std::string caption;      // the line's text
  std::string dateiname;    // without directory; empty for the two empty books
  std::string beschreibung; // shown under the list while the entry is selected
  std::int32_t mitMwst = kLeerMitMwst;
  bool leer = true;
};

// The n-th (from 1) piece of `text` split at "|"; empty when there are fewer.
std::string Segment(std::string_view text, int n);

// The two empty books, then, in file-name order, every "*.qlt" in `verzeichnis` that the user
// may write (a read-only one is not offered) and whose header reads with version 511.
std::vector<TVorlagenObject> NeuesBuchListe(const std::string& verzeichnis);

// The short description becomes the file name: nullopt when it can, else why not.
std::optional<std::string> KurzbeschreibungPruefen(std::string_view kurz);
// verzeichnis + "/" + kurz + ".qlt"
std::string VorlagenDatei(const std::string& verzeichnis, const std::string& kurz);
// The question before a template of the same name is replaced.
std::string VorlageErsetzenFrage(const std::string& kurz);

// Saves the book as the template `kurz` in `verzeichnis` (created when missing): the header
// takes "kurz|lang" (lang cut to 100 characters), which the book keeps, so that its next save
// writes it too. File name, read-only flag and last file of the book stay as they were. An
// existing template of that name is replaced; the caller asks first. A refused name or a
// failed save leaves the book exactly as it was.
DateiErgebnis VorlageSpeichern(Buch& buch, const std::string& verzeichnis, const std::string& kurz,
                               std::string_view lang);

}  // namespace tessavo
