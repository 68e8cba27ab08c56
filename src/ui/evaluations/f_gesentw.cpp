/*
 * Shows how account balances develop over time, either as a table or as a bar chart, inside a
 * hosted window. The account tree, the period tree and the radio groups feed Berechnen. Berechnen
 * asks core for a Gesamtentwicklung and hands it to EntwicklungModell for the table, sizes the
 * columns, then rebuilds the chart from that same model data. While the trees are filled or stored
 * settings are restored, the bauen_ flag keeps the change signals from recomputing against
 * half-built state; the caller then computes once. AnsichtSpeichern writes the current choices
 * back to the book and calls the context's geaendert callback when the write reports a change.
 */
#include "ui/evaluations/f_gesentw.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/evaluations/abfrage.h"
#include "core/evaluations/berichtzelle.h"
#include "core/model/baeume.h"
#include "core/model/perioden.h"
#include "printing/entwicklungdruck.h"
#include "ui/evaluations/balken.h"
#include "ui/evaluations/kopfleiste.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/farben.h"
#include "ui/shell/mainform.h"

namespace tessavo::ui {
namespace {

// Converts core's std::string texts for Qt, used for names, captions and formatted amounts.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// These values are the button ids that Gruppe assigns in the order of its texts, so they must
// follow the order of the texts passed in the constructor.
enum : int { kMonatlich = 0, kJaehrlich = 1 };
enum : int { kKontostand = 0, kSaldo = 1 };                // table view
enum : int { kBeides = 0, kNurStand = 1, kNurSaldo = 2 };  // chart view

// Black rules after "Anf.-stand" and before "Gesamtsaldo".
class RegelDelegate : public QStyledItemDelegate {
 public:
  // Keeps a non-owning pointer to the model, which the window owns. It reads the model's saldo
  // flag and column count on every paint, so the rules follow each Setzen.
  RegelDelegate(const EntwicklungModell* modell, QObject* parent) : QStyledItemDelegate(parent), modell_(modell) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    const bool saldo = modell_->Entwicklung().saldo;
    const int letzte = modell_->columnCount() - 1;
    p->save();
    p->setPen(QPen(Qt::black, 1));
    if (index.column() == 0) p->drawLine(option.rect.topRight(), option.rect.bottomRight());
    // The second rule appears only when the last column is "Gesamtsaldo", which exists only in the
    // saldo result.
    if (saldo && index.column() == letzte) p->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
    p->restore();
  }

 private:
  const EntwicklungModell* modell_;
};

// Builds a titled box of radio buttons with ids 0, 1, 2… in the order of texte, named name0,
// name1…, and returns the new QButtonGroup through knoepfe. Both the box and the group are
// parented to the box.
QGroupBox* Gruppe(QWidget* eltern, const char* name, const char* titel, QButtonGroup*& knoepfe,
                  std::initializer_list<const char*> texte) {
  auto* box = new QGroupBox(QString::fromUtf8(titel), eltern);
  box->setObjectName(QLatin1String(name));
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(6, 2, 6, 4);
  l->setSpacing(2);
  knoepfe = new QButtonGroup(box);
  int i = 0;
  for (const char* t : texte) {
    auto* r = new QRadioButton(QString::fromUtf8(t), box);
    r->setObjectName(QLatin1String(name) + QString::number(i));
    knoepfe->addButton(r, i++);
    l->addWidget(r);
  }
  return box;
}

void Waehlen(QButtonGroup* knoepfe, int id) {
  // An id with no button, for example a stored value out of range, leaves the current check
  // unchanged.
  if (QAbstractButton* b = knoepfe->button(id)) b->setChecked(true);
}

}  // namespace

// --- model

EntwicklungModell::EntwicklungModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), buch_(buch), einst_(einstellungen) {}

int EntwicklungModell::rowCount(const QModelIndex& parent) const {
  // One row per account plus the bold "Gesamt" row, so an empty result still has one row.
  return parent.isValid() ? 0 : int(e_.konten.size()) + 1;
}

int EntwicklungModell::columnCount(const QModelIndex& parent) const {
  // "Anf.-stand", one column per period, and "Gesamtsaldo" only when saldo is set. For example, 12
  // months with saldo give 1 + 12 + 1 = 14 columns.
  return parent.isValid() ? 0 : 1 + int(e_.perioden.size()) + (e_.saldo ? 1 : 0);
}

const EntwicklungsZeile& EntwicklungModell::Zeile(int i) const {
  // The row just past the last account (row == konten.size()) maps to the total line. Every other
  // row indexes konten without a check, so callers must stay below rowCount.
  return GesamtZeile(i) ? e_.gesamt : e_.konten[std::size_t(i)];
}

// Column 0 is the opening balance, columns 1..werte.size() are the period values, and any later
// column is gesamtsaldo. With 12 values, column 13 yields gesamtsaldo.
Float80 EntwicklungModell::Wert(const EntwicklungsZeile& z, int spalte) const {
  if (spalte == 0) return z.anfangsstand;
  if (spalte <= int(z.werte.size())) return z.werte[std::size_t(spalte - 1)];
  return z.gesamtsaldo;
}

QVariant EntwicklungModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Float80 wert = Wert(Zeile(index.row()), index.column());
  switch (role) {
    case Qt::DisplayRole: return Q(BetragFormatieren(buch_, wert));
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The amount's colour comes from the book's sign rule and is turned into a brush by the user's
    // colour settings.
    case Qt::ForegroundRole: return BetragPinsel(FarbeDesBetrags(buch_, wert), einst_);
    case Qt::BackgroundRole:
      if (GesamtZeile(index.row())) return QApplication::palette().brush(QPalette::Button);
      return {};
    case Qt::FontRole: {
      if (!GesamtZeile(index.row())) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

QVariant EntwicklungModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Range check first, because Zeile indexes the account vector without bounds checking.
    if (section < 0 || section >= rowCount()) return {};
    switch (role) {
      case Qt::DisplayRole: return Q(Zeile(section).name);
      case Qt::TextAlignmentRole: return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      case Qt::FontRole: {
        if (!GesamtZeile(section)) return {};
        QFont f;
        f.setBold(true);
        return f;
      }
      default: return {};
    }
  }
  if (section < 0 || section >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (section == 0) return QStringLiteral("Anf.-stand");
  // Period captions come from the result's perioden list, so column count and captions change
  // together on each Setzen.
  if (section <= int(e_.perioden.size())) return Q(e_.perioden[std::size_t(section - 1)].text);
  return QStringLiteral("Gesamtsaldo");
}

void EntwicklungModell::Setzen(Gesamtentwicklung entwicklung) {
  // A full reset makes the views drop cached row and column counts, which can change with every
  // computation.
  beginResetModel();
  e_ = std::move(entwicklung);
  endResetModel();
}

// --- window

TGesEntwDlg::TGesEntwDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_) {
  // einst_ refers either to the context's settings or to the window's own eigene_ when the context
  // has none. The model and the printout use whichever it is.
  setObjectName("GesEntwDlg");
  auto* teiler = new QSplitter(Qt::Horizontal, this);
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addWidget(teiler);

  // Left: the two trees, each under its label, then the choices.
  auto* links = new QWidget(teiler);
  auto* lspalte = new QVBoxLayout(links);
  lspalte->setContentsMargins(0, 0, 0, 0);
  auto baum = [&](const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), links);
    auto* t = new QTreeWidget(links);
    t->setObjectName(QLatin1String(name));
    t->setHeaderHidden(true);
    t->setIndentation(14);
    label->setBuddy(t);
    lspalte->addWidget(label);
    lspalte->addWidget(t, 1);
    return t;
  };
  kontenBaum_ = baum("KontoTreeView", "K&onten");
  zeitBaum_ = baum("ZeitTreeView", "Zeit&raum");
  // Gruppe stores the button groups in zeit_, anzeige_ and anzeige2_ through its reference
  // parameter. The table and chart boxes are both built here, and AnsichtZeigen shows only one of
  // them at a time.
  lspalte->addWidget(Gruppe(links, "ZeitRBtn", "Anzeige &Zeit", zeit_, {"monatlich", "jährlich"}));
  anzeigeGruppe_ = Gruppe(links, "AnzeigeRBtn", "Anzeige", anzeige_, {"Ko&ntostand", "Sa&ldo"});
  lspalte->addWidget(anzeigeGruppe_);
  auto* box2 = Gruppe(links, "Anzeige2RBtn", "Anzeige", anzeige2_, {"B&eides", "Ko&ntostand", "Sa&ldo"});
  dreiD_ = new QCheckBox(QStringLiteral("&3D"), box2);
  dreiD_->setObjectName("d3ChBox");
  box2->layout()->addWidget(dreiD_);
  anzeige2Gruppe_ = box2;
  lspalte->addWidget(anzeige2Gruppe_);
  links->setMinimumWidth(180);

  // Right: caption and buttons, the hint, then the table or the chart.
  auto* rechts = new QWidget(teiler);
  auto* spalte = new QVBoxLayout(rechts);
  spalte->setContentsMargins(4, 0, 0, 0);
  Kopfleiste kopf(rechts);
  titel_ = kopf.Titel();
  tabelleBtn_ = kopf.Knopf("TabelleBtn", "&Tabelle");
  diagrammBtn_ = kopf.Knopf("DiagrammBtn", "Diagram&m");
  druckBtn_ = kopf.Knopf("DruckBtn", "Dr&ucken");
  spalte->addLayout(kopf.Leiste());
  hinweis_ = new QLabel(rechts);
  hinweis_->setObjectName("HinweisLabel2");
  spalte->addWidget(hinweis_);

  stapel_ = new QStackedWidget(rechts);
  tabelle_ = new QTableView(stapel_);
  tabelle_->setObjectName("KtostandGrid");
  // The model holds references to buch_ and einst_, so it must not outlive the window. Parenting
  // it to the window ensures that.
  modell_ = new EntwicklungModell(buch_, einst_, this);
  tabelle_->setModel(modell_);
  tabelle_->setItemDelegate(new RegelDelegate(modell_, tabelle_));
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
  // Rows get a fixed height of the font height plus 6 pixels, so the bold total row is not taller
  // than the others.
  tabelle_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tabelle_->font()).height() + 6);
  tabelle_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tabelle_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  tabelle_->setCornerButtonEnabled(false);
  stapel_->addWidget(tabelle_);
  diagramm_ = BalkenAnsicht(stapel_);
  diagramm_->setObjectName("Diagramm");
  stapel_->addWidget(diagramm_);
  spalte->addWidget(stapel_, 1);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({200, 700});

  connect(tabelleBtn_, &QPushButton::clicked, this, [this] { AnsichtZeigen(false); });
  connect(diagrammBtn_, &QPushButton::clicked, this, [this] { AnsichtZeigen(true); });
  connect(druckBtn_, &QPushButton::clicked, this, &TGesEntwDlg::Drucken);
  auto neu = [this] {
    // Tree and button signals also fire while BaeumeFuellen and Wiederherstellen set values. The
    // bauen_ flag turns those into no-ops.
    if (!bauen_) Berechnen();
  };
  for (QTreeWidget* t : {kontenBaum_, zeitBaum_}) connect(t, &QTreeWidget::currentItemChanged, this, neu);
  // idToggled fires once for the button turned off and once for the button turned on. Reacting
  // only to the "on" signal computes once per click.
  for (QButtonGroup* g : {zeit_, anzeige_, anzeige2_}) connect(g, &QButtonGroup::idToggled, this, [neu](int, bool an) {
      if (an) neu();
    });
  connect(dreiD_, &QCheckBox::toggled, this, [this] {
    // The 3D look affects only the chart, so the chart is redrawn from the existing result without
    // recomputing.
    if (!bauen_) DiagrammFuellen();
  });

  const EntwicklungEinstellungen e = EntwicklungEinstellungenLesen(buch_);
  BaeumeFuellen(e);
  Wiederherstellen(e);
  // Filling and restoring ran with recomputation suppressed, so this call does the first
  // computation.
  AnsichtZeigen(false);
}

void TGesEntwDlg::BaeumeFuellen(const EntwicklungEinstellungen& e) {
  // The previous flag is restored rather than cleared, so a call from Aktualisieren, which already
  // set bauen_, does not end its suppression early.
  const bool vorher = bauen_;
  bauen_ = true;
  const Baum konten = KontenBaum(buch_);
  // A stored node that is no longer found yields a negative index. max(0, …) then selects the
  // first node.
  BaumFuellen(kontenBaum_, konten, BaumOffen::Alle, {std::max(0, KnotenIndex(konten, e.kontoKnoten))});
  // "Gesamter Zeitraum" with the book's years below, latest first; a node's id is its year.
  const double heute = buch_.uhr.Heute();
  Baum zeit;
  // The root node's id is -1, and its caption is the first period's text. Each year from
  // JahresListe becomes a child with parent index 0.
  zeit.push_back({-1, PeriodenAufbauen(buch_, heute, false).front().periodeText, 0, -1, false});
  for (const MonatsDatenTyp& j : JahresListe(buch_, -1, heute)) {
    zeit.front().hatKinder = true;
    zeit.push_back({j.jahr, j.periodeText, 1, 0, false});
  }
  int wahl = 0;
  for (int i = 0; i < int(zeit.size()); ++i)
    if (zeit[std::size_t(i)].text == e.zeitraum) wahl = i;
  BaumFuellen(zeitBaum_, zeit, BaumOffen::Wurzeln, {wahl});
  bauen_ = vorher;
}

void TGesEntwDlg::Wiederherstellen(const EntwicklungEinstellungen& e) {
  const bool vorher = bauen_;
  bauen_ = true;
  Waehlen(zeit_, e.zeit);
  Waehlen(anzeige_, e.anzeige);
  Waehlen(anzeige2_, e.diagramm);
  dreiD_->setChecked(e.dreiD);
  bauen_ = vorher;
}

EntwicklungEinstellungen TGesEntwDlg::Gewaehlt() const {
  EntwicklungEinstellungen e;
  if (const QTreeWidgetItem* k = kontenBaum_->currentItem()) e.kontoKnoten = k->data(0, Qt::UserRole).toInt();
  if (const QTreeWidgetItem* z = zeitBaum_->currentItem()) e.zeitraum = z->text(0).toStdString();
  // checkedId() returns -1 when no button is checked. Clamping to 0 stores the first choice
  // instead.
  e.zeit = std::max(0, zeit_->checkedId());
  e.anzeige = std::max(0, anzeige_->checkedId());
  e.diagramm = std::max(0, anzeige2_->checkedId());
  e.dreiD = dreiD_->isChecked();
  return e;
}

void TGesEntwDlg::Aktualisieren() {
  // Saves the current choices first, so that rebuilding from the stored settings brings them back.
  AnsichtSpeichern();
  const EntwicklungEinstellungen e = EntwicklungEinstellungenLesen(buch_);
  bauen_ = true;
  BaeumeFuellen(e);
  Wiederherstellen(e);
  bauen_ = false;
  // bauen_ is cleared before this call, so the computation actually runs once after the rebuild.
  Berechnen();
}

void TGesEntwDlg::AnsichtSpeichern() {
  if (EntwicklungEinstellungenSchreiben(buch_, Gewaehlt()) && kontext_.geaendert) kontext_.geaendert();
}

bool TGesEntwDlg::DiagrammAnsicht() const { return stapel_->currentWidget() == diagramm_; }

void TGesEntwDlg::AnsichtZeigen(bool diagramm) {
  // The cast gives both branches of the conditional a common pointer type.
  stapel_->setCurrentWidget(diagramm ? static_cast<QWidget*>(diagramm_) : tabelle_);
  // The button for the view currently shown is disabled, and the other one is enabled.
  tabelleBtn_->setEnabled(diagramm);
  diagrammBtn_->setEnabled(!diagramm);
  anzeigeGruppe_->setVisible(!diagramm);
  anzeige2Gruppe_->setVisible(diagramm);
  Berechnen();
}

void TGesEntwDlg::HinweisSetzen() {
  const char* text = "Kontostände";
  if (DiagrammAnsicht()) {
    const int a = anzeige2_->checkedId();
    // Any id other than the two single-series ids, including -1, reads as both series.
    text = a == kNurSaldo ? "Saldo (Gewinn und Verlust)" : a == kNurStand ? "Kontostände" : "Kontostände und Saldo";
  } else if (anzeige_->checkedId() == kSaldo) {
    text = "Saldo (Gewinn und Verlust)";
  }
  hinweis_->setText(QString::fromUtf8(text) + QStringLiteral(" in ") + Q(buch_.stammdaten.waehrung));
}

void TGesEntwDlg::Berechnen() {
  HinweisSetzen();
  const QTreeWidgetItem* knoten = kontenBaum_->currentItem();
  const QTreeWidgetItem* zeitraum = zeitBaum_->currentItem();
  const std::int32_t auswahl = knoten ? knoten->data(0, Qt::UserRole).toInt() : kAlleKonten;
  // The year stored as the period node's id, where -1 means the whole period. This also applies
  // when nothing is selected.
  const int jahr = zeitraum ? zeitraum->data(0, Qt::UserRole).toInt() : -1;
  const QString titel = QStringLiteral("Gesamtentwicklung -  ") + (zeitraum ? zeitraum->text(0) : QString()) +
                        QStringLiteral(" - ") + (knoten ? knoten->text(0) : QString());
  setWindowTitle(titel);
  titel_->setText(titel);
  // The monthly flag and the saldo flag come from the table-view radio groups, even while the
  // chart view is shown.
  modell_->Setzen(EntwicklungBerechnen(buch_, auswahl, jahr, zeit_->checkedId() == kMonatlich,
                                       anzeige_->checkedId() == kSaldo));
  // The column widths depend on the new texts, and the chart reads the model. Both steps must
  // therefore follow Setzen.
  SpaltenSetzen();
  DiagrammFuellen();
}

void TGesEntwDlg::SpaltenSetzen() {
  const QFontMetrics kopf(tabelle_->horizontalHeader()->font());
  QFont fett = tabelle_->font();
  fett.setBold(true);
  // Cell texts are measured in bold, which is at least as wide as the normal font, so the bold
  // total row also fits.
  const QFontMetrics werte(fett);
  // Every value column as wide as the widest period caption, at least the default width,
  // and no amount elided.
  int breite = tabelle_->horizontalHeader()->defaultSectionSize();
  for (int s = 0; s < modell_->columnCount(); ++s) {
    breite = std::max(breite, kopf.horizontalAdvance(modell_->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()));
    for (int z = 0; z < modell_->rowCount(); ++z)
      breite = std::max(breite, werte.horizontalAdvance(modell_->index(z, s).data().toString()));
  }
  // Every column gets one common width plus 15 pixels of padding. For example, a widest text of 85
  // pixels gives 100 pixels for every column.
  for (int s = 0; s < modell_->columnCount(); ++s) tabelle_->setColumnWidth(s, breite + 15);
  int name = 0;
  for (int z = 0; z < modell_->rowCount(); ++z)
    name = std::max(name, werte.horizontalAdvance(modell_->headerData(z, Qt::Vertical, Qt::DisplayRole).toString()));
  // The names are measured in bold too, then padded by 15 plus 8 pixels, and the vertical header
  // is fixed at that width.
  tabelle_->verticalHeader()->setFixedWidth(name + 15 + 8);
}

void TGesEntwDlg::DiagrammFuellen() {
  // Reads the result last passed to the model, so the chart always matches the table's data.
  const Gesamtentwicklung& e = modell_->Entwicklung();
  Balkendiagramm d;
  d.werteZeigen = true;
  d.dreiD = dreiD_->isChecked();
  Balkenreihe stand{QStringLiteral("KtoStand"), EinstellungsFarbe(einst_.farbePositiv),
                    EinstellungsFarbe(einst_.farbeNegativ), {}, {}};
  // The balance series uses the positive and negative colours from the settings, and markiert
  // flags its negative bars. The change series is drawn in white.
  Balkenreihe saldo{QStringLiteral("Saldo"), Qt::white, Qt::white, {}, {}};
  for (const EntwicklungsBalken& b : EntwicklungsReihen(e)) {
    d.labels << Q(b.label);
    stand.werte.push_back(double(b.stand));
    stand.markiert.push_back(b.standNegativ);
    saldo.werte.push_back(double(b.aenderung));
  }
  const int a = anzeige2_->checkedId();
  // kNurSaldo drops the balance series and kNurStand drops the change series. Any other id,
  // including -1, keeps both.
  if (a != kNurSaldo) d.reihen.push_back(std::move(stand));
  if (a != kNurStand) d.reihen.push_back(std::move(saldo));
  BalkenZeigen(diagramm_, d);
}

void TGesEntwDlg::Drucken() {
  const QTreeWidgetItem* knoten = kontenBaum_->currentItem();
  const QTreeWidgetItem* zeitraum = zeitBaum_->currentItem();
  const bool diagramm = DiagrammAnsicht();
  const int reihen = anzeige2_->checkedId();
  // The shown caption follows the radio group of the visible view.
  const char* anzeige = !diagramm ? (anzeige_->checkedId() == kSaldo ? "Saldo" : "Kontostand")
                        : reihen == kNurStand ? "Kontostand"
                        : reihen == kNurSaldo ? "Saldo"
                                              : "Kontostand und Saldo";
  druck::EntwicklungDruck bericht(buch_, modell_->Entwicklung(), diagramm,
                                  reihen == kNurStand   ? druck::kReihenKontostand
                                  : reihen == kNurSaldo ? druck::kReihenSaldo
                                                        : druck::kReihenBeide,
                                  knoten ? knoten->text(0).toStdString() : "",
                                  zeitraum ? zeitraum->text(0).toStdString() : "", anzeige, einst_.farbePositiv,
                                  einst_.farbeNegativ);
  // The preview receives the context's change callback, which it can call when it changes the
  // book's stored print settings.
  DruckvorschauZeigen(this, bericht, druck::kEntwicklungBerichtName, druck::kEntwicklungDruckPosition, buch_,
                      kontext_.geaendert);
}

void GesamtentwicklungRegistrieren() {
  // Registers a factory so the shell can create this window for Ansicht::Gesamtentwicklung with
  // the context it supplies.
  GastfensterRegistrieren(Ansicht::Gesamtentwicklung, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TGesEntwDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
