/*
 * Provides two dialogs for reorganising one category. TrubrikAuswahlDlg lists possible targets
 * from RubrikZielAuswahl, lets core judge each node, and asks for confirmation before it accepts;
 * it is made by the caller and rebuilt on every Waehlen call. TrubrikOrganisationDlg lists the
 * category's bookings, filtered by an account node and a period. It moves either the marked
 * bookings or the whole category to a target picked in the selection dialog. Every list change
 * passes through ListeAufbauen, and the bauen_ flag keeps tree and selection signals from
 * re-entering while widgets are filled. View settings and column widths are saved whenever the
 * dialog closes.
 */
#include "ui/masterdata/f_rubrikorganisation.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/konten.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/bookings/planbilder.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/listentabelle.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Settings section under which the table's column widths are read at start and written back in
// done().
constexpr const char* kAbschnitt = "Organisieren";
constexpr const char* kDatumProbe = " 99.99.9999   ";

}  // namespace

// --- "Zielrubrik auswählen"

TrubrikAuswahlDlg::TrubrikAuswahlDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("rubrikAuswahlDlg"));
  setWindowTitle(QStringLiteral("Zielrubrik auswählen"));
  baum_ = new QTreeWidget(this);
  baum_->setObjectName(QStringLiteral("AuswahlTreeView"));
  baum_->setHeaderHidden(true);
  alterPfadLabel_ = new QLabel(this);
  alterPfadLabel_->setObjectName(QStringLiteral("alterPfadLabel"));
  alterPfadLabel_->setTextFormat(Qt::PlainText);
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName(QStringLiteral("hinweisLabel"));
  hinweisLabel_->setTextFormat(Qt::PlainText);
  hinweisLabel_->setWordWrap(true);

  auto* aussen = new QVBoxLayout(this);
  aussen->addWidget(Beschriftung("&Zielrubrik auswählen", baum_, this));
  aussen->addWidget(baum_, 1);
  aussen->addWidget(alterPfadLabel_);
  aussen->addWidget(hinweisLabel_);
  QHBoxLayout* knoepfe = OkAbbrechenZeile(this, &TrubrikAuswahlDlg::OkBtnClick);
  aussen->addLayout(knoepfe);
  // Depends on OkAbbrechenZeile naming its OK button "OKBtn". KnotenGewaehlt and the double-click
  // handler use okBtn_ directly.
  okBtn_ = findChild<QPushButton*>(QStringLiteral("OKBtn"));
  resize(420, 460);

  connect(baum_, &QTreeWidget::currentItemChanged, this, [this] { KnotenGewaehlt(); });
  // A double click acts as OK, but only on a node that core allowed.
  connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (okBtn_->isEnabled()) OkBtnClick();
  });
}

// Each call replaces the previous RubrikZielAuswahl and rebuilds the tree from it. Only levels 0
// and 1 are kept as parents, so level-2 nodes are always leaves. Example: nodes at levels 0, 1, 2,
// 2 give two leaves under the level-1 node.
std::optional<std::int32_t> TrubrikAuswahlDlg::Waehlen(const Buch& buch, std::int32_t rubrik, Verschiebeart modus) {
  auswahl_ = std::make_unique<RubrikZielAuswahl>(buch, rubrik, modus);
  baum_->clear();
  std::array<QTreeWidgetItem*, 2> eltern{};
  for (const ZielKnoten& k : auswahl_->Knoten()) {
    auto* item = k.ebene == 0 ? new QTreeWidgetItem(baum_) : new QTreeWidgetItem(eltern[std::size_t(k.ebene - 1)]);
    item->setText(0, Q(k.text));
    item->setData(0, Qt::UserRole, k.id);
    if (k.ebene < 2) eltern[std::size_t(k.ebene)] = item;
  }
  baum_->expandAll();
  alterPfadLabel_->setText(Q(auswahl_->AlterPfad()));
  // Starts on the first top-level node. With an empty list the current item is null, Gewaehlt
  // returns 0 and OK stays disabled.
  baum_->setCurrentItem(baum_->topLevelItem(0));
  KnotenGewaehlt();
  baum_->setFocus();
  // Blocks until the dialog is closed. Accepting returns the id of the current node; cancelling
  // returns nullopt.
  const bool ok = exec() == QDialog::Accepted;
  return ok ? std::optional<std::int32_t>(Gewaehlt()) : std::nullopt;
}

std::int32_t TrubrikAuswahlDlg::Gewaehlt() const {
  const QTreeWidgetItem* item = baum_->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void TrubrikAuswahlDlg::KnotenGewaehlt() {
  // The constructor's currentItemChanged connection can fire before the first Waehlen, when no
  // auswahl_ exists yet.
  if (!auswahl_) return;
  const ZielWahl w = auswahl_->Waehle(Gewaehlt());
  okBtn_->setEnabled(w.ok && baum_->currentItem());
  hinweisLabel_->setText(Q(w.hinweis));
}

void TrubrikAuswahlDlg::OkBtnClick() {
  // The enabled state is checked again because the double-click handler also calls this slot.
  // Answering no leaves the dialog open on the same node.
  if (!auswahl_ || !okBtn_->isEnabled()) return;
  const std::int32_t ziel = Gewaehlt();
  const Meldung frage{MeldungsArt::Eigene, auswahl_->Frage(ziel), kKnopfJa | kKnopfNein, auswahl_->FrageTitel(), ""};
  if (GedrueckterKnopf(Melden(frage, this)) == kKnopfJa) accept();
}

// --- "Kontenplan organisieren"

TrubrikOrganisationDlg::TrubrikOrganisationDlg(Buch& buch, const Einstellungen& einstellungen, std::int32_t rubrik,
                                               TrubrikAuswahlDlg& ziel, QWidget* parent)
    : QDialog(parent), buch_(buch), rubrik_(rubrik), ziel_(ziel), liste_(buch) {
  setObjectName(QStringLiteral("rubrikOrganisationDlg"));
  setWindowTitle(QStringLiteral("Kontenplan organisieren"));

  // The list of the category within an account node and a period; the category stays fixed.
  liste_.AnsichtLesen(kOrganisationEinstellung);
  // The category is fixed before the trees are built, so the account and period trees belong to
  // it. The periods are based on the book clock's current date and the quarters setting.
  liste_.WaehleRubrik(rubrik_);
  liste_.BaeumeAufbauen(buch_.uhr.Heute(), einstellungen.quartale);

  auto* kopf = new QGridLayout;
  auto* nameLabel = new QLabel(Q(KontoName(buch_, rubrik_)), this);
  nameLabel->setObjectName(QStringLiteral("RubriknameLabel"));
  QFont fett = nameLabel->font();
  fett.setBold(true);
  nameLabel->setFont(fett);
  // Shows the category's full path, which RubrikBtnClick refreshes after the category has moved.
  alterPfadLabel_ = new QLabel(Q(KontoVollerPfad(buch_, rubrik_, KontoArt(buch_, rubrik_))), this);
  alterPfadLabel_->setObjectName(QStringLiteral("alterPfadLabel"));
  for (QLabel* l : {nameLabel, alterPfadLabel_}) l->setTextFormat(Qt::PlainText);
  kopf->addWidget(new QLabel(QStringLiteral("Ausgewählte Rubrik:"), this), 0, 0);
  kopf->addWidget(nameLabel, 0, 1);
  kopf->addWidget(alterPfadLabel_, 1, 1);
  auto* erklaerung = new QLabel(QStringLiteral("Mit diesem Dialog können Sie Buchungen von einer Rubrik auf eine andere "
                                               "Rubrik oder die gesamte Rubrik im Kontenplan verschieben."),
                                this);
  erklaerung->setWordWrap(true);
  kopf->addWidget(erklaerung, 2, 0, 1, 2);
  kopf->setColumnStretch(1, 1);

  kontoBaum_ = new QTreeWidget(this);
  kontoBaum_->setObjectName(QStringLiteral("KontoTreeView"));
  monatBaum_ = new QTreeWidget(this);
  monatBaum_->setObjectName(QStringLiteral("MonatTreeView"));
  auto* links = new QWidget(this);
  auto* linksLayout = new QVBoxLayout(links);
  linksLayout->setContentsMargins(0, 0, 0, 0);
  for (auto [text, baum] : {std::pair{"K&onten", kontoBaum_}, std::pair{"&Zeitraum", monatBaum_}}) {
    baum->setHeaderHidden(true);
    linksLayout->addWidget(Beschriftung(text, baum, links));
    linksLayout->addWidget(baum, 1);
  }

  // The model reads its rows from liste_. ListeAufbauen calls Neu() after each rebuild, so the
  // table follows the list.
  modell_ = new JournalModell(liste_, buch_, einstellungen, this);
  tabelle_ = ListenTabelle(this, modell_);
  tabelle_->setObjectName(QStringLiteral("BuchgListView"));
  tabelle_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tabelle_->setTextElideMode(Qt::ElideRight);
  tabelle_->setContextMenuPolicy(Qt::CustomContextMenu);
  tabelle_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tabelle_->installEventFilter(this);
  // Columns that the saved view marks as hidden stay hidden. The widths come from the section
  // named by kAbschnitt.
  for (int s = 0; s < kJournalSpalten; ++s) tabelle_->setColumnHidden(s, !liste_.SpalteSichtbar(s));
  JournalBreitenLesen(tabelle_, kAbschnitt, kDatumProbe);

  auto* rechts = new QWidget(this);
  auto* rechtsLayout = new QVBoxLayout(rechts);
  rechtsLayout->setContentsMargins(0, 0, 0, 0);
  rechtsLayout->addWidget(tabelle_, 1);
  auto* fuss = new QHBoxLayout;
  fuss->addWidget(new BildLegende({{BuchungsartBild(0), "Einnahme"}, {BuchungsartBild(1), "Ausgabe"}}, rechts));
  fuss->addWidget(new QLabel(QStringLiteral("Markieren mehrerer Einträge mit der Strg-Taste möglich. "), rechts));
  fuss->addStretch();
  hinweisLabel_ = new QLabel(rechts);
  hinweisLabel_->setObjectName(QStringLiteral("HinweisLabel"));
  fuss->addWidget(hinweisLabel_);
  rechtsLayout->addLayout(fuss);

  auto* teiler = new QSplitter(this);
  teiler->addWidget(links);
  teiler->addWidget(rechts);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({200, 700});

  auto* knoepfe = new QHBoxLayout;
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    knoepfe->addWidget(b);
    return b;
  };
  buchungBtn_ = knopf("BuchungBtn", "Buchung &verschieben");
  rubrikBtn_ = knopf("rubrikBtn", "&Rubrik verschieben");
  QPushButton* alleBtn = knopf("alleMarkierenBtn", "&Alle markieren");
  knoepfe->addStretch();
  QPushButton* abbruchBtn = knopf("AbbruchBtn", "&Beenden");

  auto* aussen = new QVBoxLayout(this);
  aussen->addLayout(kopf);
  aussen->addWidget(teiler, 1);
  aussen->addLayout(knoepfe);
  resize(1000, 600);

  popup_ = new QMenu(this);
  // Shares BuchungBtnClick with the button. KnoepfeSetzen enables both from the same selection
  // count.
  verschieben1_ = popup_->addAction(QStringLiteral("&Verschieben"), this, &TrubrikOrganisationDlg::BuchungBtnClick);
  popup_->addAction(QStringLiteral("&Alle markieren"), this, &TrubrikOrganisationDlg::AlleMarkieren);

  connect(buchungBtn_, &QPushButton::clicked, this, &TrubrikOrganisationDlg::BuchungBtnClick);
  connect(rubrikBtn_, &QPushButton::clicked, this, &TrubrikOrganisationDlg::RubrikBtnClick);
  connect(alleBtn, &QPushButton::clicked, this, &TrubrikOrganisationDlg::AlleMarkieren);
  // Closing with Beenden rejects, yet the view settings and widths are still saved in done().
  connect(abbruchBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(tabelle_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) BuchungBtnClick();
  });
  connect(tabelle_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(tabelle_->viewport()->mapToGlobal(p)); });
  // While bauen_ is set, ListeAufbauen is refilling the table and calls KnoepfeSetzen itself once
  // it has finished.
  connect(tabelle_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!bauen_) KnoepfeSetzen();
  });
  connect(tabelle_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
    ListeAufbauen([&] { liste_.SpalteGeklickt(spalte); });
  });
  // Null items, as seen while the tree is cleared, are ignored. Choosing an account node refilters
  // the list.
  connect(kontoBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (bauen_ || !item) return;
    ListeAufbauen([&] { liste_.WaehleKonto(item->data(0, Qt::UserRole).toInt()); });
  });
  connect(monatBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (bauen_ || !item) return;
    // A period with sub-periods opens when chosen, so its months become visible.
    if (item->childCount() > 0) item->setExpanded(true);
    ListeAufbauen([&] { liste_.WaehleZeitraumIndex(item->data(0, Qt::UserRole).toInt()); });
  });

  // bauen_ stops the tree handlers from rebuilding the list during the initial fill. A negative
  // index falls back to the first node, so -1 becomes 0.
  bauen_ = true;
  BaumFuellen(kontoBaum_, liste_.Konten(), BaumOffen::Wurzeln,
              {std::max(0, KnotenIndex(liste_.Konten(), liste_.KontoWahl())), true, true});
  BaumFuellen(monatBaum_, liste_.Zeitraeume(), BaumOffen::Wurzeln, {std::max(0, liste_.ZeitraumIndex()), true, true});
  bauen_ = false;
  // The list is built after both trees, because it depends on their current account and period.
  ListeAufbauen([this] { liste_.Aufbauen(); });
  tabelle_->setFocus();
}

TrubrikOrganisationDlg::~TrubrikOrganisationDlg() = default;

// Accept, reject and Escape all pass through here, so every way of closing saves the view. The
// flag tells the caller whether the saved view changed.
void TrubrikOrganisationDlg::done(int ergebnis) {
  ansichtGeaendert_ = liste_.AnsichtSchreiben(kOrganisationEinstellung);
  JournalBreitenSchreiben(tabelle_, liste_, kAbschnitt);
  QDialog::done(ergebnis);
}

// Runs one list change and then restores a selection. It refills the model, reapplies the sort
// indicator and updates buttons.
void TrubrikOrganisationDlg::ListeAufbauen(const std::function<void()>& schritt) {
  const int vorher = liste_.Auswahl();
  hinweisLabel_->setText(QStringLiteral("Berechnung läuft..."));
  // Repaints at once, because schritt runs without returning to the event loop.
  hinweisLabel_->repaint();
  // A wait cursor is shown only for books with more than 20000 bookings.
  const bool gross = buch_.buchungen.Count() > 20000;
  if (gross) QApplication::setOverrideCursor(Qt::WaitCursor);
  schritt();
  if (gross) QApplication::restoreOverrideCursor();
  // The row at the same index again, the first when the list got shorter.
  liste_.Waehle(liste_.Anzahl() == 0 ? -1 : vorher >= 0 && vorher < liste_.Anzahl() ? vorher : 0);

  // Set while the model resets and the row is reselected, so the selectionChanged handler skips
  // KnoepfeSetzen until the call at the end.
  bauen_ = true;
  modell_->Neu();
  tabelle_->horizontalHeader()->setSortIndicator(
      liste_.SortSpalte(), liste_.SortRichtung() == kAufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
  if (liste_.Auswahl() >= 0) {
    const QModelIndex i = modell_->index(liste_.Auswahl(), 0);
    tabelle_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tabelle_->scrollTo(i);
  }
  bauen_ = false;
  KnoepfeSetzen();
}

void TrubrikOrganisationDlg::KnoepfeSetzen() {
  // Counts whole marked rows. The category button depends only on OrganisierenMoeglich, not on
  // this count. Example label: "3 von 40 markiert".
  const int gewaehlt = int(tabelle_->selectionModel()->selectedRows().size());
  buchungBtn_->setEnabled(gewaehlt > 0);
  verschieben1_->setEnabled(gewaehlt > 0);
  rubrikBtn_->setEnabled(OrganisierenMoeglich(buch_, rubrik_));
  hinweisLabel_->setText(liste_.Anzahl() == 0 ? QStringLiteral("Keine Buchungen vorhanden")
                                              : QStringLiteral("%1 von %2 markiert").arg(gewaehlt).arg(liste_.Anzahl()));
}

std::vector<int> TrubrikOrganisationDlg::GewaehltePositionen() const {
  std::vector<int> positionen;
  // Turns table rows into the book positions of the bookings, which BuchungenVerschieben works on.
  for (const QModelIndex& i : tabelle_->selectionModel()->selectedRows()) positionen.push_back(liste_.Zeile(i.row()).position);
  return positionen;
}

void TrubrikOrganisationDlg::AlleMarkieren() {
  tabelle_->selectAll();
  KnoepfeSetzen();
}

void TrubrikOrganisationDlg::BuchungBtnClick() {
  const std::vector<int> positionen = GewaehltePositionen();
  // With no marked rows the target dialog is never opened, and a cancelled choice moves nothing.
  if (positionen.empty()) return;
  const std::optional<std::int32_t> ziel = ziel_.Waehlen(buch_, rubrik_, Verschiebeart::Buchungen);
  if (!ziel) return;
  BuchungenVerschieben(buch_, positionen, *ziel);
  // Verschoben() later tells the chart window that other views are stale. The list is rebuilt
  // because the moved bookings have left this category.
  verschoben_ = true;
  ListeAufbauen([this] { liste_.Aufbauen(); });
}

void TrubrikOrganisationDlg::RubrikBtnClick() {
  const std::optional<std::int32_t> ziel = ziel_.Waehlen(buch_, rubrik_, Verschiebeart::Rubrik);
  if (!ziel) return;
  // Moves the whole category, then refreshes the path label for its new place.
  RubrikVerschieben(buch_, rubrik_, *ziel);
  verschoben_ = true;
  alterPfadLabel_->setText(Q(KontoVollerPfad(buch_, rubrik_, KontoArt(buch_, rubrik_))));
  ListeAufbauen([this] { liste_.Aufbauen(); });
}

bool TrubrikOrganisationDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == tabelle_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    // Return or Enter on the table moves the marked bookings when the button is enabled. All other
    // keys pass on to the base class.
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && buchungBtn_->isEnabled()) {
      BuchungBtnClick();
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

}  // namespace tessavo::ui
