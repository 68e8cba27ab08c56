/*
 * Keeps the printer of the program run: a chosen QPrinter owned by a function-local static,
 * otherwise a cached printer for the system default that is rebuilt when the default's name
 * changes. DruckerEinrichten runs the system dialog on a fresh printer, starting from the earlier
 * choice's name, and replaces the chosen printer only when the dialog is accepted.
 */
#include "ui/printing/druckerwahl.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

// A function-local static is created on first use and owns the chosen printer until the program
// ends.
std::unique_ptr<QPrinter>& Drucker() {
  static std::unique_ptr<QPrinter> drucker;
  return drucker;
}

}  // namespace

QPrinter* GewaehlterDrucker() { return Drucker().get(); }

QPrinter* AktuellerDrucker() {
  if (QPrinter* gewaehlt = GewaehlterDrucker()) return gewaehlt;
  static std::unique_ptr<QPrinter> standard;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  // The cached default printer is rebuilt only when there is none yet or the system default now
  // has another name.
  if (!standard || standard->printerName() != info.printerName())
    standard = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  return standard.get();
}

bool DruckerEinrichten(QWidget* parent) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    Melden(MeldungsArt::Information, QStringLiteral("Es ist kein Drucker eingerichtet."), kKnopfOk, parent);
    return false;
  }
  auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (QPrinter* bisher = GewaehlterDrucker()) drucker->setPrinterName(bisher->printerName());
  QPrintDialog dlg(drucker.get(), parent);
  dlg.setWindowTitle(QStringLiteral("Drucker einrichten"));
  dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);  // choice of printer only: no range, no file
  if (dlg.exec() != QDialog::Accepted) return false;
  // Only an accepted dialog replaces the chosen printer; on cancel the new one is discarded with
  // its unique_ptr.
  Drucker() = std::move(drucker);
  return true;
}

}  // namespace tessavo::ui
