/*
 * Builds a small book in SetUp and checks how categories are reorganised. The checks cover which
 * categories may be moved at all and the target tree that RubrikZielAuswahl offers in its two
 * modes. They also cover the rules and hint texts of Waehle, the confirmation questions, the
 * moving of listed bookings through BuchungenVerschieben, and the list's own settings entry. Last,
 * they check that RubrikVerschieben keeps the Konten table in tree order. Each test starts from
 * the same fixture, with a fixed clock, so results do not depend on the real date.
 */
#include "core/masterdata/rubrikorganisation.h"

#include <gtest/gtest.h>

#include "core/bookings/f_buchungliste.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/umgebung.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// A fixed day number used both for the book's clock and for building the list trees, so period and
// list results stay the same on every run.
constexpr double kHeute = 45500;

// Expenses: "Büro" with two sub-categories, "Reise" with a booking, "Miete" only used by a
// template, "Leer" unused, a system category; income: "Erlöse".
class RubrikOrganisationTest : public ::testing::Test {
 protected:
  // Ids 1 and 2 are money accounts, 10 to 16 are expense categories (11 and 12 under 10, 16 a
  // system category) and 20 is income. Porto (11) carries booking 1, the cancelled booking 2 and
  // booking 12000, and Reise (13) carries booking 3. Stored in this order, booking 12000 sits at
  // index 2 and booking 3 at index 3.
  void SetUp() override {
    buch.uhr = Uhr::Fest(kHeute);
    bau.Konto(1, kArtGeldkonto).Name("Bank").Abk("BANK");
    bau.Konto(2, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(10, kArtAusgabe).Name("Büro").Abk("BUERO");
    bau.Konto(11, kArtAusgabe).Name("Porto").Abk("PORTO").OberId(10);
    bau.Konto(12, kArtAusgabe).Name("Papier").Abk("PAP").OberId(10);
    bau.Konto(13, kArtAusgabe).Name("Reise").Abk("REISE");
    bau.Konto(14, kArtAusgabe).Name("Miete").Abk("MIETE");
    bau.Konto(15, kArtAusgabe).Name("Leer").Abk("LEER");
    bau.Konto(16, kArtAusgabe).Name("Vorsteuer").Abk("VST").SystemKonto();
    bau.Konto(20, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Buchung().Nummer(1).Datum(test::Tag(3, 1, 2024)).Ausgabe().Konto1(1).Konto2(11).Brutto("-10,00");
    bau.Buchung().Nummer(2).Datum(test::Tag(4, 2, 2024)).Ausgabe().Konto1(2).Konto2(11).Brutto("-20,00").Storniert();
    bau.Buchung().Nummer(12000).Datum(test::Tag(5, 3, 2024)).Ausgabe().Konto1(1).Konto2(11).Brutto("-30,00");
    bau.Buchung().Nummer(3).Datum(test::Tag(6, 3, 2024)).Ausgabe().Konto1(1).Konto2(13).Brutto("-40,00");
    // Templates live in their own collection. Category 14 is used only here, yet that use still
    // counts as a booking when choosing a target.
    bau.Buchung(BuchungsSammlung::Vorlagen).Konto1(1).Konto2(14);
    bau.Buchung(BuchungsSammlung::Vorlagen).Konto1(1).Konto2(0);  // a template without category
  }

  // Collects the node ids in tree order, so that a whole tree can be compared with a single
  // vector.
  std::vector<std::int32_t> Ids(const RubrikZielAuswahl& a) const {
    std::vector<std::int32_t> ids;
    for (const ZielKnoten& k : a.Knoten()) ids.push_back(k.id);
    return ids;
  }

  Buch buch;
  test::BuchBauer bau{buch};
};

TEST_F(RubrikOrganisationTest, OnlyCategoriesWithoutSubCategoriesAndNoSystemOnesCanBeOrganised) {
  EXPECT_TRUE(OrganisierenMoeglich(buch, 11));
  EXPECT_TRUE(OrganisierenMoeglich(buch, 13));
  EXPECT_FALSE(OrganisierenMoeglich(buch, 10));  // has sub-categories
  EXPECT_FALSE(OrganisierenMoeglich(buch, 16));  // system
  EXPECT_FALSE(OrganisierenMoeglich(buch, 1));   // an account
}

TEST_F(RubrikOrganisationTest, TargetTreeOffersNoSystemCategoryAndSubCategoriesOnlyForBookings) {
  const RubrikZielAuswahl rubrik(buch, 13, Verschiebeart::Rubrik);
  // In category mode the tree holds the root 0 and the main expense categories only, including 13
  // itself. Sub-categories 11 and 12, system category 16 and income category 20 are left out.
  EXPECT_EQ(Ids(rubrik), (std::vector<std::int32_t>{0, 10, 13, 14, 15}));
  EXPECT_EQ(rubrik.Knoten()[0].text, "Ausgaben");
  EXPECT_EQ(rubrik.Knoten()[1].text, "[BUERO] Büro");
  EXPECT_TRUE(rubrik.Knoten()[1].hatKinder);

  const RubrikZielAuswahl buchungen(buch, 13, Verschiebeart::Buchungen);
  // Booking mode adds the sub-categories of 10 one level deeper, at ebene 2.
  EXPECT_EQ(Ids(buchungen), (std::vector<std::int32_t>{0, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(buchungen.Knoten()[2].ebene, 2);
  EXPECT_EQ(buchungen.AlterPfad(), "Alt: Ausgaben \\ Reise");
}

// The rules and their hints; a later hint wins over an earlier one.
TEST_F(RubrikOrganisationTest, ChoosingATargetFollowsTheRulesAndHints) {
  struct Fall {
    std::int32_t rubrik;
    Verschiebeart modus;
    std::int32_t ziel;
    bool ok;
    std::string hinweis;
  };
  const auto R = Verschiebeart::Rubrik, B = Verschiebeart::Buchungen;
  // The expected hints are compared verbatim, spacing included, because Waehle's text is checked
  // exactly.
  const Fall faelle[] = {
      // a sub-category to the main level; the template without category does not block it
      {11, R, 0, true, "Neu: Ausgaben \\ Porto"},
      // a main category may not go to the main level again
      {13, R, 0, false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch"},
      {11, R, 10, false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch"},
      {15, R, 13, false, "Auswahl nicht möglich. Rubrik hat bereits Buchungen."},
      {15, R, 14, false, "Auswahl nicht möglich. Rubrik hat bereits Buchungen."},  // only a template
      {13, R, 13, false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch"},
      {13, R, 15, true, "Neu: Ausgaben \\ Leer \\ Reise"},
      {13, B, 10, false, "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."},
      {13, B, 12, true, "Neu: Ausgaben \\ Büro  \\  Papier"},
      {11, B, 12, true, "Neu: Ausgaben \\ Büro  \\  Papier"},
      {11, B, 10, false, "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."},
      {13, B, 13, false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch"},
      {13, B, 0, false, "Auswahl nicht möglich. Bitte andere Rubrik wählen."},
      {13, B, 16, false, "Neu: Ausgaben \\ Vorsteuer"},  // not in the tree
      {13, B, 20, false, "Neu: Einnahmen \\ Erlöse"},     // another kind
  };
  // Precondition for the first case: category 0 counts as used through the template, which shows
  // that this use does not block a move to the main level.
  ASSERT_GT(KontoVerwendung(buch, 0).gesamt, 0);  // the template without category
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.rubrik << " -> " << f.ziel << " mode " << int(f.modus));
    // A fresh selection for each case, so that nothing carries over between cases.
    const ZielWahl w = RubrikZielAuswahl(buch, f.rubrik, f.modus).Waehle(f.ziel);
    EXPECT_EQ(w.ok, f.ok);
    EXPECT_EQ(w.hinweis, f.hinweis);
  }
}

TEST_F(RubrikOrganisationTest, QuestionsNameTheNewPlace) {
  const RubrikZielAuswahl rubrik(buch, 13, Verschiebeart::Rubrik);
  // "\r" splits the question into lines. In category mode the path ends with the moved category,
  // while in booking mode it names the target alone.
  EXPECT_EQ(rubrik.Frage(15),
            "Soll die ausgewählte Rubrik wirklich als Unterrubrik in die Rubrik \rAusgaben \\ Leer \\ Reise\rverschoben "
            "werden?");
  EXPECT_STREQ(rubrik.FrageTitel(), "Rubriken verschieben");
  const RubrikZielAuswahl buchungen(buch, 13, Verschiebeart::Buchungen);
  EXPECT_EQ(buchungen.Frage(15),
            "Sollen wirklich alle ausgewählten Buchungen auf die neue Rubrik \rAusgaben \\ Leer\rumgebucht werden?");
  EXPECT_STREQ(buchungen.FrageTitel(), "Buchungen verschieben");
}

// The list is the journal's with the category fixed: also cancelled bookings and numbers
// from 10000 on. Moving all of them empties it and keeps kind and amounts.
TEST_F(RubrikOrganisationTest, MovingEveryListedBookingEmptiesTheListAndKeepsKindAndAmounts) {
  Buchungsliste liste(buch);
  // The trees are built with the fixed day, then Porto is selected and the rows are filled.
  liste.BaeumeAufbauen(kHeute, false);
  liste.WaehleRubrik(11);
  liste.Aufbauen();
  // Three rows: booking 1, the cancelled booking 2 and booking 12000, all on Porto.
  ASSERT_EQ(liste.Anzahl(), 3);
  std::vector<int> positionen;
  // The rows' positions are the stored indices that BuchungenVerschieben takes.
  for (int i = 0; i < liste.Anzahl(); ++i) positionen.push_back(liste.Zeile(i).position);
  // Index 2 holds booking 12000, whose fields must survive the move unchanged apart from konto2.
  const buchungstyp vorher = buch.buchungen.Lesen(2);

  // The result is the number of bookings moved, one for each position.
  EXPECT_EQ(BuchungenVerschieben(buch, positionen, 15), 3);
  liste.Aufbauen();
  // Rebuilt for Porto, the list is empty because all three bookings now point to 15.
  EXPECT_EQ(liste.Anzahl(), 0);
  const buchungstyp nachher = buch.buchungen.Lesen(2);
  EXPECT_EQ(nachher.konto2, 15);
  EXPECT_EQ(nachher.nummer, vorher.nummer);
  EXPECT_EQ(nachher.buchungsart, vorher.buchungsart);
  EXPECT_EQ(nachher.konto1, vorher.konto1);
  EXPECT_EQ(nachher.brutto, vorher.brutto);
  EXPECT_EQ(nachher.netto, vorher.netto);
  EXPECT_EQ(nachher.datum, vorher.datum);
  EXPECT_EQ(buch.buchungen[3].konto2(), 13);  // not listed, not moved
}

// Entry 23 keeps account node, period and sort of the window, never the journal's category.
TEST_F(RubrikOrganisationTest, ViewSettingsGoToTheirOwnEntryWithoutTheCategory) {
  // 25 default entries, so that index kOrganisationEinstellung exists in the settings table.
  for (int i = 0; i < 25; ++i) buch.nutzerEinstellungen.Append(NeueNutzerEinstellung(i));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, false);
  liste.WaehleRubrik(11);
  liste.WaehleKonto(2);
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  // A snapshot of entry 0, which is used to show that writing this window's view leaves the
  // journal's entry alone.
  const nutzereinstellungentyp journal = buch.nutzerEinstellungen[0].daten;
  EXPECT_TRUE(liste.AnsichtSchreiben(kOrganisationEinstellung));
  // Writing the same view a second time reports no change.
  EXPECT_FALSE(liste.AnsichtSchreiben(kOrganisationEinstellung));
  EXPECT_EQ(buch.nutzerEinstellungen[0].daten.wahlKonto, journal.wahlKonto);
  // The category choice is not stored, so the entry keeps its default wahlRubrik.
  EXPECT_EQ(buch.nutzerEinstellungen[kOrganisationEinstellung].daten.wahlRubrik,
            NeueNutzerEinstellung(kOrganisationEinstellung)->daten.wahlRubrik);

  Buchungsliste wieder(buch);
  // The category is chosen before the view is read; reading restores account 2 and the ascending
  // sort but leaves category 13 as chosen.
  wieder.WaehleRubrik(13);
  wieder.AnsichtLesen(kOrganisationEinstellung);
  wieder.BaeumeAufbauen(kHeute, false);
  EXPECT_EQ(wieder.KontoWahl(), 2);
  EXPECT_EQ(wieder.RubrikWahl(), 13);
  EXPECT_EQ(wieder.SortRichtung(), kAufsteigend);
}

TEST_F(RubrikOrganisationTest, MovingACategoryPutsKontenIntoTreeOrder) {
  // "Reise" under "Leer", which stands after it in Konten.
  ASSERT_TRUE(RubrikVerschieben(buch, 13, 15));
  // 15 stood after 13 in Konten; after the move the parent has to come before its child.
  EXPECT_EQ(OberId(buch, 13), 15);
  EXPECT_LT(KontoIndex(buch, 15), KontoIndex(buch, 13));
  // The expected path keeps the exact spacing around the sub-level separator.
  EXPECT_EQ(KontoVollerPfad(buch, 13, kArtAusgabe), "Ausgaben \\ Leer  \\  Reise");
  // Moving only reorders and re-parents entries, so the count stays at 10.
  EXPECT_EQ(buch.konten.Count(), 10);

  // and a sub-category up to the main level
  ASSERT_TRUE(RubrikVerschieben(buch, 11, 0));
  EXPECT_EQ(OberId(buch, 11), 0);
  EXPECT_EQ(KontoVollerPfad(buch, 11, kArtAusgabe), "Ausgaben \\ Porto");
  // An unknown id is refused with false.
  EXPECT_FALSE(RubrikVerschieben(buch, 99, 0));
}

}  // namespace
}  // namespace tessavo
