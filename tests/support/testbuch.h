#pragma once
// Books for tests and fuzz seeds: a visitor fills every field of every record with distinct
// values at the edges of their encoding, so a round trip that drops or swaps a field shows.

#include <iterator>
#include <limits>
#include <string>

#include "core/model/buch.h"
#include "core/model/neu.h"
#include "core/persistence/felder.h"

namespace tessavo::test {

class Fueller {
 public:
  void Int(const char*, std::int32_t& x) {
    static constexpr std::int32_t kWerte[] = {0,     1,     -1,     127,   128,    -128,  -129,
                                              32767, 32768, -32768, -32769, 40000, -40000,
                                              std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::min()};
    x = kWerte[n_++ % std::size(kWerte)];
  }
  void Bool(const char*, bool& x) { x = (n_++ % 3) != 0; }
  template <std::size_t N>
  void Bools(const char* name, std::array<bool, N>& x) {
    for (bool& b : x) Bool(name, b);
  }
  void Float(const char*, Float80& x) {
    using L = std::numeric_limits<Float80>;
    // Finite only: a stored NaN or infinity is unreadable and loads as 0.
    static const Float80 kWerte[] = {0, -0.0L, 1.25L, -1234.5678L, 19, L::denorm_min(), L::max(),
                                     -L::max(), L::min()};
    x = kWerte[n_++ % std::size(kWerte)];
  }
  void Double(const char*, double& x) {
    using D = std::numeric_limits<double>;
    static const double kWerte[] = {0, 1.0 / 3, -1e300, D::denorm_min(), D::max(), 850.5};
    x = kWerte[n_++ % std::size(kWerte)];
  }
  void Text(const char*, std::string& x) {
    static const std::string kTexte[] = {
        "", "Büromaterial € 19 %", std::string(255, 'a'), std::string(256, 'b'),
        "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "Straße „Zoll“ – ™", std::string(300, 'x') + "ß",
    };
    x = kTexte[n_++ % std::size(kTexte)];
  }
  void KurzText(const char*, std::string& x, std::size_t n) {
    static const std::string kTexte[] = {"1234,56", "-17,00", "0", "Ä€ß", "0123456789ABCDEFGHIJ"};
    x = std::string(ZeichenKuerzenTest(kTexte[n_++ % std::size(kTexte)], n));
  }
  // No negative dates: the loader would repair them in Buchungen.
  void Datum(const char*, double& x) {
    static constexpr double kWerte[] = {0, 1, 45292, 2958465, 40000.5};  // 31.12.9999; a time of day
    x = kWerte[n_++ % std::size(kWerte)];
  }
  void AbgleichDatum(const char* name, double& x) { Datum(name, x); }
  void Liste(const char*, std::vector<std::string>& x) {
    x.clear();
    for (int i = 0; i < int(n_ % 4); ++i) x.push_back("-" + std::to_string(1000 + i) + (i == 2 ? "ü" : ""));
    ++n_;
  }

 private:
  static std::string ZeichenKuerzenTest(const std::string& s, std::size_t n);
  unsigned n_ = 0;
};

// A book with records in every collection and every field set; loads and saves unchanged.
Buch VollesBuch();

// A minimal book file with the given header values and empty sections.
std::string LeeresBuchBytes(std::int32_t versionsNr = 511, const std::string& kennung = "QLX V 1.8");

}  // namespace tessavo::test
