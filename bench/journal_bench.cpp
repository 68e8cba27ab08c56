// The journal's rows over generated books: building them for the whole period and sorting.
#include <benchmark/benchmark.h>


#include "bench/generator.h"
#include "core/bookings/f_buchungliste.h"
#include "core/bookings/filter.h"
#include "core/model/datum.h"

namespace tessavo {
namespace {

using bench::BuchMit;

const double kHeute = *DatumAusTMJ(1, 6, 2025);

void BM_JournalAufbauen(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, true);
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  for (auto _ : state) {
    liste.Aufbauen();
    benchmark::DoNotOptimize(liste.Anzahl());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The search window over its first entry: the same rows through a filter's query, which
// names every account and category by id.
void BM_SucheAufbauen(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.Sortieren(kSpalteNummer, kAufsteigend);  // as BM_JournalAufbauen, to compare the two
  const abfragetyp q = FilterAbfrage(buch, Sucheintrag(buch));
  for (auto _ : state) {
    liste.SetzeFesteAbfrage(q);
    benchmark::DoNotOptimize(liste.Anzahl());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A stored filter that names every account and every category one by one ("freie Auswahl"
// in both lists, transfers included), as a user who ticks them all makes it.
void BM_SucheFreieWahl(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  buchungstyp filter = Sucheintrag(buch);
  filter.kontenArt = kKontenFrei;
  filter.rubrikenArt = -kRubrikenFrei;
  for (const auto& k : buch.konten) filter.kontenListe.push_back(std::to_string(k.daten.id));
  Buchungsliste liste(buch);
  liste.Sortieren(kSpalteNummer, kAufsteigend);
  const abfragetyp q = FilterAbfrage(buch, filter);
  for (auto _ : state) {
    liste.SetzeFesteAbfrage(q);
    benchmark::DoNotOptimize(liste.Anzahl());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The search window as it opens: the search entry's rows in its starting order, booking
// number descending.
void BM_SucheFensterStart(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.Sortieren(kSpalteNummer, kAbsteigend);
  const abfragetyp q = FilterAbfrage(buch, Sucheintrag(buch));
  for (auto _ : state) {
    liste.SetzeFesteAbfrage(q);
    benchmark::DoNotOptimize(liste.Anzahl());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A click on a new column: from booking-number order into the column's order.
void Sortieren(benchmark::State& state, int spalte) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, true);
  liste.Aufbauen();
  for (auto _ : state) {
    state.PauseTiming();
    liste.Sortieren(kSpalteNummer, kAufsteigend);
    state.ResumeTiming();
    liste.Sortieren(spalte, kAufsteigend);
    benchmark::DoNotOptimize(liste.Zeile(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A second click on the sort column: the other direction.
void BM_JournalSortUmkehren(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, true);
  liste.Aufbauen();
  liste.Sortieren(kSpalteText, kAufsteigend);
  for (auto _ : state) {
    liste.SpalteGeklickt(kSpalteText);
    benchmark::DoNotOptimize(liste.Zeile(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_JournalSortDatum(benchmark::State& state) { Sortieren(state, kSpalteDatum); }
void BM_JournalSortBetrag(benchmark::State& state) { Sortieren(state, kSpalteBrutto); }
void BM_JournalSortText(benchmark::State& state) { Sortieren(state, kSpalteText); }

// The visible page of a window: 50 rows of every column.
void BM_JournalSeite(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, true);
  liste.Aufbauen();
  for (auto _ : state)
    for (int z = 0; z < 50; ++z)
      for (int s = 0; s < kJournalSpalten; ++s) benchmark::DoNotOptimize(liste.Text(z, s));
}

// What the window measures after every fill, sort or new booking: the widest texts of the
// three amount columns.
void BM_JournalBetragsExtreme(benchmark::State& state) {
  Buch& buch = BuchMit(int(state.range(0)));
  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(kHeute, true);
  liste.Aufbauen();
  for (auto _ : state)
    for (int s : {kSpalteBrutto, kSpalteNetto, kSpalteMwst}) benchmark::DoNotOptimize(liste.BetragsExtreme(s));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_JournalAufbauen)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheAufbauen)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheFreieWahl)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheFensterStart)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalSortDatum)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalSortBetrag)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalSortText)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalSortUmkehren)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalBetragsExtreme)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalSeite)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavo
