#include "ui/evaluations/balken.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLinearGradient>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace tessavo::ui {
namespace {

// A cylinder's shading across the bar: dark edges, a light band left of the middle.
QBrush Schattiert(const QColor& farbe) {
  QLinearGradient g(0, 0, 1, 0);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0, farbe.darker(160));
  g.setColorAt(0.35, farbe.lighter(150));
  g.setColorAt(1, farbe.darker(190));
  return QBrush(g);
}

double Groesste(const Balkendiagramm& d) {
  double groesste = 0;
  for (const Balkenreihe& r : d.reihen)
    for (double w : r.werte) groesste = std::max(groesste, std::abs(w));
  return groesste;
}

// From a thousand on, the bars and their marks are in whole currency units: cents would only
// crowd the marks. Below, the marks show the cents.
constexpr double kGanzAb = 1000;

// Significant digits for the value marks.
int Stellen(double groesste) {
  const int ganz = std::max(1, int(std::floor(std::log10(std::max(1.0, groesste)))) + 1);
  return groesste >= kGanzAb ? ganz : ganz + 2;
}

constexpr int kMarkenHoechstens = 40;
constexpr qsizetype kBeschriftungenHoechstens = 24;

}  // namespace

QChartView* BalkenAnsicht(QWidget* parent) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
  chart->setPlotAreaBackgroundBrush(QColor(0xE8, 0xE8, 0xE8));
  chart->setPlotAreaBackgroundVisible(true);
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* ansicht = new QChartView(chart, parent);
  ansicht->setRenderHint(QPainter::Antialiasing);
  return ansicht;
}

void BalkenZeigen(QChartView* ansicht, const Balkendiagramm& d) {
  QChart* chart = ansicht->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* a : chart->axes()) {
    chart->removeAxis(a);
    delete a;
  }
  auto* serie = new QBarSeries;
  const double groesste = Groesste(d);
  for (const Balkenreihe& r : d.reihen) {
    auto* set = new QBarSet(r.titel);
    for (double w : r.werte) *set << (groesste >= kGanzAb ? std::round(w) : w);
    set->setBrush(d.dreiD ? Schattiert(r.farbe) : QBrush(r.farbe));
    set->setBorderColor(r.farbe.darker(200));
    set->setSelectedColor(r.negativ);
    set->setLabelColor(Qt::black);
    for (std::size_t i = 0; i < r.markiert.size(); ++i)
      if (r.markiert[i]) set->setBarSelected(int(i), true);
    serie->append(set);
  }
  serie->setBarWidth(d.reihen.size() > 1 ? 0.8 : 0.6);
  // A value mark needs room: with many bars (years of months) they would only run into
  // each other, so they are left off.
  const int balken = int(d.labels.size() * qsizetype(d.reihen.size()));
  serie->setLabelsVisible(d.werteZeigen && balken <= kMarkenHoechstens);
  serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  serie->setLabelsPrecision(Stellen(groesste));
  serie->setLabelsAngle(balken > 12 ? -90 : 0);
  chart->addSeries(serie);

  if (d.labels.size() <= kBeschriftungenHoechstens) {
    auto* x = new QBarCategoryAxis;
    x->append(d.labels);
    if (d.labels.size() > 8) x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
  } else {
    // Every k-th period named, so that the names stay readable.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, double(d.labels.size()) - 0.5);
    const int k = int((d.labels.size() + kBeschriftungenHoechstens - 1) / kBeschriftungenHoechstens);
    for (int i = 0; i < int(d.labels.size()); i += k) x->append(d.labels[i], i);
    x->setGridLineVisible(false);
    x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
  }
  auto* y = new QValueAxis;
  y->setTitleText(d.achse);
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(y, Qt::AlignLeft);
  serie->attachAxis(y);
  y->applyNiceNumbers();
  // Room above the highest bar and below the lowest for their marks: one more tick.
  if (serie->isLabelsVisible() && y->tickCount() > 1) {
    double hoch = 0, tief = 0;
    for (const Balkenreihe& r : d.reihen)
      for (double w : r.werte) {
        hoch = std::max(hoch, w);
        tief = std::min(tief, w);
      }
    const double schritt = (y->max() - y->min()) / (y->tickCount() - 1);
    double bis = y->max(), von = y->min();
    int ticks = y->tickCount();
    if (hoch > 0 && bis - hoch < 0.1 * (bis - von)) bis += schritt, ++ticks;
    if (tief < 0 && tief - von < 0.1 * (bis - von)) von -= schritt, ++ticks;
    y->setRange(von, bis);
    y->setTickCount(ticks);
  }
}

}  // namespace tessavo::ui
