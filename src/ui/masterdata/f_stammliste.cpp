/*
 * Hosts one flat master-data list as a page of the main window: a two-column tree whose bold root
 * row stands for the list itself and whose children are its entries, with a button column, a popup
 * menu, keys and double click all routed to the same command slots. Each command asks the
 * Stammliste in liste_ to act, then rebuilds the tree with ListeFuellen and refreshes the enabled
 * commands and hint with BefehleSetzen, in that order, because the refill restores the selection
 * the core keeps. Geaendert then reports stale views and the changed book through the host
 * context's callbacks.
 */
#include "ui/masterdata/f_stammliste.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/stammlistendruck.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/listentasten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// QString::fromUtf8 and fromStdString both read UTF-8, so literals and std::string fields of the
// list kind convert the same way.
QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// buch_ and liste_ both dereference kontext.buch, so the context must carry a book before the
// window is built.
TStammlisteDlg::TStammlisteDlg(const GastKontext& kontext, Stammart art, QWidget* parent)
    : Gastfenster(parent), kontext_(kontext), buch_(*kontext.buch), liste_(*kontext.buch, art) {
  const StammlistenArt& a = liste_.Art();
  setWindowTitle(Q(a.titel));
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);

  auto* links = new QVBoxLayout;
  baum_ = new QTreeWidget(this);
  baum_->setObjectName(QStringLiteral("TreeList1"));
  baum_->setColumnCount(2);
  baum_->setHeaderLabels({Q(a.spalte1), Q(a.spalte2)});
  baum_->setExpandsOnDoubleClick(false);  // a double click edits (on the root: a new entry)
  baum_->setUniformRowHeights(true);
  baum_->setAlternatingRowColors(true);
  baum_->setRootIsDecorated(false);
  baum_->setContextMenuPolicy(Qt::CustomContextMenu);
  baum_->header()->setStretchLastSection(true);
  // The filter lets ListenTaste see the tree's keys and focus changes before the tree handles
  // them.
  baum_->installEventFilter(this);
  links->addWidget(baum_, 1);
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName(QStringLiteral("HinweisLabel"));
  hinweisLabel_->setTextFormat(Qt::PlainText);
  hinweisLabel_->setWordWrap(true);
  links->addWidget(hinweisLabel_);
  aussen->addLayout(links, 1);

  // ListenKnopfspalte builds the button column; its layout is added to aussen below, after the
  // stretch and the optional print button.
  const ListenKnoepfe spalte = ListenKnopfspalte("Eintrag", this);
  QVBoxLayout* knoepfe = spalte.spalte;
  einfgBtn_ = spalte.neu;
  bearbeitenBtn_ = spalte.bearbeiten;
  loeschBtn_ = spalte.loeschen;
  nachObenBtn_ = spalte.nachOben;
  nachUntenBtn_ = spalte.nachUnten;
  knoepfe->addStretch();
  // Only list kinds with a.drucken get a print button; otherwise druckBtn_ stays nullptr, which
  // the connect below checks.
  if (a.drucken) druckBtn_ = NamensKnopf(knoepfe, "DruckBtn", "Dr&ucken", this);
  aussen->addLayout(knoepfe);

  popup_ = new QMenu(this);
  neu1_ = popup_->addAction(QStringLiteral("Neu"));
  neu1_->setObjectName(QStringLiteral("Neu1"));
  bearbeiten1_ = popup_->addAction(QStringLiteral("Bearbeiten"));
  bearbeiten1_->setObjectName(QStringLiteral("Bearbeiten1"));
  lschen1_ = popup_->addAction(QStringLiteral("Löschen"));
  lschen1_->setObjectName(QStringLiteral("Lschen1"));

  connect(einfgBtn_, &QPushButton::clicked, this, &TStammlisteDlg::EinfgBtnClick);
  connect(neu1_, &QAction::triggered, this, &TStammlisteDlg::EinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TStammlisteDlg::BearbeitenBtnClick);
  connect(bearbeiten1_, &QAction::triggered, this, &TStammlisteDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TStammlisteDlg::LoeschBtnClick);
  connect(lschen1_, &QAction::triggered, this, &TStammlisteDlg::LoeschBtnClick);
  connect(nachObenBtn_, &QToolButton::clicked, this, &TStammlisteDlg::NachObenBtnClick);
  connect(nachUntenBtn_, &QToolButton::clicked, this, &TStammlisteDlg::NachUntenBtnClick);
  if (druckBtn_) connect(druckBtn_, &QPushButton::clicked, this, &TStammlisteDlg::DruckBtnClick);
  // Core runs it only while its button is enabled ("&Neu" on the root).
  connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { BearbeitenBtnClick(); });
  connect(baum_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(baum_->viewport()->mapToGlobal(p)); });
  // Each row carries its list index in Qt::UserRole; a null item sends -1. The fuellen_ guard
  // matters because clear() and setCurrentItem in ListeFuellen fire this signal, and without it
  // the cleared tree would push -1 into the core and lose the selection before it is restored.
  connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (fuellen_) return;
    liste_.Waehlen(item ? item->data(0, Qt::UserRole).toInt() : -1);
    BefehleSetzen();
  });

  ListeFuellen();
  BefehleSetzen();
}

void TStammlisteDlg::Aktualisieren() {
  ListeFuellen();
  BefehleSetzen();
}

// Row 0 of liste_ is the root; rows 1 to Anzahl()-1 become its children. With Anzahl() 4 the tree
// has the root plus three children whose UserRole values are 1, 2 and 3.
void TStammlisteDlg::ListeFuellen() {
  fuellen_ = true;
  baum_->clear();
  auto* wurzel = new QTreeWidgetItem(baum_, {Q(liste_.Text(0, 0))});
  wurzel->setData(0, Qt::UserRole, 0);
  QFont fett = baum_->font();
  fett.setBold(true);
  wurzel->setFont(0, fett);
  for (int i = 1; i < liste_.Anzahl(); ++i) {
    auto* item = new QTreeWidgetItem(wurzel, {Q(liste_.Text(i, 0)), Q(liste_.Text(i, 1))});
    item->setData(0, Qt::UserRole, i);
  }
  wurzel->setExpanded(true);
  const int auswahl = liste_.Auswahl();
  if (auswahl >= 0) {
    // The root holds index 0, so the core's index i maps to child i-1: Auswahl() 2 selects
    // wurzel->child(1). A negative Auswahl() leaves no row current.
    QTreeWidgetItem* gewaehlt = auswahl == 0 ? wurzel : wurzel->child(auswahl - 1);
    baum_->setCurrentItem(gewaehlt);
    baum_->scrollToItem(gewaehlt);
  }
  baum_->resizeColumnToContents(0);
  // Content width plus 24 px, but at least 260: content of 180 gives 260, content of 300 gives
  // 324.
  baum_->setColumnWidth(0, std::max(baum_->columnWidth(0) + 24, 260));
  fuellen_ = false;
}

void TStammlisteDlg::BefehleSetzen() {
  // Each command is set on both its button and its popup action so the two never disagree.
  const StammlistenBefehle b = liste_.Befehle();
  einfgBtn_->setEnabled(b.neu);
  neu1_->setEnabled(b.neu);
  bearbeitenBtn_->setEnabled(b.bearbeiten);
  bearbeiten1_->setEnabled(b.bearbeiten);
  loeschBtn_->setEnabled(b.loeschen);
  lschen1_->setEnabled(b.loeschen);
  nachObenBtn_->setEnabled(b.nachOben);
  nachUntenBtn_->setEnabled(b.nachUnten);
  hinweisLabel_->setText(Q(b.hinweis));
  QFont f = hinweisLabel_->font();
  f.setBold(b.fett);
  hinweisLabel_->setFont(f);
}

// With eintraege true the core names the views that show these entries and each is marked stale;
// then the book is reported changed. Either callback may be empty and is then skipped.
void TStammlisteDlg::Geaendert(bool eintraege) {
  if (eintraege && kontext_.veraltet)
    for (Ansicht a : liste_.Veraltet()) kontext_.veraltet(a);
  if (kontext_.geaendert) kontext_.geaendert();
}

namespace {

bool DialogZeigen(QWidget* parent, const EintragMaske& maske, EintragDaten& daten) {
  TEintragDatenDlg dlg(parent);
  return dlg.Zeigen(maske, daten);
}

}  // namespace

void TStammlisteDlg::EinfgBtnClick() {
  // Does nothing unless the core currently offers a new entry.
  if (!liste_.Befehle().neu) return;
  // The core gets a callback that opens TEintragDatenDlg on the mask and data it supplies, plus a
  // question callback for its messages; it returns true only when an entry was added. The tree is
  // refilled either way.
  const bool neu = liste_.Neu([this](const EintragMaske& m, EintragDaten& d) { return DialogZeigen(this, m, d); },
                              MeldungsFrageFuer(this));
  ListeFuellen();
  BefehleSetzen();
  if (neu) Geaendert(true);
}

void TStammlisteDlg::BearbeitenBtnClick() {
  // The core decides what editing the current row means and returns true only on a change; the
  // list is refilled whether or not anything changed.
  const bool geaendert = liste_.Bearbeiten(
      [this](const EintragMaske& m, EintragDaten& d) { return DialogZeigen(this, m, d); }, MeldungsFrageFuer(this));
  ListeFuellen();
  BefehleSetzen();
  if (geaendert) Geaendert(true);
}

void TStammlisteDlg::LoeschBtnClick() {
  if (!liste_.Befehle().loeschen) return;
  // Same pattern as adding: the core asks its own question and returns true only when an entry was
  // removed.
  const bool geloescht = liste_.Loeschen(MeldungsFrageFuer(this));
  ListeFuellen();
  BefehleSetzen();
  if (geloescht) Geaendert(true);
}

void TStammlisteDlg::NachObenBtnClick() {
  // False means nothing moved (for example the first entry), so there is no refill and no change
  // report.
  if (!liste_.NachOben()) return;
  ListeFuellen();
  BefehleSetzen();
  Geaendert(false);  // the order is stored in the book; no other window shows it
}

void TStammlisteDlg::NachUntenBtnClick() {
  if (!liste_.NachUnten()) return;
  ListeFuellen();
  BefehleSetzen();
  Geaendert(false);
}

void TStammlisteDlg::DruckBtnClick() {
  const Stammart art = liste_.Art().art;
  // The report is built from the book for this list kind and shown in the print preview, which
  // also receives the book-changed callback.
  druck::StammlistenDruck bericht(buch_, art);
  DruckvorschauZeigen(this, bericht, druck::StammlistenBerichtName(art), druck::StammlistenDruckPosition(art), buch_,
                      kontext_.geaendert);
}

bool TStammlisteDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // When ListenTaste used the key (Delete or Enter), true stops the tree from handling it as well;
  // key releases and focus changes only refresh the commands and fall through.
  if (objekt == baum_ && ListenTaste(ereignis, this, loeschBtn_, &TStammlisteDlg::LoeschBtnClick,
                                     &TStammlisteDlg::BearbeitenBtnClick, &TStammlisteDlg::BefehleSetzen))
    return true;
  return Gastfenster::eventFilter(objekt, ereignis);
}

// Showing the window selects the root, so "&Neu" and Enter add an entry at once.
void TStammlisteDlg::showEvent(QShowEvent* e) {
  Gastfenster::showEvent(e);
  // Waehlen changes only the core's state; the refill is what makes the root current in the tree,
  // and the focus lets keys reach the event filter at once.
  liste_.Waehlen(0);
  ListeFuellen();
  BefehleSetzen();
  baum_->setFocus();
}

// Each factory builds the subclass that fixes the list kind, so the host only needs the Ansicht to
// create the right window.
void StammlistenRegistrieren() {
  GastfensterRegistrieren(Ansicht::KStellen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TKStelleDlg(kontext, parent);
  });
  GastfensterRegistrieren(Ansicht::MwstSaetze, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TMWSTSatzDlg(kontext, parent);
  });
  GastfensterRegistrieren(Ansicht::Textbausteine, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TTextBausteinDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
