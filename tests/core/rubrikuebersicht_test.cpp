/*
 * Checks the category overviews against a book whose figures are worked out by hand.
 * RubrikUebersichtBerechnen builds a table of rows (kind, label, id) and columns, and Wert gives
 * each cell as an optional. Art::Zeit puts periods in the columns, Art::Konto accounts and
 * Art::KStelle cost centres, each followed by total, average and share columns as selected. The
 * helpers find a row by its kind and unindented label, and they read empty cells as NaN so that
 * whole rows can be compared at once. Further tests match the one-pass cells against the per-cell
 * sum functions, and check the per-window settings entries and the cost-centre tree.
 */
#include "core/evaluations/rubrikuebersicht.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;
using Art = RubrikUebersichtArt;

// Account, category and cost-centre ids. Cost-centre ids 1 and 2 reuse the account numbers, but
// they index a separate table.
constexpr std::int32_t kKasse = 1, kBank = 2, kDepot = 3;
constexpr std::int32_t kErloese = 10, kZinsen = 11, kFahrzeug = 20, kBenzin = 21, kMiete = 22;
constexpr std::int32_t kMwst = 90, kVorsteuer = 91;
constexpr std::int32_t kLaden = 1, kBuero = 2;

// Worked by hand (expenses typed positive, ausgabenVorzeichen -1; today 15.03.2025):
//   Kasse 100, Bank 1000, Depot 500 (opening balances, 1600 together)
//   01.12.2024  Erlöse        +40  Bank
//   10.01.2025  Erlöse       +200  Kasse   Laden
//   15.02.2025  Zinsen        +30  Bank             (sub-category of Erlöse)
//   20.02.2025  Benzin        -50  Bank             (sub-category of Fahrzeug)
//   25.02.2025  Fahrzeug      -20  Kasse   Büro     (booked on the parent itself)
//   05.03.2025  Miete        -300  Bank    Laden
//   10.03.2025  transfer      100  Bank -> Kasse
//   12.03.2025  Erlöse       +999  Kasse   cancelled
// Laden starts at 50, Büro at 0.
Buch TestBuch(bool mwst = false) {
  // With ausgabenVorzeichen -1, expenses that are entered positive appear as negative values in
  // every row below.
  Buch buch;
  buch.stammdaten.ausgabenVorzeichen = -1;
  // With VAT on, the income of 10.01 is 238 gross and the fuel 59,50 gross, while the net amounts
  // stay 200 and 50.
  buch.stammdaten.mwstAktiv = mwst;
  buch.stammdaten.mwstRubrik = kMwst;
  buch.stammdaten.vorsteuerRubrik = kVorsteuer;
  test::BuchBauer bau(buch);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Anfangsstand(100);
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
  bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Anfangsstand(500);
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
  bau.Konto(kZinsen, kArtEinnahme).Name("Zinsen").OberId(kErloese);
  bau.Konto(kFahrzeug, kArtAusgabe).Name("Fahrzeug");
  bau.Konto(kBenzin, kArtAusgabe).Name("Benzin").OberId(kFahrzeug);
  bau.Konto(kMiete, kArtAusgabe).Name("Miete");
  bau.Konto(kMwst, kArtEinnahme).Name("Mehrwertsteuer");
  bau.Konto(kVorsteuer, kArtAusgabe).Name("Vorsteuer");
  bau.KStelle(kLaden).Name("Laden").Startwert(50);
  bau.KStelle(kBuero).Name("Büro");
  bau.Buchung().Datum(Tag(1, 12, 2024)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("40,00");
  bau.Buchung().Datum(Tag(10, 1, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese)
      .Brutto(mwst ? "238,00" : "200,00").Netto("200,00").MwstSatz(mwst ? 19 : 0).Kstelle(kLaden);
  bau.Buchung().Datum(Tag(15, 2, 2025)).Einnahme().Konto1(kBank).Konto2(kZinsen).Betrag("30,00");
  bau.Buchung().Datum(Tag(20, 2, 2025)).Ausgabe().Konto1(kBank).Konto2(kBenzin)
      .Brutto(mwst ? "59,50" : "50,00").Netto("50,00").MwstSatz(mwst ? 19 : 0);
  bau.Buchung().Datum(Tag(25, 2, 2025)).Ausgabe().Konto1(kKasse).Konto2(kFahrzeug).Betrag("20,00").Kstelle(kBuero);
  bau.Buchung().Datum(Tag(5, 3, 2025)).Ausgabe().Konto1(kBank).Konto2(kMiete).Betrag("300,00").Kstelle(kLaden);
  bau.Buchung().Datum(Tag(10, 3, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("100,00");
  // Cancelled, so the 999 must never show up in any cell.
  bau.Buchung().Datum(Tag(12, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("999,00").Storniert();
  return buch;
}

// Today's date, which limits the periods offered and the months shown for the current year.
const double kHeute = Tag(15, 3, 2025);

MonatsDatenTyp Periode(const Buch& buch, const std::string& text) {
  // Builds the period list for today and looks up the period by its label; a missing label records
  // a test failure.
  const PeriodenListe liste = PeriodenAufbauen(buch, kHeute, false);
  const int i = PeriodenIndex(liste, text);
  EXPECT_GE(i, 0) << text;
  return liste[std::size_t(i)];
}

RubrikUebersichtAuswahl Auswahl(const Buch& buch, const std::string& zeitraum) {
  RubrikUebersichtAuswahl a;
  a.zeitraum = Periode(buch, zeitraum);
  return a;
}

// Row index of the first row of that kind and label (labels without their indent).
std::size_t Zeile(const RubrikUebersicht& t, int art, const std::string& text = "") {
  // Leading spaces are stripped first. For an all-space label find_first_not_of gives npos, and
  // then the whole label is erased.
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    std::string label = t.zeilen[i].text;
    label.erase(0, label.find_first_not_of(' ') == std::string::npos ? label.size() : label.find_first_not_of(' '));
    // An empty text matches any label, so the first row of that kind is taken.
    if (t.zeilen[i].art == art && (text.empty() || label == text)) return i;
  }
  ADD_FAILURE() << "no row " << art << " " << text;
  // After a failure, row 0 is returned so that the calling test can go on and report further
  // differences.
  return 0;
}

// The values of a row; NaN stands for an empty cell.
std::vector<double> Werte(const RubrikUebersicht& t, std::size_t zeile) {
  std::vector<double> w;
  for (std::size_t s = 0; s < t.spalten.size(); ++s) {
    const auto x = t.Wert(zeile, s);
    // An empty optional becomes NaN, so an empty cell can sit in the same vector as the numbers.
    w.push_back(x ? double(*x) : std::numeric_limits<double>::quiet_NaN());
  }
  return w;
}

void WerteSind(const RubrikUebersicht& t, int art, const std::string& text, const std::vector<double>& erwartet) {
  SCOPED_TRACE(std::to_string(art) + " " + text);
  const std::vector<double> w = Werte(t, Zeile(t, art, text));
  ASSERT_EQ(w.size(), erwartet.size());
  for (std::size_t s = 0; s < w.size(); ++s) {
    // Only NaN is unequal to itself, so an expected NaN demands an empty cell, and EXPECT_NE(w, w)
    // holds only when the cell is empty.
    if (erwartet[s] != erwartet[s]) EXPECT_NE(w[s], w[s]) << "column " << s << " should be empty";
    else EXPECT_NEAR(w[s], erwartet[s], 1e-9) << "column " << s;
  }
}

constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();

TEST(RubrikZeit, YearByMonthTotalsAveragesSharesAndSubCategoriesAddingUp) {
  const Buch buch = TestBuch();
  RubrikUebersichtAuswahl a = Auswahl(buch, "Jahr 2025");
  // The year shows January to March only, up to today's month. Shares are on by default, and
  // durchschnitt adds the monthly average column.
  a.durchschnitt = true;
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::Zeit, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Januar 2025", "Februar 2025", "März 2025", "Gesamt",
                                                 "D.-schnitt Monat", "Anteil in %"}));
  EXPECT_EQ(t.titel, "Rubrik-Zeit-Übersicht -  Jahr 2025 - Alle Konten");
  // "Anfangsstand" total: January's opening (with December 2024); "Endstand": March's closing.
  WerteSind(t, kRzAnfangsstand, "", {1640, 1840, 1800, 1640, kLeer, kLeer});
  // The closing is 1640 +200 (January), then +30-50-20 (February), then -300 (March), giving 1500.
  // The Bank-to-Kasse transfer leaves the total unchanged.
  WerteSind(t, kRzEndstand, "", {1840, 1800, 1500, 1500, kLeer, kLeer});
  WerteSind(t, kRzSaldo, "", {200, -40, -300, -140, -140.0 / 3, kLeer});
  // The parent keeps its own bookings when its sub-categories are listed: the rows add up.
  WerteSind(t, kRzRubrik, "Erlöse", {200, 0, 0, 200, 200.0 / 3, 87});
  // Shares are taken of the income or expense total and rounded to one decimal: Erlöse 200/230 =
  // 86.96 → 87, Zinsen 30/230 = 13.04 → 13, Miete 300/370 = 81.08 → 81.1.
  WerteSind(t, kRzUnterrubrik, "Zinsen", {0, 30, 0, 30, 10, 13});
  WerteSind(t, kRzEinnahmenGesamt, "", {200, 30, 0, 230, 230.0 / 3, kLeer});
  WerteSind(t, kRzRubrik, "Fahrzeug", {0, -20, 0, -20, -20.0 / 3, 5.4});
  WerteSind(t, kRzUnterrubrik, "Benzin", {0, -50, 0, -50, -50.0 / 3, 13.5});
  WerteSind(t, kRzRubrik, "Miete", {0, 0, -300, -300, -100, 81.1});
  WerteSind(t, kRzAusgabenGesamt, "", {0, -70, -300, -370, -370.0 / 3, kLeer});
  WerteSind(t, kRzUmbuchungenEin, "Umbuchungen", {0, 0, 100, 100, 100.0 / 3, kLeer});
  WerteSind(t, kRzUmbuchungenAus, "Umbuchungen", {0, 0, -100, -100, -100.0 / 3, kLeer});
  // A header row carries a label only, so every cell is empty.
  WerteSind(t, kRzEinnahmenKopf, "Einnahmen", {kLeer, kLeer, kLeer, kLeer, kLeer, kLeer});
  // In these calls RubrikZelle counts columns one higher than Wert, so 6 is the share column and 4
  // is the total.
  EXPECT_EQ(RubrikZelle(buch, t, Zeile(t, kRzRubrik, "Miete"), 6).text, "81,1");
  EXPECT_EQ(RubrikZelle(buch, t, Zeile(t, kRzEndstand), 4).text, "1.500,00");
  // A sub-category label is indented by four spaces; Zeile strips them for matching.
  EXPECT_EQ(t.zeilen[Zeile(t, kRzUnterrubrik, "Zinsen")].text, "    Zinsen");
  EXPECT_EQ(t.zeilen[Zeile(t, kRzRubrik, "Erlöse")].id, kErloese);
}

TEST(RubrikZeit, WithoutSubCategoriesTheParentCarriesThemAndYearsAreColumns) {
  const Buch buch = TestBuch();
  RubrikUebersichtAuswahl a = Auswahl(buch, "Gesamter Zeitraum");
  // With sub-categories folded in, Erlöse becomes 40 + 200 + 30 = 270 and Fahrzeug -20 - 50 = -70.
  // The yearly average over two years gives 270/2 = 135.
  a.unterrubrikenEinzeln = false;
  a.jaehrlich = true;
  a.durchschnitt = true;
  a.anteile = false;
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::Zeit, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Jahr 2024", "Jahr 2025", "Gesamt", "D.-schnitt Jahr"}));
  for (const RubrikUebersichtZeile& z : t.zeilen) EXPECT_NE(z.art, kRzUnterrubrik);
  WerteSind(t, kRzRubrik, "Erlöse", {40, 230, 270, 135});
  WerteSind(t, kRzRubrik, "Fahrzeug", {0, -70, -70, -35});
  // The whole period opens with the opening balances alone, 1600, while 2025 opens after
  // December's +40.
  WerteSind(t, kRzAnfangsstand, "", {1600, 1640, 1600, kLeer});
  WerteSind(t, kRzEndstand, "", {1640, 1500, 1500, kLeer});
}

TEST(RubrikZeit, SingleMonthShowsOnlyItsColumnAndCancelledBookingsNeverCount) {
  const Buch buch = TestBuch();
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::Zeit, Auswahl(buch, "März 2025"), kHeute);
  EXPECT_FALSE(RubrikLangKurzAktiv(Art::Zeit, Periode(buch, "März 2025")));
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"März 2025", "Anteil in %"}));
  // No income in March (the 999 are cancelled): the income shares read "0,0".
  WerteSind(t, kRzRubrik, "Erlöse", {0, 0});
  // The income total of March is 0; the share cell still reads 0,0 instead of staying empty.
  WerteSind(t, kRzEinnahmenGesamt, "", {0, kLeer});
  EXPECT_EQ(RubrikZelle(buch, t, Zeile(t, kRzRubrik, "Erlöse"), 2).text, "0,0");
  WerteSind(t, kRzAnfangsstand, "", {1800, kLeer});
  WerteSind(t, kRzEndstand, "", {1500, kLeer});
}

TEST(RubrikKonto, MembersTotalsAndTheShortForm) {
  const Buch buch = TestBuch();
  RubrikUebersichtAuswahl a = Auswahl(buch, "Gesamter Zeitraum");
  a.anteile = false;
  RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::Konto, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Kasse", "Bank", "Depot", "Gesamt"}));
  // Kasse: 100 + 200 - 20 + 100 = 380. Bank: 1000 + 40 + 30 - 50 - 300 - 100 = 620. The transfer
  // moves money between the columns, but in Gesamt the two sides cancel.
  WerteSind(t, kRzAnfangsstand, "", {100, 1000, 500, 1600});
  WerteSind(t, kRzEndstand, "", {380, 620, 500, 1500});
  WerteSind(t, kRzSaldo, "", {280, -380, 0, -100});
  WerteSind(t, kRzUmbuchungenEin, "Umbuchungen", {100, 0, 0, 100});
  WerteSind(t, kRzUmbuchungenAus, "Umbuchungen", {0, -100, 0, -100});
  // Zinsen is listed on its own here, so the Erlöse row holds only its own bookings: 200 on Kasse
  // and 40 on Bank.
  WerteSind(t, kRzRubrik, "Erlöse", {200, 40, 0, 240});

  a.kurz = true;  // "Alle Konten": one column "Gesamt"
  t = RubrikUebersichtBerechnen(buch, Art::Konto, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Gesamt"}));
  WerteSind(t, kRzEndstand, "", {1500});

  // A single member selected with kurz still set gives one column, under that member's name.
  a.konto = kKasse;  // one member: the column carries its name
  t = RubrikUebersichtBerechnen(buch, Art::Konto, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Kasse"}));
  WerteSind(t, kRzEndstand, "", {380});
  EXPECT_EQ(t.titel, "Rubrik-Konto-Übersicht -  Gesamter Zeitraum - Kasse");
}

TEST(RubrikKostenstelle, MembersByNameAndWithoutCostCentre) {
  const Buch buch = TestBuch();
  RubrikUebersichtAuswahl a = Auswahl(buch, "März 2025");
  RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::KStelle, a, kHeute);
  // Büro comes before Laden by name, although Laden has the lower id.
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Büro", "Laden", "Ohne K.-Stelle", "Gesamt", "Anteil in %"}));
  EXPECT_EQ(t.titel, "Rubrik-Kostenstelle-Übersicht -  März 2025 - Alle Kostenstellen - Alle Konten");
  // Laden: start 50 + 200 by the end of February; "Ohne K.-Stelle" has no start value and
  // counts the bookings without cost centre, the transfer on both sides.
  WerteSind(t, kRzAnfangsstand, "", {-20, 250, 20, 250, kLeer});
  // March opening: Büro -20, Laden 50 + 200 = 250, and without cost centre 40 + 30 - 50 = 20. In
  // March, Laden's rent of 300 brings it to -50, while the transfer's +100 and -100 leave 20.
  WerteSind(t, kRzEndstand, "", {-20, -50, 20, -50, kLeer});
  // Miete is the only expense of March, so its share is 100.
  WerteSind(t, kRzRubrik, "Miete", {0, -300, 0, -300, 100});
  WerteSind(t, kRzUmbuchungenEin, "Umbuchungen", {0, 0, 100, 100, kLeer});

  a.kstelle = kOhneKStelle;
  a.zeitraum = Periode(buch, "Gesamter Zeitraum");
  t = RubrikUebersichtBerechnen(buch, Art::KStelle, a, kHeute);
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Ohne K.-Stelle", "Gesamt", "Anteil in %"}));
  // Without a cost centre over the whole period: 40 + 30 - 50 = 20. The income shares are 40/70 =
  // 57.1 and 30/70 = 42.9.
  WerteSind(t, kRzAnfangsstand, "", {0, 0, kLeer});
  WerteSind(t, kRzEndstand, "", {20, 20, kLeer});
  WerteSind(t, kRzRubrik, "Erlöse", {40, 40, 57.1});
  WerteSind(t, kRzUnterrubrik, "Zinsen", {30, 30, 42.9});
}

// A transfer between a selected and an unselected account: only its side on the selected
// account counts, so that the rows of "Ohne K.-Stelle" add up to its closing value.
TEST(RubrikKostenstelle, TransferCountsOnTheSideOfTheSelectedAccountOnly) {
  const Buch buch = TestBuch();
  struct Fall {
    std::int32_t konto;
    double ein, aus, ende;
  };
  // Without a cost centre, Kasse has only the transfer's +100. Bank has 40 + 30 - 50 - 100 = -80,
  // and all accounts together have 20.
  for (const Fall& f : {Fall{kKasse, 100, 0, 100}, Fall{kBank, 0, -100, -80}, Fall{kAlleKonten, 100, -100, 20}}) {
    SCOPED_TRACE(f.konto);
    RubrikUebersichtAuswahl a = Auswahl(buch, "Gesamter Zeitraum");
    a.kstelle = kOhneKStelle;
    a.konto = f.konto;
    const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::KStelle, a, kHeute);
    WerteSind(t, kRzUmbuchungenEin, "Umbuchungen", {f.ein, f.ein, kLeer});
    WerteSind(t, kRzUmbuchungenAus, "Umbuchungen", {f.aus, f.aus, kLeer});
    WerteSind(t, kRzEndstand, "", {f.ende, f.ende, kLeer});
    // Income, transfers in, expenses and transfers out together must equal the Saldo row.
    double zeilen = 0;
    for (int art : {kRzEinnahmenGesamt, kRzUmbuchungenEin, kRzAusgabenGesamt, kRzUmbuchungenAus})
      zeilen += double(*t.Wert(Zeile(t, art), 0));
    EXPECT_NEAR(zeilen, double(*t.Wert(Zeile(t, kRzSaldo), 0)), 1e-9);
  }
}

// The whole period opens with the start value alone: a booking of any age counts in the period,
// never in the opening as well, so "Saldo" is what the rows booked.
TEST(RubrikKostenstelle, WholePeriodOpensWithTheStartValueOnly) {
  Buch buch;
  buch.stammdaten.ausgabenVorzeichen = -1;
  test::BuchBauer bau(buch);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse");
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
  bau.KStelle(kLaden).Name("Laden").Startwert(50);
  bau.Buchung().Datum(Tag(1, 6, 1998)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("70,00").Kstelle(kLaden);
  RubrikUebersichtAuswahl a;
  a.kstelle = kLaden;
  // Today is the booking's own day, and the period is left at its default.
  const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, Art::KStelle, a, Tag(1, 6, 1998));
  EXPECT_EQ(t.spalten, (std::vector<std::string>{"Laden", "Gesamt", "Anteil in %"}));
  // Opening is the start value 50, closing is 50 + 70 = 120, and the Saldo is the 70 booked.
  WerteSind(t, kRzAnfangsstand, "", {50, 50, kLeer});
  WerteSind(t, kRzEndstand, "", {120, 120, kLeer});
  WerteSind(t, kRzSaldo, "", {70, 70, kLeer});
  WerteSind(t, kRzRubrik, "Erlöse", {70, 70, 100});
}

// Every cell of the one-pass tables against the per-cell sums they stand for, with VAT.
TEST(RubrikUebersicht, CellsMatchTheSumFunctions) {
  const Buch buch = TestBuch(true);
  for (const char* periode : {"Gesamter Zeitraum", "Jahr 2025", "Februar 2025"}) {
    SCOPED_TRACE(periode);
    RubrikUebersichtAuswahl a = Auswahl(buch, periode);
    a.unterrubrikenEinzeln = false;
    const MonatsDatenTyp& p = a.zeitraum;
    // bisMonat 0 marks the whole period; any other period becomes a month range within p.jahr.
    const MonatsZeitraum z = p.bisMonat == 0 ? kGesamterZeitraum : MonatsZeitraum{p.vonMonat, p.jahr, p.bisMonat, p.jahr};
    const RubrikUebersicht konto = RubrikUebersichtBerechnen(buch, Art::Konto, a, kHeute);
    const RubrikUebersicht kst = RubrikUebersichtBerechnen(buch, Art::KStelle, a, kHeute);
    const std::vector<std::int32_t> konten{kKasse, kBank, kDepot}, kstellen{kBuero, kLaden, kOhneKStelle};
    for (std::size_t i = 0; i < konto.zeilen.size(); ++i) {
      const RubrikUebersichtZeile& zeile = konto.zeilen[i];
      // Maps a row kind to the sum function's mode and sets b to the category id or to the
      // transfer side, +1 or -1. A row without a sum function gets -2 and is skipped.
      auto modus = [&](std::int32_t& b) {
        switch (zeile.art) {
          case kRzRubrik: b = zeile.id; return int(kModusRubrik);
          case kRzEinnahmenGesamt: return int(kModusEinnahmen);
          case kRzAusgabenGesamt: return int(kModusAusgaben);
          case kRzUmbuchungenEin: b = 1; return int(kModusUmbuchung);
          case kRzUmbuchungenAus: b = -1; return int(kModusUmbuchung);
          default: return -2;
        }
      };
      std::int32_t b = 0;
      const int m = modus(b);
      if (m == -2) continue;
      SCOPED_TRACE(zeile.text);
      // Only the three member columns are compared, in table order: Kasse, Bank, Depot and Büro,
      // Laden, without cost centre.
      for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(double(*konto.Wert(i, c)), double(RubrikSumme(buch, konten[c], b, m, z)), 1e-9);
        EXPECT_NEAR(double(*kst.Wert(i, c)), double(RubrikKStelleSumme(buch, kstellen[c], b, kAlleKonten, z, m)),
                    1e-9);
      }
    }
    for (std::size_t c = 0; c < 3; ++c) {
      // For the whole period the closing functions get bis 0 with jahr -1, or an end date of 0.
      const int bis = p.bisMonat == 0 ? 0 : p.bisMonat, jahr = p.bisMonat == 0 ? -1 : p.jahr;
      EXPECT_NEAR(double(*konto.Wert(Zeile(konto, kRzEndstand), c)),
                  double(KontenstandMonatsende(buch, konten[c], bis, jahr)), 1e-9);
      const double ende = p.bisMonat == 0 ? 0 : DatumAus(31, p.bisMonat, p.jahr);
      EXPECT_NEAR(double(*kst.Wert(Zeile(kst, kRzEndstand), c)),
                  double(KStellenStand(buch, kstellen[c], kAlleKonten, false, ende)), 1e-9);
    }
  }
}

// Each window keeps its own fields in its own entry: what it does not store stays as it was.
TEST(RubrikEinstellungen, EachWindowStoresItsFieldsInItsEntry) {
  Buch buch;
  // A new book, whose settings entries hold the defaults read below.
  NeuesBuch(buch, false);
  test::BuchBauer(buch).Konto(kBank, kArtGeldkonto).Name("Bank");
  struct Fall {
    Art art;
    int eintrag;
    bool jaehrlichGespeichert, kstelleGespeichert;
  };
  // Entries 20, 21 and 22 belong to the account, period and cost-centre windows. Only the period
  // window stores jaehrlich and durchschnitt, and only the cost-centre window stores the cost
  // centre.
  for (const Fall& f : {Fall{Art::Konto, 20, false, false}, Fall{Art::Zeit, 21, true, false},
                        Fall{Art::KStelle, 22, false, true}}) {
    SCOPED_TRACE(f.eintrag);
    EXPECT_EQ(RubrikEinstellung(f.art), f.eintrag);
    // A new book: the roots, "&lang", "&monatlich", sub-categories and shares on, no average.
    RubrikEinstellungen e = RubrikEinstellungenLesen(buch, f.art);
    // The defaults are the roots, with the long form and months, sub-categories and shares on, and
    // no average.
    EXPECT_EQ(e.auswahl.konto, kAlleKonten);
    EXPECT_EQ(e.auswahl.kstelle, kAlleKStellen);
    EXPECT_FALSE(e.auswahl.kurz || e.auswahl.jaehrlich || e.auswahl.durchschnitt);
    EXPECT_TRUE(e.auswahl.unterrubrikenEinzeln && e.auswahl.anteile);
    EXPECT_EQ(e.zeitraum, "");

    // As the reads below show, this sets Bank, no cost centre, kurz, jaehrlich and durchschnitt,
    // and turns sub-categories and shares off.
    e.auswahl = {kBank, kOhneKStelle, {}, true, true, false, false, true};
    e.zeitraum = "März 2025";
    const nutzereinstellungentyp vorher = buch.nutzerEinstellungen[f.eintrag].daten;
    EXPECT_TRUE(RubrikEinstellungenSchreiben(buch, f.art, e));
    EXPECT_FALSE(RubrikEinstellungenSchreiben(buch, f.art, e));  // the same again changes nothing
    const nutzereinstellungentyp& n = buch.nutzerEinstellungen[f.eintrag].daten;
    EXPECT_EQ(n.wahlKonto, kBank);
    EXPECT_EQ(n.wahlZeitraum, "März 2025");
    EXPECT_EQ(n.modus, 1);
    EXPECT_FALSE(n.unterrubrikenEinzeln);
    EXPECT_FALSE(n.zwischensummen);
    // wahlRubrik, gruppierung and storniertZeigen change only in the entry of the window that
    // stores them; the other entries keep their previous values.
    EXPECT_EQ(n.wahlRubrik, f.kstelleGespeichert ? kOhneKStelle : vorher.wahlRubrik);
    EXPECT_EQ(n.gruppierung, f.jaehrlichGespeichert ? 1 : vorher.gruppierung);
    EXPECT_EQ(n.storniertZeigen, f.jaehrlichGespeichert ? true : vorher.storniertZeigen);
    const RubrikEinstellungen gelesen = RubrikEinstellungenLesen(buch, f.art);
    EXPECT_EQ(gelesen.auswahl.konto, kBank);
    EXPECT_EQ(gelesen.auswahl.kstelle, f.kstelleGespeichert ? kOhneKStelle : kAlleKStellen);
    EXPECT_EQ(gelesen.zeitraum, "März 2025");
    EXPECT_TRUE(gelesen.auswahl.kurz);
    EXPECT_EQ(gelesen.auswahl.jaehrlich, f.jaehrlichGespeichert);
    EXPECT_EQ(gelesen.auswahl.durchschnitt, f.jaehrlichGespeichert);
    EXPECT_FALSE(gelesen.auswahl.unterrubrikenEinzeln || gelesen.auswahl.anteile);
    e.auswahl.anteile = true;  // one field differs: changed
    EXPECT_TRUE(RubrikEinstellungenSchreiben(buch, f.art, e));
  }
  // Each entry kept its own values: the periods window's grouping is not the accounts'.
  EXPECT_EQ(buch.nutzerEinstellungen[20].daten.gruppierung, 0);
  // The period window's gruppierung is 1 from jaehrlich, while the account window's stays 0.
  EXPECT_EQ(buch.nutzerEinstellungen[21].daten.gruppierung, 1);
  // An account or cost centre that is gone reads as the root.
  buch.nutzerEinstellungen[22].daten.wahlKonto = kKasse;
  buch.nutzerEinstellungen[22].daten.wahlRubrik = kLaden;
  const RubrikEinstellungen weg = RubrikEinstellungenLesen(buch, Art::KStelle);
  EXPECT_EQ(weg.auswahl.konto, kAlleKonten);
  EXPECT_EQ(weg.auswahl.kstelle, kAlleKStellen);
}

TEST(RubrikKostenstelle, TreeListsTheCostCentresByNameAndThenWithout) {
  const Buch buch = TestBuch();
  const Baum b = RubrikKStellenBaum(buch);
  // The tree holds the root, the cost centres by name and then the entry for bookings without one,
  // which is placed at level 0 under parent 0.
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].text, "Alle Kostenstellen");
  EXPECT_EQ(b[0].id, kAlleKStellen);
  EXPECT_EQ(b[1].text, "Büro");
  EXPECT_EQ(b[2].text, "Laden");
  EXPECT_EQ(b[3].text, "Ohne K.-Stelle");
  EXPECT_EQ(b[3].id, kOhneKStelle);
  EXPECT_EQ(b[3].eltern, 0);
}

}  // namespace
}  // namespace tessavo
