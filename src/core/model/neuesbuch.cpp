/*
 * Puts a book back to the state of a fresh file and derives the input-completion lists from its
 * bookings. NeuesBuch clears every collection and list, then refills print settings, the VAT
 * system categories and three rates when VAT is on, the date text blocks and the user settings.
 * Each new id or number comes from a helper that reads the collection as it stands, so every
 * record is appended before the next one is made. EingabelistenBereitstellen builds the completion
 * lists only while eingabelistenAusstehend is set, and building clears it.
 */
#include "core/model/neuesbuch.h"

#include <algorithm>
#include <string_view>

#include "core/model/neu.h"
#include "core/model/umgebung.h"

namespace tessavo {

namespace {
struct Steuerkonto {
  const char* name;
  std::int32_t art;
  const char* abk;
};
// The first of each kind is the VAT link of that kind.
constexpr Steuerkonto kSteuerkonten[] = {
    {"Mehrwertsteuer", kArtEinnahme, "MWSt"},
    {"USt. vom Finanzamt", kArtEinnahme, "UvFA"},
    {"Vorsteuer", kArtAusgabe, "Vorst"},
    {"USt. an Finanzamt", kArtAusgabe, "UaFA"},
};
}  // namespace

// Walks kSteuerkonten in order, keeps only kind `art`, and inserts at consecutive positions so the
// table's order survives. Account ids lie in -4999..-1, so 0 is never one and marks that no first
// id is taken yet. A null from NeuesKonto stops the walk and keeps the categories made so far.
std::int32_t MwstSystemRubrikenAnlegen(Buch& buch, std::int32_t art, int position) {
  std::int32_t erste = 0;
  for (const Steuerkonto& s : kSteuerkonten) {
    if (s.art != art) continue;
    auto o = NeuesKonto(buch.konten, s.art, s.name, 0, buch.uhr.Heute());
    if (!o) break;  // Konten is full
    o->daten.abk = s.abk;
    o->daten.systemKonto = true;
    const TKontoObject& k = buch.konten.Insert(position++, std::move(o));
    if (erste == 0) erste = k.daten.id;
  }
  return erste;
}

void NeuesBuch(Buch& buch, bool mwstAktiv) {
  buch.kopf = KopfZuruecksetzen();
  buch.stammdaten = StammdatenZuruecksetzen(mwstAktiv);
  buch.konten.Clear();
  buch.vorlagen.Clear();
  buch.filter.Clear();
  buch.textbausteine.Clear();
  buch.druckEinstellungen.Clear();
  buch.mwstSaetze.Clear();
  buch.buchungen.Clear();
  buch.terminbuchungen.Clear();
  buch.rgmBuchungen.Clear();
  buch.nutzerEinstellungen.Clear();
  buch.buchungstextListe.clear();
  buch.bemerkungListe.clear();
  buch.eingabelistenAusstehend = false;
  buch.kstellen.Clear();

  for (int i = 0; i < kEinstellungenNeu; ++i) buch.druckEinstellungen.Append(NeueDruckEinstellung(i));

  if (mwstAktiv) {
    buch.stammdaten.mwstRubrik = MwstSystemRubrikenAnlegen(buch, kArtEinnahme, 0);
    // Inserting at Count() puts the expense categories behind the income ones: after the first
    // call Konten holds 2 entries, so Vorsteuer lands at 2 and USt. an Finanzamt at 3.
    buch.stammdaten.vorsteuerRubrik = MwstSystemRubrikenAnlegen(buch, kArtAusgabe, buch.konten.Count());

    // Each rate is appended before the next is created, since NeuerMwstSatz picks its id from the
    // rates already in the list; the text blocks below depend on the same order.
    buch.mwstSaetze.Append(NeuerMwstSatz(buch.mwstSaetze, "Voller Steuersatz", "19,0"));
    buch.mwstSaetze.Append(NeuerMwstSatz(buch.mwstSaetze, "Ermäßigter Steuersatz", "7,0"));
    buch.mwstSaetze.Append(NeuerMwstSatz(buch.mwstSaetze, "Ohne", "0,0"));
  }

  static constexpr const char* kBausteine[][2] = {
      {"[aktuelles Datum]", "#D"},    {"[aktueller Monat]", "#M"}, {"[letzter Monat]", "#L"},
      {"[nächster Monat]", "#F"},     {"[aktuelles Quartal]", "#Q"}, {"[letztes Quartal]", "#U"},
      {"[aktuelles Jahr]", "#J"},
  };
  for (const auto& b : kBausteine)
    buch.textbausteine.Append(NeuerTextbaustein(buch.textbausteine, b[0], b[1], true));

  for (int i = 0; i < kEinstellungenNeu; ++i) buch.nutzerEinstellungen.Append(NeueNutzerEinstellung(i));
}

void EingabelistenAufbauen(Buch& buch) {
  // Equal texts share their number in the bookings' text table: each distinct one is taken
  // once, sorting after.
  const Buchungen& b = buch.buchungen;
  // Takes the accessor for one text id per booking. Id 0 means the booking has no such text and is
  // skipped. `gesehen` is indexed by text id, so it is sized to the text table and each id
  // contributes once.
  auto aufbauen = [&](std::vector<std::string>& liste, std::uint32_t (Buchungen::*id)(int) const) {
    std::vector<bool> gesehen(b.Texte().Anzahl());
    liste.clear();
    for (int i = 0; i < b.Count(); ++i) {
      const std::uint32_t t = (b.*id)(i);
      if (t == 0 || gesehen[t]) continue;
      gesehen[t] = true;
      liste.emplace_back(b.Texte()[t]);
    }
    std::sort(liste.begin(), liste.end());
    // Equal strings stored under distinct ids collapse here after sorting, leaving each text once
    // in alphabetical order.
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  };
  aufbauen(buch.buchungstextListe, &Buchungen::BuchungstextId);
  aufbauen(buch.bemerkungListe, &Buchungen::BemerkungId);
  buch.eingabelistenAusstehend = false;
}

void EingabelistenBereitstellen(Buch& buch) {
  if (buch.eingabelistenAusstehend) EingabelistenAufbauen(buch);
}

}  // namespace tessavo
