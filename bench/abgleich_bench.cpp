// The floating balance window and the reconciliation list over generated books: each rebuild
// is one walk over the bookings, whatever the number of accounts.
#include <benchmark/benchmark.h>

#include "bench/generator.h"
#include "core/evaluations/abgleich.h"
#include "core/model/datum.h"

namespace tessavo {
namespace {

using bench::BuchMit;

void BM_KontostaendeAnzeigen(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  KontoStandAnzeige fenster(buch);
  fenster.DatumSetzen("30.06.2020");
  for (auto _ : state) {
    fenster.KontostaendeAnzeigen(false);
    benchmark::DoNotOptimize(fenster.Zeilen().data());
  }
  state.counters["zeilen"] = double(fenster.Zeilen().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AbgleichListeAufbauen(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Kontoabgleich abgleich(buch);
  abgleich.StichtagSetzen("30.06.2020");
  for (auto _ : state) {
    abgleich.AbgleichListeAufbauen();
    benchmark::DoNotOptimize(abgleich.Zeilen().data());
  }
  state.counters["zeilen"] = double(abgleich.Zeilen().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// For comparison: one walk per account, as a list calling KontostandZumDatum per row would do.
void BM_KontostandJeKonto(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  const double datum = *DatumAusTMJ(30, 6, 2020);
  for (auto _ : state)
    for (const auto& k : buch.konten)
      if (k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto)
        benchmark::DoNotOptimize(KontostandZumDatum(buch, k.daten.id, datum));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KontostaendeAnzeigen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbgleichListeAufbauen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KontostandJeKonto)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
