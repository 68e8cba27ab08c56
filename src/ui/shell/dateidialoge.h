#pragma once
// The folder every file dialog of the program starts in (open, save as, PDF), by one rule.

#include <QString>
#include <functional>

namespace tessavo::ui {

// The folder of the open book's file, else the last folder a file was chosen in, else the
// user's documents folder (the home folder when there is none). A folder that does not exist
// and the program's own folder (the first default of "Letzte Dir") do not count: a dialog
// never starts in the build or program directory.
QString StartOrdner(const QString& buchDatei, const QString& letzterOrdner);

// What the main window knows: the open book's file (empty without one) and the last folder.
struct DialogOrte {
  QString buchDatei;
  QString letzterOrdner;
};
// The main window (`besitzer`) tells where that is read from; an empty `quelle` withdraws it.
void DialogOrteQuelle(const void* besitzer, std::function<DialogOrte()> quelle);
// The rule over the main window's state; what every file dialog starts in.
QString StartOrdner();

}  // namespace tessavo::ui
