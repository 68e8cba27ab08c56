/*
 * Writes a book's evaluations as PDF files from the command line, using the same print classes as
 * the windows. Each public function first starts a hidden Qt GUI application through QtStarten,
 * which must run before any text is measured. It then builds a report object with the positive and
 * negative amount colours of a default Einstellungen and hands it to BerichtPdf. BerichtPdf lays
 * the report out on a page printer sized from default printer data, writes the pages with
 * PdfSchreiben and prints the page count. PdfProgrammStarten returns nullopt here, so the command
 * runs in this process.
 */
#include "app/cli/pdf.h"

#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/cli/gemeinsam.h"
#include "core/persistence/einstellungen.h"
#include "printing/entwicklungdruck.h"
#include "printing/gvrdruck.h"
#include "printing/rubrikdruck.h"
#include "printing/qtdruck.h"

namespace tessavo::cli {
namespace {

// Fonts need a GUI application; the tool never shows a window, so no display is needed.
void QtStarten() {
  // Returns at once when a QGuiApplication already exists, so a second report in the same run
  // reuses it.
  if (QGuiApplication::instance()) return;
  // A platform already set in the environment is kept; only an unset or empty QT_QPA_PLATFORM
  // becomes offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv for its whole life, so both are static like
  // the app below.
  static int argc = 1;
  static char name[] = "tessavo-cli";
  static char* argv[] = {name, nullptr};
  // Qt's note about a missing XDG_RUNTIME_DIR means nothing for a PDF; other messages stay.
  static const QtMessageHandler vorher = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
    // Only warnings whose text starts with "QStandardPaths:" are dropped; every other message is
    // forwarded to the previous handler.
    if (typ == QtWarningMsg && text.startsWith("QStandardPaths:")) return;
    if (vorher) vorher(typ, ort, text);
  });
  // Static, so the application lives until the process ends and later calls find it through
  // instance().
  static QGuiApplication app(argc, argv);
}

// Lays the report out for an A4 page without a printer and writes it.
int BerichtPdf(druck::IPrint& bericht, const std::string& name, const std::string& pfad) {
  // Text is measured at the vertical resolution of a default Druckerdaten, so that widths match
  // the page geometry the printer is given.
  druck::QtTextMesser messer(druck::Druckerdaten{}.dpiY);
  druck::TmyPagePrinter drucker(messer);
  // The report defaults go onto the printer before the title is set and before the report draws
  // into it.
  druck::BerichtsDruckerVorgaben(drucker);
  drucker.SetTitle(name);
  bericht.DruckeBericht(drucker);
  // A failed write returns Fehler's result with the message, and nothing is printed to standard
  // output.
  if (DateiErgebnis e = druck::PdfSchreiben(drucker.Pages(), drucker.Geometrie(), drucker.Title(), pfad); !e)
    return Fehler(e.meldung);
  // For example, 3 pages print "pfad: 3 Seiten", while exactly 1 page prints the singular "Seite".
  std::cout << pfad << ": " << drucker.PageCount() << (drucker.PageCount() == 1 ? " Seite\n" : " Seiten\n");
  return kFertig;
}

}  // namespace

// This program holds the PDF code itself, so the command always runs in this process.
std::optional<int> PdfProgrammStarten(char**) { return std::nullopt; }

int GvrPdf(const Buch& buch, int ansicht, const MonatsZeitraum& zeitraum, const std::string& zeitraumText,
           const std::string& pfad) {
  QtStarten();
  const Einstellungen farben;  // the default amount colours, as a fresh installation prints
  // The report gets the table computed over kAlleKonten for the period; the empty braces pass a
  // value-initialised argument.
  druck::GvrDruck bericht(buch, ansicht, GvrTabelleBerechnen(buch, ansicht, kAlleKonten, zeitraum), "Alle Konten",
                          zeitraumText, {}, farben.farbePositiv, farben.farbeNegativ);
  return BerichtPdf(bericht, druck::GvrBerichtName(ansicht), pfad);
}

int RubrikenPdf(const Buch& buch, RubrikUebersichtArt art, const RubrikUebersicht& tabelle, const std::string& pfad) {
  QtStarten();
  const Einstellungen farben;
  druck::RubrikDruck bericht(buch, art, tabelle, farben.farbePositiv, farben.farbeNegativ);
  return BerichtPdf(bericht, druck::RubrikBerichtName(art), pfad);
}

int EntwicklungPdf(const Buch& buch, const Gesamtentwicklung& entwicklung, bool diagramm, int reihen,
                   const std::string& knoten, const std::string& zeitraum, const std::string& pfad) {
  QtStarten();
  const Einstellungen farben;
  // For tables, entwicklung.saldo chooses the label. For the chart, reihen chooses it:
  // kReihenKontostand and kReihenSaldo name one series, and any other value gives "Kontostand und
  // Saldo".
  const char* anzeige = !diagramm ? (entwicklung.saldo ? "Saldo" : "Kontostand")
                        : reihen == druck::kReihenKontostand ? "Kontostand"
                        : reihen == druck::kReihenSaldo      ? "Saldo"
                                                             : "Kontostand und Saldo";
  druck::EntwicklungDruck bericht(buch, entwicklung, diagramm, reihen, knoten, zeitraum, anzeige,
                                  farben.farbePositiv, farben.farbeNegativ);
  return BerichtPdf(bericht, druck::kEntwicklungBerichtName, pfad);
}

int PrognosePdf(const Buch& buch, const WasWaereWenn& analyse, bool diagramm, const std::string& knoten,
                const std::string& variante, const std::string& pfad) {
  QtStarten();
  const Einstellungen farben;
  druck::PrognoseDruck bericht(buch, analyse, diagramm, knoten, variante, farben.farbePositiv, farben.farbeNegativ);
  return BerichtPdf(bericht, druck::kPrognoseBerichtName, pfad);
}

}  // namespace tessavo::cli
