#pragma once
// The password question of a protected book: "Kennwort-Abfrage" for the open password or
// the write-protect password. The dialog keeps the stored password scrambled and never
// shows it; a wrong entry is told and may be repeated without limit.

#include <QDialog>
#include <string>

#include "core/persistence/datmodul.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessavo::ui {

class TPasswortDlg : public QDialog {
  Q_OBJECT
 public:
  // `gespeichert`: the book's scrambled password; `pfad`: the book file.
  TPasswortDlg(KennwortArt art, const std::string& gespeichert, const std::string& pfad,
               QWidget* parent = nullptr);

  KennwortArt Art() const { return art_; }

  QLabel* HinweisLabel;
  QLabel* DateiLabel;
  QLabel* PasswortLabel;
  QLineEdit* PasswortEdit;
  QPushButton* OKBtn;
  QPushButton* AbbruchBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OkBtnClick();

  KennwortArt art_;
  std::string gespeichert_;
};

// Asks for the password of the kind until it is right or the user cancels; true when it
// was given. A cancelled open password is told with "Öffnen der Datei abgebrochen!".
// Runs on the window thread.
bool KennwortFragen(KennwortArt art, const std::string& gespeichert, const std::string& pfad, QWidget* eltern);

}  // namespace tessavo::ui
