#pragma once
// Pieces the plan windows share (scheduled, recurring and due bookings): the status pictures
// of a plan (not due, due, overdue, expired) and the legend under the list.

#include <QPixmap>
#include <QWidget>

namespace tessavo::ui {

// Picture of a status 0 not due, 1 due, 2 overdue, 3 expired (FaelligStatus).
QPixmap StatusBild(int status);

// The footer legend: the pictures of the first three states with "Nicht fällig", "Fällig",
// "Überfällig".
class StatusLegende : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLegende(QWidget* parent = nullptr);
};

}  // namespace tessavo::ui
