/*
 * Exercises lookups over a book's accounts and categories as BuchBauer lays them out: names,
 * abbreviations, paths, kinds, parent links, pick lists, VAT rates, cost centres, usage counts,
 * booking dates, templates and cycle names. Several results are positions in buch.konten. Path
 * lookups only search for a parent earlier in that list, so the fixture's order matters. A few
 * tests change the book before reading it.
 */
#include "core/model/konten.h"

#include <gtest/gtest.h>

#include "core/model/datum.h"
#include "core/model/neu.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Positions in buch.konten follow the order of the Konto calls, so -1 sits at 0, -10 at 3, -20 at
// 7 and 17 at 10.
class Nachschlagen : public ::testing::Test {
 protected:
  void SetUp() override {
    buch.stammdaten.bezeichnungEinnahme = "Erträge";
    bau.Konto(-1, kArtGeldkonto).Name("Girokonto").Abk("Giro");
    bau.Konto(-2, kArtGeldkonto).Name("Kasse").Abk("KA");
    bau.Konto(-3, kArtAnlagekonto).Name("Depot").Abk("Dep");
    bau.Konto(-10, kArtAusgabe).Name("Büro").Abk("BÜRO");
    bau.Konto(-11, kArtAusgabe).Name("Porto").Abk("Porto").OberId(-10);
    bau.Konto(-12, kArtAusgabe).Name("Waise").Abk("Wai").OberId(-13);  // its parent stands after it
    bau.Konto(-13, kArtAusgabe).Name("Später").Abk("Sp");
    bau.Konto(-20, kArtEinnahme).Name("Erlöse").Abk("Erl");
    bau.Konto(-21, kArtEinnahme).Name("Mehrwertsteuer").Abk("MWSt").SystemKonto();
    bau.Konto(-22, kArtEinnahme).Name("Zinsen").Abk("Zins").GvrInaktiv();
    bau.Konto(17, kArtGeldkonto).Name("Altes Konto").Abk("Alt");  // ids from older files may be positive
  }
  Buch buch;
  test::BuchBauer bau{buch};
};

TEST_F(Nachschlagen, NamesPathsAndKinds) {
  EXPECT_EQ(KontoName(buch, -1), "Girokonto");
  EXPECT_EQ(KontoName(buch, 99), "");
  EXPECT_EQ(KontoAbk(buch, -10), "BÜRO");
  // A sub-category path joins parent and own name with two spaces, a backslash and two spaces. The
  // full path adds the kind's root name with single spaces, and income uses bezeichnungEinnahme
  // ("Erträge").
  EXPECT_EQ(KontoPfad(buch, -11), "Büro  \\  Porto");
  EXPECT_EQ(KontoPfad(buch, -12), "Waise") << "the parent is looked for only before the entry";
  EXPECT_EQ(KontoPfad(buch, 99), "");
  EXPECT_EQ(KontoVollerPfad(buch, -11, kArtAusgabe), "Ausgaben \\ Büro  \\  Porto");
  EXPECT_EQ(KontoVollerPfad(buch, -20, kArtEinnahme), "Erträge \\ Erlöse");
  // With id 0 only the root name of the given kind comes back.
  EXPECT_EQ(KontoVollerPfad(buch, 0, kArtAnlagekonto), "Anlagekonto");
  EXPECT_EQ(KontoVollerPfad(buch, 17, kArtGeldkonto), "Geldkonto \\ Altes Konto");
  // KontoIndex is the position in buch.konten: 17 was the eleventh entry added, so 10. For an
  // unknown id, KontoArt gives -1 and OberId gives 0. ErstesKind gives -1 when there is no child.
  EXPECT_EQ(KontoIndex(buch, 17), 10);
  EXPECT_EQ(KontoArt(buch, 17), kArtGeldkonto);
  EXPECT_EQ(KontoArt(buch, 99), -1);
  EXPECT_TRUE(IstSystemKonto(buch, -21));
  EXPECT_FALSE(IstSystemKonto(buch, 99));
  EXPECT_TRUE(IstArt(buch, kArtAusgabe, -11));
  EXPECT_FALSE(IstArt(buch, kArtEinnahme, -11));
  EXPECT_EQ(OberId(buch, -11), -10);
  EXPECT_EQ(OberId(buch, 99), 0);
  EXPECT_EQ(ErstesKind(buch, -10), -11);
  EXPECT_EQ(ErstesKind(buch, -20), -1);
}

TEST_F(Nachschlagen, VatDefaultFallsBack) {
  // Position 3 is Büro (-10), whose own default wins. Porto gets the fallback "19,0" even though
  // its parent Büro now holds "7,0", so the parent's value is not inherited.
  buch.konten[3].daten.mwstVorgabe = "7,0";
  EXPECT_EQ(MwstVorgabe(buch, -10, "19,0"), "7,0");
  EXPECT_EQ(MwstVorgabe(buch, -11, "19,0"), "19,0");
  EXPECT_EQ(MwstVorgabe(buch, 99, "0,0"), "0,0");
}

TEST_F(Nachschlagen, AbbreviationSearchIgnoresCaseAndFallsBackToPrefixes) {
  struct Fall {
    const char* text;
    bool jedeArt;
    std::int32_t art1, art2;
    std::int32_t erwartet;
  };
  // Each case gives the text, whether any kind may match, the two kinds to search and the expected
  // id. Girokonto's id is -1, so cases expecting -1 hold whether the search finds Girokonto or
  // nothing.
  const Fall faelle[] = {
      {"giro", false, 3, 4, -1},   {"GIR", false, 3, 4, -1},  {"GIX", false, 3, 4, -1},
      {"ka", false, 3, 4, -2},     {"büro", false, 2, 2, -10}, {"bÜrox", true, 0, 0, -10},
      {"Po", false, 2, 2, -11},    {"Po", false, 3, 4, -1},   {"xyz", true, 0, 0, -1},
      {"Erlöse", false, 1, 1, -20}, {"E", false, 2, 2, -1},    {"", true, 0, 0, -1},
      {"alt", false, 4, 3, 17},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(KontoSuche(buch, f.text, f.jedeArt, f.art1, f.art2), f.erwartet) << f.text;
}

TEST_F(Nachschlagen, IdFromAbbreviationOrPath) {
  EXPECT_EQ(KontoIdVonText(buch, "giro"), -1);
  EXPECT_EQ(KontoIdVonText(buch, "BÜRO  \\  PORTO"), -11);
  EXPECT_EQ(KontoIdVonText(buch, "Porto"), -11);
  EXPECT_EQ(KontoIdVonText(buch, "Büro \\ Porto"), -1);
  EXPECT_EQ(KontoIdVonText(buch, "Gir"), -1);
}

TEST_F(Nachschlagen, ListsForTheWindows) {
  auto texte = [](const Auswahlliste& l) {
    std::vector<std::string> t;
    for (const auto& e : l) t.push_back(e.text);
    return t;
  };
  using V = std::vector<std::string>;
  // Money accounts come before the investment account, including the positive id 17. position
  // holds the index in buch.konten, so Depot reports 2.
  EXPECT_EQ(texte(GeldkontenListe(buch, true)), (V{"Girokonto", "Kasse", "Altes Konto", "Depot"}));
  EXPECT_EQ(GeldkontenListe(buch, true)[3].position, 2);

  // With kind 0 this flag set lists the categories of both kinds in Konten order. Sub-categories
  // appear as paths, while "Waise" appears by name alone because its parent is not found before
  // it.
  EXPECT_EQ(texte(RubrikenListe(buch, 0, true, false, true, false)),
            (V{"Büro", "Büro  \\  Porto", "Waise", "Später", "Erlöse", "Mehrwertsteuer", "Zinsen"}));
  // For income this flag set leaves only "Erlöse": the system category and the GvrInaktiv "Zinsen"
  // drop out.
  EXPECT_EQ(texte(RubrikenListe(buch, kArtEinnahme, true, true, false, false)), (V{"Erlöse"}));
  // Main categories only; "Waise" names a parent, so it is no main category.
  EXPECT_EQ(texte(RubrikenListe(buch, kArtAusgabe, false, false, true, false)), (V{"Büro", "Später"}));
  // Leaves: sub-categories and main categories without children.
  EXPECT_EQ(texte(RubrikenListe(buch, kArtAusgabe, false, false, true, true)), (V{"Büro  \\  Porto", "Waise"}));
}

TEST_F(Nachschlagen, VatRatesAndCostCentres) {
  // Three rates are added, one with the unusable value "x".
  for (auto [name, satz] : {std::pair{"Voller Steuersatz", "19,0"}, {"Ohne", "0,0"}, {"Kaputt", "x"}})
    buch.mwstSaetze.Append(NeuerMwstSatz(buch.mwstSaetze, name, satz));
  EXPECT_EQ(MwstName(buch, "19,0"), "Voller Steuersatz");
  // The rate text must match exactly: "19" does not find "19,0".
  EXPECT_EQ(MwstName(buch, "19"), "");
  // With false, only the first rate is listed and its text is that rate's id. With true, all three
  // are listed.
  ASSERT_EQ(MwstListe(buch, false).size(), 1u);
  EXPECT_EQ(MwstListe(buch, false)[0].text, std::to_string(buch.mwstSaetze[0].daten.id));
  EXPECT_EQ(MwstListe(buch, true).size(), 3u);

  auto& verwaltung = buch.kstellen.Append(NeueKStelle(buch.kstellen, "Verwaltung", "VERW"));
  auto& vertrieb = buch.kstellen.Append(NeueKStelle(buch.kstellen, "Vertrieb", "Vert"));
  // An empty abbreviation gives 0 and no match gives -1. Matching ignores case but needs the whole
  // abbreviation, so "ve" fails here.
  EXPECT_EQ(KStelleIdVonAbk(buch, ""), 0);
  EXPECT_EQ(KStelleIdVonAbk(buch, "vert"), vertrieb.daten.id);
  EXPECT_EQ(KStelleIdVonAbk(buch, "ve"), -1);
  EXPECT_EQ(KStelleIdVonName(buch, "VERWALTUNG"), verwaltung.daten.id);
  EXPECT_EQ(KStelleAbk(buch, vertrieb.daten.id), "Vert");
  EXPECT_EQ(KStelleName(buch, 5), "");

  struct Fall {
    const char* text;
    const char* angezeigt;
    const char* name;
  };
  // An empty text leaves both fields empty. An unknown text is echoed back with name "-1".
  const Fall faelle[] = {
      {"", "", ""},
      {"xy", "xy", "-1"},
      {"ve", "VERW", "Verwaltung"},          // first prefix match wins
      {"VERT", "Vert", "Vertrieb"},
      {"verw", "VERW", "Verwaltung"},
  };
  for (const auto& f : faelle) {
    KStellenTreffer t = KStelleSuche(buch, f.text);
    EXPECT_EQ(t.angezeigt, f.angezeigt) << f.text;
    EXPECT_EQ(t.name, f.name) << f.text;
  }
}

TEST_F(Nachschlagen, UsageCountsOverAllFourCollections) {
  bau.Buchung().Konto1(-1).Konto2(-10).Kstelle(20100);
  bau.Buchung().Konto1(-1).Konto2(-1);  // counts once
  bau.Buchung().Konto1(-2).Konto2(-11);
  bau.Buchung(BuchungsSammlung::Vorlagen).Konto1(-2).Konto2(-1).Kstelle(20100);
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Konto1(-1).Konto2(-20);
  bau.Buchung(BuchungsSammlung::RgmBuchungen).Konto1(-3).Konto2(-1);
  bau.Buchung(BuchungsSammlung::RgmBuchungen).Konto1(-3).Konto2(-1).Kstelle(20100);
  bau.Buchung(BuchungsSammlung::Filter).Konto1(-1).Konto2(-1).Kstelle(20100);  // filters do not count

  // Verwendung holds the total, then the counts for Buchungen, Vorlagen, Terminbuchungen and
  // RgmBuchungen. Cost centre 20100 shows the field order: one booking, one template, no scheduled
  // and one regular booking, total 3, with the filter ignored. For -1: 2+1+1+2 = 6.
  EXPECT_EQ(KontoVerwendung(buch, -1), (Verwendung{6, 2, 1, 1, 2}));
  EXPECT_EQ(KontoVerwendung(buch, -11), (Verwendung{1, 1, 0, 0, 0}));
  EXPECT_EQ(KontoVerwendung(buch, -99), Verwendung{});
  EXPECT_EQ(KStelleVerwendung(buch, 20100), (Verwendung{3, 1, 1, 0, 1}));

  // Removing cost centres also clears them from filters, so the filter's kstelle reads 0.
  KStellenEntfernen(buch);
  EXPECT_EQ(KStelleVerwendung(buch, 20100), Verwendung{});
  EXPECT_EQ(buch.filter.Lesen(0).kstelle, 0);
}

TEST_F(Nachschlagen, BookingDatesAreDistinctAndAscending) {
  // 45300.5 falls on the same day as 45300, and the repeated 45000 collapses. The result is two
  // texts in ascending order.
  for (double d : {45300.0, 45000.0, 45300.5, 45000.0}) bau.Buchung().Datum(d).Konto1(-1).Konto2(-10);
  EXPECT_EQ(BuchungsdatenListe(buch), (std::vector<std::string>{*DatumText(45000), *DatumText(45300)}));
}

TEST_F(Nachschlagen, RemovingKindsKeepsTheOthers) {
  // Dropping income and investment kinds removes -20, -21, -22 and -3, so 11 entries become 7 and
  // 17 moves from position 10 to 6.
  LoescheArten(buch, kArtEinnahme, kArtAnlagekonto);
  EXPECT_EQ(buch.konten.Count(), 7);
  EXPECT_EQ(KontoIndex(buch, -20), -1);
  EXPECT_EQ(KontoIndex(buch, -3), -1);
  EXPECT_EQ(KontoIndex(buch, 17), 6);
}

TEST(Vorlagen, MostUsedKeepsTwelveInUsageOrder) {
  Buch buch;
  test::BuchBauer bau(buch);
  // Expected order: by usage, highest first, ties by position. For example, the three 3s at 0, 3
  // and 9 come in that order. The cut after twelve drops the second 1 and all the 0s.
  const int nutzung[] = {3, 0, 7, 3, 1, 9, 0, 2, 5, 3, 4, 6, 8, 1, 0};
  for (int i = 0; i < int(std::size(nutzung)); ++i)
    bau.NeuerBuchungsDatensatz(BuchungsSammlung::Vorlagen).Nutzung(nutzung[i]).Name("V" + std::to_string(i));
  EXPECT_EQ(MeistbenutzteVorlagen(buch), (std::vector<int>{5, 12, 2, 11, 8, 10, 0, 3, 9, 7, 4, 13}));

  EXPECT_EQ(VorlageIndex(buch, 10003), 2);
  EXPECT_EQ(VorlageIndexVonName(buch, "V4"), 4);
  // Name lookup is case-sensitive.
  EXPECT_EQ(VorlageIndexVonName(buch, "v4"), -1);
  VorlageBenutzt(buch, 1);
  EXPECT_EQ(buch.vorlagen.Lesen(1).nutzung, 1);
  VorlageBenutzt(buch, 99);  // no such position: nothing happens
  VorlagenNutzungLoeschen(buch);
  for (const BuchungSicht v : buch.vorlagen) EXPECT_EQ(v.nutzung(), 0);
}

TEST(Intervall, NamesOfTheCycles) {
  const char* namen[] = {"monatlich", "zweimonatlich", "vierteljährlich", "halbjährlich", "jährlich", "frei"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Intervallname(i), namen[i]);
  // Cycle numbers outside 0..5 on either side give the text "-1".
  EXPECT_EQ(Intervallname(6), "-1");
  EXPECT_EQ(Intervallname(-1), "-1");
}

}  // namespace
}  // namespace tessavo
