#pragma once
// A cell of a report as its window shows it and its print prints it: the text and the colour
// of an amount. The colour is decided here on the value, never on the text; the window and
// the print map it to the program's colours.

#include <string>

#include "core/model/buch.h"
#include "core/model/float80.h"

namespace tessavo {

enum class BetragFarbe { Normal, Positiv, Negativ };

struct BerichtZelle {
  std::string text;
  BetragFarbe farbe = BetragFarbe::Normal;  // Normal: no amount, the font colour
};

// Negativ exactly when the amount shows with a minus: its value rounded to the book's display
// decimals is below zero, so an amount that rounds to zero is not negative; Positiv otherwise.
BetragFarbe FarbeDesBetrags(const Buch& buch, Float80 wert);

// An amount as the book shows it (BetragFormatieren), with FarbeDesBetrags.
BerichtZelle BerichtsBetrag(const Buch& buch, Float80 wert);

}  // namespace tessavo
