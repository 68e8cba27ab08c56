/*
 * Builds and runs the export dialog. Aufbauen lays out the separator field, the header-line box
 * and three range options, fills the account, category and period trees, and wires the options to
 * UmfangZeigen, which enables only the inputs of the chosen range. OkBtnClick proposes a file
 * beside the book file and lets DateiWaehlen or the test hook pick the path. It then reads the
 * widgets through Optionen into core's ExportOptionen and passes them to Exportieren with the
 * period list built in the constructor, reports the result and closes. The last chosen period text
 * lives in a function-local static for the program run.
 */
#include "ui/bookings/f_export.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/baeume.h"
#include "ui/shell/auswahlbaum.h"
#include "ui/shell/dateidialoge.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The period chosen last, re-selected by its text for the rest of the program run.
QString& LetzterZeitraum() {
  // A function-local static is created on the first call and shared by every dialog until the
  // program ends, so a second export re-selects the same period.
  static QString text;
  return text;
}

// Reads the id the tree stored under Qt::UserRole on the current item; with nothing current the
// caller's fallback is used, e.g. kAlleKonten for the account tree.
std::int32_t KnotenId(const QTreeWidget* baum, std::int32_t sonst) {
  const QTreeWidgetItem* item = baum->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : sonst;
}

QTreeWidget* Baumfeld(const QString& name, QWidget* parent) {
  auto* baum = new QTreeWidget(parent);
  baum->setObjectName(name);
  baum->setHeaderHidden(true);
  baum->setMinimumSize(180, 220);
  return baum;
}

}  // namespace

// Starts at 0, so an empty book yields 0 and a book whose numbers are all negative also yields 0.
std::int32_t HoechsteBuchungsnummer(const Buch& buch) {
  std::int32_t hoechste = 0;
  for (int i = 0; i < buch.buchungen.Count(); ++i) hoechste = std::max(hoechste, buch.buchungen[i].nummer());
  return hoechste;
}

TExportDlg::TExportDlg(const Buch& buch, const QString& buchDatei, bool quartale, QWidget* parent)
    : QDialog(parent), buch_(buch), buchDatei_(buchDatei) {
  setObjectName("TExportDlg");
  setWindowTitle("Buchungsdaten exportieren");
  // The periods must exist before Aufbauen, because the period tree and the lookup of the last
  // period are built from them, and Optionen later maps tree ids back into this list.
  perioden_ = PeriodenAufbauen(buch_, buch_.uhr.Heute(), quartale);
  Aufbauen();
}

void TExportDlg::Aufbauen() {
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(new QLabel("Die Buchungsdaten können in eine ASCII-Textdatei exportiert werden.\n"
                              "Dabei werden alle Daten der Buchungen durch ein Zeichen Ihrer Wahl getrennt.",
                              this));

  auto* trennZeile = new QHBoxLayout;
  trennEdit_ = new QLineEdit(";", this);
  trennEdit_->setObjectName("TrennEdit");
  trennEdit_->setMaximumWidth(80);
  auto* trennLabel = new QLabel("&Trennzeichen der Datenfelder", this);
  trennLabel->setBuddy(trennEdit_);
  trennZeile->addWidget(trennLabel);
  trennZeile->addWidget(trennEdit_);
  trennZeile->addStretch();
  haupt->addLayout(trennZeile);
  feldnameChBox_ = new QCheckBox("&Datenfeldname in Datei aufnehmen", this);
  feldnameChBox_->setObjectName("FeldnameChBox");
  feldnameChBox_->setChecked(true);
  haupt->addWidget(feldnameChBox_);

  auto* umfang = new QGroupBox("Exportumfang", this);
  auto* umfangLayout = new QVBoxLayout(umfang);
  alleRbtn_ = new QRadioButton("&Alle Buchungen", umfang);
  alleRbtn_->setObjectName("AlleRbtn");
  alleRbtn_->setChecked(true);
  umfangLayout->addWidget(alleRbtn_);
  auto* nummernZeile = new QHBoxLayout;
  datsatzRBtn_ = new QRadioButton("&Datensatznummer von", umfang);
  datsatzRBtn_->setObjectName("datsatzRBtn");
  vonEdit_ = new QLineEdit(umfang);
  vonEdit_->setObjectName("VonEdit");
  bisEdit_ = new QLineEdit(umfang);
  bisEdit_->setObjectName("BisEdit");
  // The validator accepts only 0 to the int32 maximum, so toInt in Optionen never sees letters or
  // a minus sign; the event filter lets a click on the still disabled field choose its option.
  for (QLineEdit* feld : {vonEdit_, bisEdit_}) {
    feld->setValidator(new QIntValidator(0, 2147483647, feld));
    feld->setMaximumWidth(90);
    feld->installEventFilter(this);
  }
  auto* bisLabel = new QLabel("&bis", umfang);
  bisLabel->setBuddy(bisEdit_);
  nummernZeile->addWidget(datsatzRBtn_);
  nummernZeile->addWidget(vonEdit_);
  nummernZeile->addWidget(bisLabel);
  nummernZeile->addWidget(bisEdit_);
  nummernZeile->addStretch();
  umfangLayout->addLayout(nummernZeile);
  extRBtn_ = new QRadioButton("&Erweitert (Auswahl nach Konten, Rubriken und Zeitraum)", umfang);
  extRBtn_->setObjectName("extRBtn");
  umfangLayout->addWidget(extRBtn_);

  extPanel_ = new QWidget(umfang);
  extPanel_->setObjectName("extPanel");
  auto* panelLayout = new QHBoxLayout(extPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  auto spalte = [&](const char* titel, QTreeWidget* baum) {
    auto* s = new QVBoxLayout;
    auto* l = new QLabel(titel, extPanel_);
    l->setBuddy(baum);
    s->addWidget(l);
    s->addWidget(baum);
    panelLayout->addLayout(s);
  };
  kontoTreeView_ = Baumfeld("KontoTreeView", extPanel_);
  rubrikTreeView_ = Baumfeld("RubrikTreeView", extPanel_);
  monatTreeView_ = Baumfeld("MonatTreeView", extPanel_);
  spalte("Kont&en", kontoTreeView_);
  spalte("Rubrike&n", rubrikTreeView_);
  spalte("&Zeitraum", monatTreeView_);
  umfangLayout->addWidget(extPanel_);
  haupt->addWidget(umfang);

  BaumFuellen(kontoTreeView_, KontenBaum(buch_), BaumOffen::Wurzeln, {0, true});
  BaumFuellen(rubrikTreeView_, RubrikenBaum(buch_), BaumOffen::Wurzeln, {0});
  // The last period is found by its text; a negative index, i.e. no match, is clamped to 0, the
  // first period.
  BaumFuellen(monatTreeView_, ZeitraumBaum(perioden_), BaumOffen::ErsterZweig,
              {std::max(0, PeriodenIndex(perioden_, LetzterZeitraum().toStdString())), false, true});

  auto* knoepfe = new QDialogButtonBox(this);
  okBtn_ = knoepfe->addButton("&Exportieren", QDialogButtonBox::AcceptRole);
  okBtn_->setObjectName("OkBtn");
  okBtn_->setDefault(true);
  QPushButton* cancelBtn = knoepfe->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  cancelBtn->setObjectName("CancelBtn");
  haupt->addWidget(knoepfe);
  connect(okBtn_, &QPushButton::clicked, this, &TExportDlg::OkBtnClick);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // toggled fires for the option turned off as well as the one turned on; only the latter updates
  // the inputs and moves focus into its range.
  for (QRadioButton* r : {alleRbtn_, datsatzRBtn_, extRBtn_})
    connect(r, &QRadioButton::toggled, this, [this, r](bool an) {
      if (!an) return;
      UmfangZeigen();
      if (r == datsatzRBtn_) vonEdit_->setFocus();
      if (r == extRBtn_) kontoTreeView_->setFocus();
    });
  // alleRbtn_ was checked before the connections existed, so this call is what disables the number
  // fields and the tree panel at the start.
  UmfangZeigen();
}

bool TExportDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Entering a number field chooses the number range, as clicking its option does; the fields
  // are disabled until then, so a click on them lands here.
  if ((objekt == vonEdit_ || objekt == bisEdit_) && ereignis->type() == QEvent::MouseButtonPress &&
      !datsatzRBtn_->isChecked()) {
    // setChecked fires toggled, which enables the fields and focuses vonEdit_; focusing the
    // clicked field afterwards lets a click on "bis" land in bisEdit_.
    datsatzRBtn_->setChecked(true);
    static_cast<QWidget*>(objekt)->setFocus();
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TExportDlg::UmfangZeigen() {
  vonEdit_->setEnabled(datsatzRBtn_->isChecked());
  bisEdit_->setEnabled(datsatzRBtn_->isChecked());
  extPanel_->setEnabled(extRBtn_->isChecked());
}

void TExportDlg::NummernVorgeben(std::int32_t von, std::int32_t bis) {
  vonEdit_->setText(QString::number(von));
  bisEdit_->setText(QString::number(bis));
}

ExportOptionen TExportDlg::Optionen() const {
  ExportOptionen o;
  o.trenn = trennEdit_->text().toStdString();
  o.feldnamen = feldnameChBox_->isChecked();
  if (datsatzRBtn_->isChecked()) {
    // An empty field sets no limit on its side.
    o.umfang = ExportUmfang::Nummern;
    // toInt of an empty field gives 0, which is the value core receives for a side without a
    // limit.
    o.vonNummer = vonEdit_->text().toInt();
    o.bisNummer = bisEdit_->text().toInt();
  } else if (extRBtn_->isChecked()) {
    o.umfang = ExportUmfang::Erweitert;
    o.konto = KnotenId(kontoTreeView_, kAlleKonten);
    o.rubrik = KnotenId(rubrikTreeView_, kAlleRubriken);
    const std::int32_t periode = KnotenId(monatTreeView_, 0);
    // Tree ids index perioden_; an id outside the list leaves zeitraum at its default, so an
    // invalid node never reads past the vector.
    if (periode >= 0 && std::size_t(periode) < perioden_.size()) o.zeitraum = perioden_[std::size_t(periode)].periodeText;
  }
  return o;
}

QString TExportDlg::DateiWaehlen(const QString& vorschlag) {
  // With a test hook set, no file dialog is shown at all.
  if (dateiwahl_) return dateiwahl_(vorschlag);
  QFileDialog dlg(this, "Buchungsdaten exportieren", vorschlag,
                  "Textdatei (*.csv);;Textdatei (*.txt);;Alle Dateien (*)");
  dlg.setAcceptMode(QFileDialog::AcceptSave);  // asks before overwriting
  dlg.setDefaultSuffix("csv");
  // Cancelling or an empty selection returns an empty string, which OkBtnClick treats as
  // cancelling the export.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

void TExportDlg::OkBtnClick() {
  // For a book file ".../Kasse.tbk" completeBaseName gives "Kasse", so "Kasse.csv" is proposed in
  // the book's folder; without a book file "Export.csv" in StartOrdner().
  const QString name =
      buchDatei_.isEmpty() ? QString("Export.csv") : QFileInfo(buchDatei_).completeBaseName() + ".csv";
  const QString ordner = buchDatei_.isEmpty() ? StartOrdner() : QFileInfo(buchDatei_).absolutePath();
  const QString pfad = DateiWaehlen(QDir(ordner).filePath(name));
  if (pfad.isEmpty()) {
    // Cancelling the file choice closes the whole dialog, not only the file dialog.
    reject();
    return;
  }
  const ExportOptionen o = Optionen();
  // Only the extended range remembers its period, and it is stored before writing, so it is kept
  // even when the export fails.
  if (o.umfang == ExportUmfang::Erweitert) LetzterZeitraum() = Q(o.zeitraum);
  const ExportErgebnis e = Exportieren(buch_, pfad.toStdString(), o, perioden_);
  Meldung m = ExportMeldung(e);
  // Only a complete file counts: the count is told with the success, the reason with the failure.
  if (e.datei)
    m.text += "\r" + std::to_string(e.anzahl) + (e.anzahl == 1 ? " Buchung" : " Buchungen") + " exportiert.";
  else if (!e.datei.meldung.empty())
    m.text += "\r" + e.datei.meldung;
  Melden(m, this);
  accept();
}

}  // namespace tessavo::ui
