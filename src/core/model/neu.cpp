/*
 * Creates new records and picks their ids, numbers and recurring-booking keys. FreieZufallsId is
 * the one search for a free value: it takes a range and a test for "taken", so the same code
 * serves collection ids through FreieId and recurring keys through NeueRgmKennung. Booking-like
 * records get ascending numbers from NeueNummer instead, with a per-collection floor from
 * Untergrenze and defaults from BuchungsVorgaben. Each constructor returns nullptr when its id,
 * number or key range is exhausted. The print settings grow on demand in DruckEinstellungAn, while
 * DruckEinstellungLesen never adds to the book.
 */
#include "core/model/neu.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/model/umgebung.h"

namespace tessavo {
namespace {

// A random free id in lo..hi: a few random draws, then a walk from a random start, so a
// nearly full range is still found quickly and a full one is reported.
template <class Belegt>
std::optional<std::int32_t> FreieZufallsId(std::int32_t lo, std::int32_t hi, Belegt belegt) {
  const auto anzahl = std::uint32_t(hi - lo + 1);
  for (int versuch = 0; versuch < 64; ++versuch) {
    // The sum is formed in 64 bits before narrowing back to int32.
    auto id = std::int32_t(lo + std::int64_t(Zufall(anzahl)));
    if (!belegt(id)) return id;
  }
  const std::uint32_t start = Zufall(anzahl);
  // (start + k) % anzahl visits every offset exactly once. Example lo=10, hi=14, start=3: the ids
  // tried are 13, 14, 10, 11, 12.
  for (std::uint32_t k = 0; k < anzahl; ++k) {
    auto id = std::int32_t(lo + std::int64_t((start + k) % anzahl));
    if (!belegt(id)) return id;
  }
  // Reached only when every id in lo..hi is taken.
  return std::nullopt;
}

template <class Liste>
std::optional<std::int32_t> FreieId(const Liste& liste, std::int32_t lo, std::int32_t hi) {
  return FreieZufallsId(lo, hi, [&](std::int32_t id) { return liste.IndexOf(id) >= 0; });
}

// These are floors, not ceilings. Example: an empty template collection gets 10001 from
// NeueNummer, and numbers may go past the next collection's floor.
std::int32_t Untergrenze(BuchungsSammlung welche) {
  switch (welche) {
    case BuchungsSammlung::Buchungen: return 0;
    case BuchungsSammlung::Vorlagen: return 10000;
    case BuchungsSammlung::RgmBuchungen: return 11000;
    case BuchungsSammlung::Filter: return 12000;
    case BuchungsSammlung::Terminbuchungen: return 13000;
  }
  return 0;
}

}  // namespace

Buchungen& SammlungVon(Buch& buch, BuchungsSammlung welche) {
  // Reuses the const overload's switch, so both overloads map each collection the same way.
  return const_cast<Buchungen&>(SammlungVon(std::as_const(buch), welche));
}

const Buchungen& SammlungVon(const Buch& buch, BuchungsSammlung welche) {
  switch (welche) {
    case BuchungsSammlung::Buchungen: return buch.buchungen;
    case BuchungsSammlung::Vorlagen: return buch.vorlagen;
    case BuchungsSammlung::Terminbuchungen: return buch.terminbuchungen;
    case BuchungsSammlung::RgmBuchungen: return buch.rgmBuchungen;
    case BuchungsSammlung::Filter: return buch.filter;
  }
  // Reached only for a value outside the enumerators.
  return buch.buchungen;
}

const char* SammlungsName(BuchungsSammlung welche) {
  switch (welche) {
    case BuchungsSammlung::Buchungen: return "Buchungen";
    case BuchungsSammlung::Vorlagen: return "Vorlagen";
    case BuchungsSammlung::Terminbuchungen: return "Terminbuchungen";
    case BuchungsSammlung::RgmBuchungen: return "RgmBuchungen";
    case BuchungsSammlung::Filter: return "Filter";
  }
  return "";
}

std::optional<std::int32_t> NeueKontoId(const Konten& konten) {
  return FreieId(konten, kKontoIdMin, kKontoIdMax);
}
std::optional<std::int32_t> NeueTextbausteinId(const Textbausteine& liste) {
  return FreieId(liste, kTextbausteinIdMin, kTextbausteinIdMax);
}
std::optional<std::int32_t> NeueKStelleId(const KStellen& liste) {
  return FreieId(liste, kKStelleIdMin, kKStelleIdMax);
}
std::optional<std::int32_t> NeueMwstId(const MwstSaetze& liste) {
  return FreieId(liste, kMwstIdMin, kMwstIdMax);
}

std::optional<std::int32_t> NeueNummer(const Buchungen& liste, BuchungsSammlung welche) {
  const std::int32_t groesste = std::max(Untergrenze(welche), liste.HoechsteNummer());
  // Adding 1 to the largest int32 would overflow, so no number is given then.
  if (groesste == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return groesste + 1;
}

std::optional<std::string> NeueRgmKennung(const Buch& buch) {
  constexpr std::int32_t kZeichen = 80, kZahlen = 900;  // codes 48..127, numbers 100..999
  auto kennung = [](std::int32_t i) {
    // Each key is four characters: one character with code 48 plus i/900, then a number from 100
    // to 999. Example: i = 905 gives '1' and 105, so "1105".
    return std::string(1, char(48 + i / kZahlen)) + std::to_string(100 + i % kZahlen);
  };
  // A key that begins an execution mark left by a deleted recurring booking would take that
  // booking's executed due dates for its own.
  std::unordered_set<std::string_view> vergeben;
  // The set holds views into the book's records, so it is only valid during this call.
  for (const BuchungSicht r : buch.rgmBuchungen) vergeben.insert(r.rgmKennung());
  for (const BuchungSicht b : buch.buchungen)
    if (const std::string_view marke = b.rgmKennung(); marke.size() >= 4) vergeben.insert(marke.substr(0, 4));
  // The range 0..71999 covers 80 × 900 keys.
  auto id = FreieZufallsId(0, kZeichen * kZahlen - 1,
                           [&](std::int32_t i) { return vergeben.count(kennung(i)) > 0; });
  if (!id) return std::nullopt;
  return kennung(*id);
}

std::unique_ptr<TKontoObject> NeuesKonto(const Konten& konten, std::int32_t art,
                                         const std::string& name, std::int32_t oberId, double heute) {
  auto id = NeueKontoId(konten);
  if (!id) return nullptr;
  auto o = std::make_unique<TKontoObject>();
  o->daten.id = *id;
  o->daten.art = art;
  o->daten.name = name;
  o->daten.oberId = oberId;
  // The reconciliation date starts the day before today.
  o->daten.abgleichDatum = heute - 1;
  return o;
}

buchungstyp BuchungsVorgaben(BuchungsSammlung welche, double heute) {
  buchungstyp b;
  b.datum = heute;
  b.brutto = "0";
  b.netto = "0";
  b.bisBetrag = "999999999,99";
  b.bruttoGenau = "0,00000";
  b.bruttoEingabe = true;
  b.unbegrenzt = true;
  // A filter's brutto is set to the negative of bisBetrag's value, and its rubrikenArt is set to
  // -1.
  if (welche == BuchungsSammlung::Filter) {
    b.brutto = "-999999999,99";
    b.rubrikenArt = -1;
  }
  return b;
}

std::unique_ptr<TBuchungObject> NeuerBuchungsDatensatz(const Buch& buch, BuchungsSammlung welche) {
  auto nummer = NeueNummer(SammlungVon(buch, welche), welche);
  if (!nummer) return nullptr;
  auto o = std::make_unique<TBuchungObject>();
  buchungstyp& b = o->daten;
  // The defaults replace the whole record, so the number and key must be set after this line.
  b = BuchungsVorgaben(welche, buch.uhr.Heute());
  b.nummer = *nummer;
  if (welche == BuchungsSammlung::RgmBuchungen) {
    auto kennung = NeueRgmKennung(buch);
    // When no key is free, the new record is dropped and nothing is returned.
    if (!kennung) return nullptr;
    b.rgmKennung = *kennung;
  }
  return o;
}

std::unique_ptr<TTBSObject> NeuerTextbaustein(const Textbausteine& liste, const std::string& text,
                                              const std::string& abk, bool systemEintrag) {
  auto id = NeueTextbausteinId(liste);
  if (!id) return nullptr;
  auto o = std::make_unique<TTBSObject>();
  o->daten.id = *id;
  o->daten.text = text;
  o->daten.abk = abk;
  o->daten.systemEintrag = systemEintrag;
  o->daten.aktiv = true;
  return o;
}

std::unique_ptr<TKStelleObject> NeueKStelle(const KStellen& liste, const std::string& name,
                                            const std::string& abk) {
  auto id = NeueKStelleId(liste);
  if (!id) return nullptr;
  auto o = std::make_unique<TKStelleObject>();
  o->daten.id = *id;
  o->daten.name = name;
  o->daten.abk = abk;
  o->daten.aktiv = true;
  return o;
}

std::unique_ptr<TMWSTObject> NeuerMwstSatz(const MwstSaetze& liste, const std::string& name,
                                           const std::string& satz) {
  auto id = NeueMwstId(liste);
  if (!id) return nullptr;
  auto o = std::make_unique<TMWSTObject>();
  o->daten.id = *id;
  o->daten.name = name;
  o->daten.satz = satz;
  o->daten.aktiv = true;
  return o;
}

std::unique_ptr<TDruckObject> NeueDruckEinstellung(int position) {
  auto o = std::make_unique<TDruckObject>();
  o->daten.berichtNr = position;
  return o;
}

druckereinstellungtyp& DruckEinstellungAn(Buch& buch, int position) {
  // Missing settings are appended with their position as berichtNr, so every index up to position
  // exists afterwards.
  while (buch.druckEinstellungen.Count() <= position)
    buch.druckEinstellungen.Append(NeueDruckEinstellung(buch.druckEinstellungen.Count()));
  return buch.druckEinstellungen[position].daten;
}

druckereinstellungtyp DruckEinstellungLesen(const Buch& buch, int position) {
  if (position >= 0 && position < buch.druckEinstellungen.Count()) return buch.druckEinstellungen[position].daten;
  // A position outside the collection gives a fresh default, and the book is not changed.
  return NeueDruckEinstellung(position)->daten;
}

std::unique_ptr<TNutzerObject> NeueNutzerEinstellung(int position) {
  auto o = std::make_unique<TNutzerObject>();
  o->daten.ansichtNr = position;
  if (position == 3) {  // due bookings: 15 days back and forward
    o->daten.modus = 15;
    o->daten.gruppierung = 15;
  }
  return o;
}

stammdatentyp StammdatenZuruecksetzen(bool mwstAktiv) {
  // Only mwstAktiv survives; every other field takes its default.
  stammdatentyp s;
  s.mwstAktiv = mwstAktiv;
  return s;
}

versionstyp KopfZuruecksetzen() { return versionstyp{}; }

abfragetyp NeueAbfrage() { return abfragetyp{}; }

}  // namespace tessavo
