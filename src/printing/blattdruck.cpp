#include "printing/blattdruck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/model/neu.h"

namespace tessavo::druck {
namespace {

constexpr double kMmJePixel = 25.4 / 96;
constexpr double kLuft = 2;             // mm between two columns of numbers
constexpr double kKleinsteSpalte = 12;  // mm a text column keeps when the page is too narrow
constexpr Farbe kBlau = 0xFF0000;      // section headings, as the list draws them

bool BetragsText(int text) { return text == 3 || text == 7 || text == 8; }
// Names and texts, which wrap within their column.
bool FreierText(int text) { return text == 4 || text == 5 || text == 6 || text == 10; }

// Lines above and below a row of this kind (drawn only with trennlinien).
bool LinieOben(int art) { return art == kZeileZwischensumme || art == kZeileGesamt || art == kZeileSaldo; }
bool LinieUnten(int art) { return art == kZeileZwischensumme || art == kZeileSumme || art == kZeileSaldo; }
bool Fett(int art) {
  return art == kZeileAbschnitt || art == kZeileZwischensumme || art == kZeileSumme || art == kZeileGruppe ||
         art == kZeileSaldo;
}

}  // namespace

int BlattDruckPosition(BlattArt art) { return BlattBeschreibung(art).einstellung; }

BlattDruck::BlattDruck(const Buch& buch, BlattArt art, const BlattAuswahl& auswahl, const BlattErgebnis& ergebnis,
                       std::array<int, 11> breitenJeText, Farbe positiv, Farbe negativ)
    : buch_(buch),
      art_(art),
      ergebnis_(ergebnis),
      kopf_(BlattDruckKopfBauen(buch, art, auswahl, ergebnis)),
      breitenJeText_(breitenJeText),
      positiv_(positiv),
      negativ_(negativ) {}

// The list's visible columns in its order at their screen widths. A column of numbers, dates
// or marks is never narrower than its bold caption, its sample text and its longest text; when
// the page is too narrow the free-text columns (texts 4, 5, 6, 10, which wrap) give way first,
// then all columns shrink alike.
void BlattDruck::SpaltenBreiten(const TmyPagePrinter& drucker) {
  texte_.clear();
  breiten_.clear();
  for (int t : ergebnis_.spalten)
    if (BlattSpalteSichtbar(buch_, art_, t) && breitenJeText_[std::size_t(t)] > 0) {
      texte_.push_back(t);
      breiten_.push_back(std::round(breitenJeText_[std::size_t(t)] * kMmJePixel));
    }
  Schrift fett = drucker.Font();
  fett.fett = true;
  for (std::size_t s = 0; s < texte_.size(); ++s) {
    const int t = texte_[s];
    if (FreierText(t)) continue;
    double noetig = std::max(drucker.SpaltenBreiteFuer(BlattSpaltenTitel(buch_, art_, t), fett),
                             drucker.SpaltenBreiteFuer(BlattSpaltenVorgabe(t).muster, fett));
    if (BlattSpalteRechts(t)) {
      // The longest text stands for the widest: the amounts share one format.
      noetig = std::max(noetig, drucker.SpaltenBreiteFuer(ergebnis_.zeilen.LaengsterText(t), fett));
    }
    breiten_[s] = std::max(breiten_[s], std::ceil(noetig) + kLuft);
  }
  const double platz = std::floor(drucker.PrintableWidth());
  double summe = std::accumulate(breiten_.begin(), breiten_.end(), 0.0);
  if (summe <= platz) return;
  double texte = 0;
  for (std::size_t s = 0; s < texte_.size(); ++s)
    if (FreierText(texte_[s])) texte += breiten_[s];
  const double fest = summe - texte;
  if (texte > 0 && platz - fest > 0) {
    const double faktor = (platz - fest) / texte;
    for (std::size_t s = 0; s < texte_.size(); ++s)
      if (FreierText(texte_[s])) breiten_[s] = std::max(kKleinsteSpalte, std::floor(breiten_[s] * faktor));
  }
  summe = std::accumulate(breiten_.begin(), breiten_.end(), 0.0);
  if (summe > platz && summe > 0)
    for (double& b : breiten_) b = std::max(1.0, std::floor(b * platz / summe));
}

// One row of the table drawn by its kind, or the caption row when `zeile` is null.
void BlattDruck::TabellenZeile(TmyPagePrinter& drucker, const TGridDaten* zeile) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const bool rahmen = e.tabellenrahmen;
  const int art = zeile ? zeile->zeilenArt : -1;
  const bool oben = (zeile ? LinieOben(art) : true) && e.trennlinien;
  const bool unten = (zeile ? LinieUnten(art) : true) && e.trennlinien;
  const bool fett = !zeile || Fett(art);
  std::string format, zellen;
  for (std::size_t s = 0; s < texte_.size(); ++s) {
    const int t = texte_[s];
    std::string text;
    Farbe farbe = art == kZeileAbschnitt ? kBlau : f;
    if (!zeile) {
      text = BlattSpaltenTitel(buch_, art_, t);
    } else {
      const BerichtZelle zelle = BlattZelle(*zeile, t);
      text = BetragsText(t) ? BetragsZelle(e, zelle.text) : zelle.text;
      if (zelle.farbe != BetragFarbe::Normal) farbe = BetragsFarbe(e, zelle.farbe, positiv_, negativ_);
    }
    if (s > 0) {
      format += '|';
      zellen += '|';
    }
    format += SpaltenFormat(BlattSpalteRechts(t) ? "rechts" : "links", unten, oben, breiten_[s], rahmen, rahmen,
                            false, f, f, f, f, f, fett, false, false, farbe, false);
    zellen += ZellText(text);
  }
  drucker.SetTableFormat(format);
  drucker.WriteRow(zellen);
}

// The account, category or cost-centre sheet's block under the title: four columns, label
// and name on the left, the balances on the right.
void BlattDruck::KopfBlock(TmyPagePrinter& drucker) const {
  const druckereinstellungtyp& e = einstellung_;
  const double platz = std::floor(drucker.PrintableWidth());
  const double anteile[] = {0.15, 0.35, 0.25, 0.25};
  std::string format;
  for (std::size_t s = 0; s < 4; ++s) {
    if (s > 0) format += '|';
    format += SpaltenFormat(s == 3 ? "rechts" : "links", false, false, std::floor(platz * anteile[s]), false, false,
                            false, 0, 0, 0, 0, 0, false, false, false, e.schriftfarbe, false);
  }
  drucker.SetTableFormat(format);
  for (const std::vector<std::string>& zeile : kopf_.zeilen) {
    std::string zellen;
    for (std::size_t s = 0; s < 4; ++s) zellen += (s ? "|" : "") + ZellText(s < zeile.size() ? zeile[s] : "");
    drucker.WriteRow(zellen);
    if (drucker.HeaderMode()) drucker.NewLine();
  }
}

void BlattDruck::DruckeSeitenkopf(TmyPagePrinter& drucker) {
  const druckereinstellungtyp& e = einstellung_;
  TitelZeile(drucker, e, kopf_.titel);
  if (art_ == BlattArt::Uebersicht) {
    for (const std::vector<std::string>& z : kopf_.zeilen)
      InfoZeile(drucker, e, z.size() > 0 ? z[0] : "", z.size() > 1 ? z[1] : "", z.size() > 2 ? z[2] : "");
  } else {
    KopfBlock(drucker);
  }
  drucker.NewLine();
  TabellenZeile(drucker, nullptr);
  drucker.NewLine();
}

// The footer under the table, kept on one page: the overview's "gesamt" and "real" lines of
// income, expense and balance; the other sheets' opening balance, income, expense, balance
// and closing balance.
void BlattDruck::FussSchreiben(TmyPagePrinter& drucker) const {
  const druckereinstellungtyp& e = einstellung_;
  const Farbe f = e.schriftfarbe;
  const BlattFuss& fuss = ergebnis_.fuss;
  struct Zelle {
    std::string text;
    BetragFarbe farbe = BetragFarbe::Normal;
  };
  std::vector<std::vector<Zelle>> zeilen;
  auto betrag = [&](Float80 w) {
    const BerichtZelle z = BlattFussZelle(buch_, w);
    return Zelle{BetragsZelle(e, z.text), z.farbe};
  };
  if (fuss.staende) {
    zeilen.push_back({{"Anfangsstand"}, {fuss.einnahmenText}, {fuss.ausgabenText}, {fuss.saldoText}, {"Endstand"}});
    zeilen.push_back({betrag(fuss.anfangsstand), betrag(fuss.einnahmen), betrag(fuss.ausgaben), betrag(fuss.saldo),
                      betrag(fuss.endstand)});
  } else {
    zeilen.push_back({{""}, {fuss.einnahmenText}, {fuss.ausgabenText}, {fuss.saldoText}});
    zeilen.push_back({{"gesamt"}, betrag(fuss.einnahmen), betrag(fuss.ausgaben), betrag(fuss.saldo)});
    zeilen.push_back({{"real"}, betrag(fuss.einnahmenReal), betrag(fuss.ausgabenReal), betrag(fuss.saldoReal)});
  }
  const std::size_t spalten = zeilen.front().size();
  const double breite = std::floor(std::min(40.0, std::floor(drucker.PrintableWidth()) / double(spalten)));
  auto format = [&](const std::vector<Zelle>& zeile, bool kopf) {
    std::string fmt;
    for (std::size_t s = 0; s < spalten; ++s) {
      if (s > 0) fmt += '|';
      const bool beschriftung = !fuss.staende && s == 0;
      fmt += SpaltenFormat(beschriftung ? "links" : "rechts", kopf && e.trennlinien, false, breite, false, false,
                           false, f, f, f, f, f, kopf, false, false, BetragsFarbe(e, zeile[s].farbe, positiv_, negativ_),
                           false);
    }
    return fmt;
  };
  auto text = [&](const std::vector<Zelle>& zeile) {
    std::string t;
    for (std::size_t s = 0; s < spalten; ++s) t += (s ? "|" : "") + ZellText(zeile[s].text);
    return t;
  };
  int hoehe = 1;
  for (const auto& z : zeilen) {
    drucker.SetTableFormat(format(z, &z == &zeilen.front()));
    hoehe += drucker.Zeilenzahl(text(z));
  }
  drucker.ZusammenHalten(hoehe);
  drucker.NewLine();
  for (const auto& z : zeilen) {
    drucker.SetTableFormat(format(z, &z == &zeilen.front()));
    drucker.WriteRow(text(z));
  }
}

void BlattDruck::DruckeBericht(TmyPagePrinter& drucker) { DruckeSchrittweise(drucker).BisZumEnde(); }

Seitenaufbau BlattDruck::DruckeSchrittweise(TmyPagePrinter& drucker) {
  einstellung_ = DruckEinstellungLesen(buch_, BlattDruckPosition(art_));
  EinstellungenAnwenden(drucker, einstellung_, buch_.stammdaten, buch_.uhr);
  SpaltenBreiten(drucker);

  // One line per row, as the list shows it: a text longer than its column is cut (set before
  // page 1's top is written, so that every page is laid out alike).
  drucker.SetWordWrap(false);
  drucker.OnNewPage = [this](TmyPagePrinter& d) { DruckeSeitenkopf(d); };
  drucker.BeginDoc();
  drucker.SetLineSpacing(lsSingleSpace);
  for (const TGridDaten& z : ergebnis_.zeilen) {
    TabellenZeile(drucker, &z);
    co_yield Pause{};
  }
  FussSchreiben(drucker);
  drucker.EndDoc();
  drucker.OnNewPage = nullptr;
}

}  // namespace tessavo::druck
