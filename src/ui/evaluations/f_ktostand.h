#pragma once
// The floating balance window (TKtoStandDlg, "Kontostände"): a small tool window that stays in
// front and follows every change of the bookings. A thin window over core's KontoStandAnzeige;
// its settings live in section "KontoStand" of the settings file.

#include <QAbstractTableModel>
#include <QWidget>

#include "core/evaluations/abgleich.h"
#include "core/persistence/einstellungen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

namespace tessavo::ui {

class KontoStandModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  KontoStandModell(const KontoStandAnzeige& anzeige, const Einstellungen& einstellungen, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Neu();

 private:
  const KontoStandAnzeige& anzeige_;
  const Einstellungen& einst_;
};

class TKtoStandDlg : public QWidget {
  Q_OBJECT
 public:
  // Reads section "KontoStand" and shows the balances at today.
  TKtoStandDlg(Buch& buch, const Einstellungen& einstellungen, QWidget* parent = nullptr);

  // Rebuilds; with nachBuchung (bookings or accounts changed elsewhere) and "&aktuelles Datum
  // nach Buchung" ticked at today.
  void KontostaendeAnzeigen(bool nachBuchung);

  const KontoStandAnzeige& Anzeige() const { return anzeige_; }
  KontoStandModell* Modell() const { return modell_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Zeigen();
  void OptionenAusSteuerung();
  void EinstellungenLesen();
  void PlatzLesen();
  void EinstellungenSchreiben() const;

  KontoStandAnzeige anzeige_;
  bool bauen_ = false;
  QString datumBeimFokus_;

  QToolButton* bestandBtn_ = nullptr;
  QToolButton* sparBtn_ = nullptr;
  QLineEdit* datum_ = nullptr;
  QWidget* datumPanel_ = nullptr;
  QTabWidget* seiten_ = nullptr;
  QTableView* tabelle_ = nullptr;
  KontoStandModell* modell_ = nullptr;
  QCheckBox* datumCBox_ = nullptr;
  QCheckBox* heuteCBox_ = nullptr;
  QCheckBox* zwischenCBox_ = nullptr;
  QCheckBox* gesamtCBox_ = nullptr;
  QWidget* status_ = nullptr;
  QLabel* gesamtText_ = nullptr;
  QLabel* gesamt_ = nullptr;
};

}  // namespace tessavo::ui
