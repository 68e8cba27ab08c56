/*
 * Reads and writes the binary book file, the sample chart of accounts and the notes file. Every
 * value is a tag byte from Tag followed by its payload: little-endian integers in the smallest
 * width, 10-byte floats, Windows-1252 texts with a one- or four-byte length, and dates as text.
 * Leser walks a byte view and throws FormatFehler with its Stelle. Schreiber appends to a buffer
 * that it hands to an AtomareDatei in large pieces. The Felder functions are called with either
 * one, and BuchLesen and BuchSchreiben must visit the sections in the same order. Laden fills a
 * fresh Buch and moves it into the caller's only after everything has succeeded.
 */
#include "core/persistence/datmodul.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "core/model/text.h"
#include "core/model/umgebung.h"
#include "core/persistence/atomar.h"
#include "core/persistence/felder.h"

namespace tessavo {
namespace {

// A reader that meets a different tag where an integer, number, text or list is expected throws;
// Bool alone accepts any tag.
enum Tag : unsigned char {
  kListenEnde = 0x00,
  kListenAnfang = 0x01,
  kInt8 = 0x02,
  kInt16 = 0x03,
  kInt32 = 0x04,
  kFloat80 = 0x05,
  kKurzString = 0x06,
  kFalse = 0x08,
  kTrue = 0x09,
  kLangString = 0x0C,
};

// The text written for the date 0, and the date named in LadeHinweis for dates that could not be
// read.
constexpr const char* kNullDatum = "30.12.1899";

// The id ranges bound what a list can hold: accounts -1..-4999, text modules 20..1969, cost
// centres and VAT rates 100 each, 26 settings entries. A filter's list names accounts.
constexpr std::int32_t kKontenHoechstens = 4999;
// The ids 20..1969 give 1969 - 20 + 1 = 1950 entries.
constexpr std::int32_t kTextbausteineHoechstens = 1950;
constexpr std::int32_t kKStellenHoechstens = 100;
constexpr std::int32_t kMwstHoechstens = 100;
// A filter list names accounts, so it is bounded by the account limit.
constexpr std::size_t kListeHoechstens = kKontenHoechstens;
// Booking-like sections have no id range; their reservation is bounded by the bytes left instead.
constexpr std::int32_t kOhneGrenze = std::numeric_limits<std::int32_t>::max();

std::string Hex(unsigned v) {
  char buf[8];
  // Eight bytes hold "0x", two hex digits and the terminator for any tag byte.
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

// Where a reader or writer stands, for the message of an error.
struct Stelle {
  const char* abschnitt = "Kopf";
  int datensatz = -1;  // 1-based; -1 for the single records
  const char* feld = "";

  // For example Abschnitt „Konten“, Datensatz 3, followed by the field when one is set; single
  // records (-1) show no record number.
  std::string Text() const {
    std::string s = "Abschnitt „" + std::string(abschnitt) + "“";
    if (datensatz > 0) s += ", Datensatz " + std::to_string(datensatz);
    if (*feld) s += ", Feld „" + std::string(feld) + "“";
    return s;
  }
};

struct FormatFehler {
  std::string text;
};

// Thrown from FortschrittMelden when the progress callback returns false; Laden reports it as a
// cancelled load.
struct Abgebrochen {};

// ---------------------------------------------------------------------------------------
// Reading

class Leser {
 public:
  // Holds only a view, so the bytes must outlive the reader; Laden keeps them in the GeleseneDatei
  // or in the caller's buffer.
  explicit Leser(std::string_view daten) : d_(daten) {}

  Stelle stelle;
  const LadeFortschritt* fortschritt = nullptr;
  GeleseneDatei* datei = nullptr;  // gives up the pages already read
  std::size_t Position() const { return pos_; }
  std::size_t Rest() const { return d_.size() - pos_; }

  // The share of bytes read, or 1 when `fertig`; throws Abgebrochen when the caller says stop.
  void FortschrittMelden(bool fertig = false) {
    if (!fortschritt || !*fortschritt) return;
    // Empty data reports 1 rather than dividing by zero.
    if (!(*fortschritt)(fertig || d_.empty() ? 1.0 : double(pos_) / double(d_.size()))) throw Abgebrochen{};
  }

  // Every few thousand records: the pages behind go, the progress is told.
  void Zwischenstand() {
    // Gives up the mapped pages before the current position; when bytes are passed in directly
    // there is no file, and only the progress is reported.
    if (datei) datei->Freigeben(pos_);
    FortschrittMelden();
  }

  // Each format error carries the location from stelle and the byte offset where the value began.
  [[noreturn, gnu::cold, gnu::noinline]] void Fehler(const std::string& was, std::size_t pos) const {
    throw FormatFehler{stelle.Text() + ", Byte " + std::to_string(pos) + ": " + was};
  }

  // Dates and floats that could not be read are replaced by 0 and counted here instead of refusing
  // the book; Laden hands the counts on for LadeHinweis.
  std::int32_t unlesbareDaten = 0;
  std::int32_t unlesbareZahlen = 0;

  // `hoechstens`: what the kind can hold at all (its id range), checked before anything is
  // allocated for the records.
  std::int32_t Anzahl(const char* abschnitt, std::int32_t hoechstens) {
    stelle = {abschnitt, -1, "Anzahl"};
    std::size_t start = pos_;
    // The count has no tag: it is four raw little-endian bytes.
    std::int32_t n = RohInt32();
    // Checked before any record is read, so a damaged count cannot make a section reserve more
    // than its id range allows.
    if (n < 0) Fehler("ungültige Anzahl " + std::to_string(n), start);
    if (n > hoechstens)
      Fehler("Anzahl " + std::to_string(n) + " größer als möglich (" + std::to_string(hoechstens) + ")", start);
    return n;
  }

  void Int(const char* name, std::int32_t& x) {
    stelle.feld = name;
    std::size_t start = pos_;
    unsigned char t = Byte();
    if (!IntLesen(t, x)) Fehler("Ganzzahl erwartet, Kennung " + Hex(t) + " gefunden", start);
  }

  void Bool(const char* name, bool& x) {
    stelle.feld = name;
    // No payload is read for any tag, so the next field starts at the following byte.
    x = Byte() == kTrue;  // any other tag is false and has no payload
  }

  template <std::size_t N>
  void Bools(const char* name, std::array<bool, N>& x) {
    for (bool& b : x) Bool(name, b);
  }

  void Float(const char* name, Float80& x) {
    stelle.feld = name;
    std::size_t start = pos_;
    unsigned char t = Byte();
    if (t == kFloat80) {
      x = Float80Lesen(Bytes(10));
      // A NaN or infinite value becomes 0 and is counted rather than failing the load.
      if (!std::isfinite(x)) [[unlikely]] {
        x = 0;
        ++unlesbareZahlen;
      }
      return;
    }
    std::int32_t i;
    // An integer tag is accepted in place of a float, and its value is converted.
    if (!IntLesen(t, i)) Fehler("Zahl erwartet, Kennung " + Hex(t) + " gefunden", start);
    x = i;
  }

  void Double(const char* name, double& x) {
    Float80 f;
    Float(name, f);
    x = double(f);
  }

  void Text(const char* name, std::string& x) {
    stelle.feld = name;
    Cp1252ZuUtf8(RohText(), x);
  }

  void KurzText(const char* name, std::string& x, std::size_t n) {
    stelle.feld = name;
    std::string_view roh = RohText();
    // The limit is applied to the raw bytes before conversion; with n = 3 the stored "Konto" reads
    // as "Kon".
    Cp1252ZuUtf8(roh.substr(0, n), x);  // one byte is one character
  }

  void Datum(const char* name, double& x) { DatumLesen(name, x, false); }
  void AbgleichDatum(const char* name, double& x) { DatumLesen(name, x, true); }

  void Liste(const char* name, std::vector<std::string>& x) {
    stelle.feld = name;
    std::size_t start = pos_;
    unsigned char t = Byte();
    if (t != kListenAnfang) Fehler("Listenanfang erwartet, Kennung " + Hex(t) + " gefunden", start);
    x.clear();
    while (true) {
      // The end marker is only peeked at. Every element begins with a nonzero text tag, so a 0x00
      // here can only be the end.
      if (Rest() == 0) Fehler("Listenende fehlt", pos_);
      if (static_cast<unsigned char>(d_[pos_]) == kListenEnde) {
        ++pos_;
        return;
      }
      // Checked before the next element is read, so a list holds at most 4999 entries.
      if (x.size() == kListeHoechstens) Fehler("Liste länger als möglich (" + std::to_string(kListeHoechstens) + ")", pos_);
      x.push_back(Cp1252ZuUtf8(RohText()));
    }
  }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] void DateiEnde() const { Fehler("Datei endet vorzeitig", pos_); }

  const unsigned char* Bytes(std::size_t n) {
    if (Rest() < n) [[unlikely]]
      DateiEnde();
    // The returned pointer points into the file's bytes; nothing is copied.
    auto p = reinterpret_cast<const unsigned char*>(d_.data() + pos_);
    pos_ += n;
    return p;
  }
  unsigned char Byte() { return *Bytes(1); }

  std::int32_t RohInt32() {
    const unsigned char* p = Bytes(4);
    // Little-endian: the bytes 01 02 00 00 give 0x0201 = 513, and the sign comes from the fourth
    // byte.
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
  }

  bool IntLesen(unsigned char t, std::int32_t& x) {
    if (t == kInt8) {
      // Sign-extended: 0xFF reads as -1.
      x = std::int8_t(Byte());
    } else if (t == kInt16) {
      const unsigned char* p = Bytes(2);
      // The bytes 00 80 read as -32768.
      x = std::int16_t(std::uint16_t(p[0] | p[1] << 8));
    } else if (t == kInt32) {
      x = RohInt32();
    } else {
      return false;
    }
    return true;
  }

  std::string_view RohText() {
    std::size_t start = pos_;
    unsigned char t = Byte();
    std::size_t laenge;
    if (t == kKurzString) {
      // A short text's length is one byte, 0..255.
      laenge = Byte();
    } else if (t == kLangString) {
      std::int32_t l = RohInt32();
      if (l < 0) Fehler("ungültige Textlänge " + std::to_string(l), start);
      laenge = std::size_t(l);
    } else {
      Fehler("Text erwartet, Kennung " + Hex(t) + " gefunden", start);
    }
    // Checked before substr, so a length beyond the end is a format error rather than a silently
    // shortened text.
    if (Rest() < laenge)
      Fehler("Textlänge " + std::to_string(laenge) + " reicht über das Dateiende hinaus", start);
    // The view points into the file data; the callers convert it at once.
    std::string_view s = d_.substr(pos_, laenge);
    pos_ += laenge;
    return s;
  }

  void DatumLesen(const char* name, double& x, bool nullAlsNull) {
    stelle.feld = name;
    std::string_view s = RohText();
    // Adjustment dates store an empty adjustment as "0", which reads as 0.
    if (nullAlsNull && s == "0") {
      x = 0;
      return;
    }
    std::optional<double> d = DatumAusText(s);
    // Otherwise as a typed date ("1.2.79", blanks); one unreadable field never refuses the book.
    if (!d) [[unlikely]]
      d = tessavo::DatumLesen(s);
    // A date that no form accepts becomes 0 and is counted for LadeHinweis.
    if (!d) [[unlikely]] {
      ++unlesbareDaten;
      d = 0;
    }
    x = *d;
  }

  std::string_view d_;
  std::size_t pos_ = 0;
};

bool ImFormat(const versionstyp& kopf) {
  // substr also copes with a shorter kennung; only the first three characters count.
  std::string_view familie = std::string_view(kopf.kennung).substr(0, 3);
  // The header needs a version above 500 and one of the two families; a header that reads but
  // fails this check is reported as "keine Buchdatei".
  return kopf.versionsNr > 500 && (familie == "QLX" || familie == "ZRW");
}

// Reads a section of `count` records, appending what `lesen` makes of each.
template <class Liste, class Lesen>
void AbschnittLesen(Leser& l, const char* name, std::int32_t hoechstens, Liste& liste, std::size_t minBytes,
                    Lesen lesen) {
  std::int32_t n = l.Anzahl(name, hoechstens);
  // The reservation is bounded by the bytes left divided by the smallest record: a count of 4999
  // accounts with 1100 bytes left reserves 1100 / 22 = 50.
  liste.Reserve(std::min<std::size_t>(std::size_t(n), l.Rest() / minBytes));
  for (std::int32_t i = 0; i < n; ++i) {
    l.stelle = {name, i + 1, ""};
    lesen(l);
    // True after records 4096, 8192 and so on.
    if ((i & 4095) == 4095) l.Zwischenstand();
  }
}

template <class Obj, class Felder>
void EinfacherAbschnitt(Leser& l, const char* name, std::int32_t hoechstens, Sammlung<Obj>& liste,
                        std::size_t minBytes, Felder felder) {
  AbschnittLesen(l, name, hoechstens, liste, minBytes, [&](Leser& l) {
    // Each record gets its own object, which the list then owns.
    auto o = std::make_unique<Obj>();
    felder(l, *o);
    liste.Append(std::move(o));
  });
}

// Booking-like records; `reparieren` applies the loader's repairs, `behalten` decides
// whether the record is kept. One record is reused, so its texts keep their memory.
template <class Reparieren>
void BuchungsAbschnitt(Leser& l, const char* name, Buchungen& liste, bool behalten,
                       Reparieren reparieren) {
  // One object serves the whole section; its fields are overwritten record by record and copied
  // into the list when the record is kept.
  TBuchungObject o;
  // Records that are not kept are still parsed to move past them; minBytes at the size_t maximum
  // makes the reservation 0.
  AbschnittLesen(l, name, kOhneGrenze, liste, behalten ? 60 : std::numeric_limits<std::size_t>::max(), [&](Leser& l) {
    FelderBuchung(l, o);
    reparieren(o.daten);
    if (behalten) liste.Append(o.daten);
  });
}

void KontenLesen(Leser& l, Konten& konten) {
  EinfacherAbschnitt(l, "Konten", kKontenHoechstens, konten, 22, [](Leser& l, TKontoObject& o) {
    FelderKonto(l, o);
    // The account's analysis carries the same id as its record.
    o.analyse.id = o.daten.id;
  });
}

// Amounts are stored as text; "12.50" becomes "12,50".
void PunktZuKomma(std::string& betrag) { std::replace(betrag.begin(), betrag.end(), '.', ','); }

void BuchLesen(Leser& l, Buch& b, const LadeOptionen& opt) {
  l.stelle = {"Kopf", -1, ""};
  FelderKopf(l, b.kopf);
  // Loading as a template drops the header's template info here, and below it drops the bookings,
  // the scheduled bookings and the Rgm bookings.
  if (opt.asTemplate) b.kopf.vorlageInfo.clear();

  KontenLesen(l, b.konten);

  EinfacherAbschnitt(l, "Textbausteine", kTextbausteineHoechstens, b.textbausteine, 13,
                     [](Leser& l, TTBSObject& o) { FelderTextbaustein(l, o); });
  // A book that has text modules but none keyed "#F" gets the built-in next-month module, at
  // position 3, or at the front when there are fewer than three; a book without modules stays
  // empty.
  if (!b.textbausteine.Empty()) {
    bool hatF = std::any_of(b.textbausteine.begin(), b.textbausteine.end(),
                            [](const TTBSObject& t) { return t.daten.abk == "#F"; });
    if (!hatF) {
      if (auto f = NeuerTextbaustein(b.textbausteine, "[nächster Monat]", "#F", true))
        b.textbausteine.Insert(b.textbausteine.Count() >= 3 ? 3 : 0, std::move(f));
    }
  }

  EinfacherAbschnitt(l, "KStellen", kKStellenHoechstens, b.kstellen, 14, [](Leser& l, TKStelleObject& o) { FelderKStelle(l, o); });
  BuchungsAbschnitt(l, "Filter", b.filter, true, [](buchungstyp&) {});
  EinfacherAbschnitt(l, "MwstSaetze", kMwstHoechstens, b.mwstSaetze, 12, [](Leser& l, TMWSTObject& o) { FelderMwst(l, o); });

  EinfacherAbschnitt(l, "DruckEinstellungen", kEinstellungenGeladen, b.druckEinstellungen, 25,
                     [](Leser& l, TDruckObject& o) { FelderDruck(l, o); });
  // Missing print and user settings are filled with defaults numbered by position, up to
  // kEinstellungenGeladen; Anzahl has already refused any more than that.
  while (b.druckEinstellungen.Count() < kEinstellungenGeladen)
    b.druckEinstellungen.Append(NeueDruckEinstellung(b.druckEinstellungen.Count()));
  EinfacherAbschnitt(l, "NutzerEinstellungen", kEinstellungenGeladen, b.nutzerEinstellungen, 23,
                     [](Leser& l, TNutzerObject& o) { FelderNutzer(l, o); });
  while (b.nutzerEinstellungen.Count() < kEinstellungenGeladen)
    b.nutzerEinstellungen.Append(NeueNutzerEinstellung(b.nutzerEinstellungen.Count()));

  // Read once from the book's clock, so every booking with a negative date gets the same day.
  const double heute = b.uhr.Heute();
  BuchungsAbschnitt(l, "Buchungen", b.buchungen, !opt.asTemplate, [heute](buchungstyp& x) {
    // A negative date is replaced by today; netto is converted only for the bookings, the other
    // sections convert only brutto.
    if (x.datum < 0) x.datum = heute;
    PunktZuKomma(x.brutto);
    PunktZuKomma(x.netto);
  });
  auto nurBrutto = [](buchungstyp& x) { PunktZuKomma(x.brutto); };
  BuchungsAbschnitt(l, "Vorlagen", b.vorlagen, true, nurBrutto);
  BuchungsAbschnitt(l, "Terminbuchungen", b.terminbuchungen, !opt.asTemplate, nurBrutto);
  BuchungsAbschnitt(l, "RgmBuchungen", b.rgmBuchungen, !opt.asTemplate, nurBrutto);

  l.stelle = {"Stammdaten", -1, ""};
  // The Stammdaten come last, after all sections.
  FelderStammdaten(l, b.stammdaten);
}

std::string DateiName(const std::string& pfad) { return std::filesystem::path(pfad).filename().string(); }
std::string Endung(const std::string& pfad) { return std::filesystem::path(pfad).extension().string(); }

// ---------------------------------------------------------------------------------------
// Writing

struct SchreibFehler {
  std::string text;
};

class Schreiber {
 public:
  // Without a file, everything stays in the caller's buffer (BuchZuBytes).
  explicit Schreiber(std::string& puffer, AtomareDatei* datei = nullptr) : buf_(puffer), datei_(datei) {}

  Stelle stelle;

  void Anzahl(const char* abschnitt, int n) {
    stelle = {abschnitt, -1, ""};
    RohInt32(n);
    // A count starts each section, so the buffer may be handed on here.
    Leeren();
  }
  void Int(const char*, std::int32_t x) {
    // Uses the smallest width that holds the value: 100 takes 02 64, 300 takes 03 2C 01, and 70000
    // takes a tag and four bytes.
    if (x >= -128 && x <= 127) {
      buf_.push_back(char(kInt8));
      buf_.push_back(char(x));
    } else if (x >= -32768 && x <= 32767) {
      buf_.push_back(char(kInt16));
      buf_.push_back(char(x & 0xFF));
      buf_.push_back(char((x >> 8) & 0xFF));
    } else {
      buf_.push_back(char(kInt32));
      RohInt32(x);
    }
  }
  void Bool(const char*, bool x) { buf_.push_back(char(x ? kTrue : kFalse)); }
  template <std::size_t N>
  void Bools(const char* name, const std::array<bool, N>& x) {
    for (bool b : x) Bool(name, b);
  }
  void Float(const char*, Float80 x) {
    unsigned char bytes[10];
    Float80Schreiben(x, bytes);
    buf_.push_back(char(kFloat80));
    buf_.append(reinterpret_cast<const char*>(bytes), 10);
  }
  void Double(const char* name, double x) { Float(name, Float80(x)); }
  void Text(const char* name, const std::string& x) { TextSchreiben(name, x); }
  void KurzText(const char* name, const std::string& x, std::size_t n) {
    // Cuts to n characters before conversion; each becomes one byte, which matches the reader's
    // byte limit.
    TextSchreiben(name, ZeichenKuerzen(x, n));
  }
  void Datum(const char* name, double x) { DatumSchreiben(name, x, false); }
  void AbgleichDatum(const char* name, double x) { DatumSchreiben(name, x, true); }
  // There is no count: the end byte closes the list, and the reader recognises it because every
  // text starts with a nonzero tag.
  void Liste(const char* name, const std::vector<std::string>& x) {
    buf_.push_back(char(kListenAnfang));
    for (const auto& s : x) TextSchreiben(name, s);
    buf_.push_back(char(kListenEnde));
  }

  // Hands full buffers to the file so that a large book is not held twice in memory.
  void Leeren(bool immer = false) {
    // Hands the buffer on once it reaches 1 MiB; immer forces the rest out at the end. Write
    // errors are collected by the file and reported by Abschliessen.
    if (datei_ && (immer || buf_.size() >= (1u << 20))) {
      datei_->Schreiben(buf_);
      buf_.clear();
    }
  }

 private:
  void RohInt32(std::int32_t x) {
    auto u = std::uint32_t(x);
    char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char((u >> 24) & 0xFF)};
    buf_.append(b, 4);
  }

  void TextSchreiben(const char* name, std::string_view utf8) {
    std::string fehler;
    // A character without a Windows-1252 byte fails the whole save, with the location set to this
    // field.
    if (!Utf8ZuCp1252(utf8, tmp_, &fehler)) {
      stelle.feld = name;
      throw SchreibFehler{stelle.Text() + ": " + fehler + "."};
    }
    // Up to 255 bytes a text is short, with a one-byte length; longer texts get kLangString and
    // four length bytes.
    if (tmp_.size() <= 255) {
      buf_.push_back(char(kKurzString));
      buf_.push_back(char(tmp_.size()));
    } else {
      if (tmp_.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
        stelle.feld = name;
        throw SchreibFehler{stelle.Text() + ": Text ist zu lang."};
      }
      buf_.push_back(char(kLangString));
      RohInt32(std::int32_t(tmp_.size()));
    }
    buf_.append(tmp_);
  }

  void DatumSchreiben(const char* name, double x, bool nullAlsNull) {
    // The date 0 is written as kNullDatum, or as "0" for adjustment dates, which the reader maps
    // back to 0.
    if (x == 0) {
      TextSchreiben(name, nullAlsNull ? "0" : kNullDatum);
      return;
    }
    auto text = DatumText(x);
    // DatumText has no text outside the years 1..9999, so such a date stops the save.
    if (!text) {
      stelle.feld = name;
      throw SchreibFehler{stelle.Text() + ": Datum liegt außerhalb der Jahre 1 bis 9999."};
    }
    TextSchreiben(name, *text);
  }

  std::string& buf_;
  AtomareDatei* datei_;
  std::string tmp_;
};

template <class Obj, class Felder>
void AbschnittSchreiben(Schreiber& s, const char* name, const Sammlung<Obj>& liste, Felder felder) {
  // Each section is its count followed by that many records; the buffer may be handed on after
  // each record.
  s.Anzahl(name, liste.Count());
  int i = 0;
  for (const Obj& o : liste) {
    s.stelle = {name, ++i, ""};
    felder(s, o);
    s.Leeren();
  }
}

void AbschnittSchreiben(Schreiber& s, const char* name, const Buchungen& liste) {
  s.Anzahl(name, liste.Count());
  TBuchungObject o;
  for (int i = 0; i < liste.Count(); ++i) {
    s.stelle = {name, i + 1, ""};
    // Each booking is copied into one reused object, which is then passed on as const for the
    // writing side.
    liste[i].Lesen(o.daten);
    FelderBuchung(s, std::as_const(o));
    s.Leeren();
  }
}

void KontenSchreiben(Schreiber& s, const Konten& konten) {
  AbschnittSchreiben(s, "Konten", konten, [](Schreiber& s, const TKontoObject& o) { FelderKonto(s, o); });
}

// The section order must be exactly that of BuchLesen, because the file has no section markers.
void BuchSchreiben(Schreiber& s, const Buch& b) {
  s.stelle = {"Kopf", -1, ""};
  FelderKopf(s, b.kopf);
  KontenSchreiben(s, b.konten);
  AbschnittSchreiben(s, "Textbausteine", b.textbausteine,
                     [](Schreiber& s, const TTBSObject& o) { FelderTextbaustein(s, o); });
  AbschnittSchreiben(s, "KStellen", b.kstellen, [](Schreiber& s, const TKStelleObject& o) { FelderKStelle(s, o); });
  AbschnittSchreiben(s, "Filter", b.filter);
  AbschnittSchreiben(s, "MwstSaetze", b.mwstSaetze, [](Schreiber& s, const TMWSTObject& o) { FelderMwst(s, o); });
  AbschnittSchreiben(s, "DruckEinstellungen", b.druckEinstellungen,
                     [](Schreiber& s, const TDruckObject& o) { FelderDruck(s, o); });
  AbschnittSchreiben(s, "NutzerEinstellungen", b.nutzerEinstellungen,
                     [](Schreiber& s, const TNutzerObject& o) { FelderNutzer(s, o); });
  AbschnittSchreiben(s, "Buchungen", b.buchungen);
  AbschnittSchreiben(s, "Vorlagen", b.vorlagen);
  AbschnittSchreiben(s, "Terminbuchungen", b.terminbuchungen);
  AbschnittSchreiben(s, "RgmBuchungen", b.rgmBuchungen);
  s.stelle = {"Stammdaten", -1, ""};
  FelderStammdaten(s, b.stammdaten);
  // Pushes the remaining bytes, below the 1 MiB threshold, to the file.
  s.Leeren(true);
}

}  // namespace

namespace {

LadeErgebnis Laden(Buch& buch, std::string_view bytes, const std::string& pfad, const LadeOptionen& opt,
                   GeleseneDatei* datei) {
  LadeErgebnis erg;
  const std::string name = DateiName(pfad);

  // A fresh book takes over the last file and the clock, so a failed load leaves the caller's book
  // untouched and today stays the same day.
  Buch neu;
  neu.letzteDatei = buch.letzteDatei;
  neu.uhr = buch.uhr;
  {
    // The header is read on its own first, to tell "not a book file" apart from "damaged";
    // BuchLesen reads it again.
    Leser kopfLeser(bytes);
    bool gelesen = true;
    try {
      FelderKopf(kopfLeser, neu.kopf);
    } catch (const FormatFehler&) {
      gelesen = false;
    }
    if (!gelesen || !ImFormat(neu.kopf)) {
      erg.meldung = "Die Datei „" + name + "“ ist keine Buchdatei.";
      return erg;
    }
  }

  try {
    Leser l(bytes);
    l.fortschritt = &opt.fortschritt;
    l.datei = datei;
    BuchLesen(l, neu, opt);
    // Reports 1 once all sections have been read.
    l.FortschrittMelden(true);
    erg.unlesbareDaten = l.unlesbareDaten;
    erg.unlesbareZahlen = l.unlesbareZahlen;
  } catch (const FormatFehler& f) {
    erg.meldung = "Die Datei „" + name + "“ ist beschädigt und wurde nicht geladen (" + f.text + ").";
    return erg;
  } catch (const Abgebrochen&) {
    erg.meldung = "Das Laden der Datei „" + name + "“ wurde abgebrochen.";
    erg.abgebrochen = true;
    return erg;
  }
  if (opt.eingabelistenAufbauen) EingabelistenAufbauen(neu);

  // With kennwortNachher the caller asks for the passwords after loading; otherwise a protected
  // file with no query function is refused here.
  if (!opt.kennwortNachher) {
    if (!neu.stammdaten.kennwort.empty() && !opt.kennwortAbfrage) {
      erg.meldung = "Die Datei „" + name + "“ ist durch ein Kennwort geschützt.";
      return erg;
    }
    // A refused password returns without a message and without touching the caller's book.
    if (!KennwoerterAbfragen(neu, pfad, opt.kennwortAbfrage)) return erg;
  }

  const std::string endung = Endung(pfad);
  // ".ql_" marks a backup copy. Only ".qlx" becomes the last file, so opening a backup keeps the
  // previous one.
  erg.code = endung == ".ql_" ? kSicherheitskopie : kGeladen;
  if (endung == ".qlx") neu.letzteDatei = pfad;
  buch = std::move(neu);
  return erg;
}

}  // namespace

bool KennwoerterAbfragen(Buch& buch, const std::string& pfad, const KennwortAbfrage& abfrage) {
  const stammdatentyp& s = buch.stammdaten;
  // The open password must be confirmed by the query; without a query function the book does not
  // open.
  if (!s.kennwort.empty() && !(abfrage && abfrage(KennwortArt::Oeffnen, s.kennwort, pfad))) return false;
  // A write password that is not confirmed, or not asked for at all, opens the book
  // write-protected; a confirmed one clears the flag.
  if (!s.schreibschutzKennwort.empty())
    buch.schreibgeschuetzt = !(abfrage && abfrage(KennwortArt::Schreiben, s.schreibschutzKennwort, pfad));
  return true;
}

std::string LadeHinweis(const LadeErgebnis& e) {
  std::string text;
  auto anzahl = [](std::int32_t n, const char* eins, const char* mehr) {
    // Chooses singular or plural by the count: 1 gives "1 Datum ist unlesbar und wurde als
    // 30.12.1899 gelesen."
    return std::to_string(n) + " " + (n == 1 ? eins : mehr);
  };
  if (e.unlesbareDaten > 0)
    text += anzahl(e.unlesbareDaten, "Datum ist unlesbar und wurde", "Datumsangaben sind unlesbar und wurden") +
            std::string(" als ") + kNullDatum + " gelesen.";
  if (e.unlesbareZahlen > 0) {
    // The lines are separated by carriage returns.
    if (!text.empty()) text += "\r";
    text += anzahl(e.unlesbareZahlen, "Zahl ist unlesbar und wurde", "Zahlen sind unlesbar und wurden") +
            std::string(" als 0 gelesen.");
  }
  if (text.empty()) return text;
  return "In der Datei ist nicht alles lesbar:\r" + text + "\rBitte prüfen Sie die betroffenen Einträge.";
}

LadeErgebnis LoadAusBytes(Buch& buch, std::string_view bytes, const std::string& pfad,
                          const LadeOptionen& opt) {
  // There is no file, so no pages are given up while reading.
  return Laden(buch, bytes, pfad, opt, nullptr);
}

LadeErgebnis Load(Buch& buch, const std::string& pfad, const LadeOptionen& opt) {
  GeleseneDatei datei;
  if (DateiErgebnis e = datei.Oeffnen(pfad); !e) return {kNichtGeladen, e.meldung};
  // The view passed to Laden points into datei, which lives until Laden returns.
  return Laden(buch, datei.Inhalt(), pfad, opt, &datei);
}

bool ReadHeader(const std::string& pfad, versionstyp& kopf) {
  // A missing file counts as success with version -1; on failure kopf keeps version -1 and nothing
  // else changes.
  kopf.versionsNr = -1;
  std::error_code ec;
  if (!std::filesystem::exists(pfad, ec)) return true;
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) return false;
  // The header is small; its texts are short in every file this program writes.
  std::string bytes(1 << 16, '\0');
  // Only the first 64 KiB are read; a shorter file simply yields fewer bytes.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  versionstyp gelesen;
  try {
    Leser l(bytes);
    FelderKopf(l, gelesen);
  } catch (const FormatFehler&) {
    return false;
  }
  kopf = gelesen;
  return true;
}

DateiErgebnis BuchZuBytes(const Buch& buch, std::string& bytes) {
  // The whole book stays in bytes; after a SchreibFehler they hold the part written so far.
  bytes.clear();
  Schreiber s(bytes);
  try {
    BuchSchreiben(s, buch);
  } catch (const SchreibFehler& f) {
    return DateiErgebnis::Fehler(f.text);
  }
  return {};
}

DateiErgebnis Save(Buch& buch, const std::string& pfad) {
  AtomareDatei datei;
  // Opening first refuses a write-protected target before any work is done; on an error below,
  // datei's destructor removes the temporary file.
  if (DateiErgebnis e = datei.Oeffnen(pfad); !e) return e;
  std::string puffer;
  // Twice the 1 MiB threshold; since the buffer is handed on after each record, it normally does
  // not need to grow.
  puffer.reserve(1 << 21);
  Schreiber s(puffer, &datei);
  try {
    BuchSchreiben(s, buch);
  } catch (const SchreibFehler& f) {
    return DateiErgebnis::Fehler("Die Datei „" + DateiName(pfad) + "“ wurde nicht gespeichert: " + f.text);
  }
  if (DateiErgebnis e = datei.Abschliessen(); !e) return e;
  // Only ".qlx" becomes the last file; a successful save lifts the book's write protection.
  if (Endung(pfad) == ".qlx") buch.letzteDatei = pfad;
  buch.schreibgeschuetzt = false;
  return {};
}

const char* BeispielkontenrahmenName(bool mwstAktiv) { return mwstAktiv ? "ktorahmenm.qls" : "ktorahmen.qls"; }

DateiErgebnis BeispielkontenrahmenLaden(Buch& buch, const std::string& pfad) {
  std::error_code ec;
  // A missing chart is not an error; the accounts then stay as they are.
  if (!std::filesystem::exists(pfad, ec)) return {};
  std::string bytes;
  if (DateiErgebnis e = DateiLesen(pfad, bytes); !e) return e;
  Konten konten;
  try {
    Leser l(bytes);
    // Only the accounts section is read; any bytes after it are ignored.
    KontenLesen(l, konten);
  } catch (const FormatFehler& f) {
    return DateiErgebnis::Fehler("Der Kontenrahmen „" + DateiName(pfad) + "“ ist beschädigt (" + f.text + ").");
  }
  const double gestern = buch.uhr.Heute() - 1;
  // Each account's adjustment date becomes yesterday, taken from the book's clock.
  for (auto& k : konten) k.daten.abgleichDatum = gestern;
  // The accounts are replaced only after the whole chart has been read.
  buch.konten = std::move(konten);
  return {};
}

DateiErgebnis BeispielkontenrahmenSpeichern(const Buch& buch, const std::string& pfad) {
  AtomareDatei datei;
  if (DateiErgebnis e = datei.Oeffnen(pfad); !e) return e;
  std::string puffer;
  Schreiber s(puffer, &datei);
  try {
    // Writes only the accounts section, the form that BeispielkontenrahmenLaden reads.
    KontenSchreiben(s, buch.konten);
    s.Leeren(true);
  } catch (const SchreibFehler& f) {
    return DateiErgebnis::Fehler("Der Kontenrahmen „" + DateiName(pfad) + "“ wurde nicht gespeichert: " + f.text);
  }
  return datei.Abschliessen();
}

DateiErgebnis NotizenLesen(const std::string& pfad, std::vector<notiztyp>& notizen) {
  notizen.clear();
  std::error_code ec;
  // A missing notes file leaves an empty list and is not an error.
  if (!std::filesystem::exists(pfad, ec)) return {};
  std::string bytes;
  if (DateiErgebnis e = DateiLesen(pfad, bytes); !e) return e;
  try {
    Leser l(bytes);
    // The ids 20200..21199 hold at most 1000 notes.
    const std::int32_t n = l.Anzahl("Notizen", 1000);
    notizen.reserve(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i) {
      l.stelle = {"Notizen", i + 1, ""};
      FelderNotiz(l, notizen.emplace_back());
    }
    // Unlike the book loader, this treats bytes after the last note as damage.
    if (l.Rest() != 0) l.Fehler("Daten hinter der letzten Notiz", l.Position());
  } catch (const FormatFehler& f) {
    // On damage, no partial list is returned.
    notizen.clear();
    return DateiErgebnis::Fehler("Die Notizdatei „" + DateiName(pfad) + "“ ist beschädigt (" + f.text + ").");
  }
  return {};
}

DateiErgebnis NotizenSchreiben(const std::string& pfad, const std::vector<notiztyp>& notizen) {
  AtomareDatei datei;
  if (DateiErgebnis e = datei.Oeffnen(pfad); !e) return e;
  std::string puffer;
  Schreiber s(puffer, &datei);
  try {
    // The notes file is a count followed by the notes, with no header.
    s.Anzahl("Notizen", int(notizen.size()));
    for (std::size_t i = 0; i < notizen.size(); ++i) {
      s.stelle = {"Notizen", int(i) + 1, ""};
      FelderNotiz(s, notizen[i]);
    }
    s.Leeren(true);
  } catch (const SchreibFehler& f) {
    return DateiErgebnis::Fehler("Die Notizen wurden nicht gespeichert: " + f.text);
  }
  return datei.Abschliessen();
}

}  // namespace tessavo
