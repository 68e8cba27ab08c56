// libFuzzer target for the book loader. Besides "no crash, hang or leak" it checks:
// - a failed load gives a message and leaves the target book exactly as it was;
// - a loaded book can be written, or writing fails with a message;
// - what was written loads again and writes the same bytes (a file this program wrote
//   loads and saves unchanged).
// Each input is loaded as a book and once more as a template.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "buecher.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"

namespace {
using namespace tessavo;

[[noreturn]] void Verletzt(const char* was) {
  std::fprintf(stderr, "load_fuzz: property violated: %s\n", was);
  __builtin_trap();
}
#define PRUEFE(bedingung)                      \
  do {                                         \
    if (!(bedingung)) Verletzt(#bedingung);    \
  } while (0)

// Ids of new records are random; a fixed sequence per input keeps runs reproducible.
std::uint64_t zufallsZustand = 0;

// Everything of a book that a load may change.
struct Abbild {
  std::string bytes;
  std::vector<std::string> texte, bemerkungen;
  bool schreibgeschuetzt;
  std::string letzteDatei;
  bool operator==(const Abbild&) const = default;
};

Abbild AbbildVon(const Buch& b) {
  Abbild a{{}, b.buchungstextListe, b.bemerkungListe, b.schreibgeschuetzt, b.letzteDatei};
  PRUEFE(BuchZuBytes(b, a.bytes));
  return a;
}

LadeOptionen Optionen(bool asTemplate) {
  LadeOptionen opt;
  opt.asTemplate = asTemplate;
  opt.kennwortAbfrage = [](KennwortArt, const std::string&, const std::string&) { return true; };
  return opt;
}

// Loads `bytes` into a prepared book; returns whether it loaded.
bool Pruefen(std::string_view bytes, bool asTemplate) {
  Buch buch = fuzz::KleinesBuch(true);
  buch.schreibgeschuetzt = true;
  buch.letzteDatei = "vorher.qlx";
  EingabelistenAufbauen(buch);
  const Abbild vorher = AbbildVon(buch);

  const LadeErgebnis erg = LoadAusBytes(buch, bytes, "fuzz.qlx", Optionen(asTemplate));
  if (erg.code == kNichtGeladen) {
    PRUEFE(!erg.meldung.empty());
    PRUEFE(AbbildVon(buch) == vorher);
    return false;
  }
  PRUEFE(erg.code == kGeladen);
  if (asTemplate)
    PRUEFE(buch.buchungen.Empty() && buch.terminbuchungen.Empty() && buch.rgmBuchungen.Empty() &&
           buch.kopf.vorlageInfo.empty());

  std::string erste;
  if (DateiErgebnis e = BuchZuBytes(buch, erste); !e) {
    PRUEFE(!e.meldung.empty());
    return true;
  }
  Buch wieder;
  wieder.uhr = fuzz::Neujahr2024();
  PRUEFE(LoadAusBytes(wieder, erste, "fuzz.qlx", Optionen(false)).code == kGeladen);
  std::string zweite;
  PRUEFE(BuchZuBytes(wieder, zweite));
  PRUEFE(zweite == erste);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetzeZufallFuerTests([](std::uint32_t n) {
    zufallsZustand = zufallsZustand * 6364136223846793005ULL + 1442695040888963407ULL;
    return std::uint32_t(zufallsZustand >> 33) % n;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  zufallsZustand = 0;
  const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
  const bool geladen = Pruefen(bytes, false);
  // The template load reads the same records and only drops some, so it fails alike.
  PRUEFE(Pruefen(bytes, true) == geladen);
  return 0;
}
