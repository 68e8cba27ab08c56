/*
 * Shows a report as a print preview: the pages are laid out step by step through a page printer,
 * one finished page at a time is painted in a scrolling page area, and the window offers zoom,
 * paging, page setup, printing and PDF export. TPreviewDlg owns the text measurer and the page
 * printer and gives the printer to SeitenFlaeche, which paints the chosen finished page scaled to
 * the current zoom. The layout starts on the first show, goes on in short slices on a
 * zero-interval timer between user input, and is driven to its end before printing or saving a
 * PDF. A jump to a page that is not laid out yet is kept in zielSeite_ and carried out by the
 * timer. The window's place and zoom choice are read from the settings file on the first show and
 * written back on close, and DruckvorschauZeigen ties the dialog to the print settings stored in a
 * book.
 */
#include "ui/printing/printpreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "core/model/neu.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "ui/printing/druckerwahl.h"
#include "ui/printing/f_druckeinstellung.h"
#include "ui/shell/dateidialoge.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/fensterplatz.h"

namespace tessavo::ui {
namespace {

// Section of the settings file that holds the window's place and its zoom choice.
constexpr const char* kAbschnitt = "Vorschau";
// Index of "Seite einpassen" in kZoomTexte: the default zoom, and the fallback for an out-of-range
// entry in ZoomWaehlen and PlatzLesen.
constexpr int kZoomSeite = 5;
// Entries 0 to 4 are fixed percentages read from kZoomProzent, and entries 5 to 7 are the fitting
// zooms chosen by the switch in ZoomWaehlen; the order must stay in step with both.
const char* const kZoomTexte[] = {"25%", "50%", "75%", "100%", "150%", "Seite einpassen", "Breite einpassen",
                                  "Höhe einpassen"};
// Read only for the zoom box entries 0 to 4.
constexpr int kZoomProzent[] = {25, 50, 75, 100, 150};
// A slice of the layout on the event loop: short enough that input and painting keep up.
constexpr int kScheibeMs = 20;
// How long a jump to a page not laid out yet waits before the layout goes on behind the window.
constexpr int kSprungWarteMs = 400;
// Upper bound of the page number field; SeiteZeigen clamps any larger request to the last laid out
// page.
constexpr int kHoechsteSeite = 999999;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- page area

SeitenFlaeche::SeitenFlaeche(druck::TmyPagePrinter& drucker, QWidget* parent)
    : QAbstractScrollArea(parent), drucker_(drucker) {
  setObjectName("PagePrinter1");
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
}

// At least 1, so the page printer always gets a positive dpi even when the viewport reports 0.
int SeitenFlaeche::BildschirmDpi() const { return std::max(1, viewport()->logicalDpiX()); }

// Only stores the number and repaints; paintEvent checks the range, so 0 or a page not laid out
// yet paints just the background.
void SeitenFlaeche::SetSeite(int seite) {
  seite_ = seite;
  viewport()->update();
}

// Called after every zoom change: each scroll range is the printer's scroll extent minus the
// visible part, never below 0, and the scroll position follows the printer's zoom location.
// Example: an extent 1200 wide in an 800 wide viewport gives a range of 0 to 400, and zlTopCenter
// sets the value to 200.
void SeitenFlaeche::Aktualisieren() {
  const druck::Bildgroesse bereich = drucker_.ScrollRange(BildschirmDpi());
  const QSize sicht = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, bereich.breite - sicht.width()));
  verticalScrollBar()->setRange(0, std::max(0, bereich.hoehe - sicht.height()));
  horizontalScrollBar()->setPageStep(sicht.width());
  verticalScrollBar()->setPageStep(sicht.height());
  switch (drucker_.ZoomLocation()) {
    case druck::zlTopLeft:
      horizontalScrollBar()->setValue(0);
      verticalScrollBar()->setValue(0);
      break;
    case druck::zlTopCenter:
      horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
      verticalScrollBar()->setValue(0);
      break;
    case druck::zlCenter:
      horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
      verticalScrollBar()->setValue(verticalScrollBar()->maximum() / 2);
      break;
  }
  viewport()->update();
}

// On each axis the page is centred when it fits together with its shadow margin; otherwise it is
// shifted by that margin and by the scroll value. Example: a page 600 wide with shadow 4 gives
// rand 5, so in an 800 wide viewport x is 100, and in a 500 wide one x is 5 minus the scroll
// value.
QRect SeitenFlaeche::SeitenRechteck() const {
  const druck::Bildgroesse seite = drucker_.PageSizeOnScreen(BildschirmDpi());
  const int rand = drucker_.ShadowOffset() + 1;
  const QSize sicht = viewport()->size();
  const int x = seite.breite + 2 * rand < sicht.width() ? (sicht.width() - seite.breite) / 2
                                                         : rand - horizontalScrollBar()->value();
  const int y = seite.hoehe + 2 * rand < sicht.height() ? (sicht.height() - seite.hoehe) / 2
                                                         : rand - verticalScrollBar()->value();
  return QRect(x, y, seite.breite, seite.hoehe);
}

void SeitenFlaeche::paintEvent(QPaintEvent*) {
  QPainter maler(viewport());
  // Pages() is indexed below with seite_ - 1, so this range check keeps that index inside the
  // finished pages.
  if (seite_ < 1 || seite_ > drucker_.FertigeSeiten()) return;
  const QRect r = SeitenRechteck();
  const int schatten = drucker_.ShadowOffset();
  // The shadow is filled first, shifted down and right, and the white page then covers all of it
  // but the offset edge.
  maler.fillRect(r.translated(schatten, schatten), druck::QtFarbe(drucker_.ShadowColor()));
  maler.fillRect(r, Qt::white);
  maler.setPen(Qt::black);
  maler.drawRect(r.adjusted(0, 0, -1, -1));

  // Maps page units onto the on-screen rectangle: scaled by the rectangle's size over the
  // geometry's page size, then shifted by the geometry's left and top offsets before the page is
  // drawn.
  const druck::Druckerdaten g = drucker_.Geometrie();
  maler.setRenderHint(QPainter::Antialiasing);
  maler.setRenderHint(QPainter::TextAntialiasing);
  // Keeps content that reaches past the page edge off the grey background.
  maler.setClipRect(r);
  maler.translate(r.topLeft());
  maler.scale(double(r.width()) / g.seitenBreite, double(r.height()) / g.seitenHoehe);
  maler.translate(g.versatzLinks, g.versatzOben);
  druck::SeiteZeichnen(maler, drucker_.Pages()[std::size_t(seite_ - 1)], g.dpiY);
  if (drucker_.ShowMargins()) {
    const druck::Rechteck m = drucker_.MarginRect();
    QPen stift(QColor(192, 192, 192));
    stift.setStyle(Qt::DotLine);
    // A cosmetic pen keeps the dotted margin line one pixel wide whatever the scale.
    stift.setCosmetic(true);
    maler.setPen(stift);
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(QRect(m.x, m.y, m.breite, m.hoehe));
  }
}

// Every left click emits Geklickt, on which the dialog switches the zoom; the base handler still
// runs.
void SeitenFlaeche::mousePressEvent(QMouseEvent* ereignis) {
  if (ereignis->button() == Qt::LeftButton) emit Geklickt();
  QAbstractScrollArea::mousePressEvent(ereignis);
}

// Only the scroll ranges are updated here; the zoom itself is re-applied from the dialog's resize
// handler.
void SeitenFlaeche::resizeEvent(QResizeEvent* ereignis) {
  QAbstractScrollArea::resizeEvent(ereignis);
  const druck::Bildgroesse bereich = drucker_.ScrollRange(BildschirmDpi());
  horizontalScrollBar()->setRange(0, std::max(0, bereich.breite - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, bereich.hoehe - viewport()->height()));
}

// --- preview window

TPreviewDlg::TPreviewDlg(druck::IPrint& bericht, int position, const druckereinstellungtyp& einstellung,
                         QWidget* parent)
    : QDialog(parent), bericht_(bericht), position_(position), einstellung_(einstellung) {
  setObjectName("PreviewDlg");
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  // Without a current printer a default geometry is used, so the preview still opens; Drucken
  // checks for a printer again.
  QPrinter* drucker = AktuellerDrucker();
  const druck::Druckerdaten geometrie = drucker ? druck::DruckerdatenVon(*drucker) : druck::Druckerdaten{};
  // The page printer measures text through messer_, and Drucken changes the measurer's dpi
  // together with the printer geometry.
  messer_ = std::make_unique<druck::QtTextMesser>(geometrie.dpiY);
  drucker_ = std::make_unique<druck::TmyPagePrinter>(*messer_, geometrie);
  druck::TmyPagePrinter& p = *drucker_;
  druck::BerichtsDruckerVorgaben(p);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Two rows, so that the window fits a small screen: zoom and commands, then the paging.
  auto* leiste = new QHBoxLayout;
  leiste->setContentsMargins(8, 6, 8, 2);
  auto* blaettern = new QHBoxLayout;
  blaettern->setContentsMargins(8, 2, 8, 6);
  auto* zoomLabel = new QLabel("&Zoom", this);
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName("ZoomRBox");
  for (const char* t : kZoomTexte) zoomBox_->addItem(QString::fromUtf8(t));
  zoomLabel->setBuddy(zoomBox_);
  raenderBox_ = new QCheckBox("&Ränder anzeigen", this);
  raenderBox_->setObjectName("CheckBox1");
  ersteBtn_ = new QPushButton("|<", this);
  ersteBtn_->setObjectName("ErsteBtn");
  ersteBtn_->setToolTip("Erste Seite (Pos1)");
  zurueckBtn_ = new QPushButton("<<Zurück", this);
  zurueckBtn_->setObjectName("ZurueckBtn");
  zurueckBtn_->setToolTip("Vorige Seite (Bild auf)");
  vorBtn_ = new QPushButton("Vor >>", this);
  vorBtn_->setObjectName("VorBtn");
  vorBtn_->setToolTip("Nächste Seite (Bild ab)");
  letzteBtn_ = new QPushButton(">|", this);
  letzteBtn_->setObjectName("LetzteBtn");
  letzteBtn_->setToolTip("Letzte Seite (Ende)");
  auto* seiteLabel = new QLabel("&Gehe zu", this);
  seiteEdit_ = new QSpinBox(this);
  seiteEdit_->setObjectName("SeiteEdit");
  seiteEdit_->setRange(1, kHoechsteSeite);  // any number: one past the end shows the last page
  // With keyboard tracking off the value is taken only on Enter or focus loss, so typing "120"
  // does not first jump to page 1 and then to 12.
  seiteEdit_->setKeyboardTracking(false);
  seiteEdit_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  seiteEdit_->setAccelerated(true);
  seiteEdit_->setToolTip("Seitennummer eingeben und Eingabetaste drücken");
  seiteLabel->setBuddy(seiteEdit_);
  seitenLabel_ = new QLabel(this);
  seitenLabel_->setObjectName("SeitenLabel");
  // Room is kept for the widest expected label, so the paging buttons do not shift as the count
  // grows.
  seitenLabel_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Seite 9999 von 9999…")) + 8);
  seitenLabel_->setAlignment(Qt::AlignCenter);
  einrichtenBtn_ = new QPushButton("Einrichten...", this);
  einrichtenBtn_->setObjectName("EinrichtenBtn");
  druckBtn_ = new QPushButton("Drucken", this);
  druckBtn_->setObjectName("DruckBtn");
  pdfBtn_ = new QPushButton("PDF speichern…", this);
  pdfBtn_->setObjectName("PdfBtn");
  auto* schliessenBtn = new QPushButton("Schließen", this);
  schliessenBtn->setObjectName("SchliessenBtn");
  // No button becomes the default, so Enter in the page field or the zoom box does not press
  // Drucken or Schließen.
  for (QPushButton* b : {ersteBtn_, zurueckBtn_, vorBtn_, letzteBtn_, einrichtenBtn_, druckBtn_, pdfBtn_, schliessenBtn})
    b->setAutoDefault(false);
  leiste->addWidget(zoomLabel);
  leiste->addWidget(zoomBox_);
  leiste->addSpacing(12);
  leiste->addWidget(raenderBox_);
  leiste->addStretch();
  leiste->addWidget(einrichtenBtn_);
  leiste->addWidget(druckBtn_);
  leiste->addWidget(pdfBtn_);
  leiste->addWidget(schliessenBtn);
  layout->addLayout(leiste);
  blaettern->addWidget(ersteBtn_);
  blaettern->addWidget(zurueckBtn_);
  blaettern->addWidget(seitenLabel_);
  blaettern->addWidget(vorBtn_);
  blaettern->addWidget(letzteBtn_);
  blaettern->addSpacing(16);
  blaettern->addWidget(seiteLabel);
  blaettern->addWidget(seiteEdit_);
  blaettern->addStretch();
  layout->addLayout(blaettern);
  flaeche_ = new SeitenFlaeche(p, this);
  layout->addWidget(flaeche_, 1);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  status_->setSizeGripEnabled(true);
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName("ZoomLabel");
  status_->addPermanentWidget(zoomLabel_);
  layout->addWidget(status_);

  // Page setup is offered only for a report with settings of its own (position 0 or more), the
  // same case in which DruckvorschauZeigen writes the settings back.
  einrichtenBtn_->setVisible(position_ >= 0);
  // A zero-interval timer fires whenever the event loop is free, so the layout goes on in
  // kScheibeMs slices between input and painting.
  takt_ = new QTimer(this);
  takt_->setInterval(0);
  connect(takt_, &QTimer::timeout, this, [this] {
    Weiterbauen(INT_MAX, kScheibeMs, false);
    // A page asked for before it was laid out is shown once it is (or the layout ended).
    if (zielSeite_ > 0 && (drucker_->FertigeSeiten() >= zielSeite_ || !aufbau_.Laeuft())) {
      SeiteZeigen(zielSeite_);
      return;
    }
    SeitenStand();  // the shown page is unchanged: no repaint
  });
  // activated, not currentIndexChanged: choosing the same fitting item again fits anew, and the
  // setCurrentIndex calls in ZoomWaehlen and PlatzLesen do not call back into it.
  connect(zoomBox_, &QComboBox::activated, this, &TPreviewDlg::ZoomWaehlen);
  connect(raenderBox_, &QCheckBox::toggled, this, [this](bool an) {
    drucker_->SetShowMargins(an);
    flaeche_->viewport()->update();
  });
  connect(ersteBtn_, &QPushButton::clicked, this, [this] { SeiteZeigen(1); });
  connect(zurueckBtn_, &QPushButton::clicked, this, [this] { Blaettern(-1); });
  connect(vorBtn_, &QPushButton::clicked, this, [this] { Blaettern(1); });
  // INT_MAX stands for the last page: SeiteZeigen lays out to the end and then clamps to the last
  // finished page.
  connect(letzteBtn_, &QPushButton::clicked, this, [this] { SeiteZeigen(INT_MAX); });
  connect(seiteEdit_, &QSpinBox::editingFinished, this, [this] {
    // Skipped when the field only shows the current page, as it does after Anzeigen has set it.
    if (seiteEdit_->value() != seite_) SeiteZeigen(seiteEdit_->value());
  });
  connect(einrichtenBtn_, &QPushButton::clicked, this, &TPreviewDlg::Einrichten);
  connect(druckBtn_, &QPushButton::clicked, this, &TPreviewDlg::Drucken);
  connect(pdfBtn_, &QPushButton::clicked, this, &TPreviewDlg::PdfKnopf);
  connect(schliessenBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Page-Up and Page-Down turn pages wherever the focus is: the page area and the zoom box
  // would otherwise take them for scrolling and for choosing a zoom item.
  connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, [this] { Blaettern(-1); });
  connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, [this] { Blaettern(1); });
  // Home and End go to the first and the last page, except in the page number field, which
  // keeps them for its text.
  connect(new QShortcut(QKeySequence(Qt::Key_Home), this), &QShortcut::activated, this, [this] { SeiteZeigen(1); });
  connect(new QShortcut(QKeySequence(Qt::Key_End), this), &QShortcut::activated, this,
          [this] { SeiteZeigen(INT_MAX); });
  // klickFaktor_ is set to 2.0 on the first show, so the first click doubles the zoom (60 %
  // becomes 120 %) and turns the factor into 0.5, and the next click goes back to 60 %; the zoom
  // box keeps its item.
  connect(flaeche_, &SeitenFlaeche::Geklickt, this, [this] {
    drucker_->SetZoomPercent(int(std::lround(drucker_->ZoomPercent() * klickFaktor_)));
    klickFaktor_ = 1.0 / klickFaktor_;
    flaeche_->Aktualisieren();
    ZoomAnzeigen();
  });
}

TPreviewDlg::~TPreviewDlg() = default;

// Starts a new layout: any running one is closed first, the first page is laid out at once under
// the wait cursor so that something shows, and the timer continues if more remains. Called on the
// first show, after page setup, and when the printer geometry changed.
void TPreviewDlg::Aufbauen() {
  AufbauBeenden();
  seite_ = 0;
  zielSeite_ = 0;
  aufbau_ = bericht_.DruckeSchrittweise(*drucker_);
  Weiterbauen(1, 0, true);
  if (aufbau_.Laeuft()) takt_->start();
  Anzeigen();
}

// Steps the layout until `seiten` pages are finished, the layout ends, or `frist` milliseconds
// pass (0 means no limit). The timer passes INT_MAX pages and kScheibeMs, SeiteZeigen passes the
// wanted page and kSprungWarteMs.
void TPreviewDlg::Weiterbauen(int seiten, int frist, bool sanduhr) {
  if (!aufbau_.Laeuft()) return;
  QElapsedTimer uhr;
  uhr.start();
  // Only a wait the user could notice gets the wait cursor, not every slice.
  const bool warten = sanduhr;
  if (warten) QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // At least one step: before its first one a new layout has not yet cleared the old pages.
    while (aufbau_.Weiter() && drucker_->FertigeSeiten() < seiten && (frist == 0 || uhr.elapsed() < frist)) {
    }
  } catch (const std::exception& e) {
    // A report that fails must not take the program down; what was laid out stays visible.
    if (warten) QApplication::restoreOverrideCursor();
    // Closes the document with the pages it has, so the pages laid out before the error can still
    // be shown.
    AufbauBeenden();
    Melden(MeldungsArt::Fehler, "Das Dokument konnte nicht erzeugt werden: " + QString::fromUtf8(e.what()), kKnopfOk,
           this);
    return;
  }
  if (warten) QApplication::restoreOverrideCursor();
  // The timer stops once the layout has ended, whichever caller drove it there.
  if (!aufbau_.Laeuft()) takt_->stop();
}

// Drives the layout to its end while the user waits; printing and PDF need every page.
void TPreviewDlg::AufbauAbschliessen() {
  Weiterbauen(INT_MAX, 0, true);
  Anzeigen();
}

// Called before each new layout, after a failed step, and on close; Printing() still being true
// means the document was left open half-way.
void TPreviewDlg::AufbauBeenden() {
  takt_->stop();
  aufbau_ = {};
  // Stopped half-way: the document is closed with the pages it has.
  if (drucker_->Printing()) {
    drucker_->OnNewPage = nullptr;
    drucker_->EndDoc();
  }
}

// Page 1 is chosen as soon as the first page exists, then the page area, the page field and the
// buttons are brought in line.
void TPreviewDlg::Anzeigen() {
  if (seite_ == 0 && drucker_->FertigeSeiten() > 0) seite_ = 1;
  flaeche_->SetSeite(seite_);
  if (seite_ > 0) seiteEdit_->setValue(seite_);
  SeitenStand();
}

// Updates the label and buttons without a repaint. ShowPage is called only once the document is
// closed and the page lies within PageCount. The forward buttons stay enabled while the layout
// runs, because more pages may still come.
void TPreviewDlg::SeitenStand() {
  const int fertig = drucker_->FertigeSeiten();
  if (!drucker_->Printing() && seite_ >= 1 && seite_ <= drucker_->PageCount()) drucker_->ShowPage(seite_);
  seitenLabel_->setText(SeitenText());
  ersteBtn_->setEnabled(seite_ > 1);
  zurueckBtn_->setEnabled(seite_ > 1);
  vorBtn_->setEnabled(seite_ < fertig || aufbau_.Laeuft());
  letzteBtn_->setEnabled(seite_ < fertig || aufbau_.Laeuft());
  druckBtn_->setEnabled(fertig > 0);
  pdfBtn_->setEnabled(fertig > 0);
}

// E.g. "Seite 3 von 12…" while laying out and "Seite 3 von 40" once finished.
QString TPreviewDlg::SeitenText() const {
  // While the layout runs the count is what is laid out so far.
  return "Seite " + QString::number(seite_) + " von " + QString::number(drucker_->FertigeSeiten()) +
         (aufbau_.Laeuft() ? QStringLiteral("…") : QString());
}

// An entry out of range (e.g. -1 from the box, or a bad stored index) falls back to page fit. The
// fitting zooms get the viewport size, the scroll bar width and the screen dpi.
void TPreviewDlg::ZoomWaehlen(int eintrag) {
  if (eintrag < 0 || eintrag >= int(std::size(kZoomTexte))) eintrag = kZoomSeite;
  if (zoomBox_->currentIndex() != eintrag) zoomBox_->setCurrentIndex(eintrag);
  const QSize sicht = flaeche_->viewport()->size();
  const int rollbalken = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int dpi = flaeche_->BildschirmDpi();
  switch (eintrag) {
    case 5: drucker_->ZoomToPage(sicht.width(), sicht.height(), rollbalken, dpi); break;
    case 6: drucker_->ZoomToWidth(sicht.width(), rollbalken, dpi); break;
    case 7: drucker_->ZoomToHeight(sicht.height(), rollbalken, dpi); break;
    default: drucker_->SetZoomPercent(kZoomProzent[eintrag]); break;
  }
  flaeche_->Aktualisieren();
  ZoomAnzeigen();
}

void TPreviewDlg::ZoomAnzeigen() { zoomLabel_->setText("Zoom " + QString::number(drucker_->ZoomPercent()) + " %"); }

// Steps below page 1 are ignored; a step past the end goes through SeiteZeigen, which lays out
// more or stays on the last page.
void TPreviewDlg::Blaettern(int schritt) {
  if (seite_ + schritt >= 1) SeiteZeigen(seite_ + schritt);
}

// Example: with 5 pages finished and the layout running, a request for page 12 lays out for up to
// 400 ms; if only 9 pages are done by then, zielSeite_ becomes 12 and the timer shows that page
// later, and if the layout ended at 10 pages, 12 is clamped to 10.
void TPreviewDlg::SeiteZeigen(int seite) {
  // A new request replaces any target page still waiting.
  zielSeite_ = 0;
  if (seite > drucker_->FertigeSeiten()) Weiterbauen(seite, kSprungWarteMs, true);
  if (seite > drucker_->FertigeSeiten() && aufbau_.Laeuft()) {
    // Not laid out yet: the layout goes on in slices and shows the page when it gets there.
    zielSeite_ = seite;
    status_->showMessage(seite == INT_MAX ? QStringLiteral("Die letzte Seite wird aufgebaut …")
                                          : "Seite " + QString::number(seite) + " wird aufgebaut …");
    SeitenStand();
    return;
  }
  status_->clearMessage();
  seite = std::min(seite, drucker_->FertigeSeiten());
  // With no pages at all, or the same page again, only the display is refreshed and the scroll
  // position is kept.
  if (seite < 1 || seite == seite_) {
    Anzeigen();
    return;
  }
  seite_ = seite;
  flaeche_->verticalScrollBar()->setValue(0);
  Anzeigen();
}

// Runs its setup once: the stored place, the click factor and the layout are set up on the first
// show only.
void TPreviewDlg::showEvent(QShowEvent* ereignis) {
  QDialog::showEvent(ereignis);
  if (gezeigt_) return;
  gezeigt_ = true;
  PlatzLesen();
  klickFaktor_ = 2.0;
  Aufbauen();
  // The fitting zooms need the final size of the page area: after the layout settled.
  QTimer::singleShot(0, this, [this] { ZoomWaehlen(zoomBox_->currentIndex()); });
}

void TPreviewDlg::resizeEvent(QResizeEvent* ereignis) {
  QDialog::resizeEvent(ereignis);
  // The fitting zooms follow the window size; before the first show the page area has no final
  // size.
  if (gezeigt_) ZoomWaehlen(zoomBox_->currentIndex());
}

void TPreviewDlg::keyPressEvent(QKeyEvent* ereignis) {
  // Enter in the zoom box applies the zoom (instead of pressing a button).
  const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
  if (enter && zoomBox_->hasFocus()) {
    ZoomWaehlen(zoomBox_->currentIndex());
    return;
  }
  QDialog::keyPressEvent(ereignis);
}

// Every way out of the dialog (Schließen, closing the window, accept after printing) passes here,
// so the layout is stopped and the window's place saved.
void TPreviewDlg::done(int ergebnis) {
  AufbauBeenden();
  PlatzSchreiben();
  QDialog::done(ergebnis);
}

// The stored rectangle defaults to the current position and a square of four fifths of the screen
// height, e.g. 864 on a 1080 pixel screen, and is then fitted into the available area.
void TPreviewDlg::PlatzLesen() {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  const QScreen* schirm = screen() ? screen() : QApplication::primaryScreen();
  const QRect verfuegbar = schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
  const int vorgabe = int(std::lround(4.0 / 5.0 * (schirm ? schirm->geometry().height() : 768)));
  QRect r(ini.ReadInteger(kAbschnitt, "x", x()), ini.ReadInteger(kAbschnitt, "y", y()),
          ini.ReadInteger(kAbschnitt, "Breite", vorgabe), ini.ReadInteger(kAbschnitt, "Hoehe", vorgabe));
  // The window opens whole on the screen, frame included, wherever it was stored (another
  // monitor, another resolution, partly off the edge).
  const QRect innen = geometry(), aussen = frameGeometry();
  // The available area is shrunk by the frame's width on each side, so the whole frame ends up on
  // screen.
  const QRect platz = verfuegbar.adjusted(innen.left() - aussen.left(), innen.top() - aussen.top(),
                                          innen.right() - aussen.right(), innen.bottom() - aussen.bottom());
  const QSize kleinste = minimumSizeHint().expandedTo(QSize(400, 300));
  // Size lies between the smaller of the minimum and the area, and the area; the position is then
  // clamped so the right and bottom edges stay inside, and the left and top edges win when the
  // window is larger.
  r.setWidth(std::clamp(r.width(), std::min(kleinste.width(), platz.width()), std::max(1, platz.width())));
  r.setHeight(std::clamp(r.height(), std::min(kleinste.height(), platz.height()), std::max(1, platz.height())));
  r.moveLeft(std::clamp(r.left(), platz.left(), std::max(platz.left(), platz.right() + 1 - r.width())));
  r.moveTop(std::clamp(r.top(), platz.top(), std::max(platz.top(), platz.bottom() + 1 - r.height())));
  setGeometry(r);
  // A stored zoom index out of range is clamped to a valid item.
  zoomBox_->setCurrentIndex(std::clamp(ini.ReadInteger(kAbschnitt, "Zoom", kZoomSeite), 0, int(std::size(kZoomTexte)) - 1));
}

void TPreviewDlg::PlatzSchreiben() {
  IniDatei ini;
  if (!ini.Load(EinstellungsDatei())) return;
  // The settings directory may not exist yet; it is created before saving.
  QDir().mkpath(Q(EinstellungsVerzeichnis()));
  FensterPlatzSchreiben(ini, kAbschnitt, *this);
  ini.WriteInteger(kAbschnitt, "Zoom", zoomBox_->currentIndex());
  (void)ini.Save(EinstellungsDatei());  // the place is a convenience: a failure is not worth a message
}

// Edits a copy, so cancelling changes nothing; on OK the callback stores the settings and the
// layout restarts to show them.
void TPreviewDlg::Einrichten() {
  TDruckEinstellungDlg dlg(this);
  druckereinstellungtyp e = einstellung_;
  if (!dlg.Bearbeiten(e)) return;
  einstellung_ = e;
  if (einstellungGeaendert) einstellungGeaendert(einstellung_);
  Aufbauen();
}

void TPreviewDlg::Drucken() {
  QPrinter* drucker = AktuellerDrucker();
  if (!drucker) {
    Melden(MeldungsArt::Information,
           "Es ist kein Drucker eingerichtet. Mit „PDF speichern…“ lässt sich das Dokument als PDF-Datei sichern.",
           kKnopfOk, this);
    return;
  }
  // The page printer prints the laid out pages, so all of them must exist first.
  AufbauAbschliessen();
  // Starting values, taken when no print dialog is shown; the dialog below may replace them.
  drucker_->SetFromPage(0);
  drucker_->SetToPage(0);
  drucker_->SetCopies(einstellung_.exemplare);
  drucker_->SetCollate(true);
  if (einstellung_.druckDialog) {
    // The dialog opens with the stored copies (at least 1) and the full page range.
    drucker->setCopyCount(std::max(1, einstellung_.exemplare));
    drucker->setFromTo(1, drucker_->PageCount());
    QPrintDialog dlg(drucker, this);
    dlg.setMinMax(1, drucker_->PageCount());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dlg.exec() != QDialog::Accepted) return;
    if (drucker->printRange() == QPrinter::PageRange) {
      drucker_->SetFromPage(drucker->fromPage());
      drucker_->SetToPage(drucker->toPage());
    }
    drucker_->SetCopies(drucker->copyCount());
    drucker_->SetCollate(drucker->collateCopies());
    // The chosen copy count goes into the settings, which DruckvorschauZeigen writes back on
    // close.
    einstellung_.exemplare = drucker->copyCount();
    drucker->setCopyCount(1);  // the page printer makes the copies
  }
  // The pages must be laid out for the printer that prints them.
  const druck::Druckerdaten geometrie = druck::DruckerdatenVon(*drucker);
  // If the dialog changed the resolution or paper size, the text is measured anew and the whole
  // layout redone before printing.
  if (!(geometrie.dpiX == drucker_->Drucker().dpiX && geometrie.dpiY == drucker_->Drucker().dpiY &&
        geometrie.seitenBreite == drucker_->Drucker().seitenBreite &&
        geometrie.seitenHoehe == drucker_->Drucker().seitenHoehe)) {
    messer_->SetzeDpi(geometrie.dpiY);
    drucker_->SetDrucker(geometrie);
    Aufbauen();
    AufbauAbschliessen();
  }

  // A long run must not look frozen and must be cancellable between pages.
  QProgressDialog fortschritt(this);
  fortschritt.setWindowTitle(drucker_->Title().empty() ? QString("Druck läuft...") : Q(drucker_->Title()));
  fortschritt.setCancelButtonText(drucker_->ShowCancel() ? QString("&Abbrechen") : QString());
  fortschritt.setMinimumDuration(0);
  fortschritt.setWindowModality(Qt::WindowModal);
  connect(&fortschritt, &QProgressDialog::canceled, this, [this] { drucker_->CancelPrinting(); });
  // Captures the progress dialog by reference; the handler is cleared on every way out below,
  // because the progress dialog lives only in this method.
  drucker_->OnPrintProgress = [&](const druck::TDruckFortschritt& f) {
    if (f.fertig) {
      fortschritt.reset();
      return;
    }
    fortschritt.setMaximum(f.schritte);
    fortschritt.setValue(f.schritt);
    fortschritt.setLabelText(Q(drucker_->ProgressStatusText()) + "\n" + Q(druck::FortschrittsSeitenText(f)));
    // Lets the cancel button and repaints be handled while printing runs.
    QApplication::processEvents();
  };
  druck::QtDruckerZiel ziel(*drucker);
  bool fertig = false;
  try {
    fertig = drucker_->PrintPages(ziel);
  } catch (const std::exception&) {
    drucker_->OnPrintProgress = nullptr;
    Melden(MeldungsArt::Fehler, "Es ist ein Fehler beim Drucken aufgetreten.", kKnopfOk, this);
    return;
  }
  drucker_->OnPrintProgress = nullptr;
  // The preview closes only after a complete print; a cancelled run leaves it open.
  if (fertig) accept();
}

// Lays out to the end and writes every page with the current geometry and title; the result
// carries any error message.
DateiErgebnis TPreviewDlg::PdfSpeichern(const QString& pfad) {
  AufbauAbschliessen();
  return druck::PdfSchreiben(drucker_->Pages(), drucker_->Geometrie(), drucker_->Title(), pfad.toStdString());
}

void TPreviewDlg::PdfKnopf() {
  QString name = windowTitle();
  name.remove("Druckvorschau ");
  // Example: the title "Druckvorschau Umsatz 1/2" suggests "Umsatz 1-2.pdf" in the start folder;
  // the slash is replaced so the name stays a single file name.
  const QString vorschlag = QDir(StartOrdner()).filePath(name.trimmed().replace('/', '-') + ".pdf");
  const QString pfad = QFileDialog::getSaveFileName(this, "PDF speichern", vorschlag, "PDF-Dateien (*.pdf)");
  if (pfad.isEmpty()) return;
  if (DateiErgebnis e = PdfSpeichern(pfad); !e) Melden(MeldungsArt::Fehler, Q(e.meldung), kKnopfOk, this);
  else status_->showMessage("Gespeichert: " + pfad, 5000);
}

// Shows the preview modally with the book's settings at `position`. Each page setup OK writes them
// back and calls `geaendert`, and on close the final settings, which may hold a copy count from
// the print dialog, are written once more.
void DruckvorschauZeigen(QWidget* parent, druck::IPrint& bericht, const std::string& berichtName, int position,
                         Buch& buch, const std::function<void()>& geaendert) {
  TPreviewDlg dlg(bericht, position, DruckEinstellungLesen(buch, position), parent);
  dlg.setWindowTitle("Druckvorschau " + Q(berichtName));
  dlg.PagePrinter1().SetTitle(berichtName);
  // Captures `buch` and `position` by reference; the dialog lives only inside this function.
  dlg.einstellungGeaendert = [&](const druckereinstellungtyp& e) {
    DruckEinstellungAn(buch, position) = e;
    if (geaendert) geaendert();
  };
  dlg.exec();
  if (position < 0) return;  // a report without settings of its own
  DruckEinstellungAn(buch, position) = dlg.Einstellung();
  if (geaendert) geaendert();
}

}  // namespace tessavo::ui
