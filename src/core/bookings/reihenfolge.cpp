/*
 * Reorders a Buchungen list by deleting one entry and reinserting it one index away.
 */
#include "core/bookings/reihenfolge.h"

namespace tessavo {

int EintragVerschieben(Buchungen& liste, int position, int richtung) {
  // A richtung of zero also moves down.
  const int ziel = position + (richtung < 0 ? -1 : 1);
  if (position < 0 || position >= liste.Count() || ziel < 0 || ziel >= liste.Count()) return position;
  const buchungstyp eintrag = liste.Lesen(position);
  liste.Delete(position);
  liste.Insert(ziel, eintrag);
  return ziel;
}

}  // namespace tessavo
