#include "ui/bookings/f_rgmbuchg.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "core/bookings/faelligkeit.h"
#include "printing/planlistendruck.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {

TrgmBuchungDlg::TrgmBuchungDlg(const GastKontext& kontext, QWidget* parent)
    : PlanFenster(kontext, RgmSpalten(), "rgmBuchung", parent) {
  setObjectName("TrgmBuchungDlg");
  einfgBtn_ = Knopf("EinfgBtn", "Neue &rgm. B.");
  copyBtn_ = Knopf("CopyBtn", "&Kopieren");
  bearbeitenBtn_ = Knopf("BearbeitenBtn", "B&earbeiten");
  loeschBtn_ = Knopf("LoeschBtn", "&Löschen");
  buchenBtn_ = Knopf("BuchenBtn", "Aus&führen");
  druckBtn_ = Knopf("DruckBtn", "Dr&ucken");
  leiste_->addStretch(1);
  neu1_ = PopupEintrag("Neu1", "Neu", [this] { EinfgBtnClick(); });
  copyPopUp_ = PopupEintrag("CopyPopUp", "&Kopieren", [this] { CopyBtnClick(); });
  bearbeitenPopUp_ = PopupEintrag("BearbeitenPopUp", "B&earbeiten", [this] { BearbeitenBtnClick(); });
  loeschPopUp_ = PopupEintrag("LoeschPopUp", "&Löschen", [this] { LoeschBtnClick(); });
  buchenPopUp_ = PopupEintrag("BuchenPopUp", "Ausführen", [this] { BuchenBtnClick(); });
  connect(einfgBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::EinfgBtnClick);
  connect(copyBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::CopyBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::LoeschBtnClick);
  connect(buchenBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::BuchenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TrgmBuchungDlg::DruckBtnClick);

  RgmAnsichtLesen(buch_, liste_);
  BreitenLesen();
  KnoepfeSetzen();
}

void TrgmBuchungDlg::Aktualisieren() {
  liste_.Setzen(RgmZeilen(buch_));
  ListeZeigen();
}

void TrgmBuchungDlg::AnsichtSpeichern() {
  if (RgmAnsichtSchreiben(buch_, liste_)) Geaendert();
}

void TrgmBuchungDlg::Neuaufbau(std::int32_t nummer) {
  liste_.Setzen(RgmZeilen(buch_));
  if (nummer != 0 && liste_.ZeileVon(nummer) >= 0) liste_.Waehle(liste_.ZeileVon(nummer));
  ListeZeigen();
}

int TrgmBuchungDlg::StandardBreite(int spalte, const QFontMetrics& fm) const {
  auto w = [&](const char* probe, int rand) { return fm.horizontalAdvance(QString::fromUtf8(probe)) + rand; };
  switch (liste_.Feld(spalte)) {
    case PlanFeld::Kopf: return std::max(18, w(" 99999 ", 24));  // the picture and the number
    case PlanFeld::Name: return w(" 999999 ", 8);
    case PlanFeld::Art: return w(" A ", 5);
    case PlanFeld::Faellig: return w(" 99.99.9999  ", 8);
    case PlanFeld::Brutto:
    case PlanFeld::Netto:
    case PlanFeld::Mwst: return w("   999.999,99", 8);
    case PlanFeld::Satz: return w("99,00", 8);
    default: return std::max(105, 105 * fm.averageCharWidth() / 5);
  }
}

void TrgmBuchungDlg::KnoepfeSetzen() {
  const PlanKnoepfe k = liste_.Knoepfe(true);
  einfgBtn_->setEnabled(k.neu);
  copyBtn_->setEnabled(k.kopieren);
  bearbeitenBtn_->setEnabled(k.bearbeiten);
  loeschBtn_->setEnabled(k.loeschen);
  buchenBtn_->setEnabled(k.ausfuehren);
  druckBtn_->setEnabled(k.drucken);
  neu1_->setEnabled(k.neu);
  copyPopUp_->setEnabled(k.kopieren);
  bearbeitenPopUp_->setEnabled(k.bearbeiten);
  loeschPopUp_->setEnabled(k.loeschen);
  buchenPopUp_->setEnabled(k.ausfuehren);
}

// --- commands

void TrgmBuchungDlg::EinfgBtnClick() {
  const bool geaendert = PlanNeu(buch_, einst_, this, BuchungsSammlung::RgmBuchungen, letztesDatum_,
                                 [this](std::int32_t nummer) { Neuaufbau(nummer); });
  if (geaendert) BuchungenGeaendert();
}

void TrgmBuchungDlg::CopyBtnClick() {
  if (!liste_.Knoepfe(true).kopieren) return;
  const std::int32_t neu =
      PlanKopieren(buch_, einst_, this, BuchungsSammlung::RgmBuchungen, liste_.Satz(liste_.Auswahl()).Lesen());
  if (neu == 0) return;
  Neuaufbau(neu);
  BuchungenGeaendert();
}

void TrgmBuchungDlg::BearbeitenBtnClick() {
  if (!liste_.Knoepfe(true).bearbeiten) return;
  const std::int32_t nummer = GewaehlteNummer();
  if (!PlanAendern(buch_, einst_, this, BuchungsSammlung::RgmBuchungen, nummer, kModusRgmBuchung)) return;
  Neuaufbau(nummer);
  BuchungenGeaendert();
}

void TrgmBuchungDlg::LoeschBtnClick() {
  if (!liste_.Knoepfe(true).loeschen) return;
  bool warnung = einst_.warnung;
  const bool geloescht =
      PlanLoeschen(buch_, BuchungsSammlung::RgmBuchungen, GewaehlteNummer(), warnung, MeldungsFrageFuer(this));
  einst_.warnung = warnung;
  if (!geloescht) return;
  Neuaufbau();
  BuchungenGeaendert();
}

void TrgmBuchungDlg::BuchenBtnClick() {
  if (!liste_.Knoepfe(true).ausfuehren) return;
  const int zeile = liste_.Auswahl();
  const std::int32_t nummer = GewaehlteNummer();
  const Ausfuehrung a = RgmBuchungAusfuehren(buch_, einst_, nummer, MeldungsFrageFuer(this));
  if (!a.ausgefuehrt) return;
  // The row shows the next due date from the new booking's date on.
  const int position = buch_.rgmBuchungen.IndexOf(nummer);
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
