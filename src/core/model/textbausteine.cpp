/*
 * Expands text module keys inside a text and builds the display list of modules. Anwenden walks
 * the modules in list order and replaces the first occurrence of each key, so text inserted by one
 * module can be matched by a later one. Built-in modules replace their date codes through
 * CodesErsetzen. The others insert their text, which is expanded recursively first when it holds a
 * "#". The stack inArbeit holds the modules being expanded, so a module is kept out of its own
 * expansion.
 */
#include "core/model/textbausteine.h"

#include <algorithm>

#include "core/model/betrag.h"
#include "core/model/datum.h"

namespace tessavo {
namespace {

void ErstesErsetzen(std::string& text, std::string_view was, std::string_view durch) {
  // An empty key would match at position 0.
  if (was.empty()) return;
  if (auto pos = text.find(was); pos != std::string::npos) text.replace(pos, was.size(), durch);
}

const char* QuartalsName(int quartal) {
  static constexpr const char* kNamen[] = {"I. Quartal", "II. Quartal", "III. Quartal", "IV. Quartal"};
  return kNamen[quartal];
}

// A date outside the years 1..9999 has no texts; the codes then stay.
std::string CodesErsetzen(std::string text, double datum) {
  auto tmj = TMJAusDatum(datum);
  auto datumText = DatumText(datum);
  if (!tmj || !datumText) return text;
  const int m = tmj->monat;
  // The quarter index runs 0..3: November gives (11-1)/3 = 3, "IV. Quartal". #U wraps around, so
  // quarter 0 gives 3.
  const int quartal = (m - 1) / 3;
  ErstesErsetzen(text, "#D", *datumText);
  ErstesErsetzen(text, "#M", MonatsName(m));
  ErstesErsetzen(text, "#L", MonatsName(m == 1 ? 12 : m - 1));
  ErstesErsetzen(text, "#F", MonatsName(m == 12 ? 1 : m + 1));
  ErstesErsetzen(text, "#Q", QuartalsName(quartal));
  ErstesErsetzen(text, "#U", QuartalsName((quartal + 3) % 4));
  ErstesErsetzen(text, "#J", ZahlText(tmj->jahr, 4));
  return text;
}

// `inArbeit` holds the modules whose texts are being expanded around this call.
std::string Anwenden(const Buch& buch, std::string text, double datum, std::vector<int>& inArbeit) {
  for (int i = 0; i < buch.textbausteine.Count(); ++i) {
    const tbstyp& tb = buch.textbausteine[i].daten;
    if (!tb.aktiv || tb.abk.empty()) continue;
    if (std::find(inArbeit.begin(), inArbeit.end(), i) != inArbeit.end()) continue;
    const auto pos = text.find(tb.abk);
    if (pos == std::string::npos) continue;
    std::string ersatz;
    if (tb.systemEintrag) {
      // The key itself carries the codes, so a built-in module keyed "#M" turns into the month
      // name.
      ersatz = CodesErsetzen(tb.abk, datum);
    } else if (tb.text.find('#') != std::string::npos && int(inArbeit.size()) < kTextbausteinTiefe) {
      inArbeit.push_back(i);
      ersatz = Anwenden(buch, tb.text, datum, inArbeit);
      inArbeit.pop_back();
    } else {
      ersatz = tb.text;
    }
    text.replace(pos, tb.abk.size(), ersatz);
  }
  return text;
}

}  // namespace

std::string TextbausteineAnwenden(const Buch& buch, std::string_view text, double datum) {
  std::vector<int> inArbeit;
  return Anwenden(buch, std::string(text), datum, inArbeit);
}

std::vector<TextbausteinEintrag> TextbausteinListe(const Buch& buch, bool nurAktive, bool nurSystem,
                                                   double heute) {
  std::vector<TextbausteinEintrag> liste;
  for (int i = 0; i < buch.textbausteine.Count(); ++i) {
    const tbstyp& tb = buch.textbausteine[i].daten;
    if ((nurAktive && !tb.aktiv) || (nurSystem && !tb.systemEintrag)) continue;
    std::string anzeige = tb.abk;
    if (!tb.systemEintrag)
      for (const auto& andere : buch.textbausteine) ErstesErsetzen(anzeige, andere.daten.abk, andere.daten.text);
    liste.push_back({CodesErsetzen(std::move(anzeige), heute), i});
  }
  return liste;
}

}  // namespace tessavo
