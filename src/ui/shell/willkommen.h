#pragma once
// The welcome dialog "Willkommen" shown shortly after start-up: new book, last book, open.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessavo::ui {

enum class WillkommenWahl { Neu, Letzte, Oeffnen, Abbrechen };

struct WillkommenErgebnis {
  WillkommenWahl wahl = WillkommenWahl::Abbrechen;
  bool nichtMehrAnzeigen = false;  // ticked: "BeginnAssistent" goes off, whatever the choice
};

class TWillkommenDlg : public QDialog {
  Q_OBJECT
 public:
  // `letzteDatei`: the last book file; empty when none is known.
  explicit TWillkommenDlg(const QString& letzteDatei, QWidget* parent = nullptr);

  WillkommenWahl wahl() const { return wahl_; }
  bool nichtMehrAnzeigen() const;
  WillkommenErgebnis ergebnis() const { return {wahl_, nichtMehrAnzeigen()}; }

  QPushButton* NeuBtn;
  QPushButton* LetzteBtn;
  QPushButton* OeffnenBtn;
  QPushButton* AbbrechenBtn;
  QCheckBox* NichtMehrBox;
  QLabel* LetzteDateiLabel;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Waehle(WillkommenWahl wahl);

  WillkommenWahl wahl_ = WillkommenWahl::Abbrechen;
};

// Shows the dialog modally and returns the choice.
WillkommenErgebnis WillkommenZeigen(const QString& letzteDatei, QWidget* parent = nullptr);

}  // namespace tessavo::ui
