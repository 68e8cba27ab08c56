/*
 * Shows a calendar as a drop-down menu under a date field and blocks until the menu closes. If the
 * field's text parses as a date, that day is preselected. Picking a day writes it back as
 * dd.MM.yyyy, emits textEdited and closes the menu. Focus then returns to the field.
 */
#include "ui/shell/kalender.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QWidgetAction>

#include "core/model/datum.h"

namespace tessavo::ui {

void KalenderZeigen(QWidget* parent, QLineEdit* feld) {
  QMenu menue(parent);
  auto* kalender = new QCalendarWidget(&menue);
  kalender->setObjectName(QStringLiteral("Kalender"));
  kalender->setGridVisible(true);
  kalender->setFirstDayOfWeek(Qt::Monday);
  kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
  kalender->setWindowTitle(QStringLiteral("Datum wählen"));
  if (auto d = DatumAusText(feld->text().toStdString()))
    if (auto t = TMJAusDatum(*d)) kalender->setSelectedDate(QDate(t->jahr, t->monat, t->tag));
  auto* aktion = new QWidgetAction(&menue);
  aktion->setDefaultWidget(kalender);
  menue.addAction(aktion);
  // The lambda captures menue and feld by reference; it can only fire while menue.exec below runs,
  // when both exist.
  QObject::connect(kalender, &QCalendarWidget::activated, &menue, [&](QDate tag) {
    feld->setText(tag.toString(QStringLiteral("dd.MM.yyyy")));
    emit feld->textEdited(feld->text());
    menue.close();
  });
  // Forwarding clicked to activated lets a single click pick the day, not only double-click or
  // Enter.
  QObject::connect(kalender, &QCalendarWidget::clicked, kalender, &QCalendarWidget::activated);
  kalender->setFocus();
  menue.exec(feld->mapToGlobal(QPoint(0, feld->height())));
  feld->setFocus();
}

}  // namespace tessavo::ui
