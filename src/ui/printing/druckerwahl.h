#pragma once
// The printer of this program run: chosen with "Drucker einrichten..." (main window or page
// settings), used by every print preview; the system's default printer while none was chosen.

class QPrinter;
class QWidget;

namespace tessavo::ui {

// The chosen printer, nullptr while none was chosen in this run.
QPrinter* GewaehlterDrucker();

// The printer that prints: the chosen one, else the system's default; nullptr when no printer
// is installed.
QPrinter* AktuellerDrucker();

// The system's printer set-up dialog. Without any printer it says so instead of showing an
// empty list. True when a printer was chosen.
bool DruckerEinrichten(QWidget* parent);

}  // namespace tessavo::ui
