// The master settings without a screen: the working copy's rules, the password page (never a
// stored password shown, checks and changes only when edited), and what OK does to the book.

#include "core/masterdata/voreinstellungen.h"

#include <gtest/gtest.h>

#include "core/persistence/kennwort.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Fixture for the settings tests: each test gets a fresh book, a builder writing into it, and a
// record of the views that OK marks stale.
class VoreinstellungenTest : public ::testing::Test {
 protected:
  Buch buch;
  // The builder holds a reference to buch, so it must be declared after buch; members are
  // constructed in declaration order.
  test::BuchBauer bau{buch};
  // Starts with no view stale, so each test sees only what its own VoreinstellungenUebernehmen
  // call marked.
  VeralteteAnsichten veraltet;

  // Dereferences the optional without a check, so it is only given short ASCII passwords that the
  // tests expect to encode.
  static std::string Kodiert(const char* klartext) { return *KennwortKodieren(klartext); }
};

// Covers the working copy's setters (abbreviation cut by characters, decimals only 0 or 2, the
// expense sign as -1 or +1). It also checks that OK copies back only the dialog's own fields.
TEST_F(VoreinstellungenTest, WorkingCopyRulesAndTheFieldsTheDialogLeavesAlone) {
  // These fields are not on the dialog. They get unusual values, such as a negative rubric, so a
  // reset to defaults would show in the checks after OK.
  buch.stammdaten.mwstAktiv = true;
  buch.stammdaten.kurs = 1.95583;
  buch.stammdaten.waehrungsModus = 1;
  buch.stammdaten.bruttoKStellen = true;
  buch.stammdaten.mwstRubrik = -7;
  buch.stammdaten.reserveText2 = "alt";
  // The working copy starts from the book's master data. Edits to v.daten reach the book only
  // through VoreinstellungenUebernehmen.
  Voreinstellungen v(buch.stammdaten);

  v.AbkSetzen("Übersichtlich");  // 13 characters, the first one two bytes
  // The cut keeps 10 characters, which is 11 bytes here. A cut after 10 bytes would leave
  // "Übersicht" and drop the final "l".
  EXPECT_EQ(v.daten.abk, "Übersichtl");
  // One decimal is refused: the setter returns false and keeps the 2 the book started with.
  EXPECT_FALSE(v.DezimalstellenSetzen(1));
  EXPECT_EQ(v.daten.dezimalstellen, 2);
  EXPECT_TRUE(v.DezimalstellenSetzen(0));
  EXPECT_EQ(v.daten.dezimalstellen, 0);
  EXPECT_TRUE(v.AusgabenPositiv()) << "a new book stores expenses positive (-1)";
  // false stores +1 and true stores -1, so the stored sign is the opposite of the flag.
  v.AusgabenPositivSetzen(false);
  EXPECT_EQ(v.daten.ausgabenVorzeichen, 1);
  v.AusgabenPositivSetzen(true);
  EXPECT_EQ(v.daten.ausgabenVorzeichen, -1);
  // The currency has no setter rule, so the test writes the working copy directly.
  v.daten.waehrung = "sFr";

  // An empty fehler means OK accepted the whole working copy.
  ASSERT_FALSE(VoreinstellungenUebernehmen(buch, v, veraltet).fehler);
  EXPECT_EQ(buch.stammdaten.abk, "Übersichtl");
  EXPECT_EQ(buch.stammdaten.waehrung, "sFr");
  EXPECT_EQ(buch.stammdaten.dezimalstellen, 0);
  // From here on, every field was set before the dialog existed. Each must come back as it was,
  // which proves OK does not overwrite fields it does not show.
  EXPECT_TRUE(buch.stammdaten.mwstAktiv);
  // An exact double comparison is fine here, because an untouched value is copied back bit for
  // bit.
  EXPECT_EQ(buch.stammdaten.kurs, 1.95583);
  EXPECT_EQ(buch.stammdaten.waehrungsModus, 1);
  EXPECT_TRUE(buch.stammdaten.bruttoKStellen);
  EXPECT_EQ(buch.stammdaten.mwstRubrik, -7);
  EXPECT_EQ(buch.stammdaten.reserveText2, "alt");
}

// OK turns the stored expense amounts only when the sign convention flips. The turn reaches
// bookings and scheduled bookings alike, and turning back restores the original texts.
TEST_F(VoreinstellungenTest, OkTurnsTheStoredExpensesOnlyWhenTheSignConventionChanged) {
  // BuchungSicht reads from the book at each call, so b and t show the amounts as they stand after
  // each OK.
  const BuchungSicht b = bau.Buchung().Nummer(1).Ausgabe().BruttoGenau("12,34").Brutto("12,34").Netto("12,34").Sicht();
  const BuchungSicht t = bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Ausgabe()
      .BruttoGenau("5,00").Brutto("5,00").Netto("5,00").Sicht();
  // With no decimals in the book, the turn must still keep "12,34" exactly and not round it to the
  // book's decimals.
  buch.stammdaten.dezimalstellen = 0;

  // Only the currency changes, so the sign stays -1 and umgekehrt stays false.
  Voreinstellungen gleich(buch.stammdaten);
  gleich.daten.waehrung = "CHF";
  auto e = VoreinstellungenUebernehmen(buch, gleich, veraltet);
  EXPECT_FALSE(e.umgekehrt);
  EXPECT_EQ(b.bruttoGenau(), "12,34");

  // Switching to +1 negates brutto, netto and the exact brutto. nichtUmgekehrt stays empty because
  // every amount could be read.
  Voreinstellungen negativ(buch.stammdaten);
  negativ.AusgabenPositivSetzen(false);
  e = VoreinstellungenUebernehmen(buch, negativ, veraltet);
  EXPECT_TRUE(e.umgekehrt);
  EXPECT_TRUE(e.nichtUmgekehrt.empty());
  EXPECT_EQ(buch.stammdaten.ausgabenVorzeichen, 1);
  EXPECT_EQ(b.bruttoGenau(), "-12,34") << "no decimals lost in a book without decimals";
  EXPECT_EQ(t.netto(), "-5,00");

  // Switching back to -1 turns the same amounts again, e.g. "-12,34" back to "12,34".
  Voreinstellungen positiv(buch.stammdaten);
  positiv.AusgabenPositivSetzen(true);
  VoreinstellungenUebernehmen(buch, positiv, veraltet);
  EXPECT_EQ(b.bruttoGenau(), "12,34");
  EXPECT_EQ(b.brutto(), "12,34");
  EXPECT_EQ(t.netto(), "5,00");
}

// Amounts that cannot be read ("abc", or an empty exact brutto) are not turned. Such entries are
// listed by kind and number in a warning.
TEST_F(VoreinstellungenTest, NotTurnedExpensesAreReportedByKindAndNumber) {
  bau.Buchung().Nummer(7).Ausgabe().BruttoGenau("abc").Brutto("1,00").Netto("1,00");
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10003).Ausgabe().BruttoGenau("").Brutto("1,00").Netto("1,00");
  Voreinstellungen v(buch.stammdaten);
  v.AusgabenPositivSetzen(false);
  const auto e = VoreinstellungenUebernehmen(buch, v, veraltet);
  // Both entries are listed, although each one's Brutto and Netto are readable.
  ASSERT_EQ(e.nichtUmgekehrt.size(), 2u);
  const auto m = NichtUmgekehrtMeldung(e.nichtUmgekehrt);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->art, MeldungsArt::Warnung);
  EXPECT_NE(m->text.find("Bei 2 Einträgen"), std::string::npos) << m->text;
  // The entries follow the count line, each on its own line separated by "\r", with the kind in
  // German and the number.
  EXPECT_NE(m->text.find("\rBuchung Nr. 7\rVorlage Nr. 10003"), std::string::npos) << m->text;
  // An empty list gives no message at all.
  EXPECT_FALSE(NichtUmgekehrtMeldung({}));
}

// Even an unchanged working copy marks every view in kNachVoreinstellungenVeraltet stale on OK.
// Templates, filters and search stay fresh.
TEST_F(VoreinstellungenTest, OkMarksTheWindowsThatShowMasterDataStale) {
  ASSERT_FALSE(VoreinstellungenUebernehmen(buch, Voreinstellungen(buch.stammdaten), veraltet).fehler);
  // The view's number is streamed on failure so the failing view can be identified.
  for (Ansicht a : kNachVoreinstellungenVeraltet) EXPECT_TRUE(veraltet.Veraltet(a)) << int(a);
  for (Ansicht a : {Ansicht::Vorlagen, Ansicht::Filter, Ansicht::Suchen})
    EXPECT_FALSE(veraltet.Veraltet(a)) << int(a);
}

// The page shows the protection, never a password; it counts as edited once the choice
// differs from the book's or an entry holds text.
TEST_F(VoreinstellungenTest, PasswordPageStartsEmptyAndShowsTheProtection) {
  // One row per stored state: the open and write passwords in plain text (empty for none) and the
  // protection the page should show.
  struct Fall {
    const char* oeffnen;
    const char* schreibschutz;
    KennwortSchutz schutz;
  };
  // With both passwords stored, the page shows write protection.
  const Fall faelle[] = {
      {"", "", KennwortSchutz::Ohne},
      {"auf", "", KennwortSchutz::Oeffnen},
      {"", "zu", KennwortSchutz::Schreibschutz},
      {"auf", "zu", KennwortSchutz::Schreibschutz},
  };
  for (const Fall& f : faelle) {
    // An empty plain text leaves the field empty instead of encoding it.
    buch.stammdaten.kennwort = *f.oeffnen ? Kodiert(f.oeffnen) : "";
    buch.stammdaten.schreibschutzKennwort = *f.schreibschutz ? Kodiert(f.schreibschutz) : "";
    Voreinstellungen v(buch.stammdaten);
    EXPECT_EQ(v.schutz, f.schutz) << f.oeffnen << "/" << f.schreibschutz;
    // The entries always start empty; no stored password is decoded into the page.
    EXPECT_EQ(v.kennwort, "");
    EXPECT_EQ(v.wiederholung, "");
    EXPECT_FALSE(v.KennwortSeiteBearbeitet());
    // The entry fields are enabled only while some protection is chosen.
    EXPECT_EQ(v.KennwortFelderAktiv(), f.schutz != KennwortSchutz::Ohne);
    // Pruefen returns an error, which converts to true, only when a check fails.
    EXPECT_FALSE(v.Pruefen()) << "an untouched page passes with empty entries";
  }
}

// OK with the password page as it was keeps both encoded passwords. Edited-ness depends on the
// page's current content, so typing a password and deleting it again counts as untouched.
TEST_F(VoreinstellungenTest, OkThatLeavesThePasswordPageKeepsEveryPassword) {
  buch.stammdaten.kennwort = Kodiert("auf");
  buch.stammdaten.schreibschutzKennwort = Kodiert("zu");
  Voreinstellungen v(buch.stammdaten);
  v.daten.waehrung = "CHF";
  v.kennwort = "x";  // typed and taken back: the page is as it was
  v.kennwort.clear();
  ASSERT_FALSE(VoreinstellungenUebernehmen(buch, v, veraltet).fehler);
  EXPECT_EQ(buch.stammdaten.waehrung, "CHF");
  EXPECT_EQ(buch.stammdaten.kennwort, Kodiert("auf"));
  EXPECT_EQ(buch.stammdaten.schreibschutzKennwort, Kodiert("zu"));
}

// Each row sets the chosen protection and both entries, then runs OK. It checks the refusal
// (message start and focused field) or acceptance, and which plain passwords the book then holds.
TEST_F(VoreinstellungenTest, PasswordPageChecksAndWhatOkStores) {
  struct Fall {
    const char* name;
    KennwortSchutz gewaehlt;
    const char* kennwort;
    const char* wiederholung;
    const char* fehler;  // nullptr: accepted
    VoreinstellungFokus fokus;
    const char* oeffnen;  // stored afterwards, in plain text
    const char* schreibschutz;
  };
  using K = KennwortSchutz;
  using F = VoreinstellungFokus;
  // Reading the table: the book holds "alt" as its open password. Choosing write protection with
  // empty entries is an edit and needs a password. Mismatches, even in letter case, focus the
  // repetition. Write protection stores only the write password and clears "alt". "Ohne" clears
  // both and ignores the entries, even unequal ones.
  const Fall faelle[] = {
      {"untouched", K::Oeffnen, "", "", nullptr, F::Kennwort, "alt", ""},
      {"empty", K::Schreibschutz, "", "", kKeinKennwort, F::Kennwort, "alt", ""},
      {"only the repetition", K::Schreibschutz, "", "abc", kKeinKennwort, F::Kennwort, "alt", ""},
      {"differs", K::Oeffnen, "abc", "abd", kKennwortUngleich, F::Wiederholung, "alt", ""},
      {"letter case", K::Oeffnen, "abc", "ABC", kKennwortUngleich, F::Wiederholung, "alt", ""},
      {"not storable", K::Oeffnen, "日本", "日本", "Das Kennwort enthält ein Zeichen", F::Kennwort, "alt", ""},
      {"open", K::Oeffnen, "neu", "neu", nullptr, F::Kennwort, "neu", ""},
      {"write protect", K::Schreibschutz, "Geheim12", "Geheim12", nullptr, F::Kennwort, "", "Geheim12"},
      {"umlaut", K::Schreibschutz, "Größe", "Größe", nullptr, F::Kennwort, "", "Größe"},
      {"without", K::Ohne, "", "", nullptr, F::Kennwort, "", ""},
      {"without, entries ignored", K::Ohne, "x", "y", nullptr, F::Kennwort, "", ""},
  };
  for (const Fall& f : faelle) {
    // Reset every round, because accepted rows replace or clear the stored passwords.
    buch.stammdaten.kennwort = Kodiert("alt");
    buch.stammdaten.schreibschutzKennwort.clear();
    Voreinstellungen v(buch.stammdaten);
    v.schutz = f.gewaehlt;
    v.kennwort = f.kennwort;
    v.wiederholung = f.wiederholung;
    // The currency change marks whether anything reached the book: a refused OK must leave it at
    // "EUR".
    v.daten.waehrung = "CHF";
    const auto e = VoreinstellungenUebernehmen(buch, v, veraltet);
    if (f.fehler) {
      ASSERT_TRUE(e.fehler) << f.name;
      // rfind(prefix, 0) == 0 is a starts-with check, since the messages may continue after their
      // fixed start.
      EXPECT_EQ(e.fehler->text.rfind(f.fehler, 0), 0u) << f.name << ": " << e.fehler->text;
      EXPECT_EQ(e.fehler->fokus, f.fokus) << f.name;
      // kennwortSeite tells the dialog to turn to the password page before focusing the field.
      EXPECT_TRUE(e.fehler->kennwortSeite()) << f.name;
      EXPECT_EQ(buch.stammdaten.waehrung, "EUR") << f.name << ": nothing changes";
    } else {
      EXPECT_FALSE(e.fehler) << f.name;
      EXPECT_EQ(buch.stammdaten.waehrung, "CHF") << f.name;
    }
    EXPECT_EQ(KennwortDekodieren(buch.stammdaten.kennwort), f.oeffnen) << f.name;
    EXPECT_EQ(KennwortDekodieren(buch.stammdaten.schreibschutzKennwort), f.schreibschutz) << f.name;
    // Accepted rows set "CHF", so the currency is restored for the next row's "nothing changes"
    // check.
    buch.stammdaten.waehrung = "EUR";
  }
}

// A label the book cannot store is refused with the focus on its own field, not on the password
// page. The refusal comes before any write or stale mark, so the book keeps "Ausgaben" and the
// chart of accounts stays fresh.
TEST_F(VoreinstellungenTest, ATextTheBookCannotStoreKeepsTheDialogOpenAtItsField) {
  Voreinstellungen v(buch.stammdaten);
  v.daten.bezeichnungAusgabe = "Kosten ☺";
  const auto e = VoreinstellungenUebernehmen(buch, v, veraltet);
  ASSERT_TRUE(e.fehler);
  EXPECT_EQ(e.fehler->fokus, VoreinstellungFokus::BezeichnungAusgabe);
  EXPECT_FALSE(e.fehler->kennwortSeite());
  // The message names the field by its label on the dialog.
  EXPECT_NE(e.fehler->text.find("Bezeichnung für Ausgabekonten"), std::string::npos) << e.fehler->text;
  EXPECT_EQ(buch.stammdaten.bezeichnungAusgabe, "Ausgaben");
  EXPECT_FALSE(veraltet.Veraltet(Ansicht::Kontenplan));
}

// VoreinstellungSetzen sets one field from text by its name and returns an error text or nothing.
// VoreinstellungFelder lists 18 name/value pairs. Passwords and fields not on the dialog are
// refused as unknown names.
TEST_F(VoreinstellungenTest, FieldsByNameAsTheCommandLineSetsThem) {
  // One working copy goes through all rows, so the listing below sees the accumulated values.
  Voreinstellungen v(buch.stammdaten);
  struct Fall {
    const char* feld;
    const char* wert;
    const char* fehler;  // start of the message, nullptr when accepted
  };
  const Fall faelle[] = {
      {"waehrung", "CHF", nullptr},
      {"abk", "ABCDEFGHIJKL", nullptr},
      {"dezimalstellen", "0", nullptr},
      {"dezimalstellen", "1", "dezimalstellen: „1“ geht nicht"},
      {"ausgabenVorzeichen", "1", nullptr},
      {"ausgabenVorzeichen", "0", "ausgabenVorzeichen: „0“ geht nicht"},
      {"belegnrGemeinsam", "ja", nullptr},
      {"loeschenErlaubt", "0", nullptr},
      {"wochenendeVerschieben", "vielleicht", "wochenendeVerschieben: „vielleicht“ ist kein Schalterwert"},
      {"kennwort", "x", "„kennwort“ ist kein Feld"},
      {"mwstAktiv", "ja", "„mwstAktiv“ ist kein Feld"},
  };
  for (const Fall& f : faelle) {
    const auto fehler = VoreinstellungSetzen(v, f.feld, f.wert);
    if (f.fehler) {
      ASSERT_TRUE(fehler) << f.feld << "=" << f.wert;
      EXPECT_EQ(fehler->rfind(f.fehler, 0), 0u) << *fehler;
    } else {
      EXPECT_FALSE(fehler) << f.feld << "=" << f.wert << ": " << *fehler;
    }
  }
  // The listing has a fixed order, from "bezeichnung" to "terminFaelligGleichBuchung".
  const auto felder = VoreinstellungFelder(v.daten);
  ASSERT_EQ(felder.size(), 18u);
  EXPECT_EQ(felder.front().first, "bezeichnung");
  EXPECT_EQ(felder.back().first, "terminFaelligGleichBuchung");
  // Looks up a value by name and yields "?" when the name is missing, so a missing field fails the
  // comparison visibly.
  auto wert = [&](const char* name) {
    for (const auto& [n, w] : felder)
      if (n == name) return w;
    return std::string("?");
  };
  EXPECT_EQ(wert("waehrung"), "CHF");
  // The twelve letters were accepted without an error but cut to ten, the same rule as AbkSetzen.
  EXPECT_EQ(wert("abk"), "ABCDEFGHIJ");
  EXPECT_EQ(wert("dezimalstellen"), "0");
  EXPECT_EQ(wert("ausgabenVorzeichen"), "1");
  EXPECT_EQ(wert("belegnrGemeinsam"), "ja");
  // Switches accept "0" and "ja" on input and are listed as "nein" or "ja".
  EXPECT_EQ(wert("loeschenErlaubt"), "nein");
  EXPECT_EQ(wert("wochenendeVerschieben"), "ja");
}

}  // namespace
}  // namespace tessavo
