/*
 * Prints the account reconciliation list as a table. DruckeSchrittweise reads the print settings,
 * fits the column widths to the page, hooks DruckeSeitenkopf to each new page, then writes one row
 * per reconciliation row with a pause after each; DruckeBericht runs those steps to the end.
 * ZeileSchreiben reads the settings and widths that DruckeSchrittweise stored, so it works only
 * once that build has begun.
 */
#include "printing/abgleichdruck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

// Captions, samples and the cases in ZeileSchreiben share the column index 0..6, which also
// indexes breiten_.
constexpr const char* kKopf[] = {"Abk.", "Name", "Kontostand", "Abgleich am", "Kontonr.", "BLZ", "Institut"};
// The widths are measured from these samples; "Name" (column 1) takes the rest of the page.
constexpr const char* kMuster[] = {"WWWWW", "", "-999.999.999,99     ", " Abgleich am ", " 999999999999 ", " 99999999 ",
                                   " 999999999999"};
constexpr const char* kAnzeige[] = {"Alle Konten", "Bestandskonten", "Sparkonten"};

}  // namespace

AbgleichDruck::AbgleichDruck(const Buch& buch, const Kontoabgleich& abgleich, Farbe positiv, Farbe negativ)
    : buch_(buch), abgleich_(abgleich), positiv_(positiv), negativ_(negativ) {}

// One row, or the caption row when `zeile` is null.
void AbgleichDruck::ZeileSchreiben(TmyPagePrinter& drucker, const AbgleichZeile* zeile) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const bool rahmen = e.tabellenrahmen;
  const bool summe = zeile && (zeile->art == kAbgleichZwischensumme || zeile->art == kAbgleichGesamt);
  std::string format, zellen;
  for (std::size_t s = 0; s < breiten_.size(); ++s) {
    std::string text;
    Farbe farbe = f;
    if (!zeile) {
      text = kKopf[s];
    } else {
      switch (s) {
        case 0: text = zeile->abk; break;
        case 1: text = zeile->name; break;
        case 2:
          text = zeile->stand.text;
          if (zeile->betrag < 0 && !text.empty()) text += "   ";  // as the original list prints it
          // Only account and subtotal amounts take the positive or negative colour; total rows
          // keep the font colour.
          if (zeile->art == kAbgleichKonto || zeile->art == kAbgleichZwischensumme)
            farbe = BetragsFarbe(e, zeile->stand.farbe, positiv_, negativ_);
          break;
        case 3: text = zeile->abgleich; break;
        case 4: text = zeile->kontoNr; break;
        case 5: text = zeile->blz; break;
        case 6: text = zeile->institut; break;
      }
    }
    // Separator lines are asked for only for the caption row and sum rows, and only when the
    // settings enable them.
    const bool linien = (!zeile || summe) && e.trennlinien;
    if (s > 0) {
      format += '|';
      zellen += '|';
    }
    const char* ausrichtung = s == 2 ? "rechts" : s == 3 ? "center" : "links";
    format += SpaltenFormat(ausrichtung, linien, linien, breiten_[s], rahmen, rahmen, false, f, f, f, f, f,
                            !zeile || summe, false, false, farbe, false);
    zellen += ZellText(text);
  }
  drucker.SetTableFormat(format);
  drucker.WriteRow(zellen);
}

void AbgleichDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, "Kontostände");
  // The view number is clamped to 0..2 so it always picks one of the three texts of kAnzeige.
  InfoZeile(drucker, e, kAnzeige[std::clamp(abgleich_.ansicht.anzeige, 0, 2)], "Stand vom " + abgleich_.ansicht.stichtag,
            abgleich_.BetraegeIn());
  drucker.NewLine();
  ZeileSchreiben(drucker, nullptr);
  drucker.NewLine();
}

void AbgleichDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau AbgleichDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, kAbgleichDruckPosition);
  EinstellungenAnwenden(drucker, einstellung_, buch_.stammdaten, buch_.uhr);
  const double platz = std::floor(drucker.PrintableWidth());
  breiten_.assign(std::size(kKopf), 0.0);
  for (std::size_t s = 0; s < breiten_.size(); ++s)
    if (s != 1) breiten_[s] = std::ceil(drucker.TextWidth(kMuster[s]));
  // Name takes what is left of the width, never less than 20 mm, which can push the total past the
  // page.
  breiten_[1] = std::max(20.0, platz - std::accumulate(breiten_.begin(), breiten_.end(), 0.0));
  const double summe = std::accumulate(breiten_.begin(), breiten_.end(), 0.0);
  // Too wide: every column shrinks by the same factor, e.g. platz 180 and summe 210 turn a 30 mm
  // column into floor(30·180/210) = 25.
  if (summe > platz && summe > 0)
    for (double& b : breiten_) b = std::floor(b * platz / summe);

  drucker.SetWordWrap(true);
  // The header hook is set before BeginDoc and cleared after EndDoc, since it captures this and
  // must not outlive the build.
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);
  for (const AbgleichZeile& z : abgleich_.Zeilen()) {
    ZeileSchreiben(drucker, &z);
    co_yield Pause{};
  }
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
