#include "ui/shell/programmsymbol.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#ifndef TESSAVO_VERSION_MAJOR
#error "TESSAVO_VERSION_MAJOR is set by the ui target"
#endif

namespace tessavo::ui {
namespace {

// A ledger: a bound cover with a ruled page, an amount column and a rising bar.
void ZeichneBuch(QPainter& p, qreal s) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal rand = s * 0.06;
  const QRectF deckel(rand, rand, s - 2 * rand, s - 2 * rand);
  const qreal rund = s * 0.10;

  QLinearGradient verlauf(deckel.topLeft(), deckel.bottomRight());
  verlauf.setColorAt(0, QColor(0x23, 0x6b, 0x8e));
  verlauf.setColorAt(1, QColor(0x14, 0x42, 0x5c));
  p.setPen(Qt::NoPen);
  p.setBrush(verlauf);
  p.drawRoundedRect(deckel, rund, rund);

  // Page, leaving the spine of the cover visible on the left.
  const qreal ruecken = s * 0.22;
  const QRectF seite(deckel.left() + ruecken, deckel.top() + s * 0.08, deckel.width() - ruecken - s * 0.08,
                     deckel.height() - s * 0.16);
  p.setBrush(QColor(0xfb, 0xfa, 0xf4));
  p.drawRoundedRect(seite, s * 0.03, s * 0.03);

  // Spine stitches only where they stay visible.
  if (s >= 32) {
    p.setBrush(QColor(0xe0, 0xb0, 0x4a));
    const qreal d = s * 0.045;
    for (int i = 1; i <= 3; ++i) {
      const qreal y = deckel.top() + deckel.height() * i / 4.0;
      p.drawEllipse(QPointF(deckel.left() + ruecken * 0.5, y), d, d);
    }
  }

  // Ruled lines: fewer at small sizes so they do not blur into grey.
  const int zeilen = s < 24 ? 3 : (s < 48 ? 4 : 6);
  QPen linie(QColor(0x7f, 0xa8, 0xc9));
  linie.setWidthF(qMax<qreal>(1.0, s / 64.0));
  linie.setCapStyle(Qt::FlatCap);
  p.setPen(linie);
  const qreal oben = seite.top() + seite.height() * 0.18;
  const qreal schritt = (seite.bottom() - oben - seite.height() * 0.08) / zeilen;
  for (int i = 0; i <= zeilen; ++i) {
    const qreal y = oben + i * schritt;
    p.drawLine(QPointF(seite.left() + s * 0.03, y), QPointF(seite.right() - s * 0.03, y));
  }

  // The amount column.
  QPen spalte(QColor(0xc8, 0x3c, 0x3c));
  spalte.setWidthF(qMax<qreal>(1.0, s / 48.0));
  p.setPen(spalte);
  const qreal x = seite.left() + seite.width() * 0.62;
  p.drawLine(QPointF(x, seite.top() + s * 0.03), QPointF(x, seite.bottom() - s * 0.03));

  // A rising bar group in the text column: the book's purpose at a glance.
  if (s >= 24) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x9a, 0x4e));
    const qreal breite = (x - seite.left() - s * 0.08) / 3.0;
    const qreal boden = seite.bottom() - seite.height() * 0.08;
    for (int i = 0; i < 3; ++i) {
      const qreal hoehe = seite.height() * (0.22 + 0.16 * i);
      p.drawRect(QRectF(seite.left() + s * 0.04 + i * breite, boden - hoehe, breite * 0.7, hoehe));
    }
  }
}

}  // namespace

QString ProgrammName() { return QStringLiteral("Tessavo"); }

QString ProgrammUntertitel() {
  return QStringLiteral("Einnahmen-Überschussrechnung für Betriebe, Vereine und Haushalte");
}

QString ProgrammVersion() {
  return QStringLiteral("Version %1.%2").arg(TESSAVO_VERSION_MAJOR).arg(TESSAVO_VERSION_MINOR);
}

QPixmap ProgrammBild(int groesse, qreal pixelVerhaeltnis) {
  const int pixel = qRound(groesse * pixelVerhaeltnis);
  QPixmap bild(pixel, pixel);
  bild.fill(Qt::transparent);
  {
    QPainter p(&bild);
    ZeichneBuch(p, pixel);
  }
  bild.setDevicePixelRatio(pixelVerhaeltnis);
  return bild;
}

QIcon ProgrammSymbol() {
  QIcon symbol;
  for (int groesse : {16, 24, 32, 48, 64, 128, 256}) symbol.addPixmap(ProgrammBild(groesse));
  return symbol;
}

}  // namespace tessavo::ui
