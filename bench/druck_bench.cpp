// Printing over generated books: the journal laid out into pages with real font metrics,
// whole (what printing and the PDF wait for; HeapMB the heap the pages hold) and up to its
// first complete page (what the preview waits for before it shows page 1), and the pages
// written as a PDF. TESSAVO_BENCH_GROSS=1 adds the whole layout of a million bookings.
#include <benchmark/benchmark.h>
#include <malloc.h>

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

double HeapMB() { return double(::mallinfo2().uordblks) / 1e6; }

void BM_JournalSeitenLayout(benchmark::State& state) {
  Journaldruck j(int(state.range(0)));
  double heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    j.drucker.BeginDoc();  // drops the previous pages, so that the heap counts one document
    j.drucker.EndDoc();
    const double vorher = HeapMB();
    state.ResumeTiming();
    j.Drucken();
    benchmark::DoNotOptimize(j.drucker.PageCount());
    heap = HeapMB() - vorher;
  }
  state.counters["Seiten"] = j.drucker.PageCount();
  state.counters["HeapMB"] = heap;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The preview's wait before page 1: the document begun in steps until its first page is complete.
void BM_JournalErsteSeite(benchmark::State& state) {
  Journaldruck j(int(state.range(0)));
  druck::BerichtsDruckerVorgaben(j.drucker);
  druck::JournalDruck bericht(j.buch, j.liste, "Alle Konten", "Gesamter Zeitraum", "Alle Rubriken", 0xFF0000, 0xFF);
  for (auto _ : state) {
    druck::Seitenaufbau aufbau = bericht.DruckeSchrittweise(j.drucker);
    while (aufbau.Weiter() && j.drucker.FertigeSeiten() < 1) {
    }
    benchmark::DoNotOptimize(j.drucker.FertigeSeiten());
    state.PauseTiming();
    aufbau = {};
    j.drucker.EndDoc();  // as the preview stops a layout: the next one may set its margins
    state.ResumeTiming();
  }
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
// A million bookings lay out about 60 000 pages, a minute or more and 1.3 GB with the book (the
// pages 0.6 GB of it): only on request.
const char* const kGrossWert = std::getenv("TESSAVO_BENCH_GROSS");
const bool kGross = kGrossWert && std::string_view(kGrossWert) == "1" &&
                    benchmark::RegisterBenchmark("BM_JournalSeitenLayout", BM_JournalSeitenLayout)
                        ->Arg(1'000'000)
                        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalErsteSeite)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalPdf)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavo
