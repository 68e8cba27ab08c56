/*
 * Holds the table model and the shared pieces of the plan windows, plus their editor sequences.
 * PlanModell only references a Planliste and reads its rows, texts, colours and status pictures
 * from it. PlanFenster owns that list, the model and the table, and routes buttons, popup entries,
 * keys, double clicks and header clicks to its commands. Every rebuild goes Neuaufbau, then
 * ListeZeigen, which sets bauen_ so that selection signals raised by the reset are ignored.
 * PlanNeu, PlanKopieren and PlanAendern run the booking editor and store through core, and column
 * widths are kept per section in the settings file.
 */
#include "ui/bookings/planfenster.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/umgebung.h"
#include "core/persistence/inidatei.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/planbilder.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/farben.h"
#include "ui/shell/listentabelle.h"

namespace tessavo::ui {
namespace {

// Floor for a column width, so a stored width of 0 or below still gives a column 8 pixels wide.
constexpr int kBreiteMindest = 8;

// QString::fromStdString reads the std::string as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// These four fields are right-aligned in their cells and centred in the header.
bool Betragsfeld(PlanFeld f) {
  return f == PlanFeld::Brutto || f == PlanFeld::Netto || f == PlanFeld::Mwst || f == PlanFeld::Satz;
}
// These two fields are centred both in their cells and in the header.
bool Mittig(PlanFeld f) { return f == PlanFeld::Art || f == PlanFeld::Storniert; }

// Default width of a column from its sample text (the fields of both plan windows).
int StandardBreite(PlanFeld feld, const QFontMetrics& fm) {
  // Each width is the pixel advance of the sample text in the table font plus a margin; for Kopf,
  // the advance of " 99999 " plus 24, but never less than 18.
  auto w = [&](const char* probe, int rand) { return fm.horizontalAdvance(QString::fromUtf8(probe)) + rand; };
  switch (feld) {
    case PlanFeld::Kopf: return std::max(18, w(" 99999 ", 24));  // the picture and a number of five digits
    case PlanFeld::Name: return w(" 999999 ", 8);
    case PlanFeld::Beleg: return w(" 99999999 ", 8);
    case PlanFeld::Storniert: return w("sto.", 5);
    case PlanFeld::Datum: return w(" 99.99.9999   ", 8);
    case PlanFeld::Faellig: return w(" 99.99.9999  ", 8);
    case PlanFeld::Art: return w(" A ", 5);
    case PlanFeld::Brutto:
    case PlanFeld::Netto:
    case PlanFeld::Mwst: return w("   999.999,99", 8);
    case PlanFeld::Satz: return w("99,00", 8);
    // Any other field gets 105 pixels, widened in proportion when the average character is wider
    // than 5 pixels: at 7 pixels it is 105*7/5 = 147.
    default: return std::max(105, 105 * fm.averageCharWidth() / 5);
  }
}

}  // namespace

// --- model

PlanModell::PlanModell(const Planliste& liste, const Einstellungen& einstellungen, QObject* parent)
    : QAbstractTableModel(parent), liste_(liste), einst_(einstellungen) {
  // One picture for each status 0..3 is painted once here, and data() then picks from them by
  // index instead of painting one per cell.
  for (int s = 0; s < 4; ++s) bilder_[std::size_t(s)] = StatusBild(s);
}

// A flat table: any valid parent has no children, as Qt table models need.
int PlanModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : liste_.Anzahl(); }
int PlanModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : liste_.Spalten(); }

QVariant PlanModell::data(const QModelIndex& index, int role) const {
  // Rows at or past the list's count answer an empty variant instead of reading outside the list.
  if (!index.isValid() || index.row() >= liste_.Anzahl()) return {};
  const int zeile = index.row(), spalte = index.column();
  const PlanFeld f = liste_.Feld(spalte);
  switch (role) {
    case Qt::DisplayRole: return Q(liste_.Text(zeile, spalte));
    case Qt::TextAlignmentRole:
      if (Betragsfeld(f)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (Mittig(f)) return QVariant(Qt::AlignCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Even rows are white and odd rows take the list colour from the settings, which gives
      // alternating stripes.
      return zeile % 2 == 0 ? QBrush(Qt::white) : QBrush(EinstellungsFarbe(einst_.farbeListe));
    case Qt::ForegroundRole:
      return BetragPinsel(liste_.Farbe(zeile, spalte), einst_, QBrush(Qt::black));
    case Qt::DecorationRole:
      // Only the Kopf column carries a picture; the row's status is clamped so the index stays
      // inside bilder_.
      if (f == PlanFeld::Kopf) return bilder_[std::size_t(std::clamp(liste_.Zeile(zeile).status, 0, 3))];
      return {};
    default: return {};
  }
}

QVariant PlanModell::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= liste_.Spalten()) return {};
  if (role == Qt::DisplayRole) {
    // A heading may carry markup in angle brackets, and every <...> run is stripped for display:
    // "<b>Datum</b>" shows as "Datum". The expression is static, so it is built only once.
    static const QRegularExpression kMarke(QStringLiteral("<[^>]*>"));
    return Q(liste_.Ueberschrift(section)).remove(kMarke);
  }
  if (role == Qt::TextAlignmentRole) {
    const PlanFeld f = liste_.Feld(section);
    // The header alignment follows the same field groups as the cells, except that amount columns
    // are centred here rather than right-aligned.
    return QVariant((Betragsfeld(f) || Mittig(f) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return {};
}

// --- shared pieces

QTableView* PlanTabelle(QWidget* eltern, QAbstractItemModel* modell) {
  // The custom context-menu policy makes a right click emit customContextMenuRequested, and
  // PlanMaus connects that signal to the popup.
  QTableView* tabelle = ListenTabelle(eltern, modell);
  tabelle->setObjectName("ListView");
  tabelle->setContextMenuPolicy(Qt::CustomContextMenu);
  return tabelle;
}

void PlanBreitenLesen(const IniDatei& ini, const char* abschnitt, QTableView* tabelle, const Planliste& liste,
                      const std::function<int(int spalte, const QFontMetrics& fm)>& standard) {
  const QFontMetrics fm(tabelle->font());
  const QFontMetrics kopf(tabelle->horizontalHeader()->font());
  for (int s = 0; s < liste.Spalten(); ++s) {
    const int titel =
        kopf.horizontalAdvance(tabelle->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
    // The default is the larger of the field's sample width and the heading width plus 22: a
    // sample of 60 and a heading of 70 give 92. A width stored under "Spalte n" in the section
    // overrides this default.
    const int vorgabe = std::max(standard(s, fm), titel > 0 ? titel + 22 : 0);
    const int breite = ini.ReadInteger(abschnitt, "Spalte " + std::to_string(s), vorgabe);
    // Widths read back below 8 are raised to 8.
    tabelle->setColumnWidth(s, std::max(breite, kBreiteMindest));
  }
}

void PlanBreitenSchreiben(IniDatei& ini, const char* abschnitt, const QTableView* tabelle, const Planliste& liste) {
  for (int s = 0; s < liste.Spalten(); ++s) {
    if (!liste.SpalteSichtbar(s)) continue;  // hidden columns keep their stored width
    ini.WriteInteger(abschnitt, "Spalte " + std::to_string(s), tabelle->columnWidth(s));
  }
}

QPushButton* PlanKnopf(QWidget* eltern, QHBoxLayout* leiste, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), eltern);
  b->setObjectName(QLatin1String(name));
  // Not auto-default and focused by Tab only, so clicking a button leaves the keyboard focus where
  // it was.
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::TabFocus);
  leiste->addWidget(b);
  return b;
}

void PlanMaus(QWidget* fenster, QTableView* tabelle, QMenu* popup, const std::function<void()>& bearbeiten,
              const std::function<void()>& knoepfe) {
  QObject::connect(tabelle, &QTableView::doubleClicked, fenster, [bearbeiten](const QModelIndex& i) {
    // A double click on empty space gives an invalid index and does nothing.
    if (i.isValid()) bearbeiten();
  });
  QObject::connect(tabelle, &QWidget::customContextMenuRequested, fenster, [tabelle, popup, knoepfe](const QPoint& punkt) {
    // Button and entry states are refreshed before the popup opens, so its entries match the
    // current selection.
    knoepfe();
    popup->popup(tabelle->viewport()->mapToGlobal(punkt));
  });
}

// Returns true when the event is used up: Delete runs loeschen, and Return or Enter runs
// bearbeiten. Every other event, key press or not, is left to the caller's normal handling.
bool PlanTaste(QEvent* ereignis, const std::function<void()>& loeschen, const std::function<void()>& bearbeiten) {
  if (ereignis->type() != QEvent::KeyPress) return false;
  const int taste = static_cast<QKeyEvent*>(ereignis)->key();
  if (taste == Qt::Key_Delete) {
    loeschen();
    return true;
  }
  if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
    bearbeiten();
    return true;
  }
  return false;
}

// --- window

PlanFenster::PlanFenster(const GastKontext& kontext, std::vector<PlanFeld> spalten, const char* abschnitt,
                         const PlanArt& art, QWidget* parent)
    : Gastfenster(parent),
      kontext_(kontext),
      buch_(*kontext.buch),
      einst_(kontext.einstellungen ? *kontext.einstellungen : eigene_),
      liste_(*kontext.buch, std::move(spalten)),
      abschnitt_(abschnitt),
      art_(art) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  leiste_ = new QHBoxLayout;
  leiste_->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(leiste_);

  // The model keeps references to liste_ and einst_. einst_ is the context's settings, or the
  // window's own eigene_ when the context brings none.
  modell_ = new PlanModell(liste_, einst_, this);
  tabelle_ = PlanTabelle(this, modell_);
  QHeaderView* kopf = tabelle_->horizontalHeader();
  // The filter on the table sends Delete, Return and Enter through eventFilter to the delete and
  // edit commands.
  tabelle_->installEventFilter(this);
  layout->addWidget(tabelle_, 1);
  layout->addWidget(new StatusLegende(this));

  popup_ = new QMenu(this);

  einfgBtn_ = PlanKnopf(this, leiste_, "EinfgBtn", art_.neuText);
  copyBtn_ = PlanKnopf(this, leiste_, "CopyBtn", "&Kopieren");
  bearbeitenBtn_ = PlanKnopf(this, leiste_, "BearbeitenBtn", "B&earbeiten");
  loeschBtn_ = PlanKnopf(this, leiste_, "LoeschBtn", "&Löschen");
  buchenBtn_ = PlanKnopf(this, leiste_, "BuchenBtn", "Aus&führen");
  druckBtn_ = PlanKnopf(this, leiste_, "DruckBtn", "Dr&ucken");
  leiste_->addStretch(1);
  // The popup mirrors the buttons except Drucken, which has no entry; KnoepfeSetzen enables each
  // entry together with its button.
  neu1_ = PopupEintrag("Neu1", "Neu", [this] { EinfgBtnClick(); });
  copyPopUp_ = PopupEintrag("CopyPopUp", "&Kopieren", [this] { CopyBtnClick(); });
  bearbeitenPopUp_ = PopupEintrag("BearbeitenPopUp", "B&earbeiten", [this] { BearbeitenBtnClick(); });
  loeschPopUp_ = PopupEintrag("LoeschPopUp", "&Löschen", [this] { LoeschBtnClick(); });
  buchenPopUp_ = PopupEintrag("BuchenPopUp", art_.ausfuehrenText, [this] { BuchenBtnClick(); });
  connect(einfgBtn_, &QPushButton::clicked, this, [this] { EinfgBtnClick(); });
  connect(copyBtn_, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
  connect(bearbeitenBtn_, &QPushButton::clicked, this, [this] { BearbeitenBtnClick(); });
  connect(loeschBtn_, &QPushButton::clicked, this, [this] { LoeschBtnClick(); });
  connect(buchenBtn_, &QPushButton::clicked, this, [this] { BuchenBtnClick(); });
  connect(druckBtn_, &QPushButton::clicked, this, [this] { DruckBtnClick(); });

  PlanMaus(this, tabelle_, popup_, [this] { BearbeitenBtnClick(); }, [this] { KnoepfeSetzen(); });
  connect(kopf, &QHeaderView::sectionClicked, this, [this](int spalte) {
    // The clicked column goes to the list, and ListeZeigen then shows the resulting order and its
    // sort indicator.
    liste_.SpalteGeklickt(spalte);
    ListeZeigen();
  });
  connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& jetzt) {
    // While ListeZeigen rebuilds, bauen_ drops these signals, so the model reset cannot overwrite
    // the list's own selection.
    if (bauen_) return;
    liste_.Waehle(jetzt.isValid() ? jetzt.row() : -1);
    KnoepfeSetzen();
  });
}

// Widths are stored when the window is destroyed; BreitenSchreiben writes nothing if the settings
// file cannot be loaded.
PlanFenster::~PlanFenster() { BreitenSchreiben(); }

QAction* PlanFenster::PopupEintrag(const char* name, const char* text, const std::function<void()>& handeln) {
  QAction* a = popup_->addAction(QString::fromUtf8(text), this, handeln);
  a->setObjectName(QLatin1String(name));
  return a;
}

std::int32_t PlanFenster::GewaehlteNummer() const {
  const int z = liste_.Auswahl();
  // Answers 0 when no row is selected.
  return z >= 0 ? liste_.Zeile(z).nummer : 0;
}

void PlanFenster::ListeZeigen() {
  // bauen_ stays set through the reset and the re-selection, so currentRowChanged does not feed
  // back into liste_.Waehle; the states are set once at the end.
  bauen_ = true;
  SpaltenAnpassen();
  modell_->Neu();
  tabelle_->horizontalHeader()->setSortIndicator(
      liste_.SortSpalte(), liste_.SortRichtung() == kAufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
  const int zeile = liste_.Auswahl();
  // The list's selected row is restored only while it is in range; otherwise the table's selection
  // is cleared.
  if (zeile >= 0 && zeile < modell_->rowCount()) {
    const QModelIndex i = modell_->index(zeile, 0);
    tabelle_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tabelle_->scrollTo(i);
  } else {
    tabelle_->selectionModel()->clear();
  }
  bauen_ = false;
  KnoepfeSetzen();
}

void PlanFenster::Neuaufbau(std::int32_t nummer) {
  liste_.Setzen(Zeilen());
  // The rows are taken anew. The booking with this number is selected only if the number is
  // non-zero and still present; otherwise the list's selection is left as Setzen leaves it.
  if (nummer != 0 && liste_.ZeileVon(nummer) >= 0) liste_.Waehle(liste_.ZeileVon(nummer));
  ListeZeigen();
}

void PlanFenster::KnoepfeSetzen() {
  // A single PlanKnoepfe answer drives both the buttons and the popup entries, so the two cannot
  // disagree.
  const PlanKnoepfe k = Knoepfe();
  einfgBtn_->setEnabled(k.neu);
  copyBtn_->setEnabled(k.kopieren);
  bearbeitenBtn_->setEnabled(k.bearbeiten);
  loeschBtn_->setEnabled(k.loeschen);
  buchenBtn_->setEnabled(k.ausfuehren);
  druckBtn_->setEnabled(k.drucken);
  neu1_->setEnabled(k.neu);
  copyPopUp_->setEnabled(k.kopieren);
  bearbeitenPopUp_->setEnabled(k.bearbeiten);
  loeschPopUp_->setEnabled(k.loeschen);
  buchenPopUp_->setEnabled(k.ausfuehren);
}

void PlanFenster::SpaltenAnpassen() {
  // Hidden columns stay in the model; they are only hidden in the view, so column positions and
  // their stored widths keep their keys.
  for (int s = 0; s < liste_.Spalten(); ++s) tabelle_->setColumnHidden(s, !liste_.SpalteSichtbar(s));
}

void PlanFenster::Geaendert() {
  // A missing callback is skipped.
  if (kontext_.geaendert) kontext_.geaendert();
}

void PlanFenster::BuchungenGeaendert() {
  // Without a callback for bookings, the general change callback is used instead.
  if (kontext_.buchungenGeaendert) kontext_.buchungenGeaendert();
  else Geaendert();
}

void PlanFenster::BreitenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  PlanBreitenLesen(ini, abschnitt_, tabelle_, liste_,
                   [this](int s, const QFontMetrics& fm) { return StandardBreite(liste_.Feld(s), fm); });
  SpaltenAnpassen();
}

void PlanFenster::BreitenSchreiben() const {
  IniDatei ini;
  // If the file cannot be loaded nothing is written, so a file that fails to load is never
  // replaced by one holding only widths. The directory is created before Save, and Save's result
  // is ignored.
  if (!ini.Load(EinstellungsDatei())) return;
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  PlanBreitenSchreiben(ini, abschnitt_, tabelle_, liste_);
  (void)ini.Save(EinstellungsDatei());
}

bool PlanFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Only the table's keys are handled here; everything else goes on to Gastfenster's filter.
  if (objekt == tabelle_ && PlanTaste(ereignis, [this] { LoeschBtnClick(); }, [this] { BearbeitenBtnClick(); }))
    return true;
  return Gastfenster::eventFilter(objekt, ereignis);
}

// --- the plan windows' sequences

namespace {

int PlanModus(BuchungsSammlung sammlung) {
  // Any collection other than RgmBuchungen opens the editor in kModusTerminbuchung.
  return sammlung == BuchungsSammlung::RgmBuchungen ? kModusRgmBuchung : kModusTerminbuchung;
}

void KeineNummerMelden(QWidget* parent) {
  Melden(MeldungsArt::Fehler, QStringLiteral("Speichern nicht möglich!\rEs ist keine Nummer mehr frei."), kKnopfOk,
         parent);
}

}  // namespace

bool PlanNeu(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung, double& letztesDatum,
             const std::function<void(std::int32_t)>& gespeichert) {
  // g is a reference returned by EditorGedaechtnis, so the text and the keep-text choice written
  // into it here carry over to later calls.
  BuchungsGedaechtnis& g = EditorGedaechtnis();
  // A single editor serves every round of the loop.
  TBuchungDatenDlg dlg(buch, e, parent);
  bool geaendert = false;
  for (;;) {
    // With buchungsdatum set, each new plan starts at the date of the last stored one; otherwise
    // the date passed is 0.
    const double datum = e.buchungsdatum ? letztesDatum : 0;
    std::optional<buchungstyp> satz = sammlung == BuchungsSammlung::RgmBuchungen ? NeueRgmBuchung(buch, datum)
                                                                                  : NeueTerminbuchung(buch, datum);
    // When no number is free, the message is shown and the loop ends, keeping the plans stored in
    // earlier rounds.
    if (!satz) {
      KeineNummerMelden(parent);
      break;
    }
    const bool textBehaltenAngeboten = e.buchungstextbehalten;
    // The remembered text is filled in only when the setting offers keeping it and it was kept
    // last time.
    if (textBehaltenAngeboten && g.textBehalten) satz->buchungstext = g.buchungstext;
    dlg.RepeatCBox()->setVisible(true);
    dlg.RepeatCBox()->setChecked(e.buchungWiederholung);
    dlg.TextbeibehaltenCBox()->setVisible(textBehaltenAngeboten);
    dlg.TextbeibehaltenCBox()->setChecked(g.textBehalten);
    dlg.Oeffnen(*satz, PlanModus(sammlung), true, true);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
      // The editor may return several records. Each stored number marks a change and is reported
      // at once, so the window can show it before the editor opens again.
      for (std::int32_t nummer : PlaeneSpeichern(buch, sammlung, dlg.Modell().Ergebnis())) {
        geaendert = true;
        if (gespeichert) gespeichert(nummer);
      }
      // Date and text are remembered only after OK, and the keep-text choice only when its
      // checkbox was shown.
      letztesDatum = dlg.Modell().LetztesDatum();
      g.buchungstext = dlg.Modell().LetzterBuchungstext();
      if (textBehaltenAngeboten) g.textBehalten = dlg.TextbeibehaltenCBox()->isChecked();
    }
    // The repeat choice is stored even on cancel; the loop goes round again only after OK with
    // repeat ticked.
    e.buchungWiederholung = dlg.RepeatCBox()->isChecked();
    if (!ok || !dlg.RepeatCBox()->isChecked()) break;
  }
  return geaendert;
}

std::int32_t PlanKopieren(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung,
                          const buchungstyp& quelle) {
  std::optional<buchungstyp> satz = KopierterPlan(buch, sammlung, quelle);
  // A nullopt from KopierterPlan is reported as no free number.
  if (!satz) {
    KeineNummerMelden(parent);
    return 0;
  }
  TBuchungDatenDlg dlg(buch, e, parent);
  // Copying and editing open the editor without the repeat and keep-text boxes.
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(*satz, PlanModus(sammlung), true, true);
  if (dlg.exec() != QDialog::Accepted) return 0;
  const std::vector<std::int32_t> nummern = PlaeneSpeichern(buch, sammlung, dlg.Modell().Ergebnis());
  // The last stored number is returned so the window can select it; 0 means nothing was stored,
  // which includes cancel.
  return nummern.empty() ? 0 : nummern.back();
}

bool PlanAendern(Buch& buch, Einstellungen& e, QWidget* parent, BuchungsSammlung sammlung, std::int32_t nummer,
                 int modus) {
  const Buchungen& liste = SammlungVon(buch, sammlung);
  const int position = liste.IndexOf(nummer);
  // A number not found in the collection returns false without opening the editor.
  if (position < 0) return false;
  TBuchungDatenDlg dlg(buch, e, parent);
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(liste.Lesen(position), modus, false, true);
  if (dlg.exec() != QDialog::Accepted) return false;
  const std::vector<buchungstyp> saetze = dlg.Modell().Ergebnis();
  if (saetze.empty()) return false;
  // Only the first result record is stored. BuchungAendern runs even when nothing changed, because
  // it comes first in the &&; the result is true only when it succeeds and record 0 is reported
  // changed.
  const bool geaendert = dlg.Modell().Geaendert(0);
  return tessavo::BuchungAendern(buch, sammlung, saetze.front()) && geaendert;
}

// --- the commands both plan windows share

void PlanFenster::EinfgBtnClick() {
  // Each plan shows as soon as it is stored, while the editor comes again.
  const bool geaendert = PlanNeu(buch_, einst_, this, art_.sammlung, letztesDatum_,
                                 [this](std::int32_t nummer) { Neuaufbau(nummer); });
  // The change callback runs once after the whole sequence, not once for each stored plan.
  if (geaendert) BuchungenGeaendert();
}

void PlanFenster::CopyBtnClick() {
  // Each command checks its own state again, because keys, double clicks and popup entries can
  // reach it as well as the buttons.
  if (!Knoepfe().kopieren) return;
  // The copy starts from the record of the selected row as read from the list.
  const std::int32_t neu = PlanKopieren(buch_, einst_, this, art_.sammlung, liste_.Satz(liste_.Auswahl()).Lesen());
  if (neu == 0) return;
  Neuaufbau(neu);
  BuchungenGeaendert();
}

void PlanFenster::BearbeitenBtnClick() {
  if (!Knoepfe().bearbeiten) return;
  const std::int32_t nummer = GewaehlteNummer();
  if (!PlanAendern(buch_, einst_, this, art_.sammlung, nummer, PlanModus(art_.sammlung))) return;
  Neuaufbau(nummer);
  BuchungenGeaendert();
}

void PlanFenster::LoeschBtnClick() {
  if (!Knoepfe().loeschen) return;
  bool warnung = einst_.warnung;
  // warnung is passed by reference, and whatever PlanLoeschen leaves in it is written back to the
  // settings, even when nothing was deleted.
  const bool geloescht = PlanLoeschen(buch_, art_.sammlung, GewaehlteNummer(), warnung, MeldungsFrageFuer(this));
  einst_.warnung = warnung;
  if (!geloescht) return;
  Neuaufbau();  // the row that now has the same index is selected
  BuchungenGeaendert();
}

}  // namespace tessavo::ui
