/*
 * Prints the plan lists (scheduled, recurring and imported bookings) through the journal's
 * six-column layout. The three factory functions fill a PlanDruckAufbau with a title, header rows,
 * sample column texts and a callback that returns each entry's lines; PlanDruckZeilen builds those
 * lines from a booking. PlanlistenDruck reads the print settings, measures the columns, installs
 * the page header callback and then prints entry by entry as a coroutine that pauses after each
 * one. Format and DruckeSeitenkopf read einstellung_ and breiten_, so they work only after
 * DruckeSchrittweise has set both.
 */
#include "printing/planlistendruck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/konten.h"
#include "core/model/neu.h"
#include "printing/journaldruck.h"

namespace tessavo::druck {
namespace {

// Index of the amount cell, the fourth of six columns, in every PlanDruckZeile and header row.
constexpr int kBetragSpalte = 3;

// The cells of a header row.
std::vector<std::string> Zellen(const std::string& zeile) {
  // Starts with one empty cell, and each '|' opens another, so "a||c" gives {"a", "", "c"}, a row
  // without '|' gives one cell and a trailing '|' gives a final empty cell.
  std::vector<std::string> z(1);
  for (char c : zeile) {
    if (c == '|') z.emplace_back();
    else z.back() += c;
  }
  return z;
}

}  // namespace

// The book is held by reference, as are the book and lists captured by the callback in aufbau, so
// all of them must outlive this printer.
PlanlistenDruck::PlanlistenDruck(const Buch& buch, PlanDruckAufbau aufbau, Farbe positiv, Farbe negativ)
    : buch_(buch), aufbau_(std::move(aufbau)), positiv_(positiv), negativ_(negativ) {}

// Uses the settings and widths from the last DruckeSchrittweise; before that call both are still
// empty.
std::string PlanlistenDruck::Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const {
  return JournalFormat(einstellung_, breiten_, kopf, linieUnten, betragsFarbe);
}

// The first four columns from their sample texts, never narrower than their bold captions;
// the two text columns share the rest.
void PlanlistenDruck::SpaltenBreiten(const TmyPagePrinter& drucker) {
  // Captions appear bold in the header rows, so they are measured with a bold copy of the
  // printer's current font.
  Schrift fett = drucker.Font();
  fett.fett = true;
  for (int s = 0; s < 4; ++s) breiten_[s] = std::ceil(drucker.TextWidth(aufbau_.muster[std::size_t(s)]));
  for (const std::string& zeile : aufbau_.kopfzeilen) {
    const std::vector<std::string> zellen = Zellen(zeile);
    // Rows with fewer than four cells widen only the columns they have; empty cells never widen a
    // column.
    for (std::size_t s = 0; s < 4 && s < zellen.size(); ++s)
      if (!zellen[s].empty())
        breiten_[s] = std::max(breiten_[s], std::ceil(drucker.SpaltenBreiteFuer(zellen[s], fett)));
  }
  // Example: printable width 1000.7 and columns 100, 50, 80 and 150 leave 620, so each text column
  // gets 310. If the first four columns fill the page, rest is negative and both text columns fall
  // back to 1.
  const double rest = std::floor(drucker.PrintableWidth()) - breiten_[0] - breiten_[1] - breiten_[2] - breiten_[3];
  breiten_[4] = breiten_[5] = std::max(1.0, std::floor(rest / 2));
}

// Runs through OnNewPage for every new page.
void PlanlistenDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, aufbau_.titel);
  if (!aufbau_.zusatz.empty()) InfoZeile(drucker, e, "", aufbau_.zusatz, "");
  InfoZeile(drucker, e, "", "", "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();
  const auto& kopf = aufbau_.kopfzeilen;
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    // Only the last header row gets the bottom line, and only when separator lines are enabled;
    // with three rows that is i == 2.
    drucker.SetTableFormat(Format(true, i + 1 == kopf.size() && e.trennlinien, e.schriftfarbe));
    drucker.WriteRow(kopf[i]);
    drucker.NewLine();
  }
}

// Drives the coroutine through all its pauses in one call.
void PlanlistenDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau PlanlistenDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  // Settings come first: they are applied to the printer before the widths are measured, so the
  // widths reflect the font that is then set.
  einstellung_ = DruckEinstellungLesen(buch_, aufbau_.druckPosition);
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);
  SpaltenBreiten(drucker);
  drucker.SetWordWrap(true);
  // The callback captures this, so it is removed again after EndDoc.
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);

  std::vector<std::pair<std::string, std::string>> zeilen;  // format and text of an entry's lines
  const int n = aufbau_.anzahl;
  for (int i = 0; i < n; ++i) {
    const bool letzte = i + 1 == n;
    std::vector<PlanDruckZeile> eintrag = aufbau_.eintrag(i);
    // The buffer is reused for each entry.
    zeilen.clear();
    for (std::size_t k = 0; k < eintrag.size(); ++k) {
      PlanDruckZeile& z = eintrag[k];
      // The amount is stripped of blanks and then formatted as an amount cell.
      z.zellen[kBetragSpalte] = BetragsZelle(e, OhneBlanks(z.zellen[kBetragSpalte]));
      const bool dritte = k == 2;
      // An all-empty third line is dropped, except in the last entry, whose final line carries the
      // closing rule.
      if (dritte && !letzte && std::all_of(z.zellen.begin(), z.zellen.end(), [](const std::string& c) { return c.empty(); }))
        continue;
      // Lines without an amount print in the plain text colour; otherwise the line's verdict
      // chooses between the positive and negative colours.
      const Farbe f = z.zellen[kBetragSpalte].empty() ? e.schriftfarbe : BetragsFarbe(e, z.farbe, positiv_, negativ_);
      std::string text;
      // Joins the six cells with '|'; cells {"1", "A", "", ...} give "1|A||...".
      for (std::size_t s = 0; s < 6; ++s) text += (s ? "|" : "") + z.zellen[s];
      const bool unten = letzte && k + 1 == eintrag.size() && e.trennlinien;
      zeilen.emplace_back(Format(false, unten, f), std::move(text));
    }
    // i > 0 is true for every entry except the first.
    JournalEintragDrucken(drucker, e, breiten_, i > 0, zeilen);
    // Pauses after each entry, so a caller can stop or interleave between entries.
    co_yield Pause{};
  }
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

// With VAT the row has rate, tax and tax account captions, plus the cost-centre caption only when
// cost centres exist; with neither, the vector is empty and nothing is appended.
std::vector<std::string> DritteKopfzeile(const Buch& buch) {
  const bool kstellen = !buch.kstellen.Empty();
  if (buch.stammdaten.mwstAktiv)
    return {kstellen ? "||St.-satz|Steuer|Steuerkonto|Kostenstelle" : "||St.-satz|Steuer|Steuerkonto|"};
  if (kstellen) return {"|||||Kostenstelle"};
  return {};
}

PlanDruckAufbau TerminDruckAufbau(const Buch& buch, const Planliste& liste) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  PlanDruckAufbau a;
  a.titel = "Terminbuchungen";
  a.kopfzeilen = {mwst ? "Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext" : "Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext",
                  mwst ? "Belegnr.|storn.||Netto|Rubrik/Konto2|Bemerkung" : "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung"};
  for (std::string& z : DritteKopfzeile(buch)) a.kopfzeilen.push_back(std::move(z));
  a.muster = {"WWWWWWWW", "storn. ", " 33.22.9999 ", "-999.999.999,99     "};
  a.druckPosition = kTerminDruckPosition;
  a.anzahl = liste.Anzahl();
  // Captures the book and list by reference; the list's row i supplies the first cell, and a
  // cancelled booking prints "x" on the second line.
  a.eintrag = [&buch, &liste](int i) {
    const BuchungSicht b = liste.Satz(i);
    return PlanDruckZeilen(buch, b,
                           {liste.Zeile(i).kopf, JournalZellText(buch, b, kSpalteArt), JournalZellText(buch, b, kSpalteDatum)},
                           {std::string(b.belegnummer()), b.storniert() ? "x" : "", ""});
  };
  return a;
}

PlanDruckAufbau RgmDruckAufbau(const Buch& buch, const Planliste& liste) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  PlanDruckAufbau a;
  a.titel = "Regelmäßige Buchungen";
  a.kopfzeilen = {mwst ? "Name|Art|fällig|Brutto|Konto1|Buchungstext" : "Name|Art|fällig|Betrag|Konto1|Buchungstext",
                  mwst ? "erstmals fällig||Zyklus|Netto|Rubrik/Konto2|Bemerkung"
                       : "erstmals fällig||Zyklus||Rubrik/Konto2|Bemerkung"};
  for (std::string& z : DritteKopfzeile(buch)) a.kopfzeilen.push_back(std::move(z));
  a.muster = {"  Erstmals fällig  ", "  A  ", "  zweimonatlich ", "-999.999.999,99     "};
  a.druckPosition = kRgmDruckPosition;
  a.anzahl = liste.Anzahl();
  // Column positions are looked up once and captured by value, so each entry only reads the texts.
  const int faellig = liste.SpalteVon(PlanFeld::Faellig), erstmals = liste.SpalteVon(PlanFeld::Erstmals),
            zyklus = liste.SpalteVon(PlanFeld::Zyklus);
  a.eintrag = [&buch, &liste, faellig, erstmals, zyklus](int i) {
    const BuchungSicht b = liste.Satz(i);
    return PlanDruckZeilen(buch, b, {std::string(b.name()), JournalZellText(buch, b, kSpalteArt), liste.Text(i, faellig)},
                           {liste.Text(i, erstmals), "", liste.Text(i, zyklus)});
  };
  return a;
}

PlanDruckAufbau ImportDruckAufbau(const Buch& buch, const Buchungen& liste, const std::vector<int>& reihe) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  const bool kstellen = !buch.kstellen.Empty();
  PlanDruckAufbau a;
  a.titel = "Importierte Buchungen";
  a.kopfzeilen = {mwst ? "Name|Art|fällig|Brutto|Konto1|Buchungstext" : "Name|Art|fällig|Betrag|Konto1|Buchungstext",
                  mwst ? "Belegnr.|||Netto|Rubrik/Konto2|Bemerkung" : "Belegnr.||||Rubrik/Konto2|Bemerkung"};
  // Import rows have no rate caption, matching the rate cell cleared in each entry below.
  if (mwst) a.kopfzeilen.push_back(kstellen ? "|||Steuer|Steuerkonto|Kostenstelle" : "|||Steuer|Steuerkonto|");
  else if (kstellen) a.kopfzeilen.push_back("|||||Kostenstelle");
  a.muster = {"WWWWWWWW", "storn. ", " 33.22.9999 ", "-999.999.999,99     "};
  a.druckPosition = kImportDruckPosition;
  a.anzahl = int(reihe.size());
  a.eintrag = [&buch, &liste, &reihe](int i) {
    // reihe maps print position i to an index in liste.
    const BuchungSicht b = liste[reihe[std::size_t(i)]];
    std::vector<PlanDruckZeile> z = PlanDruckZeilen(
        buch, b, {"Neu", JournalZellText(buch, b, kSpalteArt), JournalZellText(buch, b, kSpalteDatum)},
        {std::string(b.belegnummer()), "", ""});
    z[2].zellen[2].clear();  // proposals print no rate of their own
    return z;
  };
  return a;
}

// Always returns exactly three lines; the import callback relies on index 2 existing.
std::vector<PlanDruckZeile> PlanDruckZeilen(const Buch& buch, const BuchungSicht& b,
                                            const std::array<std::string, 3>& a,
                                            const std::array<std::string, 3>& zweite) {
  const bool mwst = buch.stammdaten.mwstAktiv;
  auto zelle = [&](int spalte) { return ZellText(JournalZellText(buch, b, spalte)); };
  std::vector<PlanDruckZeile> z(3);
  // The caller's texts and the text columns go through ZellText; the amount cell keeps the
  // journal's text.
  z[0].zellen = {ZellText(a[0]), ZellText(a[1]), ZellText(a[2]), JournalZellText(buch, b, kSpalteBrutto),
                 zelle(kSpalteKonto1), zelle(kSpalteText)};
  z[0].farbe = JournalZellFarbe(buch, b, kSpalteBrutto);
  z[1].zellen = {ZellText(zweite[0]), ZellText(zweite[1]), ZellText(zweite[2]),
                 mwst ? JournalZellText(buch, b, kSpalteNetto) : "", zelle(kSpalteKonto2), zelle(kSpalteBemerkung)};
  // Without VAT the net amount cell stays empty and its colour is Normal.
  z[1].farbe = mwst ? JournalZellFarbe(buch, b, kSpalteNetto) : BetragFarbe::Normal;

  // Third line: rate, tax, tax account, cost centre.
  std::string satz, steuer, steuerkonto;
  // Tax is shown only with VAT on, for non-transfers whose gross and net differ, with missing
  // values counted as 0: gross 119 and net 100 qualify, gross 100 and net 100 do not.
  const bool mitSteuer = mwst && b.buchungsart() != kUmbuchung && b.bruttoWert().value_or(0) != b.nettoWert().value_or(0);
  if (mwst) {
    satz = OhneBlanks(JournalZellText(buch, b, kSpalteSatz));
    // A rate of "19" prints as "19%"; an empty rate stays empty.
    if (!satz.empty()) satz += "%";
    if (mitSteuer) {
      steuer = JournalZellText(buch, b, kSpalteMwst);
      // Income uses the VAT category and expenses the input-tax category; other booking kinds
      // leave the tax account empty.
      if (b.buchungsart() == kEinnahme) steuerkonto = ZellText(KontoName(buch, buch.stammdaten.mwstRubrik));
      if (b.buchungsart() == kAusgabe) steuerkonto = ZellText(KontoName(buch, buch.stammdaten.vorsteuerRubrik));
    }
  }
  z[2].zellen = {"", "", satz, steuer, steuerkonto, zelle(kSpalteKStelle)};
  z[2].farbe = mitSteuer ? JournalZellFarbe(buch, b, kSpalteMwst) : BetragFarbe::Normal;
  return z;
}

}  // namespace tessavo::druck
