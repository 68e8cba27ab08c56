// Tables printed in blocks of value columns, the bar chart drawn into the page, and the reports
// that use them (category cross-tabs, balance development, forecast), read back from the
// recorded pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/evaluations/rubrikuebersicht.h"
#include "core/forecast/entwicklung.h"
#include "core/forecast/prognose.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "printing/balkendiagramm.h"
#include "printing/blocktabelle.h"
#include "printing/entwicklungdruck.h"
#include "printing/rubrikdruck.h"
#include "support/buchbauer.h"
#include "support/druck.h"

namespace tessavo::druck {
namespace {

using test::FindeText;

constexpr Farbe kPositiv = 0xFF0000, kNegativ = 0x0000FF, kLinie = 0x112233;

// The preview's page printer without a printer: A4 at 300 dpi, millimetres.
struct Drucker {
  test::FesterMesser messer;
  TmyPagePrinter pp{messer};
  Drucker() {
    pp.SetUhr([] { return test::Zeitpunkt(2025, 6, 1); });
    BerichtsDruckerVorgaben(pp);
  }
};

// Every text of the document in reading order: page, line, left to right.
struct Text {
  int seite, y, x;
  std::string text;
  bool fett;
  Farbe farbe;
  auto operator<=>(const Text&) const = default;
};
std::vector<Text> Lesen(const TmyPagePrinter& pp) {
  std::vector<Text> texte;
  for (std::size_t s = 0; s < pp.Pages().size(); ++s)
    for (const Zeichenbefehl& b : pp.Pages()[s].befehle)
      if (b.art == Zeichenbefehl::Art::Text) texte.push_back({int(s), b.y, b.x, b.text, b.schrift.fett, b.farbe});
  std::sort(texte.begin(), texte.end());
  return texte;
}

std::vector<std::string> Nur(const std::vector<Text>& texte, const std::set<std::string>& welche) {
  std::vector<std::string> aus;
  for (const Text& t : texte)
    if (welche.count(t.text)) aus.push_back(t.text);
  return aus;
}

const Text* Finde(const std::vector<Text>& texte, const std::string& text) {
  for (const Text& t : texte)
    if (t.text == text) return &t;
  return nullptr;
}

// Two accounts and a total over `spalten` value columns; cell texts "r.c" are unique.
BlockTabelle Tabelle(int spalten, const std::string& name = "Kasse") {
  BlockTabelle t;
  t.nameTitel = "Konto";
  for (int c = 0; c < spalten; ++c) t.titel.push_back("P" + std::to_string(c));
  for (int r = 0; r < 3; ++r) {
    BlockZeile z{.name = r == 0 ? name : r == 1 ? "Bank" : "Gesamt", .werte = {}, .fett = r == 2, .leer = false,
                 .gesamt = r == 2};
    for (int c = 0; c < spalten; ++c)
      z.werte.push_back({std::to_string(r) + "." + std::to_string(c), c % 2 ? BetragFarbe::Negativ : BetragFarbe::Positiv});
    t.zeilen.push_back(z);
  }
  return t;
}

TEST(BlockTabelle, WideTablesSplitIntoBlocksThatRepeatTheNameColumn) {
  struct Fall {
    std::string name;
    int spalten;
  };
  // The second name is far wider than the page: its column gives way to one value column.
  for (const Fall& f : {Fall{"Kasse", 25}, Fall{std::string(400, 'K'), 5}}) {
    SCOPED_TRACE(f.spalten);
    Drucker d;
    druckereinstellungtyp e;
    BlockDrucker block(e, kPositiv, kNegativ);
    const BlockTabelle t = Tabelle(f.spalten, f.name);
    d.pp.BeginDoc();
    block.Drucken(d.pp, t);
    d.pp.EndDoc();

    const BlockBreiten& b = block.Breiten();
    const double w = std::round(d.pp.PrintableWidth());
    EXPECT_LE(b.name + b.jeBlock * b.wert, w);
    EXPECT_GE(b.jeBlock, 1);
    const int bloecke = (f.spalten + b.jeBlock - 1) / b.jeBlock;
    EXPECT_GT(bloecke, 1);

    const std::vector<Text> texte = Lesen(d.pp);
    int namen = 0;
    for (const Text& x : texte) namen += x.text == "Bank";
    EXPECT_EQ(namen, bloecke);
    // Every caption and every value once, in the order of the columns; values right of the
    // name column and inside the page.
    std::set<std::string> titel(t.titel.begin(), t.titel.end());
    EXPECT_EQ(Nur(texte, titel), t.titel);
    for (int r = 0; r < 3; ++r) {
      std::vector<std::string> werte;
      for (const BerichtZelle& z : t.zeilen[std::size_t(r)].werte) werte.push_back(z.text);
      EXPECT_EQ(Nur(texte, {werte.begin(), werte.end()}), werte);
    }
    for (const Text& x : texte) {
      if (x.text.find('.') == std::string::npos) continue;
      EXPECT_GE(x.x, d.pp.LeftEdge() + d.pp.PixelX(b.name)) << x.text;
      EXPECT_LE(x.x + 10 * int(x.text.size()), d.pp.LeftEdge() + d.pp.PixelX(w)) << x.text;
      // Colours by sign (farbigerBetrag is on by default), the total bold.
      EXPECT_EQ(x.farbe, x.text.back() % 2 ? kNegativ : kPositiv) << x.text;
      EXPECT_EQ(x.fett, x.text[0] == '2') << x.text;
    }
  }
}

TEST(BlockTabelle, WidthsOfNameAndValueColumns) {
  Drucker d;
  Schrift fett = d.pp.Font();
  fett.fett = true;
  const double w = std::round(d.pp.PrintableWidth());
  const double g = std::ceil(d.pp.TextWidth("-999.999.999,99", fett)) + 2;
  const double kasse = std::ceil(d.pp.TextWidth("Kasse", fett)) + 4;

  // Two value columns: at most one and a half times the least width, or sharing the page.
  BlockTabelle t = Tabelle(2);
  BlockBreiten b = BlockBreitenBerechnen(d.pp, t);
  EXPECT_EQ(b.name, std::floor(w / 3));  // the names are narrow: at least W / n
  EXPECT_EQ(b.wert, std::round(1.5 * g));
  t.wertBreiteBegrenzt = false;
  b = BlockBreitenBerechnen(d.pp, t);
  EXPECT_EQ(b.wert, std::floor((w - b.name) / 2));
  EXPECT_EQ(b.jeBlock, 2);

  // Many columns: the least width, as many as fit; a long name widens its column.
  t = Tabelle(30, "Kasse mit einem langen Namen");
  b = BlockBreitenBerechnen(d.pp, t);
  EXPECT_EQ(b.name, std::ceil(d.pp.TextWidth("Kasse mit einem langen Namen", fett)) + 4);
  EXPECT_EQ(b.wert, g);
  EXPECT_EQ(b.jeBlock, int((w - b.name) / g));
  EXPECT_GT(b.name, kasse);

}

TEST(BlockTabelle, ACaptionWiderThanItsColumnContinuesBelow) {
  Drucker d;
  druckereinstellungtyp e;
  BlockDrucker block(e, kPositiv, kNegativ);
  BlockTabelle t = Tabelle(3);
  t.titel[1] = "Geschäftskonto Volksbank Musterstadt Nord";
  d.pp.BeginDoc();
  block.Drucken(d.pp, t);
  d.pp.EndDoc();
  const std::vector<Text> texte = Lesen(d.pp);
  auto beginnt = [&](const std::string& anfang) -> const Text* {
    for (const Text& x : texte)
      if (x.text.starts_with(anfang)) return &x;
    return nullptr;
  };
  const Text* oben = beginnt("Geschäftskonto");
  const Text* unten = beginnt("Musterstadt");
  ASSERT_TRUE(oben && unten);
  EXPECT_EQ(unten->y, oben->y + d.pp.LineHeight());
  EXPECT_TRUE(oben->fett && unten->fett);
  EXPECT_GT(Finde(texte, "0.1")->y, unten->y);  // the rows below the whole caption
}

// ---------------------------------------------------------------------------------------
// Bar chart

struct Flaeche {
  int x, y, breite, hoehe;
  Farbe farbe;
};
std::vector<Flaeche> Flaechen(const Seite& seite, Farbe farbe) {
  std::vector<Flaeche> aus;
  for (const Zeichenbefehl& b : seite.befehle)
    if (b.art == Zeichenbefehl::Art::Linie && b.farbe == farbe) aus.push_back({b.x, b.y, b.breite, b.hoehe, b.farbe});
  return aus;
}

TEST(Balkendiagramm, BarsInsideThePrintableAreaProportionalAndInTheSignColours) {
  Drucker d;
  d.pp.BeginDoc();
  d.pp.SetTableFormat("<w50");
  d.pp.WriteRow("Über dem Diagramm");
  const int start = d.pp.BodyTop() + d.pp.LineHeight();
  Balkendiagramm dia;
  dia.labels = {"01/2025", "02/2025", "03/2025"};
  dia.achsenTitel = "Gesamtguthaben";
  dia.reihen.push_back({.titel = "Gesamt",
                        .werte = {100, -50, 200},
                        .farben = {kPositiv, kNegativ, kPositiv},
                        .marken = {},
                        .umrandet = false});
  const DiagrammFlaeche f = BalkendiagrammZeichnen(d.pp, dia, d.pp.Font(), kLinie);
  d.pp.EndDoc();
  ASSERT_EQ(d.pp.PageCount(), 1);
  const Seite& seite = d.pp.Pages()[0];

  // Everything between the row above and the bottom of the body, within the printable width.
  const int rechts = d.pp.LeftEdge() + d.pp.PixelX(d.pp.PrintableWidth());
  for (const Zeichenbefehl& b : seite.befehle) {
    if (b.y < d.pp.BodyTop() + d.pp.LineHeight() / 2 && b.art == Zeichenbefehl::Art::Text) continue;  // the row
    if (b.art == Zeichenbefehl::Art::Linie && b.breite > 1000 && b.hoehe < 10 && b.y > start + 2000) continue;
    EXPECT_GE(b.x, d.pp.LeftEdge()) << b.text;
    EXPECT_LE(b.x + (b.art == Zeichenbefehl::Art::Text ? 10 * int(b.text.size()) : b.breite), rechts) << b.text;
    EXPECT_GE(b.y, start - 1) << b.text;
    EXPECT_LE(b.y + (b.art == Zeichenbefehl::Art::Text ? 40 : b.hoehe), d.pp.BodyTop() + d.pp.BodyHeight()) << b.text;
  }

  const std::vector<Flaeche> plus = Flaechen(seite, kPositiv), minus = Flaechen(seite, kNegativ);
  ASSERT_EQ(plus.size(), 2u);
  ASSERT_EQ(minus.size(), 1u);
  EXPECT_LT(plus[0].x, minus[0].x);
  EXPECT_LT(minus[0].x, plus[1].x);
  EXPECT_NEAR(double(plus[0].hoehe) / plus[1].hoehe, 0.5, 0.02);
  EXPECT_NEAR(double(minus[0].hoehe) / plus[1].hoehe, 0.25, 0.02);
  // Positive bars stand on the zero line, the negative one hangs from it; the zero line is drawn.
  const int null = start + d.pp.PixelY(f.null);
  EXPECT_NEAR(plus[0].y + plus[0].hoehe, null, 2);
  EXPECT_NEAR(minus[0].y, null, 2);
  bool nullLinie = false;
  for (const Flaeche& l : Flaechen(seite, kLinie))
    nullLinie = nullLinie || (std::abs(l.y - null) <= 2 && l.breite > 3 * plus[0].breite);
  EXPECT_TRUE(nullLinie);
  EXPECT_LT(f.skalaVon, 0);
  EXPECT_GE(f.skalaBis, 200);

  // The labels under their bars, the axis title on top.
  for (std::size_t p = 0; p < 3; ++p) {
    const Zeichenbefehl* l = FindeText(seite, dia.labels[p]);
    ASSERT_TRUE(l);
    const Flaeche& bar = p == 1 ? minus[0] : plus[p / 2];
    EXPECT_NEAR(l->x + 35, bar.x + bar.breite / 2, 6);
    EXPECT_GT(l->y, bar.y + bar.hoehe);
  }
  ASSERT_TRUE(FindeText(seite, "Gesamtguthaben"));
  EXPECT_EQ(FindeText(seite, "Gesamtguthaben")->y, start);

  // Without negative values the scale starts at zero, on the bottom axis.
  dia.reihen[0].werte = {100, 50, 200};
  d.pp.BeginDoc();
  const DiagrammFlaeche positiv = BalkendiagrammZeichnen(d.pp, dia, d.pp.Font(), kLinie);
  d.pp.EndDoc();
  EXPECT_EQ(positiv.skalaVon, 0);
  EXPECT_DOUBLE_EQ(positiv.null, positiv.unten);
  ASSERT_TRUE(FindeText(d.pp.Pages()[0], "0"));
  EXPECT_FALSE(FindeText(d.pp.Pages()[0], "-50"));
}

// ---------------------------------------------------------------------------------------
// Reports

double Tag(int t, int m) { return *DatumAusTMJ(t, m, 2025); }

class Berichte : public ::testing::Test {
 protected:
  // Kasse 100 and Bank 1000 at the start; income 300 in March, rent 500 in April and May.
  void SetUp() override {
    NeuesBuch(buch, false);
    buch.uhr = Uhr::Fest(Tag(15, 6));
    test::BuchBauer bau(buch);
    kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Anfangsstand(100).daten.id;
    bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Anfangsstand(1000).daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").daten.id;
    const auto miete = bau.NeuesKonto(kArtAusgabe).Name("Miete").daten.id;
    bau.Buchung().Datum(Tag(10, 3)).Einnahme().Konto1(kasse).Konto2(erl).Betrag("300");
    bau.Buchung().Datum(Tag(1, 4)).Ausgabe().Konto1(bank).Konto2(miete).Betrag("500");
    bau.Buchung().Datum(Tag(1, 5)).Ausgabe().Konto1(bank).Konto2(miete).Betrag("500");
  }

  Buch buch;
  Drucker d;
  std::int32_t kasse = 0, bank = 0;
};

TEST_F(Berichte, CrossTabsPrintTitleInformationBoldRowsSpacersAndColours) {
  struct Fall {
    RubrikUebersichtArt art;
    int position;
    const char* konto;
    const char* ende;  // the first closing balance
    Farbe farbe;
  };
  // Without cost centres the cost-centre window counts no opening balances: 300 - 1000.
  for (const Fall& f : {Fall{RubrikUebersichtArt::Konto, 20, "Alle Konten", "400,00", kPositiv},
                        Fall{RubrikUebersichtArt::Zeit, 21, "Alle Konten", "400,00", kPositiv},
                        Fall{RubrikUebersichtArt::KStelle, 22, "Konto: Alle Konten", "-700,00", kNegativ}}) {
    SCOPED_TRACE(RubrikBerichtName(f.art));
    EXPECT_EQ(RubrikDruckPosition(f.art), f.position);
    // Each prints with its own settings entry.
    DruckEinstellungAn(buch, f.position).schriftfarbe = 0x010101 * f.position;
    RubrikUebersichtAuswahl w;
    RubrikDruck bericht(buch, f.art, RubrikUebersichtBerechnen(buch, f.art, w, Tag(15, 6)), kPositiv, kNegativ);
    bericht.DruckeBericht(d.pp);
    const std::vector<Text> texte = Lesen(d.pp);

    const Text* titel = Finde(texte, RubrikBerichtName(f.art));
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->fett);
    const Text* konto = Finde(texte, f.konto);
    ASSERT_TRUE(konto);
    EXPECT_GT(konto->y, titel->y);
    EXPECT_EQ(Finde(texte, "Gesamter Zeitraum")->y, konto->y);
    EXPECT_EQ(Finde(texte, "Beträge in EUR")->y, konto->y);

    const Text* anfang = Finde(texte, "Anfangsstand");
    const Text* einnahmen = Finde(texte, "Einnahmen");
    const Text* erloese = Finde(texte, "  Erlöse");
    ASSERT_TRUE(anfang && einnahmen && erloese);
    EXPECT_TRUE(anfang->fett && einnahmen->fett);
    EXPECT_FALSE(erloese->fett);
    EXPECT_EQ(erloese->farbe, 0x010101 * f.position);
    // A half-height spacer between "Anfangsstand" and "Einnahmen": 46 + 26 pixels.
    EXPECT_EQ(einnahmen->y - anfang->y, 72);
    // The closing balance in the sign colour: 100 + 1000 + 300 - 1000 for all accounts.
    const Text* ende = Finde(texte, f.ende);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->farbe, f.farbe);
    EXPECT_TRUE(ende->fett);
  }
}

// The preview lays a report out anew after "Einrichten...", also while the last layout is
// still under way: the new document is the one a fresh print gives.
TEST_F(Berichte, ABuildDroppedHalfWayLeavesNothingInTheNextOne) {
  test::BuchBauer bau(buch);
  for (int i = 0; i < 80; ++i) bau.NeuesKonto(kArtAusgabe).Name("Kosten " + std::to_string(i));
  RubrikUebersichtAuswahl w;
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, RubrikUebersichtArt::Konto, w, Tag(15, 6));
  RubrikDruck bericht(buch, RubrikUebersichtArt::Konto, t, kPositiv, kNegativ);
  {
    Seitenaufbau aufbau = bericht.DruckeSchrittweise(d.pp);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(aufbau.Weiter());
  }
  bericht.DruckeBericht(d.pp);
  Drucker frisch;
  RubrikDruck(buch, RubrikUebersichtArt::Konto, t, kPositiv, kNegativ).DruckeBericht(frisch.pp);
  ASSERT_GT(frisch.pp.PageCount(), 1);
  ASSERT_EQ(d.pp.PageCount(), frisch.pp.PageCount());
  for (int s = 0; s < frisch.pp.PageCount(); ++s)
    EXPECT_TRUE(d.pp.Pages()[std::size_t(s)].befehle == frisch.pp.Pages()[std::size_t(s)].befehle) << s;
  // Page 2 repeats the caption row of the block that goes on there.
  EXPECT_TRUE(FindeText(frisch.pp.Pages()[1], "Kasse"));
}

TEST_F(Berichte, DevelopmentPrintsItsPageTopAndTheTableOrTheChart) {
  const Gesamtentwicklung e = EntwicklungBerechnen(buch, kAlleKonten, 2025, true, true);
  {
    EntwicklungDruck bericht(buch, e, false, kReihenBeide, "Alle Konten", "Jahr 2025", "Saldo", kPositiv, kNegativ);
    bericht.DruckeBericht(d.pp);
    const std::vector<Text> texte = Lesen(d.pp);
    ASSERT_TRUE(Finde(texte, "Gesamtentwicklung - Saldo"));
    EXPECT_EQ(Finde(texte, "Alle Konten")->y, Finde(texte, "Jahr 2025")->y);
    EXPECT_EQ(Finde(texte, "Beträge in EUR")->y, Finde(texte, "Jahr 2025")->y);
    const std::vector<std::string> kopf = Nur(texte, {"Anf.-stand", "März 2025", "Juni 2025", "Gesamtsaldo"});
    EXPECT_EQ(kopf, (std::vector<std::string>{"Anf.-stand", "März 2025", "Juni 2025", "Gesamtsaldo"}));
    EXPECT_TRUE(Finde(texte, "Gesamt")->fett);
    EXPECT_EQ(Finde(texte, "-500,00")->farbe, kNegativ);  // Bank in April
  }
  {
    EntwicklungDruck bericht(buch, e, true, kReihenBeide, "Alle Konten", "Jahr 2025", "Kontostand und Saldo",
                             kPositiv, kNegativ);
    bericht.DruckeBericht(d.pp);
    ASSERT_EQ(d.pp.PageCount(), 1);
    const std::vector<Text> texte = Lesen(d.pp);
    ASSERT_TRUE(Finde(texte, "Gesamtentwicklung - Kontostand und Saldo"));
    ASSERT_TRUE(Finde(texte, "06/2025"));
    // One balance bar per month in the positive colour, one white change bar for each month
    // but June (no change, no bar), and the legend's sample of each.
    const std::size_t monate = e.perioden.size();
    ASSERT_EQ(monate, 4u);
    EXPECT_EQ(Flaechen(d.pp.Pages()[0], kPositiv).size(), monate + 1);
    EXPECT_EQ(Flaechen(d.pp.Pages()[0], 0xFFFFFF).size(), monate);
    ASSERT_TRUE(Finde(texte, "Kontostand") && Finde(texte, "Saldo"));
    // The marks over the bars: March's balance in whole units, April's change with its cents.
    EXPECT_TRUE(Finde(texte, "1.400"));
    EXPECT_TRUE(Finde(texte, "-500,00"));
  }
  {
    EntwicklungDruck bericht(buch, e, true, kReihenSaldo, "Alle Konten", "Jahr 2025", "Saldo", kPositiv, kNegativ);
    bericht.DruckeBericht(d.pp);
    EXPECT_TRUE(Flaechen(d.pp.Pages()[0], kPositiv).empty());
  }
}

TEST_F(Berichte, ForecastPrintsBothTablesUnderTheirHeadingsOrTheChart) {
  WasWaereWenn w(buch);
  w.Einstellen(kAlleKonten, kVarianteAlle, 3, 14);
  w.Berechnen(true);
  PrognoseDruck tabellen(buch, w, false, "Alle Konten", "Durchschnitt aller Buchungen", kPositiv, kNegativ);
  tabellen.DruckeBericht(d.pp);
  std::vector<Text> texte = Lesen(d.pp);
  ASSERT_TRUE(Finde(texte, "Was-wäre-wenn-Anaylse"));
  EXPECT_EQ(Finde(texte, "Durchschnitt aller Buchungen")->y, Finde(texte, "Alle Konten")->y);
  const Text* erste = Finde(texte, "Erwartete Einnahmen und Ausgaben");
  const Text* zweite = Finde(texte, "Erwartete Kontostände");
  ASSERT_TRUE(erste && zweite);
  EXPECT_LT(*erste, *zweite);
  EXPECT_LT(*Finde(texte, buch.stammdaten.bezeichnungAusgabe), *zweite);
  // Every month once; June is the first, the 14th is July of the next year.
  const std::vector<std::string> monate = w.Tabelle().spalten;
  EXPECT_EQ(Nur(texte, {monate.begin(), monate.end()}), monate);
  EXPECT_EQ(monate.back(), "7/2026");

  PrognoseDruck diagramm(buch, w, true, "Alle Konten", "Durchschnitt aller Buchungen", kPositiv, kNegativ);
  diagramm.DruckeBericht(d.pp);
  ASSERT_EQ(d.pp.PageCount(), 1);
  texte = Lesen(d.pp);
  ASSERT_TRUE(Finde(texte, "Gesamtguthaben"));
  // Averages of March to May: +100 and -333,33 a month from 400: negative from the second month.
  EXPECT_EQ(Flaechen(d.pp.Pages()[0], kPositiv).size(), 1u);
  EXPECT_EQ(Flaechen(d.pp.Pages()[0], kNegativ).size(), 13u);
}

}  // namespace
}  // namespace tessavo::druck
