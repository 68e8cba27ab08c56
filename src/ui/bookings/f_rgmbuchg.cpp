/*
 * Hosts the recurring bookings in a PlanFenster. The constructor restores the view from the book
 * through RgmAnsichtLesen, and AnsichtSpeichern writes it back, marking the book changed only when
 * RgmAnsichtSchreiben reports a change. After a successful execution, BuchenBtnClick redates just
 * the executed row instead of rebuilding the window. The print takes its layout from the list's
 * current state.
 */
#include "ui/bookings/f_rgmbuchg.h"

#include "core/bookings/faelligkeit.h"
#include "printing/planlistendruck.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {

TrgmBuchungDlg::TrgmBuchungDlg(const GastKontext& kontext, QWidget* parent)
    : PlanFenster(kontext, RgmSpalten(), "rgmBuchung",
                  {BuchungsSammlung::RgmBuchungen, true, "Neue &rgm. B.", "Ausführen"}, parent) {
  setObjectName("TrgmBuchungDlg");
  RgmAnsichtLesen(buch_, liste_);
  BreitenLesen();
  KnoepfeSetzen();
}

void TrgmBuchungDlg::AnsichtSpeichern() {
  if (RgmAnsichtSchreiben(buch_, liste_)) Geaendert();
}

std::vector<PlanZeile> TrgmBuchungDlg::Zeilen() const { return RgmZeilen(buch_); }

void TrgmBuchungDlg::BuchenBtnClick() {
  if (!Knoepfe().ausfuehren) return;
  // Row and number are taken before the execution, which may change the book and what the list
  // shows.
  const int zeile = liste_.Auswahl();
  const std::int32_t nummer = GewaehlteNummer();
  const Ausfuehrung a = RgmBuchungAusfuehren(buch_, einst_, nummer, MeldungsFrageFuer(this));
  if (!a.ausgefuehrt) return;
  // The row shows the next due date from the new booking's date on.
  const int position = buch_.rgmBuchungen.IndexOf(nummer);
  // If the entry's number is no longer found after the execution, the row keeps its old date; the
  // list is still redrawn and the change reported.
  if (position >= 0)
    liste_.ZeileNeuDatiert(zeile, NaechsteFaelligkeit(buch_, buch_.rgmBuchungen.Lesen(position), false, a.datum));
  ListeZeigen();
  BuchungenGeaendert();
}

void TrgmBuchungDlg::DruckBtnClick() {
  druck::PlanlistenDruck bericht(buch_, druck::RgmDruckAufbau(buch_, liste_), einst_.farbePositiv,
                                 einst_.farbeNegativ);
  DruckvorschauZeigen(this, bericht, "Regelmäßige Buchungen", druck::kRgmDruckPosition, buch_, kontext_.geaendert);
}

void RgmBuchungenRegistrieren() {
  GastfensterRegistrieren(Ansicht::RgmBuchungen, [](const GastKontext& kontext, QWidget* parent) -> Gastfenster* {
    return new TrgmBuchungDlg(kontext, parent);
  });
}

}  // namespace tessavo::ui
