#pragma once
// The about box of "&Info...": program name, subtitle, version and icon.

#include <QDialog>

class QLabel;

namespace tessavo::ui {

class TInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TInfoDlg(QWidget* parent = nullptr);

  QLabel* NameLabel;
  QLabel* UntertitelLabel;
  QLabel* VersionLabel;
};

}  // namespace tessavo::ui
