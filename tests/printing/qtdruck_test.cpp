// The Qt half: fonts, measuring and PDF output. Runs under the offscreen platform.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "printing/qtdruck.h"
#include "support/gelungen.h"
#include "support/tempordner.h"

#include <QPrinter>

namespace tessavo::druck {
namespace {

// Creates the one QGuiApplication on its first call and never destroys it. argc and argv are
// static because Qt requires them to stay valid for the application's whole lifetime. Each test
// calls this first because fonts, measuring and QPrinter all need an application object.
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "tessavo_printing_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

// Returns everything the shell command writes to standard output, read in 4096-byte chunks until
// fread gives 0. A failed popen yields an empty string, and the exit status is dropped, so a
// missing tool only shows as a failed find below.
std::string Ausfuehren(const std::string& befehl) {
  std::string ausgabe;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    while (std::size_t n = fread(puffer, 1, sizeof puffer, p)) ausgabe.append(puffer, n);
    pclose(p);
  }
  return ausgabe;
}

TEST(QtDruck, WindowsFontsMapToInstalledLookAlikes) {
  App();
  struct Fall {
    const char* windows;
    const char* family;
  } faelle[] = {{"Arial", "Liberation Sans"}, {"courier new", "Liberation Mono"},
                {"Times New Roman", "Liberation Serif"}, {"MS Sans Serif", "Liberation Sans"}};
  for (const Fall& f : faelle) {
    Schrift s;
    s.name = f.windows;
    // QFontInfo reports the family the font actually resolved to, so this checks the installed
    // substitute. The lowercase "courier new" case means the name must match regardless of case.
    EXPECT_EQ(QFontInfo(QtSchrift(s, 300)).family(), QString(f.family)) << f.windows;
  }
  Schrift s;
  s.groesse = 10;
  // 10 pt × 600 / 72 = 83.33, which rounds down to a whole 83 px.
  EXPECT_EQ(QtSchrift(s, 600).pixelSize(), 83);  // 10 pt at 600 dpi
  // Sizes from a damaged book stay drawable.
  for (int groesse : {0, -7, 2'000'000'000}) {
    s.groesse = groesse;
    const int pixel = QtSchrift(s, 300).pixelSize();
    EXPECT_GE(pixel, 1) << groesse;
    EXPECT_LE(pixel, kGroesstePixel) << groesse;
  }
}

TEST(QtDruck, MeasuresAtThePrinterResolution) {
  App();
  Schrift mono;  // Courier New: every character has the same advance
  QtTextMesser m300(300), m600(600);
  const int w = m300.Breite(mono, "Miete");
  // Fonts get whole pixel sizes: 42 px at 300 dpi, 83 px at 600 dpi.
  EXPECT_NEAR(w * 83.0 / 42.0, m600.Breite(mono, "Miete"), 2);
  // Because every character has the same advance, doubling the text doubles the width to within a
  // pixel of rounding.
  EXPECT_NEAR(m300.Breite(mono, "MieteMiete"), 2 * w, 1);
  EXPECT_EQ(m300.Breite(mono, ""), 0);
  const SchriftMetrik mt = m300.Metrik(mono);
  EXPECT_GT(mt.oberlaenge, 0);
  EXPECT_GT(mt.hoehe, mt.oberlaenge);
}

TEST(QtDruck, PdfHasEveryPageAndItsText) {
  App();
  const std::filesystem::path dir = test::EigenerTempOrdner("tessavo_qtdruck_test");
  const std::string pfad = (dir / "seiten.pdf").string();
  std::vector<Seite> seiten(3);
  for (int i = 0; i < 3; ++i) {
    Zeichenbefehl t;
    t.x = 100;
    t.y = 200;
    // Umlauts, ß and the ampersand check that the PDF's text layer keeps non-ASCII characters and
    // the & itself.
    t.text = "Seite " + std::to_string(i + 1) + " Überschußrechnung Meier & Partner";
    seiten[std::size_t(i)].befehle.push_back(t);
    Zeichenbefehl l;
    l.art = Zeichenbefehl::Art::Linie;
    l.x = 100;
    l.y = 300;
    l.breite = 1000;
    l.hoehe = 4;
    seiten[std::size_t(i)].befehle.push_back(l);
  }
  // Default Druckerdaten give A4 portrait, which the pdfinfo check below expects as 595 × 842 pts.
  ASSERT_TRUE(test::Gelungen(PdfSchreiben(seiten, Druckerdaten{}, "Test", pfad)));
  const std::string info = Ausfuehren("pdfinfo '" + pfad + "'");
  // pdfinfo pads the field name with spaces, and the newline keeps a count like 30 from matching.
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  const std::string text = Ausfuehren("pdftotext -layout '" + pfad + "' -");
  EXPECT_NE(text.find("Seite 2 Überschußrechnung Meier & Partner"), std::string::npos) << text;

  // A failed write leaves the old file alone.
  const std::string alt = Ausfuehren("md5sum < '" + pfad + "'");
  // The directory "fehlt" does not exist, so this write must fail and return a non-empty message.
  const DateiErgebnis e = PdfSchreiben(seiten, Druckerdaten{}, "Test", (dir / "fehlt" / "x.pdf").string());
  EXPECT_FALSE(e);
  EXPECT_FALSE(e.meldung.empty());
  // The hash taken before the failed call must be unchanged.
  EXPECT_EQ(Ausfuehren("md5sum < '" + pfad + "'"), alt);
  std::filesystem::remove_all(dir);
}

// A print run through a QPrinter (in PDF mode here, as no printer is needed): a landscape
// document comes out on landscape pages, in copies, with its text.
TEST(QtDruck, PrintRunTurnsLandscapePagesAndMakesCopies) {
  App();
  const std::filesystem::path dir = test::EigenerTempOrdner("tessavo_qtdruck_druck");
  const std::string pfad = (dir / "druck.pdf").string();
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  drucker.setOutputFileName(QString::fromStdString(pfad));
  drucker.setPageSize(QPageSize(QPageSize::A4));
  drucker.setPageOrientation(QPageLayout::Landscape);  // as left by an earlier run: must not matter

  QtTextMesser messer(300);
  // Page data comes from the QPrinter, while text is measured at 300 dpi.
  TmyPagePrinter pp(messer, DruckerdatenVon(drucker));
  pp.SetOrientation(poLandscape);
  pp.BeginDoc();
  pp.SetTableFormat("<w5");
  pp.WriteRow("Querformat Seite eins");
  pp.NewPage();
  pp.WriteRow("Querformat Seite zwei");
  pp.EndDoc();
  // Copies and collation are set after EndDoc; they only affect PrintPages, not the layout.
  pp.SetCopies(2);
  pp.SetCollate(false);
  QtDruckerZiel ziel(drucker);
  ASSERT_TRUE(pp.PrintPages(ziel));

  const std::string info = Ausfuehren("pdfinfo '" + pfad + "'");
  // Two laid-out pages times two copies gives 4 PDF pages.
  EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
  // 842 × 595 is A4 turned, so the landscape document prints on landscape pages.
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
  const std::string text = Ausfuehren("pdftotext '" + pfad + "' -");
  const std::size_t eins = text.find("Querformat Seite eins"), zwei = text.find("Querformat Seite zwei");
  ASSERT_NE(eins, std::string::npos) << text;
  ASSERT_NE(zwei, std::string::npos) << text;
  EXPECT_NE(text.find("Querformat Seite eins", eins + 1), std::string::npos) << "two copies, uncollated: 1, 1, 2, 2";
  // The second "eins" comes before the first "zwei": uncollated order 1, 1, 2, 2.
  EXPECT_LT(text.find("Querformat Seite eins", eins + 1), zwei);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessavo::druck
