/*
 * Tests BuchungDatenModell, the booking editor model, along with the free functions that save,
 * change, copy and delete bookings and build the completion lists. The BuchungDaten fixture builds
 * a Buch with a clock fixed at 1.3.2025, money accounts, categories with one sub-category, two tax
 * categories, VAT settings and two rates. A test opens a record with Oeffnen, types fields through
 * Eingeben or the Setze methods, and then reads the computed row (Zeile), the view (Ansicht) or
 * the saved record (Datensatz). Questions from OkBtnClick go to test::Antworten, which gives
 * scripted button results and records each question asked; answers can flip the Einstellungen
 * switches.
 */
#include "core/bookings/buchungseditor.h"

#include <gtest/gtest.h>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/loeschen.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Antworten;

// Builds the date number from day, month and year. The optional is dereferenced without a check,
// so only valid dates may be passed.
double D(int t, int m, int j) { return *DatumAusTMJ(t, m, j); }

class BuchungDaten : public ::testing::Test {
 protected:
  // The fixed clock makes "today" 1.3.2025 in every test, which the future-date, receipt and
  // text-module tests depend on.
  void SetUp() override {
    buch.uhr = Uhr::Fest(D(1, 3, 2025));
    bau.Konto(-101, kArtGeldkonto).Name("Bank").Abk("BANK");
    bau.Konto(-102, kArtGeldkonto).Name("Barkasse").Abk("BAR");
    bau.Konto(-103, kArtAnlagekonto).Name("Depot").Abk("DEPOT");
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL").MwstVorgabe("19,0");
    bau.Konto(-20, kArtAusgabe).Name("Büro").Abk("BUERO");
    // PAP is a sub-category of BUERO through OberId and has its own default rate of 7, while BUERO
    // has none.
    bau.Konto(-21, kArtAusgabe).Name("Papier").Abk("PAP").OberId(-20).MwstVorgabe("7,0");
    // MWST and VST are system categories and are set below as the VAT and input-tax categories;
    // the editor treats bookings to them as tax bookings.
    bau.Konto(-30, kArtEinnahme).Name("Mehrwertsteuer").Abk("MWST").SystemKonto();
    bau.Konto(-31, kArtAusgabe).Name("Vorsteuer").Abk("VST").SystemKonto();
    buch.stammdaten.mwstAktiv = true;
    buch.stammdaten.mwstRubrik = -30;
    buch.stammdaten.vorsteuerRubrik = -31;
    buch.stammdaten.praefixEinnahme = "RE";
    buch.stammdaten.praefixAusgabe = "AB";
    bau.MwstSatz(0).Name("Regelsatz").Satz("19,0");
    bau.MwstSatz(0).Name("ermäßigt").Satz("7,0");
  }

  // A new booking of today from BANK, with the given fields typed in.
  void NeueBuchung(const BuchungsEingabe& e, int modus = kModusBuchung) {
    // The second flag marks the record as new; a test that opens an existing record passes false
    // there.
    m.Oeffnen(*NeuerBuchungssatz(buch), modus, true, true);
    BuchungsEingabe alles = e;
    // Account and text are filled in only when a case left them unset. A case that sets
    // buchungstext to "" keeps it empty, which the empty-text check relies on.
    if (!alles.konto1) alles.konto1 = "BANK";
    if (!alles.buchungstext) alles.buchungstext = "Text";
    m.Eingeben(alles);
  }

  // bau and m keep references to buch and einst. Members are built in declaration order, so buch
  // and einst must stay declared first.
  Buch buch;
  test::BuchBauer bau{buch};
  Einstellungen einst;
  BuchungDatenModell m{buch, einst};
  Antworten antworten;
};

// For gross input the net is gross / (1 + rate). For example, 100 / 1.19 = 84.0336 gives 84.03,
// and the VAT is 100 - 84.03 = 15.97. With no decimals the net rounds to 84 and the VAT is 16. For
// net input the gross is computed from the net instead.
TEST_F(BuchungDaten, GrossNetAndVatFollowEachOtherRoundedHalfAwayFromZero) {
  struct Fall {
    int dez;
    const char* satz;
    bool brutto;
    const char* betrag;
    Float80 b, n, s;
  } faelle[] = {
      {2, "19", true, "100,00", 100, 84.03L, 15.97L},
      {2, "19", false, "84,03", 100, 84.03L, 15.97L},
      {2, "7", true, "10,00", 10, 9.35L, 0.65L},
      {0, "19", true, "100", 100, 84, 16},
      {2, "19", true, "1.234,56", 1234.56L, 1037.45L, 197.11L},
      {2, "0,5", false, "1,00", 1.01L, 1, 0.01L},  // 1,005 exactly: away from zero
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.betrag);
    buch.stammdaten.dezimalstellen = f.dez;
    BuchungsEingabe e;
    e.konto2 = "ERL";
    e.mwstSatz = f.satz;
    (f.brutto ? e.brutto : e.netto) = f.betrag;
    NeueBuchung(e);
    const BuchungsZeile& z = m.Zeile(0);
    // The expectations pass through RundenKaufmaennisch too, so both sides hold exactly the same
    // rounded long double.
    EXPECT_EQ(z.brutto, RundenKaufmaennisch(f.b, f.dez));
    EXPECT_EQ(z.netto, RundenKaufmaennisch(f.n, f.dez));
    EXPECT_EQ(z.steuer, RundenKaufmaennisch(f.s, f.dez));
    EXPECT_EQ(m.ZeileSpeichern(0), kCodeOk);
    // The stored net is the edit text at the book's decimals, and bruttoEingabe records which of
    // the two fields was typed.
    EXPECT_EQ(m.Datensatz(0).netto, BetragEditText(f.n, f.dez));
    EXPECT_EQ(m.Datensatz(0).bruttoEingabe, f.brutto);
  }
}

// Gross is stored as typed ("100"), net is formatted at two decimals, and bruttoGenau always has
// five. The rate comes from ERL's default of 19,0, and the kind comes from ERL being an income
// category.
TEST_F(BuchungDaten, TheRecordHoldsGrossAsGeneralTextAndFiveDecimals) {
  BuchungsEingabe e;
  e.konto2 = "ERL";
  e.brutto = "100";
  NeueBuchung(e);
  ASSERT_EQ(m.ZeileSpeichern(0), kCodeOk);
  const buchungstyp& r = m.Datensatz(0);
  EXPECT_EQ(r.brutto, "100");
  EXPECT_EQ(r.netto, "84,03");
  EXPECT_EQ(r.bruttoGenau, "100,00000");
  EXPECT_EQ(r.mwstSatz, 19);
  EXPECT_EQ(r.konto1, -101);
  EXPECT_EQ(r.konto2, -10);
  EXPECT_EQ(r.buchungsart, kEinnahme);
}

// With manual VAT the net is 119 - 20 = 99. The stored rate is worked back as 20 / 99 * 100 =
// 20.2020..., and steuerManuell is set.
TEST_F(BuchungDaten, VatTypedByHandGivesNetAndTheRateBehindIt) {
  BuchungsEingabe e;
  e.konto2 = "ERL";
  e.brutto = "119,00";
  e.steuer = "20,00";
  NeueBuchung(e);
  EXPECT_EQ(m.Zeile(0).netto, 99);
  EXPECT_EQ(m.Ansicht().mwstLabel, "Steuerbetrag verändert.");
  ASSERT_EQ(m.ZeileSpeichern(0), kCodeOk);
  EXPECT_NEAR(double(m.Datensatz(0).mwstSatz), 20.2020202, 1e-6);
  EXPECT_TRUE(m.Datensatz(0).steuerManuell);
}

// PAP's own rate of 7 gives 100 / 1.07 = 93.457, which rounds to 93.46. A tax category takes the
// whole amount as VAT at rate 0. A money account as konto2 makes a transfer with no VAT, and its
// cost centre is stored as 0. An unknown text gives kind -1.
TEST_F(BuchungDaten, TheKindOfKonto2DecidesKindAndVat) {
  bau.KStelle(20100).Name("Verwaltung").Abk("VERW");
  struct Fall {
    const char* konto2;
    std::int32_t art;
    const char* label;
    Float80 netto, steuer, satz;
    std::int32_t kstelle;
  } faelle[] = {
      {"ERL", kEinnahme, "Einnahmen", 84.03L, 15.97L, 19, 20100},
      {"PAP", kAusgabe, "Ausgaben", 93.46L, 6.54L, 7, 20100},
      {"BUERO", kAusgabe, "Ausgaben", 93.46L, 6.54L, 7, 20100},  // first sub-category
      {"VST", kAusgabe, "Ausgaben", 0, 100, 0, 20100},           // "Steuerbuchung"
      {"BAR", kUmbuchung, "Umbuchung", 100, 0, 0, 0},
      {"QQ", -1, "Ungültig", 84.03L, 15.97L, 19, 20100},  // keeps the rate it had
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.konto2);
    BuchungsEingabe e;
    e.kstelle = "VERW";
    e.konto2 = f.konto2;
    e.brutto = "100";
    NeueBuchung(e);
    EXPECT_EQ(m.Zeile(0).buchungsart, f.art);
    EXPECT_EQ(m.Ansicht().buchungstypLabel, f.label);
    EXPECT_EQ(m.Zeile(0).netto, f.netto);
    EXPECT_EQ(m.Zeile(0).steuer, f.steuer);
    // The return code is not checked, so the stored rate and cost centre are read in the
    // unknown-category case as well.
    m.ZeileSpeichern(0);
    EXPECT_EQ(m.Datensatz(0).mwstSatz, f.satz);
    EXPECT_EQ(m.Datensatz(0).kstelle, f.kstelle);
  }
}

// Konto1Suchen finds only money and asset accounts, while Konto2Suchen also finds categories, and
// case does not matter. "BX" has no exact match, so the matching prefix "B" gives Bank. "BUERO" as
// konto1 is no money account, so it gets Bank the same way, and as konto2 it gives its
// sub-category PAP. An empty text finds nothing.
TEST_F(BuchungDaten, AbbreviationsResolveExactlyOrByTheLongestPrefix) {
  struct Fall {
    const char* text;
    std::int32_t konto1, konto2;
  } faelle[] = {
      {"BAN", -101, -101},  {"bar", -102, -102}, {"BX", -101, -101}, {"DEP", -103, -103},
      {"ERL", -1, -10},     {"QQ", -1, -1},      {"PAPX", -1, -21},  {"BUERO", -101, -21},
      {"", -1, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(m.Konto1Suchen(f.text), f.konto1);
    EXPECT_EQ(m.Konto2Suchen(f.text), f.konto2);
  }

  m.Oeffnen(*NeuerBuchungssatz(buch), kModusBuchung, true, true);
  struct Label {
    const char* text;
    const char* label;
    const char* verlassen;
  } labels[] = {
      {"BAN", "Bank", "BANK"},
      {"ERL", "Ungültiges Bestandskonto", "ERL"},
      {"QQ", "Konto nicht gefunden", "QQ"},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    // The label follows each keystroke. On leaving, a resolved text becomes the account's
    // abbreviation, while an invalid or unknown text stays as typed.
    m.SetzeKonto1(l.text);
    EXPECT_EQ(m.Ansicht().konto1Label, l.label);
    m.Konto1Verlassen();
    EXPECT_EQ(m.Konto1Text(), l.verlassen);
  }
  // Leaving konto2 on the parent category BUERO switches to its sub-category. The label then shows
  // the path with a backslash.
  m.SetzeKonto2(0, "BUERO");
  m.Konto2Verlassen(0);
  EXPECT_EQ(m.Zeile(0).konto2Text, "PAP");
  EXPECT_EQ(m.Ansicht().konto2Label, "Büro \\ Papier");
}

// Money and asset accounts (Depot) both count as money accounts. The five categories list PAP
// right after its parent, under its full path, and include the two tax categories.
TEST_F(BuchungDaten, CandidateListsHoldMoneyAccountsByKindAndCategoriesWithFullNames) {
  m.Oeffnen(*NeuerBuchungssatz(buch), kModusBuchung, true, true);
  std::vector<std::int32_t> geld;
  for (const auto& k : m.Geldkonten()) geld.push_back(k.id);
  EXPECT_EQ(geld, (std::vector<std::int32_t>{-101, -102, -103}));
  ASSERT_EQ(m.Rubriken().size(), 5u);
  EXPECT_EQ(m.Rubriken()[2].name, "Büro \\ Papier");
  EXPECT_EQ(m.Rubriken()[4].abk, "VST");
}

// Each case builds its own book, with category ids counting down from -10. The new record's konto2
// is the first category not marked as a tax account, or empty when there is none.
TEST(BuchungDatenVorgabe, ANewBookingStartsOnTheFirstCategoryThatIsNoTaxCategory) {
  struct Rubrik {
    const char* abk;
    bool steuer;
  };
  struct Fall {
    const char* name;
    std::vector<Rubrik> rubriken;
    const char* konto2;
  };
  const Fall faelle[] = {
      {"tax categories first, as in the sample chart",
       {{"UST", true}, {"VST", true}, {"ERL", false}, {"BUERO", false}},
       "ERL"},
      {"an ordinary category first", {{"ERL", false}, {"UST", true}}, "ERL"},
      {"only tax categories", {{"UST", true}, {"VST", true}}, ""},
      {"no category", {}, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Buch buch;
    test::BuchBauer bau{buch};
    bau.Konto(-101, kArtGeldkonto).Name("Bank").Abk("BANK");
    std::int32_t id = -10;
    // SystemKonto(r.steuer) marks just the tax categories.
    for (const Rubrik& r : f.rubriken) bau.Konto(id--, kArtEinnahme).Name(r.abk).Abk(r.abk).SystemKonto(r.steuer);
    Einstellungen einst;
    BuchungDatenModell m{buch, einst};
    m.Oeffnen(*NeuerBuchungssatz(buch), kModusBuchung, true, true);
    EXPECT_EQ(m.Zeile(0).konto2Text, f.konto2);
  }
}

// The proposal takes the highest receipt number with the kind's prefix and adds one while keeping
// the digit width. Income finds RE0012 and gives RE0013. Expense finds AB9999 among the scheduled
// bookings, so those count too, and the width grows to AB10000. A transfer keeps the record's own
// number.
TEST_F(BuchungDaten, TheReceiptNumberIsProposedByTheKindOfANewBooking) {
  bau.Buchung().Nummer(1).Einnahme().Belegnummer("RE0007");
  bau.Buchung().Nummer(2).Einnahme().Belegnummer("RE0012");
  bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Ausgabe().Belegnummer("AB9999");
  struct Fall {
    const char* konto2;
    const char* beleg;
  } faelle[] = {{"ERL", "RE0013"}, {"PAP", "AB10000"}, {"BAR", "X-1"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.konto2);
    buchungstyp satz = *NeuerBuchungssatz(buch);
    satz.belegnummer = "X-1";
    m.Oeffnen(satz, kModusBuchung, true, true);
    m.SetzeKonto2(0, f.konto2);
    EXPECT_EQ(m.Belegnummer(), f.beleg);
  }
  // A change keeps the receipt number it has.
  buchungstyp alt = buch.buchungen.Lesen(0);
  alt.konto1 = -101;
  alt.konto2 = -20;
  // false marks this as a change, not a new booking, so the receipt is not proposed again.
  m.Oeffnen(alt, kModusBuchung, false, true);
  m.SetzeKonto2(0, "ERL");
  EXPECT_EQ(m.Belegnummer(), "RE0007");
}

// A negative transfer from BANK to BAR is stored as 50 from BAR to BANK, with gross, net and the
// five-decimal gross all positive.
TEST_F(BuchungDaten, ANegativeTransferIsStoredPositiveWithTheAccountsExchanged) {
  BuchungsEingabe e;
  e.konto1 = "BANK";
  e.konto2 = "BAR";
  e.brutto = "-50,00";
  NeueBuchung(e);
  ASSERT_EQ(m.ZeileSpeichern(0), kCodeOk);
  const buchungstyp& r = m.Datensatz(0);
  EXPECT_EQ(r.brutto, "50,00");
  EXPECT_EQ(r.netto, "50,00");
  EXPECT_EQ(r.bruttoGenau, "50,00000");
  EXPECT_EQ(r.konto1, -102);
  EXPECT_EQ(r.konto2, -101);
  EXPECT_EQ(r.buchungsart, kUmbuchung);
}

// ausgabenVorzeichen sets which sign counts as normal. With -1, a negative expense is a refund;
// with 1, a positive expense or a negative income is one. Transfers are never refunds.
TEST_F(BuchungDaten, AnAmountNegativeForItsKindIsARefundAndAsked) {
  struct Fall {
    std::int32_t vorzeichen;
    const char* konto2;
    const char* betrag;
    bool rueck;
  } faelle[] = {
      {-1, "PAP", "-20,00", true}, {-1, "PAP", "20,00", false}, {1, "PAP", "-20,00", false},
      {1, "PAP", "20,00", true},   {1, "ERL", "-5", true},      {-1, "ERL", "5", false},
      {-1, "BAR", "-5", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.konto2) + " " + f.betrag + " " + std::to_string(f.vorzeichen));
    buch.stammdaten.ausgabenVorzeichen = f.vorzeichen;
    // The final confirmation is switched off, so the refund question is the only one the scripted
    // answers have to meet.
    einst.buchung = false;
    BuchungsEingabe e;
    e.konto2 = f.konto2;
    e.brutto = f.betrag;
    NeueBuchung(e);
    EXPECT_EQ(m.Ansicht().rueckbuchung, f.rueck);
    antworten = {};
    // The refund question gets declined, so the click succeeds only when no question was asked.
    antworten.ergebnisse = {kKnopfNein};
    EXPECT_EQ(m.OkBtnClick(antworten.Frage()).ok, !f.rueck);
    ASSERT_EQ(antworten.gefragt.size(), f.rueck ? 1u : 0u);
    if (f.rueck) {
      EXPECT_EQ(antworten.gefragt[0].text,
                "Der eingegebene Betrag ist für die Buchungsart negativ, d.h. eine Rückbuchung.\rSoll die Buchung "
                "mit diesen Werten erfolgen?");
      EXPECT_EQ(antworten.gefragt[0].titel, "Bestätigung");
      EXPECT_EQ(antworten.gefragt[0].pruefText, kNichtMehrAnzeigen);
    }
  }
}

// Several cases break more than one rule, which shows which rule wins. "konto2 unknown" also has
// an unknown cost centre but reports Konto2. "konto1 a category" also has zero, an empty text and
// an unknown konto2 but reports Konto1, the rule checked last.
TEST_F(BuchungDaten, ChecksReportTheLastFailingRuleWithItsMessageAndField) {
  bau.KStelle(20100).Name("Verwaltung").Abk("VERW");
  einst.buchungstext = false;
  struct Fall {
    const char* name;
    BuchungsEingabe e;
    int code;
    BuchungsFeld feld;
    const char* text;
  } faelle[] = {
      {"empty text", {.konto2 = "ERL", .brutto = "1", .buchungstext = ""}, kCodeTextLeer, BuchungsFeld::Buchungstext,
       "Buchen nicht möglich!\rBuchungstext darf nicht leer sein!"},
      {"zero", {.konto2 = "ERL", .brutto = "0"}, kCodeBetragNull, BuchungsFeld::Brutto,
       "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!"},
      {"zero net", {.konto2 = "ERL", .netto = "0,00"}, kCodeBetragNull, BuchungsFeld::Netto,
       "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!"},
      {"unreadable amount", {.konto2 = "ERL", .brutto = "12a"}, kCodeBetragUngueltig, BuchungsFeld::Brutto,
       "Buchen nicht möglich!\rGeldbetrag ist ungültig!"},
      {"rate unreadable", {.konto2 = "ERL", .brutto = "1", .mwstSatz = "1,2,3"}, kCodeMwstUngueltig,
       BuchungsFeld::MwstSatz, "Buchen nicht möglich!\rMehrwertsteuersatz ist ungültig!"},
      {"cost centre unknown", {.konto2 = "ERL", .brutto = "1", .kstelle = "XY"}, kCodeKStelle, BuchungsFeld::KStelle,
       "Buchen nicht möglich!\rKostenstelle unbekannt!"},
      {"konto2 unknown", {.konto2 = "QQ", .brutto = "1", .kstelle = "XY"}, kCodeKonto2, BuchungsFeld::Konto2,
       "Buchen nicht möglich!\rKonto unbekannt oder ungültig!"},
      {"konto1 a category", {.konto1 = "ERL", .konto2 = "QQ", .brutto = "0", .buchungstext = ""}, kCodeKonto1,
       BuchungsFeld::Konto1, "Buchen nicht möglich!\rKonto unbekannt oder ungültig!"},
      {"same accounts", {.konto1 = "BAR", .konto2 = "BAR", .brutto = "1"}, kCodeKontenGleich, BuchungsFeld::Konto1,
       "Buchen nicht möglich!\rKonten sind identisch!"},
      {"date unreadable", {.datum = "31.02.2025", .konto2 = "ERL", .brutto = "1"}, kCodeDatumUngueltig,
       BuchungsFeld::Datum, "Buchen nicht möglich!\rBuchungsdatum ist ungültig!"},
  };
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    NeueBuchung(f.e);
    antworten = {};
    OkErgebnis r = m.OkBtnClick(antworten.Frage());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, f.code);
    EXPECT_EQ(r.fokus, f.feld);
    // Each failure shows exactly one error message, with only an OK button and no check box.
    ASSERT_EQ(antworten.gefragt.size(), 1u);
    EXPECT_EQ(antworten.gefragt[0].text, f.text);
    EXPECT_EQ(antworten.gefragt[0].titel, "Fehler in Buchung");
    EXPECT_EQ(antworten.gefragt[0].knoepfe, kKnopfOk);
    EXPECT_TRUE(antworten.gefragt[0].pruefText.empty());
  }
  // The unreadable date kept the record's date; nothing became today silently.
  EXPECT_EQ(m.Datensatz(0).datum, D(1, 3, 2025));
  EXPECT_EQ(m.DatumText(), "31.02.2025");
}

// Amounts must stay below 10^9 in size, thousands separators included. The rate must be at least 0
// and below 100, so 99,9 passes while -1, 100 and -100 fail.
TEST_F(BuchungDaten, AmountsUpToTheLimitAndRatesFromZeroToUnderHundred) {
  struct Fall {
    int dez;
    const char* konto2;
    const char* brutto;
    const char* netto;
    const char* satz;
    int code;
    const char* gespeichert;  // brutto as stored when booked
  } faelle[] = {
      {2, "ERL", "999999999,99", nullptr, "19", kCodeOk, "999999999,99"},
      {2, "ERL", "999.999.999,99", nullptr, "0", kCodeOk, "999999999,99"},
      {2, "PAP", "-999999999,99", nullptr, "7", kCodeOk, "-999999999,99"},
      {2, "ERL", nullptr, "999999999,99", "0", kCodeOk, "999999999,99"},
      {2, "ERL", "1000000000,00", nullptr, "19", kCodeBetragUngueltig, nullptr},
      {2, "PAP", "-1000000000", nullptr, "19", kCodeBetragUngueltig, nullptr},
      {0, "ERL", "999999999", nullptr, "19", kCodeOk, "999999999"},
      {0, "ERL", "999999999,99", nullptr, "19", kCodeBetragUngueltig, nullptr},  // rounds to 10^9
      {2, "ERL", "100", nullptr, "99,9", kCodeOk, "100"},
      {2, "ERL", "100", nullptr, "-1", kCodeMwstBereich, nullptr},
      {2, "ERL", "100", nullptr, "100", kCodeMwstBereich, nullptr},
      {2, "ERL", "100", nullptr, "1000000", kCodeMwstBereich, nullptr},
      {2, "ERL", nullptr, "10,00", "-100", kCodeMwstBereich, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.brutto ? f.brutto : f.netto) + " / " + f.satz);
    buch.stammdaten.dezimalstellen = f.dez;
    BuchungsEingabe e;
    e.konto2 = f.konto2;
    e.mwstSatz = f.satz;
    if (f.brutto) e.brutto = f.brutto;
    if (f.netto) e.netto = f.netto;
    NeueBuchung(e);
    // ZeileSpeichern gives the code without asking anything, so the cases need no scripted
    // answers.
    ASSERT_EQ(m.ZeileSpeichern(0), f.code);
    if (f.gespeichert) {
      EXPECT_EQ(m.Datensatz(0).brutto, f.gespeichert);
    }
  }
  // OkBtnClick reports a range failure with its own message.
  NeueBuchung({.konto2 = "ERL", .brutto = "100", .mwstSatz = "100"});
  antworten = {};
  EXPECT_FALSE(m.OkBtnClick(antworten.Frage()).ok);
  ASSERT_EQ(antworten.gefragt.size(), 1u);
  EXPECT_EQ(antworten.gefragt[0].text,
            "Buchen nicht möglich!\rDer Mehrwertsteuersatz muß mindestens 0 und kleiner als 100 sein.");
}

// An empty rate fails on saving. Leaving the field rewrites it with one decimal: 7,25 rounds half
// away from zero to 7,3, empty becomes 0,0, and an unreadable text stays as typed.
TEST_F(BuchungDaten, AnEmptyRateIsReportedAndLeavingTheFieldWritesOneDecimal) {
  BuchungsEingabe e;
  e.konto2 = "ERL";
  e.brutto = "1";
  NeueBuchung(e);
  m.SetzeMwstSatz(0, "");
  EXPECT_EQ(m.ZeileSpeichern(0), kCodeMwstLeer);
  for (auto [getippt, danach] : {std::pair{"19", "19,0"}, {"7,25", "7,3"}, {"", "0,0"}, {"1,2,3", "1,2,3"}}) {
    m.SetzeMwstSatz(0, getippt);
    m.MwstSatzVerlassen(0);
    EXPECT_EQ(m.Zeile(0).mwstSatzText, danach);
  }
}

// Here a switch set to true means an empty field is allowed. Each case leaves at least one of them
// false, so the question names the empty field or both.
TEST_F(BuchungDaten, EmptyReceiptOrCostCentreAsksAndATickedBoxAllowsItFromThenOn) {
  bau.KStelle(20100).Name("Verwaltung").Abk("VERW");
  struct Fall {
    bool beleg, kstelle;
    const char* frage;
  } faelle[] = {
      {false, true, "Belegnummer sollte nicht leer sein.\r\rSoll Buchung mit leerer Belegnummer vorgenommen werden?"},
      {true, false,
       "Kostenstelle sollte nicht leer sein.\r\rSoll Buchung mit leerer Kostenstelle vorgenommen werden?"},
      {false, false,
       "Belegnummer und Kostenstelle sind leer.\r\rSoll Buchung mit diesen Werten trotzdem vorgenommen werden?"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.frage);
    einst.belegnummer = f.beleg;
    einst.kStelle = f.kstelle;
    einst.buchung = false;
    BuchungsEingabe e;
    e.konto2 = "BUERO";
    e.brutto = "1";
    e.belegnummer = "";
    NeueBuchung(e);
    antworten = {};
    antworten.ergebnisse = {kKnopfNein};
    OkErgebnis r = m.OkBtnClick(antworten.Frage());
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(antworten.gefragt.size(), 1u);
    EXPECT_EQ(antworten.gefragt[0].text, f.frage);
    EXPECT_EQ(antworten.gefragt[0].titel, "Bestätigung");
    EXPECT_EQ(antworten.gefragt[0].knoepfe, kKnopfJa | kKnopfNein);
    EXPECT_EQ(antworten.gefragt[0].pruefText, kNichtMehrAnzeigen);
    // Declining moves the focus to the empty receipt field, or to the cost centre when only the
    // cost centre was empty.
    EXPECT_EQ(r.fokus, f.beleg ? BuchungsFeld::KStelle : BuchungsFeld::Belegnummer);

    antworten = {};
    // A negative button value means Yes with the box ticked. It sets the switches so the next
    // click goes through without a question.
    antworten.ergebnisse = {-kKnopfJa};
    EXPECT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
    EXPECT_TRUE(einst.belegnummer);
    EXPECT_TRUE(einst.kStelle);
    antworten = {};
    EXPECT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
    EXPECT_TRUE(antworten.gefragt.empty());
  }
}

// In import mode the empty receipt number moves the focus and refuses the click, but asks nothing
// even though the switch is off.
TEST_F(BuchungDaten, ImportedBookingsMoveTheFocusWithoutAsking) {
  einst.belegnummer = false;
  BuchungsEingabe e;
  e.konto2 = "ERL";
  e.brutto = "1";
  e.belegnummer = "";
  NeueBuchung(e, kModusImport);
  OkErgebnis r = m.OkBtnClick(antworten.Frage());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fokus, BuchungsFeld::Belegnummer);
  EXPECT_TRUE(antworten.gefragt.empty());
}

// Each mode and newness has its own confirmation switch. Answering No leaves the switch on, and
// answering Yes with the box ticked turns it off.
TEST_F(BuchungDaten, TheFinalConfirmationDependsOnModeAndNewness) {
  struct Fall {
    int modus;
    bool neu;
    bool Einstellungen::*schalter;
    const char* frage;
  } faelle[] = {
      {kModusBuchung, true, &Einstellungen::buchung, "Soll Buchung mit diesen Werten vorgenommen werden?"},
      {kModusTerminbuchung, false, &Einstellungen::ueberschreiben,
       "Bestehende Buchung mit diesen Werten überschreiben?"},
      {kModusRgmAusFaellig, false, &Einstellungen::einzelRgmBuchung,
       "Buchung ist eine regelmäßige Buchung.\rÄnderung wirkt sich auf alle zukünftigen Buchungen dieser Art "
       "aus.\r\rSollen Änderungen vorgenommen werden?"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.frage);
    // Resetting to defaults starts each case with its switch on, as the check after the first
    // click shows.
    einst = {};
    buchungstyp satz = *NeuerBuchungssatz(buch);
    satz.name = "Miete";
    satz.konto1 = -101;
    satz.konto2 = -10;
    satz.buchungstext = "Text";
    m.Oeffnen(satz, f.modus, f.neu, true);
    m.SetzeBrutto(0, "12");
    antworten.ergebnisse = {kKnopfNein, -kKnopfJa};
    antworten.gefragt.clear();
    EXPECT_FALSE(m.OkBtnClick(antworten.Frage()).ok);
    EXPECT_TRUE(einst.*f.schalter);
    EXPECT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
    EXPECT_FALSE(einst.*f.schalter);
    ASSERT_EQ(antworten.gefragt.size(), 2u);
    EXPECT_EQ(antworten.gefragt[0].text, f.frage);
    EXPECT_EQ(antworten.gefragt[0].art, MeldungsArt::Bestaetigung);
  }
}

// An existing record opened without changes is accepted with no question. After one field changes
// and the row is saved, Geaendert reports it.
TEST_F(BuchungDaten, AnUnchangedBookingIsTakenWithoutAsking) {
  buchungstyp satz = *NeuerBuchungssatz(buch);
  satz.konto1 = -101;
  satz.konto2 = -10;
  satz.brutto = "100,00";
  satz.netto = "84,03";
  satz.mwstSatz = 19;
  satz.buchungstext = "Text";
  m.Oeffnen(satz, kModusBuchung, false, true);
  EXPECT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
  EXPECT_TRUE(antworten.gefragt.empty());
  m.SetzeBemerkung(0, "neu");
  m.ZeileSpeichern(0);
  EXPECT_TRUE(m.Geaendert(0));
}

// With text modules on, leaving the field replaces "#J" using today, which gives 2025 from the
// fixed clock. Saving without leaving it uses the booking date, 15.12.2024. Switching modules off,
// or using scheduled-booking mode, keeps "#J" as typed.
TEST_F(BuchungDaten, TextModulesUseTodayOnLeavingAndTheBookingDateOnSaving) {
  bau.Textbaustein(0).Abk("#J").SystemEintrag().Aktiv();
  struct Fall {
    int modus;
    bool an;
    bool verlassen;
    const char* text;
  } faelle[] = {
      {kModusBuchung, true, false, "Miete 2024"},
      {kModusBuchung, true, true, "Miete 2025"},
      {kModusBuchung, false, true, "Miete #J"},
      {kModusTerminbuchung, true, true, "Miete #J"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    einst.textbaustein = f.an;
    NeueBuchung({.datum = "15.12.2024", .konto2 = "ERL", .brutto = "1", .buchungstext = ""}, f.modus);
    m.SetzeBuchungstext(0, "Miete #J");
    if (f.verlassen) m.BuchungstextVerlassen(0);
    m.ZeileSpeichern(0);
    EXPECT_EQ(m.Datensatz(0).buchungstext, f.text);
  }
}

// The table runs through modes 1 to 6 and checks caption, button texts, main label, visible parts
// and help number for each.
TEST_F(BuchungDaten, ModesDecideCaptionsAndVisibleParts) {
  struct Fall {
    int modus;
    bool neu;
    const char *caption, *ok, *cancel, *haupt;
    bool datum, name, storniert, rgm;
    int hilfe;
  } faelle[] = {
      {1, true, "Neuer Datensatz", "Buchen", "Abbrechen", "Buchungsnummer", true, false, true, false, 301},
      {1, false, "Buchung bearbeiten", "Buchen", "Abbrechen", "Buchungsnummer", true, false, true, false, 301},
      {2, true, "Neue Vorlage", "Speichern", "Abbrechen", "Identnummer", false, true, false, false, 308},
      {3, false, "Terminbuchung bearbeiten", "Buchen", "Abbrechen", "Identnummer", true, false, false, false, 311},
      {4, true, "Neue regelmäßige Buchung", "Speichern", "Abbrechen", "Identnummer", false, true, false, true, 309},
      {5, false, "Regelmäßige Buchung bearbeiten", "Speichern", "Abbrechen", "Identnummer", false, true, false, true,
       309},
      {6, false, "Importierte Buchung bearbeiten", "Speichern", "Ignorieren", "Identnummer", true, false, false, false,
       301},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.caption);
    m.Oeffnen(*NeuerBuchungssatz(buch), f.modus, f.neu, true);
    BuchungsAnsicht a = m.Ansicht();
    EXPECT_EQ(a.caption, f.caption);
    EXPECT_EQ(a.okText, f.ok);
    EXPECT_EQ(a.cancelText, f.cancel);
    EXPECT_EQ(a.hauptLabel, f.haupt);
    EXPECT_EQ(a.datumSichtbar, f.datum);
    EXPECT_EQ(a.nameSichtbar, f.name);
    EXPECT_EQ(a.storniertSichtbar, f.storniert);
    EXPECT_EQ(a.rgmPanelSichtbar, f.rgm);
    EXPECT_EQ(a.hilfe, f.hilfe);
  }
  // A read-only book adds a marker to the caption, disables OK and refuses the click.
  buch.schreibgeschuetzt = true;
  m.Oeffnen(*NeuerBuchungssatz(buch), 1, true, true);
  EXPECT_EQ(m.Ansicht().caption, "Neuer Datensatz - Schreibgeschützt");
  EXPECT_FALSE(m.Ansicht().okAktiv);
  EXPECT_FALSE(m.OkBtnClick(antworten.Frage()).ok);
}

// A date after the fixed today of 1.3.2025 shows the scheduled-booking option and changes the
// hint. Switching the option off brings the hint back.
TEST_F(BuchungDaten, ADateAfterTodayOffersTheScheduledBooking) {
  m.Oeffnen(*NeuerBuchungssatz(buch), kModusBuchung, true, true);
  EXPECT_FALSE(m.Ansicht().terminSichtbar);
  EXPECT_EQ(m.Ansicht().hinweis1, "Neuer Datensatz");
  m.SetzeDatum("02.03.2025");
  EXPECT_TRUE(m.Ansicht().terminSichtbar);
  EXPECT_EQ(m.Ansicht().hinweis1, "Neue Terminbuchung");
  m.SetzeTermin(false);
  EXPECT_EQ(m.Ansicht().hinweis1, "Neuer Datensatz");
}

// Names are checked against the existing template and recurring booking without regard to case. An
// end date equal to the first due date counts as before it, so the end must lie strictly after.
TEST_F(BuchungDaten, TemplateAndRecurringNamesAndDatesAreChecked) {
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Einnahme().Name("Miete");
  bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Einnahme().Name("Strom");
  struct Fall {
    int modus;
    const char* name;
    const char* faellig;
    const char* ende;
    int code;
  } faelle[] = {
      {kModusVorlage, "", "", "", kCodeVorlageNameLeer},
      {kModusVorlage, "MIETE", "", "", kCodeVorlageNameDoppelt},
      {kModusVorlage, "Neu", "", "", kCodeOk},
      {kModusRgmBuchung, "", "01.04.2025", "01.05.2025", kCodeRgmNameLeer},
      {kModusRgmBuchung, "strom", "01.04.2025", "01.05.2025", kCodeRgmNameDoppelt},
      {kModusRgmBuchung, "Gas", "xx", "01.05.2025", kCodeFaelligUngueltig},
      {kModusRgmBuchung, "Gas", "01.04.2025", "xx", kCodeEndeUngueltig},
      {kModusRgmBuchung, "Gas", "01.04.2025", "01.04.2025", kCodeEndeVorFaellig},
      {kModusRgmAusFaellig, "Gas", "01.04.2025", "02.04.2025", kCodeOk},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.modus) + f.name + f.faellig + f.ende);
    buchungstyp satz = *NeuerBuchungssatz(buch);
    satz.konto1 = -101;
    satz.konto2 = -10;
    satz.buchungstext = "T";
    m.Oeffnen(satz, f.modus, true, true);
    m.SetzeBrutto(0, "5");
    m.SetzeName(f.name);
    m.SetzeFaellig(f.faellig);
    m.SetzeUnbegrenzt(false);
    m.SetzeEndeDatum(f.ende);
    EXPECT_EQ(m.ZeileSpeichern(0), f.code);
  }
  EXPECT_EQ(BuchungsFehlerText(kCodeEndeVorFaellig),
            "Buchen nicht möglich!\rEnddatum liegt vor der ersten Fälligkeit!\"");
}

// A future date with the scheduled option goes to the scheduled bookings as 13001 and turns the
// remembered option on. Otherwise the record gets the next number after 41 in the bookings, and
// the option is turned off. Today's date counts as not future.
TEST_F(BuchungDaten, NewBookingsGoToBookingsOrToScheduledBookings) {
  struct Fall {
    double datum;
    bool termin;
    BuchungsSammlung ziel;
    std::int32_t nummer;
    bool vorher, nachher;  // Einstellungen::terminbuchung
  } faelle[] = {
      {D(2, 3, 2025), true, BuchungsSammlung::Terminbuchungen, 13001, false, true},
      {D(2, 3, 2025), false, BuchungsSammlung::Buchungen, 42, true, false},
      {D(1, 3, 2025), true, BuchungsSammlung::Buchungen, 42, false, false},  // today
  };
  for (const Fall& f : faelle) {
    Buch b;
    b.uhr = buch.uhr;
    test::BuchBauer(b).Buchung().Nummer(41).Einnahme();
    Einstellungen e;
    e.terminbuchung = f.vorher;
    buchungstyp satz;
    satz.datum = f.datum;
    satz.name = "Vorlage";
    satz.buchungstext = "Miete";
    auto g = NeueBuchungenSpeichern(b, e, {satz}, f.termin, true);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].sammlung, f.ziel);
    EXPECT_EQ(g[0].nummer, f.nummer);
    EXPECT_EQ(e.terminbuchung, f.nachher);
    // The saved record loses the name it carried, and its text joins the completion list.
    EXPECT_EQ(SammlungVon(b, f.ziel).Lesen(SammlungVon(b, f.ziel).IndexOf(f.nummer)).name, "");
    EXPECT_EQ(b.buchungstextListe, std::vector<std::string>{"Miete"});
  }
}

// spaeter skips building its lists and is only marked as pending. After the same step is applied
// to both books, building on first use must give exactly the lists that beimLaden kept up to date
// through the step, and must clear the flag.
TEST_F(BuchungDaten, CompletionListsBuiltOnFirstUseAreTheListsBuiltAtLoad) {
  struct Fall {
    const char* name;
    std::function<void(Buch&)> schritt;
  };
  const Fall faelle[] = {
      {"new", [](Buch& b) {
         Einstellungen e;
         buchungstyp satz;
         satz.buchungstext = "Gas";
         NeueBuchungenSpeichern(b, e, {satz}, false, true);
       }},
      {"change", [](Buch& b) {
         buchungstyp satz = b.buchungen.Lesen(0);
         satz.buchungstext = "Gas";
         satz.bemerkung = "neu";
         BuchungAendern(b, BuchungsSammlung::Buchungen, satz);
       }},
      {"delete", [](Buch& b) {
         bool warnung = false;
         BuchungLoeschen(b, "0008", warnung, [](const Meldung&) { return kKnopfJa; });
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Buch beimLaden, spaeter;
    for (Buch* b : {&beimLaden, &spaeter}) {
      test::BuchBauer bb(*b);
      bb.Buchung().Nummer(7).Einnahme().Buchungstext("Miete").Bemerkung("alt");
      bb.Buchung().Nummer(8).Einnahme().Buchungstext("Strom");
    }
    EingabelistenAufbauen(beimLaden);
    spaeter.eingabelistenAusstehend = true;
    f.schritt(beimLaden);
    f.schritt(spaeter);
    EingabelistenBereitstellen(spaeter);
    EXPECT_EQ(spaeter.buchungstextListe, beimLaden.buchungstextListe);
    EXPECT_EQ(spaeter.bemerkungListe, beimLaden.bemerkungListe);
    EXPECT_FALSE(spaeter.eingabelistenAusstehend);
  }
}

// BuchungAendern finds the record by its number, copies the change back and adds the new remark to
// the remark list. A number not present gives false.
TEST_F(BuchungDaten, AChangeIsCopiedBackUnderTheSameNumber) {
  bau.Buchung().Nummer(7).Einnahme().Belegnummer("A");
  buchungstyp satz = buch.buchungen.Lesen(0);
  satz.bemerkung = "geprüft";
  EXPECT_TRUE(BuchungAendern(buch, BuchungsSammlung::Buchungen, satz));
  EXPECT_EQ(buch.buchungen.Lesen(0).bemerkung, "geprüft");
  EXPECT_EQ(buch.bemerkungListe, std::vector<std::string>{"geprüft"});
  satz.nummer = 8;
  EXPECT_FALSE(BuchungAendern(buch, BuchungsSammlung::Buchungen, satz));
}

// A copied record gets the next free number, 42 after 41, and loses its name and recurring id.
// From a template, the switch decides between the given date and the template's own date.
TEST_F(BuchungDaten, RecordsForTheEditorGetTheNextNumber) {
  bau.Buchung().Nummer(41).Einnahme();
  buchungstyp quelle = buch.buchungen.Lesen(0);
  quelle.name = "x";
  quelle.rgmKennung = "A123";
  quelle.datum = D(1, 1, 2025);
  auto kopie = KopierterBuchungssatz(buch, quelle);
  EXPECT_EQ(kopie->nummer, 42);
  EXPECT_EQ(kopie->name, "");
  EXPECT_EQ(kopie->rgmKennung, "");
  einst.buchungsdatum = true;
  EXPECT_EQ(BuchungssatzVonVorlage(buch, quelle, einst, D(5, 2, 2025))->datum, D(5, 2, 2025));
  einst.buchungsdatum = false;
  EXPECT_EQ(BuchungssatzVonVorlage(buch, quelle, einst, D(5, 2, 2025))->datum, D(1, 1, 2025));
}

// In input form, "1.234" reads as thousands grouping, while "12.5", with one digit after the dot,
// reads as a decimal point. Empty reads as 0, and a second comma or a stray letter is rejected.
TEST(BuchungDatenTexte, AmountTextsReadAndWriteGermanNumbers) {
  struct Fall {
    const char* text;
    std::optional<Float80> wert;
  } faelle[] = {
      {"1.234,56", 1234.56L}, {"1234,56", 1234.56L}, {"-5", -5.0L}, {"", 0.0L}, {"1.234", 1234.0L},
      {"12.5", 12.5L},        {"1.234.567", 1234567.0L}, {"12a", std::nullopt}, {"1,2,3", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(ZahlLesen(f.text, Zahlform::Eingabe), f.wert);
  }
  // Display groups thousands. At no decimals 1234.5 rounds half away from zero to 1.235, and an
  // edit text that rounds to zero carries no minus sign.
  EXPECT_EQ(BetragAnzeige(-1234567.5L, 2), "-1.234.567,50");
  EXPECT_EQ(BetragAnzeige(1234.5L, 0), "1.235");
  EXPECT_EQ(BetragEditText(-0.001L, 2), "0,00");
  EXPECT_EQ(FloatText(84.03L), "84,03");
  EXPECT_EQ(FloatText(-50), "-50");
  EXPECT_EQ(SatzText(19), "19,0");
}

}  // namespace
}  // namespace tessavo
