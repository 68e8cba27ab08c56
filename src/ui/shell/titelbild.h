#pragma once
// The splash window shown while the program creates its main window and dialogs.

#include <QFrame>

class QLabel;
class QProgressBar;

namespace tessavo::ui {

class TTitelbild : public QFrame {
  Q_OBJECT
 public:
  explicit TTitelbild(QWidget* parent = nullptr);

  // 0..100; painted at once, since start-up runs without an event loop.
  void SetzeFortschritt(int prozent);
  int Fortschritt() const;

  QLabel* TitelLabel;
  QLabel* VersionLabel;
  QLabel* UntertitelLabel;
  QProgressBar* Fortschrittsbalken;
};

}  // namespace tessavo::ui
