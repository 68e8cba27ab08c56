#pragma once
// Small seams to the world outside the book: today's date and the random source for ids.
// Tests fix both; the program uses the clock.

#include <cstdint>
#include <functional>

namespace tessavo {

// Today as a Date (whole days since 30.12.1899), local time.
double Heute();

// A random number in 0..n-1 (n > 0), seeded from the clock.
std::uint32_t Zufall(std::uint32_t n);

// Tests only: replace the clock or the random source; an empty function restores the default.
void SetzeHeuteFuerTests(std::function<double()> heute);
void SetzeZufallFuerTests(std::function<std::uint32_t(std::uint32_t)> zufall);

}  // namespace tessavo
