#include "ui/bookings/f_terminbuchg.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "core/bookings/faelligkeit.h"
#include "core/persistence/inidatei.h"
#include "printing/planlistendruck.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/printing/printpreview.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

constexpr const char* kAbschnitt = "Termin";

}  // namespace

TTerminDlg::TTerminDlg(const GastKontext& kontext, QWidget* parent)
    : PlanFenster(kontext, TerminSpalten(), kAbschnitt, parent) {
  setObjectName("TTerminDlg");
  einfgBtn_ = Knopf("EinfgBtn", "Neue &Terminb.");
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
  buchenPopUp_ = PopupEintrag("BuchenPopUp", "&Ausführen", [this] { BuchenBtnClick(); });
  connect(einfgBtn_, &QPushButton::clicked, this, &TTerminDlg::EinfgBtnClick);
  connect(copyBtn_, &QPushButton::clicked, this, &TTerminDlg::CopyBtnClick);
  connect(bearbeitenBtn_, &QPushButton::clicked, this, &TTerminDlg::BearbeitenBtnClick);
  connect(loeschBtn_, &QPushButton::clicked, this, &TTerminDlg::LoeschBtnClick);
  connect(buchenBtn_, &QPushButton::clicked, this, &TTerminDlg::BuchenBtnClick);
  connect(druckBtn_, &QPushButton::clicked, this, &TTerminDlg::DruckBtnClick);

  IniDatei ini;
  (void)ini.Load(EinstellungsDatei());
  liste_.Sortieren(ini.ReadInteger(kAbschnitt, "Sortierung 1", 1), ini.ReadInteger(kAbschnitt, "Sortierung 2", 1));
  BreitenLesen();
  KnoepfeSetzen();
}

TTerminDlg::~TTerminDlg() {
  IniDatei ini;
  if (!ini.Load(EinstellungsDatei())) return;
  ini.WriteInteger(kAbschnitt, "Sortierung 1", liste_.SortSpalte());
  ini.WriteInteger(kAbschnitt, "Sortierung 2", liste_.SortRichtung());
  (void)ini.Save(EinstellungsDatei());  // a convenience: a failure is not worth a message
}

void TTerminDlg::Aktualisieren() {
  liste_.Setzen(TerminZeilen(buch_));
  ListeZeigen();
}

void TTerminDlg::Neuaufbau(std::int32_t nummer) {
  liste_.Setzen(TerminZeilen(buch_));
  if (nummer != 0 && liste_.ZeileVon(nummer) >= 0) liste_.Waehle(liste_.ZeileVon(nummer));
  ListeZeigen();
}

int TTerminDlg::StandardBreite(int spalte, const QFontMetrics& fm) const {
  auto w = [&](const char* probe, int rand) { return fm.horizontalAdvance(QString::fromUtf8(probe)) + rand; };
  switch (liste_.Feld(spalte)) {
    // The picture and a number of five digits.
    case PlanFeld::Kopf: return std::max(18, w(" 99999 ", 24));
    case PlanFeld::Beleg: return w(" 99999999 ", 8);
    case PlanFeld::Storniert: return w("sto.", 5);
    case PlanFeld::Datum: return w(" 99.99.9999   ", 8);
    case PlanFeld::Art: return w(" A ", 5);
    case PlanFeld::Brutto:
    case PlanFeld::Netto:
    case PlanFeld::Mwst: return w("   999.999,99", 8);
    case PlanFeld::Satz: return w("99,00", 8);
    default: return std::max(105, 105 * fm.averageCharWidth() / 5);
  }
}

void TTerminDlg::KnoepfeSetzen() {
  const PlanKnoepfe k = liste_.Knoepfe(false);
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

void TTerminDlg::EinfgBtnClick() {
  // Each plan shows as soon as it is stored, while the editor comes again.
  const bool geaendert = PlanNeu(buch_, einst_, this, BuchungsSammlung::Terminbuchungen, letztesDatum_,
                                 [this](std::int32_t nummer) { Neuaufbau(nummer); });
  if (geaendert) BuchungenGeaendert();
}

void TTerminDlg::CopyBtnClick() {
  if (!liste_.Knoepfe(false).kopieren) return;
  const std::int32_t neu =
      PlanKopieren(buch_, einst_, this, BuchungsSammlung::Terminbuchungen, liste_.Satz(liste_.Auswahl()).Lesen());
  if (neu == 0) return;
  Neuaufbau(neu);
  BuchungenGeaendert();
}

void TTerminDlg::BearbeitenBtnClick() {
  if (!liste_.Knoepfe(false).bearbeiten) return;
  const std::int32_t nummer = GewaehlteNummer();
  if (!PlanAendern(buch_, einst_, this, BuchungsSammlung::Terminbuchungen, nummer, kModusTerminbuchung)) return;
  Neuaufbau(nummer);
  BuchungenGeaendert();
}

void TTerminDlg::LoeschBtnClick() {
  if (!liste_.Knoepfe(false).loeschen) return;
  bool warnung = einst_.warnung;
  const bool geloescht =
      PlanLoeschen(buch_, BuchungsSammlung::Terminbuchungen, GewaehlteNummer(), warnung, MeldungsFrageFuer(this));
  einst_.warnung = warnung;
  if (!geloescht) return;
  Neuaufbau();  // the row that now has the same index is selected
  BuchungenGeaendert();
}

void TTerminDlg::BuchenBtnClick() {
  if (!liste_.Knoepfe(false).ausfuehren) return;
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
