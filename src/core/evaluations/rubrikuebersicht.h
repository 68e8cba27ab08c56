#pragma once
// The category cross-tabulations ("Rubrik-Konto-", "Rubrik-Zeit-" and
// "Rubrik-Kostenstelle-Übersicht") without a screen: the categories as rows against accounts,
// periods or cost centres as columns, with the total, average and share columns. One builder
// serves the three windows, their print and tessavo-cli; it fills the whole matrix from one
// walk over Buchungen.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/evaluations/salden.h"
#include "core/model/baeume.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/perioden.h"

namespace tessavo {

enum class RubrikUebersichtArt : int { Konto = 0, Zeit = 1, KStelle = 2 };

// Row kinds, numbered as the windows draw them.
enum RubrikZeilenArt : int {
  kRzEinnahmenKopf = 0,     // "Einnahmen", heading
  kRzAusgabenKopf = 1,      // "Ausgaben", heading
  kRzUmbuchungenEin = 2,    // "Umbuchungen" (incoming)
  kRzAnfangsstand = 3,
  kRzEinnahmenGesamt = 4,   // "Gesamt" of the income
  kRzAusgabenGesamt = 5,    // "Gesamt" of the expenses
  kRzRubrik = 6,            // a top-level category
  kRzUnterrubrik = 7,       // a sub-category ("&Unterrubriken einzeln")
  kRzEndstand = 8,
  kRzSaldo = 9,
  kRzLeer = 10,             // half-height spacer
  kRzUmbuchungenAus = 11,   // "Umbuchungen" (outgoing)
};

// Bold rows: 3, 4, 5, 8, 9 and the headings; their amounts are also coloured by sign.
bool RubrikZeileFett(int art);
bool RubrikZeileFarbig(int art);

enum class RubrikSpaltenArt : int { Mitglied, Gesamt, Durchschnitt, Anteil };

// Pseudo id of the cost-centre node "Ohne K.-Stelle".
inline constexpr std::int32_t kOhneKStelle = 0;

// What the controls hold.
struct RubrikUebersichtAuswahl {
  std::int32_t konto = kAlleKonten;     // account node: 5000, 5001, 5002 or an account id
  std::int32_t kstelle = kAlleKStellen; // cost-centre node: 5105, a cost centre or 0
  MonatsDatenTyp zeitraum;              // the period node; default "Gesamter Zeitraum"
  bool kurz = false;                    // "&kurz": only the total column
  bool jaehrlich = false;               // "&jährlich" (periods window, whole period or a year)
  bool unterrubrikenEinzeln = true;
  bool anteile = true;                  // "An&teile in %"
  bool durchschnitt = false;            // "Dur&chschnitt" (periods window)
};

struct RubrikUebersichtZeile {
  std::int8_t art = kRzLeer;
  std::int32_t id = 0;  // the category of rows 6 and 7, else 0
  std::string text;     // label as shown, indented
};

struct RubrikUebersicht {
  std::string titel;     // window caption with the period and the node names
  std::string zeitraum;  // caption of the period node
  std::string kontoName, kstelleName;  // names of the chosen nodes
  std::vector<std::string> spalten;    // captions of the columns after the labels
  std::vector<RubrikSpaltenArt> spaltenArten;
  std::vector<RubrikUebersichtZeile> zeilen;
  // Row-major, zeilen.size() x spalten.size(); NaN marks an empty cell. Share cells hold the
  // percentage as it is written (one decimal, three significant digits).
  std::vector<Float80> werte;

  std::optional<Float80> Wert(std::size_t zeile, std::size_t spalte) const {
    const Float80 w = werte[zeile * spalten.size() + spalte];
    if (w != w) return std::nullopt;
    return w;
  }
};

// Captions: "Rubrik-Konto-Übersicht", "Rubrik-Zeit-Übersicht", "Rubrik-Kostenstelle-Übersicht".
const char* RubrikUebersichtName(RubrikUebersichtArt art);
// The account node's name ("Alle Konten", "Geldkonten", "Anlagekonten" or the account's) and
// the cost-centre node's ("Alle Kostenstellen", "Ohne K.-Stelle" or the cost centre's).
std::string RubrikKontoKnotenName(const Buch& buch, std::int32_t knoten);
std::string RubrikKStelleKnotenName(const Buch& buch, std::int32_t knoten);

// Whether "&lang"/"&kurz" applies (not for a single month in the periods window) and whether
// "&monatlich"/"&jährlich" does (whole period and year nodes).
bool RubrikLangKurzAktiv(RubrikUebersichtArt art, const MonatsDatenTyp& zeitraum);
bool RubrikJaehrlichAktiv(const MonatsDatenTyp& zeitraum);

// The table. `heute` bounds the months and years of the periods window as the period tree
// does (the range of the bookings together with today).
RubrikUebersicht RubrikUebersichtBerechnen(const Buch& buch, RubrikUebersichtArt art,
                                           const RubrikUebersichtAuswahl& auswahl, double heute,
                                           Unlesbar* unlesbar = nullptr);

// The cost-centre tree of the cost-centre window: "Alle Kostenstellen" (5105) with every cost
// centre by name, then "Ohne K.-Stelle" (0).
Baum RubrikKStellenBaum(const Buch& buch);

// --- stored view settings (NutzerEinstellungen entries 20, 21, 22)

// Position of a window's view settings (and of its print settings in DruckEinstellungen).
int RubrikEinstellung(RubrikUebersichtArt art);

// What a window keeps: the controls, and the period node by its caption. A field the window
// does not store keeps the default of RubrikUebersichtAuswahl; auswahl.zeitraum stays empty.
struct RubrikEinstellungen {
  RubrikUebersichtAuswahl auswahl;
  std::string zeitraum;
};
RubrikEinstellungen RubrikEinstellungenLesen(const Buch& buch, RubrikUebersichtArt art);
// True when a value changed (the book is then changed).
bool RubrikEinstellungenSchreiben(Buch& buch, RubrikUebersichtArt art, const RubrikEinstellungen& e);

// A share as written: "12,5", "0,0".
std::string RubrikAnteilText(Float80 prozent);

// A cell as the window shows it and the print prints it: the label in column 0, amounts in
// the number format (coloured in rows 3, 4, 5, 8 and 9), shares as text, empty cells empty.
// `spalte` counts the label column as 0.
BerichtZelle RubrikZelle(const Buch& buch, const RubrikUebersicht& t, std::size_t zeile, std::size_t spalte);

}  // namespace tessavo
