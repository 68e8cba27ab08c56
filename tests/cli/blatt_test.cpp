// tessavo-cli blatt: the booking sheets' rows, totals and footers.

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

// Kasse (opening balance 100), Bank (reconciled 31.03.2025), no VAT:
//   1  10.03. income Kasse/Erlöse 50, cost centre VT
//   2  01.05. expense Bank/Miete 20
//   10001  05.05. income Bank/Erlöse 30 (a number of the open range)
//   3  12.05. transfer Kasse -> Bank 10
class CliBlatt : public Cli {
 protected:
  // Bank has no opening balance, so its sheet starts at 0. The text of booking 1 holds a quote, a
  // backslash and a tab, which the JSON output must escape and keep.
  void SetUp() override {
    Cli::SetUp();
    NeuesBuch(b, false);
    bau.Konto(-1, kArtGeldkonto).Name("Kasse").Abk("KASSE").Anfangsstand(100);
    bau.Konto(-2, kArtGeldkonto).Name("Bank").Abk("BANK").KontoNr("4711").AbgleichDatum(Tag(31, 3, 2025));
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Konto(-11, kArtAusgabe).Name("Miete").Abk("MIETE");
    bau.KStelle(301).Name("Vertrieb").Abk("VT");
    bau.Buchung().Nummer(1).Datum(Tag(10, 3, 2025)).Einnahme().Konto1(-1).Konto2(-10).Betrag("50").Kstelle(301)
        .Buchungstext("Verkauf \"bar\" \\ 1\t2");
    bau.Buchung().Nummer(2).Datum(Tag(1, 5, 2025)).Ausgabe().Konto1(-2).Konto2(-11).Betrag("20").Buchungstext("Miete");
    bau.Buchung().Nummer(10001).Datum(Tag(5, 5, 2025)).Einnahme().Konto1(-2).Konto2(-10).Betrag("30")
        .Buchungstext("Nachzahlung");
    bau.Buchung().Nummer(3).Datum(Tag(12, 5, 2025)).Umbuchung().Konto1(-1).Konto2(-2).Betrag("10")
        .Buchungstext("Einzahlung");
    ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));
  }
  // Today is fixed at 01.06.2025, which sets the end of any period that runs up to today.
  Lauf Blatt(const std::string& mehr) const {
    return Starte("--heute 01.06.2025 blatt '" + Pfad("b.qlx") + "' " + mehr);
  }
  // On failure this returns a null json instead of parsing an error message, so the field checks
  // that follow fail rather than throw.
  nlohmann::json Json(const std::string& mehr) const {
    const Lauf l = Blatt(mehr + " --format json");
    EXPECT_EQ(l.rc, 0) << l.err;
    return l.rc == 0 ? nlohmann::json::parse(l.out) : nlohmann::json();
  }
  // The booking numbers of the rows that open a booking, in list order.
  static std::vector<int> Nummern(const nlohmann::json& j) {
    std::vector<int> n;
    // Rows without a number, such as group headers and totals, are skipped.
    for (const auto& z : j["zeilen"])
      if (!z["nr"].is_null()) n.push_back(z["nr"]);
    return n;
  }
  Buch b;
  test::BuchBauer bau{b};
};

TEST_F(CliBlatt, AccountSheetAsJsonListsTheOpenNumberRangeWithTotalsAndFooter) {
  // Bank takes part in booking 2 (rent 20), booking 3 (transfer 10 in) and booking 10001 (income
  // 30). Grouped by number, these come in ascending order.
  const nlohmann::json j = Json("--art konto --konto BANK --gruppierung nummer");
  EXPECT_EQ(j["titel"], "Kontenblatt - Bank");
  EXPECT_EQ(j["zeitraum"], "Gesamter Zeitraum");
  // The number grouping's order without the sheet's own "Konto" and, without VAT, texts 7..9.
  EXPECT_EQ(j["spalten"], nlohmann::json::parse("[0, 1, 2, 5, 4, 3, 10]"));
  EXPECT_EQ(Nummern(j), (std::vector<int>{2, 3, 10001})) << j["zeilen"].dump();
  const auto& zeilen = j["zeilen"];
  const auto nr10001 = std::find_if(zeilen.begin(), zeilen.end(), [](const auto& z) { return z["nr"] == 10001; });
  ASSERT_NE(nr10001, zeilen.end());
  EXPECT_EQ((*nr10001)["art"], 2);
  ASSERT_EQ((*nr10001)["texte"].size(), 11u);
  EXPECT_TRUE((*nr10001)["texte"][0].get<std::string>().starts_with("10001"));
  EXPECT_EQ((*nr10001)["texte"][1], "05.05.2025");
  EXPECT_EQ((*nr10001)["texte"][4], "Nachzahlung");
  // The closing total opens nothing.
  EXPECT_TRUE(zeilen.back()["nr"].is_null());
  EXPECT_EQ(zeilen.back()["art"], 7);

  // Income gross 40 = income 30 + transfer 10. The Real sums leave out the transfer, so income is
  // 30. Without VAT, net equals gross.
  EXPECT_EQ(j["summen"], nlohmann::json::parse(R"({"einBrutto": 40.0, "einNetto": 40.0, "ausBrutto": -20.0,
      "ausNetto": -20.0, "einRealBrutto": 30.0, "einRealNetto": 30.0, "ausRealBrutto": -20.0, "ausRealNetto": -20.0})"));
  // The closing balance is 0 + 40 - 20 = 20.
  EXPECT_EQ(j["fuss"], nlohmann::json::parse(R"({"anfangsstand": 0.0, "endstand": 20.0, "einnahmen": 40.0,
      "ausgaben": -20.0, "saldo": 20.0, "saldoText": "Saldo"})"));
}

TEST_F(CliBlatt, OverviewCategoryAndCostCentreSheets) {
  nlohmann::json j = Json("--art uebersicht --real");
  EXPECT_EQ(j["titel"], "Buchungsübersicht");
  // The overview shows column 6, which the account sheet leaves out.
  EXPECT_EQ(j["spalten"], nlohmann::json::parse("[0, 1, 2, 6, 5, 4, 3, 10]"));
  EXPECT_EQ(j["zeilen"][1]["nr"], 1);
  EXPECT_EQ(j["zeilen"][1]["texte"][4], "Verkauf \"bar\" \\ 1\t2") << "quotes, backslash and tab escaped";
  // Income 90 = 50 + 30 + transfer 10, and expenses -30 = rent 20 + transfer 10. Real sums drop
  // the transfer, giving 80 and -20. The balance is 60 either way, and a positive balance reads
  // "(Gewinn)".
  EXPECT_EQ(j["fuss"], nlohmann::json::parse(R"j({"einnahmen": 90.0, "ausgaben": -30.0, "saldo": 60.0,
      "einnahmenReal": 80.0, "ausgabenReal": -20.0, "saldoReal": 60.0, "saldoText": "Saldo (Gewinn)"})j"));

  // Only expenses: a loss; without sums no total rows.
  j = Json("--art uebersicht --rubrik 5102 --no-summen");
  // A negative balance reads "(Verlust)".
  EXPECT_EQ(j["fuss"]["saldoText"], "Saldo (Verlust)");
  for (const auto& z : j["zeilen"]) EXPECT_NE(z["art"], 7) << z.dump();

  // In May only booking 10001 falls on Erlöse. The opening balance of 50 comes from booking 1 in
  // March, and 50 + 30 gives the closing balance of 80.
  j = Json("--art rubrik --rubrik ERL --zeitraum 'Mai 2025'");
  EXPECT_EQ(j["titel"], "Rubrikenblatt - Erlöse");
  EXPECT_EQ(Nummern(j), (std::vector<int>{10001}));
  EXPECT_EQ(j["fuss"]["anfangsstand"], 50.0);
  EXPECT_EQ(j["fuss"]["endstand"], 80.0);

  // The lowercase "vt" finds cost centre VT, so its abbreviation is matched case-insensitively.
  j = Json("--art kostenstelle --kostenstelle vt");
  EXPECT_EQ(j["titel"], "Kostenstellenblatt - Vertrieb");
  EXPECT_EQ(Nummern(j), (std::vector<int>{1}));
  // "Ohne Kostenstelle" when none is given.
  EXPECT_EQ(Json("--art kostenstelle")["titel"], "Kostenstellenblatt - Ohne Kostenstelle");
}

TEST_F(CliBlatt, FreePeriodIsSwappedAndAbLetztemAbgleichStartsAtTheReconciliation) {
  // The dates are given in reverse and the title shows them in order. The 12.05. transfer is
  // outside the period, so the closing balance is 0 + 30 - 20 = 10.
  nlohmann::json j = Json("--art konto --konto BANK --von 10.05.2025 --bis 01.05.2025");
  EXPECT_EQ(j["zeitraum"], "01.05.2025 - 10.05.2025");
  EXPECT_EQ(Nummern(j), (std::vector<int>{10001, 2})) << "income, then expense";
  EXPECT_EQ(j["fuss"]["anfangsstand"], 0.0);
  EXPECT_EQ(j["fuss"]["endstand"], 10.0);

  // The account can be named by its id. The period starts at Bank's reconciliation date of
  // 31.03.2025, and the closing balance of 20 covers all three Bank bookings after it.
  j = Json("--art konto --konto -2 --ab-abgleich");
  EXPECT_EQ(j["zeitraum"], "31.03.2025 - 30.06.2025");
  EXPECT_EQ(j["fuss"]["endstand"], 20.0);
}

TEST_F(CliBlatt, TextAndCsvShowTheVisibleColumns) {
  Lauf l = Blatt("--art konto --konto BANK");
  ASSERT_EQ(l.rc, 0) << l.err;
  EXPECT_NE(l.out.find("Kontenblatt - Bank"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("Nachzahlung"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("Endstand"), std::string::npos) << l.out;
  l = Blatt("--art konto --konto BANK --format csv");
  ASSERT_EQ(l.rc, 0) << l.err;
  // The CSV header is semicolon-separated. It puts the row type and number first, then the
  // captions of the visible columns.
  EXPECT_TRUE(l.out.starts_with("art;nr;B-nr.   Belegnr.;Datum;sto.;Rubrik/Gegenkonto;Buchungstext;Betrag in EUR;"
                                "Kostenstelle\n"))
      << l.out;
}

TEST_F(CliBlatt, UnknownValuesAndOptionsOfOtherSheetsAreUsageErrors) {
  struct Fall {
    const char* argumente;
    const char* meldung;
  };
  // Each case must exit with 2, print its message on stderr and write nothing to stdout.
  const Fall faelle[] = {
      {"--art bilanz", "--art erwartet uebersicht, konto, rubrik oder kostenstelle."},
      {"--art konto --konto XYZ", "„XYZ“ ist kein Konto dieses Buches."},
      {"--art konto --konto 5000", "„5000“ ist kein Konto dieses Buches."},
      {"--art rubrik --rubrik KASSE", "„KASSE“ ist keine Rubrik dieses Buches."},
      {"--art kostenstelle --kostenstelle 999", "„999“ ist keine Kostenstelle dieses Buches."},
      {"--art uebersicht --zeitraum 'Jahr 1999'", "Den Zeitraum „Jahr 1999“ gibt es in diesem Buch nicht"},
      {"--art konto --gruppierung konto",
       "--gruppierung „konto“ gibt es im Kontenblatt nicht; erwartet: typ, nummer, rubrik oder datum."},
      {"--art rubrik --sort rubrik", "--sort „rubrik“ gibt es im Rubrikenblatt nicht"},
      {"--art konto --real", "--real gibt es im Kontenblatt nicht."},
      {"--art uebersicht --von 01.05.2025 --bis 10.05.2025", "--von gibt es in der Buchungsübersicht nicht."},
      {"--art rubrik --ab-abgleich", "--ab-abgleich gibt es im Rubrikenblatt nicht."},
      {"--art konto --von 31.02.2025 --bis 01.05.2025", "„31.02.2025“ ist kein gültiges Datum"},
      {"--art konto --format xml", "--format erwartet text, csv oder json."},
  };
  for (const Fall& f : faelle) {
    const Lauf l = Blatt(f.argumente);
    EXPECT_EQ(l.rc, 2) << f.argumente;
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << f.argumente << ": " << l.err;
    EXPECT_TRUE(l.out.empty()) << f.argumente;
  }
  // CLI11's own: a period and a free period at once, --von without --bis.
  EXPECT_EQ(Blatt("--art konto --zeitraum 'Mai 2025' --von 01.05.2025 --bis 02.05.2025").rc, 2);
  EXPECT_EQ(Blatt("--art konto --von 01.05.2025").rc, 2);
  // A missing book file is a run-time failure with exit code 1, not a usage error.
  EXPECT_EQ(Starte("blatt '" + Pfad("fehlt.qlx") + "' --art konto").rc, 1);
}

}  // namespace
}  // namespace tessavo
