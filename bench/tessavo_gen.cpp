// tessavo-gen N OUT.qlx [SEED]: writes a generated book of N bookings, for fuzz seeds and
// manual checks.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/generator.h"
#include "core/persistence/datmodul.h"

namespace {

// Accepts only text that is entirely a number fitting T: "12x" fails because parsing stops at 'x',
// and a value out of T's range fails through the error code.
template <class T>
bool Zahl(std::string_view text, T& wert) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), wert);
  return ec == std::errc() && p == text.data() + text.size();
}

// Shared exit for every bad argument: usage on stderr, exit code 2.
int Nutzung() {
  std::fprintf(stderr, "Aufruf: tessavo-gen N AUSGABE.qlx [SEED]\n"
                       "  schreibt ein erzeugtes Buch mit N Buchungen (0..10000000; SEED Vorgabe 1)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Nutzung();
  int anzahl = 0;
  unsigned seed = 1;
  // The count must parse and lie in 0..10,000,000.
  if (!Zahl(argv[1], anzahl) || anzahl < 0 || anzahl > 10'000'000) return Nutzung();
  // The seed is optional; without it the default of 1 stays.
  if (argc == 4 && !Zahl(argv[3], seed)) return Nutzung();
  const std::string pfad = argv[2];

  // Generation and saving are timed separately with the monotonic clock.
  const auto start = std::chrono::steady_clock::now();
  tessavo::Buch buch = tessavo::bench::GeneriereBuch(anzahl, seed);
  const auto erzeugt = std::chrono::steady_clock::now();
  if (tessavo::DateiErgebnis e = tessavo::Save(buch, pfad); !e) {
    std::fprintf(stderr, "tessavo-gen: %s\n", e.meldung.c_str());
    return 1;
  }
  const auto gespeichert = std::chrono::steady_clock::now();

  using ms = std::chrono::duration<double, std::milli>;
  std::error_code ec;
  // The error_code overload does not throw; if the size can't be read, 0 is printed.
  const auto groesse = std::filesystem::file_size(pfad, ec);
  std::printf("%s: %d Buchungen, Seed %u, %ju Bytes (erzeugt in %.0f ms, gespeichert in %.0f ms)\n", pfad.c_str(),
              anzahl, seed, std::uintmax_t(ec ? 0 : groesse), ms(erzeugt - start).count(),
              ms(gespeichert - erzeugt).count());
  return 0;
}
