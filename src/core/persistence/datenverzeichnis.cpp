/*
 * Resolves the data directory. A non-empty $TESSAVO_DATA_DIR takes precedence; otherwise it is
 * TESSAVO_DATEN_VERZEICHNIS, which is "data" unless the build sets it. The sample chart path is
 * built inside that directory.
 */
#include "core/persistence/datenverzeichnis.h"

#include <cstdlib>
#include <filesystem>

#include "core/persistence/datmodul.h"

#ifndef TESSAVO_DATEN_VERZEICHNIS
#define TESSAVO_DATEN_VERZEICHNIS "data"
#endif

namespace tessavo {

std::string DatenVerzeichnis() {
  const char* umgebung = std::getenv("TESSAVO_DATA_DIR");
  if (umgebung && *umgebung) return umgebung;
  return TESSAVO_DATEN_VERZEICHNIS;
}

std::string BeispielkontenrahmenPfad(bool mwstAktiv) {
  return (std::filesystem::path(DatenVerzeichnis()) / BeispielkontenrahmenName(mwstAktiv)).string();
}

}  // namespace tessavo
