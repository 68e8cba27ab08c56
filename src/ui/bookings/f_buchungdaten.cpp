/*
 * Builds and runs the modal dialog that edits one booking, and holds the store sequences that open
 * it for a new, changed, copied or template-based booking. The dialog only shows state: every user
 * edit is passed as text to `modell_`, and `Anzeigen` then redraws every widget from
 * `modell_.Ansicht()` and `modell_.Zeile(0)`. The `anzeigen_` flag is set while the code itself
 * writes into widgets, so signal handlers ignore those writes instead of feeding them back into
 * the model. Leaving a field (focus out) sends the model a separate "left" call, and `OkBtnClick`
 * sends that same call for the focused field before the model checks and books. `NeueBuchung`,
 * `BuchungAendern`, `BuchungKopieren` and `BuchungVonVorlage` each build a dialog, call `Oeffnen`
 * before `exec`, and store the model's `Ergebnis()` only when the dialog is accepted; a
 * function-local static remembers the last date and booking text between calls.
 */
#include "ui/bookings/f_buchungdaten.h"

#include "core/bookings/vorlagen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/bookings/vorlagen.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/neuesbuch.h"
#include "core/model/textbausteine.h"
#include "core/model/umgebung.h"
#include "ui/shell/kalender.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Shown by every store sequence that cannot get a free booking number; it is an error message with
// a single OK button over `parent`.
void KeineNummerMelden(QWidget* parent) {
  Melden(MeldungsArt::Fehler, QStringLiteral("Buchen nicht möglich!\rEs ist keine Buchungsnummer mehr frei."),
         kKnopfOk, parent);
}

// `Q` and `S` convert between std::string and QString as UTF-8 in both directions, so umlauts
// survive the trip between model and widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Sets a text only when it differs, so the cursor of an unchanged field stays put.
void TextSetzen(QLineEdit* feld, const QString& text) {
  if (feld->text() != text) feld->setText(text);
}
// The combo box version compares the edit line and writes with `setEditText`, which changes only
// the typed text and not the selected list item; `editTextChanged` still fires, which is why
// callers set `anzeigen_` first.
void TextSetzen(QComboBox* feld, const QString& text) {
  if (feld->currentText() != text) feld->setEditText(text);
}
void TextSetzen(QLabel* feld, const QString& text) {
  if (feld->text() != text) feld->setText(text);
}

// The buddy makes the `&` letter in the label text move the keyboard focus to the field, for
// example Alt+D to the date.
QLabel* Beschriftung(const QString& text, QWidget* buddy, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setBuddy(buddy);
  return l;
}

// Plain text format keeps account and cost-centre names that come from the book from being read as
// rich text.
QLabel* Anzeige(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(40);
  // A long account path must not widen the form.
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return l;
}

// The button is kept 24 pixels wide so the button column of the grid stays narrow.
QToolButton* Knopf(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setFocusPolicy(Qt::NoFocus);  // the keyboard path runs through the fields only
  b->setFixedWidth(24);
  return b;
}

QLineEdit* Textfeld(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

// A field that holds a date as typed, so an unreadable text reaches the model.
QLineEdit* Datumsfeld(const char* name, QWidget* parent) {
  // The validator admits only digits, dots and hyphens, and the 10-character limit fits the
  // "TT.MM.JJJJ" form exactly; it does not check the calendar, so text like "99.99.9999" still
  // reaches the model, which judges it.
  auto* e = Textfeld(name, parent);
  e->setMaxLength(10);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), e));
  e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
  return e;
}

// Editable with `NoInsert`, pressing Enter does not add the typed text to the list; the entries
// come only from `ListenFuellen`.
QComboBox* Textliste(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(15);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(20);
  return c;
}

// The result is the pixel width of `muster` in the widget's font plus 16 pixels for frame and
// margins; the form passes "-999.999.999,99" so each fixed-width field fits the longest amount.
int Breite(const QWidget* w, const QString& muster) {
  return w->fontMetrics().horizontalAdvance(muster) + 16;
}

}  // namespace

// `modell_` works on the same book and settings as the dialog; `Aufbauen` must run before
// `Verbinden`, because the connections need the widgets, and a caller must still call `Oeffnen`
// before `exec`.
TBuchungDatenDlg::TBuchungDatenDlg(Buch& buch, Einstellungen& einstellungen, QWidget* parent)
    : QDialog(parent), buch_(buch), einst_(einstellungen), modell_(buch, einstellungen) {
  setObjectName(QStringLiteral("TBuchungDatenDlg"));
  setWindowTitle(QStringLiteral("Buchung bearbeiten"));
  setModal(true);
  Aufbauen();
  Verbinden();
}

// Creates every widget once, and only the always-hidden parts are hidden here; all other
// visibility, text and enabled states are left to `Anzeigen`, so a widget shown here may still be
// hidden before the dialog appears.
void TBuchungDatenDlg::Aufbauen() {
  auto* haupt = new QVBoxLayout(this);
  haupt->setSpacing(8);

  // Header band: what is being edited and its number.
  auto* kopf = new QFrame(this);
  kopf->setObjectName(QStringLiteral("KopfPanel"));
  kopf->setFrameShape(QFrame::StyledPanel);
  kopf->setAutoFillBackground(true);
  kopf->setBackgroundRole(QPalette::AlternateBase);
  auto* kopfRaster = new QGridLayout(kopf);
  kopfRaster->setContentsMargins(10, 6, 10, 6);
  // The two hint labels sit left in column 0, which takes all spare width; the number and type
  // labels stay right-aligned in column 2.
  hinweisLabel1_ = Anzeige("HinweisLabel1", kopf);
  QFont fett = hinweisLabel1_->font();
  fett.setBold(true);
  fett.setPointSizeF(fett.pointSizeF() * 1.15);
  hinweisLabel1_->setFont(fett);
  hinweisLabel1_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  hinweisLabel2_ = Anzeige("HinweisLabel2", kopf);
  hauptLabel_ = new QLabel(kopf);
  hauptLabel_->setObjectName(QStringLiteral("HauptLabel"));
  identNrLabel_ = new QLabel(kopf);
  identNrLabel_->setObjectName(QStringLiteral("IdentNrLabel"));
  identNrLabel_->setFont(fett);
  identNrLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  buchungstypLabel_ = new QLabel(kopf);
  buchungstypLabel_->setObjectName(QStringLiteral("BuchungstypLabel"));
  buchungstypLabel_->setFont(fett);
  buchungstypLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rueckbuchgLabel_ = new QLabel(QStringLiteral("(Rückbuchung)"), kopf);
  rueckbuchgLabel_->setObjectName(QStringLiteral("RueckbuchgLabel"));
  rueckbuchgLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  kopfRaster->addWidget(hinweisLabel1_, 0, 0);
  kopfRaster->addWidget(hauptLabel_, 0, 1, Qt::AlignRight);
  kopfRaster->addWidget(identNrLabel_, 0, 2);
  kopfRaster->addWidget(hinweisLabel2_, 1, 0);
  kopfRaster->addWidget(rueckbuchgLabel_, 1, 1, Qt::AlignRight);
  kopfRaster->addWidget(buchungstypLabel_, 1, 2);
  kopfRaster->setColumnStretch(0, 1);
  haupt->addWidget(kopf);

  // The warning stays hidden until `Anzeigen` finds `warnungSichtbar` set in the model's view.
  warnungPanel_ = new QLabel(this);
  warnungPanel_->setObjectName(QStringLiteral("WarnungPanel"));
  warnungPanel_->setText(QStringLiteral("Keine Konten oder\nRubriken vorhanden.\nBuchen nicht möglich!"));
  warnungPanel_->setAlignment(Qt::AlignCenter);
  warnungPanel_->setFrameShape(QFrame::Box);
  warnungPanel_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; padding: 6px; }"));
  warnungPanel_->hide();
  haupt->addWidget(warnungPanel_);

  // The form: label | field | button || label | field | button.
  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(10);
  raster->setVerticalSpacing(6);
  raster->setColumnMinimumWidth(3, 12);
  // One width for all short fields (date, accounts, amounts, rate, cost centre, voucher number),
  // so they line up in column 1.
  const int feldBreite = Breite(this, QStringLiteral("-999.999.999,99"));
  int r = 0;

  datumEdit_ = Datumsfeld("DatumEdit", this);
  datumEdit_->setFixedWidth(feldBreite);
  datumLabel_ = Beschriftung(QStringLiteral("&Datum"), datumEdit_, "DatumLabel", this);
  datumBtn_ = Knopf(QStringLiteral("▾"), "DatumBtn", this);
  datumBtn_->setToolTip(QStringLiteral("Kalender (F4)"));
  terminCBox_ = new QCheckBox(QStringLiteral("Als Terminbu&chg."), this);
  terminCBox_->setObjectName(QStringLiteral("TerminCBox"));
  raster->addWidget(datumLabel_, r, 0);
  raster->addWidget(datumEdit_, r, 1);
  raster->addWidget(datumBtn_, r, 2);
  raster->addWidget(terminCBox_, r, 4, 1, 3);
  ++r;

  nameEdit_ = Textfeld("NameEdit", this);
  nameLabel_ = Beschriftung(QStringLiteral("Na&me"), nameEdit_, "NameLabel", this);
  raster->addWidget(nameLabel_, r, 0);
  raster->addWidget(nameEdit_, r, 1, 1, 6);
  ++r;

  konto1CBox_ = Textfeld("Konto1CBox", this);
  konto1CBox_->setFixedWidth(feldBreite);
  konto1CBox_->setMaxLength(int(kAbkLaenge) * 3);
  kontoLabel_ = Beschriftung(QStringLiteral("&Konto"), konto1CBox_, "KontoLabel", this);
  konto1Label_ = Anzeige("Konto1Label", this);
  raster->addWidget(kontoLabel_, r, 0);
  raster->addWidget(konto1CBox_, r, 1);
  // The account name spans columns 2 to 6, so it takes the place of the button and the right-hand
  // half of the row.
  raster->addWidget(konto1Label_, r, 2, 1, 5);
  ++r;

  konto2CBox_ = Textfeld("Konto2CBox", this);
  konto2CBox_->setFixedWidth(feldBreite);
  konto2CBox_->setMaxLength(int(kAbkLaenge) * 3);
  rubrikLabel_ = Beschriftung(QStringLiteral("Rubr&ik/Konto"), konto2CBox_, "RubrikLabel", this);
  konto2Label_ = Anzeige("Konto2Label", this);
  raster->addWidget(rubrikLabel_, r, 0);
  raster->addWidget(konto2CBox_, r, 1);
  raster->addWidget(konto2Label_, r, 2, 1, 5);
  ++r;

  // Amounts: gross and net side by side, the B/N buttons choose which one is typed.
  auto betragsfeld = [&](const char* name) {
    auto* e = Textfeld(name, this);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaxLength(12);
    e->setFixedWidth(feldBreite);
    return e;
  };
  bruttoBetragEdit_ = betragsfeld("BruttoBetragEdit");
  bruttoBetragLabel_ = Beschriftung(QStringLiteral("&Bruttobetrag"), bruttoBetragEdit_, "BruttoBetragLabel", this);
  bruttoEditBtn_ = Knopf(QStringLiteral("B"), "BruttoEditBtn", this);
  bruttoEditBtn_->setToolTip(QStringLiteral("Bruttobetrag eingeben"));
  nettoBetragEdit_ = betragsfeld("NettoBetragEdit");
  nettoBetragLabel_ = Beschriftung(QStringLiteral("&Nettobetrag"), nettoBetragEdit_, "NettoBetragLabel", this);
  nettoEditBtn_ = Knopf(QStringLiteral("N"), "NettoEditBtn", this);
  nettoEditBtn_->setToolTip(QStringLiteral("Nettobetrag eingeben"));
  // Checkable buttons in an exclusive group keep exactly one of B and N pressed, which marks
  // whether gross or net is the typed amount.
  for (QToolButton* b : {bruttoEditBtn_, nettoEditBtn_}) b->setCheckable(true);
  bnGruppe_ = new QButtonGroup(this);
  bnGruppe_->setExclusive(true);
  bnGruppe_->addButton(bruttoEditBtn_);
  bnGruppe_->addButton(nettoEditBtn_);
  // Pasting an amount belongs to a later step; the place is kept.
  clipBoardInsertBtn_ = Knopf(QStringLiteral("⎘"), "ClipBoardInsertBtn", this);
  clipBoardInsertBtn_->setToolTip(QStringLiteral("Wert aus Zwischenablage einfügen"));
  clipBoardInsertBtn_->hide();
  raster->addWidget(bruttoBetragLabel_, r, 0);
  raster->addWidget(bruttoBetragEdit_, r, 1);
  raster->addWidget(bruttoEditBtn_, r, 2);
  raster->addWidget(nettoBetragLabel_, r, 4);
  raster->addWidget(nettoBetragEdit_, r, 5);
  raster->addWidget(nettoEditBtn_, r, 6);
  ++r;

  mwstCBox_ = new QComboBox(this);
  mwstCBox_->setObjectName(QStringLiteral("MWSTCBox"));
  mwstCBox_->setEditable(true);
  mwstCBox_->setInsertPolicy(QComboBox::NoInsert);
  mwstCBox_->setFixedWidth(feldBreite);
  mwstCBox_->lineEdit()->setMaxLength(30);
  mwstCBox_->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only digits and the comma are accepted for the rate; the completer is switched off so typing a
  // rate is not replaced inline by a list entry.
  mwstCBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), mwstCBox_));
  mwstCBox_->setCompleter(nullptr);
  mwstSatzLabel_ = Beschriftung(QStringLiteral("Mw&St-Satz in %"), mwstCBox_, "MwstSatzLabel", this);
  mwstLabel_ = Anzeige("MwstLabel", this);
  steuerbetragEdit_ = betragsfeld("SteuerbetragEdit");
  steuerbetragLabel_ = Beschriftung(QStringLiteral("Steuerbetra&g"), steuerbetragEdit_, "SteuerbetragLabel", this);
  steuerEditBtn_ = Knopf(QStringLiteral("S"), "SteuerEditBtn", this);
  steuerEditBtn_->setCheckable(true);
  steuerEditBtn_->setToolTip(QStringLiteral("Steuerbetrag von Hand eingeben"));
  clipBoardInsertSteuerBtn_ = Knopf(QStringLiteral("⎘"), "ClipBoardInsertSteuerBtn", this);
  clipBoardInsertSteuerBtn_->setToolTip(QStringLiteral("Wert aus Zwischenablage einfügen"));
  clipBoardInsertSteuerBtn_->hide();
  raster->addWidget(mwstSatzLabel_, r, 0);
  raster->addWidget(mwstCBox_, r, 1);
  raster->addWidget(steuerbetragLabel_, r, 4);
  raster->addWidget(steuerbetragEdit_, r, 5);
  raster->addWidget(steuerEditBtn_, r, 6);
  ++r;
  bruttoBuchungLabel_ = Anzeige("BruttoBuchungLabel", this);
  raster->addWidget(mwstLabel_, r, 1, 1, 3);
  raster->addWidget(bruttoBuchungLabel_, r, 5, 1, 2);
  bruttoBuchungLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mwstPanel_ = mwstCBox_;  // the rate controls are shown and hidden together below
  ++r;

  kstelleCBox_ = Textfeld("KstelleCBox", this);
  kstelleCBox_->setMaxLength(30);
  kstelleCBox_->setFixedWidth(feldBreite);
  kstLabel_ = Beschriftung(QStringLiteral("K&ostenstelle"), kstelleCBox_, "KostenstelleLabel", this);
  kstelleLabel_ = Anzeige("KStelleLabel", this);
  raster->addWidget(kstLabel_, r, 0);
  raster->addWidget(kstelleCBox_, r, 1);
  raster->addWidget(kstelleLabel_, r, 2, 1, 5);
  ++r;

  btextCBox_ = Textliste("BtextCBox", this);
  btextCBox_->lineEdit()->setMaxLength(255);
  btextLabel_ = Beschriftung(QStringLiteral("Buchungs&text"), btextCBox_, "BtextLabel", this);
  raster->addWidget(btextLabel_, r, 0);
  raster->addWidget(btextCBox_, r, 1, 1, 6);
  ++r;

  bemerkungCBox_ = Textliste("BemerkungCBox", this);
  bemerkungCBox_->lineEdit()->setMaxLength(255);
  bemerkungLabel_ = Beschriftung(QStringLiteral("B&emerkung"), bemerkungCBox_, "BemerkgLabel", this);
  raster->addWidget(bemerkungLabel_, r, 0);
  raster->addWidget(bemerkungCBox_, r, 1, 1, 6);
  ++r;

  belegNrEdit_ = Textfeld("BelegNrEdit", this);
  belegNrEdit_->setFixedWidth(feldBreite);
  belegNrEdit_->setMaxLength(30);
  belegLabel_ = Beschriftung(QStringLiteral("Belegnumme&r"), belegNrEdit_, "BelegLabel", this);
  storniertCBox_ = new QCheckBox(QStringLiteral("storniert"), this);
  storniertCBox_->setObjectName(QStringLiteral("StorniertCBox"));
  raster->addWidget(belegLabel_, r, 0);
  raster->addWidget(belegNrEdit_, r, 1);
  raster->addWidget(storniertCBox_, r, 4, 1, 3);
  ++r;
  raster->setColumnStretch(5, 1);
  haupt->addLayout(raster);
  // Room for account names beside the fields also when the VAT column is hidden.
  for (QLabel* l : {konto1Label_, konto2Label_}) l->setMinimumWidth(feldBreite * 2 + 60);

  // Recurring bookings: first due date, interval, months, end.
  rgmBuchgPanel_ = new QGroupBox(QStringLiteral("Regelmäßige Buchung"), this);
  rgmBuchgPanel_->setObjectName(QStringLiteral("rgmBuchgPanel"));
  auto* rgm = new QGridLayout(rgmBuchgPanel_);
  faelligEdit_ = Datumsfeld("faelligEdit", rgmBuchgPanel_);
  faelligEdit_->setFixedWidth(feldBreite);
  rgm->addWidget(Beschriftung(QStringLiteral("erstmals f&ällig am"), faelligEdit_, "faelligLabel", rgmBuchgPanel_), 0, 0);
  rgm->addWidget(faelligEdit_, 0, 1);
  auto* zeitBox = new QGroupBox(QStringLiteral("&Fälligkeit"), rgmBuchgPanel_);
  zeitBox->setObjectName(QStringLiteral("ZeitRBtn"));
  auto* zeitRaster = new QGridLayout(zeitBox);
  zeitRBtn_ = new QButtonGroup(this);
  // The button ids 0 to 5 follow this array and go to `SetzeZyklus` unchanged; with row `i % 3`
  // and column `i / 3`, ids 0–2 fill the first column and 3–5 the second.
  const char* zeiten[] = {"monatlich", "zweimonatlich", "vierteljährlich", "halbjährlich", "jährlich", "frei"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(zeiten[i]), zeitBox);
    zeitRBtn_->addButton(b, i);
    zeitRaster->addWidget(b, i % 3, i / 3);
  }
  rgm->addWidget(zeitBox, 1, 0, 3, 2);
  // Each list holds six checkable months numbered from `erster`, so list 1 covers months 1–6 and
  // list 2 months 7–12; `Verbinden` and `Anzeigen` rely on this split as indices 0–5 and 6–11.
  auto monatsliste = [&](const char* name, int erster) {
    auto* l = new QListWidget(rgmBuchgPanel_);
    l->setObjectName(QLatin1String(name));
    for (int m = erster; m < erster + 6; ++m) {
      auto* item = new QListWidgetItem(QString::fromUtf8(MonatsName(m)), l);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    // Six row heights plus 6 pixels of frame show all six months without a scroll bar.
    l->setFixedHeight(l->sizeHintForRow(0) * 6 + 6);
    return l;
  };
  monatsListBox1_ = monatsliste("MonatsListBox1", 1);
  monatsListBox2_ = monatsliste("MonatsListBox2", 7);
  rgm->addWidget(monatsListBox1_, 0, 2, 4, 1);
  rgm->addWidget(monatsListBox2_, 0, 3, 4, 1);
  unbegrenztChbox_ = new QCheckBox(QStringLiteral("unbegren&zt"), rgmBuchgPanel_);
  unbegrenztChbox_->setObjectName(QStringLiteral("unbegrenztChbox"));
  endeDatumEdit_ = Datumsfeld("EndeDatumEdit", rgmBuchgPanel_);
  endeDatumEdit_->setFixedWidth(feldBreite);
  endeDatumLabel_ = Beschriftung(QStringLiteral("Ausf&ühren bis"), endeDatumEdit_, "endeDatumLabel", rgmBuchgPanel_);
  rgm->addWidget(unbegrenztChbox_, 4, 0, 1, 2);
  rgm->addWidget(endeDatumLabel_, 5, 0);
  rgm->addWidget(endeDatumEdit_, 5, 1);
  rgmBuchgPanel_->hide();
  haupt->addWidget(rgmBuchgPanel_);

  auto* haken = new QHBoxLayout;
  repeatCBox_ = new QCheckBox(QStringLiteral("Ne&u wiederholen"), this);
  repeatCBox_->setObjectName(QStringLiteral("RepeatCBox"));
  textbeibehaltenCBox_ = new QCheckBox(QStringLiteral("Buchungstext beibehalten"), this);
  textbeibehaltenCBox_->setObjectName(QStringLiteral("TextbeibehaltenCBox"));
  haken->addWidget(repeatCBox_);
  haken->addSpacing(16);
  haken->addWidget(textbeibehaltenCBox_);
  haken->addStretch(1);
  haupt->addLayout(haken);

  auto* linie = new QFrame(this);
  linie->setFrameShape(QFrame::HLine);
  linie->setFrameShadow(QFrame::Sunken);
  haupt->addWidget(linie);

  auto* knoepfe = new QHBoxLayout;
  auto knopf = [&](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // Without auto-default, a push button that has the focus does not become the Enter target;
    // only `okBtn_` is the default.
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
    return b;
  };
  // Templates, split booking and "Verwerfen" come with a later step: present, hidden until then.
  vorlageOpenBtn_ = knopf(QStringLiteral("Von Vor&lage"), "VorlageOpenBtn");
  vorlageSaveBtn_ = knopf(QStringLiteral("&Als Vorlage..."), "VorlageSaveBtn");
  stapelBtn_ = knopf(QStringLiteral("Stapelbuc&hung"), "StapelBtn");
  resetBtn_ = knopf(QStringLiteral("&Verwerfen"), "ResetBtn");
  for (QPushButton* b : {vorlageOpenBtn_, vorlageSaveBtn_, stapelBtn_, resetBtn_}) {
    b->setEnabled(false);
    b->hide();
  }
  knoepfe->addStretch(1);
  okBtn_ = knopf(QStringLiteral("Buchen"), "OkBtn");
  okBtn_->setDefault(true);
  cancelBtn_ = knopf(QStringLiteral("Abbrechen"), "CancelBtn");
  haupt->addLayout(knoepfe);

  // Keyboard order follows the form from top to bottom.
  QWidget* folge[] = {datumEdit_,        terminCBox_,      nameEdit_,     konto1CBox_,   konto2CBox_,
                      bruttoBetragEdit_, nettoBetragEdit_, mwstCBox_,     steuerbetragEdit_,
                      kstelleCBox_,      btextCBox_,       bemerkungCBox_, belegNrEdit_, storniertCBox_,
                      faelligEdit_,      unbegrenztChbox_, endeDatumEdit_, repeatCBox_, textbeibehaltenCBox_,
                      okBtn_,            cancelBtn_};
  // Each pair is chained in order, so Tab walks the array from the date to Abbrechen; widgets
  // hidden at run time are skipped by Qt.
  for (std::size_t i = 1; i < std::size(folge); ++i) setTabOrder(folge[i - 1], folge[i]);

  // The filter sees focus out (commit via `Verlassen`), focus in (raw amount text) and the
  // calendar keys of the date field.
  for (QWidget* w : std::initializer_list<QWidget*>{datumEdit_, nameEdit_, konto1CBox_, konto2CBox_, bruttoBetragEdit_,
                                                    nettoBetragEdit_, steuerbetragEdit_, mwstCBox_, kstelleCBox_,
                                                    btextCBox_, bemerkungCBox_, belegNrEdit_, faelligEdit_,
                                                    endeDatumEdit_})
    w->installEventFilter(this);
}

void TBuchungDatenDlg::Verbinden() {
  // Builds a handler that drops the signal while `anzeigen_` is set, passes the text to `setzen`
  // and redraws with `quelle` excluded, so the field being typed in keeps its text and cursor.
  auto geaendert = [this](QObject* quelle, auto setzen) {
    return [this, quelle, setzen](const QString& text) {
      if (anzeigen_) return;
      setzen(S(text));
      Anzeigen(quelle);
    };
  };
  // `textEdited` fires only on user input, but the combo boxes' `editTextChanged` below also fires
  // on `setEditText`, so for them the `anzeigen_` check is what prevents a loop.
  connect(datumEdit_, &QLineEdit::textEdited, this,
          geaendert(datumEdit_, [this](const std::string& t) { modell_.SetzeDatum(t); }));
  connect(nameEdit_, &QLineEdit::textEdited, this,
          geaendert(nameEdit_, [this](const std::string& t) { modell_.SetzeName(t); }));
  connect(konto1CBox_, &QLineEdit::textEdited, this,
          geaendert(konto1CBox_, [this](const std::string& t) { modell_.SetzeKonto1(t); }));
  connect(konto2CBox_, &QLineEdit::textEdited, this,
          geaendert(konto2CBox_, [this](const std::string& t) { modell_.SetzeKonto2(0, t); }));
  connect(bruttoBetragEdit_, &QLineEdit::textEdited, this,
          geaendert(bruttoBetragEdit_, [this](const std::string& t) { modell_.SetzeBrutto(0, t); }));
  connect(nettoBetragEdit_, &QLineEdit::textEdited, this,
          geaendert(nettoBetragEdit_, [this](const std::string& t) { modell_.SetzeNetto(0, t); }));
  connect(steuerbetragEdit_, &QLineEdit::textEdited, this,
          geaendert(steuerbetragEdit_, [this](const std::string& t) { modell_.SetzeSteuer(0, t); }));
  connect(mwstCBox_, &QComboBox::editTextChanged, this,
          geaendert(mwstCBox_, [this](const std::string& t) { modell_.SetzeMwstSatz(0, t); }));
  connect(kstelleCBox_, &QLineEdit::textEdited, this,
          geaendert(kstelleCBox_, [this](const std::string& t) { modell_.SetzeKStelle(0, t); }));
  connect(btextCBox_, &QComboBox::editTextChanged, this,
          geaendert(btextCBox_, [this](const std::string& t) { modell_.SetzeBuchungstext(0, t); }));
  connect(bemerkungCBox_, &QComboBox::editTextChanged, this,
          geaendert(bemerkungCBox_, [this](const std::string& t) { modell_.SetzeBemerkung(0, t); }));
  connect(belegNrEdit_, &QLineEdit::textEdited, this,
          geaendert(belegNrEdit_, [this](const std::string& t) { modell_.SetzeBelegnummer(t); }));
  connect(faelligEdit_, &QLineEdit::textEdited, this,
          geaendert(faelligEdit_, [this](const std::string& t) { modell_.SetzeFaellig(t); }));
  connect(endeDatumEdit_, &QLineEdit::textEdited, this,
          geaendert(endeDatumEdit_, [this](const std::string& t) { modell_.SetzeEndeDatum(t); }));

  // Same pattern for check boxes and tool buttons; `toggled` also fires on `setChecked` from
  // `Anzeigen`, which the `anzeigen_` check filters out.
  auto geklickt = [this](auto setzen) {
    return [this, setzen](bool an) {
      if (anzeigen_) return;
      setzen(an);
      Anzeigen();
    };
  };
  connect(terminCBox_, &QCheckBox::toggled, this, geklickt([this](bool an) { modell_.SetzeTermin(an); }));
  connect(storniertCBox_, &QCheckBox::toggled, this, geklickt([this](bool an) { modell_.SetzeStorniert(0, an); }));
  // Pressing B un-toggles N within the exclusive group, so each button acts only on its own `true`
  // signal; otherwise one click would set gross and then net.
  connect(bruttoEditBtn_, &QToolButton::toggled, this, geklickt([this](bool an) {
            if (an) modell_.SetzeBruttoEingabe(0, true);
          }));
  connect(nettoEditBtn_, &QToolButton::toggled, this, geklickt([this](bool an) {
            if (an) modell_.SetzeBruttoEingabe(0, false);
          }));
  connect(steuerEditBtn_, &QToolButton::toggled, this,
          geklickt([this](bool an) { modell_.SetzeSteuerManuell(0, an); }));
  connect(unbegrenztChbox_, &QCheckBox::toggled, this, geklickt([this](bool an) { modell_.SetzeUnbegrenzt(an); }));
  // `idClicked` comes only from a user click, not from `setChecked` in `Anzeigen`; the guard
  // covers the case anyway.
  connect(zeitRBtn_, &QButtonGroup::idClicked, this, [this](int id) {
    if (anzeigen_) return;
    modell_.SetzeZyklus(id);
    Anzeigen();
  });
  // Rebuilds all twelve flags from both lists on every change: list 1 item i is month index i and
  // list 2 item i is index i + 6; `setCheckState` in `Anzeigen` also raises `itemChanged`, hence
  // the guard.
  auto monate = [this] {
    if (anzeigen_) return;
    std::array<bool, 12> m{};
    for (int i = 0; i < 6; ++i) {
      m[std::size_t(i)] = monatsListBox1_->item(i)->checkState() == Qt::Checked;
      m[std::size_t(i + 6)] = monatsListBox2_->item(i)->checkState() == Qt::Checked;
    }
    modell_.SetzeMonate(m);
    Anzeigen();
  };
  connect(monatsListBox1_, &QListWidget::itemChanged, this, monate);
  connect(monatsListBox2_, &QListWidget::itemChanged, this, monate);

  connect(datumBtn_, &QToolButton::clicked, this, [this] { KalenderZeigen(this, datumEdit_); });
  connect(okBtn_, &QPushButton::clicked, this, &TBuchungDatenDlg::OkBtnClick);
  // Cancel only rejects; nothing typed so far is stored, since storing happens in the callers
  // after `exec` returns `Accepted`.
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

// The model is loaded first; then the lists are filled, because `Anzeigen` writes the combo box
// texts after them, so the record's text is not replaced by list changes.
void TBuchungDatenDlg::Oeffnen(const buchungstyp& satz, int modus, bool neu, bool vonRecord) {
  modell_.Oeffnen(satz, modus, neu, vonRecord);
  ListenFuellen();
  Anzeigen();
  const BuchungsAnsicht a = modell_.Ansicht();
  // The first field to type in is the date when it is shown, otherwise the name in template mode,
  // otherwise the booking text.
  FokusSetzen(a.datumSichtbar                ? BuchungsFeld::Datum
              : modus == kModusVorlage ? BuchungsFeld::Name
                                       : BuchungsFeld::Buchungstext);
}

// Refills the choice lists and amount validators from the book; `anzeigen_` is held because
// `clear` and `addItems` change the combo texts and would otherwise reach the model.
void TBuchungDatenDlg::ListenFuellen() {
  const bool alt = anzeigen_;
  anzeigen_ = true;
  EingabelistenBereitstellen(buch_);
  // Booking texts: the text modules as they read today, then the history.
  QStringList texte;
  // Booking texts list the text modules first and then the history, without duplicates; a history
  // entry equal to a module's display text appears only once, in the module's place.
  for (const TextbausteinEintrag& e : TextbausteinListe(buch_, true, false, buch_.uhr.Heute())) texte << Q(e.anzeige);
  for (const std::string& t : buch_.buchungstextListe)
    if (!texte.contains(Q(t))) texte << Q(t);
  QStringList bemerkungen;
  for (const std::string& t : buch_.bemerkungListe) bemerkungen << Q(t);
  btextCBox_->clear();
  btextCBox_->addItems(texte);
  bemerkungCBox_->clear();
  bemerkungCBox_->addItems(bemerkungen);
  // A completer is created only if the combo has none, so repeated calls do not stack completers;
  // it shares the combo's model and completes inline, ignoring case, and it is removed when the
  // setting is off.
  for (QComboBox* c : {btextCBox_, bemerkungCBox_}) {
    if (!einst_.textbausteinAutoRefill) {
      c->setCompleter(nullptr);
    } else if (!c->completer()) {
      auto* k = new QCompleter(c->model(), c);
      k->setCaseSensitivity(Qt::CaseInsensitive);
      k->setCompletionMode(QCompleter::InlineCompletion);
      c->setCompleter(k);
    }
  }
  mwstCBox_->clear();
  // The rate list is rebuilt from the book's VAT rates in their stored order.
  for (const TMWSTObject& m : buch_.mwstSaetze) mwstCBox_->addItem(Q(m.daten.satz));

  // Fields that depend on the book's decimals.
  const int dez = buch_.stammdaten.dezimalstellen;
  // With `dez` = 2 the pattern is "-?[0-9.]*(,[0-9]{0,2})?", which accepts "-1.234,56" and rejects
  // "1,234"; with no decimals any comma is refused.
  const QString muster = dez > 0 ? QStringLiteral("-?[0-9.]*(,[0-9]{0,%1})?").arg(dez) : QStringLiteral("-?[0-9.]*");
  for (QLineEdit* e : {bruttoBetragEdit_, nettoBetragEdit_, steuerbetragEdit_}) {
    // The previous validator is a child of the field, so it is deleted before the new one is set;
    // this keeps repeated fills from leaving old validators behind.
    delete e->validator();
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(muster), e));
  }
  anzeigen_ = alt;
}

// Writes one amount field: it is skipped while it is `quelle`, shows the raw model text while it
// has the focus or is empty, and otherwise shows the formatted value; text that `ZahlLesen` cannot
// read is shown as it stands.
void TBuchungDatenDlg::BetragAnzeigen(QLineEdit* feld, const std::string& text, QObject* quelle) {
  if (feld == quelle) return;
  QString zeigen = Q(text);
  // Outside the field being typed in, amounts read like amounts: "1.234,56".
  if (!feld->hasFocus() && !text.empty())
    if (auto wert = ZahlLesen(text, Zahlform::Eingabe))
      zeigen = Q(BetragAnzeige(*wert, buch_.stammdaten.dezimalstellen));
  TextSetzen(feld, zeigen);
}

// Redraws the whole dialog from the model; `quelle` is the field the user is typing in, and its
// text is not rewritten. The old flag value is saved and restored, so a nested call does not clear
// the guard of an outer one.
void TBuchungDatenDlg::Anzeigen(QObject* quelle) {
  const bool alt = anzeigen_;
  anzeigen_ = true;
  const BuchungsAnsicht a = modell_.Ansicht();
  const BuchungsZeile& z = modell_.Zeile(0);

  setWindowTitle(Q(a.caption));
  okBtn_->setText(Q(a.okText));
  okBtn_->setEnabled(a.okAktiv);
  cancelBtn_->setText(Q(a.cancelText));
  repeatCBox_->setText(Q(a.repeatText));
  TextSetzen(hauptLabel_, Q(a.hauptLabel));
  TextSetzen(identNrLabel_, Q(a.identNr));
  TextSetzen(hinweisLabel1_, Q(a.hinweis1));
  TextSetzen(hinweisLabel2_, Q(a.hinweis2));
  TextSetzen(buchungstypLabel_, Q(a.buchungstypLabel));
  rueckbuchgLabel_->setVisible(a.rueckbuchung);
  warnungPanel_->setVisible(a.warnungSichtbar);

  for (QWidget* w : std::initializer_list<QWidget*>{datumLabel_, datumEdit_, datumBtn_}) w->setVisible(a.datumSichtbar);
  if (datumEdit_ != quelle) TextSetzen(datumEdit_, Q(modell_.DatumText()));
  terminCBox_->setVisible(a.terminSichtbar);
  terminCBox_->setChecked(modell_.Termin());
  nameLabel_->setVisible(a.nameSichtbar);
  nameEdit_->setVisible(a.nameSichtbar);
  // An empty name label in the view keeps the label's current text instead of blanking it.
  if (!a.nameLabel.empty()) nameLabel_->setText(Q(a.nameLabel));
  if (nameEdit_ != quelle) TextSetzen(nameEdit_, Q(modell_.Name()));

  if (konto1CBox_ != quelle) TextSetzen(konto1CBox_, Q(modell_.Konto1Text()));
  TextSetzen(konto1Label_, Q(a.konto1Label));
  if (konto2CBox_ != quelle) TextSetzen(konto2CBox_, Q(z.konto2Text));
  TextSetzen(konto2Label_, Q(a.konto2Label));

  bruttoBetragLabel_->setText(Q(a.bruttoLabel));
  if (!a.nettoLabel.empty()) nettoBetragLabel_->setText(Q(a.nettoLabel));
  BetragAnzeigen(bruttoBetragEdit_, z.bruttoText, quelle);
  BetragAnzeigen(nettoBetragEdit_, z.nettoText, quelle);
  BetragAnzeigen(steuerbetragEdit_, z.steuerText, quelle);
  // A read-only amount is skipped by Tab: the keyboard path stays on what can be typed.
  auto nurLesen = [](QLineEdit* e, bool editierbar) {
    e->setReadOnly(!editierbar);
    e->setFocusPolicy(editierbar ? Qt::StrongFocus : Qt::ClickFocus);
  };
  nurLesen(bruttoBetragEdit_, a.bruttoEditierbar);
  nurLesen(nettoBetragEdit_, a.nettoEditierbar);
  nurLesen(steuerbetragEdit_, a.steuerEditierbar);
  // Both B and N are set explicitly from `bruttoEingabe`, so the exclusive group always ends with
  // one of them pressed.
  bruttoEditBtn_->setChecked(z.bruttoEingabe);
  nettoEditBtn_->setChecked(!z.bruttoEingabe);
  nettoBetragEdit_->setEnabled(a.nettoAktiv);
  nettoEditBtn_->setEnabled(a.nettoAktiv);
  steuerEditBtn_->setEnabled(a.steuerKnopfAktiv);
  steuerEditBtn_->setChecked(z.steuerManuell);
  // The tax field stays usable when either the S button may be used or the tax amount itself is
  // editable.
  steuerbetragEdit_->setEnabled(a.steuerKnopfAktiv || a.steuerEditierbar);
  mwstCBox_->setEnabled(a.mwstSatzAktiv);
  if (mwstCBox_ != quelle) TextSetzen(mwstCBox_, Q(z.mwstSatzText));
  TextSetzen(mwstLabel_, Q(a.mwstLabel));
  TextSetzen(bruttoBuchungLabel_, Q(a.bruttoBuchungLabel));
  // These widgets are shown or hidden together by `mwstSichtbar`; when they are hidden, the
  // account labels keep the minimum width set in `Aufbauen`.
  for (QWidget* w : std::initializer_list<QWidget*>{nettoBetragLabel_, nettoBetragEdit_, nettoEditBtn_, bruttoEditBtn_,
                                                    bruttoBuchungLabel_, mwstSatzLabel_, mwstCBox_, mwstLabel_,
                                                    steuerbetragLabel_, steuerbetragEdit_, steuerEditBtn_})
    w->setVisible(a.mwstSichtbar);

  for (QWidget* w : std::initializer_list<QWidget*>{kstLabel_, kstelleCBox_, kstelleLabel_})
    w->setVisible(a.kstelleSichtbar);
  kstelleCBox_->setEnabled(a.kstelleAktiv);
  if (kstelleCBox_ != quelle) TextSetzen(kstelleCBox_, Q(z.kstelleText));
  TextSetzen(kstelleLabel_, Q(a.kstelleLabel));

  if (btextCBox_ != quelle) TextSetzen(btextCBox_, Q(z.buchungstext));
  if (bemerkungCBox_ != quelle) TextSetzen(bemerkungCBox_, Q(z.bemerkung));
  belegLabel_->setVisible(a.belegSichtbar);
  belegNrEdit_->setVisible(a.belegSichtbar);
  if (belegNrEdit_ != quelle) TextSetzen(belegNrEdit_, Q(modell_.Belegnummer()));
  storniertCBox_->setVisible(a.storniertSichtbar);
  storniertCBox_->setChecked(z.storniert);

  // The recurring-booking fields are refreshed only while the panel is visible; while it is hidden
  // they keep their old content.
  rgmBuchgPanel_->setVisible(a.rgmPanelSichtbar);
  if (a.rgmPanelSichtbar) {
    if (faelligEdit_ != quelle) TextSetzen(faelligEdit_, Q(modell_.FaelligText()));
    if (endeDatumEdit_ != quelle) TextSetzen(endeDatumEdit_, Q(modell_.EndeDatumText()));
    unbegrenztChbox_->setChecked(modell_.Unbegrenzt());
    endeDatumLabel_->setVisible(!modell_.Unbegrenzt());
    endeDatumEdit_->setVisible(!modell_.Unbegrenzt());
    // `button` returns null for an id outside 0–5, and then no cycle button is changed.
    if (QAbstractButton* b = zeitRBtn_->button(modell_.Zyklus())) b->setChecked(true);
    const auto& m = modell_.Monate();
    for (int i = 0; i < 6; ++i) {
      monatsListBox1_->item(i)->setCheckState(m[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
      monatsListBox2_->item(i)->setCheckState(m[std::size_t(i + 6)] ? Qt::Checked : Qt::Unchecked);
    }
  }

  anzeigen_ = alt;
}

// Commits a field when the user leaves it; only six fields have leave handling, and any other
// field returns without a redraw. Accounts and texts first pass their current text, because the
// leave step works on the model's value; rate and cost centre already reached the model through
// their change signals.
void TBuchungDatenDlg::Verlassen(QObject* feld) {
  if (feld == konto1CBox_) {
    modell_.SetzeKonto1(S(konto1CBox_->text()));
    modell_.Konto1Verlassen();
  } else if (feld == konto2CBox_) {
    modell_.SetzeKonto2(0, S(konto2CBox_->text()));
    modell_.Konto2Verlassen(0);
  } else if (feld == mwstCBox_) {
    modell_.MwstSatzVerlassen(0);
  } else if (feld == kstelleCBox_) {
    modell_.KStelleVerlassen(0);
  } else if (feld == btextCBox_) {
    modell_.SetzeBuchungstext(0, S(btextCBox_->currentText()));
    modell_.BuchungstextVerlassen(0);
  } else if (feld == bemerkungCBox_) {
    modell_.SetzeBemerkung(0, S(bemerkungCBox_->currentText()));
    modell_.BemerkungVerlassen(0);
  } else {
    return;
  }
  Anzeigen();
}

// Runs for the fields registered in `Aufbauen`; anything not handled here goes on to the base
// class.
bool TBuchungDatenDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusOut) {
    const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
    // A popup or a message box over the form is no leaving of the field.
    if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) {
      Verlassen(objekt);
      // The left amount field shows its value in the display format again.
      if (qobject_cast<QLineEdit*>(objekt)) QMetaObject::invokeMethod(this, [this] { Anzeigen(); }, Qt::QueuedConnection);
    }
  } else if (ereignis->type() == QEvent::FocusIn) {
    // Typing starts from the plain edit text ("1234,56"), not the display text.
    const BuchungsZeile& z = modell_.Zeile(0);
    // Only the three amount fields get this swap; for them the raw model text replaces the
    // formatted text, for example "1.234,56" becomes "1234,56".
    const std::string* text = objekt == bruttoBetragEdit_  ? &z.bruttoText
                              : objekt == nettoBetragEdit_ ? &z.nettoText
                              : objekt == steuerbetragEdit_ ? &z.steuerText
                                                            : nullptr;
    if (text) {
      auto* e = static_cast<QLineEdit*>(objekt);
      const bool alt = anzeigen_;
      anzeigen_ = true;
      TextSetzen(e, Q(*text));
      anzeigen_ = alt;
    }
  } else if (ereignis->type() == QEvent::KeyPress && objekt == datumEdit_) {
    auto* k = static_cast<QKeyEvent*>(ereignis);
    // F4 or Alt+Down in the date field opens the calendar, and returning true keeps the key from
    // reaching the line edit.
    if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
      KalenderZeigen(this, datumEdit_);
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

// Return and Enter are taken here so that they book through `OkBtnClick` and its field commit,
// rather than through the default button alone; other keys go to `QDialog`.
void TBuchungDatenDlg::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() <= Qt::KeypadModifier) {
    // Enter books unless a list is dropped down (the list takes the key then).
    if (okBtn_->isVisible() && okBtn_->isEnabled()) OkBtnClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Maps a field id from the model to its widget; `Keins` and any unmapped value leave the focus
// where it is.
void TBuchungDatenDlg::FokusSetzen(BuchungsFeld feld) {
  QWidget* w = nullptr;
  switch (feld) {
    case BuchungsFeld::Keins: return;
    case BuchungsFeld::Datum: w = datumEdit_; break;
    case BuchungsFeld::Name: w = nameEdit_; break;
    case BuchungsFeld::Konto1: w = konto1CBox_; break;
    case BuchungsFeld::Konto2: w = konto2CBox_; break;
    case BuchungsFeld::Brutto: w = bruttoBetragEdit_; break;
    case BuchungsFeld::Netto: w = nettoBetragEdit_; break;
    case BuchungsFeld::Steuer: w = steuerbetragEdit_; break;
    case BuchungsFeld::MwstSatz: w = mwstCBox_; break;
    case BuchungsFeld::KStelle: w = kstelleCBox_; break;
    case BuchungsFeld::Buchungstext: w = btextCBox_; break;
    case BuchungsFeld::Bemerkung: w = bemerkungCBox_; break;
    case BuchungsFeld::Belegnummer: w = belegNrEdit_; break;
    case BuchungsFeld::Faellig: w = faelligEdit_; break;
    case BuchungsFeld::EndeDatum: w = endeDatumEdit_; break;
  }
  // Hidden or disabled fields cannot take focus, so the request is dropped instead of moving focus
  // elsewhere.
  if (!w || w->isHidden() || !w->isEnabled()) return;
  w->setFocus(Qt::OtherFocusReason);
  // Selecting all text lets the next keystroke replace the whole value; for a combo box the
  // selection is made in its edit line.
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* c = qobject_cast<QComboBox*>(w)) c->lineEdit()->selectAll();
}

// Runs for the Buchen button and for Enter; the enabled check covers the Enter path, which does
// not go through the button.
void TBuchungDatenDlg::OkBtnClick() {
  if (!okBtn_->isEnabled()) return;
  // Enter leaves the field with the focus just as a click on "Buchen" would.
  for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
    if (w->isWindow()) break;
    else if (w == konto1CBox_ || w == konto2CBox_ || w == mwstCBox_ || w == kstelleCBox_ || w == btextCBox_ ||
             w == bemerkungCBox_) {
      // The walk up the parent chain is needed because a combo box's focus sits on its inner line
      // edit, not on the combo itself; it stops at a window boundary, so focus in a popup commits
      // nothing.
      Verlassen(w);
      break;
    }
  // The model checks and builds the result; it may ask the user through the question callback,
  // which uses this dialog as parent.
  const OkErgebnis erg = modell_.OkBtnClick(MeldungsFrageFuer(this));
  // The dialog is redrawn even on failure, so changes made by the model during the check show
  // before the focus moves.
  Anzeigen();
  if (erg.ok) {
    accept();
    return;
  }
  // On failure the dialog stays open and the focus goes to the field the model names.
  FokusSetzen(erg.fokus);
}

// --- store sequences

BuchungsGedaechtnis& EditorGedaechtnis() {
  // One function-local static shared by all store sequences for the whole run; it holds the last
  // date, the last booking text and the "keep text" choice.
  static BuchungsGedaechtnis gedaechtnis;
  return gedaechtnis;
}

// Runs the new-booking sequence, reusing one dialog for each round; it returns true if at least
// one booking was stored.
bool NeueBuchung(Buch& buch, Einstellungen& einstellungen, QWidget* parent, const NeueBuchungVorgabe& vorgabe,
                 const NachSpeichern& nachSpeichern) {
  BuchungsGedaechtnis& g = EditorGedaechtnis();
  TBuchungDatenDlg dlg(buch, einstellungen, parent);
  bool geaendert = false;
  for (;;) {
    // Each round gets a fresh record with its own number; if none is free the loop ends after the
    // message, keeping what earlier rounds stored.
    std::optional<buchungstyp> satz = NeuerBuchungssatz(buch);
    if (!satz) {
      KeineNummerMelden(parent);
      break;
    }
    // Preset accounts apply only when non-zero, so 0 keeps whatever the fresh record holds.
    if (vorgabe.konto1 != 0) satz->konto1 = vorgabe.konto1;
    if (vorgabe.konto2 != 0) satz->konto2 = vorgabe.konto2;
    // The last used date carries over only when the setting asks for it and a date has been
    // remembered (non-zero).
    if (einstellungen.buchungsdatum && g.datum != 0) satz->datum = g.datum;
    const bool textBehaltenAngeboten = einstellungen.buchungstextbehalten;
    if (textBehaltenAngeboten && g.textBehalten) satz->buchungstext = g.buchungstext;

    // The repeat box is set visible again each round because `Anzeigen` only changes its text; its
    // start state comes from the settings.
    dlg.RepeatCBox()->setVisible(true);
    dlg.RepeatCBox()->setChecked(einstellungen.buchungWiederholung);
    dlg.TextbeibehaltenCBox()->setVisible(textBehaltenAngeboten);
    dlg.TextbeibehaltenCBox()->setChecked(g.textBehalten);
    dlg.Oeffnen(*satz, kModusBuchung, true, true);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
      const auto gespeichert =
          NeueBuchungenSpeichern(buch, einstellungen, dlg.Modell().Ergebnis(), dlg.Modell().Termin(), false);
      // Storing may yield no bookings; only a non-empty result counts as a change and reaches
      // `nachSpeichern`.
      geaendert = geaendert || !gespeichert.empty();
      if (nachSpeichern && !gespeichert.empty()) nachSpeichern(gespeichert);
      // Date and text are remembered only after an accepted round; the keep-text choice only when
      // that box was offered.
      g.datum = dlg.Modell().LetztesDatum();
      g.buchungstext = dlg.Modell().LetzterBuchungstext();
      if (textBehaltenAngeboten) g.textBehalten = dlg.TextbeibehaltenCBox()->isChecked();
    }
    // The repeat choice is written back to the settings even on cancel, so the next call starts
    // with the box as the user left it.
    einstellungen.buchungWiederholung = dlg.RepeatCBox()->isChecked();
    // The sequence ends on cancel or when "Ne&u wiederholen" is unchecked; otherwise a new round
    // starts.
    if (!ok || !dlg.RepeatCBox()->isChecked()) break;
  }
  return geaendert;
}

// Edits the booking at `position` in place; an index outside the list returns false without
// opening the dialog.
bool BuchungAendern(Buch& buch, Einstellungen& einstellungen, int position, QWidget* parent) {
  if (position < 0 || position >= buch.buchungen.Count()) return false;
  TBuchungDatenDlg dlg(buch, einstellungen, parent);
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(buch.buchungen.Lesen(position), kModusBuchung, false, true);
  if (dlg.exec() != QDialog::Accepted) return false;
  const std::vector<buchungstyp> saetze = dlg.Modell().Ergebnis();
  if (saetze.empty()) return false;
  const bool geaendert = dlg.Modell().Geaendert(0);
  return tessavo::BuchungAendern(buch, BuchungsSammlung::Buchungen, saetze.front()) && geaendert;
}

namespace {
// The new-booking sequence once, for a copy or a template's booking: no "Ne&u wiederholen".
bool EinmalNeu(Buch& buch, Einstellungen& e, const buchungstyp& satz, bool vonRecord, QWidget* parent,
               const NachSpeichern& nachSpeichern) {
  // Like one round of `NeueBuchung` without repeat or keep-text; returns true only if at least one
  // booking was stored.
  TBuchungDatenDlg dlg(buch, e, parent);
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(satz, kModusBuchung, true, vonRecord);
  if (dlg.exec() != QDialog::Accepted) return false;
  const auto gespeichert = NeueBuchungenSpeichern(buch, e, dlg.Modell().Ergebnis(), dlg.Modell().Termin(), true);
  // Date and text go to the shared memory just as in `NeueBuchung`, but the keep-text choice is
  // left as it was.
  EditorGedaechtnis().datum = dlg.Modell().LetztesDatum();
  EditorGedaechtnis().buchungstext = dlg.Modell().LetzterBuchungstext();
  if (nachSpeichern && !gespeichert.empty()) nachSpeichern(gespeichert);
  return !gespeichert.empty();
}
}  // namespace

// "Kopieren": the new-booking sequence once, with a copy of the booking.
bool BuchungKopieren(Buch& buch, Einstellungen& e, const buchungstyp& quelle, QWidget* parent) {
  // The copy gets its own booking number; without a free number the user is told and nothing
  // opens.
  std::optional<buchungstyp> satz = KopierterBuchungssatz(buch, quelle);
  if (!satz) {
    KeineNummerMelden(parent);
    return false;
  }
  // A copy passes no `nachSpeichern` callback, so nothing runs after storing.
  return EinmalNeu(buch, e, *satz, true, parent, {});
}

// An index outside the template list returns false without a message.
bool BuchungVonVorlage(Buch& buch, Einstellungen& e, int position, QWidget* parent, const NachSpeichern& nachSpeichern) {
  if (position < 0 || position >= buch.vorlagen.Count()) return false;
  // The template is applied with the last remembered date from the shared memory; a failed apply
  // is reported as having no free booking number.
  std::optional<buchungstyp> satz = VorlageAnwenden(buch, position, e, EditorGedaechtnis().datum);
  if (!satz) {
    KeineNummerMelden(parent);
    return false;
  }
  // Unlike a copy, a template booking opens with `vonRecord` false, and the caller's
  // `nachSpeichern` is passed on.
  return EinmalNeu(buch, e, *satz, false, parent, nachSpeichern);
}

}  // namespace tessavo::ui
