// tessavo-cli entwicklung and prognose: the balance development and the what-if forecast.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/persistence/datmodul.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Runs tessavo-cli entwicklung and prognose against one saved book and checks their JSON, CSV and
// PDF output against balances worked out from four bookings. SetUp saves the book once. Json then
// starts the CLI with the date fixed at 15.03.2025, requires exit code 0 and parses stdout, so
// every expected number depends on both the bookings and that date. Tag turns a day, month and
// year into the book's date value by dereferencing the result of DatumAusTMJ.
double Tag(int tag, int monat, int jahr) { return *DatumAusTMJ(tag, monat, jahr); }

// Kasse 100 (abk KA), Bank 1000, Depot 0. Today is 15.03.2025.
//   20.12.2024 income 300 on Bank from a recurring booking; 15.01.2025 expense 60 on Bank;
//   10.02.2025 transfer 90 Bank -> Kasse; 01.03.2025 income 7000 on Bank.
class CliEntwicklung : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    Buch b;
    test::BuchBauer bau(b);
    bau.Konto(1, kArtGeldkonto).Name("Kasse").Abk("KA").Anfangsstand(100);
    bau.Konto(2, kArtGeldkonto).Name("Bank").Anfangsstand(1000);
    bau.Konto(3, kArtAnlagekonto).Name("Depot");
    bau.Konto(10, kArtEinnahme).Name("Erlöse");
    bau.Konto(20, kArtAusgabe).Name("Miete");
    bau.Buchung().Datum(Tag(20, 12, 2024)).Einnahme().Konto1(2).Konto2(10).Betrag("300,00").RgmKennung("R1");
    bau.Buchung().Datum(Tag(15, 1, 2025)).Ausgabe().Konto1(2).Konto2(20).Betrag("60,00");
    bau.Buchung().Datum(Tag(10, 2, 2025)).Umbuchung().Konto1(2).Konto2(1).Betrag("90,00");
    bau.Buchung().Datum(Tag(1, 3, 2025)).Einnahme().Konto1(2).Konto2(10).Betrag("7000,00");
    // Index 1 is Bank, the second account added. These two values feed the frei forecast below:
    // 8150 plus 20 minus 5.
    b.konten[1].analyse.analyseWert1 = 20;  // Bank's typed amounts
    b.konten[1].analyse.analyseWert2 = 5;
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  nlohmann::json Json(const std::string& befehl, const std::string& optionen) {
    // The book path is quoted for the shell, and the options come last so each test can add its
    // own.
    const Lauf l = Starte("--heute 15.03.2025 " + befehl + " '" + Pfad("b.qlx") + "' --format json " + optionen);
    EXPECT_EQ(l.rc, 0) << l.err;
    return nlohmann::json::parse(l.out);
  }
};

TEST_F(CliEntwicklung, DevelopmentAsTable) {
  nlohmann::json j = Json("entwicklung", "--monatlich --jahr 2025 --saldo");
  EXPECT_EQ(j["titel"], "Gesamtentwicklung - Saldo - Alle Konten");
  EXPECT_EQ(j["zeitraum"], "Jahr 2025");
  EXPECT_EQ(j["spalten"], nlohmann::json::parse(
                              R"(["Anf.-stand", "Januar 2025", "Februar 2025", "März 2025", "Gesamtsaldo"])"));
  // Three account rows and the Gesamt row.
  ASSERT_EQ(j["zeilen"].size(), 4u);
  // Anf.-stand 1300 is Bank's 1000 plus the December income of 300. The month columns hold each
  // month's saldo, and 6850 = -60 - 90 + 7000.
  EXPECT_EQ(j["zeilen"][1], nlohmann::json::parse(
                                R"({"art": "konto", "id": 2, "label": "Bank", "werte": [1300, -60, -90, 7000, 6850]})"));
  // Gesamt starts at 1300 + 100 for Kasse = 1400. The February transfer cancels out across Bank
  // and Kasse, giving 0, and 6940 = -60 + 0 + 7000.
  EXPECT_EQ(j["zeilen"][3], nlohmann::json::parse(
                                R"({"art": "gesamt", "id": null, "label": "Gesamt", "werte": [1400, -60, 0, 7000, 6940]})"));

  // Without --monatlich and --jahr the columns are whole years over all the data. Without --saldo
  // the values are balances: Kasse stays at 100 until the transfer adds 90 in 2025.
  j = Json("entwicklung", "--konto KA");
  EXPECT_EQ(j["spalten"], nlohmann::json::parse(R"(["Anf.-stand", "Jahr 2024", "Jahr 2025"])"));
  EXPECT_EQ(j["zeilen"][0]["werte"], nlohmann::json::parse("[100, 100, 190]"));

  // The number 5002 selects the asset accounts as a group, as the title shows. CSV output uses
  // semicolons and decimal commas.
  const Lauf csv = Starte("--heute 15.03.2025 entwicklung '" + Pfad("b.qlx") + "' --format csv --konto 5002");
  EXPECT_EQ(csv.out, "Gesamtentwicklung - Kontostand - Anlagekonten;Anf.-stand;Jahr 2024;Jahr 2025\n"
                     "Depot;0,00;0,00;0,00\nGesamt;0,00;0,00;0,00\n");
}

TEST_F(CliEntwicklung, ForecastGivesBothTables) {
  // December to February; the income of March is this month's and counts nowhere.
  nlohmann::json j = Json("prognose", "--zurueck 3 --monate 2");
  EXPECT_EQ(j["titel"], "Was-wäre-wenn-Analyse - Durchschnitt aller Buchungen - Alle Konten");
  EXPECT_EQ(j["zeitraum"], "März 2025 - April 2025");
  EXPECT_EQ(j["betraege"]["spalten"], nlohmann::json::parse(R"(["Einnahmen", "Ausgaben"])"));
  // These are averages over the three months. Bank earned 300/3 = 100 and paid out (60 + 90)/3 =
  // 50, with the transfer counting as an outflow.
  EXPECT_EQ(j["betraege"]["zeilen"][1]["werte"], nlohmann::json::parse("[100, 50]"));
  EXPECT_EQ(j["betraege"]["zeilen"][3], nlohmann::json::parse(
                                            R"({"art": "gesamt", "id": null, "label": "Gesamt", "werte": [130, 50]})"));
  EXPECT_EQ(j["staende"]["spalten"], nlohmann::json::parse(R"(["3/2025", "4/2025"])"));
  // Kasse runs from its February end balance of 190, rising by 30 a month.
  EXPECT_EQ(j["staende"]["zeilen"][0]["werte"], nlohmann::json::parse("[220, 250]"));
  // Bank starts at 1150, its balance before the March income, and gains 100 - 50 = 50 a month.
  EXPECT_EQ(j["staende"]["zeilen"][1]["werte"], nlohmann::json::parse("[1200, 1250]"));
  // The sum of the three account rows, with Depot adding 0.
  EXPECT_EQ(j["staende"]["zeilen"][3]["werte"], nlohmann::json::parse("[1420, 1500]"));

  // rgm averages only bookings that carry a recurring-booking mark, so just R1's 300/3 = 100 and
  // no expenses.
  j = Json("prognose", "--konto 2 --variante rgm --zurueck 3");
  EXPECT_EQ(j["betraege"]["zeilen"][0]["werte"], nlohmann::json::parse("[100, 0]"));
  j = Json("prognose", "--konto 2 --variante frei --datum 10.07.2026");
  EXPECT_EQ(j["zeitraum"], "Juli 2026 - Juli 2026");
  EXPECT_EQ(j["staende"]["zeilen"][0]["werte"], nlohmann::json::parse("[8165]"));  // 8150 + 20 - 5

  // Each case is a usage error: exit code 2 with nothing on stdout. Account 10 is an income
  // category, not a money account.
  for (const char* falsch : {"--zurueck 0", "--monate 25", "--variante keine", "--konto 10"}) {
    const Lauf l = Starte("prognose '" + Pfad("b.qlx") + "' " + falsch);
    EXPECT_EQ(l.rc, 2) << falsch;
    EXPECT_TRUE(l.out.empty()) << falsch;
  }
}

// Both print as the windows do: the tables, or the chart with its page top.
TEST_F(CliEntwicklung, PrintedAsPdf) {
  struct Fall {
    std::string argumente;
    std::vector<std::string> texte;
  };
  // Each case lists strings that pdftotext must find in the single-page PDF. 7.240,00 is the
  // whole-period saldo 300 - 60 + 7000, and 1.500,00 is the April Gesamt of the forecast above.
  const Fall faelle[] = {
      {"entwicklung --monatlich --saldo",
       {"Gesamtentwicklung - Saldo", "Alle Konten", "Gesamter Zeitraum", "Gesamtsaldo", "Dezember 2024", "7.240,00"}},
      {"entwicklung --monatlich --diagramm beides",
       {"Gesamtentwicklung - Kontostand und Saldo", "12/2024", "03/2025", "Kontostand", "Saldo"}},
      {"entwicklung --diagramm saldo", {"Gesamtentwicklung - Saldo", "2024", "2025"}},
      {"prognose --zurueck 3 --monate 2",
       {"Was-wäre-wenn-Anaylse", "Durchschnitt aller Buchungen", "Erwartete Einnahmen und Ausgaben",
        "Erwartete Kontostände", "4/2025", "1.500,00"}},
      {"prognose --monate 6 --diagramm", {"Was-wäre-wenn-Anaylse", "Gesamtguthaben", "3/2025", "8/2025"}},
  };
  const std::string pdf = Pfad("e.pdf");
  for (const Fall& f : faelle) {
    // The first word is the command. The book path goes right after it, and the rest of the
    // arguments follow.
    const std::string befehl = f.argumente.substr(0, f.argumente.find(' '));
    const Lauf l = Starte("--heute 15.03.2025 " + befehl + " '" + Pfad("b.qlx") + "'" +
                          f.argumente.substr(befehl.size()) + " --pdf '" + pdf + "'");
    ASSERT_EQ(l.rc, 0) << f.argumente << l.err;
    // On success, stdout names only the PDF and its page count.
    EXPECT_EQ(l.out, pdf + ": 1 Seite\n") << f.argumente;
    const std::string text = Ausgabe("pdftotext -layout '" + pdf + "' -");
    for (const std::string& t : f.texte) EXPECT_NE(text.find(t), std::string::npos) << f.argumente << ": " << t;
  }
  // These option sets are refused with exit code 2 and nothing on stdout. Unlike the cases above,
  // they get no --pdf path appended.
  for (const char* falsch : {"entwicklung --diagramm beides", "entwicklung --diagramm alles --pdf x.pdf",
                             "prognose --diagramm", "prognose --pdf x.pdf --format json"}) {
    const std::string befehl = std::string(falsch).substr(0, std::string(falsch).find(' '));
    const Lauf l = Starte(befehl + " '" + Pfad("b.qlx") + "'" + std::string(falsch).substr(befehl.size()));
    EXPECT_EQ(l.rc, 2) << falsch;
    EXPECT_TRUE(l.out.empty()) << falsch;
  }
}

}  // namespace
}  // namespace tessavo
