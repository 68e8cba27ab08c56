#include "core/model/neuesbuch.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/model/neu.h"
#include "core/model/umgebung.h"

namespace tessavo {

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
    struct Steuerkonto {
      const char* name;
      std::int32_t art;
      const char* abk;
    };
    static constexpr Steuerkonto kSteuerkonten[] = {
        {"Mehrwertsteuer", kArtEinnahme, "MWSt"},
        {"USt. vom Finanzamt", kArtEinnahme, "UvFA"},
        {"Vorsteuer", kArtAusgabe, "Vorst"},
        {"USt. an Finanzamt", kArtAusgabe, "UaFA"},
    };
    for (const auto& s : kSteuerkonten) {
      auto& k = buch.konten.Append(NeuesKonto(buch.konten, s.art, s.name, 0, buch.uhr.Heute()));
      k.daten.abk = s.abk;
      k.daten.systemKonto = true;
    }
    buch.stammdaten.mwstRubrik = buch.konten[0].daten.id;
    buch.stammdaten.vorsteuerRubrik = buch.konten[2].daten.id;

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
  // Duplicates first, sorting after: a book has far fewer distinct texts than bookings.
  auto aufbauen = [&](std::vector<std::string>& liste, std::string buchungstyp::*feld) {
    std::unordered_set<std::string_view> verschieden;
    verschieden.reserve(std::size_t(buch.buchungen.Count()) / 4);
    for (const auto& b : buch.buchungen)
      if (!(b.daten.*feld).empty()) verschieden.insert(b.daten.*feld);
    liste.assign(verschieden.begin(), verschieden.end());
    std::sort(liste.begin(), liste.end());
  };
  aufbauen(buch.buchungstextListe, &buchungstyp::buchungstext);
  aufbauen(buch.bemerkungListe, &buchungstyp::bemerkung);
  buch.eingabelistenAusstehend = false;
}

void EingabelistenBereitstellen(Buch& buch) {
  if (buch.eingabelistenAusstehend) EingabelistenAufbauen(buch);
}

}  // namespace tessavo
