/*
 * Renders laid-out pages through Qt, either to a printer or into a PDF file. Book fonts become
 * pixel-sized QFonts, with common Windows font names mapped to metric-compatible substitutes.
 * QtTextMesser caches font metrics and text widths per font. SeiteZeichnen replays a page's text,
 * line and dotted-rectangle commands. QtDruckerZiel expects Beginne, then ZeichneSeite and
 * Seitenumbruch, then Beende or Abbrechen. PdfSchreiben renders every page into memory before
 * writing the file. Both paths scale from the layout's dpi to the device's.
 */
#include "printing/qtdruck.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/persistence/atomar.h"
#include "core/model/text.h"

namespace tessavo::druck {

QString SchriftFamilie(const std::string& windowsName) {
  // Liberation fonts have the metrics of the Windows core fonts; DejaVu covers the rest.
  static const std::pair<const char*, const char*> kErsatz[] = {
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"tahoma", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"arial narrow", "Liberation Sans Narrow"},
  };
  // The match is case-insensitive and whole-name, so "Arial Narrow" finds its own entry rather
  // than Arial's; unknown names pass through unchanged.
  const std::string klein = Kleinschreibung(windowsName);
  for (const auto& [name, ersatz] : kErsatz)
    if (klein == name) return QString::fromLatin1(ersatz);
  return QString::fromStdString(windowsName);
}

QFont QtSchrift(const Schrift& schrift, int dpiY) {
  QFont f(SchriftFamilie(schrift.name));
  // A damaged book may hold any size: glyphs of millions of pixels would exhaust memory.
  const double pixel = std::clamp(std::round(schrift.groesse * double(dpiY) / 72.0), 1.0, double(kGroesstePixel));
  f.setPixelSize(static_cast<int>(pixel));
  f.setBold(schrift.fett);
  f.setItalic(schrift.kursiv);
  f.setUnderline(schrift.unterstrichen);
  f.setStrikeOut(schrift.durchgestrichen);
  // Without hinting and kerning, advances are the font's unadjusted widths.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

QtTextMesser::Eintrag& QtTextMesser::Metriken(const Schrift& schrift) {
  // A linear search by font equality; entries are only appended, and the returned reference is
  // used right away by each caller.
  for (Eintrag& e : cache_)
    if (e.schrift == schrift) return e;
  return cache_.emplace_back(Eintrag{schrift, QFontMetricsF(QtSchrift(schrift, dpiY_)), {}});
}

int QtTextMesser::Breite(const Schrift& schrift, const std::string& text) {
  // Empty text measures 0 without creating a cache entry.
  if (text.empty()) return 0;
  Eintrag& e = Metriken(schrift);
  if (auto it = e.breiten.find(text); it != e.breiten.end()) return it->second;
  if (e.breiten.size() > 20000) e.breiten.clear();  // bounded: a long document has many unique texts
  // Widths round up to whole pixels, so 12.2 becomes 13.
  const int breite = static_cast<int>(std::ceil(e.metriken.horizontalAdvance(QString::fromStdString(text))));
  e.breiten.emplace(text, breite);
  return breite;
}

SchriftMetrik QtTextMesser::Metrik(const Schrift& schrift) {
  const QFontMetricsF& m = Metriken(schrift).metriken;
  SchriftMetrik r;
  r.oberlaenge = static_cast<int>(std::lround(m.ascent()));
  // The glyphs' box is drawn from a fractional baseline: whole pixels round up.
  r.hoehe = static_cast<int>(std::ceil(m.ascent() + m.descent()));
  r.externerAbstand = static_cast<int>(std::lround(m.leading()));
  return r;
}

void SeiteZeichnen(QPainter& maler, const Seite& seite, int dpiY) {
  maler.save();
  Schrift letzte;
  std::optional<std::uint32_t> letzteNr;  // a font number seen unchanged: no comparing of fonts
  QFont font = QtSchrift(letzte, dpiY);
  qreal oberlaenge = QFontMetricsF(font).ascent();
  maler.setFont(font);
  for (std::size_t i = 0; i < seite.befehle.size(); ++i) {
    const BefehlSicht b = seite.befehle.Sicht(i);
    switch (b.art) {
      case Zeichenbefehl::Art::Text: {
        // The full font is compared only when the font number changes, and the QFont is rebuilt
        // only when the font really differs.
        if (letzteNr != b.schriftNr) {
          letzteNr = b.schriftNr;
          if (!(b.schrift == letzte)) {
            letzte = b.schrift;
            font = QtSchrift(letzte, dpiY);
            oberlaenge = QFontMetricsF(font).ascent();
            maler.setFont(font);
          }
        }
        maler.setPen(QtFarbe(b.schrift.farbe));
        // y is the top of the text, so the ascent is added to reach the baseline.
        maler.drawText(QPointF(b.x, b.y + oberlaenge), QString::fromUtf8(b.text.data(), qsizetype(b.text.size())));
        break;
      }
      case Zeichenbefehl::Art::Linie:
        // Lines are filled rectangles at least 1 pixel in each direction, so a zero-height rule
        // still shows.
        maler.fillRect(QRect(b.x, b.y, std::max(1, b.breite), std::max(1, b.hoehe)), QtFarbe(b.farbe));
        break;
      case Zeichenbefehl::Art::PunktRechteck: {
        QPen stift(QtFarbe(b.farbe));
        stift.setStyle(Qt::DotLine);
        // A cosmetic pen stays one device pixel wide regardless of the painter's scale.
        stift.setCosmetic(true);
        maler.setPen(stift);
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRect(b.x, b.y, b.breite, b.hoehe));
        break;
      }
    }
  }
  maler.restore();
}

Druckerdaten DruckerdatenVon(QPrinter& drucker) {
  // The page printer turns landscape pages itself: it wants the portrait geometry.
  drucker.setPageOrientation(QPageLayout::Portrait);
  Druckerdaten d;
  d.dpiX = drucker.logicalDpiX();
  d.dpiY = drucker.logicalDpiY();
  // Margins are the gaps between the paper and printable rectangles in device pixels.
  const QRect papier = drucker.paperRect(QPrinter::DevicePixel).toRect();
  const QRect seite = drucker.pageRect(QPrinter::DevicePixel).toRect();
  d.seitenBreite = papier.width();
  d.seitenHoehe = papier.height();
  d.versatzLinks = seite.left() - papier.left();
  d.versatzOben = seite.top() - papier.top();
  d.versatzRechts = papier.right() - seite.right();
  d.versatzUnten = papier.bottom() - seite.bottom();
  // Only a valid printer with native output counts as present; PDF output does not.
  d.vorhanden = drucker.isValid() && drucker.outputFormat() == QPrinter::NativeFormat;
  d.name = drucker.printerName().toStdString();
  return d;
}

void QtDruckerZiel::Beginne(const std::string& titel, const Druckerdaten& geometrie) {
  drucker_.setDocName(QString::fromStdString(titel));
  drucker_.setFullPage(false);
  // The orientation is taken from the geometry: wider than tall means landscape.
  drucker_.setPageOrientation(geometrie.seitenBreite > geometrie.seitenHoehe ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
  dpiY_ = geometrie.dpiY;
  if (!maler_.begin(&drucker_)) throw EmyPagePrinter("Der Drucker konnte nicht geöffnet werden.");
  // Pages were laid out at the geometry's dpi; the device may differ.
  skalaX_ = double(drucker_.logicalDpiX()) / geometrie.dpiX;
  skalaY_ = double(drucker_.logicalDpiY()) / geometrie.dpiY;
}

void QtDruckerZiel::ZeichneSeite(const Seite& seite) {
  maler_.save();
  // The scale is applied inside save and restore, so it does not build up from page to page.
  maler_.scale(skalaX_, skalaY_);
  SeiteZeichnen(maler_, seite, dpiY_);
  maler_.restore();
}

void QtDruckerZiel::Seitenumbruch() {
  if (!drucker_.newPage()) throw EmyPagePrinter("Der Drucker hat die neue Seite abgelehnt.");
}

void QtDruckerZiel::Beende() {
  // Ends painting only while active, so a call after Abbrechen does nothing more.
  if (maler_.isActive()) maler_.end();
}

void QtDruckerZiel::Abbrechen() {
  drucker_.abort();
  if (maler_.isActive()) maler_.end();
}

DateiErgebnis PdfSchreiben(const std::vector<Seite>& seiten, const Druckerdaten& drucker, const std::string& titel,
                           const std::string& pfad) {
  // Output goes to memory first; the file is written only after every page is drawn.
  QBuffer puffer;
  puffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&puffer);
    pdf.setTitle(QString::fromStdString(titel));
    pdf.setCreator("Tessavo");
    pdf.setResolution(drucker.dpiY);
    // Pixels to millimetres: 4960 pixels at 600 dpi give about 209.97 mm.
    const QSizeF mm(drucker.seitenBreite * 25.4 / drucker.dpiX, drucker.seitenHoehe * 25.4 / drucker.dpiY);
    const QPageLayout::Orientation lage =
        mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page size is given in portrait dimensions, and the orientation is set separately.
    const QSizeF hoch = lage == QPageLayout::Landscape ? mm.transposed() : mm;
    pdf.setPageLayout(QPageLayout(QPageSize(hoch, QPageSize::Millimeter), lage, QMarginsF(0, 0, 0, 0)));
    QPainter maler;
    if (!maler.begin(&pdf)) return DateiErgebnis::Fehler("Die PDF-Datei „" + pfad + "“ konnte nicht erzeugt werden.");
    // QPdfWriter's device pixels follow its resolution; ours may differ in x and y.
    const double sx = static_cast<double>(pdf.width()) / drucker.seitenBreite;
    const double sy = static_cast<double>(pdf.height()) / drucker.seitenHoehe;
    for (std::size_t i = 0; i < seiten.size(); ++i) {
      if (i > 0) pdf.newPage();
      maler.save();
      maler.scale(sx, sy);
      // Translating after scaling shifts by the printable-area offsets in layout pixels, since the
      // PDF page has no margins.
      maler.translate(drucker.versatzLinks, drucker.versatzOben);
      SeiteZeichnen(maler, seiten[i], drucker.dpiY);
      maler.restore();
    }
    // Painting ends and the writer is destroyed at the closing brace, so the buffer is complete
    // before it is read.
    maler.end();
  }
  const QByteArray& bytes = puffer.data();
  // The whole PDF is written to its path in one atomic step.
  return DateiAtomarSchreiben(pfad, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tessavo::druck
