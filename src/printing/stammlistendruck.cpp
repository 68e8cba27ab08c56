/*
 * Prints cost centres or text modules as a two-column table. DruckeSchrittweise reads the settings
 * entry for the list kind, applies it, takes the printable width rounded to a whole number and
 * installs DruckeSeitenkopf as the new-page hook. It then writes one row per entry, with a pause
 * after each; an empty list gets a single centred message row instead. Format and the header read
 * einstellung_ and w_, which only DruckeSchrittweise sets.
 */
#include "printing/stammlistendruck.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

// The abbreviation column's fixed width, in the same unit as w_; the name or text column takes the
// rest.
constexpr double kAbkBreite = 20;

}  // namespace

const char* StammlistenBerichtName(Stammart art) {
  return art == Stammart::KStellen ? "Kostenstellen" : "Textbausteine";
}

int StammlistenDruckPosition(Stammart art) {
  return art == Stammart::KStellen ? kKStellenDruckPosition : kTextbausteineDruckPosition;
}

StammlistenDruck::StammlistenDruck(const Buch& buch, Stammart art) : buch_(buch), art_(art) {}

std::string StammlistenDruck::Format(bool oben, bool unten, bool mitte, bool fett, bool erweitert) const {
  const bool r = einstellung_.tabellenrahmen;
  const Farbe f = einstellung_.schriftfarbe;
  auto spalte = [&](double breite, bool links, bool rechts) {
    return SpaltenFormat("links", unten, oben, breite, links, rechts, mitte, f, f, f, f, f, fett, false, false, f,
                         erweitert);
  };
  // With w_ = 180 the name column gets 160 and the abbreviation 20. The frame's left side goes on
  // the first column and its right side on the second only.
  return spalte(w_ - kAbkBreite, r, false) + "|" + spalte(kAbkBreite, false, r);
}

void StammlistenDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, StammlistenBerichtName(art_));
  drucker.NewLine();
  drucker.SetTableFormat(Format(e.tabellenrahmen, false, false, true, false));
  drucker.WriteRow(art_ == Stammart::KStellen ? "Name|Abk." : "Text|Abk.");
  drucker.NewLine();
  // An empty row under the captions; its mitte flag is on when either the frame or separator lines
  // are set.
  drucker.SetTableFormat(Format(false, false, e.tabellenrahmen || e.trennlinien, true, false));
  drucker.WriteRow("|");
  drucker.NewLine();
}

void StammlistenDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau StammlistenDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, StammlistenDruckPosition(art_));
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);
  // Rounded, not truncated: a printable width of 179.6 gives w_ = 180.
  w_ = int(std::lround(drucker.PrintableWidth()));
  const bool r = e.tabellenrahmen;
  const bool linie = r || e.trennlinien;

  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetWordWrap(false);
  drucker.SetLineSpacing(lsSingleSpace);

  std::vector<std::string> zeilen;
  if (art_ == Stammart::KStellen)
    for (const TKStelleObject& k : buch_.kstellen) zeilen.push_back(ZellText(k.daten.name) + "|" + ZellText(k.daten.abk));
  else
    for (const TTBSObject& t : buch_.textbausteine) zeilen.push_back(ZellText(t.daten.text) + "|" + ZellText(t.daten.abk));
  // Without entries the loop below writes nothing, so this row stands alone, its width the whole
  // w_ and its frame sides set only when tabellenrahmen is on.
  if (zeilen.empty()) {
    const Farbe f = e.schriftfarbe;
    drucker.SetTableFormat(SpaltenFormat("center", linie, false, w_, r, r, false, f, f, f, f, f, false, false, false,
                                         f, true));
    drucker.WriteRow(art_ == Stammart::KStellen ? "Keine Kostenstellen vorhanden" : "Keine Textbausteine vorhanden");
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const bool letzte = i + 1 == zeilen.size();
    // Only the last row sets unten (when frame or separator lines are on) and erweitert. With
    // three entries, rows 0 and 1 are plain and row 2 closes the table.
    drucker.SetTableFormat(Format(false, letzte && linie, false, false, letzte));
    drucker.WriteRow(zeilen[i]);
    co_yield Pause{};
  }
  drucker.EndDoc();
  // Cleared after EndDoc so later pages of another report do not call this header.
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
