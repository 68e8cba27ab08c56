// The printed journal and statement, read back cell by cell from the recorded pages.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

#include "core/bookings/f_buchungliste.h"
#include "core/bookings/filter.h"
#include "core/evaluations/abgleich.h"
#include "core/evaluations/blatt.h"
#include "core/evaluations/f_gvr.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "printing/abgleichdruck.h"
#include "printing/blattdruck.h"
#include "printing/filterdruck.h"
#include "printing/gvrdruck.h"
#include "printing/journaldruck.h"
#include "printing/kontoplandruck.h"
#include "printing/planlistendruck.h"
#include "printing/stammlistendruck.h"
#include "printing/vorlagendruck.h"
#include "support/buchbauer.h"
#include "support/druck.h"

namespace tessavo::druck {
namespace {

using test::FindeText;

// Three distinct colours for positive, negative and plain text, so each check can tell which one a
// text was drawn in.
constexpr Farbe kPositiv = 0xFF0000, kNegativ = 0x0000FF, kSchrift = 0x112233;

// The preview's page printer without a printer: A4 at 300 dpi.
struct Drucker {
  // Texts are measured with fixed widths, so column fits and wraps are the same on every run.
  test::FesterMesser messer{20};  // "W" twice as wide
  // The page printer measures through messer, which must therefore be declared first.
  TmyPagePrinter pp{messer};
  Drucker() {
    // A fixed clock keeps any date printed in header or footer stable.
    pp.SetUhr([] { return test::Zeitpunkt(2025, 6, 1); });
    BerichtsDruckerVorgaben(pp);
  }
};

// One printed row: its text cells, each put into the column its text starts in.
struct Zeile {
  // The row's position on the page in pixels; texts of one row share it.
  int y = 0;
  std::string zellen;  // joined by "|"
};

// The body rows of a page for columns of these widths (mm), top to bottom.
std::vector<Zeile> Zeilen(const TmyPagePrinter& pp, const Seite& seite, const std::vector<double>& breitenMm) {
  // Column edges in pixels from the printable area's left edge. Widths {40, 25} give edges 0,
  // PixelX(40) and PixelX(40) + PixelX(25).
  std::vector<int> kanten{0};
  for (double b : breitenMm) kanten.push_back(kanten.back() + pp.PixelX(b));
  std::map<int, std::vector<std::string>> nachY;
  for (const Zeichenbefehl& b : seite.befehle) {
    // Lines, and texts above or below the body such as page header and footer, are skipped.
    if (b.art != Zeichenbefehl::Art::Text || b.y < pp.BodyTop() || b.y >= pp.BodyTop() + pp.BodyHeight()) continue;
    // Rows are keyed by the exact y, so two texts belong to one row only when they share a
    // baseline.
    auto& zellen = nachY[b.y];
    zellen.resize(breitenMm.size());
    std::size_t s = 0;
    while (s + 1 < breitenMm.size() && kanten[s + 1] <= b.x - pp.LeftEdge()) ++s;
    // Several texts in one column are joined without a separator, e.g. "B-nr.   Belegnr.".
    zellen[s] += b.text;
  }
  std::vector<Zeile> zeilen;
  // std::map keeps the rows sorted by y, so they come out top to bottom.
  for (const auto& [y, zellen] : nachY) {
    Zeile z{y, {}};
    // Empty cells still get their separator, so the column count shows in the string, e.g.
    // "||Beträge in EUR".
    for (std::size_t i = 0; i < zellen.size(); ++i) z.zellen += (i ? "|" : "") + zellen[i];
    zeilen.push_back(z);
  }
  return zeilen;
}

// Index of the first row starting with the text, or -1; callers check it before indexing.
int ZeileMit(const std::vector<Zeile>& zeilen, const std::string& anfang) {
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    if (zeilen[i].zellen.starts_with(anfang)) return int(i);
  return -1;
}

// Total length of the horizontal lines with yVon <= y < yBis.
int LinienBreite(const Seite& seite, int yVon, int yBis) {
  int summe = 0;
  for (const Zeichenbefehl& b : seite.befehle)
    if (b.art == Zeichenbefehl::Art::Linie && b.breite > b.hoehe && b.y >= yVon && b.y < yBis) summe += b.breite;
  return summe;
}

// A page as readable lines, for comparisons that print what differs.
std::vector<std::string> Befehle(const Seite& seite) {
  std::vector<std::string> aus;
  // Each command becomes one line with kind, position, size, colour, boldness and text, so two
  // pages compare command by command.
  for (const Zeichenbefehl& b : seite.befehle) {
    std::ostringstream o;
    o << (b.art == Zeichenbefehl::Art::Text ? "T " : "L ") << b.x << ',' << b.y << ' ' << b.breite << 'x' << b.hoehe
      << ' ' << b.farbe << (b.schrift.fett ? " fett " : " ") << b.text;
    aus.push_back(o.str());
  }
  return aus;
}

// Builds dates in 2025 and dereferences the optional, so only valid day/month pairs may be passed.
double Tag(int t, int m) { return *DatumAusTMJ(t, m, 2025); }

// ---------------------------------------------------------------------------------------
// Journal

class Journal : public ::testing::Test {
 protected:
  // Income 119/100 at 19 % with cost centre, a transfer, a cancelled expense 23,80/20.
  void Aufbau(bool mwst, bool kstellen) {
    // NeuesBuch with the VAT flag decides whether the journal prints net and tax columns.
    NeuesBuch(buch, mwst);
    kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").daten.id;
    bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
    erloese = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
    std::int32_t vertrieb = 0;
    // vertrieb stays 0 when the book gets no cost centre.
    if (kstellen) vertrieb = bau.NeueKStelle().Name("Vertrieb").Abk("VT").daten.id;
    // Without VAT, the net amount equals the gross, so no tax is printed.
    bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kasse).Konto2(erloese).Brutto("119").Netto(mwst ? "100" : "119")
        .MwstSatz(19).Kstelle(vertrieb).Buchungstext("Verkauf").Belegnummer("R-1").Bemerkung("bar");
    bau.Buchung().Datum(Tag(11, 3)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag("500").Buchungstext("Umbuchung");
    bau.Buchung().Datum(Tag(12, 3)).Ausgabe().Konto1(bank).Konto2(miete).Brutto("23,80").Netto(mwst ? "20" : "23,80")
        .MwstSatz(19).Storniert().Buchungstext("Miete").Belegnummer("E-2");
  }
  // The journal's own settings entry, returned by reference so tests can change it before
  // printing.
  druckereinstellungtyp& Einstellung() { return DruckEinstellungAn(buch, kJournalDruckPosition); }
  void Drucken() {
    // The list is rebuilt at every print, because several tests replace the book's bookings or the
    // whole book first.
    liste.BaeumeAufbauen(Tag(1, 6), true);
    liste.Aufbauen();
    JournalDruck bericht(buch, liste, "Alle Konten", "Gesamter Zeitraum", "Alle Rubriken", kPositiv, kNegativ);
    bericht.DruckeBericht(d.pp);
    // The report's six column widths are copied after printing, because Tabelle reads the rows
    // back with them.
    breiten.assign(bericht.Spaltenbreiten(), bericht.Spaltenbreiten() + 6);
  }
  // The report's column widths, which the table rows are read back with.
  std::vector<double> Breiten() const { return breiten; }
  std::vector<Zeile> Tabelle(int seite = 0) const { return Zeilen(d.pp, d.pp.Pages()[std::size_t(seite)], Breiten()); }
  // The booking rows below the last caption row.
  std::vector<Zeile> Buchungszeilen(int seite = 0) const {
    std::vector<Zeile> t = Tabelle(seite);
    const int k = ZeileMit(t, "Belegnr.");
    // Bookings start after the last caption row. A third caption row exists with VAT ("St.-satz")
    // or cost centres alone ("Kostenstelle"); the boolean adds 1 for it. With VAT, bookings start
    // two rows below "Belegnr.".
    const int erste = k + 1 + (ZeileMit(t, "||St.-satz") > k || ZeileMit(t, "|||||Kostenstelle") > k);
    return {t.begin() + erste, t.end()};
  }

  Buch buch;
  test::BuchBauer bau{buch};
  // The list refers to buch, which is reassigned in place between cases, so the reference stays
  // valid.
  Buchungsliste liste{buch};
  Drucker d;
  std::vector<double> breiten;
  std::int32_t kasse = 0, bank = 0, erloese = 0, miete = 0;
};

// Caption rows per VAT and cost centre setting. VAT prints "Brutto", "Netto" and a tax row.
// Without VAT the amount is "Betrag", and the third row appears only for cost centres.
TEST_F(Journal, CaptionRowsFollowVatAndCostCentres) {
  struct Fall {
    bool mwst, kstellen;
    std::vector<std::string> kopf;
  };
  const Fall faelle[] = {
      {true, true,
       {"Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext", "Belegnr.|storn.||Netto|Rubrik/Konto2|Bemerkung",
        "||St.-satz|Steuer|Steuerkonto|Kostenstelle"}},
      {true, false,
       {"Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext", "Belegnr.|storn.||Netto|Rubrik/Konto2|Bemerkung",
        "||St.-satz|Steuer|Steuerkonto|"}},
      {false, true,
       {"Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext", "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung",
        "|||||Kostenstelle"}},
      {false, false,
       {"Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext", "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "mwst " << f.mwst << ", kstellen " << f.kstellen);
    // Every case gets an empty book before the fixture builds it again.
    buch = Buch{};
    Aufbau(f.mwst, f.kstellen);
    Drucken();
    const std::vector<Zeile> t = Tabelle();
    const int k = ZeileMit(t, "Buchungsnr.");
    ASSERT_GE(k, 0);
    std::vector<std::string> kopf;
    // Takes as many rows from the first caption row as the case expects.
    for (std::size_t i = std::size_t(k); i < k + f.kopf.size(); ++i) kopf.push_back(t[i].zellen);
    EXPECT_EQ(kopf, f.kopf);
    // The captions are bold, the row after them is the first booking.
    EXPECT_TRUE(FindeText(d.pp.Pages()[0], "Buchungsnr.")->schrift.fett);
    // The first booking follows directly, its number padded to four digits.
    EXPECT_TRUE(t[k + f.kopf.size()].zellen.starts_with("0001|E|10.03.2025|119,00|Kasse|Verkauf"));
  }
}

TEST_F(Journal, TitleAndInformationLinesHeadThePage) {
  Aufbau(true, true);
  Drucken();
  const Seite& seite = d.pp.Pages()[0];
  const Zeichenbefehl* titel = FindeText(seite, "Buchungsliste - Journal");
  ASSERT_TRUE(titel);
  EXPECT_TRUE(titel->schrift.fett);
  // The information lines are read in three equal columns, rounded to whole millimetres.
  const double drittel = std::round(d.pp.PrintableWidth() / 3);
  const std::vector<Zeile> info = Zeilen(d.pp, seite, {drittel, drittel, drittel});
  const int i = ZeileMit(info, "Alle Konten");
  ASSERT_GE(i, 0);
  // Accounts, period and rubrics each fill a third. The next row holds the currency in the last
  // third.
  EXPECT_EQ(info[i].zellen, "Alle Konten|Gesamter Zeitraum|Alle Rubriken");
  EXPECT_EQ(info[i + 1].zellen, "||Beträge in EUR");
  EXPECT_LT(titel->y, info[i].y);
}

// A filtered journal drops "- Journal" from its title. The middle third of the information line
// names the filter; the outer thirds stay empty.
TEST_F(Journal, SearchListNamesItsFilterUnderTheTitle) {
  Aufbau(false, false);
  liste.SetzeFesteAbfrage(FilterAbfrage(buch, Sucheintrag(buch)));
  JournalDruck bericht = JournalDruck::Gefiltert(buch, liste, "[Buchungen suchen]", kPositiv, kNegativ);
  bericht.DruckeBericht(d.pp);
  const Seite& seite = d.pp.Pages()[0];
  EXPECT_TRUE(FindeText(seite, "Buchungsliste"));
  EXPECT_FALSE(FindeText(seite, "Buchungsliste - Journal"));
  const double drittel = std::round(d.pp.PrintableWidth() / 3);
  const std::vector<Zeile> info = Zeilen(d.pp, seite, {drittel, drittel, drittel});
  const int i = ZeileMit(info, "|Daten gefiltert");
  ASSERT_GE(i, 0);
  EXPECT_EQ(info[i].zellen, "|Daten gefiltert: [Buchungen suchen]|");
  EXPECT_EQ(info[i + 1].zellen, "||Beträge in EUR");
}

// A booking takes up to three lines: number, kind, date, gross, account 1 and text; then receipt,
// cancel mark, net, account 2 and remark; then rate, tax, tax account and cost centre. The
// transfer has no third line. The cancelled expense shows "x" and negative amounts.
TEST_F(Journal, ThreeLinesPerBookingAndTheThirdOnlyWithContent) {
  Aufbau(true, true);
  Drucken();
  const std::vector<Zeile> z = Buchungszeilen();
  std::vector<std::string> zellen;
  for (const Zeile& r : z) zellen.push_back(r.zellen);
  EXPECT_EQ(zellen, (std::vector<std::string>{
                        "0001|E|10.03.2025|119,00|Kasse|Verkauf",
                        "R-1|||100,00|Erlöse|bar",
                        "||19,0%|19,00|Mehrwertsteuer|Vertrieb",
                        "0002|U|11.03.2025|500,00|Bank|Umbuchung",
                        "|||500,00|Kasse|",  // a transfer without cost centre has no third line
                        "0003|A|12.03.2025|-23,80|Bank|Miete",
                        "E-2|x||-20,00|Miete|",
                        "||19,0%|-3,80|Vorsteuer|",
                    }));
  // An empty separator line between two bookings, none inside one.
  const int lh = d.pp.LineHeight();
  // Offsets in line heights from the first booking. Trace: 0-2 income, 3 empty, 4-5 transfer, 6
  // empty, 7-9 expense. A missing third line takes no space, and one empty line separates
  // bookings.
  std::vector<int> abstand;
  for (const Zeile& r : z) abstand.push_back((r.y - z[0].y) / lh);
  EXPECT_EQ(abstand, (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9}));
}

// For the last booking, the third line is printed even when empty, and the closing rule lies under
// it. With separator lines the rule spans the whole table; without, there is none.
TEST_F(Journal, TheLastBookingClosesTheTable) {
  for (const bool trennlinien : {true, false}) {
    SCOPED_TRACE(trennlinien);
    buch = Buch{};
    Aufbau(true, false);
    // Only the transfer stays, so the last booking has no content for its third line.
    buch.buchungen.Clear();
    bau.Buchung().Datum(Tag(11, 3)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag("500").Buchungstext("Umbuchung");
    Einstellung().trennlinien = trennlinien;
    Drucken();
    const std::vector<Zeile> z = Buchungszeilen();
    ASSERT_EQ(z.size(), 2u);
    // The third line is printed though empty: the closing rule lies under it, not under line 2.
    const int lh = d.pp.LineHeight();
    const Seite& seite = d.pp.Pages()[0];
    int tabelle = 0;
    // The table's width in pixels, summed per column as the report draws it.
    for (double b : Breiten()) tabelle += d.pp.PixelX(b);
    EXPECT_EQ(LinienBreite(seite, z[0].y, z[1].y + lh), 0);
    EXPECT_EQ(LinienBreite(seite, z[1].y + lh, z[1].y + 2 * lh), trennlinien ? tabelle : 0);
    EXPECT_EQ(LinienBreite(seite, z[1].y + 2 * lh, z[1].y + 10 * lh), 0);
  }
}

// With coloured amounts, positive and negative amounts take their colours; without, every amount
// takes the font colour. Other texts, such as numbers, texts, tax account names and captions,
// always take the font colour.
TEST_F(Journal, AmountsInTheSignColours) {
  struct Fall {
    bool farbig;
    Farbe positiv, negativ;
  };
  for (const Fall& f : {Fall{true, kPositiv, kNegativ}, Fall{false, kSchrift, kSchrift}}) {
    SCOPED_TRACE(f.farbig);
    buch = Buch{};
    Aufbau(true, true);
    Einstellung().farbigerBetrag = f.farbig;
    Einstellung().schriftfarbe = kSchrift;
    Drucken();
    const Seite& seite = d.pp.Pages()[0];
    // FindeText returns the first match, so each checked text appears only once on the page.
    for (const char* betrag : {"119,00", "100,00", "19,00"}) EXPECT_EQ(FindeText(seite, betrag)->schrift.farbe, f.positiv);
    for (const char* betrag : {"-23,80", "-20,00", "-3,80"}) EXPECT_EQ(FindeText(seite, betrag)->schrift.farbe, f.negativ);
    for (const char* text : {"Verkauf", "Vorsteuer", "0003", "Brutto"})
      EXPECT_EQ(FindeText(seite, text)->schrift.farbe, kSchrift) << text;
  }
}

// Sixty bookings span at least three pages. Each page repeats the title and all three caption
// rows, with its bookings below them. The income rows carry the numbers 0001 to 0060 in order.
TEST_F(Journal, EveryPageStartsWithTitleAndCaptions) {
  Aufbau(true, true);
  buch.buchungen.Clear();
  // Days cycle 1..28 in April, so every date is valid.
  for (int i = 0; i < 60; ++i)
    bau.Buchung().Datum(Tag(1 + i % 28, 4)).Einnahme().Konto1(kasse).Konto2(erloese).Brutto("119").Netto("100")
        .MwstSatz(19).Buchungstext("Verkauf");
  Drucken();
  ASSERT_GE(d.pp.PageCount(), 3);
  std::vector<std::string> nummern;
  for (int s = 0; s < d.pp.PageCount(); ++s) {
    SCOPED_TRACE(s + 1);
    const std::vector<Zeile> t = Tabelle(s);
    const Zeichenbefehl* titel = FindeText(d.pp.Pages()[std::size_t(s)], "Buchungsliste - Journal");
    ASSERT_TRUE(titel);
    const int k = ZeileMit(t, "Buchungsnr.");
    ASSERT_GE(k, 0);
    EXPECT_EQ(t[k + 2].zellen, "||St.-satz|Steuer|Steuerkonto|Kostenstelle");
    EXPECT_LT(titel->y, t[k].y);
    for (const Zeile& r : Buchungszeilen(s)) {
      EXPECT_GT(r.y, t[k + 2].y);
      // The first four characters of an income row are its booking number.
      if (r.zellen.find("|E|") != std::string::npos) nummern.push_back(r.zellen.substr(0, 4));
    }
  }
  ASSERT_EQ(nummern.size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(nummern[std::size_t(i)], ZahlText(i + 1, 4));
}

// Long names wrap inside their column, an amount beyond the sample text prints whole, and every
// text starts inside its column and ends before the next one begins.
TEST_F(Journal, TextsStayInsideTheirColumnsWhole) {
  Aufbau(true, false);
  buch.buchungen.Clear();
  const std::string lang = "Kfz-Reparaturen und Wartung der Firmenfahrzeuge bei der Werkstatt Gruber in Leipzig-Connewitz";
  // An account name far longer than its column, so it must wrap.
  const std::int32_t kfz = bau.NeuesKonto(kArtAusgabe).Name(lang).daten.id;
  bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kasse).Konto2(erloese).Brutto("12345678901,23")
      .Netto("10374519244,73").MwstSatz(19).Buchungstext("Verkauf");
  bau.Buchung().Datum(Tag(11, 3)).Ausgabe().Konto1(bank).Konto2(kfz).Brutto("119").Netto("100").MwstSatz(19)
      .Buchungstext("Inspektion");
  Drucken();
  const Seite& seite = d.pp.Pages()[0];
  for (const char* betrag : {"12.345.678.901,23", "10.374.519.244,73", "1.971.159.656,50"})
    EXPECT_TRUE(FindeText(seite, betrag)) << betrag;

  // Absolute edges this time, from the printable area's left edge, since commands are checked by
  // their own x.
  std::vector<int> kanten{d.pp.LeftEdge()};
  for (double b : Breiten()) kanten.push_back(kanten.back() + d.pp.PixelX(b));
  const int p = d.pp.Padding();
  std::string name;
  // Starts at the caption row, so title and information lines are not checked against the table
  // columns.
  const int tabelle = FindeText(seite, "Buchungsnr.")->y;  // captions and bookings
  for (const Zeichenbefehl& b : seite.befehle) {
    if (b.art != Zeichenbefehl::Art::Text || b.y < tabelle || b.y >= d.pp.BodyTop() + d.pp.BodyHeight()) continue;
    std::size_t s = 0;
    while (s + 1 < Breiten().size() && kanten[s + 1] <= b.x) ++s;
    // Each text starts at least the padding after its column's left edge.
    EXPECT_GE(b.x, kanten[s] + p) << b.text;
    // Each text ends before the next column starts. The amount column also keeps its right
    // padding.
    EXPECT_LE(b.x + d.messer.Breite(b.schrift, b.text), kanten[s + 1] - (s == 3 ? p : 0)) << b.text;
    // Collects account 2's pieces below booking 0002's first line, which are the wrapped name and
    // then the tax account.
    if (s == 4 && b.y > FindeText(seite, "0002")->y) name += b.text;
  }
  // Joining the pieces without separators rebuilds the name, so the wraps lost no character,
  // spaces included.
  EXPECT_EQ(name.substr(0, lang.size()), lang);  // then the tax account of its third line
}

// A booking's lines are kept on one page: a booking that does not fit below the last one
// starts the next page.
TEST_F(Journal, ABookingIsNeverSplitAcrossPages) {
  Aufbau(true, true);
  buch.buchungen.Clear();
  // Ninety bookings, every third a two-line transfer, the rest three lines, so page breaks fall at
  // both kinds.
  for (int i = 0; i < 90; ++i) {
    const std::string beleg = "B-" + std::to_string(i + 1), betrag = std::to_string(1000 + i);
    const std::string cent = ZahlText(i + 1, 2);  // the VAT of the third line: "0,01", "0,02", ...
    if (i % 3 == 2)  // two lines
      bau.Buchung().Datum(Tag(1 + i % 28, 4)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag(betrag).Belegnummer(beleg);
    else  // three lines
      bau.Buchung().Datum(Tag(1 + i % 28, 4)).Einnahme().Konto1(kasse).Konto2(erloese).Brutto(betrag + "," + cent)
          .Netto(betrag).MwstSatz(19).Belegnummer(beleg);
  }
  Drucken();
  ASSERT_GE(d.pp.PageCount(), 3);
  // The 1-based page a text is first found on, or 0 when it is on no page.
  auto seiteVon = [&](const std::string& text) {
    for (int s = 0; s < d.pp.PageCount(); ++s)
      if (FindeText(d.pp.Pages()[std::size_t(s)], text)) return s + 1;
    return 0;
  };
  for (int i = 0; i < 90; ++i) {
    SCOPED_TRACE(i + 1);
    const int seite = seiteVon(ZahlText(i + 1, 4));
    EXPECT_GT(seite, 0);
    EXPECT_EQ(seiteVon("B-" + std::to_string(i + 1)), seite);
    if (i % 3 != 2) {
      // Only three-line bookings have a tax line. Gross 1000,01 against net 1000 gives tax "0,01"
      // on the number's page.
      EXPECT_EQ(seiteVon("0," + ZahlText(i + 1, 2)), seite);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Statement

class Statement : public ::testing::Test {
 protected:
  // VAT book: 119/100 on Erlöse, 23,80/20 on Fahrzeug, 10 on Benzin; Porto without bookings.
  void SetUp() override {
    // A VAT book with one money account. The expense accounts cover a VAT expense, a plain expense
    // and Porto with no bookings at all.
    NeuesBuch(buch, true);
    test::BuchBauer bau(buch);
    giro = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    const auto kfz = bau.NeuesKonto(kArtAusgabe).Name("Fahrzeug").daten.id;
    const auto benzin = bau.NeuesKonto(kArtAusgabe).Name("Benzin").daten.id;
    bau.NeuesKonto(kArtAusgabe).Name("Porto");
    bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(giro).Konto2(erl).Brutto("119").Netto("100").MwstSatz(19);
    bau.Buchung().Datum(Tag(12, 3)).Ausgabe().Konto1(giro).Konto2(kfz).Brutto("23,80").Netto("20").MwstSatz(19);
    bau.Buchung().Datum(Tag(12, 2)).Ausgabe().Konto1(giro).Konto2(benzin).Betrag("10");
  }
  // The statement's own settings entry, changed by reference before printing.
  druckereinstellungtyp& Einstellung() { return DruckEinstellungAn(buch, kGvrDruckPosition); }
  // Computes the table for all accounts over the whole period and hands the widths to the report.
  std::unique_ptr<GvrDruck> Bericht(int ansicht, std::vector<double> breiten) {
    return std::make_unique<GvrDruck>(buch, ansicht, GvrTabelleBerechnen(buch, ansicht, kAlleKonten, kGesamterZeitraum),
                                      "Alle Konten", "Gesamter Zeitraum", std::move(breiten), kPositiv, kNegativ);
  }
  // Prints and returns the first page; the fixture's printer keeps the pages.
  const Seite& Drucken(int ansicht, const std::vector<double>& breiten) {
    Bericht(ansicht, breiten)->DruckeBericht(d.pp);
    return d.pp.Pages()[0];
  }
  // Column widths per view: six for the accounts view, three for VAT, four for the rubric view.
  static std::vector<double> Breiten(int ansicht) {
    return ansicht == kGvrKonten ? std::vector<double>{40, 25, 25, 25, 25, 25} : ansicht == kGvrUmsatzsteuer
                                                                                    ? std::vector<double>{55, 40, 40}
                                                                                    : std::vector<double>{50, 30, 30, 30};
  }
  // The printable width rounded to millimetres, in pixels, as the title rules are checked against
  // it.
  int Zeilenbreite() const { return d.pp.PixelX(std::round(d.pp.PrintableWidth())); }

  Buch buch;
  Drucker d;
  std::int32_t giro = 0;
};

// Each view checks its title, information line, caption row and one data row. In the accounts
// view, Girokonto ends at 0,00 + 119,00 - 33,80 = 85,20.
TEST_F(Statement, TitleInformationCaptionsAndAmountsPerView) {
  struct Fall {
    int ansicht;
    const char* titel;
    const char* info;
    const char* kopf;
    const char* zeile;
  };
  const Fall faelle[] = {
      {kGvrRubriken, "Überschußrechnung", "|Gesamter Zeitraum|Beträge in EUR", "|Anteil|Einnahmen|Ausgaben",
       "Erlöse|84,0 %|100,00|"},
      {kGvrKonten, "Einnahmen-Ausgaben-Übersicht", "Alle Konten|Gesamter Zeitraum|Beträge in EUR",
       "Konto|Anfangsstand|Einnahmen|Ausgaben|Endstand|Saldo", "Girokonto|0,00|119,00|-33,80|85,20|85,20"},
      {kGvrUmsatzsteuer, "Umsatzsteuerauswertung (Zahllast)", "|Gesamter Zeitraum|Beträge in EUR",
       "|Umsatz (netto) in EUR|Steuer in EUR", "Umsatzsteuer Gesamt|100,00|19,00"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    const Seite& seite = Drucken(f.ansicht, Breiten(f.ansicht));
    const Zeichenbefehl* titel = FindeText(seite, f.titel);
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->schrift.fett);
    const double drittel = std::round(d.pp.PrintableWidth() / 3);
    const std::vector<Zeile> info = Zeilen(d.pp, seite, {drittel, drittel, drittel});
    const int i = ZeileMit(info, f.info);
    ASSERT_GE(i, 0);
    EXPECT_EQ(info[i].zellen, f.info);

    const std::vector<Zeile> t = Zeilen(d.pp, seite, Breiten(f.ansicht));
    const int k = ZeileMit(t, f.kopf);
    ASSERT_GE(k, 0);
    EXPECT_EQ(t[k].zellen, f.kopf);
    EXPECT_GT(t[k].y, info[i].y);
    // The row is found by its first 12 characters, so a difference in later cells shows as a
    // failed comparison, not a missing row.
    const int z = ZeileMit(t, std::string(f.zeile).substr(0, 12));
    // The data row must lie below the captions.
    ASSERT_GT(z, k);
    EXPECT_EQ(t[z].zellen, f.zeile);
  }
}

// The profit row is bold and its amount takes the positive colour. Ordinary rows are not bold, and
// the expense total -33,80 takes the negative colour.
TEST_F(Statement, ProfitIsBoldAndAmountsCarryTheirSignColour) {
  const Seite& seite = Drucken(kGvrRubriken, Breiten(kGvrRubriken));
  const std::vector<Zeile> t = Zeilen(d.pp, seite, Breiten(kGvrRubriken));
  EXPECT_EQ(t[ZeileMit(t, "Gewinn")].zellen, "Gewinn|||85,20");
  EXPECT_TRUE(FindeText(seite, "Gewinn")->schrift.fett);
  EXPECT_TRUE(FindeText(seite, "85,20")->schrift.fett);
  EXPECT_EQ(FindeText(seite, "85,20")->schrift.farbe, kPositiv);
  EXPECT_FALSE(FindeText(seite, "Betriebseinnahmen")->schrift.fett);
  EXPECT_EQ(FindeText(seite, "-33,80")->schrift.farbe, kNegativ);
}

// Porto has no bookings. With zero values hidden its amount cell is empty; otherwise it reads
// 0,00.
TEST_F(Statement, ZeroAmountsPrintEmptyWhenHidden) {
  for (const bool ausblenden : {false, true}) {
    SCOPED_TRACE(ausblenden);
    Einstellung().nullwerteAusblenden = ausblenden;
    const Seite& seite = Drucken(kGvrRubriken, Breiten(kGvrRubriken));
    const std::vector<Zeile> t = Zeilen(d.pp, seite, Breiten(kGvrRubriken));
    // The share is a text, not an amount: it stays.
    EXPECT_EQ(t[ZeileMit(t, "Porto")].zellen, ausblenden ? "Porto|0,0 %||" : "Porto|0,0 %||0,00");
  }
}

// Orientation comes from the statement's own entry only. Landscape there gives 272 mm of printable
// width; landscape in entry 0 leaves the statement portrait at 185 mm.
TEST_F(Statement, SettingsComeFromTheirOwnEntry) {
  struct Fall {
    int querEintrag;
    TPrinterOrientation ausrichtung;
    double breite;
  };
  for (const Fall& f : {Fall{kGvrDruckPosition, poLandscape, 297 - 25}, Fall{0, poPortrait, 210 - 25}}) {
    SCOPED_TRACE(f.querEintrag);
    // All entries go back to portrait, so only the case's entry is landscape.
    for (int i = 0; i < buch.druckEinstellungen.Count(); ++i) buch.druckEinstellungen[i].daten.ausrichtung = 0;
    DruckEinstellungAn(buch, f.querEintrag).ausrichtung = 1;
    const Seite& seite = Drucken(kGvrRubriken, Breiten(kGvrRubriken));
    EXPECT_EQ(d.pp.Orientation(), f.ausrichtung);
    EXPECT_NEAR(d.pp.PrintableWidth(), f.breite, 0.05);
    // The title's rules span the printable width.
    EXPECT_EQ(LinienBreite(seite, 0, FindeText(seite, "Überschußrechnung")->y + d.pp.LineHeight() * 2),
              2 * Zeilenbreite());
  }
}

// Printing the same report again after a change of settings must match a fresh report command for
// command, so no layout from the first print survives.
TEST_F(Statement, RebuildAfterNewSettingsEqualsAFreshPrint) {
  // Wider than portrait, narrower than landscape: scaled down only on the narrow page.
  const std::vector<double> breiten{80, 60, 60, 60};
  std::unique_ptr<GvrDruck> bericht = Bericht(kGvrRubriken, breiten);
  bericht->DruckeBericht(d.pp);
  // The first print ran in portrait.
  EXPECT_LE(d.pp.PrintableWidth(), 185.05);
  Einstellung().ausrichtung = 1;
  bericht->DruckeBericht(d.pp);
  const std::vector<Seite> neu = d.pp.Pages();

  Drucker frisch;
  Bericht(kGvrRubriken, breiten)->DruckeBericht(frisch.pp);
  ASSERT_EQ(neu.size(), frisch.pp.Pages().size());
  // The readable command lists show what differs when a page does not match.
  for (std::size_t s = 0; s < neu.size(); ++s) EXPECT_EQ(Befehle(neu[s]), Befehle(frisch.pp.Pages()[s])) << s;
  const std::vector<Zeile> t = Zeilen(frisch.pp, frisch.pp.Pages()[0], breiten);
  EXPECT_EQ(t[ZeileMit(t, "|Anteil")].zellen, "|Anteil|Einnahmen|Ausgaben");
}

// Amounts of ten million and more, in columns handed over far too narrow: every amount of the
// table prints whole, inside its column.
TEST_F(Statement, EveryAmountPrintsWholeInsideItsColumn) {
  test::BuchBauer bau(buch);
  // An income above 36 million makes amounts too long for narrow columns.
  const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Honorare").daten.id;
  bau.Buchung().Datum(Tag(14, 3)).Einnahme().Konto1(giro).Konto2(erl).Brutto("36530113,69").Netto("30697574,53")
      .MwstSatz(19);
  for (int ansicht : {kGvrRubriken, kGvrKonten, kGvrUmsatzsteuer}) {
    SCOPED_TRACE(GvrBerichtName(ansicht));
    // Every amount column is handed 12 mm, the name column 50.
    std::vector<double> schmal(Breiten(ansicht).size(), 12);
    schmal[0] = 50;
    std::unique_ptr<GvrDruck> bericht = Bericht(ansicht, schmal);
    bericht->DruckeBericht(d.pp);
    const std::vector<double>& breiten = bericht->Spaltenbreiten();
    // The report may widen the handed widths but never narrows them.
    for (std::size_t s = 0; s < breiten.size(); ++s) EXPECT_GE(breiten[s], schmal[s]) << s;  // never narrower

    std::vector<int> kanten{d.pp.LeftEdge()};
    for (double b : breiten) kanten.push_back(kanten.back() + d.pp.PixelX(b));
    const GvrTabelle tabelle = GvrTabelleBerechnen(buch, ansicht, kAlleKonten, kGesamterZeitraum);
    int betraege = 0;
    for (const GvrTabellenZeile& z : tabelle.zeilen) {
      // Column 0 holds names; only columns from 1 are checked.
      for (std::size_t s = 1; s < breiten.size(); ++s) {
        // GvrZelle gives the text the report prints for this cell; empty cells are skipped.
        const std::string text = GvrZelle(buch, z, s).text;
        if (text.empty()) continue;
        // Whole text, starting in its column and ending before its padding.
        bool gefunden = false;
        for (const Seite& seite : d.pp.Pages())
          for (const Zeichenbefehl& b : seite.befehle)
            gefunden = gefunden || (b.art == Zeichenbefehl::Art::Text && b.text == text && b.x >= kanten[s] &&
                                    b.x + d.messer.Breite(b.schrift, text) <= kanten[s + 1] - d.pp.Padding());
        EXPECT_TRUE(gefunden) << z.text << ", column " << s << ": " << text;
        ++betraege;
      }
    }
    // Guards against a loop that checked nothing.
    EXPECT_GT(betraege, 5);
  }
}

// Print settings come from the book file and may be damaged: every value still gives a
// finite document with the rows on it, never a hang or a crash.
TEST_F(Statement, DamagedSettingsStillGiveAFiniteDocument) {
  struct Fall {
    std::int32_t groesse, rand, exemplare;
  };
  // Font size, margins and copies with zero, negative, huge and oversized values.
  const Fall faelle[] = {{0, 10, 1}, {-12, -50, -3}, {400, 10, 0}, {2'000'000'000, 2'000'000'000, 1'000'000},
                         {10, 140, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.groesse);
    druckereinstellungtyp& e = Einstellung();
    e.schriftgroesse = f.groesse;
    e.randOben = e.randUnten = e.randLinks = e.randRechts = f.rand;
    e.exemplare = f.exemplare;
    // With no widths handed over, the report must choose its own.
    Bericht(kGvrKonten, {})->DruckeBericht(d.pp);
    EXPECT_GE(d.pp.PageCount(), 1);
    // Fewer than 100 pages means the layout ended.
    EXPECT_LT(d.pp.PageCount(), 100);
    // Zero or negative copies still give at least one copy.
    EXPECT_GE(d.pp.Copies(), 1);
  }
}

// ---------------------------------------------------------------------------------------
// Chart of accounts

// Income categories (one with a sub-category) beside the expense categories, then the money
// and the asset accounts with their bank data; the category heads repeat on every page.
TEST(AbgleichDruckTest, TitleKeyDateCaptionsAndRowsAsListed) {
  Buch buch;
  NeuesBuch(buch, false);
  buch.uhr = Uhr::Fest(Tag(15, 4));
  test::BuchBauer bau(buch);
  // Girokonto opens at 1000 and carries bank data and a reconciliation date; Kasse opens at -20.
  bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK").Anfangsstand(1000).KontoNr("4711").Blz("10020030")
      .Institut("Testbank").AbgleichDatum(Tag(1, 4));
  bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(-20);
  Kontoabgleich abgleich(buch);
  abgleich.ansicht.anzeige = kAnzeigeBestand;
  // Balances as of 31.03.2025.
  abgleich.StichtagSetzen("31.03.2025");
  Drucker d;
  AbgleichDruck bericht(buch, abgleich, kPositiv, kNegativ);
  bericht.DruckeBericht(d.pp);
  const Seite& seite = d.pp.Pages()[0];
  const Zeichenbefehl* titel = FindeText(seite, "Kontostände");
  ASSERT_TRUE(titel);
  EXPECT_TRUE(titel->schrift.fett);
  const double drittel = std::round(d.pp.PrintableWidth() / 3);
  const std::vector<Zeile> info = Zeilen(d.pp, seite, {drittel, drittel, drittel});
  EXPECT_GE(ZeileMit(info, "Bestandskonten|Stand vom 31.03.2025|Beträge in EUR"), 0);
  // "Name" takes what the measured columns leave.
  const std::vector<double>& b = bericht.Spaltenbreiten();
  // The widths add up to the printable width cut to whole millimetres, within 1 mm, because Name
  // takes the rest.
  EXPECT_NEAR(std::accumulate(b.begin(), b.end(), 0.0), std::floor(d.pp.PrintableWidth()), 1.0);
  const std::vector<Zeile> t = Zeilen(d.pp, seite, b);
  const int k = ZeileMit(t, "Abk.|Name");
  ASSERT_GE(k, 0);
  // Kasse's negative balance is padded with three spaces; the total is 1.000,00 - 20,00 = 980,00.
  const std::vector<std::string> erwartet = {"Abk.|Name|Kontostand|Abgleich am|Kontonr.|BLZ|Institut",
                                             "BANK|Girokonto|1.000,00|01.04.2025|4711|10020030|Testbank",
                                             "KASSE|Kasse|-20,00   |14.04.2025|||", "|Gesamt|980,00||||"};
  for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(t[std::size_t(k) + i].zellen, erwartet[i]);
}

TEST(KontoplanDruckTest, CategoriesSideBySideThenAccountSections) {
  Buch buch;
  NeuesBuch(buch, false);
  test::BuchBauer bau(buch);
  // Jugend sits under Beiträge and prints indented by four spaces.
  const std::int32_t beitraege = bau.NeuesKonto(kArtEinnahme).Name("Beiträge").Abk("BEI").daten.id;
  bau.NeuesKonto(kArtEinnahme).Name("Jugend").Abk("JUG").OberId(beitraege);
  bau.NeuesKonto(kArtEinnahme).Name("Spenden").Abk("SPE");
  for (const char* n : {"Miete", "Porto", "Material", "Reisen"}) bau.NeuesKonto(kArtAusgabe).Name(n).Abk(n);
  bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("KASSE");
  bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").Abk("BANK")
      .Blz("37050198").KontoNr("1234567").Institut("Sparkasse").Inhaber("Verein e.V.");
  bau.NeuesKonto(kArtAnlagekonto).Name("Depot").Abk("DEP");

  Kontoplan plan(buch);
  plan.Aufbauen();
  Drucker d;
  KontoplanDruck(buch, plan).DruckeBericht(d.pp);
  // The short chart fits on one page.
  ASSERT_EQ(d.pp.PageCount(), 1);
  const double w = std::round(d.pp.PrintableWidth());
  // Two category blocks of breit mm each, plus 15 mm short names and a 5 mm gap. For a width of
  // 185 mm this gives breit = 75.
  const double breit = std::floor((w - 35) / 2);
  const std::vector<Zeile> rubriken = Zeilen(d.pp, d.pp.Pages()[0], {breit, 15, 5, breit, 15});
  const int kopf = ZeileMit(rubriken, "Einnahmen");
  ASSERT_GE(kopf, 0);
  // Income and expense categories are paired row by row; the shorter side stays blank.
  const std::vector<std::string> erwartet = {"Einnahmen|||Ausgaben|", "Name|Abk.||Name|Abk.",
                                             "Beiträge|BEI||Miete|Miete", "    Jugend|JUG||Porto|Porto",
                                             "Spenden|SPE||Material|Material", "|||Reisen|Reisen"};
  for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(rubriken[std::size_t(kopf) + i].zellen, erwartet[i]);

  const std::vector<Zeile> konten =
      Zeilen(d.pp, d.pp.Pages()[0], {std::floor(w * 2 / 5), std::floor(w / 5), std::floor(w * 2 / 5)});
  const int best = ZeileMit(konten, "Bestandskonten");
  ASSERT_GE(best, 0);
  // Each account takes two rows: short name, BLZ and institute; then name, account number and
  // holder.
  const std::vector<std::string> bestand = {"Bestandskonten||", "Abk.|BLZ|Institut", "Name|Kontonr.|Inhaber",
                                            "KASSE||", "Kasse||", "BANK|37050198|Sparkasse",
                                            "Girokonto|1234567|Verein e.V.", "Sparkonten||"};
  for (std::size_t i = 0; i < bestand.size(); ++i) EXPECT_EQ(konten[std::size_t(best) + i].zellen, bestand[i]);
  EXPECT_EQ(konten[std::size_t(ZeileMit(konten, "DEP"))].zellen, "DEP||");

  // A long chart: every page of the category part starts with the two heads.
  for (int i = 0; i < 150; ++i) bau.NeuesKonto(kArtAusgabe).Name("Ausgabe " + std::to_string(i));
  plan.Aufbauen();
  KontoplanDruck(buch, plan).DruckeBericht(d.pp);
  ASSERT_GE(d.pp.PageCount(), 3);
  for (int seite = 0; seite < 2; ++seite) {
    const std::vector<Zeile> z = Zeilen(d.pp, d.pp.Pages()[std::size_t(seite)], {breit, 15, 5, breit, 15});
    ASSERT_NE(FindeText(d.pp.Pages()[std::size_t(seite)], "Konten und Rubriken"), nullptr) << seite;
    const int k = ZeileMit(z, "Einnahmen");
    ASSERT_GE(k, 0) << seite;
    EXPECT_EQ(z[std::size_t(k) + 1].zellen, "Name|Abk.||Name|Abk.") << seite;
  }
}

// Cost centres and text modules: two columns in the list's order, or the list's empty text.
TEST(StammlistenDruckTest, TwoColumnsInListOrderOrTheEmptyText) {
  Buch buch;
  NeuesBuch(buch, false);
  test::BuchBauer bau(buch);
  bau.NeueKStelle().Name("Jugend").Abk("JUG");
  // A "|" in a name is printed as "¦", which also keeps the row strings here unambiguous.
  bau.NeueKStelle().Name("Senioren|Alt").Abk("SEN");
  // With no text modules, the list prints its empty text in the first column.
  buch.textbausteine.Clear();
  const struct {
    Stammart art;
    const char* titel;
    std::vector<std::string> zeilen;
  } faelle[] = {
      {Stammart::KStellen, "Kostenstellen", {"Name|Abk.", "Jugend|JUG", "Senioren¦Alt|SEN"}},
      {Stammart::Textbausteine, "Textbausteine", {"Text|Abk.", "Keine Textbausteine vorhanden|"}},
  };
  for (const auto& f : faelle) {
    Drucker d;
    StammlistenDruck(buch, f.art).DruckeBericht(d.pp);
    ASSERT_EQ(d.pp.PageCount(), 1);
    const Seite& seite = d.pp.Pages()[0];
    const Zeichenbefehl* titel = FindeText(seite, f.titel);
    ASSERT_TRUE(titel) << f.titel;
    EXPECT_TRUE(titel->schrift.fett);
    const double w = std::round(d.pp.PrintableWidth());
    const std::vector<Zeile> z = Zeilen(d.pp, seite, {w - 20, 20});
    const int kopf = ZeileMit(z, f.zeilen[0]);
    ASSERT_GE(kopf, 0) << f.titel;
    EXPECT_TRUE(FindeText(seite, "Abk.")->schrift.fett);
    // Nothing follows the last listed row.
    ASSERT_EQ(z.size(), std::size_t(kopf) + f.zeilen.size()) << f.titel;
    for (std::size_t i = 0; i < f.zeilen.size(); ++i) EXPECT_EQ(z[std::size_t(kopf) + i].zellen, f.zeilen[i]);
    // The captions stand three lines below the title; captions and rule take two.
    const int zeile = (z[std::size_t(kopf) + 1].y - z[std::size_t(kopf)].y) / 2;
    EXPECT_EQ(z[std::size_t(kopf)].y - titel->y, 3 * zeile);
  }
}

TEST(FilterDruckTest, TwoLinesPerFilterInSixColumnsWithAnEmptyRowBetween) {
  Buch buch;
  NeuesBuch(buch, false);
  buch.stammdaten.waehrung = "EUR";
  // A free period, an upper amount and number and receipt ranges. The text holds "|", printed as
  // "¦".
  buchungstyp f = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten;
  f.name = "Miete";
  f.nutzung = kZeitraumFrei;
  f.datum = Tag(1, 1);
  f.endeDatum = Tag(31, 3);
  f.bisBetrag = "500,00";
  f.kontenArt = kKontenFrei;
  f.rubrikenArt = -kRubrikenAusgaben;
  f.vonNummer = 12;
  f.bisNummer = 40;
  f.belegnummer = "ER-1";
  f.bisBeleg = "ER-9";
  f.buchungstext = "Miete|*";
  f.bemerkung = "*Mai*";
  ASSERT_TRUE(FilterAnhaengen(buch, f));
  buchungstyp g = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten;
  g.name = "Alles";
  // An untouched filter prints the whole period, the full amount range and all accounts and
  // rubrics.
  ASSERT_TRUE(FilterAnhaengen(buch, g));

  Drucker d;
  FilterDruck bericht(buch);
  bericht.DruckeBericht(d.pp);
  ASSERT_EQ(d.pp.PageCount(), 1);
  const Seite& seite = d.pp.Pages()[0];
  ASSERT_NE(FindeText(seite, "Filter"), nullptr);
  ASSERT_NE(FindeText(seite, "Beträge in EUR"), nullptr);
  const double* b = bericht.Spaltenbreiten();
  // The last two columns are equal in width.
  EXPECT_DOUBLE_EQ(b[4], b[5]);
  const std::vector<Zeile> z = Zeilen(d.pp, seite, {b[0], b[1], b[2], b[3], b[4], b[5]});
  const int kopf = ZeileMit(z, "Name|");
  ASSERT_GE(kopf, 0);
  const std::vector<std::string> erwartet = {
      "Name|Zeitraum|Betrag von|Kontenart|Buchungsnr.|Buchungstext",
      "||Betrag bis|Rubrikart|Belegnr.|Bemerkung",
      "Miete|01.01.2025-31.03.2025|-999999999,99|Freie Wahl|12-40|Miete¦*",
      "||500,00|Ausgaben|ER-1-ER-9|*Mai*",
      "Alles|GesamterZeitraum|-999999999,99|Alle Konten||",
      "||999999999,99|Alle Rubriken||",
  };
  ASSERT_GE(z.size(), std::size_t(kopf) + erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(z[std::size_t(kopf) + i].zellen, erwartet[i]) << i;
  // The empty row between the two filters: the third filter line lies lower than a plain step.
  const int schritt = z[std::size_t(kopf) + 3].y - z[std::size_t(kopf) + 2].y;
  EXPECT_GT(z[std::size_t(kopf) + 4].y - z[std::size_t(kopf) + 3].y, schritt);
}

// ---------------------------------------------------------------------------------------
// Plan lists

TEST(Planlisten, RecurringBookingsPrintNameDueDateAndIntervalInThreeLines) {
  Buch buch;
  NeuesBuch(buch, true);
  test::BuchBauer bau(buch);
  const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
  const auto erloese = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
  bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Name("Wartung").Datum(Tag(15, 3)).Einnahme().Konto1(bank)
      .Konto2(erloese).Brutto("119").Netto("100").MwstSatz(19).Buchungstext("Vertrag");
  // Cycle 2 is printed as "vierteljährlich".
  buch.rgmBuchungen.Aendern(0, [](buchungstyp& r) { r.zyklus = 2; });
  Planliste liste(buch, RgmSpalten());
  // Two list entries for one recurring booking: one due on 16.06.2025, one with no due date.
  liste.Setzen({{BuchungsSammlung::RgmBuchungen, 0, 11001, Tag(16, 6), 0, "11001"},
                {BuchungsSammlung::RgmBuchungen, 0, 11001, 0, 3, "11001"}});
  Drucker d;
  PlanlistenDruck bericht(buch, RgmDruckAufbau(buch, liste), kPositiv, kNegativ);
  bericht.DruckeBericht(d.pp);
  const Seite& seite = d.pp.Pages()[0];
  ASSERT_TRUE(FindeText(seite, "Regelmäßige Buchungen"));
  const std::vector<Zeile> t = Zeilen(d.pp, seite, {bericht.Spaltenbreiten(), bericht.Spaltenbreiten() + 6});
  const int k = ZeileMit(t, "Name|");
  ASSERT_GE(k, 0);
  std::vector<std::string> zellen;
  for (std::size_t i = std::size_t(k); i < t.size(); ++i) zellen.push_back(t[i].zellen);
  // The print follows the list as it stands after Setzen, which puts the "abgelaufen" entry first.
  // Each entry takes three lines.
  EXPECT_EQ(zellen, (std::vector<std::string>{
                        "Name|Art|fällig|Brutto|Konto1|Buchungstext",
                        "erstmals fällig||Zyklus|Netto|Rubrik/Konto2|Bemerkung",
                        "||St.-satz|Steuer|Steuerkonto|",
                        "Wartung|E|abgelaufen|119,00|Bank|Vertrag",  // the list's order
                        "15.03.2025||vierteljährlich|100,00|Erlöse|",
                        "||19,0%|19,00|Mehrwertsteuer|",
                        "Wartung|E|16.06.2025|119,00|Bank|Vertrag",
                        "15.03.2025||vierteljährlich|100,00|Erlöse|",
                        "||19,0%|19,00|Mehrwertsteuer|",
                    }));
}

TEST(Planlisten, ImportProposalsPrintStatusReceiptAndTaxWithoutRateInTheListsOrder) {
  Buch buch;
  NeuesBuch(buch, true);
  test::BuchBauer bau(buch);
  const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
  const auto kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").daten.id;
  const auto erloese = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
  bau.Buchung().Nummer(20001).Datum(Tag(15, 3)).Einnahme().Konto1(bank).Konto2(erloese).Brutto("119").Netto("100")
      .MwstSatz(19).Buchungstext("Eins").Belegnummer("AR-1");
  bau.Buchung().Nummer(20002).Datum(Tag(16, 3)).Umbuchung().Konto1(bank).Konto2(kasse).Betrag("5")
      .Buchungstext("Zwei");
  // The order puts the second booking first, and the print follows it.
  const std::vector<int> reihe = {1, 0};  // sorted the other way round in the list
  Drucker d;
  PlanlistenDruck bericht(buch, ImportDruckAufbau(buch, buch.buchungen, reihe), kPositiv, kNegativ);
  bericht.DruckeBericht(d.pp);
  const Seite& seite = d.pp.Pages()[0];
  ASSERT_TRUE(FindeText(seite, "Importierte Buchungen"));
  const std::vector<Zeile> t = Zeilen(d.pp, seite, {bericht.Spaltenbreiten(), bericht.Spaltenbreiten() + 6});
  const int k = ZeileMit(t, "Name|");
  ASSERT_GE(k, 0);
  std::vector<std::string> zellen;
  for (std::size_t i = std::size_t(k); i < t.size(); ++i) zellen.push_back(t[i].zellen);
  EXPECT_EQ(zellen, (std::vector<std::string>{
                        "Name|Art|fällig|Brutto|Konto1|Buchungstext",
                        "Belegnr.|||Netto|Rubrik/Konto2|Bemerkung",
                        "|||Steuer|Steuerkonto|",
                        "Neu|U|16.03.2025|5,00|Bank|Zwei",
                        "|||5,00|Kasse|",
                        "Neu|E|15.03.2025|119,00|Bank|Eins",
                        "AR-1|||100,00|Erlöse|",
                        "|||19,00|Mehrwertsteuer|",
                    }));
}

// ---------------------------------------------------------------------------------------
// Templates

TEST(VorlagenDruckTest, ThreeLinesPerTemplateTheThirdOnlyForACostCentreOrTheLast) {
  Buch buch;
  NeuesBuch(buch, false);
  // A sign of -1 makes an expense of 50 print as -50,00.
  buch.stammdaten.ausgabenVorzeichen = -1;
  test::BuchBauer bau(buch);
  const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
  const auto kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").daten.id;
  const auto erloese = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
  const auto miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
  const auto vt = bau.NeueKStelle().Name("Vertrieb").Abk("VT").daten.id;
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Name("Miete").Ausgabe().Konto1(bank).Konto2(miete)
      .Betrag("50").Buchungstext("Miete Büro").Bemerkung("monatlich").Kstelle(vt);
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10002).Name("Spende").Einnahme().Konto1(kasse).Konto2(erloese)
      .Betrag("100");
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10003).Name("Bargeld").Umbuchung().Konto1(bank).Konto2(kasse)
      .Betrag("200");
  DruckEinstellungAn(buch, kVorlagenDruckPosition).farbigerBetrag = true;

  Drucker d;
  VorlagenDruck bericht(buch, kPositiv, kNegativ);
  bericht.DruckeBericht(d.pp);
  const Seite& seite = d.pp.Pages()[0];
  ASSERT_TRUE(FindeText(seite, "Vorlagen"));
  ASSERT_TRUE(FindeText(seite, "Beträge in EUR"));
  const std::vector<Zeile> t = Zeilen(d.pp, seite, {bericht.Spaltenbreiten(), bericht.Spaltenbreiten() + 5});
  const int k = ZeileMit(t, "Name|");
  ASSERT_GE(k, 0);
  std::vector<std::string> zellen;
  for (std::size_t i = std::size_t(k); i < t.size(); ++i) zellen.push_back(t[i].zellen);
  // Only the template with a cost centre prints a third line.
  EXPECT_EQ(zellen, (std::vector<std::string>{
                        "Name|Art|Betrag|Konto1|Buchungstext",
                        "|||Rubrik/Konto2|Bemerkung",
                        "||||Kostenstelle",
                        "Miete|A|-50,00|Bank|Miete Büro",
                        "|||Miete|monatlich",
                        "||||Vertrieb",
                        "Spende|E|100,00|Kasse|",
                        "|||Erlöse|",
                        "Bargeld|U|200,00|Bank|",
                        "|||Kasse|",
                    }));
  // With coloured amounts, the negative and positive amounts take their colours.
  EXPECT_EQ(FindeText(seite, "-50,00")->farbe, kNegativ);
  EXPECT_EQ(FindeText(seite, "100,00")->farbe, kPositiv);
  EXPECT_NEAR(bericht.Spaltenbreiten()[3], bericht.Spaltenbreiten()[4], 0.5) << "the text columns share the rest";
}

// ---------------------------------------------------------------------------------------
// Booking sheets

// A book with VAT: an income 119/100 and an expense 23,80/20 on the giro account, a transfer
// to the cash box; the clock in June 2025.
class Blatt : public ::testing::Test {
 protected:
  Blatt() {
    NeuesBuch(buch, true);
    // A fixed clock in June 2025; periods and the sheets' dates depend on it.
    buch.uhr = Uhr::Fest(Tag(1, 6));
    // Girokonto opens at 1000; all three bookings touch it.
    giro = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto").KontoNr("4711").Blz("10020030").Institut("Testbank")
               .Anfangsstand(1000).daten.id;
    kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    const auto miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
    bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(giro).Konto2(erl).Brutto("119").Netto("100").MwstSatz(19)
        .Buchungstext("Verkauf");
    bau.Buchung().Datum(Tag(12, 3)).Ausgabe().Konto1(giro).Konto2(miete).Brutto("23,80").Netto("20").MwstSatz(19)
        .Buchungstext("Miete");
    bau.Buchung().Datum(Tag(14, 3)).Umbuchung().Konto1(giro).Konto2(kasse).Betrag("50").Buchungstext("bar");
    // The periods up to 01.06.2025 that every sheet is computed from.
    perioden = PeriodenAufbauen(buch, Tag(1, 6), false);
  }
  // Every text at 60 pixels, text 4 at 0 (a column the user closed).
  static std::array<int, 11> Breiten() {
    std::array<int, 11> b;
    b.fill(60);
    b[4] = 0;
    return b;
  }
  // Computes the sheet, prints it, and keeps result and report for checks against both.
  const Seite& Drucken(BlattArt art, const BlattAuswahl& a) {
    ergebnis = BlattBerechnen(buch, art, a, perioden);
    bericht = std::make_unique<BlattDruck>(buch, art, a, ergebnis, Breiten(), kPositiv, kNegativ);
    bericht->DruckeBericht(d.pp);
    return d.pp.Pages()[0];
  }
  // Reads the table back with the report's own column widths.
  std::vector<Zeile> Tabelle() const { return Zeilen(d.pp, d.pp.Pages()[0], bericht->Spaltenbreiten()); }

  Buch buch;
  test::BuchBauer bau{buch};
  PeriodenListe perioden;
  BlattErgebnis ergebnis;
  std::unique_ptr<BlattDruck> bericht;
  Drucker d;
  std::int32_t giro = 0, kasse = 0;
};

// Each sheet kind has its own settings entry (16 to 19). Landscape in entry 17 widens only the
// account sheet, to about 272 mm; the overview stays near 185 mm.
TEST_F(Blatt, EachSheetPrintsWithItsOwnSettingsEntry) {
  EXPECT_EQ(BlattDruckPosition(BlattArt::Uebersicht), 16);
  EXPECT_EQ(BlattDruckPosition(BlattArt::Konto), 17);
  EXPECT_EQ(BlattDruckPosition(BlattArt::Rubrik), 18);
  EXPECT_EQ(BlattDruckPosition(BlattArt::KStelle), 19);
  // Landscape only in the account sheet's entry: only its print gets the wider page.
  DruckEinstellungAn(buch, 17).ausrichtung = 1;
  BlattAuswahl a;
  a.konto = giro;
  Drucken(BlattArt::Konto, a);
  EXPECT_NEAR(d.pp.PrintableWidth(), 297 - 25, 1);
  Drucken(BlattArt::Uebersicht, BlattAuswahl{});
  EXPECT_NEAR(d.pp.PrintableWidth(), 210 - 25, 1);
}

// The account block reads 1000,00 + 119,00 - 23,80 - 50,00 = 1045,20, with a balance of 45,20.
TEST_F(Blatt, AccountSheetPrintsItsBlockTheListedColumnsRowKindsAndFooter) {
  DruckEinstellungAn(buch, 17).farbigerBetrag = true;
  DruckEinstellungAn(buch, 17).trennlinien = true;
  BlattAuswahl a;
  a.konto = giro;
  const Seite& seite = Drucken(BlattArt::Konto, a);
  ASSERT_TRUE(FindeText(seite, "Kontenblatt - Girokonto"));
  const double p = std::floor(d.pp.PrintableWidth());
  const std::vector<Zeile> block =
      Zeilen(d.pp, seite, {std::floor(p * 0.15), std::floor(p * 0.35), std::floor(p * 0.25), std::floor(p * 0.25)});
  for (const char* z : {"Konto|Girokonto|Stand alt (01.03.2025)|1000,00 EUR", "Kontonr|4711|Saldo|45,20 EUR",
                        "BLZ|10020030||", "Institut|Testbank|Stand neu (30.06.2025)|1045,20 EUR"})
    EXPECT_GE(ZeileMit(block, z), 0) << z;

  // The grouping's order without the sheet's own text 6 and the closed text 4.
  EXPECT_EQ(bericht->Texte(), (std::vector<int>{0, 1, 2, 5, 3, 7, 8, 9, 10}));
  const std::vector<Zeile> t = Tabelle();
  const int k = ZeileMit(t, "B-nr.   Belegnr.|Datum|sto.|Rubrik/Gegenkonto|Brutto in EUR");
  ASSERT_GE(k, 0);
  EXPECT_EQ(t[std::size_t(k)].zellen,
            "B-nr.   Belegnr.|Datum|sto.|Rubrik/Gegenkonto|Brutto in EUR|Netto in EUR|Steuer in EUR|St.-satz|"
            "Kostenstelle");
  std::vector<std::string> zeilen;
  for (std::size_t i = std::size_t(k) + 1; i < t.size(); ++i) zeilen.push_back(t[i].zellen);
  // Every income and expense row the sheet computed appears on the page with its cells in printed
  // order.
  for (const TGridDaten& z : ergebnis.zeilen)
    if (z.zeilenArt == kZeileEinnahme || z.zeilenArt == kZeileAusgabe) {
      const std::string erwartet = z.spalten[0] + "|" + z.spalten[1] + "|" + z.spalten[2] + "|" + z.spalten[5] + "|" +
                                   z.spalten[3] + "|" + z.spalten[7] + "|" + z.spalten[8] + "|" + z.spalten[9] + "|" +
                                   z.spalten[10];
      EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), erwartet), zeilen.end()) << erwartet;
    }

  // Headings bold and blue, amounts in their sign's colour, totals bold with lines.
  const Zeichenbefehl* einnahmen = FindeText(seite, "Einnahmen");
  ASSERT_TRUE(einnahmen);
  EXPECT_TRUE(einnahmen->schrift.fett);
  EXPECT_EQ(einnahmen->schrift.farbe, 0xFF0000);
  EXPECT_EQ(FindeText(seite, "119,00")->schrift.farbe, kPositiv);
  EXPECT_FALSE(FindeText(seite, "119,00")->schrift.fett);
  EXPECT_EQ(FindeText(seite, "-23,80")->schrift.farbe, kNegativ);
  const int saldo = ZeileMit(t, "Saldo Gesamt");
  ASSERT_GT(saldo, k);
  EXPECT_TRUE(FindeText(seite, "Saldo Gesamt")->schrift.fett);
  // A rule lies between the row above the total and the total row.
  EXPECT_GT(LinienBreite(seite, t[std::size_t(saldo) - 1].y + 1, t[std::size_t(saldo)].y + 1), 0);

  // The footer: opening balance, income, expense, balance and closing balance.
  const std::vector<Zeile> fuss = Zeilen(d.pp, seite, {40, 40, 40, 40, 40});
  // The footer counts the transfer as an expense: -23,80 - 50,00 = -73,80 and 1.000,00 + 45,20 =
  // 1.045,20.
  const int f = ZeileMit(fuss, "Anfangsstand|");
  ASSERT_GT(f, 0);
  EXPECT_EQ(fuss[std::size_t(f)].zellen, "Anfangsstand|Einnahmen|Ausgaben|Saldo|Endstand");
  EXPECT_EQ(fuss[std::size_t(f) + 1].zellen, "1.000,00|119,00|-73,80|45,20|1.045,20");
}

// The overview's "gesamt" line counts the transfer on both sides: 119 + 50 = 169,00 and -23,80 -
// 50 = -73,80. The "real" line leaves it out. Both give 95,20.
TEST_F(Blatt, OverviewPrintsSelectionPeriodCurrencyAndTheGesamtAndRealLines) {
  BlattAuswahl a;
  a.real = true;
  const Seite& seite = Drucken(BlattArt::Uebersicht, a);
  ASSERT_TRUE(FindeText(seite, "Buchungsübersicht"));
  const double drittel = std::round(d.pp.PrintableWidth() / 3);
  const std::vector<Zeile> info = Zeilen(d.pp, seite, {drittel, drittel, drittel});
  const int i = ZeileMit(info, "Alle Konten|Gesamter Zeitraum|Alle Rubriken");
  ASSERT_GE(i, 0);
  EXPECT_EQ(info[std::size_t(i) + 1].zellen, "||Beträge in EUR");
  EXPECT_EQ(bericht->Texte(), (std::vector<int>{0, 1, 2, 6, 5, 3, 7, 8, 9, 10}));

  const std::vector<Zeile> fuss = Zeilen(d.pp, seite, {40, 40, 40, 40});
  const int f = ZeileMit(fuss, "|Einnahmen|Ausgaben|");
  ASSERT_GT(f, 0);
  EXPECT_EQ(fuss[std::size_t(f)].zellen, "|Einnahmen|Ausgaben|Saldo (Gewinn)");
  EXPECT_EQ(fuss[std::size_t(f) + 1].zellen, "gesamt|169,00|-73,80|95,20");
  EXPECT_EQ(fuss[std::size_t(f) + 2].zellen, "real|119,00|-23,80|95,20");
}

// Without VAT the tax texts 7 to 10 drop out, while text 4 stays because no width here is 0.
// Widths of 400 pixels each are scaled to fit the page.
TEST_F(Blatt, WithoutVatTheTaxColumnsStayOffThePageAndWideListsFitIt) {
  buch.stammdaten.mwstAktiv = false;
  std::array<int, 11> breit;
  breit.fill(400);
  BlattAuswahl a;
  ergebnis = BlattBerechnen(buch, BlattArt::KStelle, a, perioden);
  BlattDruck druck(buch, BlattArt::KStelle, a, ergebnis, breit, kPositiv, kNegativ);
  druck.DruckeBericht(d.pp);
  EXPECT_EQ(druck.Texte(), (std::vector<int>{0, 1, 2, 6, 5, 4, 3}));
  const std::vector<double>& b = druck.Spaltenbreiten();
  EXPECT_LE(std::accumulate(b.begin(), b.end(), 0.0), std::floor(d.pp.PrintableWidth()));
  // The amount column keeps room for its caption.
  EXPECT_GE(b.back(), std::ceil(d.pp.TextWidth("Betrag in EUR")));
  // A sheet with no cost centre chosen prints "Ohne Kostenstelle" in its title.
  ASSERT_TRUE(FindeText(d.pp.Pages()[0], "Kostenstellenblatt - Ohne Kostenstelle"));
}

}  // namespace
}  // namespace tessavo::druck
