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
// LoadKalt starts a fresh process per iteration (this program again, with --laden BOOK) and
// times it from start to exit: what a user's first open costs. ProcPeakMB is that
// process's peak resident memory, LoadMs the load inside it. The file is in the page cache.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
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

constexpr std::string_view kKindArgument = "--laden";

// The fresh process: loads the book, reports the load's time and its own peak memory on
// stdout and ends without freeing the book, as the process's end frees it anyway.
int KindLaden(const char* pfad) {
  auto* buch = new Buch;
  const auto start = std::chrono::steady_clock::now();
  if (tessavo::Load(*buch, pfad).code != kGeladen) return 1;
  const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
  std::printf("%.3f %.0f\n", dauer.count(), Status("VmHWM"));
  std::fflush(stdout);
  std::_Exit(0);
}

// The child's peak comes from its own VmHWM: wait4's ru_maxrss would also count this
// process's high-water mark, which the child's address space inherits until exec.
void LoadKalt(benchmark::State& state, int buchungen) {
  std::string fehler;
  const std::string pfad = Dateien::Get().Pfad(buchungen, fehler);
  if (pfad.empty()) return state.SkipWithError(fehler.c_str());
  const std::string programm = fs::read_symlink("/proc/self/exe").string();
  std::string arg0 = programm, arg1(kKindArgument), arg2 = pfad;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  double ladenMs = 0, peak = 0;
  for (auto _ : state) {
    int rohr[2];
    if (::pipe(rohr) != 0) return state.SkipWithError("pipe");
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int e = ::posix_spawn(&pid, programm.c_str(), &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    std::string antwort;
    char puffer[256];
    for (ssize_t n; e == 0 && (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) antwort.append(puffer, std::size_t(n));
    ::close(rohr[0]);
    int status = 0;
    if (e != 0 || ::waitpid(pid, &status, 0) != pid) return state.SkipWithError("posix_spawn");
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(dauer.count());
    double ms = 0, hwm = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(antwort.c_str(), "%lf %lf", &ms, &hwm) != 2)
      return state.SkipWithError("the fresh process could not load the book");
    ladenMs += ms;
    peak = std::max(peak, hwm);
  }
  state.counters["LoadMs"] = ladenMs / double(state.iterations());
  state.counters["ProcPeakMB"] = MB(peak);
  state.counters["FileMB"] = DateiMB(pfad);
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
  const std::pair<int, int> kKalt[] = {{10'000, 10}, {100'000, 5}, {1'000'000, 3}};
  for (const auto& [buchungen, iterationen] : kKalt)
    benchmark::RegisterBenchmark(("LoadKalt/" + std::to_string(buchungen)).c_str(), LoadKalt, buchungen)
        ->Iterations(iterationen)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  return true;
}();

}  // namespace
}  // namespace tessavo::bench

int main(int argc, char** argv) {
  if (argc == 3 && argv[1] == tessavo::bench::kKindArgument) return tessavo::bench::KindLaden(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
