#pragma once
// The what-if forecast (TWWWDlg): per account one monthly income and expense, typed or
// averaged, projected over the coming months, as two grids or a bar chart of the total.
// Every step goes through core's WasWaereWenn; the window shows what it holds.

#include <QAbstractTableModel>
#include <array>
#include <string>
#include <vector>

#include "core/forecast/prognose.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QButtonGroup;
class QChartView;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

// "mo&natliche Einnahmen/ Ausgaben": Konto, income, expense; the accounts, then "Gesamt".
// Editable in the typed variant only.
class PrognoseBetragModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  PrognoseBetragModell(WasWaereWenn& analyse, const Buch& buch, const Einstellungen& einstellungen,
                       QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Takes what the analysis holds now (the views read this copy, never the analysis while it
  // changes).
  void Neu();
  // A cell was typed since the last call.
  bool Getippt();

 private:
  WasWaereWenn& w_;
  const Buch& buch_;
  const Einstellungen& einst_;
  std::vector<std::string> namen_;
  std::vector<std::array<std::string, 2>> texte_;
  Float80 einnahmen_ = 0, ausgaben_ = 0;
  bool frei_ = false;
  bool getippt_ = false;
};

// "errechnete Kontostände": one column per forecast month; the names are the vertical header.
class PrognoseErgebnisModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  PrognoseErgebnisModell(const WasWaereWenn& analyse, const Buch& buch, const Einstellungen& einstellungen,
                         QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Neu();

 private:
  const WasWaereWenn& w_;
  const Buch& buch_;
  const Einstellungen& einst_;
  std::vector<std::string> namen_;
  PrognoseTabelle t_;
};

class TWWWDlg : public Gastfenster {
  Q_OBJECT
 public:
  explicit TWWWDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  ~TWWWDlg() override;

  // Gastfenster: typed amounts taken over, tree rebuilt, settings restored, recomputed with
  // averages; the settings go to entry 14.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  const WasWaereWenn& Analyse() const { return w_; }
  PrognoseBetragModell* BetragModell() const { return betraege_; }
  PrognoseErgebnisModell* ErgebnisModell() const { return ergebnis_; }
  QChartView* Diagramm() const { return diagramm_; }

 private:
  void BaumFuellen(std::int32_t auswahl);
  void Einstellen(const PrognoseEinstellungen& e);
  // Shows a bad cell and puts the controls back, or marks the book changed; then shows.
  bool Schritt(const PrognoseSchritt& schritt);
  void SteuerungSetzen();
  void Anzeigen();
  void SpaltenSetzen();
  void DiagrammFuellen();
  void AnsichtZeigen(bool diagramm);
  void Drucken();

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  WasWaereWenn w_;
  bool bauen_ = false;  // set while the window sets its own controls: no step

  QTreeWidget* kontenBaum_ = nullptr;
  QButtonGroup* variante_ = nullptr;
  QSpinBox* zurueck_ = nullptr;
  QSpinBox* monate_ = nullptr;
  QLabel* beginn_ = nullptr;
  QLabel* ende_ = nullptr;
  QLabel* waehrung_ = nullptr;
  QPushButton* berechnenBtn_ = nullptr;
  QPushButton* tabelleBtn_ = nullptr;
  QPushButton* diagrammBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QCheckBox* dreiD_ = nullptr;
  QStackedWidget* stapel_ = nullptr;
  QTableView* betragGrid_ = nullptr;
  QTableView* ergebnisGrid_ = nullptr;
  PrognoseBetragModell* betraege_ = nullptr;
  PrognoseErgebnisModell* ergebnis_ = nullptr;
  QChartView* diagramm_ = nullptr;
};

void WasWaereWennRegistrieren();

}  // namespace tessavo::ui
