/*
 * Paints the small status and booking-kind pictures as antialiased discs on transparent pixmaps,
 * and lays pictures out, each followed by its text, in a one-row legend. StatusLegende and
 * ArtLegende hand BildLegende fixed picture and text pairs built by these two painters.
 */
#include "ui/bookings/planbilder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <array>

namespace tessavo::ui {

QPixmap StatusBild(int status) {
  // Green: later; amber: today; red: late; grey with a bar: no more due date.
  static const std::array<QColor, 4> kFarben = {QColor(0x2e, 0x8b, 0x57), QColor(0xe6, 0x9b, 0x00),
                                                QColor(0xc0, 0x39, 0x2b), QColor(0x8c, 0x8c, 0x8c)};
  // A status outside 0..3 is drawn as the nearest end, so -1 paints as the green disc and 7 as 3,
  // the grey disc with a white bar.
  status = std::clamp(status, 0, 3);
  QPixmap bild(12, 12);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kFarben[std::size_t(status)].darker(130), 1));
  p.setBrush(kFarben[std::size_t(status)]);
  p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  if (status == 3) {
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  }
  return bild;
}

QPixmap BuchungsartBild(int art) {
  static const QColor kFarben[3] = {QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x39, 0x2b), QColor(0x29, 0x80, 0xb9)};
  QPixmap bild(10, 10);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Kinds clamp the same way: any negative kind paints green, any kind above 2 paints blue.
  p.setBrush(kFarben[std::clamp(art, 0, 2)]);
  p.drawEllipse(QRectF(1, 1, 8, 8));
  return bild;
}

BildLegende::BildLegende(const std::vector<std::pair<QPixmap, const char*>>& eintraege, QWidget* parent)
    : QWidget(parent) {
  auto* zeile = new QHBoxLayout(this);
  zeile->setContentsMargins(6, 2, 6, 2);
  // Each entry adds its picture, its text and 14 pixels of space before the next entry.
  for (const auto& [pixmap, beschriftung] : eintraege) {
    auto* bild = new QLabel(this);
    bild->setPixmap(pixmap);
    auto* text = new QLabel(QString::fromUtf8(beschriftung), this);
    zeile->addWidget(bild);
    zeile->addWidget(text);
    zeile->addSpacing(14);
  }
  // The final stretch takes the spare width, so the entries stay packed at the left.
  zeile->addStretch(1);
}

StatusLegende::StatusLegende(QWidget* parent)
    : BildLegende({{StatusBild(0), "Nicht fällig"}, {StatusBild(1), "Fällig"}, {StatusBild(2), "Überfällig"}}, parent) {
  setObjectName("StatusLegende");
}

ArtLegende::ArtLegende(QWidget* parent)
    : BildLegende({{BuchungsartBild(0), "Einnahme"}, {BuchungsartBild(1), "Ausgabe"}, {BuchungsartBild(2), "Umbuchung"}},
                  parent) {
  setObjectName("ArtLegende");
}

}  // namespace tessavo::ui
