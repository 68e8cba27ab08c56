/*
 * Tests TmyPagePrinter on its own: parsing column format codes, placing cells with alignment,
 * padding and word wrap, line height, page breaks with header, footer and the OnNewPage page top,
 * cell frame lines, header ampersand codes and {$...} fields, printing pages to a DruckZiel with
 * ranges, copies, collation and cancel, the lock while a document is open, margins, text file
 * output and preview zoom. Most tests use Drucker, a 1500 x 600 pixel page at 300 dpi with no
 * unprintable border, a fixed-width measurer and a fixed clock, so that every expected pixel can
 * be worked out by hand: one line is 46 pixels and the cell padding is 12.
 */
#include "printing/mypageprnt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "support/druck.h"
#include "support/tempordner.h"

namespace tessavo::druck {
namespace {

using test::FesterMesser;
using test::FindeText;

// 300 dpi, 1500 x 600 pixels, nothing unprintable: margins default to 0, the line height is
// the measurer's font height of 40 pixels plus a 4-pixel rule with a pixel of air on either
// side: 46.
Druckerdaten KleineSeite() {
  Druckerdaten d;
  d.seitenBreite = 1500;
  d.seitenHoehe = 600;
  // Zero offsets put the body's left edge and the top of the header area at pixel 0.
  d.versatzLinks = d.versatzOben = d.versatzRechts = d.versatzUnten = 0;
  d.vorhanden = true;
  return d;
}

// 09:05:07 on 13 December 2026, for the &t, &T and {$TIME} expansions.
std::tm Zeitpunkt() {
  std::tm t = test::Zeitpunkt(2026, 12, 13);
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

// Only the text commands of a page, kept in draw order.
std::vector<Zeichenbefehl> Texte(const Seite& seite) {
  std::vector<Zeichenbefehl> texte;
  for (const Zeichenbefehl& b : seite.befehle)
    if (b.art == Zeichenbefehl::Art::Text) texte.push_back(b);
  return texte;
}

using Balken = std::tuple<int, int, int, int, Farbe>;  // x, y, breite, hoehe, farbe
// Rectangles are drawn as Linie commands; the tuples compare position, size and colour at once.
std::vector<Balken> Linien(const Seite& seite) {
  std::vector<Balken> linien;
  for (const Zeichenbefehl& b : seite.befehle)
    if (b.art == Zeichenbefehl::Art::Linie) linien.emplace_back(b.x, b.y, b.breite, b.hoehe, b.farbe);
  return linien;
}

struct Drucker {
  // Declared before pp, which is constructed from it.
  FesterMesser messer;
  TmyPagePrinter pp{messer, KleineSeite()};
  Drucker() { pp.SetUhr(Zeitpunkt); }
};

// Each case parses one code string with a default width of 7.5 and a bold body font of colour 77.
// The width falls back to 7.5 when "w" is missing or its number unreadable, and the colour falls
// back to the font's unless "c" carries a readable number.
TEST(ColumnFormat, LettersAndNumbersOfAColumnFormat) {
  Schrift body;
  body.fett = true;
  body.farbe = 77;
  struct Fall {
    const char* codes;
    int ausrichtung;
    double breite;
    Farbe farbe;
    bool fett, kursiv, unterstrichen, erweitert;
  };
  const Fall faelle[] = {
      {"<w40", 0, 40, 77, true, false, false, false},
      {">fw25", 1, 25, 77, true, false, false, false},
      {"^xt0b0fc0w180", 2, 180, 0, true, false, false, true},
      {"^>w10", 1, 10, 77, true, false, false, false},  // ">" wins
      {"<^w10", 2, 10, 77, true, false, false, false},  // "^" wins over "<"
      {"w-30", 0, -30, 77, true, false, false, false},  // no frame lines
      {"w12,5", 0, 12, 77, true, false, false, false},  // no decimals
      {"w", 0, 7.5, 77, true, false, false, false},
      {"wx", 0, 7.5, 77, true, false, false, true},
      {"w1-2", 0, 7.5, 77, true, false, false, false},
      {"w99999999999", 0, 7.5, 77, true, false, false, false},
      {"", 0, 7.5, 77, true, false, false, false},
      {">", 1, 7.5, 77, true, false, false, false},
      {"c255ku", 0, 7.5, 255, true, true, true, false},
      {"cw3", 0, 3, 77, true, false, false, false},  // unreadable colour: the font's
      {"w5c12w9", 0, 5, 12, true, false, false, false},  // first occurrence counts
  };
  // A value that appears twice counts on its first occurrence ("w5c12w9" keeps 5); "w12,5" reads
  // only the digits before the comma, while "w1-2" and the overflowing number fall back to the
  // default.
  for (const Fall& f : faelle) {
    TColumnFormat c = ParseColumnFormat(f.codes, 7.5, body);
    EXPECT_EQ(c.ColAlignment, f.ausrichtung) << f.codes;
    EXPECT_EQ(c.Width, f.breite) << f.codes;
    EXPECT_EQ(c.FontColor, f.farbe) << f.codes;
    // Bold is inherited from the body font; "k" and "u" add italic and underline.
    EXPECT_EQ(c.FontStyle, (TFontStyles{f.fett, f.kursiv, f.unterstrichen})) << f.codes;
    EXPECT_EQ(c.BoxExtended, f.erweitert) << f.codes;
    // The font name and size never come from the codes or the body font.
    EXPECT_EQ(c.FontName, "Courier New");
    EXPECT_EQ(c.FontSize, 10);
  }

  // A line letter followed by a number switches the line on and takes the number as its colour.
  TColumnFormat linien = ParseColumnFormat("t1b2m3l4r5w1", 0, {});
  EXPECT_TRUE(linien.TopLine && linien.BottomLine && linien.MiddleLine && linien.LeftLine && linien.RightLine);
  EXPECT_EQ(std::make_tuple(linien.TopLineColor, linien.BottomLineColor, linien.MiddleLineColor,
                            linien.LeftLineColor, linien.RightLineColor),
            std::make_tuple(1, 2, 3, 4, 5));
  TColumnFormat ohneFarbe = ParseColumnFormat("tbw1", 0, body);  // lines default to black
  EXPECT_TRUE(ohneFarbe.TopLine && ohneFarbe.BottomLine);
  EXPECT_EQ(ohneFarbe.TopLineColor, 0);
  EXPECT_FALSE(ohneFarbe.LeftLine);
}

// n separators give n + 1 items, empty ones included, so an empty string is one empty item.
TEST(ColumnFormat, EverySeparatorStartsAnItem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitTokens("<w40|>w25|", '|'), (V{"<w40", ">w25", ""}));
  EXPECT_EQ(SplitTokens("", '|'), (V{""}));
  EXPECT_EQ(SplitTokens("||", '|'), (V{"", "", ""}));
}

// With inch units "w1" is a 300-pixel column and each character 10 pixels. Left cells start at the
// 12-pixel padding, right cells end 12 before the column edge (300 + 300 - 80 - 12 for
// "1.200,00"), centred ones sit mid-column (600 + (300 - 50) / 2). A fourth cell without a column
// is dropped.
TEST(PagePrinter, CellsGoIntoColumnsWithAlignmentAndPadding) {
  Drucker d;
  d.pp.BeginDoc();
  d.pp.SetTableFormat("<w1|>w1|^w1");
  d.pp.WriteRow("Miete|1.200,00|mitte");  // 300 px per column, 10 px per character
  d.pp.WriteRow("Miete");
  d.pp.WriteRow("a|b|c|d");
  d.pp.SetTableFormat(">w1");
  // The room is the column less one padding, 288 pixels: 28 characters of 280 fit, and
  // right-aligned they start at 300 - 12 - 280 = 8.
  d.pp.WriteRow("1234567890123456789012345678");  // as wide as the column less the padding
  d.pp.SetTableFormat("<w1|<w1");
  // The 30 characters break after 28; "90" goes to the next line while "b" stays beside the first.
  d.pp.WriteRow("123456789012345678901234567890|b");  // too long: cut, never over the padding
  d.pp.EndDoc();

  struct Text {
    std::string text;
    int x, y;
    bool operator==(const Text&) const = default;
  };
  std::vector<Text> ist;
  for (const auto& t : Texte(d.pp.Pages()[0])) ist.push_back({t.text, t.x, t.y});
  const int top = 46;  // one empty line above the body
  const std::vector<Text> soll = {
      {"Miete", 12, top},           {"1.200,00", 300 + 300 - 80 - 12, top},  {"mitte", 600 + 125, top},
      {"Miete", 12, top + 46},      {"a", 12, top + 92},                      {"b", 300 + 278, top + 92},
      {"c", 600 + 145, top + 92},   {"1234567890123456789012345678", 8, top + 138},
      {"1234567890123456789012345678", 12, top + 184}, {"b", 312, top + 184},
      {"90", 12, top + 230},
  };
  EXPECT_EQ(ist, soll);
}

// The line is the font's full height (40 pixels with the test measurer, whatever the point
// size says) scaled by the spacing, plus one rule (8 pixels at 600 dpi) and 2 pixels of air
// on either side of it.
TEST(PagePrinter, LineHeightIsTheFullFontHeightScaledPlusARule) {
  FesterMesser messer;
  Druckerdaten d600;
  d600.dpiX = d600.dpiY = 600;
  TmyPagePrinter pp(messer, d600);
  // The padding scales with resolution: 12 pixels at 300 dpi, 24 at 600.
  EXPECT_EQ(pp.Padding(), 24);
  // The font's 40 pixels scaled by half, single, one and a half or double spacing, plus the rule
  // and air of 12.
  const std::pair<TLineSpacing, int> faelle[] = {
      {lsHalfSpace, 20 + 12}, {lsSingleSpace, 40 + 12}, {lsSingleAndAHalf, 60 + 12}, {lsDoubleSpace, 80 + 12}};
  for (auto [abstand, hoehe] : faelle) {
    pp.SetLineSpacing(abstand);
    EXPECT_EQ(pp.LineHeight(), hoehe) << abstand;
  }
}

TEST(PagePrinter, WordWrapBreaksAfterBlanksAndAtLineFeedsAndCutsOtherwise) {
  struct Fall {
    const char* name;
    bool umbruch;
    std::string text;
    std::vector<std::string> zeilen;
  };
  // A column holds 28 characters. The first case breaks after the blank at position 20, keeping
  // the blank on the first line; without a blank the break is hard at 28; "\r\n" and "\n" always
  // break. Without wrapping only what fits the first line is drawn. "ä" counts as one character,
  // so it is never split.
  const Fall faelle[] = {
      {"after the last blank", true, "0123456789 123456789 123456789 123456789",
       {"0123456789 123456789 ", "123456789 123456789"}},
      {"hard without blanks", true, std::string(45, 'x'), {std::string(28, 'x'), std::string(17, 'x')}},
      {"line feed", true, "ab\r\ncd\n\nef", {"ab", "cd", "ef"}},  // the empty line draws nothing
      {"cut without wrapping", false, std::string(45, 'x'), {std::string(28, 'x')}},
      {"first line without wrapping", false, "ab\ncd", {"ab"}},
      {"utf-8 kept whole", true, std::string(27, 'x') + "äöü", {std::string(27, 'x') + "ä", "öü"}},
  };
  for (const Fall& f : faelle) {
    Drucker d;
    d.pp.SetWordWrap(f.umbruch);
    d.pp.BeginDoc();
    d.pp.SetTableFormat("<w1|<w1");
    d.pp.WriteRow(f.text + "|rechts");
    d.pp.WriteRow("danach");
    d.pp.EndDoc();
    std::vector<std::string> zeilen;
    std::vector<int> ys;
    for (const auto& t : Texte(d.pp.Pages()[0])) {
      // Only the left column; the right cell "rechts" starts beyond x 300.
      if (t.x < 300) zeilen.push_back(t.text), ys.push_back(t.y);
    }
    ASSERT_FALSE(zeilen.empty()) << f.name;
    EXPECT_EQ(zeilen.back(), "danach") << f.name;
    zeilen.pop_back();
    EXPECT_EQ(zeilen, f.zeilen) << f.name;
    // The next row starts below the last line of the wrapped one.
    const int linien = f.name == std::string("line feed") ? 4 : int(f.zeilen.size());
    // "danach" lands one line height below the last line of the wrapped row, counted from the
    // 46-pixel body top.
    EXPECT_EQ(ys.back(), 46 + linien * 46) << f.name;
  }
}

TEST(PagePrinter, ColumnNarrowerThanOneCharacterTakesOneCharacterPerLine) {
  // Width 0 as a code, and a negative default width used through an empty format.
  for (double standardBreite : {0.0, -0.01}) {  // "w0" and a default width of 3 pixels
    Drucker d;
    d.pp.SetDefaultColWidth(standardBreite);
    d.pp.BeginDoc();
    d.pp.SetTableFormat(standardBreite == 0 ? "w0" : "");
    d.pp.WriteRow("abc");
    d.pp.EndDoc();
    std::vector<std::string> zeilen;
    for (const auto& t : Texte(d.pp.Pages()[0])) zeilen.push_back(t.text);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"a", "b", "c"})) << standardBreite;
  }
}

// One header line puts the body top at (1 + 1) x 46 = 92, and one footer line the bottom at 600 -
// 46 = 554. OnNewPage writes a bold caption and a blank line at the top of each page.
TEST(PagePrinter, PagesBreakWithHeaderFooterAndPageTopOnEveryPage) {
  Drucker d;
  d.pp.Header1() = {"Kunde|Seite &p"};
  d.pp.SetHeaderFormat("<w2|>w2");
  d.pp.Footer1() = {"{$PAGE}"};
  d.pp.SetFooterFormat("^w5");
  d.pp.SetPageBorders({pbBottom});
  int seitenKoepfe = 0;
  d.pp.OnNewPage = [&](TmyPagePrinter& p) {
    ++seitenKoepfe;
    p.SetTableFormat("<fw5");
    p.WriteRow("Spalten");
    p.NewLine();
  };
  d.pp.BeginDoc();
  // Body: top = 0 + (1 header line + 1) x 46 = 92, bottom = 600 - 1 footer line = 554.
  EXPECT_EQ(d.pp.BodyTop(), 92);
  // 554 - 92 = 462 pixels of body.
  EXPECT_EQ(d.pp.BodyHeight(), 462);
  d.pp.SetTableFormat("<w5");
  for (int i = 1; i <= 25; ++i) d.pp.WriteRow("Zeile " + std::to_string(i));
  d.pp.EndDoc();

  ASSERT_EQ(d.pp.PageCount(), 3);
  EXPECT_EQ(seitenKoepfe, 3);
  int naechste = 1;
  for (int s = 1; s <= 3; ++s) {
    const Seite& seite = d.pp.Pages()[s - 1];
    const Zeichenbefehl* kunde = FindeText(seite, "Kunde");
    const Zeichenbefehl* nummer = FindeText(seite, "Seite " + std::to_string(s));
    // The centred footer "{$PAGE}" shows the bare page number.
    const Zeichenbefehl* fuss = FindeText(seite, std::to_string(s));
    const Zeichenbefehl* kopf = FindeText(seite, "Spalten");
    ASSERT_TRUE(kunde && nummer && fuss && kopf) << "page " << s;
    // The header line sits at y 0, the top of the page.
    EXPECT_EQ(kunde->y, 0);
    EXPECT_GT(nummer->x, 300);  // right column
    EXPECT_EQ(fuss->y, 554);
    EXPECT_EQ(kopf->y, 92);
    EXPECT_TRUE(kopf->schrift.fett);
    for (const auto& t : Texte(seite)) {
      if (t.text.rfind("Zeile ", 0) != 0) continue;
      EXPECT_EQ(t.text, "Zeile " + std::to_string(naechste++));
      EXPECT_FALSE(t.schrift.fett);  // the body format survived the page top's format
      EXPECT_LE(t.y + 46, 554);
    }
    EXPECT_EQ(Linien(seite), (std::vector<Balken>{{0, 552, 1500, 4, 0}})) << "rule along the body bottom";
  }
  EXPECT_EQ(naechste, 26);
}

// Rows filling two pages exactly: the last row's line advance opens a third page, which EndDoc
// drops because nothing was drawn on it.
TEST(PagePrinter, LastRowFillingThePageLeavesNoEmptyPageBehind) {
  Drucker d;
  d.pp.BeginDoc();
  d.pp.SetTableFormat("<w5");
  const int proSeite = (d.pp.BodyHeight() - 1) / 46;  // y + lh must stay below the body height
  for (int i = 0; i < 2 * proSeite; ++i) d.pp.WriteRow("x");
  EXPECT_EQ(d.pp.PageCount(), 3);  // the third page is begun by the last line advance
  d.pp.EndDoc();
  EXPECT_EQ(d.pp.PageCount(), 2);
  EXPECT_EQ(Texte(d.pp.Pages()[1]).size(), std::size_t(proSeite));
}

// Charts draw with these: positions in MeasureUnit (inches here, 300 pixels each) from the
// body's left edge and the top of the current line.
TEST(PagePrinter, DrawingAtTheCurrentLine) {
  Drucker d;
  d.pp.BeginDoc();
  d.pp.SetTableFormat("<w1");
  d.pp.WriteRow("x");  // the current line is now the second: 46 pixels down
  // RestHoehe is the body height left below the current line, in inches.
  EXPECT_DOUBLE_EQ(d.pp.RestHoehe(), (d.pp.BodyHeight() - 46) / 300.0);
  EXPECT_DOUBLE_EQ(d.pp.TextHoehe(d.pp.Font()), 40 / 300.0);
  Schrift fett = d.pp.Font();
  fett.fett = true;
  fett.farbe = 0x00FF00;
  // Arguments are x, y, width, height and colour in inches; at 300 dpi they become 150, 30, 300
  // and 60 pixels from the left edge and the current line's top.
  d.pp.FlaecheFuellen(0.5, 0.1, 1, 0.2, 0x0000FF);
  d.pp.TextAn(1, 0.5, "Balken", fett);
  // An empty text draws nothing, so only "x" and "Balken" are text commands below.
  d.pp.TextAn(0, 0, "", fett);  // nothing to draw
  d.pp.EndDoc();
  const Seite& seite = d.pp.Pages()[0];
  const int oben = d.pp.BodyTop() + 46;
  EXPECT_EQ(Linien(seite), (std::vector<Balken>{{d.pp.LeftEdge() + 150, oben + 30, 300, 60, 0x0000FF}}));
  const std::vector<Zeichenbefehl> texte = Texte(seite);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(texte[1].text, "Balken");
  EXPECT_EQ(texte[1].x, d.pp.LeftEdge() + 300);
  EXPECT_EQ(texte[1].y, oben + 150);
  EXPECT_EQ(texte[1].schrift, fett);

  // A page holding only a drawing is no empty page left over by a line advance.
  Drucker voll;
  voll.pp.BeginDoc();
  voll.pp.SetTableFormat("<w5");
  // Filling one page exactly leaves the second begun but empty.
  const int proSeite = (voll.pp.BodyHeight() - 1) / 46;
  for (int i = 0; i < proSeite; ++i) voll.pp.WriteRow("x");
  ASSERT_EQ(voll.pp.PageCount(), 2);
  // The rectangle counts as content, so EndDoc keeps the second page.
  voll.pp.FlaecheFuellen(0, 0, 1, 1, 0);
  voll.pp.EndDoc();
  EXPECT_EQ(voll.pp.PageCount(), 2);
}

TEST(PagePrinter, BodyWithoutRoomStillEndsWithOneRowPerPage) {
  // With 60 pixels one header line leaves at most 46 for the body, and with 0 there is no body at
  // all; each row still gets a page of its own.
  for (int hoehe : {60, 0}) {  // less than two lines, and no page at all
    FesterMesser messer;
    Druckerdaten klein = KleineSeite();
    klein.seitenHoehe = hoehe;
    TmyPagePrinter pp(messer, klein);
    pp.Header1() = {"Kopf"};
    pp.SetHeaderFormat("w1");
    // NewPage called from the page top is ignored, so the page frame cannot recurse.
    pp.OnNewPage = [](TmyPagePrinter& p) { p.NewPage(); };  // ignored inside the page frame
    pp.BeginDoc();
    ASSERT_LE(pp.BodyHeight(), 46);
    pp.SetTableFormat("w1");
    pp.WriteRow("a");
    // The line feed puts "c" on the page after "b".
    pp.WriteRow("b\nc");  // wraps onto a further page
    for (int i = 0; i < 3; ++i) pp.NewLine();
    pp.EndDoc();
    // a | b | c | one blank line (the first advance on an empty page does not break) | one more
    ASSERT_EQ(pp.PageCount(), 5) << hoehe;
    EXPECT_TRUE(FindeText(pp.Pages()[0], "a"));
    EXPECT_TRUE(FindeText(pp.Pages()[1], "b"));
    EXPECT_TRUE(FindeText(pp.Pages()[2], "c"));
  }
}

// Rules run along the box's edges with their colour from the codes: top at 43 - 2, middle at 43 +
// 23 - 2, bottom at 43 + 46 - 2, left at x -2 and right at 300 - 2.
TEST(PagePrinter, FrameLinesOfACell) {
  // Body top 46, text 40 high: the box of the first line runs from 43 over 46 pixels; its
  // rules, 4 pixels thick and centred on its edges, keep a pixel from the text (46..86).
  struct Fall {
    const char* name;
    bool gitter;
    std::string format, zeile;
    std::vector<Balken> linien;
  };
  const Fall faelle[] = {
      {"one line", true, "t1b2m3l4r5w1", "x",
       {{0, 41, 300, 4, 1}, {0, 64, 300, 4, 3}, {-2, 43, 4, 46, 4}, {298, 43, 4, 46, 5}, {0, 87, 300, 4, 2}}},
      {"two lines: top on the first, bottom after the last", true, "t1b2l4w1", std::string(31, 'x'),
       {{0, 41, 300, 4, 1}, {-2, 43, 4, 46, 4}, {-2, 89, 4, 46, 4}, {0, 133, 300, 4, 2}}},
      {"extended box", true, "xt0b0w1", "x", {{0, 21, 300, 4, 0}, {0, 113, 300, 4, 0}}},
      {"negative width has no lines", true, "t1b2m3l4r5w-1", "x", {}},
      {"grid off", false, "t1b2m3l4r5w1", "x", {}},
  };
  for (const Fall& f : faelle) {
    Drucker d;
    d.pp.SetTableGrid(f.gitter);
    d.pp.BeginDoc();
    d.pp.SetTableFormat(f.format);
    d.pp.WriteRow(f.zeile);
    d.pp.EndDoc();
    EXPECT_EQ(Linien(d.pp.Pages()[0]), f.linien) << f.name;
  }
}

// "&&" gives "&", p and i become fields, d, D, t and T dates and times, f and F the file name and
// path, l, c and r column separators, and other letters a blank. A "&" before a blank, at the end
// or before a non-ASCII character stays as it is.
TEST(PagePrinter, AmpersandCodesOfHeaderLines) {
  Drucker d;
  // Blanks around the name are trimmed before f and F use it.
  d.pp.SetFileName("  /tmp/berichte/liste.txt ");
  const std::pair<const char*, const char*> faelle[] = {
      {"A&&B", "A&B"},
      {"Seite &p", "Seite {$PAGE}"},
      {"&i", "{$TITLE}"},
      {"&d|&D", "13.12.2026|Sonntag, 13. Dezember 2026"},
      {"&t &T", "09:05 09:05:07"},
      {"&f", "liste.txt"},
      {"&F", "/tmp/berichte/liste.txt"},
      {"&lA&cB&rC", "A|B|C"},
      {"&x&Z", "  "},
      {"Meier & Partner", "Meier & Partner"},
      {"Ende&", "Ende&"},
      {"&ä", "&ä"},
  };
  for (auto [zeile, erwartet] : faelle) EXPECT_EQ(d.pp.ExpandiereKopfCodes(zeile), erwartet) << zeile;
}

TEST(PagePrinter, FieldsInCellsAreReplaced) {
  Drucker d;
  // The title's "{$PAGE}" stays literal once inserted.
  d.pp.SetTitle("Liste {$PAGE}");  // a replaced text is not read again
  d.pp.BeginDoc();
  d.pp.SetTableFormat("w5");
  d.pp.WriteRow("x");
  // {$LINE} gives 1 on the second row; an unknown field such as {$X} is left untouched.
  d.pp.WriteRow("{$PAGE}/{$LINE}/{$TITLE}/{$DATE}/{$TIME}/{$X}");
  d.pp.EndDoc();
  EXPECT_TRUE(FindeText(d.pp.Pages()[0], "1/1/Liste {$PAGE}/13.12.2026/09:05:07/{$X}"));
}

TEST(PagePrinter, LongDateNamesTheWeekday) {
  // test::Zeitpunkt leaves tm_wday at 0, so the expected "Montag" shows that LangesDatum works out
  // the weekday from the date itself.
  std::tm t = Zeitpunkt();
  t.tm_mday = 1;
  t.tm_mon = 0;
  t.tm_year = 2024 - 1900;
  EXPECT_EQ(LangesDatum(t), "Montag, 1. Januar 2024");
  EXPECT_EQ(KurzesDatum(t), "01.01.2024");
}

// Records what reaches the printer: the number of each drawn page and the job calls.
class Aufzeichnung : public DruckZiel {
 public:
  explicit Aufzeichnung(const TmyPagePrinter& pp) : pp_(pp) {}
  void Beginne(const std::string& titel, const Druckerdaten&) override { aufrufe.push_back("Beginne " + titel); }
  // The page number comes from the page's address within pp.Pages(), so the printer must hand over
  // its own stored pages, not copies.
  void ZeichneSeite(const Seite& seite) override { seiten.push_back(int(&seite - pp_.Pages().data()) + 1); }
  void Seitenumbruch() override { ++umbrueche; }
  void Beende() override { aufrufe.push_back("Beende"); }
  void Abbrechen() override { aufrufe.push_back("Abbrechen"); }
  std::vector<int> seiten;
  std::vector<std::string> aufrufe;
  int umbrueche = 0;

 private:
  const TmyPagePrinter& pp_;
};

// Five pages, the document left open.
void FuenfSeiten(TmyPagePrinter& pp) {
  pp.BeginDoc();
  for (int i = 0; i < 4; ++i) pp.NewPage();
}

TEST(Printing, PageRangeCopiesAndCollation) {
  struct Fall {
    int von, bis, kopien;
    bool sortiert;
    std::vector<int> seiten;
  };
  // A range end past the last page is cut to 5, and 0 to 0 means all pages. Uncollated copies
  // repeat each page, collated ones repeat the whole range.
  const Fall faelle[] = {
      {2, 99, 1, true, {2, 3, 4, 5}},
      {0, 0, 1, true, {1, 2, 3, 4, 5}},
      {0, 2, 2, false, {1, 1, 2, 2}},
      {0, 2, 2, true, {1, 2, 1, 2}},
      {7, 0, 0, true, {5}},  // 0 copies are 1; a start past the end prints the last page
  };
  for (const Fall& f : faelle) {
    Drucker d;
    FuenfSeiten(d.pp);  // left open: printing closes the document
    d.pp.SetTitle("Journal");
    d.pp.SetFromPage(f.von);
    d.pp.SetToPage(f.bis);
    d.pp.SetCopies(f.kopien);
    d.pp.SetCollate(f.sortiert);
    Aufzeichnung ziel(d.pp);
    EXPECT_TRUE(d.pp.PrintPages(ziel));
    EXPECT_FALSE(d.pp.Printing());
    EXPECT_EQ(ziel.seiten, f.seiten) << f.von << ".." << f.bis;
    // A page break goes between consecutive pages only, never after the last.
    EXPECT_EQ(ziel.umbrueche, int(f.seiten.size()) - 1);
    EXPECT_EQ(ziel.aufrufe, (std::vector<std::string>{"Beginne Journal", "Beende"}));
  }
}

// Setting one end of the range past the other moves the other along.
TEST(Printing, FromAndToPageMoveEachOther) {
  Drucker d;
  d.pp.SetToPage(3);
  d.pp.SetFromPage(5);
  EXPECT_EQ(d.pp.ToPage(), 5);
  d.pp.SetToPage(2);
  EXPECT_EQ(d.pp.FromPage(), 2);
  // A last page of 0 leaves the first page at 2.
  d.pp.SetToPage(0);  // "last" is never before the first
  EXPECT_EQ(d.pp.FromPage(), 2);
  d.pp.SetCopies(-3);
  EXPECT_EQ(d.pp.Copies(), 1);
}

TEST(Printing, CancelBetweenPagesAbortsOrEndsTheJob) {
  for (bool abortOnCancel : {false, true}) {
    Drucker d;
    FuenfSeiten(d.pp);
    d.pp.SetCopies(2);
    d.pp.SetAbortOnCancel(abortOnCancel);
    std::vector<std::string> texte;
    bool fertig = false;
    // Five pages times two copies give ten steps; cancelling during step 2 stops before the third
    // page is drawn.
    d.pp.OnPrintProgress = [&](const TDruckFortschritt& f) {
      if (f.fertig) {
        fertig = true;
        return;
      }
      texte.push_back(FortschrittsSeitenText(f) + " " + std::to_string(f.schritt) + "/" + std::to_string(f.schritte));
      if (f.schritt == 2) d.pp.CancelPrinting();  // the dialog's cancel button
    };
    Aufzeichnung ziel(d.pp);
    EXPECT_FALSE(d.pp.PrintPages(ziel));
    EXPECT_EQ(ziel.seiten, (std::vector<int>{1, 2}));
    // With abortOnCancel the job is aborted, otherwise ended normally; the final progress call
    // still reports fertig.
    EXPECT_EQ(ziel.aufrufe.back(), abortOnCancel ? "Abbrechen" : "Beende");
    EXPECT_TRUE(fertig);
    EXPECT_EQ(texte, (std::vector<std::string>{"Seite 1 von 5 x 2 Kopien 0/10", "Seite 2 von 5 x 2 Kopien 1/10",
                                               "Seite 3 von 5 x 2 Kopien 2/10"}));
    // The next run starts without the old cancel.
    d.pp.OnPrintProgress = nullptr;
    Aufzeichnung neu(d.pp);
    EXPECT_TRUE(d.pp.PrintPages(neu));
  }
  TDruckFortschritt ab2{0, 3, 2, 2, 4, 1, false};
  // For these progress values the text is only "Seite 2", without the page count and copies.
  EXPECT_EQ(FortschrittsSeitenText(ab2), "Seite 2");
  EXPECT_EQ(ECancelPrinting().what(), std::string("Druck abgebrochen"));
}

// Without an open document and pages no job is started and the call succeeds.
TEST(Printing, NothingToPrintSucceedsAtOnce) {
  Drucker d;
  Aufzeichnung ziel(d.pp);
  EXPECT_TRUE(d.pp.PrintPages(ziel));
  EXPECT_TRUE(ziel.aufrufe.empty());
}

TEST(PagePrinter, LockedWhileADocumentIsOpen) {
  Drucker d;
  d.pp.BeginDoc();
  const std::pair<std::function<void()>, const char*> faelle[] = {
      {[&] { d.pp.SetMarginTop(1); }, "Kann Ränder nich während des Druckens ändern."},
      {[&] { d.pp.SetMarginRight(1); }, "Kann Ränder nich während des Druckens ändern."},
      {[&] { d.pp.SetOrientation(poLandscape); }, "Kann Format nicht während des Druckens ändern"},
      {[&] { d.pp.SetDrucker({}); }, "Kann Format nicht während des Druckens ändern"},
      {[&] { d.pp.SetPrintToFile(true); }, "Während des Druckens ist eine Veränderung nicht möglich."},
      {[&] { d.pp.SetFileName("x"); }, "Während des Druckens ist eine Veränderung nicht möglich."},
  };
  for (const auto& [aufruf, meldung] : faelle) {
    try {
      aufruf();
      ADD_FAILURE() << meldung;
    } catch (const EmyPagePrinter& e) {
      EXPECT_STREQ(e.what(), meldung);
    }
  }
  // The refused setters changed nothing.
  EXPECT_EQ(d.pp.MarginTop(), 0);
  EXPECT_EQ(d.pp.Orientation(), poPortrait);
  d.pp.NewPage();
  d.pp.NewPage();
  d.pp.EndDoc();
  // After EndDoc the preview shows page 1 of three.
  EXPECT_EQ(d.pp.PageNumber(), 1);  // the shown page
  d.pp.ShowPage(3);
  EXPECT_EQ(d.pp.PageNumber(), 3);
  try {
    d.pp.ShowPage(4);
    ADD_FAILURE();
  } catch (const EmyPagePrinter& e) {
    EXPECT_STREQ(e.what(), "Seitennummer nicht zwischen 1 und 3");
  }
  EXPECT_THROW(d.pp.WriteRow("x"), EmyPagePrinter);  // no document open

  Drucker leer;
  // With no pages ShowPage is ignored and the page number stays 0.
  leer.pp.ShowPage(5);
  EXPECT_EQ(leer.pp.PageNumber(), 0);
}

TEST(PagePrinter, MarginsAreClampedAndSetThePrintableArea) {
  FesterMesser messer;
  TmyPagePrinter pp(messer);  // no printer: A4 at 300 dpi, 6 mm unprintable
  pp.SetMeasureUnit(muMillimeters);
  EXPECT_NEAR(pp.MarginLeft(), 6.0, 0.02);  // the unprintable offset
  // Printable width: 210 - 25 - 20 = 165 mm.
  pp.SetMarginLeft(25);
  pp.SetMarginRight(20);
  EXPECT_NEAR(pp.PrintableWidth(), 165, 0.05);
  // Margins below the 6 mm unprintable offset rise to it; the bottom margin is held to the page
  // height less that offset.
  pp.SetMarginTop(2);
  EXPECT_NEAR(pp.MarginTop(), 6.0, 0.02);
  pp.SetMarginBottom(400);
  EXPECT_NEAR(pp.MarginBottom(), 297 - 6, 0.05);
  // Margins keep their physical size when the unit changes; only the numbers reported change.
  pp.SetMeasureUnit(muInches);  // margins keep their size
  EXPECT_NEAR(pp.MarginLeft(), 25 / 25.4, 1e-9);
  EXPECT_EQ(pp.PixelX(1), 300);

  pp.SetMeasureUnit(muMillimeters);
  pp.SetMarginBottom(10);
  // Landscape swaps the page: 297 - 25 - 20 = 252 mm wide and 210 - 6 - 10 = 194 mm high, 3508
  // pixels across.
  pp.SetOrientation(poLandscape);
  EXPECT_NEAR(pp.PrintableWidth(), 297 - 45, 0.05);
  EXPECT_NEAR(pp.PrintableHeight(), 210 - 16, 0.05);
  EXPECT_EQ(pp.Geometrie().seitenBreite, 3508);
}

TEST(PagePrinter, TextFileModeWritesPaddedCellsAndFormFeeds) {
  const std::filesystem::path ordner = test::EigenerTempOrdner("tessavo_mypageprnt_test");
  const std::string pfad = (ordner / "liste.txt").string();
  Drucker d;
  d.pp.SetPrintToFile(true);
  d.pp.SetFileName(pfad);
  d.pp.Header1() = {"Kopf &p"};
  d.pp.SetHeaderFormat("w2");
  d.pp.Footer1() = {"Fuss"};
  d.pp.SetFooterFormat("w2");
  d.pp.OnNewPage = [](TmyPagePrinter& p) {
    p.SetTableFormat("w2");
    p.WriteRow("Titel");
  };
  d.pp.BeginDoc();
  d.pp.SetTableFormat("<w1|>w1");
  d.pp.WriteRow("ab|cd");
  d.pp.NewPage();
  d.pp.WriteRow("Größe|1");
  d.pp.EndDoc();
  // In file mode the pages go to the file and none are kept for the preview.
  EXPECT_EQ(d.pp.PageCount(), 0);

  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  // 12 pixels padding = 1 blank; the right cell ends 12 pixels before its edge.
  EXPECT_EQ(inhalt.str(),
            " Kopf 1\n\n Titel\n ab" + std::string(52, ' ') + "cd\n Fuss\n\f\n"
            " Kopf 2\n\n Titel\n Größe" + std::string(50, ' ') + "1\n Fuss\n");
  std::filesystem::remove_all(ordner);

  Drucker ohneName;
  ohneName.pp.SetPrintToFile(true);
  // File mode without a file name fails at BeginDoc.
  EXPECT_THROW(ohneName.pp.BeginDoc(), EmyPagePrinter);
  Drucker falscherOrt;
  falscherOrt.pp.SetPrintToFile(true);
  falscherOrt.pp.SetFileName("/gibt/es/nicht/liste.txt");
  try {
    falscherOrt.pp.BeginDoc();
    ADD_FAILURE();
  } catch (const EmyPagePrinter& e) {
    // The message names the path that could not be opened, and no document stays open afterwards.
    EXPECT_NE(std::string(e.what()).find("/gibt/es/nicht/liste.txt"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(falscherOrt.pp.Printing());
}

TEST(Preview, ZoomFitsThePageIntoTheVisibleArea) {
  FesterMesser messer;
  TmyPagePrinter pp(messer);  // A4, 2480 x 3508 pixels at 300 dpi
  pp.SetZoomPercent(100);
  // At 96 dpi and 100 % the 2480 x 3508 page shows as 794 x 1123 pixels; the scroll range adds 12
  // for a 6-pixel border on each side.
  EXPECT_EQ(pp.PageSizeOnScreen(96), (Bildgroesse{794, 1123}));
  EXPECT_EQ(pp.ScrollRange(96), (Bildgroesse{794 + 12, 1123 + 12}));
  // 100 x (820 - 17 - 2 x 6) x 300 / 96 / 2480 = 99.7
  EXPECT_EQ(pp.ZoomToWidth(820, 17, 96), 100);
  // 100 x (600 - 17 - 12) x 300 / 96 / 3508 = 50.9, so 51.
  EXPECT_EQ(pp.ZoomToHeight(600, 17, 96), 51);
  // ZoomToPage takes the smaller of the width and height fits.
  EXPECT_EQ(pp.ZoomToPage(2000, 600, 17, 96), 51);  // a wide area: the height limits
  EXPECT_EQ(pp.ZoomToPage(820, 3000, 17, 96), 100);
  EXPECT_EQ(pp.ZoomToWidth(10, 17, 96), 1);  // never zero or negative
  pp.SetMeasureUnit(muMillimeters);
  pp.SetMarginLeft(25);
  // The left edge is the 295-pixel (25 mm) margin less the 71-pixel unprintable offset; the other
  // sides keep the 71-pixel offset.
  EXPECT_EQ(pp.MarginRect(), (Rechteck{295 - 71, 0, 2480 - 295 - 71, 3508 - 71 - 71}));
}

}  // namespace
}  // namespace tessavo::druck
