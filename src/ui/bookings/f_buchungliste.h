#pragma once
// The journal (TBListeDlg): three selection trees beside the booking list. A thin window over
// core's Buchungsliste, which selects, builds the row texts, sorts, counts and decides which
// commands are enabled; the list is a table model whose texts are made on request. The search
// window (f_suche) shares the list, its commands and its widths through BuchungslistenFenster.

#include <QAbstractTableModel>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <functional>

#include "core/bookings/f_buchungliste.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QHBoxLayout;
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

// The list's column widths in a section of the settings file ("Spalte " + index), with the
// journal's defaults; `datumProbe` is the sample text of the date column's default width.
// Hidden columns keep their stored width.
void JournalBreitenLesen(QTableView* tabelle, const char* abschnitt, const char* datumProbe);
void JournalBreitenSchreiben(const QTableView* tabelle, const Buchungsliste& liste, const char* abschnitt);

// What the journal and the search window share: the booking list over core's Buchungsliste
// with its model, the command buttons (EinfgBtn .. DruckBtn, for the subclass to place), the
// status text, the popup, Del / Enter / double click, column clicks that sort, the column
// widths in a section of the settings file, and the booking commands through the editor.
class BuchungslistenFenster : public Gastfenster {
  Q_OBJECT
 public:
  // `abschnitt`: the section of the settings file with the column widths; `datumProbe`: the
  // sample text of the date column's default width.
  BuchungslistenFenster(const GastKontext& kontext, const char* abschnitt, const char* datumProbe,
                        QWidget* parent = nullptr);
  // Writes the column widths.
  ~BuchungslistenFenster() override;

  // Other windows: a booking was added to / changed in Buchungen.
  void BuchungHinzufuegen(std::int32_t nummer) override;
  void BuchungAktualisieren(std::int32_t nummer);

  // Commands (buttons, popup menu, keys).
  void EinfgBtnClick();
  void VonVorlageBtnClick();  // "Neu von &Vorlage": chooser, then a booking from the template
  void CopyBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();
  virtual void DruckBtnClick() = 0;

  const Buchungsliste& Liste() const { return liste_; }
  QTableView* Tabelle() const { return tabelle_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  // Whether a change of the bookings needs Aktualisieren() instead of a row's update.
  virtual bool Veraltet() const { return false; }
  // Runs a step that refills core's rows: shows "Berechnung läuft..." first, then the result.
  void Fuellen(const std::function<void()>& schritt);
  // Shows core's rows; `neueZeilen` = they may hold a wider amount than before.
  void ListeZeigen(bool neueZeilen = true);
  void AuswahlZeigen();
  void KnoepfeSetzen();
  void SpaltenAnpassen();
  void Geaendert();           // view settings, filters
  void BuchungenGeaendert();  // bookings: stale marks and Modified

  GastKontext kontext_;
  Einstellungen eigene_;  // used when the context brings no settings
  Buch& buch_;
  Einstellungen& einst_;
  Buchungsliste liste_;
  bool bauen_ = false;  // set while lists are filled: no selection events

  QHBoxLayout* knopfLeiste_ = nullptr;  // the command buttons, for the subclass's layout
  QTableView* tabelle_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;

 private:
  void NachNeuenBuchungen(std::int32_t hoechsteVorher);
  void BetragsspaltenWeiten();
  void BreitenLesen();
  void BreitenSchreiben() const;
  void PopupZeigen(const QPoint& punkt);

  const char* abschnitt_;
  const char* datumProbe_;
  JournalModell* modell_ = nullptr;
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

// The journal: three selection trees beside the list.
class TBListeDlg : public BuchungslistenFenster {
  Q_OBJECT
 public:
  // Uses the context's settings; without them, program defaults of its own.
  explicit TBListeDlg(const GastKontext& kontext, QWidget* parent = nullptr);

  // Gastfenster: trees and list from the book; view settings into entry 0.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  void DruckBtnClick() override;

 protected:
  bool Veraltet() const override;

 private:
  void BaeumeFuellen();

  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* rubrikenBaum_ = nullptr;
  QTreeWidget* zeitraumBaum_ = nullptr;
};

// Registers the journal as the hosted window of Ansicht::Buchungsliste.
void BuchungslisteRegistrieren();

}  // namespace tessavo::ui
