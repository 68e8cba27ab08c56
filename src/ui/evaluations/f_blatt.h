#pragma once
// The four booking sheets: "Buchungsübersicht" (TBuchgUebersichtDlg), "Kontenblatt"
// (TKtoBlattDlg), "Rubrikenblatt" (TRubrikBlattDlg), "Kostenstellenblatt" (TKStelleBlattDlg).
// One window over core's blatt: the controls are filled from what the sheet offers, their
// state is a BlattAuswahl, and BlattBerechnen gives the rows, the columns and the footer.
// The four differ only by their BlattArt.

#include <QAbstractTableModel>
#include <array>
#include <cstdint>

#include "core/evaluations/blatt.h"
#include "core/model/perioden.h"
#include "core/persistence/einstellungen.h"
#include "ui/shell/gastfenster.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

// The rows of the last computation; column c shows text ergebnis.spalten[c].
class BlattModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  BlattModell(const Buch& buch, const Einstellungen& einstellungen, BlattArt art, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Setzen(BlattErgebnis ergebnis);
  const BlattErgebnis& Ergebnis() const { return ergebnis_; }
  int Art(int i) const { return ergebnis_.zeilen.Art(std::size_t(i)); }
  std::int32_t Nummer(int i) const { return ergebnis_.zeilen.Nummer(std::size_t(i)); }
  int Text(int spalte) const { return ergebnis_.spalten[std::size_t(spalte)]; }
  // The first row that opens this booking, -1 when none.
  int ZeileVon(std::int32_t nummer) const;

 private:
  const Buch& buch_;
  const Einstellungen& einst_;
  BlattArt art_;
  BlattErgebnis ergebnis_;
};

class TBlattDlg : public Gastfenster {
  Q_OBJECT
 public:
  TBlattDlg(BlattArt art, const GastKontext& kontext, QWidget* parent = nullptr);
  // Writes the column widths into the sheet's section of the settings file.
  ~TBlattDlg() override;

  // Gastfenster: the view settings into the book, the lists anew, recomputed.
  void Aktualisieren() override;
  void AnsichtSpeichern() override;

  BlattArt Art() const { return art_; }
  const BlattAuswahl& Auswahl() const { return auswahl_; }
  BlattModell* Modell() const { return modell_; }
  QTableView* Tabelle() const { return tabelle_; }

  // Double click / Enter: the row's booking in the editor.
  void ZeileOeffnen(int zeile);
  void DruckBtnClick();

  // The overview's "S&peziell" mode: the sheet of a filter of FilterListBox, headed by the
  // search entry "[Buchungen suchen]".
  bool Speziell() const;
  void FilterBearbeitenBtnClick();
  void NeuerFilterBtnClick();
  void FilterLoeschBtnClick();
  const buchungstyp& Sucheintrag() const { return sucheintrag_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QWidget* AuswahlSeiteBauen();
  QWidget* FilterSeiteBauen();
  // The search entry, then the stored filters; the filter at `position` of Filter is selected,
  // -1 the search entry.
  void FilterListeFuellen(int position);
  int FilterPosition() const;  // of the selected entry, -1 the search entry
  buchungstyp GewaehlterFilter() const;
  void FilterGewaehlt(int position);
  // A filter was added, changed or deleted: the filter and search windows are stale, the book changed.
  void FilterGeaendert();
  QWidget* OptionenBauen();
  QWidget* FussBauen();
  void ListenFuellen();
  void SteuerungZeigen();
  void FreigabenSetzen();
  void AusSteuerung();
  void FreiesDatumLesen(QLineEdit* feld, double& datum);
  void Berechnen();
  void FussZeigen();
  void SpaltenSetzen();
  void BetragsspaltenWeiten();
  void AuswahlZeigen(int zeile);
  void KopfGeklickt(int spalte);
  void Geaendert();
  void BreitenLesen();
  void BreitenSchreiben() const;

  BlattArt art_;
  const BlattInfo& info_;
  GastKontext kontext_;
  Einstellungen eigene_;
  Buch& buch_;
  Einstellungen& einst_;
  BlattAuswahl auswahl_;
  PeriodenListe perioden_;
  bool gelesen_ = false;  // the stored view was applied once
  bool bauen_ = false;    // controls being set by the window itself: no recomputation
  bool rechnet_ = false;
  std::array<int, 11> breiten_{};  // per text
  bool breitenGelesen_ = false;

  QTabWidget* modus_ = nullptr;  // overview: "All&gemein" / "S&peziell"
  QListWidget* filterListe_ = nullptr;
  QPushButton* filterBearbeitenBtn_ = nullptr;
  QPushButton* neuerFilterBtn_ = nullptr;
  QPushButton* filterLoeschBtn_ = nullptr;
  buchungstyp sucheintrag_;
  QTreeWidget* kontenBaum_ = nullptr;
  QTreeWidget* rubrikenBaum_ = nullptr;  // categories, or the cost centres
  QTreeWidget* zeitraumBaum_ = nullptr;
  QCheckBox* freierZeitraum_ = nullptr;
  QLineEdit* von_ = nullptr;
  QLineEdit* bis_ = nullptr;
  QCheckBox* abAbgleich_ = nullptr;
  QLabel* abgleichLabel_ = nullptr;
  QButtonGroup* gruppierung_ = nullptr;
  QComboBox* sortierung_ = nullptr;
  QCheckBox* zwischensummen_ = nullptr;
  QCheckBox* unterrubriken_ = nullptr;
  QCheckBox* storniert_ = nullptr;
  QCheckBox* real_ = nullptr;
  QCheckBox* direkteSteuer_ = nullptr;
  QCheckBox* brutto_ = nullptr;
  QLabel* waehrung_ = nullptr;
  QLabel* zeitraumLabel_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QTableView* tabelle_ = nullptr;
  BlattModell* modell_ = nullptr;
  QLabel* laeuft_ = nullptr;  // "Berechnung läuft..." over the list
  QGridLayout* fuss_ = nullptr;
};

class TBuchgUebersichtDlg : public TBlattDlg {
  Q_OBJECT
 public:
  explicit TBuchgUebersichtDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TBlattDlg(BlattArt::Uebersicht, kontext, parent) {}
};

class TKtoBlattDlg : public TBlattDlg {
  Q_OBJECT
 public:
  explicit TKtoBlattDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TBlattDlg(BlattArt::Konto, kontext, parent) {}
};

class TRubrikBlattDlg : public TBlattDlg {
  Q_OBJECT
 public:
  explicit TRubrikBlattDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TBlattDlg(BlattArt::Rubrik, kontext, parent) {}
};

class TKStelleBlattDlg : public TBlattDlg {
  Q_OBJECT
 public:
  explicit TKStelleBlattDlg(const GastKontext& kontext, QWidget* parent = nullptr)
      : TBlattDlg(BlattArt::KStelle, kontext, parent) {}
};

// Registers the four sheets as the hosted windows of their Ansicht.
void BlattRegistrieren();

}  // namespace tessavo::ui
