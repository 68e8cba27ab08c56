#pragma once
// The filter editor "Filterdaten bearbeiten" (TFilterDatenDlg): a thin form over core's
// FilterDatenModell. The filter window, the search window and the booking overview edit a
// filter through FilterBearbeiten, which also refuses a name that is taken in that window.

#include <QDialog>
#include <functional>
#include <optional>

#include "core/bookings/filter.h"
#include "core/bookings/filterdaten.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessavo::ui {

enum class FilterErgebnis {
  Abbruch,  // Cancel: the caller's filter is unchanged
  Ok,       // the filter holds the dialog's settings
  AlsNeu,   // OK with "Als neuen Filter speichern" ticked: store the filter as a new one
};

// Edits `filter` in the filter editor over `parent`. `fall` says whose name rule holds; while
// the name is taken, "Bezeichnung bereits vorhanden!" is shown and the dialog stays open. With
// `optionen.speichernSichtbar` the search entry is edited: unticked, its name is not checked;
// ticked, the typed name must be free among the stored filters (and, in the overview, differ
// from "[Buchungen suchen]").
FilterErgebnis FilterBearbeiten(QWidget* parent, const Buch& buch, buchungstyp& filter, FilterNamensfall fall,
                                FilterDatenOptionen optionen = {});

// The filter commands of a list headed by the search entry (search window, booking overview).
// "Filter bearbeiten" on the stored filter at `position`, or with -1 on `sucheintrag`, which
// either takes the editor's settings or is stored as a new filter and keeps its own.
struct FilterlistenAenderung {
  bool sucheintrag = false;        // the search entry changed
  std::optional<int> gespeichert;  // position of the stored filter changed or added
};
FilterlistenAenderung FilterInListeBearbeiten(QWidget* parent, Buch& buch, buchungstyp& sucheintrag, int position,
                                              FilterNamensfall fall);
// "Neuer Filter": a new filter through the editor, stored at the end; its position, or nullopt.
std::optional<int> NeuenFilterAnlegen(QWidget* parent, Buch& buch, FilterNamensfall fall);

class TFilterDatenDlg : public QDialog {
  Q_OBJECT
 public:
  TFilterDatenDlg(const Buch& buch, QWidget* parent = nullptr);

  // Loads the record into the form (what showing the dialog does first).
  void Laden(const buchungstyp& filter, FilterDatenOptionen optionen = {});
  // Asked on OK after the model's checks: true when the name is taken (the dialog then stays open).
  void SetzeNamePruefung(std::function<bool(const buchungstyp&)> vergeben) { vergeben_ = std::move(vergeben); }

  // "Ok": reads the form through the model; closes only when nothing was refused.
  void OkBtnClick();

  const FilterDatenModell& Modell() const { return modell_; }
  const buchungstyp& Datensatz() const { return modell_.Datensatz(); }
  bool AlsNeuGespeichert() const { return modell_.Felder().alsNeuSpeichern; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Aufbauen();
  void Anzeigen();           // every control from the model
  void ZeitraumZeigen();     // the controls of the period mode
  void HakenZeigen();        // the ticks of both lists
  void Lesen();              // the typed texts into the model
  QWidget* Feld(FilterFeld feld) const;

  const Buch& buch_;
  FilterDatenModell modell_;
  std::function<bool(const buchungstyp&)> vergeben_;
  bool fuellen_ = false;

  QLineEdit* nameEdit_ = nullptr;
  QCheckBox* filterSaveCBox_ = nullptr;
  QButtonGroup* zeitGruppe_ = nullptr;
  QLabel* aktWahlLabel_ = nullptr;
  QLabel* jahrLabel_ = nullptr;
  QComboBox* jahrCBox_ = nullptr;
  QLabel* monatLabel_ = nullptr;
  QComboBox* monatCBox_ = nullptr;
  QLabel* vonLabel_ = nullptr;
  QLineEdit* datumVonEdit_ = nullptr;
  QToolButton* vonBtn_ = nullptr;
  QLabel* bisLabel_ = nullptr;
  QLineEdit* datumBisEdit_ = nullptr;
  QToolButton* bisBtn_ = nullptr;
  QButtonGroup* kontoGruppe_ = nullptr;
  QListWidget* kontoListBox_ = nullptr;
  QButtonGroup* rubrikGruppe_ = nullptr;
  QListWidget* rubrikListBox_ = nullptr;
  QCheckBox* umbChBox_ = nullptr;
  QLineEdit* bTextEdit_ = nullptr;
  QLineEdit* bemEdit_ = nullptr;
  QLineEdit* betragVonEdit_ = nullptr;
  QLineEdit* betragBisEdit_ = nullptr;
  QLabel* waehrungLabel_ = nullptr;
  QLineEdit* identnrVonEdit_ = nullptr;
  QLineEdit* identnrBisEdit_ = nullptr;
  QLineEdit* belegnrVonEdit_ = nullptr;
  QLineEdit* belegNrBisEdit_ = nullptr;
  QCheckBox* storniertChBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace tessavo::ui
