#pragma once
// What-if forecast: from each money and asset account's balance at the end of last month, one
// monthly income and one monthly expense projected over the coming months. The amounts come
// from one of three variants: typed by the user (stored with the account as analyseWert1/2),
// or averaged over the N full months before the current one, over the bookings made from
// recurring bookings or over all bookings. Display-free: WasWaereWenn holds what the window
// shows (the amount texts of its grid, the rows, the result table and its bar series).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/perioden.h"

namespace tessavo {

enum PrognoseVariante : int {
  kVarianteFrei = 0,  // "frei wählbare Monatsbeträge"
  kVarianteRgm = 1,   // "Durchschnitt der rgm. Buchungen"
  kVarianteAlle = 2,  // "Durchschnitt aller Buchungen"
};

// The variant as the print and the command line name it: "Freie monatliche Beträge",
// "Durchschnitt regelm. Buchungen", "Durchschnitt aller Buchungen".
const char* PrognoseVariantenText(int variante);

// N (months averaged) and M (months forecast) stay within 1..24.
inline constexpr int kPrognoseMonateMax = 24;
int PrognoseMonateBegrenzt(int n);

// --- stored view settings (NutzerEinstellungen entry 14)

inline constexpr int kPrognoseEinstellung = 14;

struct PrognoseEinstellungen {
  std::int32_t kontoKnoten = kAlleKonten;
  int variante = kVarianteAlle;
  bool dreiD = false;
  int zurueck = 1;  // N
  int monate = 1;   // M
  bool operator==(const PrognoseEinstellungen&) const = default;
};
// N and M read as 1 when stored as 0 or less, at most 24.
PrognoseEinstellungen PrognoseEinstellungenLesen(const Buch& buch);
// True when a value changed.
bool PrognoseEinstellungenSchreiben(Buch& buch, const PrognoseEinstellungen& e);

struct PrognoseZeile {
  std::int32_t id = 0;
  std::string name;
  Float80 einnahmeRgm = 0, ausgabeRgm = 0;
  Float80 einnahmeFrei = 0, ausgabeFrei = 0;
  Float80 einnahmeAlle = 0, ausgabeAlle = 0;
  Float80 startStand = 0;  // balance at the end of the month before the current one
};

// Monthly averages over the N full months before the month of `heute` (non-cancelled
// bookings; transfers count as income of konto2 and expense of konto1; an expense counts
// brutto x -ausgabenVorzeichen, so positive under either sign), for every row in one walk.
void PrognoseDurchschnitte(const Buch& buch, std::vector<PrognoseZeile>& zeilen, int n, double heute,
                           Unlesbar* unlesbar = nullptr);

// "[-]digits[,digits]": what the amount grid takes and writes. Empty, a second comma or any
// other character is no number.
std::optional<Float80> PrognoseZelleLesen(const std::string& text);

// A cell of the amount grid that is not a number: its row and column (0 income, 1 expense).
struct ZellFehler {
  int zeile = 0;
  int spalte = 0;
  std::string text;
};

// What a step did: a bad cell stops it before anything changed; `geaendert` says that the
// typed amounts stored in the book changed, so the book is to be marked modified.
struct PrognoseSchritt {
  std::optional<ZellFehler> fehler;
  bool geaendert = false;
  bool Gelungen() const { return !fehler; }
};

// The result table: one column per forecast month, the current month first.
struct PrognoseTabelle {
  std::vector<MonatJahr> monate;
  std::vector<std::string> spalten;         // "3/2027": month without leading zero
  std::vector<std::array<Float80, 2>> betraege;  // per row E and A as the grid reads
  std::vector<std::vector<Float80>> werte;  // per row, per month
  std::vector<Float80> gesamt;              // per month
  Float80 einnahmenGesamt = 0, ausgabenGesamt = 0;  // totals of the amount grid
};

struct PrognoseBalken {
  std::string label;
  Float80 wert = 0;
  bool negativ = false;  // drawn in the negative-amount colour
};

class WasWaereWenn {
 public:
  // Reads today from the book's clock on every computation.
  explicit WasWaereWenn(Buch& buch);

  std::int32_t Auswahl() const { return auswahl_; }
  int Variante() const { return variante_; }
  int Zurueck() const { return zurueck_; }
  int Monate() const { return monate_; }

  // Settings restored before the first Berechnen: nothing is taken over.
  void Einstellen(std::int32_t auswahl, int variante, int zurueck, int monate);

  // Rebuilds the rows of the selected accounts from Konten, with averages computes and stores
  // them with the accounts first, writes the chosen variant's amount texts and the table.
  void Berechnen(bool mitDurchschnitten);

  // The user's steps; each first takes over the grid and stops (changing nothing) on a bad cell.
  PrognoseSchritt AuswahlWechseln(std::int32_t auswahl);  // then computes with averages
  PrognoseSchritt VarianteWechseln(int variante);         // then computes
  PrognoseSchritt ZurueckSetzen(int n);                   // clamped; computes with averages
  PrognoseSchritt MonateSetzen(int m);                    // clamped; computes
  PrognoseSchritt Rechnen();                              // "Be&rechnen"

  // Typing into the amount grid: only the typed variant's grid is editable (false otherwise).
  // The text is taken over with the next step or Uebernehmen.
  bool ZelleSetzen(int zeile, int spalte, std::string text);

  // Checks every cell first; with the typed variant the cells become the typed amounts. Then
  // every row's six values go to its account in Konten.
  PrognoseSchritt Uebernehmen();

  const std::vector<PrognoseZeile>& Zeilen() const { return zeilen_; }
  // The amount grid's texts: per row income and expense, fixed point with the book's decimals.
  const std::vector<std::array<std::string, 2>>& Betragstexte() const { return texte_; }
  const PrognoseTabelle& Tabelle() const { return tabelle_; }
  std::vector<PrognoseBalken> Reihe() const;
  const Unlesbar& UnlesbareBuchungen() const { return unlesbar_; }

 private:
  void TexteSchreiben();
  // The cells as numbers rounded to the book's decimals, or the first bad cell.
  std::optional<ZellFehler> ZellenLesen(std::vector<std::array<Float80, 2>>& werte) const;
  void TabelleRechnen();

  Buch& buch_;
  std::int32_t auswahl_ = kAlleKonten;
  int variante_ = kVarianteAlle;
  int zurueck_ = 1;
  int monate_ = 1;
  std::vector<PrognoseZeile> zeilen_;
  std::vector<std::array<std::string, 2>> texte_;
  PrognoseTabelle tabelle_;
  Unlesbar unlesbar_;
};

}  // namespace tessavo
