// Balance development and forecast over generated books: one walk per table.
#include <benchmark/benchmark.h>

#include "bench/generator.h"
#include "core/forecast/entwicklung.h"
#include "core/forecast/prognose.h"

namespace tessavo {
namespace {

using bench::BuchMit;

// Every month of the whole range, balances and changes.
void BM_EntwicklungMonatlich(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  const bool saldo = state.range(1) != 0;
  Unlesbar unlesbar;
  std::size_t spalten = 0;
  for (auto _ : state) {
    unlesbar.nummern.clear();
    const Gesamtentwicklung e = EntwicklungBerechnen(buch, kAlleKonten, -1, true, saldo, &unlesbar);
    spalten = e.perioden.size();
    benchmark::DoNotOptimize(e.gesamt.werte.data());
  }
  state.counters["spalten"] = double(spalten);
  state.counters["unlesbar"] = double(unlesbar.nummern.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The forecast as the window opens it: averages over 24 months and 24 months ahead.
void BM_PrognoseMitDurchschnitten(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  WasWaereWenn w(buch);
  w.Einstellen(kAlleKonten, kVarianteAlle, kPrognoseMonateMax, kPrognoseMonateMax);
  for (auto _ : state) {
    w.Berechnen(true);
    benchmark::DoNotOptimize(w.Tabelle().gesamt.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EntwicklungMonatlich)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrognoseMitDurchschnitten)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
