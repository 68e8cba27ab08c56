/*
 * Builds the new-book list from the two fixed empty books plus the writable version-511 templates
 * in a directory, checks a short description before it becomes a template file name, and saves the
 * open book as a template. Segment splits the header's vorlageInfo into caption and description.
 * VorlageSpeichern writes that info before saving, restores the read-only flag and last file
 * afterwards, and puts the old info back when the save fails.
 */
#include "core/shell/buchvorlagen.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/model/text.h"
#include "core/persistence/datmodul.h"

namespace tessavo {
namespace fs = std::filesystem;

// Skips n-1 separators, so for n <= 1 the first piece comes back. For example, "A|B|C" with n=2
// gives "B", and with n=4 it gives empty.
std::string Segment(std::string_view text, int n) {
  for (int i = 1; i < n; ++i) {
    const auto pos = text.find('|');
    if (pos == std::string_view::npos) return {};
    text.remove_prefix(pos + 1);
  }
  return std::string(text.substr(0, text.find('|')));
}

namespace {

// Read-only: no write permission for anyone, or none for this user.
bool NurLesbar(const fs::path& p) {
  std::error_code ec;
  const fs::perms rechte = fs::status(p, ec).permissions();
  // A file whose status cannot be read counts as read-only and is left out of the list.
  if (ec) return true;
  constexpr fs::perms kSchreiben = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (rechte & kSchreiben) == fs::perms::none || ::access(p.c_str(), W_OK) != 0;
}

}  // namespace

std::vector<TVorlagenObject> NeuesBuchListe(const std::string& verzeichnis) {
  std::vector<TVorlagenObject> liste{
      {"Leere Datei (mit MWST.)", "", "Leere Datei (mit MWST.)", kLeerMitMwst, true},
      {"Leere Datei (ohne MWST.)", "", "Leere Datei (ohne MWST.)", kLeerOhneMwst, true},
  };
  std::vector<fs::path> dateien;
  std::error_code ec;
  // A directory that cannot be opened, or an iteration error, ends the scan quietly; the list then
  // holds just the two empty books.
  for (fs::directory_iterator it(verzeichnis, ec), ende; !ec && it != ende; it.increment(ec)) {
    const fs::path& p = it->path();
    if (Kleinschreibung(p.extension().string()) != ".qlt") continue;
    if (!it->is_regular_file(ec)) continue;
    dateien.push_back(p);
  }
  // All paths share one directory, so sorting by path gives file-name order.
  std::sort(dateien.begin(), dateien.end());
  for (const fs::path& p : dateien) {
    if (NurLesbar(p)) continue;
    versionstyp kopf;
    // Templates whose header fails to read or carries another version number are skipped.
    if (!ReadHeader(p.string(), kopf) || kopf.versionsNr != 511) continue;
    TVorlagenObject o;
    o.dateiname = p.filename().string();
    o.caption = Segment(kopf.vorlageInfo, 1);
    if (o.caption.empty()) o.caption = o.dateiname;
    o.beschreibung = Segment(kopf.vorlageInfo, 2);
    o.mitMwst = kAusVorlage;
    o.leer = false;
    liste.push_back(std::move(o));
  }
  return liste;
}

std::optional<std::string> KurzbeschreibungPruefen(std::string_view kurz) {
  if (kurz.empty()) return "Bitte geben Sie eine Kurzbeschreibung ein.";
  for (std::size_t i = 0; i < kurz.size(); ++i) {
    const auto c = static_cast<unsigned char>(kurz[i]);
    // Bytes 0xC2 followed by 0x80..0x9F are the UTF-8 encodings of the C1 control characters
    // U+0080..U+009F.
    const bool c1 = c == 0xC2 && i + 1 < kurz.size() && static_cast<unsigned char>(kurz[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(kurz[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || c1)
      return "Die Kurzbeschreibung darf keine Steuerzeichen wie Zeilenumbrüche oder Tabulatoren enthalten.";
    // "|" ends the short description in the template's header.
    if (c == '/' || c == '\\' || c == '|')
      return "Die Kurzbeschreibung wird zum Dateinamen der Vorlage und darf die Zeichen „/“, „\\“ und „|“ "
             "nicht enthalten.";
  }
  // The empty case returned above, so front() has a character here; a leading dot would make a
  // hidden file on Unix.
  if (kurz.front() == '.')
    return "Die Kurzbeschreibung wird zum Dateinamen der Vorlage und darf nicht mit einem Punkt beginnen.";
  return std::nullopt;
}

std::string VorlagenDatei(const std::string& verzeichnis, const std::string& kurz) {
  return (fs::path(verzeichnis) / (kurz + ".qlt")).string();
}

std::string VorlageErsetzenFrage(const std::string& kurz) {
  return "Die Vorlage „" + kurz + "“ gibt es schon.\rSoll sie ersetzt werden?";
}

DateiErgebnis VorlageSpeichern(Buch& buch, const std::string& verzeichnis, const std::string& kurz,
                               std::string_view lang) {
  if (auto fehler = KurzbeschreibungPruefen(kurz)) return DateiErgebnis::Fehler(*fehler);
  std::error_code ec;
  // create_directories returns false both for an existing directory and on failure; only ec tells
  // the two apart.
  if (!fs::create_directories(verzeichnis, ec) && ec)
    return DateiErgebnis::Fehler("Das Vorlagenverzeichnis „" + verzeichnis +
                                 "“ kann nicht angelegt werden: " + ec.message());
  // The info is set before Save so that the written header carries it.
  std::string vorher = std::exchange(
      buch.kopf.vorlageInfo, kurz + "|" + std::string(ZeichenKuerzen(lang, kLangbeschreibungHoechstens)));
  const bool schreibgeschuetzt = buch.schreibgeschuetzt;
  const std::string letzteDatei = buch.letzteDatei;
  DateiErgebnis e = Save(buch, VorlagenDatei(verzeichnis, kurz));
  // Saving a template is no save of the book.
  buch.schreibgeschuetzt = schreibgeschuetzt;
  buch.letzteDatei = letzteDatei;
  if (!e) buch.kopf.vorlageInfo = std::move(vorher);
  return e;
}

}  // namespace tessavo
