#pragma once
// The next automatic receipt numbers for income and expenses.

#include <cstdint>
#include <string>

#include "core/model/buch.h"

namespace tessavo {

struct Belegnummern {
  std::string einnahme;
  std::string ausgabe;
};

// The running number of a receipt number is the whole run of digits at its end ("AR-12" is
// 12, "AR-10000" is 10000); a text without trailing digits, or whose run has more than 18
// significant digits (no running number, and it would not fit 64 bits), is skipped. Income
// and expense maxima over Buchungen and Terminbuchungen, each + 1 (the larger of the two for
// both with belegnrGemeinsam), padded to at least four digits behind the prefix.
Belegnummern NaechsteBelegnummern(const Buch& buch);

// The same two running numbers without prefix, for a caller that numbers several receipts.
struct BelegZaehler {
  std::int64_t einnahme = 1;
  std::int64_t ausgabe = 1;
};
BelegZaehler NaechsteBelegZaehler(const Buch& buch);

}  // namespace tessavo
