// The plan windows over a large book: the recurring list, the due list and one projected
// balance, each of which collects the execution marks of all bookings once.
#include <benchmark/benchmark.h>

#include "bench/generator.h"
#include "core/bookings/faelligkeit.h"
#include "core/bookings/planliste.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/umgebung.h"

namespace tessavo {
namespace {

// The generated book with 200 recurring bookings, each executed every month of the ten years.
Buch& BuchMitPlaenen(int buchungen) {
  static Buch& buch = [&]() -> Buch& {
    Buch& b = bench::BuchMit(buchungen);  // this program's own copy
    b.uhr = Uhr::Fest(*DatumAusTMJ(15, 6, 2024));
    const buchungstyp vorlage = b.rgmBuchungen.Empty() ? buchungstyp{} : b.rgmBuchungen.Lesen(0);
    for (int i = b.rgmBuchungen.Count(); i < 200; ++i) {
      buchungstyp r = vorlage;
      r.nummer = *NeueNummer(b.rgmBuchungen, BuchungsSammlung::RgmBuchungen);
      r.rgmKennung = *NeueRgmKennung(b);
      r.datum = *DatumAusTMJ(1 + i % 28, 1, 2015);
      r.zyklus = 0;
      r.monate.fill(true);
      r.unbegrenzt = true;
      b.rgmBuchungen.Append(r);
    }
    // Marks on existing bookings: every plan executed monthly up to the current month.
    int n = 0;
    for (int i = 0; i < b.rgmBuchungen.Count(); ++i) {
      const buchungstyp r = b.rgmBuchungen.Lesen(i);
      for (int j = 0; j < 12 * 9 + 5 && n < b.buchungen.Count(); ++j, n += 3) {
        const double d = *DatumAusTMJ(std::min(TMJAusDatum(r.datum)->tag, 28), 1 + j % 12, 2015 + j / 12);
        b.buchungen.Aendern(n, [&](buchungstyp& x) { x.rgmKennung = Ausfuehrungsmarke(r.rgmKennung, d); });
      }
    }
    return b;
  }();
  return buch;
}

void BM_RgmListe(benchmark::State& state) {
  Buch& buch = BuchMitPlaenen(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RgmZeilen(buch));
}

void BM_FaelligListe(benchmark::State& state) {
  Buch& buch = BuchMitPlaenen(int(state.range(0)));
  const FaelligBereich bereich = FaelligBereichAusAnsicht(buch);
  for (auto _ : state) benchmark::DoNotOptimize(FaelligListe(buch, bereich.von, bereich.bis));
}

void BM_KontostandPrognose(benchmark::State& state) {
  Buch& buch = BuchMitPlaenen(int(state.range(0)));
  const FaelligBereich bereich = FaelligBereichAusAnsicht(buch);
  const std::int32_t konto = buch.rgmBuchungen[0].konto1();
  for (auto _ : state) benchmark::DoNotOptimize(KontostandPrognose(buch, konto, bereich.von, bereich.bis));
}

BENCHMARK(BM_RgmListe)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaelligListe)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KontostandPrognose)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
