/*
 * Computes the contrast ratio of two colours from their relative luminance: each sRGB channel is
 * linearised and then weighted 0.2126, 0.7152 and 0.0722. ProgrammPalette uses this ratio to
 * darken or lighten placeholder text toward the text colour. Before any comparison, Deckend
 * composes each colour over the field's background, so that alpha counts. The Disabled group is
 * left unchanged.
 */
#include "ui/shell/farben.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace tessavo::ui {
namespace {

constexpr double kMindestKontrast = 4.5;

double Leuchtdichte(const QColor& c) {
  auto kanal = [](int wert) {
    const double v = wert / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
}

// `vorne` drawn over the opaque `grund`, as the field shows it.
QColor Deckend(const QColor& vorne, const QColor& grund) {
  const double a = vorne.alphaF();
  auto kanal = [a](int v, int g) { return int(std::lround(v * a + g * (1 - a))); };
  return QColor(kanal(vorne.red(), grund.red()), kanal(vorne.green(), grund.green()),
                kanal(vorne.blue(), grund.blue()));
}

QColor Mischung(const QColor& a, const QColor& b, double anteilB) {
  auto kanal = [anteilB](int x, int y) { return int(std::lround(x + (y - x) * anteilB)); };
  return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()));
}

}  // namespace

double Kontrast(const QColor& a, const QColor& b) {
  const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
  // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette ProgrammPalette(QPalette basis) {
  for (QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive}) {
    const QColor grund = basis.color(gruppe, QPalette::Base);
    const QColor text = Deckend(basis.color(gruppe, QPalette::Text), grund);
    const QColor ausgang = Deckend(basis.color(gruppe, QPalette::PlaceholderText), grund);
    if (Kontrast(ausgang, grund) >= kMindestKontrast) continue;
    // Towards the text colour, only as far as needed, so that it still looks like a hint.
    QColor platzhalter = ausgang;
    // Each step mixes the original placeholder anew with the text colour in twentieths.
    // Half-transparent black on white gives grey 128 at about 3.9:1; step 1 gives 122 at 4.3:1,
    // and step 2 gives 115 at 4.7:1 and stops. After step 20 the placeholder equals the text
    // colour.
    for (int schritt = 1; schritt <= 20 && Kontrast(platzhalter, grund) < kMindestKontrast; ++schritt)
      platzhalter = Mischung(ausgang, text, schritt / 20.0);
    basis.setColor(gruppe, QPalette::PlaceholderText, platzhalter);
  }
  return basis;
}

void ProgrammFarbenAnwenden() { QApplication::setPalette(ProgrammPalette(QApplication::palette())); }

}  // namespace tessavo::ui
