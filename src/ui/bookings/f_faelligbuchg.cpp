/*
 * Shows the scheduled and recurring bookings that fall due between two dates, as a hosted window.
 * Neuaufbau asks core's FaelligListe for the entries, ZeilenSetzen turns each entry into a
 * PlanZeile at its plan's position in its collection, and ListeZeigen resets the model, restores
 * column visibility, sort mark and selection, then updates buttons and statistics. bauen_ is set
 * while rows or choices are rebuilt so the selection and checkbox handlers do not run in between.
 * Commands edit, copy, delete or execute the selected plan through core and rebuild the rows, and
 * PlaeneGeaendert reports the change. The range and the two checkboxes are kept in user settings
 * entry kFaelligPosition, the widths and sort order in a settings-file section.
 */
#include "ui/bookings/f_faelligbuchg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/bookings/buchungseditor.h"
#include "core/evaluations/engine.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/umgebung.h"
#include "core/persistence/inidatei.h"
#include "printing/planlistendruck.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/planbilder.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/farben.h"
#include "ui/shell/kalender.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

constexpr const char* kAbschnitt = "BuchungFaellig";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The columns of FaelligSpalten().
enum : int {
  // These indexes address liste_'s texts and StandardBreite, so their order has to stay the column
  // order of FaelligSpalten().
  kFZeile = 0, kFName, kFBeleg, kFArt, kFFaellig, kFText, kFBrutto, kFNetto, kFMwst, kFSatz,
};

BuchungsSammlung SammlungDes(const FaelligEintrag& e) {
  return e.rgm ? BuchungsSammlung::RgmBuchungen : BuchungsSammlung::Terminbuchungen;
}

// Each width is the pixel width of a sample text plus a margin; the text column has no sample and
// takes at least 105 px, or 105 * average char width / 5, e.g. 147 for an average width of 7.
int StandardBreite(int spalte, const QFontMetrics& fm) {
  auto w = [&](const char* probe, int rand) { return fm.horizontalAdvance(QString::fromUtf8(probe)) + rand; };
  switch (spalte) {
    case kFZeile: return std::max(100, w(" 99999-99 ", 26));  // the status picture and the caption
    case kFName: return w(" 999999 ", 8);
    case kFBeleg: return w(" 99999999 ", 5);
    case kFArt: return w(" A ", 5);
    case kFFaellig: return w(" 99.99.99999 ", 8);
    case kFBrutto:
    case kFNetto:
    case kFMwst: return w("   999.999,99", 8);
    case kFSatz: return w("99,00", 8);
    default: return std::max(105, 105 * fm.averageCharWidth() / 5);
  }
}

// A value of the statistics: fixed format with the book's decimals, a blank and the currency.
std::string Wertetext(const Buch& buch, Float80 wert) { return FestText(buch, wert) + " " + buch.stammdaten.waehrung; }

// QLabel draws its text in the palette's WindowText colour, so the palette is copied, changed and
// set back.
void Faerben(QLabel* label, const QColor& farbe) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, farbe);
  label->setPalette(p);
}

}  // namespace

// --- window

TfaelligBuchungDlg::TfaelligBuchungDlg(const GastKontext& kontext, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_),
      liste_(*kontext.buch, FaelligSpalten()) {
  setObjectName("TfaelligBuchungDlg");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  // Header bar: the commands.
  auto* leiste = new QHBoxLayout;
  leiste->setContentsMargins(4, 4, 4, 0);
  auto knopf = [&](const char* name, const char* text) { return PlanKnopf(this, leiste, name, text); };
  terminEinfgBtn_ = knopf("terminEinfgBtn", "Neue &Terminb.");
  rgmEinfgBtn_ = knopf("rgmEinfgBtn", "Neue &rgm. B.");
  bearbeitenBtn_ = knopf("BearbeitenBtn", "B&earbeiten");
  copyBtn_ = knopf("CopyBtn", "&Kopieren");
  loeschBtn_ = knopf("LoeschBtn", "&Löschen");
  buchenBtn_ = knopf("BuchenBtn", "Aus&führen");
  druckBtn_ = knopf("DruckBtn", "Dr&ucken");
  leiste->addStretch(1);
  layout->addLayout(leiste);

  // The range and the view choices.
  auto* bereich = new QHBoxLayout;
  bereich->setContentsMargins(4, 0, 4, 0);
  auto datum = [&](const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    auto* feld = new QLineEdit(this);
    feld->setObjectName(QLatin1String(name));
    feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral(" 99.99.99999 ")) + 12);
    label->setBuddy(feld);
    auto* kalender = new QToolButton(this);
    kalender->setText(QStringLiteral("…"));
    // NoFocus keeps the keyboard focus in the date field while the calendar button is clicked.
    kalender->setFocusPolicy(Qt::NoFocus);
    connect(kalender, &QToolButton::clicked, this, [this, feld] {
      // The calendar writes into the field; DatumGeaendert then reads the field's text like a
      // typed date.
      KalenderZeigen(this, feld);
      DatumGeaendert(feld);
    });
    // editingFinished fires on Enter and on leaving the field; DatumGeaendert returns early for an
    // unchanged date, so repeated firing causes no rebuild.
    connect(feld, &QLineEdit::editingFinished, this, [this, feld] { DatumGeaendert(feld); });
    bereich->addWidget(label);
    bereich->addWidget(feld);
    bereich->addWidget(kalender);
    return feld;
  };
  vonEdit_ = datum("VonDateEdit", "&von");
  bisEdit_ = datum("BisDateEdit", "&bis");
  bereich->addSpacing(12);
  bruttoCBox_ = new QCheckBox(QStringLiteral("Bru&ttowerte anzeigen"), this);
  bruttoCBox_->setObjectName("BruttoCBox");
  statistikCBox_ = new QCheckBox(QStringLiteral("St&atistik anzeigen (kann zu stark verlangsamten Bildlauf führen)"), this);
  statistikCBox_->setObjectName("StatistikCBox");
  bereich->addWidget(bruttoCBox_);
  bereich->addWidget(statistikCBox_);
  bereich->addStretch(1);
  layout->addLayout(bereich);

  modell_ = new PlanModell(liste_, einst_, this);
  tabelle_ = PlanTabelle(this, modell_);
  QHeaderView* kopf = tabelle_->horizontalHeader();
  kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Keys on the table go through eventFilter to PlanTaste, which runs delete and edit.
  tabelle_->installEventFilter(this);
  layout->addWidget(tabelle_, 1);

  // Statistics: the expected sums of the range, the projected balance of the row's account.
  wertePanel_ = new QFrame(this);
  wertePanel_->setObjectName("WertePanel");
  wertePanel_->setFrameShape(QFrame::StyledPanel);
  auto* werte = new QGridLayout(wertePanel_);
  werte->setContentsMargins(6, 4, 6, 4);
  auto label = [&](const char* name, QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  werte->addWidget(new QLabel(QStringLiteral("gesamt (incl. Umbuchungen)"), wertePanel_), 0, 1, Qt::AlignRight);
  werte->addWidget(new QLabel(QStringLiteral("real"), wertePanel_), 0, 2, Qt::AlignRight);
  einnahmenTextLabel_ = label("EinnahmenTextLabel", wertePanel_);
  ausgabenTextLabel_ = label("AusgabenTextLabel", wertePanel_);
  einnahmenLabel_ = label("EinnahmenLabel", wertePanel_);
  ausgabenLabel_ = label("AusgabenLabel", wertePanel_);
  einnahmenRealLabel_ = label("EinnahmenRealLabel", wertePanel_);
  ausgabenRealLabel_ = label("AusgabenRealLabel", wertePanel_);
  werte->addWidget(einnahmenTextLabel_, 1, 0);
  werte->addWidget(einnahmenLabel_, 1, 1, Qt::AlignRight);
  werte->addWidget(einnahmenRealLabel_, 1, 2, Qt::AlignRight);
  werte->addWidget(ausgabenTextLabel_, 2, 0);
  werte->addWidget(ausgabenLabel_, 2, 1, Qt::AlignRight);
  werte->addWidget(ausgabenRealLabel_, 2, 2, Qt::AlignRight);
  werte->setColumnStretch(3, 1);
  ktoStandPanel_ = new QFrame(this);
  ktoStandPanel_->setObjectName("KtoStandPanel");
  ktoStandPanel_->setFrameShape(QFrame::StyledPanel);
  auto* kto = new QHBoxLayout(ktoStandPanel_);
  kto->setContentsMargins(6, 4, 6, 4);
  kontoNameLabel_ = label("KontoNameLabel", ktoStandPanel_);
  kontostandLabel_ = label("kontostandLabel", ktoStandPanel_);
  kto->addWidget(kontoNameLabel_);
  kto->addWidget(kontostandLabel_);
  kto->addStretch(1);
  layout->addWidget(wertePanel_);
  layout->addWidget(ktoStandPanel_);

  // Footer: the legend of the status pictures.
  layout->addWidget(new StatusLegende(this));

  popup_ = new QMenu(this);
  neu1_ = popup_->addAction(QStringLiteral("Neue Terminbuchung"), this, &TfaelligBuchungDlg::TerminEinfgBtnClick);
  neu1_->setObjectName("Neu1");
  neu2_ = popup_->addAction(QStringLiteral("Neue regelm. Buchung"), this, &TfaelligBuchungDlg::RgmEinfgBtnClick);
  neu2_->setObjectName("Neu2");
  bearbeitenPopUp_ = popup_->addAction(QStringLiteral("B&earbeiten"), this, &TfaelligBuchungDlg::BearbeitenBtnClick);
  bearbeitenPopUp_->setObjectName("BearbeitenPopUp");
  copyPopUp_ = popup_->addAction(QStringLiteral("&Kopieren"), this, &TfaelligBuchungDlg::CopyBtnClick);
  copyPopUp_->setObjectName("CopyPopUp");
  loeschPopUp_ = popup_->addAction(QStringLiteral("&Löschen"), this, &TfaelligBuchungDlg::LoeschBtnClick);
  loeschPopUp_->setObjectName("LoeschPopUp");
  buchenPopUp_ = popup_->addAction(QStringLiteral("Ausführen"), this, &TfaelligBuchungDlg::BuchenBtnClick);
  buchenPopUp_->setObjectName("BuchenPopUp");

  connect(terminEinfgBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::TerminEinfgBtnClick);
  connect(rgmEinfgBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::RgmEinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::BearbeitenBtnClick);
  connect(copyBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::CopyBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::LoeschBtnClick);
  connect(buchenBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::BuchenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TfaelligBuchungDlg::DruckBtnClick);
  PlanMaus(this, tabelle_, popup_, [this] { BearbeitenBtnClick(); }, [this] { KnoepfeSetzen(); });
  connect(kopf, &QHeaderView::sectionClicked, this, [this](int spalte) {
    // Core is told the current row before sorting, and afterwards the row it reports as selected
    // is shown again; -1 is clamped to 0.
    liste_.Waehle(Auswahl());
    liste_.SpalteGeklickt(spalte);
    ListeZeigen(std::max(0, liste_.Auswahl()));
  });
  connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    // Skipped while ListeZeigen resets the model and sets the selection; it calls both functions
    // itself once at the end.
    if (bauen_) return;
    KnoepfeSetzen();
    StatistikZeigen();
  });
  connect(bruttoCBox_, &QCheckBox::toggled, this, [this] {
    if (bauen_) return;
    // Gross or net changes the row texts, so the rows are rebuilt and the selected row is found
    // again by its caption.
    Neuaufbau(GewaehlteZeile());
  });
  connect(statistikCBox_, &QCheckBox::toggled, this, [this] { StatistikZeigen(); });

  // The range and the choices of the view settings (entry 3).
  const FaelligBereich b = FaelligBereichAusAnsicht(buch_);
  von_ = b.von;
  bis_ = b.bis;
  vonEdit_->setText(Q(DatumText(von_).value_or("")));
  bisEdit_->setText(Q(DatumText(bis_).value_or("")));
  // Guards the gross handler so setting the box here does not rebuild; the statistics handler has
  // no guard and may run StatistikZeigen early, which only refreshes labels.
  bauen_ = true;
  if (buch_.nutzerEinstellungen.Count() > kFaelligPosition) {
    const nutzereinstellungentyp& n = buch_.nutzerEinstellungen[kFaelligPosition].daten;
    bruttoCBox_->setChecked(n.bruttoWerte);
    statistikCBox_->setChecked(n.storniertZeigen);  // the entry's false-by-default flag
  } else {
    // Without a stored entry gross values are shown by default and statistics stay off.
    bruttoCBox_->setChecked(true);
  }
  bauen_ = false;
  // Also restores the sort column and direction.
  BreitenLesen();
  StatistikZeigen();
  KnoepfeSetzen();
}

// Widths and sort order are written when the window is destroyed.
TfaelligBuchungDlg::~TfaelligBuchungDlg() { BreitenSchreiben(); }

void TfaelligBuchungDlg::Aktualisieren() { Neuaufbau(GewaehlteZeile()); }

void TfaelligBuchungDlg::AnsichtSpeichern() {
  // Missing settings entries are appended until index kFaelligPosition exists.
  while (buch_.nutzerEinstellungen.Count() <= kFaelligPosition)
    buch_.nutzerEinstellungen.Append(NeueNutzerEinstellung(buch_.nutzerEinstellungen.Count()));
  nutzereinstellungentyp& n = buch_.nutzerEinstellungen[kFaelligPosition].daten;
  const double heute = buch_.uhr.Heute();
  // The range is kept as days relative to today: with today 45000, von 44985 and bis 45015 both
  // fields become 15, so the window reopens with the same span around the new day.
  const auto zurueck = std::int32_t(std::lround(heute - von_));
  const auto vor = std::int32_t(std::lround(bis_ - heute));
  const bool statistik = statistikCBox_->isChecked();
  const bool brutto = bruttoCBox_->isChecked();
  const bool geaendert = n.modus != zurueck || n.gruppierung != vor || n.storniertZeigen != statistik ||
                         n.bruttoWerte != brutto;
  n.modus = zurueck;
  n.gruppierung = vor;
  // storniertZeigen holds the statistics choice of this window.
  n.storniertZeigen = statistik;
  n.bruttoWerte = brutto;
  // The change callback runs only when a value differs, so hiding the window without changes does
  // not mark the book modified.
  if (geaendert && kontext_.geaendert) kontext_.geaendert();
}

void TfaelligBuchungDlg::showEvent(QShowEvent* e) {
  Gastfenster::showEvent(e);
  tabelle_->setFocus();  // Enter, Del and the arrow keys act on the list at once
}

void TfaelligBuchungDlg::hideEvent(QHideEvent* e) {
  // Saving is skipped while the book has no user settings entries at all.
  if (buch_.nutzerEinstellungen.Count() > 0) AnsichtSpeichern();
  Gastfenster::hideEvent(e);
}

// --- building

void TfaelligBuchungDlg::Neuaufbau(const std::string& gewaehlt) {
  eintraege_ = FaelligListe(buch_, von_, bis_);
  ZeilenSetzen();
  int zeile = 0;
  // The row whose caption equals the previous selection is chosen; with no match row 0 is taken,
  // and with several matches the last one wins.
  for (int i = 0; i < liste_.Anzahl(); ++i)
    if (liste_.Zeile(i).kopf == gewaehlt) zeile = i;
  ListeZeigen(zeile);
}

void TfaelligBuchungDlg::ZeilenSetzen() {
  std::vector<PlanZeile> zeilen;
  zeilen.reserve(eintraege_.size());
  for (const FaelligEintrag& e : eintraege_) {
    const BuchungsSammlung sammlung = SammlungDes(e);
    const int position = SammlungVon(buch_, sammlung).IndexOf(e.nummer);
    // Entries whose plan is no longer in its collection (IndexOf below 0) get no row.
    if (position >= 0) zeilen.push_back({sammlung, position, e.nummer, e.faellig, e.status, e.zeile});
  }
  liste_.Setzen(std::move(zeilen));
}

const FaelligEintrag* TfaelligBuchungDlg::Eintrag(int zeile) const {
  if (zeile < 0 || zeile >= liste_.Anzahl()) return nullptr;
  // Linear search by caption; the pointer points into eintraege_ and stays valid only until that
  // vector changes.
  for (const FaelligEintrag& e : eintraege_)
    if (e.zeile == liste_.Zeile(zeile).kopf) return &e;
  return nullptr;
}

std::string TfaelligBuchungDlg::GewaehlteZeile() const {
  const int i = Auswahl();
  // An empty string stands for no selection.
  return i >= 0 ? liste_.Zeile(i).kopf : std::string();
}

void TfaelligBuchungDlg::ListeZeigen(int auswahl) {
  bauen_ = true;
  modell_->Neu();
  for (int s = 0; s < liste_.Spalten(); ++s) tabelle_->setColumnHidden(s, !liste_.SpalteSichtbar(s));
  tabelle_->horizontalHeader()->setSortIndicator(
      liste_.SortSpalte(), liste_.SortRichtung() == kAufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
  // The request is clamped to the last row, e.g. 7 with 5 rows becomes 4; an empty list gives -1,
  // which clears the selection.
  auswahl = std::min(auswahl, liste_.Anzahl() - 1);
  liste_.Waehle(auswahl);
  if (auswahl >= 0) {
    const QModelIndex i = modell_->index(auswahl, 0);
    tabelle_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tabelle_->scrollTo(i);
  } else {
    tabelle_->selectionModel()->clear();
  }
  bauen_ = false;
  KnoepfeSetzen();
  StatistikZeigen();
}

int TfaelligBuchungDlg::Auswahl() const {
  const QModelIndex i = tabelle_->selectionModel()->currentIndex();
  // A current index from before a rebuild may lie beyond the rows, so it is checked against the
  // count.
  return i.isValid() && i.row() < liste_.Anzahl() ? i.row() : -1;
}

void TfaelligBuchungDlg::KnoepfeSetzen() {
  // Core decides from the selected row which commands apply; printing needs only at least one row.
  liste_.Waehle(Auswahl());
  const PlanKnoepfe k = liste_.Knoepfe(false);
  bearbeitenBtn_->setEnabled(k.bearbeiten);
  copyBtn_->setEnabled(k.kopieren);
  loeschBtn_->setEnabled(k.loeschen);
  buchenBtn_->setEnabled(k.ausfuehren);
  druckBtn_->setEnabled(liste_.Anzahl() > 0);
  bearbeitenPopUp_->setEnabled(k.bearbeiten);
  copyPopUp_->setEnabled(k.kopieren);
  loeschPopUp_->setEnabled(k.loeschen);
  buchenPopUp_->setEnabled(k.ausfuehren);
}

void TfaelligBuchungDlg::StatistikZeigen() {
  const bool zeigen = statistikCBox_->isChecked();
  wertePanel_->setVisible(zeigen);
  ktoStandPanel_->setVisible(zeigen);
  // Hidden panels are not computed; FaelligSummen runs again on every call.
  if (!zeigen) return;
  const QColor positiv = EinstellungsFarbe(einst_.farbePositiv);
  const QColor negativ = EinstellungsFarbe(einst_.farbeNegativ);
  const FaelligSummenWerte s = FaelligSummen(buch_, bruttoCBox_->isChecked(), von_, bis_);
  einnahmenTextLabel_->setText(Q("zu erwartende " + buch_.stammdaten.bezeichnungEinnahme));
  ausgabenTextLabel_->setText(Q("zu erwartende " + buch_.stammdaten.bezeichnungAusgabe));
  einnahmenLabel_->setText(Q(Wertetext(buch_, s.einnahmen)));
  einnahmenRealLabel_->setText(Q(Wertetext(buch_, s.einnahmenReal)));
  ausgabenLabel_->setText(Q(Wertetext(buch_, s.ausgaben)));
  ausgabenRealLabel_->setText(Q(Wertetext(buch_, s.ausgabenReal)));
  for (QLabel* l : {einnahmenLabel_, einnahmenRealLabel_}) Faerben(l, positiv);
  for (QLabel* l : {ausgabenLabel_, ausgabenRealLabel_}) Faerben(l, negativ);

  const int i = Auswahl();
  if (i < 0) {
    kontoNameLabel_->clear();
    kontostandLabel_->clear();
    return;
  }
  // The row's first account is projected to the row's due date, starting from the range's start
  // date.
  const std::int32_t konto = liste_.Satz(i).konto1();
  const double datum = liste_.Zeile(i).datum;
  const std::string name = KontoNamenskette(buch_, konto);
  // For a due date before today no balance is computed; the message is shown in black in place of
  // the name and the figure.
  if (datum < buch_.uhr.Heute()) {
    kontoNameLabel_->clear();
    kontoNameLabel_->hide();
    kontostandLabel_->setText(Q("Kontostand für " + name + " nicht berechenbar. Datum in Vergangenheit."));
    Faerben(kontostandLabel_, Qt::black);
    return;
  }
  kontoNameLabel_->show();
  const Float80 stand = KontostandPrognose(buch_, konto, von_, datum);
  // A negative projection switches to the overdrawn caption and the negative colour; the amount
  // itself keeps its sign.
  if (stand >= 0) {
    kontoNameLabel_->setText(Q("Kontostand für " + name + ": "));
    Faerben(kontostandLabel_, positiv);
  } else {
    kontoNameLabel_->setText(Q("Kontostand " + name + " evtl. überzogen um "));
    Faerben(kontostandLabel_, negativ);
  }
  kontostandLabel_->setText(Q(Wertetext(buch_, stand)));
}

void TfaelligBuchungDlg::DatumGeaendert(QLineEdit* feld) {
  const bool von = feld == vonEdit_;
  const double heute = buch_.uhr.Heute();
  std::optional<double> d = DatumAusText(feld->text().trimmed().toStdString());
  // With today 45000 an unreadable start becomes 44985 and an unreadable end 45015; the field is
  // rewritten in the canonical date form either way.
  if (!d) d = von ? heute - 15 : heute + 15;  // an unreadable date: the default range
  feld->setText(Q(DatumText(*d).value_or("")));
  double& ziel = von ? von_ : bis_;
  // An unchanged date neither rebuilds nor reports a change.
  if (*d == ziel) return;
  ziel = *d;
  Neuaufbau(GewaehlteZeile());
  if (kontext_.geaendert) kontext_.geaendert();
}

// --- commands

void TfaelligBuchungDlg::PlaeneGeaendert() {
  // One window edits both collections, so both plan views are marked stale; buchungenGeaendert is
  // preferred, geaendert is the fallback.
  if (kontext_.veraltet) {
    kontext_.veraltet(Ansicht::Terminbuchungen);
    kontext_.veraltet(Ansicht::RgmBuchungen);
  }
  if (kontext_.buchungenGeaendert) kontext_.buchungenGeaendert();
  else if (kontext_.geaendert) kontext_.geaendert();
}

// Shows the editor once for one plan; on OK a new plan is stored under the next number of its
// collection (each line of a split scheduled booking under its own), a changed one copied back.
bool TfaelligBuchungDlg::PlanBearbeiten(const buchungstyp& satz, BuchungsSammlung sammlung, bool neu, int modus) {
  TBuchungDatenDlg dlg(buch_, einst_, this);
  // Repeat and keep-text apply only to the loop in NeuerPlan, so they are hidden here.
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(satz, modus, neu, true);
  if (dlg.exec() != QDialog::Accepted) return false;
  const std::vector<buchungstyp> saetze = dlg.Modell().Ergebnis();
  if (saetze.empty()) return false;
  // For an existing plan only the first result is stored back, and a change is reported only if
  // that succeeded and the editor saw a change.
  if (!neu) return tessavo::BuchungAendern(buch_, sammlung, saetze.front()) && dlg.Modell().Geaendert(0);
  // The last date becomes the start date of the next new plan when einst_.buchungsdatum is set.
  letztesDatum_ = dlg.Modell().LetztesDatum();
  return !PlaeneSpeichern(buch_, sammlung, saetze).empty();
}

// "Neue Terminb." / "Neue rgm. B.": the editor again and again while "Ne&u wiederholen" is
// ticked, as for a new booking.
void TfaelligBuchungDlg::NeuerPlan(bool rgm) {
  const BuchungsSammlung sammlung = rgm ? BuchungsSammlung::RgmBuchungen : BuchungsSammlung::Terminbuchungen;
  BuchungsGedaechtnis& g = EditorGedaechtnis();
  // One editor is reused for every round of the loop.
  TBuchungDatenDlg dlg(buch_, einst_, this);
  bool geaendert = false;
  for (;;) {
    const double datum = einst_.buchungsdatum ? letztesDatum_ : 0;
    std::optional<buchungstyp> satz = rgm ? NeueRgmBuchung(buch_, datum) : NeueTerminbuchung(buch_, datum);
    // No record means core found no free booking number; the loop stops after the message.
    if (!satz) {
      Melden(MeldungsArt::Fehler, QStringLiteral("Buchen nicht möglich!\rEs ist keine Buchungsnummer mehr frei."),
             kKnopfOk, this);
      break;
    }
    const bool textBehalten = einst_.buchungstextbehalten;
    if (textBehalten && g.textBehalten) satz->buchungstext = g.buchungstext;
    dlg.RepeatCBox()->setVisible(true);
    dlg.RepeatCBox()->setChecked(einst_.buchungWiederholung);
    dlg.TextbeibehaltenCBox()->setVisible(textBehalten);
    dlg.TextbeibehaltenCBox()->setChecked(g.textBehalten);
    dlg.Oeffnen(*satz, rgm ? kModusRgmBuchung : kModusTerminbuchung, true, true);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
      geaendert = !PlaeneSpeichern(buch_, sammlung, dlg.Modell().Ergebnis()).empty() || geaendert;
      letztesDatum_ = dlg.Modell().LetztesDatum();
      g.buchungstext = dlg.Modell().LetzterBuchungstext();
      if (textBehalten) g.textBehalten = dlg.TextbeibehaltenCBox()->isChecked();
    }
    // The repeat choice is stored even on cancel, so the next new plan opens with it.
    einst_.buchungWiederholung = dlg.RepeatCBox()->isChecked();
    if (!ok || !dlg.RepeatCBox()->isChecked()) break;
  }
  // The list and the other views are refreshed only if at least one round stored a plan.
  if (!geaendert) return;
  Aktualisieren();
  PlaeneGeaendert();
}

void TfaelligBuchungDlg::TerminEinfgBtnClick() { NeuerPlan(false); }
void TfaelligBuchungDlg::RgmEinfgBtnClick() { NeuerPlan(true); }

void TfaelligBuchungDlg::BearbeitenBtnClick() {
  const int i = Auswahl();
  // Popup and keys also come here, so the disabled button blocks them too.
  if (!bearbeitenBtn_->isEnabled() || i < 0) return;
  const PlanZeile z = liste_.Zeile(i);
  const bool rgm = z.sammlung == BuchungsSammlung::RgmBuchungen;
  // Recurring plans opened from this list use their own editor mode, kModusRgmAusFaellig.
  if (!PlanBearbeiten(liste_.Satz(i).Lesen(), z.sammlung, false, rgm ? kModusRgmAusFaellig : kModusTerminbuchung))
    return;
  Aktualisieren();
  PlaeneGeaendert();
}

void TfaelligBuchungDlg::CopyBtnClick() {
  const int i = Auswahl();
  if (!copyBtn_->isEnabled() || i < 0) return;
  const PlanZeile z = liste_.Zeile(i);
  const std::optional<buchungstyp> kopie = KopierterPlan(buch_, z.sammlung, liste_.Satz(i).Lesen());
  // Without a copy from core nothing is opened.
  if (!kopie) return;
  const bool rgm = z.sammlung == BuchungsSammlung::RgmBuchungen;
  if (!PlanBearbeiten(*kopie, z.sammlung, true, rgm ? kModusRgmBuchung : kModusTerminbuchung)) return;
  Aktualisieren();
  PlaeneGeaendert();
}

void TfaelligBuchungDlg::LoeschBtnClick() {
  const int i = Auswahl();
  if (!loeschBtn_->isEnabled() || i < 0) return;
  const PlanZeile z = liste_.Zeile(i);
  bool warnung = einst_.warnung;
  // The warning flag is passed by reference; PlanLoeschen may change it, and the new value is
  // stored in the settings.
  const bool geloescht = PlanLoeschen(buch_, z.sammlung, z.nummer, warnung, MeldungsFrageFuer(this));
  einst_.warnung = warnung;
  if (!geloescht) return;
  eintraege_ = FaelligListe(buch_, von_, bis_);
  ZeilenSetzen();
  // The same position is selected again, so the next row follows the deleted one; after the last
  // row the clamp selects the new last row.
  ListeZeigen(i);
  PlaeneGeaendert();
}

void TfaelligBuchungDlg::BuchenBtnClick() {
  const int i = Auswahl();
  const FaelligEintrag* e = Eintrag(i);
  if (!buchenBtn_->isEnabled() || !e) return;
  // Copied because Eintrag's pointer points into eintraege_, which erase_if changes below.
  const FaelligEintrag eintrag = *e;
  if (!FaelligAusfuehren(buch_, einst_, eintrag, MeldungsFrageFuer(this)).ausgefuehrt) return;
  // Only this row goes (the plan's other due dates keep their captions); the next row takes
  // its place.
  std::erase_if(eintraege_, [&](const FaelligEintrag& x) { return x.zeile == eintrag.zeile; });
  ZeilenSetzen();
  ListeZeigen(i);
  PlaeneGeaendert();
}

void TfaelligBuchungDlg::DruckBtnClick() {
  if (!druckBtn_->isEnabled()) return;
  const bool mwst = buch_.stammdaten.mwstAktiv;
  const bool kstellen = !buch_.kstellen.Empty();
  druck::PlanDruckAufbau aufbau;
  aufbau.titel = "Fällige Buchungen";
  aufbau.zusatz = DatumText(von_).value_or("") + " bis " + DatumText(bis_).value_or("");
  // Columns of the header lines are separated by "|"; a third line appears only with VAT or cost
  // centers.
  aufbau.kopfzeilen.push_back(mwst ? "Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext"
                                   : "Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext");
  aufbau.kopfzeilen.push_back(mwst ? "Belegnr.|||Netto|Rubrik/Konto2|Bemerkung" : "Belegnr.||||Rubrik/Konto2|Bemerkung");
  if (mwst)
    aufbau.kopfzeilen.push_back(kstellen ? "||St.-satz|Steuer|Steuerkonto|Kostenstelle" : "||St.-satz|Steuer|Steuerkonto|");
  else if (kstellen)
    aufbau.kopfzeilen.push_back("|||||Kostenstelle");
  aufbau.muster = {"WWWWWWWW", "storn. ", " 33.22.9999 ", "-999.999.999,99     "};
  aufbau.druckPosition = druck::kFaelligDruckPosition;
  aufbau.anzahl = liste_.Anzahl();
  aufbau.eintrag = [this](int i) {
    std::vector<druck::PlanDruckZeile> z =
        druck::PlanDruckZeilen(buch_, liste_.Satz(i), {liste_.Text(i, kFZeile), liste_.Text(i, kFArt), liste_.Text(i, kFFaellig)},
                               {liste_.Text(i, kFBeleg), "", ""});
    // Cell 5 of the first print line is replaced by the list's text column.
    z[0].zellen[5] = druck::ZellText(liste_.Text(i, kFText));  // with the text modules of the due date
    return z;
  };
  druck::PlanlistenDruck bericht(buch_, std::move(aufbau), einst_.farbePositiv, einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, "Fällige Buchungen", druck::kFaelligDruckPosition, buch_, kontext_.geaendert);
}

// --- columns

void TfaelligBuchungDlg::BreitenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());
  PlanBreitenLesen(ini, kAbschnitt, tabelle_, liste_, StandardBreite);
  liste_.Sortieren(ini.ReadInteger(kAbschnitt, "Sortierung 1", 1), ini.ReadInteger(kAbschnitt, "Sortierung 2", kAufsteigend));
}

void TfaelligBuchungDlg::BreitenSchreiben() const {
  IniDatei ini;
  // Nothing is written when the file does not load, so an unreadable file is not replaced by one
  // holding only this section.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  PlanBreitenSchreiben(ini, kAbschnitt, tabelle_, liste_);
  ini.WriteInteger(kAbschnitt, "Sortierung 1", liste_.SortSpalte());
  ini.WriteInteger(kAbschnitt, "Sortierung 2", liste_.SortRichtung());
  (void)ini.Save(EinstellungsDatei());
}

// --- keys

bool TfaelligBuchungDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Keys PlanTaste handles are consumed here; all others go on to the base filter.
  if (objekt == tabelle_ && PlanTaste(ereignis, [this] { LoeschBtnClick(); }, [this] { BearbeitenBtnClick(); }))
    return true;
  return Gastfenster::eventFilter(objekt, ereignis);
}

void FaelligBuchungRegistrieren() {
  // The factory builds a new window for each request of Ansicht::FaelligeBuchungen.
  GastfensterRegistrieren(Ansicht::FaelligeBuchungen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TfaelligBuchungDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
