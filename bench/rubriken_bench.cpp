// The category cross-tabulations over generated books: by month over the whole period (the
// widest table), by account and by cost centre.
#include <benchmark/benchmark.h>

#include "bench/generator.h"
#include "core/evaluations/rubrikuebersicht.h"
#include "core/model/perioden.h"

namespace tessavo {
namespace {

using bench::BuchMit;

void Tabelle(benchmark::State& state, RubrikUebersichtArt art) {
  const Buch& buch = BuchMit(int(state.range(0)));
  RubrikUebersichtAuswahl a;  // "Gesamter Zeitraum", "Alle Konten", every cost centre
  a.durchschnitt = true;
  const double heute = buch.uhr.Heute();  // the months of the bookings and today, as the window has them
  std::size_t spalten = 0;
  for (auto _ : state) {
    const RubrikUebersicht t = RubrikUebersichtBerechnen(buch, art, a, heute);
    spalten = t.spalten.size();
    benchmark::DoNotOptimize(t.werte.data());
  }
  state.counters["Spalten"] = double(spalten);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RubrikZeitMonatlich(benchmark::State& state) { Tabelle(state, RubrikUebersichtArt::Zeit); }
void BM_RubrikKonto(benchmark::State& state) { Tabelle(state, RubrikUebersichtArt::Konto); }
void BM_RubrikKStelle(benchmark::State& state) { Tabelle(state, RubrikUebersichtArt::KStelle); }

#define GROESSEN ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RubrikZeitMonatlich) GROESSEN;
BENCHMARK(BM_RubrikKonto) GROESSEN;
BENCHMARK(BM_RubrikKStelle) GROESSEN;

}  // namespace
}  // namespace tessavo
