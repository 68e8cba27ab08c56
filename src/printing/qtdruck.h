#pragma once
// The Qt half of the page printer: measures text with real fonts at the printer's resolution
// and replays recorded pages onto any QPainter (PDF file, printer, preview).

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/persistence/ergebnis.h"
#include "printing/mypageprnt.h"
#include "printing/seite.h"

class QPrinter;

namespace tessavo::druck {

// Colours of the book and the settings file are Windows values 0x00BBGGRR.
inline QColor QtFarbe(Farbe wert) { return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF); }

// The installed family that stands in for a Windows font name of the book ("Arial" ->
// Liberation Sans, "Courier New" -> Liberation Mono, ...). Unknown names pass through.
QString SchriftFamilie(const std::string& windowsName);

// The Qt font for a page printer font at `dpiY` printer pixels per inch, 1 to kGroesstePixel
// pixels high. Unhinted, so that measuring and drawing agree on every device.
inline constexpr int kGroesstePixel = 6000;  // a 1440 pt font at 300 dpi
QFont QtSchrift(const Schrift& schrift, int dpiY);

// Measures with the fonts QtSchrift gives.
class QtTextMesser : public TextMesser {
 public:
  explicit QtTextMesser(int dpiY) : dpiY_(dpiY) {}
  int Breite(const Schrift& schrift, const std::string& text) override;
  SchriftMetrik Metrik(const Schrift& schrift) override;
  void SetzeDpi(int dpiY) {
    dpiY_ = dpiY;
    cache_.clear();
  }

 private:
  // Building font metrics costs far more than measuring, and shaping a text more than looking
  // it up: a document uses a handful of fonts, and every cell is measured at least twice
  // (fitting, then placing), many texts (accounts, dates, captions) again on other rows.
  struct Eintrag {
    Schrift schrift;
    QFontMetricsF metriken;
    std::unordered_map<std::string, int> breiten;
  };
  Eintrag& Metriken(const Schrift& schrift);

  int dpiY_;
  std::vector<Eintrag> cache_;
};

// Draws one recorded page. The painter's coordinates are printer pixels with the origin at
// the printable origin (the caller translates by the unprintable offsets and scales).
void SeiteZeichnen(QPainter& maler, const Seite& seite, int dpiY);

// The printer's geometry as the page printer needs it: portrait (the printer is set to
// portrait; a landscape document is turned by the page printer and the print job).
Druckerdaten DruckerdatenVon(QPrinter& drucker);

// A print run onto a QPrinter: pages turned as laid out, scaled to the device's resolution,
// drawn from the printable origin (fullPage off).
class QtDruckerZiel : public DruckZiel {
 public:
  explicit QtDruckerZiel(QPrinter& drucker) : drucker_(drucker) {}
  void Beginne(const std::string& titel, const Druckerdaten& geometrie) override;
  void ZeichneSeite(const Seite& seite) override;
  void Seitenumbruch() override;
  void Beende() override;
  void Abbrechen() override;

 private:
  QPrinter& drucker_;
  QPainter maler_;
  int dpiY_ = 300;
  double skalaX_ = 1, skalaY_ = 1;
};

// Writes pages as a PDF file (A4 or the size of `drucker`, at its resolution). The file is
// written beside the target and renamed over it, so a failure leaves an old file as it was.
DateiErgebnis PdfSchreiben(const std::vector<Seite>& seiten, const Druckerdaten& drucker, const std::string& titel,
                           const std::string& pfad);

}  // namespace tessavo::druck
