/*
 * Shows the booking sheets (overview, account, rubric and cost centre) in a guest window. The left
 * side is a selection page of trees, free-period fields or stored filters; the right side holds
 * the options, the computed table and a footer of totals. Aktualisieren reads the stored view
 * once, rebuilds periods, trees and controls, and computes. After that, every control change goes
 * through AusSteuerung, which copies the controls into auswahl_ and calls Berechnen; Berechnen
 * clears BlattModell, lets core compute a BlattErgebnis, installs it and restores columns, footer
 * and the selected row. The flag bauen_ marks changes the code makes itself, so signal handlers
 * neither recompute nor record widths; widths are kept per text in breiten_ and written by the
 * destructor.
 */
#include "ui/evaluations/f_blatt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/bookings/filter.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/persistence/inidatei.h"
#include "printing/blattdruck.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_filterdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/farben.h"
#include "ui/shell/kalender.h"
#include "ui/shell/listentabelle.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Converts a core string to the QString that the model, labels and lists show.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The number of texts a sheet row has. It is the model's fixed column count and the size of every
// per-text array here.
constexpr int kTexte = 11;
// The smallest width a column gets from the settings file, so a stored 0 or a negative width
// cannot make a column vanish.
constexpr int kBreiteMindest = 8;
// A book from this size on computes long enough for a busy cursor.
constexpr int kGrossesBuch = 20000;

// Background of sum and balance rows.
const QColor kSilber(0xC0, 0xC0, 0xC0);
// Text colour of cancelled booking rows.
const QColor kStorniert(0x80, 0x80, 0x80);

// A row is cancelled when its text 2 is "x"; that text is centred in the list.
bool Storniert(const GridZeilen& z, std::size_t i) { return z.Text(i, 2) == "x"; }
bool Buchungszeile(int art) { return art == kZeileEinnahme || art == kZeileAusgabe; }

// Lines of the sums: 4 and 9 above and below, 5 above, 7 below.
class LinienDelegate : public QStyledItemDelegate {
 public:
  // Keeps the model so paint can ask each row's kind.
  LinienDelegate(const BlattModell* modell, QObject* parent) : QStyledItemDelegate(parent), modell_(modell) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The default cell is painted first, so the lines lie on top of its background and text.
    QStyledItemDelegate::paint(p, option, index);
    const int art = modell_->Art(index.row());
    const bool oben = art == kZeileZwischensumme || art == kZeileGesamt || art == kZeileSaldo;
    const bool unten = art == kZeileZwischensumme || art == kZeileSumme || art == kZeileSaldo;
    if (!oben && !unten) return;
    p->save();
    p->setPen(QPen(Qt::black, 1));
    const QRect r = option.rect;
    // Each cell draws its own part of the 1-pixel line, so the line runs across the whole row at
    // the cell's top or bottom edge.
    if (oben) p->drawLine(r.left(), r.top(), r.right(), r.top());
    if (unten) p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->restore();
  }

 private:
  const BlattModell* modell_;
};

// A date core cannot format shows as an empty text.
QString DatumQ(double datum) { return Q(DatumText(datum).value_or("")); }

// The node id stored in the current item's UserRole. `sonst` is returned when there is no tree or
// no current item, so the previous choice stays.
std::int32_t KnotenId(const QTreeWidget* baum, std::int32_t sonst) {
  const QTreeWidgetItem* i = baum ? baum->currentItem() : nullptr;
  return i ? i->data(0, Qt::UserRole).toInt() : sonst;
}

}  // namespace

// --- model

BlattModell::BlattModell(const Buch& buch, const Einstellungen& einstellungen, BlattArt art, QObject* parent)
    : QAbstractTableModel(parent), buch_(buch), einst_(einstellungen), art_(art) {
  // An empty result with the column order of the type grouping, so that a column order exists
  // before the first computation. Berechnen carries this order over into the result it clears
  // with.
  ergebnis_.spalten = BlattSpaltenfolge(BlattGruppierung::Typ);
}

int BlattModell::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : int(ergebnis_.zeilen.size());
}

int BlattModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTexte; }

QVariant BlattModell::data(const QModelIndex& index, int role) const {
  // Guards against an index beyond the current result, for example one still held by the view
  // after a reset.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::size_t zeile = std::size_t(index.row());
  const GridZeilen& zeilen = ergebnis_.zeilen;
  // The view column is translated to the text it shows, because the column order depends on the
  // result's grouping.
  const int text = Text(index.column());
  const int art = zeilen.Art(zeile);
  switch (role) {
    case Qt::DisplayRole: return Q(zeilen.Text(zeile, text));
    case Qt::TextAlignmentRole:
      // Amount texts are right-aligned; text 2, the cancellation mark, is centred.
      if (BlattSpalteRechts(text)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (text == 2) return QVariant(Qt::AlignCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole: {
      // Headings, subtotals, sums, group rows and balance rows are bold.
      const bool fett = art == kZeileAbschnitt || art == kZeileZwischensumme || art == kZeileSumme ||
                        art == kZeileGruppe || art == kZeileSaldo;
      const bool storniert = Buchungszeile(art) && Storniert(zeilen, zeile);
      // An empty QVariant leaves the view's default font.
      if (!fett && !storniert) return {};
      QFont f;
      f.setBold(fett);
      f.setItalic(storniert);  // counts in no total
      return f;
    }
    case Qt::ForegroundRole: {
      const BerichtZelle zelle = BlattZelle(zeilen, zeile, text);
      // A coloured amount takes precedence over the blue of headings and the grey of cancelled
      // rows.
      if (zelle.farbe != BetragFarbe::Normal) return BetragPinsel(zelle.farbe, einst_);
      if (art == kZeileAbschnitt) return QBrush(Qt::blue);
      if (Buchungszeile(art) && Storniert(zeilen, zeile)) return QBrush(kStorniert);
      return QBrush(Qt::black);  // the rows have fixed light colours
    }
    case Qt::BackgroundRole:
      if (art == kZeileSumme || art == kZeileSaldo) return QBrush(kSilber);
      // The stripe goes by row index across all rows, so headings and sums between bookings shift
      // which booking rows are tinted.
      if (Buchungszeile(art) && index.row() % 2 == 1) return QBrush(EinstellungsFarbe(einst_.farbeListe));
      return QBrush(Qt::white);
    default: return {};
  }
}

QVariant BlattModell::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal captions exist; the rows carry no header.
  if (orientation != Qt::Horizontal || section < 0 || section >= kTexte) return {};
  const int text = Text(section);
  // The caption depends on the book and the kind of sheet as well as on the text.
  if (role == Qt::DisplayRole) return Q(BlattSpaltenTitel(buch_, art_, text));
  if (role == Qt::TextAlignmentRole)
    return QVariant((BlattSpalteRechts(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

void BlattModell::Setzen(BlattErgebnis ergebnis) {
  // A full reset, because the row count and the column order can both change with a new result.
  beginResetModel();
  ergebnis_ = std::move(ergebnis);
  endResetModel();
  // The captions belong to texts, not to columns, so a new column order needs the header to reread
  // them.
  headerDataChanged(Qt::Horizontal, 0, kTexte - 1);
}

// The first row of the booking with `nummer`, found by a linear scan. The number 0 marks rows
// without a booking and always gives -1.
int BlattModell::ZeileVon(std::int32_t nummer) const {
  if (nummer == 0) return -1;
  for (std::size_t i = 0; i < ergebnis_.zeilen.size(); ++i)
    if (ergebnis_.zeilen.Nummer(i) == nummer) return int(i);
  return -1;
}

// --- window

TBlattDlg::TBlattDlg(BlattArt art, const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      art_(art),
      info_(BlattBeschreibung(art)),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_) {
  // Indexed by the BlattArt value, so the order of these names follows that enumeration.
  static const char* const kNamen[] = {"BuchgUebersichtDlg", "KtoBlattDlg", "RubrikBlattDlg", "KStelleBlattDlg"};
  setObjectName(QLatin1String(kNamen[int(art)]));

  // Selection page on the left, everything else on the right; neither side can be collapsed to
  // nothing.
  auto* teiler = new QSplitter(Qt::Horizontal, this);
  teiler->setChildrenCollapsible(false);
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addWidget(teiler);
  teiler->addWidget(AuswahlSeiteBauen());

  auto* rechts = new QWidget(teiler);
  auto* spalte = new QVBoxLayout(rechts);
  spalte->setContentsMargins(4, 0, 0, 0);
  spalte->addWidget(OptionenBauen());

  auto* band = new QHBoxLayout;
  zeitraumLabel_ = new QLabel(rechts);
  zeitraumLabel_->setObjectName("ZeitraumLabel");
  QFont fett = zeitraumLabel_->font();
  fett.setBold(true);
  zeitraumLabel_->setFont(fett);
  band->addWidget(zeitraumLabel_);
  band->addStretch();
  waehrung_ = new QLabel(rechts);
  waehrung_->setObjectName("WaehrungLabel");
  band->addWidget(waehrung_);
  spalte->addLayout(band);

  // The model reads the same book and settings as the window: the context's settings when given,
  // else the window's own.
  modell_ = new BlattModell(buch_, einst_, art_, this);
  tabelle_ = ListenTabelle(rechts, modell_);
  tabelle_->setObjectName("BlattList");
  // The delegate draws the rule lines of sum rows over the normal cells.
  tabelle_->setItemDelegate(new LinienDelegate(modell_, tabelle_));
  QHeaderView* kopf = tabelle_->horizontalHeader();
  // The filter handles Enter on a row and keeps the calculation note the size of the list on
  // resize.
  tabelle_->installEventFilter(this);
  spalte->addWidget(tabelle_, 1);

  // A child of the list, so it covers the list alone; Berechnen shows and hides it.
  laeuft_ = new QLabel(QStringLiteral("Berechnung läuft..."), tabelle_);
  laeuft_->setObjectName("LaeuftPanel");
  laeuft_->setAlignment(Qt::AlignCenter);
  laeuft_->setAutoFillBackground(true);
  laeuft_->setFont(fett);
  laeuft_->hide();

  spalte->addWidget(FussBauen());
  teiler->addWidget(rechts);
  teiler->setStretchFactor(0, 0);
  // Only the right side grows with the window; the selection page keeps its width.
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({240, 900});

  connect(tabelle_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) ZeileOeffnen(i.row());
  });
  connect(kopf, &QHeaderView::sectionClicked, this, &TBlattDlg::KopfGeklickt);
  connect(druckBtn_, &QPushButton::clicked, this, &TBlattDlg::DruckBtnClick);
  // A width the user drags belongs to the text shown in that column.
  connect(kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
    // Widths set while bauen_ is on, zero widths and hidden columns are not the user's and are
    // ignored.
    if (bauen_ || breite <= 0 || tabelle_->isColumnHidden(spalte)) return;
    // Stored by text, not by view column, so a width follows its text when another grouping moves
    // it.
    breiten_[std::size_t(modell_->Text(spalte))] = breite;
  });
}

TBlattDlg::~TBlattDlg() { BreitenSchreiben(); }

QWidget* TBlattDlg::AuswahlSeiteBauen() {
  // The trees show one column, allow one current item and carry the node id in UserRole for
  // KnotenId.
  auto baum = [](QWidget* eltern, const char* name, const char* kopf) {
    auto* t = new QTreeWidget(eltern);
    t->setObjectName(QLatin1String(name));
    t->setHeaderLabel(QString::fromUtf8(kopf));
    t->setIndentation(14);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
  };
  auto* seite = new QWidget;
  // Room for an account's name and both mode tabs.
  seite->setMinimumWidth(seite->fontMetrics().averageCharWidth() * 30);
  auto* spalte = new QVBoxLayout(seite);
  spalte->setContentsMargins(0, 0, 0, 0);
  auto* baeume = new QSplitter(Qt::Vertical);
  baeume->setChildrenCollapsible(false);

  switch (art_) {
    // The overview puts its three trees on a general tab and its stored filters on a special tab;
    // it has no free-period fields.
    case BlattArt::Uebersicht: {
      modus_ = new QTabWidget(seite);
      modus_->setObjectName("ModusTabs");
      kontenBaum_ = baum(baeume, "KontenTree", "Konten");
      rubrikenBaum_ = baum(baeume, "RubrikenTree", "Rubriken");
      zeitraumBaum_ = baum(baeume, "ZeitraumTree", "Zeitraum");
      baeume->setSizes({130, 200, 260});
      modus_->addTab(baeume, QStringLiteral("All&gemein"));
      modus_->addTab(FilterSeiteBauen(), QStringLiteral("S&peziell"));
      // Switching the tab changes which controls apply and which computation runs, so both follow
      // at once.
      connect(modus_, &QTabWidget::currentChanged, this, [this] {
        if (bauen_) return;
        FreigabenSetzen();
        Berechnen();
      });
      spalte->addWidget(modus_);
      return seite;
    }
    case BlattArt::Konto: kontenBaum_ = baum(baeume, "KontenTree", "Konto"); break;
    case BlattArt::Rubrik: rubrikenBaum_ = baum(baeume, "RubrikenTree", "Rubrik"); break;
    case BlattArt::KStelle: rubrikenBaum_ = baum(baeume, "KStellenTree", "Kostenstelle"); break;
  }
  // Only the rubric sheet keeps the tree decoration; the account and cost-centre trees are shown
  // flat.
  if (art_ != BlattArt::Rubrik) (kontenBaum_ ? kontenBaum_ : rubrikenBaum_)->setRootIsDecorated(false);
  zeitraumBaum_ = baum(baeume, "ZeitraumTree", "Zeitraum");
  baeume->setSizes({200, 260});
  spalte->addWidget(baeume, 1);

  // The free period and, in the account sheet, the period since the last reconciliation.
  freierZeitraum_ = new QCheckBox(QStringLiteral("&freier Zeitraum"), seite);
  freierZeitraum_->setObjectName("FreierZeitraumCBox");
  spalte->addWidget(freierZeitraum_);
  auto* felder = new QGridLayout;
  // Each date field is a label with its mnemonic, an edit sized for a date and a calendar button.
  auto datumsfeld = [&](int zeile, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), seite);
    auto* feld = new QLineEdit(seite);
    feld->setObjectName(QLatin1String(name));
    feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral(" 99.99.99999 ")) + 12);
    // The window's filter recomputes when a changed field loses focus.
    feld->installEventFilter(this);
    l->setBuddy(feld);
    auto* kalender = new QToolButton(seite);
    kalender->setText(QStringLiteral("…"));
    kalender->setFocusPolicy(Qt::NoFocus);
    felder->addWidget(l, zeile, 0);
    felder->addWidget(feld, zeile, 1);
    felder->addWidget(kalender, zeile, 2);
    connect(kalender, &QToolButton::clicked, this, [this, feld] {
      const QString vorher = feld->text();
      // The calendar writes into the field; only a changed text recomputes.
      KalenderZeigen(this, feld);
      if (feld->text() != vorher) AusSteuerung();
    });
    connect(feld, &QLineEdit::returnPressed, this, [this] { AusSteuerung(); });
    return feld;
  };
  von_ = datumsfeld(0, "VonEdit", "&von");
  bis_ = datumsfeld(1, "BisEdit", "b&is");
  felder->setColumnStretch(3, 1);
  spalte->addLayout(felder);
  // Both fields and the selection start at today; the free period is not read from the stored
  // view.
  const QString heute = DatumQ(buch_.uhr.Heute());
  von_->setText(heute);
  bis_->setText(heute);
  auswahl_.von = auswahl_.bis = buch_.uhr.Heute();
  connect(freierZeitraum_, &QCheckBox::toggled, this, [this](bool an) {
    if (bauen_) return;
    // The free period and the period since reconciliation exclude each other; the blocker stops
    // the unchecked box from triggering a second recomputation.
    if (an && abAbgleich_) {
      const QSignalBlocker sperre(abAbgleich_);
      abAbgleich_->setChecked(false);
    }
    AusSteuerung();
  });
  // Only sheets whose description asks for it get the reconciliation option and its label;
  // elsewhere both pointers stay null.
  if (info_.abAbgleich) {
    abAbgleich_ = new QCheckBox(QStringLiteral("ab letzte&m Abgleich"), seite);
    abAbgleich_->setObjectName("AbAbgleichCBox");
    abgleichLabel_ = new QLabel(seite);
    abgleichLabel_->setObjectName("AbgleichLabel");
    spalte->addWidget(abAbgleich_);
    spalte->addWidget(abgleichLabel_);
    connect(abAbgleich_, &QCheckBox::toggled, this, [this](bool an) {
      if (bauen_) return;
      if (an) {
        const QSignalBlocker sperre(freierZeitraum_);
        freierZeitraum_->setChecked(false);
      }
      AusSteuerung();
    });
  }
  return seite;
}

QWidget* TBlattDlg::OptionenBauen() {
  auto* band = new QWidget;
  auto* zeile = new QHBoxLayout(band);
  zeile->setContentsMargins(0, 0, 0, 0);

  auto* gruppe = new QGroupBox(QStringLiteral("Gru&ppiert nach"), band);
  gruppe->setObjectName("GruppierungRGroup");
  auto* radios = new QGridLayout(gruppe);
  gruppierung_ = new QButtonGroup(this);
  // A radio button's id is its index in the sheet's list of groupings, which is what
  // auswahl_.gruppierung holds.
  const auto gruppierungen = BlattGruppierungen(art_);
  for (std::size_t i = 0; i < gruppierungen.size(); ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(GruppierungText(gruppierungen[i])), gruppe);
    r->setObjectName(QStringLiteral("Gruppierung%1").arg(i));
    gruppierung_->addButton(r, int(i));
    // Three rows, filled column by column: index 4 lands in row 1 of column 1.
    radios->addWidget(r, int(i) % 3, int(i) / 3);
  }
  zeile->addWidget(gruppe);

  auto* sortSpalte = new QVBoxLayout;
  auto* sortLabel = new QLabel(QStringLiteral("&Sortiert nach"), band);
  sortierung_ = new QComboBox(band);
  sortierung_->setObjectName("SortierungCBox");
  sortierung_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  sortLabel->setBuddy(sortierung_);
  sortSpalte->addWidget(sortLabel);
  sortSpalte->addWidget(sortierung_);
  sortSpalte->addStretch();
  zeile->addLayout(sortSpalte);

  auto* boxen = new QGridLayout;
  auto box = [&](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), band);
    c->setObjectName(QLatin1String(name));
    // Each option box recomputes on its own toggle unless the controls are being set by code.
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!bauen_) AusSteuerung();
    });
    return c;
  };
  zwischensummen_ = box("ZwischensummenCBox", "Z&wischen-/Gesamtsummen");
  unterrubriken_ = box("UnterrubrikenCBox", "Unterrubriken &einzeln");
  // The same caption with a different mnemonic letter in the overview.
  storniert_ = box("StorniertCBox", art_ == BlattArt::Uebersicht ? "stornierte Bu&chungen" : "stor&nierte Buchungen");
  std::vector<QCheckBox*> liste = {zwischensummen_, unterrubriken_, storniert_};
  const bool mwst = buch_.stammdaten.mwstAktiv;
  // The optional boxes exist only when the sheet offers them, and the tax boxes only when VAT is
  // active in the master data; every use checks the pointer.
  if (info_.realWahl) liste.push_back(real_ = box("RealCBox", "reale Betr&äge anzeigen"));
  if (info_.direkteSteuer && mwst) liste.push_back(direkteSteuer_ = box("DirekteSteuerCBox", "nur &direkte Steuerbuchungen"));
  if (info_.bruttoWahl && mwst) liste.push_back(brutto_ = box("BruttoCBox", "Bru&ttowerte anzeigen"));
  // The same three-row, column-by-column layout as the grouping buttons.
  for (std::size_t i = 0; i < liste.size(); ++i) boxen->addWidget(liste[i], int(i) % 3, int(i) / 3);
  zeile->addLayout(boxen);
  zeile->addStretch();

  druckBtn_ = new QPushButton(QStringLiteral("Dr&ucken"), band);
  druckBtn_->setObjectName("DruckBtn");
  druckBtn_->setAutoDefault(false);
  sortSpalte->addWidget(druckBtn_);  // below the sort box: the band stays narrow

  connect(gruppierung_, &QButtonGroup::idToggled, this, [this](int, bool an) {
    // idToggled fires for the button turned off as well; only the one turned on recomputes, so a
    // change computes once.
    if (an && !bauen_) AusSteuerung();
  });
  connect(sortierung_, &QComboBox::currentIndexChanged, this, [this] {
    if (!bauen_) AusSteuerung();
  });
  return band;
}

QWidget* TBlattDlg::FussBauen() {
  auto* rahmen = new QGroupBox;
  rahmen->setObjectName("FussPanel");
  // An empty grid that FussZeigen refills after each computation.
  fuss_ = new QGridLayout(rahmen);
  fuss_->setContentsMargins(8, 4, 8, 4);
  fuss_->setHorizontalSpacing(24);
  fuss_->setVerticalSpacing(2);
  return rahmen;
}

// The overview's stored filters: the list, headed by the search entry, and its three buttons.
QWidget* TBlattDlg::FilterSeiteBauen() {
  // The search entry heads the list as row 0; stored filters follow from row 1.
  sucheintrag_ = tessavo::Sucheintrag(buch_);
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  filterListe_ = new QListWidget(seite);
  filterListe_->setObjectName("FilterListBox");
  filterListe_->installEventFilter(this);
  auto* titel = new QLabel(QStringLiteral("&Filter"), seite);
  titel->setBuddy(filterListe_);
  spalte->addWidget(titel);
  spalte->addWidget(filterListe_, 1);
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), seite);
    b->setObjectName(QLatin1String(name));
    spalte->addWidget(b);
    return b;
  };
  filterBearbeitenBtn_ = knopf("FilterBearbeitenBtn", "Filter bearb&eiten");
  neuerFilterBtn_ = knopf("FilterEinfgBtn", "&Neuer Filter");
  filterLoeschBtn_ = knopf("FilterLoeschBtn", "L&öschen");
  connect(filterBearbeitenBtn_, &QPushButton::clicked, this, &TBlattDlg::FilterBearbeitenBtnClick);
  connect(neuerFilterBtn_, &QPushButton::clicked, this, &TBlattDlg::NeuerFilterBtnClick);
  connect(filterLoeschBtn_, &QPushButton::clicked, this, &TBlattDlg::FilterLoeschBtnClick);
  connect(filterListe_, &QListWidget::itemDoubleClicked, this, [this] { FilterBearbeitenBtnClick(); });
  connect(filterListe_, &QListWidget::currentRowChanged, this, [this] {
    if (bauen_) return;
    // The search entry cannot be deleted, so the button depends on a stored filter being current.
    filterLoeschBtn_->setEnabled(FilterPosition() >= 0);
    if (Speziell()) Berechnen();
  });
  return seite;
}

bool TBlattDlg::Speziell() const { return modus_ && modus_->currentIndex() == 1; }

// Row 0 is the search entry, so a stored filter's position is its row minus one. The search entry,
// no current row or no list at all give a negative value.
int TBlattDlg::FilterPosition() const { return filterListe_ ? filterListe_->currentRow() - 1 : -1; }

buchungstyp TBlattDlg::GewaehlterFilter() const {
  const int position = FilterPosition();
  // Any position outside the stored filters uses the search entry.
  return position >= 0 && position < buch_.filter.Count() ? buch_.filter.Lesen(position) : sucheintrag_;
}

void TBlattDlg::FilterListeFuellen(int position) {
  // bauen_ keeps the row changes below from recomputing; callers compute afterwards when they need
  // to.
  bauen_ = true;
  filterListe_->clear();
  filterListe_->addItem(Q(sucheintrag_.name));
  for (const BuchungSicht f : buch_.filter) {
    filterListe_->addItem(Q(std::string(f.name())));
    // The tooltip repeats the name for names wider than the list.
    filterListe_->item(filterListe_->count() - 1)->setToolTip(filterListe_->item(filterListe_->count() - 1)->text());
  }
  // `position` counts stored filters; a position outside them selects the search entry.
  filterListe_->setCurrentRow(position >= 0 && position < buch_.filter.Count() ? position + 1 : 0);
  filterLoeschBtn_->setEnabled(FilterPosition() >= 0);
  bauen_ = false;
}

void TBlattDlg::FilterGewaehlt(int position) {
  // The refill runs with bauen_ set, so a computation in special mode has to be asked for here.
  FilterListeFuellen(position);
  if (Speziell()) Berechnen();
}

void TBlattDlg::FilterGeaendert() {
  // Filter and search windows show the filter list too and are marked stale before the book is
  // reported changed.
  if (kontext_.veraltet) {
    kontext_.veraltet(Ansicht::Filter);
    kontext_.veraltet(Ansicht::Suchen);
  }
  Geaendert();
}

// The search entry is edited with its name fixed and may be stored as a new filter; a stored
// filter is edited under the overview's name rule.
void TBlattDlg::FilterBearbeitenBtnClick() {
  const FilterlistenAenderung a =
      FilterInListeBearbeiten(this, buch_, sucheintrag_, FilterPosition(), FilterNamensfall::Uebersicht);
  // A changed search entry recomputes even when it was not stored as a filter.
  if (a.sucheintrag && Speziell()) Berechnen();
  if (!a.gespeichert) return;
  FilterGewaehlt(*a.gespeichert);
  FilterGeaendert();
}

void TBlattDlg::NeuerFilterBtnClick() {
  const std::optional<int> position = NeuenFilterAnlegen(this, buch_, FilterNamensfall::Uebersicht);
  if (!position) return;
  FilterGewaehlt(*position);
  FilterGeaendert();
}

void TBlattDlg::FilterLoeschBtnClick() {
  const int position = FilterPosition();
  // FilterLoeschen asks the user first; a refusal or the search entry leaves everything as it is.
  if (position < 0 || !FilterLoeschen(buch_, position, MeldungsFrageFuer(this))) return;
  // After a deletion the search entry is selected.
  FilterGewaehlt(-1);
  FilterGeaendert();
}

// --- lists and controls

void TBlattDlg::ListenFuellen() {
  bauen_ = true;
  if (kontenBaum_) {
    const Baum b = BlattKontoListe(buch_, art_);
    // The node of the current account is made current; when it is not in the tree, KnotenIndex's
    // negative result is raised to 0, the first node.
    BaumFuellen(kontenBaum_, b, BaumOffen::Alle, {std::max(0, KnotenIndex(b, auswahl_.konto)), false, true});
  }
  if (rubrikenBaum_) {
    const Baum b = BlattRubrikListe(buch_, art_);
    // The overview's rubric tree opens only its roots; the single-kind sheets open every branch.
    BaumFuellen(rubrikenBaum_, b, art_ == BlattArt::Uebersicht ? BaumOffen::Wurzeln : BaumOffen::Alle,
                {std::max(0, KnotenIndex(b, auswahl_.rubrik)), false, true});
  }
  BaumFuellen(zeitraumBaum_, ZeitraumBaum(perioden_), BaumOffen::ErsterZweig,
              {std::max(0, PeriodenIndex(perioden_, auswahl_.zeitraum)), false, true});

  // The sort entries depend on the book and the sheet kind; the current index is set from auswahl_
  // later by SteuerungZeigen.
  sortierung_->clear();
  for (Sortierung s : BlattSortierungen(buch_, art_)) sortierung_->addItem(QString::fromUtf8(SortierungText(s)));
  bauen_ = false;

  for (QTreeWidget* t : {kontenBaum_, rubrikenBaum_, zeitraumBaum_}) {
    if (!t) continue;
    // One connection per tree, made once the tree is filled the first time.
    if (t->property("verbunden").toBool()) continue;
    t->setProperty("verbunden", true);
    connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
      if (!bauen_ && item) AusSteuerung();
    });
  }
}

// The controls from auswahl_.
void TBlattDlg::SteuerungZeigen() {
  // Programmatic checks must not trigger AusSteuerung, which would read half-set controls.
  bauen_ = true;
  // A grouping id without a button leaves the buttons as they are.
  if (QAbstractButton* r = gruppierung_->button(auswahl_.gruppierung)) r->setChecked(true);
  sortierung_->setCurrentIndex(auswahl_.sortierung);
  zwischensummen_->setChecked(auswahl_.zwischensummen);
  unterrubriken_->setChecked(auswahl_.unterrubrikenEinzeln);
  storniert_->setChecked(auswahl_.storniert);
  if (real_) real_->setChecked(auswahl_.real);
  if (direkteSteuer_) direkteSteuer_->setChecked(auswahl_.nurDirekteSteuer);
  if (brutto_) brutto_->setChecked(auswahl_.brutto);
  if (freierZeitraum_) freierZeitraum_->setChecked(auswahl_.freierZeitraum);
  if (abAbgleich_) abAbgleich_->setChecked(auswahl_.abAbgleich);
  bauen_ = false;
  // Runs after bauen_ is cleared and only enables or disables controls, so it does not compute.
  FreigabenSetzen();
}

void TBlattDlg::FreigabenSetzen() {
  sortierung_->setEnabled(BlattSortierungAktiv(art_, auswahl_));
  unterrubriken_->setEnabled(BlattUnterrubrikenAktiv(art_, auswahl_));
  if (real_) real_->setEnabled(BlattRealAktiv(auswahl_));
  // A stored filter brings its own cancellation state and knows no tax category.
  storniert_->setEnabled(!Speziell());
  if (direkteSteuer_) direkteSteuer_->setEnabled(!Speziell() && BlattDirekteSteuerAktiv(buch_, art_, auswahl_));
  // A period from the free fields or from the last reconciliation takes the period tree's place,
  // so the tree is disabled.
  const bool eigenerZeitraum = auswahl_.freierZeitraum || auswahl_.abAbgleich;
  zeitraumBaum_->setEnabled(!eigenerZeitraum);
  if (von_) {
    von_->setEnabled(auswahl_.freierZeitraum);
    bis_->setEnabled(auswahl_.freierZeitraum);
  }
  if (abgleichLabel_) {
    // The label shows the current account's last reconciliation or "keiner"; without an account
    // the option cannot be checked.
    const TKontoObject* k = buch_.konten.Find(auswahl_.konto);
    const double datum = k ? k->daten.abgleichDatum : 0;
    abgleichLabel_->setText(QStringLiteral("Letzter Abgleich: ") +
                            (datum > 0 ? DatumQ(datum) : QStringLiteral("keiner")));
    abAbgleich_->setEnabled(k != nullptr);
  }
}

// A free-period field: a text that is no date goes back to the last valid one.
void TBlattDlg::FreiesDatumLesen(QLineEdit* feld, double& datum) {
  datum = FreiesDatum(feld->text().toStdString(), datum);
  const QString text = DatumQ(datum);
  // The field is rewritten only when its text differs from the date as formatted.
  if (feld->text() != text) feld->setText(text);
}

// The user changed a control: auswahl_ from the controls, then recomputed.
void TBlattDlg::AusSteuerung() {
  // A copy, so auswahl_ changes in one step once every control is read.
  BlattAuswahl a = auswahl_;
  if (kontenBaum_) a.konto = KnotenId(kontenBaum_, a.konto);
  if (rubrikenBaum_) a.rubrik = KnotenId(rubrikenBaum_, a.rubrik);
  const int periode = KnotenId(zeitraumBaum_, -1);
  // The period tree's id is an index into perioden_; any other id keeps the previous period.
  if (periode >= 0 && periode < int(perioden_.size())) a.zeitraum = perioden_[std::size_t(periode)].periodeText;
  // checkedId and currentIndex give -1 when nothing is chosen; the selection then uses the first
  // entry.
  a.gruppierung = std::max(0, gruppierung_->checkedId());
  a.sortierung = std::max(0, sortierung_->currentIndex());
  a.zwischensummen = zwischensummen_->isChecked();
  a.unterrubrikenEinzeln = unterrubriken_->isChecked();
  a.storniert = storniert_->isChecked();
  if (real_) a.real = real_->isChecked();
  if (direkteSteuer_) a.nurDirekteSteuer = direkteSteuer_->isChecked();
  if (brutto_) a.brutto = brutto_->isChecked();
  if (freierZeitraum_) {
    a.freierZeitraum = freierZeitraum_->isChecked();
    FreiesDatumLesen(von_, a.von);
    FreiesDatumLesen(bis_, a.bis);
    if (a.von > a.bis) {
      // Swapped, and the fields show it.
      std::swap(a.von, a.bis);
      // Blocked so that nothing connected to the fields reacts to this rewrite.
      const QSignalBlocker s1(von_), s2(bis_);
      von_->setText(DatumQ(a.von));
      bis_->setText(DatumQ(a.bis));
    }
  }
  if (abAbgleich_) a.abAbgleich = abAbgleich_->isChecked();
  auswahl_ = a;
  FreigabenSetzen();
  Berechnen();
}

// --- computing

void TBlattDlg::Aktualisieren() {
  // Later refreshes store the view as it is before the lists are rebuilt, so the user's choices
  // survive.
  if (gelesen_) {
    AnsichtSpeichern();
  } else {
    // The stored view; the free period and the period boxes are not stored.
    const BlattAuswahl frei = auswahl_;
    auswahl_ = BlattEinstellungenLesen(buch_, art_);
    auswahl_.von = frei.von;
    auswahl_.bis = frei.bis;
    gelesen_ = true;
  }
  // The periods are rebuilt for today, so a refresh after midnight or a quarter setting change
  // shows current periods.
  perioden_ = PeriodenAufbauen(buch_, buch_.uhr.Heute(), einst_.quartale);
  // The selection is checked against the rebuilt book and periods before the trees are filled from
  // it.
  auswahl_ = BlattAuswahlPruefen(buch_, art_, auswahl_, perioden_);
  ListenFuellen();
  if (filterListe_) {
    // Filters may have been added, renamed or deleted elsewhere: the same filter by its number.
    const int position = FilterPosition();
    // 0 when the search entry was current; then no lookup is made and the refill selects the
    // search entry.
    const std::int32_t nummer = position >= 0 && position < buch_.filter.Count() ? buch_.filter[position].nummer() : 0;
    // Rebuilt before the refill, because the list shows the search entry's name in row 0.
    sucheintrag_ = tessavo::Sucheintrag(buch_);  // made afresh with the list
    FilterListeFuellen(nummer ? buch_.filter.IndexOf(nummer) : -1);
  }
  SteuerungZeigen();
  // Widths are read once, on the first refresh, when the book's captions are known.
  if (!breitenGelesen_) BreitenLesen();
  Berechnen();
}

void TBlattDlg::AnsichtSpeichern() {
  // Geaendert is reported only when core says the stored view changed.
  if (BlattEinstellungenSchreiben(buch_, art_, auswahl_)) Geaendert();
}

void TBlattDlg::Berechnen() {
  if (rechnet_) return;  // painting the note below runs no user input, so no second request
  rechnet_ = true;
  const QModelIndex aktuell = tabelle_->currentIndex();
  // The booking of the current row, to be selected again after the computation.
  const std::int32_t vorher = aktuell.isValid() ? modell_->Nummer(aktuell.row()) : 0;
  // The old rows go first: a million of them is a few hundred megabytes not to hold twice.
  BlattErgebnis leer;
  leer.spalten = modell_->Ergebnis().spalten;  // the columns stay as they are
  // bauen_ is set because the reset can resize sections, and those sizes must not reach breiten_.
  bauen_ = true;
  modell_->Setzen(std::move(leer));
  bauen_ = false;
  // The note covers the list and is painted before the computation starts.
  laeuft_->setGeometry(tabelle_->rect());
  laeuft_->show();
  laeuft_->raise();
  // More than kGrossesBuch bookings: a busy cursor and extra event processing so the note shows in
  // time.
  const bool gross = buch_.buchungen.Count() > kGrossesBuch;
  if (gross) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole window is laid out and painted first (a page just switched to as well), so
    // that it shows the note instead of the last screen for the seconds a large book takes.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    laeuft_->setGeometry(tabelle_->rect());  // the list's size once laid out
    laeuft_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // sends it to the screen
  } else {
    // A small book computes quickly; a direct repaint is enough for the note.
    laeuft_->repaint();
  }
  BlattErgebnis e;
  // The special tab computes with the chosen filter, or with the search entry when none is chosen.
  if (Speziell()) {
    const buchungstyp filter = GewaehlterFilter();
    e = BlattBerechnenMitFilter(buch_, auswahl_, perioden_, FilterAbfrage(buch_, filter), filter.name);
  } else {
    e = BlattBerechnen(buch_, art_, auswahl_, perioden_);
  }
  if (gross) QApplication::restoreOverrideCursor();
  laeuft_->hide();
  // The guard is cleared before the result is installed, since the rest of the method starts no
  // new computation.
  rechnet_ = false;

  bauen_ = true;
  // Installed under bauen_ for the same reason as the clearing above.
  modell_->Setzen(std::move(e));
  bauen_ = false;
  // Columns before footer and selection, since the selection scrolls within the final columns.
  SpaltenSetzen();
  waehrung_->setText(QStringLiteral("Beträge in ") + Q(buch_.stammdaten.waehrung));
  zeitraumLabel_->setText(Q(modell_->Ergebnis().zeitraum.text));
  FussZeigen();
  // The row of the same booking again, else the first row.
  AuswahlZeigen(std::max(modell_->ZeileVon(vorher), 0));
}

void TBlattDlg::AuswahlZeigen(int zeile) {
  // An empty result has no row 0, so nothing is selected.
  if (zeile < 0 || zeile >= modell_->rowCount()) return;
  const QModelIndex i = modell_->index(zeile, 0);
  // The whole row becomes current and selected, replacing any previous selection.
  tabelle_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tabelle_->scrollTo(i);
}

void TBlattDlg::SpaltenSetzen() {
  bauen_ = true;
  const BlattErgebnis& e = modell_->Ergebnis();
  QHeaderView* kopf = tabelle_->horizontalHeader();
  int sortSpalte = -1;
  // For each column: hidden when the book does not show its text, else sized from breiten_; the
  // first visible column whose sort choice matches the result's sort order carries the indicator.
  for (int s = 0; s < kTexte; ++s) {
    const int text = e.spalten[std::size_t(s)];
    const bool sichtbar = BlattSpalteSichtbar(buch_, art_, text);
    tabelle_->setColumnHidden(s, !sichtbar);
    if (sichtbar) tabelle_->setColumnWidth(s, breiten_[std::size_t(text)]);
    const auto wahl = BlattSortierungFuerText(buch_, art_, text);
    // BlattSortierungFuerText gives an index into BlattSortierungen, which is compared with the
    // order the result was actually sorted by.
    if (sortSpalte < 0 && sichtbar && wahl && BlattSortierungen(buch_, art_)[std::size_t(*wahl)] == e.sortierung)
      sortSpalte = s;
  }
  // No matching column hides the indicator; a match is always shown ascending.
  kopf->setSortIndicatorShown(sortSpalte >= 0);
  if (sortSpalte >= 0) kopf->setSortIndicator(sortSpalte, Qt::AscendingOrder);
  bauen_ = false;
  // Runs after bauen_ is cleared, so widened amount columns reach breiten_ through the resize
  // handler and are stored on close.
  BetragsspaltenWeiten();
}

// An amount is never elided: its column grows to the longest amount listed.
void TBlattDlg::BetragsspaltenWeiten() {
  const QFontMetrics fm(tabelle_->font());
  QFont f = tabelle_->font();
  f.setBold(true);
  const QFontMetrics fett(f);  // sums are bold
  const BlattErgebnis& e = modell_->Ergebnis();
  for (int s = 0; s < kTexte; ++s) {
    const int text = e.spalten[std::size_t(s)];
    if (!BlattSpalteRechts(text) || tabelle_->isColumnHidden(s)) continue;
    // The rate's default width holds every rate; the amounts grow with the book.
    if (text == 9) continue;
    const std::string muster = e.zeilen.LaengsterText(text);
    if (muster.empty()) continue;
    // Measured bold because sums are bold, plus 16 pixels of margin; a column only grows here,
    // never shrinks.
    const int breite = fett.horizontalAdvance(Q(muster)) + 16;
    if (breite > tabelle_->columnWidth(s)) tabelle_->setColumnWidth(s, breite);
  }
}

void TBlattDlg::FussZeigen() {
  // The previous labels are deleted with their layout items before the footer of the new result is
  // built.
  while (QLayoutItem* item = fuss_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const BlattFuss& f = modell_->Ergebnis().fuss;
  auto text = [&](const QString& t, int zeile, int spalte, const char* name = nullptr) {
    auto* l = new QLabel(t);
    if (name) l->setObjectName(QLatin1String(name));
    fuss_->addWidget(l, zeile, spalte, Qt::AlignRight);
    return l;
  };
  // Each value label is bold and, when BetragPinsel gives a brush, takes that brush's colour.
  auto wert = [&](Float80 w, int zeile, int spalte, const char* name) {
    const BerichtZelle z = BlattFussZelle(buch_, w);
    QLabel* l = text(Q(z.text), zeile, spalte, name);
    const QVariant pinsel = BetragPinsel(z.farbe, einst_);
    if (pinsel.isValid()) {
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, pinsel.value<QBrush>().color());
      l->setPalette(p);
    }
    QFont fett = l->font();
    fett.setBold(true);
    l->setFont(fett);
  };
  // Without balances (the overview) there are two lines of captions and values side by side; with
  // balances a row of captions stands over a row of values.
  if (!f.staende) {
    // Overview: a line "gesamt" and a line "real"; the label of profit or loss is the real
    // balance's, the tax label stands on both.
    const bool steuer = f.saldoText == "Saldo (Steuer)";
    text(QStringLiteral("gesamt"), 0, 0);
    text(Q(f.einnahmenText), 0, 1);
    wert(f.einnahmen, 0, 2, "FussEinnahmen");
    text(Q(f.ausgabenText), 0, 3);
    wert(f.ausgaben, 0, 4, "FussAusgaben");
    text(steuer ? Q(f.saldoText) : QStringLiteral("Saldo"), 0, 5);
    wert(f.saldo, 0, 6, "FussSaldo");
    text(QStringLiteral("real"), 1, 0);
    text(Q(f.einnahmenText), 1, 1);
    wert(f.einnahmenReal, 1, 2, "FussEinnahmenReal");
    text(Q(f.ausgabenText), 1, 3);
    wert(f.ausgabenReal, 1, 4, "FussAusgabenReal");
    text(Q(f.saldoText), 1, 5, "SaldoTextLabel");
    wert(f.saldoReal, 1, 6, "FussSaldoReal");
    // Column 7 takes the spare width so the values stay together on the left.
    fuss_->setColumnStretch(7, 1);
    return;
  } else {
    text(QStringLiteral("Anfangsstand"), 0, 0);
    text(Q(f.einnahmenText), 0, 1);
    text(Q(f.ausgabenText), 0, 2);
    text(QStringLiteral("Endstand"), 0, 3);
    text(Q(f.saldoText), 0, 4, "SaldoTextLabel");
    wert(f.anfangsstand, 1, 0, "FussAnfangsstand");
    wert(f.einnahmen, 1, 1, "FussEinnahmen");
    wert(f.ausgaben, 1, 2, "FussAusgaben");
    wert(f.endstand, 1, 3, "FussEndstand");
    wert(f.saldo, 1, 4, "FussSaldo");
  }
  // With balances column 5 takes the spare width.
  fuss_->setColumnStretch(5, 1);
}

// --- commands

void TBlattDlg::KopfGeklickt(int spalte) {
  // A column whose text has no sort choice ignores the click.
  const auto wahl = BlattSortierungFuerText(buch_, art_, modell_->Text(spalte));
  if (!wahl) return;
  {
    // Blocked so that the combo's own signal does not compute a second time.
    const QSignalBlocker sperre(sortierung_);
    sortierung_->setCurrentIndex(*wahl);
  }
  AusSteuerung();
}

// The booking of the row in the editor; headings, sums and a transfer's second row open
// nothing. After a change the sheet recomputes and every window showing bookings is stale.
void TBlattDlg::ZeileOeffnen(int zeile) {
  if (zeile < 0 || zeile >= modell_->rowCount()) return;
  const std::int32_t nummer = modell_->Nummer(zeile);
  // Headings, sums and a transfer's second row carry the number 0.
  if (nummer == 0) return;
  const int position = buch_.buchungen.IndexOf(nummer);
  // A booking no longer in the book opens nothing.
  if (position < 0) return;
  // Nothing happens when the editor was left without a change.
  if (!BuchungAendern(buch_, einst_, position, this)) return;
  Berechnen();  // the row of the same booking is selected again
  if (kontext_.buchungenGeaendert)
    kontext_.buchungenGeaendert();  // stale marks, the floating balance window, Modified
  else
    Geaendert();
}

// The rows as computed, in the list's columns and widths; the preview is titled
// "Druckvorschau " + the sheet's caption and prints with its settings entry.
void TBlattDlg::DruckBtnClick() {
  // Widths by text, as the print expects; hidden texts keep 0.
  std::array<int, 11> breiten{};
  // Screen pixels converted to 96 dpi. A 120-pixel column at 144 dpi gives int(120 * 96 / 144 +
  // 0.5) = int(80.5) = 80.
  const double zuBildschirm = 96.0 / std::max(1, tabelle_->logicalDpiX());
  for (int s = 0; s < kTexte; ++s)
    if (!tabelle_->isColumnHidden(s))
      breiten[std::size_t(modell_->Text(s))] = int(tabelle_->columnWidth(s) * zuBildschirm + 0.5);
  // The special tab prints with the filter form of the selection; the general tab prints with the
  // selection as it is.
  druck::BlattDruck bericht(buch_, art_, Speziell() ? BlattFilterAuswahl(auswahl_) : auswahl_, modell_->Ergebnis(), breiten,
                            einst_.farbePositiv,
                            einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, info_.titel, druck::BlattDruckPosition(art_), buch_, kontext_.geaendert);
}

void TBlattDlg::Geaendert() {
  // Without a callback in the context nothing is reported.
  if (kontext_.geaendert) kontext_.geaendert();
}

bool TBlattDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Enter in the filter list edits the current filter instead of reaching the dialog.
  if (objekt == filterListe_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      FilterBearbeitenBtnClick();
      return true;
    }
  }
  if (objekt == tabelle_) {
    if (ereignis->type() == QEvent::KeyPress) {
      const int taste = static_cast<QKeyEvent*>(ereignis)->key();
      // Enter on a row opens its booking, as a double click does; without a current row the key
      // passes on.
      if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && tabelle_->currentIndex().isValid()) {
        ZeileOeffnen(tabelle_->currentIndex().row());
        return true;
      }
    } else if (ereignis->type() == QEvent::Resize) {
      // The note follows the list's size, so it covers it during a computation.
      laeuft_->setGeometry(tabelle_->rect());
    }
  } else if ((objekt == von_ || objekt == bis_) && ereignis->type() == QEvent::FocusOut) {
    // Leaving a changed date field recomputes as Enter does.
    auto* feld = static_cast<QLineEdit*>(objekt);
    // Only an edited field recomputes; the flag is cleared first so one edit computes once.
    if (feld->isModified()) {
      feld->setModified(false);
      AusSteuerung();
    }
  }
  // Every event goes on to the base filter, handled or not.
  return Gastfenster::eventFilter(objekt, ereignis);
}

// --- column widths

void TBlattDlg::BreitenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  const QFontMetrics fm(tabelle_->font());
  const QFontMetrics kopf(tabelle_->horizontalHeader()->font());
  for (int text = 0; text < kTexte; ++text) {
    const SpaltenVorgabe v = BlattSpaltenVorgabe(text);
    // The fixed widths were sized for an 8-point font of five pixels per character.
    int vorgabe = *v.muster ? fm.horizontalAdvance(QString::fromUtf8(v.muster)) + v.extra
                            : std::max(v.extra, v.extra * fm.averageCharWidth() / 5);
    // The caption is not clipped either (room for the sort mark).
    vorgabe = std::max(vorgabe, kopf.horizontalAdvance(Q(BlattSpaltenTitel(buch_, art_, text))) + 22);
    // A stored width overrides the default; the key is the text's number, not the view column.
    const int breite = ini.ReadInteger(info_.breitenSektion, "Spalte " + std::to_string(text), vorgabe);
    breiten_[std::size_t(text)] = std::max(breite, kBreiteMindest);
  }
  // From here on the destructor writes the widths.
  breitenGelesen_ = true;
}

void TBlattDlg::BreitenSchreiben() const {
  // Before the first read breiten_ holds no widths, so the destructor writes nothing.
  if (!breitenGelesen_) return;
  IniDatei ini;
  // When the settings file does not load, nothing is written.
  if (!ini.Load(EinstellungsDatei())) return;
  // The settings directory is created when it does not yet exist.
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  for (int text = 0; text < kTexte; ++text) {
    if (!BlattSpalteSichtbar(buch_, art_, text)) continue;  // a hidden text keeps its stored width
    ini.WriteInteger(info_.breitenSektion, "Spalte " + std::to_string(text), breiten_[std::size_t(text)]);
  }
  (void)ini.Save(EinstellungsDatei());  // the widths are a convenience: a failure is not worth a message
}

void BlattRegistrieren() {
  // Each of the four sheet views is registered with a factory for its window class.
  GastfensterRegistrieren(Ansicht::Buchungsuebersicht, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TBuchgUebersichtDlg(k, p);
  });
  GastfensterRegistrieren(Ansicht::Kontenblatt, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TKtoBlattDlg(k, p);
  });
  GastfensterRegistrieren(Ansicht::Rubrikenblatt, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TRubrikBlattDlg(k, p);
  });
  GastfensterRegistrieren(Ansicht::Kostenstellenblatt, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TKStelleBlattDlg(k, p);
  });
}

}  // namespace tessavo::ui
