#pragma once
// A table wider than the page, printed in blocks: a name column and value columns, as many
// value columns beside the name column as fit the page; the blocks go one below the other, each
// repeating the name column. Used by the balance development, the forecast and the category
// cross-tabs.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/model/buch.h"
#include "core/model/records.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

struct BlockZeile {
  std::string name;
  std::vector<BerichtZelle> werte;  // one per value column; the colour is core's verdict
  bool fett = false;
  bool leer = false;    // a spacer: an empty line of half the height
  bool gesamt = false;  // the closing total: after a rule row, bold, framed below
};

struct BlockTabelle {
  std::string nameTitel;           // caption of the name column
  std::vector<std::string> titel;  // captions of the value columns
  std::vector<BlockZeile> zeilen;
  bool nullwerteAusblenden = false;  // apply the setting to amount cells
  // Value columns grow at most to 1.5 times their least width; without it they share the
  // page width beside the name column.
  bool wertBreiteBegrenzt = true;
};

// Widths in whole millimetres (the page printer takes whole units only).
struct BlockBreiten {
  double name = 0;
  double wert = 0;
  int jeBlock = 1;  // value columns per block, at least 1
};

// W is the printable width rounded to whole millimetres, n the number of columns, texts measured
// in the bold body font. The name column: the widest name (or its caption) + 4, at least W / n,
// at most W less one value column, so every block holds a value column. The least value width g
// is "-999.999.999,99" + 2, at most W; the value width (W - name) / (n - 1), at least g.
BlockBreiten BlockBreitenBerechnen(const TmyPagePrinter& drucker, const BlockTabelle& tabelle);

// Prints the tables of a report in blocks. DruckeSeitenkopf of the report calls SeitenkopfBlock
// after its own page top: a block that continues on a new page repeats its caption row there.
class BlockDrucker {
 public:
  BlockDrucker(const druckereinstellungtyp& einstellung, Farbe positiv, Farbe negativ)
      : einstellung_(einstellung), positiv_(positiv), negativ_(negativ) {}

  // Prints the blocks of `tabelle` one step (a row) at a time: Beginnen, then Schritt until it
  // returns false. Before every block but the first one line, after every block one line; a
  // block starts on a new page when it does not fit the rest of the page but fits a page.
  void Beginnen(TmyPagePrinter& drucker, const BlockTabelle& tabelle);
  bool Schritt(TmyPagePrinter& drucker);  // false once the table is done
  void Drucken(TmyPagePrinter& drucker, const BlockTabelle& tabelle) {
    Beginnen(drucker, tabelle);
    while (Schritt(drucker)) {
    }
  }

  // The lines a block of this table takes, to keep a heading with it.
  static int BlockZeilen(const BlockTabelle& tabelle);

  void SeitenkopfBlock(TmyPagePrinter& drucker) const;
  // Forgets a layout dropped half-way, so that the next document's first page top repeats no
  // caption of it. Every build calls it before BeginDoc.
  void Zuruecksetzen() {
    imBlock_ = false;
    fertig_ = true;
  }

  // The widths of the last table printed.
  const BlockBreiten& Breiten() const { return breiten_; }

 private:
  enum class Art { Kopf, Regel, Zeile, Gesamt, Leer };
  void Schreiben(TmyPagePrinter& drucker, Art art, const BlockZeile* zeile, bool letzte) const;

  const druckereinstellungtyp& einstellung_;
  Farbe positiv_, negativ_;
  const BlockTabelle* tabelle_ = nullptr;
  BlockBreiten breiten_;
  std::size_t von_ = 0, bis_ = 0;  // value columns of the current block
  std::size_t schritt_ = 0;        // next step within the block (0 = its caption)
  bool imBlock_ = false;           // a block's caption is printed and its rows are not done
  bool fertig_ = true;
};

// The frame the block reports share. Beginnen reads the report's print settings (entry
// `position`) into `einstellung`, applies them, forgets a dropped layout, lets `seitenkopf`
// write every page top and opens the document with single lines that do not wrap.
void BlockBerichtBeginnen(TmyPagePrinter& drucker, const Buch& buch, int position, druckereinstellungtyp& einstellung,
                          BlockDrucker& block, std::function<void(TmyPagePrinter&)> seitenkopf);
// The page top: the title row, a line with `links`, `mitte` and "Beträge in " + the currency,
// one line, then the caption row of a block that continues on this page.
void BlockSeitenkopf(TmyPagePrinter& drucker, const Buch& buch, const druckereinstellungtyp& einstellung,
                     const BlockDrucker& block, std::string_view titel, std::string_view links,
                     std::string_view mitte);

}  // namespace tessavo::druck
