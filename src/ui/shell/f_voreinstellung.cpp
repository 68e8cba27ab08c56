/*
 * Builds a four-page dialog (general, currency, booking, file protection) over a Voreinstellungen
 * working copy and runs it modally. Bearbeiten loads the copy into the controls with Laden and
 * keeps it in arbeit_ while exec runs. OK copies the controls back with Uebernehmen and runs the
 * copy's Pruefen; on an error it shows the message, brings the page and field named by FokusFeld
 * to the front and stays open. VoreinstellungenBearbeiten keeps one dialog for the program run,
 * builds the copy from the book's master data and, after OK, passes it to
 * VoreinstellungenUebernehmen, showing its error or warning.
 */
#include "ui/shell/f_voreinstellung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/model/records.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Conversions between the core's std::string values and Qt's QString, used for every text control.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Free text has no limit in the book: Qt's own, so that no stored text is cut on showing.
constexpr int kTextLaenge = 32767;

QCheckBox* Haken(const char* text, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(QString::fromUtf8(text), parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

// A titled group of check boxes, one under the other.
QGroupBox* HakenGruppe(const char* titel, std::initializer_list<QCheckBox*> haken, QWidget* parent) {
  auto* gruppe = new QGroupBox(QString::fromUtf8(titel), parent);
  auto* lay = new QVBoxLayout(gruppe);
  for (QCheckBox* h : haken) lay->addWidget(h);
  return gruppe;
}

QRadioButton* Knopf(const char* text, const char* name, QWidget* parent) {
  auto* r = new QRadioButton(QString::fromUtf8(text), parent);
  r->setObjectName(QLatin1String(name));
  return r;
}

QLineEdit* KennwortFeld(const char* name, QWidget* parent) {
  QLineEdit* e = Textfeld(name, int(kKennwortLaenge), parent);
  e->setEchoMode(QLineEdit::Password);
  e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*" in every style
  return e;
}

// A label above its field, as the pages stack them.
QLabel* Zeile(QVBoxLayout* lay, const char* text, QWidget* feld, QWidget* parent) {
  // The label is returned so that a caller can enable and disable it together with its field, as
  // the password rows do.
  QLabel* l = Beschriftung(text, feld, parent);
  lay->addWidget(l);
  lay->addWidget(feld);
  return l;
}

}  // namespace

// The controls are built once here and filled only by Laden, so one dialog can be reused for many
// runs.
TvoreinstellungDlg::TvoreinstellungDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Voreinstellungen bearbeiten"));
  Aufbauen();
}

void TvoreinstellungDlg::Aufbauen() {
  seiten_ = new QTabWidget(this);
  seiten_->setObjectName(QStringLiteral("Seiten"));

  // "Allgemein"
  auto* allgemein = new QWidget(seiten_);
  {
    auto* lay = new QVBoxLayout(allgemein);
    bezeichnungEdit_ = Textfeld("BezeichnungEdit", kTextLaenge, allgemein);
    Zeile(lay, "&Bezeichnung der Buchungsperiode", bezeichnungEdit_, allgemein);
    abkEdit_ = Textfeld("AbkEdit", int(kAbkLaenge), allgemein);
    // One width of the wide letter W for each of the kAbkLaenge characters, so a full abbreviation
    // fits without the field stretching across the page.
    abkEdit_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * int(kAbkLaenge));
    Zeile(lay, "&Abkürzung", abkEdit_, allgemein);
    lay->addSpacing(8);
    // Three fields, KopfText1Edit to KopfText3Edit; only the first gets a label, and the other two
    // sit under it as its further lines.
    for (int i = 0; i < 3; ++i) kopfEdit_[i] = Textfeld(("KopfText" + std::to_string(i + 1) + "Edit").c_str(), kTextLaenge, allgemein);
    Zeile(lay, "&Kopfzeilentext", kopfEdit_[0], allgemein);
    lay->addWidget(kopfEdit_[1]);
    lay->addWidget(kopfEdit_[2]);
    lay->addStretch();
  }

  // "Währung"
  auto* waehrung = new QWidget(seiten_);
  {
    auto* lay = new QVBoxLayout(waehrung);
    waehrungCombo_ = new QComboBox(waehrung);
    waehrungCombo_->setObjectName(QStringLiteral("WaehrungCombo"));
    waehrungCombo_->setEditable(true);
    // Any currency text can be typed; NoInsert keeps a typed text out of the list, and Uebernehmen
    // reads it through currentText.
    waehrungCombo_->setInsertPolicy(QComboBox::NoInsert);
    waehrungCombo_->addItems({QStringLiteral("EUR"), QStringLiteral("sFr"), QStringLiteral("DM"), QStringLiteral("öS"),
                              QStringLiteral("hFl"), QStringLiteral("bfr"), QStringLiteral("Pta"), QStringLiteral("FF")});
    // Ten W widths: with a W of 12 px the box is at most 120 px wide.
    waehrungCombo_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
    Zeile(lay, "&Währung", waehrungCombo_, waehrung);
    lay->addSpacing(8);

    dezimal2RBtn_ = Knopf("2", "Dezimal2RBtn", waehrung);
    dezimal0RBtn_ = Knopf("0", "Dezimal0RBtn", waehrung);
    // The button ids are the decimal counts themselves, so checkedId yields 2 or 0 directly, and
    // -1 when neither is checked.
    dezimalGruppe_ = new QButtonGroup(this);
    dezimalGruppe_->addButton(dezimal2RBtn_, 2);
    dezimalGruppe_->addButton(dezimal0RBtn_, 0);
    auto* dezimalBox = new QGroupBox(QStringLiteral("De&zimalstellen"), waehrung);
    dezimalBox->setObjectName(QStringLiteral("DezimalBox"));
    auto* knoepfe = new QHBoxLayout(dezimalBox);
    knoepfe->addWidget(dezimal2RBtn_);
    knoepfe->addWidget(dezimal0RBtn_);
    auto* hinweis = new QLabel(QStringLiteral("Achtung! Beim Wechseln der Genauigkeit kann es bei bereits bestehenden "
                                              "Buchungen zu Rundungsfehlern kommen."),
                               waehrung);
    hinweis->setObjectName(QStringLiteral("DezimalHinweis"));
    hinweis->setWordWrap(true);
    auto* dezimal = new QHBoxLayout;
    dezimal->addWidget(dezimalBox);
    // Stretch factor 1 gives the warning the remaining width, so it wraps beside the box instead
    // of widening the page.
    dezimal->addWidget(hinweis, 1);
    lay->addLayout(dezimal);
    lay->addSpacing(8);

    einnahmeEdit_ = Textfeld("EinnahmeEdit", kTextLaenge, waehrung);
    Zeile(lay, "Bezeichnung für &Einnahmekonten", einnahmeEdit_, waehrung);
    ausgabeEdit_ = Textfeld("AusgabeEdit", kTextLaenge, waehrung);
    Zeile(lay, "Bezeichnung für &Ausgabekonten", ausgabeEdit_, waehrung);
    lay->addStretch();
  }

  // "Buchen"
  auto* buchen = new QWidget(seiten_);
  {
    auto* lay = new QVBoxLayout(buchen);
    vorzeichenChBox_ = Haken("&Ausgaben als positive Werte buchen", "VorzeichenChBox", buchen);
    loeschenChBox_ = Haken("&Buchungen löschen zulässig", "LoeschenChBox", buchen);
    lay->addWidget(vorzeichenChBox_);
    lay->addWidget(loeschenChBox_);

    auto* belege = new QGroupBox(QStringLiteral("Belegnummern"), buchen);
    auto* belegLay = new QVBoxLayout(belege);
    belegAutoChBox_ = Haken("A&utomatisch Belegnummer berechnen", "BelegAutoChBox", belege);
    belegLay->addWidget(belegAutoChBox_);
    praefixEinEdit_ = Textfeld("PraefixEinEdit", kTextLaenge, belege);
    praefixAusEdit_ = Textfeld("PraefixAusEdit", kTextLaenge, belege);
    auto* praefixe = new QFormLayout;
    // The two prefixes sit in a form layout, label on the left and field on the right, unlike the
    // stacked rows of the other pages.
    praefixe->addRow(Beschriftung("&Präfix für Ausgangsrechnungen (Einnahmen)", praefixEinEdit_, belege), praefixEinEdit_);
    praefixe->addRow(Beschriftung("P&räfix für Eingangsrechnungen (Ausgabe)", praefixAusEdit_, belege), praefixAusEdit_);
    belegLay->addLayout(praefixe);
    zusammenChBox_ = Haken("Einnahmen und Ausgaben &zusammen numerieren", "ZusammenChBox", belege);
    belegLay->addWidget(zusammenChBox_);
    lay->addWidget(belege);

    rgmFaelligChBox_ = Haken("&Fälligkeitsdatum = Buchungsdatum", "RgmFaelligChBox", buchen);
    wochenendeChBox_ = Haken("bei &Wochenende buchen am nächsten Arbeitstag", "WochenendeChBox", buchen);
    lay->addWidget(HakenGruppe("Regelmäßige Buchungen", {rgmFaelligChBox_, wochenendeChBox_}, buchen));
    terminFaelligChBox_ = Haken("F&älligkeitsdatum = Buchungsdatum", "TerminFaelligChBox", buchen);
    lay->addWidget(HakenGruppe("Terminbuchungen", {terminFaelligChBox_}, buchen));
    lay->addStretch();
  }

  // "Dateischutz"
  dateischutzSeite_ = new QWidget(seiten_);
  {
    auto* lay = new QVBoxLayout(dateischutzSeite_);
    ohneRBtn_ = Knopf("&Ohne Kennwort", "OhneRBtn", dateischutzSeite_);
    oeffnenRBtn_ = Knopf("Kennwort für das Öffnen der &Datei", "OeffnenRBtn", dateischutzSeite_);
    schreibschutzRBtn_ = Knopf("&Schreibschutzkennwort", "SchreibschutzRBtn", dateischutzSeite_);
    // An exclusive group, so checking one protection choice unchecks the other two.
    auto* schutz = new QButtonGroup(this);
    for (QRadioButton* r : {ohneRBtn_, oeffnenRBtn_, schreibschutzRBtn_}) {
      schutz->addButton(r);
      lay->addWidget(r);
      // A change of choice sends toggled for both the old and the new button, so
      // KennwortFelderSchalten runs twice, with the same result each time.
      connect(r, &QRadioButton::toggled, this, &TvoreinstellungDlg::KennwortFelderSchalten);
    }
    lay->addSpacing(12);
    kennwortEdit_ = KennwortFeld("KennwortEdit", dateischutzSeite_);
    wiederholungEdit_ = KennwortFeld("WiederholungEdit", dateischutzSeite_);
    // Twelve W widths, shared by both password fields.
    const int breite = fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12;
    kennwortEdit_->setMaximumWidth(breite);
    wiederholungEdit_->setMaximumWidth(breite);
    kennwortLabel_ = Zeile(lay, "&Kennwort", kennwortEdit_, dateischutzSeite_);
    wiederholungLabel_ = Zeile(lay, "Kennwort&wiederholung", wiederholungEdit_, dateischutzSeite_);
    lay->addStretch();
  }

  seiten_->addTab(allgemein, QStringLiteral("Allgemein"));
  seiten_->addTab(waehrung, QStringLiteral("Währung"));
  seiten_->addTab(buchen, QStringLiteral("Buchen"));
  seiten_->addTab(dateischutzSeite_, QStringLiteral("Dateischutz"));

  QHBoxLayout* knoepfe = OkAbbrechenZeile(this, &TvoreinstellungDlg::OkBtnClick);

  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(seiten_);
  haupt->addLayout(knoepfe);
  // SetFixedSize gives the dialog its layout's size hint and keeps it from being resized; the
  // minimum width of 70 x widths below sets the pages' width.
  haupt->setSizeConstraint(QLayout::SetFixedSize);
  seiten_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 70);
}

// Every control is overwritten, so nothing from an earlier run of the reused dialog remains.
void TvoreinstellungDlg::Laden(const Voreinstellungen& v) {
  const stammdatentyp& d = v.daten;
  bezeichnungEdit_->setText(Q(d.bezeichnung));
  abkEdit_->setText(Q(d.abk));
  kopfEdit_[0]->setText(Q(d.kopfText1));
  kopfEdit_[1]->setText(Q(d.kopfText2));
  kopfEdit_[2]->setText(Q(d.kopfText3));
  waehrungCombo_->setEditText(Q(d.waehrung));
  // Only the choice whose text is the book's value; a book with 1 shows neither.
  dezimalGruppe_->setExclusive(false);
  dezimal2RBtn_->setChecked(d.dezimalstellen == 2);
  dezimal0RBtn_->setChecked(d.dezimalstellen == 0);
  dezimalGruppe_->setExclusive(true);
  einnahmeEdit_->setText(Q(d.bezeichnungEinnahme));
  ausgabeEdit_->setText(Q(d.bezeichnungAusgabe));

  vorzeichenChBox_->setChecked(v.AusgabenPositiv());
  loeschenChBox_->setChecked(d.loeschenErlaubt);
  belegAutoChBox_->setChecked(d.belegnrAuto);
  praefixEinEdit_->setText(Q(d.praefixEinnahme));
  praefixAusEdit_->setText(Q(d.praefixAusgabe));
  zusammenChBox_->setChecked(d.belegnrGemeinsam);
  rgmFaelligChBox_->setChecked(d.rgmFaelligGleichBuchung);
  wochenendeChBox_->setChecked(d.wochenendeVerschieben);
  terminFaelligChBox_->setChecked(d.terminFaelligGleichBuchung);

  // For a value outside the three cases the protection buttons keep their previous state.
  switch (v.schutz) {
    case KennwortSchutz::Ohne: ohneRBtn_->setChecked(true); break;
    case KennwortSchutz::Oeffnen: oeffnenRBtn_->setChecked(true); break;
    case KennwortSchutz::Schreibschutz: schreibschutzRBtn_->setChecked(true); break;
  }
  kennwortEdit_->setText(Q(v.kennwort));
  wiederholungEdit_->setText(Q(v.wiederholung));
  // Called directly because no toggled signal fires when the loaded choice is already the checked
  // one, and the password fields would keep the state of the last run.
  KennwortFelderSchalten();
}

// Writes every control into v, including both password texts when Ohne is chosen; nothing is
// checked here, because OkBtnClick runs Pruefen afterwards.
void TvoreinstellungDlg::Uebernehmen(Voreinstellungen& v) const {
  stammdatentyp& d = v.daten;
  d.bezeichnung = S(bezeichnungEdit_->text());
  v.AbkSetzen(S(abkEdit_->text()));
  d.kopfText1 = S(kopfEdit_[0]->text());
  d.kopfText2 = S(kopfEdit_[1]->text());
  d.kopfText3 = S(kopfEdit_[2]->text());
  d.waehrung = S(waehrungCombo_->currentText());
  // Only when a choice is checked: with neither (a book with 1 decimal place left unchanged) the
  // copy keeps its value.
  if (dezimalGruppe_->checkedId() >= 0) v.DezimalstellenSetzen(dezimalGruppe_->checkedId());
  d.bezeichnungEinnahme = S(einnahmeEdit_->text());
  d.bezeichnungAusgabe = S(ausgabeEdit_->text());

  v.AusgabenPositivSetzen(vorzeichenChBox_->isChecked());
  d.loeschenErlaubt = loeschenChBox_->isChecked();
  d.belegnrAuto = belegAutoChBox_->isChecked();
  d.praefixEinnahme = S(praefixEinEdit_->text());
  d.praefixAusgabe = S(praefixAusEdit_->text());
  d.belegnrGemeinsam = zusammenChBox_->isChecked();
  d.rgmFaelligGleichBuchung = rgmFaelligChBox_->isChecked();
  d.wochenendeVerschieben = wochenendeChBox_->isChecked();
  d.terminFaelligGleichBuchung = terminFaelligChBox_->isChecked();

  // With none of the three checked the result is Ohne.
  v.schutz = oeffnenRBtn_->isChecked()         ? KennwortSchutz::Oeffnen
             : schreibschutzRBtn_->isChecked() ? KennwortSchutz::Schreibschutz
                                               : KennwortSchutz::Ohne;
  v.kennwort = S(kennwortEdit_->text());
  v.wiederholung = S(wiederholungEdit_->text());
}

bool TvoreinstellungDlg::Bearbeiten(Voreinstellungen& v) {
  Laden(v);
  arbeit_ = &v;
  // adjustSize first, so that rect() has the final size before centring. Example: an available
  // area of 800 by 600 has its centre at (399, 299), and a 500 by 400 dialog has its centre at
  // (249, 199), so the dialog moves to (150, 100).
  adjustSize();
  if (QScreen* bildschirm = screen()) move(bildschirm->availableGeometry().center() - rect().center());
  const bool ok = exec() == QDialog::Accepted;
  // Cleared after exec, so an OK outside a Bearbeiten run does nothing.
  arbeit_ = nullptr;
  return ok;
}

void TvoreinstellungDlg::OkBtnClick() {
  if (!arbeit_) return;
  // The controls are copied before the check, so a failed check leaves the working copy changed;
  // VoreinstellungenBearbeiten drops that copy when the dialog is then cancelled.
  Uebernehmen(*arbeit_);
  if (const auto fehler = arbeit_->Pruefen()) {
    Melden(MeldungsArt::Fehler, Q(fehler->text), kKnopfOk, this);
    QWidget* feld = FokusFeld(fehler->fokus);
    // The page that contains the faulty field is brought to the front first, so the focus lands on
    // a visible control.
    for (int i = 0; i < seiten_->count(); ++i)
      if (seiten_->widget(i)->isAncestorOf(feld)) seiten_->setCurrentIndex(i);
    feld->setFocus();
    return;
  }
  accept();
}

void TvoreinstellungDlg::KennwortFelderSchalten() {
  // The two password fields and their labels are enabled for either protection choice and disabled
  // for Ohne.
  const bool aktiv = !ohneRBtn_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{kennwortEdit_, wiederholungEdit_, kennwortLabel_, wiederholungLabel_})
    w->setEnabled(aktiv);
}

QWidget* TvoreinstellungDlg::FokusFeld(VoreinstellungFokus fokus) const {
  switch (fokus) {
    case VoreinstellungFokus::Bezeichnung: return bezeichnungEdit_;
    case VoreinstellungFokus::Abk: return abkEdit_;
    case VoreinstellungFokus::KopfText1: return kopfEdit_[0];
    case VoreinstellungFokus::KopfText2: return kopfEdit_[1];
    case VoreinstellungFokus::KopfText3: return kopfEdit_[2];
    case VoreinstellungFokus::Waehrung: return waehrungCombo_;
    case VoreinstellungFokus::BezeichnungEinnahme: return einnahmeEdit_;
    case VoreinstellungFokus::BezeichnungAusgabe: return ausgabeEdit_;
    case VoreinstellungFokus::PraefixEinnahme: return praefixEinEdit_;
    case VoreinstellungFokus::PraefixAusgabe: return praefixAusEdit_;
    case VoreinstellungFokus::Kennwort: return kennwortEdit_;
    case VoreinstellungFokus::Wiederholung: return wiederholungEdit_;
  }
  // Reached only for a value outside the listed cases; the password field then takes the focus.
  return kennwortEdit_;
}

bool VoreinstellungenBearbeiten(Buch& buch, VeralteteAnsichten& veraltet, QWidget* parent) {
  // The QPointer becomes null if the dialog is destroyed with its parent, and a new one is then
  // built; parent is used only when the dialog is created.
  static QPointer<TvoreinstellungDlg> dialog;
  if (!dialog) dialog = new TvoreinstellungDlg(parent);
  // A working copy: the book is changed only by VoreinstellungenUebernehmen, and only after OK.
  Voreinstellungen v(buch.stammdaten);
  if (!dialog->Bearbeiten(v)) return false;
  const VoreinstellungenErgebnis e = VoreinstellungenUebernehmen(buch, v, veraltet);
  if (e.fehler) {  // the dialog ran the same checks; nothing was changed
    Melden(MeldungsArt::Fehler, Q(e.fehler->text), kKnopfOk, parent);
    return false;
  }
  // A warning, if there is one, is shown, and the run still counts as OK.
  if (const auto warnung = NichtUmgekehrtMeldung(e.nichtUmgekehrt)) Melden(*warnung, parent);
  return true;
}

}  // namespace tessavo::ui
