#pragma once
// Text modules: their keys in a text are replaced by what they stand for. The built-in
// modules stand for the date or period of a given day; their codes are "#D" (DD.MM.YYYY),
// "#M", "#L", "#F" (this, the previous, the next month), "#Q", "#U" (this and the previous
// quarter) and "#J" (the year).

#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"

namespace tessavo {

// Each active module replaces the first occurrence of its key (case matters), in
// Textbausteine order. Another module's text is expanded first when it holds a "#"; a
// module is never expanded inside its own expansion (its key stays as it is), and nesting
// stops after kTextbausteinTiefe levels (deeper texts are inserted unexpanded), so modules
// that name themselves or each other cannot recurse forever.
inline constexpr int kTextbausteinTiefe = 4;
std::string TextbausteineAnwenden(const Buch& buch, std::string_view text, double datum);

struct TextbausteinEintrag {
  std::string anzeige;
  int index;  // position in Textbausteine
};

// What each module shows in the lists today: a built-in module its value for `heute`; any
// other its key with the first occurrence of every module's key replaced by that module's
// text (one level), then the codes for `heute`.
std::vector<TextbausteinEintrag> TextbausteinListe(const Buch& buch, bool nurAktive, bool nurSystem,
                                                   double heute);

}  // namespace tessavo
