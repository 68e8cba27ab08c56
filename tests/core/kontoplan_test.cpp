/*
 * Tests Kontoplan, the tree over a book's chart of accounts. It has four root rows in a fixed
 * order, with entries beneath them in buch.konten order and three text columns per row. Befehle
 * derives the enable flags and usage text from the selected row and the current book. Neu,
 * Bearbeiten, Loeschen, NachOben and NachUnten change buch.konten and the tree together. Dialogs
 * and questions are scripted by EintragSkript and Antworten, so each test feeds the user's answers
 * and then checks both the book and what was shown.
 */
#include "core/masterdata/kontoplan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/eintragskript.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

namespace fs = std::filesystem;

// Fixed day for the book's clock. New entries and sample charts get kHeute - 1 as abgleichDatum.
constexpr double kHeute = 45500;

// A small chart: income with a used and an unused main category, expenses with sub-categories,
// a system category and two money accounts.
class KontoplanTest : public ::testing::Test {
 protected:
  // Usage built below: Erlöse is on 2 bookings, 1 scheduled, 1 regular and 1 template booking (5
  // in all). Girokonto is on 3 and Kasse on 2. Telefon is added after the money accounts, yet the
  // tree shows it under Ausgaben.
  void SetUp() override {
    buch.uhr = Uhr::Fest(kHeute);
    buch.stammdaten.mwstAktiv = true;
    bau.Konto(-1, kArtEinnahme).Name("Mehrwertsteuer").Abk("MWSt").SystemKonto();
    bau.Konto(-2, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-3, kArtEinnahme).Name("Spenden").Abk("SPEND");
    bau.Konto(-10, kArtAusgabe).Name("Büro").Abk("BUERO").MwstVorgabe("19,0");
    bau.Konto(-11, kArtAusgabe).Name("Porto").Abk("PORTO").OberId(-10);
    bau.Konto(-12, kArtAusgabe).Name("Papier").Abk("PAP").OberId(-10).MwstVorgabe("7,7");
    bau.Konto(-20, kArtGeldkonto).Name("Girokonto").Abk("BANK").Anfangsstand(1234.5);
    bau.Konto(-21, kArtGeldkonto).Name("Kasse").Abk("KASSE");
    bau.Konto(-13, kArtAusgabe).Name("Telefon").Abk("TEL");  // after the accounts in Konten
    bau.Buchung().Konto1(-20).Konto2(-2);
    bau.Buchung().Konto1(-21).Konto2(-2);
    bau.Buchung(BuchungsSammlung::Terminbuchungen).Konto1(-20).Konto2(-2);
    bau.Buchung(BuchungsSammlung::RgmBuchungen).Konto1(-20).Konto2(-2);
    bau.Buchung(BuchungsSammlung::Vorlagen).Konto1(-21).Konto2(-2);
  }

  // Returns the first row whose column 0 equals the name. A miss records a failure and returns -1
  // so the test can go on.
  static int ZeileVonName(const Kontoplan& plan, const std::string& name) {
    for (int i = 0; i < plan.Anzahl(); ++i)
      if (plan.Text(i, 0) == name) return i;
    ADD_FAILURE() << name << " is not in the tree";
    return -1;
  }
  // Names in stored order, used to see how edits rearrange buch.konten.
  std::vector<std::string> Namen() const {
    std::vector<std::string> n;
    for (const auto& o : buch.konten) n.push_back(o.daten.name);
    return n;
  }
  using Dialog = test::EintragSkript;

  Buch buch;
  test::BuchBauer bau{buch};
  test::Antworten antworten;
};

TEST_F(KontoplanTest, FourRootsWithEntriesInKontenOrderAndTheirColumns) {
  buch.stammdaten.bezeichnungEinnahme = "Erträge";
  Kontoplan plan(buch);
  std::vector<std::string> texte;
  std::vector<int> ebenen;
  for (int i = 0; i < plan.Anzahl(); ++i) {
    texte.push_back(plan.Text(i, 0));
    ebenen.push_back(plan.Zeile(i).ebene);
  }
  // Roots: the income label from bezeichnungEinnahme, Ausgaben, Geldkonto and Anlagekonto, each at
  // level 0, with the empty Anlagekonto included. Main entries sit at level 1 and sub-categories
  // at level 2.
  EXPECT_EQ(texte, (std::vector<std::string>{"Erträge", "Mehrwertsteuer", "Erlöse", "Spenden", "Ausgaben", "Büro",
                                             "Porto", "Papier", "Telefon", "Geldkonto", "Girokonto", "Kasse",
                                             "Anlagekonto"}));
  EXPECT_EQ(ebenen, (std::vector<int>{0, 1, 1, 1, 0, 1, 2, 2, 1, 0, 1, 1, 0}));
  EXPECT_EQ(plan.Auswahl(), 0) << "the first root is selected";

  const int papier = ZeileVonName(plan, "Papier");
  EXPECT_EQ(plan.Text(papier, 1), "PAP");
  EXPECT_EQ(plan.Text(papier, 2), "7,7%") << "a sub-category shows its own rate";
  EXPECT_EQ(plan.Text(ZeileVonName(plan, "Spenden"), 2), "");
  // A money account's column 2 is its opening balance with a decimal comma and two places.
  EXPECT_EQ(plan.Text(ZeileVonName(plan, "Girokonto"), 2), "1234,50");
  // The title reads mwstAktiv at call time, so switching it afterwards changes the title without
  // rebuilding the plan.
  EXPECT_EQ(plan.Spalte3Titel(), "USt-satz/Anf.-stand");
  buch.stammdaten.mwstAktiv = false;
  EXPECT_EQ(plan.Spalte3Titel(), "Anfangsstand");
}

// One row to select by its text, and the full command state expected for it.
struct RegelFall {
  const char* name;  // the selected row's text
  KontoplanBefehle erwartet;
};

TEST_F(KontoplanTest, EnableRulesAndUsageTextPerKindOfRow) {
  const std::string benutzt = "5 Einträge vorhanden (2 Buchungen, 1 Terminbuchungen, 1 regelm. Buchungen, 1 Vorlagen) "
                              "- Löschen nicht möglich!";
  const std::string frei = "Keine Einträge vorhanden";
  // neu, bearbeiten, loeschen, oben, unten, organisieren, text, fett, hinweis
  const RegelFall faelle[] = {
      {"Ausgaben", {true, false, false, false, false, false, "", false, ""}},
      {"Erlöse", {false, true, false, true, true, true, benutzt, true, ""}},
      {"Spenden", {true, true, true, true, false, true, frei, false, ""}},
      {"Büro", {true, true, true, false, true, false, frei, false, ""}},
      {"Porto", {false, true, true, false, true, true, frei, false, ""}},
      {"Papier", {false, true, true, true, false, true, frei, false, ""}},
      {"Mehrwertsteuer", {false, true, false, false, true, false, "[Systemkonto] " + frei, false, ""}},
      {"Girokonto", {false, true, false, false, true, false, "3 Einträge vorhanden (1 Buchungen, 1 Terminbuchungen, "
                                                             "1 regelm. Buchungen, 0 Vorlagen) - Löschen nicht möglich!",
                     true, ""}},
      {"Kasse", {false, true, false, true, false, false, "2 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, "
                                                        "0 regelm. Buchungen, 1 Vorlagen) - Löschen nicht möglich!",
                 true, ""}},
  };
  // Used rows block deletion, show per-collection counts and are bold. The system category gets a
  // "[Systemkonto] " prefix and cannot be deleted. The first of a kind cannot move up and the last
  // cannot move down. Sub-categories and money accounts offer no new entry. The used Erlöse offers
  // none either, while the unused Spenden does.
  Kontoplan plan(buch);
  for (const RegelFall& f : faelle) {
    plan.Waehlen(ZeileVonName(plan, f.name));
    EXPECT_EQ(plan.Befehle(), f.erwartet) << f.name << ": " << plan.Befehle().verwendung;
  }
}

TEST_F(KontoplanTest, MainCategoryWithSubCategoriesIsKeptWhileAnyOfThemOrItselfIsUsed) {
  Kontoplan plan(buch);
  plan.Waehlen(ZeileVonName(plan, "Büro"));
  // Befehle reads the book at call time, so this booking, added after the plan was built, is
  // already counted.
  bau.Buchung().Konto1(-20).Konto2(-12);  // on Papier
  EXPECT_FALSE(plan.Befehle().loeschen);
  EXPECT_TRUE(plan.Befehle().neu);
  EXPECT_EQ(plan.Befehle().verwendung, "Einträge für Unterrubrik vorhanden");

  // Moving the booking from Papier onto Büro itself switches to the full count text.
  buch.buchungen.Aendern(buch.buchungen.Count() - 1, [&](buchungstyp& x) { x.konto2 = -10; });  // now on Büro itself
  EXPECT_FALSE(plan.Befehle().loeschen);
  EXPECT_EQ(plan.Befehle().verwendung, "1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, "
                                       "0 Vorlagen) - Löschen nicht möglich!");
  EXPECT_FALSE(plan.Loeschen(antworten.Frage()));
  EXPECT_TRUE(antworten.gefragt.empty()) << "a refused delete asks nothing";
  // All nine entries remain.
  EXPECT_EQ(buch.konten.Count(), 9);
}

TEST_F(KontoplanTest, DeletingAMainCategoryRemovesItsUnusedSubCategories) {
  Kontoplan plan(buch);
  plan.Waehlen(ZeileVonName(plan, "Büro"));
  // The first question is answered No and nothing changes. The second delete asks again and gets
  // Yes.
  antworten.ergebnisse = {kKnopfNein};
  EXPECT_FALSE(plan.Loeschen(antworten.Frage()));
  EXPECT_EQ(buch.konten.Count(), 9);

  antworten.ergebnisse = {kKnopfJa};
  EXPECT_TRUE(plan.Loeschen(antworten.Frage()));
  ASSERT_EQ(antworten.gefragt.size(), 2u);
  EXPECT_EQ(antworten.gefragt[1].text, "Soll Eintrag \"Büro\" wirklich gelöscht werden?");
  EXPECT_EQ(antworten.gefragt[1].knoepfe, kKnopfJa | kKnopfNein);
  // Büro goes together with its unused Porto and Papier, so 9 entries become 6 and the tree's 13
  // rows become 10.
  EXPECT_EQ(Namen(), (std::vector<std::string>{"Mehrwertsteuer", "Erlöse", "Spenden", "Girokonto", "Kasse", "Telefon"}));
  EXPECT_EQ(plan.Text(plan.Auswahl(), 0), "Telefon") << "the next sibling is selected";
  EXPECT_EQ(plan.Anzahl(), 10);
}

TEST_F(KontoplanTest, DuplicateAbbreviationIsRefusedWhateverTheCaseAndTheDialogReopens) {
  Kontoplan plan(buch);
  plan.Waehlen(ZeileVonName(plan, "Spenden"));
  Dialog dlg;
  // The first pass enters "bank", which clashes with Girokonto's "BANK" regardless of case. The
  // dialog reopens after the message, and the second pass changes only the abbreviation, so the
  // name "Gaben" is kept.
  dlg.schritte = {{true, [](EintragDaten& d) { d.abk = "bank"; d.name = "Gaben"; }},
                  {true, [](EintragDaten& d) { d.abk = "GABE"; }}};
  EXPECT_TRUE(plan.Bearbeiten(dlg.Funktion(), antworten.Frage()));
  ASSERT_EQ(antworten.gefragt.size(), 1u);
  EXPECT_EQ(antworten.gefragt[0].text, "Abkürzung bereits vorhanden!");
  EXPECT_EQ(antworten.gefragt[0].art, MeldungsArt::Information);
  ASSERT_EQ(dlg.gezeigt.size(), 2u);
  EXPECT_EQ(dlg.gezeigt[1].abk, "bank") << "reopened with what was entered";
  EXPECT_EQ(dlg.gezeigt[1].name, "Gaben");
  // Position 2 is Spenden, the edited row.
  const kontotyp& k = buch.konten[2].daten;
  EXPECT_EQ(k.name, "Gaben");
  EXPECT_EQ(k.abk, "GABE");

  // Its own abbreviation is no duplicate.
  dlg.schritte = {{true, nullptr}};
  EXPECT_TRUE(plan.Bearbeiten(dlg.Funktion(), antworten.Frage()));
  EXPECT_EQ(antworten.gefragt.size(), 1u);
}

TEST_F(KontoplanTest, EntryDialogChecksAndWhatItStores) {
  // For a category, a name of only a space counts as empty. Errors come in field order, name
  // before abbreviation.
  EintragMaske rubrik;
  rubrik.rubrikDaten = true;
  EintragDaten leer;
  leer.name = " ";
  auto fehler = EintragPruefen(rubrik, leer);
  ASSERT_EQ(fehler.size(), 2u);
  EXPECT_EQ(fehler[0].text, "Bezeichnung darf nicht leer sein!");
  EXPECT_EQ(fehler[0].feld, EintragFeld::Name);
  EXPECT_EQ(fehler[1].text, "Abkürzung darf nicht leer sein!");
  EXPECT_EQ(fehler[1].feld, EintragFeld::Abk);

  EintragDaten d;
  d.name = "Porto ✓";
  d.abk = "P";
  d.mwstVorgabe = "101";
  // The name with "✓" is refused, and so is the rate 101.
  fehler = EintragPruefen(rubrik, d);
  ASSERT_EQ(fehler.size(), 2u);
  EXPECT_EQ(fehler[0].feld, EintragFeld::Name);
  EXPECT_EQ(fehler[1].feld, EintragFeld::MwstVorgabe);
  // Rates are accepted only below 100 and not below 0, and an empty rate is allowed. The accepted
  // values leave just the name error.
  for (const char* satz : {"100", "-1", "100,0"}) {
    d.mwstVorgabe = satz;
    ASSERT_EQ(EintragPruefen(rubrik, d).size(), 2u) << satz;
  }
  for (const char* satz : {"0", "99,9", ""}) {
    d.mwstVorgabe = satz;
    EXPECT_EQ(EintragPruefen(rubrik, d).size(), 1u) << satz;
  }

  EintragMaske konto;
  konto.konto = true;
  EintragDaten k;
  k.name = "Bank";
  k.abk = "B";
  k.anfangsstand = "1.000.000.000,00";
  k.abgleichDatum = "31.02.2024";
  fehler = EintragPruefen(konto, k);
  ASSERT_EQ(fehler.size(), 2u);
  EXPECT_EQ(fehler[0].feld, EintragFeld::Anfangsstand);
  EXPECT_EQ(fehler[1].feld, EintragFeld::AbgleichDatum);
  k.abgleichDatum = "";
  for (const char* stand : {"999.999.999,99", "-999999999,99"}) {
    k.anfangsstand = stand;
    EXPECT_TRUE(EintragPruefen(konto, k).empty()) << stand;
  }

  // The rate keeps its decimal both ways; abbreviation and bank code are cut to their capacity.
  kontotyp papier;
  papier.mwstVorgabe = "7,7";
  EintragDaten gelesen = EintragDatenVon(papier, rubrik);
  EXPECT_EQ(gelesen.mwstVorgabe, "7,7");
  gelesen.name = "Papier";
  EintragSchreiben(papier, gelesen, rubrik);
  EXPECT_EQ(papier.mwstVorgabe, "7,7");
  gelesen.abk = "ABCDEFGHIJKL";
  // "7" is stored as "7,0", the twelve-letter abbreviation is cut to ten characters, and an empty
  // rate is stored empty.
  gelesen.mwstVorgabe = "7";
  EintragSchreiben(papier, gelesen, rubrik);
  EXPECT_EQ(papier.mwstVorgabe, "7,0");
  EXPECT_EQ(papier.abk, "ABCDEFGHIJ");
  gelesen.mwstVorgabe = "";
  EintragSchreiben(papier, gelesen, rubrik);
  EXPECT_EQ(papier.mwstVorgabe, "");

  kontotyp bank;
  bank.abgleichDatum = 45000;
  bank.mwstVorgabe = "x";
  // A zero balance reads "0,00" and day 45000 reads "15.03.2023".
  EintragDaten b = EintragDatenVon(bank, konto);
  EXPECT_EQ(b.anfangsstand, "0,00");
  EXPECT_EQ(b.abgleichDatum, "15.03.2023");
  b.blz = "123456789";
  b.anfangsstand = "-1.234,567";
  b.abgleichDatum = "";
  // The bank code is cut to eight characters, "-1.234,567" rounds to -1234.57, and an empty date
  // is stored as 0.
  EintragSchreiben(bank, b, konto);
  EXPECT_EQ(bank.blz, "12345678");
  EXPECT_DOUBLE_EQ(bank.anfangsstand, -1234.57);
  EXPECT_EQ(bank.abgleichDatum, 0);
  EXPECT_EQ(bank.mwstVorgabe, "x") << "a field the dialog does not show is left alone";
}

TEST_F(KontoplanTest, NewEntriesUnderARootOrAMainCategory) {
  Kontoplan plan(buch);
  Dialog dlg;
  plan.Waehlen(ZeileVonName(plan, "Geldkonto"));
  // The scripted dialog is cancelled, so Neu returns false.
  dlg.schritte = {{false, nullptr}};
  EXPECT_FALSE(plan.Neu(dlg.Funktion(), antworten.Frage()));
  EXPECT_EQ(buch.konten.Count(), 9) << "cancel adds nothing";
  EXPECT_EQ(dlg.gezeigt[0].name, "neues Geldkonto");
  EXPECT_EQ(dlg.masken[0].titel, "Kontodaten");
  // The dialog's path is the selected row's path. Under a root that is just the root name.
  EXPECT_EQ(dlg.masken[0].pfad, "Geldkonto");

  plan.Waehlen(ZeileVonName(plan, "Spenden"));
  dlg.schritte = {{true, [](EintragDaten& d) { d.name = "Sachspenden"; d.abk = "SACH"; }}};
  ASSERT_TRUE(plan.Neu(dlg.Funktion(), antworten.Frage()));
  EXPECT_EQ(dlg.gezeigt[1].name, "neue Rubrik");
  // The new entry takes its kind from the selected row and its parent id from the selected row (-3
  // here). It gets a negative id and kHeute - 1 as abgleichDatum, and becomes the selected level-2
  // row.
  EXPECT_EQ(dlg.masken[1].pfad, "Einnahmen \\  Spenden");
  EXPECT_TRUE(dlg.masken[1].rubrikDaten);
  const kontotyp& neu = buch.konten[buch.konten.Count() - 1].daten;
  EXPECT_EQ(neu.name, "Sachspenden");
  EXPECT_EQ(neu.art, kArtEinnahme);
  EXPECT_EQ(neu.oberId, -3);
  EXPECT_LT(neu.id, 0);
  EXPECT_EQ(neu.abgleichDatum, kHeute - 1);
  EXPECT_EQ(plan.Text(plan.Auswahl(), 0), "Sachspenden");
  EXPECT_EQ(plan.Zeile(plan.Auswahl()).ebene, 2);
  EXPECT_FALSE(plan.Befehle().neu) << "no third level";
}

TEST_F(KontoplanTest, MovingUpRebuildsKontenInTreeOrderAndIsSaved) {
  bau.Konto(-30, kArtAusgabe).Name("Waise").Abk("WAISE").OberId(-99);  // its parent is missing: not in the tree
  Kontoplan plan(buch);
  plan.Waehlen(ZeileVonName(plan, "Telefon"));
  // Telefon moves above Büro, the first expense entry. buch.konten is then rebuilt in tree order,
  // and "Waise", which is not in the tree, ends up at the end.
  ASSERT_TRUE(plan.NachOben());
  EXPECT_EQ(plan.Text(plan.Auswahl(), 0), "Telefon");
  EXPECT_FALSE(plan.Befehle().nachOben);
  const std::vector<std::string> erwartet{"Mehrwertsteuer", "Erlöse", "Spenden", "Telefon", "Büro", "Porto",
                                          "Papier", "Girokonto", "Kasse", "Waise"};
  EXPECT_EQ(Namen(), erwartet);

  plan.Waehlen(ZeileVonName(plan, "Porto"));
  // Porto and Papier swap inside Büro, so position 5 now holds Papier.
  ASSERT_TRUE(plan.NachUnten());
  EXPECT_EQ(buch.konten[5].daten.name, "Papier");

  // The process id keeps parallel runs from sharing the file. Saving and loading keep the
  // rearranged order.
  const std::string pfad = (fs::temp_directory_path() / ("kontoplan-" + std::to_string(::getpid()) + ".qlx")).string();
  ASSERT_TRUE(test::Gelungen(Save(buch, pfad)));
  Buch geladen;
  ASSERT_EQ(Load(geladen, pfad).code, kGeladen);
  fs::remove(pfad);
  std::vector<std::string> namen;
  for (const auto& o : geladen.konten) namen.push_back(o.daten.name);
  EXPECT_EQ(namen, (std::vector<std::string>{"Mehrwertsteuer", "Erlöse", "Spenden", "Telefon", "Büro", "Papier",
                                             "Porto", "Girokonto", "Kasse", "Waise"}));
}

TEST_F(KontoplanTest, TheTreeHoldsAtMost3000Items) {
  buch.konten.Clear();
  // After Clear only the four roots remain, so kKontoplanHoechstzahl - 5 entries plus 4 roots give
  // 2999 rows, one below the limit of 3000.
  for (int i = 0; i < kKontoplanHoechstzahl - 5; ++i)
    bau.Konto(-1 - i, kArtAusgabe).Name("R" + std::to_string(i)).Abk("R" + std::to_string(i));
  Kontoplan plan(buch);
  ASSERT_EQ(plan.Anzahl(), 2999);
  plan.Waehlen(ZeileVonName(plan, "Geldkonto"));
  EXPECT_TRUE(plan.Befehle().neu);
  EXPECT_EQ(plan.Befehle().hinweis, "");
  Dialog dlg;
  dlg.schritte = {{true, [](EintragDaten& d) { d.abk = "KASSE"; }}};
  // "KASSE" is free again because Clear removed Kasse. This entry fills the 3000th row, after
  // which Neu is refused with a hint.
  ASSERT_TRUE(plan.Neu(dlg.Funktion(), antworten.Frage()));
  EXPECT_EQ(plan.Anzahl(), 3000);
  plan.Waehlen(0);
  EXPECT_FALSE(plan.Befehle().neu);
  EXPECT_EQ(plan.Befehle().hinweis, "Keine weiteren Konten möglich");
  EXPECT_FALSE(plan.Neu(dlg.Funktion(), antworten.Frage()));
}

TEST_F(KontoplanTest, SampleChartInANewBookKeepsTheVatLinks) {
  // A chart saved from a VAT book: its system categories carry other ids than the new book's.
  Buch quelle;
  NeuesBuch(quelle, true);
  test::BuchBauer(quelle).Konto(-4000, kArtEinnahme).Name("Erlöse").Abk("ERL");
  const std::string pfad = (fs::temp_directory_path() / ("ktorahmen-" + std::to_string(::getpid()) + ".qls")).string();
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenSpeichern(quelle, pfad)));

  Buch neu;
  neu.uhr = buch.uhr;
  NeuesBuch(neu, true);
  // The new book's VAT links now point at the chart's own system-category ids, found at positions
  // 0 and 2. neu.uhr copies the fixed clock, so every entry gets kHeute - 1 as abgleichDatum.
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenVerwenden(neu, pfad)));
  fs::remove(pfad);
  ASSERT_EQ(neu.konten.Count(), 5);
  EXPECT_EQ(neu.stammdaten.mwstRubrik, quelle.konten[0].daten.id);
  EXPECT_EQ(neu.stammdaten.vorsteuerRubrik, quelle.konten[2].daten.id);
  for (const auto& o : neu.konten) EXPECT_EQ(o.daten.abgleichDatum, kHeute - 1);

  // A chart without the system categories: the book keeps its own in front.
  Buch ohne;
  test::BuchBauer(ohne).Konto(4001, kArtAusgabe).Name("Miete").Abk("MIETE");
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenSpeichern(ohne, pfad)));
  Buch zweites;
  NeuesBuch(zweites, true);
  const std::int32_t mwst = zweites.stammdaten.mwstRubrik;
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenVerwenden(zweites, pfad)));
  fs::remove(pfad);
  ASSERT_EQ(zweites.konten.Count(), 5);
  EXPECT_EQ(zweites.konten[0].daten.id, mwst);
  EXPECT_EQ(zweites.stammdaten.mwstRubrik, mwst);
  EXPECT_EQ(zweites.konten[4].daten.name, "Miete");
}

}  // namespace
}  // namespace tessavo
