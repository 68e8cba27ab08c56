#include "core/model/betrag.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/model/text.h"

namespace tessavo {
namespace {

bool IstBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view OhneBlanks(std::string_view s) {
  while (!s.empty() && IstBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IstBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "." is the decimal point here. from_chars is correctly rounded and ignores the locale,
// so "0.125" is exactly 0.125 even after the windows have set a German C locale.
std::optional<Float80> ZahlLesen(std::string_view s) {
  s = OhneBlanks(s);
  if (s.empty()) return 0.0L;
  bool negativ = false;
  if (s.front() == '-' || s.front() == '+') {
    negativ = s.front() == '-';
    s.remove_prefix(1);
  }
  bool ziffer = false, punkt = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      ziffer = true;
    else if (c == '.' && !punkt)
      punkt = true;
    else
      return std::nullopt;
  }
  if (!ziffer) return std::nullopt;
  Float80 wert = 0;
  const char* ende = s.data() + s.size();
  auto [p, fehler] = std::from_chars(s.data(), ende, wert, std::chars_format::fixed);
  if (fehler != std::errc() || p != ende) return std::nullopt;
  return negativ ? -wert : wert;
}

std::optional<Float80> KommaZahlLesen(std::string_view text) {
  std::string s(text);
  if (auto k = s.find(','); k != std::string::npos) s[k] = '.';
  return ZahlLesen(s);
}

Float80 GeradeRunden(Float80 x) {
  Float80 ganz = std::floor(x);
  Float80 rest = x - ganz;  // exact: x and its floor share the exponent range
  if (rest > 0.5L || (rest == 0.5L && std::fmod(ganz, 2.0L) != 0)) ganz += 1;
  return ganz;
}

// sign + digits + "," + the last `stellen` digits of the rounded, scaled magnitude.
std::optional<std::string> Normalisiert(bool negativ, Float80 skaliert, std::size_t stellen) {
  if (!std::isfinite(skaliert) || skaliert < 0) return std::nullopt;
  const Float80 n = GeradeRunden(skaliert);
  // 20 characters hold at most 19 digits, so anything from 1e19 on cannot fit anyway.
  if (!(n < 1e19L)) return std::nullopt;
  std::string ziffern = std::to_string(static_cast<std::uint64_t>(n));
  if (ziffern.size() <= stellen) ziffern.insert(0, stellen + 1 - ziffern.size(), '0');
  std::string r = negativ ? "-" : "";
  r.append(ziffern, 0, ziffern.size() - stellen);
  r += ',';
  r.append(ziffern, ziffern.size() - stellen);
  if (r.size() > kBetragLaenge) return std::nullopt;
  return r;
}

std::optional<Float80> BetragLesen20(std::string_view text) {
  return KommaZahlLesen(ZeichenKuerzen(text, kBetragLaenge));
}

std::optional<std::string> BetragNormal(std::string_view text, Float80 faktor, std::size_t stellen) {
  auto wert = BetragLesen20(text);
  if (!wert) return std::nullopt;
  return Normalisiert(std::signbit(*wert), std::fabs(*wert) * faktor, stellen);
}

// -wert in fixed notation with `dezimalstellen` decimals, rounded to at most 12 significant
// digits; nullopt for more than 12 integer digits.
std::optional<std::string> NegiertFest(std::string_view text, int dezimalstellen) {
  // An empty amount in a stored record is damage, not zero: turning it into "0,00" would
  // overwrite brutto.
  if (OhneBlanks(text).empty()) return std::nullopt;
  auto wert = KommaZahlLesen(text);
  if (!wert || !std::isfinite(*wert)) return std::nullopt;
  const int d = std::clamp(dezimalstellen, 0, 18);
  const Float80 betrag = std::fabs(*wert);

  char puffer[64];
  auto r = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 11);
  const std::string_view wissenschaftlich(puffer, std::size_t(r.ptr - puffer));
  const auto e = wissenschaftlich.find('e');
  int exponent = 0;
  std::from_chars(wissenschaftlich.data() + e + 2, r.ptr, exponent);
  if (wissenschaftlich[e + 1] == '-') exponent = -exponent;
  if (betrag != 0 && exponent > 11) return std::nullopt;

  const int nachkomma = betrag == 0 ? d : std::min(d, 11 - exponent);
  r = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::fixed, nachkomma);
  std::string t(puffer, r.ptr);
  if (d > nachkomma) {
    if (nachkomma == 0) t += '.';
    t.append(std::size_t(d - nachkomma), '0');
  }
  std::replace(t.begin(), t.end(), '.', ',');
  const bool null = t.find_first_not_of("0,") == std::string::npos;
  if (!null && !std::signbit(*wert)) return "-" + t;
  return t;
}

}  // namespace

std::optional<std::string> Betrag2(std::string_view betrag) { return BetragNormal(betrag, 100.0L, 2); }

std::optional<std::string> Betrag5(std::string_view betrag) { return BetragNormal(betrag, 100000.0L, 5); }

std::optional<std::string> BetragUmrechnen(std::string_view betrag, int richtung, double kurs) {
  if (!std::isfinite(kurs) || kurs < 0) return std::nullopt;
  const Float80 k = kurs == 0 ? 1.0L : Float80(kurs);
  auto wert = BetragLesen20(betrag);
  if (!wert) return std::nullopt;
  const Float80 betragAbs = std::fabs(*wert);
  const Float80 umgerechnet = richtung == 2 ? betragAbs / k : betragAbs * k;
  return Normalisiert(std::signbit(*wert), umgerechnet * 100000.0L, 5);
}

std::optional<Float80> BetragAusAnzeige(std::string_view anzeige) {
  std::string s;
  s.reserve(anzeige.size());
  for (char c : anzeige)
    if (c != '.') s += c;
  return KommaZahlLesen(s);
}

std::string BetragSortText(std::string_view betrag, int breite) {
  if (!betrag.empty() && betrag.front() == '-') betrag.remove_prefix(1);
  std::string s(betrag);
  if (breite - 1 > int(s.size())) s.insert(0, std::size_t(breite - 1) - s.size(), '0');
  return s;
}

std::string ZahlText(std::int64_t zahl, int breite) {
  const bool negativ = zahl < 0;
  // Unsigned negation: the smallest int64 has no positive counterpart.
  const std::uint64_t betrag = negativ ? 0 - std::uint64_t(zahl) : std::uint64_t(zahl);
  std::string s = std::to_string(betrag);
  const int platz = breite - (negativ ? 1 : 0);
  if (platz > int(s.size())) s.insert(0, std::size_t(platz) - s.size(), '0');
  return negativ ? "-" + s : s;
}

std::vector<NichtUmgekehrt> AusgabenUmkehren(Buch& buch) {
  std::vector<NichtUmgekehrt> unveraendert;
  const int d = buch.stammdaten.dezimalstellen;
  for (auto welche : {BuchungsSammlung::Buchungen, BuchungsSammlung::RgmBuchungen,
                      BuchungsSammlung::Terminbuchungen, BuchungsSammlung::Vorlagen}) {
    for (auto& o : SammlungVon(buch, welche)) {
      buchungstyp& b = o.daten;
      if (b.buchungsart != kAusgabe) continue;
      auto genau = NegiertFest(b.bruttoGenau, d);
      auto netto = NegiertFest(b.netto, d);
      auto brutto = genau ? Betrag2(*genau) : std::nullopt;
      if (!genau || !netto || !brutto) {
        unveraendert.push_back({welche, b.nummer});
        continue;
      }
      b.bruttoGenau = std::move(*genau);
      b.brutto = std::move(*brutto);
      b.netto = std::move(*netto);
    }
  }
  return unveraendert;
}

}  // namespace tessavo
