#pragma once
// Small seams to the world outside the book: today's date and the random source for ids.
// A book carries its clock (Buch::uhr), so every computation that depends on today can be
// run for any day: tests fix it, `tessavo-cli --heute` sets it, the program uses the system's.

#include <cstdint>
#include <functional>
#include <optional>

namespace tessavo {

class Uhr {
 public:
  // The system clock: today in local time.
  Uhr() = default;
  // A clock that always says `tag` (a Date, whole days since 30.12.1899).
  static Uhr Fest(double tag);

  // Today as a Date.
  double Heute() const;

 private:
  std::optional<double> fest_;
};

// A random number in 0..n-1 (n > 0), seeded from the clock.
std::uint32_t Zufall(std::uint32_t n);

// Tests only: replace the random source; an empty function restores the default.
void SetzeZufallFuerTests(std::function<std::uint32_t(std::uint32_t)> zufall);

}  // namespace tessavo
