#include "core/model/belegnummer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/betrag.h"

namespace tessavo {
namespace {

constexpr std::size_t kMaxZiffern = 18;

// The last four characters are the running number. Past 9999 the numbers grow longer, so a
// trailing digit run of more than four digits counts whole (AR-10000 follows AR-9999).
std::optional<std::int64_t> LaufendeNummer(std::string_view beleg) {
  std::size_t anfang = beleg.size();
  while (anfang > 0 && beleg[anfang - 1] >= '0' && beleg[anfang - 1] <= '9') --anfang;
  std::string_view ziffern = beleg.substr(anfang);
  if (ziffern.size() <= 4) {
    // Like an integer conversion of the last four characters: blanks, a sign, digits; else skipped.
    std::string_view rest = beleg.substr(beleg.size() - std::min<std::size_t>(beleg.size(), 4));
    rest = rest.substr(0, rest.size() - ziffern.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (ziffern.empty() || rest.size() > 1 || (rest.size() == 1 && rest != "+" && rest != "-"))
      return std::nullopt;
    std::int64_t wert = 0;
    for (char c : ziffern) wert = wert * 10 + (c - '0');
    return rest == "-" ? -wert : wert;
  }
  ziffern.remove_prefix(std::min(ziffern.find_first_not_of('0'), ziffern.size()));
  if (ziffern.size() > kMaxZiffern) return std::nullopt;
  std::int64_t wert = 0;
  for (char c : ziffern) wert = wert * 10 + (c - '0');
  return wert;
}

}  // namespace

BelegZaehler NaechsteBelegZaehler(const Buch& buch) {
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
  return {einnahme + 1, ausgabe + 1};
}

Belegnummern NaechsteBelegnummern(const Buch& buch) {
  const BelegZaehler z = NaechsteBelegZaehler(buch);
  return {buch.stammdaten.praefixEinnahme + ZahlText(z.einnahme, 4),
          buch.stammdaten.praefixAusgabe + ZahlText(z.ausgabe, 4)};
}

}  // namespace tessavo
