/*
 * Prints the booking templates in five columns, up to three lines per template. DruckeSchrittweise
 * reads settings entry 7, applies it and sizes the columns from the current font and printable
 * width. It installs DruckeSeitenkopf as the new-page hook and hands each template's lines to
 * EintragDrucken, with a pause after each. Format and DruckeSeitenkopf read einstellung_ and
 * breiten_, which only DruckeSchrittweise sets, so the header works only after it has started.
 */
#include "printing/vorlagendruck.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/bookings/f_buchungliste.h"
#include "core/bookings/vorlagen.h"
#include "core/model/neu.h"
#include "printing/journaldruck.h"

namespace tessavo::druck {
namespace {

// Index of the amount column in breiten_, passed to ZeilenFormat and EintragDrucken.
constexpr int kBetragSpalte = 2;

}  // namespace

VorlagenDruck::VorlagenDruck(const Buch& buch, Farbe positiv, Farbe negativ)
    : buch_(buch), positiv_(positiv), negativ_(negativ) {}

std::string VorlagenDruck::Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const {
  return ZeilenFormat(einstellung_, breiten_, kBetragSpalte, kopf, linieUnten, betragsFarbe);
}

void VorlagenDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, "Vorlagen");
  InfoZeile(drucker, e, "", "", "");
  InfoZeile(drucker, e, "", "", "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();
  std::vector<std::string> kopf = {"Name|Art|Betrag|Konto1|Buchungstext", "|||Rubrik/Konto2|Bemerkung"};
  // A third caption line only when the book has cost centres, matching the third line the
  // templates may get.
  if (!buch_.kstellen.Empty()) kopf.emplace_back("||||Kostenstelle");
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    // Only the last caption line gets a bottom line, and only when separator lines are on.
    drucker.SetTableFormat(Format(true, i + 1 == kopf.size() && e.trennlinien, e.schriftfarbe));
    drucker.WriteRow(kopf[i]);
    drucker.NewLine();
  }
}

void VorlagenDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau VorlagenDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, kVorlagenDruckPosition);
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);

  // Name, kind and amount from their sample texts, never narrower than their bold captions;
  // the two text columns share the rest.
  Schrift fett = drucker.Font();
  fett.fett = true;
  auto breite = [&](const char* muster, const char* titel) {
    return std::max(std::ceil(drucker.TextWidth(muster)), std::ceil(drucker.SpaltenBreiteFuer(titel, fett)));
  };
  breiten_[0] = breite("WWWWWWWW", "Name");
  breiten_[1] = breite("storn. ", "Art");
  breiten_[2] = breite("-999.999.999,99     ", "Betrag");
  const double rest = std::floor(drucker.PrintableWidth()) - breiten_[0] - breiten_[1] - breiten_[2];
  // Suppose the printable width 180.6 floors to 180 and the first three columns are 30, 12 and 35:
  // the rest is 103, and each text column gets floor(51.5) = 51. max keeps a column at least 1
  // wide when the fixed columns already fill the width.
  breiten_[3] = breiten_[4] = std::max(1.0, std::floor(rest / 2));

  drucker.SetWordWrap(true);
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);

  const bool kstellen = !buch_.kstellen.Empty();
  std::vector<std::pair<std::string, std::string>> zeilen;
  const int n = buch_.vorlagen.Count();
  for (int i = 0; i < n; ++i) {
    const bool letzte = i + 1 == n;
    const auto z = VorlagenZeile(buch_, i);
    const std::string betrag = BetragsZelle(e, OhneBlanks(z[2]));
    // An empty amount cell keeps the plain text colour. Otherwise BetragsFarbe chooses between
    // positiv_ and negativ_ from the journal colour of the template's gross column.
    const Farbe farbe = betrag.empty()
                            ? e.schriftfarbe
                            : BetragsFarbe(e, JournalZellFarbe(buch_, buch_.vorlagen[i], kSpalteBrutto), positiv_, negativ_);
    const std::string kstelle = ZellText(z[7]);
    // The third line only for a named cost centre; the last template's closes the table.
    const bool dritte = letzte || (kstellen && !kstelle.empty());
    // One vector is reused for all templates and is emptied here so that only this template's
    // lines are passed on.
    zeilen.clear();
    zeilen.emplace_back(Format(false, false, farbe),
                        ZellText(z[0]) + "|" + ZellText(z[1]) + "|" + betrag + "|" + ZellText(z[3]) + "|" + ZellText(z[5]));
    zeilen.emplace_back(Format(false, false, e.schriftfarbe), "|||" + ZellText(z[4]) + "|" + ZellText(z[6]));
    if (dritte) zeilen.emplace_back(Format(false, letzte && e.trennlinien, e.schriftfarbe), "||||" + kstelle);
    // The flag i > 0 is false only for the first template.
    EintragDrucken(drucker, e, breiten_, kBetragSpalte, i > 0, zeilen);
    co_yield Pause{};
  }
  drucker.EndDoc();
  // Cleared after EndDoc so the printer no longer calls back into this object.
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
