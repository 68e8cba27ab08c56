/*
 * Builds the three category cross-table windows from one class, TRubrikDlg, whose
 * RubrikUebersichtArt decides which optional controls exist and which settings section it uses. A
 * splitter holds a selection panel (trees, check boxes, radio pairs) beside a table fed by
 * RubrikModell. Any control change calls Berechnen, which reads the controls through Steuerung,
 * has core compute a RubrikUebersicht, hands it to the model through Setzen and then sizes rows
 * and columns. BaeumeFuellen restores the controls from the book with bauen_ set, so filling them
 * triggers no computation, and keeps that state in gelesen_; AnsichtSpeichern writes back only
 * when the controls differ from it. The splitter width is read from the settings file in the
 * constructor and written in the destructor.
 */
#include "ui/evaluations/f_rubrik.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

#include "core/persistence/inidatei.h"
#include "printing/rubrikdruck.h"
#include "ui/printing/printpreview.h"
#include "ui/evaluations/kopfleiste.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/farben.h"
#include "ui/shell/mainform.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The window's object name and its section in the settings file.
struct Namen {
  const char* objekt;
  const char* abschnitt;
};
// The table is indexed by the enum's integer value, so its rows must stay in the order of
// RubrikUebersichtArt's values.
Namen NamenVon(RubrikUebersichtArt art) {
  static constexpr Namen kNamen[] = {
      {"RubrKtoDlg", "RubrikKonto"}, {"RubrZeitDlg", "RubrikZeit"}, {"RubrKStelleDlg", "RubrikKStelle"}};
  return kNamen[int(art)];
}

// Panel width in pixels when the settings file has no "Splitter" entry, and the value written when
// the splitter reports no sizes.
constexpr int kSplitterVorgabe = 150;

// Takes the font by value, so the caller's font keeps its weight.
QFont Fett(QFont f) {
  f.setBold(true);
  return f;
}

// The controls hold the same choice (the period by its caption).
bool Gleich(const RubrikEinstellungen& a, const RubrikEinstellungen& b) {
  const RubrikUebersichtAuswahl &x = a.auswahl, &y = b.auswahl;
  // Any field added to RubrikUebersichtAuswahl must be compared here too, or a change to that
  // field alone would never be saved by AnsichtSpeichern.
  return a.zeitraum == b.zeitraum && x.konto == y.konto && x.kstelle == y.kstelle && x.kurz == y.kurz &&
         x.jaehrlich == y.jaehrlich && x.unterrubrikenEinzeln == y.unterrubrikenEinzeln && x.anteile == y.anteile &&
         x.durchschnitt == y.durchschnitt;
}

}  // namespace

// --- model

RubrikModell::RubrikModell(const Buch& buch, const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), buch_(buch), einst_(einstellungen) {}

int RubrikModell::rowCount(const QModelIndex& parent) const {
  // A flat table: valid parents (child levels) have no rows or columns.
  return parent.isValid() ? 0 : int(tabelle_.zeilen.size());
}

int RubrikModell::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(tabelle_.spalten.size());
}

QVariant RubrikModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Model column c is core column c + 1, because core column 0 is the row label shown in the
  // vertical header; model column 2, for example, reads RubrikZelle column 3.
  const std::size_t zeile = std::size_t(index.row()), spalte = std::size_t(index.column()) + 1;
  switch (role) {
    case Qt::DisplayRole: {
      const BerichtZelle z = RubrikZelle(buch_, tabelle_, zeile, spalte);
      // An empty cell gives an invalid QVariant, so nothing is drawn and GroessenSetzen skips it
      // when measuring.
      if (z.text.empty()) return {};
      return Q(z.text);
    }
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The cell is computed again for its colour; nothing is cached between roles.
    case Qt::ForegroundRole: return BetragPinsel(RubrikZelle(buch_, tabelle_, zeile, spalte).farbe, einst_);
    case Qt::FontRole:
      // The same RubrikZeileFett test is used in headerData and GroessenSetzen, so label, amounts
      // and measured width agree on boldness.
      if (RubrikZeileFett(tabelle_.zeilen[zeile].art)) return Fett(QFont());
      return {};
    default: return {};
  }
}

QVariant RubrikModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= int(tabelle_.spalten.size())) return {};
    if (role == Qt::DisplayRole) return Q(tabelle_.spalten[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  // Row labels come from core column 0; they live in the vertical header so they stay put while
  // the amounts scroll sideways.
  if (section < 0 || section >= int(tabelle_.zeilen.size())) return {};
  const RubrikUebersichtZeile& z = tabelle_.zeilen[std::size_t(section)];
  switch (role) {
    case Qt::DisplayRole: return Q(RubrikZelle(buch_, tabelle_, std::size_t(section), 0).text);
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
      if (RubrikZeileFett(z.art)) return Fett(QFont());
      return {};
    default: return {};
  }
}

// The reset tells attached views that row and column counts may both have changed.
void RubrikModell::Setzen(RubrikUebersicht tabelle) {
  beginResetModel();
  tabelle_ = std::move(tabelle);
  endResetModel();
}

// --- window

TRubrikDlg::TRubrikDlg(RubrikUebersichtArt art, const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      art_(art),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_) {
  // buch_ binds to *kontext.buch, so the context must carry a book; without settings, einst_
  // refers to eigene_, which is declared before it.
  setObjectName(QLatin1String(NamenVon(art).objekt));
  teiler_ = new QSplitter(Qt::Horizontal, this);
  teiler_->setObjectName("Teiler");
  // Neither side can be dragged down to zero width.
  teiler_->setChildrenCollapsible(false);
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);
  aussen->addWidget(teiler_);

  // Selection panel.
  auto* panel = new QWidget(teiler_);
  panel->setObjectName("AuswahlPanel");
  auto* links = new QVBoxLayout(panel);
  links->setContentsMargins(0, 0, 4, 0);
  // Creates a label and tree pair; the label is the tree's buddy so its mnemonic focuses the tree.
  // streckung shares vertical space: accounts and cost centres 2, periods 3. Each current-item
  // change recomputes, which Berechnen ignores while bauen_ is set.
  auto baum = [&](const char* name, const char* text, int streckung) {
    auto* l = new QLabel(QString::fromUtf8(text), panel);
    auto* t = new QTreeWidget(panel);
    t->setObjectName(QLatin1String(name));
    t->setHeaderHidden(true);
    t->setIndentation(12);
    // A long account name scrolls instead of being cut off in the narrow panel.
    t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->header()->setStretchLastSection(false);
    l->setBuddy(t);
    links->addWidget(l);
    links->addWidget(t, streckung);
    connect(t, &QTreeWidget::currentItemChanged, this, [this] { Berechnen(); });
    return t;
  };
  kontenBaum_ = baum("KontenTree", "K&onten", 2);
  // Outside the cost-centre window kstellenBaum_ stays null; Steuerung and BaeumeFuellen test for
  // it.
  if (art_ == RubrikUebersichtArt::KStelle) kstellenBaum_ = baum("KStellenTree", "K&ostenstelle", 2);
  zeitraumBaum_ = baum("ZeitraumTree", "Zeit&raum", 3);

  auto kasten = [&](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), panel);
    c->setObjectName(QLatin1String(name));
    links->addWidget(c);
    connect(c, &QCheckBox::toggled, this, [this] { Berechnen(); });
    return c;
  };
  unterrubriken_ = kasten("UnterrubrikenCBox", "&Unterrubriken einzeln");
  anteile_ = kasten("AnteileCBox", "An&teile in %");
  if (art_ == RubrikUebersichtArt::Zeit) durchschnitt_ = kasten("DurchschnittCBox", "Dur&chschnitt");

  auto* radios = new QGridLayout;
  radios->setHorizontalSpacing(8);
  // Each pair sits in an exclusive QButtonGroup with the first button checked. buttonToggled fires
  // for the button going off and for the one going on; reacting only to the second computes once
  // per switch.
  auto paar = [&](int zeile, const char* name1, const char* text1, const char* name2, const char* text2) {
    auto* gruppe = new QButtonGroup(panel);
    auto* a = new QRadioButton(QString::fromUtf8(text1), panel);
    auto* b = new QRadioButton(QString::fromUtf8(text2), panel);
    a->setObjectName(QLatin1String(name1));
    b->setObjectName(QLatin1String(name2));
    gruppe->addButton(a);
    gruppe->addButton(b);
    a->setChecked(true);
    radios->addWidget(a, zeile, 0);
    radios->addWidget(b, zeile, 1);
    connect(gruppe, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool an) {
      if (an) Berechnen();
    });
    return std::pair{a, b};
  };
  std::tie(lang_, kurz_) = paar(0, "LangRBtn", "&lang", "KurzRBtn", "&kurz");
  // Outside the period window monatlich_ and jaehrlich_ stay null; Steuerung and FreigabenSetzen
  // test for them.
  if (art_ == RubrikUebersichtArt::Zeit)
    std::tie(monatlich_, jaehrlich_) = paar(1, "MonatlichRBtn", "&monatlich", "JaehrlichRBtn", "&jährlich");
  radios->setColumnStretch(2, 1);
  links->addLayout(radios);

  // The table under the caption row.
  auto* rechts = new QWidget(teiler_);
  auto* spalte = new QVBoxLayout(rechts);
  spalte->setContentsMargins(4, 0, 0, 0);
  // The Kopfleiste is a local helper; only the widgets and layout it hands out are kept.
  Kopfleiste kopfleiste(rechts);
  titel_ = kopfleiste.Titel();
  // The caption names period and nodes: it wraps rather than widen the main window.
  titel_->setWordWrap(true);
  kopfleiste.Leiste()->setStretchFactor(titel_, 1);
  druckBtn_ = kopfleiste.Knopf("DruckBtn", "Dr&ucken");
  connect(druckBtn_, &QPushButton::clicked, this, &TRubrikDlg::Drucken);
  spalte->addLayout(kopfleiste.Leiste());
  auto* zeile = new QHBoxLayout;
  waehrung_ = new QLabel(rechts);
  waehrung_->setObjectName("WaehrungLabel");
  status_ = new QLabel(rechts);
  status_->setObjectName("StatusLabel");
  zeile->addWidget(waehrung_);
  zeile->addStretch();
  zeile->addWidget(status_);
  spalte->addLayout(zeile);

  tabelle_ = new QTableView(rechts);
  tabelle_->setObjectName("RubrikGrid");
  modell_ = new RubrikModell(buch_, einst_, this);
  tabelle_->setModel(modell_);
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  tabelle_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  tabelle_->setWordWrap(false);
  QHeaderView* kopf = tabelle_->verticalHeader();
  // Row heights are set one by one in GroessenSetzen (half height for empty rows), so the user
  // cannot change them.
  kopf->setSectionResizeMode(QHeaderView::Fixed);
  kopf->setSectionsClickable(false);
  kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tabelle_->horizontalHeader()->setSectionsClickable(false);
  spalte->addWidget(tabelle_, 1);
  // Extra width on resize goes to the table side.
  teiler_->setStretchFactor(1, 1);

  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the default
  // The stored width is never below the panel's minimum size hint.
  const int breite = std::max(panel->minimumSizeHint().width(),
                              ini.ReadInteger(NamenVon(art_).abschnitt, "Splitter", kSplitterVorgabe));
  // The table starts at four times the panel width, e.g. 150 gives {150, 600}.
  teiler_->setSizes({breite, 4 * breite});

  waehrung_->setText(QStringLiteral("Beträge in ") + Q(buch_.stammdaten.waehrung));
  // The table is not computed yet: berechnet_ stays false until showEvent.
  BaeumeFuellen();
}

TRubrikDlg::~TRubrikDlg() { SplitterSchreiben(); }

void TRubrikDlg::SplitterSchreiben() const {
  IniDatei ini;
  // When the settings file cannot be loaded, nothing is written and the file is left as it is.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(Q(EinstellungsVerzeichnis()));
  // The first splitter size is the panel width; with no sections the default 150 is stored.
  ini.WriteInteger(NamenVon(art_).abschnitt, "Splitter", teiler_->sizes().value(0, kSplitterVorgabe));
  (void)ini.Save(EinstellungsDatei());  // the width is a convenience: a failure is not worth a message
}

void TRubrikDlg::BaeumeFuellen() {
  // Every setCurrentItem and setChecked below emits signals; bauen_ makes Berechnen return at once
  // for each of them.
  bauen_ = true;
  const RubrikEinstellungen e = RubrikEinstellungenLesen(buch_, art_);
  const RubrikUebersichtAuswahl& a = e.auswahl;
  const Baum konten = KontenBaum(buch_);
  // A stored node that no longer exists gives a negative index, clamped to 0, the first node.
  BaumFuellen(kontenBaum_, konten, BaumOffen::Alle, {std::max(0, KnotenIndex(konten, a.konto))});
  if (kstellenBaum_) {
    const Baum kstellen = RubrikKStellenBaum(buch_);
    BaumFuellen(kstellenBaum_, kstellen, BaumOffen::Alle, {std::max(0, KnotenIndex(kstellen, a.kstelle))});
  }
  // Periods are rebuilt against today and the quarter setting each time; the period items carry
  // their index into perioden_, which Steuerung reads back.
  perioden_ = PeriodenAufbauen(buch_, buch_.uhr.Heute(), einst_.quartale);
  BaumFuellen(zeitraumBaum_, ZeitraumBaum(perioden_), BaumOffen::ErsterZweig,
              {std::max(0, PeriodenIndex(perioden_, e.zeitraum)), false, true});
  unterrubriken_->setChecked(a.unterrubrikenEinzeln);
  anteile_->setChecked(a.anteile);
  if (durchschnitt_) durchschnitt_->setChecked(a.durchschnitt);
  (a.kurz ? kurz_ : lang_)->setChecked(true);
  if (monatlich_) (a.jaehrlich ? jaehrlich_ : monatlich_)->setChecked(true);
  bauen_ = false;
  // The snapshot is taken after the controls are set, so AnsichtSpeichern compares against exactly
  // what was restored.
  berechnet_ = false;
  gelesen_ = Steuerung();
}

// Without a current item a field keeps its RubrikEinstellungen default. A period index outside
// perioden_ leaves auswahl.zeitraum at its default, while the caption is still taken.
RubrikEinstellungen TRubrikDlg::Steuerung() const {
  RubrikEinstellungen e;
  RubrikUebersichtAuswahl& a = e.auswahl;
  if (const QTreeWidgetItem* k = kontenBaum_->currentItem()) a.konto = k->data(0, Qt::UserRole).toInt();
  if (kstellenBaum_)
    if (const QTreeWidgetItem* k = kstellenBaum_->currentItem()) a.kstelle = k->data(0, Qt::UserRole).toInt();
  if (const QTreeWidgetItem* z = zeitraumBaum_->currentItem()) {
    const int i = z->data(0, Qt::UserRole).toInt();
    if (i >= 0 && i < int(perioden_.size())) a.zeitraum = perioden_[std::size_t(i)];
    e.zeitraum = z->text(0).toStdString();
  }
  a.kurz = kurz_->isChecked();
  // A missing button, as in the non-period windows, counts as unchecked.
  a.jaehrlich = jaehrlich_ && jaehrlich_->isChecked();
  a.unterrubrikenEinzeln = unterrubriken_->isChecked();
  a.anteile = anteile_->isChecked();
  a.durchschnitt = durchschnitt_ && durchschnitt_->isChecked();
  return e;
}

// Saving comes first: BaeumeFuellen reads the settings back from the book and would otherwise
// replace unsaved choices.
void TRubrikDlg::Aktualisieren() {
  AnsichtSpeichern();
  BaeumeFuellen();
  Berechnen();
}

void TRubrikDlg::AnsichtSpeichern() {
  // Controls as they were restored change nothing: looking at a book does not modify it
  // (a new book stores -1 and no period caption where the controls show the roots).
  const RubrikEinstellungen e = Steuerung();
  if (Gleich(e, gelesen_)) return;
  // The change callback runs only when writing reports a change and the host supplied one.
  if (RubrikEinstellungenSchreiben(buch_, art_, e) && kontext_.geaendert) kontext_.geaendert();
}

void TRubrikDlg::showEvent(QShowEvent* e) {
  Gastfenster::showEvent(e);
  // The table is computed only when the window first shows, not while it is built hidden.
  if (!berechnet_) Berechnen();
}

void TRubrikDlg::hideEvent(QHideEvent* e) {
  AnsichtSpeichern();
  Gastfenster::hideEvent(e);
}

// Which radio pairs are usable depends on the selected period, as decided by core.
void TRubrikDlg::FreigabenSetzen() {
  const RubrikEinstellungen e = Steuerung();
  const bool langKurz = RubrikLangKurzAktiv(art_, e.auswahl.zeitraum);
  lang_->setEnabled(langKurz);
  kurz_->setEnabled(langKurz);
  if (monatlich_) {
    const bool jaehrlich = RubrikJaehrlichAktiv(e.auswahl.zeitraum);
    monatlich_->setEnabled(jaehrlich);
    jaehrlich_->setEnabled(jaehrlich);
  }
}

void TRubrikDlg::Berechnen() {
  // Ignores signals raised while BaeumeFuellen fills the controls.
  if (bauen_) return;
  FreigabenSetzen();
  status_->setText(QStringLiteral("Berechnung läuft..."));
  // repaint draws the status text now, because the computation below blocks the event loop until
  // it ends.
  status_->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RubrikUebersicht t = RubrikUebersichtBerechnen(buch_, art_, Steuerung().auswahl, buch_.uhr.Heute());
  QApplication::restoreOverrideCursor();
  status_->clear();
  titel_->setText(Q(t.titel));
  setWindowTitle(Q(t.titel));
  modell_->Setzen(std::move(t));
  // Sizes are set after the reset, against the new rows and columns.
  GroessenSetzen();
  berechnet_ = true;
}

void TRubrikDlg::GroessenSetzen() {
  const QFont normal = tabelle_->font(), fett = Fett(tabelle_->font());
  // Rows are font height + 6 and separator rows (kRzLeer) half that: a 16-pixel font gives 22 and
  // 11.
  const int hoehe = QFontMetrics(normal).height() + 6;
  QHeaderView* zeilen = tabelle_->verticalHeader();
  zeilen->setDefaultSectionSize(hoehe);
  // Lowers the header's minimum so a half-height row is not forced back up.
  zeilen->setMinimumSectionSize(std::min(zeilen->minimumSectionSize(), hoehe / 2));
  for (int i = 0; i < modell_->rowCount(); ++i)
    zeilen->resizeSection(i, modell_->Tabelle().zeilen[std::size_t(i)].art == kRzLeer ? hoehe / 2 : hoehe);

  // Every column at least as wide as the largest amount; wider where a caption or a bold
  // amount asks for it, so that nothing is elided.
  const QFontMetrics fm(normal), ffm(fett), kopf(tabelle_->horizontalHeader()->font());
  // The base width fits a nine-digit negative amount with cents, plus 5 pixels.
  const int vorgabe = fm.horizontalAdvance(QStringLiteral("-999.999.999,99")) + 5;
  for (int s = 0; s < modell_->columnCount(); ++s) {
    int b = std::max(vorgabe, kopf.horizontalAdvance(modell_->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()) + 16);
    for (int i = 0; i < modell_->rowCount(); ++i) {
      const QString text = modell_->index(i, s).data().toString();
      if (!text.isEmpty())
        b = std::max(b, (RubrikZeileFett(modell_->Tabelle().zeilen[std::size_t(i)].art) ? ffm : fm).horizontalAdvance(text) + 16);
    }
    tabelle_->setColumnWidth(s, b);
  }
}

void TRubrikDlg::Drucken() {
  // The printout is built from the model's current table, so it shows what the window shows.
  druck::RubrikDruck bericht(buch_, art_, modell_->Tabelle(), einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, druck::RubrikBerichtName(art_), druck::RubrikDruckPosition(art_), buch_,
                      kontext_.geaendert);
}

// Registers one factory per view; each builds the matching subclass with the host's context and
// parent.
void RubrikRegistrieren() {
  GastfensterRegistrieren(Ansicht::RubrikKonto, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TRubrKtoDlg(k, p);
  });
  GastfensterRegistrieren(Ansicht::RubrikZeit, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TRubrZeitDlg(k, p);
  });
  GastfensterRegistrieren(Ansicht::RubrikKostenstelle, [](const GastKontext& k, QWidget* p) -> Gastfenster* {
    return new TRubrKStelleDlg(k, p);
  });
}

}  // namespace tessavo::ui
