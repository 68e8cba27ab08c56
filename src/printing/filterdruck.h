#pragma once
// The printed filter list: title "Filter", the currency on the right, and per stored filter two
// lines in six columns (name, period, amount from/to, account/category mode, number/receipt
// range, text/remark pattern), an empty row between two filters.

#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

inline constexpr int kFilterDruckPosition = 6;

class FilterDruck : public IPrint {
 public:
  explicit FilterDruck(const Buch& buch);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  const double* Spaltenbreiten() const { return breiten_; }

 private:
  std::string Format(bool kopf, bool linieUnten) const;

  const Buch& buch_;
  druckereinstellungtyp einstellung_;
  double breiten_[6] = {};
};

}  // namespace tessavo::druck
