#include "printing/journaldruck.h"

#include <cmath>

#include "core/model/betrag.h"
#include "core/model/konten.h"
#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

constexpr int kBetragSpalte = 3;

// A journal amount text without the blanks that align negative amounts on screen.
std::string OhneBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

JournalDruck::JournalDruck(const Buch& buch, const Buchungsliste& liste, std::string kontoName, std::string zeitraum,
                           std::string rubrikName, Farbe positiv, Farbe negativ)
    : buch_(buch),
      liste_(liste),
      kontoName_(std::move(kontoName)),
      zeitraum_(std::move(zeitraum)),
      rubrikName_(std::move(rubrikName)),
      positiv_(positiv),
      negativ_(negativ) {}

// Six columns: number, kind/receipt, date, amount (right-aligned), two text columns.
std::string JournalDruck::Format(bool kopf, bool linieUnten, Farbe betragsFarbe) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const bool rahmen = e.tabellenrahmen;
  std::string format;
  for (int s = 0; s < 6; ++s) {
    if (s > 0) format += '|';
    format += SpaltenFormat(s == kBetragSpalte ? "rechts" : "links", linieUnten, false, breiten_[s], rahmen, rahmen,
                            false, f, f, f, f, f, kopf, false, false, s == kBetragSpalte ? betragsFarbe : f, false);
  }
  return format;
}

void JournalDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, "Buchungsliste - Journal");
  InfoZeile(drucker, e, kontoName_, zeitraum_, rubrikName_);
  InfoZeile(drucker, e, "", "", "Beträge in " + buch_.stammdaten.waehrung);
  drucker.NewLine();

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
    drucker.SetTableFormat(Format(true, i + 1 == kopf.size() && e.trennlinien, e.schriftfarbe));
    drucker.WriteRow(kopf[i]);
    drucker.NewLine();
  }
}

void JournalDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau JournalDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, kJournalDruckPosition);
  const druckereinstellungtyp& e = einstellung_;
  EinstellungenAnwenden(drucker, e, buch_.stammdaten, buch_.uhr);

  breiten_[0] = std::ceil(drucker.TextWidth("WWWWWWWW"));
  breiten_[1] = std::ceil(drucker.TextWidth("storn. "));
  breiten_[2] = std::ceil(drucker.TextWidth(" 33.22.9999 "));
  breiten_[3] = std::ceil(drucker.TextWidth("-999.999.999,99     "));
  const double rest = std::floor(drucker.PrintableWidth()) - breiten_[0] - breiten_[1] - breiten_[2] - breiten_[3];
  breiten_[4] = breiten_[5] = std::max(1.0, std::floor(rest / 2));

  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetWordWrap(false);
  drucker.SetLineSpacing(lsSingleSpace);

  const bool mwst = buch_.stammdaten.mwstAktiv;
  auto farbe = [&](int zeile, int spalte, const std::string& text) {
    return text.empty() ? e.schriftfarbe : BetragsFarbe(e, liste_.Farbe(zeile, spalte), positiv_, negativ_);
  };
  auto zelle = [&](int zeile, int spalte) { return ZellText(liste_.Text(zeile, spalte)); };
  auto betrag = [&](int zeile, int spalte) { return BetragsZelle(e, OhneBlanks(liste_.Text(zeile, spalte))); };
  auto schreiben = [&](bool letzte, Farbe f, const std::string& text) {
    drucker.SetTableFormat(Format(false, letzte && e.trennlinien, f));
    drucker.WriteRow(text);
  };

  const int n = liste_.Anzahl();
  for (int i = 0; i < n; ++i) {
    const bool letzte = i + 1 == n;
    const BuchungSicht b = liste_.Buchung(i);
    const std::string brutto = betrag(i, kSpalteBrutto);
    schreiben(false, farbe(i, kSpalteBrutto, brutto),
              zelle(i, kSpalteNummer) + "|" + zelle(i, kSpalteArt) + "|" + zelle(i, kSpalteDatum) + "|" + brutto + "|" +
                  zelle(i, kSpalteKonto1) + "|" + zelle(i, kSpalteText));
    const std::string netto = mwst ? betrag(i, kSpalteNetto) : "";
    schreiben(false, farbe(i, kSpalteNetto, netto),
              zelle(i, kSpalteBeleg) + "|" + zelle(i, kSpalteStorniert) + "||" + netto + "|" + zelle(i, kSpalteKonto2) +
                  "|" + zelle(i, kSpalteBemerkung));

    // Third line: rate, tax, tax account, cost centre — only when something is in it.
    std::string satz, steuer, steuerkonto;
    const bool mitSteuer =
        mwst && b.buchungsart() != kUmbuchung && b.bruttoWert().value_or(0) != b.nettoWert().value_or(0);
    if (mwst) {
      satz = OhneBlanks(liste_.Text(i, kSpalteSatz));
      if (!satz.empty()) satz += "%";
      if (mitSteuer) {
        steuer = betrag(i, kSpalteMwst);
        if (b.buchungsart() == kEinnahme) steuerkonto = ZellText(KontoName(buch_, buch_.stammdaten.mwstRubrik));
        if (b.buchungsart() == kAusgabe) steuerkonto = ZellText(KontoName(buch_, buch_.stammdaten.vorsteuerRubrik));
      }
    }
    const std::string kstelle = zelle(i, kSpalteKStelle);
    if (letzte || !satz.empty() || !steuer.empty() || !steuerkonto.empty() || !kstelle.empty())
      schreiben(letzte, farbe(i, kSpalteMwst, steuer), "||" + satz + "|" + steuer + "|" + steuerkonto + "|" + kstelle);
    if (!letzte) schreiben(false, e.schriftfarbe, "|||||");
    co_yield Pause{};
  }
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
