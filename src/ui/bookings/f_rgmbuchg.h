#pragma once
// The recurring bookings ("regelm. Buchung", TrgmBuchungDlg): a plan window over RgmBuchungen
// with the next due date of each; "Aus&führen" books the next open due date.

#include "ui/bookings/planfenster.h"

namespace tessavo::ui {

class TrgmBuchungDlg : public PlanFenster {
  Q_OBJECT
 public:
  explicit TrgmBuchungDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  void Aktualisieren() override;
  // Sort column and direction into entry 2 of NutzerEinstellungen.
  void AnsichtSpeichern() override;

  void EinfgBtnClick();
  void CopyBtnClick();
  void BearbeitenBtnClick() override;
  void LoeschBtnClick() override;
  void BuchenBtnClick();
  void DruckBtnClick();

 protected:
  int StandardBreite(int spalte, const QFontMetrics& fm) const override;
  void KnoepfeSetzen() override;

 private:
  void Neuaufbau(std::int32_t nummer = 0);

  double letztesDatum_ = 0;  // the first due date last entered in this window
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QPushButton* buchenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* copyPopUp_ = nullptr;
  QAction* bearbeitenPopUp_ = nullptr;
  QAction* loeschPopUp_ = nullptr;
  QAction* buchenPopUp_ = nullptr;
};

// Registers the window as the hosted window of Ansicht::RgmBuchungen.
void RgmBuchungenRegistrieren();

}  // namespace tessavo::ui
