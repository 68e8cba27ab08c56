/*
 * Lays out and prints a table too wide for the page in blocks of value columns, each beside a
 * repeated name column. BlockBreitenBerechnen fixes the widths once per table.
 * BlockDrucker::Beginnen stores those widths with the table and the first block's column range.
 * Each Schritt then writes one row through Schreiben and moves to the next range after a block's
 * last row. The flag imBlock_ tells SeitenkopfBlock, which the report's page top calls, whether a
 * new page must repeat a block's caption. BlockBerichtBeginnen and BlockSeitenkopf are the
 * document start and the page top that the block reports share.
 */
#include "printing/blocktabelle.h"

#include "core/model/neu.h"

#include <algorithm>
#include <cmath>

namespace tessavo::druck {

// Worked example: W = 180, 12 value columns (n = 13), widest bold name 30 and g = 28 give name =
// max(34, 13) = 34 and rest = 146. Then wert = floor(146 / 12) = 12 is raised to g = 28 (limited
// to 28..42), and jeBlock = floor(146 / 28) = 5, so the blocks hold 5, 5 and 2 columns.
BlockBreiten BlockBreitenBerechnen(const TmyPagePrinter& drucker, const BlockTabelle& tabelle) {
  Schrift fett = drucker.Font();
  fett.fett = true;
  const double w = std::max(1.0, std::round(drucker.PrintableWidth()));
  const std::size_t k = tabelle.titel.size();
  const double n = double(k + 1);

  double breitester = drucker.TextWidth(tabelle.nameTitel, fett);
  for (const BlockZeile& z : tabelle.zeilen) breitester = std::max(breitester, drucker.TextWidth(z.name, fett));
  const double g = std::clamp(std::ceil(drucker.TextWidth("-999.999.999,99", fett)) + 2, 1.0, w);

  BlockBreiten b;
  b.name = std::min(std::max(std::ceil(breitester) + 4, std::floor(w / n)), w);
  // With no value columns only the name column is laid out; wert stays 0 and jeBlock 1, and
  // Beginnen then prints a single block of names alone.
  if (k == 0) return b;
  // A name as wide as the page would leave no room for a value column in any block.
  b.name = std::max(0.0, std::min(b.name, w - g));
  const double rest = w - b.name;
  b.wert = std::floor(rest / double(k));
  // Limited: at least g and at most round(1.5 g), which the max keeps from falling below g.
  // Unlimited: the even share, never below g.
  b.wert = tabelle.wertBreiteBegrenzt ? std::clamp(b.wert, g, std::max(g, std::round(1.5 * g))) : std::max(b.wert, g);
  // Never wider than the room beside the name column and never below 1, so the division for
  // jeBlock is defined.
  b.wert = std::max(1.0, std::min(b.wert, rest));
  // How many value columns fit beside the name: at least one, never more than the table has.
  b.jeBlock = int(std::clamp(std::floor(rest / b.wert), 1.0, double(k)));
  return b;
}

// Caption and rule row, one line per row, and two more when the table ends with a total, which
// writes its own rule row before it. Schritt keeps this many lines together.
int BlockDrucker::BlockZeilen(const BlockTabelle& tabelle) {
  const bool gesamt = !tabelle.zeilen.empty() && tabelle.zeilen.back().gesamt;
  return 2 + int(tabelle.zeilen.size()) + (gesamt ? 2 : 0);
}

void BlockDrucker::Beginnen(TmyPagePrinter& drucker, const BlockTabelle& tabelle) {
  // Only a pointer is kept, so the table must stay alive until Schritt returns false.
  tabelle_ = &tabelle;
  breiten_ = BlockBreitenBerechnen(drucker, tabelle);
  von_ = 0;
  // The first block's value columns are [von_, bis_); with no value columns both are 0.
  bis_ = std::min(tabelle.titel.size(), std::size_t(breiten_.jeBlock));
  schritt_ = 0;
  imBlock_ = false;
  fertig_ = false;
}

// Each call writes one line: step 0 the caption and rule, step r + 1 row r. The call that writes a
// block's last row also closes the block, so it returns false at once when that was the last
// block. With no rows, a block closes right after its caption.
bool BlockDrucker::Schritt(TmyPagePrinter& drucker) {
  if (fertig_ || !tabelle_) return false;
  const std::vector<BlockZeile>& zeilen = tabelle_->zeilen;
  if (schritt_ == 0) {
    if (von_ > 0) drucker.NewLine();
    // A block that does not fit the rest of the page moves as a whole, caption included.
    drucker.ZusammenHalten(BlockZeilen(*tabelle_));
    Schreiben(drucker, Art::Kopf, nullptr, false);
    Schreiben(drucker, Art::Regel, nullptr, false);
    imBlock_ = true;
  } else {
    const std::size_t r = schritt_ - 1;
    const BlockZeile& z = zeilen[r];
    const bool letzte = r + 1 == zeilen.size();
    if (z.gesamt) Schreiben(drucker, Art::Regel, nullptr, false);
    // A page break after the block's last row starts no page that repeats its caption.
    if (letzte) imBlock_ = false;
    Schreiben(drucker, z.gesamt ? Art::Gesamt : z.leer ? Art::Leer : Art::Zeile, &z, letzte);
  }
  if (schritt_ < zeilen.size()) {
    ++schritt_;
    return true;
  }
  // The block is finished: a blank line, then the next range of value columns. fertig_ turns true
  // once von_ reaches the number of titles.
  imBlock_ = false;
  drucker.NewLine();
  von_ = bis_;
  bis_ = std::min(tabelle_->titel.size(), von_ + std::size_t(breiten_.jeBlock));
  schritt_ = 0;
  fertig_ = von_ >= tabelle_->titel.size();
  return !fertig_;
}

// Writes nothing between blocks. Here each row is followed by NewLine, while Schritt writes its
// rows without one.
void BlockDrucker::SeitenkopfBlock(TmyPagePrinter& drucker) const {
  if (!imBlock_) return;
  Schreiben(drucker, Art::Kopf, nullptr, false);
  drucker.NewLine();
  Schreiben(drucker, Art::Regel, nullptr, false);
  drucker.NewLine();
}

// One row of the current block: the name column, then one column per title in [von_, bis_). The
// format and the cell texts are built in step, both separated by '|'.
void BlockDrucker::Schreiben(TmyPagePrinter& drucker, Art art, const BlockZeile* zeile, bool letzte) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const bool linien = e.trennlinien || e.tabellenrahmen;
  const bool rahmen = e.tabellenrahmen;
  const bool fett = art == Art::Kopf || art == Art::Gesamt || (zeile && zeile->fett);
  const bool oben = linien && art == Art::Kopf;
  const bool mitte = linien && art == Art::Regel;
  // Lines only when separator lines or a frame are set: above the caption, in the middle of the
  // rule row, below the total or the last ordinary row. A spacer that ends the table gets none.
  const bool unten = linien && (art == Art::Gesamt || (art == Art::Zeile && letzte));
  const bool erweitert = art == Art::Gesamt;

  std::string format, zellen;
  auto spalte = [&](const char* ausrichtung, double breite, Farbe textFarbe, Farbe mitteFarbe,
                    const std::string& text) {
    if (!format.empty()) {
      format += '|';
      zellen += '|';
    }
    format += SpaltenFormat(ausrichtung, unten, oben, breite, rahmen, rahmen, mitte, f, f, f, f, mitteFarbe, fett,
                            false, false, textFarbe, erweitert);
    zellen += ZellText(text);
  };
  const std::string name = art == Art::Kopf ? tabelle_->nameTitel : zeile && art != Art::Leer ? zeile->name : "";
  // The rule under the caption is black in the name column.
  spalte("links", breiten_.name, f, 0, name);
  for (std::size_t s = von_; s < bis_; ++s) {
    if (art == Art::Kopf) {
      spalte("center", breiten_.wert, f, f, tabelle_->titel[s]);
    } else if (art == Art::Regel || art == Art::Leer || !zeile || s >= zeile->werte.size()) {
      // Rule and spacer rows, and a row with fewer values than titles, leave the cell empty.
      spalte("rechts", breiten_.wert, f, f, "");
    } else {
      const BerichtZelle& z = zeile->werte[s];
      const bool betrag = z.farbe != BetragFarbe::Normal;
      // Zeros are hidden only in cells that core coloured as amounts, and only when the table asks
      // for it.
      spalte("rechts", breiten_.wert, BetragsFarbe(e, z.farbe, positiv_, negativ_),
             f, betrag && tabelle_->nullwerteAusblenden ? BetragsZelle(e, z.text) : z.text);
    }
  }
  // A caption wider than its column (an account's or cost centre's name) goes on in the lines
  // below rather than being cut.
  const TLineSpacing abstand = drucker.LineSpacing();
  // Spacing and wrapping are saved and restored, so a spacer's half height or the caption's wrap
  // does not carry over to the next row.
  const bool umbruch = drucker.WordWrap();
  if (art == Art::Leer) drucker.SetLineSpacing(lsHalfSpace);
  if (art == Art::Kopf) drucker.SetWordWrap(true);
  drucker.SetTableFormat(format);
  drucker.WriteRow(zellen);
  drucker.SetLineSpacing(abstand);
  drucker.SetWordWrap(umbruch);
}

// `einstellung` is written here; a BlockDrucker built on this same object sees the new settings
// through its reference. Zuruecksetzen comes before BeginDoc, so a page top written while opening
// repeats no caption of a table left unfinished.
void BlockBerichtBeginnen(TmyPagePrinter& drucker, const Buch& buch, int position, druckereinstellungtyp& einstellung,
                          BlockDrucker& block, std::function<void(TmyPagePrinter&)> seitenkopf) {
  einstellung = DruckEinstellungLesen(buch, position);
  EinstellungenAnwenden(drucker, einstellung, buch.stammdaten, buch.uhr);
  block.Zuruecksetzen();
  drucker.OnNewPage = std::move(seitenkopf);
  drucker.BeginDoc();
  drucker.SetWordWrap(false);
  drucker.SetLineSpacing(lsSingleSpace);
}

void BlockSeitenkopf(TmyPagePrinter& drucker, const Buch& buch, const druckereinstellungtyp& einstellung,
                     const BlockDrucker& block, std::string_view titel, std::string_view links,
                     std::string_view mitte) {
  TitelZeile(drucker, einstellung, titel);
  InfoZeile(drucker, einstellung, links, mitte, "Beträge in " + buch.stammdaten.waehrung);
  drucker.NewLine();
  block.SeitenkopfBlock(drucker);
}

}  // namespace tessavo::druck
