/*
 * Supplies today's date from a fixed or the system clock, and random numbers from a source that
 * tests can swap through one function-local static.
 */
#include "core/model/umgebung.h"

#include <chrono>
#include <ctime>
#include <random>

#include "core/model/datum.h"

namespace tessavo {
namespace {
std::function<std::uint32_t(std::uint32_t)>& ZufallsQuelle() {
  static std::function<std::uint32_t(std::uint32_t)> f;
  return f;
}
}  // namespace

Uhr Uhr::Fest(double tag) {
  Uhr u;
  u.fest_ = tag;
  return u;
}

double Uhr::Heute() const {
  if (fest_) return *fest_;
  std::time_t t = std::time(nullptr);
  std::tm lokal{};
  localtime_r(&t, &lokal);
  // tm_mon counts from 0 and tm_year from 1900.
  return *DatumAusTMJ(lokal.tm_mday, lokal.tm_mon + 1, lokal.tm_year + 1900);
}

std::uint32_t Zufall(std::uint32_t n) {
  // The test source's result is still reduced into 0..n-1.
  if (ZufallsQuelle()) return ZufallsQuelle()(n) % n;
  // Seeded once, on the first call made without a test source.
  static std::mt19937 generator(
      std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::random_device{}());
  return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(generator);
}

void SetzeZufallFuerTests(std::function<std::uint32_t(std::uint32_t)> zufall) {
  ZufallsQuelle() = std::move(zufall);
}

}  // namespace tessavo
