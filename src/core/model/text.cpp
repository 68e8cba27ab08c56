/*
 * Converts texts between the Windows-1252 bytes of the files and the UTF-8 used inside the
 * program, and compares, lowercases, counts and shortens UTF-8 text. Dekodieren reads and
 * validates one UTF-8 sequence at a time, and Anhaengen writes one. The table kHoch links both
 * directions for the bytes 0x80..0x9F. Comparisons decode both texts code point by code point with
 * Naechster and fold case with Klein, so no lowered copy is built. Both conversions take an
 * all-ASCII shortcut that copies the text unchanged.
 */
#include "core/model/text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tessavo {
namespace {

// Code points of the bytes 0x80..0x9F; all other bytes are their own code point.
constexpr std::array<char32_t, 32> kHoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodeVon(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? kHoch[b - 0x80] : char32_t(b);
}

// Returns -1 for any code point outside 0..0x7F and 0xA0..0xFF that the table does not hold; code
// points 0x80..0x9F are found only through the table.
int ByteVon(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int i = 0; i < 32; ++i)
    if (kHoch[i] == cp) return 0x80 + i;
  return -1;
}

// Encodes by size class; for example 0xE4 is below 0x800 and gives the two bytes 0xC3 0xA4.
void Anhaengen(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

bool NurAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Decodes one UTF-8 sequence at s[i]; -1 on invalid input.
long Dekodieren(std::string_view s, std::size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  // Length from the lead byte: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
  // continuation byte or 0xF8 and above gives 0, which is invalid.
  int laenge = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (laenge == 0 || i + laenge > s.size()) return -1;
  long cp = laenge == 1 ? b0 : b0 & (0x7F >> laenge);
  for (int k = 1; k < laenge; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values above U+10FFFF are refused; for example C0 80 decodes to
  // 0, below kMin[2] = 0x80. The index advances only on success.
  if (cp < kMin[laenge] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += laenge;
  return cp;
}

// Lower case of a code point of Windows-1252.
char32_t Klein(char32_t c) {
  // Capitals 0xC0..0xDE get 0x20 added (Ä 0xC4 becomes ä 0xE4), except the multiplication sign
  // 0xD7.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x160: return 0x161;  // Š
    case 0x152: return 0x153;  // Œ
    case 0x17D: return 0x17E;  // Ž
    case 0x178: return 0xFF;   // Ÿ
    default: return c;
  }
}

// Next code point for comparisons; invalid bytes compare as themselves.
char32_t Naechster(std::string_view s, std::size_t& i) {
  std::size_t vorher = i;
  long cp = Dekodieren(s, i);
  if (cp < 0) {
    i = vorher + 1;
    // Invalid bytes map above U+10FFFF, so they only ever equal the same invalid byte and never a
    // real character.
    return char32_t(0x110000 + static_cast<unsigned char>(s[vorher]));
  }
  return Klein(char32_t(cp));
}

}  // namespace

bool BeginntMitOhneFall(std::string_view text, std::string_view anfang) {
  std::size_t i = 0, k = 0;
  while (k < anfang.size()) {
    // Both sides advance by their own sequence lengths; if the text runs out first, it does not
    // begin with the prefix.
    if (i >= text.size() || Naechster(text, i) != Naechster(anfang, k)) return false;
  }
  return true;
}

std::string Kleinschreibung(std::string_view utf8) {
  std::string aus;
  aus.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t vorher = i;
    long cp = Dekodieren(utf8, i);
    if (cp < 0) {
      aus.push_back(utf8[vorher]);
      i = vorher + 1;
    } else {
      Anhaengen(aus, Klein(char32_t(cp)));
    }
  }
  return aus;
}

bool GleichOhneFall(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  while (i < a.size() && k < b.size())
    if (Naechster(a, i) != Naechster(b, k)) return false;
  // Equal only when both texts end together; "ab" against "a" fails here.
  return i == a.size() && k == b.size();
}

void Cp1252ZuUtf8(std::string_view bytes, std::string& out) {
  if (NurAscii(bytes)) {
    out.assign(bytes);
    return;
  }
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  for (unsigned char b : bytes) Anhaengen(out, CodeVon(b));
}

std::string Cp1252ZuUtf8(std::string_view bytes) {
  std::string out;
  Cp1252ZuUtf8(bytes, out);
  return out;
}

bool Utf8ZuCp1252(std::string_view utf8, std::string& out, std::string* fehler) {
  if (NurAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  out.clear();
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    long cp = Dekodieren(utf8, i);
    int b = cp < 0 ? -1 : ByteVon(char32_t(cp));
    if (b < 0) {
      if (fehler) {
        char buf[64];
        if (cp < 0)
          std::snprintf(buf, sizeof buf, "ungültige UTF-8-Folge");
        else
          std::snprintf(buf, sizeof buf, "Zeichen U+%04lX", cp);
        *fehler = std::string(buf) + " ist im Zeichensatz Windows-1252 nicht darstellbar";
      }
      return false;
    }
    out.push_back(char(b));
  }
  return true;
}

bool IstCp1252Darstellbar(std::string_view utf8) {
  std::string tmp;
  return Utf8ZuCp1252(utf8, tmp);
}

std::size_t ZeichenAnzahl(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view ZeichenKuerzen(std::string_view utf8, std::size_t n) {
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Stops at the lead byte of character n+1: for "äb" and n = 1 the cut comes after the two
    // bytes of ä.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (zeichen == n) return utf8.substr(0, i);
      ++zeichen;
    }
  }
  return utf8;
}

}  // namespace tessavo
