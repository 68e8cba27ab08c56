#pragma once
// The Qt half of the page printer: measures text with real fonts at the printer's resolution
// and replays recorded pages onto any QPainter (PDF file, printer, preview).

#include <QFont>
#include <QPainter>

#include "printing/seite.h"

namespace tessavo::druck {

// The installed font that stands in for a Windows font name of the book.
QFont QtSchrift(const Schrift& schrift, int dpiY);

}  // namespace tessavo::druck
