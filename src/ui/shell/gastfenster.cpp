/*
 * Platzhalter fills a page with one centred, wrapping, greyed-out label that names the window this
 * version does not provide.
 */
#include "ui/shell/gastfenster.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessavo::ui {

Platzhalter::Platzhalter(const QString& name, QWidget* parent) : Gastfenster(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("„%1“ ist in dieser Version noch nicht verfügbar.").arg(name), this);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setEnabled(false);
  layout->addWidget(text);
}

}  // namespace tessavo::ui
