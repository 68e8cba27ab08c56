#pragma once
// Small books made through the core's own functions (by the tests' book builder): the seed
// corpus is written from them, and the load target is one of them so that a failed load has
// something to leave alone.

#include <string>

#include "core/model/buch.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "support/buchbauer.h"

namespace tessavo::fuzz {

// Seeds and fuzz runs see the same day, so the books they make are the same every time.
inline Uhr Neujahr2024() { return Uhr::Fest(45292.0); }

// Texts with umlauts, "ß", "€" and one of more than 255 characters, so both string tags
// and the Windows-1252 conversion are in every seed.
inline Buch KleinesBuch(bool mwstAktiv) {
  const std::string lang =
      "Langer Text über Größe und Maß: " + std::string(120, 'x') + " € ä ö ü Ä Ö Ü ß " + std::string(120, 'y');
  Buch b;
  b.uhr = Neujahr2024();
  NeuesBuch(b, mwstAktiv);
  b.stammdaten.bezeichnung = "Müller & Söhne GbR";
  b.stammdaten.abk = "MüSö";
  b.stammdaten.kopfText1 = lang;
  b.stammdaten.waehrung = "€";

  test::BuchBauer bau(b);
  const std::int32_t bank = bau.NeuesKonto(kArtGeldkonto)
                                .Name("Girokonto Sparkasse")
                                .Abk("Giro")
                                .Blz("12345678")
                                .KontoNr("0815-4711")
                                .Institut("Städtische Sparkasse")
                                .Inhaber("Jürgen Weiß")
                                .Anfangsstand(1234.5)
                                .AbgleichDatum(45000)
                                .daten.id;
  const std::int32_t miete = bau.NeuesKonto(kArtAusgabe).Name("Miete & Nebenkosten").Abk("Miete").daten.id;
  bau.NeuesKonto(kArtAusgabe).Name("Strom").OberId(miete);
  const std::int32_t honorar = bau.NeuesKonto(kArtEinnahme).Name("Honorare").daten.id;
  bau.NeuesKonto(kArtAnlagekonto).Name("Büroausstattung");

  bau.NeueKStelle().Name("Projekt Äpfel").Abk("PÄ");
  bau.NeuerTextbaustein().Text("Überweisung € " + lang).Abk("ÜW");

  for (int i = 0; i < 3; ++i) {
    const bool einnahme = i == 2;
    bau.NeuerBuchungsDatensatz()
        .Datum(45000 + 31 * i)
        .Buchungsart(einnahme ? kEinnahme : kAusgabe)
        .Konto1(bank)
        .Konto2(einnahme ? honorar : miete)
        .Betrag(einnahme ? "2.380,00" : "-850,00")
        .MwstSatz(einnahme ? 19 : 0)
        .Buchungstext("Miete März – Büro")
        .Bemerkung(i == 1 ? lang : "ä")
        .Belegnummer("ER-" + std::to_string(17 + i))
        .Storniert(i == 1);
  }
  bau.NeuerBuchungsDatensatz(BuchungsSammlung::Vorlagen).Name("Monatsmiete").Konto1(bank).Konto2(miete).Brutto("-850,00");
  bau.NeuerBuchungsDatensatz(BuchungsSammlung::Terminbuchungen).Datum(45100).Buchungstext("Versicherung fällig");
  bau.NeuerBuchungsDatensatz(BuchungsSammlung::RgmBuchungen).Datum(45000);
  b.rgmBuchungen.Aendern(b.rgmBuchungen.Count() - 1, [](buchungstyp& rgm) {
    rgm.endeDatum = 46000;
    rgm.zyklus = 1;
    rgm.monate.fill(true);
    rgm.reserveText2 = "01.02.2023";
  });
  bau.NeuerBuchungsDatensatz(BuchungsSammlung::Filter).Name("Nur Giro, Miete");
  b.filter.Aendern(b.filter.Count() - 1, [&](buchungstyp& f) {
    f.kontenListe = {std::to_string(bank), std::to_string(miete), "Kasse ü"};
  });
  return b;
}

}  // namespace tessavo::fuzz
