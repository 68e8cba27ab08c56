#pragma once
// Window tests: finding controls, typing into fields as a user does, and acting on modal
// dialogs once they are up (modal loops nest, so this also reaches a dialog opened from another
// modal dialog). The message seam is answered by test::Antworten (support/antworten.h).

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo::test {

// The control of that object name; a missing one ends the test program.
template <class T>
T* Feld(QWidget& fenster, const char* name) {
  T* w = fenster.findChild<T*>(QLatin1String(name));
  if (!w) qFatal("control %s missing", name);
  return w;
}

// Types into a line edit or an editable combo box as a user does: focus it, select its text,
// type over it (an empty text deletes it).
void Tippen(QWidget& fenster, const char* name, const QString& text);

// The tree's entry with exactly this text, at any level; a missing one ends the test program.
QTreeWidgetItem* Eintrag(QTreeWidget* baum, const QString& text);

// The texts of a column's cells that do not fit its width, as the item delegate draws them:
// the text in the cell's font plus the style's text margin on either side. Such a text is
// drawn elided.
QStringList Gekuerzt(const QTableView& tabelle, int spalte);

// Clicks the header of a table's column, as a user does to sort by it.
void KopfKlicken(QTableView* tabelle, int spalte);
// Makes a row the current one, as a click on it does.
void ZeileWaehlen(QTableView* tabelle, int zeile);
// The texts of a column, top to bottom.
QStringList SpaltenTexte(const QTableView* tabelle, int spalte);

// Acts once on the next modal dialog of type T that is up.
template <class T>
void WennOffen(std::function<void(T*)> handeln) {
  auto* suche = new QTimer;
  suche->setInterval(5);
  QObject::connect(suche, &QTimer::timeout, [suche, handeln] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    suche->stop();
    suche->deleteLater();
    handeln(w);
  });
  suche->start();
}

// What a scripted run saw of its modal dialogs.
struct DialogLauf {
  int gezeigt = 0;     // how often one showed
  QStringList fehler;  // shown beyond the script, not activated, left open by its step
};

// Runs `ablauf` while each showing of a modal dialog D is handled by the next step. A showing
// beyond the script, and one that its step leaves open, is rejected, so that no test hangs.
template <class D>
DialogLauf MitDialogen(std::vector<std::function<void(D&)>> schritte, const std::function<void()>& ablauf) {
  DialogLauf lauf;
  QTimer suche;
  suche.setInterval(5);
  QObject::connect(&suche, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
    // A step waiting for its dialog runs the event loop: it must not be handled twice.
    if (!dlg || !dlg->isVisible() || dlg->property("behandelt").toBool()) return;
    dlg->setProperty("behandelt", true);
    const std::size_t i = std::size_t(lauf.gezeigt++);
    if (i >= schritte.size()) {
      lauf.fehler << QStringLiteral("dialog shown once more than scripted");
    } else {
      dlg->activateWindow();
      if (!QTest::qWaitForWindowActive(dlg)) {
        qWarning("dialog not active");
        lauf.fehler << QStringLiteral("dialog not active");
      }
      schritte[i](*dlg);
      if (dlg->isVisible()) lauf.fehler << QStringLiteral("step %1 left the dialog open").arg(i + 1);
    }
    if (dlg->isVisible()) dlg->reject();
    dlg->setProperty("behandelt", false);
  });
  suche.start();
  ablauf();
  suche.stop();
  return lauf;
}

}  // namespace tessavo::test
