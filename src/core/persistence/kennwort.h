#pragma once
// Book passwords. The book keeps them scrambled by a fixed shift of every character; this is
// no encryption: anyone who has the file can read them back.

#include <optional>
#include <string>
#include <string_view>

namespace tessavo {

// The shift, the same for every character and every book (modulo 256, on the file's bytes).
inline constexpr unsigned char kKennwortVersatz = 0x41;

// The scrambled form of a password, cut to 8 characters. nullopt when the password holds a
// character a book file cannot store.
std::optional<std::string> KennwortKodieren(std::string_view klartext);
// The plain password back from the book's scrambled form.
std::string KennwortDekodieren(std::string_view kodiert);
// An entered password against the book's scrambled one: exact, letter case counts.
bool KennwortRichtig(std::string_view eingabe, std::string_view kodiert);

}  // namespace tessavo
