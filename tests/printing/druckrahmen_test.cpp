/*
 * Tests the glue between the program's print settings and the page printer: column format strings,
 * header and footer lines built from the settings and master data, margins, orientation, font and
 * copies, the colour and hiding of amount cells, and a full report driven through IPrint. Each
 * test builds a printer-less page printer through Vorschau, whose fixed measurer and clock make
 * every position and date exact. SetzeRaender runs before SetzeKopfFuss throughout, because the
 * header and footer column widths come from the printable width.
 */
#include "printing/druckrahmen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "support/druck.h"

namespace tessavo::druck {
namespace {

using test::FesterMesser;
using test::FindeText;
// A fixed clock on 13 December 2026, so the date in header and footer lines always reads
// "13.12.2026".
std::tm Zeitpunkt() { return test::Zeitpunkt(2026, 12, 13); }

// The preview's page printer without a printer: A4 at 300 dpi, millimetres.
struct Vorschau {
  // Declared before pp so that it is constructed first: pp is built from this measurer.
  FesterMesser messer;
  TmyPagePrinter pp{messer};
  Vorschau() {
    // Millimetres match the units of druckereinstellungtyp, so widths such as 185 and 92 read
    // directly.
    pp.SetUhr(Zeitpunkt);
    pp.SetMeasureUnit(muMillimeters);
    // With the grid on, the frame line codes of a column format are drawn.
    pp.SetTableGrid(true);
  }
};

// The builder's positional arguments map onto codes written in this order: alignment, x, the t, b,
// m, l and r lines with their colours, f, k and u, c with the colour, then w with the width. A
// colour of -1 writes no c code.
TEST(SpaltenFormat, BuildsTheColumnFormatInItsFixedOrder) {
  struct Fall {
    std::string ist, soll;
  };
  const Fall faelle[] = {
      {SpaltenFormat("center", true, true, 180, false, false, false, 0, 0, 0, 0, 0, true, false, false, 0, true),
       "^xt0b0fc0w180"},
      {SpaltenFormat("links", false, false, 40, false, false, false, 0, 0, 0, 0, 0, false, false, false, -1, false),
       "<w40"},
      {SpaltenFormat("rechts", true, true, 25, true, true, true, 2, 1, 3, 4, 5, true, true, true, 255, false),
       ">t1b2m5l3r4fkuc255w25"},
      {SpaltenFormat("mitte", false, false, 0, false, false, false, 0, 0, 0, 0, 0, false, false, false, -1, false),
       "w0"},  // an unknown word gives no alignment
      // The page printer reads whole units only: the width is rounded, not cut.
      {SpaltenFormat("links", false, false, 54.99, false, false, false, 0, 0, 0, 0, 0, false, false, false, -1, false),
       "<w55"},
      {SpaltenFormat("links", false, false, 12.5, false, false, false, 0, 0, 0, 0, 0, false, false, false, -1, false),
       "<w13"},
  };
  // ist is the builder's output, soll the expected code string.
  for (const Fall& f : faelle) EXPECT_EQ(f.ist, f.soll);

  // The overload taking a TSpaltenFormattyp reads the same fields from the struct; its second
  // argument switches from the cell alignment to titelAusrichtung, as the "^" on the title variant
  // shows.
  TSpaltenFormattyp spalte;
  spalte.ausrichtung = "rechts";
  spalte.titelAusrichtung = "center";
  spalte.breite = 30;
  spalte.linien = {false, false, true, true, false};  // left and right frame lines
  spalte.farbe = spalte.zweitFarbe = 128;
  // The first style flag writes the "f" code.
  spalte.stil[0] = true;
  EXPECT_EQ(SpaltenFormat(spalte, false), ">l128r128fc128w30");
  EXPECT_EQ(SpaltenFormat(spalte, true), "^l128r128fc128w30");

  // What the builder writes, the page printer reads back.
  TColumnFormat c = ParseColumnFormat(">t1b2m5l3r4fkuc255w25", 0, {});
  // ">" reads back as alignment 1; the line colours come back in t, b, m, l, r order, whatever
  // order the fields are listed in below.
  EXPECT_EQ(c.ColAlignment, 1);
  EXPECT_EQ(c.Width, 25);
  EXPECT_EQ(c.FontColor, 255);
  EXPECT_EQ(std::make_tuple(c.TopLineColor, c.BottomLineColor, c.MiddleLineColor, c.LeftLineColor, c.RightLineColor),
            std::make_tuple(1, 2, 5, 3, 4));
}

// kopfMandant puts kopfText1 and kopfText3 in the left column, kopfSeite adds "Seite &p" to the
// right of the first line and kopfDatum the date to the right of the second. kopfText2 stays empty
// in every case, so no middle line appears.
TEST(SetzeKopfFuss, HeaderLinesFromTheOptions) {
  stammdatentyp stamm;
  stamm.kopfText1 = "Firma";
  stamm.kopfText3 = "Ort";
  struct Fall {
    bool mandant, seite, datum;
    std::vector<std::string> kopf;
  };
  const Fall faelle[] = {
      {false, false, false, {}},
      {false, true, false, {"|Seite &p"}},
      {true, true, true, {"Firma|Seite &p", "Ort|13.12.2026"}},  // the empty middle line is left out
      {true, false, false, {"Firma|", "Ort|"}},
  };
  for (const Fall& f : faelle) {
    Vorschau v;
    druckereinstellungtyp e;
    e.kopfMandant = f.mandant;
    e.kopfSeite = f.seite;
    e.kopfDatum = f.datum;
    // Margins first: the header format's two column widths are taken from the printable width they
    // set.
    ASSERT_TRUE(SetzeRaender(v.pp, e));
    ASSERT_TRUE(SetzeKopfFuss(v.pp, e, stamm));
    EXPECT_EQ(v.pp.Header1(), f.kopf);
    // A4 less 15 and 10 mm is 185 mm wide: two halves of 92.
    EXPECT_EQ(v.pp.HeaderFormat(), "<w92|>w92");
    // SetzeKopfFuss also turns word wrap off and sets single line spacing, whatever the printer
    // had before.
    EXPECT_FALSE(v.pp.WordWrap());
    EXPECT_EQ(v.pp.LineSpacing(), lsSingleSpace);
  }

  // Without header lines the body starts one line below the top margin of 10 mm.
  Vorschau v;
  druckereinstellungtyp aus;
  aus.kopfMandant = aus.kopfSeite = aus.kopfDatum = false;
  SetzeRaender(v.pp, aus);
  SetzeKopfFuss(v.pp, aus, stamm);
  // 118 pixels is the 10 mm top margin at 300 dpi; less the 71-pixel unprintable offset, that
  // gives the top of the header area, and the body begins one line height below it.
  EXPECT_EQ(v.pp.BodyTop(), (118 - 71) + v.pp.LineHeight());
}

// Each case sets the two footer codes and texts, then compares the column format and the lines.
// Every footer starts with a single-blank line. With codes 21 and 10 the page and date share one
// line; with 12 and 0 the typed text and the date fall on separate lines.
TEST(SetzeKopfFuss, FooterLinesFromTheFooterCodes) {
  struct Fall {
    std::int32_t artLinks, artRechts;
    std::string textLinks, textRechts;
    std::string format;
    std::vector<std::string> fuss;
  };
  const Fall faelle[] = {
      {21, 10, "", "", "^w92|<w92", {" ", "Seite &p|13.12.2026"}},
      {0, 2, "Links", "Rechts", "<w92|>w92", {" ", "Links|Rechts"}},
      {12, 0, "", "Rechts", ">w92|<w92", {" ", "|Rechts", "13.12.2026|"}},
      {0, 0, "", "", "<w92|<w92", {" "}},
  };
  for (const Fall& f : faelle) {
    Vorschau v;
    druckereinstellungtyp e;
    e.fussArtLinks = f.artLinks;
    e.fussArtRechts = f.artRechts;
    e.fussTextLinks = f.textLinks;
    e.fussTextRechts = f.textRechts;
    SetzeRaender(v.pp, e);
    // Empty master data: footers are built from the settings alone.
    ASSERT_TRUE(SetzeKopfFuss(v.pp, e, {}));
    EXPECT_EQ(v.pp.FooterFormat(), f.format) << f.artLinks << "/" << f.artRechts;
    EXPECT_EQ(v.pp.Footer1(), f.fuss) << f.artLinks << "/" << f.artRechts;
  }
}

// Typed texts must come out literally: "&" is doubled so that header code expansion leaves it
// alone, and "|" becomes "¦" so that it cannot split a cell.
TEST(SetzeKopfFuss, UserTextsArePrintedAsTyped) {
  Vorschau v;
  stammdatentyp stamm;
  stamm.kopfText1 = "Meier & Partner | Söhne";
  stamm.kopfText2 = "B&B";
  druckereinstellungtyp e;
  e.fussTextLinks = "Tel.&Fax";
  e.fussTextRechts = "A|B";
  e.fussArtRechts = 20;
  // One call applies margins, header and footer and the font; an empty Uhr is passed.
  EinstellungenAnwenden(v.pp, e, stamm, Uhr{});
  EXPECT_EQ(v.pp.Header1()[0], "Meier && Partner ¦ Söhne|Seite &p");
  // An empty document still gets one page carrying the header and footer, so their drawn texts can
  // be searched.
  v.pp.BeginDoc();
  v.pp.EndDoc();
  const Seite& seite = v.pp.Pages()[0];
  for (const char* text : {"Meier & Partner ¦ Söhne", "B&B", "Tel.&Fax", "A¦B", "Seite 1", "13.12.2026"})
    EXPECT_TRUE(FindeText(seite, text)) << text;
  // ZellText performs the same separator swap on cell texts.
  EXPECT_EQ(ZellText("a|b"), "a¦b");
}

TEST(Einstellungen, MarginsOrientationFontAndCopies) {
  Vorschau v;
  druckereinstellungtyp e;
  e.randOben = 20;
  e.randUnten = 15;
  e.randLinks = 25;
  e.randRechts = 30;
  // Orientation 1 gives landscape, as the next check shows.
  e.ausrichtung = 1;
  e.schriftart = "Times New Roman";
  e.schriftgroesse = 12;
  e.schriftfarbe = 255;
  // The first and third style flags become bold and underlined in the expected font below.
  e.schriftstil = {true, false, true, false};
  e.exemplare = 3;
  EXPECT_TRUE(EinstellungenAnwenden(v.pp, e, {}, Uhr{}));
  EXPECT_EQ(v.pp.Orientation(), poLandscape);
  EXPECT_NEAR(v.pp.MarginTop(), 20, 1e-9);
  EXPECT_NEAR(v.pp.MarginRight(), 30, 1e-9);
  // Landscape A4 is 297 mm wide; the 25 mm left and 30 mm right margins leave 242 mm.
  EXPECT_NEAR(v.pp.PrintableWidth(), 297 - 55, 0.05);
  Schrift soll;
  soll.name = "Times New Roman";
  soll.groesse = 12;
  soll.fett = soll.unterstrichen = true;
  soll.farbe = 255;
  EXPECT_EQ(v.pp.Font(), soll);
  // The header and footer take the same font as the body.
  EXPECT_EQ(v.pp.HeaderFont(), soll);
  EXPECT_EQ(v.pp.FooterFont(), soll);
  EXPECT_EQ(v.pp.Copies(), 3);

  v.pp.SetMeasureUnit(muInches);  // the settings are millimetres whatever the unit
  SetzeRaender(v.pp, e);
  // SetzeRaender always reads millimetres; the printer reports the 25 mm back in inches.
  EXPECT_NEAR(v.pp.MarginLeft(), 25 / 25.4, 1e-9);

  // While a document is open the margins are refused; the rest is still applied.
  v.pp.BeginDoc();
  druckereinstellungtyp anders = e;
  anders.randOben = 40;
  anders.ausrichtung = 0;
  anders.schriftgroesse = 8;
  anders.exemplare = 2;
  EXPECT_FALSE(SetzeRaender(v.pp, anders));
  // It returns false because SetzeRaender fails, yet font and copies below are still taken.
  EXPECT_FALSE(EinstellungenAnwenden(v.pp, anders, {}, Uhr{}));
  // Orientation stays landscape: the format cannot change while the document is open either.
  EXPECT_EQ(v.pp.Orientation(), poLandscape);
  // The top margin keeps its 20 mm, reported in inches.
  EXPECT_NEAR(v.pp.MarginTop(), 20 / 25.4, 1e-9);
  EXPECT_EQ(v.pp.Font().groesse, 8);
  EXPECT_EQ(v.pp.Copies(), 2);
}

TEST(Zellen, AmountColourAndZeroValues) {
  const Farbe positiv = 0xFF0000, negativ = 0x0000FF;
  druckereinstellungtyp e;
  e.schriftfarbe = 7;
  // Which amounts are negative is core's verdict (BerichtsBetrag); here its colour.
  struct Fall {
    bool farbig;
    BetragFarbe urteil;
    Farbe farbe;
  };
  const Fall faelle[] = {{true, BetragFarbe::Positiv, positiv},
                         {true, BetragFarbe::Negativ, negativ},
                         {true, BetragFarbe::Normal, 7},
                         {false, BetragFarbe::Negativ, 7}};
  for (const Fall& f : faelle) {
    e.farbigerBetrag = f.farbig;
    // The passed colours are used only when farbigerBetrag is on and the verdict is Positiv or
    // Negativ; otherwise schriftfarbe 7 applies.
    EXPECT_EQ(BetragsFarbe(e, f.urteil, positiv, negativ), f.farbe) << int(f.urteil);
  }

  struct Zelle {
    bool ausblenden;
    const char* text;
    const char* soll;
  };
  // With hiding on, exactly "0,00" and "0,0" turn empty in these cases; three decimals, a minus
  // sign or a non-zero value keep the text.
  const Zelle zellen[] = {{true, "0,00", ""},        {true, "0,0", ""},       {true, "0,000", "0,000"},
                          {true, "-0,00", "-0,00"},  {true, "12,00", "12,00"}, {false, "0,00", "0,00"}};
  for (const Zelle& z : zellen) {
    e.nullwerteAusblenden = z.ausblenden;
    EXPECT_EQ(BetragsZelle(e, z.text), z.soll) << z.text;
  }
}

// A report as every window prints it: settings applied, page top from OnNewPage.
class Bericht : public IPrint {
 public:
  Bericht(druckereinstellungtyp e, stammdatentyp stamm) : e_(std::move(e)), stamm_(std::move(stamm)) {}
  // Applies the settings, builds two half-width columns and installs OnNewPage before BeginDoc, so
  // that the first page gets its page top as well.
  void DruckeBericht(TmyPagePrinter& p) override {
    EinstellungenAnwenden(p, e_, stamm_, Uhr{});
    // With Vorschau's 185 mm width this is round(92.5) = 93 mm per column.
    const double breite = std::round(p.PrintableWidth() / 2);
    format_ = SpaltenFormat("links", false, false, breite, false, false, false, 0, 0, 0, 0, 0, false, false, false,
                            e_.schriftfarbe, false) +
              "|" +
              SpaltenFormat("rechts", false, false, breite, false, false, false, 0, 0, 0, 0, 0, false, false, false,
                            e_.schriftfarbe, false);
    // The callback captures this, so the report must outlive any further printing with p.
    p.OnNewPage = [this](TmyPagePrinter& q) { DruckeSeitenkopf(q); };
    p.BeginDoc();
    p.SetWordWrap(false);
    p.SetLineSpacing(lsSingleSpace);
    p.SetTableFormat(format_);
    // 120 rows overflow one page; each amount is "0,00", which BetragsZelle blanks when
    // nullwerteAusblenden is on.
    for (int i = 1; i <= 120; ++i) p.WriteRow("Konto " + std::to_string(i) + "|" + BetragsZelle(e_, "0,00"));
    p.EndDoc();
  }
  // The page top: a title, an info line, the column captions and a blank line, in that order on
  // every page.
  void DruckeSeitenkopf(TmyPagePrinter& p) override {
    TitelZeile(p, e_, "Konten | Rubriken");
    InfoZeile(p, e_, "Alle Konten", "2026", "Beträge in EUR");
    // Sets the report's two columns again before the caption row, after the title and info lines
    // have printed.
    p.SetTableFormat(format_);
    p.WriteRow("Name|Betrag");
    p.NewLine();
  }

 private:
  druckereinstellungtyp e_;
  stammdatentyp stamm_;
  std::string format_;
};

TEST(Bericht, EveryPageCarriesTitleInformationAndHeader) {
  Vorschau v;
  druckereinstellungtyp e;
  e.nullwerteAusblenden = true;
  stammdatentyp stamm;
  stamm.kopfText1 = "Verein";
  Bericht bericht(e, stamm);
  bericht.DruckeBericht(v.pp);
  const int seiten = v.pp.PageCount();
  ASSERT_GE(seiten, 2);

  const int lh = v.pp.LineHeight();
  const int links = v.pp.LeftEdge();
  // A third of the 185 mm printable width, used for the info line's right column.
  const int drittel = v.pp.PixelX(62);  // round(185 / 3)
  int konten = 0;
  for (int s = 1; s <= seiten; ++s) {
    const Seite& seite = v.pp.Pages()[s - 1];
    const Zeichenbefehl* titel = FindeText(seite, "Konten ¦ Rubriken");
    const Zeichenbefehl* info = FindeText(seite, "Beträge in EUR");
    ASSERT_TRUE(titel && info && FindeText(seite, "Alle Konten") && FindeText(seite, "Seite " + std::to_string(s)))
        << "page " << s;
    // Title one line below the body top, info line at three and captions at four line heights:
    // TitelZeile and InfoZeile take the lines in between.
    EXPECT_EQ(titel->y, v.pp.BodyTop() + lh);
    EXPECT_TRUE(titel->schrift.fett);
    EXPECT_EQ(info->y, v.pp.BodyTop() + 3 * lh);
    // "Beträge in EUR" is 14 characters of 10 pixels; its right end lies 12 pixels of padding
    // before the right edge of the third column.
    EXPECT_EQ(info->x + 140, links + 3 * drittel - 12);  // right-aligned with padding
    EXPECT_EQ(FindeText(seite, "Name")->y, v.pp.BodyTop() + 4 * lh);
    // The title's separator lines span the printable width.
    int trennlinien = 0;
    for (const Zeichenbefehl& b : seite.befehle)
      if (b.art == Zeichenbefehl::Art::Linie && b.breite == v.pp.PixelX(185)) ++trennlinien;
    EXPECT_EQ(trennlinien, 2);
    for (const Zeichenbefehl& b : seite.befehle) {
      if (b.text.rfind("Konto ", 0) != 0) continue;
      ++konten;
      EXPECT_FALSE(b.schrift.fett) << b.text;
    }
    // Every "0,00" was blanked, so none is drawn on any page.
    EXPECT_FALSE(FindeText(seite, "0,00"));
  }
  EXPECT_EQ(konten, 120);

  // A rebuild (after "Einrichten...") gives the same pages, not doubled header lines.
  const std::vector<Zeichenbefehl> erste = v.pp.Pages()[0].befehle;
  // The report applies its settings again before BeginDoc, so the header lines are replaced rather
  // than added to.
  bericht.DruckeBericht(v.pp);
  EXPECT_EQ(v.pp.PageCount(), seiten);
  EXPECT_EQ(v.pp.Pages()[0].befehle, erste);
}

}  // namespace
}  // namespace tessavo::druck
