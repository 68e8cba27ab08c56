// Writes the seed corpus of the book-loader fuzzer: files saved by this program's own code.
// Usage: make_seeds <directory>

#include <cstdio>
#include <string>

#include "buecher.h"
#include "core/model/neuesbuch.h"
#include "core/model/text.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"
#include "support/testbuch.h"

using namespace tessavo;

namespace {

// Saves with the same Save the loader reads back. On failure it prints the path and the result's
// message to stderr and returns false, so main can still write the remaining seeds and end with
// exit code 1.
bool Schreiben(Buch& b, const std::string& pfad) {
  const DateiErgebnis e = Save(b, pfad);
  if (e) return true;
  std::fprintf(stderr, "make_seeds: %s: %s\n", pfad.c_str(), e.meldung.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <directory>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = true;

  Buch ohne, mit;
  // Both books get the same clock from fuzz::Neujahr2024, so the dates stored in the new books do
  // not depend on when the seeds are made.
  ohne.uhr = mit.uhr = fuzz::Neujahr2024();
  NeuesBuch(ohne, false);
  NeuesBuch(mit, true);
  ok &= Schreiben(ohne, dir + "neu_ohne_mwst.qlx");
  ok &= Schreiben(mit, dir + "neu_mit_mwst.qlx");

  // After the first load the settings collections hold 26 entries instead of 25.
  Buch geladen;
  geladen.uhr = fuzz::Neujahr2024();
  LadeOptionen opt;
  // A load that does not return kGeladen makes ok false, but the following save is still
  // attempted.
  ok &= Load(geladen, dir + "neu_mit_mwst.qlx", opt).code == kGeladen;
  ok &= Schreiben(geladen, dir + "neu_geladen.qlx");

  Buch klein = fuzz::KleinesBuch(true);
  ok &= Schreiben(klein, dir + "klein.qlx");
  Buch kleinOhne = fuzz::KleinesBuch(false);
  // One plain password and one with non-ASCII characters, so the seed stores both kinds of
  // password text.
  kleinOhne.stammdaten.kennwort = "QWERTZ";
  kleinOhne.stammdaten.schreibschutzKennwort = "ÄÖÜ";
  ok &= Schreiben(kleinOhne, dir + "klein_kennwort.qlx");

  Buch vorlage = fuzz::KleinesBuch(true);
  vorlage.kopf.vorlageInfo = "Verein|Vorlage für Vereine mit Kasse, Bank und Beiträgen (€)";
  ok &= Schreiben(vorlage, dir + "vorlage.qlt");

  Buch voll = test::VollesBuch();
  ok &= Schreiben(voll, dir + "voll.qlx");

  // Exit code 0 only when every save and the load succeeded, 1 otherwise; 2 is kept for a wrong
  // argument count.
  return ok ? 0 : 1;
}
