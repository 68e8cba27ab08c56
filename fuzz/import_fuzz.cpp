// libFuzzer target of the import reader: any bytes as the file, with the options taken from
// the first byte, into proposals and review rows. It must not crash or hang, and every
// proposal it lists must carry the key of a line.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/exchange/import.h"
#include "buecher.h"

using namespace tessavo;

namespace {

const Buch& Vorlage(bool mwst) {
  static const Buch ohne = fuzz::KleinesBuch(false), mit = fuzz::KleinesBuch(true);
  return mwst ? mit : ohne;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  const std::uint8_t wahl = daten[0];
  const std::string_view datei(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  const Buch& buch = Vorlage(wahl & 1);
  static const char kTrenner[] = {';', ',', '\t', '"'};
  ImportOptionen o;
  o.trenn = kTrenner[(wahl >> 1) & 3];
  o.negativAusgaben = wahl & 8;
  o.nullbuchung = wahl & 16;
  o.unklareIgnorieren = wahl & 32;
  for (const auto& k : buch.konten)
    if (k.daten.art == kArtGeldkonto) o.vorgabeKonto1 = (wahl & 64) ? k.daten.id : 0;
  // Every field takes a column of the first line, in turn.
  const std::vector<std::string> namen = ImportSpalten(datei, o.trenn);
  for (std::size_t i = 0; i < o.zuordnung.size() && !namen.empty(); ++i) o.zuordnung[i] = namen[i % namen.size()];

  const ImportErgebnis e = ImportVorschlaege(buch, datei, o, 45292.0);
  for (const Buchungen* liste : {&e.vorschlaege, &e.unklar})
    for (const BuchungSicht b : *liste) {
      if (b.nummer() <= 20000) std::abort();
      for (int s = 0; s < kImportSpalten; ++s) (void)ImportZellText(buch, b, s);
    }
  if (e.ursachen.size() != std::size_t(e.unklar.Count())) std::abort();
  (void)ImportReihenfolge(buch, e.vorschlaege, kIsBrutto, false);
  return 0;
}
