/*
 * Shows the book's stored filters as the children of one bold root item in a tree, with a button
 * column, a popup menu, keys and double click for new, edit, delete, move up, move down and print.
 * Every change rebuilds the whole tree through BaumFuellen with the position to select. The
 * fuellen_ flag keeps the currentItemChanged handler from recomputing the commands while the tree
 * is cleared and refilled. BefehleSetzen asks core's FilterKnoepfeBestimmen which commands fit the
 * selection and shows its hint text. After an edit FilterGeaendert marks the search and booking
 * overview windows stale and reports the book changed; a move marks only the search window.
 */
#include "ui/bookings/f_filter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/bookings/filter.h"
#include "core/bookings/reihenfolge.h"
#include "core/model/neu.h"
#include "printing/filterdruck.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Column indexes of the amount range; the header and every row right-align these two columns.
constexpr int kBetragVon = 2, kBetragBis = 3;

}  // namespace

TFilterDlg::TFilterDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent), kontext_(kontext), buch_(*kontext.buch) {
  setObjectName(QStringLiteral("FilterDlg"));
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);

  auto* links = new QVBoxLayout;
  baum_ = new QTreeWidget(this);
  baum_->setObjectName(QStringLiteral("FilterTreeView"));
  baum_->setColumnCount(kFilterSpalten);
  baum_->setExpandsOnDoubleClick(false);  // a double click edits (on the root: a new filter)
  // Items cannot be collapsed: BaumFuellen always expands the root, so every filter stays visible.
  baum_->setItemsExpandable(false);
  baum_->setUniformRowHeights(true);
  baum_->setAlternatingRowColors(true);
  // The popup menu opens at the click position mapped to screen coordinates by the handler below.
  baum_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* kopf = new QTreeWidgetItem;
  for (int s = 0; s < kFilterSpalten; ++s) kopf->setText(s, QString::fromUtf8(FilterUeberschrift(s)));
  kopf->setToolTip(0, QStringLiteral("Name von Konto/Rubrik"));
  kopf->setToolTip(1, QStringLiteral("Suchzeitraum"));
  for (int s : {kBetragVon, kBetragBis}) kopf->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
  baum_->setHeaderItem(kopf);
  baum_->header()->setStretchLastSection(true);
  // Delete, Return and Enter on the tree are handled in eventFilter.
  baum_->installEventFilter(this);
  links->addWidget(baum_, 1);
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName(QStringLiteral("HinweisLabel"));
  hinweisLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
  links->addWidget(hinweisLabel_);
  aussen->addLayout(links, 1);

  // The shared button column gives new, edit, delete, up and down; print sits below a stretch at
  // the bottom.
  const ListenKnoepfe spalte = ListenKnopfspalte("Filter", this);
  QVBoxLayout* knoepfe = spalte.spalte;
  einfgBtn_ = spalte.neu;
  bearbeitenBtn_ = spalte.bearbeiten;
  loeschBtn_ = spalte.loeschen;
  nachObenBtn_ = spalte.nachOben;
  nachUntenBtn_ = spalte.nachUnten;
  knoepfe->addStretch();
  druckBtn_ = NamensKnopf(knoepfe, "DruckBtn", "Dr&ucken", this);
  aussen->addLayout(knoepfe);

  popup_ = new QMenu(this);
  neu1_ = popup_->addAction(QStringLiteral("Neu"));
  neu1_->setObjectName(QStringLiteral("Neu1"));
  bearbeiten1_ = popup_->addAction(QStringLiteral("Bearbeiten"));
  bearbeiten1_->setObjectName(QStringLiteral("Bearbeiten1"));
  lschen1_ = popup_->addAction(QStringLiteral("Löschen"));
  lschen1_->setObjectName(QStringLiteral("Lschen1"));

  connect(einfgBtn_, &QPushButton::clicked, this, &TFilterDlg::EinfgBtnClick);
  connect(neu1_, &QAction::triggered, this, &TFilterDlg::EinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TFilterDlg::BearbeitenBtnClick);
  connect(bearbeiten1_, &QAction::triggered, this, &TFilterDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TFilterDlg::LoeschBtnClick);
  connect(lschen1_, &QAction::triggered, this, &TFilterDlg::LoeschBtnClick);
  connect(nachObenBtn_, &QToolButton::clicked, this, &TFilterDlg::NachObenBtnClick);
  connect(nachUntenBtn_, &QToolButton::clicked, this, &TFilterDlg::NachUntenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TFilterDlg::DruckBtnClick);
  // On the root item Auswahl is -1, so BearbeitenBtnClick turns the double click into a new
  // filter.
  connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { BearbeitenBtnClick(); });
  connect(baum_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(baum_->viewport()->mapToGlobal(p)); });
  // While BaumFuellen clears and refills the tree this signal fires for intermediate states;
  // BaumFuellen calls BefehleSetzen once at its end instead.
  connect(baum_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!fuellen_) BefehleSetzen();
  });

  BaumFuellen(-1);
}

// BaumFuellen adds the children in the book's order, so the child index is the position in
// buch_.filter: the third child gives 2. No current item or the root gives -1.
int TFilterDlg::Auswahl() const {
  const QTreeWidgetItem* item = baum_->currentItem();
  return item && item != wurzel_ ? wurzel_->indexOfChild(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void TFilterDlg::Aktualisieren() {
  // Another window may have added, renamed or moved filters: find the selection by its name.
  const QTreeWidgetItem* item = baum_->currentItem();
  const QString name = item && item != wurzel_ ? item->text(0) : QString();
  int auswahl = -1;
  // Column 0 holds the filter's name; the first filter with that name wins. With the root selected
  // the name is empty, the loop does not run and -1 selects the root again.
  for (int i = 0; i < buch_.filter.Count() && !name.isEmpty(); ++i)
    if (Q(std::string(buch_.filter[i].name())) == name) {
      auswahl = i;
      break;
    }
  BaumFuellen(auswahl);
}

void TFilterDlg::BaumFuellen(int auswahl) {
  fuellen_ = true;
  baum_->clear();
  // clear() deleted the old root, so a new one is made on each fill.
  wurzel_ = new QTreeWidgetItem(baum_, QStringList{QStringLiteral("Filter")});
  QFont fett = baum_->font();
  fett.setBold(true);
  wurzel_->setFont(0, fett);
  const int n = buch_.filter.Count();
  // The items are collected first and attached with a single addChildren call.
  QList<QTreeWidgetItem*> eintraege;
  eintraege.reserve(n);
  for (int i = 0; i < n; ++i) {
    const buchungstyp f = buch_.filter.Lesen(i);
    auto* item = new QTreeWidgetItem;
    for (int s = 0; s < kFilterSpalten; ++s) item->setText(s, Q(FilterSpaltenText(f, s)));
    for (int s : {kBetragVon, kBetragBis}) item->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    eintraege << item;
  }
  wurzel_->addChildren(eintraege);
  wurzel_->setExpanded(true);
  // A position of -1 or one past the end selects the root. After deleting the only filter
  // LoeschBtnClick passes min(0, -1) = -1, so the root is selected.
  QTreeWidgetItem* gewaehlt = auswahl >= 0 && auswahl < n ? wurzel_->child(auswahl) : wurzel_;
  baum_->setCurrentItem(gewaehlt);
  baum_->scrollToItem(gewaehlt);
  // The last column stretches; the others fit their contents plus 12 pixels, at least 180 for the
  // first and 60 for the rest: content of 150 gives max(162, 180) = 180.
  for (int s = 0; s < kFilterSpalten - 1; ++s) {
    baum_->resizeColumnToContents(s);
    baum_->setColumnWidth(s, std::max(baum_->columnWidth(s) + 12, s == 0 ? 180 : 60));
  }
  // Cleared before BefehleSetzen so the selection changes made by later calls update the commands
  // again.
  fuellen_ = false;
  BefehleSetzen();
}

void TFilterDlg::BefehleSetzen() {
  const FilterKnoepfe k = FilterKnoepfeBestimmen(buch_, Auswahl());
  einfgBtn_->setEnabled(k.neu);
  neu1_->setEnabled(k.neu);
  bearbeitenBtn_->setEnabled(k.bearbeiten);
  bearbeiten1_->setEnabled(k.bearbeiten);
  loeschBtn_->setEnabled(k.loeschen);
  lschen1_->setEnabled(k.loeschen);
  nachObenBtn_->setEnabled(k.nachOben);
  nachUntenBtn_->setEnabled(k.nachUnten);
  druckBtn_->setEnabled(k.drucken);
  hinweisLabel_->setText(Q(k.hinweis));
}

void TFilterDlg::FilterGeaendert() {
  // Both callbacks are optional in the context and are called only when set.
  if (kontext_.veraltet) {
    kontext_.veraltet(Ansicht::Suchen);
    kontext_.veraltet(Ansicht::Buchungsuebersicht);
  }
  if (kontext_.geaendert) kontext_.geaendert();
}

void TFilterDlg::EinfgBtnClick() {
  // Checked again here because Return or a double click on the root reaches this without the
  // enabled button.
  if (!FilterKnoepfeBestimmen(buch_, Auswahl()).neu) return;
  // Without a new record from core nothing happens and the tree stays as it is.
  auto neu = NeuerBuchungsDatensatz(buch_, BuchungsSammlung::Filter);
  if (!neu) return;
  buchungstyp f = neu->daten;
  if (FilterBearbeiten(this, buch_, f, FilterNamensfall::FilterFenster) == FilterErgebnis::Abbruch) return;
  // The tree is rebuilt with the new filter selected only when core returns its position.
  const auto position = FilterAnhaengen(buch_, std::move(f));
  if (!position) return;
  BaumFuellen(*position);
  FilterGeaendert();
}

void TFilterDlg::BearbeitenBtnClick() {
  const int i = Auswahl();
  if (i < 0) {
    EinfgBtnClick();
    return;
  }
  // The dialog works on a copy; the book gets it back at the same position only after Ok.
  buchungstyp f = buch_.filter.Lesen(i);
  if (FilterBearbeiten(this, buch_, f, FilterNamensfall::FilterFenster) == FilterErgebnis::Abbruch) return;
  buch_.filter.Setzen(i, f);
  BaumFuellen(i);
  FilterGeaendert();
}

void TFilterDlg::LoeschBtnClick() {
  const int i = Auswahl();
  // FilterLoeschen asks the user through this window. The selection stays at the same position or
  // moves to the new last one: deleting position 4 of 5 leaves 4 filters, min(4, 3) = 3.
  if (i < 0 || !FilterLoeschen(buch_, i, MeldungsFrageFuer(this))) return;
  BaumFuellen(std::min(i, buch_.filter.Count() - 1));
  FilterGeaendert();
}

void TFilterDlg::NachObenBtnClick() { Verschieben(-1); }
void TFilterDlg::NachUntenBtnClick() { Verschieben(+1); }

void TFilterDlg::Verschieben(int richtung) {
  const int i = Auswahl();
  // The returned target equals i when nothing moved, as at either end or with the root selected;
  // then the tree is left alone.
  const int ziel = EintragVerschieben(buch_.filter, i, richtung);
  if (ziel == i) return;
  BaumFuellen(ziel);
  // The search window lists the filters in this order. The order is kept in the book: a
  // move alone must not be lost on closing.
  if (kontext_.veraltet) kontext_.veraltet(Ansicht::Suchen);
  if (kontext_.geaendert) kontext_.geaendert();
}

void TFilterDlg::DruckBtnClick() {
  druck::FilterDruck bericht(buch_);
  DruckvorschauZeigen(this, bericht, "Filter", druck::kFilterDruckPosition, buch_, kontext_.geaendert);
}

// Delete is swallowed even when deleting is not allowed; Return and Enter edit, and on the root
// they create a new filter.
bool TFilterDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == baum_ && ereignis->type() == QEvent::KeyPress) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Delete) {
      if (loeschBtn_->isEnabled()) LoeschBtnClick();
      return true;
    }
    if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
      BearbeitenBtnClick();
      return true;
    }
  }
  return Gastfenster::eventFilter(objekt, ereignis);
}

void TFilterDlg::showEvent(QShowEvent* e) {
  Gastfenster::showEvent(e);
  // Focus on the tree so the keys handled in eventFilter work at once.
  baum_->setFocus();
}

void FilterRegistrieren() {
  // Each request from the shell gets a new window built from the given context.
  GastfensterRegistrieren(Ansicht::Filter, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TFilterDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
