// Export and import of delimited text over generated books: writing every booking of the
// book to a file, and reading an exported file back into proposals.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/generator.h"
#include "core/exchange/export.h"
#include "core/exchange/import.h"
#include "core/persistence/atomar.h"
#include "core/model/perioden.h"

namespace tessavo {
namespace {

using bench::BuchMit;

std::string Ziel(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".csv"))
      .string();
}

// Arg: bookings. "&Alle Buchungen" with the header line, into a file on disk.
void BM_Export(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  const PeriodenListe perioden = PeriodenAufbauen(buch, buch.uhr.Heute(), false);
  const std::string ziel = Ziel("tessavo_export_bench");
  std::int64_t n = 0;
  for (auto _ : state) {
    const ExportErgebnis e = Exportieren(buch, ziel, ExportOptionen{}, perioden);
    if (!e.datei) state.SkipWithError(e.datei.meldung.c_str());
    n = e.anzahl;
  }
  state.counters["MB"] = double(std::filesystem::file_size(ziel)) / 1e6;
  std::filesystem::remove(ziel);
  state.counters["buchungen"] = double(n);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Export)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Arg: lines. The export of a generated book read back into proposals, every field assigned.
void BM_ImportVorschlaege(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  const std::string ziel = Ziel("tessavo_import_bench");
  std::string inhalt;
  if (!Exportieren(buch, ziel, ExportOptionen{}, {}).datei || !DateiLesen(ziel, inhalt)) {
    state.SkipWithError("export failed");
    return;
  }
  std::filesystem::remove(ziel);
  ImportOptionen o;
  o.zuordnung = {"Datum", "Brutto", "Netto", "MWStsatz", "Buchungstext", "Bemerkungen", "Belegnummer",
                 "Konto 1", "Konto 2", "Kostenstelle"};
  o.vorgabeKonto1 = buch.konten[0].daten.id;
  int vorschlaege = 0, unklar = 0;
  for (auto _ : state) {
    const ImportErgebnis e = ImportVorschlaege(buch, inhalt, o, buch.uhr.Heute());
    vorschlaege = e.vorschlaege.Count();
    unklar = e.unklar.Count();
  }
  state.counters["vorschlaege"] = vorschlaege;
  state.counters["unklar"] = unklar;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ImportVorschlaege)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
