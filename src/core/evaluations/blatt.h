#pragma once
// The four booking sheets ("Buchungsübersicht", "Kontenblatt", "Rubrikenblatt",
// "Kostenstellenblatt") without a screen: what each one offers, its query, the engine's rows
// in the chosen grouping, the column layout and the footer. The windows, the print and
// tessavo-cli all compute through BlattBerechnen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/evaluations/engine.h"
#include "core/model/baeume.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/perioden.h"

namespace tessavo {

enum class BlattArt : int { Uebersicht = 0, Konto = 1, Rubrik = 2, KStelle = 3 };

enum class BlattGruppierung : int { Typ = 0, Nummer = 1, Rubrik = 2, Datum = 3, Konto = 4 };

// "Buchungstyp", "Buchungsnummer", "Rubrik", "Datum", "Konto".
const char* GruppierungText(BlattGruppierung g);
// "Buchungsnummer", "Datum", "Betrag", "Konto", "Rubrik / Gegenkonto", "Buchungstext",
// "Kostenstelle", "storniert", "Steuersatz".
const char* SortierungText(Sortierung s);

// What a sheet is: caption, its entry of NutzerEinstellungen and DruckEinstellungen, the
// settings section of its column widths, the preview caption, the text of its own dimension
// (hidden in the list; -1 for the overview).
struct BlattInfo {
  const char* titel;
  int einstellung;
  const char* breitenSektion;
  const char* vorschauTitel;
  int eigenerText;
  bool freierZeitraum;    // "&freier Zeitraum" offered
  bool abAbgleich;        // "ab letzte&m Abgleich" offered
  bool direkteSteuer;     // "nur &direkte Steuerbuchungen" offered (with VAT)
  bool bruttoWahl;        // "Bru&ttowerte anzeigen" offered (with VAT)
  bool realWahl;          // "reale Betr&äge anzeigen" offered
};
const BlattInfo& BlattBeschreibung(BlattArt art);

// The groupings and sort options the sheet offers, in the order of its controls; with VAT
// active "Steuersatz" is the last sort option.
std::vector<BlattGruppierung> BlattGruppierungen(BlattArt art);
std::vector<Sortierung> BlattSortierungen(const Buch& buch, BlattArt art);

// --- selection lists

// Overview: KontenBaum and RubrikenBaum. Account sheet: the accounts of art 3, then art 4,
// "name [kontoNr]", or one entry "Keine Konten vorhanden" (-1). Category sheet: top-level
// income, then expense categories with their sub-categories below, or "Keine Rubriken
// vorhanden" (-1). Cost-centre sheet: "Ohne Kostenstelle" (0), then the cost centres by name.
Baum BlattKontoListe(const Buch& buch, BlattArt art);
Baum BlattRubrikListe(const Buch& buch, BlattArt art);

// --- what the controls hold

struct BlattAuswahl {
  std::int32_t konto = kAlleKonten;    // overview: account node; account sheet: account id
  std::int32_t rubrik = kAlleRubriken; // overview: category node; category sheet: category
                                       // id; cost-centre sheet: the cost centre (0 none)
  std::string zeitraum;                // caption of the period node ("" = first node)
  bool freierZeitraum = false;
  double von = 0, bis = 0;             // the free period (swapped when von > bis)
  bool abAbgleich = false;
  int gruppierung = 0;                 // index into BlattGruppierungen
  int sortierung = 0;                  // index into BlattSortierungen
  bool zwischensummen = true;
  bool unterrubrikenEinzeln = true;
  bool storniert = false;              // "stornierte Buchungen" shown
  bool real = false;
  bool nurDirekteSteuer = false;
  bool brutto = true;
  bool operator==(const BlattAuswahl&) const = default;
};

// The stored view settings of the sheet (entries 16..19); the free period and the two
// period boxes are not stored. Schreiben returns true when a stored value changed.
BlattAuswahl BlattEinstellungenLesen(const Buch& buch, BlattArt art);
bool BlattEinstellungenSchreiben(Buch& buch, BlattArt art, const BlattAuswahl& a);

// The selection as the sheet applies it: ids that are not in the lists become the first
// node's, a period caption not in the list the first one's, indexes out of range 0.
BlattAuswahl BlattAuswahlPruefen(const Buch& buch, BlattArt art, BlattAuswahl a,
                                 const PeriodenListe& perioden);

// Enable states that depend on the selection.
bool BlattSortierungAktiv(BlattArt art, const BlattAuswahl& a);        // not with "Buchungsnummer"
bool BlattUnterrubrikenAktiv(BlattArt art, const BlattAuswahl& a);     // grouping "Rubrik"
bool BlattRealAktiv(const BlattAuswahl& a);                            // with the sums
bool BlattDirekteSteuerAktiv(const Buch& buch, BlattArt art, const BlattAuswahl& a);
// True when the selected category is the VAT or input-tax category of a book with VAT.
bool BlattSteuerRubrik(const Buch& buch, BlattArt art, const BlattAuswahl& a);

// The sort option a click on the header of text `text` chooses: its index in
// BlattSortierungen, nullopt when the sheet does not offer it.
std::optional<int> BlattSortierungFuerText(const Buch& buch, BlattArt art, int text);

// --- period

struct BlattZeitraum {
  double von = 0;  // first day; 0 none (overview's "Gesamter Zeitraum")
  double bis = 0;  // last day; 0 no end
  std::string text;  // the period caption, or "dd.mm.yyyy - dd.mm.yyyy"
};
BlattZeitraum BlattZeitraumBestimmen(const Buch& buch, BlattArt art, const BlattAuswahl& a,
                                     const PeriodenListe& perioden);

// A free-period field: the typed text when it is a valid date "dd.mm.yyyy" (lenient reader),
// else the last valid one.
double FreiesDatum(std::string_view text, double letztesGueltiges);

// --- query and computation

abfragetyp BlattAbfrage(const Buch& buch, BlattArt art, const BlattAuswahl& a, const BlattZeitraum& z);

// The texts in list order for the grouping: the grouping's own text first, then the rest of
// 0, 1, 2, 6, 5, then 4, 3, 7, 8, 9, 10.
std::array<int, 11> BlattSpaltenfolge(BlattGruppierung g);
// The caption of text `text` as the sheet shows it ("" when hidden).
std::string BlattSpaltenTitel(const Buch& buch, BlattArt art, int text);
// False for the sheet's own dimension and, without VAT, for texts 7..9.
bool BlattSpalteSichtbar(const Buch& buch, BlattArt art, int text);
// The text whose width is the default width of a column, plus its extra pixels; an empty
// text means a fixed width of `extra` pixels.
struct SpaltenVorgabe {
  const char* muster;
  int extra;
};
SpaltenVorgabe BlattSpaltenVorgabe(int text);
// Right-aligned: texts 3, 7, 8, 9.
bool BlattSpalteRechts(int text);

struct BlattFuss {
  bool staende = false;  // Anfangsstand/Endstand shown (the three sheets)
  Float80 anfangsstand = 0, endstand = 0;
  Float80 einnahmen = 0, ausgaben = 0, saldo = 0;
  // overview: the real line
  Float80 einnahmenReal = 0, ausgabenReal = 0, saldoReal = 0;
  std::string einnahmenText, ausgabenText;  // labels: the book's income/expense names
  std::string saldoText;  // "Saldo", "Saldo (Gewinn)", "Saldo (Verlust)", "Saldo (Steuer)", "Saldo (Netto)"
};

struct BlattErgebnis {
  abfragetyp abfrage;
  BlattZeitraum zeitraum;
  BlattGruppierung gruppierung = BlattGruppierung::Typ;
  Sortierung sortierung = Sortierung::Buchungsnummer;
  std::array<int, 11> spalten{};  // texts in list order
  GridZeilen zeilen;
  Summen summen;
  BlattFuss fuss;
};

BlattErgebnis BlattBerechnen(const Buch& buch, BlattArt art, const BlattAuswahl& a,
                             const PeriodenListe& perioden);

// The overview in its "S&peziell" mode: the bookings of a stored filter's query (the caller
// builds it with FilterAbfrage), grouped, sorted and summed as `a` asks; the period caption
// reads "Daten gefiltert: " + the filter's name. The trees' account and category nodes take no
// part: the footer has no tax line and the print names no node.
inline constexpr std::int32_t kKeinKnoten = 0;  // no node of the overview's trees has this id
BlattAuswahl BlattFilterAuswahl(BlattAuswahl a);  // `a` without tree nodes, as the print takes it
BlattErgebnis BlattBerechnenMitFilter(const Buch& buch, const BlattAuswahl& a, const PeriodenListe& perioden,
                                      abfragetyp abfrage, std::string_view filterName);

// A footer amount: number format with thousands separators, coloured by its sign.
BerichtZelle BlattFussZelle(const Buch& buch, Float80 wert);

// Text `text` of a row as the list draws it: the amount texts 3, 7 and 8 coloured by the sign
// of their value (>= 0 Positiv); every other text, and an empty amount, Normal.
BerichtZelle BlattZelle(const TGridDaten& zeile, int text);
BerichtZelle BlattZelle(const GridZeilen& zeilen, std::size_t zeile, int text);

// --- print

// The title ("Kontenblatt - " + name ...) and the lines under it, each split into its
// columns at "|" as the print lays them out.
struct BlattDruckKopf {
  std::string titel;
  std::vector<std::vector<std::string>> zeilen;
};
BlattDruckKopf BlattDruckKopfBauen(const Buch& buch, BlattArt art, const BlattAuswahl& a,
                                   const BlattErgebnis& e);

}  // namespace tessavo
