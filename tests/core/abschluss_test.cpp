// The year-end continuation on a small book, the rules of the year-end dialog's boxes and
// tessavo-cli's reading of the carry-over choice.

#include "core/shell/abschluss.h"

#include <gtest/gtest.h>

#include "core/bookings/faelligkeit.h"
#include "core/evaluations/salden.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neuesbuch.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

// Sets every carry-over flag. Uebernahme is indexed by the kUeb constants, which the tables below
// also use as raw numbers.
Uebernahme Alle() {
  Uebernahme f;
  f.fill(true);
  return f;
}
// Value-initialised to all false, then only the given indices are set; Nur({}) is the empty
// choice.
Uebernahme Nur(std::initializer_list<int> flags) {
  Uebernahme f{};
  for (int i : flags) f[std::size_t(i)] = true;
  return f;
}

// A VAT book of 2025, continued in January 2026: two money accounts, two categories, bookings
// (one cancelled), a recurring booking executed up to November and one that has expired.
class Abschluss : public ::testing::Test {
 protected:
  void SetUp() override {
    // A year-end in January 2026 for a book of 2025.
    buch.uhr = Uhr::Fest(Tag(15, 1, 2026));
    NeuesBuch(buch, true);
    buch.stammdaten.bezeichnung = "Verein 2025";
    // The VAT categories the new VAT book set up, kept so the tests can check which links survive.
    altMwst = buch.stammdaten.mwstRubrik;
    altVorsteuer = buch.stammdaten.vorsteuerRubrik;
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-2, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(50);
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-20, kArtAusgabe).Name("Büro").Abk("BUERO");
    bau.KStelle(20100).Name("Jugend").Abk("JUG");

    // Gross 119 with net 100 at 19 %, so the category gets 100 and VAT gets 19.
    Buchung(Tag(3, 2, 2025)).Einnahme().Konto1(-1).Konto2(-10).Brutto("119,00").Netto("100,00").MwstSatz(19)
        .Kstelle(20100).Buchungstext("Beitrag");
    Buchung(Tag(4, 3, 2025)).Ausgabe().Konto1(-1).Konto2(-20).Brutto("59,50").Netto("50,00").MwstSatz(19);
    Buchung(Tag(5, 4, 2025)).Umbuchung().Konto1(-1).Konto2(-2).Betrag("100,00");
    // Cancelled, so the 500 never reaches the opening balances.
    Buchung(Tag(6, 5, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("500,00").Storniert();
    // Eleven executions of plan K523, January to November, each marked from the plan id and its
    // day. They leave the first unexecuted due date on 01.12.2025.
    for (int monat = 1; monat <= 11; ++monat)
      Buchung(Tag(1, monat, 2025)).Einnahme().Konto1(-2).Konto2(-10).Betrag("10,00")
          .RgmKennung(Ausfuehrungsmarke("K523", Tag(1, monat, 2025)));
    // Executions of plan X100, which ends on 28.02.2025 and so has no due date left.
    Buchung(Tag(1, 1, 2025)).Einnahme().Konto1(-2).Konto2(-10).Betrag("0,00").RgmKennung("X100010125");
    Buchung(Tag(1, 2, 2025)).Einnahme().Konto1(-2).Konto2(-10).Betrag("0,00").RgmKennung("X100010225");

    Plan(BuchungsSammlung::RgmBuchungen).Name("Beitrag").Datum(Tag(1, 1, 2025)).Zyklus(0).Ende(0)
        .RgmKennung("K523");
    Plan(BuchungsSammlung::RgmBuchungen).Name("Alt").Datum(Tag(1, 1, 2025)).Zyklus(0).Ende(Tag(28, 2, 2025))
        .RgmKennung("X100");
    // Used seven times; the continued book resets the count to 0.
    Plan(BuchungsSammlung::Vorlagen).Name("Porto").Nutzung(7);
    Plan(BuchungsSammlung::Terminbuchungen).Datum(Tag(1, 3, 2026));
    Plan(BuchungsSammlung::Filter).Name("Alles");
  }
  // A new booking record with its date, left for the caller to fill in.
  test::BuchungBau Buchung(double datum) { return bau.NeuerBuchungsDatensatz().Datum(datum); }
  test::BuchungBau Plan(BuchungsSammlung welche) {
    // Every plan record carries cost centre 20100, so the carried-over template can be checked for
    // it.
    return bau.NeuerBuchungsDatensatz(welche).Einnahme().Konto1(-1).Konto2(-10).Betrag("10,00").Kstelle(20100);
  }
  // Dereferences the Find result, so it may only be called for ids that exist.
  const kontotyp& K(std::int32_t id) const { return buch.konten.Find(id)->daten; }
  int Anzahl(std::int32_t art) const {
    int n = 0;
    // Adds the comparison's bool, counting the accounts of the given kind.
    for (const auto& k : buch.konten) n += k.daten.art == art;
    return n;
  }

  Buch buch;
  // Declared after buch so that buch is constructed first.
  test::BuchBauer bau{buch};
  std::int32_t altMwst = 0, altVorsteuer = 0;
};

TEST_F(Abschluss, AllMasterDataWithOpeningBalances) {
  // Captures the input lists of the old book, with its bookings still present, to compare with
  // after continuing.
  const std::vector<std::string> texte = [&] {
    EingabelistenAufbauen(buch);
    return buch.buchungstextListe;
  }();
  buch.eingabelistenAusstehend = true;  // still to be built: built before the bookings go
  const Unlesbar unlesbar = BuchFortsetzen(buch, Alle());
  EXPECT_TRUE(unlesbar.Leer());

  // Continuing removes every booking.
  EXPECT_TRUE(buch.buchungen.Empty());
  // The old final balances without the cancelled booking; the categories start at 0 again.
  EXPECT_DOUBLE_EQ(K(-1).anfangsstand, 1000 + 119 - 59.5 - 100);
  // 50 + 100 transferred + 11 executions of 10 = 260.
  EXPECT_DOUBLE_EQ(K(-2).anfangsstand, 50 + 100 + 11 * 10);
  // No bookings are left, so the balance equals the new opening balance.
  EXPECT_DOUBLE_EQ(K(-1).kontostand, K(-1).anfangsstand);
  EXPECT_EQ(buch.stammdaten.bezeichnung, "Verein 2025");
  EXPECT_EQ(buch.stammdaten.mwstRubrik, altMwst);
  EXPECT_EQ(buch.stammdaten.vorsteuerRubrik, altVorsteuer);
  // Eight accounts: the four made above plus four the book already had from NeuesBuch.
  EXPECT_EQ(buch.konten.Count(), 8);
  EXPECT_EQ(buch.kstellen.Count(), 1);
  EXPECT_EQ(buch.vorlagen[0].kstelle(), 20100);
  // The template keeps its cost centre, but its usage count starts over.
  EXPECT_EQ(buch.vorlagen[0].nutzung(), 0);
  EXPECT_EQ(buch.terminbuchungen.Count(), 1);
  EXPECT_EQ(buch.filter.Count(), 1);
  EXPECT_EQ(buch.mwstSaetze.Count(), 3);
  EXPECT_EQ(buch.textbausteine.Count(), 7);
  EXPECT_EQ(buch.buchungstextListe, texte);

  // The first due date the old book had not executed, and none for the expired one; the new
  // book, without the executed bookings, goes on from there.
  ASSERT_EQ(buch.rgmBuchungen.Count(), 2);
  // reserveText2 holds the first due date the old book had not executed, or nothing once the plan
  // has expired.
  EXPECT_EQ(buch.rgmBuchungen[0].reserveText2(), "01.12.2025");
  EXPECT_EQ(buch.rgmBuchungen[1].reserveText2(), "");
  const buchungstyp beitrag = buch.rgmBuchungen.Lesen(0), alt = buch.rgmBuchungen.Lesen(1);
  // The due date computed from the continued plan agrees: 01.12.2025 for K523 and 0 for the
  // expired plan.
  EXPECT_EQ(NaechsteFaelligkeit(buch, beitrag, true, beitrag.datum), Tag(1, 12, 2025));
  EXPECT_EQ(NaechsteFaelligkeit(buch, alt, true, alt.datum), 0);
}

TEST_F(Abschluss, WithoutOpeningBalancesEveryAccountStartsAtZero) {
  // Without kUebAnfangsstaende every account starts at 0, and each flag not given leaves its
  // collection empty.
  BuchFortsetzen(buch, Nur({kUebStammdaten, kUebRubriken, kUebKonten}));
  for (std::int32_t id : {-1, -2, -10}) EXPECT_EQ(K(id).anfangsstand, 0) << id;
  EXPECT_TRUE(buch.vorlagen.Empty());
  EXPECT_TRUE(buch.rgmBuchungen.Empty());
  EXPECT_TRUE(buch.terminbuchungen.Empty());
  EXPECT_TRUE(buch.filter.Empty());
  EXPECT_TRUE(buch.textbausteine.Empty());
  EXPECT_TRUE(buch.kstellen.Empty());
  EXPECT_TRUE(buch.mwstSaetze.Empty());
}

TEST_F(Abschluss, MasterDataResetKeepsOnlyVat) {
  buch.stammdaten.waehrung = "CHF";
  buch.stammdaten.kennwort = "abc";
  // Without kUebStammdaten the master data fall back to the defaults of
  // StammdatenZuruecksetzen(true), so the currency and password set above are gone.
  BuchFortsetzen(buch, Nur({kUebRubriken, kUebKonten}));
  stammdatentyp vorgabe = StammdatenZuruecksetzen(true);
  vorgabe.mwstRubrik = altMwst;  // the categories stay, and so do the links to them
  vorgabe.vorsteuerRubrik = altVorsteuer;
  EXPECT_EQ(buch.stammdaten.waehrung, vorgabe.waehrung);
  EXPECT_EQ(buch.stammdaten.kennwort, "");
  EXPECT_EQ(buch.stammdaten.bezeichnung, vorgabe.bezeichnung);
  EXPECT_TRUE(buch.stammdaten.mwstAktiv);
  EXPECT_EQ(buch.stammdaten.mwstRubrik, vorgabe.mwstRubrik);
  EXPECT_EQ(buch.stammdaten.vorsteuerRubrik, vorgabe.vorsteuerRubrik);
}

// Whatever is taken over, a book with VAT keeps links to existing VAT categories of their kind,
// so the tax of the next period's bookings is booked somewhere.
TEST_F(Abschluss, VatLinksStaySoundWhateverIsTakenOver) {
  struct Fall {
    const char* was;
    Uebernahme flags;
    // alteKategorien tells whether the old categories, and with them the old VAT links, survive.
    bool alteKategorien;  // the old categories stay, and so do the old links
  } faelle[] = {
      {"all", Alle(), true},
      {"without master data", Nur({kUebRubriken, kUebKonten}), true},
      {"without categories", Nur({kUebStammdaten, kUebKonten, kUebAnfangsstaende}), false},
      {"without either", Nur({kUebKonten}), false},
      {"nothing", Nur({}), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // A fresh book for each case, since BuchFortsetzen changes it.
    SetUp();
    BuchFortsetzen(buch, f.flags);
    const stammdatentyp& s = buch.stammdaten;
    if (f.alteKategorien) {
      EXPECT_EQ(s.mwstRubrik, altMwst);
      EXPECT_EQ(s.vorsteuerRubrik, altVorsteuer);
    } else {
      // Every old category is gone, the VAT system ones included; new ones as a new book has.
      for (std::int32_t id : {altMwst, altVorsteuer, std::int32_t(-10), std::int32_t(-20)})
        EXPECT_EQ(buch.konten.Find(id), nullptr) << id;
      // Two income and two expense accounts: the four VAT system categories, in the order checked
      // below.
      EXPECT_EQ(Anzahl(kArtEinnahme), 2);
      EXPECT_EQ(Anzahl(kArtAusgabe), 2);
      ASSERT_GE(buch.konten.Count(), 4);
      const char* namen[] = {"Mehrwertsteuer", "USt. vom Finanzamt", "Vorsteuer", "USt. an Finanzamt"};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buch.konten[i].daten.name, namen[i]);
        EXPECT_TRUE(buch.konten[i].daten.systemKonto);
      }
    }
    ASSERT_TRUE(buch.konten.Find(s.mwstRubrik));
    ASSERT_TRUE(buch.konten.Find(s.vorsteuerRubrik));
    EXPECT_EQ(KontoArt(buch, s.mwstRubrik), kArtEinnahme);
    EXPECT_EQ(KontoArt(buch, s.vorsteuerRubrik), kArtAusgabe);
    EXPECT_TRUE(IstSystemKonto(buch, s.mwstRubrik));

    // A booking with VAT in the new book: its tax lands on the VAT category.
    const std::int32_t bank = f.flags[kUebKonten] ? -1 : bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
    const std::int32_t erl = bau.NeuesKonto(kArtEinnahme).Name("Spenden").daten.id;
    Buchung(Tag(10, 1, 2026)).Einnahme().Konto1(bank).Konto2(erl).Brutto("119,00").Netto("100,00").MwstSatz(19);
    // Sums per category over the whole period: the category gets the net 100, and the VAT category
    // gets the tax 119 - 100 = 19.
    const std::vector<Float80> summen = RubrikSummen(buch, kAlleKonten, kGesamterZeitraum);
    EXPECT_EQ(summen[std::size_t(KontoIndex(buch, erl))], 100);
    EXPECT_EQ(summen[std::size_t(KontoIndex(buch, s.mwstRubrik))], 19);
  }
}

TEST(AbschlussOhneMwst, NoVatCategoriesAppearAndTheLinksStayZero) {
  Buch buch;
  NeuesBuch(buch, false);
  test::BuchBauer(buch).Konto(-10, kArtEinnahme).Name("Beiträge");
  // Alle keeps the category "Beiträge". Nur({kUebKonten}) then drops it along with the other
  // categories, leaving no account at all.
  for (const Uebernahme& f : {Alle(), Nur({kUebKonten})}) {
    BuchFortsetzen(buch, f);
    EXPECT_EQ(buch.stammdaten.mwstRubrik, 0);
    EXPECT_EQ(buch.stammdaten.vorsteuerRubrik, 0);
  }
  EXPECT_TRUE(buch.konten.Empty());
}

// The boxes of the year-end dialog: what a click does, and what is enabled afterwards.
TEST(AbschlussAuswahl, RadioButtonsAndDependentBoxes) {
  using A = UebernahmeArt;
  // The constructor argument is the VAT flag, as the next test shows. The start state is Alle,
  // with every box ticked and none enabled.
  AbschlussAuswahl start(true);
  EXPECT_EQ(start.Art(), A::Alle);
  for (int i = 0; i < kUebernahmeFlags; ++i) {
    EXPECT_TRUE(start.Gesetzt(i));
    EXPECT_FALSE(start.Aktiv(i)) << "only under Auswahl";
  }

  struct Fall {
    const char* was;
    std::vector<std::pair<int, bool>> klicks;  // under Auswahl
    Uebernahme gesetzt, aktiv;
  };
  const Uebernahme alle = Alle();
  // The boxes that depend on neither Rubriken nor Konten: 3 to 6 need both, and 10 needs Konten.
  const Uebernahme ohneAbhaengige = Nur({0, 1, 2, 7, 8, 9, 10});
  // Konten off clears and disables 3 to 6 and 10, while Rubriken off does so for 3 to 6 only.
  // Re-ticking enables them again but leaves them unticked, and clicks on disabled boxes change
  // nothing.
  const Fall faelle[] = {
      {"nothing clicked", {}, alle, alle},
      {"Konten off", {{kUebKonten, false}}, Nur({0, 1, 7, 8, 9}), Nur({0, 1, 2, 7, 8, 9})},
      {"Rubriken off", {{kUebRubriken, false}}, Nur({0, 2, 7, 8, 9, 10}), Nur({0, 1, 2, 7, 8, 9, 10})},
      {"Rubriken off and on: the dependants stay off", {{kUebRubriken, false}, {kUebRubriken, true}},
       ohneAbhaengige, alle},
      {"a disabled box cannot be ticked", {{kUebKonten, false}, {kUebAnfangsstaende, true}, {kUebVorlagen, true}},
       Nur({0, 1, 7, 8, 9}), Nur({0, 1, 2, 7, 8, 9})},
      {"independent boxes", {{kUebStammdaten, false}, {kUebMwstSaetze, false}, {kUebVorlagen, false}},
       Nur({1, 2, 4, 5, 6, 7, 8, 10}), alle},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    AbschlussAuswahl a(true);
    a.Waehlen(A::Auswahl);
    // Each pair is one click on a box: the flag and its new state.
    for (auto [flag, an] : f.klicks) a.Setzen(flag, an);
    for (int i = 0; i < kUebernahmeFlags; ++i) {
      EXPECT_EQ(a.Gesetzt(i), f.gesetzt[std::size_t(i)]) << UebernahmeText(i);
      EXPECT_EQ(a.Aktiv(i), f.aktiv[std::size_t(i)]) << UebernahmeText(i);
    }
    EXPECT_EQ(a.Wahl().flags, f.gesetzt);
    // Alle ticks every box again and hands on all eleven flags; Keine none.
    a.Waehlen(A::Alle);
    EXPECT_EQ(a.Wahl().flags, alle);
    a.Waehlen(A::Keine);
    EXPECT_EQ(a.Wahl().flags, Nur({}));
    // After Keine every box is unticked and disabled.
    for (int i = 0; i < kUebernahmeFlags; ++i) EXPECT_FALSE(a.Gesetzt(i) || a.Aktiv(i));
  }
}

TEST(AbschlussAuswahl, TheVatBoxShowsOnlyWithVatAndCountsHiddenAsTicked) {
  AbschlussAuswahl ohne(false), mit(true);
  // The VAT-rate box shows only for a VAT book; every other box always shows.
  EXPECT_FALSE(ohne.Sichtbar(kUebMwstSaetze));
  EXPECT_TRUE(mit.Sichtbar(kUebMwstSaetze));
  for (int i = 0; i < kUebernahmeFlags; ++i) EXPECT_EQ(ohne.Sichtbar(i), i != kUebMwstSaetze) << i;
  ohne.Waehlen(UebernahmeArt::Auswahl);
  ohne.Setzen(kUebFilter, false);
  // While hidden, the box counts as ticked, even under Auswahl.
  EXPECT_TRUE(ohne.Wahl().flags[kUebMwstSaetze]);
}

TEST(AbschlussCli, ChoiceFromTheCommandLine) {
  // The text is a comma-separated list of lowercase names, or alle or keine. Dependants without
  // what they need, wrong case and an empty item after a trailing comma are refused.
  struct Fall {
    const char* text;
    bool gelesen;
    UebernahmeArt art;
    Uebernahme flags;
    const char* fehler;
  } faelle[] = {
      {"alle", true, UebernahmeArt::Alle, Alle(), ""},
      {"keine", true, UebernahmeArt::Keine, Nur({}), ""},
      {"stammdaten", true, UebernahmeArt::Auswahl, Nur({kUebStammdaten}), ""},
      {"rubriken,konten,vorlagen,rgm,termin,filter,anfangsstaende", true, UebernahmeArt::Auswahl,
       Nur({1, 2, 3, 4, 5, 6, 10}), ""},
      {"textbausteine,kostenstellen,mwst", true, UebernahmeArt::Auswahl, Nur({7, 8, 9}), ""},
      {"vorlagen", false, {}, {}, "vorlagen geht nur zusammen mit rubriken und konten."},
      {"rubriken,filter", false, {}, {}, "filter geht nur zusammen mit rubriken und konten."},
      {"rubriken,anfangsstaende", false, {}, {}, "anfangsstaende geht nur zusammen mit konten."},
      {"konten,Rubriken", false, {}, {}, "„Rubriken“ ist keine Übernahme"},
      {"konten,", false, {}, {}, "„“ ist keine Übernahme"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    std::string fehler;
    const std::optional<AbschlussWahl> w = UebernahmeLesen(f.text, fehler);
    // An ASSERT inside the loop ends the whole test at the first case that parses wrongly.
    ASSERT_EQ(w.has_value(), f.gelesen) << fehler;
    if (w) {
      EXPECT_EQ(w->art, f.art);
      EXPECT_EQ(w->flags, f.flags);
    } else {
      // rfind from position 0 only checks that the error starts with the expected text.
      EXPECT_EQ(fehler.rfind(f.fehler, 0), 0u) << fehler;
    }
  }
}

}  // namespace
}  // namespace tessavo
