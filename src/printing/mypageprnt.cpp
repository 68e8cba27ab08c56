/*
 * A page printer that either records drawing commands into in-memory pages, for preview and
 * PrintPages, or writes plain text lines to a file. Geometry comes from the printer data in device
 * pixels, with axes swapped for landscape. Margins are kept in mm, clamped to the printable area.
 * Callers' lengths are in the measure unit (mm or inches) and become pixels through PixelX and
 * PixelY. A document runs BeginDoc, then WriteRow, NewLine and NewPage, then EndDoc. Every page
 * start passes through SeitenRahmen, which runs OnNewPage in header mode and then adds header
 * lines, footer lines and page borders. WriteRow parses the current table format, whose column
 * codes are separated by '|', and wraps cells over as many lines as needed. PrintPages sends a
 * page range in the chosen number of copies to a DruckZiel.
 */
#include "printing/mypageprnt.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/model/datum.h"
#include "core/persistence/atomar.h"

namespace tessavo::druck {
namespace {

// Separates column codes in a table format, cells in a row, and aligned parts of header lines.
constexpr char kTrenner = '|';
constexpr double kMmJeZoll = 25.4;

// Pixel values stay far from int overflow whatever a column format asks for.
int Pixel(double wert) {
  if (!std::isfinite(wert)) return 0;
  return int(std::clamp(std::llround(wert), -1'000'000'000LL, 1'000'000'000LL));
}

// The run of digits (and "-" where allowed) right behind position p; nullopt when there is
// none or it is no number.
std::optional<long long> ZahlHinter(std::string_view codes, std::size_t p, bool minusErlaubt) {
  // The run starts right after the code letter. "w60>" gives 60. With minus allowed, "w-12" gives
  // -12, but "w1-2" gives nullopt because from_chars stops at the '-'.
  std::size_t ende = p + 1;
  while (ende < codes.size() &&
         ((codes[ende] >= '0' && codes[ende] <= '9') || (minusErlaubt && codes[ende] == '-')))
    ++ende;
  std::string_view lauf = codes.substr(p + 1, ende - p - 1);
  if (lauf.empty()) return std::nullopt;
  long long wert = 0;
  auto [ptr, ec] = std::from_chars(lauf.data(), lauf.data() + lauf.size(), wert);
  if (ec != std::errc() || ptr != lauf.data() + lauf.size() || wert < INT_MIN || wert > INT_MAX)
    return std::nullopt;
  return wert;
}

// Control characters, the blank and DEL are the places where a wrapped line may end.
bool Trennzeichen(unsigned char c) { return c <= ' ' || c == 0x7f; }

// Byte offsets after each code point of a UTF-8 text: ends[k] is the length of the first k.
std::vector<std::size_t> ZeichenGrenzen(std::string_view text) {
  // Continuation bytes (10xxxxxx) never end a code point. For "aß", where ß takes two bytes, the
  // result is {0, 1, 3}.
  std::vector<std::size_t> grenzen{0};
  for (std::size_t i = 0; i < text.size();) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    grenzen.push_back(i);
  }
  return grenzen;
}

// For example, 5 becomes "05".
std::string ZweiStellen(int n) {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%02d", n);
  return puffer;
}

// Indexed from Sunday, matching the weekday formula in LangesDatum.
const char* const kWochentage[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                   "Donnerstag", "Freitag", "Samstag"};

std::string Trimmen(std::string_view text) {
  std::size_t a = 0, e = text.size();
  while (a < e && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (e > a && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return std::string(text.substr(a, e - a));
}

}  // namespace

// --- Markup ----------------------------------------------------------------------------------

std::vector<std::string> SplitTokens(std::string_view text, char separator) {
  // Always returns at least one token: "" gives {""}, "a||b" gives {"a", "", "b"}, and a trailing
  // separator gives an empty last token.
  std::vector<std::string> teile;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find(separator, start);
    if (p == std::string_view::npos) {
      teile.emplace_back(text.substr(start));
      return teile;
    }
    teile.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

// Each code is one character searched anywhere in the string. For example, "w40>fb" means width
// 40, right-aligned, bold, with a bottom line in colour 0.
TColumnFormat ParseColumnFormat(std::string_view codes, double defaultColWidth, const Schrift& schrift) {
  TColumnFormat f;
  f.FontName = schrift.name;
  f.FontSize = schrift.groesse;
  f.FontColor = schrift.farbe;
  f.FontStyle = {schrift.fett, schrift.kursiv, schrift.unterstrichen};
  auto hat = [&](char c) { return codes.find(c) != std::string_view::npos; };
  auto zahl = [&](char c, bool minus) -> std::optional<long long> {
    std::size_t p = codes.find(c);
    return p == std::string_view::npos ? std::nullopt : ZahlHinter(codes, p, minus);
  };

  // '>' (right, 1) wins over '^' (centre, 2); with neither, the column is left-aligned (0).
  if (hat('>'))
    f.ColAlignment = 1;
  else if (hat('^'))
    f.ColAlignment = 2;
  // The width may be negative: the column still takes its absolute width, but WriteRow draws no
  // grid lines for it.
  auto breite = zahl('w', true);
  f.Width = breite ? double(*breite) : defaultColWidth;
  if (hat('c')) {
    // A 'c' without a readable number keeps the font's colour.
    if (auto farbe = zahl('c', false)) f.FontColor = Farbe(*farbe);
  }
  if (hat('f')) f.FontStyle.fsBold = true;
  if (hat('k')) f.FontStyle.fsItalic = true;
  if (hat('u')) f.FontStyle.fsUnderline = true;
  f.BoxExtended = hat('x');
  // A line without a readable colour is drawn in the window text colour (black).
  auto linie = [&](char c, bool& an, Farbe& farbe) {
    an = hat(c);
    if (an) farbe = Farbe(zahl(c, false).value_or(0));
  };
  linie('t', f.TopLine, f.TopLineColor);
  linie('b', f.BottomLine, f.BottomLineColor);
  linie('m', f.MiddleLine, f.MiddleLineColor);
  linie('l', f.LeftLine, f.LeftLineColor);
  linie('r', f.RightLine, f.RightLineColor);
  return f;
}

// --- Dates and progress texts ------------------------------------------------------------

std::string KurzesDatum(const std::tm& zeit) {
  // Day and month are padded to two digits, and tm_year is counted from 1900.
  return ZweiStellen(zeit.tm_mday) + "." + ZweiStellen(zeit.tm_mon + 1) + "." + std::to_string(zeit.tm_year + 1900);
}

std::string LangesDatum(const std::tm& zeit) {
  const int jahr = zeit.tm_year + 1900;
  std::string text;
  // Without a serial date for the day, the weekday is left out and only "d. Monat yyyy" remains.
  if (auto datum = DatumAusTMJ(zeit.tm_mday, zeit.tm_mon + 1, jahr)) {
    // Day 1 (31.12.1899) was a Sunday.
    const long long tag = static_cast<long long>(std::floor(*datum));
    // Day 1 maps to index 0 (Sunday), and day 8 to Sunday again. The double modulo keeps days
    // below 1 in range: day 0 gives 6, Saturday.
    text = std::string(kWochentage[((tag - 1) % 7 + 7) % 7]) + ", ";
  }
  return text + std::to_string(zeit.tm_mday) + ". " + MonatsName(zeit.tm_mon + 1) + " " + std::to_string(jahr);
}

std::string KurzeZeit(const std::tm& zeit) { return ZweiStellen(zeit.tm_hour) + ":" + ZweiStellen(zeit.tm_min); }

std::string LangeZeit(const std::tm& zeit) { return KurzeZeit(zeit) + ":" + ZweiStellen(zeit.tm_sec); }

std::string FortschrittsSeitenText(const TDruckFortschritt& f) {
  // "von N" is added only when the range starts at page 1. Page 3 of pages 1–5 in 2 copies reads
  // "Seite 3 von 5 x 2 Kopien".
  std::string text = "Seite " + std::to_string(f.seite);
  if (f.ersteSeite == 1) text += " von " + std::to_string(f.letzteSeite);
  if (f.kopien > 1) text += " x " + std::to_string(f.kopien) + " Kopien";
  return text;
}

// --- Printer and properties --------------------------------------------------------------

TmyPagePrinter::TmyPagePrinter(TextMesser& messer, Druckerdaten drucker) : messer_(messer) {
  // Header and footer fonts start as copies of the body font.
  headerFont_ = font_;
  footerFont_ = font_;
  SetDrucker(drucker);
  const Druckerdaten g = Geometrie();
  // The margins start at the device's unprintable offsets in the current orientation, converted to
  // mm.
  randMm_[kOben] = g.versatzOben * kMmJeZoll / g.dpiY;
  randMm_[kUnten] = g.versatzUnten * kMmJeZoll / g.dpiY;
  randMm_[kLinks] = g.versatzLinks * kMmJeZoll / g.dpiX;
  randMm_[kRechts] = g.versatzRechts * kMmJeZoll / g.dpiX;
}

TmyPagePrinter::~TmyPagePrinter() = default;

void TmyPagePrinter::SetDrucker(const Druckerdaten& drucker) {
  MussGeschlossenSein("Kann Format nicht während des Druckens ändern");
  drucker_ = drucker;
  // A printer that reports no resolution would divide by zero everywhere.
  if (drucker_.dpiX < 1) drucker_.dpiX = 300;
  if (drucker_.dpiY < 1) drucker_.dpiY = 300;
  RaenderKlemmen();
}

Druckerdaten TmyPagePrinter::Geometrie() const {
  Druckerdaten g = drucker_;
  // In landscape, the x and y values swap: resolutions, page sizes, and the offsets left↔top and
  // right↔bottom. drucker_ itself stays unchanged.
  if (orientation_ == poLandscape) {
    std::swap(g.dpiX, g.dpiY);
    std::swap(g.seitenBreite, g.seitenHoehe);
    std::swap(g.versatzLinks, g.versatzOben);
    std::swap(g.versatzRechts, g.versatzUnten);
  }
  return g;
}

void TmyPagePrinter::SetFont(const Schrift& schrift) {
  font_ = schrift;
  if (autoHeaderFont_) headerFont_ = schrift;
  if (autoFooterFont_) footerFont_ = schrift;
  // While a document is open the cached height is measured again; otherwise it is measured
  // whenever it is needed.
  if (offen_) schrifthoehe_ = GemesseneSchrifthoehe();
}

void TmyPagePrinter::MussGeschlossenSein(const char* meldung) const {
  if (offen_) throw EmyPagePrinter(meldung);
}

void TmyPagePrinter::MussOffenSein() const {
  if (!offen_) throw EmyPagePrinter("Es ist kein Dokument geöffnet.");
}

double TmyPagePrinter::RandGeklemmt(int seite, double mm) const {
  const Druckerdaten g = Geometrie();
  const bool senkrecht = seite == kOben || seite == kUnten;
  const double dpi = senkrecht ? g.dpiY : g.dpiX;
  const double seitenMm = (senkrecht ? g.seitenHoehe : g.seitenBreite) * kMmJeZoll / dpi;
  // Indexed by side, these arrays rely on kOben, kUnten, kLinks and kRechts being 0 to 3 in that
  // order.
  const int versatz[4] = {g.versatzOben, g.versatzUnten, g.versatzLinks, g.versatzRechts};
  const int gegenueber[4] = {kUnten, kOben, kRechts, kLinks};
  const double minimum = versatz[seite] * kMmJeZoll / dpi;
  // For example, a page 2480 px wide at 300 dpi (209.97 mm) with 50 px offsets (4.23 mm) allows a
  // left margin from 4.23 to 205.74 mm.
  const double maximum = seitenMm - versatz[gegenueber[seite]] * kMmJeZoll / dpi;
  if (!std::isfinite(mm)) mm = minimum;
  return std::max(std::min(mm, maximum), minimum);
}

void TmyPagePrinter::RaenderKlemmen() {
  // Limits depend on printer and orientation, so margins are clamped again after either changes
  // and at BeginDoc.
  for (int seite = kOben; seite <= kRechts; ++seite) randMm_[seite] = RandGeklemmt(seite, randMm_[seite]);
}

void TmyPagePrinter::SetzeRand(int seite, double wert) {
  MussGeschlossenSein("Kann Ränder nich während des Druckens ändern.");
  // InMm converts the caller's measure unit to the mm kept in randMm_.
  randMm_[seite] = RandGeklemmt(seite, InMm(wert));
}

int TmyPagePrinter::RandPixel(int seite) const {
  const Druckerdaten g = Geometrie();
  const int dpi = (seite == kOben || seite == kUnten) ? g.dpiY : g.dpiX;
  return Pixel(randMm_[seite] / kMmJeZoll * dpi);
}

void TmyPagePrinter::SetOrientation(TPrinterOrientation ausrichtung) {
  MussGeschlossenSein("Kann Format nicht während des Druckens ändern");
  orientation_ = ausrichtung;
  RaenderKlemmen();
}

void TmyPagePrinter::SetPrintToFile(bool an) {
  MussGeschlossenSein("Während des Druckens ist eine Veränderung nicht möglich.");
  printToFile_ = an;
}

void TmyPagePrinter::SetFileName(std::string_view name) {
  MussGeschlossenSein("Während des Druckens ist eine Veränderung nicht möglich.");
  // Surrounding whitespace is removed, so a name of blanks counts as empty at BeginDoc.
  fileName_ = Trimmen(name);
}

std::string TmyPagePrinter::ProgressStatusText() const {
  return progressMessage_.empty() ? "Daten werden gedruckt..." : progressMessage_;
}

void TmyPagePrinter::SetFromPage(int seite) {
  // 0 means no bound. Setting page 5 as the start while the end is page 3 raises the end to 5.
  fromPage_ = std::max(0, seite);
  if (fromPage_ != 0 && toPage_ != 0 && toPage_ < fromPage_) toPage_ = fromPage_;
}

void TmyPagePrinter::SetToPage(int seite) {
  toPage_ = std::max(0, seite);
  // Setting page 3 as the end while the start is page 5 lowers the start to 3.
  if (toPage_ != 0 && fromPage_ > toPage_) fromPage_ = toPage_;
}

std::tm TmyPagePrinter::Jetzt() const {
  // A set clock replaces the whole time. Otherwise the real time of day is combined with the
  // program's current date, when that date converts.
  if (uhr_) return uhr_();
  std::time_t t = std::time(nullptr);
  std::tm zeit{};
  localtime_r(&t, &zeit);
  if (auto tmj = TMJAusDatum(heute_.Heute())) {
    zeit.tm_mday = tmj->tag;
    zeit.tm_mon = tmj->monat - 1;
    zeit.tm_year = tmj->jahr - 1900;
  }
  return zeit;
}

// --- Geometry ----------------------------------------------------------------------------

int TmyPagePrinter::PixelX(double laenge) const {
  const int dpi = Geometrie().dpiX;
  // For example, 25.4 mm at 300 dpi gives 300 px.
  return Pixel(measureUnit_ == muInches ? laenge * dpi : laenge / kMmJeZoll * dpi);
}

int TmyPagePrinter::PixelY(double laenge) const {
  const int dpi = Geometrie().dpiY;
  return Pixel(measureUnit_ == muInches ? laenge * dpi : laenge / kMmJeZoll * dpi);
}

// The font's full height (ascent and descent) scaled by the spacing, plus the thickness of one
// frame line and a little air on both sides of it: a rule on the edge between two rows then
// clears the text of both.
int TmyPagePrinter::LineHeight() const {
  const int h = Schrifthoehe();
  int hoehe = h;
  switch (lineSpacing_) {
    case lsHalfSpace: hoehe = h / 2; break;
    case lsSingleAndAHalf: hoehe = h + h / 2; break;
    case lsDoubleSpace: hoehe = 2 * h; break;
    case lsSingleSpace: break;
  }
  // For example, at 300 dpi with a 50 px font and single spacing: 50 + 4 + 2·1 = 56 px.
  return hoehe + LinieDickeH() + 2 * Luft();
}

// Cached while a document is open, because every line needs it.
int TmyPagePrinter::Schrifthoehe() const { return offen_ ? schrifthoehe_ : GemesseneSchrifthoehe(); }

int TmyPagePrinter::GemesseneSchrifthoehe() const {
  // A damaged book may ask for any size: the measurer clamps it, a sign means nothing here.
  const long long h = std::llabs(static_cast<long long>(messer_.Metrik(font_).hoehe));
  return int(std::clamp(h, 1LL, 1'000'000LL));
}

// Integer division: below 300 dpi the padding is 0, at 600 dpi it is 24 px.
int TmyPagePrinter::Padding() const { return Geometrie().dpiX / 300 * 12; }

// At least one pixel; at 600 dpi, 2 px.
int TmyPagePrinter::Luft() const { return std::max(1, Geometrie().dpiY / 300); }

// Thin devices would get lines of zero pixels from the dpi rule; one pixel keeps them visible.
int TmyPagePrinter::LinieDickeH() const { return std::max(1, Geometrie().dpiY / 300 * 4); }
int TmyPagePrinter::LinieDickeV() const { return std::max(1, Geometrie().dpiX / 300 * 4); }

// Page x coordinates count from the printable origin, which lies versatzLinks pixels in from the
// paper edge.
int TmyPagePrinter::LeftEdge() const { return RandPixel(kLinks) - Geometrie().versatzLinks; }

int TmyPagePrinter::BodyTop() const {
  // One line per header line plus one spare line lie between the top margin and the body. With two
  // header lines and 56 px lines, the body starts 168 px below the margin.
  return RandPixel(kOben) - Geometrie().versatzOben + int(header1_.size() + 1) * LineHeight();
}

int TmyPagePrinter::BodyHeight() const {
  const Druckerdaten g = Geometrie();
  // The body ends above the bottom margin and one line per footer line.
  const int unten = g.seitenHoehe - g.versatzOben - RandPixel(kUnten) - int(footer1_.size()) * LineHeight();
  return unten - BodyTop();
}

double TmyPagePrinter::PrintableWidth() const {
  const Druckerdaten g = Geometrie();
  // Page width minus both margins, converted from mm to the measure unit.
  return AusMm(g.seitenBreite * kMmJeZoll / g.dpiX - randMm_[kLinks] - randMm_[kRechts]);
}

double TmyPagePrinter::TextWidth(std::string_view text) const { return TextWidth(text, font_); }

double TmyPagePrinter::TextWidth(std::string_view text, const Schrift& schrift) const {
  const double zoll = double(messer_.Breite(schrift, std::string(text))) / Geometrie().dpiX;
  return measureUnit_ == muInches ? zoll : zoll * kMmJeZoll;
}

double TmyPagePrinter::SpaltenBreiteFuer(std::string_view text, const Schrift& schrift) const {
  // Padding is added once, matching TextPlatz, which takes it off again for left- and
  // right-aligned columns.
  const double zoll = double(messer_.Breite(schrift, std::string(text)) + Padding()) / Geometrie().dpiX;
  return measureUnit_ == muInches ? zoll : zoll * kMmJeZoll;
}

double TmyPagePrinter::PrintableHeight() const {
  const Druckerdaten g = Geometrie();
  return AusMm(g.seitenHoehe * kMmJeZoll / g.dpiY - randMm_[kOben] - randMm_[kUnten]);
}

// --- Drawing -----------------------------------------------------------------------------

void TmyPagePrinter::Befehl(Zeichenbefehl befehl) {
  // In file mode, or before any page exists, drawing commands are dropped.
  if (!datei_ && !pages_.empty()) pages_.back().befehle.push_back(std::move(befehl));
}

void TmyPagePrinter::Linie(int x, int y, int breite, int hoehe, Farbe farbe) {
  // Zero or negative sizes draw nothing.
  if (breite <= 0 || hoehe <= 0) return;
  Zeichenbefehl b;
  b.art = Zeichenbefehl::Art::Linie;
  b.x = x;
  b.y = y;
  b.breite = breite;
  b.hoehe = hoehe;
  b.farbe = farbe;
  Befehl(std::move(b));
}

double TmyPagePrinter::AusPixelY(int pixel) const {
  const double zoll = double(pixel) / Geometrie().dpiY;
  return measureUnit_ == muInches ? zoll : zoll * kMmJeZoll;
}

void TmyPagePrinter::FlaecheFuellen(double x, double y, double breite, double hoehe, Farbe farbe) {
  MussOffenSein();
  // x is measured from the left margin, y from the current body line, both in the measure unit.
  const int x0 = LeftEdge() + PixelX(x), y0 = BodyTop() + y_ + PixelY(y);
  Linie(x0, y0, LeftEdge() + PixelX(x + breite) - x0, BodyTop() + y_ + PixelY(y + hoehe) - y0, farbe);
  // Outside header mode a filled area counts as content, so NewLine and ZusammenHalten no longer
  // treat the page as empty.
  if (!headerMode_) seiteLeer_ = false;
}

void TmyPagePrinter::TextAn(double x, double y, std::string_view text, const Schrift& schrift) {
  MussOffenSein();
  if (text.empty()) return;
  Befehl(TextBefehl(LeftEdge() + PixelX(x), BodyTop() + y_ + PixelY(y), schrift, std::string(text)));
  if (!headerMode_) seiteLeer_ = false;
}

// Never negative, even when y_ has passed the body height.
double TmyPagePrinter::RestHoehe() const { return AusPixelY(std::max(0, BodyHeight() - y_)); }

double TmyPagePrinter::TextHoehe(const Schrift& schrift) const {
  return AusPixelY(int(std::clamp(std::llabs(static_cast<long long>(messer_.Metrik(schrift).hoehe)), 1LL, 1'000'000LL)));
}

Zeichenbefehl TmyPagePrinter::TextBefehl(int x, int y, const Schrift& schrift, std::string text) const {
  Zeichenbefehl b;
  b.art = Zeichenbefehl::Art::Text;
  b.x = x;
  b.y = y;
  b.farbe = schrift.farbe;
  b.schrift = schrift;
  b.text = std::move(text);
  return b;
}

std::string TmyPagePrinter::FelderErsetzen(std::string_view zelle) const {
  std::string aus;
  std::optional<std::tm> zeit;
  // The time is fetched at most once per cell, and only when a date or time field appears.
  auto jetzt = [&]() -> const std::tm& {
    if (!zeit) zeit = Jetzt();
    return *zeit;
  };
  for (std::size_t i = 0; i < zelle.size();) {
    std::string_view rest = zelle.substr(i);
    auto feld = [&](std::string_view name) { return rest.substr(0, name.size()) == name ? name.size() : 0; };
    std::size_t n;
    // {$LINE} is the line count since the page start; {$PAGE} is the current page number.
    if ((n = feld("{$LINE}"))) {
      aus += std::to_string(zeilenNr_);
    } else if ((n = feld("{$PAGE}"))) {
      aus += std::to_string(seitenNr_);
    } else if ((n = feld("{$DATE}"))) {
      aus += KurzesDatum(jetzt());
    } else if ((n = feld("{$TIME}"))) {
      aus += LangeZeit(jetzt());
    } else if ((n = feld("{$TITLE}"))) {
      aus += title_;
    } else {
      // Any other text, including an unknown "{$...", is copied one byte at a time.
      aus += zelle[i];
      n = 1;
    }
    i += n;
  }
  return aus;
}

// "&lBericht&r&p" becomes "Bericht|{$PAGE}"; WriteRow later replaces the field with the page
// number.
std::string TmyPagePrinter::ExpandiereKopfCodes(std::string_view zeile) const {
  std::string aus;
  std::optional<std::tm> zeit;
  auto jetzt = [&]() -> const std::tm& {
    if (!zeit) zeit = Jetzt();
    return *zeit;
  };
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (c != '&' || i + 1 == zeile.size()) {
      aus += c;
      continue;
    }
    const char code = zeile[i + 1];
    const bool buchstabe = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    if (code != '&' && !buchstabe) {
      aus += c;  // "& " and the like stay as written
      continue;
    }
    ++i;
    switch (code) {
      case '&': aus += '&'; break;
      // Page and title become fields, filled in per cell when the row is written, so they show the
      // values current at that moment.
      case 'p': aus += "{$PAGE}"; break;
      case 'i': aus += "{$TITLE}"; break;
      case 'd': aus += KurzesDatum(jetzt()); break;
      case 'D': aus += LangesDatum(jetzt()); break;
      case 't': aus += KurzeZeit(jetzt()); break;
      case 'T': aus += LangeZeit(jetzt()); break;
      case 'f': {
        std::size_t p = fileName_.find_last_of('/');
        aus += p == std::string::npos ? fileName_ : fileName_.substr(p + 1);
        break;
      }
      case 'F': aus += fileName_; break;
      case 'l':
      case 'c':
      case 'r':
        // The alignment codes become column separators, except at the very start, where no empty
        // first cell is made.
        if (!aus.empty()) aus += kTrenner;
        break;
      // An unknown letter after '&' becomes a blank.
      default: aus += ' '; break;
    }
  }
  return aus;
}

// The beginning of `text` that goes on this line, and the rest for the following lines.
std::pair<std::string, std::string> TmyPagePrinter::Einpassen(const Schrift& schrift, std::string_view text,
                                                              int breite) {
  // A line feed ends the line in any case; without wrapping the cell shows its first line only.
  const std::size_t lf = text.find('\n');
  std::string_view zeile = text.substr(0, lf);
  auto ohneCR = [](std::string_view s) {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return std::string(s);
  };
  // Without wrapping the rest is always empty, so the lines after the first line feed are dropped.
  auto rest = [&]() { return wordWrap_ && lf != std::string_view::npos ? std::string(text.substr(lf + 1)) : ""; };
  // An empty or fitting line is returned whole, without a trailing CR.
  if (zeile.empty() || messer_.Breite(schrift, std::string(zeile)) <= breite) return {ohneCR(zeile), rest()};

  // Longest beginning that fits, by halving the interval of character counts.
  const std::vector<std::size_t> grenzen = ZeichenGrenzen(zeile);
  // passt is a count of code points known to fit (0 at first), zuViel a count known not to (the
  // whole line). With five code points of which three fit: 2 fits, 3 fits, 4 does not, and the
  // loop stops at passt = 3.
  std::size_t passt = 0, zuViel = grenzen.size() - 1;
  while (zuViel - passt > 1) {
    const std::size_t mitte = (passt + zuViel) / 2;
    if (messer_.Breite(schrift, std::string(zeile.substr(0, grenzen[mitte]))) <= breite)
      passt = mitte;
    else
      zuViel = mitte;
  }
  std::size_t ende = grenzen[passt];
  // Without wrapping the line is cut at the fitting width and the rest is dropped.
  if (!wordWrap_) return {std::string(zeile.substr(0, ende)), ""};

  // The last break character within the fitting part ends the line, and that character stays at
  // its end. Without one, the word is split at the fitting width.
  for (std::size_t j = ende; j > 0; --j) {
    if (Trennzeichen(static_cast<unsigned char>(zeile[j - 1]))) {
      ende = j;
      break;
    }
  }
  // At least one character per line, or a too narrow column would never empty its cell.
  if (ende == 0) ende = grenzen[1];
  // The rest is taken from the whole text, so any lines after a line feed follow the unwrapped
  // part of this one.
  return {std::string(zeile.substr(0, ende)), std::string(text.substr(ende))};
}

// --- Document ----------------------------------------------------------------------------

void TmyPagePrinter::BeginDoc() {
  // An open document is ended first, so BeginDoc always starts a new one.
  if (offen_) EndDoc();
  RaenderKlemmen();
  pages_.clear();
  gezeigteSeite_ = 0;
  dateiZeile_.clear();
  // In file mode pages_ stays empty and only the file receives output.
  if (printToFile_) {
    if (fileName_.empty()) throw EmyPagePrinter("Für die Ausgabe in eine Textdatei fehlt der Dateiname.");
    auto datei = std::make_unique<AtomareDatei>();
    if (DateiErgebnis e = datei->Oeffnen(fileName_); !e) throw EmyPagePrinter(e.meldung);
    datei_ = std::move(datei);
  } else {
    pages_.emplace_back();
  }
  schrifthoehe_ = GemesseneSchrifthoehe();  // every line of the document needs it: measured once
  offen_ = true;
  headerMode_ = false;
  seiteAutomatisch_ = false;
  seitenNr_ = 1;
  // Writes page 1's frame and runs OnNewPage, so handlers and the settings they use must be ready
  // before BeginDoc.
  SeitenRahmen();
}

void TmyPagePrinter::EndDoc() {
  if (!offen_) return;
  if (datei_) {
    if (!dateiZeile_.empty()) DateiZeileBeenden();
    TextFussZeilen();
    auto datei = std::move(datei_);
    // The document counts as closed before the file is finished, so a failing close still leaves
    // it closed.
    offen_ = false;
    headerMode_ = false;
    if (DateiErgebnis e = datei->Abschliessen(); !e) throw EmyPagePrinter(e.meldung);
    return;
  }
  // A last row that filled its page has begun one more, with nothing on its body.
  if (seiteAutomatisch_ && seiteLeer_ && pages_.size() > 1) {
    pages_.pop_back();
    --seitenNr_;
  }
  if (!pages_.empty()) pages_.back().befehle.Abschliessen();
  offen_ = false;
  headerMode_ = false;
  // The preview starts on page 1, or shows nothing without pages.
  gezeigteSeite_ = pages_.empty() ? 0 : 1;
}

void TmyPagePrinter::ShowPage(int seite) {
  if (pages_.empty()) {
    gezeigteSeite_ = 0;
    return;
  }
  if (seite < 1 || seite > PageCount())
    throw EmyPagePrinter("Seitennummer nicht zwischen 1 und " + std::to_string(PageCount()));
  gezeigteSeite_ = seite;
}

void TmyPagePrinter::NewPage() {
  MussOffenSein();
  if (imRahmen_) return;  // a page frame that asks for a new page would never end
  seiteAutomatisch_ = false;
  if (datei_) {
    if (!dateiZeile_.empty()) DateiZeileBeenden();
    TextFussZeilen();
    // A form feed separates the pages of a text file, after the page's footer lines.
    datei_->Schreiben("\f\n");
  } else {
    pages_.back().befehle.Abschliessen();
    pages_.emplace_back();
  }
  ++seitenNr_;
  // Resets the position, line count and empty-page flag for the new page.
  SeitenRahmen();
}

void TmyPagePrinter::NewLine() {
  MussOffenSein();
  const int lh = LineHeight();
  x_ = 0;
  y_ += lh;
  if (datei_) DateiZeileBeenden();
  // Never break twice on an empty page: a body too small for one line gets one line per page.
  if (!headerMode_ && !datei_ && !seiteLeer_ && y_ + lh >= BodyHeight()) {
    NewPage();
    seiteAutomatisch_ = true;
  } else {
    // The line count only grows without a break; a break resets it to 0 through SeitenRahmen.
    ++zeilenNr_;
    if (!headerMode_) seiteLeer_ = false;
  }
  if (OnNewLine) OnNewLine(*this);
}

void TmyPagePrinter::DateiZeileBeenden() {
  if (!datei_) return;
  while (!dateiZeile_.empty() && dateiZeile_.back() == ' ') dateiZeile_.pop_back();
  dateiZeile_ += '\n';
  datei_->Schreiben(dateiZeile_);
  dateiZeile_.clear();
}

void TmyPagePrinter::RahmenZeilen(const std::vector<std::string>& zeilen, const Schrift& schrift,
                                  const std::string& format) {
  const std::vector<std::string> kopie = zeilen;  // an event handler may change the list
  const std::string tabellenFormat = tableFormat_;
  rahmenSchrift_ = schrift;
  tableFormat_ = format;
  for (const std::string& zeile : kopie) {
    WriteRow(ExpandiereKopfCodes(zeile));
    // On a printed page, a header-mode WriteRow does not advance by itself, so NewLine is called
    // explicitly.
    if (!datei_) NewLine();  // a text file advances with every row
  }
  rahmenSchrift_.reset();
  tableFormat_ = tabellenFormat;
}

// A text file has no place below the body: footer lines close each page there.
void TmyPagePrinter::TextFussZeilen() {
  if (footer1_.empty()) return;
  const bool kopf = headerMode_;
  // Header mode keeps the footer lines from counting as body content.
  headerMode_ = true;
  RahmenZeilen(footer1_, footerFont_, footerFormat_);
  headerMode_ = kopf;
}

void TmyPagePrinter::SeitenRahmen() {
  // Resets the frame flag and frame font on every exit, even when a handler throws.
  struct Ende {
    TmyPagePrinter& p;
    ~Ende() {
      p.imRahmen_ = false;
      p.rahmenSchrift_.reset();
    }
  } ende{*this};
  imRahmen_ = true;
  // The report's body format survives the break, whatever the page top writes with.
  const std::string tabellenFormat = tableFormat_;
  const bool gitter = tableGrid_;

  x_ = y_ = zeilenNr_ = 0;
  headerMode_ = true;
  if (datei_ && !header1_.empty()) {
    RahmenZeilen(header1_, headerFont_, headerFormat_);
    // In a text file the header lines come first, followed by one empty line.
    datei_->Schreiben("\n");
  }
  // The report's own page head is written at the top of the body, in header mode; its rows advance
  // only through the handler's NewLine calls.
  if (OnNewPage) OnNewPage(*this);

  if (!datei_) {
    const int x = x_, y = y_, zeile = zeilenNr_;
    tableGrid_ = false;
    if (!header1_.empty()) {
      // Negative y places the header lines above the body, starting at the top margin, since
      // BodyTop adds (header lines + 1) line heights.
      y_ = -int(header1_.size() + 1) * LineHeight();
      RahmenZeilen(header1_, headerFont_, headerFormat_);
    }
    if (!footer1_.empty()) {
      // The footer lines start right below the body.
      y_ = BodyHeight();
      RahmenZeilen(footer1_, footerFont_, footerFormat_);
    }
    // The position after the report's page head is kept, so the body continues below it.
    x_ = x;
    y_ = y;
    zeilenNr_ = zeile;
  }
  tableFormat_ = tabellenFormat;
  tableGrid_ = gitter;
  headerMode_ = false;
  if (OnNewLine) OnNewLine(*this);

  if (!datei_ && !pageBorders_.Empty()) {
    const Druckerdaten g = Geometrie();
    // The border rectangle surrounds the body, widened on each side by pageBorderOffset_, with
    // lines centred on its edges in colour 0.
    const int dx = PixelX(pageBorderOffset_), dy = PixelY(pageBorderOffset_);
    const int th = LinieDickeH(), tv = LinieDickeV();
    const int links = LeftEdge() - dx;
    const int rechts = g.seitenBreite - g.versatzLinks - RandPixel(kRechts) + dx;
    const int oben = BodyTop() - dy;
    const int unten = BodyTop() + BodyHeight() + dy;
    if (pageBorders_.Contains(pbTop)) Linie(links, oben - th / 2, rechts - links, th, 0);
    if (pageBorders_.Contains(pbBottom)) Linie(links, unten - th / 2, rechts - links, th, 0);
    if (pageBorders_.Contains(pbLeft)) Linie(links - tv / 2, oben, tv, unten - oben, 0);
    if (pageBorders_.Contains(pbRight)) Linie(rechts - tv / 2, oben, tv, unten - oben, 0);
  }
  // Set last, so nothing written by the page frame counts as body content.
  seiteLeer_ = true;
}

TmyPagePrinter::Zellen TmyPagePrinter::Zerlegen(std::string_view zeile) const {
  Zellen z;
  // Header and footer lines use the frame font; every other row uses the current font.
  z.basis = rahmenSchrift_ ? *rahmenSchrift_ : font_;
  for (const std::string& codes : SplitTokens(tableFormat_, kTrenner))
    z.spalten.push_back(ParseColumnFormat(codes, defaultColWidth_, z.basis));
  z.texte = SplitTokens(zeile, kTrenner);
  // Cells beyond the format's columns are dropped and missing ones become empty. A six-column
  // format with "a|b" gets four empty cells.
  z.texte.resize(z.spalten.size());
  for (std::string& zelle : z.texte)
    if (zelle.find("{$") != std::string::npos) zelle = FelderErsetzen(zelle);
  return z;
}

// Style and colour come from the column code; font name and size stay those of the base font.
Schrift TmyPagePrinter::ZellSchrift(const Schrift& basis, const TColumnFormat& sp) {
  Schrift schrift = basis;
  schrift.fett = sp.FontStyle.fsBold;
  schrift.kursiv = sp.FontStyle.fsItalic;
  schrift.unterstrichen = sp.FontStyle.fsUnderline;
  schrift.farbe = sp.FontColor;
  return schrift;
}

// Left- and right-aligned text keeps the padding from the edge it is aligned to, however long
// it is, so every text starts inside its column and ends before the next one's text begins.
int TmyPagePrinter::TextPlatz(const TColumnFormat& sp, int breite) const {
  // For example, a 30 mm column at 300 dpi is 354 px, leaving 342 px of text space.
  return sp.ColAlignment == 2 ? breite : std::max(0, breite - Padding());
}

// Runs the same Einpassen calls as WriteRow, cell by cell, and returns the line count of the
// tallest cell, at least 1. The result depends on the current table format and word wrap.
int TmyPagePrinter::Zeilenzahl(std::string_view zeile) {
  MussOffenSein();
  Zellen z = Zerlegen(zeile);
  int zeilen = 1;
  for (std::size_t i = 0; i < z.spalten.size(); ++i) {
    const TColumnFormat& sp = z.spalten[i];
    const Schrift schrift = ZellSchrift(z.basis, sp);
    const int platz = TextPlatz(sp, PixelX(std::abs(sp.Width)));
    std::string rest = std::move(z.texte[i]);
    for (int n = 1;; ++n) {
      rest = Einpassen(schrift, rest, platz).second;
      if (rest.empty()) {
        zeilen = std::max(zeilen, n);
        break;
      }
    }
  }
  return zeilen;
}

void TmyPagePrinter::ZusammenHalten(int zeilen) {
  MussOffenSein();
  // On a page with nothing on its body the block stays: one taller than a page is split there
  // instead of being moved on page after page.
  if (headerMode_ || datei_ || seiteLeer_ || zeilen < 1) return;
  // Uses the same "≥ BodyHeight" rule as NewLine, so a block that ends exactly at the body's end
  // still moves on.
  if (y_ + zeilen * LineHeight() >= BodyHeight()) NewPage();
}

void TmyPagePrinter::WriteRow(std::string_view zeile) {
  MussOffenSein();
  Zellen z = Zerlegen(zeile);
  const std::vector<TColumnFormat>& spalten = z.spalten;
  std::vector<std::string>& zellen = z.texte;

  const bool datei = datei_ != nullptr;
  const bool gitter = tableGrid_ && !datei;
  const int lh = LineHeight();
  const int p = Padding();
  const int th = LinieDickeH(), tv = LinieDickeV();
  // The cell box of the current line: top in page pixels and height. Its rules, centred on
  // its edges, keep Luft from the text's ascent above and from its descent below.
  const int luft = Luft();
  // For example, with th = 4 and luft = 1, a normal box starts 3 px above the text top and is one
  // line tall. An extended box starts half a line above and spans two lines.
  auto kasten = [&](const TColumnFormat& sp) -> std::pair<int, int> {
    const int textOben = BodyTop() + y_;
    if (sp.BoxExtended) return {textOben - Pixel(lh / 2.0), 2 * lh};
    return {textOben - luft - (th + 1) / 2, lh};
  };

  // Each pass prints one line of every cell and keeps the unfitted rest. The loop ends when every
  // cell is empty, with a NewLine between passes.
  for (bool ersteZeile = true;; ersteZeile = false) {
    bool rest = false;
    int x = 0;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      const TColumnFormat& sp = spalten[i];
      const int breite = PixelX(std::abs(sp.Width));
      const Schrift schrift = ZellSchrift(z.basis, sp);

      auto [text, uebrig] = Einpassen(schrift, zellen[i], TextPlatz(sp, breite));
      zellen[i] = std::move(uebrig);
      rest = rest || !zellen[i].empty();
      const int textBreite = text.empty() ? 0 : messer_.Breite(schrift, text);
      int versatz = p;
      // Right alignment leaves the padding at the right edge; centring splits the free space
      // evenly.
      if (sp.ColAlignment == 1) versatz = breite - p - textBreite;
      if (sp.ColAlignment == 2) versatz = (breite - textBreite) / 2;
      // A column narrower than its padding: the text at least does not start left of it.
      versatz = std::max(0, versatz);

      if (datei) {
        const int blank = std::max(1, messer_.Breite(schrift, " "));
        // The pixel offsets become blanks. For example, with a 25 px blank, a right-aligned 200 px
        // text in a 354 px column (offset 142) gets 5 blanks before it and none after.
        dateiZeile_.append(std::size_t(std::max(0, versatz / blank)), ' ');
        dateiZeile_ += text;
        dateiZeile_.append(std::size_t(std::max(0, (breite - versatz - textBreite) / blank)), ' ');
      } else if (!text.empty()) {
        Befehl(TextBefehl(LeftEdge() + x + versatz, BodyTop() + y_, schrift, std::move(text)));
      }

      // Grid lines need the grid switched on and a non-negative width, and are never drawn in a
      // text file. The top line goes on the first line only; middle and side lines go on every
      // line.
      if (gitter && sp.Width >= 0) {
        const auto [y0, h] = kasten(sp);
        const int xs = LeftEdge() + x;
        if (sp.TopLine && ersteZeile) Linie(xs, y0 - th / 2, breite, th, sp.TopLineColor);
        if (sp.MiddleLine) Linie(xs, y0 + h / 2 - th / 2, breite, th, sp.MiddleLineColor);
        if (sp.LeftLine) Linie(xs - tv / 2, y0, tv, h, sp.LeftLineColor);
        if (sp.RightLine) Linie(xs + breite - tv / 2, y0, tv, h, sp.RightLineColor);
      }
      x += breite;
    }
    x_ = x;
    if (!headerMode_) seiteLeer_ = false;
    if (!rest) break;
    NewLine();
  }

  // Bottom lines are drawn once, under the box of the row's last line.
  if (gitter) {
    int x = 0;
    for (const TColumnFormat& sp : spalten) {
      const int breite = PixelX(std::abs(sp.Width));
      if (sp.Width >= 0 && sp.BottomLine) {
        const auto [y0, h] = kasten(sp);
        Linie(LeftEdge() + x, y0 + h - th / 2, breite, th, sp.BottomLineColor);
      }
      x += breite;
    }
  }
  // A printed page in header mode leaves the advance to the caller; every other case moves to the
  // next line here.
  if (!headerMode_ || datei) NewLine();
}

// --- Printing ----------------------------------------------------------------------------

bool TmyPagePrinter::PrintPages(DruckZiel& ziel) {
  // An open document is ended first, so the pages are complete.
  if (offen_) EndDoc();
  const int anzahl = PageCount();
  if (anzahl == 0) return true;
  // A start beyond the last page is clamped to it, and the end never lies before the start. For
  // example, from 7 with to 0 and 5 pages prints page 5 only.
  const int erste = fromPage_ == 0 ? 1 : std::min(fromPage_, anzahl);
  const int letzte = std::max(erste, toPage_ == 0 ? anzahl : std::min(toPage_, anzahl));
  const int seiten = letzte - erste + 1;

  TDruckFortschritt f;
  f.schritte = copies_ * seiten;
  f.ersteSeite = erste;
  f.letzteSeite = letzte;
  f.kopien = copies_;
  auto melden = [&] {
    if (OnPrintProgress) OnPrintProgress(f);
  };
  auto fertig = [&] {
    f.fertig = true;
    melden();
  };

  abbrechen_ = false;
  bool begonnen = false;
  try {
    ziel.Beginne(title_, Geometrie());
    begonnen = true;
    for (int schritt = 0; schritt < f.schritte; ++schritt) {
      f.schritt = schritt;
      // For 2 copies of pages 1–3, collated output is 1,2,3,1,2,3; uncollated it is 1,1,2,2,3,3.
      f.seite = collate_ ? erste + schritt % seiten : erste + schritt / copies_;
      melden();
      // Checked after each progress report, so a handler that asks to cancel stops output before
      // that page.
      if (abbrechen_) throw ECancelPrinting();
      ziel.ZeichneSeite(pages_[std::size_t(f.seite - 1)]);
      if (schritt + 1 < f.schritte) ziel.Seitenumbruch();
    }
    f.schritt = f.schritte;
    ziel.Beende();
  } catch (const ECancelPrinting&) {
    if (begonnen) {
      // A cancel either discards the job or closes it with the pages already sent, and reports
      // false.
      if (abortOnCancel_)
        ziel.Abbrechen();
      else
        ziel.Beende();
    }
    fertig();
    return false;
  } catch (...) {
    if (begonnen) {
      try {
        // Errors while aborting are swallowed so the original exception is the one rethrown.
        ziel.Abbrechen();
      } catch (...) {
      }
    }
    fertig();
    throw;
  }
  fertig();
  return true;
}

// --- Preview -----------------------------------------------------------------------------

Bildgroesse TmyPagePrinter::PageSizeOnScreen(int bildschirmDpi) const {
  const Druckerdaten g = Geometrie();
  // For example, 2480 px at 300 dpi, 100 % zoom on a 96 dpi screen gives 794 px.
  return {Pixel(g.seitenBreite * (zoomPercent_ / 100.0) * bildschirmDpi / g.dpiX),
          Pixel(g.seitenHoehe * (zoomPercent_ / 100.0) * bildschirmDpi / g.dpiY)};
}

Bildgroesse TmyPagePrinter::ScrollRange(int bildschirmDpi) const {
  Bildgroesse b = PageSizeOnScreen(bildschirmDpi);
  // Room for the shadow on both sides plus one pixel on each edge.
  b.breite += 2 * shadowOffset_ + 2;
  b.hoehe += 2 * shadowOffset_ + 2;
  return b;
}

int TmyPagePrinter::ZoomToWidth(int sichtBreite, int rollbalkenBreite, int bildschirmDpi) {
  const Druckerdaten g = Geometrie();
  const double frei = sichtBreite - rollbalkenBreite - 2.0 * (shadowOffset_ + 1);
  // For example, a 900 px view with a 17 px scroll bar and a 5 px shadow leaves 871 px. With
  // 300/96 dpi and a 2480 px page, that gives 110 %. A screen dpi or page width of 0 leaves the
  // zoom unchanged.
  if (bildschirmDpi > 0 && g.seitenBreite > 0)
    SetZoomPercent(Pixel(100.0 * frei * (double(g.dpiX) / bildschirmDpi) / g.seitenBreite));
  return zoomPercent_;
}

int TmyPagePrinter::ZoomToHeight(int sichtHoehe, int rollbalkenBreite, int bildschirmDpi) {
  const Druckerdaten g = Geometrie();
  const double frei = sichtHoehe - rollbalkenBreite - 2.0 * (shadowOffset_ + 1);
  if (bildschirmDpi > 0 && g.seitenHoehe > 0)
    SetZoomPercent(Pixel(100.0 * frei * (double(g.dpiY) / bildschirmDpi) / g.seitenHoehe));
  return zoomPercent_;
}

int TmyPagePrinter::ZoomToPage(int sichtBreite, int sichtHoehe, int rollbalkenBreite, int bildschirmDpi) {
  const Druckerdaten g = Geometrie();
  // Page relatively wider than the area: its width limits the zoom.
  const double seite = (double(g.seitenBreite) / g.dpiX) * sichtHoehe;
  const double sicht = (double(g.seitenHoehe) / g.dpiY) * sichtBreite;
  if (seite > sicht) return ZoomToWidth(sichtBreite, rollbalkenBreite, bildschirmDpi);
  return ZoomToHeight(sichtHoehe, rollbalkenBreite, bildschirmDpi);
}

Rechteck TmyPagePrinter::MarginRect() const {
  const Druckerdaten g = Geometrie();
  Rechteck r;
  // Like LeftEdge, x and y count from the printable origin; width and height are the pixels
  // between opposite margins.
  r.x = RandPixel(kLinks) - g.versatzLinks;
  r.y = RandPixel(kOben) - g.versatzOben;
  r.breite = g.seitenBreite - RandPixel(kLinks) - RandPixel(kRechts);
  r.hoehe = g.seitenHoehe - RandPixel(kOben) - RandPixel(kUnten);
  return r;
}

}  // namespace tessavo::druck
