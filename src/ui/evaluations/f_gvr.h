#pragma once
// The income/expense statement (TGVRDlg): period tree, account tree, three views over one
// grid. A thin window over core's f_gvr: it selects, arranges and formats.

#include <QAbstractTableModel>
#include <QColor>
#include <optional>
#include <vector>

#include "core/bookings/f_buchungliste.h"
#include "core/evaluations/f_gvr.h"
#include "core/model/perioden.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

// One grid row: a label and the amounts of the value columns (empty cells have no value).
struct GvrZeile {
  QString text;
  std::vector<std::optional<Float80>> werte;
  std::vector<QString> texte;  // a value column shown as text (the share); overrides werte
  bool ueberschrift = false;   // heading row
  bool fett = false;           // bold amounts
  bool linien = false;         // ruled above and below
};

class GvrModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  GvrModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Setzen(QStringList kopf, std::vector<GvrZeile> zeilen);
  const GvrZeile& Zeile(int i) const { return zeilen_[std::size_t(i)]; }

 private:
  const Buch& buch_;
  const Einstellungen& einst_;
  QStringList kopf_;
  std::vector<GvrZeile> zeilen_;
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
  void RubrikenZeigen(const MonatsZeitraum& z);
  void KontenZeigen(const MonatsZeitraum& z);
  void SteuerZeigen(const MonatsZeitraum& z);
  void SpaltenSetzen();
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
