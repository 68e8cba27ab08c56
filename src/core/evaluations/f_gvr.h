#pragma once
// The income/expense statement ("Einnahmen-Ausgaben-Übersicht") without a screen: the
// category view, the account view and the VAT liability of one period, each built from the
// one-pass sums of salden.h. Amounts are signed: income positive, ordinary expenses negative.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/perioden.h"

namespace tessavo {

// Position of the window's view settings in NutzerEinstellungen.
inline constexpr int kGvrEinstellung = 15;

enum GvrAnsicht : int { kGvrRubriken = 0, kGvrKonten = 1, kGvrUmsatzsteuer = 2 };

// --- periods

// The months of a period-list entry; "Gesamter Zeitraum" (bisMonat 0) counts every booking.
MonatsZeitraum GvrZeitraum(const MonatsDatenTyp& periode);
// von must be day 1 of a month and bis the last day of a month, von <= bis (whole months,
// as every sum of the statement is kept by month); nullopt otherwise.
std::optional<MonatsZeitraum> GvrZeitraumAusDaten(double von, double bis);

// --- view "&Rubriken"

enum GvrZeilenArt : int {
  kGvrBlatt = 0,       // a category without sub-categories: counts in the totals
  kGvrOberrubrik = 1,  // a category with sub-categories: heading; betrag is its whole amount
  kGvrDirekt = 2,      // the bookings made on such a parent itself: counts in the totals
};

struct GvrRubrikZeile {
  std::int32_t id = 0;   // category id (kGvrDirekt: the parent's id)
  std::int32_t art = 0;  // kArtEinnahme or kArtAusgabe
  GvrZeilenArt zeilenArt = kGvrBlatt;
  int ebene = 0;         // 0 top level, 1 under a parent (kGvrDirekt rows too)
  std::string text;      // label as shown: sub-levels indented by three blanks
  std::string pfad;      // full path: root name \ parent \ name
  // kGvrBlatt: RubrikSumme of the category (net with VAT active; the system categories
  // "Mehrwertsteuer" and "Vorsteuer" carry the tax of every booking). kGvrDirekt: the
  // parent's own bookings. kGvrOberrubrik: own bookings plus those of its shown children.
  Float80 betrag = 0;
  Float80 anteil = 0;    // percent of einnahmen or ausgaben; 0 when that total is 0
};

struct GvrRubriken {
  std::vector<GvrRubrikZeile> zeilen;  // Konten order, gvrInaktiv left out
  Float80 einnahmen = 0;               // "Betriebseinnahmen" E
  Float80 ausgaben = 0;                // " - Betriebsausgaben" A (negative for ordinary expenses)
  Float80 gewinn = 0;                  // E + A
};

GvrRubriken GvrRubrikenBerechnen(const Buch& buch, const MonatsZeitraum& zeitraum,
                                 Unlesbar* unlesbar = nullptr);

// --- view "&Konten"

struct GvrKontoZeile {
  std::int32_t id = 0;
  std::string name;
  Float80 anfangsstand = 0;
  Float80 einnahmen = 0;       // income bookings
  Float80 umbuchungenEin = 0;  // incoming transfers
  Float80 ausgaben = 0;        // expense bookings x ausgabenVorzeichen
  Float80 umbuchungenAus = 0;  // outgoing transfers (negative)
  Float80 endstand = 0;
  Float80 Saldo() const { return endstand - anfangsstand; }
};

struct GvrKonten {
  std::vector<GvrKontoZeile> zeilen;
  // Sums over the rows of the fields above.
  GvrKontoZeile summe;
};

// auswahl: a node of the account tree (KontenBaum): 5000, 5001, 5002 or an account id.
GvrKonten GvrKontenBerechnen(const Buch& buch, std::int32_t auswahl,
                             const MonatsZeitraum& zeitraum, Unlesbar* unlesbar = nullptr);

// --- view "Umsatz&steuer"

struct GvrSteuersatz {
  std::string satz;  // rate text of MwstSaetze, "19,0"
  Float80 netto = 0;
  Float80 steuer = 0;
};

struct GvrUmsatzsteuer {
  std::vector<GvrSteuersatz> saetze;  // the rates other than 0, MwstSaetze order
  GvrSteuersatz sonstige;             // taxed income at rates not listed; satz empty
  Float80 gesamtNetto = 0;            // "Umsatzsteuer Gesamt"
  Float80 gesamtSteuer = 0;
  Float80 vorsteuer = 0;              // "abzügl. Vorsteuer" (negative for ordinary expenses)
  Float80 zahllast = 0;               // gesamtSteuer + vorsteuer
  bool Ueberschuss() const { return zahllast < 0; }
};

GvrUmsatzsteuer GvrUmsatzsteuerBerechnen(const Buch& buch, const MonatsZeitraum& zeitraum,
                                         Unlesbar* unlesbar = nullptr);

// --- stored view settings (NutzerEinstellungen entry 15)

struct GvrEinstellungen {
  int ansicht = kGvrRubriken;
  std::int32_t kontoKnoten = kAlleKonten;
  std::string zeitraum;  // caption of the period node
  bool operator==(const GvrEinstellungen&) const = default;
};
GvrEinstellungen GvrEinstellungenLesen(const Buch& buch);
// True when a value changed (the book is then changed).
bool GvrEinstellungenSchreiben(Buch& buch, const GvrEinstellungen& e);

// --- the grid of a view, as the window shows it and the report prints it

// One grid row: a label and the cells of the value columns (a cell without value is empty).
struct GvrTabellenZeile {
  std::string text;
  std::vector<std::optional<Float80>> werte;
  std::vector<std::string> texte;  // a value column shown as text (the share); overrides werte
  bool ueberschrift = false;       // heading row
  bool fett = false;               // bold amounts
  bool linien = false;             // ruled above and below
};

struct GvrTabelle {
  std::vector<std::string> kopf;  // column captions, the label column first
  std::vector<GvrTabellenZeile> zeilen;
};

GvrTabelle GvrRubrikenTabelle(const GvrRubriken& r);
GvrTabelle GvrKontenTabelle(const Buch& buch, const GvrKonten& k);
GvrTabelle GvrSteuerTabelle(const Buch& buch, const GvrUmsatzsteuer& u);
// The grid of a view for the selected account node and period.
GvrTabelle GvrTabelleBerechnen(const Buch& buch, int ansicht, std::int32_t kontoAuswahl,
                               const MonatsZeitraum& zeitraum);

// A cell of a grid row as the window shows it and the report prints it: column 0 the label;
// a value column its text (the share, Normal) or its amount (BerichtsBetrag); empty and
// Normal when it has neither.
BerichtZelle GvrZelle(const Buch& buch, const GvrTabellenZeile& zeile, std::size_t spalte);

// --- texts

// Title of a view on screen: "Einnahmen-Ausgaben-Übersicht" or "Umsatzsteuerauswertung (Zahllast)".
const char* GvrTitel(int ansicht);

// The share as "12,5 %".
std::string GvrAnteilText(Float80 prozent);
// "Umsatzsteuer - Vorauszahlung" or "Umsatzsteuer - Überschuß".
std::string GvrZahllastText(Float80 zahllast);

}  // namespace tessavo
