#pragma once
// An evaluation's table as the commands print it: a title, a period text, the value columns'
// captions and rows of a kind, an id, a label and one amount (or nothing) per column; as
// text, CSV or JSON ({"titel", "zeitraum", "spalten", "zeilen"}).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/gemeinsam.h"
#include "core/model/float80.h"

namespace tessavo::cli {

struct AuswertungsZeile {
  std::string art;                    // "konto", "gesamt", ...
  std::optional<std::int32_t> id;     // null in JSON when absent
  std::string label;
  std::vector<std::optional<Float80>> werte;
};

struct Auswertungstabelle {
  std::string titel;
  std::string zeitraum;
  std::vector<std::string> spalten;
  std::vector<AuswertungsZeile> zeilen;
};

nlohmann::ordered_json TabelleJson(const Auswertungstabelle& t);
// Text: the title and period, then the label column and right-aligned amounts. CSV: a header
// row (the title, then the captions) and one row per table row.
void TabelleText(const Auswertungstabelle& t, int dezimalen);
void TabelleCsv(const Auswertungstabelle& t, int dezimalen);

}  // namespace tessavo::cli
