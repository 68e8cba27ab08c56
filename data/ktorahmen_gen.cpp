// Writes the sample charts of accounts from the readable table kontenrahmen.txt:
// ktorahmen.qls for books without VAT and ktorahmenm.qls for books with VAT, through the
// same code that saves a chart from the program. A VAT chart starts with the system
// categories every new VAT book has, so a book that takes the chart stays sound.
//
//   ktorahmen_gen TABLE OUTDIR
//
// A faulty table line stops the build with its line number.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/betrag.h"
#include "core/model/neuesbuch.h"
#include "core/model/text.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"

namespace {

using namespace tessavo;

struct Zeile {
  int nummer = 0;  // line in the table
  std::int32_t art = 0;
  bool unterrubrik = false;
  std::string abk, satz, buch, name;
  bool nichtGvr = false;
};

std::string Getrimmt(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

[[noreturn]] void Abbruch(const std::string& tabelle, int zeile, const std::string& text) {
  std::cerr << tabelle << ":" << zeile << ": " << text << "\n";
  std::exit(1);
}

std::vector<Zeile> Lesen(const std::string& tabelle) {
  std::string inhalt;
  if (DateiErgebnis e = DateiLesen(tabelle, inhalt); !e) Abbruch(tabelle, 0, e.meldung);
  std::vector<Zeile> zeilen;
  std::istringstream ein(inhalt);
  std::string text;
  for (int nr = 1; std::getline(ein, text); ++nr) {
    text = Getrimmt(text);
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> spalten;
    std::istringstream teile(text);
    for (std::string s; std::getline(teile, s, '|');) spalten.push_back(Getrimmt(s));
    if (spalten.size() < 5 || spalten.size() > 6) Abbruch(tabelle, nr, "fünf oder sechs Spalten erwartet");
    Zeile z;
    z.nummer = nr;
    const std::string& art = spalten[0];
    if (art == "Einnahme") z.art = kArtEinnahme;
    else if (art == "Ausgabe") z.art = kArtAusgabe;
    else if (art == "Geldkonto") z.art = kArtGeldkonto;
    else if (art == "Anlagekonto") z.art = kArtAnlagekonto;
    else if (art == "Unterrubrik") z.unterrubrik = true;
    else Abbruch(tabelle, nr, "unbekannte Art „" + art + "“");
    z.abk = spalten[1];
    z.satz = spalten[2];
    z.buch = spalten[3];
    z.name = spalten[4];
    if (spalten.size() == 6) {
      if (spalten[5] != "nicht-gvr") Abbruch(tabelle, nr, "unbekanntes Merkmal „" + spalten[5] + "“");
      z.nichtGvr = true;
    }
    if (z.buch != "beide" && z.buch != "mit" && z.buch != "ohne") Abbruch(tabelle, nr, "Buch: beide, mit oder ohne");
    if (z.name.empty() || ZeichenAnzahl(z.name) > 25) Abbruch(tabelle, nr, "Name leer oder länger als 25 Zeichen");
    if (z.abk.empty() || ZeichenAnzahl(z.abk) > 5) Abbruch(tabelle, nr, "Abkürzung leer oder länger als 5 Zeichen");
    for (const std::string* t : {&z.name, &z.abk})
      if (!IstCp1252Darstellbar(*t)) Abbruch(tabelle, nr, "„" + *t + "“ ist in Windows-1252 nicht darstellbar");
    if (z.satz != "-") {
      const auto satz = ZahlLesen(z.satz, Zahlform::Satz);
      if (!satz || *satz < 0 || *satz > 100) Abbruch(tabelle, nr, "USt: ein Satz von 0 bis 100 oder -");
      z.satz = SatzText(*satz);
    }
    zeilen.push_back(z);
  }
  return zeilen;
}

bool ImBuch(const Zeile& z, bool mwst) { return z.buch == "beide" || (z.buch == "mit") == mwst; }

// Ids in the range of new accounts (-1..-4999), the same on every build: 1777 and 4999 are
// coprime, so the first 4999 numbers are all different.
std::int32_t FesteId(int i) { return -(1 + (i * 1777 + 311) % 4999); }

Buch Kontenrahmen(const std::string& tabelle, const std::vector<Zeile>& zeilen, bool mwst) {
  Buch buch;
  NeuesBuch(buch, mwst);
  for (int i = 0; i < buch.konten.Count(); ++i) buch.konten[i].daten.id = FesteId(i);

  const kontotyp* rubrik = nullptr;  // the category the next sub-category belongs to
  bool rubrikImBuch = false;
  for (const Zeile& z : zeilen) {
    const bool drin = ImBuch(z, mwst);
    if (!z.unterrubrik) {
      rubrikImBuch = drin && (z.art == kArtEinnahme || z.art == kArtAusgabe);
      if (drin) rubrik = nullptr;
    } else if (drin && !rubrikImBuch) {
      Abbruch(tabelle, z.nummer, "Unterrubrik ohne Rubrik darüber");
    }
    if (!drin) continue;
    for (const auto& o : buch.konten)
      if (GleichOhneFall(o.daten.abk, z.abk)) Abbruch(tabelle, z.nummer, "Abkürzung „" + z.abk + "“ doppelt");

    auto o = std::make_unique<TKontoObject>();
    kontotyp& k = o->daten;
    k.id = FesteId(buch.konten.Count());
    k.art = z.unterrubrik ? rubrik->art : z.art;
    k.oberId = z.unterrubrik ? rubrik->id : 0;
    k.name = z.name;
    k.abk = z.abk;
    k.gvrInaktiv = z.nichtGvr;
    const bool istRubrik = k.art == kArtEinnahme || k.art == kArtAusgabe;
    if (mwst && istRubrik && z.satz != "-") k.mwstVorgabe = z.satz;
    o->analyse.id = k.id;
    const kontotyp& neu = buch.konten.Append(std::move(o)).daten;
    if (!z.unterrubrik && istRubrik) rubrik = &neu;
  }
  for (auto& o : buch.konten) o.daten.abgleichDatum = 0;  // set to yesterday when a book takes the chart
  return buch;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: ktorahmen_gen TABELLE ZIELVERZEICHNIS\n";
    return 2;
  }
  const std::string tabelle = argv[1];
  const std::filesystem::path ziel = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(ziel, ec);
  const std::vector<Zeile> zeilen = Lesen(tabelle);
  for (bool mwst : {false, true}) {
    Buch buch = Kontenrahmen(tabelle, zeilen, mwst);
    if (DateiErgebnis e = BeispielkontenrahmenSpeichern(buch, (ziel / BeispielkontenrahmenName(mwst)).string()); !e) {
      std::cerr << e.meldung << "\n";
      return 1;
    }
  }
  return 0;
}
