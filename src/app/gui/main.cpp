// tessavo: the main program. An optional first argument names a book to open at once.

#include <QApplication>

#include "core/persistence/einstellungen.h"
#include "ui/bookings/f_buchungliste.h"
#include "ui/bookings/f_faelligbuchg.h"
#include "ui/bookings/f_filter.h"
#include "ui/bookings/f_rgmbuchg.h"
#include "ui/bookings/f_suche.h"
#include "ui/bookings/f_terminbuchg.h"
#include "ui/bookings/f_vorlagen.h"
#include "ui/evaluations/f_blatt.h"
#include "ui/evaluations/f_gesentw.h"
#include "ui/evaluations/f_gvr.h"
#include "ui/evaluations/f_ktoabgleich.h"
#include "ui/evaluations/f_rubrik.h"
#include "ui/evaluations/f_www.h"
#include "ui/masterdata/f_kontoplan.h"
#include "ui/masterdata/f_stammliste.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/programmsymbol.h"
#include "ui/shell/titelbild.h"

int main(int argc, char** argv) {
  // The QApplication is created before any icon, translation or widget below.
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessavo");
  QApplication::setWindowIcon(tessavo::ui::ProgrammSymbol());
  tessavo::ui::DeutscheQtTexteLaden(app);

  // All form registrations run before the main window is constructed and before Starten opens
  // anything.
  tessavo::ui::BuchungslisteRegistrieren();
  tessavo::ui::SucheRegistrieren();
  tessavo::ui::FaelligBuchungRegistrieren();
  tessavo::ui::TerminbuchungenRegistrieren();
  tessavo::ui::RgmBuchungenRegistrieren();
  tessavo::ui::GvrRegistrieren();
  tessavo::ui::GesamtentwicklungRegistrieren();
  tessavo::ui::WasWaereWennRegistrieren();
  tessavo::ui::KtoAbgleichRegistrieren();
  tessavo::ui::BlattRegistrieren();
  tessavo::ui::RubrikRegistrieren();
  tessavo::ui::KontoplanRegistrieren();
  tessavo::ui::StammlistenRegistrieren();
  tessavo::ui::FilterRegistrieren();
  tessavo::ui::VorlagenRegistrieren();

  // The splash screen is shown while TFormMain is built from the settings file, and reset destroys
  // it before the main window appears.
  auto titelbild = std::make_unique<tessavo::ui::TTitelbild>();
  titelbild->show();
  titelbild->SetzeFortschritt(20);
  tessavo::ui::TFormMain form(tessavo::EinstellungsDatei());
  titelbild->SetzeFortschritt(100);
  titelbild.reset();

  form.show();
  form.activateWindow();
  QStringList argumente = QApplication::arguments();
  // The first argument is the program itself; what remains, possibly a book to open, goes to
  // Starten.
  argumente.removeFirst();
  form.Starten(argumente);
  // Runs the event loop; its return value becomes the process exit code.
  return app.exec();
}
