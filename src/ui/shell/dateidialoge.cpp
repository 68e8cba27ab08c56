/*
 * Picks the folder a file dialog opens in, either from paths passed in or from the one source the
 * main window registered. The registration is a function-local static, so there is one for the
 * whole program, and a later registration replaces an earlier one.
 */
#include "ui/shell/dateidialoge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessavo::ui {
namespace {

struct Quelle {
  const void* besitzer = nullptr;
  std::function<DialogOrte()> orte;
};

Quelle& Registriert() {
  static Quelle quelle;
  return quelle;
}

// A remembered folder counts only if it exists and, compared after resolving links, is not the
// executable's folder.
bool Brauchbar(const QString& ordner) {
  if (ordner.isEmpty() || !QDir(ordner).exists()) return false;
  const QString programm = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
  return QDir(ordner).canonicalPath() != programm;
}

}  // namespace

QString StartOrdner(const QString& buchDatei, const QString& letzterOrdner) {
  if (!buchDatei.isEmpty()) {
    const QString ordner = QFileInfo(buchDatei).absolutePath();
    if (QDir(ordner).exists()) return ordner;
  }
  if (Brauchbar(letzterOrdner)) return QDir(letzterOrdner).absolutePath();
  const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!dokumente.isEmpty() && QDir(dokumente).exists()) return dokumente;
  return QDir::homePath();
}

void DialogOrteQuelle(const void* besitzer, std::function<DialogOrte()> quelle) {
  Quelle& q = Registriert();
  if (quelle) {
    q = {besitzer, std::move(quelle)};
  } else if (q.besitzer == besitzer) {
    q = {};
  }
}

QString StartOrdner() {
  const Quelle& q = Registriert();
  const DialogOrte orte = q.orte ? q.orte() : DialogOrte{};
  return StartOrdner(orte.buchDatei, orte.letzterOrdner);
}

}  // namespace tessavo::ui
