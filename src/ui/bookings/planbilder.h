#pragma once
// The row pictures of the booking windows and the legends under their lists: the status of a
// plan (scheduled, recurring and due bookings) and the kind of a booking (journal, search).

#include <QPixmap>
#include <QWidget>
#include <utility>
#include <vector>

namespace tessavo::ui {

// Picture of a status 0 not due, 1 due, 2 overdue, 3 expired (FaelligStatus).
QPixmap StatusBild(int status);

// Picture of a booking's kind: 0 income, 1 expense, 2 transfer.
QPixmap BuchungsartBild(int art);

// A footer legend: each picture with its text, in one row.
class BildLegende : public QWidget {
  Q_OBJECT
 public:
  BildLegende(const std::vector<std::pair<QPixmap, const char*>>& eintraege, QWidget* parent = nullptr);
};

// The plans' legend: the pictures of the first three states with "Nicht fällig", "Fällig",
// "Überfällig".
class StatusLegende : public BildLegende {
  Q_OBJECT
 public:
  explicit StatusLegende(QWidget* parent = nullptr);
};

// The bookings' legend: "Einnahme", "Ausgabe", "Umbuchung".
class ArtLegende : public BildLegende {
  Q_OBJECT
 public:
  explicit ArtLegende(QWidget* parent = nullptr);
};

}  // namespace tessavo::ui
