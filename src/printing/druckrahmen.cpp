/*
 * Turns a report's print settings into calls on the page printer and builds the rows of its
 * tables. Every table row is driven by a format string: SpaltenFormat encodes one column per call,
 * callers join the columns with '|', and ZellText keeps a '|' inside a cell text from splitting
 * the cell. EinstellungenAnwenden applies the margins, then the header and footer, then the font.
 * TitelZeile and InfoZeile write the common page-top rows. BetragsFarbe and BetragsZelle decide an
 * amount's colour and whether a zero shows.
 */
#include "printing/druckrahmen.h"

#include <cmath>

namespace tessavo::druck {
namespace {

// Rounds half away from zero (42.5 gives "43"); NaN and infinity give "0".
std::string Ganzzahl(double wert) { return std::to_string(std::isfinite(wert) ? std::llround(wert) : 0LL); }

// Reads the code's last decimal digit: 1 centres, 2 aligns right, any other digit aligns left. The
// double modulo keeps a negative code's digit in 0..9, so -1 maps to 9 and thus to left.
// SetzeKopfFuss reads the tens digit.
const char* FussAusrichtung(std::int32_t code) {
  switch (((code % 10) + 10) % 10) {
    case 1: return "^";
    case 2: return ">";
    default: return "<";
  }
}

}  // namespace

// The default for reports that print without steps: it prints the whole report and ends without
// yielding a pause.
Seitenaufbau IPrint::DruckeSchrittweise(TmyPagePrinter& drucker) {
  DruckeBericht(drucker);
  co_return;
}

// Example: ("rechts", bottom line in colour 0, bold, text colour 255, width 30.4) gives
// ">b0fc255w30". An unknown alignment adds no letter, a negative text colour adds no 'c' part, and
// the width always comes last, rounded to whole units.
std::string SpaltenFormat(std::string_view ausrichtung, bool untenLinie, bool obenLinie, double breite,
                          bool linksLinie, bool rechtsLinie, bool mitteLinie, Farbe untenFarbe, Farbe obenFarbe,
                          Farbe linksFarbe, Farbe rechtsFarbe, Farbe mitteFarbe, bool fett, bool kursiv,
                          bool unterstrichen, Farbe textFarbe, bool erweitert) {
  std::string s;
  if (ausrichtung == "links")
    s += '<';
  else if (ausrichtung == "center")
    s += '^';
  else if (ausrichtung == "rechts")
    s += '>';
  if (erweitert) s += 'x';
  if (obenLinie) s += 't' + std::to_string(obenFarbe);
  if (untenLinie) s += 'b' + std::to_string(untenFarbe);
  if (mitteLinie) s += 'm' + std::to_string(mitteFarbe);
  if (linksLinie) s += 'l' + std::to_string(linksFarbe);
  if (rechtsLinie) s += 'r' + std::to_string(rechtsFarbe);
  if (fett) s += 'f';
  if (kursiv) s += 'k';
  if (unterstrichen) s += 'u';
  if (textFarbe >= 0) s += 'c' + std::to_string(textFarbe);
  return s + 'w' + Ganzzahl(breite);
}

// linien holds bottom, top, left, right and middle in that order, and stil holds bold, italic and
// underline. All five lines take zweitFarbe, and `titel` picks the caption's alignment.
std::string SpaltenFormat(const TSpaltenFormattyp& spalte, bool titel) {
  const auto& l = spalte.linien;
  const Farbe f = spalte.zweitFarbe;
  return SpaltenFormat(titel ? spalte.titelAusrichtung : spalte.ausrichtung, l[0], l[1], spalte.breite, l[2], l[3],
                       l[4], f, f, f, f, f, spalte.stil[0], spalte.stil[1], spalte.stil[2], spalte.farbe, false);
}

Schrift EinstellungsSchrift(const druckereinstellungtyp& einstellung) {
  Schrift s;
  s.name = einstellung.schriftart;
  s.groesse = einstellung.schriftgroesse;
  // schriftstil holds bold, italic, underline and strike-through, in that order.
  s.fett = einstellung.schriftstil[0];
  s.kursiv = einstellung.schriftstil[1];
  s.unterstrichen = einstellung.schriftstil[2];
  s.durchgestrichen = einstellung.schriftstil[3];
  s.farbe = einstellung.schriftfarbe;
  return s;
}

bool SetzeRaender(TmyPagePrinter& drucker, const druckereinstellungtyp& e) {
  try {
    // The orientation first: margins are clamped to the page as it will be printed.
    drucker.SetOrientation(e.ausrichtung != 0 ? poLandscape : poPortrait);
    // Any unit other than inches counts as millimetres; with inches, 25 mm becomes 25 / 25.4 ≈
    // 0.98.
    const double einheit = drucker.MeasureUnit() == muInches ? 25.4 : 1.0;  // the settings hold mm
    drucker.SetMarginTop(e.randOben / einheit);
    drucker.SetMarginBottom(e.randUnten / einheit);
    drucker.SetMarginLeft(e.randLinks / einheit);
    drucker.SetMarginRight(e.randRechts / einheit);
  } catch (const EmyPagePrinter&) {
    return false;
  }
  return true;
}

bool SetzeSchrift(TmyPagePrinter& drucker, const druckereinstellungtyp& e) {
  try {
    drucker.SetFont(EinstellungsSchrift(e));
  } catch (const EmyPagePrinter&) {
    return false;
  }
  return true;
}

bool SetzeKopfFuss(TmyPagePrinter& drucker, const druckereinstellungtyp& e, const stammdatentyp& stammdaten) {
  try {
    drucker.SetWordWrap(false);
    drucker.SetLineSpacing(lsSingleSpace);
    // Header and footer have two columns of half the printable width each (170 gives "<w85|>w85"),
    // so the margins must be set before this runs.
    const std::string w = Ganzzahl(drucker.PrintableWidth() / 2);
    const std::string datum = KurzesDatum(drucker.Jetzt());

    drucker.SetHeaderFormat("<w" + w + "|>w" + w);
    drucker.SetHeaderFont(EinstellungsSchrift(e));
    const std::string links[3] = {e.kopfMandant ? KopfFussText(stammdaten.kopfText1) : "",
                                  e.kopfMandant ? KopfFussText(stammdaten.kopfText2) : "",
                                  e.kopfMandant ? KopfFussText(stammdaten.kopfText3) : ""};
    // The page number goes on the right of the first header line, the date on the right of the
    // third.
    const std::string rechts[3] = {e.kopfSeite ? "Seite &p" : "", "", e.kopfDatum ? datum : ""};
    drucker.Header1().clear();
    for (int i = 0; i < 3; ++i) {
      std::string zeile = links[i] + "|" + rechts[i];
      // A line holding only the separator, with both halves empty, is dropped; with every option
      // off the header has no lines.
      if (zeile.size() > 1) drucker.Header1().push_back(std::move(zeile));
    }

    drucker.SetFooterFormat(FussAusrichtung(e.fussArtLinks) + ("w" + w) + "|" + FussAusrichtung(e.fussArtRechts) +
                            "w" + w);
    drucker.SetFooterFont(EinstellungsSchrift(e));
    auto zusatz = [&](std::int32_t code) -> std::string {
      // The tens digit picks the extra footer text: 1 the date, 2 the page number. A code of 21
      // thus centres the page number, and 12 puts the date on the right.
      switch (code / 10 % 10) {
        case 1: return datum;
        case 2: return "Seite &p";
        default: return "";
      }
    };
    auto& fuss = drucker.Footer1();
    // The footer always holds at least this one line of a single space.
    fuss.assign({" "});
    std::string texte = KopfFussText(e.fussTextLinks) + "|" + KopfFussText(e.fussTextRechts);
    if (texte.size() > 1) fuss.push_back(std::move(texte));
    std::string zusaetze = zusatz(e.fussArtLinks) + "|" + zusatz(e.fussArtRechts);
    if (zusaetze.size() > 1) fuss.push_back(std::move(zusaetze));
  } catch (const EmyPagePrinter&) {
    return false;
  }
  return true;
}

void BerichtsDruckerVorgaben(TmyPagePrinter& p) {
  // The unit is set first, so the margins below are in millimetres.
  p.SetMeasureUnit(muMillimeters);
  p.SetTableGrid(true);
  p.SetShowProgress(false);
  p.SetPageBorders({pbBottom});
  p.SetShowMargins(false);
  p.SetGradientBackground(false);
  p.SetLineSpacing(lsSingleAndAHalf);
  p.SetMarginTop(50);
  p.SetMarginBottom(50);
  p.SetMarginLeft(25);
  p.SetMarginRight(20);
  Schrift fuss = p.FooterFont();
  fuss.name = "MS Sans Serif";
  p.SetFooterFont(fuss);
}

bool EinstellungenAnwenden(TmyPagePrinter& drucker, const druckereinstellungtyp& einstellung,
                           const stammdatentyp& stammdaten, const Uhr& uhr) {
  // A refused value does not stop the others: the report prints with what could be set.
  bool ok = SetzeRaender(drucker, einstellung);
  // Each Setze call stands left of &&, so it runs even after an earlier failure. Margins come
  // before header and footer because these take half the new printable width.
  ok = SetzeKopfFuss(drucker, einstellung, stammdaten) && ok;
  ok = SetzeSchrift(drucker, einstellung) && ok;
  drucker.SetCopies(einstellung.exemplare);
  drucker.SetHeute(uhr);
  return ok;
}

std::string ZellText(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text) {
    if (c == '|')
      aus += "\xC2\xA6";  // broken bar, a look-alike that is no separator
    else
      aus += c;
  }
  return aus;
}

// Also doubles each '&', which header and footer lines use for codes such as "&p" for the page
// number.
std::string KopfFussText(std::string_view text) {
  std::string aus;
  for (char c : ZellText(text)) {
    aus += c;
    if (c == '&') aus += '&';
  }
  return aus;
}

void TitelZeile(TmyPagePrinter& drucker, const druckereinstellungtyp& e, std::string_view titel) {
  const Farbe f = e.schriftfarbe;
  drucker.NewLine();
  // One full-width, bold, centred, extended cell, ruled above and below only when separator lines
  // are on.
  drucker.SetTableFormat(SpaltenFormat("center", e.trennlinien, e.trennlinien, std::round(drucker.PrintableWidth()),
                                       false, false, false, f, f, f, f, f, true, false, false, f, true));
  drucker.WriteRow(ZellText(titel));
  drucker.NewLine();
  drucker.NewLine();
}

void InfoZeile(TmyPagePrinter& drucker, const druckereinstellungtyp& e, std::string_view links,
               std::string_view mitte, std::string_view rechts) {
  // Three equal thirds. In header mode the row is followed by NewLine, as KopfBlock in
  // blattdruck.cpp also does.
  const double drittel = drucker.PrintableWidth() / 3;
  auto spalte = [&](const char* ausrichtung) {
    return SpaltenFormat(ausrichtung, false, false, drittel, false, false, false, 0, 0, 0, 0, 0, false, false, false,
                         e.schriftfarbe, false);
  };
  drucker.SetTableFormat(spalte("links") + "|" + spalte("center") + "|" + spalte("rechts"));
  const bool kopf = drucker.HeaderMode();
  drucker.WriteRow(ZellText(links) + "|" + ZellText(mitte) + "|" + ZellText(rechts));
  if (kopf) drucker.NewLine();
}

Farbe BetragsFarbe(const druckereinstellungtyp& e, BetragFarbe farbe, Farbe positiv, Farbe negativ) {
  // Any colour that is neither Normal nor Negativ takes the positive colour.
  if (!e.farbigerBetrag || farbe == BetragFarbe::Normal) return e.schriftfarbe;
  return farbe == BetragFarbe::Negativ ? negativ : positiv;
}

std::string BetragsZelle(const druckereinstellungtyp& e, std::string_view betrag) {
  // Only these two exact texts are hidden; any other spelling of zero still prints.
  if (e.nullwerteAusblenden && (betrag == "0,00" || betrag == "0,0")) return "";
  return std::string(betrag);
}

}  // namespace tessavo::druck
