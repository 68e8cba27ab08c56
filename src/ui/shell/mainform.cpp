/*
 * Main window of the program: it builds actions from a shared table, then menus, toolbar, a folder
 * tree and two levels of tabs whose guest windows are created only when first shown, from
 * factories registered per view. It also serves as the environment that dok_ calls back to open,
 * save and close books. The open book lives in buch_; BuchUiAn and BuchUiAus bracket its time on
 * screen, and BuchUiAus deletes each guest window. veraltet_ records which views are stale after
 * changes, and a stale view refreshes when next shown. Loading runs on a worker thread under a
 * nested event loop, with laden_ gating commands.
 */
#include "ui/shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>
#include <new>
#include <utility>

#include "core/tools/notizen.h"
#include "core/masterdata/kontoplan.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datenverzeichnis.h"
#include "core/persistence/datmodul.h"
#include "core/shell/abschluss.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/bookings/f_export.h"
#include "ui/bookings/f_import.h"
#include "ui/bookings/f_suche.h"
#include "ui/bookings/f_vorlagen.h"
#include "ui/bookings/planfenster.h"
#include "ui/evaluations/f_ktostand.h"
#include "ui/printing/druckerwahl.h"
#include "ui/shell/aktionen.h"
#include "ui/shell/dateidialoge.h"
#include "ui/shell/f_assistent.h"
#include "ui/shell/f_neuabschluss.h"
#include "ui/shell/f_neuauswahl.h"
#include "ui/shell/f_passwort.h"
#include "ui/shell/f_notizen.h"
#include "ui/shell/f_rechner.h"
#include "ui/shell/f_template.h"
#include "ui/shell/f_voreinstellung.h"
#include "ui/shell/farben.h"
#include "ui/shell/info.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/programmsymbol.h"
#include "ui/shell/willkommen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A function-local static, so the registry exists before the first GastfensterRegistrieren call
// regardless of the order of static initialisation.
std::map<Ansicht, GastFabrik>& Fabriken() {
  static std::map<Ansicht, GastFabrik> fabriken;
  return fabriken;
}

// Commands whose windows and dialogs are not built yet: disabled, so nothing pretends to work.
bool NochNichtDa(const QString& name) {
  static const QStringList kFehlt = {
      "AnsichtEinstellungenAction", "HilfeIndexAction",
      "HilfeWebAction",
  };
  return kFehlt.contains(name);
}

// Commands that would disturb a running load, or add to the book about to be replaced: they
// wait until it is done.
bool StoertLaden(const QString& name) {
  static const QStringList kStoert = {
      "DateiNewAction",        "DateiOpenAction",           "DateiCLoseAction",          "DateiSaveAsAction",
      "BuchenNeueBuchgAction", "BuchenNeuVonVorlageAction", "BuchenNeueTerminBuchgAction",
  };
  return kStoert.contains(name);
}

// A load that is done within this time keeps the window as a plain load did: no progress bar,
// nothing enabled and disabled again, so a small book opens without a flicker.
constexpr int kSofortMs = 100;

// A large book takes a while to free: that happens on a pool thread, not in the window's.
void Freigeben(Buch&& buch) {
  // The pool's task must be copyable, so the book goes into a shared_ptr; the lambda holds the
  // only reference, and reset runs Buch's destructor wherever the pool runs the task.
  auto alt = std::make_shared<Buch>(std::move(buch));
  QThreadPool::globalInstance()->start([alt = std::move(alt)]() mutable { alt.reset(); });
}

// Toolbar symbols: from the desktop theme when it has one, else a small drawn glyph.
QIcon Symbol(const char* thema, const QString& zeichen, QColor farbe) {
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(thema));
  if (!icon.isNull()) return icon;
  // Fallback icon: a 32×32 transparent pixmap with a rounded square in the given colour, outlined
  // with darker(140) of it, and the glyph in bold white.
  QPixmap bild(32, 32);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(farbe);
  p.setPen(farbe.darker(140));
  p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 6, 6);
  QFont f = p.font();
  f.setBold(true);
  // Two or more characters are drawn at 12 px, a single one at 16 px, e.g. "Li" at 12 and "N" at
  // 16.
  f.setPixelSize(zeichen.size() > 1 ? 12 : 16);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(bild.rect(), Qt::AlignCenter, zeichen);
  return QIcon(bild);
}

}  // namespace

// A second registration for the same view replaces the first.
void GastfensterRegistrieren(Ansicht ansicht, GastFabrik fabrik) { Fabriken()[ansicht] = std::move(fabrik); }

TFormMain::TFormMain(const std::string& einstellungsDatei, QWidget* parent)
    : QMainWindow(parent), einstellungsDatei_(einstellungsDatei), dok_(*this) {
  // The settings reader gets the program folder and the available screen size; without a primary
  // screen the size stays at EinstellungsKontext's defaults.
  EinstellungsKontext ctx;
  ctx.programmVerzeichnis = S(QCoreApplication::applicationDirPath());
  if (QScreen* bildschirm = QGuiApplication::primaryScreen()) {
    ctx.bildschirmBreite = bildschirm->availableGeometry().width();
    ctx.bildschirmHoehe = bildschirm->availableGeometry().height();
  }
  // An unreadable settings file leaves the defaults; the program starts all the same.
  (void)EinstellungenLesen(einstellungsDatei_, einst_, ctx);
  ProgrammFarbenAnwenden();
  // Notes load before any window is shown; a warning from loading goes through a zero-delay timer,
  // so it appears once the event loop runs and this window can parent it.
  NotizenStart notizen = NotizenLaden(NotizDatei());
  notizen_ = std::move(notizen.notizen);
  notizenSpeichern_ = notizen.speichern;
  if (!notizen.meldung.empty())
    QTimer::singleShot(0, this, [this, text = Q(notizen.meldung)] { ui::Melden(MeldungsArt::Warnung, text, kKnopfOk, this); });

  setWindowIcon(ProgrammSymbol());
  setObjectName("TFormMain");
  // Order matters: menus and toolbar fetch the actions by name through Aktion, so these must exist
  // first; the settings below then set check states on them.
  AktionenAnlegen();
  MenuesAnlegen();
  SymbolleisteAnlegen();
  SeitenAnlegen();
  StatusleisteAnlegen();

  move(einst_.x, einst_.y);
  resize(einst_.breite, einst_.hoehe);
  symbolleiste_->setVisible(einst_.symbolleiste);
  statusBar()->setVisible(einst_.statuszeile);
  Aktion("AnsichtSymbolAction")->setChecked(einst_.symbolleiste);
  Aktion("AnsichtStatusAction")->setChecked(einst_.statuszeile);
  Aktion("AnsichtOrdnerAction")->setChecked(einst_.ordnerliste);
  // tabAlign indexes West, North, East, South; out-of-range values are clamped, e.g. 7 gives South
  // and -1 gives West.
  static constexpr QTabWidget::TabPosition kLagen[] = {QTabWidget::West, QTabWidget::North, QTabWidget::East,
                                                       QTabWidget::South};
  seiten_->setTabPosition(kLagen[std::clamp(einst_.tabAlign, 0, 3)]);
  // The stored width counts in the pixels of an older, smaller font; names must not be clipped.
  const int ordnerBreite = std::max(einst_.ordnerbreite, ordner_->minimumWidth());
  // The pages get the remaining width but at least 200 px, e.g. a 900 px window and a 250 px
  // folder list give {250, 650}.
  teiler_->setSizes({ordnerBreite, std::max(width() - ordnerBreite, 200)});

  // 300000 ms, so an autosave every five minutes; the timeout skips it while a load runs.
  autosave_.setInterval(300000);
  connect(&autosave_, &QTimer::timeout, this, [this] {
    if (!laden_) dok_.AutoSave();
  });
  if (einst_.autosave) autosave_.start();
  // Single-shot with half a second delay; Starten arms it.
  willkommen_.setSingleShot(true);
  willkommen_.setInterval(500);
  connect(&willkommen_, &QTimer::timeout, this, &TFormMain::Willkommen);

  // A book untitled after opening a backup copy still lives in the copy's folder.
  DialogOrteQuelle(this, [this] {
    return DialogOrte{Q(dok_.Untitled ? dok_.OpenedFrom() : dok_.FileName), Q(einst_.letzteDir)};
  });

  // The window starts without a book: pages hidden, folder list hidden and book commands disabled.
  BuchUiAus();
  TitelAktualisieren();
}

// Removes the location source so file dialogs no longer call into this window.
TFormMain::~TFormMain() { DialogOrteQuelle(this, nullptr); }

void TFormMain::Starten(const QStringList& argumente) {
  // The recent list is shown before and after opening the command-line file, since opening can
  // change it. Only the first argument is opened, and the welcome dialog is scheduled only when
  // none is given.
  dok_.SetRecentFiles(einst_.recentFiles);
  ZuletztGeoeffnetZeigen();
  if (einst_.beginnAssistent && argumente.isEmpty()) willkommen_.start();
  if (!argumente.isEmpty()) dok_.OpenCommandLine(S(argumente.front()));
  ZuletztGeoeffnetZeigen();
}

// --- actions, menus, toolbar

void TFormMain::AktionenAnlegen() {
  // Each action carries its enable rule in the dynamic property "freigabe", read back in
  // FreigabenSetzen; triggering calls AktionAusfuehren with the object name, which is the
  // command's key throughout this class.
  for (const AktionDef& d : Aktionstabelle()) {
    auto* a = new QAction(QString::fromUtf8(d.caption), this);
    a->setObjectName(QString::fromLatin1(d.name));
    a->setStatusTip(QString::fromUtf8(d.hinweis));
    // The tooltip is the caption with every '&' mnemonic marker removed.
    a->setToolTip(QString(a->text()).remove('&'));
    if (!d.kuerzel.isEmpty()) a->setShortcut(d.kuerzel);
    a->setProperty("freigabe", int(d.freigabe));
    const QString name = a->objectName();
    connect(a, &QAction::triggered, this, [this, name] { AktionAusfuehren(name); });
    aktionen_.insert(name, a);
    addAction(a);  // shortcuts work while menus and toolbar are hidden
  }
  // These three view toggles are made checkable; AktionAusfuehren reads their checked state.
  for (const char* umschalter : {"AnsichtSymbolAction", "AnsichtStatusAction", "AnsichtOrdnerAction"})
    Aktion(umschalter)->setCheckable(true);
}

void TFormMain::MenuesAnlegen() {
  // An entry "|" adds a separator; any other entry is looked up as an action.
  auto fuellen = [this](QMenu* m, std::initializer_list<const char*> namen) {
    for (const char* n : namen) {
      if (*n == '|')
        m->addSeparator();
      else
        m->addAction(Aktion(n));
    }
  };
  dateiMenue_ = menuBar()->addMenu("&Datei");
  fuellen(dateiMenue_, {"DateiNewAction", "DateiOpenAction", "DateiSaveAction", "DateiSaveAsAction",
                        "DateiCLoseAction", "|", "DateiAbschlussAction", "DateiSicherKopieAction", "|",
                        "DateiExportAction", "DateiImportAction", "|", "DateiVorlageAction", "|",
                        "DateiDruckerAction"});
  // Recent-file entries are inserted before this separator by ZuletztGeoeffnetZeigen, so they sit
  // between the printer command and Beenden.
  zuletztTrenner_ = dateiMenue_->addSeparator();
  dateiMenue_->addSeparator();
  dateiMenue_->addAction(Aktion("DateiBeendenAction"));

  fuellen(menuBar()->addMenu("&Buchen"),
          {"BuchenListeAction", "BuchenFaelligBuchungAction", "BuchenSuchenAction", "BuchenTerminBuchungAction",
           "BuchenrgmBuchungAction", "|", "BuchenNeueBuchgAction", "BuchenNeuVonVorlageAction",
           "BuchenNeueTerminBuchgAction"});
  QMenu* ausw = menuBar()->addMenu("&Auswertung");
  fuellen(ausw, {"AuswGVRAction", "|"});
  fuellen(ausw->addMenu("&Kontostände"),
          {"AuswKontostandAction", "|", "AuswKtoAbgleichAction", "AuswGesamtentwAction", "AuswWWWAction"});
  fuellen(ausw->addMenu("&Übersichten"), {"AuswUebersichtAction", "|", "AuswBuchgUebAction",
                                          "AuswKontenblattAction", "AuswRubrikblattAction", "AuswKStelleBlattAction"});
  fuellen(ausw->addMenu("&Rubrikauswertungen"),
          {"AuswRubrikKontoAction", "AuswRubrikZeitAction", "AuswRubrikKstelleAction"});
  fuellen(menuBar()->addMenu("&Stammdaten"),
          {"StammKontenPlanAction", "StammVorlageAction", "StammFilterAction", "StammKStelleAction",
           "StammTextbausteinAction", "StammMWSTAction", "|", "StammVoreinstellungAction"});
  QMenu* ansicht = menuBar()->addMenu("Ans&icht");
  fuellen(ansicht, {"AnsichtKontostandAction", "AnsichtRechnerAction", "AnsichtNotizAction", "|",
                    "AnsichtSymbolAction", "AnsichtStatusAction", "AnsichtOrdnerAction", "|"});
  QMenu* design = ansicht->addMenu("Design");
  for (const char* name : {"Herbststimmung", "Morgenrot", "Naturgrün", "Nachtblau", "Grau"})
    design->addAction(QString::fromUtf8(name))->setEnabled(false);  // the designs come with the settings dialog
  QMenu* einstellungen = ansicht->addMenu("Einstellungen");
  einstellungen->addAction(Aktion("AnsichtEinstellungenAction"));
  fuellen(menuBar()->addMenu("&Hilfe"), {"HilfeIndexAction", "|", "HilfeWebAction", "HilfeInfoAction"});
  // A disabled menu-bar entry that shows the version numbers from the build's version macros.
  menuBar()->addAction(QStringLiteral("V %1.%2").arg(TESSAVO_VERSION_MAJOR).arg(TESSAVO_VERSION_MINOR))
      ->setEnabled(false);
}

void TFormMain::SymbolleisteAnlegen() {
  struct Knopf {
    const char* aktion;
    const char* thema;
    const char* zeichen;
    QColor farbe;
  };
  const QColor datei(70, 110, 160), buchen(46, 125, 90), ausw(170, 105, 40), stamm(110, 85, 150),
      sonst(100, 100, 100);
  // A null action marks a separator; each other entry names its action, a theme icon name, a
  // fallback glyph and a colour per menu group.
  const Knopf knoepfe[] = {
      {"DateiNewAction", "document-new", "N", datei},
      {"DateiOpenAction", "document-open", "Ö", datei},
      {"DateiSaveAction", "document-save", "S", datei},
      {nullptr, nullptr, nullptr, {}},
      {"BuchenListeAction", "", "Li", buchen},
      {"BuchenFaelligBuchungAction", "", "Fä", buchen},
      {"BuchenSuchenAction", "edit-find", "Su", buchen},
      {"BuchenTerminBuchungAction", "", "Te", buchen},
      {"BuchenrgmBuchungAction", "", "Rg", buchen},
      {nullptr, nullptr, nullptr, {}},
      {"AuswGVRAction", "", "EA", ausw},
      {"AuswKtoAbgleichAction", "", "Ks", ausw},
      {"AuswGesamtentwAction", "", "Ge", ausw},
      {"AuswWWWAction", "", "Ww", ausw},
      {"AuswBuchgUebAction", "", "Bü", ausw},
      {"AuswKontenblattAction", "", "Kb", ausw},
      {"AuswRubrikblattAction", "", "Rb", ausw},
      {"AuswKStelleBlattAction", "", "KS", ausw},
      {"AuswRubrikKontoAction", "", "RK", ausw},
      {"AuswRubrikZeitAction", "", "RZ", ausw},
      {"AuswRubrikKstelleAction", "", "RS", ausw},
      {nullptr, nullptr, nullptr, {}},
      {"StammKontenPlanAction", "", "Kp", stamm},
      {"StammVorlageAction", "", "Vo", stamm},
      {"StammFilterAction", "", "Fi", stamm},
      {"StammKStelleAction", "", "KSt", stamm},
      {"StammTextbausteinAction", "", "Tb", stamm},
      {"StammMWSTAction", "", "%", stamm},
      {nullptr, nullptr, nullptr, {}},
      {"StammVoreinstellungAction", "preferences-system", "Ve", sonst},
      {"AnsichtNotizAction", "", "No", sonst},
  };
  symbolleiste_ = addToolBar("Symbolleiste");
  symbolleiste_->setObjectName("Symbolleiste");
  symbolleiste_->setIconSize(QSize(24, 24));
  symbolleiste_->setMovable(false);
  for (const Knopf& k : knoepfe) {
    if (!k.aktion) {
      symbolleiste_->addSeparator();
      continue;
    }
    QAction* a = Aktion(k.aktion);
    a->setIcon(Symbol(k.thema, QString::fromUtf8(k.zeichen), k.farbe));
    symbolleiste_->addAction(a);
  }
}

void TFormMain::SeitenAnlegen() {
  auto* zentrum = new QWidget(this);
  auto* spalte = new QVBoxLayout(zentrum);
  spalte->setContentsMargins(4, 4, 4, 4);

  // Title band: the shown window's name and, while windows are created, what happens.
  auto* band = new QFrame(zentrum);
  band->setFrameShape(QFrame::StyledPanel);
  band->setAutoFillBackground(true);
  QPalette pal = band->palette();
  pal.setColor(QPalette::Window, QColor(58, 92, 138));
  pal.setColor(QPalette::WindowText, Qt::white);
  band->setPalette(pal);
  auto* bandZeile = new QHBoxLayout(band);
  bandZeile->setContentsMargins(10, 6, 10, 6);
  ueberschrift_ = new QLabel(band);
  QFont f = ueberschrift_->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  f.setBold(true);
  ueberschrift_->setFont(f);
  hinweis_ = new QLabel(band);
  bandZeile->addWidget(ueberschrift_);
  bandZeile->addStretch();
  bandZeile->addWidget(hinweis_);
  spalte->addWidget(band);

  teiler_ = new QSplitter(zentrum);
  ordner_ = new QTreeWidget(teiler_);
  ordner_->setHeaderHidden(true);
  ordner_->setObjectName("Ordnerliste");
  // Folder entries keep their action name in UserRole; entries without one, such as the root, do
  // nothing.
  connect(ordner_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
    const QString aktion = item->data(0, Qt::UserRole).toString();
    if (!aktion.isEmpty()) AktionAusfuehren(aktion);
  });
  // A single click is forwarded as activation, so one click runs the entry's command.
  connect(ordner_, &QTreeWidget::itemClicked, ordner_, &QTreeWidget::itemActivated);


  seiten_ = new QTabWidget(teiler_);
  seiten_->setObjectName("Seiten");
  const auto& tabelle = Seitentabelle();
  // Seitentabelle gives pages (outer tabs), each with tabs whose panel holds a stack of
  // sub-windows. A tab with more than one sub-window gets a row of exclusive, checkable buttons
  // whose ids are the sub-window indices.
  for (std::size_t s = 0; s < tabelle.size(); ++s) {
    auto* reiter = new QTabWidget(seiten_);
    reiter_[s] = reiter;
    for (std::size_t r = 0; r < tabelle[s].reiter.size(); ++r) {
      const ui::Reiter& def = tabelle[s].reiter[r];
      auto* panel = new QWidget(reiter);
      auto* layout = new QVBoxLayout(panel);
      layout->setContentsMargins(0, 0, 0, 0);
      Gruppe gruppe;
      gruppe.stapel = new QStackedWidget(panel);
      if (def.fenster.size() > 1) {
        auto* knopfZeile = new QHBoxLayout;
        auto* knopfGruppe = new QButtonGroup(panel);
        for (std::size_t u = 0; u < def.fenster.size(); ++u) {
          auto* knopf = new QPushButton(QString::fromUtf8(def.fenster[u].knopf), panel);
          knopf->setCheckable(true);
          knopf->setChecked(u == 0);
          knopfGruppe->addButton(knopf, int(u));
          knopfZeile->addWidget(knopf);
        }
        knopfZeile->addStretch();
        layout->addLayout(knopfZeile);
        connect(knopfGruppe, &QButtonGroup::idClicked, this,
                [this, s, r](int u) { UnterfensterWaehlen(int(s), int(r), u); });
      }
      layout->addWidget(gruppe.stapel);
      for (const Unterfenster& u : def.fenster) {
        // Each sub-window becomes a Platz with an empty frame in the stack; its guest window is
        // built later by FensterZeigen. The heading is the tab's heading plus the sub-window's
        // suffix. gruppe.plaetze holds indices into plaetze_, which keeps places in page and tab
        // order.
        Platz platz{u.ansicht, QString::fromUtf8(def.ueberschrift) + QString::fromUtf8(u.zusatz), u.erzeugt};
        platz.rahmen = new QWidget(gruppe.stapel);
        auto* rahmenLayout = new QVBoxLayout(platz.rahmen);
        rahmenLayout->setContentsMargins(0, 0, 0, 0);
        gruppe.stapel->addWidget(platz.rahmen);
        gruppe.plaetze.push_back(int(plaetze_.size()));
        plaetze_.push_back(std::move(platz));
      }
      gruppen_[s].push_back(gruppe);
      reiter->addTab(panel, QString::fromUtf8(def.titel));
      // The panel of the tab flagged nurMitMwst is kept so MwstReiterAnpassen can remove it and
      // add it back.
      if (def.nurMitMwst) mwstReiter_ = panel;
    }
    // Switching a tab at either level shows and, if needed, builds the chosen window; -1 arrives
    // when a tab widget has no current tab and is ignored.
    connect(reiter, &QTabWidget::currentChanged, this, [this, s](int r) {
      if (r >= 0) ReiterGezeigt(int(s), r);
    });
    seiten_->addTab(reiter, QString::fromUtf8(tabelle[s].titel));
  }
  connect(seiten_, &QTabWidget::currentChanged, this, [this](int s) {
    if (s >= 0) ReiterGezeigt(s, reiter_[std::size_t(s)]->currentIndex());
  });
  teiler_->setStretchFactor(1, 1);
  spalte->addWidget(teiler_, 1);
  setCentralWidget(zentrum);
}

void TFormMain::StatusleisteAnlegen() {
  bezeichnung_ = new QLabel(this);
  bezeichnung_->setAlignment(Qt::AlignCenter);
  bezeichnung_->setMinimumWidth(220);
  statusBar()->addPermanentWidget(bezeichnung_);
  ladeText_ = new QLabel(this);
  ladeLeiste_ = new QProgressBar(this);
  ladeLeiste_->setObjectName("LadeFortschritt");
  // Range 0 to 1000 matches the per-mille value the load's progress callback stores.
  ladeLeiste_->setRange(0, 1000);
  ladeLeiste_->setMaximumWidth(200);
  ladeAbbrechen_ = new QPushButton("Abbrechen", this);
  ladeAbbrechen_->setObjectName("LadeAbbrechen");
  // Cancel only sets ladenStopp_; the progress callback returns false on its next call. The button
  // is disabled so the request is made once.
  connect(ladeAbbrechen_, &QPushButton::clicked, this, [this] {
    ladenStopp_ = true;
    ladeAbbrechen_->setEnabled(false);
  });
  // These stay hidden until a load takes longer than kSofortMs.
  for (QWidget* w : std::initializer_list<QWidget*>{ladeText_, ladeLeiste_, ladeAbbrechen_}) {
    statusBar()->addPermanentWidget(w);
    w->hide();
  }
  auto* version = new QLabel(QStringLiteral("%1 %2").arg(ProgrammName(), ProgrammVersion()), this);
  statusBar()->addPermanentWidget(version);
}

// --- book UI

void TFormMain::OrdnerAufbauen() {
  // Rebuilt for each book, since the VAT entry depends on the book's mwstAktiv.
  ordner_->clear();
  auto eintrag = [](QTreeWidgetItem* oben, const char* text, const char* aktion) {
    auto* item = new QTreeWidgetItem(oben, {QString::fromUtf8(text)});
    if (aktion) item->setData(0, Qt::UserRole, QString::fromLatin1(aktion));
    return item;
  };
  auto* wurzel = new QTreeWidgetItem(ordner_, {"Meine Finanzen"});
  auto* buchen = eintrag(wurzel, "Buchen", "BuchenAllgemeinAction");
  eintrag(buchen, "Liste", "BuchenListeAction");
  eintrag(buchen, "Fällige Buchungen", "BuchenFaelligBuchungAction");
  eintrag(buchen, "Suchen", "BuchenSuchenAction");
  eintrag(buchen, "Terminbuchungen", "BuchenTerminBuchungAction");
  eintrag(buchen, "Regelm. Buchungen", "BuchenrgmBuchungAction");
  auto* ausw = eintrag(wurzel, "Auswertung", "AuswAllgemeinAction");
  eintrag(ausw, "Einnahmen-Ausgaben", "AuswGVRAction");
  auto* stand = eintrag(ausw, "Kontostände", "AuswKontostandAction");
  eintrag(stand, "Kontenabgleich", "AuswKtoAbgleichAction");
  eintrag(stand, "Gesamtentwicklung", "AuswGesamtentwAction");
  eintrag(stand, "Was-wäre-wenn", "AuswWWWAction");
  auto* ueb = eintrag(ausw, "Buchungsübersichten", "AuswUebersichtAction");
  eintrag(ueb, "Buchungsübersicht", "AuswBuchgUebAction");
  eintrag(ueb, "Kontenblatt", "AuswKontenblattAction");
  eintrag(ueb, "Rubrikenblatt", "AuswRubrikblattAction");
  eintrag(ueb, "Kostenstellenblatt", "AuswKStelleBlattAction");
  auto* rub = eintrag(ausw, "Rubrikauswertungen", "AuswRubrikauswAction");
  eintrag(rub, "Rubrik-Konto", "AuswRubrikKontoAction");
  eintrag(rub, "Rubrik-Zeit", "AuswRubrikZeitAction");
  eintrag(rub, "Rubrik-Kostenstelle", "AuswRubrikKstelleAction");
  auto* stamm = eintrag(wurzel, "Stammdaten", "StammAllgemeinAction");
  eintrag(stamm, "Konten/Rubriken", "StammKontenPlanAction");
  eintrag(stamm, "Vorlagen", "StammVorlageAction");
  eintrag(stamm, "Filter", "StammFilterAction");
  eintrag(stamm, "Kostenstellen", "StammKStelleAction");
  eintrag(stamm, "Textbausteine", "StammTextbausteinAction");
  if (buch_.stammdaten.mwstAktiv) eintrag(stamm, "MWST-Sätze", "StammMWSTAction");
  wurzel->setExpanded(true);
  for (auto* ebene : {buchen, ausw, stamm}) ebene->setExpanded(true);

  // Wide enough that no entry is clipped.
  int breite = 0;
  // Each entry's text width plus one indentation per level, counting from the top item; e.g. text
  // 120 px at depth 2 with 20 px indentation gives 120 + 3 × 20 = 180. The widest plus 24 becomes
  // the minimum width.
  for (QTreeWidgetItemIterator it(ordner_); *it; ++it) {
    int tiefe = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++tiefe;
    breite = std::max(breite, ordner_->fontMetrics().horizontalAdvance((*it)->text(0)) +
                                  (tiefe + 1) * ordner_->indentation());
  }
  ordner_->setMinimumWidth(breite + 24);
}

void TFormMain::FreigabenSetzen() {
  // A running load turns off whatever would change the open book: the changes would be lost.
  const bool schreibbar = buchOffen_ && !buch_.schreibgeschuetzt && !laden_;
  for (QAction* a : std::as_const(aktionen_)) {
    bool an = true;
    // Immer is always on, Buch needs an open book, Schreibbar an open writable book with no load
    // running. BuchMitMwst needs a book with VAT and is also hidden in an open book without VAT,
    // but shown while no book is open.
    switch (Freigabe(a->property("freigabe").toInt())) {
      case Freigabe::Immer: an = true; break;
      case Freigabe::Buch: an = buchOffen_; break;
      case Freigabe::Schreibbar: an = schreibbar; break;
      case Freigabe::BuchMitMwst:
        an = buchOffen_ && buch_.stammdaten.mwstAktiv;
        a->setVisible(!buchOffen_ || buch_.stammdaten.mwstAktiv);
        break;
    }
    // On top of the rule, commands in NochNichtDa are off, and during a load so are those in
    // StoertLaden.
    a->setEnabled(an && !NochNichtDa(a->objectName()) && !(laden_ && StoertLaden(a->objectName())));
  }
  // A recent-file entry would open a book, so a load turns them all off.
  for (QAction* a : zuletztAktionen_) a->setEnabled(!laden_);
}

// The tab goes at the end of the third page's tabs, titled "MWST-Satz", when VAT is on, and is
// removed when off; a repeated call with the same state changes nothing.
void TFormMain::MwstReiterAnpassen() {
  QTabWidget* stamm = reiter_[2];
  const int index = stamm->indexOf(mwstReiter_);
  if (buch_.stammdaten.mwstAktiv && index < 0)
    stamm->addTab(mwstReiter_, "MWST-Satz");
  else if (!buch_.stammdaten.mwstAktiv && index >= 0)
    stamm->removeTab(index);
}

void TFormMain::BuchUiAn() {
  buchOffen_ = true;
  OrdnerAufbauen();
  ordner_->setVisible(einst_.ordnerliste);
  FreigabenSetzen();
  MwstReiterAnpassen();
  // The document's NoSavePrompt follows the book's write protection.
  dok_.NoSavePrompt = buch_.schreibgeschuetzt;
  if (einst_.kontoStandOffen) KontoStandOeffnen();
  // Only the window shown now is built; each other one when it is first shown.
  hinweis_->clear();
  seiten_->setVisible(true);
  // With "faelligeBuchung" the due list comes first, unless it has nothing to show.
  if (einst_.faelligeBuchung) {
    Zeigen(Ziel{0, 1, -1});
    if (const Gastfenster* faellig = Fenster(Ansicht::FaelligeBuchungen); faellig && faellig->Leer())
      Zeigen(Ziel{0, 0, -1});
  } else {
    Zeigen(Ziel{0, 0, -1});
  }
}

void TFormMain::BuchUiAus() {
  // Recorded before buchOffen_ goes false, because KontoStandOffenMerken records only while a book
  // is open.
  KontoStandOffenMerken();
  buchOffen_ = false;
  ordner_->setVisible(false);
  FreigabenSetzen();
  if (kontoStand_) kontoStand_->close();
  // Each guest window is deleted so the next book builds them anew; frames, stacks and tabs
  // remain.
  for (Platz& p : plaetze_) {
    delete p.fenster;
    p.fenster = nullptr;
  }
  seiten_->setVisible(false);
  ueberschrift_->clear();
}

// The first place with that view yields its window, which is null until first shown; a view with
// no place also gives null.
Gastfenster* TFormMain::Fenster(Ansicht ansicht) const {
  for (const Platz& p : plaetze_)
    if (p.ansicht == ansicht) return p.fenster;
  return nullptr;
}

TKtoStandDlg* TFormMain::KontoStand() const { return kontoStand_; }

// Creates the window on first use; refreshes it when it is stale.
void TFormMain::FensterZeigen(int index) {
  Platz& p = plaetze_[std::size_t(index)];
  if (!p.fenster) {
    // repaint draws the hint at once, since building the window below blocks the event loop until
    // it is done.
    if (p.erzeugt) {
      hinweis_->setText(QString::fromUtf8(p.erzeugt));
      hinweis_->repaint();
    }
    GastKontext ctx;
    ctx.buch = &buch_;
    ctx.einstellungen = &einst_;
    ctx.geaendert = [this] { Geaendert(); };
    // After a guest reports booking changes, the views are marked stale and then this guest's own
    // mark is taken back, so it is not refreshed for its own change.
    ctx.buchungenGeaendert = [this, ansicht = p.ansicht] {
      BuchungenGeaendert();
      veraltet_.Abholen(ansicht);
    };
    ctx.kontenGeaendert = [this, ansicht = p.ansicht] { KontenGeaendert(ansicht); };
    ctx.veraltet = [this](Ansicht a) { veraltet_.Markieren(a); };
    auto fabrik = Fabriken().find(p.ansicht);
    // Without a registered factory a Platzhalter carrying the place's name is shown instead.
    p.fenster = fabrik != Fabriken().end() ? fabrik->second(ctx, p.rahmen) : new Platzhalter(p.name, p.rahmen);
    p.rahmen->layout()->addWidget(p.fenster);
    // A new window loads its data in Aktualisieren, so a pending stale mark for its view is taken
    // back first.
    veraltet_.Abholen(p.ansicht);
    p.fenster->Aktualisieren();
    hinweis_->clear();
  } else if (veraltet_.Abholen(p.ansicht)) {
    p.fenster->Aktualisieren();
  }
}

void TFormMain::ReiterGezeigt(int seite, int reiter) {
  // Tab changes while no book is open build nothing.
  if (!buchOffen_ || reiter < 0) return;
  QWidget* panel = reiter_[std::size_t(seite)]->widget(reiter);
  // The MWST tab may be missing; find the group by its panel.
  const auto& tabelle = Seitentabelle()[std::size_t(seite)];
  for (std::size_t r = 0; r < tabelle.reiter.size(); ++r) {
    Gruppe& g = gruppen_[std::size_t(seite)][r];
    if (g.stapel->parentWidget() != panel) continue;
    // gewaehlt picks the place within the group; the title band shows that place's name.
    const int platz = g.plaetze[std::size_t(g.gewaehlt)];
    FensterZeigen(platz);
    const Platz& gezeigt = plaetze_[std::size_t(platz)];
    ueberschrift_->setText(gezeigt.name);
    return;
  }
}

void TFormMain::UnterfensterWaehlen(int seite, int reiter, int unterfenster) {
  Gruppe& g = gruppen_[std::size_t(seite)][std::size_t(reiter)];
  // Clamped to the group's places, e.g. 5 with three places becomes 2. The buttons are checked to
  // match, which matters when this is not called by a click.
  g.gewaehlt = std::clamp(unterfenster, 0, int(g.plaetze.size()) - 1);
  g.stapel->setCurrentIndex(g.gewaehlt);
  if (auto* knoepfe = g.stapel->parentWidget()->findChild<QButtonGroup*>())
    if (QAbstractButton* b = knoepfe->button(g.gewaehlt)) b->setChecked(true);
  ReiterGezeigt(seite, reiter_[std::size_t(seite)]->currentIndex());
}

void TFormMain::Zeigen(const Ziel& ziel) {
  // A negative page or no open book does nothing.
  if (ziel.seite < 0 || !buchOffen_) return;
  QTabWidget* reiter = reiter_[std::size_t(ziel.seite)];
  if (ziel.reiter >= 0) {
    QWidget* panel = gruppen_[std::size_t(ziel.seite)][std::size_t(ziel.reiter)].stapel->parentWidget();
    if (reiter->indexOf(panel) < 0) return;  // the VAT tab of a book without VAT
    // A negative sub-window keeps the one chosen last.
    if (ziel.unterfenster >= 0)
      gruppen_[std::size_t(ziel.seite)][std::size_t(ziel.reiter)].gewaehlt = ziel.unterfenster;
    const auto& g = gruppen_[std::size_t(ziel.seite)][std::size_t(ziel.reiter)];
    g.stapel->setCurrentIndex(g.gewaehlt);
    if (auto* knoepfe = panel->findChild<QButtonGroup*>())
      if (QAbstractButton* b = knoepfe->button(g.gewaehlt)) b->setChecked(true);
    // Signals are blocked while tabs switch, so currentChanged does not call ReiterGezeigt; it is
    // called once at the end instead.
    const QSignalBlocker sperre(reiter);
    reiter->setCurrentWidget(panel);
  }
  {
    const QSignalBlocker sperre(seiten_);
    seiten_->setCurrentIndex(ziel.seite);
  }
  ReiterGezeigt(ziel.seite, reiter->currentIndex());
}

void TFormMain::BuchungenGeaendert() {
  veraltet_.MarkierenNachImport();
  // The recurring bookings' next due dates depend on which due dates the bookings mark done.
  veraltet_.Markieren({Ansicht::Buchungsliste, Ansicht::Terminbuchungen, Ansicht::RgmBuchungen,
                       Ansicht::FaelligeBuchungen, Ansicht::WasWaereWenn, Ansicht::Kontenplan, Ansicht::KStellen});
  KontostaendeAnzeigen();
  Geaendert();
}

// The master settings were accepted and the windows showing them marked stale: the window in
// front on each page refreshes now, the others when they are next shown.
void TFormMain::VoreinstellungenUebernommen() {
  for (std::size_t s = 0; s < reiter_.size(); ++s) {
    QWidget* panel = reiter_[s]->currentWidget();
    for (const Gruppe& g : gruppen_[s]) {
      if (g.stapel->parentWidget() != panel) continue;
      Platz& p = plaetze_[std::size_t(g.plaetze[std::size_t(g.gewaehlt)])];
      if (p.fenster && veraltet_.Abholen(p.ansicht)) p.fenster->Aktualisieren();
    }
  }
  if (kontoStand_) kontoStand_->KontostaendeAnzeigen(false);
  Geaendert();  // also without a change
}

void TFormMain::KontenGeaendert(Ansicht von) {
  // The reporting view is passed on with the stale marking; an open assistant and the balances
  // window are updated too.
  veraltet_.MarkierenNachKontenAenderung(von);
  if (assistent_) assistent_->KontenGeaendert();
  KontostaendeAnzeigen();
  Geaendert();
}

void TFormMain::KontostaendeAnzeigen() {
  if (kontoStand_) kontoStand_->KontostaendeAnzeigen(true);
}

void TFormMain::KontoStandOeffnen() {
  // Created once and kept; later calls only show and raise it.
  if (!kontoStand_) kontoStand_ = new TKtoStandDlg(buch_, einst_, this);
  kontoStand_->show();
  kontoStand_->raise();
}

void TFormMain::NotizenOeffnen() {
  // Each change is written at once too: a note must not depend on the program ending well.
  if (!notizenDlg_)
    notizenDlg_ = new TNotizenDlg(
        notizen_, [this] { return buch_.uhr.Heute(); }, [this] { NotizenSpeichern(); }, this);
  notizenDlg_->show();
  notizenDlg_->raise();
  notizenDlg_->activateWindow();
}

void TFormMain::NotizenSichern() {
  if (notizenDlg_) notizenDlg_->close();  // writes its state
  NotizenSpeichern();
}

void TFormMain::NotizenSpeichern() {
  // When loading the notes left notizenSpeichern_ false, writing is skipped.
  if (!notizenSpeichern_) return;
  if (DateiErgebnis e = NotizenSchreiben(NotizDatei(), notizen_); !e)
    ui::Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
}

void TFormMain::KontoStandOffenMerken() {
  // Only recorded with a book open: after BuchUiAus closes the balances window it would otherwise
  // be recorded as closed.
  if (buchOffen_) einst_.kontoStandOffen = kontoStand_ && !kontoStand_->isHidden();
}

void TFormMain::Geaendert() {
  // The title refresh also updates the enable states and the recent list.
  dok_.Modified = true;
  TitelAktualisieren();
}

// --- commands

void TFormMain::AktionAusfuehren(const QString& name) {
  // Commands with their own handling are matched by name; any other name is taken as a navigation
  // target through ZielVon.
  const std::string n = S(name);
  if (name == "DateiNewAction") {
    dok_.New();
  } else if (name == "DateiOpenAction") {
    dok_.Open();
  } else if (name == "DateiSaveAction") {
    dok_.Save();
  } else if (name == "DateiSaveAsAction") {
    dok_.SaveAs();
  } else if (name == "DateiCLoseAction") {
    dok_.Close();
  } else if (name == "DateiSicherKopieAction") {
    dok_.Sicherheitskopie();
  } else if (name == "DateiAbschlussAction") {
    DateiAbschluss();
  } else if (name == "DateiVorlageAction") {
    AlsVorlageSpeichern();
  } else if (name == "DateiBeendenAction") {
    close();
  } else if (name == "AnsichtSymbolAction") {
    symbolleiste_->setVisible(Aktion("AnsichtSymbolAction")->isChecked());
  } else if (name == "AnsichtStatusAction") {
    statusBar()->setVisible(Aktion("AnsichtStatusAction")->isChecked());
  } else if (name == "AnsichtOrdnerAction") {
    einst_.ordnerliste = Aktion("AnsichtOrdnerAction")->isChecked();
    ordner_->setVisible(einst_.ordnerliste && buchOffen_);
  } else if (auto* suche = qobject_cast<TSuchDlg*>(Fenster(Ansicht::Suchen));
             name == "BuchenNeueBuchgAction" && suche && suche->isVisible()) {
    // In front, the search window runs its own command: it lists what its filter finds.
    suche->EinfgBtnClick();
  } else if (name == "BuchenNeueBuchgAction") {
    // The journal, when it exists, shows each booking as soon as it is stored.
    if (NeueBuchung(buch_, einst_, this, {}, InsJournal())) {
      BuchungenGeaendert();
      if (Fenster(Ansicht::Buchungsliste)) veraltet_.Abholen(Ansicht::Buchungsliste);  // it took them one by one
      // The window in front shows the new booking at once.
      ReiterGezeigt(seiten_->currentIndex(), reiter_[std::size_t(seiten_->currentIndex())]->currentIndex());
    }
  } else if (auto* suche = qobject_cast<TSuchDlg*>(Fenster(Ansicht::Suchen));
             name == "BuchenNeuVonVorlageAction" && suche && suche->isVisible()) {
    suche->VonVorlageBtnClick();
  } else if (name == "BuchenNeuVonVorlageAction") {
    NeuVonVorlageAusfuehren();
  } else if (name == "BuchenNeueTerminBuchgAction") {
    // A function-local static: the date is kept for the whole program run, across books.
    static double letztesDatum = 0;  // the date last entered through this command
    if (PlanNeu(buch_, einst_, this, BuchungsSammlung::Terminbuchungen, letztesDatum)) {
      BuchungenGeaendert();
      ReiterGezeigt(seiten_->currentIndex(), reiter_[std::size_t(seiten_->currentIndex())]->currentIndex());
    }
  } else if (name == "DateiImportAction") {
    if (ImportAusfuehrenDialog(buch_, einst_, this)) {
      BuchungenGeaendert();
      ReiterGezeigt(seiten_->currentIndex(), reiter_[std::size_t(seiten_->currentIndex())]->currentIndex());
    }
  } else if (name == "AnsichtKontostandAction") {
    KontoStandOeffnen();
  } else if (name == "AnsichtNotizAction") {
    NotizenOeffnen();
  } else if (name == "AnsichtRechnerAction") {
    RechnerZeigen(einst_.rechnerTyp == 1, this);
  } else if (name == "DateiDruckerAction") {
    DruckerEinrichten(this);
  } else if (name == "DateiExportAction") {
    // The export starts in the book's folder, or the backup copy's folder for an untitled book.
    TExportDlg dlg(buch_, Q(dok_.Untitled ? dok_.OpenedFrom() : dok_.FileName), einst_.quartale, this);
    const std::int32_t bis = HoechsteBuchungsnummer(buch_);
    // The number range defaults to 1 up to the highest booking number, e.g. 1 to 250; when that
    // number is 0 or less, the range starts at 0.
    dlg.NummernVorgeben(bis > 0 ? 1 : 0, bis);
    dlg.exec();
  } else if (name == "StammVoreinstellungAction") {
    // The settings dialog gets veraltet_ and reports whether it was accepted.
    if (VoreinstellungenBearbeiten(buch_, veraltet_, this)) VoreinstellungenUebernommen();
  } else if (name == "HilfeInfoAction") {
    TInfoDlg(this).exec();
  } else {
    Zeigen(ZielVon(n.c_str()));
  }
  // The recent list is rebuilt after every command, since file commands may change it.
  ZuletztGeoeffnetZeigen();
}

// The journal, when it exists, shows each booking as soon as it is stored.
std::function<void(const std::vector<Gespeichert>&)> TFormMain::InsJournal() {
  return [this](const std::vector<Gespeichert>& neu) {
    Gastfenster* journal = Fenster(Ansicht::Buchungsliste);
    if (!journal) return;
    // A stale journal refreshes first, so the new numbers go onto current contents; only bookings
    // stored into the Buchungen collection are added.
    if (veraltet_.Abholen(Ansicht::Buchungsliste)) journal->Aktualisieren();
    for (const Gespeichert& g : neu)
      if (g.sammlung == BuchungsSammlung::Buchungen) journal->BuchungHinzufuegen(g.nummer);
  };
}

// "Buchung von Vorlage..." (F6): the chooser, then a booking from the chosen template.
void TFormMain::NeuVonVorlageAusfuehren() {
  GastKontext ctx;
  ctx.buch = &buch_;
  ctx.einstellungen = &einst_;
  ctx.geaendert = [this] { Geaendert(); };
  ctx.veraltet = [this](Ansicht a) { veraltet_.Markieren(a); };
  const bool gebucht = NeuVonVorlage(ctx, this, InsJournal());
  // The page in front may be the templates page: it shows the use counted at once.
  if (gebucht) {
    BuchungenGeaendert();
    if (Fenster(Ansicht::Buchungsliste)) veraltet_.Abholen(Ansicht::Buchungsliste);  // it took them one by one
  }
  ReiterGezeigt(seiten_->currentIndex(), reiter_[std::size_t(seiten_->currentIndex())]->currentIndex());
}

void TFormMain::ZuletztGeoeffnetZeigen() {
  for (QAction* a : zuletztAktionen_) {
    dateiMenue_->removeAction(a);
    // deleteLater, not delete: this runs from the triggered handler of one of these very actions.
    a->deleteLater();
  }
  zuletztAktionen_.clear();
  const auto& dateien = dok_.RecentFiles();
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    const QString pfad = Q(dateien[i]);
    // Entries are numbered from 1 with a mnemonic, e.g. "&1" followed by the path.
    auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(pfad), this);
    a->setEnabled(!laden_);
    connect(a, &QAction::triggered, this, [this, pfad] {
      dok_.OpenFile(S(pfad));
      ZuletztGeoeffnetZeigen();
    });
    dateiMenue_->insertAction(zuletztTrenner_, a);
    zuletztAktionen_.push_back(a);
  }
}

void TFormMain::Willkommen() {
  // Stopped explicitly; a running load skips the dialog altogether.
  willkommen_.stop();
  if (laden_) return;
  WillkommenErgebnis e = WillkommenZeigen(Q(einst_.letzteDatei), this);
  if (e.nichtMehrAnzeigen) einst_.beginnAssistent = false;
  switch (e.wahl) {
    case WillkommenWahl::Neu: dok_.New(); break;
    case WillkommenWahl::Letzte: dok_.OpenFile(einst_.letzteDatei); break;
    case WillkommenWahl::Oeffnen: dok_.Open(); break;
    case WillkommenWahl::Abbrechen: break;
  }
  ZuletztGeoeffnetZeigen();
}

// --- DokumentUmgebung

int TFormMain::Melden(const Meldung& meldung) { return ui::Melden(meldung, this); }

namespace {
QString QtFilter(const std::vector<std::string>& filter) {
  QStringList teile;
  // Each filter keeps the text before its first '|'; a filter without '|' is kept whole. The parts
  // are joined with ";;" as QFileDialog expects.
  for (const auto& f : filter) teile << Q(f.substr(0, f.find('|')));
  return teile.join(";;");
}
}  // namespace

std::optional<std::string> TFormMain::OeffnenDialog(const std::vector<std::string>& filter) {
  QString pfad = QFileDialog::getOpenFileName(this, "Öffnen", StartOrdner(), QtFilter(filter));
  // An empty path means the dialog was cancelled.
  if (pfad.isEmpty()) return std::nullopt;
  return S(pfad);
}

std::optional<std::string> TFormMain::SpeichernDialog(const std::vector<std::string>& filter,
                                                      const std::string& vorschlag) {
  QString start = Q(vorschlag);
  // A relative suggestion is put into the start folder; an absolute one is used as given. The
  // default suffix is added when the chosen name has none.
  if (QFileInfo(start).isRelative()) start = QDir(StartOrdner()).filePath(start);
  QFileDialog dlg(this, "Speichern unter", start, QtFilter(filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix("qlx");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return S(dlg.selectedFiles().front());
}

bool TFormMain::DateiExistiert(const std::string& pfad) { return QFileInfo::exists(Q(pfad)); }

LadeErgebnis TFormMain::BuchLaden(Buch& ziel, const std::string& pfad, const LadeOptionen& optionen) {
  return Load(ziel, pfad, optionen);
}

LadeErgebnis TFormMain::ImHintergrundLaden(Buch& ziel, const std::string& pfad, LadeOptionen optionen) {
  // The worker writes promille through the callback and the GUI timer reads it, hence atomic.
  // ladenStopp_ is reset so an earlier cancel does not stop this load.
  std::atomic<int> promille{0};
  ladenStopp_ = false;
  // The loader continues while the callback returns true; once ladenStopp_ is set it returns
  // false.
  optionen.fortschritt = [this, &promille](double anteil) {
    promille = int(anteil * 1000);
    return !ladenStopp_;
  };
  LadeErgebnis erg;
  // The thread captures locals by reference; this function does not return before the thread has
  // ended, via the waits below.
  std::unique_ptr<QThread> arbeiter(QThread::create([&] {
    try {
      erg = BuchLaden(ziel, pfad, optionen);
    } catch (const std::bad_alloc&) {
      erg = {kNichtGeladen, "Die Datei „" + S(QFileInfo(Q(pfad)).fileName()) +
                                "“ wurde nicht geladen: Der Arbeitsspeicher reicht nicht aus."};
    }
  }));
  QEventLoop warten;
  connect(arbeiter.get(), &QThread::finished, &warten, &QEventLoop::quit);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  arbeiter->start();
  // A load finished within kSofortMs skips the progress display and the nested loop entirely.
  if (!arbeiter->wait(QDeadlineTimer(kSofortMs))) {
    laden_ = true;
    FreigabenSetzen();
    ladeText_->setText(QStringLiteral("„%1“ wird geladen").arg(QFileInfo(Q(pfad)).fileName()));
    ladeLeiste_->setValue(promille);
    ladeAbbrechen_->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ladeText_, ladeLeiste_, ladeAbbrechen_}) w->show();
    QTimer anzeige;
    anzeige.setInterval(50);
    // The bar copies promille every 50 ms while the nested loop runs.
    connect(&anzeige, &QTimer::timeout, this, [&] { ladeLeiste_->setValue(promille); });
    anzeige.start();
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    // The window is live meanwhile: the old book can still be looked at.
    warten.exec();
    // finished has been emitted; wait makes sure the thread has ended before the QThread object is
    // destroyed.
    arbeiter->wait();
    for (QWidget* w : std::initializer_list<QWidget*>{ladeText_, ladeLeiste_, ladeAbbrechen_}) w->hide();
    laden_ = false;
    FreigabenSetzen();
  }
  // changeOverrideCursor replaced the cursor rather than stacking one, so this single restore
  // matches the set above.
  QApplication::restoreOverrideCursor();
  return erg;
}

Buch TFormMain::FrischesBuch() const {
  // What outlives a book: the last file and the clock.
  Buch neu;
  neu.letzteDatei = buch_.letzteDatei;
  neu.uhr = buch_.uhr;
  return neu;
}

KennwortAbfrage TFormMain::FensterKennwortAbfrage() {
  // Password questions are asked with this window as parent.
  return [this](KennwortArt art, const std::string& gespeichert, const std::string& datei) {
    return KennwortFragen(art, gespeichert, datei, this);
  };
}

LadeErgebnis TFormMain::BuchOeffnen(const std::string& pfad) {
  Buch neu = FrischesBuch();
  LadeOptionen opt;
  // The completion lists are built when the booking editor first needs them.
  opt.eingabelistenAufbauen = false;
  // The password questions are windows: asked here once the worker is done.
  opt.kennwortNachher = true;
  LadeErgebnis erg = ImHintergrundLaden(neu, pfad, opt);
  if (schliessenNachLaden_) {
    // The window was closed meanwhile: it closes with the old book and asks about its changes.
    schliessenNachLaden_ = false;
    erg = {kNichtGeladen, "", true};
    QTimer::singleShot(0, this, &QWidget::close);
  } else if (erg.code >= kGeladen && !KennwoerterAbfragen(neu, pfad, FensterKennwortAbfrage())) {
    // The open password was not given; its question has said so.
    erg = {kNichtGeladen, ""};
  } else if (erg.code >= kGeladen && dok_.Modified && !dok_.CloseQuery()) {
    // The old book was changed while the new one loaded; the user keeps it.
    erg = {kNichtGeladen, "", true};
  }
  // Only a book that loaded takes the open one's place; otherwise that one stays as it was.
  if (erg.abgebrochen || erg.code < kGeladen) {
    Freigeben(std::move(neu));
    return erg;
  }
  AssistentSchliessen();
  BuchUiAus();
  // Completion lists are marked pending when the text-module auto-refill setting is on.
  neu.eingabelistenAusstehend = einst_.textbausteinAutoRefill;
  // std::exchange moves the new book into buch_ and hands the old contents to Freigeben; BuchUiAus
  // has deleted the guest windows before this.
  Freigeben(std::exchange(buch_, std::move(neu)));
  einst_.letzteDatei = buch_.letzteDatei;
  BuchUiAn();
  return erg;
}

DateiErgebnis TFormMain::BuchSpeichern(const std::string& pfad) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DateiErgebnis gespeichert = Save(buch_, pfad);
  QApplication::restoreOverrideCursor();
  // letzteDatei is taken over only on success; the enable states are refreshed in either case.
  if (gespeichert) einst_.letzteDatei = buch_.letzteDatei;
  FreigabenSetzen();
  return gespeichert;
}

bool TFormMain::BuchSchreibgeschuetzt() { return buch_.schreibgeschuetzt; }

void TFormMain::AnsichtenSichern() {
  for (Platz& p : plaetze_)
    if (p.fenster) p.fenster->AnsichtSpeichern();
}

std::optional<TVorlagenObject> TFormMain::NeuesBuchWahl(std::vector<TVorlagenObject> liste) {
  // The chooser is created once and refilled on each call.
  if (!neuAuswahl_) neuAuswahl_ = new TNeuAuswahlDlg(this);
  neuAuswahl_->Fuellen(std::move(liste));
  if (neuAuswahl_->exec() != QDialog::Accepted) return std::nullopt;
  return neuAuswahl_->Gewaehlt();
}

bool TFormMain::NeuesBuchAnlegen() {
  // The open book is closed already (TFileMenuHandler::New).
  std::optional<TVorlagenObject> wahl = NeuesBuchWahl(NeuesBuchListe(einst_.vorlagenpfad));
  if (!wahl) return false;
  // An empty book is built directly in buch_, with VAT when kLeerMitMwst was chosen, after the
  // guest windows and the old book are gone.
  if (wahl->leer) {
    BuchUiAus();
    AltesBuchFreigeben();
    NeuesBuch(buch_, wahl->mitMwst == kLeerMitMwst);
    buch_.schreibgeschuetzt = false;
  } else {
    // A template is small: it loads here, where its password can be asked.
    Buch neu = FrischesBuch();
    LadeOptionen opt;
    opt.asTemplate = true;
    opt.eingabelistenAufbauen = false;
    opt.kennwortAbfrage = FensterKennwortAbfrage();
    // The template is the chosen file name inside the template folder.
    const LadeErgebnis erg = Load(neu, S(QDir(Q(einst_.vorlagenpfad)).filePath(Q(wahl->dateiname))), opt);
    if (erg.code < kGeladen) {
      // Empty after a cancelled password: the question has told the user.
      if (!erg.meldung.empty()) ui::Melden(MeldungsArt::Fehler, Q(erg.meldung), kKnopfOk, this);
      return false;
    }
    BuchUiAus();
    neu.eingabelistenAusstehend = einst_.textbausteinAutoRefill;
    Freigeben(std::exchange(buch_, std::move(neu)));
    if (const std::string hinweis = LadeHinweis(erg); !hinweis.empty())
      ui::Melden(MeldungsArt::Information, Q(hinweis), kKnopfOk, this);
  }
  BuchUiAn();
  AssistentZeigen();
  return true;
}

void TFormMain::DateiAbschluss() {
  // AbschlussUndNeuanfang gets three callbacks: questions through Melden, the options dialog, and
  // fortsetzen, which rebuilds the book UI around BuchFortsetzen and reports how many bookings had
  // an unreadable amount counted as 0.
  const auto frage = [this](const Meldung& m) { return Melden(m); };
  const auto dialog = [this] { return NeuAbschlussZeigen(buch_.stammdaten.mwstAktiv, this); };
  const auto fortsetzen = [this](const Uebernahme& flags) {
    BuchUiAus();
    const Unlesbar unlesbar = BuchFortsetzen(buch_, flags);
    BuchUiAn();
    AssistentZeigen();
    if (!unlesbar.Leer())
      ui::Melden(MeldungsArt::Information,
                 QStringLiteral("%1 Buchung(en) mit unlesbarem Betrag wurden in den Anfangsständen mit 0 gerechnet.")
                     .arg(unlesbar.nummern.size()),
                 kKnopfOk, this);
    return true;
  };
  AbschlussUndNeuanfang(dok_, frage, dialog, fortsetzen);
}

void TFormMain::AlsVorlageSpeichern() {
  const std::string& info = buch_.kopf.vorlageInfo;
  // The dialog is prefilled from segments 1 and 2 of the book's template info; after saving, the
  // status bar names the written file for 5 seconds.
  TTemplateDlg dlg(Q(Segment(info, 1)), Q(Segment(info, 2)), Q(einst_.vorlagenpfad), this);
  if (dlg.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const DateiErgebnis e = VorlageSpeichern(buch_, einst_.vorlagenpfad, S(dlg.Kurz()), S(dlg.Lang()));
  QApplication::restoreOverrideCursor();
  if (!e) {
    ui::Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
    return;
  }
  statusBar()->showMessage(
      QStringLiteral("Vorlage gespeichert: %1").arg(Q(VorlagenDatei(einst_.vorlagenpfad, S(dlg.Kurz())))), 5000);
}

void TFormMain::AssistentZeigen() {
  // Any open assistant is closed first. The new one looks up actions by name and gets a callback
  // that applies the sample chart of accounts matching the book's VAT setting.
  AssistentSchliessen();
  assistent_ = new TAssistent1Dlg(
      buch_, [this](const char* name) { return Aktion(name); },
      [this] {
        const std::string rahmen = BeispielkontenrahmenPfad(buch_.stammdaten.mwstAktiv);
        if (DateiErgebnis e = BeispielkontenrahmenVerwenden(buch_, rahmen); !e) {
          ui::Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
          return;
        }
        KontenGeaendert(Ansicht::Kontenplan);
        // The chart view is marked stale as well, since this change did not come through it.
        veraltet_.Markieren(Ansicht::Kontenplan);
      },
      this);
  assistent_->show();
}

TAssistent1Dlg* TFormMain::Assistent() const { return assistent_; }

void TFormMain::AssistentSchliessen() {
  if (assistent_) assistent_->close();  // deletes itself
}

void TFormMain::BuchSchliessen() {
  // The guest windows go before the book is replaced by a fresh one that keeps only the last file
  // and the clock.
  hinweis_->clear();
  AssistentSchliessen();
  BuchUiAus();
  AltesBuchFreigeben();
}

void TFormMain::AltesBuchFreigeben() {
  Freigeben(std::exchange(buch_, FrischesBuch()));
}

void TFormMain::TitelAktualisieren() {
  // Also refreshes enable states and the recent list, so each change that retitles the window
  // updates them.
  setWindowTitle(Q(dok_.Caption(buch_.stammdaten.abk, buch_.schreibgeschuetzt)));
  bezeichnung_->setText(buchOffen_ ? Q(buch_.stammdaten.bezeichnung) : QString());
  FreigabenSetzen();
  ZuletztGeoeffnetZeigen();
}

void TFormMain::LetztesVerzeichnis(const std::string& verzeichnis) { einst_.letzteDir = verzeichnis; }

std::optional<std::string> TFormMain::KopieDialog(const std::vector<std::string>& filter, const std::string& endung,
                                                  const std::string& vorschlag) {
  // Starts in the stored backup folder while it exists, else in the usual start folder. The
  // default suffix is the extension without its first character, e.g. ".bak" gives "bak".
  const QString ordner =
      !einst_.kopiePfad.empty() && QDir(Q(einst_.kopiePfad)).exists() ? Q(einst_.kopiePfad) : StartOrdner();
  QFileDialog dlg(this, "Sicherheitskopie anlegen", QDir(ordner).filePath(Q(vorschlag)), QtFilter(filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(Q(endung).mid(1));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return S(dlg.selectedFiles().front());
}

void TFormMain::KopieVerzeichnis(const std::string& verzeichnis) { einst_.kopiePfad = verzeichnis; }

// --- keys and shut-down

void TFormMain::keyPressEvent(QKeyEvent* e) {
  if (buchOffen_ && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
      e->modifiers() == Qt::NoModifier) {
    QTabWidget* reiter = reiter_[std::size_t(seiten_->currentIndex())];
    const int n = reiter->count();
    // Plain Left and Right cycle through the current page's tabs with wrap-around; adding n-1
    // modulo n steps back, e.g. with 4 tabs at 0, Left gives (0 + 3) % 4 = 3.
    reiter->setCurrentIndex((reiter->currentIndex() + (e->key() == Qt::Key_Right ? 1 : n - 1)) % n);
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void TFormMain::EinstellungenSichern() {
  // Geometry is stored only for a normal window, so a maximised or minimised size does not replace
  // the restored one.
  if (!isMaximized() && !isMinimized()) {
    einst_.x = x();
    einst_.y = y();
    einst_.breite = width();
    einst_.hoehe = height();
  }
  einst_.symbolleiste = !symbolleiste_->isHidden();
  einst_.statuszeile = !statusBar()->isHidden();
  // A hidden folder list keeps the width stored before.
  if (ordner_->isVisible()) einst_.ordnerbreite = ordner_->width();
  einst_.recentFiles = dok_.RecentFiles();
  KontoStandOffenMerken();  // the book is closed after this
  if (DateiErgebnis e = EinstellungenSchreiben(einstellungsDatei_, einst_); !e)
    ui::Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
}

void TFormMain::closeEvent(QCloseEvent* e) {
  if (laden_) {
    // Stop the load first; the window closes once it has stopped.
    ladenStopp_ = true;
    // BuchOeffnen sees this after the load, drops the new book and closes the window again through
    // a zero-delay timer.
    schliessenNachLaden_ = true;
    e->ignore();
    return;
  }
  // CloseQuery may ask about unsaved changes; a refusal keeps the window open.
  if (!dok_.CloseQuery()) {
    e->ignore();
    return;
  }
  // Settings are written while the book is still open, so KontoStandOffenMerken can still record
  // the balances window.
  EinstellungenSichern();
  NotizenSichern();
  if (dok_.BuchOffen()) dok_.Close();
  e->accept();
}

}  // namespace tessavo::ui
