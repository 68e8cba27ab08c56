/*
 * Prints the stored filters as a six-column list, two rows per filter. DruckeSchrittweise reads
 * the print settings, applies them, and measures the column widths into breiten_. DruckeSeitenkopf
 * and Format read einstellung_ and breiten_, so they give correct output only after that setup.
 * Each filter is kept together on one page, followed by a pause.
 */
#include "printing/filterdruck.h"

#include <algorithm>
#include <cmath>

#include "core/bookings/filter.h"
#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

// The amount column, right-aligned; all others are left-aligned.
constexpr int kBetragSpalte = 2;

}  // namespace

FilterDruck::FilterDruck(const Buch& buch) : buch_(buch) {}

// Six cells joined by '|', widths from breiten_. `kopf` sets bold, `linieUnten` draws a bottom
// line in the font colour, and the left and right lines follow the table frame setting.
std::string FilterDruck::Format(bool kopf, bool linieUnten) const {
  const Farbe f = einstellung_.schriftfarbe;
  const bool rahmen = einstellung_.tabellenrahmen;
  std::string format;
  for (int s = 0; s < 6; ++s) {
    if (s > 0) format += '|';
    format += SpaltenFormat(s == kBetragSpalte ? "rechts" : "links", linieUnten, false, breiten_[s], rahmen, rahmen,
                            false, f, f, f, f, f, kopf, false, false, f, false);
  }
  return format;
}

void FilterDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, "Filter");
  InfoZeile(drucker, e, "", "", "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();
  drucker.SetTableFormat(Format(true, false));
  drucker.WriteRow("Name|Zeitraum|Betrag von|Kontenart|Buchungsnr.|Buchungstext");
  drucker.NewLine();
  // The second caption row carries the bottom line when separator lines are on, closing the
  // caption block.
  drucker.SetTableFormat(Format(true, e.trennlinien));
  drucker.WriteRow("||Betrag bis|Rubrikart|Belegnr.|Bemerkung");
  drucker.NewLine();
}

void FilterDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau FilterDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  // Read anew on every build, so a changed setting applies to the next preview.
  einstellung_ = DruckEinstellungLesen(buch_, kFilterDruckPosition);
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);
  // Name, period, amount and mode from their sample texts; the two pattern columns share the rest.
  const char* muster[4] = {"WWWWWWWW", " 33.22.9999-33.22.9999  ", "-999.999.999,99   ", "KKKKKKKKKKKKKK"};
  // Measured after EinstellungenAnwenden has set the body font, and rounded up so a sample text
  // fits whole.
  for (int s = 0; s < 4; ++s) breiten_[s] = std::ceil(drucker.TextWidth(muster[s]));
  const double rest = std::floor(drucker.PrintableWidth()) - breiten_[0] - breiten_[1] - breiten_[2] - breiten_[3];
  // The two pattern columns share what remains. Example: printable 180, measured 20+45+30+35=130
  // leaves 50, giving 25 each. The floor of 1 keeps them positive when the measured columns fill
  // the page.
  breiten_[4] = breiten_[5] = std::max(1.0, std::floor(rest / 2));

  drucker.SetWordWrap(true);
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);
  // Column numbers select texts from FilterSpaltenText; the pairs 4/5, 6/7 and 8/9 fill the
  // lower-right columns of both rows.
  auto zelle = [](const buchungstyp& f, int spalte) { return ZellText(FilterSpaltenText(f, spalte)); };
  const int n = buch_.filter.Count();
  for (int i = 0; i < n; ++i) {
    const buchungstyp f = buch_.filter.Lesen(i);
    if (i > 0) {
      drucker.SetTableFormat(Format(false, false));
      // An empty row separates two filters, but none precedes the first.
      drucker.WriteRow("|||||");
    }
    const std::string erste = zelle(f, 0) + "|" + zelle(f, 1) + "|" + BetragsZelle(e, f.brutto) + "|" + zelle(f, 4) +
                              "|" + zelle(f, 6) + "|" + zelle(f, 8);
    const std::string zweite =
        "||" + BetragsZelle(e, f.bisBetrag) + "|" + zelle(f, 5) + "|" + zelle(f, 7) + "|" + zelle(f, 9);
    drucker.SetTableFormat(Format(false, false));
    // Counts the wrapped lines of both rows, so a filter's two rows are not split over pages.
    const int hoehe = drucker.Zeilenzahl(erste) + drucker.Zeilenzahl(zweite);
    drucker.ZusammenHalten(hoehe);
    drucker.WriteRow(erste);
    drucker.WriteRow(zweite);
    co_yield Pause{};
  }
  // A closing empty row that draws the bottom rule when separator lines are on.
  drucker.SetTableFormat(Format(false, e.trennlinien));
  drucker.WriteRow("|||||");
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
