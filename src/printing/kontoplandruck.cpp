/*
 * Prints the chart of accounts in up to three sections. The first shows income and expense
 * categories side by side in five columns: name, abbreviation, a gap, then name and abbreviation
 * again. Money accounts and asset accounts follow, three columns wide and two rows per account.
 * teil_ records the section in progress, so DruckeSeitenkopf, which OnNewPage runs at every page
 * start, repeats that section's captions under the title. Between sections teil_ is Keiner, so a
 * page starting there shows only the title. w_ is set from the printable width at the start of
 * each build and drives every column width.
 */
#include "printing/kontoplandruck.h"

#include <cmath>

#include "core/model/neu.h"

namespace tessavo::druck {

KontoplanDruck::KontoplanDruck(const Buch& buch, const Kontoplan& plan) : buch_(buch), plan_(plan) {}

// Every column is left-aligned and uses the settings' font colour for its text and its lines.
std::string KontoplanDruck::Spalte(double breite, bool oben, bool unten, bool mitte, bool links, bool rechts,
                                   bool fett, bool erweitert) const {
  const Farbe f = einstellung_.schriftfarbe;
  return SpaltenFormat("links", unten, oben, breite, links, rechts, mitte, f, f, f, f, f, fett, false, false, f,
                       erweitert);
}

// Lines of a row: top, bottom and middle lines, bold, the extended box; the outer frame lines
// come with tabellenrahmen.
struct KontoplanDruck::Linien {
  bool oben = false, unten = false, mitte = false, fett = false, erweitert = false;
};

// Income name and abbreviation, a blank gap, expense name and abbreviation.
std::string KontoplanDruck::RubrikenFormat(Linien l) const {
  const bool r = einstellung_.tabellenrahmen;
  // Integer arithmetic: w_ = 180 gives (180 - 35) / 2 = 72, so the row spans 72 + 15 + 5 + 72 + 15
  // = 179 units.
  const double breit = (w_ - 35) / 2;
  const std::string name = Spalte(breit, l.oben, l.unten, l.mitte, r, false, l.fett, l.erweitert);
  const std::string abk = Spalte(15, l.oben, l.unten, l.mitte, false, r, l.fett, l.erweitert);
  // The outer frame lines go on the left of each name column and the right of each abbreviation
  // column, boxing each half separately. The gap column never gets lines.
  return name + "|" + abk + "|" + Spalte(5, false, false, false, false, false, l.fett, false) + "|" + name + "|" + abk;
}

// Abbreviation/name, BLZ/account number, bank/holder.
std::string KontoplanDruck::KontenFormat(Linien l) const {
  const bool r = einstellung_.tabellenrahmen;
  // Integer fifths: w_ = 180 gives 72, 36 and 72, while w_ = 181 also gives 72, 36 and 72, one
  // unit short.
  return Spalte(w_ * 2 / 5, l.oben, l.unten, l.mitte, r, false, l.fett, l.erweitert) + "|" +
         Spalte(w_ / 5, l.oben, l.unten, l.mitte, false, false, l.fett, l.erweitert) + "|" +
         Spalte(w_ * 2 / 5, l.oben, l.unten, l.mitte, false, r, l.fett, l.erweitert);
}

// Category part: the two root names, the captions and a rule, bold, over five columns.
void KontoplanDruck::RubrikenKopf(TmyPagePrinter& drucker) {
  const bool r = einstellung_.tabellenrahmen;
  // The separating rule under the captions is drawn when either the frame or the separator lines
  // are switched on.
  const bool linie = r || einstellung_.trennlinien;
  auto format = [&](bool oben, bool mitte) { return RubrikenFormat({.oben = oben, .mitte = mitte, .fett = true}); };
  // Only the first row gets a top line, and only with the frame on.
  drucker.SetTableFormat(format(r, false));
  drucker.WriteRow(ZellText(buch_.stammdaten.bezeichnungEinnahme) + "|||" + ZellText(buch_.stammdaten.bezeichnungAusgabe) + "|");
  drucker.NewLine();
  drucker.SetTableFormat(format(false, false));
  drucker.WriteRow("Name|Abk.||Name|Abk.");
  drucker.NewLine();
  // The empty last row carries a middle line, drawn halfway down that row.
  drucker.SetTableFormat(format(false, linie));
  // In header mode WriteRow does not advance on a printed page, hence the NewLine after each
  // caption row.
  drucker.WriteRow("||||");
  drucker.NewLine();
}

// Account section: its name, two caption rows and a rule over three columns.
void KontoplanDruck::KontenKopf(TmyPagePrinter& drucker) {
  const bool r = einstellung_.tabellenrahmen;
  const bool linie = r || einstellung_.trennlinien;
  auto format = [&](bool oben, bool mitte) { return KontenFormat({.oben = oben, .mitte = mitte, .fett = true}); };
  // All three caption rows are bold; only the first can have a top line.
  drucker.SetTableFormat(format(r, false));
  // Also written at the start of a section, outside header mode, where WriteRow advances.
  auto zeile = [&](const char* text) {
    drucker.WriteRow(text);
    if (drucker.HeaderMode()) drucker.NewLine();
  };
  // The section name comes from teil_, so teil_ must be set before this is called.
  zeile(teil_ == Teil::Bestandskonten ? "Bestandskonten||" : "Sparkonten||");
  drucker.SetTableFormat(format(false, false));
  zeile("Abk.|BLZ|Institut");
  zeile("Name|Kontonr.|Inhaber");
  drucker.SetTableFormat(format(false, linie));
  zeile("||");
}

void KontoplanDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  TitelZeile(drucker, einstellung_, "Konten und Rubriken");
  if (teil_ == Teil::Rubriken) RubrikenKopf(drucker);
  if (teil_ == Teil::Bestandskonten || teil_ == Teil::Sparkonten) KontenKopf(drucker);
}

// Accounts are taken in the book's order, filtered by art.
void KontoplanDruck::KontenTeil(TmyPagePrinter& drucker, Teil teil, std::int32_t art) {
  std::vector<const kontotyp*> konten;
  for (const TKontoObject& k : buch_.konten)
    if (k.daten.art == art) konten.push_back(&k.daten);
  // With no account of this kind there is neither caption nor section.
  if (konten.empty()) return;
  const bool r = einstellung_.tabellenrahmen;
  const bool linie = r || einstellung_.trennlinien;
  // Set before the captions so a page break inside the section repeats them.
  teil_ = teil;
  KontenKopf(drucker);
  // Only the second row of the last account gets the bottom rule and the extended box, and only
  // when lines are switched on.
  auto format = [&](bool letzte) { return KontenFormat({.unten = letzte, .erweitert = letzte}); };
  for (std::size_t i = 0; i < konten.size(); ++i) {
    const kontotyp& k = *konten[i];
    const bool letzte = i + 1 == konten.size();
    drucker.SetTableFormat(format(false));
    drucker.WriteRow(ZellText(k.abk) + "|" + ZellText(k.blz) + "|" + ZellText(k.institut));
    drucker.SetTableFormat(format(letzte && linie));
    drucker.WriteRow(ZellText(k.name) + "|" + ZellText(k.kontoNr) + "|" + ZellText(k.inhaber));
    // An empty row separates accounts; none follows the last one.
    if (!letzte) {
      drucker.SetTableFormat(format(false));
      drucker.WriteRow("||");
    }
  }
  // Reset so a page starting after this section does not repeat its captions.
  teil_ = Teil::Keiner;
}

void KontoplanDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau KontoplanDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  // Entry 8 of the stored print settings.
  einstellung_ = DruckEinstellungLesen(buch_, kKontoplanDruckPosition);
  EinstellungenAnwenden(drucker, einstellung_, buch_.stammdaten, buch_.uhr);
  // Taken after the settings are applied, because every column width is derived from it.
  w_ = int(std::lround(drucker.PrintableWidth()));

  // Income and expense categories in tree order, sub-categories indented.
  std::vector<std::string> einnahmen, ausgaben;
  for (int i = 0; i < plan_.Anzahl(); ++i) {
    const KontoplanZeile& z = plan_.Zeile(i);
    // Rows without an account, and accounts of other kinds, are skipped.
    if (!z.konto || (z.art != kArtEinnahme && z.art != kArtAusgabe)) continue;
    const kontotyp& k = z.konto->daten;
    // One string holds two cells, name and abbreviation. Level-2 categories are indented by four
    // spaces.
    const std::string zelle = (z.ebene == 2 ? "    " : "") + ZellText(k.name) + "|" + ZellText(k.abk);
    (z.art == kArtEinnahme ? einnahmen : ausgaben).push_back(zelle);
  }

  // Set before BeginDoc so page 1's head, written by BeginDoc, already has the category captions.
  teil_ = Teil::Rubriken;
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  // No wrapping: a name longer than its column is cut to what fits on one line.
  drucker.SetWordWrap(false);
  drucker.SetLineSpacing(lsSingleSpace);

  const bool linie = einstellung_.tabellenrahmen || einstellung_.trennlinien;
  auto format = [&](bool letzte) { return RubrikenFormat({.unten = letzte && linie, .erweitert = letzte}); };
  // The longer list sets the row count; the shorter side is filled with two empty cells ("|").
  const std::size_t zeilen = std::max(einnahmen.size(), ausgaben.size());
  for (std::size_t i = 0; i < zeilen; ++i) {
    drucker.SetTableFormat(format(i + 1 == zeilen));
    // The two side halves are joined by the empty gap column ("||").
    drucker.WriteRow((i < einnahmen.size() ? einnahmen[i] : "|") + "||" + (i < ausgaben.size() ? ausgaben[i] : "|"));
    // One pause per category row.
    co_yield Pause{};
  }
  teil_ = Teil::Keiner;

  drucker.NewLine();
  drucker.NewLine();
  KontenTeil(drucker, Teil::Bestandskonten, kArtGeldkonto);
  // A pause between the two account sections.
  co_yield Pause{};
  drucker.NewLine();
  KontenTeil(drucker, Teil::Sparkonten, kArtAnlagekonto);
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
