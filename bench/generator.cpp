/*
 * Builds a synthetic book from a booking count and a seed, so that the same seed and count always
 * give the same book. Generator::Erzeugen runs fixed steps that fill the accounts, categories,
 * cost centres, text blocks, templates, recurring and scheduled bookings, the bookings themselves
 * and the filters. Each step draws from one Wuerfel, and each relies on index tables that earlier
 * steps filled (geldkonten_, stand_, rubriken_, kstellen_, faellig_). The bookings are dated
 * first, sorted and numbered in date order. Each booking updates running balances in cents, which
 * steer the balancing transfers and become the final account balances. BuchMit keeps one book per
 * count for the whole process.
 */
#include "bench/generator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"

namespace tessavo::bench {
namespace {

// Draws from the seed only. The std distributions differ between standard libraries, the
// mt19937 engine does not, so the bounded draws are done here.
class Wuerfel {
 public:
  // The engine's draw sequence is fixed by the seed alone, and every bounded draw below takes
  // exactly one engine value.
  explicit Wuerfel(unsigned seed) : mt_(seed) {}
  // Multiply-shift maps a 32-bit value into 0..n-1 without a distribution object: for n = 1000 and
  // a draw of 2^31 the result is 500. With n = 0 the result is 0.
  std::uint32_t Zahl(std::uint32_t n) { return std::uint32_t((std::uint64_t(mt_()) * n) >> 32); }
  // Inclusive on both ends: Von(1, 90) draws Zahl(90), giving 0..89, and adds 1.
  int Von(int lo, int hi) { return lo + int(Zahl(std::uint32_t(hi - lo + 1))); }
  // True in `promille` of 1000 cases.
  bool Promille(int promille) { return Zahl(1000) < std::uint32_t(promille); }
  // lo..hi, small amounts more often than large ones, as in real books.
  std::int64_t Betrag(std::int64_t lo, std::int64_t hi) {
    // u runs over 0..65535, so u*u stays below 2^32 and the shifted product stays below hi - lo.
    // Squaring skews the result low: u = 32768 gives u*u = 2^30, so with lo = 0 and hi = 100000
    // the result is 25000, a quarter of the range. When lo == hi the result is lo, which the
    // tables use for fixed amounts.
    const std::uint64_t u = Zahl(65536);
    return lo + std::int64_t(std::uint64_t(hi - lo) * u * u >> 32);
  }
  template <class T>
  const T& Wahl(const std::vector<T>& v) {
    // Picks an element uniformly. Every list passed here is non-empty: the cost centres, and the
    // texts of categories that can be drawn.
    return v[Zahl(std::uint32_t(v.size()))];
  }

 private:
  // The only state; copying a Wuerfel would repeat its draws.
  std::mt19937 mt_;
};

// Weighted choice among a few entries.
class Gewichte {
 public:
  // Keeps running upper bounds. Add(0,55), Add(1,35), Add(2,3) gives bounds 55, 90, 93. An entry
  // with weight 0 or less is not stored, so it can never be drawn.
  void Add(int index, int gewicht) {
    if (gewicht <= 0) return;
    summe_ += gewicht;
    grenzen_.push_back(summe_);
    indizes_.push_back(index);
  }
  bool Leer() const { return summe_ == 0; }
  // r lies in 0..summe-1, and upper_bound finds the first bound above it. With bounds 55, 90, 93,
  // r = 54 gives index 0, r = 55 gives 1 and r = 92 gives 2. Every table drawn from here has at
  // least one positive weight.
  int Ziehen(Wuerfel& w) const {
    const int r = int(w.Zahl(std::uint32_t(summe_)));
    const auto it = std::upper_bound(grenzen_.begin(), grenzen_.end(), r);
    return indizes_[std::size_t(it - grenzen_.begin())];
  }

 private:
  int summe_ = 0;
  std::vector<int> grenzen_;
  std::vector<int> indizes_;
};

// Splits at '|'. An empty text gives no pieces, "a|b" gives {"a", "b"}, and a trailing '|' adds no
// empty piece.
std::vector<std::string> Teilen(std::string_view s) {
  std::vector<std::string> teile;
  while (!s.empty()) {
    const auto p = s.find('|');
    teile.emplace_back(s.substr(0, p));
    if (p == std::string_view::npos) break;
    s.remove_prefix(p + 1);
  }
  return teile;
}

// `wert` in units of 10^-stellen as an amount text with decimal comma.
std::string Festkomma(std::int64_t wert, int stellen) {
  // teiler is 10^stellen. The buffer holds a sign, at most 20 integer digits, the comma and the 5
  // fraction digits this file uses.
  std::int64_t teiler = 1;
  for (int i = 0; i < stellen; ++i) teiler *= 10;
  // The sign is written separately so that the integer and fraction parts are formed from the
  // magnitude.
  const std::uint64_t u = wert < 0 ? std::uint64_t(-wert) : std::uint64_t(wert);
  char buf[32];
  char* p = buf;
  if (wert < 0) *p++ = '-';
  p = std::to_chars(p, buf + sizeof buf, u / std::uint64_t(teiler)).ptr;
  *p++ = ',';
  std::uint64_t rest = u % std::uint64_t(teiler);
  // Fraction digits are written right to left and keep their leading zeros: wert = -12345, stellen
  // = 2 gives "-123,45", and wert = 5, stellen = 5 gives "0,00005".
  for (int i = stellen - 1; i >= 0; --i) {
    p[i] = char('0' + rest % 10);
    rest /= 10;
  }
  return std::string(buf, std::size_t(p + stellen - buf));
}

// a / b rounded half away from zero (b > 0).
std::int64_t GeteiltRund(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// a / b rounded half to even (b > 0), as amounts are rounded to cents.
std::int64_t GeteiltGerade(std::int64_t a, std::int64_t b) {
  // Normalises to a non-negative remainder before rounding. Examples: 2500/1000 gives 2 (tie, 2 is
  // even), 3500/1000 gives 4, and -2500/1000 first becomes q = -3, r = 500, then stays at -2.
  std::int64_t q = a / b, r = a % b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  if (2 * r > b || (2 * r == b && (q & 1))) ++q;
  return q;
}

// Gross and net of a booking: `cent` is the amount typed, gross or net.
void BetragSetzen(buchungstyp& b, std::int64_t cent, int satz, bool bruttoEingabe) {
  // The E5 values are in units of 10^-5, i.e. cents times 1000. brutto keeps two decimals, while
  // bruttoGenau and netto keep five.
  std::int64_t bruttoE5, nettoE5, bruttoCent;
  if (bruttoEingabe) {
    bruttoCent = cent;
    bruttoE5 = cent * 1000;
    // Gross typed: net = gross·100/(100+rate). For 11900 cents at 19 %, bruttoE5 = 11 900 000 and
    // nettoE5 = 1 190 000 000 / 119 = 10 000 000, giving "100,00000".
    nettoE5 = GeteiltRund(bruttoE5 * 100, 100 + satz);
  } else {
    nettoE5 = cent * 1000;
    // Net typed: gross = net·(100+rate)/100 in E5 units, and the cent value is rounded half to
    // even. For 10000 cents at 19 %, bruttoE5 = 11 900 000 and bruttoCent = 11900. For 1 cent at 7
    // %, bruttoE5 = 1070 and bruttoCent = 1.
    bruttoE5 = cent * 10 * (100 + satz);
    bruttoCent = GeteiltGerade(bruttoE5, 1000);
  }
  b.brutto = Festkomma(bruttoCent, 2);
  b.bruttoGenau = Festkomma(bruttoE5, 5);
  b.netto = Festkomma(nettoE5, 5);
  b.mwstSatz = satz;
  b.bruttoEingabe = bruttoEingabe;
}

// Reads a text written by Festkomma(…, 2) back into cents. Every non-digit is skipped, a '-'
// anywhere makes it negative, and only two digits after the comma count: "123,45678" gives 12345.
// A text without exactly two decimals is not scaled, so "1,5" gives 15.
std::int64_t CentAus(const std::string& betrag) {
  std::int64_t cent = 0;
  bool neg = false;
  int nachKomma = -1;
  for (char c : betrag) {
    if (c == '-') neg = true;
    if (c == ',') nachKomma = 0;
    if (c < '0' || c > '9') continue;
    if (nachKomma >= 2) break;
    cent = cent * 10 + (c - '0');
    if (nachKomma >= 0) ++nachKomma;
  }
  return neg ? -cent : cent;
}

// Dereferences the converted date; every date built in this file is a real calendar date.
double Datum(int tag, int monat, int jahr) { return *DatumAusTMJ(tag, monat, jahr); }

// The bookings span these ten years; kEnde also bounds the recurring due dates.
const double kAnfang = Datum(1, 1, 2015);
const double kEnde = Datum(31, 12, 2024);

constexpr const char* kMonate[] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// "ddmmyy", the form of the execution mark of a recurring booking.
std::string TTMMJJ(const TMJ& t) {
  // Two digits per field: 5 March 2024 gives "050324".
  char buf[8];
  const int j = t.jahr % 100;
  buf[0] = char('0' + t.tag / 10);
  buf[1] = char('0' + t.tag % 10);
  buf[2] = char('0' + t.monat / 10);
  buf[3] = char('0' + t.monat % 10);
  buf[4] = char('0' + j / 10);
  buf[5] = char('0' + j % 10);
  return std::string(buf, 6);
}

// Ids from neu.h are drawn from a clock-seeded source; they are drawn again from the seed so
// that one seed always gives the same book. The clock's id is cleared first, so that it
// cannot collide with a draw and change the sequence.
template <class Liste>
std::int32_t FreieId(Wuerfel& w, const Liste& liste, std::int32_t lo, std::int32_t hi) {
  // Draws until the id is not already in the list (IndexOf < 0). Each draw advances the sequence,
  // so the number of collisions shapes every later draw.
  while (true) {
    const std::int32_t id = w.Von(lo, hi);
    if (liste.IndexOf(id) < 0) return id;
  }
}

template <class Liste, class Id>
void IdsNeuZiehen(Wuerfel& w, Liste& liste, Id id, std::int32_t lo, std::int32_t hi) {
  for (auto& o : liste) o.daten.*id = 0;
  // Ids are redrawn in list order, and each is checked against the ids already redrawn and the
  // zeros still left.
  for (auto& o : liste) o.daten.*id = FreieId(w, liste, lo, hi);
}

// ---------------------------------------------------------------------------------------
// Master data

struct GeldkontoDef {
  // Shown as the account's name; the short name follows.
  const char* name;
  const char* abk;
  std::int32_t art;
  const char* blz;
  const char* kontoNr;
  const char* institut;
  // Opening balance in cents, also the starting value of the running balance in stand_.
  std::int64_t anfangCent;
  // Weights for choosing this account as the money side of an ordinary income or expense; 0 means
  // never.
  int gewichtEinnahme, gewichtAusgabe;
};

// Used for the book header and as the owner of each account that names an institution.
constexpr const char* kInhaber = "Müller & Söhne GmbH";

// Order must match the enum below: its values index geldkonten_ and stand_, which are filled in
// this order.
const GeldkontoDef kGeldkonten[] = {
    {"Girokonto Sparkasse", "GIRO", kArtGeldkonto, "37050198", "DE12 3705 0198 1234 5678 90", "Sparkasse KölnBonn",
     1234567, 55, 52},
    {"Geschäftskonto Volksbank", "VOBA", kArtGeldkonto, "37069520", "DE98 3706 9520 0012 3456 78",
     "Volksbank Köln Bonn eG", 845000, 35, 20},
    {"Kasse", "KASSE", kArtGeldkonto, "", "", "", 35000, 3, 14},
    {"PayPal", "PAYPAL", kArtGeldkonto, "", "buchhaltung@mueller-soehne.de", "PayPal (Europe) S.à r.l.", 0, 7, 6},
    {"Kreditkarte Visa", "VISA", kArtGeldkonto, "", "4111 XXXX XXXX 1111", "Sparkasse KölnBonn", 0, 0, 8},
    {"Tagesgeld DKB", "TAGESGELD", kArtAnlagekonto, "12030000", "DE02 1203 0000 0000 2020 51",
     "Deutsche Kreditbank AG", 2500000, 0, 0},
};
enum { kGiro, kVoba, kKasse, kPaypal, kVisa, kTagesgeld };

// A category and the bookings made on it. A parent stands before its children.
struct RubrikDef {
  const char* name;
  const char* abk;
  std::int32_t art;
  const char* ober;  // name of the parent; nullptr for a main category
  int satz;          // VAT rate of its bookings
  int gewicht;       // share of the bookings of its kind; 0 = none
  // Bounds handed to Wuerfel::Betrag; equal bounds give a fixed amount such as the office rent.
  std::int64_t minCent, maxCent;
  const char* texte;  // booking texts, '|' between them; '#' stands for an invoice number
  bool monat;         // the text ends with the month ("Miete Büro März")
};

// The two tax categories a book with VAT has already are looked up by name, not added.
const RubrikDef kRubriken[] = {
    // income
    {"Erlöse", "ERL", kArtEinnahme, nullptr, 19, 0, 0, 0, "", false},
    {"Erlöse 19 %", "ERL19", kArtEinnahme, "Erlöse", 19, 120, 5000, 800000,
     "Rechnung # Schmitz KG|Rechnung # Bäckerei Köhler|Verkauf Ladengeschäft|Rechnung # Müller GmbH|"
     "Online-Shop Bestellung|Rechnung # Weiß & Co.|Barverkauf|Rechnung # Autohaus Schäfer",
     false},
    {"Erlöse 7 %", "ERL7", kArtEinnahme, "Erlöse", 7, 40, 500, 150000,
     "Verkauf Bücher|Lebensmittelverkauf|Rechnung # Zeitschriften-Abo|Verkauf Blumen & Pflanzen", false},
    {"Erlöse steuerfrei", "ERL0", kArtEinnahme, "Erlöse", 0, 8, 50000, 2500000,
     "Ausfuhrlieferung Schweiz|innergemeinschaftl. Lieferung Österreich|Rechnung # Zürich AG", false},
    {"Honorare", "HON", kArtEinnahme, nullptr, 19, 30, 20000, 600000,
     "Honorar Beratung|Honorar Vortrag|Honorar Gutachten|Schulung Kunde Weber|Rechnung # Projektarbeit", false},
    {"Provisionen", "PROV", kArtEinnahme, nullptr, 19, 6, 5000, 300000, "Provision Vermittlung|Provisionsabrechnung",
     true},
    {"Mieteinnahmen", "MIETE-E", kArtEinnahme, nullptr, 0, 0, 0, 0, "", false},
    {"Mieteinnahme Stellplatz", "STELLPL", kArtEinnahme, "Mieteinnahmen", 19, 4, 5000, 9000, "Stellplatzmiete",
     true},
    {"Mieteinnahme Wohnung", "WHG", kArtEinnahme, "Mieteinnahmen", 0, 4, 65000, 78000, "Miete Wohnung OG", true},
    {"Zinserträge", "ZINS-E", kArtEinnahme, nullptr, 0, 4, 100, 40000, "Zinsgutschrift Tagesgeld|Zinsen Festgeld",
     false},
    {"Erstattungen", "ERST", kArtEinnahme, nullptr, 0, 4, 1000, 150000,
     "Erstattung Krankenkasse|Erstattung Versicherung|Rückzahlung Nebenkosten", false},
    {"Sonstige Erträge", "SONST-E", kArtEinnahme, nullptr, 19, 5, 1000, 100000,
     "Verkauf Altmaterial|Schrottverkauf|Bonus Lieferant|Gutschrift Kaffeekasse", false},
    {"Privateinlagen", "EINLAGE", kArtEinnahme, nullptr, 0, 4, 10000, 500000, "Privateinlage|Einlage bar", false},
    {"Anlagenverkäufe", "ANLV", kArtEinnahme, nullptr, 19, 1, 50000, 1500000,
     "Verkauf Gebrauchtwagen|Verkauf Laptop|Verkauf Maschine", false},
    {"USt. vom Finanzamt", "", kArtEinnahme, nullptr, 0, 2, 10000, 400000, "USt-Erstattung Finanzamt", false},
    // expenses
    {"Raumkosten", "RAUM", kArtAusgabe, nullptr, 19, 0, 0, 0, "", false},
    {"Miete Büro", "MIETE", kArtAusgabe, "Raumkosten", 19, 10, 95000, 95000, "Miete Büro", true},
    {"Miete Lager", "LAGER", kArtAusgabe, "Raumkosten", 19, 6, 42000, 42000, "Miete Lager", true},
    {"Nebenkosten", "NK", kArtAusgabe, "Raumkosten", 19, 6, 5000, 180000,
     "Nebenkostenabrechnung|Abschlag Nebenkosten|Wasser & Abwasser", false},
    {"Strom & Gas", "ENERGIE", kArtAusgabe, "Raumkosten", 19, 10, 4000, 60000,
     "Abschlag Stadtwerke|Strom EnBW|Gas Abschlag|Nachzahlung Strom", true},
    {"Reinigung", "REIN", kArtAusgabe, "Raumkosten", 19, 8, 2000, 40000,
     "Gebäudereinigung Sauber & Co.|Fensterputzer|Reinigungsmittel dm", false},
    {"Kfz-Kosten", "KFZ", kArtAusgabe, nullptr, 19, 0, 0, 0, "", false},
    {"Kraftstoff", "TANK", kArtAusgabe, "Kfz-Kosten", 19, 90, 2000, 12000,
     "Tankstelle Aral|Shell Tankstelle|Esso Station|Jet Tankstelle|Total Tankstelle|Tankstelle Raiffeisen", false},
    {"Kfz-Versicherung", "KFZVERS", kArtAusgabe, "Kfz-Kosten", 0, 3, 30000, 120000,
     "Kfz-Versicherung HUK|Allianz Kfz-Versicherung", false},
    {"Kfz-Steuer", "KFZST", kArtAusgabe, "Kfz-Kosten", 0, 2, 10000, 40000, "Kfz-Steuer Hauptzollamt", false},
    {"Kfz-Reparaturen", "KFZREP", kArtAusgabe, "Kfz-Kosten", 19, 10, 5000, 250000,
     "Werkstatt Autohaus Schäfer|ATU Reifenwechsel|TÜV Hauptuntersuchung|Ölwechsel|Waschstraße", false},
    {"Leasing", "LEAS", kArtAusgabe, "Kfz-Kosten", 19, 5, 38990, 38990, "Leasingrate VW Passat", true},
    {"Parkgebühren", "PARK", kArtAusgabe, "Kfz-Kosten", 19, 20, 100, 2500,
     "Parkhaus Innenstadt|Parkschein|Parkgebühr Flughafen|Parkhaus Hauptbahnhof", false},
    {"Reisekosten", "REISE", kArtAusgabe, nullptr, 19, 0, 0, 0, "", false},
    {"Fahrtkosten", "FAHRT", kArtAusgabe, "Reisekosten", 19, 20, 290, 45000,
     "Deutsche Bahn Fahrkarte|DB Ticket Köln–Berlin|Taxi|Flug Lufthansa|KVB Monatskarte", false},
    {"Übernachtung", "HOTEL", kArtAusgabe, "Reisekosten", 7, 10, 6000, 60000,
     "Hotel Adler|Hotel Zur Post|Übernachtung Ibis|Pension Sonnenschein", false},
    {"Verpflegungsmehraufwand", "VMA", kArtAusgabe, "Reisekosten", 0, 5, 1400, 2800, "Verpflegungspauschale",
     false},
    {"Bürokosten", "BÜRO", kArtAusgabe, nullptr, 19, 0, 0, 0, "", false},
    {"Bürobedarf", "BÜROBED", kArtAusgabe, "Bürokosten", 19, 45, 199, 30000,
     "Staples Büromaterial|Druckerpatronen|Papier & Ordner|Briefumschläge|Toner HP|Kugelschreiber & Blöcke", false},
    {"Porto", "PORTO", kArtAusgabe, "Bürokosten", 0, 30, 85, 5000,
     "Briefmarken Deutsche Post|DHL Paket|Hermes Versand|Porto Einschreiben", false},
    {"Telefon & Internet", "TEL", kArtAusgabe, "Bürokosten", 19, 15, 1999, 12000,
     "Telekom Rechnung|Vodafone Mobilfunk|1&1 DSL", true},
    {"Software & Lizenzen", "SOFT", kArtAusgabe, "Bürokosten", 19, 12, 499, 90000,
     "Microsoft 365|Adobe Creative Cloud|Lizenz Virenscanner|Domain & Hosting|DATEV Lizenz", false},
    {"Zeitschriften & Bücher", "LIT", kArtAusgabe, "Bürokosten", 7, 8, 490, 12000,
     "Fachbuch|Zeitschrift c’t|Handelsblatt Abo|Beck-Verlag Kommentar", false},
    {"Personal", "PERS", kArtAusgabe, nullptr, 0, 0, 0, 0, "", false},
    {"Löhne & Gehälter", "LOHN", kArtAusgabe, "Personal", 0, 20, 45000, 420000,
     "Gehalt|Lohn Aushilfe|Minijob Reinigungskraft", true},
    {"Sozialabgaben", "SV", kArtAusgabe, "Personal", 0, 12, 10000, 180000,
     "AOK Beiträge|Techniker Krankenkasse Beitrag|Knappschaft Minijob|Sozialversicherung", true},
    {"Berufsgenossenschaft", "BG", kArtAusgabe, "Personal", 0, 1, 20000, 90000, "BG ETEM Beitrag", false},
    {"Werbung & Marketing", "WERB", kArtAusgabe, nullptr, 19, 15, 2000, 350000,
     "Anzeige Kölner Stadt-Anzeiger|Google Ads|Flyer Druckerei|Messestand|Werbegeschenke|Facebook Werbung", false},
    {"Bewirtung", "BEW", kArtAusgabe, nullptr, 19, 15, 1500, 40000,
     "Restaurant Goldener Löwe|Bewirtung Geschäftspartner|Café Müller|Brauhaus Früh", false},
    {"Geschenke", "GESCH", kArtAusgabe, nullptr, 19, 3, 1000, 3500, "Präsentkorb Kunde|Weinpräsent|Blumenstrauß",
     false},
    {"Versicherungen", "VERS", kArtAusgabe, nullptr, 0, 4, 5000, 150000,
     "Betriebshaftpflicht|Inhaltsversicherung|Rechtsschutzversicherung", false},
    {"Beiträge", "BEITR", kArtAusgabe, nullptr, 0, 3, 1800, 60000,
     "IHK-Beitrag|Handwerkskammer|Verbandsbeitrag|Rundfunkbeitrag", false},
    {"Fortbildung", "FORTB", kArtAusgabe, nullptr, 19, 4, 5000, 200000,
     "Seminar Steuerrecht|Fachtagung München|Online-Kurs Excel|Sprachkurs Französisch", false},
    {"Rechts- & Beratungskosten", "BERAT", kArtAusgabe, nullptr, 19, 5, 10000, 500000,
     "Steuerberater Schneider|Rechtsanwalt Dr. Köhler|Notar Hoffmann|Jahresabschluss", false},
    {"Wareneinkauf", "WARE", kArtAusgabe, nullptr, 19, 0, 0, 0, "", false},
    {"Wareneinkauf 19 %", "WARE19", kArtAusgabe, "Wareneinkauf", 19, 60, 2000, 900000,
     "Großhandel Metro|Lieferant Brandt KG|Einkauf Hofmann GmbH|Rechnung # Zulieferer Wolf", false},
    {"Wareneinkauf 7 %", "WARE7", kArtAusgabe, "Wareneinkauf", 7, 20, 1000, 200000,
     "Großhandel Lebensmittel|Bücher Libri|Getränke Hoffmann", false},
    {"Fremdleistungen", "FREMD", kArtAusgabe, nullptr, 19, 8, 10000, 800000,
     "Subunternehmer Fischer|Grafikdesign Wagner|IT-Dienstleister Becker|Übersetzungsbüro", false},
    {"Instandhaltung", "INST", kArtAusgabe, nullptr, 19, 6, 3000, 300000,
     "Reparatur Heizung|Malerarbeiten|Elektriker Krause|Schlüsseldienst", false},
    {"Geringwertige Wirtschaftsgüter", "GWG", kArtAusgabe, nullptr, 19, 5, 5000, 95000,
     "Bürostuhl|Monitor 27 Zoll|Drucker|Smartphone|Regal IKEA", false},
    {"Bankgebühren", "BANK", kArtAusgabe, nullptr, 0, 15, 10, 2500,
     "Kontoführungsgebühr|Gebühr Überweisung|PayPal-Gebühr|Kartengebühr", true},
    {"Zinsaufwand", "ZINS-A", kArtAusgabe, nullptr, 0, 3, 100, 30000, "Dispozinsen|Darlehenszinsen", false},
    {"Steuern", "STEUER", kArtAusgabe, nullptr, 0, 0, 0, 0, "", false},
    {"Gewerbesteuer", "GEWST", kArtAusgabe, "Steuern", 0, 2, 20000, 300000, "Gewerbesteuer Vorauszahlung", false},
    {"Einkommensteuer", "EST", kArtAusgabe, "Steuern", 0, 2, 50000, 600000, "ESt-Vorauszahlung", false},
    {"USt. an Finanzamt", "", kArtAusgabe, nullptr, 0, 6, 20000, 900000, "USt-Vorauszahlung", true},
    {"Privatentnahmen", "PRIVAT", kArtAusgabe, nullptr, 0, 10, 5000, 400000, "Privatentnahme|Entnahme bar",
     false},
    {"Sonstige Ausgaben", "SONST-A", kArtAusgabe, nullptr, 19, 10, 100, 30000,
     "Verschiedenes|Kleinteile Baumarkt|Hornbach|Kaffee & Wasser fürs Büro", false},
};

// A category as the generator uses it: its id in the book plus the drawing data from its
// RubrikDef. Its index matches the table row.
struct Rubrik {
  std::int32_t id = 0;
  std::int32_t art = 0;
  int satz = 0;
  std::int64_t minCent = 0, maxCent = 0;
  std::vector<std::string> texte;
  bool monat = false;
};

struct UmbuchungDef {
  // Indexes into kGeldkonten, through the enum.
  int von, nach;
  const char* text;
  std::int64_t minCent, maxCent;
  int gewicht;
};

// Transfers drawn by weight in Gewoehnlich, separate from the balancing transfers of Ausgleich.
const UmbuchungDef kUmbuchungen[] = {
    {kGiro, kKasse, "Barabhebung Geldautomat", 5000, 50000, 20},
    {kKasse, kGiro, "Bareinzahlung", 10000, 50000, 5},
    {kGiro, kTagesgeld, "Übertrag Tagesgeld", 50000, 1000000, 15},
    {kTagesgeld, kGiro, "Rückübertrag vom Tagesgeld", 50000, 1000000, 5},
    {kVoba, kGiro, "Umbuchung Geschäftskonto", 100000, 2000000, 15},
    {kGiro, kPaypal, "PayPal-Aufladung", 2000, 50000, 5},
};

struct KStelleDef {
  const char* name;
  const char* abk;
};
// Each cost centre gets a seeded id; only those ids are kept for drawing.
const KStelleDef kKStellen[] = {
    {"Verwaltung", "VERW"}, {"Vertrieb", "VERTR"}, {"Projekt Nord", "P-NORD"}, {"Projekt Süd", "P-SÜD"},
    {"Werkstatt", "WERK"},
};

// Remarks drawn for some ordinary bookings and transfers.
const std::string_view kBemerkungen[] = {
    "bar bezahlt",          "per Lastschrift",         "Überweisung",
    "Skonto 2 % abgezogen", "Rechnung folgt",          "Beleg liegt bei",
    "Betrag in € umgerechnet (CHF)", "Rückfrage Steuerbüro", "Teilzahlung",
    "Firmenkreditkarte",    "Quittung verloren – Eigenbeleg", "Zahlungsziel 14 Tage",
    "lt. Vertrag vom 01.03.", "Mahnung erhalten",      "Gutschrift verrechnet",
};

// A booking pattern of a template, a recurring or a scheduled booking.
struct MusterDef {
  const char* name;
  const char* rubrik;  // category name; nullptr for a transfer
  // An index of the enum above, not an account id.
  int geldkonto;
  int umbuchungNach;  // second money account of a transfer
  std::int64_t cent;  // 0 = left open
  const char* text;
};

// A pattern with cent 0 is stored as "0,00"; AusVorlage then draws the amount from the category
// range.
const MusterDef kVorlagen[] = {
    {"Tanken", "Kraftstoff", kGiro, 0, 0, "Tankstelle Aral"},
    {"Porto", "Porto", kKasse, 0, 85, "Briefmarken Deutsche Post"},
    {"Bürobedarf", "Bürobedarf", kKasse, 0, 0, "Staples Büromaterial"},
    {"Barabhebung", nullptr, kGiro, kKasse, 20000, "Barabhebung Geldautomat"},
    {"Miete Büro", "Miete Büro", kGiro, 0, 95000, "Miete Büro"},
    {"Bahnfahrt", "Fahrtkosten", kVisa, 0, 0, "Deutsche Bahn Fahrkarte"},
    {"Hotel", "Übernachtung", kVisa, 0, 0, "Hotel Adler"},
    {"Bewirtung", "Bewirtung", kGiro, 0, 0, "Bewirtung Geschäftspartner"},
    {"Telefon", "Telefon & Internet", kGiro, 0, 4999, "Telekom Rechnung"},
    {"Kontoführung", "Bankgebühren", kGiro, 0, 990, "Kontoführungsgebühr"},
    {"Parken", "Parkgebühren", kKasse, 0, 300, "Parkschein"},
    {"Rechnung 19 %", "Erlöse 19 %", kGiro, 0, 0, "Rechnung"},
    {"Rechnung 7 %", "Erlöse 7 %", kGiro, 0, 0, "Rechnung"},
    {"Honorar", "Honorare", kVoba, 0, 0, "Honorar Beratung"},
    {"Privatentnahme", "Privatentnahmen", kGiro, 0, 50000, "Privatentnahme"},
    {"Privateinlage", "Privateinlagen", kGiro, 0, 0, "Privateinlage"},
    {"Google Ads", "Werbung & Marketing", kVisa, 0, 0, "Google Ads"},
    {"Software-Lizenz", "Software & Lizenzen", kVisa, 0, 0, "Lizenz Virenscanner"},
    {"Fachbuch", "Zeitschriften & Bücher", kPaypal, 0, 0, "Fachbuch"},
    {"Bareinzahlung", nullptr, kKasse, kGiro, 0, "Bareinzahlung"},
};

struct RgmDef {
  MusterDef muster;
  int tag, monat, jahr;  // first due date
  // These cycle codes pick the month step in Regelmaessige; code 5 takes the months from
  // freieMonate.
  std::int32_t zyklus;   // 0 monthly, 1 two-monthly, 2 quarterly, 3 half-yearly, 4 yearly, 5 free
  unsigned freieMonate;  // bit m-1 for month m, with zyklus 5
  int endeJahr;          // 0 = no end
};

// The Gewerbesteuer row sets bits 1, 4, 7 and 10, so it is due in February, May, August and
// November.
const RgmDef kRgm[] = {
    {{"Miete Büro", "Miete Büro", kGiro, 0, 95000, "Miete Büro"}, 1, 1, 2015, 0, 0, 0},
    {{"Miete Lager", "Miete Lager", kVoba, 0, 42000, "Miete Lager"}, 3, 3, 2016, 0, 0, 2022},
    {{"Leasing Passat", "Leasing", kGiro, 0, 38990, "Leasingrate VW Passat"}, 15, 6, 2018, 0, 0, 2023},
    {{"Kfz-Versicherung", "Kfz-Versicherung", kGiro, 0, 86400, "Kfz-Versicherung HUK"}, 1, 1, 2015, 4, 0, 0},
    {{"Telefon & Internet", "Telefon & Internet", kGiro, 0, 4999, "Telekom Rechnung"}, 20, 1, 2015, 0, 0, 0},
    {{"Gehalt Schmidt", "Löhne & Gehälter", kGiro, 0, 285000, "Gehalt Anna Schmidt"}, 28, 4, 2017, 0, 0, 0},
    {{"Steuerberater Pauschale", "Rechts- & Beratungskosten", kVoba, 0, 47600, "Steuerberater Schneider"},
     10, 1, 2015, 2, 0, 0},
    {{"Microsoft 365", "Software & Lizenzen", kVisa, 0, 1260, "Microsoft 365"}, 5, 9, 2019, 0, 0, 0},
    {{"IHK-Beitrag", "Beiträge", kGiro, 0, 18000, "IHK-Beitrag"}, 15, 4, 2015, 4, 0, 0},
    {{"Wartungsvertrag Köhler", "Honorare", kGiro, 0, 59500, "Wartungsvertrag Bäckerei Köhler"}, 1, 7, 2016, 0, 0, 0},
    {{"Stellplatzmiete", "Mieteinnahme Stellplatz", kVoba, 0, 7500, "Stellplatzmiete"}, 3, 1, 2015, 0, 0, 0},
    {{"Sparplan Tagesgeld", nullptr, kGiro, kTagesgeld, 50000, "Sparplan Tagesgeld"}, 25, 1, 2015, 0, 0, 0},
    {{"Rundfunkbeitrag", "Beiträge", kGiro, 0, 5508, "Rundfunkbeitrag"}, 15, 2, 2015, 2, 0, 0},
    {{"Gewerbesteuer", "Gewerbesteuer", kVoba, 0, 125000, "Gewerbesteuer Vorauszahlung"}, 15, 2, 2015, 5,
     1u << 1 | 1u << 4 | 1u << 7 | 1u << 10, 0},
    {{"Handelsblatt", "Zeitschriften & Bücher", kVisa, 0, 35940, "Handelsblatt Abo"}, 1, 1, 2018, 3, 0, 0},
};

// Scheduled bookings without a name; each is dated 1 to 90 days after the end of the bookings.
const MusterDef kTermine[] = {
    {"", "Kfz-Steuer", kGiro, 0, 28400, "Kfz-Steuer Hauptzollamt"},
    {"", "Rechts- & Beratungskosten", kVoba, 0, 238000, "Jahresabschluss 2024"},
    {"", "Erlöse 19 %", kGiro, 0, 476000, "Rechnung 2024-1187 Schmitz KG"},
    {"", "Erlöse 19 %", kVoba, 0, 119000, "Rechnung 2024-1192 Müller GmbH"},
    {"", "Versicherungen", kGiro, 0, 61250, "Betriebshaftpflicht"},
    {"", "Fortbildung", kGiro, 0, 89000, "Seminar Steuerrecht"},
    {"", "Instandhaltung", kVoba, 0, 154700, "Wartung Heizung"},
    {"", nullptr, kGiro, kTagesgeld, 1000000, "Festgeld anlegen"},
    {"", "Einkommensteuer", kGiro, 0, 420000, "ESt-Vorauszahlung"},
    {"", "Honorare", kGiro, 0, 178500, "Honorar Gutachten Weber"},
};

// ---------------------------------------------------------------------------------------

class Generator {
 public:
  // A negative count is treated as 0, which gives a book without bookings.
  Generator(int anzahl, unsigned seed) : anzahl_(std::max(0, anzahl)), w_(seed) {}

  // The steps run in a fixed order. Konten must come first because the later steps resolve
  // categories and money accounts through its tables. Regelmaessige fills faellig_ before
  // Buchungen reads it, and Buchungen also reads the templates and recurring bookings stored
  // before it. Swapping any two steps also changes every draw after them.
  Buch Erzeugen() {
    Buch buch;
    // Starts from a new book, whose tax categories Konten relies on.
    NeuesBuch(buch, true);
    Stammdaten(buch);
    Konten(buch);
    KStellen(buch);
    Textbausteine(buch);
    Vorlagen(buch);
    Regelmaessige(buch);
    Termine(buch);
    Buchungen(buch);
    Filter(buch);
    EingabelistenAufbauen(buch);
    return buch;
  }

 private:
  void Stammdaten(Buch& buch) {
    auto& s = buch.stammdaten;
    s.bezeichnung = kInhaber;
    s.abk = "MÜLLER";
    s.kopfText1 = kInhaber;
    s.kopfText2 = "Hauptstraße 12";
    s.kopfText3 = "50667 Köln";
    // The VAT rate ids are redrawn from the seed, like all other ids.
    IdsNeuZiehen(w_, buch.mwstSaetze, &mwsttyp::id, kMwstIdMin, kMwstIdMax);
  }

  void Konten(Buch& buch) {
    // Tax categories of the new book: ids from the seed, references kept.
    const int mwst = buch.konten.IndexOf(buch.stammdaten.mwstRubrik);
    const int vorsteuer = buch.konten.IndexOf(buch.stammdaten.vorsteuerRubrik);
    IdsNeuZiehen(w_, buch.konten, &kontotyp::id, kKontoIdMin, kKontoIdMax);
    for (auto& k : buch.konten) {
      // analyse.id is kept equal to the account's id.
      k.analyse.id = k.daten.id;
      k.daten.abgleichDatum = kAnfang - 1;
    }
    // Points the master data back at the tax categories under their new ids.
    buch.stammdaten.mwstRubrik = buch.konten[mwst].daten.id;
    buch.stammdaten.vorsteuerRubrik = buch.konten[vorsteuer].daten.id;

    for (const GeldkontoDef& g : kGeldkonten) {
      auto& k = Anlegen(buch, g.art, g.name, 0);
      k.daten.abk = g.abk;
      k.daten.blz = g.blz;
      k.daten.kontoNr = g.kontoNr;
      k.daten.institut = g.institut;
      // Only accounts that name an institution get an owner.
      k.daten.inhaber = *g.institut ? kInhaber : "";
      k.daten.anfangsstand = double(g.anfangCent) / 100;
      k.daten.abgleichDatum = Datum(30, 11, 2024);
      // geldkonten_, stand_ and the two weight tables grow together, so index i means the same
      // account in each.
      geldkonten_.push_back(k.daten.id);
      stand_.push_back(g.anfangCent);
      const int i = int(geldkonten_.size()) - 1;
      gewichtEinnahme_.Add(i, g.gewichtEinnahme);
      gewichtAusgabe_.Add(i, g.gewichtAusgabe);
    }

    // Categories are made in table order. A parent must precede its children, because RubrikId can
    // find only names already recorded in rubrikNamen_.
    for (const RubrikDef& d : kRubriken) {
      TKontoObject* k = nullptr;
      // An empty short name marks a tax category the new book already holds; it is found by name
      // among the system accounts.
      if (!*d.abk) {  // a tax category of the new book
        for (auto& s : buch.konten)
          if (s.daten.systemKonto && s.daten.name == d.name) k = &s;
      } else {
        const std::int32_t ober = d.ober ? RubrikId(d.ober) : 0;
        k = &Anlegen(buch, d.art, d.name, ober);
        k->daten.abk = d.abk;
        // The default rate as text, e.g. "19,0"; a rate of 0 sets none.
        if (d.satz) k->daten.mwstVorgabe = std::to_string(d.satz) + ",0";
      }
      Rubrik r;
      r.id = k->daten.id;
      r.art = d.art;
      r.satz = d.satz;
      r.minCent = d.minCent;
      r.maxCent = d.maxCent;
      r.texte = Teilen(d.texte);
      r.monat = d.monat;
      // i is the index of this row in both rubriken_ and kRubriken, which is what the weight
      // tables return.
      const int i = int(rubriken_.size());
      rubrikNamen_.push_back(d.name);
      rubriken_.push_back(std::move(r));
      (d.art == kArtEinnahme ? gewichtErloese_ : gewichtKosten_).Add(i, d.gewicht);
    }
    // The pointer difference gives the row's index in kUmbuchungen.
    for (const UmbuchungDef& u : kUmbuchungen) gewichtUmbuchung_.Add(int(&u - kUmbuchungen), u.gewicht);
  }

  // The account is appended first and its id replaced afterwards. Clearing the id first keeps
  // FreieId from seeing the new account's own id as taken.
  TKontoObject& Anlegen(Buch& buch, std::int32_t art, const std::string& name, std::int32_t oberId) {
    auto& k = buch.konten.Append(NeuesKonto(buch.konten, art, name, oberId, buch.uhr.Heute()));
    k.daten.id = 0;
    k.daten.id = FreieId(w_, buch.konten, kKontoIdMin, kKontoIdMax);
    // Same follow-up as for the redrawn accounts in Konten: analyse.id follows the id, and the
    // reconciliation date lies before the bookings.
    k.analyse.id = k.daten.id;
    k.daten.abgleichDatum = kAnfang - 1;
    return k;
  }

  // Linear search over the names in table order.
  int RubrikIndex(std::string_view name) const {
    for (std::size_t i = 0; i < rubrikNamen_.size(); ++i)
      if (rubrikNamen_[i] == name) return int(i);
    return -1;  // the tables above name only categories they define
  }
  // Valid only for names the tables define, as the note above says.
  std::int32_t RubrikId(std::string_view name) const { return rubriken_[std::size_t(RubrikIndex(name))].id; }

  void KStellen(Buch& buch) {
    for (const KStelleDef& d : kKStellen) {
      // Same pattern as Anlegen: the id is cleared and drawn again from the seed.
      auto& k = buch.kstellen.Append(NeueKStelle(buch.kstellen, d.name, d.abk));
      k.daten.id = 0;
      k.daten.id = FreieId(w_, buch.kstellen, kKStelleIdMin, kKStelleIdMax);
      kstellen_.push_back(k.daten.id);
    }
  }

  // Adds four text blocks of its own, then redraws the ids of every text block in the book.
  void Textbausteine(Buch& buch) {
    static constexpr const char* kEigene[][2] = {
        {"Rechnung Nr. ", "RE"}, {"lt. Vertrag vom ", "VTR"}, {"Gutschrift", "GS"}, {"Abschlag", "AB"}};
    for (const auto& t : kEigene)
      buch.textbausteine.Append(NeuerTextbaustein(buch.textbausteine, t[0], t[1], false));
    IdsNeuZiehen(w_, buch.textbausteine, &tbstyp::id, kTextbausteinIdMin, kTextbausteinIdMax);
  }

  // Accounts, kind, text and amount of a booking-like record from a pattern.
  void MusterSetzen(buchungstyp& b, const MusterDef& m) {
    b.name = m.name;
    b.konto1 = geldkonten_[std::size_t(m.geldkonto)];
    b.buchungstext = m.text;
    // A transfer carries no VAT and is typed as gross.
    if (!m.rubrik) {
      b.konto2 = geldkonten_[std::size_t(m.umbuchungNach)];
      b.buchungsart = kUmbuchung;
      BetragSetzen(b, m.cent, 0, true);
      return;
    }
    // The category decides the kind and the VAT rate; a pattern amount of 0 is kept as "0,00".
    const Rubrik& r = rubriken_[std::size_t(RubrikIndex(m.rubrik))];
    b.konto2 = r.id;
    b.buchungsart = r.art == kArtEinnahme ? kEinnahme : kAusgabe;
    BetragSetzen(b, m.cent, r.satz, true);
  }

  void Vorlagen(Buch& buch) {
    for (const MusterDef& m : kVorlagen) {
      buchungstyp v = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Vorlagen)->daten;
      MusterSetzen(v, m);
      // Templates are dated at the start of the book; their usage count is a draw from 0 to 250.
      v.datum = kAnfang;
      v.nutzung = w_.Von(0, 250);
      buch.vorlagen.Append(v);
    }
  }

  void Regelmaessige(Buch& buch) {
    for (const RgmDef& d : kRgm) {
      buchungstyp r = NeuerBuchungsDatensatz(buch, BuchungsSammlung::RgmBuchungen)->daten;
      MusterSetzen(r, d.muster);
      // The key must be drawn before Append, because FreieRgmKennung compares against the
      // recurring bookings already stored.
      r.rgmKennung = FreieRgmKennung(buch.rgmBuchungen);
      r.datum = Datum(d.tag, d.monat, d.jahr);
      r.zyklus = d.zyklus;
      // Months apart for cycle codes 0 to 4. With code 2 and a start in January, (m + 12) % 3 == 0
      // marks months 1, 4, 7 and 10. With code 4 and a start in April, only April is marked.
      static constexpr int kSchritt[] = {1, 2, 3, 6, 12};
      for (int m = 0; m < 12; ++m)
        r.monate[std::size_t(m)] = d.zyklus == 5 ? (d.freieMonate >> m & 1) != 0
                                                 : (m - (d.monat - 1) + 12) % kSchritt[d.zyklus] == 0;
      r.unbegrenzt = d.endeJahr == 0;
      // An end year means mid-December of that year, with the day capped at 28 like the due dates.
      // Without one, due dates run to the end of the book.
      const double ende = d.endeJahr ? Datum(std::min(d.tag, 28), 12, d.endeJahr) : kEnde;
      if (d.endeJahr) r.endeDatum = ende;
      // 30 % of the recurring bookings get a cost centre.
      if (w_.Promille(300)) r.kstelle = w_.Wahl(kstellen_);

      // The due dates up to the end of the book, executed by the bookings.
      for (int jahr = d.jahr; jahr <= 2024; ++jahr)
        for (int monat = jahr == d.jahr ? d.monat : 1; monat <= 12; ++monat) {
          // Walks month by month from the first due date and stops at the first date past the end.
          // Each marked month records its day and the index this recurring booking will get on
          // Append below.
          const double f = Datum(d.tag, monat, jahr);
          if (f > ende || f > kEnde) break;
          if (r.monate[std::size_t(monat - 1)]) faellig_.push_back({int(f), int(buch.rgmBuchungen.Count())});
        }
      buch.rgmBuchungen.Append(r);
    }
  }

  // One character 48..127 and a number 100..999, unique among the recurring bookings.
  std::string FreieRgmKennung(const Buchungen& rgm) {
    // The character comes from codes 48..127: code 65 with 123 gives "A123". Each candidate is
    // compared against every stored key, and the draw is repeated until it matches none.
    while (true) {
      std::string k = std::string(1, char(w_.Von(48, 127))) + std::to_string(w_.Von(100, 999));
      bool frei = true;
      for (const BuchungSicht r : rgm)
        if (r.rgmKennung() == k) frei = false;
      if (frei) return k;
    }
  }

  void Termine(Buch& buch) {
    for (const MusterDef& m : kTermine) {
      buchungstyp t = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Terminbuchungen)->daten;
      MusterSetzen(t, m);
      // Dated after the last booking, so every scheduled booking still lies ahead of the book's
      // bookings.
      t.datum = kEnde + w_.Von(1, 90);
      buch.terminbuchungen.Append(t);
    }
  }

  void Filter(Buch& buch) {
    // Filled in place, stored at the end: numbered as if each were stored at once.
    std::deque<buchungstyp> filter;
    // A deque keeps earlier references valid while later filters are emplaced. Every record is
    // made while buch.filter is still unchanged, so its number is offset by its position to give
    // consecutive numbers.
    auto neu = [&](const char* name) -> buchungstyp& {
      buchungstyp& f = filter.emplace_back(NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter)->daten);
      f.nummer += std::int32_t(filter.size() - 1);
      f.name = name;
      // A filter starts without a date; only those that need one set it below.
      f.datum = 0;
      return f;
    };
    {
      auto& f = neu("Kfz-Kosten 2024");
      f.nutzung = 3;
      f.datum = Datum(1, 1, 2024);
      f.rubrikenArt = 4;
      for (const char* r :
           {"Kraftstoff", "Kfz-Versicherung", "Kfz-Steuer", "Kfz-Reparaturen", "Leasing", "Parkgebühren"})
        f.kontenListe.push_back(std::to_string(RubrikId(r)));
    }
    {
      auto& f = neu("Kassenbuch");
      f.kontenArt = 3;
      f.rubrikenArt = -1;
      f.kontenListe.push_back(std::to_string(geldkonten_[kKasse]));
    }
    {
      auto& f = neu("Große Ausgaben über 1.000 €");
      f.rubrikenArt = 3;
      f.brutto = "1000,00";
    }
    {
      auto& f = neu("Stornierte Buchungen");
      f.stornoArt = 1;
    }
    {
      auto& f = neu("Umsätze Q1/2023 Sparkasse & Volksbank");
      f.nutzung = 5;
      f.datum = Datum(1, 1, 2023);
      f.endeDatum = Datum(31, 3, 2023);
      f.kontenArt = 3;
      f.rubrikenArt = 2;
      f.kontenListe = {std::to_string(geldkonten_[kGiro]), std::to_string(geldkonten_[kVoba])};
      f.belegnummer = "AR-0001";
      f.bisBeleg = "AR-9999";
      f.buchungstext = "Rechnung";
    }
    // Stored in creation order, matching the numbers assigned by the offsets.
    for (const buchungstyp& f : filter) buch.filter.Append(f);
  }

  struct Termin {
    int tag;
    int rgm;  // executed recurring booking; -1 for an ordinary booking
    // Orders by day, and ordinary bookings (rgm -1) come before executed recurring ones on the
    // same day.
    bool operator<(const Termin& o) const { return tag < o.tag || (tag == o.tag && rgm < o.rgm); }
  };

  void Buchungen(Buch& buch) {
    // Dates first: the due dates of the recurring bookings (at most a tenth of the book),
    // the rest spread over the ten years, mostly on working days.
    std::vector<Termin> termine;
    termine.reserve(std::size_t(anzahl_));
    const std::uint32_t gesamt = std::uint32_t(faellig_.size());
    // Each due date is kept with chance quote/gesamt. With 1500 due dates and 10 000 bookings,
    // quote is 1000, so about two thirds are kept. With a million bookings, quote equals gesamt
    // and every due date is kept.
    const std::uint32_t quote = std::min<std::uint32_t>(gesamt, std::uint32_t(anzahl_ / 10));
    for (const Termin& f : faellig_)
      if (w_.Zahl(gesamt) < quote && int(termine.size()) < anzahl_) termine.push_back(f);
    // The number of days between the first and last day of the book; Von includes both ends.
    const int spanne = int(kEnde - kAnfang);
    while (int(termine.size()) < anzahl_) {
      const int tag = int(kAnfang) + w_.Von(0, spanne);
      const bool wochenende = tag % 7 < 2;  // day 0 was a Saturday
      // A drawn weekend day is dropped 85 % of the time, so weekends keep about 15 % of their
      // share.
      if (wochenende && w_.Promille(850)) continue;
      termine.push_back({tag, -1});
    }
    // Sorting makes the numbers assigned below follow the dates.
    std::sort(termine.begin(), termine.end());
    // Some bookings are entered late: the number follows the entry, the date stays earlier.
    for (Termin& t : termine)
      if (t.rgm < 0 && w_.Promille(30)) t.tag = std::max(int(kAnfang), t.tag - w_.Von(1, 20));

    // A new booking as the program makes it; numbers are set here, since NeueNummer walks
    // the whole collection.
    Buch leer;
    // The template record is made once from an empty book and copied for each booking, so the cost
    // of a fresh record is not paid a million times.
    const auto vorlage = NeuerBuchungsDatensatz(leer, BuchungsSammlung::Buchungen);
    buch.buchungen.Reserve(std::size_t(anzahl_));
    for (int i = 0; i < anzahl_; ++i) {
      auto o = std::make_unique<TBuchungObject>(*vorlage);
      buchungstyp& b = o->daten;
      b.nummer = i + 1;
      b.datum = termine[std::size_t(i)].tag;
      // A due date makes an executed copy of its recurring booking. Otherwise, 3 % of bookings
      // come from a template and the rest are ordinary.
      if (termine[std::size_t(i)].rgm >= 0)
        Ausgefuehrt(b, buch.rgmBuchungen.Lesen(termine[std::size_t(i)].rgm));
      else if (w_.Promille(30))
        AusVorlage(b, buch.vorlagen.Lesen(int(w_.Zahl(std::uint32_t(buch.vorlagen.Count())))));
      else
        Gewoehnlich(b);
      Belegnummer(b);
      // Must run before the next booking, because Ausgleich reads the balances it updates.
      Stand(b);
      buch.buchungen.Append(o->daten);
    }
    // The running cents become the accounts' final balances in euros.
    for (std::size_t i = 0; i < geldkonten_.size(); ++i)
      buch.konten.Find(geldkonten_[i])->daten.kontostand = double(stand_[i]) / 100;
  }

  void Umbuchung(buchungstyp& b, int von, int nach, const char* text, std::int64_t cent) {
    b.buchungsart = kUmbuchung;
    b.konto1 = geldkonten_[std::size_t(von)];
    b.konto2 = geldkonten_[std::size_t(nach)];
    b.buchungstext = text;
    // Transfers move whole gross amounts without VAT.
    BetragSetzen(b, cent, 0, true);
  }

  // Keeps the small accounts plausible, as a bookkeeper would: the cash box refilled, the
  // card settled, PayPal and the current account topped up or paid out.
  bool Ausgleich(buchungstyp& b) {
    // The first rule that holds turns this booking into a balancing transfer. A Giro deficit with
    // VOBA funds: Giro -100000 and a draw of 800000 give 900000, capped at VOBA's 300000.
    if (stand_[kGiro] < 0 && stand_[kVoba] > 0)
      Umbuchung(b, kVoba, kGiro, "Umbuchung Geschäftskonto",
                std::min(stand_[kVoba], (w_.Betrag(500000, 2000000) - stand_[kGiro]) / 10000 * 10000));
    else if (stand_[kKasse] < 5000)
      Umbuchung(b, kGiro, kKasse, "Barabhebung Geldautomat",
                (w_.Betrag(20000, 80000) - stand_[kKasse]) / 5000 * 5000);
    else if (stand_[kVisa] < -150000)
      Umbuchung(b, kGiro, kVisa, "Ausgleich Kreditkarte", -stand_[kVisa]);
    else if (stand_[kPaypal] < 0)
      Umbuchung(b, kGiro, kPaypal, "PayPal-Aufladung",
                (w_.Betrag(5000, 50000) - stand_[kPaypal]) / 100 * 100);
    else if (stand_[kPaypal] > 300000)
      Umbuchung(b, kPaypal, kGiro, "Auszahlung PayPal", stand_[kPaypal]);
    else
      return false;
    return true;
  }

  void Gewoehnlich(buchungstyp& b) {
    if (Ausgleich(b)) return;
    // A draw in 0..99 decides the kind: 0..5 a weighted transfer (6 %), 6..37 income (32 %), and
    // 38..99 expense (62 %).
    const int art = int(w_.Zahl(100));
    if (art < 6) {
      const UmbuchungDef& u = kUmbuchungen[gewichtUmbuchung_.Ziehen(w_)];
      // Rounded down to whole euros.
      Umbuchung(b, u.von, u.nach, u.text, w_.Betrag(u.minCent, u.maxCent) / 100 * 100);
      if (w_.Promille(50)) b.bemerkung = std::string(kBemerkungen[w_.Zahl(std::size(kBemerkungen))]);
      if (w_.Promille(3)) b.storniert = true;
      return;
    }
    const bool einnahme = art < 38;
    // Category and money account are drawn by weight. Categories with weight 0, among them all
    // parents, are never drawn.
    const Rubrik& r = rubriken_[std::size_t((einnahme ? gewichtErloese_ : gewichtKosten_).Ziehen(w_))];
    b.buchungsart = einnahme ? kEinnahme : kAusgabe;
    b.konto2 = r.id;
    b.konto1 = geldkonten_[std::size_t((einnahme ? gewichtEinnahme_ : gewichtAusgabe_).Ziehen(w_))];
    const TMJ t = *TMJAusDatum(b.datum);
    b.buchungstext = w_.Wahl(r.texte);
    // '#' becomes the year and a four-digit counter, e.g. "Rechnung 2019-0042 Schmitz KG". The
    // counter restarts whenever the booking's year differs from that of the previous invoice.
    if (const auto p = b.buchungstext.find('#'); p != std::string::npos) {
      if (t.jahr != rechnungsJahr_) {  // invoices are numbered per year
        rechnungsJahr_ = t.jahr;
        rechnungen_ = 0;
      }
      char nr[16];
      const int n = std::snprintf(nr, sizeof nr, "%d-%04d", t.jahr, ++rechnungen_);
      b.buchungstext.replace(p, 1, nr, std::size_t(n));
    }
    // Categories marked monat append the month name of the booking's date.
    if (r.monat) b.buchungstext += std::string(" ") + kMonate[t.monat - 1];
    std::int64_t cent = w_.Betrag(r.minCent, r.maxCent);
    // 3 ‰ of expenses turn into negative refunds, which raise the money account in Stand.
    if (!einnahme && w_.Promille(3)) {  // a refund of an expense ("Rückbuchung")
      cent = -cent;
      b.buchungstext = "Gutschrift " + b.buchungstext;
    }
    // Cash bookings above 250,00 are moved to the current account.
    if (b.konto1 == geldkonten_[kKasse] && cent > 25000) b.konto1 = geldkonten_[kGiro];  // cash: small sums
    // Typed as gross, except at a nonzero rate with 10 % chance, where the net is typed.
    BetragSetzen(b, cent, r.satz, r.satz == 0 || !w_.Promille(100));
    // Remarks 12 %, cost centres 20 %, cancellations 5 ‰.
    if (w_.Promille(120)) b.bemerkung = std::string(kBemerkungen[w_.Zahl(std::size(kBemerkungen))]);
    if (w_.Promille(200)) b.kstelle = w_.Wahl(kstellen_);
    if (w_.Promille(5)) b.storniert = true;
  }

  // A booking executed from a recurring booking: a copy carrying the key and the due date.
  void Ausgefuehrt(buchungstyp& b, const buchungstyp& r) {
    b.name = r.name;
    b.buchungsart = r.buchungsart;
    b.konto1 = r.konto1;
    b.konto2 = r.konto2;
    b.buchungstext = r.buchungstext;
    b.bemerkung = r.bemerkung;
    b.kstelle = r.kstelle;
    b.brutto = r.brutto;
    b.bruttoGenau = r.bruttoGenau;
    b.netto = r.netto;
    b.mwstSatz = r.mwstSatz;
    b.bruttoEingabe = r.bruttoEingabe;
    // The execution mark is the key followed by the booking's date as ddmmyy: key "A123" on 1
    // January 2015 gives "A123010115".
    b.rgmKennung = r.rgmKennung + TTMMJJ(*TMJAusDatum(b.datum));
  }

  void AusVorlage(buchungstyp& b, const buchungstyp& v) {
    b.name = v.name;
    b.buchungsart = v.buchungsart;
    b.konto1 = v.konto1;
    b.konto2 = v.konto2;
    b.buchungstext = v.buchungstext;
    // A transfer template has no category, so it gets rate 0 and a drawn range of 10,00 to
    // 1000,00.
    const Rubrik* r = nullptr;
    for (const Rubrik& x : rubriken_)
      if (x.id == v.konto2) r = &x;
    // A template's fixed amount is reused; "0,00" reads as 0 and triggers a draw.
    std::int64_t cent = CentAus(v.brutto);
    if (cent == 0) cent = r ? w_.Betrag(r->minCent, r->maxCent) : w_.Betrag(1000, 100000);
    BetragSetzen(b, cent, r ? r->satz : 0, true);
  }

  // Income counts "AR-0001" upward and expenses "ER-0001", each with its own counter; transfers
  // get no receipt number. Past 9999 the number simply grows wider.
  void Belegnummer(buchungstyp& b) {
    if (b.buchungsart == kUmbuchung) return;
    char nr[16];
    const bool ein = b.buchungsart == kEinnahme;
    const int n = std::snprintf(nr, sizeof nr, "%s%04d", ein ? "AR-" : "ER-", ein ? ++belegEin_ : ++belegAus_);
    b.belegnummer.assign(nr, std::size_t(n));
  }

  // Balances at the end of the book: expenses are stored positive (ausgabenVorzeichen -1).
  void Stand(const buchungstyp& b) {
    // Cancelled bookings do not move balances.
    if (b.storniert) return;
    const std::int64_t cent = CentAus(b.brutto);
    // konto1, and for transfers konto2, is always one of geldkonten_ here, so find returns a valid
    // index.
    const auto index = [&](std::int32_t id) {
      return std::size_t(std::find(geldkonten_.begin(), geldkonten_.end(), id) - geldkonten_.begin());
    };
    if (b.buchungsart == kEinnahme) stand_[index(b.konto1)] += cent;
    // Expenses are subtracted from their stored gross, so a negative refund adds to the account.
    if (b.buchungsart == kAusgabe) stand_[index(b.konto1)] -= cent;
    if (b.buchungsart == kUmbuchung) {
      stand_[index(b.konto1)] -= cent;
      stand_[index(b.konto2)] += cent;
    }
  }

  const int anzahl_;
  Wuerfel w_;
  // Account ids in kGeldkonten order; stand_ holds their running balances at the same indexes.
  std::vector<std::int32_t> geldkonten_;
  std::vector<std::int64_t> stand_;  // cents
  std::vector<Rubrik> rubriken_;
  // Views into the static kRubriken names; they stay valid for the program's lifetime.
  std::vector<std::string_view> rubrikNamen_;
  std::vector<std::int32_t> kstellen_;
  // Due dates with the index of their recurring booking, filled by Regelmaessige and sampled by
  // Buchungen.
  std::vector<Termin> faellig_;
  Gewichte gewichtEinnahme_, gewichtAusgabe_, gewichtErloese_, gewichtKosten_, gewichtUmbuchung_;
  // The invoice counter of the current year and the two receipt counters, advanced in booking
  // order.
  int rechnungsJahr_ = 0, rechnungen_ = 0, belegEin_ = 0, belegAus_ = 0;
};

}  // namespace

// A fresh generator per call, so the book depends only on the count and the seed.
Buch GeneriereBuch(int buchungen, unsigned seed) { return Generator(buchungen, seed).Erzeugen(); }

// One book per count, built with seed 7 on first request and handed out by reference. A std::map
// keeps existing entries in place when new ones are added. Changes made through the reference stay
// visible to later callers in the same process.
Buch& BuchMit(int buchungen) {
  static std::map<int, Buch> buecher;
  auto it = buecher.find(buchungen);
  if (it == buecher.end()) it = buecher.emplace(buchungen, GeneriereBuch(buchungen, 7)).first;
  return it->second;
}

}  // namespace tessavo::bench
