#pragma once
// The printed plan lists (scheduled, recurring and due bookings): the journal's layout of six
// columns and three lines per entry under a title, an optional line, "Beträge in " and the
// currency, and up to three header rows. A window describes its columns and hands over each
// entry's three lines; the frame lays them out and keeps an entry's lines on one page.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/bookings/planliste.h"
#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// Print settings entries of the plan lists.
inline constexpr int kTerminDruckPosition = 1;
inline constexpr int kRgmDruckPosition = 2;
inline constexpr int kFaelligDruckPosition = 3;
inline constexpr int kImportDruckPosition = 5;

// One printed line: six cells (text columns already ZellText) and the colour verdict of its
// amount cell (column 3).
struct PlanDruckZeile {
  std::array<std::string, 6> zellen;
  BetragFarbe farbe = BetragFarbe::Normal;
};

struct PlanDruckAufbau {
  std::string titel;
  std::string zusatz;                    // a centred line below the title; empty = none
  std::vector<std::string> kopfzeilen;   // "a|b|c|d|e|f"
  // Sample texts of the first four columns (the fourth, the amounts, is right-aligned); each
  // column is at least as wide as its bold captions in the header rows.
  std::array<std::string, 4> muster;
  int druckPosition = 0;  // entry of DruckEinstellungen
  int anzahl = 0;         // entries
  // The lines of entry i: two or three; a third line is printed only when it has a cell or
  // closes the list.
  std::function<std::vector<PlanDruckZeile>(int)> eintrag;
};

class PlanlistenDruck : public IPrint {
 public:
  PlanlistenDruck(const Buch& buch, PlanDruckAufbau aufbau, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  const double* Spaltenbreiten() const { return breiten_; }

 private:
  std::string Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const;
  void SpaltenBreiten(const TmyPagePrinter& drucker);

  const Buch& buch_;
  PlanDruckAufbau aufbau_;
  Farbe positiv_, negativ_;
  druckereinstellungtyp einstellung_;
  double breiten_[6] = {};
};

// The third header row of the journal layout, by VAT and cost centres (none without either).
std::vector<std::string> DritteKopfzeile(const Buch& buch);
// The print of the scheduled bookings ("Terminbuchungen") and of the recurring bookings
// ("Regelmäßige Buchungen") in the list's order; the list must outlive the print.
PlanDruckAufbau TerminDruckAufbau(const Buch& buch, const Planliste& liste);
PlanDruckAufbau RgmDruckAufbau(const Buch& buch, const Planliste& liste);
// The print of import proposals ("Importierte Buchungen") in the order of `reihe` (positions
// of `liste`); both must outlive the print.
PlanDruckAufbau ImportDruckAufbau(const Buch& buch, const Buchungen& liste, const std::vector<int>& reihe);
// The lines of a booking-like record in the journal layout: first line `a0|a1|a2|gross|Konto 1|
// text`, second `b0|b1|b2|net|Konto 2|remark`, third `||rate %|VAT|tax account|cost centre`.
// The first three cells of the first two lines come from the caller (plain texts).
std::vector<PlanDruckZeile> PlanDruckZeilen(const Buch& buch, const BuchungSicht& b,
                                            const std::array<std::string, 3>& a,
                                            const std::array<std::string, 3>& zweite);

}  // namespace tessavo::druck
