#pragma once
// A decimal number given by its digits and the count of decimals, as the value a stored
// amount text reads as. The text reader and the compact booking store both compute it here,
// so a value taken from the store is the one the text gives, bit for bit.

#include <array>
#include <cstdint>

#include "core/model/float80.h"

namespace tessavo {

// 10^0 .. 10^27, all exact in Float80.
inline constexpr std::array<Float80, 28> kZehnerpotenzen = [] {
  std::array<Float80, 28> z{};
  Float80 p = 1;
  for (auto& x : z) {
    x = p;
    p *= 10;
  }
  return z;
}();

// ziffern / 10^nachkomma, correctly rounded: up to 19 digits the integer and the power of ten
// are exact, so one division gives the nearest value. nachkomma at most 27.
inline Float80 DezimalWert(std::uint64_t ziffern, int nachkomma, bool negativ) {
  const Float80 wert = Float80(ziffern) / kZehnerpotenzen[std::size_t(nachkomma)];
  return negativ ? -wert : wert;
}

}  // namespace tessavo
