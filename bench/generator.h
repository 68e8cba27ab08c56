#pragma once
// Large, realistic books for benchmarks, fuzz seeds and manual checks.

#include "core/model/buch.h"

namespace tessavo::bench {

// A book with VAT of a small business over ten years (2015..2024): money accounts with bank
// data, a category tree, cost centres, templates, recurring and scheduled bookings, stored
// filters, and `buchungen` bookings numbered 1..N in date order. The same seed gives the same
// book, byte for byte, whatever the clock says.
Buch GeneriereBuch(int buchungen, unsigned seed);

// The generated book of n bookings (seed 7), made once per program and kept: the benchmarks
// of one program share it.
Buch& BuchMit(int buchungen);

}  // namespace tessavo::bench
