// tessavo-cli stamm: cost centres, VAT rates and text modules listed as their windows show
// them, and changed through the windows' checks; a refusal leaves the file as it was.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// A book with VAT ("19,0", "7,0", "0,0"; the seven built-in text modules), the cost centre
// JUG used by a template only and the unused SEN; and a book without VAT.
class CliStamm : public Cli {
 protected:
  // Only `b` is kept in memory. Each test saves it under its own name through Neu, so every case
  // starts from the same state. The book without VAT is written once, to ohne.qlx.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, true);
    test::BuchBauer bau(b);
    const auto jugend = bau.NeueKStelle().Name("Jugend").Abk("JUG").daten.id;
    bau.NeueKStelle().Name("Senioren").Abk("SEN");
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Kstelle(jugend);
    Buch ohne;
    NeuesBuch(ohne, false);
    ASSERT_TRUE(test::Gelungen(Save(ohne, Pfad("ohne.qlx"))));
  }
  // The book saved fresh under a name of its own.
  std::string Neu(const std::string& name) {
    // Returns the quoted path with spaces on both sides, ready to splice between "stamm" and the
    // list name.
    EXPECT_TRUE(test::Gelungen(Save(b, Pfad(name))));
    return " '" + Pfad(name) + "' ";
  }
  // A failed load only records a failure and still returns the book.
  Buch Geladen(const std::string& name) const {
    Buch g;
    EXPECT_EQ(Load(g, Pfad(name)).code, kGeladen);
    return g;
  }

  Buch b;
};

TEST_F(CliStamm, ListsEachListInOrderWithTheWindowsColumns) {
  const std::string buch = Neu("b.qlx");
  Lauf l = Starte("stamm" + buch + "mwst");
  ASSERT_EQ(l.rc, 0) << l.err;
  // The column widths are fixed by padding, so trailing spaces are part of each line.
  EXPECT_EQ(l.out, "Beschreibung           Prozent (%)  \n"
                   "Voller Steuersatz      19,0         \n"
                   "Ermäßigter Steuersatz  7,0          \n"
                   "Ohne                   0,0          \n");

  l = Starte("stamm" + buch + "kostenstellen --json");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  ASSERT_EQ(j.size(), 2u);
  // The id is removed before comparing, and comparing dumps checks every other key and value
  // exactly.
  j[0].erase("id");
  EXPECT_EQ(j[0].dump(), nlohmann::json::parse(R"({"name":"Jugend","abk":"JUG","aktiv":true,"system":false,
      "verwendung":{"gesamt":1,"buchungen":0,"terminbuchungen":0,"rgmbuchungen":0,"vorlagen":1}})").dump());
  EXPECT_EQ(j[1]["verwendung"]["gesamt"], 0);

  l = Starte("stamm" + buch + "textbausteine --json");
  ASSERT_EQ(l.rc, 0) << l.err;
  j = nlohmann::json::parse(l.out);
  // Seven built-in text modules, with #D first, marked as system and with an id of at least 20.
  ASSERT_EQ(j.size(), 7u);
  EXPECT_EQ(j[0]["text"], "[aktuelles Datum]");
  EXPECT_EQ(j[0]["abk"], "#D");
  EXPECT_EQ(j[0]["system"], true);
  EXPECT_GE(j[0]["id"], 20);
}

// One change through `stamm` with the expected rc, message and an optional check of the saved
// book. The check is null for refusals.
struct Aenderung {
  const char* befehl;  // after "stamm BOOK"
  int rc;
  const char* ausgabe;  // on stdout (rc 0) or stderr
  std::function<void(const Buch&)> pruefen;
};

// Each case runs on a fresh copy of the same book, so no case depends on the ones before it.
TEST_F(CliStamm, NewEditAndDeleteGoThroughTheWindowsChecksAndRefusalsLeaveTheFile) {
  // JUG is used by exactly one template, so deleting it is refused with this count.
  const std::string benutzt = "1 Einträge vorhanden (0 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, "
                              "1 Vorlagen) - Löschen nicht möglich!";
  // Abbreviations are matched regardless of case: "sen" finds SEN and "jug" clashes with JUG. A
  // text module's abbreviation gains "#", and J reaches #J. "16" is stored as "16,0". Options that
  // do not fit the list are usage errors (rc 2).
  const Aenderung faelle[] = {
      {"kostenstellen --neu Vorstand vor", 0, "Kostenstelle „Vorstand“ (vor) angelegt",
       [](const Buch& g) { EXPECT_EQ(g.kstellen[2].daten.abk, "vor"); }},
      {"kostenstellen --neu Vorstand jug", 1, "Abkürzung bereits vorhanden!", nullptr},
      {"kostenstellen --neu Vorstand VORSTAND", 1, "„VORSTAND“ ist länger als 5 Zeichen.", nullptr},
      {"kostenstellen --aendern sen --text Seniorinnen --abk SENI", 0, "Kostenstelle „Seniorinnen“ (SENI) geändert",
       [](const Buch& g) { EXPECT_EQ(g.kstellen[1].daten.name, "Seniorinnen"); }},
      {"kostenstellen --loeschen jug", 1, benutzt.c_str(), nullptr},
      {"kostenstellen --loeschen SEN", 0, "Kostenstelle „Senioren“ (SEN) gelöscht",
       [](const Buch& g) { EXPECT_EQ(g.kstellen.Count(), 1); }},
      {"kostenstellen --loeschen XY", 1, "Kostenstelle „XY“ nicht gefunden.", nullptr},
      {"textbausteine --neu Gruß gr", 0, "Textbaustein „Gruß“ (#gr) angelegt",
       [](const Buch& g) { EXPECT_EQ(g.textbausteine[7].daten.abk, "#gr"); }},
      {"textbausteine --neu Gruß '#D'", 1, "Abkürzung bereits vorhanden!", nullptr},
      {"textbausteine --aendern '#J' --text '[aktuelles Jahr]' --inaktiv", 0, "geändert",
       [](const Buch& g) { EXPECT_FALSE(g.textbausteine[6].daten.aktiv); }},
      {"textbausteine --aendern J --text Jahr", 1, "Dieser Textbaustein ist automatisch generiert.", nullptr},
      {"textbausteine --loeschen '#D'", 1, "Dieser Textbaustein ist automatisch generiert.", nullptr},
      {"mwst --neu Sonder 16", 0, "Mehrwertsteuersatz „Sonder“ (16,0) angelegt",
       [](const Buch& g) { EXPECT_EQ(g.mwstSaetze[3].daten.satz, "16,0"); }},
      {"mwst --neu Sonder 7", 1, "Prozentsatz bereits vorhanden!", nullptr},
      {"mwst --neu Sonder sieben", 1, "Der Prozentsatz muß eine Zahl von 0 bis unter 100 sein.", nullptr},
      {"mwst --aendern 19 --text Voll --satz 20", 0, "„Voll“ (20,0) geändert",
       [](const Buch& g) { EXPECT_EQ(g.mwstSaetze[0].daten.satz, "20,0"); }},
      {"mwst --loeschen 7", 0, "gelöscht", [](const Buch& g) { EXPECT_EQ(g.mwstSaetze.Count(), 2); }},
      {"mwst --abk X --aendern 7 --text x", 2, "--satz", nullptr},
      {"kostenstellen --aendern SEN", 2, "--text", nullptr},
  };
  int n = 0;
  for (const Aenderung& f : faelle) {
    const std::string name = "f" + std::to_string(n++) + ".qlx";
    const std::string buch = Neu(name);
    const std::string vorher = Bytes(name);
    const Lauf l = Starte("stamm" + buch + f.befehl);
    EXPECT_EQ(l.rc, f.rc) << f.befehl << "\n" << l.err;
    EXPECT_NE((f.rc == 0 ? l.out : l.err).find(f.ausgabe), std::string::npos) << f.befehl << "\n" << l.out << l.err;
    // The bytes show that a refusal left the file exactly as it was.
    if (f.rc != 0) EXPECT_EQ(Bytes(name), vorher) << f.befehl;
    // The check runs on a reload of the file, not on the in-memory book.
    if (f.pruefen) f.pruefen(Geladen(name));
  }

  // VAT rates cannot be added to a book without VAT; the message mentions Mehrwertsteuer.
  const Lauf l = Starte("stamm '" + Pfad("ohne.qlx") + "' mwst --neu Sonder 16");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("Mehrwertsteuer"), std::string::npos) << l.err;
}

}  // namespace
}  // namespace tessavo
