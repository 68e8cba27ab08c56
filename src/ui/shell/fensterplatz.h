#pragma once
// A window's place and size in its section of the settings file, as every window that
// remembers them writes them. Reading stays with each window: the defaults differ.

#include <QWidget>
#include <string_view>

#include "core/persistence/inidatei.h"

namespace tessavo::ui {

inline void FensterPlatzSchreiben(IniDatei& ini, std::string_view abschnitt, const QWidget& fenster) {
  ini.WriteInteger(abschnitt, "x", fenster.x());
  ini.WriteInteger(abschnitt, "y", fenster.y());
  ini.WriteInteger(abschnitt, "Breite", fenster.width());
  ini.WriteInteger(abschnitt, "Hoehe", fenster.height());
}

}  // namespace tessavo::ui
