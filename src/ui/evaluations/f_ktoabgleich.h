#pragma once
// The reconciliation (TKtoAbgleichDlg, "Kontoabgleich") and its confirmation
// (TktoAbgleichDatenDlg, "Kontenabgleich"). A thin window over core's Kontoabgleich: the rows,
// the key date and the command states all come from there.

#include <QAbstractTableModel>
#include <QDialog>

#include "core/evaluations/abgleich.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace tessavo::ui {

class AbgleichModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  AbgleichModell(const Kontoabgleich& abgleich, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The core's rows changed.
  void Neu();

 private:
  const Kontoabgleich& abgleich_;
  const Einstellungen& einst_;
};

// The confirmation: each line a plain part and a bold one, the warning beside them.
class TktoAbgleichDatenDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TktoAbgleichDatenDlg(const AbgleichBestaetigung& bestaetigung, QWidget* parent = nullptr);
};

class TKtoAbgleichDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TKtoAbgleichDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  ~TKtoAbgleichDlg() override;

  // Gastfenster: the list anew at the key date; the view into entry 12.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  const Kontoabgleich& Abgleich() const { return abgleich_; }
  AbgleichModell* Modell() const { return modell_; }
  QTableView* Tabelle() const { return tabelle_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void ListeZeigen();
  void KnoepfeSetzen();
  void AnsichtAusSteuerung();
  void Stichtag(bool verschoben);
  void AbgleichenClick();
  void AlleAbgleichenClick();
  void KontoBearbeiten();
  void DruckBtnClick();
  void Geaendert();
  void BreitenLesen();
  void BreitenSchreiben() const;

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  Kontoabgleich abgleich_;
  bool bauen_ = false;
  bool breitenGelesen_ = false;
  QString stichtagBeimFokus_;

  QLineEdit* stichtag_ = nullptr;
  QCheckBox* zwischen_ = nullptr;
  QCheckBox* gesamt_ = nullptr;
  QButtonGroup* anzeige_ = nullptr;
  QPushButton* abgleichenBtn_ = nullptr;
  QPushButton* alleBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QLabel* waehrung_ = nullptr;
  QTableView* tabelle_ = nullptr;
  AbgleichModell* modell_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* kontoAbgleichen_ = nullptr;
  QAction* kontoBearbeiten_ = nullptr;
  QAction* drucken_ = nullptr;
};

void KtoAbgleichRegistrieren();

}  // namespace tessavo::ui
