// tessavo-cli without Qt: a PDF is written by tessavo-cli-pdf, which takes over the process.

#include <unistd.h>

#include <climits>

#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"

namespace tessavo::cli {
namespace {

// The directory of this program's file, with its final "/", or "" when the system does not
// tell. Never PATH, the working directory or the environment: nothing from outside may
// choose the program that runs.
std::string EigenesVerzeichnis() {
  std::string pfad(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", pfad.data(), pfad.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= pfad.size()) return {};
  pfad.resize(static_cast<std::size_t>(n));
  return pfad.substr(0, pfad.rfind('/') + 1);
}

int KeinPdf() { return Fehler("Dieses Programm schreibt keine PDF-Dateien."); }

}  // namespace

std::optional<int> PdfProgrammStarten(char** argv) {
  const std::string verzeichnis = EigenesVerzeichnis();
  const std::string programm = verzeichnis + "tessavo-cli-pdf";
  if (!verzeichnis.empty()) ::execv(programm.c_str(), argv);
  return Fehler("Das Programm für die PDF-Ausgabe fehlt oder lässt sich nicht starten: „" + programm + "“.");
}

// Not reached: main hands a command that writes a PDF to tessavo-cli-pdf before it runs.
int GvrPdf(const Buch&, int, const MonatsZeitraum&, const std::string&, const std::string&) {
  return KeinPdf();
}
int RubrikenPdf(const Buch&, RubrikUebersichtArt, const RubrikUebersicht&, const std::string&) { return KeinPdf(); }
int EntwicklungPdf(const Buch&, const Gesamtentwicklung&, bool, int, const std::string&, const std::string&,
                   const std::string&) {
  return KeinPdf();
}
int PrognosePdf(const Buch&, const WasWaereWenn&, bool, const std::string&, const std::string&, const std::string&) {
  return KeinPdf();
}

}  // namespace tessavo::cli
