// Load and save of generated books of 10 000, 100 000 and 1 000 000 bookings.
//
// Load reads a file written once per size into a temporary directory (warm page cache);
// LoadOhneListen the same without building the input-completion lists; Save writes the
// whole book to a file there, flush and fsync included. LoadAusBytes and BuchZuBytes are
// the codec alone, without the file system.
// Counters (MB = 10^6 bytes): FileMB the size of the book file; for Load, MB the resident
// memory the loaded book adds while it is held, PeakMB the highest resident memory during
// the load (file bytes and book together), HeapMB the heap bytes in use for the book,
// ColdMs the time of that first load into memory just handed back to the system, as when
// a book is opened after start (the timed loads reuse the pages of the previous book).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "bench/generator.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"

namespace tessavo::bench {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 20240601;

// One book file per size, generated on first use and removed at exit.
class Dateien {
 public:
  static Dateien& Get() {
    static Dateien d;
    return d;
  }

  // Empty when the book could not be written; `fehler` says why.
  std::string Pfad(int buchungen, std::string& fehler) {
    if (auto it = pfade_.find(buchungen); it != pfade_.end()) return it->second;
    Buch buch = GeneriereBuch(buchungen, kSeed);
    const std::string pfad = Ort("buch-" + std::to_string(buchungen) + ".qlx");
    if (DateiErgebnis e = Save(buch, pfad); !e) {
      fehler = e.meldung;
      return {};
    }
    return pfade_[buchungen] = pfad;
  }

  std::string Ort(const std::string& name) const { return (dir_ / name).string(); }

  ~Dateien() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  Dateien() : dir_(fs::temp_directory_path() / ("tessavo-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }

  fs::path dir_;
  std::map<int, std::string> pfade_;
};

double MB(double bytes) { return bytes / 1e6; }

double DateiMB(const std::string& pfad) {
  std::error_code ec;
  const auto n = fs::file_size(pfad, ec);
  return ec ? 0 : MB(double(n));
}

// A "VmXXX:  1234 kB" line of /proc/self/status in bytes; -1 when it cannot be read.
double Status(const std::string& feld) {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.compare(0, feld.size() + 1, feld + ":") == 0) return std::stod(zeile.substr(feld.size() + 1)) * 1024;
  return -1;
}

// Resets VmHWM to the current resident size (Linux 4.0 and later).
bool PeakZuruecksetzen() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return bool(f);
}

double HeapBytes() {
  const struct mallinfo2 m = ::mallinfo2();
  return double(m.uordblks + m.hblkhd);
}

// One extra load outside the timing: what the loaded book costs in memory. Freed memory
// is handed back to the system before each reading, so that neither earlier garbage nor
// the freed file bytes (which malloc may keep) count as the book.
void SpeicherMessen(benchmark::State& state, const std::string& pfad) {
  ::malloc_trim(0);
  const double rss0 = Status("VmRSS"), heap0 = HeapBytes();
  const bool peak = PeakZuruecksetzen();
  Buch buch;
  const auto start = std::chrono::steady_clock::now();
  if (tessavo::Load(buch, pfad).code != kGeladen) return;
  const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
  const double hwm = Status("VmHWM");
  ::malloc_trim(0);
  const double rss1 = Status("VmRSS"), heap1 = HeapBytes();
  state.counters["MB"] = MB(rss1 - rss0);
  state.counters["HeapMB"] = MB(heap1 - heap0);
  if (peak && hwm > 0) state.counters["PeakMB"] = MB(hwm - rss0);
  state.counters["ColdMs"] = dauer.count();
}

void Load(benchmark::State& state, int buchungen) {
  std::string fehler;
  const std::string pfad = Dateien::Get().Pfad(buchungen, fehler);
  if (pfad.empty()) return state.SkipWithError(fehler.c_str());
  SpeicherMessen(state, pfad);
  Buch buch;
  for (auto _ : state) {
    const LadeErgebnis erg = tessavo::Load(buch, pfad);
    if (erg.code != kGeladen) return state.SkipWithError(erg.meldung.c_str());
    // Destroying the book is not part of loading (Load would pay it for the old book).
    state.PauseTiming();
    buch = Buch();
    state.ResumeTiming();
  }
  state.counters["FileMB"] = DateiMB(pfad);
  state.SetItemsProcessed(state.iterations() * buchungen);
}

// The setting "TextbausteinAutoRefill" off: no input-completion lists are built.
void LoadOhneListen(benchmark::State& state, int buchungen) {
  std::string fehler;
  const std::string pfad = Dateien::Get().Pfad(buchungen, fehler);
  if (pfad.empty()) return state.SkipWithError(fehler.c_str());
  LadeOptionen opt;
  opt.eingabelistenAufbauen = false;
  Buch buch;
  for (auto _ : state) {
    const LadeErgebnis erg = tessavo::Load(buch, pfad, opt);
    if (erg.code != kGeladen) return state.SkipWithError(erg.meldung.c_str());
    state.PauseTiming();
    buch = Buch();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * buchungen);
}

void LoadAusBytes(benchmark::State& state, int buchungen) {
  std::string fehler, bytes;
  const std::string pfad = Dateien::Get().Pfad(buchungen, fehler);
  if (pfad.empty()) return state.SkipWithError(fehler.c_str());
  if (DateiErgebnis e = DateiLesen(pfad, bytes); !e) return state.SkipWithError(e.meldung.c_str());
  Buch buch;
  for (auto _ : state) {
    const LadeErgebnis erg = tessavo::LoadAusBytes(buch, bytes, pfad);
    if (erg.code != kGeladen) return state.SkipWithError(erg.meldung.c_str());
    state.PauseTiming();
    buch = Buch();
    state.ResumeTiming();
  }
  state.counters["FileMB"] = MB(double(bytes.size()));
  state.SetItemsProcessed(state.iterations() * buchungen);
}

// The book to be saved comes from the file, as in the program.
bool Geladen(benchmark::State& state, int buchungen, Buch& buch) {
  std::string fehler;
  const std::string pfad = Dateien::Get().Pfad(buchungen, fehler);
  if (pfad.empty()) {
    state.SkipWithError(fehler.c_str());
    return false;
  }
  const LadeErgebnis erg = tessavo::Load(buch, pfad);
  if (erg.code != kGeladen) {
    state.SkipWithError(erg.meldung.c_str());
    return false;
  }
  return true;
}

void Save(benchmark::State& state, int buchungen) {
  Buch buch;
  if (!Geladen(state, buchungen, buch)) return;
  const std::string ziel = Dateien::Get().Ort("save-" + std::to_string(buchungen) + ".qlx");
  for (auto _ : state)
    if (DateiErgebnis e = tessavo::Save(buch, ziel); !e) return state.SkipWithError(e.meldung.c_str());
  state.counters["FileMB"] = DateiMB(ziel);
  state.SetItemsProcessed(state.iterations() * buchungen);
  std::error_code ec;
  fs::remove(ziel, ec);
}

void BuchZuBytes(benchmark::State& state, int buchungen) {
  Buch buch;
  if (!Geladen(state, buchungen, buch)) return;
  std::string bytes;
  for (auto _ : state) {
    if (DateiErgebnis e = tessavo::BuchZuBytes(buch, bytes); !e) return state.SkipWithError(e.meldung.c_str());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["FileMB"] = MB(double(bytes.size()));
  state.SetItemsProcessed(state.iterations() * buchungen);
}

// Fixed iteration counts keep `make bench` within a few minutes.
const bool kRegistriert = [] {
  const std::pair<int, int> kGroessen[] = {{10'000, 50}, {100'000, 15}, {1'000'000, 5}};
  const std::pair<const char*, void (*)(benchmark::State&, int)> kArten[] = {
      {"Load", Load},   {"LoadOhneListen", LoadOhneListen}, {"LoadAusBytes", LoadAusBytes},
      {"Save", Save},   {"BuchZuBytes", BuchZuBytes}};
  for (const auto& [name, fn] : kArten)
    for (const auto& [buchungen, iterationen] : kGroessen)
      benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(buchungen)).c_str(), fn, buchungen)
          ->Iterations(iterationen)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace tessavo::bench
