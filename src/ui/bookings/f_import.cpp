/*
 * Imports bookings from a delimited text file in two dialogs. TImportDlg reads the column names of
 * the chosen file and lets the user assign each one to a booking field. It then runs ImportStarten
 * with the options taken from the form, and sends each unclear proposal through the booking editor
 * before keeping the proposals in vorschlaege_. TImportListeDlg takes those proposals by move and
 * shows them sorted through reihe_, which maps each displayed row to an index in liste_. From
 * there the user edits, deletes, prints or executes them, and the column widths and sort order are
 * saved in the "ImportListe" section when the dialog ends. ImportAusfuehrenDialog runs the two
 * dialogs in that order.
 */
#include "ui/bookings/f_import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>

#include "core/bookings/buchungseditor.h"
#include "core/model/konten.h"
#include "core/persistence/atomar.h"
#include "core/persistence/inidatei.h"
#include "ui/bookings/f_buchungdaten.h"
#include "printing/planlistendruck.h"
#include "ui/bookings/planfenster.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/dateidialoge.h"
#include "ui/shell/farben.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Settings-file section for the list's column widths and sort order; EinstellungenLesen reads it
// and EinstellungenSchreiben writes it back.
constexpr const char* kAbschnitt = "ImportListe";

// Field captions in the dialog's order of ImportFeld.
constexpr std::array<const char*, kImportFelder> kFeldTitel = {
    "Datum", "Betrag", "Nettobetrag", "MWSt-Satz", "Buchungstext", "Bemerkung", "Belegnummer",
    "Konto 1", "Konto 2/ Rubrik", "Kostenstelle"};
// Object-name stems in the same order as kFeldTitel: each field's button is named stem + "Btn" and
// its label stem + "Label", e.g. "DatumBtn" and "DatumLabel".
constexpr std::array<const char*, kImportFelder> kFeldObjekt = {
    "Datum", "Betrag", "Netto", "steuersatz", "Text", "Bemerkg", "Beleg", "Konto1", "Konto2", "KStelle"};

}  // namespace

// --- TImportDlg

TImportDlg::TImportDlg(Buch& buch, Einstellungen& einstellungen, QWidget* parent)
    : QDialog(parent), buch_(buch), einst_(einstellungen) {
  setObjectName("TImportDlg");
  setWindowTitle("Buchungsdaten importieren");
  auto* haupt = new QVBoxLayout(this);

  auto* dateiZeile = new QGridLayout;
  dateiEdit_ = new QLineEdit(this);
  dateiEdit_->setObjectName("DateiNameEdit");
  auto* dateiLabel = new QLabel("&Dateiname", this);
  dateiLabel->setBuddy(dateiEdit_);
  auto* waehlen = new QToolButton(this);
  waehlen->setText("...");
  waehlen->setToolTip("Datei zur Übernahme wählen");
  // The separator passes through ImportTrennzeichen both when the file's column names are listed
  // and again in Optionen when the import starts.
  trennEdit_ = new QLineEdit(";", this);
  trennEdit_->setObjectName("TrennEdit");
  trennEdit_->setMaximumWidth(40);
  auto* trennLabel = new QLabel("&Trennzeichen", this);
  trennLabel->setBuddy(trennEdit_);
  dateiZeile->addWidget(dateiLabel, 0, 0);
  dateiZeile->addWidget(dateiEdit_, 0, 1);
  dateiZeile->addWidget(waehlen, 0, 2);
  dateiZeile->addWidget(trennLabel, 1, 0);
  dateiZeile->addWidget(trennEdit_, 1, 1, Qt::AlignLeft);
  haupt->addLayout(dateiZeile);

  auto* mitte = new QHBoxLayout;
  auto* spaltenBox = new QGroupBox("Spalten der Datei", this);
  auto* spaltenLayout = new QVBoxLayout(spaltenBox);
  listBox_ = new QListWidget(spaltenBox);
  listBox_->setObjectName("ListBox1");
  spaltenLayout->addWidget(listBox_);
  mitte->addWidget(spaltenBox, 1);

  auto* felderBox = new QGroupBox("Datenfelder", this);
  auto* felder = new QGridLayout(felderBox);
  const bool mwst = buch_.stammdaten.mwstAktiv;
  // Counts only the rows actually laid out, so the hidden VAT fields leave no gap in the grid.
  int zeile = 0;
  for (int f = 0; f < kImportFelder; ++f) {
    auto* knopf = new QPushButton("<<", felderBox);
    knopf->setObjectName(QString(kFeldObjekt[std::size_t(f)]) + "Btn");
    knopf->setFixedWidth(36);
    auto* label = new QLabel(felderBox);
    label->setObjectName(QString(kFeldObjekt[std::size_t(f)]) + "Label");
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(160);
    // Stored before the VAT check, so every index of knoepfe_ and labels_ holds a widget;
    // DateiNameGeaendert, FeldBtnClick and Optionen index all kImportFelder entries.
    knoepfe_[std::size_t(f)] = knopf;
    labels_[std::size_t(f)] = label;
    connect(knopf, &QPushButton::clicked, this, [this, f] { FeldBtnClick(f); });
    const bool steuer = f == kImNetto || f == kImSteuersatz;
    // A hidden label can never be filled, so Optionen hands an empty assignment for net amount and
    // rate to the import.
    if (steuer && !mwst) {  // the panel with net amount and rate shows only with VAT
      knopf->hide();
      label->hide();
      continue;
    }
    felder->addWidget(new QLabel(kFeldTitel[std::size_t(f)], felderBox), zeile, 0);
    felder->addWidget(knopf, zeile, 1);
    felder->addWidget(label, zeile, 2);
    ++zeile;
  }
  felder->setColumnStretch(2, 1);  // the assigned names take the width, not the captions
  mitte->addWidget(felderBox, 2);
  haupt->addLayout(mitte, 1);

  auto* vorgabe = new QGroupBox("Vorgabe für Konto &1", this);
  auto* vorgabeLayout = new QVBoxLayout(vorgabe);
  konto1Default_ = new QComboBox(vorgabe);
  konto1Default_->setObjectName("Konto1Default");
  // Only money and asset accounts are offered, and konten_ is filled in step with the combo's
  // rows, so combo index k stands for konten_[k].
  for (const auto& k : buch_.konten)
    if (k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto) {
      konten_.push_back(k.daten.id);
      konto1Default_->addItem(Q(KontoPfad(buch_, k.daten.id)));
    }
  if (!konten_.empty()) konto1Default_->setCurrentIndex(0);
  vorgabeLayout->addWidget(konto1Default_);
  auto* hinweis = new QLabel("(für Homebanking interessant, wenn kein Konto in der Importdatei gefunden wird)", vorgabe);
  hinweis->setWordWrap(true);
  vorgabeLayout->addWidget(hinweis);
  haupt->addWidget(vorgabe);

  auto* optionen = new QHBoxLayout;
  auto* optionBox = new QGroupBox("Nichteindeutige Buchungen", this);
  optionBox->setObjectName("OptionRBtn");
  auto* optionLayout = new QHBoxLayout(optionBox);
  bearbeitenRBtn_ = new QRadioButton("&bearbeiten", optionBox);
  ignorierenRBtn_ = new QRadioButton("&ignorieren", optionBox);
  // Preset to editing, so Optionen passes unklareIgnorieren as false unless the user switches.
  bearbeitenRBtn_->setChecked(true);
  optionLayout->addWidget(bearbeitenRBtn_);
  optionLayout->addWidget(ignorierenRBtn_);
  optionen->addWidget(optionBox);
  negativChBox_ = new QCheckBox("neg. Werte sind Ausgaben", this);
  negativChBox_->setObjectName("negativChBox");
  negativChBox_->setChecked(true);
  optionen->addWidget(negativChBox_);
  haupt->addLayout(optionen);

  auto* leiste = new QDialogButtonBox(this);
  okBtn_ = leiste->addButton("Start", QDialogButtonBox::AcceptRole);
  okBtn_->setObjectName("OkBtn");
  // Stays disabled until DateiNameGeaendert has opened a file.
  okBtn_->setEnabled(false);
  QPushButton* abbrechen = leiste->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  abbrechen->setObjectName("CancelBtn");
  haupt->addWidget(leiste);

  connect(waehlen, &QToolButton::clicked, this, &TImportDlg::DateiWaehlen);
  // textChanged also fires for the setText in DateiWaehlen, so a file picked through the dialog is
  // read the same way as a typed one.
  connect(dateiEdit_, &QLineEdit::textChanged, this, &TImportDlg::DateiNameGeaendert);
  connect(okBtn_, &QPushButton::clicked, this, &TImportDlg::OkBtnClick);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TImportDlg::DateiWaehlen() {
  const QString pfad = QFileDialog::getOpenFileName(
      this, "Datei zur Übernahme wählen", StartOrdner(),
      "Textdateien (*.csv);;Textdateien (*.txt);;Alle Dateien (*.*)");
  if (!pfad.isEmpty()) dateiEdit_->setText(pfad);
}

// Every assignment is cleared first, because the column names belonged to the previous file. The
// columns are then read with the separator as it stands at this moment.
void TImportDlg::DateiNameGeaendert() {
  listBox_->clear();
  for (int f = 0; f < kImportFelder; ++f) {
    labels_[std::size_t(f)]->clear();
    knoepfe_[std::size_t(f)]->setText("<<");
  }
  bool gelesen = false;
  const std::string pfad = dateiEdit_->text().toStdString();
  // The isFile test keeps directories and missing paths away from Oeffnen.
  if (!pfad.empty() && QFileInfo(dateiEdit_->text()).isFile()) {
    GeleseneDatei datei;
    if (datei.Oeffnen(pfad)) {
      // Set as soon as the file opens, so Start is enabled even when no column names were found.
      gelesen = true;
      for (const std::string& name :
           ImportSpalten(datei.Inhalt(), ImportTrennzeichen(trennEdit_->text().toStdString())))
        listBox_->addItem(Q(name));
    }
  }
  if (listBox_->count() > 0) listBox_->setCurrentRow(0);
  okBtn_->setEnabled(gelesen);
}

// Toggles one field. A filled label gives its name back to the end of the list; an empty label
// takes the list's current row.
void TImportDlg::FeldBtnClick(int feld) {
  QLabel* label = labels_[std::size_t(feld)];
  QPushButton* knopf = knoepfe_[std::size_t(feld)];
  if (!label->text().isEmpty()) {  // ">>": the name goes back to the end of the list
    listBox_->addItem(label->text());
    listBox_->setCurrentRow(listBox_->count() - 1);
    label->clear();
    knopf->setText("<<");
    return;
  }
  const int zeile = listBox_->currentRow();
  if (zeile < 0) return;
  label->setText(listBox_->takeItem(zeile)->text());
  knopf->setText(">>");
  // Keeps a row selected at the same place. Example: list A,B,C with row 2 taken leaves A,B, and
  // min(2,1) selects B; with row 1 taken it leaves A,C, and min(1,1) selects C.
  if (listBox_->count() > 0) listBox_->setCurrentRow(std::min(zeile, listBox_->count() - 1));
}

ImportOptionen TImportDlg::Optionen() const {
  ImportOptionen o;
  o.trenn = ImportTrennzeichen(trennEdit_->text().toStdString());
  for (int f = 0; f < kImportFelder; ++f) o.zuordnung[std::size_t(f)] = labels_[std::size_t(f)]->text().toStdString();
  const int k = konto1Default_->currentIndex();
  // With an empty combo currentIndex is -1, so the default account becomes 0.
  o.vorgabeKonto1 = k >= 0 && k < int(konten_.size()) ? konten_[std::size_t(k)] : 0;
  o.negativAusgaben = negativChBox_->isChecked();
  // Zero bookings follow the program settings, not this form.
  o.nullbuchung = einst_.nullbuchung;
  o.unklareIgnorieren = ignorierenRBtn_->isChecked();
  return o;
}

// Starts the import. The dialog is accepted only when at least one proposal remains after the
// unclear ones have been handled.
void TImportDlg::OkBtnClick() {
  const ImportOptionen o = Optionen();
  std::optional<ImportErgebnis> e =
      ImportStarten(buch_, dateiEdit_->text().toStdString(), o, MeldungsFrageFuer(this));
  if (!e) {
    // A declined question keeps the dialog open; a missing file was reported and ends it.
    if (!QFileInfo(dateiEdit_->text()).isFile()) reject();
    return;
  }
  // Unresolved proposals, with "&bearbeiten", one by one in the editor with the causes in red.
  bool alleIgnorieren = false;
  // The loop stops early once "Alle Ignorieren" was chosen; the remaining unclear proposals are
  // then added to nothing.
  for (int i = 0; i < e->unklar.Count() && !alleIgnorieren; ++i) {
    const buchungstyp satz = e->unklar.Lesen(i);
    // Bitmask of causes, parallel to the unclear entries, tested against kUnklarKonto1,
    // kUnklarKonto2 and kUnklarBetrag below.
    const int ursachen = e->ursachen[std::size_t(i)];
    TBuchungDatenDlg editor(buch_, einst_, this);
    editor.Oeffnen(satz, kModusImport, false, true);
    // Starts unticked because on Cancel its tick is read as "Alle Ignorieren".
    editor.RepeatCBox()->setChecked(false);
    editor.TextbeibehaltenCBox()->hide();  // no booking follows to keep the text for
    const std::pair<const char*, int> rot[] = {
        {"KontoLabel", kUnklarKonto1}, {"RubrikLabel", kUnklarKonto2}, {"BruttoBetragLabel", kUnklarBetrag}};
    for (const auto& [name, ursache] : rot)
      if (auto* label = editor.findChild<QLabel*>(QLatin1String(name)); label && (ursachen & ursache))
        label->setStyleSheet("color: red;");
    const bool gespeichert = editor.exec() == QDialog::Accepted;
    if (gespeichert) {
      const std::vector<buchungstyp> saetze = editor.Modell().Ergebnis();
      // An accepted editor with no result adds nothing for this proposal.
      if (saetze.empty()) continue;
      buchungstyp neu = saetze.front();
      neu.nummer = satz.nummer;  // the proposal keeps its key
      int pos = 0;
      while (pos < e->vorschlaege.Count() && e->vorschlaege[pos].nummer() < neu.nummer) ++pos;
      e->vorschlaege.Insert(pos, neu);
    } else {
      alleIgnorieren = editor.RepeatCBox()->isChecked();  // "Alle Ignorieren"
    }
  }
  vorschlaege_ = std::move(e->vorschlaege);
  // With nothing left to show, the list dialog is never opened: reject makes
  // ImportAusfuehrenDialog return false.
  if (vorschlaege_.Empty()) {
    Melden(KeineImportMeldung(), this);
    reject();
    return;
  }
  accept();
}

// --- TImportListeDlg

TImportListeDlg::TImportListeDlg(Buch& buch, Einstellungen& einstellungen, Buchungen vorschlaege, QWidget* parent)
    : QDialog(parent), buch_(buch), einst_(einstellungen), liste_(std::move(vorschlaege)) {
  setObjectName("TImportListeDlg");
  setWindowTitle("Importierte Buchungen ");
  resize(1250, 560);
  auto* haupt = new QVBoxLayout(this);
  view_ = new QTreeWidget(this);
  view_->setObjectName("BuchgListView");
  view_->setRootIsDecorated(false);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setUniformRowHeights(true);
  view_->setColumnCount(kImportSpalten);
  QStringList titel;
  // The number column has no caption.
  for (int s = 0; s < kImportSpalten; ++s) titel << (s == kIsNummer ? QString() : Q(ImportSpaltenTitel(buch_, s)));
  view_->setHeaderLabels(titel);
  view_->header()->setSectionsClickable(true);
  view_->header()->setSortIndicatorShown(true);
  view_->header()->setStretchLastSection(true);
  view_->header()->setMinimumSectionSize(0);
  // Keys pressed in the view go through eventFilter.
  view_->installEventFilter(this);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  haupt->addWidget(view_, 1);

  auto* leiste = new QHBoxLayout;
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Not auto-default, so Return in the view does not press whichever button had focus last.
    b->setAutoDefault(false);
    leiste->addWidget(b);
    return b;
  };
  bearbeitenBtn_ = knopf("BearbeitenBtn", "&Bearbeiten");
  loeschBtn_ = knopf("LoeschBtn", "&Löschen");
  druckBtn_ = knopf("DruckBtn", "&Drucken");
  ausfuehrenBtn_ = knopf("AusfuehrenBtn", "&Ausführen");
  alleBtn_ = knopf("AlleAusfuehrenBtn", "Alle A&usführen");
  leiste->addStretch(1);
  beendenBtn_ = knopf("BeendenBtn", "B&eenden");
  haupt->addLayout(leiste);

  popup_ = new QMenu(this);
  QAction* bearbeiten1 = popup_->addAction("&Bearbeiten", this, &TImportListeDlg::BearbeitenBtnClick);
  QAction* loeschen1 = popup_->addAction("&Löschen", this, &TImportListeDlg::LoeschBtnClick);
  QAction* ausfuehren1 = popup_->addAction("Ausführen", this, &TImportListeDlg::AusfuehrenBtnClick);
  // The menu actions copy the buttons' enabled state at the moment the menu opens, so they obey
  // the same selection rules as the buttons.
  connect(view_, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& p) {
    bearbeiten1->setEnabled(bearbeitenBtn_->isEnabled());
    loeschen1->setEnabled(loeschBtn_->isEnabled());
    ausfuehren1->setEnabled(ausfuehrenBtn_->isEnabled());
    popup_->popup(view_->viewport()->mapToGlobal(p));
  });

  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TImportListeDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TImportListeDlg::LoeschBtnClick);
  connect(ausfuehrenBtn_, &QPushButton::clicked, this, &TImportListeDlg::AusfuehrenBtnClick);
  connect(alleBtn_, &QPushButton::clicked, this, &TImportListeDlg::AlleAusfuehrenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TImportListeDlg::DruckBtnClick);
  connect(beendenBtn_, &QPushButton::clicked, this, &TImportListeDlg::reject);
  connect(view_, &QTreeWidget::itemSelectionChanged, this, &TImportListeDlg::KnoepfeSetzen);
  // Editing is refused in BearbeitenBtnClick unless exactly one row is selected.
  connect(view_, &QTreeWidget::itemDoubleClicked, this, [this] { BearbeitenBtnClick(); });
  connect(view_->header(), &QHeaderView::sectionClicked, this, &TImportListeDlg::SpalteKlick);

  // Must come before Fuellen, which sorts by sortSpalte_ and aufsteigend_.
  EinstellungenLesen();
  Fuellen(0);
}

void TImportListeDlg::EinstellungenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());
  // Clamped so that a damaged setting cannot name a column that does not exist; the default sort
  // column is 1, ascending.
  sortSpalte_ = std::clamp(ini.ReadInteger(kAbschnitt, "Sortierung 1", 1), 0, kImportSpalten - 1);
  aufsteigend_ = ini.ReadInteger(kAbschnitt, "Sortierung 2", 1) != 0;
  const bool mwst = buch_.stammdaten.mwstAktiv;
  const bool kstellen = !buch_.kstellen.Empty();
  const QFontMetrics fm(view_->font());
  for (int s = 0; s < kImportSpalten; ++s) {
    // Defaults wide enough for their usual content; the short codes need little.
    static constexpr std::array<int, kImportSpalten> kStandard = {0,   60,  80,  35,  80,  180, 90,
                                                                  90,  80,  170, 170, 140, 100};
    // The number column is sized from the font as five digits plus 12 pixels, unless a stored
    // width overrides it.
    const int standard = s == kIsNummer ? fm.horizontalAdvance("00000") + 12 : kStandard[std::size_t(s)];
    int breite = ini.ReadInteger(kAbschnitt, ("Spalte " + std::to_string(s)).c_str(), standard);
    // Without VAT the net and rate columns are hidden, and without cost centres the cost-centre
    // column is hidden, whatever width was stored. A stored width of 0 or less also hides a
    // column.
    if (((s == kIsNetto || s == kIsMwst) && !mwst) || (s == kIsKStelle && !kstellen)) breite = 0;
    if (breite <= 0) {
      view_->setColumnHidden(s, true);
      continue;
    }
    // A visible column is never narrower than 25 pixels.
    view_->setColumnWidth(s, std::max(breite, 25));
  }
  view_->header()->setSectionResizeMode(kIsNummer, QHeaderView::Fixed);
}

void TImportListeDlg::EinstellungenSchreiben() const {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());
  for (int s = 0; s < kImportSpalten; ++s) {
    // A column hidden only because VAT is off keeps the width saved when it was last visible, and
    // that width returns once VAT is on again.
    if (view_->isColumnHidden(s)) continue;  // a hidden column keeps its width
    if (s == kIsKStelle && buch_.kstellen.Empty()) continue;
    ini.WriteInteger(kAbschnitt, ("Spalte " + std::to_string(s)).c_str(), view_->columnWidth(s));
  }
  ini.WriteInteger(kAbschnitt, "Sortierung 1", sortSpalte_);
  ini.WriteInteger(kAbschnitt, "Sortierung 2", aufsteigend_ ? 1 : 0);
  (void)ini.Save(EinstellungsDatei());  // a convenience: a failure is not worth a message
}

// Rebuilds every row from liste_ in the order ImportReihenfolge returns. The signal blocker stops
// the clear and add steps from firing itemSelectionChanged midway, so the buttons are set once at
// the end.
void TImportListeDlg::Fuellen(int auswahlZeile) {
  const QSignalBlocker sperre(view_);
  view_->clear();
  reihe_ = ImportReihenfolge(buch_, liste_, sortSpalte_, aufsteigend_);
  const QColor listenFarbe = EinstellungsFarbe(einst_.farbeListe);
  const QBrush positiv(EinstellungsFarbe(einst_.farbePositiv)), negativ(EinstellungsFarbe(einst_.farbeNegativ));
  QList<QTreeWidgetItem*> zeilen;
  zeilen.reserve(qsizetype(reihe_.size()));
  for (std::size_t r = 0; r < reihe_.size(); ++r) {
    const BuchungSicht b = liste_[reihe_[r]];
    auto* item = new QTreeWidgetItem;
    // Even rows get the list colour and odd rows white.
    const QBrush grund(r % 2 ? QColor(Qt::white) : listenFarbe);
    for (int s = 0; s < kImportSpalten; ++s) {
      const QString text = Q(ImportZellText(buch_, b, s));
      item->setText(s, text);
      item->setBackground(s, grund);
      if (s == kIsBrutto || s == kIsNetto || s == kIsMwst) {
        item->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
        // A cell text ending in three spaces gets the negative colour; every other amount gets the
        // positive colour.
        item->setForeground(s, text.endsWith("   ") ? negativ : positiv);
      }
    }
    zeilen << item;
  }
  view_->addTopLevelItems(zeilen);
  view_->header()->setSortIndicator(sortSpalte_, aufsteigend_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  if (!zeilen.isEmpty()) {
    // Clamped so that deleting the last row selects the new last one. Example: with 5 rows,
    // deleting row 4 leaves 4, and clamp(4, 0, 3) selects row 3.
    QTreeWidgetItem* wahl = zeilen[std::clamp(auswahlZeile, 0, int(zeilen.size()) - 1)];
    view_->setCurrentItem(wahl);
    wahl->setSelected(true);
  }
  KnoepfeSetzen();
}

// Editing needs exactly one selected row, deleting and executing need at least one, and printing
// only needs a non-empty list.
void TImportListeDlg::KnoepfeSetzen() {
  const int gewaehlt = int(view_->selectedItems().size());
  loeschBtn_->setEnabled(gewaehlt > 0);
  ausfuehrenBtn_->setEnabled(gewaehlt > 0);
  alleBtn_->setEnabled(gewaehlt > 0);
  bearbeitenBtn_->setEnabled(gewaehlt == 1);
  druckBtn_->setEnabled(!liste_.Empty());
}

// Returns an index into liste_, not a row of the view. When the current item is not selected, the
// first selected item is used; -1 means nothing is selected.
int TImportListeDlg::Fokus() const {
  QTreeWidgetItem* item = view_->currentItem();
  if (!item || !item->isSelected()) {
    const auto gewaehlt = view_->selectedItems();
    item = gewaehlt.isEmpty() ? nullptr : gewaehlt.front();
  }
  if (!item) return -1;
  const int zeile = view_->indexOfTopLevelItem(item);
  return zeile >= 0 && zeile < int(reihe_.size()) ? reihe_[std::size_t(zeile)] : -1;
}

// A click on the sort column reverses its order, and a click on another column sorts it ascending.
// The focused proposal is remembered by its liste_ index and selected again at its new row after
// the refill.
void TImportListeDlg::SpalteKlick(int spalte) {
  if (spalte == sortSpalte_) {
    aufsteigend_ = !aufsteigend_;
  } else {
    sortSpalte_ = spalte;
    aufsteigend_ = true;
  }
  const int pos = Fokus();
  Fuellen(0);
  if (pos >= 0)
    for (std::size_t r = 0; r < reihe_.size(); ++r)
      if (reihe_[r] == pos) {
        view_->clearSelection();
        view_->setCurrentItem(view_->topLevelItem(int(r)));
        view_->topLevelItem(int(r))->setSelected(true);
      }
}

void TImportListeDlg::BearbeitenBtnClick() {
  if (!bearbeitenBtn_->isEnabled()) return;
  const int pos = Fokus();
  if (pos < 0) return;
  // The row is taken before the editor runs, so the refill selects the same place again.
  const int zeile = view_->indexOfTopLevelItem(view_->currentItem());
  TBuchungDatenDlg dlg(buch_, einst_, this);
  dlg.Oeffnen(liste_.Lesen(pos), 3, false, true);
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  if (dlg.exec() != QDialog::Accepted) return;
  const std::vector<buchungstyp> saetze = dlg.Modell().Ergebnis();
  if (saetze.empty()) return;
  buchungstyp neu = saetze.front();
  // Only the editor's first record is kept, under the proposal's own number.
  neu.nummer = liste_[pos].nummer();  // the proposal keeps its key
  liste_.Setzen(pos, neu);
  Fuellen(zeile);
}

void TImportListeDlg::LoeschBtnClick() {
  if (!loeschBtn_->isEnabled()) return;
  const int pos = Fokus();
  if (pos < 0) return;
  if (GedrueckterKnopf(Melden(MeldungsArt::Bestaetigung, "Soll Importbuchung wirklich gelöscht werden?",
                              kKnopfJa | kKnopfNein, this)) != kKnopfJa)
    return;
  // Delete shifts the later indices of liste_; Fuellen rebuilds reihe_ from scratch, so no stale
  // mapping survives.
  const int zeile = view_->indexOfTopLevelItem(view_->currentItem());
  liste_.Delete(pos);
  Fuellen(zeile);
}

void TImportListeDlg::AusfuehrenBtnClick() {
  if (!ausfuehrenBtn_->isEnabled()) return;
  const int pos = Fokus();
  if (pos < 0) return;
  const int zeile = view_->indexOfTopLevelItem(view_->currentItem());
  // When execution is declined or fails, the proposal stays in the list. ausgefuehrt_ records that
  // at least one booking went into the book, and ImportAusfuehrenDialog reports it.
  if (!ImportAusfuehren(buch_, einst_, liste_.Lesen(pos), MeldungsFrageFuer(this))) return;
  ausgefuehrt_ = true;
  liste_.Delete(pos);
  Fuellen(zeile);  // the row now at the same place is selected
}

void TImportListeDlg::AlleAusfuehrenBtnClick() {
  if (!alleBtn_->isEnabled()) return;
  // Acts on the whole list, but the button is enabled only while a row is selected. ausgefuehrt_
  // is set when the returned collection is not empty.
  if (!ImportAlleAusfuehren(buch_, einst_, liste_, MeldungsFrageFuer(this)).empty()) ausgefuehrt_ = true;
  Fuellen(0);  // what was declined or failed stays listed
}

void TImportListeDlg::DruckBtnClick() {
  if (liste_.Empty()) return;
  // Prints in the order currently displayed, by passing reihe_.
  druck::PlanlistenDruck bericht(buch_, druck::ImportDruckAufbau(buch_, liste_, reihe_), einst_.farbePositiv,
                                 einst_.farbeNegativ);
  // The settings go back into the book; that alone does not make it modified.
  DruckvorschauZeigen(this, bericht, "Importierte Buchungen", druck::kImportDruckPosition, buch_, {});
}

// Both Beenden and Escape come here, and either asks for confirmation while proposals remain.
void TImportListeDlg::reject() {
  if (!liste_.Empty() &&
      GedrueckterKnopf(Melden(MeldungsArt::Bestaetigung, "Es existieren noch Buchungen in der Liste\rTrotzdem beenden?",
                              kKnopfJa | kKnopfNein, this)) != kKnopfJa)
    return;
  QDialog::reject();
}

// Every way out of the dialog passes through done, so the column widths and sort order are saved
// whether it was accepted or rejected.
void TImportListeDlg::done(int ergebnis) {
  EinstellungenSchreiben();
  QDialog::done(ergebnis);
}

bool TImportListeDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // When PlanTaste handles the key as delete or edit, the event is consumed; any other event goes
  // on to QDialog.
  if (objekt == view_ && PlanTaste(ereignis, [this] { LoeschBtnClick(); }, [this] { BearbeitenBtnClick(); }))
    return true;
  return QDialog::eventFilter(objekt, ereignis);
}

// Returns true only when the list dialog executed at least one proposal; a cancelled or empty
// first dialog returns false.
bool ImportAusfuehrenDialog(Buch& buch, Einstellungen& einstellungen, QWidget* parent) {
  TImportDlg dlg(buch, einstellungen, parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  // The proposals are moved out of the first dialog into the list dialog, which takes the same
  // parent.
  TImportListeDlg liste(buch, einstellungen, dlg.Vorschlaege(), parent);
  liste.exec();
  return liste.Ausgefuehrt();
}

}  // namespace tessavo::ui
