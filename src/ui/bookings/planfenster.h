#pragma once
// The base of the plan windows (scheduled and recurring bookings): a header bar of buttons,
// the list over core's Planliste with the status pictures in column 0, the legend below it,
// the popup menu, Del / Enter / double click, column clicks that sort, the column widths in a
// section of the settings file, and the commands both share. A window adds its rows, its sort
// order, "Aus&führen" and "Dr&ucken".

#include <QAbstractTableModel>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bookings/planliste.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QAbstractItemModel;
class QAction;
class QEvent;
class QFontMetrics;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace tessavo {
class IniDatei;
}

namespace tessavo::ui {

// The editor's sequences for plans (scheduled bookings: mode 3, recurring bookings: mode 4).
// "Neue &Terminb." / "Neue &rgm. B.": a fresh plan dated `letztesDatum` when
// Einstellungen::buchungsdatum is set and it is not 0 (else today), stored with the next number
// of its collection; repeats like "Neue Buchung". `letztesDatum` becomes the date last entered;
// `gespeichert` is told each new plan's number as soon as it is stored. True when the book changed.
bool PlanNeu(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung, double& letztesDatum,
             const std::function<void(std::int32_t)>& gespeichert = {});
// "&Kopieren": the editor once with a copy of the plan under a new number (a recurring booking
// with a new key and "-2" appended to its name). The new number, or 0 when nothing was stored.
std::int32_t PlanKopieren(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung,
                          const buchungstyp& quelle);
// "B&earbeiten": the plan with that number in `modus` (3, 4 or 5); OK copies it back. True
// when it changed.
bool PlanAendern(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung, std::int32_t nummer,
                 int modus);

// The pieces the due bookings' window shares with the plan windows.
// The list view over `modell`: whole rows, no grid, fixed row height, clickable sorting header.
QTableView* PlanTabelle(QWidget* eltern, QAbstractItemModel* modell);
// Column widths from `abschnitt` of `ini`; a column's default is the larger of `standard` and
// its caption (with room for the sort mark).
void PlanBreitenLesen(const IniDatei& ini, const char* abschnitt, QTableView* tabelle, const Planliste& liste,
                      const std::function<int(int spalte, const QFontMetrics& fm)>& standard);
// The widths of the visible columns into `abschnitt` of `ini` (hidden ones keep theirs).
void PlanBreitenSchreiben(IniDatei& ini, const char* abschnitt, const QTableView* tabelle, const Planliste& liste);
// A header button (object name, caption) appended to `leiste`.
QPushButton* PlanKnopf(QWidget* eltern, QHBoxLayout* leiste, const char* name, const char* text);
// A double click edits; the right mouse button shows `popup` once `knoepfe` has set its entries.
void PlanMaus(QWidget* fenster, QTableView* tabelle, QMenu* popup, const std::function<void()>& bearbeiten,
              const std::function<void()>& knoepfe);
// Del deletes, Enter edits; true when `ereignis` was one of them.
bool PlanTaste(QEvent* ereignis, const std::function<void()>& loeschen, const std::function<void()>& bearbeiten);

class PlanModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  PlanModell(const Planliste& liste, const Einstellungen& einstellungen, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Neu() {
    beginResetModel();
    endResetModel();
  }

 private:
  const Planliste& liste_;
  const Einstellungen& einst_;
  std::array<QPixmap, 4> bilder_;
};

// What tells the two plan windows apart in the shared commands.
struct PlanArt {
  BuchungsSammlung sammlung;  // also gives the editor's mode
  bool abgelaufenSperrt;      // an expired row blocks "Aus&führen"
  const char* neuText;        // caption of the "new" button
  const char* ausfuehrenText; // caption of the popup's "execute" entry
};

class PlanFenster : public Gastfenster {
  Q_OBJECT
 public:
  // `abschnitt`: the section of the settings file with the column widths.
  PlanFenster(const GastKontext& kontext, std::vector<PlanFeld> spalten, const char* abschnitt, const PlanArt& art,
              QWidget* parent = nullptr);
  // Writes the column widths.
  ~PlanFenster() override;

  void Aktualisieren() override { Neuaufbau(); }

  const Planliste& Liste() const { return liste_; }
  QTableView* Tabelle() const { return tabelle_; }

  // Commands.
  void EinfgBtnClick();
  void CopyBtnClick();
  void BearbeitenBtnClick();
  void LoeschBtnClick();
  virtual void BuchenBtnClick() = 0;
  virtual void DruckBtnClick() = 0;

 protected:
  // Core's rows of the window's collection.
  virtual std::vector<PlanZeile> Zeilen() const = 0;
  // Column widths: read once the sort order is in place (the subclass's constructor ends with it).
  void BreitenLesen();
  // Enables the buttons and popup entries from core's rules.
  void KnoepfeSetzen();
  PlanKnoepfe Knoepfe() const { return liste_.Knoepfe(art_.abgelaufenSperrt); }

  // Rows from the book; the plan with `nummer` selected when listed.
  void Neuaufbau(std::int32_t nummer = 0);
  // Shows core's rows; selects core's selection.
  void ListeZeigen();
  // The number of the selected plan, 0 for none.
  std::int32_t GewaehlteNummer() const;
  void Geaendert();
  void BuchungenGeaendert();

  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  Planliste liste_;

  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // A popup entry.
  QAction* PopupEintrag(const char* name, const char* text, const std::function<void()>& handeln);
  void BreitenSchreiben() const;
  void SpaltenAnpassen();

  const char* abschnitt_;
  PlanArt art_;
  double letztesDatum_ = 0;  // the date last entered for a new plan in this window
  bool bauen_ = false;
  QHBoxLayout* leiste_ = nullptr;
  QTableView* tabelle_ = nullptr;
  PlanModell* modell_ = nullptr;
  QMenu* popup_ = nullptr;
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QPushButton* buchenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* copyPopUp_ = nullptr;
  QAction* bearbeitenPopUp_ = nullptr;
  QAction* loeschPopUp_ = nullptr;
  QAction* buchenPopUp_ = nullptr;
};

}  // namespace tessavo::ui
