#pragma once
// The message seam: every message box, question and CheckMessageDlg of the program goes
// through Melden, so that tests can replace the showing by a scripted answerer.

#include <QString>
#include <functional>

#include "core/model/meldung.h"

class QCoreApplication;
class QWidget;

namespace tessavo::ui {

// Shows the message as a modal box and returns the pressed button (MeldungsKnopf), negated
// when the check box was ticked. Esc or closing the box counts as Abbrechen, else Nein, else
// OK. With an answerer set, the answerer is asked instead and nothing is shown.
int Melden(const Meldung& meldung, QWidget* parent = nullptr);

// The same for a message built in the window layer.
int Melden(MeldungsArt art, const QString& text, int knoepfe = kKnopfOk, QWidget* parent = nullptr,
           const QString& titel = {}, const QString& pruefText = {});

// Core's way of asking, shown over `parent` (which may be gone by the time it asks).
MeldungsFrage MeldungsFrageFuer(QWidget* parent);

// Test hook: replaces the showing; nullptr restores it.
void SetzeAntworter(std::function<int(const Meldung&)> antworter);

// The caption a message is shown with: the given caption, else that of its kind.
QString MeldungsTitel(const Meldung& meldung);

// Installs the German Qt translation (qtbase_de) so standard buttons read "Ja", "Nein",
// "Abbrechen". False, and nothing installed, when the file cannot be loaded.
bool DeutscheQtTexteLaden(QCoreApplication& app);

}  // namespace tessavo::ui
