#pragma once
// The printed list of cost centres or of text modules: two columns (name or text, and the
// abbreviation) under the title, in the list's order.

#include "core/masterdata/stammliste.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

inline constexpr int kTextbausteineDruckPosition = 9;
inline constexpr int kKStellenDruckPosition = 11;

// The report's name ("Kostenstellen", "Textbausteine"): the page title and, after
// "Druckvorschau ", the preview's caption.
const char* StammlistenBerichtName(Stammart art);
// Its entry in DruckEinstellungen.
int StammlistenDruckPosition(Stammart art);

class StammlistenDruck : public IPrint {
 public:
  // `art`: cost centres or text modules (the lists with "Dr&ucken").
  StammlistenDruck(const Buch& buch, Stammart art);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

 private:
  // Name or text (W - 20 mm) and abbreviation (20 mm).
  std::string Format(bool oben, bool unten, bool mitte, bool fett, bool erweitert) const;

  const Buch& buch_;
  Stammart art_;
  druckereinstellungtyp einstellung_;
  int w_ = 0;  // printable width, whole millimetres
};

}  // namespace tessavo::druck
