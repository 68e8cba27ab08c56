/*
 * Shows a report table computed by core's GvrTabelleBerechnen in one of three views (Rubriken,
 * Konten, Umsatzsteuer), for a chosen account node and period. The trees and the view buttons lead
 * to Berechnen. Berechnen passes the result to GvrModell::Setzen, then sizes each column to its
 * widest text. LinienDelegate rules the rows whose linien flag is set. Printing passes the table
 * together with the on-screen column widths converted to millimetres. AnsichtSpeichern stores the
 * view and the selections through GvrEinstellungenSchreiben. While the trees are filled, the
 * bauen_ flag blocks recomputation.
 */
#include "ui/evaluations/f_gvr.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/shell/farben.h"
#include "core/model/umgebung.h"
#include "printing/gvrdruck.h"
#include "ui/evaluations/kopfleiste.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/mainform.h"

namespace tessavo::ui {
namespace {

// Converts core's std::string texts for Qt.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Labels left, amounts right.
QVariant Ausrichtung(int spalte) {
  // Column 0 holds the labels and every other column holds amounts. Headers use the same rule.
  return spalte == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
}

// Rules a line above and below the rows that ask for it.
class LinienDelegate : public QStyledItemDelegate {
 public:
  // Keeps a non-owning pointer to the model, which the window owns.
  LinienDelegate(const GvrModell* modell, QObject* parent) : QStyledItemDelegate(parent), modell_(modell) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // The label column is never ruled. In the amount columns only rows with linien get a line at
    // the top and bottom.
    if (index.column() == 0 || !modell_->Zeile(index.row()).linien) return;
    p->save();
    p->setPen(QPen(Qt::black, 1));
    p->drawLine(option.rect.topLeft(), option.rect.topRight());
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->restore();
  }

 private:
  const GvrModell* modell_;
};

}  // namespace

// --- model

GvrModell::GvrModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), buch_(buch), einst_(einstellungen) {}

int GvrModell::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(tabelle_.zeilen.size());
}

int GvrModell::columnCount(const QModelIndex& parent) const {
  // The column count comes from the number of captions in kopf, so every row is read through
  // GvrZelle by that column index.
  return parent.isValid() ? 0 : int(tabelle_.kopf.size());
}

QVariant GvrModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The row is indexed without a check; Qt asks only for rows below rowCount.
  const GvrTabellenZeile& z = tabelle_.zeilen[std::size_t(index.row())];
  const int s = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      const BerichtZelle zelle = GvrZelle(buch_, z, std::size_t(s));
      // An empty amount returns no value at all, so nothing is drawn. The label column still
      // returns its empty string.
      if (s > 0 && zelle.text.empty()) return {};
      return Q(zelle.text);
    }
    case Qt::TextAlignmentRole: return Ausrichtung(s);
    case Qt::ForegroundRole:
      // The cell is built again here, only for its colour, which the user's colour settings turn
      // into a brush.
      return BetragPinsel(GvrZelle(buch_, z, std::size_t(s)).farbe, einst_);
    case Qt::BackgroundRole:
      // Only the label column gets the button-coloured background.
      if (s == 0) return QApplication::palette().brush(QPalette::Button);
      return {};
    case Qt::FontRole: {
      // Headings and ruled rows are bold in every column, while fett rows are bold only in the
      // amount columns.
      if (!(z.ueberschrift || z.linien || (z.fett && s > 0))) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

QVariant GvrModell::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal captions are provided; the vertical header is hidden anyway.
  if (orientation != Qt::Horizontal || section < 0 || section >= int(tabelle_.kopf.size())) return {};
  if (role == Qt::TextAlignmentRole) return Ausrichtung(section);  // a caption stands over its cells
  if (role != Qt::DisplayRole) return {};
  return Q(tabelle_.kopf[std::size_t(section)]);
}

void GvrModell::Setzen(GvrTabelle tabelle) {
  beginResetModel();
  tabelle_ = std::move(tabelle);
  endResetModel();
}

// --- window

TGVRDlg::TGVRDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_) {
  setObjectName("GVRDlg");
  auto* teiler = new QSplitter(Qt::Horizontal, this);
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addWidget(teiler);

  auto* baeume = new QSplitter(Qt::Vertical, teiler);
  auto baum = [](QWidget* eltern, const char* name, const char* kopf) {
    auto* t = new QTreeWidget(eltern);
    t->setObjectName(QLatin1String(name));
    t->setHeaderLabel(QString::fromUtf8(kopf));
    t->setIndentation(14);
    return t;
  };
  kontenPanel_ = baum(baeume, "KontenTree", "Konten");
  // The panel and the tree are the same widget; AnsichtWaehlen hides it outside the Konten view.
  kontenBaum_ = static_cast<QTreeWidget*>(kontenPanel_);
  zeitraumBaum_ = baum(baeume, "ZeitraumTree", "Zeitraum");
  baeume->setMinimumWidth(170);

  auto* rechts = new QWidget(teiler);
  auto* spalte = new QVBoxLayout(rechts);
  spalte->setContentsMargins(4, 0, 0, 0);
  Kopfleiste kopf(rechts);
  titel_ = kopf.Titel();
  rubrikenBtn_ = kopf.Knopf("RubrikenBtn", "&Rubriken");
  kontenBtn_ = kopf.Knopf("KontenBtn", "&Konten");
  steuerBtn_ = kopf.Knopf("SteuerBtn", "Umsatz&steuer");
  druckBtn_ = kopf.Knopf("DruckBtn", "Dr&ucken");
  spalte->addLayout(kopf.Leiste());
  waehrung_ = new QLabel(rechts);
  waehrung_->setObjectName("WaehrungLabel");
  spalte->addWidget(waehrung_);

  tabelle_ = new QTableView(rechts);
  tabelle_->setObjectName("GVRGrid");
  modell_ = new GvrModell(buch_, einst_, this);
  tabelle_->setModel(modell_);
  tabelle_->setItemDelegate(new LinienDelegate(modell_, tabelle_));
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle_->setShowGrid(false);
  tabelle_->verticalHeader()->hide();
  tabelle_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tabelle_->font()).height() + 6);
  tabelle_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  spalte->addWidget(tabelle_, 1);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({190, 600});

  connect(rubrikenBtn_, &QPushButton::clicked, this, [this] { AnsichtWaehlen(kGvrRubriken); });
  connect(kontenBtn_, &QPushButton::clicked, this, [this] { AnsichtWaehlen(kGvrKonten); });
  connect(steuerBtn_, &QPushButton::clicked, this, [this] { AnsichtWaehlen(kGvrUmsatzsteuer); });
  connect(druckBtn_, &QPushButton::clicked, this, &TGVRDlg::DruckBtnClick);
  // The trees change their current item while BaeumeFuellen fills them. The bauen_ guard ignores
  // those signals.
  for (QTreeWidget* t : {kontenBaum_, zeitraumBaum_})
    connect(t, &QTreeWidget::currentItemChanged, this, [this] {
      if (!bauen_) Berechnen();
    });

  const GvrEinstellungen e = GvrEinstellungenLesen(buch_);
  // A stored view outside the three known values falls back to Rubriken.
  ansicht_ = e.ansicht >= kGvrRubriken && e.ansicht <= kGvrUmsatzsteuer ? e.ansicht : kGvrRubriken;
  BaeumeFuellen();
  AnsichtWaehlen(ansicht_);
}

void TGVRDlg::BaeumeFuellen() {
  // Suppresses recomputation until both trees are filled; the caller then computes through
  // AnsichtWaehlen.
  bauen_ = true;
  const GvrEinstellungen e = GvrEinstellungenLesen(buch_);
  const Baum konten = KontenBaum(buch_);
  BaumFuellen(kontenBaum_, konten, BaumOffen::Alle, {std::max(0, KnotenIndex(konten, e.kontoKnoten))});
  // The periods are rebuilt on every fill, with quarters when the settings ask for them.
  // GewaehlterZeitraum indexes this list by the selected node's id.
  perioden_ = PeriodenAufbauen(buch_, buch_.uhr.Heute(), einst_.quartale);
  // One node per period, in the same order: the first period with the stored caption.
  BaumFuellen(zeitraumBaum_, ZeitraumBaum(perioden_), BaumOffen::ErsterZweig,
              {std::max(0, PeriodenIndex(perioden_, e.zeitraum))});
  bauen_ = false;
}

void TGVRDlg::Aktualisieren() {
  // Saving first lets the rebuilt trees select the same account node and period again.
  AnsichtSpeichern();
  BaeumeFuellen();
  AnsichtWaehlen(ansicht_);
}

void TGVRDlg::AnsichtSpeichern() {
  GvrEinstellungen e;
  e.ansicht = ansicht_;
  if (QTreeWidgetItem* k = kontenBaum_->currentItem()) e.kontoKnoten = k->data(0, Qt::UserRole).toInt();
  if (QTreeWidgetItem* z = zeitraumBaum_->currentItem()) e.zeitraum = z->text(0).toStdString();
  if (GvrEinstellungenSchreiben(buch_, e) && kontext_.geaendert) kontext_.geaendert();
}

void TGVRDlg::AnsichtWaehlen(int ansicht) {
  // The Umsatzsteuer view exists only when the book has VAT active; otherwise it falls back to
  // Rubriken and its button is hidden.
  if (ansicht == kGvrUmsatzsteuer && !buch_.stammdaten.mwstAktiv) ansicht = kGvrRubriken;
  ansicht_ = ansicht;
  rubrikenBtn_->setEnabled(ansicht != kGvrRubriken);
  kontenBtn_->setEnabled(ansicht != kGvrKonten);
  steuerBtn_->setEnabled(ansicht != kGvrUmsatzsteuer);
  steuerBtn_->setVisible(buch_.stammdaten.mwstAktiv);
  // The account tree applies only to the Konten view, so it is visible only there.
  kontenPanel_->setVisible(ansicht == kGvrKonten);
  titel_->setText(QString::fromUtf8(GvrTitel(ansicht)));
  waehrung_->setText(QStringLiteral("Beträge in ") + Q(buch_.stammdaten.waehrung));
  Berechnen();
}

MonatsZeitraum TGVRDlg::GewaehlterZeitraum() const {
  const QTreeWidgetItem* item = zeitraumBaum_->currentItem();
  const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
  // No selection, or an id outside perioden_, means the whole period.
  if (i < 0 || i >= int(perioden_.size())) return kGesamterZeitraum;
  return GvrZeitraum(perioden_[std::size_t(i)]);
}

void TGVRDlg::Berechnen() {
  const QTreeWidgetItem* knoten = kontenBaum_->currentItem();
  const std::int32_t auswahl = knoten ? knoten->data(0, Qt::UserRole).toInt() : kAlleKonten;
  modell_->Setzen(GvrTabelleBerechnen(buch_, ansicht_, auswahl, GewaehlterZeitraum()));
  SpaltenSetzen();
}

void TGVRDlg::SpaltenSetzen() {
  const QFontMetrics fm(tabelle_->font());
  const QFontMetrics kopf(tabelle_->horizontalHeader()->font());
  // The sample amount plus 8 pixels gives the minimum width of each amount column.
  const int vorgabe = fm.horizontalAdvance(QStringLiteral("    999.999,99")) + 8;
  // Every column is as wide as its widest text, in the cell's own font, so that no name and
  // no amount is elided; where the window is narrower, the grid scrolls.
  auto breite = [&](int s) {
    // The label column starts at 190 pixels in the Umsatzsteuer view and at 140 pixels otherwise.
    // Any wider caption or text, plus 16 pixels, replaces that width.
    int b = s == 0 ? (ansicht_ == kGvrUmsatzsteuer ? 190 : 140) : vorgabe;
    b = std::max(b, kopf.horizontalAdvance(modell_->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()) + 16);
    for (int i = 0; i < modell_->rowCount(); ++i) {
      const QModelIndex zelle = modell_->index(i, s);
      const QVariant schrift = zelle.data(Qt::FontRole);
      // The cell's own font, for example bold, is completed from the table font before measuring,
      // so bold cells are measured at their real width.
      const QFontMetrics zfm(schrift.isValid() ? schrift.value<QFont>().resolve(tabelle_->font()) : tabelle_->font());
      b = std::max(b, zfm.horizontalAdvance(zelle.data().toString()) + 16);
    }
    return b;
  };
  for (int s = 0; s < modell_->columnCount(); ++s) tabelle_->setColumnWidth(s, breite(s));
}

void TGVRDlg::DruckBtnClick() {
  const QTreeWidgetItem* konto = kontenBaum_->currentItem();
  const QTreeWidgetItem* zeitraum = zeitraumBaum_->currentItem();
  // The grid's column widths, screen pixels to millimetres.
  std::vector<double> breiten;
  // 25.4 millimetres per inch divided by the logical DPI. At 96 DPI, a 120-pixel column prints
  // about 31.75 millimetres wide. max(1, …) avoids dividing by zero.
  const double mmProPixel = 25.4 / std::max(1, tabelle_->logicalDpiX());
  for (int s = 0; s < modell_->columnCount(); ++s) breiten.push_back(tabelle_->columnWidth(s) * mmProPixel);
  druck::GvrDruck bericht(buch_, ansicht_, modell_->Tabelle(), konto ? konto->text(0).toStdString() : "",
                          zeitraum ? zeitraum->text(0).toStdString() : "", std::move(breiten), einst_.farbePositiv,
                          einst_.farbeNegativ);
  // The report name depends on the view, so each view gets its own print settings under that name.
  DruckvorschauZeigen(this, bericht, druck::GvrBerichtName(ansicht_), druck::kGvrDruckPosition, buch_,
                      kontext_.geaendert);
}

void GvrRegistrieren() {
  // Registers a factory so the shell can create this window for Ansicht::Gvr.
  GastfensterRegistrieren(Ansicht::Gvr, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TGVRDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
