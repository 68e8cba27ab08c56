/*
 * Shows the reconciliation window, hosted by the shell as a Gastfenster, over the core's
 * Kontoabgleich, which owns the rows, the key date, the view options and the command states. Every
 * control writes into that core object, asks it to rebuild, and ListeZeigen then copies its state
 * back into the controls and resets the table model. The bauen_ flag blocks the controls' own
 * signals while that copy runs. The confirmation dialog is shown from inside the core's reconcile
 * calls through a callback. Column widths are measured once after the first list, then stored in
 * the settings file when the window is destroyed.
 */
#include "ui/evaluations/f_ktoabgleich.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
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
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/masterdata/kontoplan.h"
#include "core/persistence/inidatei.h"
#include "printing/abgleichdruck.h"
#include "ui/masterdata/f_eintragdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/farben.h"
#include "ui/shell/kalender.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Turns the core's std::string text into a QString for Qt.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Column order here must match kKopf and the switch in AbgleichModell::data; the two index
// constants pick out the balance and the last-reconciliation columns.
constexpr int kSpalten = 7;
constexpr int kStandSpalte = 2;
constexpr int kAbgleichSpalte = 3;
constexpr const char* kKopf[kSpalten] = {"Konto", "Abk.", "Kontostand", "letzter Abgleich",
                                         "Kontonummer", "BLZ", "Institut"};
// The ini section that holds the widths as keys Spalte0 to Spalte6, read by BreitenLesen and
// written by BreitenSchreiben.
constexpr const char* kBreitenAbschnitt = "KontoAbgleich";

// Subtotals and the total are ruled above and below.
class LinienDelegate : public QStyledItemDelegate {
 public:
  LinienDelegate(const Kontoabgleich& abgleich, QObject* parent) : QStyledItemDelegate(parent), abgleich_(abgleich) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // Looks up the row kind straight in the core by row index; this matches the model only because
    // the model is reset after every rebuild of the core's rows.
    const int art = abgleich_.Zeilen()[std::size_t(index.row())].art;
    if (art != kAbgleichZwischensumme && art != kAbgleichGesamt) return;
    // Saving and restoring the painter keeps the changed pen from reaching the cells painted after
    // this one.
    p->save();
    p->setPen(QPen(option.palette.color(QPalette::WindowText), 1));
    const QRect r = option.rect;
    // A subtotal's lower rule sits one pixel above the cell's bottom, while a total's lies on it.
    const int unten = art == kAbgleichZwischensumme ? r.bottom() - 1 : r.bottom();
    p->drawLine(r.left(), r.top(), r.right(), r.top());
    p->drawLine(r.left(), unten, r.right(), unten);
    p->restore();
  }

 private:
  const Kontoabgleich& abgleich_;
};

}  // namespace

// --- model

AbgleichModell::AbgleichModell(const Kontoabgleich& abgleich, const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), abgleich_(abgleich), einst_(einstellungen) {}

int AbgleichModell::rowCount(const QModelIndex& parent) const {
  // A flat table: the top level has one row per core row, and no row has children.
  return parent.isValid() ? 0 : int(abgleich_.Zeilen().size());
}

int AbgleichModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSpalten; }

QVariant AbgleichModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Each row reads the core directly, so Neu must follow every change to the core's rows, or the
  // view's row count and the core's row count drift apart.
  const AbgleichZeile& z = abgleich_.Zeilen()[std::size_t(index.row())];
  const int s = index.column();
  switch (role) {
    case Qt::DisplayRole:
      switch (s) {
        case 0: return Q(z.name);
        case 1: return Q(z.abk);
        case 2: return Q(z.stand.text);
        case 3: return Q(z.abgleich);
        case 4: return Q(z.kontoNr);
        case 5: return Q(z.blz);
        case 6: return Q(z.institut);
      }
      return {};
    // Amounts are right-aligned, dates centred, and every other column left-aligned.
    case Qt::TextAlignmentRole:
      if (s == kStandSpalte) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (s == kAbgleichSpalte) return QVariant(Qt::AlignCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // Only the balance cells of account and subtotal rows are coloured. The total row keeps the
      // default text colour on its silver background.
      if (s != kStandSpalte || (z.art != kAbgleichKonto && z.art != kAbgleichZwischensumme)) return {};
      return BetragPinsel(z.stand.farbe, einst_);  // the sign as shown, from core
    case Qt::BackgroundRole:
      if (z.art == kAbgleichGesamt) return QBrush(QColor(0xC0, 0xC0, 0xC0));  // silver
      return {};
    case Qt::FontRole: {
      // Subtotal and total rows are bold, the same rows that LinienDelegate rules.
      if (z.art != kAbgleichZwischensumme && z.art != kAbgleichGesamt) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

QVariant AbgleichModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kSpalten) return {};
  // The header centres both the balance and the date captions, even though the balance cells
  // themselves align right.
  if (role == Qt::TextAlignmentRole)
    return section == kStandSpalte || section == kAbgleichSpalte ? QVariant(Qt::AlignCenter)
                                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return QString::fromUtf8(kKopf[section]);
}

// An empty reset is enough because the rows live in the core; the reset only makes attached views
// ask again for counts and data.
void AbgleichModell::Neu() {
  beginResetModel();
  endResetModel();
}

// --- the confirmation

TktoAbgleichDatenDlg::TktoAbgleichDatenDlg(const AbgleichBestaetigung& b, QWidget* parent) : QDialog(parent) {
  setObjectName("ktoAbgleichDatenDlg");
  setWindowTitle(QStringLiteral("Kontenabgleich"));
  auto* aussen = new QVBoxLayout(this);
  auto* inhalt = new QHBoxLayout;
  auto* zeilen = new QVBoxLayout;
  for (const AbgleichDialogZeile& z : b.zeilen) {
    // Plain and bold part on one line; rich text keeps them in one label.
    QString html = Q(z.text).toHtmlEscaped();
    // Both parts are HTML-escaped, so a name containing < or & shows literally instead of being
    // read as markup.
    if (!z.fett.empty()) html += QStringLiteral("<b>") + Q(z.fett).toHtmlEscaped() + QStringLiteral("</b>");
    auto* l = new QLabel(html, this);
    l->setTextFormat(Qt::RichText);
    zeilen->addWidget(l);
  }
  zeilen->addStretch();
  inhalt->addLayout(zeilen);
  if (!b.warnung.empty()) {
    auto* warnung = new QVBoxLayout;
    for (const std::string& w : b.warnung) {
      QString t = Q(w);
      // A carriage return becomes a line break, so "a\rb" shows as two lines in the plain-text
      // label.
      t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
      auto* l = new QLabel(t, this);
      l->setObjectName("WarnungLabel");
      l->setTextFormat(Qt::PlainText);
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, Qt::red);
      l->setPalette(p);
      warnung->addWidget(l);
    }
    warnung->addStretch();
    // The red warning column appears to the right of the lines, 16 pixels apart, and only when the
    // core supplies a warning.
    inhalt->addSpacing(16);
    inhalt->addLayout(warnung);
  }
  aussen->addLayout(inhalt);
  auto* knoepfe = new QDialogButtonBox(this);
  // Accepting leads exec() to return Accepted, which the callbacks in AbgleichenClick and
  // AlleAbgleichenClick turn into kKnopfOk.
  QPushButton* ok = knoepfe->addButton(QStringLiteral("Bestätigen"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  aussen->addWidget(knoepfe);
}

// --- the window

TKtoAbgleichDlg::TKtoAbgleichDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_),
      abgleich_(*kontext.buch) {
  // einst_ binds to eigene_ when the context carries no settings. eigene_ is declared before
  // einst_, so it already exists at that point; abgleich_ is built last, over the book.
  setObjectName("KtoAbgleichDlg");
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(4, 4, 4, 4);

  // The left panel: key date, day buttons, check boxes, the kind of accounts.
  auto* links = new QVBoxLayout;
  auto* stichLabel = new QLabel(QStringLiteral("Sti&chdatum"), this);
  links->addWidget(stichLabel);
  auto* datumZeile = new QHBoxLayout;
  stichtag_ = new QLineEdit(this);
  stichtag_->setObjectName("StichtagEdit");
  // The field is wide enough for a sample date text plus 12 pixels for its frame.
  stichtag_->setMaximumWidth(stichtag_->fontMetrics().horizontalAdvance(QStringLiteral(" 99.99.99999 ")) + 12);
  // The filter records the text on focus-in and commits a changed text on focus-out (see
  // eventFilter).
  stichtag_->installEventFilter(this);
  stichLabel->setBuddy(stichtag_);
  auto* kalender = new QToolButton(this);
  kalender->setText(QStringLiteral("…"));
  // Because the calendar button takes no focus, clicking it leaves the focus in the field, so the
  // field's focus-out commit does not run first.
  kalender->setFocusPolicy(Qt::NoFocus);
  datumZeile->addWidget(stichtag_);
  datumZeile->addWidget(kalender);
  datumZeile->addStretch();
  links->addLayout(datumZeile);
  auto* tage = new QHBoxLayout;
  auto tagKnopf = [&](const char* name, const char* text, const char* hinweis) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QString::fromUtf8(hinweis));
    b->setAutoDefault(false);
    tage->addWidget(b);
    return b;
  };
  QPushButton* zurueck = tagKnopf("ZurueckBtn", "&<", "Einen Tag zurück");
  QPushButton* heute = tagKnopf("HeuteBtn", "Heu&te", "Zum heutigen Datum gehen");
  QPushButton* vor = tagKnopf("VorBtn", "&>", "Einen Tag vor");
  zurueck->setMaximumWidth(32);
  vor->setMaximumWidth(32);
  links->addLayout(tage);
  links->addSpacing(8);
  zwischen_ = new QCheckBox(QStringLiteral("&Zwischensummen"), this);
  zwischen_->setObjectName("ZwischenCBox");
  gesamt_ = new QCheckBox(QStringLiteral("Gesa&mtsummen"), this);
  gesamt_->setObjectName("GesamtCBox");
  links->addWidget(zwischen_);
  links->addWidget(gesamt_);
  auto* gruppe = new QGroupBox(QStringLiteral("K&ontenanzeige"), this);
  gruppe->setObjectName("KontenanzeigeRGroup");
  auto* radios = new QVBoxLayout(gruppe);
  // Button ids 0 to 2 are the values stored in ansicht.anzeige; ListeZeigen finds the radio button
  // to check by that id.
  anzeige_ = new QButtonGroup(this);
  const char* radioTexte[] = {"Alle Konten", "Bestandskonten", "Anlagekonten"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(radioTexte[i]), gruppe);
    r->setObjectName(QStringLiteral("Anzeige%1").arg(i));
    anzeige_->addButton(r, i);
    radios->addWidget(r);
  }
  links->addWidget(gruppe);
  links->addStretch();
  aussen->addLayout(links);

  // The header band and the list.
  auto* rechts = new QVBoxLayout;
  auto* leiste = new QHBoxLayout;
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    leiste->addWidget(b);
    return b;
  };
  abgleichenBtn_ = knopf("AbgleichenBtn", "Abgl&eichen");
  alleBtn_ = knopf("AlleAbgleichenBtn", "A&lle Abgleichen");
  druckBtn_ = knopf("DruckBtn", "Dr&ucken");
  leiste->addStretch();
  waehrung_ = new QLabel(this);
  waehrung_->setObjectName("WaehrungLabel");
  leiste->addWidget(waehrung_);
  rechts->addLayout(leiste);

  tabelle_ = new QTableView(this);
  tabelle_->setObjectName("AbgleichList");
  modell_ = new AbgleichModell(abgleich_, einst_, this);
  tabelle_->setModel(modell_);
  tabelle_->setItemDelegate(new LinienDelegate(abgleich_, tabelle_));
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
  tabelle_->setShowGrid(false);
  tabelle_->verticalHeader()->hide();
  // The row height is the font height plus 6 pixels, which leaves room for the rules drawn by
  // LinienDelegate.
  tabelle_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tabelle_->font()).height() + 6);
  tabelle_->horizontalHeader()->setStretchLastSection(true);
  tabelle_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The same filter catches Enter in the table and starts a reconciliation.
  tabelle_->installEventFilter(this);
  rechts->addWidget(tabelle_, 1);
  aussen->addLayout(rechts, 1);

  popup_ = new QMenu(this);
  popup_->setToolTipsVisible(true);
  kontoAbgleichen_ = popup_->addAction(QStringLiteral("Konto abgleichen"), this, &TKtoAbgleichDlg::AbgleichenClick);
  kontoBearbeiten_ = popup_->addAction(QStringLiteral("Konto bearbeiten"), this, &TKtoAbgleichDlg::KontoBearbeiten);
  drucken_ = popup_->addAction(QStringLiteral("Drucken"), this, &TKtoAbgleichDlg::DruckBtnClick);
  connect(tabelle_, &QAbstractItemView::doubleClicked, this, [this] { KontoBearbeiten(); });
  connect(tabelle_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(tabelle_->viewport()->mapToGlobal(p)); });

  // While ListeZeigen resets the model and restores the current row, bauen_ keeps these selection
  // signals from being fed back into the core. An invalid index tells the core that nothing is
  // selected (-1).
  connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (bauen_) return;
    abgleich_.Waehle(i.isValid() ? i.row() : -1);
    KnoepfeSetzen();
  });
  connect(abgleichenBtn_, &QPushButton::clicked, this, &TKtoAbgleichDlg::AbgleichenClick);
  connect(alleBtn_, &QPushButton::clicked, this, &TKtoAbgleichDlg::AlleAbgleichenClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TKtoAbgleichDlg::DruckBtnClick);
  // The three day calls return whether the key date moved; Stichtag ignores a false result.
  connect(zurueck, &QPushButton::clicked, this, [this] { Stichtag(abgleich_.TagZurueck()); });
  connect(vor, &QPushButton::clicked, this, [this] { Stichtag(abgleich_.TagVor()); });
  connect(heute, &QPushButton::clicked, this, [this] { Stichtag(abgleich_.Heute()); });
  // The list is rebuilt only when the calendar actually changed the text.
  connect(kalender, &QToolButton::clicked, this, [this] {
    const QString vorher = stichtag_->text();
    KalenderZeigen(this, stichtag_);
    if (stichtag_->text() == vorher) return;
    abgleich_.StichtagSetzen(stichtag_->text().toStdString());
    ListeZeigen();
  });
  // Enter rebuilds; leaving the field with a changed text (eventFilter) also changes the book.
  connect(stichtag_, &QLineEdit::returnPressed, this, [this] {
    abgleich_.StichtagSetzen(stichtag_->text().toStdString());
    ListeZeigen();
  });
  // Setting the boxes in ListeZeigen also fires toggled; bauen_ turns those echoes into no-ops.
  for (QCheckBox* c : {zwischen_, gesamt_})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!bauen_) AnsichtAusSteuerung();
    });
  // idToggled fires for the button switched off and again for the one switched on. Acting only on
  // the "on" call gives one rebuild per switch.
  connect(anzeige_, &QButtonGroup::idToggled, this, [this](int, bool an) {
    if (an && !bauen_) AnsichtAusSteuerung();
  });
}

// The widths are stored when the window is destroyed.
TKtoAbgleichDlg::~TKtoAbgleichDlg() { BreitenSchreiben(); }

// The view was read from entry 12 at creation; a refresh keeps what the user chose since.
void TKtoAbgleichDlg::Aktualisieren() {
  abgleich_.AbgleichListeAufbauen();
  ListeZeigen();
  // The widths are measured only after the first list is built, because BreitenLesen sizes the
  // columns from its cells.
  if (!breitenGelesen_) BreitenLesen();  // the defaults fit the first list
}

void TKtoAbgleichDlg::AnsichtSpeichern() {
  // The view is written into the book; the change is reported only when AbgleichAnsichtSchreiben
  // returns true.
  if (AbgleichAnsichtSchreiben(buch_, abgleich_.ansicht)) Geaendert();
}

void TKtoAbgleichDlg::AnsichtAusSteuerung() {
  abgleich_.ansicht.zwischensummen = zwischen_->isChecked();
  abgleich_.ansicht.gesamtsummen = gesamt_->isChecked();
  // checkedId() is -1 when no radio button is checked; std::max turns that into 0, the first
  // option.
  abgleich_.ansicht.anzeige = std::max(0, anzeige_->checkedId());
  abgleich_.AbgleichListeAufbauen();
  ListeZeigen();
}

void TKtoAbgleichDlg::Stichtag(bool verschoben) {
  // Only a date the core actually moved marks the book changed and redraws.
  if (!verschoben) return;
  Geaendert();
  ListeZeigen();
}

// The controls and the list from the core's state.
void TKtoAbgleichDlg::ListeZeigen() {
  // Every setter below emits signals that the handlers in the constructor would act on; bauen_
  // stays set until the model and the selection are in place.
  bauen_ = true;
  const AbgleichAnsicht& a = abgleich_.ansicht;
  if (stichtag_->text() != Q(a.stichtag)) stichtag_->setText(Q(a.stichtag));
  // Recording the text here means a later focus-out sees no difference and does not commit it
  // again.
  stichtagBeimFokus_ = stichtag_->text();  // a text set here is no typing
  zwischen_->setChecked(a.zwischensummen);
  gesamt_->setChecked(a.gesamtsummen);
  // An id with no matching button leaves the radio group as it was.
  if (QAbstractButton* r = anzeige_->button(a.anzeige)) r->setChecked(true);
  waehrung_->setText(Q(abgleich_.BetraegeIn()));
  modell_->Neu();
  // The reset clears the selection, so the core's current row is selected again; -1 leaves nothing
  // selected.
  const int aktuell = abgleich_.Aktuell();
  if (aktuell >= 0)
    tabelle_->selectionModel()->setCurrentIndex(modell_->index(aktuell, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  bauen_ = false;
  // Runs after bauen_ is cleared, so the command states reflect the rebuilt list.
  KnoepfeSetzen();
}

void TKtoAbgleichDlg::KnoepfeSetzen() {
  const AbgleichKnoepfe k = abgleich_.Knoepfe();
  abgleichenBtn_->setEnabled(k.abgleichen);
  kontoAbgleichen_->setEnabled(k.abgleichen);
  // The edit command shares the reconcile state, because both need a selected account row.
  kontoBearbeiten_->setEnabled(k.abgleichen);
  alleBtn_->setEnabled(k.alleAbgleichen);
  zwischen_->setEnabled(k.zwischensummen);
}

void TKtoAbgleichDlg::AbgleichenClick() {
  // The confirmation text is taken before the call. The callback shows it modally only if the core
  // asks, and ignores the Meldung it is handed.
  const AbgleichBestaetigung b = abgleich_.KontoBestaetigung();
  const bool ok = abgleich_.Abgleichen([this, &b](const Meldung&) {
    TktoAbgleichDatenDlg dlg(b, this);
    return dlg.exec() == QDialog::Accepted ? kKnopfOk : kKnopfAbbrechen;
  });
  // On false (cancelled or refused) the list and the book's change flag stay as they were.
  if (!ok) return;
  modell_->Neu();
  ListeZeigen();
  Geaendert();
  // Tells the shell that the Kontenblatt view is now out of date.
  if (kontext_.veraltet) kontext_.veraltet(Ansicht::Kontenblatt);
}

void TKtoAbgleichDlg::AlleAbgleichenClick() {
  const AbgleichBestaetigung b = abgleich_.AlleBestaetigung();
  const bool ok = abgleich_.AlleAbgleichen([this, &b](const Meldung&) {
    TktoAbgleichDatenDlg dlg(b, this);
    return dlg.exec() == QDialog::Accepted ? kKnopfOk : kKnopfAbbrechen;
  });
  if (!ok) return;
  ListeZeigen();
  Geaendert();
  if (kontext_.veraltet) kontext_.veraltet(Ansicht::Kontenblatt);
}

// Through the chart of accounts' dialog and checks; afterwards the list is rebuilt, so that
// the row shows the balance at the key date like every other row.
void TKtoAbgleichDlg::KontoBearbeiten() {
  // The same guard as the button's, needed because double-click calls in here directly.
  if (!abgleich_.Knoepfe().abgleichen) return;
  Kontoplan plan(buch_);
  // Finds the current row's account by its id and selects its row in a fresh Kontoplan over the
  // same book.
  plan.Waehlen(plan.ZeileVon(buch_.konten.Find(abgleich_.Zeilen()[std::size_t(abgleich_.Aktuell())].id)));
  if (!plan.Gewaehlt()) return;
  const bool geaendert = plan.Bearbeiten(
      [this](const EintragMaske& maske, EintragDaten& daten) {
        EintragMaske m = maske;
        m.pfad.clear();  // no path here
        TEintragDatenDlg dlg(this);
        return dlg.Zeigen(m, daten);
      },
      MeldungsFrageFuer(this));
  // Only an actual change rebuilds the list and notifies the shell.
  if (!geaendert) return;
  abgleich_.AbgleichListeAufbauen();
  ListeZeigen();
  // Names and opening balances may have changed everywhere, the floating window included.
  if (kontext_.kontenGeaendert) kontext_.kontenGeaendert();
}

void TKtoAbgleichDlg::DruckBtnClick() {
  // The report gets the positive and negative amount colours from the settings in use.
  druck::AbgleichDruck bericht(buch_, abgleich_, einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, druck::kAbgleichBerichtName, druck::kAbgleichDruckPosition, buch_,
                      kontext_.geaendert);
}

// Marks the document changed through the context, if a callback was given.
void TKtoAbgleichDlg::Geaendert() {
  if (kontext_.geaendert) kontext_.geaendert();
}

bool TKtoAbgleichDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == stichtag_) {
    if (ereignis->type() == QEvent::FocusIn) {
      stichtagBeimFokus_ = stichtag_->text();
    } else if (ereignis->type() == QEvent::FocusOut && stichtag_->text() != stichtagBeimFokus_) {
      stichtagBeimFokus_ = stichtag_->text();
      abgleich_.StichtagSetzen(stichtag_->text().toStdString());
      ListeZeigen();
      Geaendert();
    }
  } else if (objekt == tabelle_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    // Enter is consumed when reconciling is possible; otherwise it falls through to the default
    // handling.
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && abgleich_.Knoepfe().abgleichen) {
      AbgleichenClick();
      return true;
    }
  }
  return Gastfenster::eventFilter(objekt, ereignis);
}

void TKtoAbgleichDlg::BreitenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  const QFontMetrics fm(tabelle_->font());
  // Default widths come from sample texts plus 8 pixels; the last three columns default to 200.
  const int betrag = fm.horizontalAdvance(QStringLiteral("   999.999,99")) + 8;
  const int vorgabe[kSpalten] = {betrag,
                                 fm.horizontalAdvance(QStringLiteral("   999")) + 8,
                                 betrag,
                                 fm.horizontalAdvance(QStringLiteral("   99.99,9999")) + 8,
                                 200,
                                 200,
                                 200};
  const QFontMetrics kopf(tabelle_->horizontalHeader()->font());
  for (int s = 0; s < kSpalten; ++s) {
    // Without a stored width no caption, name or amount is elided.
    int breite = std::max(vorgabe[s], kopf.horizontalAdvance(QString::fromUtf8(kKopf[s])) + 16);
    for (int i = 0; i < modell_->rowCount(); ++i) {
      const QModelIndex zelle = modell_->index(i, s);
      const QVariant schrift = zelle.data(Qt::FontRole);
      // Bold rows are measured in their bold font, resolved against the table's font.
      const QFontMetrics zfm(schrift.isValid() ? schrift.value<QFont>().resolve(tabelle_->font()) : tabelle_->font());
      breite = std::max(breite, zfm.horizontalAdvance(zelle.data().toString()) + 16);
    }
    // A width stored in the ini file overrides the measured one.
    tabelle_->setColumnWidth(s, ini.ReadInteger(kBreitenAbschnitt, "Spalte" + std::to_string(s), breite));
  }
  breitenGelesen_ = true;
}

void TKtoAbgleichDlg::BreitenSchreiben() const {
  // A window destroyed before its first refresh writes nothing, so widths it never measured are
  // never stored.
  if (!breitenGelesen_) return;
  IniDatei ini;
  // If the settings file cannot be loaded, nothing is written.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  for (int s = 0; s < kSpalten; ++s)
    ini.WriteInteger(kBreitenAbschnitt, "Spalte" + std::to_string(s), tabelle_->columnWidth(s));
  (void)ini.Save(EinstellungsDatei());
}

void KtoAbgleichRegistrieren() {
  // Registers the factory under Ansicht::Kontostand; the shell calls it with the context and the
  // parent widget.
  GastfensterRegistrieren(Ansicht::Kontostand, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TKtoAbgleichDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
