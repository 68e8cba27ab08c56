// The income/expense statement over generated books: each view of one year, and all three.
#include <benchmark/benchmark.h>


#include "bench/generator.h"
#include "core/evaluations/f_gvr.h"

namespace tessavo {
namespace {

// January to December 2020, a year inside the generated range 2015..2024, so every size has
// bookings in it.
constexpr MonatsZeitraum kJahr{1, 2020, 12, 2020};

using bench::BuchMit;

void BM_GvrRubriken(benchmark::State& state) {
  // BuchMit makes the book for this size on its first call and keeps it, so generating it is
  // outside the timed loop.
  const Buch& buch = BuchMit(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(GvrRubrikenBerechnen(buch, kJahr));
  // Items are bookings (iterations × book size), so the reported rate is bookings per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GvrKonten(benchmark::State& state) {
  const Buch& buch = BuchMit(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(GvrKontenBerechnen(buch, kAlleKonten, kJahr));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GvrUmsatzsteuer(benchmark::State& state) {
  const Buch& buch = BuchMit(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(GvrUmsatzsteuerBerechnen(buch, kJahr));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What `tessavo-cli gvr` computes for a VAT book.
void BM_GvrAlleAnsichten(benchmark::State& state) {
  const Buch& buch = BuchMit(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(GvrRubrikenBerechnen(buch, kJahr));
    benchmark::DoNotOptimize(GvrKontenBerechnen(buch, kAlleKonten, kJahr));
    benchmark::DoNotOptimize(GvrUmsatzsteuerBerechnen(buch, kJahr));
  }
  // Three walks per iteration, but each iteration counts the book's bookings once.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Appends the three book sizes and the millisecond unit to each registration below.
#define GROESSEN ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_GvrRubriken) GROESSEN;
BENCHMARK(BM_GvrKonten) GROESSEN;
BENCHMARK(BM_GvrUmsatzsteuer) GROESSEN;
BENCHMARK(BM_GvrAlleAnsichten) GROESSEN;

}  // namespace
}  // namespace tessavo
