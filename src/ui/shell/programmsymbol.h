#pragma once
// The program's identity as the windows show it: name, one-line subtitle, version line and
// the program icon (drawn here, so no image file with an unknown licence is shipped).

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tessavo::ui {

// "Tessavo".
QString ProgrammName();
// The one-line subtitle of the splash window and the about box.
QString ProgrammUntertitel();
// "Version " + major + "." + minor, e.g. "Version 1.8".
QString ProgrammVersion();

// The program icon at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon ProgrammSymbol();
// The icon drawn at one size (device-independent pixels, sharp on high-DPI screens).
QPixmap ProgrammBild(int groesse, qreal pixelVerhaeltnis = 1.0);

}  // namespace tessavo::ui
