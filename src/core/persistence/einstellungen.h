#pragma once
// The program-wide preferences in tessavo.ini: read once at start-up, written once at
// shut-down. Windows with their own sections use IniDatei directly.

#include <string>
#include <vector>

#include "core/persistence/ergebnis.h"

namespace tessavo {

struct Einstellungen {
  // [Hauptfenster]. "Werkzeug" has no member: it is always written as 0 and never read.
  int x = 0;
  int y = 0;
  int breite = 950;
  int hoehe = 720;
  std::string letzteDatei;
  std::string letzteDir;  // default: the program's directory
  bool beginnAssistent = true;
  bool symbolleiste = true;
  bool statuszeile = true;
  int werkzeugIndex = 2;
  bool ordnerliste = false;
  int ordnerbreite = 120;
  int tabAlign = 0;  // 0 left, 1 top, 2 right, 3 bottom
  int windowState = 0;

  // [Meldungen]
  bool warnung = true;
  bool buchung = true;
  bool ueberschreiben = true;
  bool negativbuchung = true;
  bool kontentausch = true;
  bool terminbuchung = true;
  bool einzelRgmBuchung = true;

  // [Einstellungen]
  bool textbaustein = true;
  bool buchungsdatum = true;
  bool buchungstextbehalten = true;
  bool nullbuchung = false;
  bool buchungstext = true;
  bool belegnummer = true;
  bool kStelle = true;
  bool buchungWiederholung = true;
  bool faelligeBuchung = false;
  int rechnerTyp = 0;  // 0 the program's calculator, 1 the system's
  bool quartale = true;
  bool autosave = false;
  bool vorlageSchnell = true;
  bool textbausteinAutoRefill = true;
  std::string vorlagenpfad;  // default: StandardVorlagenpfad

  // "offen" of [Rechner], [KontoStand] and [Notizen]
  bool rechnerOffen = false;
  bool kontoStandOffen = false;
  bool notizenOffen = false;

  // [Farbe], colours as 0x00BBGGRR
  int farbePositiv = 16711680;
  int farbeNegativ = 255;
  int farbeListe = 12188342;  // read only: the design applied at start-up replaces it
  int design = 0;

  // [Kopie]
  std::string kopiePfad;

  // [RecentFiles], newest first
  std::vector<std::string> recentFiles;

  bool operator==(const Einstellungen&) const = default;
};

// What core cannot know by itself.
struct EinstellungsKontext {
  std::string programmVerzeichnis;  // default of "Letzte Dir"
  int bildschirmBreite = 0;         // 0: unknown
  int bildschirmHoehe = 0;
};

// Fills `e` from the file; a missing file, section or key gives its default. Recent files
// that no longer exist are dropped. An error when the file exists but cannot be read; `e`
// then holds the defaults.
DateiErgebnis EinstellungenLesen(const std::string& pfad, Einstellungen& e, const EinstellungsKontext& ctx);

// Writes every main setting (not "Farbe"/"Liste") and the recent files, keeping every
// other line of the file; creates the directory when needed. On any error the old file is
// untouched.
DateiErgebnis EinstellungenSchreiben(const std::string& pfad, const Einstellungen& e);

// $TESSAVO_CONFIG_DIR, else $XDG_CONFIG_HOME/tessavo, else ~/.config/tessavo.
std::string EinstellungsVerzeichnis();
// EinstellungsVerzeichnis() + "/tessavo.ini".
std::string EinstellungsDatei();
// Where book templates live unless "Vorlagenpfad" says otherwise: "vorlagen" beside the
// settings file, so that each user has their own and the program's directory stays read-only.
std::string StandardVorlagenpfad(const std::string& einstellungsDatei);

}  // namespace tessavo
