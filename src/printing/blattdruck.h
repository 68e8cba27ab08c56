#pragma once
// The printed booking sheets (overview, account, category and cost-centre sheet): the title
// and the lines under it, the list's columns in the list's order and widths, the rows drawn by
// their kind, and the footer with the totals.

#include <array>
#include <vector>

#include "core/evaluations/blatt.h"
#include "core/model/buch.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// Each sheet prints with its own entry of DruckEinstellungen, the same as its view settings
// (16 overview, 17 account, 18 category, 19 cost-centre sheet).
int BlattDruckPosition(BlattArt art);

class BlattDruck : public IPrint {
 public:
  // `ergebnis` is the sheet's last computation for `auswahl`; it is read while printing, not
  // copied. `breitenJeText`: the width in screen pixels (96 per inch) of the column that shows
  // each text, 0 when the column is hidden. The colours are the program's positive and
  // negative amount colours.
  BlattDruck(const Buch& buch, BlattArt art, const BlattAuswahl& auswahl, const BlattErgebnis& ergebnis,
             std::array<int, 11> breitenJeText, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  // The printed texts in column order and their widths (mm) of the last build.
  const std::vector<int>& Texte() const { return texte_; }
  const std::vector<double>& Spaltenbreiten() const { return breiten_; }

 private:
  void SpaltenBreiten(const TmyPagePrinter& drucker);
  void TabellenZeile(TmyPagePrinter& drucker, const TGridDaten* zeile) const;
  void KopfBlock(TmyPagePrinter& drucker) const;
  void FussSchreiben(TmyPagePrinter& drucker) const;

  const Buch& buch_;
  BlattArt art_;
  const BlattErgebnis& ergebnis_;
  BlattDruckKopf kopf_;
  std::array<int, 11> breitenJeText_;
  Farbe positiv_, negativ_;
  druckereinstellungtyp einstellung_;
  std::vector<int> texte_;
  std::vector<double> breiten_;  // mm, fitted to the page of the current build
};

}  // namespace tessavo::druck
