#include "app/cli/pdf.h"

#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/cli/gemeinsam.h"
#include "core/persistence/einstellungen.h"
#include "printing/gvrdruck.h"
#include "printing/qtdruck.h"

namespace tessavo::cli {
namespace {

// Fonts need a GUI application; the tool never shows a window, so no display is needed.
void QtStarten() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tessavo-cli";
  static char* argv[] = {name, nullptr};
  // Qt's note about a missing XDG_RUNTIME_DIR means nothing for a PDF; other messages stay.
  static const QtMessageHandler vorher = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
    if (typ == QtWarningMsg && text.startsWith("QStandardPaths:")) return;
    if (vorher) vorher(typ, ort, text);
  });
  static QGuiApplication app(argc, argv);
}

}  // namespace

std::optional<int> PdfProgrammStarten(char**) { return std::nullopt; }

int GvrPdf(const Buch& buch, int ansicht, const MonatsZeitraum& zeitraum, const std::string& zeitraumText,
           const std::string& pfad) {
  QtStarten();
  const Einstellungen farben;  // the default amount colours, as a fresh installation prints
  druck::GvrDruck bericht(buch, ansicht, GvrTabelleBerechnen(buch, ansicht, kAlleKonten, zeitraum), "Alle Konten",
                          zeitraumText, {}, farben.farbePositiv, farben.farbeNegativ);
  druck::QtTextMesser messer(druck::Druckerdaten{}.dpiY);
  druck::TmyPagePrinter drucker(messer);
  druck::BerichtsDruckerVorgaben(drucker);
  drucker.SetTitle(druck::GvrBerichtName(ansicht));
  bericht.DruckeBericht(drucker);
  if (DateiErgebnis e = druck::PdfSchreiben(drucker.Pages(), drucker.Geometrie(), drucker.Title(), pfad); !e)
    return Fehler(e.meldung);
  std::cout << pfad << ": " << drucker.PageCount() << (drucker.PageCount() == 1 ? " Seite\n" : " Seiten\n");
  return kFertig;
}

}  // namespace tessavo::cli
