#pragma once
// Stored filters: what a filter record means as a query, the search window's entry that is
// never stored, the name rules of the windows that make and rename filters, and the texts
// the filter window shows for a filter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/buch.h"
#include "core/model/meldung.h"

namespace tessavo {

// Number and name of the search window's first entry; no stored filter has the number.
inline constexpr std::int32_t kSucheintragNummer = 5203;
inline constexpr const char* kSucheintragName = "[Buchungen suchen]";

// The filter window offers new filters while its tree (root "Filter" included) holds fewer
// than 1000 entries; the search window has no limit.
inline constexpr int kFilterGrenze = 999;
inline constexpr const char* kKeineWeiterenFilter = "Keine weiteren Filter möglich";

// Which commands of the filter window are enabled; `auswahl` is the selected filter's position,
// -1 the root. The move buttons use EintragVerschieben (reihenfolge.h).
struct FilterKnoepfe {
  bool neu = true;  // also the popup's "Neu"
  bool bearbeiten = false;
  bool loeschen = false;
  bool nachOben = false;
  bool nachUnten = false;
  bool drucken = false;
  std::string hinweis;  // the footer's hint label
};
FilterKnoepfe FilterKnoepfeBestimmen(const Buch& buch, int auswahl);

// Period modes (`nutzung` of a filter).
enum FilterZeitraum : std::int32_t {
  kZeitraumGesamt = 0,
  kZeitraumAktJahr = 1,
  kZeitraumAktMonat = 2,
  kZeitraumJahr = 3,
  kZeitraumMonat = 4,
  kZeitraumFrei = 5,
};
// Account modes (`kontenArt`) and category modes (|`rubrikenArt`|).
enum FilterKonten : std::int32_t { kKontenAlle = 0, kKontenBestand = 1, kKontenSpar = 2, kKontenFrei = 3 };
enum FilterRubriken : std::int32_t {
  kRubrikenAlle = 1,
  kRubrikenEinnahmen = 2,
  kRubrikenAusgaben = 3,
  kRubrikenFrei = 4,
};

// The query of a filter. "Current" periods are taken from the book's clock on every call, so a
// filter stored with "Akt. Monat" follows the calendar. Ids of `kontenListe` that no longer
// name an account or category of the mode's kinds are skipped. The booking-number range is
// copied as stored: 0 leaves a side open, so numbers from 10000 on are found too.
abfragetyp FilterAbfrage(const Buch& buch, const buchungstyp& filter);

// The search window's first entry: a new filter's defaults with number 5203 and the name
// "[Buchungen suchen]"; it selects every booking.
buchungstyp Sucheintrag(const Buch& buch);

// Stores `filter` as a new entry at the end of Filter with the next filter number (the search
// entry saved as a new filter, a new filter of any window). Returns its position, nullopt when
// the numbers are used up.
std::optional<int> FilterAnhaengen(Buch& buch, buchungstyp filter);

// Who names a filter; each window has its own rule for the search entry's name.
enum class FilterNamensfall {
  FilterFenster,      // new or changed filter in the filter window: stored names only
  Suchfenster,        // "N&euer Filter" or a stored filter changed in the search window
  SucheintragAlsNeu,  // the search entry saved as a new filter in the search window: stored names only
  Uebersicht,         // the booking overview's filters
};

// True when `name` is taken: another stored filter (number other than `eigeneNummer`) has it
// without regard to letter case, or, in the search window and the overview, it is exactly
// "[Buchungen suchen]".
bool FilterNameVergeben(const Buch& buch, std::string_view name, std::int32_t eigeneNummer, FilterNamensfall fall);
// "Bezeichnung bereits vorhanden!" (information, OK), shown before the editor opens again.
Meldung FilterNameVergebenMeldung();

// Asks "Soll Filter \"name\" wirklich gelöscht werden?" (confirmation, Yes/No, always asked)
// and on Yes removes the filter at `position` of Filter. False when nothing was removed.
bool FilterLoeschen(Buch& buch, int position, const MeldungsFrage& frage);

// Texts of the filter window's columns and of its print.
std::string FilterZeitraumText(const buchungstyp& filter);
std::string FilterKontenText(std::int32_t kontenArt);
std::string FilterRubrikenText(std::int32_t rubrikenArt);  // sign ignored

// The filter window's columns: name, period, amount from and to as stored, account and
// category mode, number range ("von-bis" when von is not 0), receipt range ("von-bis" when
// von is not empty), text and remark patterns.
inline constexpr int kFilterSpalten = 10;
// The captions of those columns.
const char* FilterUeberschrift(int spalte);
std::string FilterSpaltenText(const buchungstyp& filter, int spalte);

}  // namespace tessavo
