/*
 * Two windows over the caller's note list: TNotizenDlg shows the notes as a list or as icons with
 * a detail panel, and TNotizDatenDlg edits the fields of one note. The list window works directly
 * on the referenced vector. Every add, edit or delete rebuilds the widget list from it, so row i
 * always stands for notizen_[i], and then calls the geaendert callback. Adding and editing both go
 * through TNotizDatenDlg::Bearbeiten, which writes into the note only on OK. Window place, view
 * mode and panel height are read from the settings file on opening and written back on closing.
 */
#include "ui/shell/f_notizen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <random>

#include "core/model/datum.h"
#include "core/model/perioden.h"
#include "core/persistence/einstellungen.h"
#include "core/persistence/inidatei.h"
#include "core/tools/notizen.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/fensterplatz.h"
#include "ui/shell/kalender.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// Short converters between std::string and QString, used wherever note fields meet widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Section of the settings file that holds this window's place and view options.
constexpr const char* kAbschnitt = "Notizen";

// A sheet of paper; done notes carry a green tick, important ones a red "!".
QPixmap NotizPixmap(int bild, int groesse) {
  // Drawn on a grid of 16 units scaled by e, so the same shape serves 16, 32 and 48 pixels. bild 1
  // adds only the tick, 2 only the red badge, 3 both, and 0 neither.
  QPixmap p(groesse, groesse);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  const qreal e = groesse / 16.0;
  m.setPen(QPen(QColor(0x80, 0x80, 0x60), e));
  m.setBrush(QColor(0xff, 0xf4, 0xa8));
  m.drawRect(QRectF(2 * e, 1 * e, 11 * e, 14 * e));
  m.setPen(QPen(QColor(0xa0, 0xa0, 0x80), e * 0.8));
  for (int z = 0; z < 4; ++z) m.drawLine(QPointF(4 * e, (4 + 2.5 * z) * e), QPointF(11 * e, (4 + 2.5 * z) * e));
  if (bild == 1 || bild == 3) {
    m.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.2 * e, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m.drawPolyline(QPolygonF({QPointF(4 * e, 9 * e), QPointF(7 * e, 12.5 * e), QPointF(14 * e, 4 * e)}));
  }
  if (bild >= 2) {
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(0xd0, 0x20, 0x20));
    m.drawEllipse(QRectF(9.5 * e, 9.5 * e, 6.5 * e, 6.5 * e));
    m.setPen(QPen(Qt::white, 1.3 * e, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(QPointF(12.75 * e, 10.8 * e), QPointF(12.75 * e, 13.3 * e));
    m.drawPoint(QPointF(12.75 * e, 14.8 * e));
  }
  return p;
}

QIcon NotizSymbol(int bild) {
  QIcon i;
  // Three sizes go into one icon, so list mode (16 pixels) and symbol mode (32 pixels) each get a
  // pixmap drawn at their own size.
  for (int g : {16, 32, 48}) i.addPixmap(NotizPixmap(bild, g));
  return i;
}

// Gives an empty text when DatumText yields no text for the value.
std::string Kurz(double datum) { return DatumText(datum).value_or(""); }

}  // namespace

// --- "Notizdaten bearbeiten"

TNotizDatenDlg::TNotizDatenDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NotizDatenDlg"));
  setWindowTitle(QStringLiteral("Notizdaten bearbeiten"));
  auto* rahmen = new QGroupBox(QStringLiteral("Notizdaten"), this);
  betreffEdit_ = Textfeld("BetreffEdit", int(kStichwortLaenge), rahmen);
  textEdit_ = new QPlainTextEdit(rahmen);
  textEdit_->setObjectName(QStringLiteral("TextEdit"));
  textEdit_->setTabChangesFocus(true);
  datumEdit_ = Textfeld("DatumEdit", 10, rahmen);
  // Only digits and dots can be typed; whether they form a date is checked on OK by DatumLesen.
  datumEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), datumEdit_));
  // The field is just wide enough for the sample text plus room for its frame.
  datumEdit_->setMaximumWidth(datumEdit_->fontMetrics().horizontalAdvance(QStringLiteral("99.99.99999")) + 16);
  auto* kalender = new QToolButton(rahmen);
  kalender->setText(QStringLiteral("…"));
  kalender->setFocusPolicy(Qt::NoFocus);
  connect(kalender, &QToolButton::clicked, this, [this] { KalenderZeigen(this, datumEdit_); });

  auto* status = new QGroupBox(QStringLiteral("&Status"), rahmen);
  status->setObjectName(QStringLiteral("StatusRBtn"));
  offen_ = new QRadioButton(QStringLiteral("offen"), status);
  erledigt_ = new QRadioButton(QStringLiteral("erledigt"), status);
  auto* sl = new QHBoxLayout(status);
  sl->addWidget(offen_);
  sl->addWidget(erledigt_);
  wichtigCBox_ = new QCheckBox(QStringLiteral("&Wichtigkeit Hoch"), rahmen);
  wichtigCBox_->setObjectName(QStringLiteral("WichtigCBox"));

  auto* g = new QGridLayout(rahmen);
  g->addWidget(Beschriftung("&Stichwort", betreffEdit_, rahmen), 0, 0);
  g->addWidget(betreffEdit_, 0, 1, 1, 2);
  g->addWidget(Beschriftung("&Text", textEdit_, rahmen), 1, 0, Qt::AlignTop);
  g->addWidget(textEdit_, 1, 1, 1, 2);
  g->addWidget(Beschriftung("&Datum", datumEdit_, rahmen), 2, 0);
  auto* datumZeile = new QHBoxLayout;
  datumZeile->addWidget(datumEdit_);
  datumZeile->addWidget(kalender);
  datumZeile->addStretch();
  g->addLayout(datumZeile, 2, 1, 1, 2);
  g->addWidget(status, 3, 1);
  g->addWidget(wichtigCBox_, 3, 2);

  auto* aussen = new QVBoxLayout(this);
  aussen->addWidget(rahmen, 1);
  aussen->addLayout(OkAbbrechenZeile(this, &TNotizDatenDlg::OkBtnClick));
  okBtn_ = findChild<QPushButton*>(QStringLiteral("OKBtn"));
  okBtn_->setDefault(false);  // Enter in the text makes a new line
  // OK stays disabled while the keyword is empty; OkBtnClick checks the same rule again before
  // accepting.
  connect(betreffEdit_, &QLineEdit::textChanged, this,
          [this](const QString& t) { okBtn_->setEnabled(!t.isEmpty()); });
  resize(420, 360);
}

// The note is only read until exec returns Accepted; on cancel it is left exactly as it came in.
bool TNotizDatenDlg::Bearbeiten(notiztyp& notiz) {
  betreffEdit_->setText(Q(notiz.stichwort));
  // Set here as well, because setText emits textChanged only when the text actually changes, for
  // example an empty keyword put into a fresh empty field.
  okBtn_->setEnabled(!betreffEdit_->text().isEmpty());
  // Stored text uses CR LF line ends; the editor gets plain LF, and they are turned back into CR
  // LF after OK.
  textEdit_->setPlainText(Q(NotizTextBearbeiten(notiz.text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  datumEdit_->setText(Q(Kurz(notiz.datum)));
  (notiz.status == 1 ? erledigt_ : offen_)->setChecked(true);
  wichtigCBox_->setChecked(notiz.wichtig == 1);
  betreffEdit_->setFocus();
  if (exec() != QDialog::Accepted) return false;
  notiz.stichwort = S(betreffEdit_->text());
  notiz.text = S(textEdit_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
  // datum_ was parsed and set by OkBtnClick just before it accepted.
  notiz.datum = datum_;
  notiz.status = erledigt_->isChecked() ? 1 : 0;
  notiz.wichtig = wichtigCBox_->isChecked() ? 1 : 0;
  return true;
}

// Checks the date before accepting: an entry that DatumLesen cannot read shows an error and keeps
// the dialog open, with the focus on the date.
void TNotizDatenDlg::OkBtnClick() {
  if (betreffEdit_->text().isEmpty()) return;
  const std::optional<double> datum = DatumLesen(S(datumEdit_->text()));
  if (!datum) {
    Melden(MeldungsArt::Fehler, QStringLiteral("„%1“ ist kein gültiges Datum.").arg(datumEdit_->text()), kKnopfOk, this);
    datumEdit_->setFocus();
    return;
  }
  datum_ = *datum;
  accept();
}

// --- "Notizen"

TNotizenDlg::TNotizenDlg(std::vector<notiztyp>& notizen, std::function<double()> heute,
                         std::function<void()> geaendert, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window), notizen_(notizen), heute_(std::move(heute)), geaendert_(std::move(geaendert)) {
  // notizen_ refers to the caller's vector, which must live as long as this window.
  // WA_DeleteOnClose deletes the window once it is closed, after closeEvent has stored the
  // settings.
  setObjectName(QStringLiteral("NotizenDlg"));
  setWindowTitle(QStringLiteral("Notizen"));
  setAttribute(Qt::WA_DeleteOnClose);

  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("NotizListView"));
  liste_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Key presses on the list and double clicks on the detail text are routed through eventFilter.
  liste_->installEventFilter(this);

  details_ = new QWidget(this);
  details_->setObjectName(QStringLiteral("DetailPanel"));
  detailMemo_ = new QPlainTextEdit(details_);
  detailMemo_->setObjectName(QStringLiteral("DetailMemo"));
  detailMemo_->setReadOnly(true);
  // A QPlainTextEdit receives its mouse events on the viewport, not on the editor itself, so the
  // filter is installed there.
  detailMemo_->viewport()->installEventFilter(this);
  datumLabel_ = new QLabel(details_);
  datumLabel_->setObjectName(QStringLiteral("DatumLabel"));
  wichtigImage_ = new QLabel(details_);
  wichtigImage_->setObjectName(QStringLiteral("WichtigImage"));
  wichtigImage_->setPixmap(NotizPixmap(2, 16));
  wichtigImage_->setToolTip(QStringLiteral("Wichtigkeit hoch"));
  auto* dl = new QVBoxLayout(details_);
  dl->setContentsMargins(0, 0, 0, 0);
  auto* dk = new QHBoxLayout;
  dk->addWidget(datumLabel_);
  dk->addStretch();
  dk->addWidget(wichtigImage_);
  dl->addLayout(dk);
  dl->addWidget(detailMemo_, 1);

  teiler_ = new QSplitter(Qt::Vertical, this);
  teiler_->addWidget(liste_);
  teiler_->addWidget(details_);
  // Extra height goes to the list; the panel keeps its size when the window grows.
  teiler_->setStretchFactor(0, 1);

  detailCBox_ = new QCheckBox(QStringLiteral("Details anzeigen"), this);
  detailCBox_->setObjectName(QStringLiteral("DetailCBox"));
  listeRBtn_ = new QRadioButton(QStringLiteral("L&iste"), this);
  listeRBtn_->setObjectName(QStringLiteral("ListeRBtn"));
  symbolRBtn_ = new QRadioButton(QStringLiteral("S&ymbole"), this);
  symbolRBtn_->setObjectName(QStringLiteral("SymbolRBtn"));
  auto* ansicht = new QHBoxLayout;
  ansicht->addWidget(listeRBtn_);
  ansicht->addWidget(symbolRBtn_);
  ansicht->addStretch();

  auto* knoepfe = new QHBoxLayout;
  auto knopf = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    knoepfe->addWidget(b);
    return b;
  };
  QPushButton* neuBtn = knopf("EinfgBtn", "&Neu");
  bearbeitenBtn_ = knopf("BearbeitenBtn", "B&earbeiten");
  loeschBtn_ = knopf("LoeschBtn", "&Löschen");
  auto* zweite = new QHBoxLayout;
  zweite->addWidget(detailCBox_);
  zweite->addStretch();
  auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  schliessen->setObjectName(QStringLiteral("AbbruchBtn"));
  zweite->addWidget(schliessen);

  auto* aussen = new QVBoxLayout(this);
  aussen->setContentsMargins(6, 6, 6, 6);
  aussen->addLayout(ansicht);
  aussen->addWidget(teiler_, 1);
  aussen->addLayout(knoepfe);
  aussen->addLayout(zweite);

  popup_ = new QMenu(this);
  // "Neu" is always enabled; the other three actions follow the selection in AuswahlZeigen.
  popup_->addAction(QStringLiteral("Neu"), this, &TNotizenDlg::EinfgBtnClick);
  bearbeiten1_ = popup_->addAction(QStringLiteral("Bearbeiten"), this, &TNotizenDlg::BearbeitenBtnClick);
  loeschen1_ = popup_->addAction(QStringLiteral("Löschen"), this, &TNotizenDlg::LoeschBtnClick);
  kopieren1_ = popup_->addAction(QStringLiteral("Kopieren"), this, &TNotizenDlg::KopierenClick);

  connect(neuBtn, &QPushButton::clicked, this, &TNotizenDlg::EinfgBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TNotizenDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TNotizenDlg::LoeschBtnClick);
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(liste_, &QListWidget::currentRowChanged, this, [this] { AuswahlZeigen(); });
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { BearbeitenBtnClick(); });
  connect(liste_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(liste_->viewport()->mapToGlobal(p)); });
  // The checkbox shows and hides the panel directly; its state is stored on close.
  connect(detailCBox_, &QCheckBox::toggled, details_, &QWidget::setVisible);
  // The radio buttons are auto-exclusive: choosing Symbole unchecks Liste, so this one signal
  // fires for both changes. It rebuilds the list in the new mode and keeps the current row, or row
  // 0 when there is none.
  connect(listeRBtn_, &QRadioButton::toggled, this, [this] { ListeAufbauen(std::max(0, liste_->currentRow())); });

  // Settings come first. Checking Liste there fires the toggle and already builds the list, but
  // checking Symbole leaves Liste unchecked and fires nothing, so the explicit build below is
  // needed.
  EinstellungenLesen(hauptfenster);
  ListeAufbauen();
}

void TNotizenDlg::EinstellungenLesen(QWidget* hauptfenster) {
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());  // unreadable: the defaults
  // The default place is near the top right of the main window: a main window at (0,0) that is
  // 1000 wide gives x = 750, y = 110.
  const QRect h = hauptfenster ? hauptfenster->geometry() : QRect(0, 0, 1000, 700);
  move(ini.ReadInteger(kAbschnitt, "x", h.x() + h.width() - 250), ini.ReadInteger(kAbschnitt, "y", h.y() + 110));
  resize(ini.ReadInteger(kAbschnitt, "Breite", 240), ini.ReadInteger(kAbschnitt, "Hoehe", 500));
  detailCBox_->setChecked(ini.ReadBool(kAbschnitt, "Details", true));
  details_->setVisible(detailCBox_->isChecked());
  (ini.ReadBool(kAbschnitt, "Liste", true) ? listeRBtn_ : symbolRBtn_)->setChecked(true);
  report_ = ini.ReadBool(kAbschnitt, "Report", false);
  detailHoehe_ = ini.ReadInteger(kAbschnitt, "Detailhoehe", 120);
  // The list gets the rest of the height, at least 60: a window 500 high with a panel of 120
  // splits into 380 and 120.
  teiler_->setSizes({std::max(60, height() - detailHoehe_), detailHoehe_});
  sortierung1_ = ini.ReadInteger(kAbschnitt, "Sortierung 1", 1);
  sortierung2_ = ini.ReadInteger(kAbschnitt, "Sortierung 2", 1);
}

void TNotizenDlg::closeEvent(QCloseEvent* e) {
  IniDatei ini;
  // Nothing is written when the settings file cannot be read.
  if (ini.Load(EinstellungsDatei())) {
    FensterPlatzSchreiben(ini, kAbschnitt, *this);
    ini.WriteBool(kAbschnitt, "Details", detailCBox_->isChecked());
    ini.WriteBool(kAbschnitt, "Liste", listeRBtn_->isChecked());
    ini.WriteBool(kAbschnitt, "Report", report_);
    // A hidden panel has no useful height, so the last known height is kept.
    if (details_->isVisible()) detailHoehe_ = details_->height();
    ini.WriteInteger(kAbschnitt, "Detailhoehe", detailHoehe_);
    ini.WriteInteger(kAbschnitt, "Spalte 0", liste_->viewport()->width());
    ini.WriteInteger(kAbschnitt, "Sortierung 1", sortierung1_);
    ini.WriteInteger(kAbschnitt, "Sortierung 2", sortierung2_);
    (void)ini.Save(EinstellungsDatei());  // the window state is a convenience: a failure is not worth a message
  }
  QWidget::closeEvent(e);
}

// Rebuilds all items from notizen_, so row i always matches notizen_[i].
void TNotizenDlg::ListeAufbauen(int waehlen) {
  const bool symbole = symbolRBtn_->isChecked();
  liste_->setViewMode(symbole ? QListView::IconMode : QListView::ListMode);
  liste_->setIconSize(symbole ? QSize(32, 32) : QSize(16, 16));
  liste_->setWordWrap(symbole);
  liste_->setResizeMode(QListView::Adjust);
  liste_->setMovement(QListView::Static);
  liste_->clear();
  for (const notiztyp& n : notizen_) liste_->addItem(new QListWidgetItem(NotizSymbol(NotizBild(n)), Q(n.stichwort)));
  // waehlen is clamped into the list. After deleting the last of three notes (i = 2), the new last
  // note, row 1, is selected; an empty list selects none.
  liste_->setCurrentRow(notizen_.empty() ? -1 : std::clamp(waehlen, 0, int(notizen_.size()) - 1));
  // Called directly because setCurrentRow emits nothing when the row does not change, for example
  // -1 on an empty list.
  AuswahlZeigen();
}

int TNotizenDlg::Gewaehlt() const {
  const int i = liste_->currentRow();
  // A current row without a selected item, such as after the user deselects it, counts as no
  // choice.
  return i >= 0 && i < int(notizen_.size()) && liste_->currentItem() && liste_->currentItem()->isSelected() ? i : -1;
}

void TNotizenDlg::AuswahlZeigen() {
  // Edit, delete and copy are enabled only when a note is chosen; without one the panel is
  // cleared.
  const int i = Gewaehlt();
  for (QWidget* w : std::initializer_list<QWidget*>{bearbeitenBtn_, loeschBtn_}) w->setEnabled(i >= 0);
  for (QAction* a : {bearbeiten1_, loeschen1_, kopieren1_}) a->setEnabled(i >= 0);
  if (i < 0) {
    detailMemo_->clear();
    datumLabel_->clear();
    wichtigImage_->setVisible(false);
    return;
  }
  const notiztyp& n = notizen_[std::size_t(i)];
  detailMemo_->setPlainText(Q(n.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  datumLabel_->setText(Q(Kurz(n.datum)));
  wichtigImage_->setVisible(n.wichtig == 1);
}

void TNotizenDlg::Hinzufuegen(notiztyp notiz) {
  // One generator for the whole program run, seeded once from random_device.
  static std::mt19937 zufall{std::random_device{}()};
  // NeueNotizId gets candidate ids from 0 to 999 from this generator. When it gives no id,
  // kNotizenVoll is shown and nothing is added.
  const std::optional<std::int32_t> id = NeueNotizId(notizen_, [] { return int(zufall() % 1000); });
  if (!id) {
    Melden(MeldungsArt::Fehler, QString::fromUtf8(kNotizenVoll), kKnopfOk, this);
    return;
  }
  // The id is assigned before the dialog; on cancel the note and its id are dropped.
  notiz.id = *id;
  TNotizDatenDlg dlg(this);
  if (!dlg.Bearbeiten(notiz)) return;
  // notiz is this function's own copy, so a note copied from notizen_ stays valid even if
  // push_back reallocates the vector.
  notizen_.push_back(std::move(notiz));
  ListeAufbauen(int(notizen_.size()) - 1);
  if (geaendert_) geaendert_();
}

// Without a heute callback the new note gets date 0.
void TNotizenDlg::EinfgBtnClick() { Hinzufuegen(NeueNotiz(heute_ ? heute_() : 0)); }

void TNotizenDlg::KopierenClick() {
  // The copy keeps all fields of the chosen note; Hinzufuegen gives it a new id and opens it for
  // editing.
  if (const int i = Gewaehlt(); i >= 0) Hinzufuegen(notizen_[std::size_t(i)]);
}

void TNotizenDlg::BearbeitenBtnClick() {
  const int i = Gewaehlt();
  if (i < 0) return;
  TNotizDatenDlg dlg(this);
  // Edits the note in place. Bearbeiten leaves it untouched on cancel, so nothing is rebuilt or
  // reported then.
  if (!dlg.Bearbeiten(notizen_[std::size_t(i)])) return;
  ListeAufbauen(i);
  if (geaendert_) geaendert_();
}

void TNotizenDlg::LoeschBtnClick() {
  const int i = Gewaehlt();
  if (i < 0) return;
  const Meldung frage{MeldungsArt::Bestaetigung, NotizLoeschFrage(notizen_[std::size_t(i)]), kKnopfJa | kKnopfNein, "",
                      ""};
  if (GedrueckterKnopf(Melden(frage, this)) != kKnopfJa) return;
  notizen_.erase(notizen_.begin() + i);
  // Row i now holds the following note, or the selection is clamped to the new last one.
  ListeAufbauen(i);
  if (geaendert_) geaendert_();
}

bool TNotizenDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Delete and Return/Enter on the list are consumed here, so they act on the chosen note instead
  // of reaching the list.
  if (objekt == liste_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Delete) {
      LoeschBtnClick();
      return true;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      BearbeitenBtnClick();
      return true;
    }
  }
  // A double click in the read-only detail text opens the chosen note for editing.
  if (objekt == detailMemo_->viewport() && ereignis->type() == QEvent::MouseButtonDblClick) {
    BearbeitenBtnClick();
    return true;
  }
  return QWidget::eventFilter(objekt, ereignis);
}

}  // namespace tessavo::ui
