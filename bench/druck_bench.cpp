// Printing over generated books: the journal laid out into pages with real font metrics
// (what the preview does before it shows page 1) and the pages written as a PDF.
// TESSAVO_BENCH_GROSS=1 adds the layout of a million bookings.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "bench/generator.h"
#include "core/bookings/f_buchungliste.h"
#include "core/model/datum.h"
#include "printing/journaldruck.h"
#include "printing/qtdruck.h"

namespace tessavo {
namespace {

using bench::BuchMit;

const double kHeute = *DatumAusTMJ(1, 6, 2025);

void Qt() {
  static int argc = 1;
  static char name[] = "tessavo_druck_bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

struct Journaldruck {
  explicit Journaldruck(int n) : buch(BuchMit(n)), liste(buch) {
    Qt();
    liste.BaeumeAufbauen(kHeute, true);
    liste.Aufbauen();
  }
  void Drucken() {
    druck::BerichtsDruckerVorgaben(drucker);
    druck::JournalDruck bericht(buch, liste, "Alle Konten", "Gesamter Zeitraum", "Alle Rubriken", 0xFF0000, 0xFF);
    bericht.DruckeBericht(drucker);
  }
  Buch& buch;
  Buchungsliste liste;
  druck::QtTextMesser messer{300};
  druck::TmyPagePrinter drucker{messer};
};

void BM_JournalSeitenLayout(benchmark::State& state) {
  Journaldruck j(int(state.range(0)));
  for (auto _ : state) {
    j.Drucken();
    benchmark::DoNotOptimize(j.drucker.PageCount());
  }
  state.counters["Seiten"] = j.drucker.PageCount();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_JournalPdf(benchmark::State& state) {
  Journaldruck j(int(state.range(0)));
  j.Drucken();
  const std::string pfad = (std::filesystem::temp_directory_path() / "tessavo_druck_bench.pdf").string();
  for (auto _ : state) {
    if (DateiErgebnis e = druck::PdfSchreiben(j.drucker.Pages(), j.drucker.Geometrie(), "Buchungsliste", pfad); !e)
      state.SkipWithError(e.meldung.c_str());
  }
  state.counters["MB"] = double(std::filesystem::file_size(pfad)) / 1e6;
  state.counters["Seiten"] = j.drucker.PageCount();
  std::filesystem::remove(pfad);
}

BENCHMARK(BM_JournalSeitenLayout)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
// A million bookings lay out about 60 000 pages, a minute or more and 2.5 GB: only on request.
const char* const kGrossWert = std::getenv("TESSAVO_BENCH_GROSS");
const bool kGross = kGrossWert && std::string_view(kGrossWert) == "1" &&
                    benchmark::RegisterBenchmark("BM_JournalSeitenLayout", BM_JournalSeitenLayout)
                        ->Arg(1'000'000)
                        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalPdf)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
