#pragma once
// What the page printer produces and what it needs from the outside: a recorded page as a
// list of drawing operations in printer pixels, the printer's geometry, and a text measurer.
// Nothing here knows Qt; the Qt half (qtdruck.h) measures with real fonts and replays pages.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// What painting reads of a stored command: the command without copying its font and text.
struct BefehlSicht {
  Zeichenbefehl::Art art;
  int x, y, breite, hoehe;
  Farbe farbe;
  const Schrift& schrift;
  std::uint32_t schriftNr;  // equal numbers, equal fonts (within one page)
  std::string_view text;
};

// The drawing operations of one page, stored compactly: a long report holds thousands of pages
// of a few hundred commands each, and a command as a Zeichenbefehl costs over 100 bytes. Here a
// command is a 32-byte record, its text lies in one buffer per page and its font in a small
// table of the page's fonts. Read back, the commands are the Zeichenbefehl values written.
class Befehlsliste {
 public:
  using value_type = Zeichenbefehl;
  using const_iterator = std::vector<Zeichenbefehl>::const_iterator;
  using iterator = const_iterator;

  void push_back(const Zeichenbefehl& befehl);
  std::size_t size() const { return saetze_.size(); }
  bool empty() const { return saetze_.empty(); }
  BefehlSicht Sicht(std::size_t i) const;
  Zeichenbefehl Wert(std::size_t i) const;
  // Gives back the room kept for more commands: the page is complete.
  void Abschliessen();

  // The commands as values, built on first use and kept until the next push_back (for tests and
  // tools; painting reads Sicht).
  const std::vector<Zeichenbefehl>& Werte() const;
  operator const std::vector<Zeichenbefehl>&() const { return Werte(); }
  const_iterator begin() const { return Werte().begin(); }
  const_iterator end() const { return Werte().end(); }

  bool operator==(const Befehlsliste& andere) const;
  bool operator==(const std::vector<Zeichenbefehl>& andere) const { return Werte() == andere; }

 private:
  struct Satz {
    std::int32_t x, y, breite, hoehe;
    Farbe farbe;
    std::uint32_t textAnfang, textLaenge;
    std::uint32_t schriftUndArt;  // font number in the low 24 bits, Art in the high 8
  };
  static_assert(sizeof(Satz) == 32);
  std::uint32_t SchriftNr(const Schrift& schrift);

  std::vector<Satz> saetze_;
  std::string texte_;
  std::vector<Schrift> schriften_;
  std::uint32_t letzteSchrift_ = 0;
  mutable std::vector<Zeichenbefehl> werte_;
  mutable bool werteGueltig_ = true;
};

struct Seite {
  Befehlsliste befehle;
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
  int hoehe = 0;            // pixel height of the font (ascent + descent, rounded up) at the printer's dpi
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
