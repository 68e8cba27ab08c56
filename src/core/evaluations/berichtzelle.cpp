#include "core/evaluations/berichtzelle.h"

#include <cmath>

#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"

namespace tessavo {

BetragFarbe FarbeDesBetrags(const Buch& buch, Float80 wert) {
  // The sign of the rounded value, as the formatter writes it.
  const Float80 gezeigt = RundenKaufmaennisch(wert, AnzeigeStellen(buch));
  return gezeigt != 0 && std::signbit(gezeigt) ? BetragFarbe::Negativ : BetragFarbe::Positiv;
}

BerichtZelle BerichtsBetrag(const Buch& buch, Float80 wert) {
  return {BetragFormatieren(buch, wert), FarbeDesBetrags(buch, wert)};
}

}  // namespace tessavo
