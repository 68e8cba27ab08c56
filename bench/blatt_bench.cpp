// The four booking sheets over the whole period of generated books: query, order, the rows of
// the grouping and the footer, as one recomputation of the window does them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/generator.h"
#include "core/evaluations/blatt.h"
#include "core/model/perioden.h"

namespace tessavo {
namespace {

using bench::BuchMit;

// Args: bookings, sheet (BlattArt), grouping (BlattGruppierung). The sheet's first account,
// category or cost centre, "Gesamter Zeitraum", sort by date (the number grouping sorts by
// number), sums on.
void BM_BlattBerechnen(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  const BlattArt art = BlattArt(state.range(1));
  const BlattGruppierung g = BlattGruppierung(state.range(2));
  const PeriodenListe perioden = PeriodenAufbauen(buch, buch.uhr.Heute(), false);
  BlattAuswahl a;
  const auto gruppen = BlattGruppierungen(art);
  a.gruppierung = int(std::find(gruppen.begin(), gruppen.end(), g) - gruppen.begin());
  a.sortierung = 1;  // "Datum"
  a.real = art == BlattArt::Uebersicht;
  a = BlattAuswahlPruefen(buch, art, a, perioden);
  std::size_t zeilen = 0;
  for (auto _ : state) {
    const BlattErgebnis e = BlattBerechnen(buch, art, a, perioden);
    zeilen = e.zeilen.size();
    benchmark::DoNotOptimize(e.zeilen.Art(0));
  }
  state.SetLabel(std::string(BlattBeschreibung(art).titel) + " / " + GruppierungText(g));
  state.counters["zeilen"] = double(zeilen);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Faelle(benchmark::internal::Benchmark* b) {
  for (int art = 0; art < 4; ++art)
    for (BlattGruppierung g : BlattGruppierungen(BlattArt(art))) {
      b->Args({100000, art, int(g)});
      if (g == BlattGruppierung::Typ || g == BlattGruppierung::Datum) b->Args({1000000, art, int(g)});
    }
}

BENCHMARK(BM_BlattBerechnen)->Apply(Faelle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
