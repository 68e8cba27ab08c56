#pragma once
// The page printer: report code opens a document, writes rows of a small table markup and
// closes it; the page printer lays them out on pages (columns, alignment, wrapping, frame
// lines, page breaks, header and footer lines, page numbers) and keeps every page as a list
// of drawing commands. Printing goes through a DruckZiel, measuring through a TextMesser, so
// this file knows nothing of Qt (the Qt half is qtdruck.h).
//
// Column formats ("|" between columns), one letter per code, the first occurrence counts:
//   "<" left (default), "^" centred, ">" right (">" wins over "^", "^" over "<")
//   "w" n   width in MeasureUnit; "w-n" is width n without frame lines; missing: DefaultColWidth
//   "c" n   text colour; "f" bold, "k" italic, "u" underlined (added to the body font's style)
//   "x"     frame box extends half a line above and below the row
//   "t" n, "b" n, "m" n, "l" n, "r" n   top, bottom, middle, left, right line in colour n
// Rows are split at "|" into cells; "{$LINE}", "{$PAGE}", "{$DATE}", "{$TIME}", "{$TITLE}" in a
// cell are replaced. Header and footer lines also know "&" codes (see ExpandiereKopfCodes).

#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/umgebung.h"
#include "printing/seite.h"

namespace tessavo {
class AtomareDatei;
}

namespace tessavo::druck {

enum TLineSpacing { lsHalfSpace, lsSingleSpace, lsSingleAndAHalf, lsDoubleSpace };
enum TMeasureUnit { muInches, muMillimeters };
enum TPageBorder { pbTop, pbBottom, pbLeft, pbRight };
enum TZoomLocation { zlTopLeft, zlTopCenter, zlCenter };
enum TPrinterOrientation { poPortrait, poLandscape };

// A set of TPageBorder.
class TPageBorders {
 public:
  TPageBorders() = default;
  TPageBorders(std::initializer_list<TPageBorder> raender) {
    for (TPageBorder r : raender) Include(r);
  }
  bool Contains(TPageBorder r) const { return (bits_ >> r) & 1u; }
  void Include(TPageBorder r) { bits_ |= 1u << r; }
  void Exclude(TPageBorder r) { bits_ &= ~(1u << r); }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TPageBorders&) const = default;

 private:
  unsigned bits_ = 0;
};

struct TFontStyles {
  bool fsBold = false;
  bool fsItalic = false;
  bool fsUnderline = false;
  bool operator==(const TFontStyles&) const = default;
};

// One column format, parsed.
struct TColumnFormat {
  std::uint8_t ColAlignment = 0;  // 0 left, 1 right, 2 centred
  double Width = 0;               // MeasureUnit; negative: no frame lines, |Width| is the width
  std::string FontName;
  int FontSize = 0;
  Farbe FontColor = 0;
  TFontStyles FontStyle;  // the body font's style plus "f", "k", "u"
  bool BoxExtended = false;
  bool TopLine = false;
  Farbe TopLineColor = 0;
  bool BottomLine = false;
  Farbe BottomLineColor = 0;
  bool MiddleLine = false;
  Farbe MiddleLineColor = 0;
  bool LeftLine = false;
  Farbe LeftLineColor = 0;
  bool RightLine = false;
  Farbe RightLineColor = 0;
  bool operator==(const TColumnFormat&) const = default;
};

// Parses the codes of one column; name, size, colour and style start from `schrift`.
TColumnFormat ParseColumnFormat(std::string_view codes, double defaultColWidth, const Schrift& schrift);

// n separators give n + 1 items; an empty text is one empty item.
std::vector<std::string> SplitTokens(std::string_view text, char separator);

// Misuse of the page printer; the texts are shown to the user.
class EmyPagePrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A print run cancelled by the user.
class ECancelPrinting : public EmyPagePrinter {
 public:
  ECancelPrinting() : EmyPagePrinter("Druck abgebrochen") {}
};

// Date and time texts of header lines and fields, independent of the system locale.
std::string KurzesDatum(const std::tm& zeit);  // "13.12.2026"
std::string LangesDatum(const std::tm& zeit);  // "Sonntag, 13. Dezember 2026"
std::string KurzeZeit(const std::tm& zeit);    // "09:05"
std::string LangeZeit(const std::tm& zeit);    // "09:05:07"

// Where printed pages go: the Qt half implements it for a QPrinter, tests record the calls.
class DruckZiel {
 public:
  virtual ~DruckZiel() = default;
  // `geometrie` is the printer geometry the pages were laid out for (orientation applied).
  virtual void Beginne(const std::string& titel, const Druckerdaten& geometrie) = 0;
  virtual void ZeichneSeite(const Seite& seite) = 0;
  virtual void Seitenumbruch() = 0;
  virtual void Beende() = 0;
  virtual void Abbrechen() = 0;
};

// State of a print run for the progress dialog. `OnPrintProgress` gets it before every page
// (the dialog handles pending input then, so that its cancel button can call CancelPrinting)
// and once with `fertig` set when the run ends in any way.
struct TDruckFortschritt {
  int schritt = 0;   // pages printed so far
  int schritte = 0;  // copies x pages of the run: the steps of the bar
  int seite = 0;     // page about to be printed
  int ersteSeite = 0;
  int letzteSeite = 0;
  int kopien = 1;
  bool fertig = false;
};

// "Seite 3", "Seite 3 von 5", "Seite 3 von 5 x 2 Kopien" (the total only for runs from page 1).
std::string FortschrittsSeitenText(const TDruckFortschritt& f);

struct Bildgroesse {
  int breite = 0;
  int hoehe = 0;
  bool operator==(const Bildgroesse&) const = default;
};

// Rectangle in printer pixels, measured like the drawing commands from the printable origin.
struct Rechteck {
  int x = 0;
  int y = 0;
  int breite = 0;
  int hoehe = 0;
  bool operator==(const Rechteck&) const = default;
};

class TmyPagePrinter {
 public:
  using Zeitgeber = std::function<std::tm()>;

  explicit TmyPagePrinter(TextMesser& messer, Druckerdaten drucker = {});
  ~TmyPagePrinter();
  TmyPagePrinter(const TmyPagePrinter&) = delete;
  TmyPagePrinter& operator=(const TmyPagePrinter&) = delete;

  // --- Printer ---------------------------------------------------------------------------
  // The printer as installed, always in portrait; refused while a document is open.
  void SetDrucker(const Druckerdaten& drucker);
  const Druckerdaten& Drucker() const { return drucker_; }
  // The geometry pages are laid out for: Drucker() with width/height, dpi and offsets swapped
  // in landscape.
  Druckerdaten Geometrie() const;

  // --- Properties --------------------------------------------------------------------------
  const Schrift& Font() const { return font_; }
  void SetFont(const Schrift& schrift);  // copied into the header/footer font when Auto...Font
  const Schrift& HeaderFont() const { return headerFont_; }
  void SetHeaderFont(const Schrift& schrift) { headerFont_ = schrift; }
  const Schrift& FooterFont() const { return footerFont_; }
  void SetFooterFont(const Schrift& schrift) { footerFont_ = schrift; }
  bool AutoHeaderFont() const { return autoHeaderFont_; }
  void SetAutoHeaderFont(bool an) { autoHeaderFont_ = an; }
  bool AutoFooterFont() const { return autoFooterFont_; }
  void SetAutoFooterFont(bool an) { autoFooterFont_ = an; }

  std::vector<std::string>& Header1() { return header1_; }
  const std::vector<std::string>& Header1() const { return header1_; }
  std::vector<std::string>& Footer1() { return footer1_; }
  const std::vector<std::string>& Footer1() const { return footer1_; }
  const std::string& HeaderFormat() const { return headerFormat_; }
  void SetHeaderFormat(std::string format) { headerFormat_ = std::move(format); }
  const std::string& FooterFormat() const { return footerFormat_; }
  void SetFooterFormat(std::string format) { footerFormat_ = std::move(format); }
  const std::string& TableFormat() const { return tableFormat_; }
  void SetTableFormat(std::string format) { tableFormat_ = std::move(format); }
  char TokenSeparator() const { return '|'; }

  double DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(double breite) { defaultColWidth_ = breite; }
  TMeasureUnit MeasureUnit() const { return measureUnit_; }
  // Margins keep their physical size when the unit changes.
  void SetMeasureUnit(TMeasureUnit einheit) { measureUnit_ = einheit; }

  // Margins in MeasureUnit, clamped to the unprintable offset of their side and to the page
  // less the offset of the opposite side. Refused while a document is open.
  double MarginTop() const { return AusMm(randMm_[kOben]); }
  double MarginBottom() const { return AusMm(randMm_[kUnten]); }
  double MarginLeft() const { return AusMm(randMm_[kLinks]); }
  double MarginRight() const { return AusMm(randMm_[kRechts]); }
  void SetMarginTop(double wert) { SetzeRand(kOben, wert); }
  void SetMarginBottom(double wert) { SetzeRand(kUnten, wert); }
  void SetMarginLeft(double wert) { SetzeRand(kLinks, wert); }
  void SetMarginRight(double wert) { SetzeRand(kRechts, wert); }

  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation ausrichtung);  // refused while a document is open

  TLineSpacing LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(TLineSpacing abstand) { lineSpacing_ = abstand; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool an) { wordWrap_ = an; }
  bool TableGrid() const { return tableGrid_; }
  void SetTableGrid(bool an) { tableGrid_ = an; }
  TPageBorders PageBorders() const { return pageBorders_; }
  void SetPageBorders(TPageBorders raender) { pageBorders_ = raender; }
  double PageBorderOffset() const { return pageBorderOffset_; }
  void SetPageBorderOffset(double abstand) { pageBorderOffset_ = abstand; }

  int Copies() const { return copies_; }
  void SetCopies(int anzahl) { copies_ = anzahl < 1 ? 1 : anzahl; }
  bool Collate() const { return collate_; }
  void SetCollate(bool an) { collate_ = an; }
  bool AbortOnCancel() const { return abortOnCancel_; }
  void SetAbortOnCancel(bool an) { abortOnCancel_ = an; }
  bool ShowProgress() const { return showProgress_; }
  void SetShowProgress(bool an) { showProgress_ = an; }
  bool ShowCancel() const { return showCancel_; }
  void SetShowCancel(bool an) { showCancel_ = an; }
  const std::string& ProgressMessage() const { return progressMessage_; }
  void SetProgressMessage(std::string text) { progressMessage_ = std::move(text); }
  // The status line of the progress dialog: ProgressMessage or the standard text.
  std::string ProgressStatusText() const;
  const std::string& Title() const { return title_; }
  void SetTitle(std::string titel) { title_ = std::move(titel); }

  // Rows as plain text into a file instead of pages; both refused while a document is open.
  bool PrintToFile() const { return printToFile_; }
  void SetPrintToFile(bool an);
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string_view name);  // stored trimmed

  int ZoomPercent() const { return zoomPercent_; }
  void SetZoomPercent(int prozent) { zoomPercent_ = prozent < 1 ? 1 : prozent; }
  TZoomLocation ZoomLocation() const { return zoomLocation_; }
  void SetZoomLocation(TZoomLocation ort) { zoomLocation_ = ort; }
  bool ShowMargins() const { return showMargins_; }
  void SetShowMargins(bool an) { showMargins_ = an; }
  Farbe ShadowColor() const { return shadowColor_; }
  void SetShadowColor(Farbe farbe) { shadowColor_ = farbe; }
  int ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(int pixel) { shadowOffset_ = pixel < 0 ? 0 : pixel; }
  bool GradientBackground() const { return gradientBackground_; }
  void SetGradientBackground(bool an) { gradientBackground_ = an; }

  // 0 means the first or the last page; setting one past the other moves the other along.
  int FromPage() const { return fromPage_; }
  void SetFromPage(int seite);
  int ToPage() const { return toPage_; }
  void SetToPage(int seite);

  // Called at the start of every page (header mode on: what it writes forms the top of the
  // body, e.g. column titles) and after every line advance.
  std::function<void(TmyPagePrinter&)> OnNewPage;
  std::function<void(TmyPagePrinter&)> OnNewLine;
  std::function<void(const TDruckFortschritt&)> OnPrintProgress;

  // The clock of dates and times in headers and fields; the default is the local time with
  // the date of the clock given to SetHeute (the book's, so a fixed day reaches the pages).
  void SetUhr(Zeitgeber uhr) { uhr_ = std::move(uhr); }
  void SetHeute(const Uhr& heute) { heute_ = heute; }
  std::tm Jetzt() const;

  // --- Document --------------------------------------------------------------------------
  // Starts a new page list (or, with PrintToFile, the text file) and lays out page 1.
  void BeginDoc();
  // One row under TableFormat; advances the line unless header mode is on.
  void WriteRow(std::string_view zeile);
  // The lines WriteRow would take for this row under the current TableFormat and WordWrap.
  int Zeilenzahl(std::string_view zeile);
  // Starts a new page unless the next `zeilen` lines fit on this one, so that a block of rows
  // (a booking's lines) is never split; a block taller than a page starts on a fresh page.
  void ZusammenHalten(int zeilen);
  // Breaks the page when the next line would not fit, but never on a page whose body is
  // still empty, so a body too small for a line cannot break forever.
  void NewLine();
  // Lays out the next page: OnNewPage, header and footer lines, PageBorders. TableFormat and
  // TableGrid are afterwards as they were before the break.
  void NewPage();
  // Closes the document and shows page 1. A last page begun by a line advance with nothing
  // written on its body is dropped.
  void EndDoc();
  void SetHeaderMode(bool an) { headerMode_ = an; }
  bool HeaderMode() const { return headerMode_; }
  bool Printing() const { return offen_; }

  int PageCount() const { return int(pages_.size()); }
  // Pages no further row changes: all once the document is closed, all but the one being laid
  // out while it is open.
  int FertigeSeiten() const { return offen_ && !pages_.empty() ? PageCount() - 1 : PageCount(); }
  int PageNumber() const { return offen_ ? seitenNr_ : gezeigteSeite_; }  // current / shown page
  int LineNumber() const { return zeilenNr_; }
  void ShowPage(int seite);
  const std::vector<Seite>& Pages() const { return pages_; }

  double PrintableWidth() const;   // MeasureUnit
  double PrintableHeight() const;  // MeasureUnit
  double TextWidth(std::string_view text) const;  // in the body font, MeasureUnit
  double TextWidth(std::string_view text, const Schrift& schrift) const;
  // The width a left- or right-aligned column needs to show `text` whole: the text and the
  // padding, in MeasureUnit.
  double SpaltenBreiteFuer(std::string_view text, const Schrift& schrift) const;

  // Drawing at the current line (charts): positions in MeasureUnit from the body's left edge
  // and the top of the current line. What is drawn counts as written, so the page stays.
  void FlaecheFuellen(double x, double y, double breite, double hoehe, Farbe farbe);
  void TextAn(double x, double y, std::string_view text, const Schrift& schrift);  // top-left corner
  // From the top of the current line to the bottom of the body, MeasureUnit.
  double RestHoehe() const;
  double TextHoehe(const Schrift& schrift) const;  // ascent and descent, MeasureUnit

  // Layout values in printer pixels, for the preview and for tests.
  // Line advance and cell box height: the body font's full height (ascent and descent, the
  // room its glyphs take) scaled by LineSpacing, plus the thickness of a horizontal rule and
  // one pixel (at 300 dpi) of air on either side of it.
  int LineHeight() const;
  int Padding() const;
  int PixelX(double laenge) const;  // MeasureUnit -> printer pixels
  int PixelY(double laenge) const;
  int BodyTop() const;     // from the printable origin
  int BodyHeight() const;
  int LeftEdge() const;

  // --- Printing --------------------------------------------------------------------------
  // Prints FromPage..ToPage in Copies copies; false when cancelled. Closes an open document first.
  bool PrintPages(DruckZiel& ziel);
  void CancelPrinting() { abbrechen_ = true; }

  // --- Preview ---------------------------------------------------------------------------
  // The page at ZoomPercent in screen pixels.
  Bildgroesse PageSizeOnScreen(int bildschirmDpi) const;
  // Scroll range of the preview area: the page plus twice the shadow plus 2.
  Bildgroesse ScrollRange(int bildschirmDpi) const;
  // Set ZoomPercent so that the page width, height or whole page fits the visible area;
  // return the new zoom (at least 1).
  int ZoomToWidth(int sichtBreite, int rollbalkenBreite, int bildschirmDpi);
  int ZoomToHeight(int sichtHoehe, int rollbalkenBreite, int bildschirmDpi);
  int ZoomToPage(int sichtBreite, int sichtHoehe, int rollbalkenBreite, int bildschirmDpi);
  // The margins as a rectangle for the dotted frame of ShowMargins.
  Rechteck MarginRect() const;

  // "&" codes of header and footer lines, as expanded on every page.
  std::string ExpandiereKopfCodes(std::string_view zeile) const;

 private:
  enum RandSeite { kOben = 0, kUnten, kLinks, kRechts };

  double AusPixelY(int pixel) const;
  double AusMm(double mm) const { return measureUnit_ == muInches ? mm / 25.4 : mm; }
  double InMm(double wert) const { return measureUnit_ == muInches ? wert * 25.4 : wert; }
  void SetzeRand(int seite, double wert);
  void RaenderKlemmen();
  double RandGeklemmt(int seite, double mm) const;
  int RandPixel(int seite) const;
  void MussOffenSein() const;
  void MussGeschlossenSein(const char* meldung) const;

  void SeiteAnlegen();
  void SeitenRahmen();
  void RahmenZeilen(const std::vector<std::string>& zeilen, const Schrift& schrift, const std::string& format);
  void TextFussZeilen();
  void Befehl(Zeichenbefehl befehl);
  void Linie(int x, int y, int breite, int hoehe, Farbe farbe);
  int LinieDickeH() const;
  int LinieDickeV() const;
  int Luft() const;  // between a rule and the text above or below it
  int Schrifthoehe() const;  // ascent + descent of the body font, kept while a document is open
  int GemesseneSchrifthoehe() const;
  struct Zellen {
    Schrift basis;
    std::vector<TColumnFormat> spalten;
    std::vector<std::string> texte;  // one per column, fields replaced
  };
  Zellen Zerlegen(std::string_view zeile) const;
  static Schrift ZellSchrift(const Schrift& basis, const TColumnFormat& spalte);
  int TextPlatz(const TColumnFormat& spalte, int breite) const;
  std::string FelderErsetzen(std::string_view zelle) const;
  std::pair<std::string, std::string> Einpassen(const Schrift& schrift, std::string_view text, int breite);
  void DateiZeileBeenden();
  Zeichenbefehl TextBefehl(int x, int y, const Schrift& schrift, std::string text) const;

  TextMesser& messer_;
  Druckerdaten drucker_;

  Schrift font_;
  Schrift headerFont_;
  Schrift footerFont_;
  bool autoHeaderFont_ = true;
  bool autoFooterFont_ = true;
  std::vector<std::string> header1_;
  std::vector<std::string> footer1_;
  std::string headerFormat_;
  std::string footerFormat_;
  std::string tableFormat_;
  double defaultColWidth_ = 0;
  TMeasureUnit measureUnit_ = muInches;
  double randMm_[4] = {0, 0, 0, 0};
  TPrinterOrientation orientation_ = poPortrait;
  TLineSpacing lineSpacing_ = lsSingleSpace;
  bool wordWrap_ = true;
  bool tableGrid_ = false;
  TPageBorders pageBorders_;
  double pageBorderOffset_ = 0;
  int copies_ = 1;
  bool collate_ = true;
  bool abortOnCancel_ = false;
  bool showProgress_ = true;
  bool showCancel_ = true;
  std::string progressMessage_;
  std::string title_;
  bool printToFile_ = false;
  std::string fileName_;
  int zoomPercent_ = 25;
  TZoomLocation zoomLocation_ = zlTopLeft;
  bool showMargins_ = true;
  Farbe shadowColor_ = 0x808080;
  int shadowOffset_ = 5;
  bool gradientBackground_ = true;
  int fromPage_ = 0;
  int toPage_ = 0;
  Zeitgeber uhr_;
  Uhr heute_;

  // Document state.
  std::vector<Seite> pages_;
  int seitenNr_ = 0;
  int gezeigteSeite_ = 0;
  int x_ = 0;  // within the row
  int y_ = 0;  // below the body top
  int zeilenNr_ = 0;
  bool offen_ = false;
  bool headerMode_ = false;
  bool abbrechen_ = false;
  int schrifthoehe_ = 1;      // Schrifthoehe while a document is open
  bool imRahmen_ = false;     // laying out the frame of a page: NewPage is ignored
  bool seiteLeer_ = true;     // nothing written on the body since the page began
  bool seiteAutomatisch_ = false;  // the current page was begun by a line advance
  std::optional<Schrift> rahmenSchrift_;  // header/footer font while their lines are written
  std::unique_ptr<AtomareDatei> datei_;  // text-file mode
  std::string dateiZeile_;                // the text line being built
};

}  // namespace tessavo::druck
