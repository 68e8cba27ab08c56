#pragma once
// Float80 is the 80-bit extended format of x86: 64-bit mantissa with explicit leading bit,
// then 16 bits of sign and exponent (bias 16383), little-endian. long double is exactly that
// on x86-64, so the ten bytes are copied as they are and every bit pattern round-trips.

#include <cfloat>
#include <cstring>

namespace tessavo {

static_assert(LDBL_MANT_DIG == 64 && sizeof(long double) >= 10,
              "Tessavo needs long double in the 80-bit extended format (x86-64)");

using Float80 = long double;

inline void Float80Schreiben(Float80 wert, unsigned char* zehnBytes) {
  std::memcpy(zehnBytes, &wert, 10);
}

inline Float80 Float80Lesen(const unsigned char* zehnBytes) {
  Float80 wert = 0;  // zero the padding bytes
  std::memcpy(&wert, zehnBytes, 10);
  return wert;
}

}  // namespace tessavo
