/*
 * Derives the first-steps assistant's visible lines from the book alone.
 */
#include "core/shell/assistent.h"

#include <algorithm>

namespace tessavo {

AssistentSicht AssistentSichtbarkeit(const Buch& buch, bool rahmenDa) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  // With VAT a new book already holds system VAT entries, so an empty Konten cannot be the test.
  const bool wieNeu = mwst ? std::all_of(buch.konten.begin(), buch.konten.end(),
                                         [](const TKontoObject& k) { return k.daten.systemKonto; })
                           : buch.konten.Empty();
  return {mwst, rahmenDa && wieNeu};
}

}  // namespace tessavo
