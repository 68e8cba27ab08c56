/*
 * Turns each builder call into one appended record in a book collection and hands back a setter
 * object bound to that record in place. Records either get the id or running number the test
 * gives, with other fields as defaulted, or come from core's Neu... functions, which pick free
 * random ids and today's date. Ids given by a test take precedence over any tax category already
 * holding them. Date helpers and a ready-made small association book build on the same calls.
 */
#include "support/buchbauer.h"

#include <memory>
#include <stdexcept>

#include "core/bookings/faelligkeit.h"
#include "core/model/datum.h"
#include "core/model/neuesbuch.h"

namespace tessavo::test {
namespace {

// Core's Neu... functions give nothing when the id range is full; a test never fills one.
template <class Obj>
std::unique_ptr<Obj> Vorhanden(std::unique_ptr<Obj> o) {
  // Throwing makes the test fail at once instead of using a null record.
  if (!o) throw std::logic_error("test book: id range full");
  return o;
}

}  // namespace

double Tag(int tag, int monat, int jahr) {
  const auto d = DatumAusTMJ(tag, monat, jahr);
  // A day that does not exist, such as 30.2.2025, throws.
  if (!d) throw std::logic_error("test book: no such date");
  return *d;
}

KontoBau BuchBauer::Konto(std::int32_t id, std::int32_t art) {
  // A new book's tax categories draw random ids, which may be the id a test gives: that
  // category moves aside, so that no test depends on the draw.
  if (TKontoObject* alt = buch.konten.Find(id)) {
    const std::int32_t frei = *NeueKontoId(buch.konten);
    alt->daten.id = frei;
    // Both VAT category settings of the master data and every parent link follow the moved
    // category, so no reference still points to the id the test takes over.
    for (std::int32_t* bezug : {&buch.stammdaten.mwstRubrik, &buch.stammdaten.vorsteuerRubrik})
      if (*bezug == id) *bezug = frei;
    for (auto& k : buch.konten)
      if (k.daten.oberId == id) k.daten.oberId = frei;
  }
  auto o = std::make_unique<TKontoObject>();
  o->daten.id = id;
  o->daten.art = art;
  // The builder holds a reference to the appended record, so its setters edit the book itself.
  return KontoBau(buch.konten.Append(std::move(o)).daten);
}

KontoBau BuchBauer::NeuesKonto(std::int32_t art) {
  auto o = Vorhanden(tessavo::NeuesKonto(buch.konten, art, "", 0, buch.uhr.Heute()));
  return KontoBau(buch.konten.Append(std::move(o)).daten);
}

BuchungBau BuchungBau::Zyklus(std::int32_t x) {
  // The month flags derive from the booking's date and current months, so Datum must be set before
  // Zyklus.
  const buchungstyp b = Lesen();
  return Setze(&buchungstyp::zyklus, x).Monate(MonateAusZyklus(b.datum, x, b.monate));
}

BuchungBau BuchBauer::Buchung(BuchungsSammlung welche) {
  Buchungen& liste = SammlungVon(buch, welche);
  buchungstyp b;
  // For example, in a collection of 2 entries the new booking gets number 3 and index 2.
  b.nummer = liste.Count() + 1;
  liste.Append(b);
  return BuchungBau(liste, liste.Count() - 1);
}

BuchungBau BuchBauer::NeuerBuchungsDatensatz(BuchungsSammlung welche) {
  auto o = Vorhanden(tessavo::NeuerBuchungsDatensatz(buch, welche));
  Buchungen& liste = SammlungVon(buch, welche);
  liste.Append(o->daten);
  return BuchungBau(liste, liste.Count() - 1);
}

KStelleBau BuchBauer::KStelle(std::int32_t id) {
  auto o = std::make_unique<TKStelleObject>();
  o->daten.id = id;
  return KStelleBau(buch.kstellen.Append(std::move(o)).daten);
}

KStelleBau BuchBauer::NeueKStelle() {
  return KStelleBau(buch.kstellen.Append(Vorhanden(tessavo::NeueKStelle(buch.kstellen, "", ""))).daten);
}

MwstBau BuchBauer::MwstSatz(std::int32_t id) {
  auto o = std::make_unique<TMWSTObject>();
  o->daten.id = id;
  return MwstBau(buch.mwstSaetze.Append(std::move(o)).daten);
}

TextbausteinBau BuchBauer::Textbaustein(std::int32_t id) {
  auto o = std::make_unique<TTBSObject>();
  o->daten.id = id;
  return TextbausteinBau(buch.textbausteine.Append(std::move(o)).daten);
}

TextbausteinBau BuchBauer::NeuerTextbaustein() {
  auto o = Vorhanden(tessavo::NeuerTextbaustein(buch.textbausteine, "", "", false));
  return TextbausteinBau(buch.textbausteine.Append(std::move(o)).daten);
}

void VereinMitJederBuchungsart(Buch& buch, bool mwst) {
  NeuesBuch(buch, mwst);
  buch.stammdaten.bezeichnung = "Verein";
  BuchBauer bau(buch);
  const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").daten.id;
  // The fixed id 10 goes through Konto, which moves aside any tax category drawn with 10.
  bau.Konto(10, kArtEinnahme).Name("Beiträge");
  for (auto sammlung : {BuchungsSammlung::Buchungen, BuchungsSammlung::Terminbuchungen,
                        BuchungsSammlung::RgmBuchungen, BuchungsSammlung::Vorlagen})
    bau.Buchung(sammlung).Datum(Tag(1, 3, 2026)).Einnahme().Konto1(bank).Konto2(10).Betrag("50,00");
}

}  // namespace tessavo::test
