#pragma once
// The main window's caption: program, book abbreviation, and the open book's file.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/text.h"  // Kleinschreibung

namespace tessavo {

inline constexpr const char* kProgrammTitel = "Tessavo";
inline constexpr const char* kSchreibgeschuetztZusatz = " (Schreibgeschützt)";
inline constexpr std::size_t kTitelAbkLaenge = 13;   // " - " + abk together
inline constexpr std::size_t kTitelPfadLaenge = 24;

// "Tessavo" [+ " - " + abk, cut to 13 characters together]
//   no book (fileName empty):  nothing more
//   untitled:                  " - [" + fileName + "]"   (fileName is "unbenannt")
//   book with a file:          " - [" + shortened lower-case path + "]" [+ " (Schreibgeschützt)"]
std::string Fenstertitel(std::string_view abk, std::string_view fileName, bool untitled,
                         bool schreibgeschuetzt, std::string_view programm = kProgrammTitel);

// A path longer than `laenge` characters keeps its leading directory parts (each with its
// "/") while the result fits, then ".../" and the file name. The file name is never cut:
// when ".../" + name alone is longer, that is the result. A path without "/" is unchanged.
std::string PfadKuerzen(std::string_view pfad, std::size_t laenge = kTitelPfadLaenge);


}  // namespace tessavo
