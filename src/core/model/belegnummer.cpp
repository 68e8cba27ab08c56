#include "core/model/belegnummer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/betrag.h"

namespace tessavo {
namespace {

constexpr std::size_t kMaxZiffern = 18;

std::optional<std::int64_t> LaufendeNummer(std::string_view beleg) {
  std::size_t anfang = beleg.size();
  while (anfang > 0 && beleg[anfang - 1] >= '0' && beleg[anfang - 1] <= '9') --anfang;
  std::string_view ziffern = beleg.substr(anfang);
  if (ziffern.empty()) return std::nullopt;
  ziffern.remove_prefix(std::min(ziffern.find_first_not_of('0'), ziffern.size()));
  if (ziffern.size() > kMaxZiffern) return std::nullopt;
  std::int64_t wert = 0;
  for (char c : ziffern) wert = wert * 10 + (c - '0');
  return wert;
}

}  // namespace

Belegnummern NaechsteBelegnummern(const Buch& buch) {
  std::int64_t einnahme = 0, ausgabe = 0;
  for (const Buchungen* liste : {&buch.buchungen, &buch.terminbuchungen}) {
    for (const BuchungSicht b : *liste) {
      const std::int32_t art = b.buchungsart();
      if (art != kEinnahme && art != kAusgabe) continue;
      auto nummer = LaufendeNummer(b.belegnummer());
      if (!nummer) continue;
      std::int64_t& maximum = art == kEinnahme ? einnahme : ausgabe;
      maximum = std::max(maximum, *nummer);
    }
  }
  if (buch.stammdaten.belegnrGemeinsam) einnahme = ausgabe = std::max(einnahme, ausgabe);
  return {buch.stammdaten.praefixEinnahme + ZahlText(einnahme + 1, 4),
          buch.stammdaten.praefixAusgabe + ZahlText(ausgabe + 1, 4)};
}

}  // namespace tessavo
