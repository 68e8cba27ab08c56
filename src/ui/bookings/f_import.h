#pragma once
// The import of bookings: TImportDlg ("Buchungsdaten importieren") chooses the file, the
// separator and which column feeds which booking field, and builds the proposals through
// core's import.h; TImportListeDlg ("Importierte Buchungen ") shows them for review, edits,
// deletes and executes them into bookings or scheduled bookings. Nothing is stored before a
// proposal is executed.

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "core/exchange/import.h"
#include "core/model/buch.h"
#include "core/persistence/einstellungen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace tessavo::ui {

class TImportDlg : public QDialog {
  Q_OBJECT
 public:
  TImportDlg(Buch& buch, Einstellungen& einstellungen, QWidget* parent = nullptr);

  // Re-reads the column names of the file's first line; every assignment is reset.
  void DateiNameGeaendert();
  // "<<" / ">>" of a field (ImportFeld).
  void FeldBtnClick(int feld);
  // "Start": the proposals through core; with "&bearbeiten" each unresolved one in the editor
  // ("Ignorieren" drops it, a ticked "Alle Ignorieren" every later one). Closes with OK when
  // there are proposals.
  void OkBtnClick();

  // The proposals after OK.
  const Buchungen& Vorschlaege() const { return vorschlaege_; }

  QLineEdit* DateiNameEdit() const { return dateiEdit_; }
  QLineEdit* TrennEdit() const { return trennEdit_; }
  QListWidget* ListBox1() const { return listBox_; }
  QLabel* FeldLabel(int feld) const { return labels_[std::size_t(feld)]; }
  QPushButton* FeldBtn(int feld) const { return knoepfe_[std::size_t(feld)]; }
  QComboBox* Konto1Default() const { return konto1Default_; }
  QRadioButton* Ignorieren() const { return ignorierenRBtn_; }
  QCheckBox* NegativChBox() const { return negativChBox_; }
  QPushButton* OkBtn() const { return okBtn_; }

 private:
  void DateiWaehlen();
  ImportOptionen Optionen() const;

  Buch& buch_;
  Einstellungen& einst_;  // the editor of unresolved proposals may change its switches
  Buchungen vorschlaege_;
  std::vector<std::int32_t> konten_;  // the entries of Konto1Default

  QLineEdit* dateiEdit_ = nullptr;
  QLineEdit* trennEdit_ = nullptr;
  QListWidget* listBox_ = nullptr;
  std::array<QLabel*, kImportFelder> labels_{};
  std::array<QPushButton*, kImportFelder> knoepfe_{};
  QComboBox* konto1Default_ = nullptr;
  QRadioButton* bearbeitenRBtn_ = nullptr;
  QRadioButton* ignorierenRBtn_ = nullptr;
  QCheckBox* negativChBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

class TImportListeDlg : public QDialog {
  Q_OBJECT
 public:
  TImportListeDlg(Buch& buch, Einstellungen& einstellungen, Buchungen vorschlaege, QWidget* parent = nullptr);

  const Buchungen& Liste() const { return liste_; }
  QTreeWidget* BuchgListView() const { return view_; }
  // True once a proposal was executed (the book changed).
  bool Ausgefuehrt() const { return ausgefuehrt_; }

  void BearbeitenBtnClick();
  void LoeschBtnClick();
  void AusfuehrenBtnClick();
  void AlleAusfuehrenBtnClick();
  // "&Drucken": the preview of the proposals in the list's order.
  void DruckBtnClick();
  // A click on a column's header: sorts by it, a second click reverses.
  void SpalteKlick(int spalte);

  QPushButton* BearbeitenBtn() const { return bearbeitenBtn_; }
  QPushButton* LoeschBtn() const { return loeschBtn_; }
  QPushButton* DruckBtn() const { return druckBtn_; }
  QPushButton* AusfuehrenBtn() const { return ausfuehrenBtn_; }
  QPushButton* AlleAusfuehrenBtn() const { return alleBtn_; }

 public slots:
  void reject() override;  // "B&eenden", Esc and closing ask while proposals remain
  void done(int ergebnis) override;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Fuellen(int auswahlZeile);
  void KnoepfeSetzen();
  // The position in liste_ of the focused row; -1 for none.
  int Fokus() const;
  void EinstellungenLesen();
  void EinstellungenSchreiben() const;

  Buch& buch_;
  Einstellungen& einst_;
  Buchungen liste_;
  std::vector<int> reihe_;  // row -> position in liste_
  int sortSpalte_ = 1;
  bool aufsteigend_ = true;
  bool ausgefuehrt_ = false;

  QTreeWidget* view_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QPushButton* ausfuehrenBtn_ = nullptr;
  QPushButton* alleBtn_ = nullptr;
  QPushButton* beendenBtn_ = nullptr;
  QMenu* popup_ = nullptr;
};

// "&Importieren...": the dialog, then the review window over its proposals. True when at
// least one proposal was executed.
bool ImportAusfuehrenDialog(Buch& buch, Einstellungen& einstellungen, QWidget* parent);

}  // namespace tessavo::ui
