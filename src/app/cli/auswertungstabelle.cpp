/*
 * Renders an Auswertungstabelle in the three output forms the commands offer: JSON through
 * nlohmann's ordered_json, an aligned text table on stdout, or CSV rows through CsvZeile. A
 * missing amount becomes JSON null or an empty cell. A present amount is rounded to two places for
 * JSON, but text and CSV format it with the caller's decimal count. The three functions are
 * independent of each other and share only the Betrag helper.
 */
#include "app/cli/auswertungstabelle.h"

#include <algorithm>
#include <iostream>

#include "core/model/betrag.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// An empty string for a column without a value, so text and CSV keep the cell but leave it blank.
std::string Betrag(const std::optional<Float80>& wert, int dezimalen) {
  return wert ? BetragAnzeige(*wert, dezimalen) : std::string();
}

}  // namespace

nlohmann::ordered_json TabelleJson(const Auswertungstabelle& t) {
  nlohmann::ordered_json zeilen = nlohmann::ordered_json::array();
  for (const AuswertungsZeile& z : t.zeilen) {
    nlohmann::ordered_json werte = nlohmann::ordered_json::array();
    for (const auto& w : z.werte) werte.push_back(w ? nlohmann::ordered_json(ZweiStellen(*w)) : nullptr);
    zeilen.push_back({{"art", z.art},
                      {"id", z.id ? nlohmann::ordered_json(*z.id) : nullptr},
                      {"label", z.label},
                      {"werte", werte}});
  }
  return {{"titel", t.titel}, {"zeitraum", t.zeitraum}, {"spalten", t.spalten}, {"zeilen", zeilen}};
}

void TabelleText(const Auswertungstabelle& t, int dezimalen) {
  // The label column is at least 8 wide and grows to the longest label as ZeichenAnzahl counts it;
  // the +2 below is the gap before the first amount.
  std::size_t breite = 8;
  for (const AuswertungsZeile& z : t.zeilen) breite = std::max(breite, ZeichenAnzahl(z.label));
  std::cout << t.titel << " - " << t.zeitraum << "\n";
  // An empty cell of the label width keeps each caption above its amounts.
  std::cout << Spalte("", breite + 2);
  for (const std::string& s : t.spalten) std::cout << Rechts(s);
  std::cout << "\n";
  for (const AuswertungsZeile& z : t.zeilen) {
    std::cout << Spalte(z.label, breite + 2);
    for (const auto& w : z.werte) std::cout << Rechts(Betrag(w, dezimalen));
    std::cout << "\n";
  }
}

void TabelleCsv(const Auswertungstabelle& t, int dezimalen) {
  std::vector<std::string> kopf{t.titel};
  kopf.insert(kopf.end(), t.spalten.begin(), t.spalten.end());
  CsvZeile(kopf);
  for (const AuswertungsZeile& z : t.zeilen) {
    std::vector<std::string> felder{z.label};
    for (const auto& w : z.werte) felder.push_back(Betrag(w, dezimalen));
    CsvZeile(felder);
  }
}

}  // namespace tessavo::cli
