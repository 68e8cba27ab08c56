/*
 * Shows the book's bookings as a journal table with commands to add, copy, edit, delete and print
 * them. JournalModell is a read-only Qt table model over a core Buchungsliste, which holds the
 * rows, the selection, the sort order and which columns are visible. BuchungslistenFenster owns
 * the table, the command bar and the popup menu. It runs the editor sequences of f_buchungdaten
 * and then either inserts single rows or rebuilds the list, re-selecting bookings by number. The
 * flag bauen_ is raised whenever the window itself resets the model, the selection or the trees,
 * so that the resulting Qt signals are not fed back into the list. TBListeDlg adds the account,
 * category and period trees that filter the list, and column widths are read from the settings
 * file on construction and written back on destruction.
 */
#include "ui/bookings/f_buchungliste.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "ui/shell/farben.h"
#include "core/bookings/buchungseditor.h"
#include "core/model/umgebung.h"
#include "core/persistence/inidatei.h"
#include "printing/journaldruck.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_vorlagen.h"
#include "ui/bookings/planbilder.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/listentabelle.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// A stored width below this is raised to it, so a column read from the file can never shrink to
// nothing.
constexpr int kBreiteMindest = 8;

QString Q(const std::string& s) { return QString::fromStdString(s); }


// Treats every column whose index lies between Brutto and Satz as an amount column, so it relies
// on those columns being numbered one after another.
bool Betragsspalte(int spalte) { return spalte >= kSpalteBrutto && spalte <= kSpalteSatz; }
bool Mittig(int spalte) { return spalte == kSpalteStorniert || spalte == kSpalteArt; }

// Default widths: sample text plus margin; the text columns get a fixed width.
int StandardBreite(int spalte, const QFontMetrics& fm, const char* datumProbe) {
  // Measures the sample in the table's font and adds a margin in pixels.
  auto w = [&](const char* probe, int rand) { return fm.horizontalAdvance(QString::fromUtf8(probe)) + rand; };
  switch (spalte) {
    case kSpalteNummer: return w(" 9999999 ", 28);  // the kind dot and seven digits
    case kSpalteBeleg: return w(" 99999999 ", 8);
    case kSpalteStorniert: return w("sto.", 5);
    case kSpalteDatum: return w(datumProbe, 8);
    case kSpalteArt: return w(" A ", 5);
    case kSpalteBrutto:
    case kSpalteNetto:
    case kSpalteMwst: return w("   999.999,99", 8);
    case kSpalteSatz: return w("99,00", 8);
    // 105 pixels were sized for an 8-point font of five pixels per character.
    default: return std::max(105, 105 * fm.averageCharWidth() / 5);
  }
}

// Returns 0 for an empty book. The copy command compares later numbers against this value to find
// what was added.
std::int32_t HoechsteNummer(const Buch& buch) {
  std::int32_t n = 0;
  for (const BuchungSicht b : buch.buchungen) n = std::max(n, b.nummer());
  return n;
}

}  // namespace

// --- model

JournalModell::JournalModell(const Buchungsliste& liste, const Buch& buch, const Einstellungen& einstellungen,
                             QObject* parent)
    : QAbstractTableModel(parent), liste_(liste), buch_(buch), einst_(einstellungen) {
  // One picture per booking kind 0 to 2; data() clamps the kind to this range before indexing.
  for (int art = 0; art < 3; ++art) bilder_[std::size_t(art)] = BuchungsartBild(art);
}

// A flat table: any valid parent has no children.
int JournalModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : liste_.Anzahl(); }

int JournalModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kJournalSpalten; }

QVariant JournalModell::data(const QModelIndex& index, int role) const {
  // An index past the list's current row count yields nothing, so the view never reads past the
  // end.
  if (!index.isValid() || index.row() >= liste_.Anzahl()) return {};
  const int zeile = index.row();
  const int spalte = index.column();
  switch (role) {
    case Qt::DisplayRole: return Q(liste_.Text(zeile, spalte));
    case Qt::TextAlignmentRole:
      if (Betragsspalte(spalte)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (Mittig(spalte)) return QVariant(Qt::AlignCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Alternates by the visible row index, so the stripes follow the current sort rather than
      // the bookings.
      return zeile % 2 == 0 ? QBrush(Qt::white) : QBrush(EinstellungsFarbe(einst_.farbeListe));
    case Qt::ForegroundRole:
      // The rows have fixed light colours, so ordinary text is black.
      return BetragPinsel(liste_.Farbe(zeile, spalte), einst_, QBrush(Qt::black));
    case Qt::DecorationRole:
      // Clamping keeps an out-of-range kind from indexing past the three pictures.
      if (spalte == kSpalteNummer) return bilder_[std::size_t(std::clamp<int>(liste_.Zeile(zeile).art, 0, 2))];
      return {};
    default: return {};
  }
}

QVariant JournalModell::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the column headers have captions; the row header gets nothing.
  if (orientation != Qt::Horizontal || section < 0 || section >= kJournalSpalten) return {};
  if (role == Qt::DisplayRole) {
    // A header cannot render HTML: the caption's text, centred below.
    static const QRegularExpression kMarke(QStringLiteral("<[^>]*>"));
    // The caption depends on whether VAT is active in the master data, which is why
    // SpaltenAnpassen announces a header change.
    return Q(JournalUeberschrift(section, buch_.stammdaten.mwstAktiv)).remove(kMarke);
  }
  if (role == Qt::TextAlignmentRole)
    return QVariant((Betragsspalte(section) || Mittig(section) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

// --- the list window

BuchungslistenFenster::BuchungslistenFenster(const GastKontext& kontext, const char* abschnitt,
                                             const char* datumProbe, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_),
      liste_(*kontext.buch),
      abschnitt_(abschnitt),
      datumProbe_(datumProbe) {
  // The commands; the subclass places the bar and the status text.
  knopfLeiste_ = new QHBoxLayout;
  knopfLeiste_->setContentsMargins(4, 4, 4, 0);
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    // With auto-default off and focus only by Tab, a click on a button leaves the focus in the
    // table, so Enter and Delete keep reaching the event filter.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    knopfLeiste_->addWidget(b);
    return b;
  };
  einfgBtn_ = knopf("EinfgBtn", "&Neue Buchg.");
  vonVorlageBtn_ = knopf("VonVorlageBtn", "Neu von &Vorlage");
  bearbeitenBtn_ = knopf("BearbeitenBtn", "B&earbeiten");
  copyBtn_ = knopf("CopyBtn", "&Kopieren");
  loeschBtn_ = knopf("LoeschBtn", "&Löschen");
  druckBtn_ = knopf("DruckBtn", "Dr&ucken");
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName("HinweisLabel");
  // Sized for the widest status text expected, so the bar does not shift as the counts change.
  hinweisLabel_->setMinimumWidth(hinweisLabel_->fontMetrics().horizontalAdvance(QStringLiteral("9999999 von 9999999")));

  modell_ = new JournalModell(liste_, buch_, einst_, this);
  tabelle_ = ListenTabelle(this, modell_);
  tabelle_->setObjectName("ListView");
  tabelle_->setTextElideMode(Qt::ElideRight);
  tabelle_->setContextMenuPolicy(Qt::CustomContextMenu);
  QHeaderView* kopf = tabelle_->horizontalHeader();
  kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Lets eventFilter turn Delete and Enter in the table into the delete and edit commands.
  tabelle_->installEventFilter(this);

  // Popup menu: the same commands.
  popup_ = new QMenu(this);
  // The popup actions call the same slots as the buttons; KnoepfeSetzen keeps both sets enabled
  // alike.
  neu1_ = popup_->addAction(QStringLiteral("Neu"), this, &BuchungslistenFenster::EinfgBtnClick);
  neu1_->setObjectName("Neu1");
  bearbeitenPopUp_ = popup_->addAction(QStringLiteral("&Bearbeiten"), this, &BuchungslistenFenster::BearbeitenBtnClick);
  bearbeitenPopUp_->setObjectName("BearbeitenPopUp");
  copyPopUp_ = popup_->addAction(QStringLiteral("&Kopieren"), this, &BuchungslistenFenster::CopyBtnClick);
  copyPopUp_->setObjectName("CopyPopUp");
  loeschPopUp_ = popup_->addAction(QStringLiteral("&Löschen"), this, &BuchungslistenFenster::LoeschBtnClick);
  loeschPopUp_->setObjectName("LoeschPopUp");

  connect(einfgBtn_, &QPushButton::clicked, this, &BuchungslistenFenster::EinfgBtnClick);
  connect(vonVorlageBtn_, &QPushButton::clicked, this, &BuchungslistenFenster::VonVorlageBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &BuchungslistenFenster::BearbeitenBtnClick);
  connect(copyBtn_, &QPushButton::clicked, this, &BuchungslistenFenster::CopyBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &BuchungslistenFenster::LoeschBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, [this] { DruckBtnClick(); });
  // A double-click on empty space gives an invalid index and is ignored.
  connect(tabelle_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) BearbeitenBtnClick();
  });
  connect(tabelle_, &QWidget::customContextMenuRequested, this, &BuchungslistenFenster::PopupZeigen);
  connect(kopf, &QHeaderView::sectionClicked, this, [this](int spalte) {
    // Row indices change with the sort, so the selected booking is remembered by number and found
    // again afterwards; 0 means nothing was selected.
    const std::int32_t nummer = liste_.Auswahl() >= 0 ? liste_.Zeile(liste_.Auswahl()).nummer : 0;
    liste_.SpalteGeklickt(spalte);
    if (nummer != 0) liste_.Waehle(liste_.ZeileVon(nummer));
    ListeZeigen(false);  // the same rows: no wider amount
  });
  connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& jetzt) {
            // Only a change made by the user reaches the list; changes made while bauen_ is set
            // would otherwise overwrite the list's own selection.
            if (bauen_) return;
            liste_.Waehle(jetzt.isValid() ? jetzt.row() : -1);
            KnoepfeSetzen();
          });

  // Visibility comes first, and the widths are read after it because their defaults are measured
  // from the header captions.
  SpaltenAnpassen();
  BreitenLesen();
  KnoepfeSetzen();
}

// Column widths are saved only here, when the window closes.
BuchungslistenFenster::~BuchungslistenFenster() { BreitenSchreiben(); }

void BuchungslistenFenster::BuchungHinzufuegen(std::int32_t nummer) {
  // When the list reports its period as outdated for today's date, the whole list is rebuilt,
  // which already contains the new booking; a rebuild drops the selection, so the booking is
  // selected again by number.
  if (Veraltet()) {
    Aktualisieren();
    liste_.Waehle(liste_.ZeileVon(nummer));
    AuswahlZeigen();
    KnoepfeSetzen();
    return;
  }
  // Otherwise only the one row is inserted and the list is shown again.
  liste_.BuchungHinzugefuegt(nummer);
  ListeZeigen();
}

void BuchungslistenFenster::BuchungAktualisieren(std::int32_t nummer) {
  if (Veraltet()) {
    Aktualisieren();
    return;
  }
  // Only the changed row is refreshed when the period is still current.
  liste_.BuchungGeaendert(nummer);
  ListeZeigen();
}

// --- commands

void BuchungslistenFenster::EinfgBtnClick() {
  // The button's enabled state is the rule even when the slot is reached by another path.
  if (!einfgBtn_->isEnabled()) return;
  // Each booking shows and is selected as soon as it is stored, while the editor comes again.
  auto zeigen = [this](const std::vector<Gespeichert>& neu) {
    for (const Gespeichert& g : neu)
      if (g.sammlung == BuchungsSammlung::Buchungen) BuchungHinzufuegen(g.nummer);
  };
  // The presets come from the list's current choices. zeigen runs after each OK of the repeating
  // editor, but only bookings stored in Buchungen belong in this list.
  if (NeueBuchung(buch_, einst_, this, {liste_.VorgabeKonto1(), liste_.VorgabeKonto2()}, zeigen)) BuchungenGeaendert();
}

void BuchungslistenFenster::VonVorlageBtnClick() {
  if (!vonVorlageBtn_->isEnabled()) return;
  auto zeigen = [this](const std::vector<Gespeichert>& neu) {
    for (const Gespeichert& g : neu)
      if (g.sammlung == BuchungsSammlung::Buchungen) BuchungHinzufuegen(g.nummer);
  };
  if (NeuVonVorlage(kontext_, this, zeigen)) BuchungenGeaendert();
}

void BuchungslistenFenster::CopyBtnClick() {
  const int zeile = liste_.Auswahl();
  if (!copyBtn_->isEnabled() || zeile < 0) return;
  // Example: the highest number before copying is 120; the copy gets 121, which is above 120, so
  // NachNeuenBuchungen adds it and selects it.
  const std::int32_t vorher = HoechsteNummer(buch_);
  if (BuchungKopieren(buch_, einst_, liste_.Buchung(zeile).Lesen(), this)) NachNeuenBuchungen(vorher);
}

void BuchungslistenFenster::BearbeitenBtnClick() {
  const int zeile = liste_.Auswahl();
  if (!bearbeitenBtn_->isEnabled() || zeile < 0) return;
  const JournalZeile z = liste_.Zeile(zeile);
  // The booking is edited by its position in the book; its number is kept so that the row can be
  // refreshed afterwards.
  if (!BuchungAendern(buch_, einst_, z.position, this)) return;
  BuchungAktualisieren(z.nummer);
  BuchungenGeaendert();
}

void BuchungslistenFenster::LoeschBtnClick() {
  // The Delete key reaches this slot directly, so the list's own permission is checked rather than
  // the button.
  if (!liste_.Knoepfe().loeschen) return;
  // The confirm setting is handed in as a copy and written back, so any change the deletion makes
  // to it is kept.
  bool warnung = einst_.warnung;
  const bool geloescht = liste_.AuswahlLoeschen(warnung, MeldungsFrageFuer(this));
  einst_.warnung = warnung;
  if (!geloescht) return;
  if (Veraltet()) {
    const int auswahl = liste_.Auswahl();
    Aktualisieren();
    // The selection stays at the same row index, clamped to the last row. Example: row 9 was
    // selected and 9 rows remain, so row 8 is selected; an empty list gives -1 and no selection.
    liste_.Waehle(std::min(auswahl, liste_.Anzahl() - 1));
    AuswahlZeigen();
    KnoepfeSetzen();
  } else {
    ListeZeigen();
  }
  BuchungenGeaendert();
}

// --- building

void BuchungslistenFenster::NachNeuenBuchungen(std::int32_t hoechsteVorher) {
  // New bookings get the highest number + 1, so they are the ones above the old maximum.
  const bool zeitraum = Veraltet();
  // A rebuild already contains every new booking, so single rows are inserted only when no rebuild
  // happened.
  if (zeitraum) Aktualisieren();
  std::int32_t letzte = 0;
  for (const BuchungSicht b : buch_.buchungen)
    if (b.nummer() > hoechsteVorher) {
      if (!zeitraum) liste_.BuchungHinzugefuegt(b.nummer());
      letzte = std::max(letzte, b.nummer());
    }
  // The newest booking may be filtered out of the list, in which case the selection is left as it
  // is.
  if (letzte != 0 && liste_.ZeileVon(letzte) >= 0) liste_.Waehle(liste_.ZeileVon(letzte));
  ListeZeigen();
  BuchungenGeaendert();
}

void BuchungslistenFenster::Fuellen(const std::function<void()>& schritt) {
  hinweisLabel_->setText(QStringLiteral("Berechnung läuft..."));
  // Painted at once because the fill below blocks the event loop until it is done.
  hinweisLabel_->repaint();
  // Core fills the rows in one call; a busy cursor says that it works.
  const bool gross = buch_.buchungen.Count() > 20000;
  if (gross) QApplication::setOverrideCursor(Qt::WaitCursor);
  schritt();
  if (gross) QApplication::restoreOverrideCursor();
  ListeZeigen();
}

void BuchungslistenFenster::ListeZeigen(bool neueZeilen) {
  // Resetting the model fires currentRowChanged; the flag keeps that from clearing the list's
  // selection.
  bauen_ = true;
  modell_->Neu();
  tabelle_->horizontalHeader()->setSortIndicator(
      liste_.SortSpalte(), liste_.SortRichtung() == kAufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
  bauen_ = false;
  // Amount columns widen only when new rows may hold wider amounts, not after a mere resort.
  if (neueZeilen) BetragsspaltenWeiten();
  AuswahlZeigen();
  hinweisLabel_->setText(Q(liste_.Status()));
  KnoepfeSetzen();
}

void BuchungslistenFenster::AuswahlZeigen() {
  bauen_ = true;
  const int zeile = liste_.Auswahl();
  // A selection outside the model's rows clears the view's selection instead of pointing at a
  // missing row.
  if (zeile >= 0 && zeile < modell_->rowCount()) {
    const QModelIndex i = modell_->index(zeile, 0);
    tabelle_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tabelle_->scrollTo(i);
  } else {
    tabelle_->selectionModel()->clear();
  }
  bauen_ = false;
}

void BuchungslistenFenster::KnoepfeSetzen() {
  // Every command's state comes from the list; the delete action in the popup is also hidden when
  // the list says so.
  const JournalKnoepfe k = liste_.Knoepfe();
  einfgBtn_->setEnabled(k.neu);
  vonVorlageBtn_->setEnabled(k.vonVorlage);
  bearbeitenBtn_->setEnabled(k.bearbeiten);
  copyBtn_->setEnabled(k.kopieren);
  loeschBtn_->setEnabled(k.loeschen);
  druckBtn_->setEnabled(k.drucken);
  neu1_->setEnabled(k.neu);
  bearbeitenPopUp_->setEnabled(k.bearbeiten);
  copyPopUp_->setEnabled(k.kopieren);
  loeschPopUp_->setEnabled(k.loeschen);
  loeschPopUp_->setVisible(k.loeschenSichtbar);
}

// --- the journal

TBListeDlg::TBListeDlg(const GastKontext& kontext, QWidget* parent)
    : BuchungslistenFenster(kontext, "Liste", " 99.99.9999   ", parent) {
  setObjectName("TBListeDlg");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  // Header bar: the commands, then the status text.
  knopfLeiste_->addStretch(1);
  hinweisLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  knopfLeiste_->addWidget(hinweisLabel_);
  layout->addLayout(knopfLeiste_);

  // Left the three selection trees, right the list.
  auto* teiler = new QSplitter(Qt::Horizontal, this);
  teiler->setChildrenCollapsible(false);
  auto* baeume = new QSplitter(Qt::Vertical, teiler);
  baeume->setChildrenCollapsible(false);
  auto baum = [&](const char* name, const char* kopf) {
    auto* t = new QTreeWidget(baeume);
    t->setObjectName(QLatin1String(name));
    t->setHeaderLabel(QString::fromUtf8(kopf));
    t->setRootIsDecorated(true);
    t->setIndentation(14);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
  };
  kontenBaum_ = baum("KontenTree", "Konten");
  rubrikenBaum_ = baum("RubrikenTree", "Rubriken");
  zeitraumBaum_ = baum("ZeitraumTree", "Zeitraum");
  // Initial heights of the account, category and period trees, from top to bottom.
  baeume->setSizes({130, 170, 300});  // the period tree is the longest
  teiler->addWidget(tabelle_);
  // On resize the list takes all the extra width and the trees keep theirs.
  teiler->setStretchFactor(0, 0);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({230, 900});
  layout->addWidget(teiler, 1);

  connect(kontenBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Ignores signals raised while the trees are being filled, and a null item raised when a tree
    // is cleared.
    if (bauen_ || !item) return;
    // Fuellen runs the step immediately, so item is still valid when it is captured by reference.
    Fuellen([&] { liste_.WaehleKonto(item->data(0, Qt::UserRole).toInt()); });
  });
  connect(rubrikenBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (bauen_ || !item) return;
    Fuellen([&] { liste_.WaehleRubrik(item->data(0, Qt::UserRole).toInt()); });
  });
  connect(zeitraumBaum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (bauen_ || !item) return;
    // Choosing a period that has sub-periods also opens it.
    if (item->childCount() > 0) item->setExpanded(true);
    Fuellen([&] { liste_.WaehleZeitraumIndex(item->data(0, Qt::UserRole).toInt()); });
  });

  liste_.AnsichtLesen();
}

void TBListeDlg::Aktualisieren() {
  // Rebuilds the trees for today's date and the quarter setting, then refills the trees, the
  // columns and the rows, in that order.
  liste_.BaeumeAufbauen(buch_.uhr.Heute(), einst_.quartale);
  BaeumeFuellen();
  SpaltenAnpassen();
  Fuellen([this] { liste_.Aufbauen(); });
}

void TBListeDlg::AnsichtSpeichern() {
  // The change notice goes out only when writing the view reports a change.
  if (liste_.AnsichtSchreiben()) Geaendert();
}

bool TBListeDlg::Veraltet() const { return liste_.ZeitraumVeraltet(buch_.uhr.Heute()); }

void TBListeDlg::DruckBtnClick() {
  auto name = [](const QTreeWidget* baum) {
    const QTreeWidgetItem* i = baum->currentItem();
    return i ? i->text(0).toStdString() : std::string();
  };
  // The report is headed with the names of the currently chosen tree items, empty when a tree has
  // none.
  druck::JournalDruck bericht(buch_, liste_, name(kontenBaum_), liste_.ZeitraumWahl(), name(rubrikenBaum_),
                              einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, "Buchungsliste", druck::kJournalDruckPosition, buch_, kontext_.geaendert);
}

void TBListeDlg::BaeumeFuellen() {
  bauen_ = true;
  auto fuellen = [](QTreeWidget* baum, const Baum& knoten, std::int32_t id) {
    // Selects the node of the stored choice; an id that is not found gives a negative index and
    // falls back to the first node.
    BaumFuellen(baum, knoten, BaumOffen::Wurzeln, {std::max(0, KnotenIndex(knoten, id)), true, true});
  };
  fuellen(kontenBaum_, liste_.Konten(), liste_.KontoWahl());
  fuellen(rubrikenBaum_, liste_.Rubriken(), liste_.RubrikWahl());
  fuellen(zeitraumBaum_, liste_.Zeitraeume(), liste_.ZeitraumIndex());
  bauen_ = false;
}

void BuchungslistenFenster::Geaendert() {
  // The change callback is optional; without it nothing is reported.
  if (kontext_.geaendert) kontext_.geaendert();
}

void BuchungslistenFenster::BuchungenGeaendert() {
  // Without a dedicated booking callback, the general change notice is sent instead.
  if (kontext_.buchungenGeaendert)
    kontext_.buchungenGeaendert();
  else
    Geaendert();
}

// --- columns

void BuchungslistenFenster::SpaltenAnpassen() {
  for (int s = 0; s < kJournalSpalten; ++s) tabelle_->setColumnHidden(s, !liste_.SpalteSichtbar(s));
  // Captions depend on the VAT setting, so the views are told to read them again.
  modell_->headerDataChanged(Qt::Horizontal, 0, kJournalSpalten - 1);
}

void BuchungslistenFenster::BetragsspaltenWeiten() {
  // An amount is never elided: its column grows to the widest amount listed.
  const QFontMetrics fm(tabelle_->font());
  for (int s : {kSpalteBrutto, kSpalteNetto, kSpalteMwst}) {
    if (!liste_.SpalteSichtbar(s)) continue;
    int breite = tabelle_->columnWidth(s);
    // Widths only grow, never shrink. Example: a column 90 pixels wide whose widest amount
    // measures 100 becomes 100 + 16 = 116.
    for (const std::string& text : liste_.BetragsExtreme(s)) breite = std::max(breite, fm.horizontalAdvance(Q(text)) + 16);
    if (breite != tabelle_->columnWidth(s)) tabelle_->setColumnWidth(s, breite);
  }
}

void JournalBreitenLesen(QTableView* tabelle, const char* abschnitt, const char* datumProbe) {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  const QFontMetrics fm(tabelle->font());
  const QFontMetrics kopf(tabelle->horizontalHeader()->font());
  for (int s = 0; s < kJournalSpalten; ++s) {
    const std::string schluessel = "Spalte " + std::to_string(s);
    // The caption must not be clipped either (room for the sort mark).
    const int vorgabe =
        std::max(StandardBreite(s, fm, datumProbe),
                 kopf.horizontalAdvance(tabelle->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()) +
                     22);
    const int breite = ini.ReadInteger(abschnitt, schluessel, vorgabe);
    tabelle->setColumnWidth(s, std::max(breite, kBreiteMindest));
  }
}

void JournalBreitenSchreiben(const QTableView* tabelle, const Buchungsliste& liste, const char* abschnitt) {
  IniDatei ini;
  // When the settings file cannot be loaded, nothing is written, so a file holding only the widths
  // never replaces it.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  for (int s = 0; s < kJournalSpalten; ++s) {
    if (!liste.SpalteSichtbar(s)) continue;  // hidden columns keep their stored width
    ini.WriteInteger(abschnitt, "Spalte " + std::to_string(s), tabelle->columnWidth(s));
  }
  (void)ini.Save(EinstellungsDatei());  // the widths are a convenience: a failure is not worth a message
}

void BuchungslistenFenster::BreitenLesen() { JournalBreitenLesen(tabelle_, abschnitt_, datumProbe_); }

void BuchungslistenFenster::BreitenSchreiben() const { JournalBreitenSchreiben(tabelle_, liste_, abschnitt_); }

// --- keys and popup

bool BuchungslistenFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Only key presses in the table are handled; everything else goes to the base class.
  if (objekt == tabelle_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Delete) {
      LoeschBtnClick();
      return true;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      BearbeitenBtnClick();
      return true;
    }
  }
  return Gastfenster::eventFilter(objekt, ereignis);
}

void BuchungslistenFenster::PopupZeigen(const QPoint& punkt) {
  // The actions are refreshed first so that they match the row under the cursor's selection.
  KnoepfeSetzen();
  // The requested point is in the table's viewport coordinates, so it is mapped from there to the
  // screen.
  popup_->popup(tabelle_->viewport()->mapToGlobal(punkt));
}

// --- registration

void BuchungslisteRegistrieren() {
  // Makes the view Buchungsliste open a TBListeDlg built from the host's context.
  GastfensterRegistrieren(Ansicht::Buchungsliste, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TBListeDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
