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

  void Aktualisieren() override;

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
  // Rows from the book; the plan with `nummer` selected when listed.
  void Neuaufbau(std::int32_t nummer = 0);

  double letztesDatum_ = 0;  // the date last entered in this window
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

// Registers the window as the hosted window of Ansicht::Terminbuchungen.
void TerminbuchungenRegistrieren();

}  // namespace tessavo::ui
