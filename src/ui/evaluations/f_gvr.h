#pragma once
// The income/expense statement (TGVRDlg): period tree, account tree, three views over one
// grid. A thin window over core's f_gvr: it selects, arranges and formats.

#include <QAbstractTableModel>
#include <QColor>
#include <optional>
#include <vector>

#include "core/evaluations/f_gvr.h"
#include "core/model/perioden.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

class GvrModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  GvrModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Setzen(GvrTabelle tabelle);
  const GvrTabellenZeile& Zeile(int i) const { return tabelle_.zeilen[std::size_t(i)]; }
  const GvrTabelle& Tabelle() const { return tabelle_; }

 private:
  const Buch& buch_;
  const Einstellungen& einst_;
  GvrTabelle tabelle_;
};

class TGVRDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TGVRDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Gastfenster: trees from the book, settings applied, view recomputed; settings to entry 15.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  void AnsichtWaehlen(int ansicht);
  int Ansicht() const { return ansicht_; }
  GvrModell* Modell() const { return modell_; }
  QTableView* Tabelle() const { return tabelle_; }

 private:
  void BaeumeFuellen();
  void Berechnen();
  void SpaltenSetzen();
  void DruckBtnClick();
  MonatsZeitraum GewaehlterZeitraum() const;

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  int ansicht_ = kGvrRubriken;
  PeriodenListe perioden_;
  bool bauen_ = false;  // set while the trees are filled: no recomputation

  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* zeitraumBaum_ = nullptr;
  QWidget* kontenPanel_ = nullptr;
  QLabel* titel_ = nullptr;
  QLabel* waehrung_ = nullptr;
  QPushButton* rubrikenBtn_ = nullptr;
  QPushButton* kontenBtn_ = nullptr;
  QPushButton* steuerBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QTableView* tabelle_ = nullptr;
  GvrModell* modell_ = nullptr;
};

void GvrRegistrieren();

}  // namespace tessavo::ui
