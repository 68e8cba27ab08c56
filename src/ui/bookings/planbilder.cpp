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

StatusLegende::StatusLegende(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusLegende");
  auto* zeile = new QHBoxLayout(this);
  zeile->setContentsMargins(6, 2, 6, 2);
  const char* texte[] = {"Nicht fällig", "Fällig", "Überfällig"};
  for (int s = 0; s < 3; ++s) {
    auto* bild = new QLabel(this);
    bild->setPixmap(StatusBild(s));
    auto* text = new QLabel(QString::fromUtf8(texte[s]), this);
    zeile->addWidget(bild);
    zeile->addWidget(text);
    zeile->addSpacing(14);
  }
  zeile->addStretch(1);
}

}  // namespace tessavo::ui
