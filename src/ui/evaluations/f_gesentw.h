#pragma once
// The balance development (TGesEntwDlg): the balances of the money and asset accounts before
// and per month or year, as a table or as a bar chart of the total. A thin window over core's
// entwicklung: it selects, arranges and formats.

#include <QAbstractTableModel>
#include <string>

#include "core/forecast/entwicklung.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QButtonGroup;
class QChartView;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;
class QWidget;

namespace tessavo::ui {

// Rows: the accounts, then "Gesamt"; the names are the vertical header, which stays in place
// when the grid scrolls. Columns: "Anf.-stand", the periods, in the change view "Gesamtsaldo".
class EntwicklungModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  EntwicklungModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Setzen(Gesamtentwicklung entwicklung);
  const Gesamtentwicklung& Entwicklung() const { return e_; }
  bool GesamtZeile(int zeile) const { return zeile == int(e_.konten.size()); }

 private:
  const EntwicklungsZeile& Zeile(int i) const;
  Float80 Wert(const EntwicklungsZeile& z, int spalte) const;

  const Buch& buch_;
  const Einstellungen& einst_;
  Gesamtentwicklung e_;
};

class TGesEntwDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TGesEntwDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Gastfenster: trees rebuilt, settings restored, recomputed; settings to entry 13.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  EntwicklungModell* Modell() const { return modell_; }
  QTableView* Tabelle() const { return tabelle_; }
  QChartView* Diagramm() const { return diagramm_; }
  bool DiagrammAnsicht() const;

 private:
  void BaeumeFuellen(const EntwicklungEinstellungen& e);
  void Wiederherstellen(const EntwicklungEinstellungen& e);
  EntwicklungEinstellungen Gewaehlt() const;
  void AnsichtZeigen(bool diagramm);
  void Berechnen();
  void HinweisSetzen();
  void SpaltenSetzen();
  void DiagrammFuellen();
  void Drucken();

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  bool bauen_ = false;  // set while the window restores or rebuilds: no recomputation

  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* zeitBaum_ = nullptr;
  QButtonGroup* zeit_ = nullptr;
  QButtonGroup* anzeige_ = nullptr;
  QButtonGroup* anzeige2_ = nullptr;
  QWidget* anzeigeGruppe_ = nullptr;
  QWidget* anzeige2Gruppe_ = nullptr;
  QCheckBox* dreiD_ = nullptr;
  QLabel* titel_ = nullptr;
  QLabel* hinweis_ = nullptr;
  QPushButton* tabelleBtn_ = nullptr;
  QPushButton* diagrammBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QStackedWidget* stapel_ = nullptr;
  QTableView* tabelle_ = nullptr;
  EntwicklungModell* modell_ = nullptr;
  QChartView* diagramm_ = nullptr;
};

void GesamtentwicklungRegistrieren();

}  // namespace tessavo::ui
