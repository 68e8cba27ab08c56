#pragma once
// What the page printer produces and what it needs from the outside: a recorded page as a
// list of drawing operations in printer pixels, the printer's geometry, and a text measurer.
// Nothing here knows Qt; the Qt half (qtdruck.h) measures with real fonts and replays pages.

#include <memory>
#include <string>
#include <vector>

namespace tessavo::druck {

// Colours are Windows colour values 0x00BBGGRR, as stored in the book.
using Farbe = int;

struct Schrift {
  std::string name = "Courier New";  // Windows font name; the Qt half maps it to an installed font
  int groesse = 10;                  // points
  bool fett = false;
  bool kursiv = false;
  bool unterstrichen = false;
  bool durchgestrichen = false;
  Farbe farbe = 0;
  bool operator==(const Schrift&) const = default;
};

// One drawing operation of a page. Coordinates are printer pixels measured from the
// printable origin (the page corner plus the unprintable offsets), y growing downwards.
struct Zeichenbefehl {
  enum class Art { Text, Linie, PunktRechteck };
  Art art = Art::Text;
  // Text: (x, y) is the top-left corner of the text line.
  // Linie: a filled rectangle from (x, y) with breite x hoehe (lines are drawn as bars of
  // the line thickness, so they look the same on every device).
  int x = 0;
  int y = 0;
  int breite = 0;
  int hoehe = 0;
  Farbe farbe = 0;
  Schrift schrift;   // Text only
  std::string text;  // Text only, UTF-8
  bool operator==(const Zeichenbefehl&) const = default;
};

struct Seite {
  std::vector<Zeichenbefehl> befehle;
};

// The printer as far as the page printer needs it. The defaults are the values used when no
// printer is installed: 300 dpi, A4 with 6 mm unprintable on every side.
struct Druckerdaten {
  int dpiX = 300;
  int dpiY = 300;
  int seitenBreite = 2480;   // pixels, whole page (210 mm)
  int seitenHoehe = 3508;    // pixels, whole page (297 mm)
  int versatzLinks = 71;     // unprintable offsets in pixels (6 mm)
  int versatzOben = 71;
  int versatzRechts = 71;
  int versatzUnten = 71;
  bool vorhanden = false;    // false: the no-printer defaults are in use
  std::string name;          // the printer's name, for {$TITLE}/"&i" fall-backs
};

struct SchriftMetrik {
  int hoehe = 0;            // pixel height of the font (ascent + descent) at the printer's dpi
  int oberlaenge = 0;       // ascent
  int externerAbstand = 0;  // external leading
};

// Measures text at the printer's resolution. The layout engine gets one; tests use a
// fixed-width measurer so that positions are exact.
class TextMesser {
 public:
  virtual ~TextMesser() = default;
  virtual int Breite(const Schrift& schrift, const std::string& text) = 0;  // pixels
  virtual SchriftMetrik Metrik(const Schrift& schrift) = 0;
};

}  // namespace tessavo::druck
