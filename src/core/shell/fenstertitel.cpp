/*
 * Builds the main window's caption and shortens long paths for it; Fenstertitel passes the file's
 * path through PfadKuerzen, with its default of 24 characters, before turning it to lower case.
 */
#include "core/shell/fenstertitel.h"

#include "core/model/text.h"

namespace tessavo {

std::string Fenstertitel(std::string_view abk, std::string_view fileName, bool untitled,
                         bool schreibgeschuetzt, std::string_view programm) {
  std::string titel(programm);
  if (!abk.empty()) {
    std::string zusatz = " - " + std::string(abk);
    titel += ZeichenKuerzen(zusatz, kTitelAbkLaenge);
  }
  // Without a book the caption ends after the program and abbreviation, whatever untitled and the
  // read-only flag say.
  if (fileName.empty()) return titel;
  titel += " - [";
  titel += untitled ? std::string(fileName) : Kleinschreibung(PfadKuerzen(fileName));
  titel += "]";
  if (!untitled && schreibgeschuetzt) titel += kSchreibgeschuetztZusatz;
  return titel;
}

std::string PfadKuerzen(std::string_view pfad, std::size_t laenge) {
  if (ZeichenAnzahl(pfad) <= laenge) return std::string(pfad);
  auto letzter = pfad.rfind('/');
  if (letzter == std::string_view::npos) return std::string(pfad);
  const std::string schluss = ".../" + std::string(pfad.substr(letzter + 1));
  const std::size_t schlussLaenge = ZeichenAnzahl(schluss);
  std::size_t behalten = 0;  // bytes of the leading parts kept
  while (behalten <= letzter) {
    std::size_t ende = pfad.find('/', behalten);  // never npos: the last "/" lies ahead
    // Stops at the first part that would push the prefix plus tail over the limit; e.g.
    // "/home/user/buecher/kasse.qlx" keeps "/home/user/" (11) + ".../kasse.qlx" (13) = 24.
    if (ZeichenAnzahl(pfad.substr(0, ende + 1)) + schlussLaenge > laenge) break;
    behalten = ende + 1;
  }
  return std::string(pfad.substr(0, behalten)) + schluss;
}

}  // namespace tessavo
