/*
 * TVorlagenPlanDlg lists the book's templates under a single root item and runs in two modes:
 * embedded as the page TVorlagenSeite, or as a modal chooser (waehler_) that returns the chosen
 * template's number. Aufbauen rebuilds the tree from buch_.vorlagen and restores the selection by
 * name. Each command reads the selection through Auswahl, changes the book through a core helper,
 * rebuilds, reselects, and calls geaendert_ when the book changed. KnoepfeSetzen derives every
 * button state from VorlagenKnoepfeBestimmen and the book's write protection. Column widths and
 * the chooser's place are kept in the "Vorlagen" section of the settings file, and TVorlageNeuDlg
 * asks for the name of a new template.
 */
#include "ui/bookings/f_vorlagen.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/bookings/buchungseditor.h"
#include "core/bookings/reihenfolge.h"
#include "core/bookings/vorlagen.h"
#include "core/model/konten.h"
#include "core/model/umgebung.h"
#include "core/persistence/inidatei.h"
#include "printing/vorlagendruck.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/fensterplatz.h"

namespace tessavo::ui {
namespace {

constexpr const char* kAbschnitt = "Vorlagen";
// The narrowest width a column gets, even when a smaller width is stored.
constexpr int kBreiteMindest = 8;
// The chooser's place and size without stored ones.
constexpr int kX = 5, kY = 5, kBreite = 590, kHoehe = 400;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The number of the template an entry stands for; 0 for the root.
constexpr int kNummerRolle = Qt::UserRole;

}  // namespace

TVorlagenPlanDlg::TVorlagenPlanDlg(Buch& buch, Einstellungen& einstellungen, bool waehler,
                                   std::function<void()> geaendert, QWidget* parent)
    : QDialog(parent), buch_(buch), einst_(einstellungen), waehler_(waehler), geaendert_(std::move(geaendert)) {
  setObjectName("TVorlagenPlanDlg");
  if (waehler_) {
    setWindowTitle(QStringLiteral("Vorlage auswählen"));
  } else {
    setWindowFlags(Qt::Widget);  // the page lives inside its host
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(waehler_ ? 8 : 4, waehler_ ? 8 : 4, waehler_ ? 8 : 4, waehler_ ? 8 : 4);
  layout->setSpacing(4);

  // Windows line breaks in the shared text become plain newlines for the label.
  leerPanel_ = new QLabel(QString::fromUtf8(kKeineVorlagen).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  leerPanel_->setObjectName("LeerPanel");
  leerPanel_->setAlignment(Qt::AlignCenter);
  leerPanel_->setFrameShape(QFrame::StyledPanel);
  leerPanel_->setMargin(12);
  // Stays hidden until Aufbauen finds the chooser open on a book with no templates.
  leerPanel_->hide();
  layout->addWidget(leerPanel_);

  liste_ = new QTreeWidget(this);
  liste_->setObjectName("VorlagenTreeView");
  liste_->setColumnCount(kVorlagenSpalten);
  QStringList titel;
  for (const VorlagenSpalte& s : VorlagenSpaltenInfo()) titel << QString::fromUtf8(s.titel);
  liste_->setHeaderLabels(titel);
  for (int s = 0; s < kVorlagenSpalten; ++s) {
    const char* hinweis = VorlagenSpaltenInfo()[std::size_t(s)].hinweis;
    // Only columns with a non-empty hint get a header tooltip.
    if (*hinweis) liste_->headerItem()->setToolTip(s, QString::fromUtf8(hinweis));
  }
  liste_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  liste_->header()->setStretchLastSection(false);
  // A minimum section size of zero lets kBreiteMindest in BreitenLesen be the only lower bound.
  liste_->header()->setMinimumSectionSize(0);
  liste_->setRootIsDecorated(true);
  liste_->setIndentation(14);
  liste_->setUniformRowHeights(true);
  liste_->setAlternatingRowColors(true);
  liste_->setSelectionMode(QAbstractItemView::SingleSelection);
  liste_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter catches Delete and Enter before the tree acts on them; see eventFilter.
  liste_->installEventFilter(this);
  layout->addWidget(liste_, 1);

  // Footer: the commands, the hint, and in the chooser its two buttons.
  auto* fuss = new QHBoxLayout;
  fuss->setSpacing(4);
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    fuss->addWidget(b);
    return b;
  };
  auto pfeil = [&](const char* name, Qt::ArrowType richtung, const char* hinweis) {
    auto* b = PfeilKnopf(name, richtung, hinweis, this);
    fuss->addWidget(b);
    return b;
  };
  einfgBtn_ = knopf("EinfgBtn", "&Neu");
  bearbeitenBtn_ = knopf("BearbeitenBtn", "B&earbeiten");
  copyBtn_ = knopf("CopyBtn", "&Kopieren");
  loeschBtn_ = knopf("LoeschBtn", "&Löschen");
  nachObenBtn_ = pfeil("NachObenBtn", Qt::UpArrow, "Nach oben");
  nachUntenBtn_ = pfeil("NachUntenBtn", Qt::DownArrow, "Nach unten");
  druckBtn_ = knopf("DruckBtn", "Dr&ucken");
  hinweisLabel_ = new QLabel(this);
  hinweisLabel_->setObjectName("HinweisLabel");
  fuss->addWidget(hinweisLabel_);
  fuss->addStretch(1);
  uebernahmeBtn_ = knopf("UebernahmeBtn", "&Übernehmen");
  abbruchBtn_ = knopf("AbbruchBtn", "Abbre&chen");
  // Übernehmen and Abbrechen exist in both modes but are shown only in the chooser, where
  // Übernehmen is the default button.
  uebernahmeBtn_->setVisible(waehler_);
  abbruchBtn_->setVisible(waehler_);
  if (waehler_) uebernahmeBtn_->setDefault(true);
  layout->addLayout(fuss);

  popup_ = new QMenu(this);
  neu1_ = popup_->addAction(QStringLiteral("Neu"), this, &TVorlagenPlanDlg::EinfgBtnClick);
  neu1_->setObjectName("Neu1");
  bearbeiten1_ = popup_->addAction(QStringLiteral("Bearbeiten"), this, &TVorlagenPlanDlg::BearbeitenBtnClick);
  bearbeiten1_->setObjectName("Bearbeiten1");
  lschen1_ = popup_->addAction(QStringLiteral("Löschen"), this, &TVorlagenPlanDlg::LoeschBtnClick);
  lschen1_->setObjectName("Lschen1");

  connect(einfgBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::EinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::BearbeitenBtnClick);
  connect(copyBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::CopyBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::LoeschBtnClick);
  connect(nachObenBtn_, &QToolButton::clicked, this, &TVorlagenPlanDlg::NachObenBtnClick);
  connect(nachUntenBtn_, &QToolButton::clicked, this, &TVorlagenPlanDlg::NachUntenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::DruckBtnClick);
  connect(uebernahmeBtn_, &QPushButton::clicked, this, &TVorlagenPlanDlg::UebernahmeBtnClick);
  // Calls the base reject directly, past the override further down.
  connect(abbruchBtn_, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(liste_, &QTreeWidget::currentItemChanged, this, [this] {
    // Suppressed while Aufbauen clears and refills the tree; Waehle updates the buttons
    // afterwards.
    if (!fuellen_) KnoepfeSetzen();
  });
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] {
    // A double click acts like Enter: it picks in the chooser and edits on the page.
    if (waehler_)
      UebernahmeBtnClick();
    else
      BearbeitenBtnClick();
  });
  connect(liste_, &QWidget::customContextMenuRequested, this, [this](const QPoint& punkt) {
    KnoepfeSetzen();
    popup_->popup(liste_->viewport()->mapToGlobal(punkt));
  });

  if (waehler_) {
    IniDatei ini;
    (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
    resize(ini.ReadInteger(kAbschnitt, "Breite", kBreite), ini.ReadInteger(kAbschnitt, "Hoehe", kHoehe));
    QPoint ort(ini.ReadInteger(kAbschnitt, "x", kX), ini.ReadInteger(kAbschnitt, "y", kY));
    // A place stored on a screen that is gone must not hide the window.
    const QScreen* schirm = QGuiApplication::screenAt(ort);
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    // Example: a stored place of (3000, 200) with no screen at that point falls back to the
    // primary screen; if that screen's available area does not contain the point, the window goes
    // to the area's top left plus (5, 5).
    if (schirm && !schirm->availableGeometry().contains(ort)) ort = schirm->availableGeometry().topLeft() + QPoint(kX, kY);
    move(ort);
  }
  // Aufbauen also reads the column widths and, in the chooser, selects the first template.
  Aufbauen();
}

int TVorlagenPlanDlg::Auswahl() const {
  const QTreeWidgetItem* item = liste_->currentItem();
  // The root and an empty selection both give -1, which the commands treat as no template.
  if (!item || item == wurzel_) return -1;
  // Items store the template's number, not its position, so the lookup stays correct after moves;
  // a number that is gone gives -1.
  return buch_.vorlagen.IndexOf(item->data(0, kNummerRolle).toInt());
}

void TVorlagenPlanDlg::Aufbauen() {
  const int vorher = Auswahl();
  // The selection is remembered by name, because clear() deletes the items and positions may
  // shift.
  const std::string name = vorher >= 0 ? std::string(buch_.vorlagen[vorher].name()) : std::string();
  fuellen_ = true;
  liste_->clear();
  wurzel_ = new QTreeWidgetItem(liste_, QStringList{QStringLiteral("Vorlage")});
  // The root carries number 0, which VorlageWaehlen treats as nothing chosen.
  wurzel_->setData(0, kNummerRolle, 0);
  for (int i = 0; i < buch_.vorlagen.Count(); ++i) {
    const auto zeile = VorlagenZeile(buch_, i);
    QStringList texte;
    for (const std::string& t : zeile) texte << Q(t);
    auto* item = new QTreeWidgetItem(wurzel_, texte);
    item->setData(0, kNummerRolle, buch_.vorlagen[i].nummer());
    item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  wurzel_->setExpanded(true);
  // Which columns are visible depends on the book, so this is recomputed on every rebuild.
  for (int s = 0; s < kVorlagenSpalten; ++s) liste_->setColumnHidden(s, !VorlagenSpalteSichtbar(buch_, s));
  BreitenLesen();
  // The empty-book panel appears only in the chooser; on the page the bare root remains.
  leerPanel_->setVisible(waehler_ && buch_.vorlagen.Empty());
  fuellen_ = false;
  const int wieder = name.empty() ? -1 : VorlageIndexVonName(buch_, name);
  // A name found again is reselected; otherwise the chooser picks the first template and the page
  // selects the root through Waehle(-1).
  Waehle(wieder >= 0 ? wieder : (waehler_ && !buch_.vorlagen.Empty() ? 0 : -1));
}

void TVorlagenPlanDlg::Waehle(int position) {
  // Any position outside 0 to childCount-1, including -1, selects the root.
  QTreeWidgetItem* item = position >= 0 && position < wurzel_->childCount() ? wurzel_->child(position) : wurzel_;
  liste_->setCurrentItem(item);
  liste_->scrollToItem(item);
  KnoepfeSetzen();
}

void TVorlagenPlanDlg::KnoepfeSetzen() {
  const VorlagenKnoepfe k = VorlagenKnoepfeBestimmen(buch_, Auswahl());
  // Write protection disables every editing command, while Übernehmen and Abbrechen follow only
  // the core's decision.
  const bool schreibbar = !buch_.schreibgeschuetzt;
  einfgBtn_->setEnabled(k.neu && schreibbar);
  neu1_->setEnabled(k.neu && schreibbar);
  bearbeitenBtn_->setEnabled(k.bearbeiten && schreibbar);
  bearbeiten1_->setEnabled(k.bearbeiten && schreibbar);
  copyBtn_->setEnabled(k.kopieren && schreibbar);
  loeschBtn_->setEnabled(k.loeschen && schreibbar);
  lschen1_->setEnabled(k.loeschen && schreibbar);
  nachObenBtn_->setEnabled(k.nachOben && schreibbar);
  nachUntenBtn_->setEnabled(k.nachUnten && schreibbar);
  uebernahmeBtn_->setEnabled(k.uebernehmen);
  abbruchBtn_->setEnabled(k.abbrechen);
  // The hint says why "&Neu" is off.
  hinweisLabel_->setText(Q(k.hinweis));
}

// --- commands

void TVorlagenPlanDlg::Bearbeiten(const buchungstyp& satz, bool neu) {
  TBuchungDatenDlg dlg(buch_, einst_, this);
  // The booking editor is reused in template mode with its repeat and keep-text options hidden.
  dlg.RepeatCBox()->hide();
  dlg.TextbeibehaltenCBox()->hide();
  dlg.Oeffnen(satz, kModusVorlage, neu, true);
  if (dlg.exec() != QDialog::Accepted) return;
  // Only the first record of the editor's result becomes the template.
  const std::vector<buchungstyp> saetze = dlg.Modell().Ergebnis();
  if (saetze.empty()) return;
  // An accepted edit that changed nothing is still saved and rebuilt but not reported as a change;
  // a new or copied template always counts as one.
  const bool geaendert = neu || dlg.Modell().Geaendert(0);
  const int position = VorlageSpeichern(buch_, saetze.front(), neu);
  // A negative position means the save was refused, and the list is left untouched.
  if (position < 0) return;
  Aufbauen();
  Waehle(position);
  if (geaendert && geaendert_) geaendert_();
}

void TVorlagenPlanDlg::EinfgBtnClick() {
  if (!einfgBtn_->isEnabled()) return;
  // NeueVorlage may decline, and then no editor opens.
  if (auto satz = NeueVorlage(buch_)) Bearbeiten(*satz, true);
}

void TVorlagenPlanDlg::BearbeitenBtnClick() {
  const int position = Auswahl();
  if (position < 0) {
    EinfgBtnClick();  // the root: a new template
    return;
  }
  // This check comes after the root case, so a double click on the root still creates a template
  // when Neu is allowed.
  if (!bearbeitenBtn_->isEnabled()) return;
  Bearbeiten(buch_.vorlagen.Lesen(position), false);
}

void TVorlagenPlanDlg::CopyBtnClick() {
  if (!copyBtn_->isEnabled()) return;
  // The copy is edited as a new template, so it is stored only if the editor is accepted.
  if (auto kopie = VorlagenKopie(buch_, Auswahl())) Bearbeiten(*kopie, true);
}

void TVorlagenPlanDlg::LoeschBtnClick() {
  const int position = Auswahl();
  // The enabled check lets the Delete key and the context menu follow the same rules as the
  // button.
  if (!loeschBtn_->isEnabled() || position < 0) return;
  if (!VorlageLoeschen(buch_, position, MeldungsFrageFuer(this))) return;
  Aufbauen();
  // Example: deleting the last of three templates (position 2) leaves a count of 2, so position 1
  // is selected; deleting the only template gives -1, which selects the root.
  Waehle(std::min(position, buch_.vorlagen.Count() - 1));
  if (geaendert_) geaendert_();
}

void TVorlagenPlanDlg::NachObenBtnClick() {
  if (!nachObenBtn_->isEnabled()) return;
  const int vorher = Auswahl();
  // ziel equals vorher when nothing moved, and then the book is not reported as changed.
  const int ziel = EintragVerschieben(buch_.vorlagen, vorher, -1);
  Aufbauen();
  Waehle(ziel);
  // The order is kept in the book: a move alone must not be lost on closing.
  if (ziel != vorher && geaendert_) geaendert_();
}

void TVorlagenPlanDlg::NachUntenBtnClick() {
  if (!nachUntenBtn_->isEnabled()) return;
  const int vorher = Auswahl();
  const int ziel = EintragVerschieben(buch_.vorlagen, vorher, 1);
  Aufbauen();
  Waehle(ziel);
  // The order is kept in the book: a move alone must not be lost on closing.
  if (ziel != vorher && geaendert_) geaendert_();
}

void TVorlagenPlanDlg::DruckBtnClick() {
  druck::VorlagenDruck bericht(buch_, einst_.farbePositiv, einst_.farbeNegativ);
  // The preview receives geaendert_, so changes made from the preview reach the host.
  DruckvorschauZeigen(this, bericht, "Vorlagen", druck::kVorlagenDruckPosition, buch_, geaendert_);
}

void TVorlagenPlanDlg::UebernahmeBtnClick() {
  const int position = Auswahl();
  if (!waehler_ || position < 0) return;
  // The number is handed out rather than the position, and callers look the template up again with
  // it.
  gewaehlt_ = buch_.vorlagen[position].nummer();
  accept();
}

void TVorlagenPlanDlg::reject() {
  // On the page, Esc and closing requests do nothing, so the embedded page cannot be dismissed
  // like a dialog.
  if (waehler_) QDialog::reject();
}

void TVorlagenPlanDlg::done(int ergebnis) {
  // Accept and reject both pass through done, so the chooser stores its place and widths however
  // it closes.
  if (waehler_) EinstellungenSchreiben();
  QDialog::done(ergebnis);
}

// --- keys

bool TVorlagenPlanDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == liste_ && ereignis->type() == QEvent::KeyPress) {
    // Returning true below keeps the tree from also handling Delete or Enter.
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Delete) {
      LoeschBtnClick();
      return true;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      // Enter picks in the chooser and edits on the page.
      if (waehler_)
        UebernahmeBtnClick();
      else
        BearbeitenBtnClick();
      return true;
    }
  } else if (objekt == liste_ && ereignis->type() == QEvent::KeyRelease) {
    // Key release refreshes the buttons as well, after arrow keys have moved the selection.
    KnoepfeSetzen();
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TVorlagenPlanDlg::keyPressEvent(QKeyEvent* e) {
  // On the page, Esc and Enter belong to the main window, not to a dialog.
  if (!waehler_ && (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    // An ignored key event travels to the parent widget, so the main window's own Enter and Esc
    // handling still applies.
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TVorlagenPlanDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Focus goes to the tree so keys work as soon as the window shows.
  liste_->setFocus();
}

// --- settings

void TVorlagenPlanDlg::BreitenLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  // The default widths were sized for a font of five pixels per character; without stored
  // widths a column also takes the room its longest text needs, up to 30 characters.
  const int zeichen = std::max(5, liste_->fontMetrics().averageCharWidth());
  for (int s = 0; s < kVorlagenSpalten; ++s) {
    int inhalt = 0;
    for (int i = 0; i < wurzel_->childCount(); ++i)
      inhalt = std::max(inhalt, liste_->fontMetrics().horizontalAdvance(wurzel_->child(i)->text(s)));
    // The 12 pixels leave room beyond the text; the first column also gets two indentation steps
    // for the tree levels.
    inhalt = std::min(inhalt + 12 + (s == 0 ? 2 * liste_->indentation() : 0), 30 * zeichen);
    const int vorgabe = std::max(VorlagenSpaltenInfo()[std::size_t(s)].breite * zeichen / 5, inhalt);
    const int breite = ini.ReadInteger(kAbschnitt, "Spalte " + std::to_string(s), vorgabe);
    // A stored width beats the computed one but never goes below kBreiteMindest.
    liste_->setColumnWidth(s, std::max(breite, kBreiteMindest));
  }
}

void TVorlagenPlanDlg::EinstellungenSchreiben() const {
  IniDatei ini;
  // When the file cannot be loaded, the method stops before creating the folder or saving
  // anything.
  if (!ini.Load(EinstellungsDatei())) return;
  // The settings folder is created before saving in case it does not exist yet.
  QDir().mkpath(QString::fromStdString(EinstellungsVerzeichnis()));
  FensterPlatzSchreiben(ini, kAbschnitt, *this);
  for (int s = 0; s < kVorlagenSpalten; ++s) {
    if (liste_->isColumnHidden(s)) continue;  // a hidden column keeps its stored width
    ini.WriteInteger(kAbschnitt, "Spalte " + std::to_string(s), liste_->columnWidth(s));
  }
  (void)ini.Save(EinstellungsDatei());  // place and widths are a convenience: no message
}

// --- the page

TVorlagenSeite::TVorlagenSeite(const GastKontext& kontext, QWidget* parent) : Gastfenster(parent) {
  setObjectName("Vorlagen");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The page hosts the dialog in page mode and passes the host's change callback straight through.
  fenster_ = new TVorlagenPlanDlg(*kontext.buch, *kontext.einstellungen, false, kontext.geaendert, this);
  layout->addWidget(fenster_);
}

// Refreshing the page rebuilds the tree and keeps the selection by name.
void TVorlagenSeite::Aktualisieren() { fenster_->Aufbauen(); }

void VorlagenRegistrieren() {
  GastfensterRegistrieren(Ansicht::Vorlagen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TVorlagenSeite(kontext, parent);
  });
}

// --- the chooser and "Neu von Vorlage"

std::optional<std::int32_t> VorlageWaehlen(Buch& buch, Einstellungen& einstellungen, QWidget* parent,
                                           const std::function<void()>& geaendert) {
  TVorlagenPlanDlg dlg(buch, einstellungen, true, geaendert, parent);
  // A cancel and a pick of the root (number 0) both yield no choice.
  if (dlg.exec() != QDialog::Accepted || dlg.GewaehlteNummer() == 0) return std::nullopt;
  return dlg.GewaehlteNummer();
}

bool NeuVonVorlage(const GastKontext& kontext, QWidget* parent, const NachSpeichern& nachSpeichern) {
  Buch& buch = *kontext.buch;
  Einstellungen& einst = *kontext.einstellungen;
  // Changes made inside the chooser mark the template page stale and report the book as changed.
  auto geaendert = [&] {
    if (kontext.veraltet) kontext.veraltet(Ansicht::Vorlagen);
    if (kontext.geaendert) kontext.geaendert();
  };
  const std::optional<std::int32_t> nummer = VorlageWaehlen(buch, einst, parent, geaendert);
  if (!nummer) return false;
  const int position = VorlageIndex(buch, *nummer);
  // A number no longer present in the book leads to no booking.
  if (position < 0) return false;
  // The use counts once chosen, and the page shows the count when it is next shown.
  const bool gebucht = BuchungVonVorlage(buch, einst, position, parent, nachSpeichern);
  if (!buch.schreibgeschuetzt) geaendert();
  return gebucht;
}

// --- the name dialog

TVorlageNeuDlg::TVorlageNeuDlg(const Buch& buch, QWidget* parent) : QDialog(parent) {
  setObjectName("TVorlageNeuDlg");
  setWindowTitle(QStringLiteral("Als Vorlage speichern"));
  auto* layout = new QVBoxLayout(this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName("VorlageNameEdit");
  auto* nameLabel = new QLabel(QStringLiteral("&Name für neue Vorlage"), this);
  nameLabel->setBuddy(nameEdit_);
  liste_ = new QListWidget(this);
  liste_->setObjectName("VorlagenListBox");
  // The existing names are listed so that a click can copy one into the name field.
  for (const BuchungSicht v : buch.vorlagen) liste_->addItem(Q(std::string(v.name())));
  auto* listeLabel = new QLabel(QStringLiteral("Vorhandene Vorlagen"), this);
  listeLabel->setBuddy(liste_);
  auto* knoepfe = new QDialogButtonBox(this);
  okBtn_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  okBtn_->setObjectName("OkBtn");
  okBtn_->setDefault(true);
  knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
  layout->addWidget(nameLabel);
  layout->addWidget(nameEdit_);
  layout->addWidget(listeLabel);
  layout->addWidget(liste_, 1);
  layout->addWidget(knoepfe);
  okBtn_->setEnabled(false);
  // OK is enabled only for a non-empty name; a name clicked in the list counts too, since setText
  // fires textChanged.
  connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { okBtn_->setEnabled(!t.isEmpty()); });
  connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { nameEdit_->setText(item->text()); });
  connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
    // Checking OK's state keeps an empty name from ever closing the dialog as accepted.
    if (okBtn_->isEnabled()) accept();
  });
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace tessavo::ui
