#pragma once
// Colours of the settings file are stored as Windows values 0x00BBGGRR.

#include <QColor>

#include "printing/qtdruck.h"

namespace tessavo::ui {

inline QColor EinstellungsFarbe(int wert) { return druck::QtFarbe(wert); }

}  // namespace tessavo::ui
