#pragma once
// The journal (TBListeDlg): three selection trees beside the booking list. A thin window over
// core's Buchungsliste, which selects, builds the row texts, sorts, counts and decides which
// commands are enabled; the list is a table model whose texts are made on request.

#include <QAbstractTableModel>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <functional>

#include "core/bookings/f_buchungliste.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

// The rows of the journal as Qt sees them. Holds no texts of its own.
class JournalModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  JournalModell(const Buchungsliste& liste, const Buch& buch, const Einstellungen& einstellungen,
                QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // After core changed its rows.
  void Neu() {
    beginResetModel();
    endResetModel();
  }

 private:
  const Buchungsliste& liste_;
  const Buch& buch_;
  const Einstellungen& einst_;
  std::array<QPixmap, 3> bilder_;  // row pictures: income, expense, transfer
};

class TBListeDlg : public Gastfenster {
  Q_OBJECT
 public:
  // Uses the context's settings; without them, program defaults of its own.
  explicit TBListeDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  // Writes the column widths (section "Liste" of the settings file).
  ~TBListeDlg() override;

  // Gastfenster: trees and list from the book; view settings into entry 0.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  // Other windows: a booking was added to / changed in Buchungen.
  void BuchungHinzufuegen(std::int32_t nummer) override;
  void BuchungAktualisieren(std::int32_t nummer);

  // Commands (buttons, popup menu, keys).
  void EinfgBtnClick();
  void DruckBtnClick();
  void CopyBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();

  const Buchungsliste& Liste() const { return liste_; }
  QTableView* Tabelle() const { return tabelle_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Aufbauen();
  void BaeumeFuellen();
  // Runs a step that refills core's rows: shows "Berechnung läuft..." first, then the result.
  void Fuellen(const std::function<void()>& schritt);
  // Shows core's rows; `neueZeilen` = they may hold a wider amount than before.
  void ListeZeigen(bool neueZeilen = true);
  void AuswahlZeigen();
  void KnoepfeSetzen();
  void Geaendert();          // view settings
  void BuchungenGeaendert();  // bookings: stale marks and Modified
  void NachNeuenBuchungen(std::int32_t hoechsteVorher);
  void SpaltenAnpassen();
  void BetragsspaltenWeiten();
  void BreitenLesen();
  void BreitenSchreiben() const;
  void PopupZeigen(const QPoint& punkt);

  GastKontext kontext_;
  Einstellungen eigene_;  // used when the context brings no settings
  Buch& buch_;
  Einstellungen& einst_;
  Buchungsliste liste_;
  bool bauen_ = false;  // set while the trees are filled: no selection events

  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* rubrikenBaum_ = nullptr;
  QTreeWidget* zeitraumBaum_ = nullptr;
  QTableView* tabelle_ = nullptr;
  JournalModell* modell_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* vonVorlageBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* bearbeitenPopUp_ = nullptr;
  QAction* copyPopUp_ = nullptr;
  QAction* loeschPopUp_ = nullptr;
};

// Registers the journal as the hosted window of Ansicht::Buchungsliste.
void BuchungslisteRegistrieren();

}  // namespace tessavo::ui
