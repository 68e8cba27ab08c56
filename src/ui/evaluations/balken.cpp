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

// Significant digits for a bar's value mark: whole currency units of the largest bar.
int Stellen(const Balkendiagramm& d) {
  double groesste = 0;
  for (const Balkenreihe& r : d.reihen)
    for (double w : r.werte) groesste = std::max(groesste, std::abs(w));
  return std::max(1, int(std::floor(std::log10(std::max(1.0, groesste)))) + 1);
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
  for (const Balkenreihe& r : d.reihen) {
    auto* set = new QBarSet(r.titel);
    for (double w : r.werte) *set << w;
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
  serie->setLabelsPrecision(Stellen(d));
  serie->setLabelsAngle(balken > 12 ? -90 : 0);
  chart->addSeries(serie);

  if (d.labels.size() <= kBeschriftungenHoechstens) {
    auto* x = new QBarCategoryAxis;
    x->append(d.labels);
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
}

}  // namespace tessavo::ui
