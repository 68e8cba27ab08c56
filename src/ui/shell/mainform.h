#pragma once
// The main window: owns the open book, offers every command as an action and hosts the
// working windows on three pages.

#include <QMainWindow>

namespace tessavo::ui {

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormMain(QWidget* parent = nullptr);
};

}  // namespace tessavo::ui
