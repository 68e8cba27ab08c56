/*
 * Checks the forecast grid's texts, averages bookings over the months before today, and keeps the
 * state of one forecast view in WasWaereWenn. Berechnen rebuilds the rows from Konten with last
 * month's balances, optionally computes averages and stores them with each account, then writes
 * the variant's amount texts and from them the result table. Every user step first calls
 * Uebernehmen, which checks the texts and writes the rows back to the accounts; a bad cell ends
 * the step before any change. Edits through ZelleSetzen live only in the texts until the next
 * step.
 */
#include "core/forecast/prognose.h"

#include <algorithm>
#include <unordered_map>

#include "core/forecast/entwicklung.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"

namespace tessavo {
namespace {

MonatJahr MonatVon(double datum) {
  const TMJ t = Zerlegen(datum);
  return {t.monat, t.jahr};
}

}  // namespace

std::optional<Float80> PrognoseZelleLesen(const std::string& text) {
  // One leading minus, then digits with at most one comma anywhere: "-12,50", "12," and ",5" pass
  // the check, while a lone "-" or an empty text has no digit and fails.
  std::size_t i = text.starts_with('-') ? 1 : 0;
  bool ziffer = false, komma = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ziffer = true;
    } else if (c == ',' && !komma) {
      komma = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ziffer) return std::nullopt;
  return ZahlLesen(text, Zahlform::Anzeige);
}

const char* PrognoseVariantenText(int variante) {
  switch (variante) {
    case kVarianteFrei: return "Freie monatliche Beträge";
    case kVarianteRgm: return "Durchschnitt regelm. Buchungen";
    // Any value other than the two named variants reads as all bookings.
    default: return "Durchschnitt aller Buchungen";
  }
}

int PrognoseMonateBegrenzt(int n) { return std::clamp(n, 1, kPrognoseMonateMax); }

void PrognoseDurchschnitte(const Buch& buch, std::vector<PrognoseZeile>& zeilen, int n, double heute,
                           Unlesbar* unlesbar) {
  n = PrognoseMonateBegrenzt(n);
  const MonatJahr jetzt = MonatVon(heute);
  // Steps back n months from the current one: month 3 with n 4 gives -1, wrapped to month 11 of
  // the year before, so months 11, 12, 1 and 2 are averaged, ending before the current month's
  // first day.
  int vonMonat = jetzt.monat - n, vonJahr = jetzt.jahr;
  while (vonMonat < 1) {
    vonMonat += 12;
    --vonJahr;
  }
  const double von = DatumAus(1, vonMonat, vonJahr), bis = DatumAus(1, jetzt.monat, jetzt.jahr);

  struct Summen {
    Float80 einAlle = 0, ausAlle = 0, einRgm = 0, ausRgm = 0;
  };
  std::vector<Summen> summen(zeilen.size());
  std::unordered_map<std::int32_t, std::size_t> index;
  // A duplicate id keeps its first row; later rows with that id get zero sums.
  for (std::size_t i = 0; i < zeilen.size(); ++i) index.try_emplace(zeilen[i].id, i);
  auto zeileVon = [&](std::int32_t id) -> Summen* {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : &summen[it->second];
  };
  const Float80 vz = buch.stammdaten.ausgabenVorzeichen;
  for (const BuchungSicht b : buch.buchungen) {
    const double d = b.datum();
    if (b.storniert() || d < von || d >= bis) continue;
    const int art = b.buchungsart();
    Summen* ein = nullptr;
    Summen* aus = nullptr;
    Float80 faktor = 1;
    switch (art) {
      case kEinnahme: ein = zeileVon(b.konto1()); break;
      case kAusgabe:
        aus = zeileVon(b.konto1());
        faktor = -vz;
        break;
      case kUmbuchung:
        // A transfer counts as income of its target and expense of its source, both with the plain
        // brutto; either side may lie outside the selection.
        ein = zeileVon(b.konto2());
        aus = zeileVon(b.konto1());
        break;
      // Any other booking art is skipped; continue leaves the switch and goes on to the next
      // booking.
      default: continue;
    }
    if (!ein && !aus) continue;
    const Float80 betrag = BruttoVon(b, unlesbar) * faktor;
    // A booking with a non-empty rgmKennung adds to both the all and the rgm sums.
    const bool rgm = !b.rgmKennung().empty();
    if (ein) {
      ein->einAlle += betrag;
      if (rgm) ein->einRgm += betrag;
    }
    if (aus) {
      aus->ausAlle += betrag;
      if (rgm) aus->ausRgm += betrag;
    }
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    // Always divides by n, so a month without bookings lowers the average; the results replace the
    // rows' four average fields.
    zeilen[i].einnahmeAlle = summen[i].einAlle / n;
    zeilen[i].ausgabeAlle = summen[i].ausAlle / n;
    zeilen[i].einnahmeRgm = summen[i].einRgm / n;
    zeilen[i].ausgabeRgm = summen[i].ausRgm / n;
  }
}

WasWaereWenn::WasWaereWenn(Buch& buch) : buch_(buch) {}

void WasWaereWenn::Einstellen(std::int32_t auswahl, int variante, int zurueck, int monate) {
  auswahl_ = auswahl;
  variante_ = std::clamp(variante, int(kVarianteFrei), int(kVarianteAlle));
  zurueck_ = PrognoseMonateBegrenzt(zurueck);
  monate_ = PrognoseMonateBegrenzt(monate);
}

void WasWaereWenn::Berechnen(bool mitDurchschnitten) {
  const double heute = buch_.uhr.Heute();
  const MonatJahr jetzt = MonatVon(heute);
  const TMJ vor = VorMonat(jetzt.monat, jetzt.jahr);
  // Kontostaende and PrognoseDurchschnitte both report into it, so it lists only this
  // computation's unreadable bookings.
  unlesbar_.nummern.clear();
  // One walk for the balances at the end of last month.
  const std::vector<Float80> staende = Kontostaende(buch_, DatumAus(vor.tag, vor.monat, vor.jahr), &unlesbar_);

  zeilen_.clear();
  std::vector<int> positionen;
  // staende is indexed by Konten position, so the loop runs over positions and positionen keeps
  // each row's one for the write-back.
  for (int i = 0; i < buch_.konten.Count(); ++i) {
    const TKontoObject& k = buch_.konten[i];
    if (!KontenknotenWaehlt(k.daten, auswahl_)) continue;
    const analysetyp& a = k.analyse;
    // Rows start from the values stored with the account, so without new averages the last stored
    // ones stay in use.
    zeilen_.push_back({.id = k.daten.id,
                       .name = k.daten.name,
                       .einnahmeRgm = a.einnahmeRgm,
                       .ausgabeRgm = a.ausgabeRgm,
                       .einnahmeFrei = a.analyseWert1,
                       .ausgabeFrei = a.analyseWert2,
                       .einnahmeAlle = a.einnahmeAlle,
                       .ausgabeAlle = a.ausgabeAlle,
                       .startStand = staende[std::size_t(i)]});
    positionen.push_back(i);
  }
  if (mitDurchschnitten) {
    PrognoseDurchschnitte(buch_, zeilen_, zurueck_, heute, &unlesbar_);
    for (std::size_t r = 0; r < zeilen_.size(); ++r) {
      // Fresh averages go straight into the accounts, before any step takes over the grid.
      analysetyp& a = buch_.konten[positionen[r]].analyse;
      a.einnahmeRgm = zeilen_[r].einnahmeRgm;
      a.ausgabeRgm = zeilen_[r].ausgabeRgm;
      a.einnahmeAlle = zeilen_[r].einnahmeAlle;
      a.ausgabeAlle = zeilen_[r].ausgabeAlle;
    }
  }
  TexteSchreiben();
  TabelleRechnen();
}

void WasWaereWenn::TexteSchreiben() {
  const int stellen = buch_.stammdaten.dezimalstellen;
  texte_.clear();
  for (const PrognoseZeile& z : zeilen_) {
    // Any variant other than the two checked below shows the all-bookings averages.
    Float80 e = z.einnahmeAlle, a = z.ausgabeAlle;
    if (variante_ == kVarianteFrei) {
      e = z.einnahmeFrei;
      a = z.ausgabeFrei;
    } else if (variante_ == kVarianteRgm) {
      e = z.einnahmeRgm;
      a = z.ausgabeRgm;
    }
    texte_.push_back({BetragEditText(e, stellen), BetragEditText(a, stellen)});
  }
}

std::optional<ZellFehler> WasWaereWenn::ZellenLesen(std::vector<std::array<Float80, 2>>& werte) const {
  werte.clear();
  for (int z = 0; z < int(texte_.size()); ++z) {
    std::array<Float80, 2> paar{};
    for (int s = 0; s < 2; ++s) {
      const std::string& text = texte_[std::size_t(z)][std::size_t(s)];
      const std::optional<Float80> wert = PrognoseZelleLesen(text);
      // Stops at the first cell that is no number, leaving werte only partly filled.
      if (!wert) return ZellFehler{z, s, text};
      paar[std::size_t(s)] = RundenKaufmaennisch(*wert, buch_.stammdaten.dezimalstellen);
    }
    werte.push_back(paar);
  }
  return std::nullopt;
}

PrognoseSchritt WasWaereWenn::Uebernehmen() {
  std::vector<std::array<Float80, 2>> werte;
  if (auto fehler = ZellenLesen(werte)) return {.fehler = std::move(fehler)};
  PrognoseSchritt schritt;
  for (std::size_t r = 0; r < zeilen_.size(); ++r) {
    PrognoseZeile& z = zeilen_[r];
    // Only the typed variant takes the cells as amounts; with an averaged variant they are merely
    // checked.
    if (variante_ == kVarianteFrei) {
      z.einnahmeFrei = werte[r][0];
      z.ausgabeFrei = werte[r][1];
    }
    for (auto& k : buch_.konten) {
      if (k.daten.id != z.id) continue;
      analysetyp& a = k.analyse;
      // Only a change in the typed amounts marks the step changed; the averages are written
      // without it.
      if (a.analyseWert1 != z.einnahmeFrei || a.analyseWert2 != z.ausgabeFrei) schritt.geaendert = true;
      a.analyseWert1 = z.einnahmeFrei;
      a.analyseWert2 = z.ausgabeFrei;
      a.einnahmeRgm = z.einnahmeRgm;
      a.ausgabeRgm = z.ausgabeRgm;
      a.einnahmeAlle = z.einnahmeAlle;
      a.ausgabeAlle = z.ausgabeAlle;
      break;
    }
  }
  return schritt;
}

PrognoseSchritt WasWaereWenn::AuswahlWechseln(std::int32_t auswahl) {
  PrognoseSchritt s = Uebernehmen();
  if (!s.Gelungen()) return s;
  auswahl_ = auswahl;
  Berechnen(true);
  return s;
}

PrognoseSchritt WasWaereWenn::VarianteWechseln(int variante) {
  // Typed amounts still in the grid are kept before it shows the other variant.
  PrognoseSchritt s = Uebernehmen();
  if (!s.Gelungen()) return s;
  variante_ = std::clamp(variante, int(kVarianteFrei), int(kVarianteAlle));
  TexteSchreiben();
  // Reading back the texts just written stores the new variant's values; with the typed variant
  // its amounts are rounded to the book's decimals on the way, and a change there also marks the
  // step.
  s.geaendert |= Uebernehmen().geaendert;
  Berechnen(false);
  return s;
}

PrognoseSchritt WasWaereWenn::ZurueckSetzen(int n) {
  PrognoseSchritt s = Uebernehmen();
  if (!s.Gelungen()) return s;
  zurueck_ = PrognoseMonateBegrenzt(n);
  // A new N changes the averages, so they are recomputed; MonateSetzen only changes the table's
  // length.
  Berechnen(true);
  return s;
}

PrognoseSchritt WasWaereWenn::MonateSetzen(int m) {
  PrognoseSchritt s = Uebernehmen();
  if (!s.Gelungen()) return s;
  monate_ = PrognoseMonateBegrenzt(m);
  Berechnen(false);
  return s;
}

PrognoseSchritt WasWaereWenn::Rechnen() {
  PrognoseSchritt s = Uebernehmen();
  if (s.Gelungen()) Berechnen(false);
  return s;
}

bool WasWaereWenn::ZelleSetzen(int zeile, int spalte, std::string text) {
  if (variante_ != kVarianteFrei || zeile < 0 || zeile >= int(texte_.size()) || spalte < 0 || spalte > 1)
    return false;
  texte_[std::size_t(zeile)][std::size_t(spalte)] = std::move(text);
  return true;
}

void WasWaereWenn::TabelleRechnen() {
  PrognoseTabelle t;
  std::vector<std::array<Float80, 2>> werte;
  ZellenLesen(werte);  // just written from the rows, so every cell reads
  const MonatJahr jetzt = MonatVon(buch_.uhr.Heute());
  MonatJahr m = jetzt;
  for (int k = 0; k < monate_; ++k) {
    t.monate.push_back(m);
    t.spalten.push_back(std::to_string(m.monat) + "/" + std::to_string(m.jahr));
    m = NachMonat(m.monat, m.jahr);
  }
  t.gesamt.assign(std::size_t(monate_), 0);
  for (std::size_t r = 0; r < zeilen_.size() && r < werte.size(); ++r) {
    const Float80 e = werte[r][0], a = werte[r][1];
    t.einnahmenGesamt += e;
    t.ausgabenGesamt += a;
    std::vector<Float80> zeile;
    for (int k = 1; k <= monate_; ++k) {
      // Each month adds the net amount once more: start 1000, income 300 and expense 200 give
      // 1100, 1200, 1300, so an expense held as a positive amount lowers the balance.
      zeile.push_back(zeilen_[r].startStand + Float80(k) * (e - a));
      t.gesamt[std::size_t(k - 1)] += zeile.back();
    }
    t.werte.push_back(std::move(zeile));
    t.betraege.push_back(werte[r]);
  }
  tabelle_ = std::move(t);
}

std::vector<PrognoseBalken> WasWaereWenn::Reihe() const {
  std::vector<PrognoseBalken> reihe;
  for (std::size_t k = 0; k < tabelle_.spalten.size(); ++k)
    reihe.push_back({tabelle_.spalten[k], tabelle_.gesamt[k], tabelle_.gesamt[k] < 0});
  return reihe;
}

PrognoseEinstellungen PrognoseEinstellungenLesen(const Buch& buch) {
  PrognoseEinstellungen e;
  if (buch.nutzerEinstellungen.Count() <= kPrognoseEinstellung) return e;
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[kPrognoseEinstellung].daten;
  e.kontoKnoten = n.wahlKonto;
  // A stored variant outside 0..2 reads as all bookings.
  e.variante = n.modus >= kVarianteFrei && n.modus <= kVarianteAlle ? n.modus : int(kVarianteAlle);
  e.dreiD = n.unterrubrikenEinzeln;
  // sortierung1 and sortierung2 hold N and M.
  e.zurueck = PrognoseMonateBegrenzt(n.sortierung1);
  e.monate = PrognoseMonateBegrenzt(n.sortierung2);
  return e;
}

bool PrognoseEinstellungenSchreiben(Buch& buch, const PrognoseEinstellungen& e) {
  if (buch.nutzerEinstellungen.Count() <= kPrognoseEinstellung) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[kPrognoseEinstellung].daten;
  // Unlike the balance development's settings, every stored value counts as a change here.
  const bool geaendert = n.wahlKonto != e.kontoKnoten || n.modus != e.variante ||
                         n.unterrubrikenEinzeln != e.dreiD || n.sortierung1 != e.zurueck ||
                         n.sortierung2 != e.monate;
  n.wahlKonto = e.kontoKnoten;
  n.modus = e.variante;
  n.unterrubrikenEinzeln = e.dreiD;
  n.sortierung1 = e.zurueck;
  n.sortierung2 = e.monate;
  return geaendert;
}

}  // namespace tessavo
