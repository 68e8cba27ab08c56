#pragma once
// The scheduled bookings ("Terminbuchungen", TTerminDlg): a plan window over Terminbuchungen
// whose "Aus&führen" turns the selected plan into a booking and removes it.

#include "ui/bookings/planfenster.h"

namespace tessavo::ui {

class TTerminDlg : public PlanFenster {
  Q_OBJECT
 public:
  explicit TTerminDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  // Writes the sort order (section "Termin" of the settings file).
  ~TTerminDlg() override;

  void BuchenBtnClick() override;
  void DruckBtnClick() override;

 protected:
  std::vector<PlanZeile> Zeilen() const override;
};

// Registers the window as the hosted window of Ansicht::Terminbuchungen.
void TerminbuchungenRegistrieren();

}  // namespace tessavo::ui
