#pragma once
// "Fällige Buchungen" (TfaelligBuchungDlg): every scheduled booking and every due date of the
// recurring bookings in a range around today, executed, changed, copied or deleted from here,
// with the expected sums of the range and the projected balance of the selected row's account.
// Core's FaelligListe gives the rows; core's Planliste makes their column texts and sorts them,
// shown through the plan windows' model.

#include <string>
#include <vector>

#include "core/bookings/faelligkeit.h"
#include "core/bookings/planliste.h"
#include "core/persistence/einstellungen.h"
#include "ui/bookings/planfenster.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace tessavo::ui {

// The window's entries of NutzerEinstellungen and DruckEinstellungen.
inline constexpr int kFaelligPosition = 3;

class TfaelligBuchungDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TfaelligBuchungDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  // Writes the column widths and the sort order (section "BuchungFaellig").
  ~TfaelligBuchungDlg() override;

  void Aktualisieren() override;
  void AnsichtSpeichern() override;
  bool Leer() const override { return liste_.Anzahl() == 0; }

  // Commands.
  void TerminEinfgBtnClick();
  void RgmEinfgBtnClick();
  void BearbeitenBtnClick();
  void CopyBtnClick();
  void LoeschBtnClick();
  void BuchenBtnClick();
  void DruckBtnClick();

  const Planliste& Liste() const { return liste_; }
  QTableView* Tabelle() const { return tabelle_; }
  double Von() const { return von_; }
  double Bis() const { return bis_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void Neuaufbau(const std::string& gewaehlt);
  // Core's rows for the due items `eintraege_` (positions looked up again).
  void ZeilenSetzen();
  void ListeZeigen(int auswahl);
  const FaelligEintrag* Eintrag(int zeile) const;
  std::string GewaehlteZeile() const;
  int Auswahl() const;
  void KnoepfeSetzen();
  void StatistikZeigen();
  void DatumGeaendert(QLineEdit* feld);
  void PlaeneGeaendert();
  bool PlanBearbeiten(const buchungstyp& satz, BuchungsSammlung sammlung, bool neu, int modus);
  void NeuerPlan(bool rgm);
  void BreitenLesen();
  void BreitenSchreiben() const;

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  Planliste liste_;
  std::vector<FaelligEintrag> eintraege_;
  double von_ = 0, bis_ = 0;
  double letztesDatum_ = 0;  // the last date entered for a new plan here
  bool bauen_ = false;

  QTableView* tabelle_ = nullptr;
  PlanModell* modell_ = nullptr;
  QLineEdit* vonEdit_ = nullptr;
  QLineEdit* bisEdit_ = nullptr;
  QCheckBox* bruttoCBox_ = nullptr;
  QCheckBox* statistikCBox_ = nullptr;
  QFrame* wertePanel_ = nullptr;
  QFrame* ktoStandPanel_ = nullptr;
  QLabel* einnahmenTextLabel_ = nullptr;
  QLabel* ausgabenTextLabel_ = nullptr;
  QLabel* einnahmenLabel_ = nullptr;
  QLabel* ausgabenLabel_ = nullptr;
  QLabel* einnahmenRealLabel_ = nullptr;
  QLabel* ausgabenRealLabel_ = nullptr;
  QLabel* kontoNameLabel_ = nullptr;
  QLabel* kontostandLabel_ = nullptr;
  QPushButton* terminEinfgBtn_ = nullptr;
  QPushButton* rgmEinfgBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QPushButton* buchenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* neu2_ = nullptr;
  QAction* bearbeitenPopUp_ = nullptr;
  QAction* copyPopUp_ = nullptr;
  QAction* loeschPopUp_ = nullptr;
  QAction* buchenPopUp_ = nullptr;
};

// Registers the window as the hosted window of Ansicht::FaelligeBuchungen.
void FaelligBuchungRegistrieren();

}  // namespace tessavo::ui
