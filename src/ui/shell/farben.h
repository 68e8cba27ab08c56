#pragma once
// Colours of the settings file are stored as Windows values 0x00BBGGRR.

#include <QColor>

namespace tessavo::ui {

inline QColor EinstellungsFarbe(int wert) {
  return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

}  // namespace tessavo::ui
