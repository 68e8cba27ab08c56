#include "support/fenster.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace tessavo::test {

void Tippen(QWidget& fenster, const char* name, const QString& text) {
  auto* w = Feld<QWidget>(fenster, name);
  auto* e = qobject_cast<QLineEdit*>(w);
  if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
  if (!e) qFatal("control %s takes no text", name);
  w->setFocus(Qt::TabFocusReason);
  e->selectAll();
  if (text.isEmpty())
    QTest::keyClick(w, Qt::Key_Delete);
  else
    QTest::keyClicks(w, text);
}

QTreeWidgetItem* Eintrag(QTreeWidget* baum, const QString& text) {
  const auto gefunden = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (gefunden.isEmpty()) qFatal("tree entry %s missing", qPrintable(text));
  return gefunden.front();
}

}  // namespace tessavo::test
