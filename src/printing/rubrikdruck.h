#pragma once
// The printed category cross-tabs (by account, period or cost centre): the table in blocks of
// value columns that repeat the category column, under the title and the line with the account
// node, the period and the currency.

#include "core/evaluations/rubrikuebersicht.h"
#include "core/model/buch.h"
#include "printing/blocktabelle.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// Print settings entries 20, 21 and 22, like the windows' view settings.
int RubrikDruckPosition(RubrikUebersichtArt art);
// "Rubrik-Konto-Übersicht", ...: the printed title and the preview's name.
const char* RubrikBerichtName(RubrikUebersichtArt art);

// The table as blocks: labels, bold rows, spacers and cells as the window draws them.
BlockTabelle RubrikBlockTabelle(const Buch& buch, const RubrikUebersicht& tabelle);

class RubrikDruck : public IPrint {
 public:
  RubrikDruck(const Buch& buch, RubrikUebersichtArt art, RubrikUebersicht tabelle, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  const BlockBreiten& Breiten() const { return block_.Breiten(); }

 private:
  const Buch& buch_;
  RubrikUebersichtArt art_;
  RubrikUebersicht tabelle_;
  BlockTabelle bloecke_;
  druckereinstellungtyp einstellung_;
  BlockDrucker block_;
};

}  // namespace tessavo::druck
