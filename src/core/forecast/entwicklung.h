#pragma once
// Balance development: the balances of the money and asset accounts before a range of months
// or years and per period, as the balance at the period's end or the change within it, with a
// total row; and the total as two bar series. Display-free: the window and the command line
// format what this returns.

#include <cstdint>
#include <string>
#include <vector>

#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/perioden.h"

namespace tessavo {

struct EntwicklungsPeriode {
  std::string text;  // "März 2009" or "Jahr 2009"
  std::string kurz;  // "03/2009" or "2009"
  MonatJahr erster;
  MonatJahr letzter;
};

struct EntwicklungsZeile {
  std::int32_t id = 0;  // 0 for the total row
  std::string name;
  Float80 anfangsstand = 0;   // end of the month before the oldest period
  std::vector<Float80> werte;  // one per period
  Float80 gesamtsaldo = 0;    // end of the newest period minus anfangsstand
};

struct Gesamtentwicklung {
  bool saldo = false;  // the values are changes within the periods, not balances
  std::vector<EntwicklungsPeriode> perioden;
  std::vector<EntwicklungsZeile> konten;  // selected accounts of art 3 and 4, Konten order
  EntwicklungsZeile gesamt;               // "Gesamt": the column sums
};

// The periods over the book's range (BuchungsZeitraum with the book's today), monthly or
// yearly, oldest first; jahr -1 takes every year, else only that year's part of the range.
std::vector<EntwicklungsPeriode> EntwicklungsPerioden(const Buch& buch, int jahr, bool monatlich);

// auswahl: an account id, 5000, 5001 or 5002. One walk over Buchungen.
Gesamtentwicklung EntwicklungBerechnen(const Buch& buch, std::int32_t auswahl, int jahr, bool monatlich,
                                       bool saldo, Unlesbar* unlesbar = nullptr);

// One bar pair per period, from the total row: the balance at the period's end and its
// change against the period before (the first against "Anf.-stand").
struct EntwicklungsBalken {
  std::string label;  // the period's short text
  Float80 stand = 0;
  Float80 aenderung = 0;
  bool standNegativ = false;  // drawn in the negative-amount colour
};
std::vector<EntwicklungsBalken> EntwicklungsReihen(const Gesamtentwicklung& entwicklung);

// --- stored view settings (NutzerEinstellungen entry 13)

inline constexpr int kEntwicklungEinstellung = 13;

struct EntwicklungEinstellungen {
  std::int32_t kontoKnoten = kAlleKonten;
  std::string zeitraum;  // caption of the period node
  int zeit = 1;          // 0 monthly, 1 yearly
  int anzeige = 0;       // table: 0 balances, 1 changes
  int diagramm = 0;      // chart: 0 both, 1 balances, 2 changes
  bool dreiD = false;
  bool operator==(const EntwicklungEinstellungen&) const = default;
};
EntwicklungEinstellungen EntwicklungEinstellungenLesen(const Buch& buch);
// True when the account node, the period, the time choice or the table choice changed (the
// book is then changed); the chart choice and the 3D flag are stored without that.
bool EntwicklungEinstellungenSchreiben(Buch& buch, const EntwicklungEinstellungen& e);

// "Alle Konten", "Geldkonten", "Anlagekonten" or the account's name; "" for an unknown id.
std::string KontenknotenName(const Buch& buch, std::int32_t auswahl);

// Whether the selector (id, 5000, 5001, 5002) takes this account of Konten (art 3 or 4 only).
bool KontenknotenWaehlt(const kontotyp& konto, std::int32_t auswahl);

}  // namespace tessavo
