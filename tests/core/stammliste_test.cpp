// The three flat master-data lists (cost centres, VAT rates, text modules) as one family:
// each rule is a table over the three kinds.

#include "core/masterdata/stammliste.h"

#include <gtest/gtest.h>

#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/eintragskript.h"

namespace tessavo {
namespace {

// A book with VAT (rates "19,0", "7,0", "0,0"; the seven built-in text modules) and three
// cost centres: one used by a template only, one unused, one built in.
class StammlisteTest : public ::testing::Test {
 protected:
  // NeuesBuch with true sets up the VAT rates and the built-in text modules. The three cost
  // centres are then appended, and the arrow test shows them as rows 1 to 3 after the root.
  void SetUp() override {
    NeuesBuch(buch, true);
    const auto jugend = bau.NeueKStelle().Name("Jugend").Abk("JUG").daten.id;
    bau.NeueKStelle().Name("Senioren").Abk("SEN");
    bau.NeueKStelle().Name("Verwaltung").Abk("VERW").daten.systemEintrag = true;
    // The template using Jugend makes Jugend count as in use, so in the command test its delete is
    // refused and its row is bold.
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Kstelle(jugend);
  }
  // Row 0 of a Stammliste is the root, so the collected texts start at row 1.
  std::vector<std::string> Spalte(const Stammliste& l, int spalte) const {
    std::vector<std::string> texte;
    for (int i = 1; i < l.Anzahl(); ++i) texte.push_back(l.Text(i, spalte));
    return texte;
  }

  Buch buch;
  // Declared after buch, which it refers to, so buch is constructed first.
  test::BuchBauer bau{buch};
  // Records each question in gefragt and answers from ergebnisse; reset for each kind in the
  // family test.
  test::Antworten antworten;
};

// One row per list kind. text and text2 are member pointers, so the same steps can write and read
// whichever EintragDaten fields that kind shows in columns 1 and 2.
struct FamilienFall {
  Stammart art;
  const char* dialogTitel;
  std::string EintragDaten::*text;  // the field of column 1
  std::string EintragDaten::*text2;  // the field of column 2
  const char* neuName;              // what a new entry's dialog shows
  const char* neuText2;
  std::array<const char*, 2> eingabe;  // typed for a new entry
  // The stored form of eingabe: rates gain one decimal ("16" becomes "16,0") and text-module keys
  // gain a leading "#".
  std::array<const char*, 2> gespeichert;
  // Clashes with an existing key regardless of case or rate format: "VOR" with "vor", "7" with
  // "7,0", "#GR" with "#gr".
  const char* doppelt;  // typed into column 2 of a second new entry
  const char* doppeltMeldung;
  const char* loeschFrage;  // after column 1 was edited to "Geändert"
  // The views l.Veraltet() is expected to name; only the cost centres name any.
  std::vector<Ansicht> veraltet;
};

TEST_F(StammlisteTest, NewCancelDuplicateEditAndDeleteInEachList) {
  const FamilienFall faelle[] = {
      {Stammart::KStellen, "Kostenstelle", &EintragDaten::name, &EintragDaten::abk, "Neue Kostenstelle", "",
       {"Vorstand", "vor"}, {"Vorstand", "vor"}, "VOR", "Abkürzung bereits vorhanden!",
       "Soll Eintrag \"Geändert\" wirklich gelöscht werden?",
       {Ansicht::Buchungsliste, Ansicht::Terminbuchungen, Ansicht::Vorlagen}},
      {Stammart::MwstSaetze, "Mehrwertsteuersatz", &EintragDaten::beschreibung, &EintragDaten::prozent,
       "Neuer Steuersatz", "0", {"Sonder", "16"}, {"Sonder", "16,0"}, "7", "Prozentsatz bereits vorhanden!",
       "Soll Eintrag \"Geändert\" wirklich gelöscht werden?", {}},
      {Stammart::Textbausteine, "Textbaustein", &EintragDaten::name, &EintragDaten::abk, "Neuer Textbaustein", "",
       {"Mit freundlichen Grüßen", "gr"}, {"Mit freundlichen Grüßen", "#gr"}, "#GR", "Abkürzung bereits vorhanden!",
       "Soll Textbaustein \"Geändert\" wirklich gelöscht werden?", {}},
  };
  for (const FamilienFall& f : faelle) {
    SCOPED_TRACE(f.dialogTitel);
    antworten = {};
    // A fresh list per kind on the same book; vorher counts this kind's entries plus the root row.
    Stammliste l(buch, f.art);
    EXPECT_EQ(l.Veraltet(), f.veraltet);
    const int vorher = l.Anzahl();
    l.Waehlen(0);

    // Cancel: the new entry's defaults were shown, nothing is added.
    test::EintragSkript dlg;
    // With no scripted steps, the dialog is shown once with the new entry's defaults and Neu
    // returns false.
    EXPECT_FALSE(l.Neu(dlg.Funktion(), antworten.Frage()));
    ASSERT_EQ(dlg.gezeigt.size(), 1u);
    EXPECT_EQ(dlg.gezeigt[0].*f.text, f.neuName);
    EXPECT_EQ(dlg.gezeigt[0].*f.text2, f.neuText2);
    // Title and path of the dialog are both the kind's dialog title.
    EXPECT_EQ(dlg.masken[0].titel, f.dialogTitel);
    EXPECT_EQ(dlg.masken[0].pfad, f.dialogTitel);
    EXPECT_EQ(l.Anzahl(), vorher);

    // New: stored as the list keeps it, appended and selected.
    dlg.schritte = {{true, [&](EintragDaten& d) { d.*f.text = f.eingabe[0]; d.*f.text2 = f.eingabe[1]; }}};
    ASSERT_TRUE(l.Neu(dlg.Funktion(), antworten.Frage()));
    ASSERT_EQ(l.Anzahl(), vorher + 1);
    // The new row's index equals the old Anzahl, because row 0 is the root.
    EXPECT_EQ(l.Auswahl(), vorher);
    EXPECT_EQ(l.Text(vorher, 0), f.gespeichert[0]);
    EXPECT_EQ(l.Text(vorher, 1), f.gespeichert[1]);

    // Duplicate: told, the dialog reopens with what was typed; cancelled, nothing is added.
    l.Waehlen(0);
    dlg = {};
    dlg.schritte = {{true, [&](EintragDaten& d) { d.*f.text = "Zweiter"; d.*f.text2 = f.doppelt; }}};
    // After the warning, the dialog is shown again holding the typed key; with no further step Neu
    // returns false.
    EXPECT_FALSE(l.Neu(dlg.Funktion(), antworten.Frage()));
    ASSERT_EQ(antworten.gefragt.size(), 1u);
    EXPECT_EQ(antworten.gefragt[0].text, f.doppeltMeldung);
    ASSERT_EQ(dlg.gezeigt.size(), 2u);
    EXPECT_EQ(dlg.gezeigt[1].*f.text2, f.doppelt);
    EXPECT_EQ(l.Anzahl(), vorher + 1);

    // Edit: its own key is no duplicate.
    l.Waehlen(vorher);
    dlg = {};
    dlg.schritte = {{true, [&](EintragDaten& d) { d.*f.text = "Geändert"; }}};
    // Keeping its own key raises no duplicate warning, so the question count stays at the 1 from
    // the duplicate step.
    ASSERT_TRUE(l.Bearbeiten(dlg.Funktion(), antworten.Frage()));
    EXPECT_EQ(dlg.gezeigt[0].*f.text2, f.gespeichert[1]);
    EXPECT_EQ(l.Text(vorher, 0), "Geändert");
    EXPECT_EQ(l.Text(vorher, 1), f.gespeichert[1]);
    EXPECT_EQ(antworten.gefragt.size(), 1u);

    // Delete: No keeps it, Yes removes it.
    antworten.ergebnisse = {kKnopfNein, kKnopfJa};
    EXPECT_FALSE(l.Loeschen(antworten.Frage()));
    EXPECT_EQ(l.Anzahl(), vorher + 1);
    EXPECT_TRUE(l.Loeschen(antworten.Frage()));
    ASSERT_EQ(antworten.gefragt.size(), 3u);
    EXPECT_EQ(antworten.gefragt[2].text, f.loeschFrage);
    EXPECT_EQ(antworten.gefragt[2].knoepfe, kKnopfJa | kKnopfNein);
    EXPECT_EQ(l.Anzahl(), vorher);
    EXPECT_EQ(l.Auswahl(), vorher - 1) << "the previous entry is selected";
  }
}

struct BefehlsFall {
  Stammart art;
  const char* schluessel;  // found with Suchen; "" selects the root
  StammlistenBefehle erwartet;
};

TEST_F(StammlisteTest, CommandStatesUsageAndBuiltInEntries) {
  // Jugend's hint counts its one template and refuses deletion. Unused cost centres get the second
  // text, and rates get no hint at all.
  const std::string vorlage = "1 Einträge vorhanden (0 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, "
                              "1 Vorlagen) - Löschen nicht möglich!";
  const std::string frei = "Keine Einträge vorhanden";
  // neu, bearbeiten, loeschen, oben, unten, hinweis, fett
  const BefehlsFall faelle[] = {
      {Stammart::KStellen, "", {true, false, false, false, false, "", false}},
      {Stammart::KStellen, "jug", {true, true, false, false, true, vorlage, true}},
      {Stammart::KStellen, "SEN", {true, true, true, true, true, frei, false}},
      {Stammart::KStellen, "verw", {true, true, false, true, false, frei, false}},  // built in
      {Stammart::MwstSaetze, "0", {true, true, true, true, false, "", false}},      // "0,0"
      {Stammart::MwstSaetze, "19", {true, true, true, false, true, "", false}},
      {Stammart::Textbausteine, "D", {true, true, false, false, true, "", false}},  // "#D", built in
  };
  // Each row lists the expected neu, bearbeiten, loeschen, oben, unten, hinweis and fett for the
  // row Suchen finds. Suchen also finds keys typed in another case ("jug", "verw") or without the
  // "#" ("D").
  for (const BefehlsFall& f : faelle) {
    Stammliste l(buch, f.art);
    // *f.schluessel tests for the empty key, which stands for the root row 0; a negative row from
    // Suchen fails the assertion.
    const int zeile = *f.schluessel ? l.Suchen(f.schluessel) : 0;
    ASSERT_GE(zeile, 0) << f.schluessel;
    l.Waehlen(zeile);
    EXPECT_EQ(l.Befehle(), f.erwartet) << f.schluessel << ": " << l.Befehle().hinweis;
  }

  // Each built-in entry's dialog has its fields locked and says why; VAT rates have none.
  const std::pair<Stammart, const char*> gebaut[] = {
      {Stammart::KStellen, "Diese Kostenstelle ist automatisch generiert."},
      {Stammart::Textbausteine, "Dieser Textbaustein ist automatisch generiert."}};
  // The built-in entries are found as "VERW" and "#J". Their masks are locked with a reason, and
  // only the text module shows its active box.
  for (const auto& [art, hinweis] : gebaut) {
    Stammliste l(buch, art);
    const EintragMaske m = l.Maske(l.Suchen(art == Stammart::KStellen ? "VERW" : "#J"));
    EXPECT_TRUE(m.gesperrt);
    EXPECT_EQ(m.hinweis, hinweis);
    EXPECT_TRUE(m.tbsDaten);
    EXPECT_EQ(m.tbsAktiv, art == Stammart::Textbausteine) << "the cost centres' check box is hidden";
  }
  // Row 1 of the rates list is an ordinary rate: its mask shows the rate fields rather than name
  // and key, and gives no hint.
  const EintragMaske mwst = Stammliste(buch, Stammart::MwstSaetze).Maske(1);
  EXPECT_FALSE(mwst.nameAbk);
  EXPECT_TRUE(mwst.mwstDaten);
  EXPECT_EQ(mwst.hinweis, "");
}

TEST_F(StammlisteTest, ABuiltInTextModuleChangesOnlyItsFlagAndStays) {
  Stammliste l(buch, Stammart::Textbausteine);
  // #M is textbausteine[1]. Its text and key stay as they were, and only the active flag from the
  // dialog is stored, even though an empty key was typed.
  l.Waehlen(l.Suchen("#M"));
  test::EintragSkript dlg;
  dlg.schritte = {{true, [](EintragDaten& d) {
                     d.name = "anders";
                     d.abk = "";
                     d.aktiv = false;
                   }}};
  ASSERT_TRUE(l.Bearbeiten(dlg.Funktion(), antworten.Frage()));
  EXPECT_TRUE(antworten.gefragt.empty()) << "locked fields are not checked";
  const tbstyp& t = buch.textbausteine[1].daten;
  EXPECT_EQ(t.text, "[aktueller Monat]");
  EXPECT_EQ(t.abk, "#M");
  EXPECT_FALSE(t.aktiv);
  // Deleting a built-in is refused without a question, and all seven modules remain.
  EXPECT_FALSE(l.Loeschen(antworten.Frage()));
  EXPECT_TRUE(antworten.gefragt.empty()) << "a refused delete asks nothing";
  EXPECT_EQ(buch.textbausteine.Count(), 7);
}

struct GrenzFall {
  Stammart art;
  int anzahl;
  const char* hinweis;
};

TEST_F(StammlisteTest, NewIsDisabledAtTheLimitAndWhenTheIdsAreUsedUp) {
  const GrenzFall faelle[] = {
      {Stammart::KStellen, 99, "Keine weiteren Kostenstellen möglich"},        // 100 items with the root
      {Stammart::MwstSaetze, 100, "Keine weiteren Mehrwertsteuersätze möglich"},  // the ids 20000..20099
      {Stammart::Textbausteine, 1000, "Keine weiteren Textbausteine möglich"},
  };
  for (const GrenzFall& f : faelle) {
    SCOPED_TRACE(f.hinweis);
    Stammliste l(buch, f.art);
    // Appends straight to the book until the list shows bis entries besides the root; l, built
    // earlier, reflects the appends.
    auto fuellen = [&](int bis) {
      while (l.Anzahl() - 1 < bis) {
        switch (f.art) {
          case Stammart::KStellen: buch.kstellen.Append(NeueKStelle(buch.kstellen, "K", "K")); break;
          case Stammart::MwstSaetze: buch.mwstSaetze.Append(NeuerMwstSatz(buch.mwstSaetze, "M", "1,0")); break;
          case Stammart::Textbausteine:
            buch.textbausteine.Append(NeuerTextbaustein(buch.textbausteine, "T", "#T", false));
            break;
        }
      }
    };
    // One below the limit, New is still enabled. At the limit it is disabled with the kind's hint,
    // and fett is false.
    fuellen(f.anzahl - 1);
    l.Waehlen(1);
    EXPECT_TRUE(l.Befehle().neu);
    EXPECT_NE(l.Befehle().hinweis, f.hinweis);
    fuellen(f.anzahl);
    EXPECT_FALSE(l.Befehle().neu);
    EXPECT_EQ(l.Befehle().hinweis, f.hinweis);
    EXPECT_FALSE(l.Befehle().fett);
    // From the root, neither Neu nor Bearbeiten opens a dialog once the limit is reached.
    l.Waehlen(0);
    EXPECT_FALSE(l.Befehle().neu);
    test::EintragSkript dlg;
    EXPECT_FALSE(l.Neu(dlg.Funktion(), antworten.Frage()));
    EXPECT_FALSE(l.Bearbeiten(dlg.Funktion(), antworten.Frage())) << "the root's edit is a new entry";
    EXPECT_TRUE(dlg.gezeigt.empty());
  }
  // After the loop the rates list holds 100 entries, spanning the whole id range, so NeueMwstId
  // yields no id.
  EXPECT_FALSE(NeueMwstId(buch.mwstSaetze)) << "a full range is reported, not drawn forever";
}

TEST_F(StammlisteTest, RatesAreCheckedReadAndStoredWithOneDecimal) {
  Stammliste l(buch, Stammart::MwstSaetze);
  const EintragMaske m = l.Maske(0);
  const std::string keineZahl = "Der Prozentsatz muß eine Zahl von 0 bis unter 100 sein.";
  // A single blank counts as empty, and a dot is accepted as decimal separator ("5.5"). 100 and -1
  // lie outside the range 0 to under 100.
  const struct {
    const char* beschreibung;
    const char* prozent;
    std::vector<std::string> meldungen;
  } pruefungen[] = {
      {"Sonder", "sieben", {keineZahl}},
      {"Sonder", "100", {keineZahl}},
      {"Sonder", "-1", {keineZahl}},
      {"Sonder", " ", {"Prozentsatz darf nicht leer sein"}},
      {"", "5", {"Bezeichnung darf nicht leer sein!"}},
      {"Sonder", "5.5", {}},
  };
  for (const auto& p : pruefungen) {
    EintragDaten d;
    d.beschreibung = p.beschreibung;
    d.prozent = p.prozent;
    std::vector<std::string> texte;
    for (const EintragFehler& e : EintragPruefen(m, d)) texte.push_back(e.text);
    EXPECT_EQ(texte, p.meldungen) << p.prozent;
  }

  // A rate that is no number keeps the dialog open and is never stored; "7" clashes with "7,0"
  // and "0" with "0,0", whatever the text.
  l.Waehlen(0);
  test::EintragSkript dlg;
  // Each rejected value reopens the dialog and the next step applies. "sieben" is no number, "7"
  // and "0" clash with "7,0" and "0,0", and "5.55" is stored rounded to one decimal as "5,6".
  dlg.schritte = {{true, [](EintragDaten& d) { d.prozent = "sieben"; }},
                  {true, [](EintragDaten& d) { d.prozent = "7"; }},
                  {true, [](EintragDaten& d) { d.prozent = "0"; }},
                  {true, [](EintragDaten& d) { d.prozent = "5.55"; }}};
  ASSERT_TRUE(l.Neu(dlg.Funktion(), antworten.Frage()));
  ASSERT_EQ(antworten.gefragt.size(), 3u);
  EXPECT_EQ(antworten.gefragt[0].text, keineZahl);
  EXPECT_EQ(antworten.gefragt[1].text, "Prozentsatz bereits vorhanden!");
  EXPECT_EQ(antworten.gefragt[2].text, "Prozentsatz bereits vorhanden!");
  EXPECT_EQ(Spalte(l, 1), (std::vector<std::string>{"19,0", "7,0", "0,0", "5,6"}));
}

TEST_F(StammlisteTest, ArrowsSwapTheEntryWithItsNeighbourAndTheSelectionFollows) {
  Stammliste l(buch, Stammart::KStellen);
  // Senioren is row 2; moving it up swaps it with Jugend, and the selection follows to row 1.
  l.Waehlen(l.Suchen("SEN"));
  ASSERT_TRUE(l.NachOben());
  EXPECT_EQ(Spalte(l, 0), (std::vector<std::string>{"Senioren", "Jugend", "Verwaltung"}));
  EXPECT_EQ(l.Auswahl(), 1);
  EXPECT_FALSE(l.NachOben()) << "the first entry has no previous one";
  // Two moves down carry Senioren from row 1 to the last row, 3.
  ASSERT_TRUE(l.NachUnten());
  ASSERT_TRUE(l.NachUnten());
  EXPECT_EQ(Spalte(l, 0), (std::vector<std::string>{"Jugend", "Verwaltung", "Senioren"}));
  EXPECT_FALSE(l.NachUnten());

  // Deleted elsewhere: the selection is gone, not moved to another entry.
  buch.kstellen.Delete(2);
  EXPECT_EQ(l.Auswahl(), -1);
  EXPECT_EQ(l.Befehle(), (StammlistenBefehle{true, false, false, false, false, "", false}));
}

}  // namespace
}  // namespace tessavo
