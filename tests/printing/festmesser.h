#pragma once
// Printing tests: a text measurer with fixed widths, so that positions are exact, and a fixed
// clock for the dates and times of header lines.

#include <ctime>
#include <string>

#include "printing/seite.h"

namespace tessavo::druck::test {

// Every character is 10 pixels wide ("W" `breiteW`: real fonts make the journal's sample text
// "WWWWWWWW" wider than its captions); height, ascent and leading follow the size.
class FesterMesser : public TextMesser {
 public:
  explicit FesterMesser(int breiteW = 10) : breiteW_(breiteW) {}
  int Breite(const Schrift&, const std::string& text) override {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) == 0x80 ? 0 : c == 'W' ? breiteW_ : 10;
    return n;
  }
  SchriftMetrik Metrik(const Schrift& s) override { return {s.groesse * 4, s.groesse * 3, 3}; }

 private:
  int breiteW_;
};

inline std::tm Zeitpunkt(int jahr, int monat, int tag) {
  std::tm t{};
  t.tm_year = jahr - 1900;
  t.tm_mon = monat - 1;
  t.tm_mday = tag;
  return t;
}

}  // namespace tessavo::druck::test
