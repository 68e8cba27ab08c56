/*
 * Builds the caption row: the constructor puts the bold title and a stretch into a new layout, and
 * each Knopf call appends its button after that stretch, so the buttons line up at the right in
 * call order.
 */
#include "ui/evaluations/kopfleiste.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tessavo::ui {

Kopfleiste::Kopfleiste(QWidget* eltern, const QString& titel)
    : eltern_(eltern), leiste_(new QHBoxLayout), titel_(new QLabel(titel, eltern)) {
  titel_->setObjectName("TitelLabel");
  QFont f = titel_->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  titel_->setFont(f);
  leiste_->addWidget(titel_);
  leiste_->addStretch();
}

QPushButton* Kopfleiste::Knopf(const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), eltern_);
  b->setObjectName(QLatin1String(name));
  leiste_->addWidget(b);
  return b;
}

}  // namespace tessavo::ui
