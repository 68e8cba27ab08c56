#pragma once
// Text at the file boundary: the book file, the sample charts and the settings file hold
// Windows-1252; inside the program every text is UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessavo {

// Every byte has a code point (the five unassigned ones map to U+0081, U+008D, U+008F,
// U+0090, U+009D), so bytes -> UTF-8 -> bytes is the identity.
std::string Cp1252ZuUtf8(std::string_view bytes);
// The same into an existing string, reusing its buffer.
void Cp1252ZuUtf8(std::string_view bytes, std::string& out);

// UTF-8 -> Windows-1252. False when the text holds a character Windows-1252 cannot hold
// or is not valid UTF-8; then `fehler` names the character and `out` is unspecified.
bool Utf8ZuCp1252(std::string_view utf8, std::string& out, std::string* fehler = nullptr);

// True when every character of the text can be written to a book file.
bool IstCp1252Darstellbar(std::string_view utf8);

// Number of characters (code points) of a UTF-8 text.
std::size_t ZeichenAnzahl(std::string_view utf8);

// The first n characters of a UTF-8 text ("Short text n").
std::string_view ZeichenKuerzen(std::string_view utf8, std::size_t n);

// Comparisons "without regard to letter case", for the letters of Windows-1252 (a-z, the
// accented Latin letters, ä/Ä, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ); ß has no capital here.
bool GleichOhneFall(std::string_view a, std::string_view b);
bool BeginntMitOhneFall(std::string_view text, std::string_view anfang);
// Lower case of those letters; everything else, invalid UTF-8 included, stays byte for byte.
std::string Kleinschreibung(std::string_view utf8);

}  // namespace tessavo
