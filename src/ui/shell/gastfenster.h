#pragma once
// Hosted windows: the working windows that the main window shows on its pages. Each is
// created on first use and kept; showing it refreshes it when its stale mark is set; before
// every save it writes its view settings into the book.

#include <QWidget>
#include <functional>

#include "core/model/buch.h"
#include "core/persistence/einstellungen.h"
#include "core/shell/ansichten.h"

namespace tessavo::ui {

class Gastfenster : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Rebuilds the content from the book.
  virtual void Aktualisieren() {}
  // Writes the view settings into NutzerEinstellungen.
  virtual void AnsichtSpeichern() {}
  // A booking with that number was added to Buchungen (a list shows and selects it).
  virtual void BuchungHinzufuegen(std::int32_t /*nummer*/) {}
  // A list window that shows no rows (the shell then shows another window in front).
  virtual bool Leer() const { return false; }
};

// What a hosted window gets from the shell.
struct GastKontext {
  Buch* buch = nullptr;
  Einstellungen* einstellungen = nullptr;  // the program's settings (message switches, colours)
  std::function<void()> geaendert;         // sets Modified
  // Bookings were added, changed or deleted: marks every window that shows bookings or
  // figures stale (the caller refreshes itself), refreshes the floating balance window and
  // sets Modified.
  std::function<void()> buchungenGeaendert;
  // Accounts or categories were added, changed or deleted: marks every window stale but the
  // caller and the filters, refreshes the floating balance window and sets Modified.
  std::function<void()> kontenGeaendert;
  // Sets the stale mark of one hosted window.
  std::function<void(Ansicht)> veraltet;
};

// A window that is not built yet says so honestly.
class Platzhalter : public Gastfenster {
  Q_OBJECT
 public:
  Platzhalter(const QString& name, QWidget* parent = nullptr);
};

}  // namespace tessavo::ui
