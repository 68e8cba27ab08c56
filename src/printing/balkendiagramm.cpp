/*
 * Draws a bar chart into the printer's remaining page height and returns the plot area it used.
 * The scale always includes zero, is stepped by SchoenerSchritt and gets its decimals from
 * SkalaStellen; then come title and legend, grid lines, the bars of each series side by side
 * within a period, the axes and the period labels.
 */
#include "printing/balkendiagramm.h"

#include <algorithm>
#include <cmath>

#include "core/model/betrag.h"

namespace tessavo::druck {
namespace {

constexpr Farbe kGitter = 0xD0D0D0;  // the scale's lines, light grey
constexpr int kKleinsteMarke = 6;     // points

// A step of 1, 2, 2.5 or 5 times a power of ten that divides the range into about five parts.
double SchoenerSchritt(double spanne) {
  // E.g. spanne 850: roh 170, groesse 100, 1·100 is too small, so the step is 200; the caller
  // keeps spanne positive.
  const double roh = spanne / 5;
  const double groesse = std::pow(10.0, std::floor(std::log10(roh)));
  for (double f : {1.0, 2.0, 2.5, 5.0})
    if (f * groesse >= roh) return f * groesse;
  return 10 * groesse;
}

// Decimals the scale's texts need for this step, at most the book's.
int SkalaStellen(double schritt, int hoechstens) {
  int stellen = 0;
  // E.g. schritt 2,5 with hoechstens 2: 2,5 is no whole number but 25 is, so one decimal.
  while (stellen < hoechstens && std::abs(schritt * std::pow(10.0, stellen) - std::round(schritt * std::pow(10.0, stellen))) > 1e-6)
    ++stellen;
  return stellen;
}

}  // namespace

DiagrammFlaeche BalkendiagrammZeichnen(TmyPagePrinter& d, const Balkendiagramm& dia, const Schrift& schrift,
                                       Farbe linie) {
  DiagrammFlaeche f;
  const std::size_t perioden = dia.labels.size();
  // When printing to a file or with no periods the area stays default-constructed and nothing is
  // drawn.
  if (d.PrintToFile() || perioden == 0) return f;
  // Lengths below are written in mm and multiplied by this factor, so they keep their size when
  // the printer measures in inches.
  const double mm = d.MeasureUnit() == muInches ? 1 / 25.4 : 1.0;
  const double breite = d.PrintableWidth();
  const double hoehe = d.RestHoehe();
  Schrift klein = schrift;
  klein.fett = false;
  klein.groesse = std::max(6, schrift.groesse - 2);
  const double th = d.TextHoehe(klein);
  const double strich = 0.25 * mm;  // axes and outlines

  // The scale: from the least to the greatest value, always with 0.
  double lo = 0, hi = 0;
  bool marken = false;
  // Both bounds start at 0, so the scale always reaches zero; non-finite values are left out.
  for (const BalkenReihe& r : dia.reihen) {
    for (double w : r.werte) {
      if (!std::isfinite(w)) continue;
      lo = std::min(lo, w);
      hi = std::max(hi, w);
    }
    marken = marken || !r.marken.empty();
  }
  // Since lo <= 0 <= hi, this happens only when every value is 0 or missing; the scale then runs
  // 0..1 in steps of 0,2.
  if (hi - lo <= 0) hi = 1;
  const double schritt = SchoenerSchritt(hi - lo);
  // Bounds snap outwards to whole steps; the 1e-9 keeps a value already on a step from moving one
  // further, e.g. -120..730 with step 200 gives -200..800.
  lo = std::floor(lo / schritt + 1e-9) * schritt;
  hi = std::ceil(hi / schritt - 1e-9) * schritt;
  if (hi <= lo) hi = lo + schritt;
  const int stellen = SkalaStellen(schritt, dia.dezimalstellen);
  std::vector<std::pair<double, std::string>> teilung;
  double skalaBreite = 0;
  for (int i = 0; lo + i * schritt <= hi + schritt * 1e-6; ++i) {
    const double w = lo + i * schritt;
    // A tick within a millionth of a step of zero is printed as 0 to avoid a negative zero text.
    teilung.emplace_back(w, BetragAnzeige(std::abs(w) < schritt * 1e-6 ? 0 : w, stellen));
    skalaBreite = std::max(skalaBreite, d.TextWidth(teilung.back().second, klein));
  }

  // Title and legend on the top line, the labels below the plot, marks above and below it.
  const bool legende = dia.reihen.size() > 1;
  const double kopf = !dia.achsenTitel.empty() || legende ? 1.8 * th : 0;
  f.links = skalaBreite + 3 * mm;
  f.rechts = breite - 2 * mm;
  f.oben = kopf + (marken ? 1.2 * th : 0.5 * th);
  // The bottom leaves room for the labels and, when marks exist and bars can go below zero, for
  // marks under those bars.
  f.unten = hoehe - 1.6 * th - (marken && lo < 0 ? 1.2 * th : 0);
  if (f.unten - f.oben < 4 * th) f.unten = f.oben + 4 * th;  // a body too small still gets a chart
  f.skalaVon = lo;
  f.skalaBis = hi;
  // Maps a value linearly onto the page: lo to f.unten, hi to f.oben, so larger values sit higher.
  auto y = [&](double w) { return f.unten - (w - lo) / (hi - lo) * (f.unten - f.oben); };
  f.null = y(0);

  if (!dia.achsenTitel.empty()) d.TextAn(0, 0, dia.achsenTitel, schrift);
  if (legende) {
    // Legend entries are placed from the right edge leftwards, last series first, so they read in
    // series order.
    double x = breite;
    for (auto r = dia.reihen.rbegin(); r != dia.reihen.rend(); ++r) {
      x -= d.TextWidth(r->titel, klein) + 8 * mm;
      const Farbe fuell = r->farben.empty() ? linie : r->farben.front();
      d.FlaecheFuellen(x, 0.2 * th, 3 * mm, 0.6 * th, fuell);
      if (r->umrandet) {
        d.FlaecheFuellen(x, 0.2 * th, 3 * mm, strich, linie);
        d.FlaecheFuellen(x, 0.8 * th - strich, 3 * mm, strich, linie);
        d.FlaecheFuellen(x, 0.2 * th, strich, 0.6 * th, linie);
        d.FlaecheFuellen(x + 3 * mm - strich, 0.2 * th, strich, 0.6 * th, linie);
      }
      d.TextAn(x + 4 * mm, 0, r->titel, klein);
    }
  }

  // Scale lines and texts, then the axis on the left and at the bottom.
  for (const auto& [w, text] : teilung) {
    const double ty = y(w);
    d.FlaecheFuellen(f.links, ty - strich / 2, f.rechts - f.links, strich / 2, kGitter);
    d.TextAn(f.links - 1.5 * mm - d.TextWidth(text, klein), ty - th / 2, text, klein);
  }

  const double fach = (f.rechts - f.links) / double(perioden);
  const std::size_t reihen = std::max<std::size_t>(1, dia.reihen.size());
  // One series fills 65 % of its period, several share 80 %; the group is centred in the period.
  const double gruppe = fach * (reihen > 1 ? 0.8 : 0.65);
  const double balken = gruppe / double(reihen);
  for (std::size_t r = 0; r < dia.reihen.size(); ++r) {
    const BalkenReihe& reihe = dia.reihen[r];
    // Marks only when every one fits over its bar, in a smaller font if need be.
    Schrift marke = klein;
    auto passen = [&] {
      for (const std::string& m : reihe.marken)
        if (d.TextWidth(m, marke) > fach / double(reihen)) return false;
      return !reihe.marken.empty();
    };
    bool markenPassen = passen();
    if (!markenPassen && marke.groesse > kKleinsteMarke) {
      marke.groesse = kKleinsteMarke;
      markenPassen = passen();
    }
    for (std::size_t p = 0; p < perioden && p < reihe.werte.size(); ++p) {
      const double w = std::isfinite(reihe.werte[p]) ? reihe.werte[p] : 0;
      const double x = f.links + double(p) * fach + (fach - gruppe) / 2 + double(r) * balken;
      // Bars run from the zero line up or down, so y0 is always the upper edge; marks go above
      // positive bars and below negative ones.
      const double y0 = std::min(y(w), f.null), y1 = std::max(y(w), f.null);
      const Farbe fuell = p < reihe.farben.size() ? reihe.farben[p] : linie;
      d.FlaecheFuellen(x, y0, balken, y1 - y0, fuell);
      if (reihe.umrandet) {
        d.FlaecheFuellen(x, y0, balken, strich, linie);
        d.FlaecheFuellen(x, y1 - strich, balken, strich, linie);
        d.FlaecheFuellen(x, y0, strich, y1 - y0, linie);
        d.FlaecheFuellen(x + balken - strich, y0, strich, y1 - y0, linie);
      }
      if (markenPassen && p < reihe.marken.size()) {
        const std::string& m = reihe.marken[p];
        const double mx = x + balken / 2 - d.TextWidth(m, marke) / 2;
        d.TextAn(mx, w < 0 ? y1 + 0.1 * th : y0 - 1.1 * th, m, marke);
      }
    }
  }

  d.FlaecheFuellen(f.links - strich, f.oben, strich, f.unten - f.oben + strich, linie);
  d.FlaecheFuellen(f.links, f.unten, f.rechts - f.links, strich, linie);
  // With negative values the zero line is drawn across the plot besides the bottom axis.
  if (lo < 0) d.FlaecheFuellen(f.links, f.null - strich / 2, f.rechts - f.links, strich, linie);

  // Period labels under their bars; with too many for the room only every k-th.
  double labelBreite = 0;
  for (const std::string& l : dia.labels) labelBreite = std::max(labelBreite, d.TextWidth(l, klein));
  // E.g. widest label 18 mm and 10 mm periods: ceil(20/10) = 2, so every second label is printed.
  const std::size_t jede = std::max<std::size_t>(1, std::size_t(std::ceil((labelBreite + 2 * mm) / fach)));
  const double ly = f.unten + 0.3 * th + (marken && lo < 0 ? 1.2 * th : 0);
  for (std::size_t p = 0; p < perioden; p += jede) {
    const double mitte = f.links + (double(p) + 0.5) * fach;
    d.TextAn(mitte - d.TextWidth(dia.labels[p], klein) / 2, ly, dia.labels[p], klein);
  }
  return f;
}

}  // namespace tessavo::druck
