// tessavo-cli rubriken: the category cross-tabulations in their three forms.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

using test::Tag;

// Bank (opening balance 1000), today 28.02.2025:
//   10.01. income Bank/Erlöse 100, cost centre LAD
//   05.02. expense Bank/Miete 40
//   10.02. income Bank/Erlöse 500, cancelled
class CliRubriken : public Cli {
 protected:
  // Builds the book described above, saved once for every test. Category ids are stored as given:
  // the JSON later reports -10 for Erlöse.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-11, kArtAusgabe).Name("Miete").Abk("MIETE");
    bau.KStelle(301).Name("Laden").Abk("LAD");
    bau.Buchung().Nummer(1).Datum(Tag(10, 1, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("100").Kstelle(301);
    bau.Buchung().Nummer(2).Datum(Tag(5, 2, 2025)).Ausgabe().Konto1(-1).Konto2(-11).Betrag("40");
    bau.Buchung().Nummer(3).Datum(Tag(10, 2, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("500").Storniert();
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  // Fixes today at 28.02.2025, so the period list and the totals do not depend on the real date.
  Lauf Rubriken(const std::string& mehr) const {
    return Starte("--heute 28.02.2025 rubriken '" + Pfad("b.qlx") + "' " + mehr);
  }
  // Finds a row by its label. If none matches, it records a failure and returns the whole document
  // instead.
  static const nlohmann::json& ZeileMit(const nlohmann::json& j, const std::string& label) {
    for (const auto& z : j["zeilen"])
      if (z["label"] == label) return z;
    ADD_FAILURE() << "no row " << label;
    return j;
  }
  Buch b;
  test::BuchBauer bau{b};
};

// Anfangsstand is 1000 in January and 1100 in February (January's end). Endstand is 1100, then
// 1100-40=1060. Erlöse: 100 in total, an average of 50 over two months, and 100% of income. Miete:
// -40 and -20, the only expense.
TEST_F(CliRubriken, PeriodsAsJson) {
  const Lauf l = Rubriken("--nach zeit --zeitraum 'Jahr 2025' --anteile --durchschnitt --format json");
  ASSERT_EQ(l.rc, 0) << l.err;
  const auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["titel"], "Rubrik-Zeit-Übersicht -  Jahr 2025 - Alle Konten");
  EXPECT_EQ(j["zeitraum"], "Jahr 2025");
  EXPECT_EQ(j["spalten"],
            nlohmann::json({"Januar 2025", "Februar 2025", "Gesamt", "D.-schnitt Monat", "Anteil in %"}));
  const auto& anfang = ZeileMit(j, "Anfangsstand");
  EXPECT_EQ(anfang["art"], 3);
  EXPECT_TRUE(anfang["id"].is_null());
  EXPECT_EQ(anfang["werte"], nlohmann::json::parse("[1000, 1100, 1000, null, null]"));
  const auto& erloese = ZeileMit(j, "Erlöse");
  EXPECT_EQ(erloese["art"], 6);
  EXPECT_EQ(erloese["id"], -10);
  EXPECT_EQ(erloese["werte"], nlohmann::json::parse("[100, 0, 100, 50, 100]"));  // the cancelled 500 counts nowhere
  EXPECT_EQ(ZeileMit(j, "Endstand")["werte"], nlohmann::json::parse("[1100, 1060, 1060, null, null]"));
  EXPECT_EQ(ZeileMit(j, "Miete")["werte"], nlohmann::json::parse("[0, -40, -40, -20, 100]"));
}

TEST_F(CliRubriken, CostCentreShortAsCsvAndAccountsAsText) {
  // Only the chosen cost centre forms a column. Miete has no cost centre, so its LAD figure is
  // 0,00.
  Lauf l = Rubriken("--nach kostenstelle --kostenstelle LAD --kurz --format csv");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_EQ(l.out.substr(0, l.out.find('\n')), ";Laden");
  EXPECT_NE(l.out.find("\nErlöse;100,00\n"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("\nMiete;0,00\n"), std::string::npos) << l.out;

  // By account for Bank: the total end balance is 1000+100-40=1.060,00.
  l = Rubriken("--nach konto --konto BANK");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("Rubrik-Konto-Übersicht -  Gesamter Zeitraum - Bank\nBeträge in "), std::string::npos)
      << l.out;
  EXPECT_NE(l.out.find("1.060,00"), std::string::npos) << l.out;
}

// The printed cross-tab: title, the line with the account node and the figures in the page text.
TEST_F(CliRubriken, PrintedAsPdf) {
  const std::string pdf = Pfad("k.pdf");
  const Lauf l = Rubriken("--nach kostenstelle --pdf '" + pdf + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  // With --pdf, stdout holds only the file and its page count.
  EXPECT_EQ(l.out, pdf + ": 1 Seite\n");
  const std::string text = Ausgabe("pdftotext -layout '" + pdf + "' -");
  for (const char* erwartet : {"Rubrik-Kostenstelle-Übersicht", "Konto: Alle Konten", "Gesamter Zeitraum",
                               "Beträge in EUR", "Laden", "Ohne K.-Stelle", "Erlöse", "100,00", "-40,00"})
    EXPECT_NE(text.find(erwartet), std::string::npos) << erwartet << "\n" << text;
  // --pdf together with --format is a usage error.
  EXPECT_EQ(Rubriken("--nach konto --pdf '" + pdf + "' --format csv").rc, 2);
}

TEST_F(CliRubriken, OptionsThatDoNotFitAreUsageErrors) {
  // Each combination is refused as a usage error with nothing on stdout. Examples: March is not in
  // the period list on 28.02.2025, --konto ERL names an income category, and cost centre 999 does
  // not exist.
  for (const char* falsch : {"--nach zeilen", "--nach zeit --kostenstelle 0", "--nach konto --jaehrlich",
                             "--nach kostenstelle --durchschnitt", "--nach zeit --zeitraum 'März 2025'",
                             "--nach zeit --zeitraum 'Februar 2025' --jaehrlich", "--nach konto --konto ERL",
                             "--nach kostenstelle --kostenstelle 999", "--nach zeit --format xml"}) {
    const Lauf l = Rubriken(falsch);
    EXPECT_EQ(l.rc, 2) << falsch;
    EXPECT_FALSE(l.err.empty()) << falsch;
    EXPECT_TRUE(l.out.empty()) << falsch;
  }
}

}  // namespace
}  // namespace tessavo
