#include "core/shell/fenstertitel.h"

#include "core/model/text.h"

namespace tessavo {

std::string Fenstertitel(std::string_view abk, std::string_view fileName, bool untitled,
                         bool schreibgeschuetzt, std::string_view programm) {
  std::string titel(programm);
  if (!abk.empty()) {
    std::string zusatz = " - " + std::string(abk);
    titel += ZeichenKuerzen(zusatz, kTitelAbkLaenge);
  }
  if (fileName.empty()) return titel;
  titel += " - [";
  titel += untitled ? std::string(fileName) : Kleinschreibung(PfadKuerzen(fileName));
  titel += "]";
  if (!untitled && schreibgeschuetzt) titel += kSchreibgeschuetztZusatz;
  return titel;
}

std::string PfadKuerzen(std::string_view pfad, std::size_t laenge) {
  if (ZeichenAnzahl(pfad) <= laenge) return std::string(pfad);
  auto letzter = pfad.rfind('/');
  if (letzter == std::string_view::npos) return std::string(pfad);
  const std::string schluss = ".../" + std::string(pfad.substr(letzter + 1));
  const std::size_t schlussLaenge = ZeichenAnzahl(schluss);
  std::size_t behalten = 0;  // bytes of the leading parts kept
  while (behalten <= letzter) {
    std::size_t ende = pfad.find('/', behalten);  // never npos: the last "/" lies ahead
    if (ZeichenAnzahl(pfad.substr(0, ende + 1)) + schlussLaenge > laenge) break;
    behalten = ende + 1;
  }
  return std::string(pfad.substr(0, behalten)) + schluss;
}

namespace {

char32_t Klein(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x152: return 0x153;  // Œ
    case 0x160: return 0x161;  // Š
    case 0x17D: return 0x17E;  // Ž
    case 0x178: return 0xFF;   // Ÿ
    default: return c;
  }
}

}  // namespace

std::string Kleinschreibung(std::string_view utf8) {
  std::string aus;
  aus.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      aus.push_back(static_cast<char>(Klein(b0)));
      ++i;
      continue;
    }
    // Every letter folded here is a two-byte sequence, and so is its lower case.
    if ((b0 & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      char32_t c = (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      if (c >= 0x80) {
        char32_t k = Klein(c);
        aus.push_back(static_cast<char>(0xC0 | (k >> 6)));
        aus.push_back(static_cast<char>(0x80 | (k & 0x3F)));
        i += 2;
        continue;
      }
    }
    aus.push_back(utf8[i]);
    ++i;
  }
  return aus;
}

}  // namespace tessavo
