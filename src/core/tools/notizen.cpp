/*
 * Loads the user's notes and helps the notes window with them: NotizenLaden reads the notes file
 * and, when that fails, moves it aside and builds the message, while the other functions give a
 * new note its id, date, list picture, delete question and trimmed text.
 */
#include "core/tools/notizen.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "core/persistence/datmodul.h"
#include "core/persistence/einstellungen.h"

namespace tessavo {

std::string NotizDatei() { return EinstellungsVerzeichnis() + "/tessavo.ntz"; }

NotizenStart NotizenLaden(const std::string& pfad) {
  NotizenStart start;
  const DateiErgebnis e = NotizenLesen(pfad, start.notizen);
  if (e) return start;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string defekt = pfad + ".defekt";
  fs::rename(pfad, defekt, ec);
  start.meldung = e.meldung + "\r";
  // Saving at the end stays allowed only when the damaged file was moved away, so that write
  // cannot replace it.
  start.speichern = !ec;
  if (ec)
    start.meldung += "Sie konnte nicht beiseitegelegt werden (" + ec.message() +
                     "); die Notizen werden beim Beenden nicht gespeichert.";
  else
    start.meldung += "Sie wurde als „" + fs::path(defekt).filename().string() +
                     "“ aufbewahrt; das Programm beginnt mit einer leeren Notizliste.";
  return start;
}

std::optional<std::int32_t> NeueNotizId(const std::vector<notiztyp>& notizen, const std::function<int()>& zufall) {
  std::unordered_set<std::int32_t> vergeben;
  for (const notiztyp& n : notizen)
    if (n.id >= kNotizIdErste && n.id < kNotizIdErste + kNotizIdAnzahl) vergeben.insert(n.id);
  if (vergeben.size() >= std::size_t(kNotizIdAnzahl)) return std::nullopt;
  while (true) {
    // The double modulo keeps negative draws in range: zufall() = -3 gives (-3 + 1000) % 1000 =
    // 997, id 21197.
    const std::int32_t id = kNotizIdErste + ((zufall() % kNotizIdAnzahl) + kNotizIdAnzahl) % kNotizIdAnzahl;
    if (!vergeben.count(id)) return id;
  }
}

notiztyp NeueNotiz(double heute) {
  notiztyp n;
  n.datum = heute;
  return n;
}

int NotizBild(const notiztyp& notiz) { return (notiz.status == 1 ? 1 : 0) + (notiz.wichtig == 1 ? 2 : 0); }

std::string NotizLoeschFrage(const notiztyp& notiz) {
  return "Soll Eintrag \"" + notiz.stichwort + "\" wirklich gelöscht werden?";
}

std::string NotizTextBearbeiten(const std::string& text) {
  const auto rand = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
  const auto anfang = std::find_if_not(text.begin(), text.end(), rand);
  // For text of nothing but blanks anfang is end() and ende is begin(), so the comparison below
  // yields an empty string.
  const auto ende = std::find_if_not(text.rbegin(), text.rend(), rand).base();
  return anfang < ende ? std::string(anfang, ende) : std::string();
}

}  // namespace tessavo
