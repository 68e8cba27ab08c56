// Printed pages as a reader sees them: the reports laid out with real fonts, written as a PDF,
// and the word boxes poppler reads from it (pdftotext -bbox) set against the horizontal rules
// the page printer laid out. A rule that crosses a word's box cuts through its letters.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/bookings/f_buchungliste.h"
#include "core/evaluations/f_gvr.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "printing/gvrdruck.h"
#include "printing/journaldruck.h"
#include "printing/qtdruck.h"
#include "support/buchbauer.h"
#include "support/druck.h"
#include "support/gelungen.h"

namespace tessavo::druck {
namespace {

void App() {
  static int argc = 1;
  static char name[] = "tessavo_printing_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

std::string Ausfuehren(const std::string& befehl) {
  std::string ausgabe;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    while (std::size_t n = fread(puffer, 1, sizeof puffer, p)) ausgabe.append(puffer, n);
    pclose(p);
  }
  return ausgabe;
}

// A box in PDF points from the top left of the page.
struct Kasten {
  double x0, y0, x1, y1;
  std::string text;
  bool Schneidet(const Kasten& k) const { return x0 < k.x1 && k.x0 < x1 && y0 < k.y1 && k.y0 < y1; }
};

double Attribut(const std::string& zeile, const std::string& name) {
  const std::size_t p = zeile.find(name + "=\"");
  return p == std::string::npos ? -1 : std::stod(zeile.substr(p + name.size() + 2));
}

// The words of every page, as poppler finds them in the PDF.
std::vector<std::vector<Kasten>> Woerter(const std::string& pdf) {
  std::vector<std::vector<Kasten>> seiten;
  std::istringstream ein(Ausfuehren("pdftotext -bbox '" + pdf + "' -"));
  for (std::string zeile; std::getline(ein, zeile);) {
    if (zeile.find("<page ") != std::string::npos) seiten.emplace_back();
    const std::size_t w = zeile.find("<word ");
    if (w == std::string::npos || seiten.empty()) continue;
    const std::size_t a = zeile.find('>', w) + 1;
    seiten.back().push_back({Attribut(zeile, "xMin"), Attribut(zeile, "yMin"), Attribut(zeile, "xMax"),
                             Attribut(zeile, "yMax"), zeile.substr(a, zeile.find("</word>") - a)});
  }
  return seiten;
}

// The horizontal rules the page printer laid out on a page, in PDF points.
std::vector<Kasten> Linien(const Seite& seite, const Druckerdaten& g) {
  std::vector<Kasten> linien;
  const double sx = 72.0 / g.dpiX, sy = 72.0 / g.dpiY;
  for (const Zeichenbefehl& b : seite.befehle)
    if (b.art == Zeichenbefehl::Art::Linie && b.breite > b.hoehe)
      linien.push_back({(b.x + g.versatzLinks) * sx, (b.y + g.versatzOben) * sy, (b.x + g.versatzLinks + b.breite) * sx,
                        (b.y + g.versatzOben + b.hoehe) * sy, ""});
  return linien;
}

class Druckbild : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    NeuesBuch(buch, true);
    test::BuchBauer bau(buch);
    const auto giro = bau.NeuesKonto(kArtGeldkonto).Name("Girokonto Sparkasse").daten.id;
    const auto erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse 19 %").daten.id;
    const auto kfz = bau.NeuesKonto(kArtAusgabe).Name("Kfz-Reparaturen und Ölwechsel").daten.id;
    const double tag = *DatumAusTMJ(10, 3, 2025);
    for (int i = 0; i < 40; ++i) {
      bau.Buchung().Datum(tag + i).Einnahme().Konto1(giro).Konto2(erl).Brutto("36530113,69").Netto("30697574,53")
          .MwstSatz(19).Buchungstext("Honorar Vortrag Juli").Belegnummer("AR-" + std::to_string(i));
      bau.Buchung().Datum(tag + i).Ausgabe().Konto1(giro).Konto2(kfz).Brutto("1190").Netto("1000")
          .MwstSatz(19).Buchungstext("Werkstatt Gruber, Leipzig").Bemerkung("Quittung folgt; Zahlung per Giro");
    }
    pp.SetUhr([] { return test::Zeitpunkt(2025, 6, 1); });
    BerichtsDruckerVorgaben(pp);
  }
  void TearDown() override { std::filesystem::remove_all(ordner); }

  // Every rule of every page clears every word on it.
  void RegelnFreiVonText(const std::string& name) {
    std::filesystem::create_directories(ordner);
    const std::string pfad = (ordner / (name + ".pdf")).string();
    ASSERT_TRUE(test::Gelungen(PdfSchreiben(pp.Pages(), pp.Geometrie(), name, pfad)));
    const std::vector<std::vector<Kasten>> woerter = Woerter(pfad);
    ASSERT_EQ(woerter.size(), pp.Pages().size());
    int geprueft = 0;
    for (std::size_t s = 0; s < woerter.size(); ++s) {
      ASSERT_FALSE(woerter[s].empty()) << "page " << s + 1;
      for (const Kasten& linie : Linien(pp.Pages()[s], pp.Geometrie())) {
        ++geprueft;
        for (const Kasten& wort : woerter[s])
          EXPECT_FALSE(linie.Schneidet(wort)) << name << " page " << s + 1 << ": the rule at y " << linie.y0 << ".."
                                              << linie.y1 << " crosses \"" << wort.text << "\" (" << wort.y0 << ".."
                                              << wort.y1 << ")";
      }
    }
    EXPECT_GT(geprueft, 3) << name;
  }

  Buch buch;
  QtTextMesser messer{300};
  TmyPagePrinter pp{messer};
  // One folder per test: ctest runs the tests of this file side by side.
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() /
      ("tessavo_druckbild_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(Druckbild, StatementRulesClearTheText) {
  for (int ansicht : {kGvrRubriken, kGvrKonten, kGvrUmsatzsteuer}) {
    SCOPED_TRACE(GvrBerichtName(ansicht));
    GvrDruck bericht(buch, ansicht, GvrTabelleBerechnen(buch, ansicht, kAlleKonten, kGesamterZeitraum), "Alle Konten",
                     "Gesamter Zeitraum", {}, 0xFF0000, 0x0000FF);
    bericht.DruckeBericht(pp);
    RegelnFreiVonText("gvr" + std::to_string(ansicht));
  }
}

TEST_F(Druckbild, JournalRulesClearTheText) {
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(*DatumAusTMJ(1, 6, 2025), true);
  liste.Aufbauen();
  JournalDruck bericht(buch, liste, "Alle Konten", "Gesamter Zeitraum", "Alle Rubriken", 0xFF0000, 0x0000FF);
  bericht.DruckeBericht(pp);
  ASSERT_GE(pp.PageCount(), 2);
  RegelnFreiVonText("journal");
}

}  // namespace
}  // namespace tessavo::druck
