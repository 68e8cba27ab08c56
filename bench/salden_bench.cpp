// Balances and category sums over generated books: one walk per report.
#include <benchmark/benchmark.h>


#include "bench/generator.h"
#include "core/evaluations/salden.h"

namespace tessavo {
namespace {

using bench::BuchMit;

// Reports how many booking numbers the last iteration marked unreadable, and the bookings
// processed.
void Melden(benchmark::State& state, const Unlesbar& unlesbar) {
  state.counters["unlesbar"] = double(unlesbar.nummern.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AlleKontostaende(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Unlesbar unlesbar;
  for (auto _ : state) {
    // Cleared at each iteration, so the counter shows one run rather than the total over all runs.
    unlesbar.nummern.clear();
    AlleKontostaende(buch, &unlesbar);
    // The shared book is not const; the call's effect is kept observable through the first
    // account's kontostand.
    benchmark::DoNotOptimize(buch.konten[0].daten.kontostand);
  }
  Melden(state, unlesbar);
}

// The statement: every category of one year.
void BM_RubrikSummenJahr(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Unlesbar unlesbar;
  for (auto _ : state) {
    unlesbar.nummern.clear();
    benchmark::DoNotOptimize(RubrikSummen(buch, kAlleKonten, {1, 2020, 12, 2020}, &unlesbar));
  }
  Melden(state, unlesbar);
}

// The category-by-month cross-tabulation: twelve months and the year.
void BM_RubrikSummenJeMonat(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  std::vector<MonatsZeitraum> spalten;
  // Twelve single-month columns plus the whole year: 13 periods handled by one call.
  for (int m = 1; m <= 12; ++m) spalten.push_back({m, 2020, m, 2020});
  spalten.push_back({1, 2020, 12, 2020});
  Unlesbar unlesbar;
  for (auto _ : state) {
    unlesbar.nummern.clear();
    benchmark::DoNotOptimize(RubrikSummenJeZeitraum(buch, kAlleKonten, spalten, &unlesbar));
  }
  Melden(state, unlesbar);
}

// For comparison: one walk per category, as a window calling RubrikSumme per row would do.
void BM_RubrikSummeJeRubrik(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Unlesbar unlesbar;
  for (auto _ : state) {
    unlesbar.nummern.clear();
    // One RubrikSumme call per income or expense category, each a separate walk over the bookings,
    // so the cost grows with categories × bookings.
    for (const auto& k : buch.konten)
      if (k.daten.art == kArtEinnahme || k.daten.art == kArtAusgabe)
        benchmark::DoNotOptimize(
            RubrikSumme(buch, kAlleKonten, k.daten.id, kModusRubrik, {1, 2020, 12, 2020}, &unlesbar));
  }
  Melden(state, unlesbar);
}

BENCHMARK(BM_AlleKontostaende)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubrikSummenJahr)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubrikSummenJeMonat)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubrikSummeJeRubrik)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
