/*
 * Hosts the scheduled bookings in a PlanFenster and keeps the sort column and direction in the
 * "Termin" section of the settings file. The constructor reads them, with 1 and 1 as defaults, and
 * the destructor writes them back. A plan is executed through TerminbuchungAusfuehren. On success
 * the whole window is rebuilt rather than one row being updated, and the book is reported as
 * changed.
 */
#include "ui/bookings/f_terminbuchg.h"

#include "core/bookings/faelligkeit.h"
#include "core/persistence/inidatei.h"
#include "printing/planlistendruck.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

constexpr const char* kAbschnitt = "Termin";

}  // namespace

TTerminDlg::TTerminDlg(const GastKontext& kontext, QWidget* parent)
    : PlanFenster(kontext, TerminSpalten(), kAbschnitt,
                  {BuchungsSammlung::Terminbuchungen, false, "Neue &Terminb.", "&Ausführen"}, parent) {
  setObjectName("TTerminDlg");
  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());
  liste_.Sortieren(ini.ReadInteger(kAbschnitt, "Sortierung 1", 1), ini.ReadInteger(kAbschnitt, "Sortierung 2", 1));
  BreitenLesen();
  KnoepfeSetzen();
}

TTerminDlg::~TTerminDlg() {
  IniDatei ini;
  // Unlike the constructor, a failed load skips saving altogether rather than writing the sort
  // order into an otherwise empty file.
  if (!ini.Load(EinstellungsDatei())) return;
  ini.WriteInteger(kAbschnitt, "Sortierung 1", liste_.SortSpalte());
  ini.WriteInteger(kAbschnitt, "Sortierung 2", liste_.SortRichtung());
  (void)ini.Save(EinstellungsDatei());  // a convenience: a failure is not worth a message
}

std::vector<PlanZeile> TTerminDlg::Zeilen() const { return TerminZeilen(buch_); }

// --- commands

void TTerminDlg::BuchenBtnClick() {
  // The button state from the plan window decides; a disabled Ausführen also blocks direct calls
  // and shortcuts.
  if (!Knoepfe().ausfuehren) return;
  const Ausfuehrung a = TerminbuchungAusfuehren(buch_, einst_, GewaehlteNummer(), MeldungsFrageFuer(this));
  if (!a.ausgefuehrt) return;
  Neuaufbau();  // the plan is gone; the row below moves up and is selected
  BuchungenGeaendert();
}

void TTerminDlg::DruckBtnClick() {
  druck::PlanlistenDruck bericht(buch_, druck::TerminDruckAufbau(buch_, liste_), einst_.farbePositiv,
                                 einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, "Terminbuchungsliste", druck::kTerminDruckPosition, buch_, kontext_.geaendert);
}

void TerminbuchungenRegistrieren() {
  GastfensterRegistrieren(Ansicht::Terminbuchungen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TTerminDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
