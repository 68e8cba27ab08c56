#pragma once
// "Neue Buchungsdatei anlegen": the choice of a new book, empty with or without VAT or from a
// book template.

#include <QDialog>
#include <optional>
#include <vector>

#include "core/shell/buchvorlagen.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessavo::ui {

class TNeuAuswahlDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNeuAuswahlDlg(QWidget* parent = nullptr);

  // The entries of NeuesBuchListe; the first is selected.
  void Fuellen(std::vector<TVorlagenObject> liste);
  // The selected entry; nullopt when none is.
  std::optional<TVorlagenObject> Gewaehlt() const;

  QListWidget* VorlagenListe;
  QLabel* BeschreibungLabel;
  QPushButton* StartBtn;
  QPushButton* AbbrechenBtn;

 private:
  void AuswahlGeaendert();

  std::vector<TVorlagenObject> eintraege_;
};

}  // namespace tessavo::ui
