#pragma once
// The bar charts of the balance development and the forecast: one or more bar series over
// period labels, each bar in its series' colour or, when marked, in the negative colour.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QChart;
class QChartView;
class QWidget;

namespace tessavo::ui {

struct Balkenreihe {
  QString titel;
  QColor farbe;
  QColor negativ;                // the colour of the marked bars
  std::vector<double> werte;     // one per label
  std::vector<bool> markiert;    // one per label (may be empty)
};

struct Balkendiagramm {
  QStringList labels;
  std::vector<Balkenreihe> reihen;
  bool werteZeigen = false;  // each bar carries its value
  bool dreiD = false;        // shaded bars with a drawn depth
  QString achse;             // title of the value axis
};

// A chart view without legend and title, on a light grey plot area.
QChartView* BalkenAnsicht(QWidget* parent);
// Replaces the chart's series and axes.
void BalkenZeigen(QChartView* ansicht, const Balkendiagramm& d);

}  // namespace tessavo::ui
