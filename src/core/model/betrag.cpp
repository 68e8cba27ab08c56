#include "core/model/betrag.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/model/dezimal.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

constexpr const auto& kZehner = kZehnerpotenzen;

bool IstBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view OhneBlanks(std::string_view s) {
  while (!s.empty() && IstBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IstBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Blanks and tabs around, "-" or "+", digits with at most one "." as the decimal point, at
// least one digit; "" is 0. from_chars is correctly rounded and ignores the locale, so "0.125"
// is exactly 0.125 even after the windows have set a German C locale.
std::optional<Float80> GenauLesen(std::string_view s) {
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

// The first "," is the decimal point.
std::optional<Float80> KommaZahlLesen(std::string_view text) {
  std::string s(text);
  if (auto k = s.find(','); k != std::string::npos) s[k] = '.';
  return GenauLesen(s);
}

// Exactly "[-+]digits[.digits]", nothing else. The digits go into an integer and are divided
// once, so the value is correctly rounded and 999999999,99 is the same number as the limit.
std::optional<Float80> ZiffernweiseLesen(std::string_view t) {
  if (t.empty()) return std::nullopt;
  bool negativ = false;
  if (t.front() == '-' || t.front() == '+') {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  std::uint64_t ziffern = 0;
  int stellen = 0, nachkomma = -1;
  bool ziffer = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      ziffer = true;
      if (nachkomma >= 0) ++nachkomma;
      if (ziffern == 0 && c == '0') continue;
      ++stellen;
      if (stellen <= 19) ziffern = ziffern * 10 + std::uint64_t(c - '0');
    } else if (c == '.' && nachkomma < 0) {
      nachkomma = 0;
    } else {
      return std::nullopt;
    }
  }
  if (!ziffer) return std::nullopt;
  if (stellen <= 19 && nachkomma <= 27) return DezimalWert(ziffern, std::max(nachkomma, 0), negativ);
  return GenauLesen(std::string(negativ ? "-" : "") + std::string(t));
}

std::optional<Float80> DateiLesen(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0L;
  // A short stack copy: this runs once per booking and must not allocate.
  char puffer[64];
  std::size_t n = 0;
  bool komma = false;
  std::size_t i = 0;
  if (text[0] == '+') i = 1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') continue;
    if (c == ',') {
      if (komma) return std::nullopt;
      komma = true;
      c = '.';
    } else if (!(c >= '0' && c <= '9') && !(c == '-' && n == 0)) {
      return std::nullopt;
    }
    if (n == sizeof puffer) return std::nullopt;
    puffer[n++] = c;
  }
  // Up to 19 digits the integer and the power of ten are exact, so one division gives the
  // correctly rounded value without the slow general reader.
  std::uint64_t ziffern = 0;
  int stellen = 0, nachkomma = -1;
  bool negativ = false, ziffer = false;
  for (std::size_t k = 0; k < n; ++k) {
    const char c = puffer[k];
    if (c == '-') negativ = true;
    else if (c == '.') nachkomma = 0;
    else {
      ziffer = true;
      if (ziffern == 0 && c == '0') {
        if (nachkomma >= 0) ++nachkomma;
        continue;
      }
      if (++stellen > 19) break;
      ziffern = ziffern * 10 + std::uint64_t(c - '0');
      if (nachkomma >= 0) ++nachkomma;
    }
  }
  if (!ziffer) return std::nullopt;
  Float80 wert = 0;
  if (stellen <= 19 && nachkomma <= 27) {
    wert = DezimalWert(ziffern, std::max(nachkomma, 0), negativ);
  } else {
    auto r = std::from_chars(puffer, puffer + n, wert, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != puffer + n) return std::nullopt;
  }
  return wert;
}

std::optional<Float80> AnzeigeLesen(std::string_view anzeige) {
  std::string s;
  s.reserve(anzeige.size());
  for (char c : anzeige)
    if (c != '.') s += c;
  return KommaZahlLesen(s);
}

std::optional<Float80> EingabeLesen(std::string_view text) {
  text = OhneBlanks(text);
  if (text.empty()) return Float80(0);
  std::string s(text);
  if (s.find(',') != std::string::npos) {
    // German form: "." groups thousands, "," is the decimal separator.
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    std::replace(s.begin(), s.end(), ',', '.');
    return ZiffernweiseLesen(s);
  }
  // Without a comma, "1.234" and "1.234.567" group thousands; a single other "." is the
  // decimal point ("12.5").
  const std::size_t start = s[0] == '-' || s[0] == '+' ? 1 : 0;
  bool gruppen = s.find('.') != std::string::npos;
  std::size_t vorne = s.find('.', start);
  if (gruppen && (vorne == start || vorne - start > 3)) gruppen = false;
  for (std::size_t p = vorne; gruppen && p != std::string::npos; p = s.find('.', p + 1)) {
    std::size_t naechster = s.find('.', p + 1);
    std::size_t laenge = (naechster == std::string::npos ? s.size() : naechster) - p - 1;
    if (laenge != 3) gruppen = false;
  }
  if (gruppen) s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  return ZiffernweiseLesen(s);
}

std::optional<Float80> SatzTextLesen(std::string_view text) {
  text = OhneBlanks(text);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  return ZiffernweiseLesen(s);
}

Float80 Zehnerpotenz(int stellen) {
  stellen = std::max(stellen, 0);
  return stellen < int(kZehner.size()) ? kZehner[std::size_t(stellen)] : std::pow(10.0L, Float80(stellen));
}

// Ties to even to a whole number.
Float80 GeradeGanz(Float80 x) {
  Float80 ganz = std::floor(x);
  Float80 rest = x - ganz;  // exact: x and its floor share the exponent range
  if (rest > 0.5L || (rest == 0.5L && std::fmod(ganz, 2.0L) != 0)) ganz += 1;
  return ganz;
}

// sign + digits + "," + the last `stellen` digits of the rounded, scaled magnitude.
std::optional<std::string> Normalisiert(bool negativ, Float80 skaliert, std::size_t stellen) {
  if (!std::isfinite(skaliert) || skaliert < 0) return std::nullopt;
  const Float80 n = RundenGerade(skaliert, 0);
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

// The stored amount with its sign turned, digit for digit: blanks, a "+" and the "." of
// thousands go, the decimals stay as they stand, padded to `dezimalstellen`, so that turning
// twice gives the value back exactly. Zero has no sign. nullopt for an empty text (damage in a
// stored record, not 0) and for one that is no stored amount.
std::optional<std::string> NegiertGenau(std::string_view text, int dezimalstellen) {
  text = OhneBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  bool negativ = false;
  if (!text.empty() && text.front() == '-') {
    negativ = true;
    text.remove_prefix(1);
  }
  std::string ganz, nachkomma;
  bool komma = false;
  for (char c : text) {
    if (c == '.') continue;
    if (c == ',') {
      if (komma) return std::nullopt;
      komma = true;
    } else if (c >= '0' && c <= '9') {
      (komma ? nachkomma : ganz) += c;
    } else {
      return std::nullopt;
    }
  }
  if (ganz.empty() && nachkomma.empty()) return std::nullopt;
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size()));
  if (ganz.empty()) ganz = "0";
  const std::size_t d = std::size_t(std::clamp(dezimalstellen, 0, 18));
  if (nachkomma.size() < d) nachkomma.append(d - nachkomma.size(), '0');
  const bool null = ganz == "0" && nachkomma.find_first_not_of('0') == std::string::npos;
  std::string r = null || negativ ? "" : "-";
  r += ganz;
  if (!nachkomma.empty()) r += ',' + nachkomma;
  return r;
}

std::string Tausender(const std::string& ganz) {
  std::string aus;
  const int n = int(ganz.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) aus += '.';
    aus += ganz[std::size_t(i)];
  }
  return aus;
}

// Rounded amount as "-1234,56"; `tausender` inserts the "." groups.
std::string BetragFormat(Float80 wert, int dez, bool tausender) {
  const Float80 r = RundenKaufmaennisch(wert, dez);
  if (std::isfinite(r) && dez >= 0 && dez <= 6 && std::fabs(r) < 1e12L) {
    // r is a number of dez decimals: scaled it is whole and, below 10^18, read exactly. The
    // digits are written directly, as snprintf would give them, at a fraction of its cost.
    // r has dez decimals: scaled it lies within noise of a whole number, which + 0,5 and
    // cutting off reach without a call into the library.
    unsigned long long k = static_cast<unsigned long long>(std::fabs(r) * kZehner[std::size_t(dez)] + 0.5L);
    char puffer[48];
    char* p = puffer + sizeof puffer;
    for (int i = 0; i < dez; ++i, k /= 10) *--p = char('0' + k % 10);
    if (dez > 0) *--p = ',';
    int gruppe = 0;
    do {
      if (tausender && gruppe == 3) {
        *--p = '.';
        gruppe = 0;
      }
      *--p = char('0' + k % 10);
      k /= 10;
      ++gruppe;
    } while (k != 0);
    if (r != 0 && std::signbit(r)) *--p = '-';
    return std::string(p, std::size_t(puffer + sizeof puffer - p));
  }
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.*Lf", std::max(dez, 0), std::fabs(r));
  std::string t = puffer;
  const auto punkt = t.find('.');
  std::string ganz = t.substr(0, punkt);
  std::string rest = punkt == std::string::npos ? "" : "," + t.substr(punkt + 1);
  if (tausender) ganz = Tausender(ganz);
  const bool null = r == 0;
  return (null || !std::signbit(r) ? "" : "-") + ganz + rest;
}

}  // namespace

std::optional<Float80> ZahlLesen(std::string_view text, Zahlform form) {
  switch (form) {
    case Zahlform::Datei: return DateiLesen(text);
    case Zahlform::Anzeige: return AnzeigeLesen(text);
    case Zahlform::Eingabe: return EingabeLesen(text);
    case Zahlform::Satz: return SatzTextLesen(text);
  }
  return std::nullopt;
}

Float80 GespeichertOderNull(std::string_view text) { return DateiLesen(text).value_or(0); }

Float80 RundenGerade(Float80 wert, int dezimalstellen) {
  const Float80 faktor = Zehnerpotenz(dezimalstellen);
  return GeradeGanz(wert * faktor) / faktor;
}

Float80 RundenKaufmaennisch(Float80 wert, int dezimalstellen) {
  if (!std::isfinite(wert)) return wert;
  const Float80 faktor = Zehnerpotenz(dezimalstellen);
  // Snap binary noise first, so that an exact decimal half (1,005) rounds away from zero.
  Float80 t = wert * faktor;
  const Float80 x = t * 1e6L;
  if (std::fabs(x) < 9e18L) {
    // The same steps in whole numbers, as the lists round millions of amounts: x to the
    // nearest whole n (half away from zero; x minus its whole part is exact), then n / 10^6
    // the same way. n / 10^6 is a half only when n ends in 500000, and otherwise lies at least
    // 10^-6 from one, more than the error of dividing in Float80 below 9 * 10^12.
    long long n = static_cast<long long>(x);
    const Float80 rest = x - Float80(n);
    if (rest >= 0.5L) ++n;
    else if (rest <= -0.5L) --n;
    const long long betrag = n < 0 ? -n : n;
    const long long q = (betrag + 500000) / 1000000;
    const Float80 r = Float80(n < 0 ? -q : q) / faktor;
    return r == 0 ? 0 : r;
  }
  t = std::round(x) / 1e6L;
  Float80 r = std::round(t) / faktor;
  return r == 0 ? 0 : r;
}

int AnzeigeStellen(const Buch& buch) { return buch.stammdaten.dezimalstellen > 0 ? 2 : 0; }

std::string BetragAnzeige(Float80 wert, int dezimalstellen) { return BetragFormat(wert, dezimalstellen, true); }

std::string BetragEditText(Float80 wert, int dezimalstellen) { return BetragFormat(wert, dezimalstellen, false); }

std::string FloatText(Float80 wert) {
  if (wert == 0) return "0";
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.15Lg", wert);
  std::string t = puffer;
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

std::string SatzText(Float80 satz) { return BetragEditText(satz, 1); }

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
    Buchungen& liste = SammlungVon(buch, welche);
    for (int i = 0; i < liste.Count(); ++i) {
      if (liste[i].buchungsart() != kAusgabe) continue;
      buchungstyp b = liste.Lesen(i);
      auto genau = NegiertGenau(b.bruttoGenau, d);
      auto netto = NegiertGenau(b.netto, d);
      auto brutto = genau ? Betrag2(*genau) : std::nullopt;
      // netto is a short text: a longer one would be cut when the book is saved.
      if (!genau || !netto || !brutto || ZeichenAnzahl(*netto) > kBetragLaenge) {
        unveraendert.push_back({welche, b.nummer});
        continue;
      }
      b.bruttoGenau = std::move(*genau);
      b.brutto = std::move(*brutto);
      b.netto = std::move(*netto);
      liste.Setzen(i, b);
    }
  }
  return unveraendert;
}

}  // namespace tessavo
