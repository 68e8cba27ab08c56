#pragma once
// The frame every report prints through: a report's print settings (druckereinstellungtyp)
// turned into margins, body font and page header and footer lines of the page printer, the
// builder of column formats, and the row conventions all reports share.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/evaluations/berichtzelle.h"
#include "core/model/float80.h"
#include "core/model/records.h"
#include "printing/mypageprnt.h"
#include "printing/seitenaufbau.h"

namespace tessavo::druck {

// A report window's description of one printed column.
struct TSpaltenFormattyp {
  std::string reserveText;       // not read
  std::string titel;             // column caption
  std::string ausrichtung;       // data cells: "links", "center" or "rechts"
  std::string titelAusrichtung;  // caption cell
  std::int32_t breite = 0;       // millimetres
  std::array<bool, 5> linien{};  // bottom, top, left, right, middle line
  std::int32_t farbe = 0;        // text colour of data cells
  std::int32_t zweitFarbe = 0;   // colour of the lines
  std::array<bool, 4> stil{};    // bold, italic, underline, (unused)
};

// Implemented by every window that prints.
class IPrint {
 public:
  virtual ~IPrint() = default;
  // Builds the whole document: BeginDoc, all rows, EndDoc.
  virtual void DruckeBericht(TmyPagePrinter& drucker) = 0;
  // Writes the page-top rows (title, column captions); called from the page printer's OnNewPage.
  virtual void DruckeSeitenkopf(TmyPagePrinter& drucker) = 0;
  // The same document with a pause after every piece, so that a preview shows page 1 before
  // the rest is laid out. A report that does not pause lays out whole in its first step.
  virtual Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker);
};

// One column format, built in the fixed order alignment, "x", "t", "b", "m", "l", "r",
// "f", "k", "u", "c", "w". The alignment word "links", "center" or "rechts" (another word gives
// no alignment code); textFarbe -1 writes no colour. The page printer reads whole units only,
// so the width is written rounded to a whole number.
std::string SpaltenFormat(std::string_view ausrichtung, bool untenLinie, bool obenLinie, double breite,
                          bool linksLinie, bool rechtsLinie, bool mitteLinie, Farbe untenFarbe, Farbe obenFarbe,
                          Farbe linksFarbe, Farbe rechtsFarbe, Farbe mitteFarbe, bool fett, bool kursiv,
                          bool unterstrichen, Farbe textFarbe, bool erweitert);

// The format of a described column: its data cells, or its caption cell when `titel`.
std::string SpaltenFormat(const TSpaltenFormattyp& spalte, bool titel);

// The body font of the settings.
Schrift EinstellungsSchrift(const druckereinstellungtyp& einstellung);

// Each returns false when the page printer refused a value (e.g. margins while a document is
// open); the values set before that stay.
bool SetzeRaender(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung);
bool SetzeSchrift(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung);
bool SetzeKopfFuss(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung,
                   const stammdatentyp& stammdaten);

// The page printer as every report's preview starts it: millimetres, frame lines on, a rule
// below the body, one and a half line spacing, margins 50/50/25/20 and the footer font
// "MS Sans Serif" (the report's settings replace margins and fonts on every build).
void BerichtsDruckerVorgaben(TmyPagePrinter& drucker);

// The first step of every report's document: margins, header and footer, font, copies, and
// the book's clock for the date on the pages.
bool EinstellungenAnwenden(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung,
                           const stammdatentyp& stammdaten, const Uhr& uhr);

// A text of the user for a header or footer line: "&" stays "&", "|" stays within its column.
std::string KopfFussText(std::string_view text);
// A text of the user for a cell: "|" would split the cell, it is printed as "¦".
std::string ZellText(std::string_view text);

// The common page-top title row: a blank line, the centred bold title over the printable width
// framed by the separator lines, two blank lines.
void TitelZeile(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung, std::string_view titel);

// A row of three equal columns over the printable width (left, centred, right); advances one line
// in and outside header mode.
void InfoZeile(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung, std::string_view links,
               std::string_view mitte, std::string_view rechts);

// Colour of a cell by core's verdict: with farbigerBetrag the program's colour for a positive
// or negative amount; else, and for a cell without amount, the font colour.
Farbe BetragsFarbe(const druckereinstellungtyp& einstellung, BetragFarbe farbe, Farbe positiv, Farbe negativ);

// The text of an amount cell: empty for "0,00" and "0,0" with nullwerteAusblenden.
std::string BetragsZelle(const druckereinstellungtyp& einstellung, std::string_view betrag);

}  // namespace tessavo::druck
