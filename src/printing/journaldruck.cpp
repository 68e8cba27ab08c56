/*
 * Prints the booking journal or a filtered booking list. DruckeSchrittweise reads the print
 * settings stored at position_, applies them and measures six column widths from sample texts,
 * bold captions and the list's largest amounts. It then hooks DruckeSeitenkopf into OnNewPage and
 * opens the document. Each booking becomes two or three table rows that are collected first and
 * written as one block. The block is preceded by an empty separator row, measured with Zeilenzahl
 * and moved to the next page by ZusammenHalten when it does not fit. The free functions build the
 * pipe-separated column codes and write such blocks, so other lists can reuse them with their own
 * widths.
 */
#include "printing/journaldruck.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/model/betrag.h"
#include "core/model/konten.h"
#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

// Index of the right-aligned amount column: the fourth of the six journal columns.
constexpr int kBetragSpalte = 3;

// An amount text as wide as any amount of as many digits can be in this font: every digit the
// widest one, and a minus sign in front.
std::string BreitesteForm(const TmyPagePrinter& drucker, const Schrift& schrift, std::string text) {
  // Starts with '0' and keeps a later digit only if it is strictly wider, so when widths tie the
  // lowest digit wins.
  char breit = '0';
  for (char z = '1'; z <= '9'; ++z)
    if (drucker.TextWidth(std::string(1, z), schrift) > drucker.TextWidth(std::string(1, breit), schrift)) breit = z;
  // Only digits are replaced, so separators stay in place: "1.234,50" becomes "-" followed by five
  // copies of the widest digit in the same "d.ddd,dd" pattern.
  for (char& c : text)
    if (c >= '0' && c <= '9') c = breit;
  // A minus is added only when there is none yet, so the result is always measured as a negative
  // amount.
  return text.starts_with('-') ? text : "-" + text;
}

}  // namespace

// Only trailing blanks are removed; leading ones stay. An all-blank text becomes empty.
std::string OhneBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One column code per width, joined by '|'. The amount column is right-aligned and uses
// betragsFarbe for its text; every other colour is the settings' font colour. With tabellenrahmen,
// each column gets both side lines. linieUnten adds the bottom rule, and kopf sits where the other
// builders pass the bold flag.
std::string ZeilenFormat(const druckereinstellungtyp& e, std::span<const double> breiten, int betragSpalte, bool kopf,
                         bool linieUnten, Farbe betragsFarbe) {
  const Farbe f = e.schriftfarbe;
  const bool rahmen = e.tabellenrahmen;
  std::string format;
  for (std::size_t s = 0; s < breiten.size(); ++s) {
    // A betragSpalte outside the range of widths simply leaves every column left-aligned.
    const bool betrag = int(s) == betragSpalte;
    if (s > 0) format += '|';
    format += SpaltenFormat(betrag ? "rechts" : "links", linieUnten, false, breiten[s], rahmen, rahmen, false, f, f, f,
                            f, f, kopf, false, false, betrag ? betragsFarbe : f, false);
  }
  return format;
}

std::string JournalFormat(const druckereinstellungtyp& e, const double (&breiten)[6], bool kopf, bool linieUnten,
                          Farbe betragsFarbe) {
  return ZeilenFormat(e, breiten, kBetragSpalte, kopf, linieUnten, betragsFarbe);
}

void EintragDrucken(TmyPagePrinter& drucker, const druckereinstellungtyp& e, std::span<const double> breiten,
                    int betragSpalte, bool folgt, const std::vector<std::pair<std::string, std::string>>& zeilen) {
  // The empty row between two entries stays with the one before; the entry's own lines go
  // onto the next page together when they do not fit on this one.
  if (folgt) {
    drucker.SetTableFormat(ZeilenFormat(e, breiten, betragSpalte, false, false, e.schriftfarbe));
    // One '|' fewer than there are columns gives one empty cell per column. The row is written
    // before the block is measured, so a page break caused by it leaves it with the entry before.
    drucker.WriteRow(std::string(breiten.size() - 1, '|'));
  }
  // Zeilenzahl parses the current table format, so each line's own format must be set before that
  // line is measured. The heights add up to the block's total number of printed lines.
  int hoehe = 0;
  for (const auto& [format, text] : zeilen) {
    drucker.SetTableFormat(format);
    hoehe += drucker.Zeilenzahl(text);
  }
  // Starts a new page when the whole block would not fit. On a page with nothing on its body it
  // does nothing, so an entry taller than a page is split there.
  drucker.ZusammenHalten(hoehe);
  for (const auto& [format, text] : zeilen) {
    drucker.SetTableFormat(format);
    drucker.WriteRow(text);
  }
}

// The six-element array converts to a span of six widths, and the amount column is the journal's
// fourth.
void JournalEintragDrucken(TmyPagePrinter& drucker, const druckereinstellungtyp& e, const double (&breiten)[6],
                           bool folgt, const std::vector<std::pair<std::string, std::string>>& zeilen) {
  EintragDrucken(drucker, e, breiten, kBetragSpalte, folgt, zeilen);
}

JournalDruck::JournalDruck(const Buch& buch, const Buchungsliste& liste, std::string kontoName, std::string zeitraum,
                           std::string rubrikName, Farbe positiv, Farbe negativ)
    : buch_(buch),
      liste_(liste),
      kontoName_(std::move(kontoName)),
      zeitraum_(std::move(zeitraum)),
      rubrikName_(std::move(rubrikName)),
      positiv_(positiv),
      negativ_(negativ) {}

JournalDruck JournalDruck::Gefiltert(const Buch& buch, const Buchungsliste& liste, const std::string& filterName,
                                    Farbe positiv, Farbe negativ) {
  // The filter text goes into the period slot, so InfoZeile prints it in the middle; the account
  // and category slots stay empty.
  JournalDruck d(buch, liste, "", "Daten gefiltert: " + filterName, "", positiv, negativ);
  d.titel_ = "Buchungsliste";
  d.position_ = kSucheDruckPosition;
  return d;
}

// Uses einstellung_, which is only read in DruckeSchrittweise, so formats built before a print run
// use default settings.
std::string JournalDruck::Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const {
  return JournalFormat(einstellung_, breiten_, kopf, linieUnten, betragsFarbe);
}

// Number, kind, date and amount columns from their sample texts and never narrower than their
// bold captions; the amount column also fits the largest amount of the list. The two text
// columns share the rest.
void JournalDruck::SpaltenBreiten(const TmyPagePrinter& drucker) {
  Schrift fett = drucker.Font();
  fett.fett = true;
  // A sample text is measured without padding, while a caption is measured with SpaltenBreiteFuer,
  // which adds the column padding. Both are rounded up to whole units.
  auto breite = [&](const char* muster, std::initializer_list<const char*> titel) {
    double b = std::ceil(drucker.TextWidth(muster));
    for (const char* t : titel) b = std::max(b, std::ceil(drucker.SpaltenBreiteFuer(t, fett)));
    return b;
  };
  breiten_[0] = breite("WWWWWWWW", {"Buchungsnr.", "Belegnr."});
  breiten_[1] = breite("storn. ", {"Art", "storn."});
  breiten_[2] = breite(" 33.22.9999 ", {"Datum", "St.-satz"});
  // The amount column holds Brutto (or Betrag) in the first row, Netto in the second and Steuer in
  // the third, so all four captions must fit.
  breiten_[3] = breite("-999.999.999,99     ", {"Brutto", "Betrag", "Netto", "Steuer"});

  // The largest magnitude of each amount column decides how many digits an amount has.
  const int n = liste_.Anzahl();
  const int spalten[] = {kSpalteBrutto, kSpalteNetto, kSpalteMwst};
  // Starting at -1 means the first booking always sets its row, even with amount zero, so zeile
  // stays -1 only for an empty list.
  Float80 groesste[3] = {-1, -1, -1};
  int zeile[3] = {-1, -1, -1};
  // Tracks the row of the largest gross, net and tax (gross minus net) magnitude; a missing value
  // counts as 0.
  for (int i = 0; i < n; ++i) {
    const BuchungSicht b = liste_.Buchung(i);
    const Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
    const Float80 werte[3] = {brutto, netto, brutto - netto};
    for (int k = 0; k < 3; ++k) {
      const Float80 w = werte[k] < 0 ? -werte[k] : werte[k];
      // The comma operator stores both the new maximum and its row.
      if (w > groesste[k]) groesste[k] = w, zeile[k] = i;
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (zeile[k] < 0) continue;
    // The screen text of that row's amount is stripped of trailing blanks, then given widest
    // digits and a minus. It can only widen column 3 because the text is measured with padding.
    const std::string text = BreitesteForm(drucker, drucker.Font(), OhneBlanks(liste_.Text(zeile[k], spalten[k])));
    breiten_[3] = std::max(breiten_[3], std::ceil(drucker.SpaltenBreiteFuer(text, drucker.Font())));
  }

  // The printable width, rounded down, minus the four fixed columns. For example, 180 - (25 + 12 +
  // 22 + 30) = 91 leaves 45 for each text column, and 1 unit stays unused.
  const double rest = std::floor(drucker.PrintableWidth()) - breiten_[0] - breiten_[1] - breiten_[2] - breiten_[3];
  // Never below 1 unit, even when the fixed columns already fill the page.
  breiten_[4] = breiten_[5] = std::max(1.0, std::floor(rest / 2));
}

// Runs from OnNewPage in header mode, with the body position at the top of the body, for page 1
// from BeginDoc and for every later break.
void JournalDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, titel_);
  InfoZeile(drucker, e, kontoName_, zeitraum_, rubrikName_);
  // A second info line carries only the currency, in the third position.
  InfoZeile(drucker, e, "", "", "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();

  // With VAT there are always three caption rows; without VAT the third row appears only when cost
  // centres exist.
  const bool mwst = buch_.stammdaten.mwstAktiv;
  const bool kstellen = !buch_.kstellen.Empty();
  std::vector<std::string> kopf;
  kopf.push_back(mwst ? "Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext"
                      : "Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext");
  kopf.push_back(mwst ? "Belegnr.|storn.||Netto|Rubrik/Konto2|Bemerkung" : "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung");
  if (mwst)
    kopf.push_back(kstellen ? "||St.-satz|Steuer|Steuerkonto|Kostenstelle" : "||St.-satz|Steuer|Steuerkonto|");
  else if (kstellen)
    kopf.push_back("|||||Kostenstelle");
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    // Only the last caption row gets the bottom rule, and only when trennlinien is set.
    drucker.SetTableFormat(Format(true, i + 1 == kopf.size() && e.trennlinien, e.schriftfarbe));
    drucker.WriteRow(kopf[i]);
    // In header mode WriteRow does not advance on a printed page, so each caption row needs its
    // own NewLine.
    drucker.NewLine();
  }
}

// Drives the stepwise build to its end without pausing.
void JournalDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau JournalDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  // Read anew on every build, from entry 0 for the journal or entry 4 for a filtered list.
  einstellung_ = DruckEinstellungLesen(buch_, position_);
  const druckereinstellungtyp& e = einstellung_;
  // Applied before the widths are measured, because the widths depend on the font these settings
  // choose.
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);

  // Must come before BeginDoc: BeginDoc already runs the page head for page 1, which builds
  // formats from breiten_ and einstellung_.
  SpaltenBreiten(drucker);

  // Long account and category names and texts wrap within their column instead of being cut
  // (set before page 1's top is written, so that every page is laid out alike).
  drucker.SetWordWrap(true);
  // Captures this, so the handler is cleared after EndDoc; every page break calls back into
  // DruckeSeitenkopf.
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);

  const bool mwst = buch_.stammdaten.mwstAktiv;
  // An empty amount cell keeps the plain font colour; otherwise the list's colour for that cell
  // picks the colour for positive or negative amounts.
  auto farbe = [&](int zeile, int spalte, const std::string& text) {
    return text.empty() ? e.schriftfarbe : BetragsFarbe(e, liste_.Farbe(zeile, spalte), positiv_, negativ_);
  };
  auto zelle = [&](int zeile, int spalte) { return ZellText(liste_.Text(zeile, spalte)); };
  auto betrag = [&](int zeile, int spalte) { return BetragsZelle(e, OhneBlanks(liste_.Text(zeile, spalte))); };
  // A booking's rows: their formats and texts, written only when all of them fit on the page.
  std::vector<std::pair<std::string, std::string>> zeilen;
  // Only the third row can get the bottom rule, and only for the last booking. For that booking
  // the third row is always written, so the rule under the list has a row to sit on.
  auto zeile = [&](bool letzte, Farbe f, std::string text) {
    zeilen.emplace_back(Format(false, letzte && e.trennlinien, f), std::move(text));
  };

  const int n = liste_.Anzahl();
  for (int i = 0; i < n; ++i) {
    const bool letzte = i + 1 == n;
    const BuchungSicht b = liste_.Buchung(i);
    // The buffer is reused, so it must be emptied before each booking's rows are collected.
    zeilen.clear();
    const std::string brutto = betrag(i, kSpalteBrutto);
    zeile(false, farbe(i, kSpalteBrutto, brutto),
          zelle(i, kSpalteNummer) + "|" + zelle(i, kSpalteArt) + "|" + zelle(i, kSpalteDatum) + "|" + brutto + "|" +
              zelle(i, kSpalteKonto1) + "|" + zelle(i, kSpalteText));
    // Without VAT the net column stays empty, and so does its colour.
    const std::string netto = mwst ? betrag(i, kSpalteNetto) : "";
    zeile(false, farbe(i, kSpalteNetto, netto),
          zelle(i, kSpalteBeleg) + "|" + zelle(i, kSpalteStorniert) + "||" + netto + "|" + zelle(i, kSpalteKonto2) +
              "|" + zelle(i, kSpalteBemerkung));

    // Third line: rate, tax, tax account, cost centre — only when something is in it.
    std::string satz, steuer, steuerkonto;
    // Tax is shown only with VAT on, for a booking that is not a transfer, and only when gross and
    // net differ.
    const bool mitSteuer =
        mwst && b.buchungsart() != kUmbuchung && b.bruttoWert().value_or(0) != b.nettoWert().value_or(0);
    if (mwst) {
      satz = OhneBlanks(liste_.Text(i, kSpalteSatz));
      if (!satz.empty()) satz += "%";
      if (mitSteuer) {
        steuer = betrag(i, kSpalteMwst);
        // The tax account comes from master data: the VAT category for income, the input-tax
        // category for expenses, and none for other kinds.
        if (b.buchungsart() == kEinnahme) steuerkonto = ZellText(KontoName(buch_, buch_.stammdaten.mwstRubrik));
        if (b.buchungsart() == kAusgabe) steuerkonto = ZellText(KontoName(buch_, buch_.stammdaten.vorsteuerRubrik));
      }
    }
    const std::string kstelle = zelle(i, kSpalteKStelle);
    // The third row is written when any of its cells has text, or for the last booking.
    if (letzte || !satz.empty() || !steuer.empty() || !steuerkonto.empty() || !kstelle.empty())
      zeile(letzte, farbe(i, kSpalteMwst, steuer), "||" + satz + "|" + steuer + "|" + steuerkonto + "|" + kstelle);

    // From the second booking on, an empty row separates entries.
    JournalEintragDrucken(drucker, e, breiten_, i > 0, zeilen);
    // One pause per booking lets the caller advance a progress display or stop between bookings.
    co_yield Pause{};
  }
  drucker.EndDoc();
  // Cleared so the printer no longer calls into this object after the document is closed.
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
