/*
 * Computes the balance development of the selected money and asset accounts. EntwicklungsPerioden
 * turns the book's booking range, optionally cut to one year, into monthly or yearly columns.
 * EntwicklungBerechnen walks the bookings once, putting each amount into its account row's opening
 * balance or one per-month bucket. It then folds the months into the columns as balances or
 * changes and sums them into the total row. EntwicklungsReihen derives the bar pairs from that
 * total row, and the settings pair reads and writes NutzerEinstellungen entry 13.
 */
#include "core/forecast/entwicklung.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "core/model/datum.h"

namespace tessavo {
namespace {

// Counts months without gaps across years, so a run of months is a run of ints: 03/2009 gives
// 2009*12+2 = 24110, and AusSchluessel(24110) gives month 24110%12+1 = 3 of year 24110/12 = 2009.
int Schluessel(const MonatJahr& m) { return m.jahr * 12 + m.monat - 1; }
MonatJahr AusSchluessel(int s) { return {s % 12 + 1, s / 12}; }

std::string MonatKurz(const MonatJahr& m) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%d", m.monat, m.jahr);
  return text;
}

// Row of each selected account id (its first entry in Konten).
std::unordered_map<std::int32_t, int> ZeilenIndex(const std::vector<EntwicklungsZeile>& zeilen) {
  std::unordered_map<std::int32_t, int> index;
  for (int i = 0; i < int(zeilen.size()); ++i) index.try_emplace(zeilen[std::size_t(i)].id, i);
  return index;
}

}  // namespace

bool KontenknotenWaehlt(const kontotyp& konto, std::int32_t auswahl) {
  // Accounts of any other art are never taken, not even by their own id.
  if (konto.art != kArtGeldkonto && konto.art != kArtAnlagekonto) return false;
  switch (auswahl) {
    case kAlleKonten: return true;
    case kAlleGeldkonten: return konto.art == kArtGeldkonto;
    case kAlleAnlagekonten: return konto.art == kArtAnlagekonto;
    default: return konto.id == auswahl;
  }
}

std::string KontenknotenName(const Buch& buch, std::int32_t auswahl) {
  switch (auswahl) {
    case kAlleKonten: return "Alle Konten";
    case kAlleGeldkonten: return "Geldkonten";
    case kAlleAnlagekonten: return "Anlagekonten";
    default:
      for (const auto& k : buch.konten)
        if (k.daten.id == auswahl) return k.daten.name;
      return "";
  }
}

std::vector<EntwicklungsPeriode> EntwicklungsPerioden(const Buch& buch, int jahr, bool monatlich) {
  const MonatsBereich bereich = BuchungsZeitraum(buch, buch.uhr.Heute());
  MonatJahr von = bereich.erster, bis = bereich.letzter;
  // The range is cut to the year; when it lies wholly outside, bis ends before von and no period
  // is made.
  if (jahr != -1) {
    von = std::max(von, MonatJahr{1, jahr});
    bis = std::min(bis, MonatJahr{12, jahr});
  }
  std::vector<EntwicklungsPeriode> perioden;
  if (bis < von) return perioden;
  if (monatlich) {
    for (int s = Schluessel(von); s <= Schluessel(bis); ++s) {
      const MonatJahr m = AusSchluessel(s);
      perioden.push_back({std::string(MonatsName(m.monat)) + " " + std::to_string(m.jahr), MonatKurz(m), m, m});
    }
  } else {
    // Each year period spans months 1 to 12 even where the range starts or ends within that year,
    // so bookings in those outer months still fall into its column.
    for (int j = von.jahr; j <= bis.jahr; ++j)
      perioden.push_back({"Jahr " + std::to_string(j), std::to_string(j), {1, j}, {12, j}});
  }
  return perioden;
}

Gesamtentwicklung EntwicklungBerechnen(const Buch& buch, std::int32_t auswahl, int jahr, bool monatlich,
                                       bool saldo, Unlesbar* unlesbar) {
  Gesamtentwicklung e;
  e.saldo = saldo;
  e.perioden = EntwicklungsPerioden(buch, jahr, monatlich);
  for (const auto& k : buch.konten)
    if (KontenknotenWaehlt(k.daten, auswahl))
      e.konten.push_back({.id = k.daten.id, .name = k.daten.name, .anfangsstand = k.daten.anfangsstand,
                          .werte = {}, .gesamtsaldo = 0});
  e.gesamt.name = "Gesamt";
  const std::size_t zeilen = e.konten.size(), spalten = e.perioden.size();
  for (auto& z : e.konten) z.werte.assign(spalten, 0);
  e.gesamt.werte.assign(spalten, 0);

  // Month starts from the oldest period's first month to the day after the newest one's
  // last: a booking before the first start belongs to the opening balance, one from the last
  // on to no column.
  std::vector<double> starts;
  // Built from the periods, not the range: for the year 2009 the keys run 24108..24119 and the
  // loop adds the start of 1/2010, giving 13 starts and 12 month buckets.
  if (spalten > 0) {
    const int von = Schluessel(e.perioden.front().erster), bis = Schluessel(e.perioden.back().letzter);
    for (int s = von; s <= bis + 1; ++s) {
      const MonatJahr m = AusSchluessel(s);
      starts.push_back(DatumAus(1, m.monat, m.jahr));
    }
  }
  const std::size_t monate = starts.empty() ? 0 : starts.size() - 1;
  // Monthly changes per account, row-major; the balances and sums come from them.
  std::vector<Float80> bewegung(zeilen * monate, 0);
  const auto index = ZeilenIndex(e.konten);
  const Float80 vz = buch.stammdaten.ausgabenVorzeichen;
  auto zeileVon = [&](std::int32_t id) {
    const auto it = index.find(id);
    return it == index.end() ? -1 : it->second;
  };

  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert()) continue;
    const int art = b.buchungsart();
    if (art < kEinnahme || art > kUmbuchung) continue;
    const int z1 = zeileVon(b.konto1());
    // Only transfers have a second account; a booking that touches no selected account is skipped
    // before its amount is read.
    const int z2 = art == kUmbuchung ? zeileVon(b.konto2()) : -1;
    if (z1 < 0 && z2 < 0) continue;
    const double d = b.datum();
    if (starts.empty()) break;  // no period (a year outside the range): opening balances only
    int monat = -1;
    // Before the first start monat stays -1, which sends the amount to the opening balance.
    // Otherwise upper_bound finds the first start after d and one back is d's month: a date inside
    // the second month gives index 2, so monat 1.
    if (d >= starts.front()) {
      if (d >= starts.back()) continue;
      monat = int(std::upper_bound(starts.begin(), starts.end(), d) - starts.begin()) - 1;
    }
    const Float80 brutto = BruttoVon(b, unlesbar);
    auto addiere = [&](int z, Float80 wert) {
      if (z < 0) return;
      if (monat < 0)
        e.konten[std::size_t(z)].anfangsstand += wert;
      else
        bewegung[std::size_t(z) * monate + std::size_t(monat)] += wert;
    };
    switch (art) {
      case kEinnahme: addiere(z1, brutto); break;
      case kAusgabe: addiere(z1, brutto * vz); break;
      case kUmbuchung:
        // A transfer leaves its source and enters its target; with both selected the total is
        // unchanged.
        addiere(z1, -brutto);
        addiere(z2, brutto);
        break;
    }
  }

  // Key of bucket 0, so month key s of a period sits at b[s - erster].
  const int erster = spalten > 0 ? Schluessel(e.perioden.front().erster) : 0;
  for (std::size_t z = 0; z < zeilen; ++z) {
    EntwicklungsZeile& zeile = e.konten[z];
    const Float80* b = bewegung.data() + z * monate;
    Float80 stand = zeile.anfangsstand;
    for (std::size_t p = 0; p < spalten; ++p) {
      Float80 summe = 0;
      // A month period adds one bucket, a year period twelve; stand runs on from the opening
      // balance through all periods.
      for (int s = Schluessel(e.perioden[p].erster); s <= Schluessel(e.perioden[p].letzter); ++s)
        summe += b[s - erster];
      stand += summe;
      // Opening 100 with period sums 20 and -30 gives balances 120 and 90, or with saldo the
      // changes 20 and -30.
      zeile.werte[p] = saldo ? summe : stand;
    }
    zeile.gesamtsaldo = stand - zeile.anfangsstand;
    e.gesamt.anfangsstand += zeile.anfangsstand;
    e.gesamt.gesamtsaldo += zeile.gesamtsaldo;
    // The total row sums whatever the rows hold, balances or changes.
    for (std::size_t p = 0; p < spalten; ++p) e.gesamt.werte[p] += zeile.werte[p];
  }
  return e;
}

std::vector<EntwicklungsBalken> EntwicklungsReihen(const Gesamtentwicklung& e) {
  std::vector<EntwicklungsBalken> reihen;
  Float80 vorher = e.gesamt.anfangsstand;
  for (std::size_t p = 0; p < e.perioden.size(); ++p) {
    const Float80 wert = e.gesamt.werte[p];
    EntwicklungsBalken balken{.label = e.perioden[p].kurz};
    // With saldo the values are changes and the balance is carried on from the opening balance;
    // otherwise they are balances and the change is the difference to the one before. Opening 100
    // and balances 120, 90 give bars (120, +20) and (90, -30).
    balken.stand = e.saldo ? vorher + wert : wert;
    balken.aenderung = e.saldo ? wert : wert - vorher;
    balken.standNegativ = balken.stand < 0;
    vorher = balken.stand;
    reihen.push_back(std::move(balken));
  }
  return reihen;
}

EntwicklungEinstellungen EntwicklungEinstellungenLesen(const Buch& buch) {
  EntwicklungEinstellungen e;
  // A book without entry 13 yields the defaults.
  if (buch.nutzerEinstellungen.Count() <= kEntwicklungEinstellung) return e;
  const nutzereinstellungentyp& n = buch.nutzerEinstellungen[kEntwicklungEinstellung].daten;
  e.kontoKnoten = n.wahlKonto;
  e.zeitraum = n.wahlZeitraum;
  // Stored values outside the choices are clamped to the nearest valid one.
  e.zeit = std::clamp(n.modus, 0, 1);
  e.anzeige = std::clamp(n.gruppierung, 0, 1);
  e.diagramm = std::clamp(n.auswahl3, 0, 2);
  e.dreiD = n.unterrubrikenEinzeln;
  return e;
}

bool EntwicklungEinstellungenSchreiben(Buch& buch, const EntwicklungEinstellungen& e) {
  if (buch.nutzerEinstellungen.Count() <= kEntwicklungEinstellung) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[kEntwicklungEinstellung].daten;
  const bool geaendert = n.wahlKonto != e.kontoKnoten || n.wahlZeitraum != e.zeitraum || n.modus != e.zeit ||
                         n.gruppierung != e.anzeige;
  n.wahlKonto = e.kontoKnoten;
  n.wahlZeitraum = e.zeitraum;
  n.modus = e.zeit;
  n.gruppierung = e.anzeige;
  n.auswahl3 = e.diagramm;
  n.unterrubrikenEinzeln = e.dreiD;
  return geaendert;
}

}  // namespace tessavo
