#pragma once
// The action table of the main window: every command with its caption, hint, shortcut and
// the rule that enables it. Menus, toolbar and folder tree all use these actions.

#include <QKeySequence>
#include <vector>

namespace tessavo::ui {

enum class Freigabe {
  Immer,        // always
  Buch,         // while a book is open
  Schreibbar,   // a book that is not read-only
  BuchMitMwst,  // a book with VAT; hidden otherwise
};

struct AktionDef {
  const char* name;     // DateiNewAction, ...
  const char* caption;  // "&Neu..."
  const char* hinweis;  // status tip
  QKeySequence kuerzel;
  Freigabe freigabe;
};

const std::vector<AktionDef>& Aktionstabelle();

}  // namespace tessavo::ui
