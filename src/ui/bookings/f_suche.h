#pragma once
// The search window (TSuchDlg, "Buchungsliste /Buchung suchen"): the filter list headed by the
// search entry "[Buchungen suchen]", and below it the journal's booking list, commands and
// widths (BuchungslistenFenster) over the selected entry's query. The filters are kept here
// as the search window keeps them: new, changed through the filter editor, deleted; the search
// entry lives only in this window and is made afresh whenever the filter list is rebuilt.

#include <cstdint>

#include "core/bookings/filter.h"
#include "ui/bookings/f_buchungliste.h"

class QTreeWidget;

namespace tessavo::ui {

class TSuchDlg : public BuchungslistenFenster {
  Q_OBJECT
 public:
  explicit TSuchDlg(const GastKontext& kontext, QWidget* parent = nullptr);
  // Keeps the sort order for the rest of the program run.
  ~TSuchDlg() override;

  // Gastfenster: the filter list afresh with the search entry selected, then its rows.
  void Aktualisieren() override;

  void DruckBtnClick() override;
  // The filter commands.
  void FilterEinfgBtnClick();
  void FilterBearbeitenBtnClick();
  void FilterLoeschBtnClick();

  QTreeWidget* FilterListe() const { return filterListe_; }
  // The selected entry: the search entry or a copy of the stored filter.
  buchungstyp GewaehlterFilter() const;

 private:
  // Fills the filter list and selects the entry with that number (no selection events).
  void FilterListeFuellen(std::int32_t waehlen);
  // Selects the entry with that number and lists its bookings.
  void FilterWaehlen(std::int32_t nummer);
  void BuchungenSuchen();
  // After a filter was added, changed or deleted: the filter window and the booking sheets
  // are out of date, the book is changed.
  void FilterGeaendert();
  void FilterKnoepfeSetzen();

  buchungstyp sucheintrag_;
  QTreeWidget* filterListe_ = nullptr;
  QPushButton* filterEinfgBtn_ = nullptr;
  QPushButton* filterBearbeitenBtn_ = nullptr;
  QPushButton* filterLoeschBtn_ = nullptr;
  QAction* filterBearbeiten1_ = nullptr;
  QAction* filterNeu1_ = nullptr;
  QAction* filterLoeschen1_ = nullptr;
};

// Registers the search window as the hosted window of Ansicht::Suchen.
void SucheRegistrieren();

}  // namespace tessavo::ui
