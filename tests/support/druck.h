#pragma once
// Printing tests: a text measurer with fixed widths, so that positions are exact, a fixed
// clock for the dates and times of header lines, and a text looked up on a recorded page.

#include <algorithm>
#include <ctime>
#include <string>

#include "printing/seite.h"

namespace tessavo::test {

// Every character is 10 pixels wide ("W" `breiteW`: real fonts make the journal's sample text
// "WWWWWWWW" wider than its captions); height, ascent and leading follow the size (40, 30 and
// 3 pixels at 10 pt, whatever the resolution).
class FesterMesser : public druck::TextMesser {
 public:
  explicit FesterMesser(int breiteW = 10) : breiteW_(breiteW) {}
  int Breite(const druck::Schrift&, const std::string& text) override {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) == 0x80 ? 0 : c == 'W' ? breiteW_ : 10;
    return n;
  }
  druck::SchriftMetrik Metrik(const druck::Schrift& s) override {
    const int g = std::clamp(s.groesse, 1, 1440);  // sizes of a damaged book, as the Qt half clamps them
    return {g * 4, g * 3, 3};
  }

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

// The first text command that writes exactly `text`; nullptr when there is none.
inline const druck::Zeichenbefehl* FindeText(const druck::Seite& seite, const std::string& text) {
  for (const druck::Zeichenbefehl& b : seite.befehle)
    if (b.art == druck::Zeichenbefehl::Art::Text && b.text == text) return &b;
  return nullptr;
}

}  // namespace tessavo::test
