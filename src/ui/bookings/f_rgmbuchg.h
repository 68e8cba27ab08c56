#pragma once
// The recurring bookings ("regelm. Buchung", TrgmBuchungDlg): a plan window over RgmBuchungen
// with the next due date of each; "Aus&führen" books the next open due date.

#include "ui/bookings/planfenster.h"

namespace tessavo::ui {

class TrgmBuchungDlg : public PlanFenster {
  Q_OBJECT
 public:
  explicit TrgmBuchungDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Sort column and direction into entry 2 of NutzerEinstellungen.
  void AnsichtSpeichern() override;

  void BuchenBtnClick() override;
  void DruckBtnClick() override;

 protected:
  std::vector<PlanZeile> Zeilen() const override;
};

// Registers the window as the hosted window of Ansicht::RgmBuchungen.
void RgmBuchungenRegistrieren();

}  // namespace tessavo::ui
