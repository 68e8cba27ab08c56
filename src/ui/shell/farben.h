#pragma once
// Colours of the settings file are stored as Windows values 0x00BBGGRR. The palette the
// program shows is the style's, with readable placeholder texts.

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QVariant>

#include "core/evaluations/berichtzelle.h"
#include "core/persistence/einstellungen.h"
#include "printing/qtdruck.h"

namespace tessavo::ui {

inline QColor EinstellungsFarbe(int wert) { return druck::QtFarbe(wert); }

// An amount cell's brush in the program's positive and negative colours; `normal` for a cell
// that is no amount.
inline QVariant BetragPinsel(BetragFarbe farbe, const Einstellungen& e, const QVariant& normal = {}) {
  switch (farbe) {
    case BetragFarbe::Positiv: return QBrush(EinstellungsFarbe(e.farbePositiv));
    case BetragFarbe::Negativ: return QBrush(EinstellungsFarbe(e.farbeNegativ));
    case BetragFarbe::Normal: break;
  }
  return normal;
}

// Contrast ratio of two opaque colours after WCAG 2 (1 to 21).
double Kontrast(const QColor& a, const QColor& b);

// `basis` with placeholder texts of a contrast of at least 4.5:1 to the field's background in
// the active and the inactive colour group: the styles draw them in half-transparent text
// colour, which on white gives about 4:1. A placeholder that reads well stays as it is.
QPalette ProgrammPalette(QPalette basis);

// Applies ProgrammPalette to the application's current palette (at start-up).
void ProgrammFarbenAnwenden();

}  // namespace tessavo::ui
