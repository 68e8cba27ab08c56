/*
 * Builds the dialog that picks what a new book starts from: a list of templates and empty books,
 * each with a drawn sheet icon, and a description field for the selected entry. Fuellen keeps the
 * entries and adds one list row per entry in the same order, so a row number indexes the kept
 * vector. Start and a double-click accept only while an entry is selected.
 */
#include "ui/shell/f_neuauswahl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessavo::ui {
namespace {

// A sheet of paper with a folded corner: plain for an empty book, lined for a template; the
// band at the top says whether the book has VAT.
QIcon Blatt(const TVorlagenObject& o) {
  // Entries whose mitMwst equals kLeerMitMwst get the first colour, those equal to kLeerOhneMwst
  // the second, and all others the third.
  const QColor band = o.mitMwst == kLeerMitMwst ? QColor(46, 125, 90)
                      : o.mitMwst == kLeerOhneMwst ? QColor(70, 110, 160)
                                                   : QColor(170, 105, 40);
  QPixmap bild(32, 32);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  // Coordinates on half pixels make the one-pixel pen fall on whole pixels under antialiasing
  // instead of blurring across two.
  const QPolygonF blatt{{6.5, 2.5}, {20.5, 2.5}, {26.5, 8.5}, {26.5, 29.5}, {6.5, 29.5}};
  p.setPen(QColor(110, 110, 110));
  p.setBrush(Qt::white);
  p.drawPolygon(blatt);
  p.fillRect(QRectF(7, 3, 13, 4), band);
  p.setBrush(QColor(225, 225, 225));
  // The grey triangle over the cut corner draws the fold.
  p.drawPolygon(QPolygonF{{20.5, 2.5}, {20.5, 8.5}, {26.5, 8.5}});
  // Non-empty entries get four lines, at y 13, 17, 21 and 25.
  if (!o.leer) {
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 13; y <= 25; y += 4) p.drawLine(QPointF(10, y + 0.5), QPointF(23, y + 0.5));
  }
  p.setPen(band.darker(120));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(9);
  p.setFont(f);
  // Only an empty entry with kLeerMitMwst gets a "%" in the middle; other empty entries draw an
  // empty string.
  if (o.leer) p.drawText(QRectF(7, 12, 20, 14), Qt::AlignCenter, o.mitMwst == kLeerMitMwst ? "%" : "");
  return QIcon(bild);
}

}  // namespace

TNeuAuswahlDlg::TNeuAuswahlDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TNeuAuswahlDlg");
  setWindowTitle(QStringLiteral("Neue Buchungsdatei anlegen"));

  VorlagenListe = new QListWidget(this);
  VorlagenListe->setObjectName("VorlagenListe");
  VorlagenListe->setViewMode(QListView::ListMode);
  VorlagenListe->setIconSize(QSize(32, 32));
  VorlagenListe->setSpacing(2);
  VorlagenListe->setMinimumSize(360, 220);
  auto* label = new QLabel(QStringLiteral("&Vorlagen"), this);
  label->setBuddy(VorlagenListe);

  BeschreibungLabel = new QLabel(this);
  BeschreibungLabel->setObjectName("BeschreibungLabel");
  BeschreibungLabel->setTextFormat(Qt::PlainText);
  BeschreibungLabel->setWordWrap(true);
  BeschreibungLabel->setFrameShape(QFrame::StyledPanel);
  BeschreibungLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  BeschreibungLabel->setMargin(4);
  BeschreibungLabel->setMinimumHeight(BeschreibungLabel->fontMetrics().lineSpacing() * 3 + 10);

  StartBtn = new QPushButton(QStringLiteral("Start"), this);
  StartBtn->setObjectName("StartBtn");
  StartBtn->setDefault(true);
  AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
  AbbrechenBtn->setObjectName("AbbrechenBtn");

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(StartBtn);
  knoepfe->addWidget(AbbrechenBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(VorlagenListe, 1);
  layout->addWidget(BeschreibungLabel);
  layout->addSpacing(6);
  layout->addLayout(knoepfe);

  connect(VorlagenListe, &QListWidget::itemSelectionChanged, this, &TNeuAuswahlDlg::AuswahlGeaendert);
  connect(VorlagenListe, &QListWidget::itemDoubleClicked, this, [this] {
    if (Gewaehlt()) accept();
  });
  connect(StartBtn, &QPushButton::clicked, this, [this] {
    if (Gewaehlt()) accept();
  });
  connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TNeuAuswahlDlg::Fuellen(std::vector<TVorlagenObject> liste) {
  eintraege_ = std::move(liste);
  VorlagenListe->clear();
  for (const TVorlagenObject& o : eintraege_) {
    auto* item = new QListWidgetItem(Blatt(o), QString::fromStdString(o.caption), VorlagenListe);
    if (!o.leer) item->setToolTip(QString::fromStdString(o.dateiname));
  }
  // Selecting row 0 emits the selection change, so Start is usable at once. AuswahlGeaendert is
  // also called directly, so an empty list, which emits nothing, still disables Start and clears
  // the text.
  if (VorlagenListe->count() > 0) VorlagenListe->setCurrentRow(0);
  AuswahlGeaendert();
  VorlagenListe->setFocus();
}

std::optional<TVorlagenObject> TNeuAuswahlDlg::Gewaehlt() const {
  const QList<QListWidgetItem*> gewaehlt = VorlagenListe->selectedItems();
  if (gewaehlt.isEmpty()) return std::nullopt;
  // The row of the first selected item indexes eintraege_, which relies on rows and entries being
  // in the same order. A row out of range gives nullopt.
  const int zeile = VorlagenListe->row(gewaehlt.front());
  if (zeile < 0 || std::size_t(zeile) >= eintraege_.size()) return std::nullopt;
  return eintraege_[std::size_t(zeile)];
}

void TNeuAuswahlDlg::AuswahlGeaendert() {
  const std::optional<TVorlagenObject> o = Gewaehlt();
  StartBtn->setEnabled(o.has_value());
  BeschreibungLabel->setText(o ? QString::fromStdString(o->beschreibung) : QString());
}

}  // namespace tessavo::ui
