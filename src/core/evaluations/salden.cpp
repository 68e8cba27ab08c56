/*
 * Computes account balances, category and cost-centre sums and VAT totals by walking
 * buch.buchungen once per call, skipping cancelled bookings. Every amount text goes through Lies,
 * which turns an unreadable one into 0 and records its booking number in the optional Unlesbar.
 * Grenzen turns a MonatsZeitraum into an inclusive date window, Auswahl answers the account
 * selection through an Abfrage, and Kontenindex maps account ids to positions in Konten. Expense
 * amounts are multiplied by ausgabenVorzeichen, and the bulk forms return vectors indexed by
 * position in Konten.
 */
#include "core/evaluations/salden.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"
#include "core/model/perioden.h"

namespace tessavo {
namespace {

// Reads an amount text; an unreadable one counts 0 and names its booking once.
Float80 Lies(std::optional<Float80> wert, const BuchungSicht& b, Unlesbar* unlesbar) {
  // Only the last entry is compared; the reads of one booking happen in a row within a walk, so
  // RubrikTeileVon reading an unreadable brutto and netto of the same booking adds its number
  // once.
  if (!wert && unlesbar && (unlesbar->nummern.empty() || unlesbar->nummern.back() != b.nummer()))
    unlesbar->nummern.push_back(b.nummer());
  return wert.value_or(0);
}

Float80 Vorzeichen(const Buch& buch) { return Float80(buch.stammdaten.ausgabenVorzeichen); }

// Date window of a month-range period.
struct Grenzen {
  bool alle = false;
  bool keine = false;
  double von = 0, bis = 0;
  // Both ends are inclusive, and alle takes precedence over keine.
  bool Enthaelt(double d) const { return alle || (!keine && d >= von && d <= bis); }
};

// A 0 from DatumAus at either end sets keine, so an invalid month or year lets no booking in
// rather than opening the window.
Grenzen Monatsgrenzen(int vonMonat, int vonJahr, int bisMonat, int bisJahr) {
  Grenzen g;
  g.von = DatumAus(1, vonMonat, vonJahr);
  g.bis = DatumAus(31, bisMonat, bisJahr);  // clipped to the month's last day
  g.keine = g.von == 0 || g.bis == 0;
  return g;
}

Grenzen GrenzenVon(const MonatsZeitraum& z) {
  // bisJahr -1 alone decides; vonMonat and vonJahr are then ignored, as in kGesamterZeitraum.
  if (z.bisJahr == -1) return Grenzen{.alle = true};
  return Monatsgrenzen(z.vonMonat, z.vonJahr, z.bisMonat, z.bisJahr);
}

// The account selector of the query test: an id, 5000, 5001 or 5002.
class Auswahl {
 public:
  // The selector becomes the query's only account entry as decimal text (5001 gives "5001"), so
  // the selection follows whatever rules Abfrage::KontoGewaehlt applies.
  Auswahl(const Buch& buch, std::int32_t auswahl) : abfrage_(buch, Query(auswahl)) {}
  bool operator()(std::int32_t id) const { return abfrage_.KontoGewaehlt(id); }

 private:
  static abfragetyp Query(std::int32_t auswahl) {
    abfragetyp q;
    q.konten = {std::to_string(auswahl)};
    return q;
  }
  Abfrage abfrage_;
};

// Id -> first position in Konten.
class Kontenindex {
 public:
  // try_emplace keeps the first position of an id held twice in Konten, so all lookups go to that
  // first entry.
  explicit Kontenindex(const Buch& buch) : buch_(buch) {
    pos_.reserve(std::size_t(buch.konten.Count()) * 2);
    for (int i = 0; i < buch.konten.Count(); ++i) pos_.try_emplace(buch.konten[i].daten.id, i);
  }
  int Position(std::int32_t id) const {
    auto it = pos_.find(id);
    return it == pos_.end() ? -1 : it->second;
  }
  // Gives 0 for an id not in Konten.
  std::int32_t OberId(std::int32_t id) const {
    const int p = Position(id);
    return p < 0 ? 0 : buch_.konten[p].daten.oberId;
  }

 private:
  // Held by reference: the index must not outlive the book, and adding or removing accounts makes
  // its positions stale.
  const Buch& buch_;
  std::unordered_map<std::int32_t, int> pos_;
};


// konto2 counts only for transfers; for income and expense it names the category.
bool Betrifft(const BuchungSicht& b, std::int32_t konto) {
  return b.konto1() == konto || (b.buchungsart() == kUmbuchung && b.konto2() == konto);
}


// RubrikSumme and RubrikKStelleSumme in one: kstelle nullopt means no cost-centre test.
Float80 RubrikSummeIntern(const Buch& buch, std::optional<std::int32_t> kstelle, bool beideKonten,
                          std::int32_t auswahl, std::int32_t rubrik, int modus,
                          const MonatsZeitraum& zeitraum, Unlesbar* unlesbar) {
  const Auswahl gewaehlt(buch, auswahl);
  const Grenzen g = GrenzenVon(zeitraum);
  const Kontenindex index(buch);
  const Float80 vz = Vorzeichen(buch);
  const stammdatentyp& s = buch.stammdaten;
  Float80 summe = 0;
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || !g.Enthaelt(b.datum())) continue;
    // nullopt or 5105 skips the cost-centre test; 0 selects bookings without a cost centre.
    if (kstelle && *kstelle != kAlleKStellen && b.kstelle() != *kstelle) continue;
    const bool k1 = gewaehlt(b.konto1());
    // With k1 already true the short-circuit skips the second selector lookup.
    const bool beide = beideKonten && (k1 || gewaehlt(b.konto2()));
    const bool ein = b.buchungsart() == kEinnahme, aus = b.buchungsart() == kAusgabe;
    switch (modus) {
      case kModusRubrik: {
        // Transfers never count in this mode, and only konto1 decides unless beideKonten.
        if (!(ein || aus) || !(beideKonten ? beide : k1)) break;
        // Only the direct parent counts, so a booking on a sub-sub-category does not reach its
        // grandparent.
        const bool aufRubrik = b.konto2() == rubrik || index.OberId(b.konto2()) == rubrik;
        // Example with mwstAktiv, income brutto 119, netto 100 on category R: asking for R gives
        // 100, asking for mwstRubrik gives 19; if R were also the VAT category both parts would
        // add to 119.
        const bool steuer = s.mwstAktiv && ((ein && rubrik == s.mwstRubrik) ||
                                            (aus && rubrik == s.vorsteuerRubrik));
        if (!aufRubrik && !steuer) break;
        const RubrikTeile t = RubrikTeileVon(buch, b, unlesbar);
        // With ausgabenVorzeichen -1 an expense of 50 contributes -50.
        const Float80 f = aus ? vz : 1;
        if (aufRubrik) summe += t.t * f;
        if (steuer) summe += t.u * f;
        break;
      }
      case kModusEinnahmen:
        // The income and expense modes use the whole brutto, not the net part t.
        if (ein && (beideKonten ? beide : k1)) summe += Lies(b.bruttoWert(), b, unlesbar);
        break;
      case kModusAusgaben:
        if (aus && (beideKonten ? beide : k1)) summe += Lies(b.bruttoWert(), b, unlesbar) * vz;
        break;
      case kModusUmbuchung:
        if (b.buchungsart() != kUmbuchung) break;
        // The direction names the side: out of a selected konto1, into a selected konto2 (also
        // where either account selects a booking, or a transfer would count both ways).
        if (rubrik == -1 && k1) summe -= RubrikTeileVon(buch, b, unlesbar).t;
        // Transfers are valued by t, so the netto amount when mwstAktiv, and never take the
        // expense sign; a transfer between two selected accounts gives -t for -1 and +t for 1.
        if (rubrik == 1 && gewaehlt(b.konto2())) summe += RubrikTeileVon(buch, b, unlesbar).t;
        break;
      // Any other modus sums nothing and returns 0.
      default: break;
    }
  }
  return summe;
}

}  // namespace

Float80 BruttoVon(const BuchungSicht& b, Unlesbar* unlesbar) { return Lies(b.bruttoWert(), b, unlesbar); }

// A transfer of 30 from A to B gives -30 for A and +30 for B; one with konto1 = konto2 = konto
// gives 0, and an account the booking does not name gives 0.
Float80 KontoWirkung(const BuchungSicht& b, Float80 brutto, Float80 vz, std::int32_t konto) {
  switch (b.buchungsart()) {
    case kEinnahme: return b.konto1() == konto ? brutto : 0;
    case kAusgabe: return b.konto1() == konto ? brutto * vz : 0;
    case kUmbuchung:
      return (b.konto2() == konto ? brutto : Float80(0)) - (b.konto1() == konto ? brutto : Float80(0));
    default: return 0;
  }
}

// Without VAT the netto text is never read, so an unreadable netto is not noted; with VAT an
// unreadable netto counts 0, giving t = 0 and u = brutto.
RubrikTeile RubrikTeileVon(const Buch& buch, const BuchungSicht& b, Unlesbar* unlesbar) {
  const Float80 brutto = Lies(b.bruttoWert(), b, unlesbar);
  if (!buch.stammdaten.mwstAktiv) return {brutto, 0};
  const Float80 netto = Lies(b.nettoWert(), b, unlesbar);
  return {netto, brutto - netto};
}

std::vector<Float80> Kontostaende(const Buch& buch, std::optional<double> bis, Unlesbar* unlesbar) {
  std::vector<Float80> staende;
  staende.reserve(std::size_t(buch.konten.Count()));
  // Positions follow the order of Konten; StaendeSetzen relies on this one-to-one order.
  for (const auto& k : buch.konten) staende.push_back(k.daten.anfangsstand);
  const Kontenindex index(buch);
  const Float80 vz = Vorzeichen(buch);
  auto addiere = [&](std::int32_t id, Float80 wert) {
    // A booking on an id not in Konten changes no balance.
    if (const int p = index.Position(id); p >= 0) staende[std::size_t(p)] += wert;
  };
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || (bis && b.datum() > *bis)) continue;
    // Other booking kinds are skipped before their amount is read, so their unreadable texts are
    // never noted.
    if (b.buchungsart() < kEinnahme || b.buchungsart() > kUmbuchung) continue;
    const Float80 brutto = Lies(b.bruttoWert(), b, unlesbar);
    switch (b.buchungsart()) {
      case kEinnahme: addiere(b.konto1(), brutto); break;
      case kAusgabe: addiere(b.konto1(), brutto * vz); break;
      case kUmbuchung:
        addiere(b.konto1(), -brutto);
        addiere(b.konto2(), brutto);
        break;
    }
  }
  return staende;
}

namespace {
// The vector must have one entry per account in the current order of Konten; each value is
// narrowed from Float80 to double.
void StaendeSetzen(Buch& buch, const std::vector<Float80>& staende) {
  for (int i = 0; i < buch.konten.Count(); ++i)
    buch.konten[i].daten.kontostand = double(staende[std::size_t(i)]);
}
}  // namespace

void AlleKontostaende(Buch& buch, Unlesbar* unlesbar) {
  StaendeSetzen(buch, Kontostaende(buch, std::nullopt, unlesbar));
}

void KontostaendeZumDatum(Buch& buch, double datum, Unlesbar* unlesbar) {
  StaendeSetzen(buch, Kontostaende(buch, datum, unlesbar));
}

// Walks every booking for this single account; for many accounts Kontostaende does one walk for
// all.
Float80 KontostandZumDatum(const Buch& buch, std::int32_t konto, double datum, Unlesbar* unlesbar) {
  const TKontoObject* k = buch.konten.Find(konto);
  if (!k) return 0;
  Float80 stand = k->daten.anfangsstand;
  const Float80 vz = Vorzeichen(buch);
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || (datum != 0 && b.datum() > datum) || !Betrifft(b, konto)) continue;
    stand += KontoWirkung(b, Lies(b.bruttoWert(), b, unlesbar), vz, konto);
  }
  return stand;
}

// Only accounts of the two arts kArtGeldkonto and kArtAnlagekonto that the selector passes count.
// A transfer of 100 from a selected account to an unselected one adds -100; between two selected
// accounts it adds -100 and +100, i.e. 0.
Float80 KontenstandMonatsende(const Buch& buch, std::int32_t auswahl, int monat, int jahr,
                              Unlesbar* unlesbar) {
  // Only the exact pair (0, -1) removes the cut-off.
  const bool ohneGrenze = monat == 0 && jahr == -1;
  const double grenze = ohneGrenze ? 0 : DatumAus(31, monat, jahr);
  const Auswahl gewaehlt(buch, auswahl);
  std::unordered_set<std::int32_t> konten;
  Float80 summe = 0;
  for (const auto& k : buch.konten) {
    const kontotyp& d = k.daten;
    if ((d.art == kArtGeldkonto || d.art == kArtAnlagekonto) && gewaehlt(d.id)) {
      summe += d.anfangsstand;
      konten.insert(d.id);
    }
  }
  if (!ohneGrenze && grenze == 0) return summe;  // no valid cut-off: no booking counts
  const Float80 vz = Vorzeichen(buch);
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || (!ohneGrenze && b.datum() > grenze)) continue;
    const bool k1 = konten.count(b.konto1()) > 0;
    const bool k2 = b.buchungsart() == kUmbuchung && konten.count(b.konto2()) > 0;
    if (!k1 && !k2) continue;
    const Float80 brutto = Lies(b.bruttoWert(), b, unlesbar);
    if (k1) summe += KontoWirkung(b, brutto, vz, b.konto1());
    // A transfer from a selected account onto itself is only taken once.
    if (k2 && b.konto2() != b.konto1()) summe += KontoWirkung(b, brutto, vz, b.konto2());
  }
  return summe;
}

// Both ends lie in year jahr; with vonMonat after bisMonat, von is later than bis and nothing
// counts.
Float80 KontoBewegung(const Buch& buch, std::int32_t konto, int vonMonat, int bisMonat, int jahr,
                      Unlesbar* unlesbar) {
  const Grenzen g = Monatsgrenzen(vonMonat, jahr, bisMonat, jahr);
  const Float80 vz = Vorzeichen(buch);
  Float80 summe = 0;
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || !Betrifft(b, konto) || !g.Enthaelt(b.datum())) continue;
    summe += KontoWirkung(b, Lies(b.bruttoWert(), b, unlesbar), vz, konto);
  }
  return summe;
}

// For kSummeEinUndAus transfers never count; only the two transfer arts read konto2.
Float80 KontoSumme(const Buch& buch, std::int32_t konto, int art, const MonatsZeitraum& zeitraum,
                   Unlesbar* unlesbar) {
  const Grenzen g = GrenzenVon(zeitraum);
  const Float80 vz = Vorzeichen(buch);
  Float80 summe = 0;
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || !g.Enthaelt(b.datum())) continue;
    const bool ein = b.buchungsart() == kEinnahme && b.konto1() == konto &&
                     (art == kSummeEinnahmen || art == kSummeEinUndAus);
    const bool aus = b.buchungsart() == kAusgabe && b.konto1() == konto &&
                     (art == kSummeAusgaben || art == kSummeEinUndAus);
    const bool uAus = b.buchungsart() == kUmbuchung && b.konto1() == konto && art == kSummeUmbuchungAus;
    const bool uEin = b.buchungsart() == kUmbuchung && b.konto2() == konto && art == kSummeUmbuchungEin;
    if (!(ein || aus || uAus || uEin)) continue;
    const Float80 brutto = Lies(b.bruttoWert(), b, unlesbar);
    // Example: a transfer of 40 out of the account under kSummeUmbuchungAus adds -40.
    summe += ein || uEin ? brutto : aus ? brutto * vz : -brutto;
  }
  return summe;
}

Float80 RubrikSumme(const Buch& buch, std::int32_t auswahl, std::int32_t b, int modus,
                    const MonatsZeitraum& zeitraum, Unlesbar* unlesbar) {
  return RubrikSummeIntern(buch, std::nullopt, false, auswahl, b, modus, zeitraum, unlesbar);
}

// The arguments are in a different order from RubrikSumme (zeitraum before modus), and beideKonten
// is set so either account can select a booking.
Float80 RubrikKStelleSumme(const Buch& buch, std::int32_t kstelle, std::int32_t b,
                           std::int32_t auswahl, const MonatsZeitraum& zeitraum, int modus,
                           Unlesbar* unlesbar) {
  return RubrikSummeIntern(buch, kstelle, true, auswahl, b, modus, zeitraum, unlesbar);
}

// Unlike kModusRubrik in RubrikSumme, only konto1 selects. Each booking's amounts are read once
// and added to every column whose window holds its date, so overlapping columns each count it.
std::vector<std::vector<Float80>> RubrikSummenJeZeitraum(const Buch& buch, std::int32_t auswahl,
                                                         const std::vector<MonatsZeitraum>& spalten,
                                                         Unlesbar* unlesbar) {
  const std::size_t n = std::size_t(buch.konten.Count());
  std::vector<std::vector<Float80>> summen(spalten.size(), std::vector<Float80>(n, 0));
  std::vector<Grenzen> grenzen;
  for (const MonatsZeitraum& z : spalten) grenzen.push_back(GrenzenVon(z));
  const Auswahl gewaehlt(buch, auswahl);
  const Kontenindex index(buch);
  const Float80 vz = Vorzeichen(buch);
  const stammdatentyp& s = buch.stammdaten;
  // -1 when VAT is off or the VAT category is not in Konten; the tax parts are then dropped.
  const int mwstPos = s.mwstAktiv ? index.Position(s.mwstRubrik) : -1;
  const int vorsteuerPos = s.mwstAktiv ? index.Position(s.vorsteuerRubrik) : -1;
  for (const BuchungSicht b : buch.buchungen) {
    const bool ein = b.buchungsart() == kEinnahme, aus = b.buchungsart() == kAusgabe;
    if (b.storniert() || !(ein || aus)) continue;
    bool inEinerSpalte = false;
    // Checked before the selector so bookings outside every column skip the Abfrage lookup.
    for (const Grenzen& g : grenzen) inEinerSpalte = inEinerSpalte || g.Enthaelt(b.datum());
    if (!inEinerSpalte || !gewaehlt(b.konto1())) continue;
    const RubrikTeile t = RubrikTeileVon(buch, b, unlesbar);  // read once for all columns
    const Float80 f = aus ? vz : 1;
    const int p = index.Position(b.konto2());
    int ober = -1;  // a booking on a sub-category also counts for its direct parent
    // A top-level category whose oberId is its own id gets no second addition; an oberId not in
    // Konten gives -1 and no parent share.
    if (p >= 0 && buch.konten[p].daten.oberId != b.konto2())
      ober = index.Position(buch.konten[p].daten.oberId);
    const int steuer = ein ? mwstPos : vorsteuerPos;
    for (std::size_t c = 0; c < grenzen.size(); ++c) {
      if (!grenzen[c].Enthaelt(b.datum())) continue;
      std::vector<Float80>& spalte = summen[c];
      if (p >= 0) spalte[std::size_t(p)] += t.t * f;
      if (ober >= 0) spalte[std::size_t(ober)] += t.t * f;
      // The tax part is added even when konto2 is not in Konten. Example with VAT: income 119/100
      // on sub-category S under R gives S +100, R +100 and mwstRubrik +19.
      if (steuer >= 0) spalte[std::size_t(steuer)] += t.u * f;
    }
  }
  return summen;
}

std::vector<Float80> RubrikSummen(const Buch& buch, std::int32_t auswahl,
                                  const MonatsZeitraum& zeitraum, Unlesbar* unlesbar) {
  // The single column is moved out of the result instead of copied.
  return std::move(RubrikSummenJeZeitraum(buch, auswahl, {zeitraum}, unlesbar).front());
}

Float80 RubrikenStand(const Buch& buch, std::int32_t rubrik, int wertModus, bool mitUnterrubriken,
                      double datum, Unlesbar* unlesbar) {
  std::vector<std::int32_t> besucht;
  Float80 summe = 0;
  // An unknown rubrik without mitUnterrubriken leaves besucht empty, so every anzahl is 0 and the
  // result is 0.
  if (const TKontoObject* k = buch.konten.Find(rubrik)) {
    besucht.push_back(rubrik);
    summe += k->daten.anfangsstand;
  }
  if (mitUnterrubriken)
    for (const auto& k : buch.konten)
      if (k.daten.oberId == rubrik && k.daten.id != rubrik) {
        besucht.push_back(k.daten.id);
        summe += k.daten.anfangsstand;
      }
  const Float80 vz = Vorzeichen(buch);
  for (const BuchungSicht b : buch.buchungen) {
    const bool ein = b.buchungsart() == kEinnahme, aus = b.buchungsart() == kAusgabe;
    if (b.storniert() || !(ein || aus) || (datum != 0 && b.datum() > datum)) continue;
    // Modes 3 and 4 take every income (expense) booking once per category visited.
    const bool alle = (wertModus == kWertSteuerAlleEinnahmen && ein) ||
                      (wertModus == kWertSteuerAlleAusgaben && aus);
    // With three visited ids in mode 3, an income booking of brutto 119 and netto 100 adds 3 x 19
    // = 57.
    int anzahl = 0;
    for (std::int32_t id : besucht)
      if (alle || b.konto2() == id) ++anzahl;
    if (anzahl == 0) continue;
    // Only the amounts the mode needs are read, so an unreadable text the mode ignores is not
    // noted; modes 2 to 4 use brutto - netto.
    const Float80 brutto = wertModus == kWertNetto ? 0 : Lies(b.bruttoWert(), b, unlesbar);
    const Float80 netto = wertModus == kWertBrutto ? 0 : Lies(b.nettoWert(), b, unlesbar);
    const Float80 wert = wertModus == kWertBrutto ? brutto
                         : wertModus == kWertNetto ? netto
                                                   : brutto - netto;
    summe += wert * (aus ? vz : 1) * anzahl;
  }
  return summe;
}

Float80 KStellenStand(const Buch& buch, std::int32_t kstelle, std::int32_t auswahl, bool netto,
                      double datum, Unlesbar* unlesbar) {
  const Auswahl gewaehlt(buch, auswahl);
  const Float80 vz = Vorzeichen(buch);
  Float80 summe = 0;
  // The "without cost centre" node 0 has no startwert; bookings must match kstelle exactly, and
  // 5105 is not treated as every cost centre here.
  if (kstelle != 0)
    if (const TKStelleObject* k = buch.kstellen.Find(kstelle)) summe = k->daten.startwert;
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || b.kstelle() != kstelle || (datum != 0 && b.datum() > datum)) continue;
    const bool k1 = gewaehlt(b.konto1());
    const bool k2 = kstelle == 0 && gewaehlt(b.konto2());
    if (!k1 && !k2) continue;
    const bool umbuchung = b.buchungsart() == kUmbuchung;
    if (b.buchungsart() != kEinnahme && b.buchungsart() != kAusgabe && !(umbuchung && kstelle == 0))
      continue;
    const Float80 wert = Lies(netto ? b.nettoWert() : b.bruttoWert(), b, unlesbar);
    // A transfer between two selected accounts adds wert - wert = 0; transfers also use the netto
    // text when netto is set.
    if (!umbuchung) summe += b.buchungsart() == kAusgabe ? wert * vz : wert;
    else summe += (k2 ? wert : Float80(0)) - (k1 ? wert : Float80(0));
  }
  return summe;
}

Umsatzsteuer UmsatzsteuerJeSatz(const Buch& buch, int seite, std::optional<std::string_view> satz,
                                const MonatsZeitraum& zeitraum, Unlesbar* unlesbar) {
  Umsatzsteuer ergebnis;
  // The rate filter is dropped for expenses and when no rate is given.
  const bool jederSatz = seite == 1 || !satz;
  Float80 gesucht = 0;
  if (!jederSatz) {
    const auto gelesen = ZahlLesen(*satz, Zahlform::Datei);
    // An unreadable rate text returns the zero result without walking the bookings.
    if (!gelesen) return ergebnis;
    gesucht = *gelesen;
  }
  const Grenzen g = GrenzenVon(zeitraum);
  // seite is compared directly against buchungsart, and expense totals take the expense sign:
  // brutto 119, netto 100 with vz -1 gives steuer -19 and umsatz -100.
  const Float80 f = seite == 1 ? Vorzeichen(buch) : 1;
  for (const BuchungSicht b : buch.buchungen) {
    if (b.storniert() || b.buchungsart() != seite || !g.Enthaelt(b.datum())) continue;
    // The booking's rate must equal the parsed one exactly.
    if (!jederSatz && b.mwstSatz() != gesucht) continue;
    const Float80 netto = Lies(b.nettoWert(), b, unlesbar);
    const Float80 steuer = Lies(b.bruttoWert(), b, unlesbar) - netto;
    // Bookings with no tax part add neither tax nor turnover.
    if (steuer == 0) continue;
    ergebnis.steuer += steuer * f;
    ergebnis.umsatz += netto * f;
  }
  return ergebnis;
}

}  // namespace tessavo
