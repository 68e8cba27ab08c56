#pragma once
// A bar chart drawn into the page with the page printer's own operations: from the current line
// across the printable width down to the bottom of the body, a value axis with its scale, the
// bars of one or more series side by side per period, the period labels below.

#include <string>
#include <vector>

#include "printing/mypageprnt.h"

namespace tessavo::druck {

struct BalkenReihe {
  std::string titel;                // shown in the legend when there are several series
  std::vector<double> werte;        // one per period
  std::vector<Farbe> farben;        // fill, one per period
  std::vector<std::string> marken;  // value marks over the bars; empty: none
  bool umrandet = false;            // a dark outline (a white bar stays visible on paper)
};

struct Balkendiagramm {
  std::vector<std::string> labels;  // one per period
  std::vector<BalkenReihe> reihen;
  std::string achsenTitel;  // over the value axis
  int dezimalstellen = 2;   // of the scale's texts, when its step needs them
};

// Where things went, in MeasureUnit from the body's left edge and the top of the line the chart
// began on: for tests and for callers that place something beside it.
struct DiagrammFlaeche {
  double links = 0, oben = 0, rechts = 0, unten = 0;  // the plot area
  double null = 0;                                     // y of the value 0
  double skalaVon = 0, skalaBis = 0;                   // values at `unten` and `oben`
};

// Draws the chart in `schrift` (texts) and `linie` (axes, outlines). Nothing when the document
// is a text file or the chart has no period.
DiagrammFlaeche BalkendiagrammZeichnen(TmyPagePrinter& drucker, const Balkendiagramm& diagramm, const Schrift& schrift,
                                       Farbe linie);

}  // namespace tessavo::druck
