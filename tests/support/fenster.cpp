/*
 * Helpers that act on Qt widgets as a user would and read back what a table shows: typing into
 * fields, clicking column headers, choosing rows, listing a column's texts and those too wide for
 * their column. They keep no state between calls. A lookup that fails ends the program with
 * qFatal, so a broken test stops at once instead of acting on a null widget.
 */
#include "support/fenster.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace tessavo::test {

void Tippen(QWidget& fenster, const char* name, const QString& text) {
  auto* w = Feld<QWidget>(fenster, name);
  auto* e = qobject_cast<QLineEdit*>(w);
  // An editable combo box takes its text through its own line edit; a non-editable one has none,
  // so e stays null and the check below stops the test.
  if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
  if (!e) qFatal("control %s takes no text", name);
  w->setFocus(Qt::TabFocusReason);
  // Selecting everything first makes the typed keys replace the old text, e.g. "abc" over "xyz"
  // leaves "abc"; Delete on that selection empties the field.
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

void KopfKlicken(QTableView* tabelle, int spalte) {
  QHeaderView* kopf = tabelle->horizontalHeader();
  // sectionViewportPosition already counts the header's scroll offset; the 4-pixel inset keeps the
  // click inside the wanted section, off its border with the previous one.
  QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                    QPoint(kopf->sectionViewportPosition(spalte) + 4, kopf->height() / 2));
}

void ZeileWaehlen(QTableView* tabelle, int zeile) {
  tabelle->setFocus();
  tabelle->setCurrentIndex(tabelle->model()->index(zeile, 0));
}

QStringList SpaltenTexte(const QTableView* tabelle, int spalte) {
  QStringList texte;
  for (int i = 0; i < tabelle->model()->rowCount(); ++i) texte << tabelle->model()->index(i, spalte).data().toString();
  return texte;
}

QStringList Gekuerzt(const QTableView& tabelle, int spalte) {
  // QCommonStyle draws an item's text inside the focus frame margin + 1 on either side.
  const int rand = 2 * (tabelle.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tabelle) + 1);
  const QAbstractItemModel* m = tabelle.model();
  QStringList gekuerzt;
  for (int z = 0; z < m->rowCount(); ++z) {
    const QModelIndex i = m->index(z, spalte);
    const QVariant schrift = i.data(Qt::FontRole);
    // A per-cell FontRole font is completed from the table's font, so a role font that sets only
    // some attributes keeps the table's other ones.
    const QFontMetrics fm(schrift.isValid() ? schrift.value<QFont>().resolve(tabelle.font()) : tabelle.font());
    const QString text = i.data().toString();
    // Example: with a focus margin of 1 the margin is 2 * (1 + 1) = 4, so a 100-pixel column lists
    // a 97-pixel text but not a 96-pixel one.
    if (fm.horizontalAdvance(text) + rand > tabelle.columnWidth(spalte)) gekuerzt << text;
  }
  return gekuerzt;
}

}  // namespace tessavo::test
