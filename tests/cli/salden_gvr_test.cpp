// tessavo-cli salden and gvr: balances at a date, the income/expense statement and its PDF.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {

// Bank starts at 1000 and Kasse at 100. Balances are taken on three dates, and the cancelled
// booking is left out.
TEST_F(Cli, BalancesAtADate) {
  Buch b;
  NeuesBuch(b, false);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  bank.daten.anfangsstand = 1000;
  auto& kasse = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Kasse", 0, b.uhr.Heute()));
  kasse.daten.anfangsstand = 100;
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  struct Satz {
    int tag, monat;
    std::int32_t k1, k2, art;
    const char* brutto;
    bool storniert;
  };
  const Satz saetze[] = {
      {10, 3, kasse.daten.id, erloese.daten.id, kEinnahme, "50", false},
      {1, 4, bank.daten.id, miete.daten.id, kAusgabe, "59,50", false},   // positive: expenses as positive values
      {5, 4, bank.daten.id, kasse.daten.id, kUmbuchung, "200", false},
      {6, 4, bank.daten.id, miete.daten.id, kAusgabe, "20", true},       // cancelled: counts nowhere
  };
  for (const Satz& x : saetze) {
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(x.tag, x.monat, 2025);
    o->daten.konto1 = x.k1;
    o->daten.konto2 = x.k2;
    o->daten.buchungsart = x.art;
    // Brutto and netto get the same string, since the book has no VAT.
    o->daten.brutto = o->daten.netto = x.brutto;
    o->daten.storniert = x.storniert;
    b.buchungen.Append(o->daten);
  }
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  struct Fall {
    const char* datum;
    double bank, kasse;
  };
  // 31.03: Kasse 100+50=150. 01.04: Bank 1000-59,50=940,50. 30.04: the 200 moved from Bank to
  // Kasse gives 740,50 and 350, and the cancelled 20 is ignored.
  for (const Fall& f : {Fall{"31.03.2025", 1000, 150}, Fall{"01.04.2025", 940.5, 150}, Fall{"30.04.2025", 740.5, 350}}) {
    Lauf l = Starte("salden '" + Pfad("b.qlx") + "' --datum " + f.datum + " --format json");
    ASSERT_EQ(l.rc, 0) << l.err;
    auto j = nlohmann::json::parse(l.out);
    EXPECT_EQ(j["datum"], f.datum);
    // Only the two money accounts are listed, Bank first.
    ASSERT_EQ(j["konten"].size(), 2u);
    EXPECT_EQ(j["konten"][0]["abk"], "BANK");
    EXPECT_DOUBLE_EQ(j["konten"][0]["saldo"].get<double>(), f.bank) << f.datum;
    EXPECT_DOUBLE_EQ(j["konten"][1]["saldo"].get<double>(), f.kasse) << f.datum;
    EXPECT_DOUBLE_EQ(j["gesamt"].get<double>(), f.bank + f.kasse) << f.datum;
  }
  Lauf text = Starte("salden '" + Pfad("b.qlx") + "' --datum 30.04.2025");
  EXPECT_NE(text.out.find("740,50"), std::string::npos) << text.out;
  // Worked total: 740,50+350=1.090,50 in the text format with thousands separator.
  EXPECT_NE(text.out.find("1.090,50"), std::string::npos) << text.out;
  // 31.4. does not exist, so this is a usage error.
  EXPECT_EQ(Starte("salden '" + Pfad("b.qlx") + "' --datum 31.4.2025").rc, 2);
}

TEST_F(Cli, StatementWithVatLiability) {
  Buch b;
  NeuesBuch(b, true);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  struct Satz {
    int monat;
    std::int32_t k2, art;
    const char* brutto;
    const char* netto;
  };
  // March: income 119 (100 + 19 VAT), expense 59,50 (50 + 9,50 input tax); April: income 238.
  for (const Satz& x : {Satz{3, erloese.daten.id, kEinnahme, "119", "100"}, Satz{3, miete.daten.id, kAusgabe, "59,5", "50"},
                        Satz{4, erloese.daten.id, kEinnahme, "238", "200"}}) {
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(15, x.monat, 2025);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = x.k2;
    o->daten.buchungsart = x.art;
    o->daten.brutto = x.brutto;
    o->daten.netto = x.netto;
    // Every booking carries a 19% rate; brutto and netto are set apart explicitly.
    o->daten.mwstSatz = 19;
    b.buchungen.Append(o->daten);
  }
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("b.qlx"))));

  // March totals are gross: 119 in and -59,5 out. The categories show net amounts, 100 and -50.
  // The tax due is 19 minus 9,5 input tax, which is 9,5.
  Lauf l = Starte("gvr '" + Pfad("b.qlx") + "' --von 01.03.2025 --bis 31.03.2025 --format json");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["von"], "01.03.2025");
  EXPECT_EQ(j["bis"], "31.03.2025");
  EXPECT_DOUBLE_EQ(j["einnahmen"].get<double>(), 119.0) << l.out;
  EXPECT_DOUBLE_EQ(j["ausgaben"].get<double>(), -59.5) << l.out;
  EXPECT_DOUBLE_EQ(j["ergebnis"].get<double>(), 59.5) << l.out;
  std::map<std::string, double> betraege;
  for (const auto& r : j["rubriken"]) betraege[r["pfad"].get<std::string>()] = r["betrag"].get<double>();
  EXPECT_DOUBLE_EQ(betraege["Einnahmen \\ Erlöse"], 100.0) << l.out;
  EXPECT_DOUBLE_EQ(betraege["Ausgaben \\ Miete"], -50.0) << l.out;
  const auto& ust = j["umsatzsteuer"];
  ASSERT_FALSE(ust.is_null());
  EXPECT_EQ(ust["saetze"][0]["satz"], "19,0");
  EXPECT_DOUBLE_EQ(ust["saetze"][0]["netto"].get<double>(), 100.0) << l.out;
  EXPECT_DOUBLE_EQ(ust["saetze"][0]["steuer"].get<double>(), 19.0) << l.out;
  EXPECT_DOUBLE_EQ(ust["vorsteuer"].get<double>(), -9.5) << l.out;
  EXPECT_DOUBLE_EQ(ust["zahllast"].get<double>(), 9.5) << l.out;

  Lauf ganz = Starte("gvr '" + Pfad("b.qlx") + "' --format json");
  ASSERT_EQ(ganz.rc, 0) << ganz.err;
  // Without --von and --bis, April's 238 is included: 59,5+238=297,5.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(ganz.out)["ergebnis"].get<double>(), 59.5 + 238.0);

  // A range must cover whole months, so a start on the 2nd is a usage error.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --von 02.03.2025 --bis 31.03.2025").rc, 2) << "whole months only";

  // The printed statement as PDF: the figures of March in the page text, no display needed.
  for (const char* ansicht : {"rubriken", "umsatzsteuer"}) {
    // Each view prints to a one-page PDF with nothing on stderr.
    const std::string pdf = Pfad(std::string(ansicht) + ".pdf");
    Lauf p = Starte("gvr '" + Pfad("b.qlx") + "' --von 01.03.2025 --bis 31.03.2025 --ansicht " + ansicht +
                    " --pdf '" + pdf + "'");
    ASSERT_EQ(p.rc, 0) << p.err;
    EXPECT_EQ(p.err, "");
    const std::string text = Ausgabe("pdftotext -layout '" + pdf + "' -");
    EXPECT_EQ(Ausgabe("pdfinfo '" + pdf + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    if (std::string(ansicht) == "rubriken") {
      EXPECT_NE(text.find("Überschußrechnung"), std::string::npos) << text;
      EXPECT_NE(text.find("01.03.2025 - 31.03.2025"), std::string::npos) << text;
      EXPECT_NE(text.find("Gewinn"), std::string::npos) << text;
      EXPECT_NE(text.find("59,50"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("Umsatzsteuerauswertung (Zahllast)"), std::string::npos) << text;
      EXPECT_NE(text.find("Umsatzsteuer - Vorauszahlung"), std::string::npos) << text;
      EXPECT_NE(text.find("-9,50"), std::string::npos) << text;
    }
  }
  // An unknown view is a usage error.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --pdf '" + Pfad("x.pdf") + "' --ansicht bilanz").rc, 2);

  // Damaged print settings in the book still print; landscape gives landscape pages.
  druckereinstellungtyp& e = DruckEinstellungAn(b, 15);
  // Only the copy saved as schaden.qlx carries these values; b.qlx keeps its own settings. The
  // out-of-range font size and margins must still give rc 0.
  e.ausrichtung = 1;
  e.schriftgroesse = 2'000'000'000;
  e.randLinks = -40;
  e.randOben = 1'000'000;
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("schaden.qlx"))));
  Lauf schaden = Starte("gvr '" + Pfad("schaden.qlx") + "' --pdf '" + Pfad("schaden.pdf") + "'");
  EXPECT_EQ(schaden.rc, 0) << schaden.err;
  // Orientation 1 yields landscape A4, reported as 842 x 595 points.
  EXPECT_NE(Ausgabe("pdfinfo '" + Pfad("schaden.pdf") + "'").find("842 x 595 pts (A4)"), std::string::npos);
  // A PDF path in a directory that does not exist fails with rc 1.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --pdf '" + Pfad("fehlt/x.pdf") + "'").rc, 1);
}

}  // namespace
}  // namespace tessavo
