/*
 * Turns a category cross-tab into a BlockTabelle once, at construction, and prints it through a
 * BlockDrucker that splits the value columns into blocks. DruckeSchrittweise starts the report
 * with the settings entry chosen by the cross-tab kind and installs DruckeSeitenkopf as the
 * new-page hook. It then runs one block step per pause until Schritt returns false. DruckeBericht
 * runs the same coroutine to its end in one go.
 */
#include "printing/rubrikdruck.h"

#include "core/model/neu.h"

namespace tessavo::druck {

// Konto leaves the switch and gets 20, so Zeit, KStelle and Konto map to 21, 22 and 20.
int RubrikDruckPosition(RubrikUebersichtArt art) {
  switch (art) {
    case RubrikUebersichtArt::Zeit: return 21;
    case RubrikUebersichtArt::KStelle: return 22;
    case RubrikUebersichtArt::Konto: break;
  }
  return 20;
}

const char* RubrikBerichtName(RubrikUebersichtArt art) { return RubrikUebersichtName(art); }

BlockTabelle RubrikBlockTabelle(const Buch& buch, const RubrikUebersicht& t) {
  BlockTabelle b;
  b.titel = t.spalten;
  b.nullwerteAusblenden = true;
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    const RubrikUebersichtZeile& z = t.zeilen[i];
    BlockZeile zeile{.name = z.text, .werte = {}, .fett = RubrikZeileFett(z.art), .leer = z.art == kRzLeer};
    // Value columns are asked for by number from 1 to spalten.size(): with three column titles
    // each row gets RubrikZelle for columns 1, 2 and 3.
    for (std::size_t s = 1; s <= t.spalten.size(); ++s) zeile.werte.push_back(RubrikZelle(buch, t, i, s));
    b.zeilen.push_back(std::move(zeile));
  }
  return b;
}

RubrikDruck::RubrikDruck(const Buch& buch, RubrikUebersichtArt art, RubrikUebersicht tabelle, Farbe positiv,
                         Farbe negativ)
    : buch_(buch),
      art_(art),
      tabelle_(std::move(tabelle)),
      bloecke_(RubrikBlockTabelle(buch, tabelle_)),
      block_(einstellung_, positiv, negativ) {}

void RubrikDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const std::string konto =
      art_ == RubrikUebersichtArt::KStelle ? "Konto: " + tabelle_.kontoName : tabelle_.kontoName;
  BlockSeitenkopf(drucker, buch_, einstellung_, block_, RubrikBerichtName(art_), konto, tabelle_.zeitraum);
}

void RubrikDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau RubrikDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  BlockBerichtBeginnen(drucker, buch_, RubrikDruckPosition(art_), einstellung_, block_,
                       [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); });
  block_.Beginnen(drucker, bloecke_);
  while (block_.Schritt(drucker)) co_yield Pause{};
  drucker.EndDoc();
  // Cleared after EndDoc so the printer stops calling back into this object once the report is
  // finished.
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
