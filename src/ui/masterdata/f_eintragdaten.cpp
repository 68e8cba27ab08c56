/*
 * Edits the master data of one entry in a modal dialog whose sections (name and abbreviation,
 * account data, default rate, active flags, VAT rate) an EintragMaske shows or hides. Zeigen fills
 * every field through Fuellen, puts the focus on the first field the user may change and runs the
 * dialog. OK checks Daten() against the mask stored by Fuellen with EintragPruefen and closes only
 * when no error is left, after which Zeigen copies the fields back. SatzFeld is a spin box over a
 * percentage text that keeps the rate between 0 and kHoechsterSatz while typing, when focus
 * leaves, and when stepping.
 */
#include "ui/masterdata/f_eintragdaten.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/kalender.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// fromStdString and toStdString treat the core's std::string as UTF-8, so names with umlauts
// survive the round trip through the fields.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Upper bound shared by validation, stepping and the arrow buttons of every SatzFeld; the lower
// bound is 0.
constexpr double kHoechsterSatz = 100;

// A text longer than the field allows (from an older book) must not be cut by showing it.
void TextZeigen(QLineEdit* feld, const std::string& text, int laenge) {
  // The limit is the larger of the mask's length and the stored text's length in QString
  // characters: with a limit of 25 and a stored 30-character name the field allows 30, so setText
  // keeps all of it.
  feld->setMaxLength(std::max(laenge, int(QString::fromStdString(text).size())));
  feld->setText(Q(text));
}

}  // namespace

// --- rate field

SatzFeld::SatzFeld(QWidget* parent) : QAbstractSpinBox(parent) {
  // Text that is not Acceptable when editing ends falls back to the last acceptable text instead
  // of being kept.
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setAlignment(Qt::AlignRight);
}

// The field keeps no numeric value of its own; the line edit's text is the value that the dialog
// reads and writes and that stepping changes.
QString SatzFeld::text() const { return lineEdit()->text(); }

void SatzFeld::setText(const QString& text) { lineEdit()->setText(text); }

QValidator::State SatzFeld::validate(QString& eingabe, int&) const {
  // Only the form is checked here: up to three digits, then optionally a point or comma with at
  // most one digit, so "19,5" and "7." pass while "1000" and "12,55" are rejected at once.
  static const QRegularExpression kForm(QStringLiteral("^\\d{0,3}([.,]\\d?)?$"));
  if (!kForm.match(eingabe).hasMatch()) return QValidator::Invalid;
  // A blank field is a valid rate text.
  if (eingabe.isEmpty()) return QValidator::Acceptable;
  const auto satz = ZahlLesen(S(eingabe), Zahlform::Satz);
  if (!satz) return QValidator::Intermediate;  // "," alone
  // A text that has the right form but reads as more than kHoechsterSatz, such as "250", is
  // refused as the user types it.
  return *satz <= kHoechsterSatz ? QValidator::Acceptable : QValidator::Invalid;
}

void SatzFeld::stepBy(int schritte) {
  // Text that cannot be read counts as 0. The sum is clamped to [0, kHoechsterSatz], so "99,5"
  // stepped up once becomes 100, not 100.5.
  const Float80 alt = ZahlLesen(S(text()), Zahlform::Satz).value_or(0);
  const Float80 neu = std::clamp<Float80>(alt + schritte, 0, kHoechsterSatz);
  // The result goes back as text, because the text is all the field holds.
  setText(Q(SatzText(neu)));
}

QAbstractSpinBox::StepEnabled SatzFeld::stepEnabled() const {
  // A read-only field offers no steps in either direction.
  if (isReadOnly()) return StepNone;
  const auto satz = ZahlLesen(S(text()), Zahlform::Satz);
  StepEnabled e = StepNone;
  // Empty or unreadable text may only step up, since stepBy starts it from 0; at a bound the
  // matching arrow is switched off.
  if (!satz || *satz < kHoechsterSatz) e |= StepUpEnabled;
  if (satz && *satz > 0) e |= StepDownEnabled;
  return e;
}

// --- dialog

TEintragDatenDlg::TEintragDatenDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TEintragDatenDlg"));
  setWindowTitle(QStringLiteral("Konto- und Rubrikendaten"));
  setModal(true);
  auto* haupt = new QVBoxLayout(this);

  pfadLabel_ = new QLabel(this);
  pfadLabel_->setObjectName(QStringLiteral("PfadLabel"));
  pfadLabel_->setTextFormat(Qt::PlainText);
  QFont fett = pfadLabel_->font();
  fett.setBold(true);
  pfadLabel_->setFont(fett);
  haupt->addWidget(pfadLabel_);

  auto* oben = new QGridLayout;
  nameEdit_ = Textfeld("NameEdit", 25, this);
  abkEdit_ = Textfeld("AbkEdit", 5, this);
  // Sized to its few characters instead of stretching with the grid column like the name field.
  abkEdit_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")) + 12);
  nameLabel_ = Beschriftung("&Name", nameEdit_, this);
  nameLabel_->setObjectName(QStringLiteral("NameLabel"));
  abkLabel_ = Beschriftung("&Abkürzung", abkEdit_, this);
  oben->addWidget(nameLabel_, 0, 0);
  oben->addWidget(nameEdit_, 0, 1);
  oben->addWidget(abkLabel_, 1, 0);
  oben->addWidget(abkEdit_, 1, 1, Qt::AlignLeft);
  oben->setColumnStretch(1, 1);
  haupt->addLayout(oben);

  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName(QStringLiteral("HinweisLabel"));
  haupt->addWidget(hinweisLabel_);

  // Accounts.
  auto* konto = new QFrame(this);
  // Kept as a member so Fuellen can hide the whole account section at once.
  kontodaten_ = konto;
  konto->setObjectName(QStringLiteral("Kontodaten"));
  konto->setFrameShape(QFrame::StyledPanel);
  auto* kg = new QGridLayout(konto);
  blzEdit_ = Textfeld("BLZEdit", 8, konto);
  kontoNrEdit_ = Textfeld("KontoNrEdit", 20, konto);
  institutEdit_ = Textfeld("InstitutEdit", 30, konto);
  inhaberEdit_ = Textfeld("InhaberEdit", 30, konto);
  anfStandEdit_ = Textfeld("AnfStandEdit", 16, konto);
  anfStandEdit_->setAlignment(Qt::AlignRight);
  // The validator only limits what can be typed (a sign, digits, points, one comma part); whether
  // the whole text is a valid amount is left to the check on OK.
  anfStandEdit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]*)?")), anfStandEdit_));
  waehrungLabel_ = new QLabel(konto);
  waehrungLabel_->setObjectName(QStringLiteral("WaehrungLabel"));
  abgleichDateEdit_ = Textfeld("AbgleichDateEdit", 10, konto);
  // Like the amount field, this allows only the characters of a date; the date itself is checked
  // when OK is pressed.
  abgleichDateEdit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), abgleichDateEdit_));
  abgleichDateEdit_->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
  abgleichBtn_ = new QToolButton(konto);
  abgleichBtn_->setObjectName(QStringLiteral("AbgleichBtn"));
  abgleichBtn_->setText(QStringLiteral("…"));
  // Clicking the calendar button does not pull focus away from the field being edited.
  abgleichBtn_->setFocusPolicy(Qt::NoFocus);
  connect(abgleichBtn_, &QToolButton::clicked, this, [this] { KalenderZeigen(this, abgleichDateEdit_); });
  kg->addWidget(Beschriftung("&BLZ", blzEdit_, konto), 0, 0);
  kg->addWidget(blzEdit_, 0, 1);
  kg->addWidget(Beschriftung("Kon&tonummer", kontoNrEdit_, konto), 1, 0);
  kg->addWidget(kontoNrEdit_, 1, 1);
  kg->addWidget(Beschriftung("&Institut", institutEdit_, konto), 2, 0);
  kg->addWidget(institutEdit_, 2, 1, 1, 2);
  kg->addWidget(Beschriftung("Kontoin&haber", inhaberEdit_, konto), 3, 0);
  kg->addWidget(inhaberEdit_, 3, 1, 1, 2);
  kg->addWidget(Beschriftung("Anfangs&stand", anfStandEdit_, konto), 4, 0);
  kg->addWidget(anfStandEdit_, 4, 1);
  kg->addWidget(waehrungLabel_, 4, 2);
  auto* datum = new QHBoxLayout;
  datum->addWidget(abgleichDateEdit_);
  datum->addWidget(abgleichBtn_);
  kg->addWidget(Beschriftung("&letzter Abgleich", abgleichDateEdit_, konto), 5, 0);
  kg->addLayout(datum, 5, 1);
  // Only column 2 stretches, so the fields keep their width and the currency label stays next to
  // the opening balance when the dialog widens.
  kg->setColumnStretch(2, 1);
  haupt->addWidget(konto);

  // Categories: the default VAT rate, and whether the statement shows it.
  rubrikDaten_ = new QWidget(this);
  rubrikDaten_->setObjectName(QStringLiteral("RubrikDaten"));
  auto* rg = new QHBoxLayout(rubrikDaten_);
  rg->setContentsMargins(0, 0, 0, 0);
  defaultMwstEdit_ = new SatzFeld(rubrikDaten_);
  defaultMwstEdit_->setObjectName(QStringLiteral("DefaultMwstEdit"));
  // Wide enough for the largest rate text plus room for the step arrows.
  defaultMwstEdit_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100,0")) + 40);
  rg->addWidget(Beschriftung("&Standard Mehrwertsteuersatz", defaultMwstEdit_, rubrikDaten_));
  rg->addWidget(defaultMwstEdit_);
  rg->addWidget(new QLabel(QStringLiteral("%"), rubrikDaten_));
  rg->addStretch();
  haupt->addWidget(rubrikDaten_);

  gvrAktivPanel_ = new QWidget(this);
  gvrAktivPanel_->setObjectName(QStringLiteral("gvrAktivPanel"));
  auto* gg = new QHBoxLayout(gvrAktivPanel_);
  gg->setContentsMargins(0, 0, 0, 0);
  gvrAktivChBox_ = new QCheckBox(QStringLiteral("in Überschußrechnung &aktiv"), gvrAktivPanel_);
  gvrAktivChBox_->setObjectName(QStringLiteral("gvr_aktivChBox"));
  gg->addWidget(gvrAktivChBox_);
  haupt->addWidget(gvrAktivPanel_);

  // Cost centres and text modules: the active flag (shown for text modules only).
  tbsDaten_ = new QWidget(this);
  tbsDaten_->setObjectName(QStringLiteral("TBSDaten"));
  auto* tg = new QHBoxLayout(tbsDaten_);
  tg->setContentsMargins(0, 0, 0, 0);
  aktivChBox_ = new QCheckBox(QStringLiteral("Textbaustein &aktiv"), tbsDaten_);
  aktivChBox_->setObjectName(QStringLiteral("AktivChBox"));
  tg->addWidget(aktivChBox_);
  haupt->addWidget(tbsDaten_);

  // VAT rates.
  mwstDaten_ = new QWidget(this);
  mwstDaten_->setObjectName(QStringLiteral("MWSTDaten"));
  auto* mg = new QGridLayout(mwstDaten_);
  mg->setContentsMargins(0, 0, 0, 0);
  beschreibungEdit_ = Textfeld("BeschreibungEdit", 25, mwstDaten_);
  prozentEdit_ = new SatzFeld(mwstDaten_);
  prozentEdit_->setObjectName(QStringLiteral("ProzentEdit"));
  prozentEdit_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100,0")) + 40);
  mg->addWidget(Beschriftung("&Beschreibung", beschreibungEdit_, mwstDaten_), 0, 0);
  mg->addWidget(beschreibungEdit_, 0, 1);
  mg->addWidget(Beschriftung("&Prozent (%)", prozentEdit_, mwstDaten_), 1, 0);
  mg->addWidget(prozentEdit_, 1, 1, Qt::AlignLeft);
  mg->setColumnStretch(1, 1);
  haupt->addWidget(mwstDaten_);

  haupt->addStretch();
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  okBtn_ = new QPushButton(QStringLiteral("OK"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  // Being the default button, Enter also goes through OKBtnClick and its check rather than closing
  // the dialog directly.
  okBtn_->setDefault(true);
  cancelBtn_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  knoepfe->addWidget(okBtn_);
  knoepfe->addWidget(cancelBtn_);
  haupt->addLayout(knoepfe);
  // OK is not tied to accept: the entered data must pass EintragPruefen first.
  connect(okBtn_, &QPushButton::clicked, this, &TEintragDatenDlg::OKBtnClick);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(420);
}

void TEintragDatenDlg::Fuellen(const EintragMaske& maske, const EintragDaten& d) {
  // OKBtnClick checks against this copy, so the check uses the same mask that chose the visible
  // sections.
  maske_ = maske;
  setWindowTitle(Q(maske.titel));
  pfadLabel_->setText(Q(maske.pfad));
  hinweisLabel_->setText(Q(maske.hinweis));
  // An empty hint hides its label so that it takes no space.
  hinweisLabel_->setVisible(!maske.hinweis.empty());
  kontodaten_->setVisible(maske.konto);
  gvrAktivPanel_->setVisible(maske.gvrAktiv);
  rubrikDaten_->setVisible(maske.rubrikDaten);
  tbsDaten_->setVisible(maske.tbsDaten);
  aktivChBox_->setVisible(maske.tbsAktiv);
  mwstDaten_->setVisible(maske.mwstDaten);
  nameLabel_->setText(Q(maske.nameLabel));
  // A locked entry still shows its name and abbreviation, but they cannot be edited.
  for (QWidget* w : std::initializer_list<QWidget*>{nameLabel_, nameEdit_, abkLabel_, abkEdit_}) {
    w->setVisible(maske.nameAbk);
    w->setEnabled(!maske.gesperrt);
  }
  TextZeigen(nameEdit_, d.name, maske.nameLaenge);
  TextZeigen(abkEdit_, d.abk, maske.abkLaenge);
  TextZeigen(blzEdit_, d.blz, 8);
  TextZeigen(kontoNrEdit_, d.kontoNr, 20);
  TextZeigen(institutEdit_, d.institut, 30);
  TextZeigen(inhaberEdit_, d.inhaber, 30);
  anfStandEdit_->setText(Q(d.anfangsstand));
  abgleichDateEdit_->setText(Q(d.abgleichDatum));
  defaultMwstEdit_->setText(Q(d.mwstVorgabe));
  gvrAktivChBox_->setChecked(d.gvrAktiv);
  aktivChBox_->setChecked(d.aktiv);  // hidden for cost centres: keeps their flag
  // The VAT description uses the mask's name length as its limit.
  TextZeigen(beschreibungEdit_, d.beschreibung, maske.nameLaenge);
  prozentEdit_->setText(Q(d.prozent));
  waehrungLabel_->setText(Q(maske.waehrung));
  // Lets the dialog shrink or grow to fit whichever sections the mask has just shown or hidden.
  adjustSize();
}

EintragDaten TEintragDatenDlg::Daten() const {
  // Every field is read, hidden or not, so values Fuellen put into hidden fields go back
  // unchanged.
  EintragDaten d;
  d.name = S(nameEdit_->text());
  d.abk = S(abkEdit_->text());
  d.blz = S(blzEdit_->text());
  d.kontoNr = S(kontoNrEdit_->text());
  d.institut = S(institutEdit_->text());
  d.inhaber = S(inhaberEdit_->text());
  d.anfangsstand = S(anfStandEdit_->text());
  d.abgleichDatum = S(abgleichDateEdit_->text());
  d.mwstVorgabe = S(defaultMwstEdit_->text());
  d.gvrAktiv = gvrAktivChBox_->isChecked();
  d.aktiv = aktivChBox_->isChecked();
  d.beschreibung = S(beschreibungEdit_->text());
  d.prozent = S(prozentEdit_->text());
  return d;
}

bool TEintragDatenDlg::Zeigen(const EintragMaske& maske, EintragDaten& daten) {
  Fuellen(maske, daten);
  // The first field the user may change.
  if (maske.mwstDaten) {
    beschreibungEdit_->setFocus();
    beschreibungEdit_->selectAll();
  } else if (maske.nameAbk && !maske.gesperrt) {
    abkEdit_->setFocus();
    abkEdit_->selectAll();
  } else if (maske.tbsDaten && maske.tbsAktiv) {
    aktivChBox_->setFocus();
  } else {
    okBtn_->setFocus();
  }
  // On cancel the caller's data is left exactly as it was passed in, and false is returned.
  if (exec() != QDialog::Accepted) return false;
  daten = Daten();
  return true;
}

QWidget* TEintragDatenDlg::Feld(EintragFeld feld) const {
  switch (feld) {
    case EintragFeld::Name: return nameEdit_;
    case EintragFeld::Abk: return abkEdit_;
    case EintragFeld::Blz: return blzEdit_;
    case EintragFeld::KontoNr: return kontoNrEdit_;
    case EintragFeld::Institut: return institutEdit_;
    case EintragFeld::Inhaber: return inhaberEdit_;
    case EintragFeld::Anfangsstand: return anfStandEdit_;
    case EintragFeld::AbgleichDatum: return abgleichDateEdit_;
    case EintragFeld::MwstVorgabe: return defaultMwstEdit_;
    case EintragFeld::Beschreibung: return beschreibungEdit_;
    case EintragFeld::Prozent: return prozentEdit_;
  }
  // Reached only for a value outside the listed cases; the name field then takes the focus.
  return nameEdit_;
}

void TEintragDatenDlg::OKBtnClick() {
  const auto fehler = EintragPruefen(maske_, Daten());
  // Each error is reported in turn and moves the focus to its field, so the field of the last
  // error ends up focused.
  for (const EintragFehler& f : fehler) {
    Melden(MeldungsArt::Information, Q(f.text), kKnopfOk, this);
    Feld(f.feld)->setFocus();
  }
  // With any error the dialog stays open for correction; only an empty list closes it as accepted.
  if (fehler.empty()) accept();
}

}  // namespace tessavo::ui
