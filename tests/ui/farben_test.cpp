// Placeholder texts are readable: in the palettes the program shows, a field's placeholder
// keeps a contrast of at least 4.5:1 to the field's background (WCAG 2, computed here).

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui/shell/farben.h"
#include "ui/shell/mainform.h"

using namespace tessavo::ui;

namespace {

double Leuchtdichte(const QColor& c) {
  auto k = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * k(c.redF()) + 0.7152 * k(c.greenF()) + 0.0722 * k(c.blueF());
}

double Wcag(const QColor& a, const QColor& b) {
  const double x = Leuchtdichte(a) + 0.05, y = Leuchtdichte(b) + 0.05;
  return std::max(x, y) / std::min(x, y);
}

// A half-transparent text colour as the field shows it over its background.
QColor Gezeigt(const QColor& vorne, const QColor& grund) {
  const double a = vorne.alphaF();
  return QColor::fromRgbF(vorne.redF() * a + grund.redF() * (1 - a), vorne.greenF() * a + grund.greenF() * (1 - a),
                          vorne.blueF() * a + grund.blueF() * (1 - a));
}

// The least contrast of a placeholder to its field in the active and the inactive group.
double PlatzhalterKontrast(const QPalette& p) {
  double kleinster = 21;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    const QColor grund = p.color(g, QPalette::Base);
    kleinster = std::min(kleinster, Wcag(Gezeigt(p.color(g, QPalette::PlaceholderText), grund), grund));
  }
  return kleinster;
}

QPalette Dunkel() {
  QPalette p(QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
  return p;
}

}  // namespace

class FarbenTest : public QObject {
  Q_OBJECT

 private slots:
  void contrastFollowsWcag() {
    QCOMPARE(std::round(Wcag(Qt::black, Qt::white) * 100) / 100, 21.0);
    QCOMPARE(std::round(Kontrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100) / 100, 4.54);
  }

  // The palettes a field can stand in: the style's light one and a dark one of the desktop.
  void placeholderReadsInEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("light") << fusion->standardPalette();
    QTest::newRow("dark") << Dunkel();
  }
  void placeholderReadsInEveryPalette() {
    QFETCH(QPalette, palette);
    const QPalette p = ProgrammPalette(palette);
    QVERIFY2(PlatzhalterKontrast(p) >= 4.5, qPrintable(QString::number(PlatzhalterKontrast(p))));
    // Still a hint, not the text colour itself.
    QVERIFY(p.color(QPalette::Active, QPalette::PlaceholderText) != p.color(QPalette::Active, QPalette::Text));
  }

  // The program sets its palette up at start-up: a field of any window reads well then.
  void fieldsOfTheProgramShowReadablePlaceholders() {
    QTemporaryDir ordner;
    TFormMain form(ordner.filePath(QStringLiteral("tessavo.ini")).toStdString());
    QLineEdit feld;
    feld.setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    QVERIFY2(PlatzhalterKontrast(feld.palette()) >= 4.5, qPrintable(QString::number(PlatzhalterKontrast(feld.palette()))));
  }
};

QTEST_MAIN(FarbenTest)
#include "farben_test.moc"
