/*
 * Shows a filter list above a booking journal whose list, button bar and hint label come from
 * BuchungslistenFenster. Choosing an entry runs BuchungenSuchen, which resolves the selection
 * through GewaehlterFilter into the window's own search entry or a stored filter and sets that
 * filter's query on the list. Each filter command works through a core helper, rebuilds the list
 * with FilterListeFuellen, selects the affected entry, and marks the dependent views stale. The
 * bauen_ flag keeps searches from running while the list is rebuilt. File-level variables carry
 * the sort order from one search window to the next.
 */
#include "ui/bookings/f_suche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/model/neu.h"
#include "printing/journaldruck.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/bookings/planbilder.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// The sort order lives for the program run: booking number, descending, at the start.
int gSortSpalte = kSpalteNummer;
int gSortRichtung = kAbsteigend;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TSuchDlg::TSuchDlg(const GastKontext& kontext, QWidget* parent)
    : BuchungslistenFenster(kontext, "Suche", " 99.99.99999 ", parent), sucheintrag_(Sucheintrag(*kontext.buch)) {
  setObjectName("TSuchDlg");
  // The list starts in the order that the last closed search window left behind.
  liste_.Sortieren(gSortSpalte, gSortRichtung);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* teiler = new QSplitter(Qt::Vertical, this);
  teiler->setChildrenCollapsible(false);

  // Top: the filter list with its commands.
  auto* oben = new QWidget(teiler);
  auto* obenLayout = new QVBoxLayout(oben);
  obenLayout->setContentsMargins(4, 4, 4, 0);
  obenLayout->setSpacing(2);
  auto* beschriftung = new QLabel(QStringLiteral("&Filter"), oben);
  obenLayout->addWidget(beschriftung);
  auto* zeile = new QHBoxLayout;
  filterListe_ = new QTreeWidget(oben);
  filterListe_->setObjectName("FilterTreeView");
  filterListe_->setHeaderHidden(true);
  filterListe_->setRootIsDecorated(false);
  filterListe_->setSelectionMode(QAbstractItemView::SingleSelection);
  filterListe_->setContextMenuPolicy(Qt::CustomContextMenu);
  beschriftung->setBuddy(filterListe_);
  zeile->addWidget(filterListe_, 1);
  auto* knoepfe = new QVBoxLayout;
  // Buttons are stacked in creation order; autoDefault is off so Enter in the window does not
  // press a filter command.
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), oben);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
    return b;
  };
  filterEinfgBtn_ = knopf("FilterEinfgBtn", "N&euer Filter");
  filterBearbeitenBtn_ = knopf("FilterBearbeitenBtn", "Filter bea&rbeiten");
  filterLoeschBtn_ = knopf("FilterLoeschBtn", "L&öschen");
  knoepfe->addStretch(1);
  zeile->addLayout(knoepfe);
  obenLayout->addLayout(zeile, 1);

  // Below: the journal's commands and list; the footer holds the status and the legend.
  auto* unten = new QWidget(teiler);
  auto* untenLayout = new QVBoxLayout(unten);
  untenLayout->setContentsMargins(0, 0, 0, 0);
  untenLayout->setSpacing(4);
  // The inherited button bar gets a trailing stretch so its buttons stay at the left.
  knopfLeiste_->addStretch(1);
  untenLayout->addLayout(knopfLeiste_);
  untenLayout->addWidget(tabelle_, 1);
  auto* fuss = new QHBoxLayout;
  fuss->setContentsMargins(4, 0, 4, 2);
  fuss->addWidget(hinweisLabel_);
  fuss->addStretch(1);
  fuss->addWidget(new ArtLegende(unten));
  untenLayout->addLayout(fuss);

  // Only the journal pane grows with the window; the filter pane starts at 140 pixels high.
  teiler->setStretchFactor(0, 0);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({140, 600});
  layout->addWidget(teiler, 1);

  auto* popup = new QMenu(this);
  filterBearbeiten1_ = popup->addAction(QStringLiteral("Bearbeiten"), this, &TSuchDlg::FilterBearbeitenBtnClick);
  filterNeu1_ = popup->addAction(QStringLiteral("Neu"), this, &TSuchDlg::FilterEinfgBtnClick);
  filterLoeschen1_ = popup->addAction(QStringLiteral("Löschen"), this, &TSuchDlg::FilterLoeschBtnClick);
  // The enabled states are refreshed before the menu opens, so its actions match the entry under
  // the cursor.
  connect(filterListe_, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& punkt) {
    FilterKnoepfeSetzen();
    popup->popup(filterListe_->viewport()->mapToGlobal(punkt));
  });
  connect(filterEinfgBtn_, &QPushButton::clicked, this, &TSuchDlg::FilterEinfgBtnClick);
  connect(filterBearbeitenBtn_, &QPushButton::clicked, this, &TSuchDlg::FilterBearbeitenBtnClick);
  connect(filterLoeschBtn_, &QPushButton::clicked, this, &TSuchDlg::FilterLoeschBtnClick);
  connect(filterListe_, &QTreeWidget::itemDoubleClicked, this, [this] { FilterBearbeitenBtnClick(); });
  // While FilterListeFuellen rebuilds the list, clear() and setCurrentItem fire this signal;
  // bauen_ skips those calls, and the caller searches once afterwards.
  connect(filterListe_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (bauen_ || !item) return;
    FilterKnoepfeSetzen();
    BuchungenSuchen();
  });
  FilterKnoepfeSetzen();
}

TSuchDlg::~TSuchDlg() {
  // The static variables hand the sort order to the next search window opened during this run.
  gSortSpalte = liste_.SortSpalte();
  gSortRichtung = liste_.SortRichtung();
}

void TSuchDlg::Aktualisieren() {
  // The search entry is created afresh, so any unsaved edits to it are dropped on each refresh.
  sucheintrag_ = Sucheintrag(buch_);
  FilterListeFuellen(kSucheintragNummer);
  SpaltenAnpassen();
  BuchungenSuchen();
}

buchungstyp TSuchDlg::GewaehlterFilter() const {
  const QTreeWidgetItem* item = filterListe_->currentItem();
  // No selection, the search entry, or a stored filter whose number is no longer in buch_.filter
  // all fall back to sucheintrag_.
  const std::int32_t nummer = item ? item->data(0, Qt::UserRole).toInt() : kSucheintragNummer;
  const int position = nummer == kSucheintragNummer ? -1 : buch_.filter.IndexOf(nummer);
  return position >= 0 ? buch_.filter.Lesen(position) : sucheintrag_;
}

void TSuchDlg::FilterListeFuellen(std::int32_t waehlen) {
  bauen_ = true;
  filterListe_->clear();
  auto eintrag = [&](std::int32_t nummer, const std::string& name) {
    auto* item = new QTreeWidgetItem(filterListe_, {Q(name)});
    item->setData(0, Qt::UserRole, nummer);
    // The entry whose number matches waehlen becomes current as it is added.
    if (nummer == waehlen) filterListe_->setCurrentItem(item);
  };
  eintrag(kSucheintragNummer, kSucheintragName);
  for (const BuchungSicht f : buch_.filter) eintrag(f.nummer(), std::string(f.name()));
  // Without a match, for example after the matching filter was deleted, the first row is selected,
  // which is the search entry.
  if (!filterListe_->currentItem()) filterListe_->setCurrentItem(filterListe_->topLevelItem(0));
  bauen_ = false;
  // The buttons are updated here because the suppressed signal did not update them.
  FilterKnoepfeSetzen();
}

void TSuchDlg::FilterWaehlen(std::int32_t nummer) {
  FilterListeFuellen(nummer);
  BuchungenSuchen();
}

void TSuchDlg::BuchungenSuchen() {
  const buchungstyp filter = GewaehlterFilter();
  Fuellen([&] { liste_.SetzeFesteAbfrage(FilterAbfrage(buch_, filter)); });
}

void TSuchDlg::FilterKnoepfeSetzen() {
  const QTreeWidgetItem* item = filterListe_->currentItem();
  // Editing is allowed for any entry, including the search entry, but deleting only for stored
  // filters.
  const bool gespeichert = item && item->data(0, Qt::UserRole).toInt() != kSucheintragNummer;
  filterBearbeitenBtn_->setEnabled(item);
  filterBearbeiten1_->setEnabled(item);
  filterLoeschBtn_->setEnabled(gespeichert);
  filterLoeschen1_->setEnabled(gespeichert);
}

void TSuchDlg::FilterGeaendert() {
  // The other views are marked stale only when the host supplied a veraltet callback; Geaendert
  // runs either way.
  if (kontext_.veraltet)
    for (Ansicht a : {Ansicht::Filter, Ansicht::Buchungsuebersicht, Ansicht::Kontenblatt, Ansicht::Rubrikenblatt,
                      Ansicht::Kostenstellenblatt})
      kontext_.veraltet(a);
  Geaendert();
}

// --- filter commands

void TSuchDlg::FilterEinfgBtnClick() {
  // An empty result means nothing was created; otherwise the position indexes buch_.filter, and
  // the new filter is selected by its number.
  const std::optional<int> position = NeuenFilterAnlegen(this, buch_, FilterNamensfall::Suchfenster);
  if (!position) return;
  FilterWaehlen(buch_.filter[*position].nummer());
  FilterGeaendert();
}

// The search entry is edited with its name fixed and may be stored as a new filter; a stored
// filter is edited under the search window's name rule.
void TSuchDlg::FilterBearbeitenBtnClick() {
  const QTreeWidgetItem* item = filterListe_->currentItem();
  if (!item) return;
  const std::int32_t nummer = item->data(0, Qt::UserRole).toInt();
  const int position = nummer == kSucheintragNummer ? -1 : buch_.filter.IndexOf(nummer);
  // A stored filter that has disappeared from the book ends the command; the search entry is
  // passed on as position -1.
  if (nummer != kSucheintragNummer && position < 0) return;
  const FilterlistenAenderung a =
      FilterInListeBearbeiten(this, buch_, sucheintrag_, position, FilterNamensfall::Suchfenster);
  // A changed search entry reruns the search even when nothing was stored as a filter.
  if (a.sucheintrag) BuchungenSuchen();
  if (!a.gespeichert) return;
  FilterWaehlen(buch_.filter[*a.gespeichert].nummer());
  FilterGeaendert();
}

void TSuchDlg::FilterLoeschBtnClick() {
  // Repeats the button's state so the context menu and direct calls follow the same rule: the
  // search entry cannot be deleted.
  if (!filterLoeschBtn_->isEnabled()) return;
  const buchungstyp filter = GewaehlterFilter();
  // GewaehlterFilter returns a copy, so the position is looked up again by number.
  const int position = buch_.filter.IndexOf(filter.nummer);
  if (position < 0 || !FilterLoeschen(buch_, position, MeldungsFrageFuer(this))) return;
  // After a deletion, the search entry is selected.
  FilterWaehlen(kSucheintragNummer);
  FilterGeaendert();
}

// --- print

void TSuchDlg::DruckBtnClick() {
  druck::JournalDruck bericht =
      druck::JournalDruck::Gefiltert(buch_, liste_, GewaehlterFilter().name, einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, "Buchungsliste - gefiltert", druck::kSucheDruckPosition, buch_,
                      kontext_.geaendert);
}

void SucheRegistrieren() {
  GastfensterRegistrieren(Ansicht::Suchen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TSuchDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
