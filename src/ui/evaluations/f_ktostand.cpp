/*
 * Shows a floating tool window, kept on top and destroyed on close, that lists account balances
 * from the core's KontoStandAnzeige. The constructor first loads the options from the settings
 * file into the core, then connects the controls, computes the first list and finally sizes the
 * window from that list. Each control writes into anzeige_.optionen or the date and asks the core
 * to recompute. Zeigen then copies the core's state back into the controls under the bauen_ guard.
 * Closing the window saves its place, column widths and options.
 */
#include "ui/evaluations/f_ktostand.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/persistence/inidatei.h"
#include "ui/shell/farben.h"
#include "ui/shell/kalender.h"
#include "ui/shell/fensterplatz.h"

namespace tessavo::ui {
namespace {

// The ini section that holds the options, the window's place and the column widths.
constexpr const char* kAbschnitt = "KontoStand";
// The floor for both setMinimumWidth and the default width that PlatzLesen computes.
constexpr int kMindestBreite = 193;
constexpr int kGesamtBreite = 100;  // the status bar's amount panel

}  // namespace

// --- model

KontoStandModell::KontoStandModell(const KontoStandAnzeige& anzeige, const Einstellungen& einstellungen,
                                   QObject* parent)
    : QAbstractTableModel(parent), anzeige_(anzeige), einst_(einstellungen) {}

int KontoStandModell::rowCount(const QModelIndex& parent) const {
  // A flat two-column table with one row per row of the core.
  return parent.isValid() ? 0 : int(anzeige_.Zeilen().size());
}

int KontoStandModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant KontoStandModell::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const KontoStandZeile& z = anzeige_.Zeilen()[std::size_t(index.row())];
  const int s = index.column();
  switch (role) {
    // Column 0 shows the row's text, column 1 the amount text formatted by the core.
    case Qt::DisplayRole: return QString::fromStdString(s == 0 ? z.text : z.betragZelle.text);
    case Qt::ToolTipRole:  // the whole name where a narrow window cuts it
      return s == 0 ? QVariant(QString::fromStdString(z.text)) : QVariant();
    case Qt::TextAlignmentRole:
      return s == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // Rows of kind kStandUngueltig get no amount colour.
      if (s != 1 || z.art == kStandUngueltig) return {};
      return BetragPinsel(z.betragZelle.farbe, einst_);  // the sign as shown, from core
    case Qt::BackgroundRole:
      // Subtotal rows are silver and bold.
      if (z.art == kStandZwischensumme) return QBrush(QColor(0xC0, 0xC0, 0xC0));  // silver
      return {};
    case Qt::FontRole: {
      if (z.art != kStandZwischensumme) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

QVariant KontoStandModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section > 1) return {};
  if (role == Qt::TextAlignmentRole)
    return section == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Konto") : QStringLiteral("Betrag");
}

void KontoStandModell::Neu() {
  beginResetModel();
  endResetModel();
}

// --- the window

TKtoStandDlg::TKtoStandDlg(Buch& buch, const Einstellungen& einstellungen, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), anzeige_(buch) {
  setObjectName("KtoStandDlg");
  setWindowTitle(QStringLiteral("Kontostände"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumWidth(kMindestBreite);
  auto* aussen = new QVBoxLayout(this);
  aussen->setContentsMargins(0, 0, 0, 0);
  aussen->setSpacing(2);

  // The tool bar: the two kinds, then the date field.
  auto* leiste = new QHBoxLayout;
  leiste->setContentsMargins(2, 2, 2, 0);
  auto umschalter = [&](const char* name, const char* text, const char* hinweis) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));  // the mnemonic gives Alt+B and Alt+S
    b->setToolTip(QString::fromUtf8(hinweis));
    // The two toggles are checkable, and their state feeds optionen.bestand and optionen.spar in
    // OptionenAusSteuerung.
    b->setCheckable(true);
    b->setAutoRaise(true);
    leiste->addWidget(b);
    return b;
  };
  bestandBtn_ = umschalter("BestandBtn", "&Bestand", "Bestandskonten anzeigen");
  sparBtn_ = umschalter("SparBtn", "&Spar", "Sparkonten anzeigen");
  // The field and the calendar button share a panel, so Zeigen can hide both at once when the date
  // field is switched off.
  datumPanel_ = new QWidget(this);
  auto* datumZeile = new QHBoxLayout(datumPanel_);
  datumZeile->setContentsMargins(0, 0, 0, 0);
  datumZeile->setSpacing(0);
  datum_ = new QLineEdit(datumPanel_);
  datum_->setObjectName("DatumEdit");
  datum_->setFixedWidth(datum_->fontMetrics().horizontalAdvance(QStringLiteral(" 99.99.99999 ")) + 8);
  // The filter commits a changed date when the field loses focus.
  datum_->installEventFilter(this);
  auto* kalender = new QToolButton(datumPanel_);
  kalender->setText(QStringLiteral("…"));
  kalender->setFocusPolicy(Qt::NoFocus);
  datumZeile->addWidget(datum_);
  datumZeile->addWidget(kalender);
  leiste->addWidget(datumPanel_);
  leiste->addStretch();
  aussen->addLayout(leiste);

  // The pages "Stand" and "Einstellung".
  seiten_ = new QTabWidget(this);
  seiten_->setObjectName("Seiten");
  tabelle_ = new QTableView(seiten_);
  tabelle_->setObjectName("StandList");
  modell_ = new KontoStandModell(anzeige_, einstellungen, this);
  tabelle_->setModel(modell_);
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list is display-only: nothing can be selected or edited.
  tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle_->setShowGrid(false);
  tabelle_->verticalHeader()->hide();
  tabelle_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tabelle_->font()).height() + 4);
  tabelle_->horizontalHeader()->setStretchLastSection(true);
  seiten_->addTab(tabelle_, QStringLiteral("Stand"));
  auto* einstellung = new QWidget(seiten_);
  auto* boxen = new QVBoxLayout(einstellung);
  auto box = [&](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), einstellung);
    c->setObjectName(QLatin1String(name));
    boxen->addWidget(c);
    return c;
  };
  datumCBox_ = box("DatumCBox", "&Datumsfeld anzeigen");
  heuteCBox_ = box("HeuteCBox", "&aktuelles Datum nach Buchung");
  zwischenCBox_ = box("ZwischenCBox", "&Zwischensummen anzeigen");
  gesamtCBox_ = box("GesamtCBox", "&Gesamtsummen anzeigen");
  boxen->addStretch();
  seiten_->addTab(einstellung, QStringLiteral("Einstellung"));
  aussen->addWidget(seiten_, 1);

  // The status bar: "Gesamt in …" and the total.
  status_ = new QWidget(this);
  status_->setObjectName("StatusBar");
  auto* panels = new QHBoxLayout(status_);
  panels->setContentsMargins(4, 0, 4, 2);
  gesamtText_ = new QLabel(QStringLiteral("Gesamt"), status_);
  gesamtText_->setObjectName("GesamtLabel");
  gesamt_ = new QLabel(status_);
  gesamt_->setObjectName("GesamtWert");
  gesamt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  gesamt_->setMinimumWidth(kGesamtBreite);
  panels->addWidget(gesamtText_, 1);
  panels->addWidget(gesamt_);
  aussen->addWidget(status_);

  // The options go into the core before any signal is connected and before the first computation,
  // so the first list already uses the stored options.
  EinstellungenLesen();

  for (QToolButton* b : {bestandBtn_, sparBtn_}) connect(b, &QToolButton::toggled, this, [this] { OptionenAusSteuerung(); });
  for (QCheckBox* c : {zwischenCBox_, gesamtCBox_}) connect(c, &QCheckBox::toggled, this, [this] { OptionenAusSteuerung(); });
  // These two options only change what is shown: Zeigen redraws, but the balances are not
  // recomputed.
  for (QCheckBox* c : {datumCBox_, heuteCBox_})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (bauen_) return;
      anzeige_.optionen.heuteNachBuchung = heuteCBox_->isChecked();
      anzeige_.DatumsfeldAnzeigen(datumCBox_->isChecked());
      Zeigen();
    });
  connect(kalender, &QToolButton::clicked, this, [this] {
    const QString vorher = datum_->text();
    KalenderZeigen(this, datum_);
    // Only a date the calendar actually changed triggers a recompute.
    if (datum_->text() == vorher) return;
    anzeige_.DatumSetzen(datum_->text().toStdString());
    KontostaendeAnzeigen(false);
  });
  connect(datum_, &QLineEdit::returnPressed, this, [this] {
    anzeige_.DatumSetzen(datum_->text().toStdString());
    KontostaendeAnzeigen(false);
  });

  // The first computation runs with nachBuchung true. PlatzLesen comes after it because it
  // measures the rows.
  KontostaendeAnzeigen(true);
  PlatzLesen();
}

// Without a stored size the window shows the tool bar and both columns whole, at most a quarter
// of the screen wide; without stored widths the amounts fit and the names take the rest.
void TKtoStandDlg::PlatzLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  // Each column starts at 80 pixels and grows to its widest cell's text plus 12.
  int name = 80, betrag = 80;
  for (int i = 0; i < modell_->rowCount(); ++i) {
    auto breite = [&](int spalte) {
      const QModelIndex zelle = modell_->index(i, spalte);
      const QVariant schrift = zelle.data(Qt::FontRole);
      const QFontMetrics fm(schrift.isValid() ? schrift.value<QFont>().resolve(tabelle_->font()) : tabelle_->font());
      return fm.horizontalAdvance(zelle.data().toString()) + 12;
    };
    name = std::max(name, breite(0));
    betrag = std::max(betrag, breite(1));
  }
  // What lies around the two columns: the page's and the list's frames, a vertical scroll bar.
  const int rand = 2 * tabelle_->frameWidth() + tabelle_->verticalScrollBar()->sizeHint().width() + 16;
  const QScreen* bildschirm = screen();
  // Without a screen, a 1024 by 768 area is assumed.
  const QRect flaeche = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
  const int kleinste = std::max(kMindestBreite, minimumSizeHint().width());
  // Example: names 150, amounts 90 and rand 35 give 275. On a 1920-pixel-wide screen the upper
  // limit is 480, so the width stays 275.
  const int breite = std::clamp(name + betrag + rand, kleinste, std::max(kleinste, flaeche.width() / 4));
  resize(std::max(kleinste, ini.ReadInteger(kAbschnitt, "Breite", breite)), ini.ReadInteger(kAbschnitt, "Hoehe", 250));
  // By default 10 pixels from the right edge of the screen.
  move(ini.ReadInteger(kAbschnitt, "x", flaeche.right() + 1 - width() - 10), ini.ReadInteger(kAbschnitt, "y", 20));
  // The name column defaults to what the amount column and rand leave, for example 275 - 90 - 35 =
  // 150, but never less than 60.
  tabelle_->setColumnWidth(0, ini.ReadInteger(kAbschnitt, "Spalte0", std::max(60, width() - betrag - rand)));
  tabelle_->setColumnWidth(1, ini.ReadInteger(kAbschnitt, "Spalte1", betrag));
}

void TKtoStandDlg::KontostaendeAnzeigen(bool nachBuchung) {
  anzeige_.KontostaendeAnzeigen(nachBuchung);
  Zeigen();
}

void TKtoStandDlg::OptionenAusSteuerung() {
  // Ignores the echoes that Zeigen causes when it sets the buttons and boxes.
  if (bauen_) return;
  anzeige_.optionen.bestand = bestandBtn_->isChecked();
  anzeige_.optionen.spar = sparBtn_->isChecked();
  anzeige_.optionen.zwischensummen = zwischenCBox_->isChecked();
  anzeige_.optionen.gesamtsummen = gesamtCBox_->isChecked();
  KontostaendeAnzeigen(false);
}

// The controls and the list from the core's state.
void TKtoStandDlg::Zeigen() {
  bauen_ = true;
  const KontoStandOptionen& o = anzeige_.optionen;
  bestandBtn_->setChecked(o.bestand);
  sparBtn_->setChecked(o.spar);
  datumCBox_->setChecked(o.datumsfeld);
  heuteCBox_->setChecked(o.heuteNachBuchung);
  // The core decides whether this option can be used at all.
  heuteCBox_->setEnabled(anzeige_.HeuteNachBuchungAktiv());
  zwischenCBox_->setChecked(o.zwischensummen);
  gesamtCBox_->setChecked(o.gesamtsummen);
  // A text set here is no typing: leaving the field afterwards rebuilds nothing.
  const QString text = QString::fromStdString(anzeige_.DatumText());
  if (datum_->text() != text) datum_->setText(text);
  datumBeimFokus_ = text;
  datumPanel_->setVisible(o.datumsfeld);
  modell_->Neu();
  // The core decides whether the status bar is shown.
  status_->setVisible(anzeige_.StatusSichtbar());
  gesamtText_->setText(QString::fromStdString(anzeige_.GesamtText()));
  const BerichtZelle& g = anzeige_.Gesamt();
  gesamt_->setText(QString::fromStdString(g.text));
  QPalette p = gesamt_->palette();
  // A negative total shows red; any other colour shows blue.
  p.setColor(QPalette::WindowText, g.farbe == BetragFarbe::Negativ ? Qt::red : Qt::blue);
  gesamt_->setPalette(p);
  bauen_ = false;
}

bool TKtoStandDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == datum_) {
    if (ereignis->type() == QEvent::FocusIn) {
      datumBeimFokus_ = datum_->text();
    } else if (ereignis->type() == QEvent::FocusOut && datum_->text() != datumBeimFokus_) {
      datumBeimFokus_ = datum_->text();
      anzeige_.DatumSetzen(datum_->text().toStdString());
      KontostaendeAnzeigen(false);
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void TKtoStandDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Lets the label fill the width the total panel leaves. std::max keeps the minimum width from
  // going negative in a very narrow window.
  gesamtText_->setMinimumWidth(std::max(0, seiten_->width() - kGesamtBreite - 8));
}

void TKtoStandDlg::EinstellungenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  KontoStandOptionen& o = anzeige_.optionen;
  // Every option defaults to true; Konto1 and Konto2 hold the Bestand and Spar toggles.
  o.bestand = ini.ReadBool(kAbschnitt, "Konto1", true);
  o.spar = ini.ReadBool(kAbschnitt, "Konto2", true);
  o.gesamtsummen = ini.ReadBool(kAbschnitt, "Gesamt", true);
  o.zwischensummen = ini.ReadBool(kAbschnitt, "Zwischen", true);
  o.datumsfeld = ini.ReadBool(kAbschnitt, "Datum", true);
  o.heuteNachBuchung = ini.ReadBool(kAbschnitt, "Heute", true);
}

void TKtoStandDlg::EinstellungenSchreiben() const {
  IniDatei ini;
  // If the settings file cannot be loaded, nothing is written, neither place nor options.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  FensterPlatzSchreiben(ini, kAbschnitt, *this);
  ini.WriteInteger(kAbschnitt, "Spalte0", tabelle_->columnWidth(0));
  ini.WriteInteger(kAbschnitt, "Spalte1", tabelle_->columnWidth(1));
  const KontoStandOptionen& o = anzeige_.optionen;
  ini.WriteBool(kAbschnitt, "Konto1", o.bestand);
  ini.WriteBool(kAbschnitt, "Konto2", o.spar);
  ini.WriteBool(kAbschnitt, "Gesamt", o.gesamtsummen);
  ini.WriteBool(kAbschnitt, "Zwischen", o.zwischensummen);
  ini.WriteBool(kAbschnitt, "Datum", o.datumsfeld);
  ini.WriteBool(kAbschnitt, "Heute", o.heuteNachBuchung);
  // Vordergrund is always written as false.
  ini.WriteBool(kAbschnitt, "Vordergrund", false);
  (void)ini.Save(EinstellungsDatei());
}

void TKtoStandDlg::closeEvent(QCloseEvent* e) {
  // Runs before the base close handling, which destroys the window because of WA_DeleteOnClose.
  EinstellungenSchreiben();
  QWidget::closeEvent(e);
}

}  // namespace tessavo::ui
