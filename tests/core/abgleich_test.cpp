// The floating balance window and the reconciliation without a screen: which rows and
// subtotals each list shows, the invalid date, the key date and its storage, and reconciling.

#include "core/evaluations/abgleich.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

// Negative ids for the fixture's accounts. kDepot exists only after MitDepot, so tests that skip
// it have no asset account at all.
constexpr std::int32_t kKasse = -1, kBank = -2, kDepot = -3, kErloese = -10;

// Today is 15.04.2025. At 31.03.: Kasse 150 (a cancelled 20 left out), Bank 1000, Depot -500;
// on 01.04. 30 go from Bank to Kasse.
class Abgleich : public ::testing::Test {
 protected:
  // Runs before each test and again for each case in the table-driven tests, so it must rebuild
  // the whole book. The fixed clock makes today 15.04.2025, and every default key date below
  // relies on that.
  void SetUp() override {
    NeuesBuch(b, false);
    b.uhr = Uhr::Fest(Tag(15, 4, 2025));
    // Kasse at 31.03. is this start of 100 plus the 50 booked on 10.03.; the cancelled 20 does not
    // count.
    bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100);
    bau.Konto(kErloese, kArtEinnahme).Name("Erlöse");
    // Bank's reconciliation date of 01.04.2025 lies after the 31.03. key date used below, and that
    // is what makes the reconciliation dialog warn.
    bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000)
        .KontoNr("4711").Blz("10020030").Institut("Testbank").AbgleichDatum(Tag(1, 4, 2025));
    bau.Buchung().Datum(Tag(10, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("50,00");
    bau.Buchung().Datum(Tag(10, 3, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("20,00").Storniert();
    // Dated after 31.03., so it only shows from 01.04. on: Kasse becomes 150 + 30 = 180 and Bank
    // 1000 - 30 = 970.
    bau.Buchung().Datum(Tag(1, 4, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
  }
  // An asset account with a negative start, so the total becomes 1.150 - 500 = 650 and its amount
  // cell is coloured negative.
  void MitDepot() { bau.Konto(kDepot, kArtAnlagekonto).Name("Depot").Abk("DEPOT").Anfangsstand(-500); }

  Buch b;
  // Declared after b so that b is constructed before the builder that holds it.
  test::BuchBauer bau{b};
};

// "art name amount" per row.
template <class Zeile>
std::vector<std::string> Texte(const std::vector<Zeile>& zeilen) {
  // Turns rows into comparable strings. An empty amount still leaves the trailing space, as in "3
  // Ungültiges Datum ".
  std::vector<std::string> t;
  for (const Zeile& z : zeilen) {
    // Reconciliation rows have name and stand, while the floating window's rows have text and
    // betragZelle. The requires-check picks the members at compile time, so one helper serves both
    // row types.
    if constexpr (requires { z.stand; })
      t.push_back(std::to_string(z.art) + " " + z.name + " " + z.stand.text);
    else
      t.push_back(std::to_string(z.art) + " " + z.text + " " + z.betragZelle.text);
  }
  return t;
}

// --- the floating window

TEST_F(Abgleich, FloatingWindowListsTheChosenKindsWithSubtotalsEvenWithoutAccounts) {
  // One case per combination of the window's options. depot adds the asset account, zwischen turns
  // subtotals on, and gesamt is the expected text of the total cell.
  struct Fall {
    const char* name;
    bool depot, bestand, spar, zwischen;
    std::vector<std::string> zeilen;
    const char* gesamt;
  };
  // Everything gives 150 + 1.000 - 500 = 650,00. With neither kind listed the rows are empty and
  // the total is 0,00, still coloured positive.
  const Fall faelle[] = {
      {"everything", true, true, true, true,
       {"1 Kasse 150,00", "1 Bank 1.000,00", "2 Geldkonten 1.150,00", "1 Depot -500,00", "2 Anlagekonten -500,00"},
       "650,00"},
      {"without subtotals", true, true, true, false, {"1 Kasse 150,00", "1 Bank 1.000,00", "1 Depot -500,00"}, "650,00"},
      {"asset subtotal without asset accounts", false, false, true, true, {"2 Anlagekonten 0,00"}, "0,00"},
      {"both buttons up", true, false, false, true, {}, "0,00"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();  // a fresh book
    if (f.depot) MitDepot();
    KontoStandAnzeige fenster(b);
    fenster.optionen.bestand = f.bestand;
    fenster.optionen.spar = f.spar;
    fenster.optionen.zwischensummen = f.zwischen;
    // The date is set as text. KontostaendeAnzeigen(false) then refreshes without the jump to
    // today that the next test triggers with true.
    fenster.DatumSetzen("31.03.2025");
    fenster.KontostaendeAnzeigen(false);
    EXPECT_EQ(Texte(fenster.Zeilen()), f.zeilen);
    EXPECT_TRUE(fenster.StatusSichtbar());
    EXPECT_EQ(fenster.GesamtText(), "Gesamt in EUR");
    EXPECT_EQ(fenster.Gesamt().text, f.gesamt);
    EXPECT_EQ(fenster.Gesamt().farbe, BetragFarbe::Positiv);
  }
}

TEST_F(Abgleich, FloatingWindowInvalidDateAndTheJumpToTodayAfterABooking) {
  KontoStandAnzeige fenster(b);
  // With no date set, the window opens on today from the fixed clock.
  EXPECT_EQ(fenster.DatumText(), "15.04.2025");
  fenster.optionen.gesamtsummen = false;
  // 31.02. does not exist, so the list shrinks to the single invalid-date row: no amount, an empty
  // total and the status hidden.
  fenster.DatumSetzen("31.02.2025");
  fenster.KontostaendeAnzeigen(false);
  EXPECT_EQ(Texte(fenster.Zeilen()), std::vector<std::string>{"3 Ungültiges Datum "});
  EXPECT_EQ(fenster.Gesamt().text, "");
  EXPECT_FALSE(fenster.StatusSichtbar());

  // A booking elsewhere: today again, unless the box is unticked.
  fenster.DatumSetzen("31.03.2025");
  // With the box unticked, a refresh after a booking keeps 31.03., so Kasse still shows 150,00.
  fenster.optionen.heuteNachBuchung = false;
  fenster.KontostaendeAnzeigen(true);
  EXPECT_EQ(fenster.Zeilen()[0].betragZelle.text, "150,00");
  // With the box ticked, the same refresh jumps to 15.04.2025 and picks up the 01.04. transfer:
  // 150 + 30 = 180,00.
  fenster.optionen.heuteNachBuchung = true;
  fenster.KontostaendeAnzeigen(true);
  EXPECT_EQ(fenster.DatumText(), "15.04.2025");
  EXPECT_EQ(fenster.Zeilen()[0].betragZelle.text, "180,00");

  // Hiding the date field goes back to today; Alt+B turns the money accounts off.
  fenster.DatumSetzen("31.03.2025");
  // Hiding the field also makes the after-booking option report itself inactive.
  fenster.DatumsfeldAnzeigen(false);
  EXPECT_EQ(fenster.DatumText(), "15.04.2025");
  EXPECT_FALSE(fenster.HeuteNachBuchungAktiv());
  // There is no Depot in this test, so with money accounts off only the asset subtotal of 0,00 is
  // left; the window's defaults therefore list asset accounts and subtotals.
  fenster.BestandUmschalten();
  EXPECT_EQ(Texte(fenster.Zeilen()), std::vector<std::string>{"2 Anlagekonten 0,00"});
}

// --- the reconciliation list

TEST_F(Abgleich, ReconciliationSubtotalsOnlyForListedGroupsAndOnlyWithAllAccounts) {
  // The same table idea for the reconciliation list. anzeige is one of the kAnzeige constants that
  // chooses which groups are listed.
  struct Fall {
    const char* name;
    bool depot;
    int anzeige;
    bool zwischen, gesamt;
    std::vector<std::string> zeilen;
  };
  // Subtotals appear only with kAnzeigeAlle and only for groups that have accounts. A single-group
  // view gets none, and a Gesamt row appears only with the gesamt flag: -500,00 when only Depot is
  // listed.
  const Fall faelle[] = {
      {"all accounts", true, kAnzeigeAlle, true, true,
       {"1 Kasse 150,00", "1 Bank 1.000,00", "2 Geldkonten 1.150,00", "1 Depot -500,00",
        "2 Anlagekonten -500,00", "3 Gesamt 650,00"}},
      {"no subtotal for a group without accounts", false, kAnzeigeAlle, true, true,
       {"1 Kasse 150,00", "1 Bank 1.000,00", "2 Geldkonten 1.150,00", "3 Gesamt 1.150,00"}},
      {"money accounts: no subtotal whatever its tick", true, kAnzeigeBestand, true, false,
       {"1 Kasse 150,00", "1 Bank 1.000,00"}},
      {"asset accounts", true, kAnzeigeAnlage, true, true, {"1 Depot -500,00", "3 Gesamt -500,00"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();  // a fresh book
    if (f.depot) MitDepot();
    Kontoabgleich abgleich(b);
    // The aggregate order must match AbgleichAnsicht's fields: subtotals, totals, accounts listed,
    // key date.
    abgleich.ansicht = {f.zwischen, f.gesamt, f.anzeige, "31.03.2025"};
    abgleich.AbgleichListeAufbauen();
    EXPECT_EQ(Texte(abgleich.Zeilen()), f.zeilen);
    // The subtotal button is enabled only when all account kinds are listed.
    EXPECT_EQ(abgleich.Knoepfe().zwischensummen, f.anzeige == kAnzeigeAlle);
    EXPECT_TRUE(abgleich.Knoepfe().abgleichen);  // the first row is current
    EXPECT_TRUE(abgleich.Knoepfe().alleAbgleichen);
  }
}

TEST_F(Abgleich, ReconciliationRowsCarryIdsAccountCellsAndWriteTheBalances) {
  MitDepot();
  Kontoabgleich abgleich(b);
  // Setting the key date rebuilds the list by itself: Kasse, Bank, money subtotal, Depot, asset
  // subtotal, total.
  abgleich.StichtagSetzen("31.03.2025");
  const std::vector<AbgleichZeile>& z = abgleich.Zeilen();
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[1].id, kBank);
  EXPECT_EQ(z[1].abk, "BANK");
  // The reconciliation date is shown as text; Kasse, never reconciled, gets an empty cell.
  EXPECT_EQ(z[1].abgleich, "01.04.2025");
  EXPECT_EQ(z[1].kontoNr, "4711");
  EXPECT_EQ(z[1].blz, "10020030");
  EXPECT_EQ(z[1].institut, "Testbank");
  EXPECT_EQ(z[0].abgleich, "") << "never reconciled";
  EXPECT_EQ(z[3].stand.farbe, BetragFarbe::Negativ);
  EXPECT_EQ(z[2].id, kAbgleichIdGeldkonten);
  EXPECT_EQ(z[4].id, kAbgleichIdAnlagekonten);
  EXPECT_EQ(z[5].id, kAbgleichIdGesamt);
  // Building the list also writes each account's balance at the key date into its kontostand.
  EXPECT_EQ(b.konten.Find(kKasse)->daten.kontostand, 150.0);
  EXPECT_EQ(b.konten.Find(kDepot)->daten.kontostand, -500.0);
  EXPECT_EQ(abgleich.BetraegeIn(), "Beträge in EUR");

  // The current row is kept by its id across a rebuild, a subtotal row is no account.
  abgleich.Waehle(1);
  EXPECT_TRUE(abgleich.TagVor());
  EXPECT_EQ(abgleich.Aktuell(), 1);
  EXPECT_EQ(abgleich.Zeilen()[1].stand.text, "970,00");
  // Row 2 is the money subtotal: reconciling a single account is off there, while reconciling all
  // stays on.
  abgleich.Waehle(2);
  EXPECT_FALSE(abgleich.Knoepfe().abgleichen);
  EXPECT_TRUE(abgleich.Knoepfe().alleAbgleichen);
}

TEST_F(Abgleich, InvalidKeyDateGivesOneRowAndDisablesTheAccountCommands) {
  Kontoabgleich abgleich(b);
  // An impossible date leaves one invalid row and switches both reconcile commands off.
  abgleich.StichtagSetzen("31.02.2025");
  ASSERT_EQ(abgleich.Zeilen().size(), 1u);
  EXPECT_EQ(abgleich.Zeilen()[0].art, kAbgleichUngueltig);
  EXPECT_EQ(abgleich.Zeilen()[0].id, kAbgleichIdUngueltig);
  EXPECT_EQ(abgleich.Zeilen()[0].name, "Ungültiges Datum");
  EXPECT_EQ(abgleich.Zeilen()[0].stand.text, "");
  EXPECT_FALSE(abgleich.Knoepfe().abgleichen);
  EXPECT_FALSE(abgleich.Knoepfe().alleAbgleichen);
  // Stepping a day fails when the date is invalid.
  EXPECT_FALSE(abgleich.TagZurueck());
  // Counts how often the confirmation is asked. The comma operator counts and then answers OK, yet
  // AlleAbgleichen must return false before asking at all.
  int gefragt = 0;
  EXPECT_FALSE(abgleich.AlleAbgleichen([&](const Meldung&) { return ++gefragt, int(kKnopfOk); }));
  EXPECT_EQ(gefragt, 0);
}

// --- the key date

TEST_F(Abgleich, KeyDateStepsAndTodayMarkTheBookOnlyWhenTheDateMoves) {
  Kontoabgleich abgleich(b);
  EXPECT_EQ(abgleich.ansicht.stichtag, "15.04.2025");
  // Heute, TagVor and TagZurueck return true only when the key date actually changed; the start is
  // 15.04.2025 from the fixture's clock.
  EXPECT_FALSE(abgleich.Heute()) << "already today";
  EXPECT_TRUE(abgleich.TagZurueck());
  EXPECT_EQ(abgleich.ansicht.stichtag, "14.04.2025");
  EXPECT_TRUE(abgleich.TagVor());
  EXPECT_TRUE(abgleich.TagVor());
  EXPECT_EQ(abgleich.ansicht.stichtag, "16.04.2025");
  EXPECT_TRUE(abgleich.Heute());
  EXPECT_EQ(abgleich.ansicht.stichtag, "15.04.2025");
}

TEST_F(Abgleich, KeyDateOfTodayIsStoredEmptySoALaterDayOpensOnThatDay) {
  struct Fall {
    const char* stichtag;
    const char* gespeichert;
  };
  // Today, padded or unpadded, is stored as an empty string. Any other text, even an unreadable
  // one, is stored as typed.
  for (const Fall& f : {Fall{"15.04.2025", ""}, Fall{"15.4.2025", ""}, Fall{"14.04.2025", "14.04.2025"},
                        Fall{"quatsch", "quatsch"}}) {
    SCOPED_TRACE(f.stichtag);
    AbgleichAnsicht a = AbgleichAnsichtLesen(b);
    a.stichtag = f.stichtag;
    AbgleichAnsichtSchreiben(b, a);
    // The key date lands in the wahlZeitraum field of the user setting.
    EXPECT_EQ(b.nutzerEinstellungen[kAbgleichEinstellung].daten.wahlZeitraum, f.gespeichert);
  }
  // Stored empty or unreadable: the day the book is opened on.
  b.uhr = Uhr::Fest(Tag(20, 4, 2025));
  EXPECT_EQ(AbgleichAnsichtLesen(b).stichtag, "20.04.2025");
  AbgleichAnsicht a = AbgleichAnsichtLesen(b);
  a.stichtag = "";
  a.anzeige = kAnzeigeAnlage;
  a.zwischensummen = false;
  // Schreiben reports whether anything changed. The first write differs from the stored unreadable
  // date and the old options; the identical second write does not.
  EXPECT_TRUE(AbgleichAnsichtSchreiben(b, a));
  EXPECT_FALSE(AbgleichAnsichtSchreiben(b, a));
  const AbgleichAnsicht gelesen = AbgleichAnsichtLesen(b);
  EXPECT_EQ(gelesen.anzeige, kAnzeigeAnlage);
  EXPECT_FALSE(gelesen.zwischensummen);
  // gesamtsummen was not touched and keeps its value.
  EXPECT_TRUE(gelesen.gesamtsummen);
  EXPECT_EQ(gelesen.stichtag, "20.04.2025");
}

// --- reconciling

TEST_F(Abgleich, KeyDateBeforeTheLastReconciliationWarnsAndConfirmingMovesItBack) {
  Kontoabgleich abgleich(b);
  abgleich.StichtagSetzen("31.03.2025");
  abgleich.Waehle(1);  // Bank, reconciled on 01.04.
  // Dialog lines are pairs of plain text and the bold part. The amount here has no thousands
  // separator, unlike the list's 1.000,00.
  const AbgleichBestaetigung bestaetigung = abgleich.KontoBestaetigung();
  EXPECT_EQ(bestaetigung.zeilen, (std::vector<AbgleichDialogZeile>{{"Der Kontostand", ""},
                                                                    {"", "1000,00 EUR"},
                                                                    {"für das Konto", ""},
                                                                    {"", "Bank"},
                                                                    {"stimmt am ", "31.03.2025"},
                                                                    {"mit dem Kontoauszug o.ä. überein.", ""}}));
  // The warning appears because Bank was reconciled on 01.04., after the key date 31.03.; \r
  // separates its lines.
  EXPECT_EQ(bestaetigung.warnung, (std::vector<std::string>{
                                      "Achtung!\rDieses Konto wurde \rbereits für einen\rspäteren Zeitpunkt",
                                      "(01.04.2025)", "abgeglichen."}));

  std::vector<Meldung> gefragt;
  int antwort = kKnopfAbbrechen;
  // Records every message that is asked and answers with whatever antwort holds at that moment.
  const MeldungsFrage frage = [&](const Meldung& m) { return gefragt.push_back(m), antwort; };
  // Cancel returns false and leaves Bank's reconciliation date at 01.04.
  EXPECT_FALSE(abgleich.Abgleichen(frage));
  EXPECT_EQ(b.konten.Find(kBank)->daten.abgleichDatum, Tag(1, 4, 2025)) << "cancelled";
  antwort = kKnopfOk;
  // OK moves the date back to the key date, and the rebuilt row shows it.
  EXPECT_TRUE(abgleich.Abgleichen(frage));
  EXPECT_EQ(b.konten.Find(kBank)->daten.abgleichDatum, Tag(31, 3, 2025));
  EXPECT_EQ(abgleich.Zeilen()[1].abgleich, "31.03.2025");
  ASSERT_EQ(gefragt.size(), 2u);
  EXPECT_EQ(gefragt[0].titel, "Kontenabgleich");
  EXPECT_EQ(gefragt[0].knoepfe, kKnopfOk | kKnopfAbbrechen);
  // The message joins the dialog lines with \r, then adds an empty line and the warning parts,
  // each again split by \r.
  EXPECT_EQ(gefragt[0].text,
            "Der Kontostand\r1000,00 EUR\rfür das Konto\rBank\rstimmt am 31.03.2025\r"
            "mit dem Kontoauszug o.ä. überein.\r\rAchtung!\rDieses Konto wurde \rbereits für einen\r"
            "späteren Zeitpunkt\r(01.04.2025)\rabgeglichen.");

  // Now reconciled on 31.03.: the same day or a later one warns no more.
  EXPECT_TRUE(abgleich.KontoBestaetigung().warnung.empty());
}

TEST_F(Abgleich, ReconcilingAllSetsTheKeyDateOnEveryListedAccountOnly) {
  MitDepot();
  Kontoabgleich abgleich(b);
  // Only money accounts are listed, so only Kasse and Bank get the date.
  abgleich.ansicht.anzeige = kAnzeigeBestand;
  // Unpadded text stays as typed in the message and in the row, while the stored date is the day
  // itself.
  abgleich.StichtagSetzen("10.4.2025");
  std::string text;
  EXPECT_TRUE(abgleich.AlleAbgleichen([&](const Meldung& m) { return text = m.text, int(kKnopfOk); }));
  EXPECT_EQ(text, "Der Kontostand\rfür alle Bestandskonten\rstimmt am 10.4.2025\r"
                  "mit dem jeweiligen Kontoauszug o.ä. überein.");
  EXPECT_EQ(b.konten.Find(kKasse)->daten.abgleichDatum, Tag(10, 4, 2025));
  EXPECT_EQ(b.konten.Find(kBank)->daten.abgleichDatum, Tag(10, 4, 2025));
  // Depot is not listed and keeps a reconciliation date of 0.
  EXPECT_EQ(b.konten.Find(kDepot)->daten.abgleichDatum, 0.0) << "not listed";
  EXPECT_EQ(abgleich.Zeilen()[0].abgleich, "10.4.2025");

  // The bold second line of the confirmation names the listed group. For kAnzeigeAlle below,
  // changing anzeige without a rebuild is enough.
  abgleich.ansicht.anzeige = kAnzeigeAnlage;
  abgleich.AbgleichListeAufbauen();
  EXPECT_EQ(abgleich.AlleBestaetigung().zeilen[1].fett, "für alle Sparkonten");
  abgleich.ansicht.anzeige = kAnzeigeAlle;
  EXPECT_EQ(abgleich.AlleBestaetigung().zeilen[1].fett, "für alle Konten");
}

}  // namespace
}  // namespace tessavo
