#pragma once
// Small books made through the core's own functions: the seed corpus is written from them,
// and the load target is one of them so that a failed load has something to leave alone.

#include <string>

#include "core/model/buch.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"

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

  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Girokonto Sparkasse", 0, b.uhr.Heute())).daten;
  bank.abk = "Giro";
  bank.blz = "12345678";
  bank.kontoNr = "0815-4711";
  bank.institut = "Städtische Sparkasse";
  bank.inhaber = "Jürgen Weiß";
  bank.anfangsstand = 1234.5;
  bank.abgleichDatum = 45000;
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete & Nebenkosten", 0, b.uhr.Heute())).daten;
  miete.abk = "Miete";
  b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Strom", miete.id, b.uhr.Heute()));
  auto& honorar = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Honorare", 0, b.uhr.Heute())).daten;
  b.konten.Append(NeuesKonto(b.konten, kArtAnlagekonto, "Büroausstattung", 0, b.uhr.Heute()));

  b.kstellen.Append(NeueKStelle(b.kstellen, "Projekt Äpfel", "PÄ"));
  b.textbausteine.Append(NeuerTextbaustein(b.textbausteine, "Überweisung € " + lang, "ÜW", false));

  auto buchung = [&](BuchungsSammlung welche) -> buchungstyp& {
    return SammlungVon(b, welche).Append(NeuerBuchungsDatensatz(b, welche)).daten;
  };
  for (int i = 0; i < 3; ++i) {
    auto& x = buchung(BuchungsSammlung::Buchungen);
    x.datum = 45000 + 31 * i;
    x.buchungsart = i == 2 ? kEinnahme : kAusgabe;
    x.konto1 = bank.id;
    x.konto2 = i == 2 ? honorar.id : miete.id;
    x.brutto = i == 2 ? "2.380,00" : "-850,00";
    x.netto = x.brutto;
    x.mwstSatz = i == 2 ? 19 : 0;
    x.buchungstext = "Miete März – Büro";
    x.bemerkung = i == 1 ? lang : "ä";
    x.belegnummer = "ER-" + std::to_string(17 + i);
    x.storniert = i == 1;
  }
  auto& vorlage = buchung(BuchungsSammlung::Vorlagen);
  vorlage.name = "Monatsmiete";
  vorlage.konto1 = bank.id;
  vorlage.konto2 = miete.id;
  vorlage.brutto = "-850,00";
  auto& termin = buchung(BuchungsSammlung::Terminbuchungen);
  termin.datum = 45100;
  termin.buchungstext = "Versicherung fällig";
  auto& rgm = buchung(BuchungsSammlung::RgmBuchungen);
  rgm.datum = 45000;
  rgm.endeDatum = 46000;
  rgm.zyklus = 1;
  rgm.monate.fill(true);
  rgm.reserveText2 = "01.02.2023";
  auto& filter = buchung(BuchungsSammlung::Filter);
  filter.name = "Nur Giro, Miete";
  filter.kontenListe = {std::to_string(bank.id), std::to_string(miete.id), "Kasse ü"};
  return b;
}

}  // namespace tessavo::fuzz
