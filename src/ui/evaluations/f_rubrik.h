#pragma once
// The category cross-tabulations: categories against accounts (TRubrKtoDlg), periods
// (TRubrZeitDlg) or cost centres (TRubrKStelleDlg). One window over core's rubrikuebersicht:
// a selection panel (trees, check boxes, radio groups) beside the table.

#include <QAbstractTableModel>
#include <vector>

#include "core/evaluations/rubrikuebersicht.h"
#include "core/model/perioden.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

// The table: the labels are the vertical header, so they stay in place while the amounts
// scroll; column c of the model is column c + 1 of RubrikZelle.
class RubrikModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  RubrikModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Setzen(RubrikUebersicht tabelle);
  const RubrikUebersicht& Tabelle() const { return tabelle_; }

 private:
  const Buch& buch_;
  const Einstellungen& einst_;
  RubrikUebersicht tabelle_;
};

class TRubrikDlg : public Gastfenster {
  Q_OBJECT
 public:
  TRubrikDlg(RubrikUebersichtArt art, const GastKontext& kontext, QWidget* parent = nullptr);
  ~TRubrikDlg() override;

  // Gastfenster: settings stored, trees rebuilt from the book, table recomputed; the view
  // settings go to entry 20, 21 or 22.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  RubrikUebersichtArt Art() const { return art_; }
  RubrikModell* Modell() const { return modell_; }
  QTableView* Tabelle() const { return tabelle_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void BaeumeFuellen();
  void Berechnen();
  void FreigabenSetzen();
  void GroessenSetzen();
  RubrikEinstellungen Steuerung() const;
  void SplitterSchreiben() const;
  void Drucken();

  RubrikUebersichtArt art_;
  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  PeriodenListe perioden_;
  RubrikEinstellungen gelesen_;  // the controls as restored from the book
  bool bauen_ = false;      // set while the controls are filled: no recomputation
  bool berechnet_ = false;  // the table stands for the controls

  QSplitter* teiler_ = nullptr;
  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* kstellenBaum_ = nullptr;  // cost-centre window only
  QTreeWidget* zeitraumBaum_ = nullptr;
  QCheckBox* unterrubriken_ = nullptr;
  QCheckBox* anteile_ = nullptr;
  QCheckBox* durchschnitt_ = nullptr;  // periods window only
  QRadioButton* lang_ = nullptr;
  QRadioButton* kurz_ = nullptr;
  QRadioButton* monatlich_ = nullptr;  // periods window only
  QRadioButton* jaehrlich_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QLabel* titel_ = nullptr;
  QLabel* waehrung_ = nullptr;
  QLabel* status_ = nullptr;
  QTableView* tabelle_ = nullptr;
  RubrikModell* modell_ = nullptr;
};

class TRubrKtoDlg : public TRubrikDlg {
  Q_OBJECT
 public:
  explicit TRubrKtoDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TRubrikDlg(RubrikUebersichtArt::Konto, kontext, parent) {}
};

class TRubrZeitDlg : public TRubrikDlg {
  Q_OBJECT
 public:
  explicit TRubrZeitDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TRubrikDlg(RubrikUebersichtArt::Zeit, kontext, parent) {}
};

class TRubrKStelleDlg : public TRubrikDlg {
  Q_OBJECT
 public:
  explicit TRubrKStelleDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TRubrikDlg(RubrikUebersichtArt::KStelle, kontext, parent) {}
};

void RubrikRegistrieren();

}  // namespace tessavo::ui
