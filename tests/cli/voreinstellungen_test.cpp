// tessavo-cli voreinstellungen: the master settings listed, set by name through the dialog's
// OK and saved; bad names and values refused before anything is written.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// A book without decimals whose expenses are stored positive, one in each collection.
class CliVoreinstellungen : public Cli {
 protected:
  // Fixture with 0 decimals and the sign NeuesBuch gives expenses (-1, as the listing test shows).
  // It has one positive expense in each of the four collections plus one income.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    b.stammdaten.dezimalstellen = 0;
    test::BuchBauer bau(b);
    bau.Buchung().Nummer(1).Ausgabe().BruttoGenau("12,34").Betrag("12,34");
    bau.Buchung().Nummer(2).Einnahme().BruttoGenau("50,00").Betrag("50,00");
    bau.Buchung(BuchungsSammlung::RgmBuchungen).Nummer(11001).Ausgabe().BruttoGenau("7,5").Betrag("7,50");
    bau.Buchung(BuchungsSammlung::Terminbuchungen).Nummer(13001).Ausgabe().BruttoGenau("3").Betrag("3,00");
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Ausgabe().BruttoGenau("0,99").Betrag("0,99");
    Speichern();
  }
  // ASSERT inside a void helper stops only the helper. The caller goes on after a failed save.
  void Speichern() { ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx")))); }
  Buch Geladen() const {
    Buch g;
    EXPECT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
    return g;
  }
  // Leading space so it can be appended directly to the command verb.
  std::string Buchdatei() const { return " '" + Pfad("b.qlx") + "'"; }
  // bruttoGenau/netto of the expense in each collection, and of the income.
  static std::vector<std::string> Betraege(const Buch& g) {
    return {g.buchungen[0].bruttoGenau() + "/" + g.buchungen[0].netto(),
            g.rgmBuchungen[0].bruttoGenau() + "/" + g.rgmBuchungen[0].netto(),
            g.terminbuchungen[0].bruttoGenau() + "/" + g.terminbuchungen[0].netto(),
            g.vorlagen[0].bruttoGenau() + "/" + g.vorlagen[0].netto(),
            g.buchungen[1].bruttoGenau()};
  }

  Buch b;
};

TEST_F(CliVoreinstellungen, ListsTheFieldsOfTheFirstThreePages) {
  const Lauf l = Starte("voreinstellungen" + Buchdatei());
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("bezeichnung "), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("waehrung                    EUR\n"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("dezimalstellen              0\n"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("ausgabenVorzeichen          -1\n"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("belegnrGemeinsam            nein\n"), std::string::npos) << l.out;
  // The listing must not show any password field.
  EXPECT_EQ(l.out.find("kennwort"), std::string::npos) << "no password field: " << l.out;
}

TEST_F(CliVoreinstellungen, SetsFieldsAndTurnsTheStoredExpensesWithTheSignAndBack) {
  // Turning the sign to 1 negates both bruttoGenau and netto of every stored expense in all four
  // collections. abk is cut to its first ten characters, so "Verein2025XY" becomes "Verein2025".
  Lauf l = Starte("voreinstellungen" + Buchdatei() +
                  " --setze ausgabenVorzeichen=1 --setze waehrung=CHF --setze abk=Verein2025XY"
                  " --setze 'bezeichnung=Jahr 2025' --setze belegnrGemeinsam=ja");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("Voreinstellungen gespeichert, Vorzeichen der Ausgaben umgekehrt"), std::string::npos) << l.out;
  Buch g = Geladen();
  EXPECT_EQ(g.stammdaten.ausgabenVorzeichen, 1);
  EXPECT_EQ(g.stammdaten.waehrung, "CHF");
  EXPECT_EQ(g.stammdaten.abk, "Verein2025");
  EXPECT_EQ(g.stammdaten.bezeichnung, "Jahr 2025");
  EXPECT_TRUE(g.stammdaten.belegnrGemeinsam);
  EXPECT_EQ(Betraege(g), (std::vector<std::string>{"-12,34/-12,34", "-7,5/-7,50", "-3/-3,00", "-0,99/-0,99", "50,00"}));
  EXPECT_EQ(g.buchungen[0].brutto(), "-12,34");

  // Switching back to -1 negates the same fields again, which restores the original values
  // exactly.
  l = Starte("voreinstellungen" + Buchdatei() + " --setze ausgabenVorzeichen=-1");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(Betraege(Geladen()), (std::vector<std::string>{"12,34/12,34", "7,5/7,50", "3/3,00", "0,99/0,99", "50,00"}));

  // The same sign again turns nothing.
  l = Starte("voreinstellungen" + Buchdatei() + " --setze ausgabenVorzeichen=-1");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out.find("umgekehrt"), std::string::npos) << l.out;
  EXPECT_EQ(Geladen().buchungen[0].bruttoGenau(), "12,34");
}

TEST_F(CliVoreinstellungen, BadNamesAndValuesAreUsageErrorsAndLeaveTheBook) {
  struct Fall {
    const char* setze;
    const char* meldung;
  };
  // The table mixes unknown fields, fields these pages do not contain (mwstAktiv), out-of-range
  // values (dezimalstellen allows only 2 or 0), malformed FELD=WERT pairs and text that cannot be
  // stored in the file's encoding.
  const Fall faelle[] = {
      {"farbe=rot", "„farbe“ ist kein Feld der Voreinstellungen."},
      {"mwstAktiv=ja", "„mwstAktiv“ ist kein Feld der Voreinstellungen."},
      {"dezimalstellen=1", "dezimalstellen: „1“ geht nicht, nur 2 oder 0."},
      {"ausgabenVorzeichen=+", "ausgabenVorzeichen: „+“ geht nicht"},
      {"loeschenErlaubt=vielleicht", "loeschenErlaubt: „vielleicht“ ist kein Schalterwert (ja oder nein)."},
      {"waehrung", "--setze „waehrung“: erwartet FELD=WERT."},
      {"=CHF", "--setze „=CHF“: erwartet FELD=WERT."},
      {"waehrung=€uro", nullptr},  // stored in Windows-1252: fine
      {"bezeichnung=日本", "Der Text für „Bezeichnung der Buchungsperiode“ kann so nicht gespeichert werden"},
  };
  for (const Fall& f : faelle) {
    // Taken anew for each case, because the successful case rewrites the file.
    const std::string vorher = Bytes("b.qlx");
    // A good field first: nothing of it may reach the file either.
    const Lauf l = Starte("voreinstellungen" + Buchdatei() + " --setze ausgabenVorzeichen=1 --setze '" + f.setze + "'");
    // The one accepted case changes the file. Speichern writes the fixture's unchanged in-memory
    // book back, so the next case starts from the original book.
    if (!f.meldung) {
      EXPECT_EQ(l.rc, 0) << f.setze << ": " << l.err;
      Speichern();
      continue;
    }
    // Exit code 2 with identical bytes shows the settings are all-or-nothing: the valid
    // ausgabenVorzeichen=1 before the bad value is not saved either.
    EXPECT_EQ(l.rc, 2) << f.setze;
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << f.setze << ": " << l.err;
    EXPECT_EQ(Bytes("b.qlx"), vorher) << f.setze;
  }
}

TEST_F(CliVoreinstellungen, AReadOnlyBookIsListedButNotWritten) {
  // Sets a write-protection password. Stdin is /dev/null below, so any password prompt gets no
  // answer.
  b.stammdaten.schreibschutzKennwort = *KennwortKodieren("zu");
  Speichern();
  const std::string vorher = Bytes("b.qlx");
  Lauf l = Starte("voreinstellungen" + Buchdatei() + " </dev/null");
  EXPECT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("waehrung"), std::string::npos);
  l = Starte("voreinstellungen" + Buchdatei() + " --setze waehrung=CHF </dev/null");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen."), std::string::npos) << l.err;
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  // With the password the currency changes and the protection stays.
  l = StarteProgramm("TESSAVO_KENNWORT=zu '" TESSAVO_CLI "'",
                     "voreinstellungen" + Buchdatei() + " --setze waehrung=CHF </dev/null");
  ASSERT_EQ(l.rc, 0) << l.err;
  Buch g;
  LadeOptionen opt;
  opt.kennwortAbfrage = [](KennwortArt, const std::string& gespeichert, const std::string&) {
    return KennwortRichtig("zu", gespeichert);
  };
  ASSERT_EQ(Load(g, Pfad("b.qlx"), opt).code, kGeladen);
  EXPECT_EQ(g.stammdaten.waehrung, "CHF");
  EXPECT_FALSE(g.schreibgeschuetzt);
  EXPECT_EQ(KennwortDekodieren(g.stammdaten.schreibschutzKennwort), "zu");
  EXPECT_EQ(g.stammdaten.kennwort, "");
}

}  // namespace
}  // namespace tessavo
