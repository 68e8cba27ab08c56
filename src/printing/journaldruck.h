#pragma once
// The printed booking list: three lines per booking (numbers and amounts, accounts, VAT and
// cost centre) under the title and the line with the selected account, period and category.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/bookings/f_buchungliste.h"
#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// The journal's print settings: entry 0 of DruckEinstellungen; the search window's: entry 4.
inline constexpr int kJournalDruckPosition = 0;
inline constexpr int kSucheDruckPosition = 4;

// The journal's layout, which the plan lists share: six columns (number, kind/receipt, date,
// amount right-aligned, two text columns) and an entry's lines kept on one page.
std::string JournalFormat(const druckereinstellungtyp& e, const double (&breiten)[6], bool kopf, bool linieUnten,
                          Farbe betragsFarbe);
// An entry's lines (format, text) on one page; from the second entry on (`folgt`) after an
// empty row that stays with the entry before.
void JournalEintragDrucken(TmyPagePrinter& drucker, const druckereinstellungtyp& e, const double (&breiten)[6],
                           bool folgt, const std::vector<std::pair<std::string, std::string>>& zeilen);
// The same layout over any number of columns, `betragSpalte` the right-aligned amount.
std::string ZeilenFormat(const druckereinstellungtyp& e, std::span<const double> breiten, int betragSpalte, bool kopf,
                         bool linieUnten, Farbe betragsFarbe);
void EintragDrucken(TmyPagePrinter& drucker, const druckereinstellungtyp& e, std::span<const double> breiten,
                    int betragSpalte, bool folgt, const std::vector<std::pair<std::string, std::string>>& zeilen);
// A journal amount text without the blanks that align negative amounts on screen.
std::string OhneBlanks(std::string text);

class JournalDruck : public IPrint {
 public:
  // The names of the selected tree entries head the pages; the colours are the program's
  // positive and negative amount colours.
  JournalDruck(const Buch& buch, const Buchungsliste& liste, std::string kontoName, std::string zeitraum,
               std::string rubrikName, Farbe positiv, Farbe negativ);
  // The search window's list: title "Buchungsliste", "Daten gefiltert: " + the filter's name in
  // the middle of the line below, its own print settings.
  static JournalDruck Gefiltert(const Buch& buch, const Buchungsliste& liste, const std::string& filterName,
                                Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  // The six column widths (MeasureUnit) of the last build.
  const double* Spaltenbreiten() const { return breiten_; }

 private:
  std::string Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const;
  void SpaltenBreiten(const TmyPagePrinter& drucker);

  const Buch& buch_;
  const Buchungsliste& liste_;
  std::string kontoName_, zeitraum_, rubrikName_;
  Farbe positiv_, negativ_;
  std::string titel_ = "Buchungsliste - Journal";
  int position_ = kJournalDruckPosition;
  druckereinstellungtyp einstellung_;
  double breiten_[6] = {};
};

}  // namespace tessavo::druck
