/*
 * Runs the what-if forecast window over one WasWaereWenn analysis, w_, which holds all forecast
 * state. The left-hand controls (account tree, variant group, months back, months shown) each
 * forward a change to w_ and pass the returned PrognoseSchritt to Schritt. Schritt either reports
 * a bad amount and resets the controls from w_, or marks the book changed and redraws everything
 * through Anzeigen. Two table models read w_: PrognoseBetragModell shows and edits each account's
 * monthly income and expense texts, and PrognoseErgebnisModell shows the computed balances; a bar
 * chart shows the total series, and a stacked widget switches between tables and chart. bauen_
 * keeps signals raised by programmatic control changes from reaching w_.
 */
#include "ui/evaluations/f_www.h"

#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/model/baeume.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "printing/entwicklungdruck.h"
#include "ui/evaluations/balken.h"
#include "ui/evaluations/kopfleiste.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/farben.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Background of the total row in both grids.
const QColor kSilber(192, 192, 192);

QVariant Rechts() { return QVariant(Qt::AlignRight | Qt::AlignVCenter); }

// The amount cells take digits and the comma only; backspace and Enter work as ever.
class BetragDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The validator is added only when the default editor is a QLineEdit. The pattern admits no
  // minus sign and also admits empty text; Schritt has a message for an empty amount.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* zeile = qobject_cast<QLineEdit*>(w)) {
      zeile->setObjectName("BetragEditor");
      zeile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), zeile));
      zeile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return w;
  }
};

// Shared grid setup: single selection and fixed rows of font height + 6.
QTableView* Grid(QWidget* eltern, const char* name) {
  auto* t = new QTableView(eltern);
  t->setObjectName(QLatin1String(name));
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->setDefaultSectionSize(QFontMetrics(t->font()).height() + 6);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->setCornerButtonEnabled(false);
  return t;
}

// Month name, a space, then the year.
QString MonatText(const MonatJahr& m) {
  return QString::fromUtf8(MonatsName(m.monat)) + QLatin1Char(' ') + QString::number(m.jahr);
}

}  // namespace

// --- the amount grid

PrognoseBetragModell::PrognoseBetragModell(WasWaereWenn& analyse, const Buch& buch,
                                           const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), w_(analyse), buch_(buch), einst_(einstellungen) {}

int PrognoseBetragModell::rowCount(const QModelIndex& parent) const {
  // One row per account text plus a final total row.
  return parent.isValid() ? 0 : int(texte_.size()) + 1;
}

// Account name, income and expense.
int PrognoseBetragModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant PrognoseBetragModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), s = index.column();
  const bool gesamt = r == int(texte_.size());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      // Column 0 is the account name, or "Gesamt" in the total row.
      if (s == 0) return gesamt ? QStringLiteral("Gesamt") : Q(namen_[std::size_t(r)]);
      const int stellen = buch_.stammdaten.dezimalstellen;
      // The total row shows the table's totals as last computed, not a sum of the texts currently
      // shown.
      if (gesamt) return Q(BetragEditText(s == 1 ? einnahmen_ : ausgaben_, stellen));
      // texte_ holds income at index 0 and expense at 1, hence s - 1.
      const std::string& text = texte_[std::size_t(r)][std::size_t(s - 1)];
      // The editor opens on the raw typed text, while display shows it formatted when it reads as
      // a number.
      if (role == Qt::EditRole) return Q(text);
      // A text that is no number stays as typed, so that the user sees what to mend.
      const std::optional<Float80> wert = PrognoseZelleLesen(text);
      return Q(wert ? BetragEditText(*wert, stellen) : text);
    }
    case Qt::TextAlignmentRole: return s == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : Rechts();
    case Qt::ForegroundRole:
      if (s == 0) return {};
      // The colour follows the column, not the sign: income always takes the positive colour,
      // expense the negative one.
      return QBrush(EinstellungsFarbe(s == 1 ? einst_.farbePositiv : einst_.farbeNegativ));
    case Qt::BackgroundRole:
      if (gesamt) return QBrush(kSilber);
      if (s > 0) return QBrush(Qt::white);
      return {};
    default: return {};
  }
}

QVariant PrognoseBetragModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section > 2) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (section == 0) return QStringLiteral("Konto");
  return Q(section == 1 ? buch_.stammdaten.bezeichnungEinnahme : buch_.stammdaten.bezeichnungAusgabe);
}

Qt::ItemFlags PrognoseBetragModell::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only amount cells of account rows are editable, and only in the free variant; the total row
  // never is.
  if (frei_ && index.isValid() && index.column() > 0 && index.row() < int(texte_.size())) f |= Qt::ItemIsEditable;
  return f;
}

// When ZelleSetzen rejects the text, texte_ keeps the old value and the edit is dropped; on
// success getippt_ tells the closeEditor handler there is something to take over.
bool PrognoseBetragModell::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() == 0 || index.row() >= int(texte_.size()))
    return false;
  std::string text = value.toString().toStdString();
  if (!w_.ZelleSetzen(index.row(), index.column() - 1, text)) return false;
  texte_[std::size_t(index.row())][std::size_t(index.column() - 1)] = std::move(text);
  getippt_ = true;
  emit dataChanged(index, index);
  return true;
}

// Reading clears the flag, so each typed edit is taken over only once.
bool PrognoseBetragModell::Getippt() { return std::exchange(getippt_, false); }

void PrognoseBetragModell::Neu() {
  beginResetModel();
  namen_.clear();
  for (const PrognoseZeile& z : w_.Zeilen()) namen_.push_back(z.name);
  texte_ = w_.Betragstexte();
  // Names are padded or cut to the number of text rows, so data() can index namen_ for every row.
  namen_.resize(texte_.size());
  einnahmen_ = w_.Tabelle().einnahmenGesamt;
  ausgaben_ = w_.Tabelle().ausgabenGesamt;
  // Cached for flags(), which is asked far more often than the variant changes.
  frei_ = w_.Variante() == kVarianteFrei;
  endResetModel();
}

// --- the result grid

PrognoseErgebnisModell::PrognoseErgebnisModell(const WasWaereWenn& analyse, const Buch& buch,
                                               const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), w_(analyse), buch_(buch), einst_(einstellungen) {}

int PrognoseErgebnisModell::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(t_.werte.size()) + 1;
}

int PrognoseErgebnisModell::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(t_.spalten.size());
}

QVariant PrognoseErgebnisModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The row after the last account row is the total, read from t_.gesamt per column.
  const bool gesamt = index.row() == int(t_.werte.size());
  const Float80 wert = gesamt ? t_.gesamt[std::size_t(index.column())]
                              : t_.werte[std::size_t(index.row())][std::size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole: return Q(BetragEditText(wert, buch_.stammdaten.dezimalstellen));
    case Qt::TextAlignmentRole: return Rechts();
    // Unlike the amount grid, the colour here follows the sign of the balance.
    case Qt::ForegroundRole: return QBrush(EinstellungsFarbe(wert < 0 ? einst_.farbeNegativ : einst_.farbePositiv));
    case Qt::BackgroundRole: return QBrush(gesamt ? kSilber : QColor(Qt::white));
    default: return {};
  }
}

QVariant PrognoseErgebnisModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // The vertical header runs one past the accounts, to label the total row.
    if (section < 0 || section > int(t_.werte.size())) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return section == int(t_.werte.size()) ? QStringLiteral("Gesamt") : Q(namen_[std::size_t(section)]);
  }
  if (section < 0 || section >= int(t_.spalten.size())) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  return Q(t_.spalten[std::size_t(section)]);
}

void PrognoseErgebnisModell::Neu() {
  beginResetModel();
  // The model keeps its own copy of the table until the next Neu.
  t_ = w_.Tabelle();
  namen_.clear();
  for (const PrognoseZeile& z : w_.Zeilen()) namen_.push_back(z.name);
  namen_.resize(t_.werte.size());
  endResetModel();
}

// --- window

TWWWDlg::TWWWDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_),
      w_(*kontext.buch) {
  // The analysis is built over *kontext.buch, so the context must carry a book; without settings,
  // einst_ refers to the window's own eigene_.
  setObjectName("WWWDlg");
  setWindowTitle(QStringLiteral("Was-wäre-wenn-Analyse"));
  auto* teiler = new QSplitter(Qt::Horizontal, this);
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addWidget(teiler);

  // Left: the account tree, the variant, N and the forecast period.
  auto* links = new QWidget(teiler);
  auto* lspalte = new QVBoxLayout(links);
  lspalte->setContentsMargins(0, 0, 0, 0);
  auto* kontenLabel = new QLabel(QStringLiteral("K&onten"), links);
  kontenBaum_ = new QTreeWidget(links);
  kontenBaum_->setObjectName("KontoTreeView");
  kontenBaum_->setHeaderHidden(true);
  kontenBaum_->setIndentation(14);
  kontenLabel->setBuddy(kontenBaum_);
  lspalte->addWidget(kontenLabel);
  lspalte->addWidget(kontenBaum_, 1);

  auto* analyse = new QGroupBox(QStringLiteral("Ent&wicklungsvariante"), links);
  analyse->setObjectName("AnalyseRBtn");
  auto* al = new QVBoxLayout(analyse);
  al->setContentsMargins(6, 2, 6, 4);
  al->setSpacing(2);
  variante_ = new QButtonGroup(analyse);
  int i = 0;
  // The button ids 0, 1 and 2 are the variant numbers passed to VarianteWechseln and looked up by
  // SteuerungSetzen, so the order of these captions is that numbering.
  for (const char* t : {"frei wählbare Monatsbeträge", "Durchschnitt der rgm. Buchungen", "Durchschnitt aller Buchungen"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t), analyse);
    r->setObjectName(QStringLiteral("AnalyseRBtn%1").arg(i));
    variante_->addButton(r, i++);
    al->addWidget(r);
  }
  auto spin = [&](const char* name) {
    auto* s = new QSpinBox(links);
    s->setObjectName(QLatin1String(name));
    // Both spin boxes accept 1 to kPrognoseMonateMax months.
    s->setRange(1, kPrognoseMonateMax);
    s->setAlignment(Qt::AlignRight);
    return s;
  };
  auto* nZeile = new QHBoxLayout;
  zurueck_ = spin("ZurueckEdit");
  auto* nVor = new QLabel(QStringLiteral("Berücksichtigung von"), analyse);
  auto* nNach = new QLabel(QStringLiteral("Monat&en"), analyse);
  nNach->setBuddy(zurueck_);
  nZeile->addWidget(nVor);
  nZeile->addWidget(zurueck_);
  nZeile->addWidget(nNach);
  nZeile->addStretch();
  al->addLayout(nZeile);
  lspalte->addWidget(analyse);

  auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), links);
  auto* zl = new QGridLayout(zeitraum);
  zl->setContentsMargins(6, 2, 6, 4);
  beginn_ = new QLabel(zeitraum);
  beginn_->setObjectName("BeginnLabel");
  ende_ = new QLabel(zeitraum);
  ende_->setObjectName("EndeLabel");
  monate_ = spin("MonatEdit");
  auto* mVor = new QLabel(QStringLiteral("An&zeige von"), zeitraum);
  mVor->setBuddy(monate_);
  auto* mZeile = new QHBoxLayout;
  mZeile->addWidget(monate_);
  mZeile->addWidget(new QLabel(QStringLiteral("Monaten"), zeitraum));
  mZeile->addStretch();
  zl->addWidget(new QLabel(QStringLiteral("Beginn"), zeitraum), 0, 0);
  zl->addWidget(beginn_, 0, 1);
  zl->addWidget(mVor, 1, 0);
  zl->addLayout(mZeile, 1, 1);
  zl->addWidget(new QLabel(QStringLiteral("Ende"), zeitraum), 2, 0);
  zl->addWidget(ende_, 2, 1);
  lspalte->addWidget(zeitraum);
  links->setMinimumWidth(230);

  // Right: caption and buttons, the currency, then the grids or the chart.
  auto* rechts = new QWidget(teiler);
  auto* spalte = new QVBoxLayout(rechts);
  spalte->setContentsMargins(4, 0, 0, 0);
  Kopfleiste kopf(rechts, QStringLiteral("Was-wäre-wenn-Analyse"));
  dreiD_ = new QCheckBox(QStringLiteral("&3D"), rechts);
  dreiD_->setObjectName("d3ChBox");
  kopf.Leiste()->addWidget(dreiD_);
  berechnenBtn_ = kopf.Knopf("BerechnenBtn", "Be&rechnen");
  tabelleBtn_ = kopf.Knopf("TabelleBtn", "&Tabelle");
  diagrammBtn_ = kopf.Knopf("DiagrammBtn", "Diagram&m");
  druckBtn_ = kopf.Knopf("DruckBtn", "Dr&ucken");
  spalte->addLayout(kopf.Leiste());
  waehrung_ = new QLabel(rechts);
  waehrung_->setObjectName("WaehrungLabel");
  spalte->addWidget(waehrung_);

  stapel_ = new QStackedWidget(rechts);
  auto* tabellen = new QWidget(stapel_);
  auto* tl = new QVBoxLayout(tabellen);
  tl->setContentsMargins(0, 0, 0, 0);
  betragGrid_ = Grid(tabellen, "SaldoGrid");
  betraege_ = new PrognoseBetragModell(w_, buch_, einst_, this);
  betragGrid_->setModel(betraege_);
  auto* delegate = new BetragDelegate(betragGrid_);
  betragGrid_->setItemDelegate(delegate);
  betragGrid_->verticalHeader()->hide();
  // Typing in a cell starts editing at once; flags() decides which cells accept it.
  betragGrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  auto* betragLabel = new QLabel(QStringLiteral("mo&natliche Einnahmen/ Ausgaben"), tabellen);
  betragLabel->setBuddy(betragGrid_);
  ergebnisGrid_ = Grid(tabellen, "ErgebnisGrid");
  ergebnis_ = new PrognoseErgebnisModell(w_, buch_, einst_, this);
  ergebnisGrid_->setModel(ergebnis_);
  ergebnisGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ergebnisGrid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  tl->addWidget(betragLabel);
  tl->addWidget(betragGrid_, 2);
  tl->addWidget(new QLabel(QStringLiteral("errechnete Kontostände"), tabellen));
  tl->addWidget(ergebnisGrid_, 3);
  stapel_->addWidget(tabellen);
  // The stack has the tables on page 0 and the chart on page 1, as AnsichtZeigen and Drucken
  // expect.
  diagramm_ = BalkenAnsicht(stapel_);
  diagramm_->setObjectName("Diagramm");
  stapel_->addWidget(diagramm_);
  spalte->addWidget(stapel_, 1);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({250, 650});

  connect(kontenBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
    // Ignored while the tree is being filled and when the current item is cleared.
    if (!bauen_ && k) Schritt(w_.AuswahlWechseln(k->data(0, Qt::UserRole).toInt()));
  });
  connect(variante_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
    if (bauen_ || !an) return;
    // After switching to the free variant, focus moves to the amount grid so typing can begin at
    // once.
    if (Schritt(w_.VarianteWechseln(id)) && id == kVarianteFrei) betragGrid_->setFocus();
  });
  // setValue in SteuerungSetzen also emits valueChanged; bauen_ stops that from looping back into
  // w_.
  connect(zurueck_, &QSpinBox::valueChanged, this, [this](int n) {
    if (!bauen_) Schritt(w_.ZurueckSetzen(n));
  });
  connect(monate_, &QSpinBox::valueChanged, this, [this](int m) {
    if (!bauen_) Schritt(w_.MonateSetzen(m));
  });
  // The button is enabled only in the free variant (see SteuerungSetzen).
  connect(berechnenBtn_, &QPushButton::clicked, this, [this] { Schritt(w_.Rechnen()); });
  connect(tabelleBtn_, &QPushButton::clicked, this, [this] { AnsichtZeigen(false); });
  connect(diagrammBtn_, &QPushButton::clicked, this, [this] { AnsichtZeigen(true); });
  connect(dreiD_, &QCheckBox::toggled, this, [this] { DiagrammFuellen(); });
  connect(druckBtn_, &QPushButton::clicked, this, &TWWWDlg::Drucken);
  // A typed amount is taken over once its editor closes (Enter or leaving the cell), so that
  // it is with its account and the book is marked changed; the table shows it after
  // "Be&rechnen". The view has closed the editor by then, before a message may come up.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
    if (betraege_->Getippt()) Schritt(w_.Uebernehmen());
  });

  Einstellen(PrognoseEinstellungenLesen(buch_));
  AnsichtZeigen(false);
}

TWWWDlg::~TWWWDlg() {
  // An open cell editor would commit into the analysis while the children go, after it.
  disconnect(betragGrid_->itemDelegate(), nullptr, this, nullptr);
  delete betragGrid_;
}

// bauen_ is saved and restored rather than cleared, so a call nested inside another guarded
// section leaves it set.
void TWWWDlg::BaumFuellen(std::int32_t auswahl) {
  const bool vorher = bauen_;
  bauen_ = true;
  const Baum konten = KontenBaum(buch_);
  // Qualified, because this member function hides the free function of the same name.
  tessavo::ui::BaumFuellen(kontenBaum_, konten, BaumOffen::Wurzeln, {std::max(0, KnotenIndex(konten, auswahl))});
  bauen_ = vorher;
}

void TWWWDlg::Einstellen(const PrognoseEinstellungen& e) {
  BaumFuellen(e.kontoKnoten);
  const QTreeWidgetItem* k = kontenBaum_->currentItem();
  // An empty tree selects all accounts.
  w_.Einstellen(k ? k->data(0, Qt::UserRole).toInt() : kAlleKonten, e.variante, e.zurueck, e.monate);
  w_.Berechnen(true);
  bauen_ = true;
  dreiD_->setChecked(e.dreiD);
  bauen_ = false;
  waehrung_->setText(QStringLiteral("Beträge in ") + Q(buch_.stammdaten.waehrung));
  // Controls, grids and chart are filled only after w_ has been set and computed.
  Anzeigen();
}

void TWWWDlg::Aktualisieren() {
  // Saving first keeps typed amounts and current choices from being replaced by what is read back
  // from the book.
  AnsichtSpeichern();
  Einstellen(PrognoseEinstellungenLesen(buch_));
}

void TWWWDlg::AnsichtSpeichern() {
  // Typed amounts still in the grid go to their accounts before the book is written.
  if (w_.Uebernehmen().geaendert && kontext_.geaendert) kontext_.geaendert();
  PrognoseEinstellungen e;
  e.kontoKnoten = w_.Auswahl();
  e.variante = w_.Variante();
  e.dreiD = dreiD_->isChecked();
  e.zurueck = w_.Zurueck();
  e.monate = w_.Monate();
  // Unlike the category windows, the settings are written every time, with no check for change.
  PrognoseEinstellungenSchreiben(buch_, e);
}

// Returns false when the step reported a bad amount, after the controls have been reset and the
// message shown; otherwise true.
bool TWWWDlg::Schritt(const PrognoseSchritt& schritt) {
  if (const auto& f = schritt.fehler) {
    // A row outside the account rows gives an empty name in the message.
    const QString zeile = f->zeile < int(w_.Zeilen().size()) ? Q(w_.Zeilen()[std::size_t(f->zeile)].name) : QString();
    // Column 0 is the income caption, any other column the expense caption.
    const QString spalte = Q(f->spalte == 0 ? buch_.stammdaten.bezeichnungEinnahme : buch_.stammdaten.bezeichnungAusgabe);
    const QString text = f->text.empty()
                             ? QStringLiteral("Der Betrag in Zeile „%1“, Spalte „%2“ ist leer.").arg(zeile, spalte)
                             : QStringLiteral("Der Betrag „%3“ in Zeile „%1“, Spalte „%2“ ist keine Zahl.")
                                   .arg(zeile, spalte, Q(f->text));
    // Back to what the analysis still holds: the step changed nothing.
    SteuerungSetzen();
    Melden(MeldungsArt::Fehler, text + QStringLiteral("\nBitte korrigieren Sie ihn; es wurde nichts geändert."),
           kKnopfOk, this);
    return false;
  }
  // The book is marked changed only when the step says it changed something.
  if (schritt.geaendert && kontext_.geaendert) kontext_.geaendert();
  Anzeigen();
  return true;
}

void TWWWDlg::SteuerungSetzen() {
  bauen_ = true;
  const Baum konten = KontenBaum(buch_);
  // A selected node missing from the current tree (negative index) leaves the tree's current item
  // unchanged.
  const int knoten = KnotenIndex(konten, w_.Auswahl());
  for (QTreeWidgetItemIterator it(kontenBaum_); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == w_.Auswahl() && knoten >= 0) {
      kontenBaum_->setCurrentItem(*it);
      break;
    }
  // An id with no button leaves the group as it is.
  if (QAbstractButton* b = variante_->button(w_.Variante())) b->setChecked(true);
  zurueck_->setValue(w_.Zurueck());
  monate_->setValue(w_.Monate());
  const bool frei = w_.Variante() == kVarianteFrei;
  // Calculating by hand applies only to the free variant; months back applies only to the
  // averaging variants.
  berechnenBtn_->setEnabled(frei);
  zurueck_->setEnabled(!frei);
  bauen_ = false;
}

void TWWWDlg::Anzeigen() {
  SteuerungSetzen();
  const PrognoseTabelle& t = w_.Tabelle();
  // With no forecast months the old begin and end labels stay.
  if (!t.monate.empty()) {
    beginn_->setText(MonatText(t.monate.front()));
    ende_->setText(MonatText(t.monate.back()));
  }
  // The models are reset before widths are measured, so the widths fit the new data; the chart
  // comes last.
  betraege_->Neu();
  ergebnis_->Neu();
  SpaltenSetzen();
  DiagrammFuellen();
}

void TWWWDlg::SpaltenSetzen() {
  const QFontMetrics fm(betragGrid_->font());
  const QFontMetrics kopf(betragGrid_->horizontalHeader()->font());
  auto breite = [&](QTableView* t, int s, int mindestens) {
    // A column is as wide as its minimum, its caption + 16 or its widest cell + 16, whichever is
    // largest; both grids are measured with the amount grid's fonts.
    int b = std::max(mindestens, kopf.horizontalAdvance(t->model()->headerData(s, Qt::Horizontal).toString()) + 16);
    for (int z = 0; z < t->model()->rowCount(); ++z)
      b = std::max(b, fm.horizontalAdvance(t->model()->index(z, s).data().toString()) + 16);
    return b;
  };
  const int betrag = fm.horizontalAdvance(QStringLiteral("-999999,99")) + 16;
  // The account column gets at least 150 pixels, amount columns at least the width of a negative
  // six-digit amount with cents.
  for (int s = 0; s < 3; ++s) betragGrid_->setColumnWidth(s, breite(betragGrid_, s, s == 0 ? 150 : betrag));
  for (int s = 0; s < ergebnis_->columnCount(); ++s) ergebnisGrid_->setColumnWidth(s, breite(ergebnisGrid_, s, betrag));
}

void TWWWDlg::DiagrammFuellen() {
  Balkendiagramm d;
  d.dreiD = dreiD_->isChecked();
  d.achse = QStringLiteral("Gesamtguthaben");
  Balkenreihe gesamt{QStringLiteral("Gesamt"), EinstellungsFarbe(einst_.farbePositiv),
                     EinstellungsFarbe(einst_.farbeNegativ), {}, {}};
  // One bar per point of w_.Reihe(), all in the single series "Gesamt"; the negativ flag of each
  // point goes into markiert.
  for (const PrognoseBalken& b : w_.Reihe()) {
    d.labels << Q(b.label);
    // Float80 values are narrowed to double for the chart.
    gesamt.werte.push_back(double(b.wert));
    gesamt.markiert.push_back(b.negativ);
  }
  d.reihen.push_back(std::move(gesamt));
  BalkenZeigen(diagramm_, d);
}

void TWWWDlg::AnsichtZeigen(bool diagramm) {
  // The button for the view already shown is disabled, and the 3D box is visible only with the
  // chart.
  stapel_->setCurrentIndex(diagramm ? 1 : 0);
  tabelleBtn_->setEnabled(diagramm);
  diagrammBtn_->setEnabled(!diagramm);
  dreiD_->setVisible(diagramm);
}

void TWWWDlg::Drucken() {
  const QTreeWidgetItem* knoten = kontenBaum_->currentItem();
  // The printout follows the current view (chart or tables) and names the selected account node,
  // or none.
  druck::PrognoseDruck bericht(buch_, w_, stapel_->currentIndex() == 1, knoten ? knoten->text(0).toStdString() : "",
                               PrognoseVariantenText(w_.Variante()), einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, druck::kPrognoseBerichtName, druck::kPrognoseDruckPosition, buch_,
                      kontext_.geaendert);
}

// Registers the factory that the host uses to create the what-if window.
void WasWaereWennRegistrieren() {
  GastfensterRegistrieren(Ansicht::WasWaereWenn, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TWWWDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
