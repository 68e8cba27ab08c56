/*
 * Shows the chart of accounts and categories as a column tree that is rebuilt from plan_ whenever
 * anything changes. Buttons, popup actions, keys and double clicks all lead to the same command
 * slots. Each slot asks plan_ to act, then calls BaumFuellen and BefehleSetzen in that order, and
 * reports a changed book through the context callbacks. Each tree item stores its plan row index
 * under UserRole, so selection and collapse events map back to plan_. The fuellen_ flag mutes
 * those events during a rebuild, and zugeklappt_ carries collapse state across rebuilds, keyed by
 * Schluessel.
 */
#include "ui/masterdata/f_kontoplan.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/persistence/datenverzeichnis.h"
#include "core/persistence/datmodul.h"
#include "printing/kontoplandruck.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/masterdata/listentasten.h"
#include "ui/masterdata/f_rubrikorganisation.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The picture of a root: a coloured disc with a sign of its kind.
QIcon WurzelBild(std::int32_t art) {
  struct Art {
    QColor farbe;
    const char* zeichen;
  };
  static const Art kArten[] = {{QColor(0x2e, 0x8b, 0x57), "+"},
                               {QColor(0xc0, 0x39, 0x2b), "−"},
                               {QColor(0x29, 0x80, 0xb9), "€"},
                               {QColor(0x8e, 0x44, 0xad), "S"}};
  // art is clamped to 1..4 before it picks one of the four discs. Art 2 takes kArten[1]; art 0 or
  // less takes the first disc, and 5 or more takes the last.
  const Art& a = kArten[std::clamp(art - 1, 0, 3)];
  QPixmap bild(16, 16);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(a.farbe);
  p.drawEllipse(QRectF(1, 1, 14, 14));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(bild.rect(), Qt::AlignCenter, QString::fromUtf8(a.zeichen));
  return QIcon(bild);
}

// Builds a key that survives rebuilds, unlike row indices. An account row becomes "K" plus its id
// (id 17 gives "K17"), and a root without an account becomes "W" plus its kind. Collapse state
// therefore follows the entry when rows shift.
QString Schluessel(const KontoplanZeile& z) {
  return z.konto ? QStringLiteral("K%1").arg(z.konto->daten.id) : QStringLiteral("W%1").arg(z.art);
}

}  // namespace

TKontoPlanDlg::TKontoPlanDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent), kontext_(kontext), buch_(*kontext.buch), plan_(*kontext.buch) {
  setObjectName(QStringLiteral("KontoPlanDlg"));
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);

  auto* links = new QVBoxLayout;
  baum_ = new QTreeWidget(this);
  baum_->setObjectName(QStringLiteral("KontoTreeView"));
  baum_->setColumnCount(kKontoplanSpalten);
  baum_->setExpandsOnDoubleClick(false);  // a double click edits (on a root: a new entry)
  baum_->setUniformRowHeights(true);
  baum_->setAlternatingRowColors(true);
  baum_->setContextMenuPolicy(Qt::CustomContextMenu);
  struct Kopf {
    const char* text;
    const char* hinweis;
  };
  const Kopf koepfe[kKontoplanSpalten] = {{"Name", "Name von Konto/Rubrik"},
                                          {"Abkürzung", "Kurzbezeichnung für Konto/Rubrik"},
                                          {"Anfangsstand", ""},
                                          {"Kontonr.", ""},
                                          {"BLZ", ""},
                                          {"Institut", ""},
                                          {"Inhaber", ""}};
  // Column 2 is right-aligned here and in every row. BaumFuellen replaces its title with
  // plan_.Spalte3Titel() on each rebuild.
  auto* kopf = new QTreeWidgetItem;
  for (int s = 0; s < kKontoplanSpalten; ++s) {
    kopf->setText(s, QString::fromUtf8(koepfe[s].text));
    kopf->setToolTip(s, QString::fromUtf8(koepfe[s].hinweis));
  }
  kopf->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  baum_->setHeaderItem(kopf);
  baum_->header()->setStretchLastSection(true);
  // Key presses on the tree go to eventFilter, which hands them to ListenTaste for delete and
  // edit.
  baum_->installEventFilter(this);
  links->addWidget(baum_, 1);

  buchungLabel_ = new QLabel(this);
  buchungLabel_->setObjectName(QStringLiteral("BuchungLabel"));
  buchungLabel_->setTextFormat(Qt::PlainText);
  buchungLabel_->setWordWrap(true);
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName(QStringLiteral("HinweisLabel"));
  hinweisLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
  links->addWidget(buchungLabel_);
  links->addWidget(hinweisLabel_);
  aussen->addLayout(links, 1);

  // ListenKnopfspalte supplies the standard new/edit/delete/up/down buttons. This window appends
  // organise, print and the hidden sample-chart button to the same column.
  const ListenKnoepfe spalte = ListenKnopfspalte("Eintrag", this);
  QVBoxLayout* knoepfe = spalte.spalte;
  einfgBtn_ = spalte.neu;
  bearbeitenBtn_ = spalte.bearbeiten;
  loeschBtn_ = spalte.loeschen;
  nachObenBtn_ = spalte.nachOben;
  nachUntenBtn_ = spalte.nachUnten;
  auto knopf = [&](const char* name, const char* text) { return NamensKnopf(knoepfe, name, text, this); };
  knoepfe->addSpacing(12);
  organisierenBtn_ = knopf("organisierenBtn", "&Organisieren");
  knoepfe->addStretch();
  druckBtn_ = knopf("DruckBtn", "Dr&ucken");
  beispielBtn_ = knopf("BeispielBtn", "Ktorahmen speichern");
  beispielBtn_->hide();
  aussen->addLayout(knoepfe);

  popup_ = new QMenu(this);
  neu1_ = popup_->addAction(QStringLiteral("Neu"));
  neu1_->setObjectName(QStringLiteral("Neu1"));
  bearbeiten1_ = popup_->addAction(QStringLiteral("Bearbeiten"));
  bearbeiten1_->setObjectName(QStringLiteral("Bearbeiten1"));
  lschen1_ = popup_->addAction(QStringLiteral("Löschen"));
  lschen1_->setObjectName(QStringLiteral("Lschen1"));
  popup_->addSeparator();
  organisieren1_ = popup_->addAction(QStringLiteral("&Organisieren"));
  organisieren1_->setObjectName(QStringLiteral("Organisieren1"));

  connect(einfgBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::EinfgBtnClick);
  connect(neu1_, &QAction::triggered, this, &TKontoPlanDlg::EinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::BearbeitenBtnClick);
  connect(bearbeiten1_, &QAction::triggered, this, &TKontoPlanDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::LoeschBtnClick);
  connect(lschen1_, &QAction::triggered, this, &TKontoPlanDlg::LoeschBtnClick);
  connect(nachObenBtn_, &QToolButton::clicked, this, &TKontoPlanDlg::NachObenBtnClick);
  connect(nachUntenBtn_, &QToolButton::clicked, this, &TKontoPlanDlg::NachUntenBtnClick);
  connect(organisierenBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::OrganisierenBtnClick);
  connect(organisieren1_, &QAction::triggered, this, &TKontoPlanDlg::OrganisierenBtnClick);
  connect(beispielBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::BeispielBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TKontoPlanDlg::DruckBtnClick);
  connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { BearbeitenBtnClick(); });
  connect(baum_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(baum_->viewport()->mapToGlobal(p)); });
  // Maps the new current item to its plan row, and a null item to -1. The handler is skipped while
  // filling, because clear() and setCurrentItem would otherwise overwrite plan_'s own selection.
  connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (fuellen_) return;
    plan_.Waehlen(item ? item->data(0, Qt::UserRole).toInt() : -1);
    BefehleSetzen();
  });
  // Records in zugeklappt_ which entries the user collapsed, so that BaumFuellen can collapse them
  // again after the next rebuild.
  for (auto signal : {&QTreeWidget::itemCollapsed, &QTreeWidget::itemExpanded})
    connect(baum_, signal, this, [this](QTreeWidgetItem* item) {
      if (fuellen_) return;
      const QString s = Schluessel(plan_.Zeile(item->data(0, Qt::UserRole).toInt()));
      if (item->isExpanded())
        zugeklappt_.remove(s);
      else
        zugeklappt_.insert(s);
    });

  BaumFuellen();
  BefehleSetzen();
}

// Rebuilds plan_ from the book before refilling, so entries changed by other windows show up.
void TKontoPlanDlg::Aktualisieren() {
  plan_.Aufbauen();
  BaumFuellen();
  BefehleSetzen();
}

// Items are created in plan row order. eltern holds the latest item seen at each level, so a row
// at level n hangs under the most recent row at level n-1. Parents must therefore precede their
// children.
void TKontoPlanDlg::BaumFuellen() {
  fuellen_ = true;
  baum_->clear();
  baum_->headerItem()->setText(2, Q(plan_.Spalte3Titel()));
  QFont fett = baum_->font();
  fett.setBold(true);
  std::array<QTreeWidgetItem*, 3> eltern{};
  std::vector<QTreeWidgetItem*> items;
  QList<QTreeWidgetItem*> wurzeln;
  for (int i = 0; i < plan_.Anzahl(); ++i) {
    const KontoplanZeile& z = plan_.Zeile(i);
    // Example: rows root (0), category (1), account (2), account (2). Both accounts attach to the
    // category, because eltern[1] still points to it.
    auto* item = z.ebene == 0 ? new QTreeWidgetItem : new QTreeWidgetItem(eltern[std::size_t(z.ebene - 1)]);
    if (z.ebene == 0) wurzeln << item;
    eltern[std::size_t(z.ebene)] = item;
    items.push_back(item);
    item->setData(0, Qt::UserRole, i);
    for (int s = 0; s < kKontoplanSpalten; ++s) item->setText(s, Q(plan_.Text(i, s)));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    if (z.ebene == 0) {
      item->setIcon(0, WurzelBild(z.art));
      item->setFont(0, fett);
    }
  }
  // Roots are added in one call, after their whole subtrees have been attached.
  baum_->addTopLevelItems(wurzeln);
  // Everything is expanded first, then the remembered keys are collapsed again. Entries that are
  // new to the tree therefore start open.
  baum_->expandAll();
  for (int i = 0; i < plan_.Anzahl(); ++i)
    if (zugeklappt_.contains(Schluessel(plan_.Zeile(i)))) items[std::size_t(i)]->setExpanded(false);
  // The selected row's ancestors are opened even if they were remembered as collapsed. Because
  // fuellen_ is set, their keys stay in zugeklappt_.
  if (plan_.Auswahl() >= 0) {
    QTreeWidgetItem* gewaehlt = items[std::size_t(plan_.Auswahl())];
    for (QTreeWidgetItem* p = gewaehlt->parent(); p; p = p->parent()) p->setExpanded(true);
    baum_->setCurrentItem(gewaehlt);
    baum_->scrollToItem(gewaehlt);
  }
  // Wide enough for the longest name at its depth; the account columns fit their content.
  for (int s = 0; s < kKontoplanSpalten - 1; ++s) {
    baum_->resizeColumnToContents(s);
    // The last column stretches, so it is skipped. Example for column 0: content width 150 gives
    // max(162, 220) = 220, and content width 300 gives 312.
    baum_->setColumnWidth(s, std::max(baum_->columnWidth(s) + 12, s == 0 ? 220 : 70));
  }
  fuellen_ = false;
}

// Mirrors plan_.Befehle() onto each button and its popup twin. Organising also needs a selected
// account object for which OrganisierenMoeglich holds.
void TKontoPlanDlg::BefehleSetzen() {
  const KontoplanBefehle b = plan_.Befehle();
  einfgBtn_->setEnabled(b.neu);
  neu1_->setEnabled(b.neu);
  bearbeitenBtn_->setEnabled(b.bearbeiten);
  bearbeiten1_->setEnabled(b.bearbeiten);
  loeschBtn_->setEnabled(b.loeschen);
  lschen1_->setEnabled(b.loeschen);
  nachObenBtn_->setEnabled(b.nachOben);
  nachUntenBtn_->setEnabled(b.nachUnten);
  const TKontoObject* gewaehlt = plan_.Gewaehlt();
  const bool organisieren = b.organisieren && gewaehlt && OrganisierenMoeglich(buch_, gewaehlt->daten.id);
  organisierenBtn_->setEnabled(organisieren);
  organisieren1_->setEnabled(organisieren);
  buchungLabel_->setText(Q(b.verwendung));
  QFont f = buchungLabel_->font();
  f.setBold(b.fett);
  buchungLabel_->setFont(f);
  hinweisLabel_->setText(Q(b.hinweis));
}

// A fresh modal entry dialog is used for each call. Its result goes back to plan_ through the
// callbacks of Neu and Bearbeiten.
bool TKontoPlanDlg::Dialog(const EintragMaske& maske, EintragDaten& daten) {
  TEintragDatenDlg dlg(this);
  return dlg.Zeigen(maske, daten);
}

void TKontoPlanDlg::KontenGeaendert() {
  if (kontext_.kontenGeaendert) kontext_.kontenGeaendert();
}

// Re-checks plan_'s state, because the popup action and keys can reach this slot too. The tree is
// rebuilt even after a cancel.
void TKontoPlanDlg::EinfgBtnClick() {
  if (!plan_.Befehle().neu) return;
  const bool neu = plan_.Neu([this](const EintragMaske& m, EintragDaten& d) { return Dialog(m, d); },
                             MeldungsFrageFuer(this));
  BaumFuellen();
  BefehleSetzen();
  if (neu) KontenGeaendert();
}

void TKontoPlanDlg::BearbeitenBtnClick() {
  const bool geaendert = plan_.Bearbeiten([this](const EintragMaske& m, EintragDaten& d) { return Dialog(m, d); },
                                          MeldungsFrageFuer(this));
  BaumFuellen();
  BefehleSetzen();
  if (geaendert) KontenGeaendert();
}

void TKontoPlanDlg::LoeschBtnClick() {
  if (!plan_.Befehle().loeschen) return;
  const bool geloescht = plan_.Loeschen(MeldungsFrageFuer(this));
  BaumFuellen();
  BefehleSetzen();
  if (geloescht) KontenGeaendert();
}

void TKontoPlanDlg::NachObenBtnClick() { Verschieben(true); }
void TKontoPlanDlg::NachUntenBtnClick() { Verschieben(false); }

// Returns without touching anything when plan_ refuses the move. Otherwise the booking list is
// marked stale and the book flagged as changed.
void TKontoPlanDlg::Verschieben(bool nachOben) {
  if (!(nachOben ? plan_.NachOben() : plan_.NachUnten())) return;
  BaumFuellen();
  BefehleSetzen();
  // Konten order is stored in the book, so the move is a change worth saving.
  if (kontext_.veraltet) kontext_.veraltet(Ansicht::Buchungsliste);
  if (kontext_.geaendert) kontext_.geaendert();
}

void TKontoPlanDlg::OrganisierenBtnClick() {
  const TKontoObject* gewaehlt = plan_.Gewaehlt();
  if (!organisierenBtn_->isEnabled() || !gewaehlt) return;
  // Created on first use with this window as parent, then reused by every later organise dialog.
  if (!zielDlg_) zielDlg_ = new TrubrikAuswahlDlg(this);
  // Fallback settings for when the context carries none. Being static, they outlive the dialog
  // that holds a reference to them.
  static const Einstellungen vorgaben;
  TrubrikOrganisationDlg dlg(buch_, kontext_.einstellungen ? *kontext_.einstellungen : vorgaben, gewaehlt->daten.id,
                             *zielDlg_, this);
  dlg.exec();
  // A moved category replaced Konten's objects: the tree is rebuilt before anything reads it.
  plan_.Aufbauen();
  BaumFuellen();
  BefehleSetzen();
  // After a move, each view in kNachOrganisationVeraltet except this one is marked stale; this
  // window has just rebuilt itself. Without a move, the dialog's changed list view alone still
  // counts as a change to save.
  if (dlg.Verschoben()) {
    if (kontext_.veraltet)
      for (Ansicht a : kNachOrganisationVeraltet)
        if (a != Ansicht::Kontenplan) kontext_.veraltet(a);
    if (kontext_.geaendert) kontext_.geaendert();
  } else if (dlg.AnsichtGeaendert() && kontext_.geaendert) {
    kontext_.geaendert();
  }
}

void TKontoPlanDlg::BeispielBtnClick() {
  // The target path depends on whether VAT is active in the book. A failed write is shown as an
  // error message.
  const std::string pfad = BeispielkontenrahmenPfad(buch_.stammdaten.mwstAktiv);
  if (DateiErgebnis e = BeispielkontenrahmenSpeichern(buch_, pfad); !e) Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
}

bool TKontoPlanDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == baum_ && ListenTaste(ereignis, this, loeschBtn_, &TKontoPlanDlg::LoeschBtnClick,
                                     &TKontoPlanDlg::BearbeitenBtnClick, &TKontoPlanDlg::BefehleSetzen))
    return true;
  return Gastfenster::eventFilter(objekt, ereignis);
}

void TKontoPlanDlg::showEvent(QShowEvent* e) {
  Gastfenster::showEvent(e);
  baum_->setFocus();  // the arrow keys walk the chart at once
}

void TKontoPlanDlg::DruckBtnClick() {
  // Prints the chart from the current rows of plan_. The preview gets kontext_.geaendert so that
  // it can report a change.
  druck::KontoplanDruck bericht(buch_, plan_);
  DruckvorschauZeigen(this, bericht, "Konten- und Rubriken", druck::kKontoplanDruckPosition, buch_, kontext_.geaendert);
}

// Registers a factory, so the shell creates this window with its own context and parent when the
// Kontenplan view opens.
void KontoplanRegistrieren() {
  GastfensterRegistrieren(Ansicht::Kontenplan, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TKontoPlanDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
