#pragma once
// The year-end dialog "Abschluß und Neubeginn": what the continuation takes over. The rules of
// its radio buttons and boxes are core's (AbschlussAuswahl); the dialog shows them.

#include <QDialog>
#include <array>
#include <optional>

#include "core/shell/abschluss.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tessavo::ui {

class TNeuAbschlussDlg : public QDialog {
  Q_OBJECT
 public:
  // `mwstAktiv`: the book has VAT, so the box "M&WSt-Sätze" shows.
  explicit TNeuAbschlussDlg(bool mwstAktiv, QWidget* parent = nullptr);

  // The choice as OK hands it on.
  AbschlussWahl Wahl() const { return auswahl_.Wahl(); }

  QRadioButton* AlleRBtn;
  QRadioButton* AuswahlRBtn;
  QRadioButton* KeineRBtn;
  std::array<QCheckBox*, kUebernahmeFlags> Boxen{};  // in the order of the flags
  QPushButton* OkBtn;
  QPushButton* AbbrechenBtn;

 private:
  void Zeigen();

  AbschlussAuswahl auswahl_;
};

// Shows the dialog modally; nullopt when cancelled.
std::optional<AbschlussWahl> NeuAbschlussZeigen(bool mwstAktiv, QWidget* parent = nullptr);

}  // namespace tessavo::ui
