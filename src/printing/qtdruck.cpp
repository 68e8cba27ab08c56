#include "printing/qtdruck.h"

namespace tessavo::druck {

QFont QtSchrift(const Schrift& schrift, int dpiY) {
  QFont f(QString::fromStdString(schrift.name));
  f.setPixelSize(qRound(schrift.groesse * dpiY / 72.0));
  f.setBold(schrift.fett);
  f.setItalic(schrift.kursiv);
  f.setUnderline(schrift.unterstrichen);
  f.setStrikeOut(schrift.durchgestrichen);
  return f;
}

}  // namespace tessavo::druck
