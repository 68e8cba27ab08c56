#include "printing/gvrdruck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/model/neu.h"

namespace tessavo::druck {

const char* GvrBerichtName(int ansicht) {
  switch (ansicht) {
    case kGvrKonten: return "Einnahmen-Ausgaben-Übersicht";
    case kGvrUmsatzsteuer: return "Umsatzsteuerauswertung";
    default: return "Überschußrechnung";
  }
}

const char* GvrDruckTitel(int ansicht) {
  return ansicht == kGvrUmsatzsteuer ? "Umsatzsteuerauswertung (Zahllast)" : GvrBerichtName(ansicht);
}

GvrDruck::GvrDruck(const Buch& buch, int ansicht, GvrTabelle tabelle, std::string kontoName, std::string zeitraum,
                   std::vector<double> breitenMm, Farbe positiv, Farbe negativ)
    : buch_(buch),
      ansicht_(ansicht),
      tabelle_(std::move(tabelle)),
      kontoName_(std::move(kontoName)),
      zeitraum_(std::move(zeitraum)),
      breiten_(std::move(breitenMm)),
      positiv_(positiv),
      negativ_(negativ) {}

// Writes one row of the grid with its own format (colours and lines differ by cell); kopf:
// the caption row.
void GvrDruck::ZeileSchreiben(TmyPagePrinter& drucker, const GvrTabellenZeile* zeile, bool kopf) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const bool rahmen = e.tabellenrahmen;
  std::string format, zellen;
  for (std::size_t s = 0; s < spaltenBreiten_.size(); ++s) {
    std::string text;
    Farbe farbe = f;
    bool fett = kopf;
    bool linien = kopf && e.trennlinien;
    if (kopf) {
      text = s < tabelle_.kopf.size() ? tabelle_.kopf[s] : "";
    } else if (s == 0) {
      text = zeile->text;
      fett = zeile->ueberschrift || zeile->fett;
    } else {
      const BerichtZelle zelle = GvrZelle(buch_, *zeile, s);
      const bool betrag = zelle.farbe != BetragFarbe::Normal;
      text = betrag ? BetragsZelle(e, zelle.text) : zelle.text;
      farbe = BetragsFarbe(e, zelle.farbe, positiv_, negativ_);
      fett = zeile->fett || zeile->linien;
      linien = zeile->linien && e.trennlinien;
    }
    if (s > 0) {
      format += '|';
      zellen += '|';
    }
    format += SpaltenFormat(s == 0 ? "links" : "rechts", linien, linien, spaltenBreiten_[s], rahmen, rahmen, false, f,
                            f, f, f, f, fett, false, false, farbe, false);
    zellen += ZellText(text);
  }
  drucker.SetTableFormat(format);
  drucker.WriteRow(zellen);
}

void GvrDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, GvrDruckTitel(ansicht_));
  InfoZeile(drucker, e, ansicht_ == kGvrKonten ? kontoName_ : "", zeitraum_,
            "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();
  ZeileSchreiben(drucker, nullptr, true);
  drucker.NewLine();
}

void GvrDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau GvrDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, kGvrDruckPosition);
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);

  // Column widths: the grid's, or defaults; scaled down when wider than the page. Fitted anew
  // on every build, so a wider page after "Einrichten..." gets the grid's widths back.
  const std::size_t spalten = tabelle_.kopf.size();
  const double platz = std::floor(drucker.PrintableWidth());
  spaltenBreiten_ = breiten_;
  if (spaltenBreiten_.size() != spalten) {
    // Amount columns of 32 mm or as wide as their bold caption, the label column takes the
    // rest up to 90 mm.
    spaltenBreiten_.assign(spalten, 32.0);
    double betraege = 0;
    for (std::size_t s = 1; s < spalten; ++s) {
      spaltenBreiten_[s] = std::max(32.0, std::ceil(drucker.TextWidth(tabelle_.kopf[s]) * 1.15) + 4);
      betraege += spaltenBreiten_[s];
    }
    if (spalten > 0) spaltenBreiten_[0] = std::clamp(platz - betraege, 40.0, 90.0);
  }
  // Every amount column fits its caption and its widest text whole, measured in the font
  // they print in.
  Schrift fett = drucker.Font();
  fett.fett = true;
  for (std::size_t s = 1; s < spalten; ++s) {
    double noetig = drucker.SpaltenBreiteFuer(tabelle_.kopf[s], fett);
    for (const GvrTabellenZeile& z : tabelle_.zeilen)
      noetig = std::max(noetig, drucker.SpaltenBreiteFuer(GvrZelle(buch_, z, s).text,
                                                          z.fett || z.linien ? fett : drucker.Font()));
    spaltenBreiten_[s] = std::max(spaltenBreiten_[s], std::ceil(noetig));
  }
  // Too wide for the page: the label column gives way first, down to a readable width; only
  // then all columns shrink (and a text too long for its column continues on the next line).
  const double summe = std::accumulate(spaltenBreiten_.begin(), spaltenBreiten_.end(), 0.0);
  if (summe > platz && spalten > 0) {
    constexpr double kKleinsteBeschriftung = 30;
    const double rest = platz - (summe - spaltenBreiten_[0]);
    spaltenBreiten_[0] = std::min(spaltenBreiten_[0], std::max(std::floor(rest), kKleinsteBeschriftung));
  }
  const double neu = std::accumulate(spaltenBreiten_.begin(), spaltenBreiten_.end(), 0.0);
  if (neu > platz && neu > 0)
    for (double& b : spaltenBreiten_) b = std::floor(b * platz / neu);

  drucker.SetWordWrap(true);  // from page 1's top on
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);
  for (const GvrTabellenZeile& z : tabelle_.zeilen) {
    ZeileSchreiben(drucker, &z, false);
    co_yield Pause{};
  }
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
