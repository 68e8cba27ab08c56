/*
 * Builds the books for tests: a full one whose every field the Fueller visitor sets, and the bytes
 * of an empty one with chosen header values. One Fueller serves every record, so its counter runs
 * on across them, neighbouring fields get different values, and a round trip that swaps two fields
 * fails.
 */
#include "support/testbuch.h"

#include "core/model/neuesbuch.h"
#include "core/model/text.h"
#include "core/persistence/datmodul.h"

namespace tessavo::test {

std::string Fueller::ZeichenKuerzenTest(const std::string& s, std::size_t n) {
  // Copies ZeichenKuerzen's result into a std::string that the header's KurzText can keep.
  return std::string(ZeichenKuerzen(s, n));
}

Buch VollesBuch() {
  Buch b;
  b.uhr = Uhr::Fest(45292.0);  // the same book on every run
  // NeuesBuch supplies the print and user settings that the loops below fill again.
  NeuesBuch(b, true);
  Fueller f;
  FelderKopf(f, b.kopf);
  // The version and tag are reset after FelderKopf has filled them with edge values; they match
  // LeeresBuchBytes' defaults.
  b.kopf.versionsNr = 511;
  b.kopf.kennung = "QLX V 1.8";
  FelderStammdaten(f, b.stammdaten);

  for (int i = 0; i < 5; ++i) {
    auto k = std::make_unique<TKontoObject>();
    FelderKonto(f, *k);
    b.konten.Append(std::move(k));
    auto s = std::make_unique<TKStelleObject>();
    FelderKStelle(f, *s);
    b.kstellen.Append(std::move(s));
    auto m = std::make_unique<TMWSTObject>();
    FelderMwst(f, *m);
    b.mwstSaetze.Append(std::move(m));
    auto t = std::make_unique<TTBSObject>();
    FelderTextbaustein(f, *t);
    b.textbausteine.Append(std::move(t));
  }
  for (auto& d : b.druckEinstellungen) FelderDruck(f, d);
  for (auto& n : b.nutzerEinstellungen) FelderNutzer(f, n);
  // One more setting of each kind, made with 25 and left at its defaults, beside the filled ones.
  b.druckEinstellungen.Append(NeueDruckEinstellung(25));
  b.nutzerEinstellungen.Append(NeueNutzerEinstellung(25));

  // Each booking collection gets 7 records, each filled through a TBuchungObject of which only the
  // daten part is appended.
  for (auto* liste : {&b.buchungen, &b.vorlagen, &b.terminbuchungen, &b.rgmBuchungen, &b.filter}) {
    for (int i = 0; i < 7; ++i) {
      TBuchungObject o;
      FelderBuchung(f, o);
      liste->Append(o.daten);
    }
  }
  return b;
}

std::string LeeresBuchBytes(std::int32_t versionsNr, const std::string& kennung) {
  Buch b;
  b.kopf.versionsNr = versionsNr;
  b.kopf.kennung = kennung;
  std::string bytes;
  (void)BuchZuBytes(b, bytes);  // an empty book has no text that could fail
  return bytes;
}

}  // namespace tessavo::test
