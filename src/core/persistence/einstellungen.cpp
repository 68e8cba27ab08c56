/*
 * Loads and saves the program settings as an INI file, driven by one table that binds each section
 * and key to a member of Einstellungen. Reading starts from defaults based on the screen size and
 * the settings path. It then reads each table entry with the current value as the fallback, and
 * collects the recent files that still exist. Writing first loads the existing file so that keys
 * outside the table survive, then writes every entry not marked read-only and rebuilds the
 * RecentFiles section. The settings directory comes from environment variables, falling back to
 * the user's home.
 */
#include "core/persistence/einstellungen.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/persistence/inidatei.h"

namespace tessavo {
namespace fs = std::filesystem;

namespace {

using Feld = std::variant<bool Einstellungen::*, int Einstellungen::*, std::string Einstellungen::*>;

// NurLesen entries are read but skipped on write, so their key keeps whatever the existing file
// already holds.
enum class Richtung { Beide, NurLesen };

// One setting: its section, its key and the member it is bound to, visited by type when reading
// and writing.
struct Eintrag {
  std::string_view abschnitt;
  std::string_view schluessel;
  Feld feld;  // a null Bool member: written as 0, never read ("Werkzeug")
  Richtung richtung = Richtung::Beide;
};

using E = Einstellungen;

// In file order, so that a new file reads like the list of settings.
const Eintrag kEintraege[] = {
    {"Hauptfenster", "x", &E::x},
    {"Hauptfenster", "y", &E::y},
    {"Hauptfenster", "Breite", &E::breite},
    {"Hauptfenster", "Hoehe", &E::hoehe},
    {"Hauptfenster", "Letzte Datei", &E::letzteDatei},
    {"Hauptfenster", "Letzte Dir", &E::letzteDir},
    {"Hauptfenster", "BeginnAssistent", &E::beginnAssistent},
    {"Hauptfenster", "Symbolleiste", &E::symbolleiste},
    {"Hauptfenster", "Statuszeile", &E::statuszeile},
    {"Hauptfenster", "Werkzeug", static_cast<bool E::*>(nullptr)},
    {"Hauptfenster", "WerkzeugIndex", &E::werkzeugIndex},
    {"Hauptfenster", "Ordnerliste", &E::ordnerliste},
    {"Hauptfenster", "Ordnerbreite", &E::ordnerbreite},
    {"Hauptfenster", "TabAlign", &E::tabAlign},
    {"Hauptfenster", "WindowState", &E::windowState},
    {"Meldungen", "Warnung", &E::warnung},
    {"Meldungen", "Buchung", &E::buchung},
    {"Meldungen", "Überschreiben", &E::ueberschreiben},
    {"Meldungen", "Negativbuchung", &E::negativbuchung},
    {"Meldungen", "Kontentausch", &E::kontentausch},
    {"Meldungen", "Terminbuchung", &E::terminbuchung},
    {"Meldungen", "EinzelRgmBuchung", &E::einzelRgmBuchung},
    {"Einstellungen", "Textbaustein", &E::textbaustein},
    {"Einstellungen", "Buchungsdatum", &E::buchungsdatum},
    {"Einstellungen", "Buchungstextbehalten", &E::buchungstextbehalten},
    {"Einstellungen", "Nullbuchung", &E::nullbuchung},
    {"Einstellungen", "Buchungstext", &E::buchungstext},
    {"Einstellungen", "Belegnummer", &E::belegnummer},
    {"Einstellungen", "KStelle", &E::kStelle},
    {"Einstellungen", "BuchungWiederholung", &E::buchungWiederholung},
    {"Einstellungen", "faelligeBuchung", &E::faelligeBuchung},
    {"Einstellungen", "RechnerTyp", &E::rechnerTyp},
    {"Einstellungen", "Quartale", &E::quartale},
    {"Einstellungen", "Autosave", &E::autosave},
    {"Einstellungen", "VorlageSchnell", &E::vorlageSchnell},
    {"Einstellungen", "TextbausteinAutoRefill", &E::textbausteinAutoRefill},
    {"Einstellungen", "Vorlagenpfad", &E::vorlagenpfad},
    {"Rechner", "offen", &E::rechnerOffen},
    {"KontoStand", "offen", &E::kontoStandOffen},
    {"Notizen", "offen", &E::notizenOffen},
    {"Farbe", "Positiv", &E::farbePositiv},
    {"Farbe", "Negativ", &E::farbeNegativ},
    {"Farbe", "Liste", &E::farbeListe, Richtung::NurLesen},
    {"Farbe", "Design", &E::design},
    {"Kopie", "Pfad", &E::kopiePfad},
};

constexpr std::string_view kRecentFiles = "RecentFiles";

// Defaults are set before the file is read. Example: a 1024×768 screen gives breite = min(default,
// 1009) and hoehe = min(default, 740), while a 640×480 screen gives exactly 640×480. The height
// also follows the width test. A screen size that is zero or negative keeps the struct's own
// sizes.
Einstellungen Vorgaben(const std::string& pfad, const EinstellungsKontext& ctx) {
  Einstellungen e;
  e.letzteDir = ctx.programmVerzeichnis;
  e.vorlagenpfad = StandardVorlagenpfad(pfad);
  const int w = ctx.bildschirmBreite, h = ctx.bildschirmHoehe;
  if (w > 0 && h > 0) {
    // A small screen gets the whole screen; otherwise leave room for the frame and taskbar.
    e.breite = w < 800 ? w : std::min(e.breite, w - 15);
    e.hoehe = w < 800 ? h : std::min(e.hoehe, h - 28);
  }
  return e;
}

}  // namespace

DateiErgebnis EinstellungenLesen(const std::string& pfad, Einstellungen& e, const EinstellungsKontext& ctx) {
  // The defaults are assigned first, so `e` holds them even when the load below fails and its
  // error is returned.
  e = Vorgaben(pfad, ctx);
  IniDatei ini;
  if (DateiErgebnis geladen = ini.Load(pfad); !geladen) return geladen;

  for (const Eintrag& eintrag : kEintraege) {
    std::visit(
        [&](auto feld) {
          using T = std::remove_cvref_t<decltype(e.*feld)>;
          // Dereferencing the null member would be undefined behaviour, so it is skipped and never
          // read.
          if (!feld) return;
          if constexpr (std::is_same_v<T, bool>)
            e.*feld = ini.ReadBool(eintrag.abschnitt, eintrag.schluessel, e.*feld);
          else if constexpr (std::is_same_v<T, int>)
            e.*feld = ini.ReadInteger(eintrag.abschnitt, eintrag.schluessel, e.*feld);
          else
            e.*feld = ini.ReadString(eintrag.abschnitt, eintrag.schluessel, e.*feld);
        },
        eintrag.feld);
  }

  // Only non-empty entries naming an existing file are kept. A filesystem error counts as "does
  // not exist" because the error_code overload of exists returns false.
  for (const std::string& schluessel : ini.SectionKeys(kRecentFiles)) {
    std::string datei = ini.ReadString(kRecentFiles, schluessel, "");
    std::error_code ec;
    if (!datei.empty() && fs::exists(datei, ec)) e.recentFiles.push_back(std::move(datei));
  }
  return {};
}

DateiErgebnis EinstellungenSchreiben(const std::string& pfad, const Einstellungen& e) {
  fs::path verzeichnis = fs::path(pfad).parent_path();
  std::error_code ec;
  // create_directories also returns false when the directory already exists, so only a set error
  // code means failure.
  if (!verzeichnis.empty() && !fs::create_directories(verzeichnis, ec) && ec)
    return DateiErgebnis::Fehler("Das Verzeichnis „" + verzeichnis.string() + "“ kann nicht angelegt werden: " +
                                 ec.message());
  // Start from the file as it is, so that every line we do not own survives.
  IniDatei ini;
  // If the current file cannot be loaded, nothing is written and the old file stays untouched.
  if (DateiErgebnis geladen = ini.Load(pfad); !geladen) return geladen;

  for (const Eintrag& eintrag : kEintraege) {
    if (eintrag.richtung == Richtung::NurLesen) continue;
    std::visit(
        [&](auto feld) {
          using T = std::remove_cvref_t<decltype(e.*feld)>;
          if constexpr (std::is_same_v<T, bool>)
            ini.WriteBool(eintrag.abschnitt, eintrag.schluessel, feld ? e.*feld : false);
          else if constexpr (std::is_same_v<T, int>)
            ini.WriteInteger(eintrag.abschnitt, eintrag.schluessel, e.*feld);
          else
            ini.WriteString(eintrag.abschnitt, eintrag.schluessel, e.*feld);
        },
        eintrag.feld);
  }

  // The section is erased first so that entries beyond the current list disappear. The keys are
  // renumbered File0, File1, … in list order.
  ini.EraseSection(kRecentFiles);
  for (std::size_t i = 0; i < e.recentFiles.size(); ++i)
    ini.WriteString(kRecentFiles, "File" + std::to_string(i), e.recentFiles[i]);

  return ini.Save(pfad);
}

std::string EinstellungsVerzeichnis() {
  // Precedence: TESSAVO_CONFIG_DIR exactly as given, then an absolute XDG_CONFIG_HOME plus
  // "/tessavo", then HOME or the password-database home plus "/.config/tessavo".
  if (const char* dir = std::getenv("TESSAVO_CONFIG_DIR"); dir && *dir) return dir;
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/tessavo";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  // With no home directory at all, the path is relative to the current working directory.
  return home.empty() ? ".config/tessavo" : home + "/.config/tessavo";
}

std::string EinstellungsDatei() { return EinstellungsVerzeichnis() + "/tessavo.ini"; }

// For example, "/home/u/.config/tessavo/tessavo.ini" gives "/home/u/.config/tessavo/vorlagen". A
// bare file name gives just "vorlagen".
std::string StandardVorlagenpfad(const std::string& einstellungsDatei) {
  return (fs::path(einstellungsDatei).parent_path() / "vorlagen").string();
}

}  // namespace tessavo
