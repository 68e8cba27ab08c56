#include "core/evaluations/berichtzelle.h"

#include <cmath>

#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"

namespace tessavo {

BerichtZelle BerichtsBetrag(const Buch& buch, Float80 wert) {
  // The sign of the rounded value, as the formatter writes it.
  const Float80 gezeigt = RundenKaufmaennisch(wert, AnzeigeStellen(buch));
  const bool negativ = gezeigt != 0 && std::signbit(gezeigt);
  return {BetragFormatieren(buch, wert), negativ ? BetragFarbe::Negativ : BetragFarbe::Positiv};
}

}  // namespace tessavo
