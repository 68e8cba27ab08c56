/*
 * Tests the conversion between Windows-1252 bytes and UTF-8, and the helpers that work on UTF-8
 * text by character. Mappings are checked in both directions, and invalid or unmappable UTF-8 must
 * be refused, with the error naming the code point. Lengths and cuts count characters rather than
 * bytes, and case-insensitive comparison and lower-casing cover the accented and other letters of
 * Windows-1252.
 */
#include "core/model/text.h"

#include <gtest/gtest.h>

namespace tessavo {
namespace {

TEST(Text, AllBytesRoundTripThroughUtf8) {
  std::string alle;
  // All 256 byte values, including control bytes and the five bytes Windows-1252 leaves
  // unassigned, must survive the trip to UTF-8 and back unchanged.
  for (int b = 0; b < 256; ++b) alle.push_back(char(b));
  std::string zurueck;
  ASSERT_TRUE(Utf8ZuCp1252(Cp1252ZuUtf8(alle), zurueck));
  EXPECT_EQ(zurueck, alle);
}

TEST(Text, MapsTheWindowsCharacters) {
  struct Fall {
    unsigned char byte;
    const char* utf8;
  };
  const Fall faelle[] = {
      {0x80, "€"}, {0xE4, "ä"}, {0xDF, "ß"}, {0xDC, "Ü"}, {0x84, "„"}, {0x93, "“"},
      {0x81, "\xC2\x81"}, {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"}, {0x9D, "\xC2\x9D"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Cp1252ZuUtf8(std::string(1, char(f.byte))), f.utf8) << int(f.byte);
    std::string b;
    ASSERT_TRUE(Utf8ZuCp1252(f.utf8, b));
    EXPECT_EQ(b, std::string(1, char(f.byte)));
  }
}

TEST(Text, RefusesCharactersOutsideWindows1252) {
  std::string out, fehler;
  EXPECT_FALSE(Utf8ZuCp1252("Preis in ¥ oder 中", out, &fehler));
  EXPECT_NE(fehler.find("U+4E2D"), std::string::npos) << fehler;
  EXPECT_FALSE(Utf8ZuCp1252("\xC3", out));          // cut sequence
  EXPECT_FALSE(Utf8ZuCp1252("\xC0\xA0", out));      // overlong
  EXPECT_FALSE(Utf8ZuCp1252("\xED\xA0\x80", out));  // surrogate
  EXPECT_TRUE(IstCp1252Darstellbar("Größe 5 €"));
}

TEST(Text, ShortTextsCountCharactersNotBytes) {
  EXPECT_EQ(ZeichenAnzahl("Größe"), 5u);
  // Cutting to 4 keeps "Grüß", which is four characters but five bytes, and never splits a
  // character; a limit of 0 gives an empty string.
  EXPECT_EQ(ZeichenKuerzen("Grüße aus Köln", 4), "Grüß");
  EXPECT_EQ(ZeichenKuerzen("abc", 10), "abc");
  EXPECT_EQ(ZeichenKuerzen("€€€", 0), "");
}

}  // namespace
}  // namespace tessavo

namespace tessavo {
namespace {

TEST(Text, LetterCaseIsIgnoredForTheWindowsLetters) {
  struct Fall {
    const char* a;
    const char* b;
    bool gleich;
  };
  const Fall faelle[] = {
      {"Büro", "BÜRO", true}, {"ärger", "ÄRGER", true}, {"Šaš", "šAŠ", true}, {"œuvre", "ŒUVRE", true},
      {"ÿ", "Ÿ", true},       {"straße", "STRASSE", false}, {"×", "÷", false}, {"Giro", "Gir", false},
      {"", "", true},
  };
  // ß has no single capital letter here, so "straße" and "STRASSE" differ, and × and ÷ are not a
  // case pair.
  for (const auto& f : faelle) EXPECT_EQ(GleichOhneFall(f.a, f.b), f.gleich) << f.a << " " << f.b;
  EXPECT_TRUE(BeginntMitOhneFall("Büromaterial", "BÜRO"));
  EXPECT_TRUE(BeginntMitOhneFall("abc", ""));
  EXPECT_FALSE(BeginntMitOhneFall("Bü", "BÜRO"));
  // Characters outside Windows-1252, such as the emoji, pass through unchanged.
  EXPECT_EQ(Kleinschreibung("BÜRO 😀 Straße"), "büro 😀 straße");
}

}  // namespace
}  // namespace tessavo
