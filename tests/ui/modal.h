#pragma once
// Window tests: acting on a modal window once it is up (modal loops nest, so this also reaches
// a dialog opened from another modal dialog).

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tessavo::ui::test {

template <typename T>
void WennOffen(std::function<void(T*)> handeln) {
  auto* suche = new QTimer;
  suche->setInterval(5);
  QObject::connect(suche, &QTimer::timeout, [suche, handeln] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    suche->stop();
    suche->deleteLater();
    handeln(w);
  });
  suche->start();
}

}  // namespace tessavo::ui::test
