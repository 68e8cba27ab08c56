#pragma once
// The printed templates list: five columns (name, kind, amount, two text columns) and up to
// three lines per template under the title and "Beträge in " with the currency.

#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

inline constexpr int kVorlagenDruckPosition = 7;

class VorlagenDruck : public IPrint {
 public:
  // The colours are the program's positive and negative amount colours.
  VorlagenDruck(const Buch& buch, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  // The five column widths (MeasureUnit) of the last build.
  const double* Spaltenbreiten() const { return breiten_; }

 private:
  std::string Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const;

  const Buch& buch_;
  Farbe positiv_, negativ_;
  druckereinstellungtyp einstellung_;
  double breiten_[5] = {};
};

}  // namespace tessavo::druck
