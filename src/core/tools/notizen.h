#pragma once
// The user's notes, kept apart from any book: the list of the program run, its file beside
// the settings (tessavo.ntz), new ids, the pictures, the questions. The notes window and the
// program's start and end work through these.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/persistence/ergebnis.h"

namespace tessavo {

inline constexpr std::int32_t kNotizIdErste = 20200;
inline constexpr std::int32_t kNotizIdAnzahl = 1000;

// EinstellungsVerzeichnis() + "/tessavo.ntz".
std::string NotizDatei();

// The notes of the program run. A file that cannot be read is renamed beside it (".defekt"),
// so that the end of the run, which writes the list, never overwrites notes that are still in
// it; `meldung` then tells the user where the file went.
struct NotizenStart {
  std::vector<notiztyp> notizen;
  std::string meldung;  // empty when the file was read or did not exist
  bool speichern = true;  // false when a damaged file could not be put aside: keep it as it is
};
NotizenStart NotizenLaden(const std::string& pfad);

// A free id: 20200 + a number 0..999 from `zufall`, drawn again while a note has it; when
// every id is taken (1000 notes), nullopt instead of drawing forever.
std::optional<std::int32_t> NeueNotizId(const std::vector<notiztyp>& notizen, const std::function<int()>& zufall);

// A new note as "&Neu" starts it: date today, "offen", not important, empty texts.
notiztyp NeueNotiz(double heute);

// Picture of a note in the list: 0 open, 1 done, 2 open and important, 3 done and important.
int NotizBild(const notiztyp& notiz);

// "Soll Eintrag "stichwort" wirklich gelöscht werden?"
std::string NotizLoeschFrage(const notiztyp& notiz);

// The text as the edit dialog shows it: blanks and line breaks around it removed.
std::string NotizTextBearbeiten(const std::string& text);

inline constexpr std::size_t kStichwortLaenge = 25;
inline constexpr const char* kNotizenVoll = "Keine weiteren Notizen möglich (höchstens 1000).";

}  // namespace tessavo
