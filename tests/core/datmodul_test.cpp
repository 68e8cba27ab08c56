/*
 * Tests reading and writing the book file: the tag bytes of header values, byte-exact round trips,
 * the repairs the loader makes, and the refusal of foreign, damaged or oversized files without
 * touching the target book. Password questions go through a callback, either during the load or
 * afterwards with KennwoerterAbfragen. Progress reports can stop a load. Saves replace files
 * atomically and clear up stale temporary files. ReadHeader and the sample chart files are covered
 * as well. Most loads run from memory through LoadAusBytes; the helpers Bytes and Hex turn a book
 * into its serialized bytes and into spaced hex text that can be compared as a string.
 */
#include "core/persistence/datmodul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>

#include "core/model/datum.h"
#include "core/model/float80.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/umgebung.h"
#include "core/persistence/atomar.h"
#include "support/testbuch.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// A failed serialization is recorded as a non-fatal test failure; the caller still gets whatever
// string BuchZuBytes left.
std::string Bytes(const Buch& b) {
  std::string bytes;
  EXPECT_TRUE(test::Gelungen(BuchZuBytes(b, bytes)));
  return bytes;
}

// Each byte becomes two upper-case hex digits and a space, and the last space is dropped, so the
// bytes 0x03 0xFF give "03 FF" and an empty input gives "". buf holds the two digits, the space
// and the terminator.
std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// The directory name joins the process id and the test name, so concurrent runs of the binary and
// different tests never share files.
class BuchDatei : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessavo-datmodul-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Pfad(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Inhalt(const std::string& pfad) {
    std::string s;
    EXPECT_TRUE(test::Gelungen(DateiLesen(pfad, s)));
    return s;
  }
  // Loads from memory. pfad is never opened; it only feeds messages, the extension rules and
  // letzteDatei.
  static LadeErgebnis Laden(Buch& b, std::string_view bytes, const std::string& pfad = "x.qlx",
                            LadeOptionen opt = {}) {
    return LoadAusBytes(b, bytes, pfad, opt);
  }
  // With the defaults, completion lists are built and no password question can be asked, because
  // the callback is null.
  static LadeOptionen Optionen(bool asTemplate = false, bool listen = true, KennwortAbfrage frage = nullptr) {
    LadeOptionen opt;
    opt.asTemplate = asTemplate;
    opt.eingabelistenAufbauen = listen;
    opt.kennwortAbfrage = std::move(frage);
    return opt;
  }
  // The full test book carries passwords.
  static LadeOptionen MitKennwort(bool asTemplate = false) {
    // Answers every password question, of either kind, with true.
    return Optionen(asTemplate, true, [](KennwortArt, const std::string&, const std::string&) { return true; });
  }
  fs::path dir_;
};

TEST_F(BuchDatei, FileStartsWithVersionAndIdentification) {
  Buch b;
  NeuesBuch(b, false);
  // The first 14 bytes of any book file are this fixed sequence.
  EXPECT_EQ(Hex(Bytes(b).substr(0, 14)), "03 FF 01 06 09 51 4C 58 20 56 20 31 2E 38");
}

TEST_F(BuchDatei, IntegersTakeTheSmallestTag) {
  struct Fall {
    std::int32_t wert;
    const char* bytes;
  };
  const Fall faelle[] = {
      {0, "02 00"},          {127, "02 7F"},          {-128, "02 80"},
      {128, "03 80 00"},     {-129, "03 7F FF"},      {32767, "03 FF 7F"},
      {-32769, "04 FF 7F FF FF"}, {40000, "04 40 9C 00 00"},
  };
  // reserveZahl of the header follows versionsNr, kennung, three texts and a Bool.
  constexpr std::size_t kOffset = 3 + 11 + 2 + 2 + 1 + 2;
  for (const auto& f : faelle) {
    Buch b;
    b.kopf.reserveZahl = f.wert;
    std::string bytes = Bytes(b);
    // Each byte takes three characters in the expected text except the last, so "03 80 00" (8
    // characters) gives (8 + 1) / 3 = 3 bytes.
    std::size_t laenge = (std::string_view(f.bytes).size() + 1) / 3;
    EXPECT_EQ(Hex(bytes.substr(kOffset, laenge)), f.bytes) << f.wert;
  }
}

TEST_F(BuchDatei, TextsUpTo255CharactersAreShortStrings) {
  struct Fall {
    std::string text;
    const char* kopf;
  };
  // The 256-character text moves to the long form, whose head is five bytes instead of two.
  const Fall faelle[] = {
      {"", "06 00"},
      {std::string(255, 'a'), "06 FF"},
      {std::string(256, 'a'), "0C 00 01 00 00"},
      {std::string(254, 'a') + "€", "06 FF"},  // characters, not UTF-8 bytes
  };
  constexpr std::size_t kOffset = 3 + 11;  // vorlageInfo
  for (const auto& f : faelle) {
    Buch b;
    b.kopf.vorlageInfo = f.text;
    std::string bytes = Bytes(b);
    EXPECT_EQ(Hex(bytes.substr(kOffset, (std::string_view(f.kopf).size() + 1) / 3)), f.kopf);
  }
}

TEST_F(BuchDatei, EveryFieldSurvivesLoadAndSaveByteForByte) {
  Buch original = test::VollesBuch();
  const std::string erst = Bytes(original);
  Buch geladen;
  // The full book carries passwords, so the load needs a callback that answers them. Comparing Hex
  // output makes the first differing byte easy to find.
  LadeErgebnis erg = Laden(geladen, erst, Pfad("voll.qlx"), MitKennwort());
  ASSERT_EQ(erg.code, kGeladen) << erg.meldung;
  EXPECT_EQ(Hex(Bytes(geladen)), Hex(erst));

  EXPECT_EQ(geladen.buchungen.Count(), 7);
  EXPECT_EQ(geladen.filter.Lesen(3).kontenListe, original.filter.Lesen(3).kontenListe);
  // The loader gives each account an analyse record whose id matches the account's own id.
  EXPECT_EQ(geladen.konten[5].analyse.id, geladen.konten[5].daten.id);
  EXPECT_EQ(geladen.stammdaten.kennwort, original.stammdaten.kennwort);
}

// A file is read in place and the pages behind the reader are given up on the way: a book of
// many bookings from the file equals the same bytes loaded from memory.
TEST_F(BuchDatei, LargeBookFromTheFileEqualsTheBytes) {
  Buch b;
  for (int i = 0; i < 20000; ++i) {
    buchungstyp x;
    x.nummer = i + 1;
    x.buchungstext = "Miete " + std::to_string(i % 97);
    x.brutto = std::to_string(i) + ",50";
    b.buchungen.Append(x);
  }
  const std::string bytes = Bytes(b);
  ASSERT_TRUE(test::Gelungen(DateiAtomarSchreiben(Pfad("gross.qlx"), bytes)));
  Buch ausDatei, ausBytes;
  // One load reads the file through Load, the other reads the same bytes from memory. Their
  // re-serialized bytes are compared, not the books.
  ASSERT_EQ(Load(ausDatei, Pfad("gross.qlx")).code, kGeladen);
  ASSERT_EQ(Laden(ausBytes, bytes).code, kGeladen);
  EXPECT_EQ(Bytes(ausDatei), Bytes(ausBytes));
}

TEST_F(BuchDatei, NewBookGrowsTo26SettingsEntriesThenStaysStable) {
  Buch neu;
  NeuesBuch(neu, true);
  // A new book has 25 print settings. Loading adds a 26th to both settings lists, with view number
  // 25 and a left margin of 15. A second round trip changes no byte, so the entry is added only
  // once.
  ASSERT_EQ(neu.druckEinstellungen.Count(), 25);
  Buch geladen;
  ASSERT_EQ(Laden(geladen, Bytes(neu)).code, kGeladen);
  EXPECT_EQ(geladen.druckEinstellungen.Count(), 26);
  EXPECT_EQ(geladen.nutzerEinstellungen.Count(), 26);
  EXPECT_EQ(geladen.nutzerEinstellungen[25].daten.ansichtNr, 25);
  EXPECT_EQ(geladen.druckEinstellungen[25].daten.randLinks, 15);

  const std::string zweite = Bytes(geladen);
  Buch nochmal;
  ASSERT_EQ(Laden(nochmal, zweite).code, kGeladen);
  EXPECT_EQ(Bytes(nochmal), zweite);
}

TEST_F(BuchDatei, DatesAreWrittenAsTexts) {
  Buch b;
  auto o = std::make_unique<TBuchungObject>();
  o->daten.datum = *DatumAusTMJ(31, 12, 2024);
  b.buchungen.Append(o->daten);
  auto k = std::make_unique<TKontoObject>();
  k->daten.abgleichDatum = 0;
  b.konten.Append(std::move(k));
  std::string bytes = Bytes(b);
  // The booking's date is stored as ten characters of text, and the date zero that follows it is
  // written as 30.12.1899.
  EXPECT_NE(bytes.find("\x06\x0A" "31.12.2024\x06\x0A" "30.12.1899"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x08\x08\x06\x01" "0", 5)), std::string::npos);  // Bools, then "0"
}

TEST_F(BuchDatei, LoaderRepairsAmountsDatesAndTextModules) {
  Buch b;
  NeuesBuch(b, false);
  auto buchung = std::make_unique<TBuchungObject>();
  buchung->daten.brutto = "12.50";
  buchung->daten.netto = "10.50";
  buchung->daten.datum = -5;
  b.buchungen.Append(buchung->daten);
  auto vorlage = std::make_unique<TBuchungObject>();
  vorlage->daten.brutto = "3.5";
  vorlage->daten.netto = "3.5";
  b.vorlagen.Append(vorlage->daten);
  auto filter = std::make_unique<TBuchungObject>();
  filter->daten.brutto = "12.50";
  b.filter.Append(filter->daten);

  Buch g;
  // A fixed clock makes "today" 46000, so the negative date repaired to today has a known value.
  g.uhr = Uhr::Fest(46000.0);
  ASSERT_EQ(Laden(g, Bytes(b)).code, kGeladen);
  // In bookings, both amounts change '.' to ',' and the invalid date becomes today. In booking
  // templates only brutto is repaired. Filter entries stay as written.
  EXPECT_EQ(g.buchungen.Lesen(0).brutto, "12,50");
  EXPECT_EQ(g.buchungen.Lesen(0).netto, "10,50");
  EXPECT_EQ(g.buchungen.Lesen(0).datum, 46000.0);
  EXPECT_EQ(g.vorlagen.Lesen(0).brutto, "3,5");
  EXPECT_EQ(g.vorlagen.Lesen(0).netto, "3.5");
  EXPECT_EQ(g.filter.Lesen(0).brutto, "12.50");
}

TEST_F(BuchDatei, MissingNextMonthModuleIsInserted) {
  struct Fall {
    int module;
    int erwartetePosition;  // -1: nothing inserted
  };
  // With three or more text modules, "#F" is inserted at index 3; with one or two, at index 0;
  // with none, nothing is inserted.
  for (const Fall& f : {Fall{3, 3}, Fall{5, 3}, Fall{1, 0}, Fall{2, 0}, Fall{0, -1}}) {
    Buch b;
    for (int i = 0; i < f.module; ++i)
      b.textbausteine.Append(NeuerTextbaustein(b.textbausteine, "t" + std::to_string(i), "k" + std::to_string(i), false));
    Buch g;
    ASSERT_EQ(Laden(g, Bytes(b)).code, kGeladen);
    if (f.erwartetePosition < 0) {
      EXPECT_EQ(g.textbausteine.Count(), 0);
      continue;
    }
    ASSERT_EQ(g.textbausteine.Count(), f.module + 1);
    const tbstyp& t = g.textbausteine[f.erwartetePosition].daten;
    EXPECT_EQ(t.abk, "#F");
    EXPECT_EQ(t.text, "[nächster Monat]");
    EXPECT_TRUE(t.systemEintrag && t.aktiv);
    EXPECT_EQ(t.art, kArtTextbaustein);
  }
}

TEST_F(BuchDatei, FullTextModuleRangeLoadsWithoutTheNextMonthModule) {
  Buch b;
  for (std::int32_t id = kTextbausteinIdMin; id <= kTextbausteinIdMax; ++id) {
    auto t = std::make_unique<TTBSObject>();
    t->daten.id = id;
    t->daten.abk = "k";
    b.textbausteine.Append(std::move(t));
  }
  Buch g;
  ASSERT_EQ(Laden(g, Bytes(b)).code, kGeladen);
  // Every id from kTextbausteinIdMin to kTextbausteinIdMax is taken, so there is no id left for
  // the next-month module. The load still succeeds with the 1950 modules alone.
  EXPECT_EQ(g.textbausteine.Count(), 1950);
}

TEST_F(BuchDatei, OnlyThisFormatIsRead) {
  struct Fall {
    std::int32_t version;
    const char* kennung;
    bool geladen;
  };
  // From the cases, versions 501 and 511 load while 500 and -1 are refused. The identification is
  // compared case-sensitively, and "ZRW V 1.0" is accepted besides QLX.
  const Fall faelle[] = {
      {511, "QLX V 1.8", true}, {501, "QLX", true},  {500, "QLX V 1.8", false},
      {511, "ZRW V 1.0", true}, {511, "qlx", false}, {511, "ABC", false}, {-1, "QLX", false},
  };
  for (const auto& f : faelle) {
    Buch b;
    // The name set before loading proves that a refused file leaves the book untouched.
    b.stammdaten.bezeichnung = "vorher";
    LadeErgebnis erg = Laden(b, test::LeeresBuchBytes(f.version, f.kennung));
    EXPECT_EQ(erg.code, f.geladen ? kGeladen : kNichtGeladen) << f.version << " " << f.kennung;
    if (!f.geladen) {
      EXPECT_EQ(erg.meldung, "Die Datei „x.qlx“ ist keine Buchdatei.");
      EXPECT_EQ(b.stammdaten.bezeichnung, "vorher");
    }
  }
  Buch b;
  // Empty input is refused with the same message as a foreign file.
  const LadeErgebnis leer = Laden(b, "");
  EXPECT_EQ(leer.code, kNichtGeladen);
  EXPECT_EQ(leer.meldung, "Die Datei „x.qlx“ ist keine Buchdatei.");
}

TEST_F(BuchDatei, ExtensionDecidesResultAndLastFile) {
  struct Fall {
    const char* name;
    std::int32_t code;
    bool gemerkt;
  };
  // Only a lower-case .qlx is remembered as the last file. A lower-case .ql_ reports
  // kSicherheitskopie. Upper-case extensions and .qlt load as usual but are not remembered.
  const Fall faelle[] = {
      {"a.qlx", kGeladen, true},  {"a.ql_", kSicherheitskopie, false}, {"a.QLX", kGeladen, false},
      {"a.QL_", kGeladen, false}, {"a.qlt", kGeladen, false},
  };
  const std::string bytes = test::LeeresBuchBytes();
  for (const auto& f : faelle) {
    Buch b;
    b.letzteDatei = "vorher.qlx";
    EXPECT_EQ(Laden(b, bytes, Pfad(f.name)).code, f.code) << f.name;
    EXPECT_EQ(b.letzteDatei, f.gemerkt ? Pfad(f.name) : "vorher.qlx") << f.name;
  }
}

TEST_F(BuchDatei, TemplateTakesMasterDataButNoBookings) {
  Buch b = test::VollesBuch();
  Buch g;
  ASSERT_EQ(Laden(g, Bytes(b), Pfad("v.qlt"), MitKennwort(true)).code, kGeladen);
  EXPECT_EQ(g.buchungen.Count(), 0);
  EXPECT_EQ(g.terminbuchungen.Count(), 0);
  EXPECT_EQ(g.rgmBuchungen.Count(), 0);
  // Bookings of all three kinds are dropped, booking templates and filters keep their 7 entries
  // each, and vorlageInfo is cleared.
  EXPECT_EQ(g.vorlagen.Count(), 7);
  EXPECT_EQ(g.filter.Count(), 7);
  EXPECT_EQ(g.konten.Count(), b.konten.Count());
  EXPECT_EQ(g.kopf.vorlageInfo, "");
  EXPECT_EQ(g.stammdaten.bezeichnung, b.stammdaten.bezeichnung);
}

TEST_F(BuchDatei, CompletionListsAreBuiltOnlyWhenSwitchedOn) {
  Buch b;
  // The duplicate "Miete" and the empty text must each be left out of the list. The four equal
  // remarks give a single entry.
  for (const char* t : {"Miete", "Strom", "Miete", ""}) {
    auto o = std::make_unique<TBuchungObject>();
    o->daten.buchungstext = t;
    o->daten.bemerkung = "Bem";
    b.buchungen.Append(o->daten);
  }
  const std::string bytes = Bytes(b);
  Buch an, aus;
  ASSERT_EQ(Laden(an, bytes).code, kGeladen);
  EXPECT_EQ(an.buchungstextListe, (std::vector<std::string>{"Miete", "Strom"}));
  EXPECT_EQ(an.bemerkungListe, (std::vector<std::string>{"Bem"}));
  ASSERT_EQ(Laden(aus, bytes, "x.qlx", Optionen(false, false)).code, kGeladen);
  EXPECT_TRUE(aus.buchungstextListe.empty());
}

TEST_F(BuchDatei, ProgressRisesToOneAndAStopLeavesTheBookUntouched) {
  Buch b;
  b.stammdaten.bezeichnung = "neu";
  // 10000 bookings make the loader report progress inside the bookings section, not only at the
  // end.
  for (int i = 0; i < 10000; ++i) {
    buchungstyp x;
    x.buchungstext = "Miete";
    b.buchungen.Append(x);
  }
  const std::string bytes = Bytes(b);

  std::vector<double> anteile;
  LadeOptionen opt;
  opt.fortschritt = [&](double a) {
    anteile.push_back(a);
    return true;
  };
  Buch ganz;
  ASSERT_EQ(Laden(ganz, bytes, "x.qlx", opt).code, kGeladen);
  ASSERT_GE(anteile.size(), 3u);  // two within the bookings, one at the end
  EXPECT_TRUE(std::is_sorted(anteile.begin(), anteile.end()));
  EXPECT_GT(anteile.front(), 0.0);
  EXPECT_EQ(anteile.back(), 1.0);

  // Stopped at the first report, and at the last one (a small book reports only that).
  for (std::size_t stopp : {std::size_t(1), anteile.size()}) {
    SCOPED_TRACE(stopp);
    std::size_t gemeldet = 0;
    // The callback returns false once ++gemeldet reaches stopp. For stopp 1, the first call gives
    // 1 < 1, which is false, so the load stops at once and gemeldet ends at 1.
    opt.fortschritt = [&](double) { return ++gemeldet < stopp; };
    Buch alt;
    alt.stammdaten.bezeichnung = "alt";
    const LadeErgebnis erg = Laden(alt, bytes, "x.qlx", opt);
    EXPECT_EQ(erg.code, kNichtGeladen);
    EXPECT_TRUE(erg.abgebrochen);
    EXPECT_EQ(erg.meldung, "Das Laden der Datei „x.qlx“ wurde abgebrochen.");
    EXPECT_EQ(gemeldet, stopp);
    // Even a stop at the final report of 1.0 commits nothing to the book.
    EXPECT_EQ(alt.stammdaten.bezeichnung, "alt");
    EXPECT_EQ(alt.buchungen.Count(), 0);
  }
}

TEST_F(BuchDatei, PasswordsAreAskedThroughTheSeam) {
  Buch geschuetzt;
  geschuetzt.stammdaten.kennwort = "geheim";
  Buch schreibschutz;
  schreibschutz.stammdaten.schreibschutzKennwort = "nurlesen";
  const std::string a = Bytes(geschuetzt), s = Bytes(schreibschutz);

  std::vector<std::string> gefragt;
  // Builds a callback that records the kind and the stored password, then gives a fixed answer.
  // gefragt is captured by reference and outlives every callback made here.
  auto antwort = [&](bool richtig) {
    return [&gefragt, richtig](KennwortArt art, const std::string& gespeichert, const std::string&) {
      gefragt.push_back((art == KennwortArt::Oeffnen ? "open:" : "write:") + gespeichert);
      return richtig;
    };
  };

  Buch b;
  // Without a callback, a file protected against opening is refused, and the message names the
  // password.
  LadeErgebnis ohneFrage = Laden(b, a);
  EXPECT_EQ(ohneFrage.code, kNichtGeladen);
  EXPECT_NE(ohneFrage.meldung.find("Kennwort"), std::string::npos);

  LadeErgebnis abgebrochen = Laden(b, a, "x.qlx", Optionen(false, true, antwort(false)));
  EXPECT_EQ(abgebrochen.code, kNichtGeladen);
  EXPECT_EQ(abgebrochen.meldung, "");  // the question has told the user
  EXPECT_EQ(Laden(b, a, "x.qlx", Optionen(false, true, antwort(true))).code, kGeladen);
  EXPECT_FALSE(b.schreibgeschuetzt);

  // A write-protection password without a callback still loads, read-only. A false answer keeps
  // the book read-only, a true one lifts it. Only the calls with a callback add to gefragt.
  EXPECT_EQ(Laden(b, s).code, kGeladen);
  EXPECT_TRUE(b.schreibgeschuetzt);
  EXPECT_EQ(Laden(b, s, "x.qlx", Optionen(false, true, antwort(false))).code, kGeladen);
  EXPECT_TRUE(b.schreibgeschuetzt);
  EXPECT_EQ(Laden(b, s, "x.qlx", Optionen(false, true, antwort(true))).code, kGeladen);
  EXPECT_FALSE(b.schreibgeschuetzt);
  EXPECT_EQ(gefragt, (std::vector<std::string>{"open:geheim", "open:geheim", "write:nurlesen",
                                               "write:nurlesen"}));
}

TEST_F(BuchDatei, BothPasswordsAreAskedOpenFirstAndACancelledOpenLeavesTheBookAlone) {
  // An older file may carry both kinds.
  Buch beide;
  beide.stammdaten.kennwort = "auf";
  beide.stammdaten.schreibschutzKennwort = "schreib";
  beide.stammdaten.bezeichnung = "geschützt";
  const std::string bytes = Bytes(beide);

  std::vector<std::string> gefragt;
  std::vector<bool> antworten;
  // Each question consumes the first remaining answer, so every case supplies exactly the answers
  // it expects to be asked for.
  KennwortAbfrage frage = [&](KennwortArt art, const std::string& gespeichert, const std::string& pfad) {
    gefragt.push_back((art == KennwortArt::Oeffnen ? "open:" : "write:") + gespeichert + "@" + pfad);
    const bool a = antworten.front();
    antworten.erase(antworten.begin());
    return a;
  };
  struct Fall {
    std::vector<bool> antworten;
    std::int32_t code;
    std::vector<std::string> gefragt;
    bool schreibgeschuetzt;
  };
  const Fall faelle[] = {
      {{false}, kNichtGeladen, {"open:auf@b.qlx"}, false},
      {{true, false}, kGeladen, {"open:auf@b.qlx", "write:schreib@b.qlx"}, true},
      {{true, true}, kGeladen, {"open:auf@b.qlx", "write:schreib@b.qlx"}, false},
  };
  for (const Fall& f : faelle) {
    Buch ziel;
    NeuesBuch(ziel, false);
    ziel.stammdaten.bezeichnung = "offen";
    // A snapshot of the target's bytes proves that a cancelled opening question leaves the book
    // byte-identical and letzteDatei empty.
    const std::string vorher = Bytes(ziel);
    gefragt.clear();
    antworten = f.antworten;
    LadeErgebnis erg = Laden(ziel, bytes, "b.qlx", Optionen(false, true, frage));
    EXPECT_EQ(erg.code, f.code);
    EXPECT_EQ(gefragt, f.gefragt);
    if (f.code == kNichtGeladen) {
      EXPECT_EQ(erg.meldung, "");
      EXPECT_EQ(Bytes(ziel), vorher);
      EXPECT_EQ(ziel.letzteDatei, "");
    } else {
      EXPECT_EQ(ziel.stammdaten.bezeichnung, "geschützt");
      EXPECT_EQ(ziel.schreibgeschuetzt, f.schreibgeschuetzt);
    }
  }

  // A load on a worker leaves the questions to its caller, who asks them in the same order.
  LadeOptionen spaeter = Optionen(false, true, frage);
  // kennwortNachher loads without asking anything and without write protection.
  // KennwoerterAbfragen then asks in the same order, sets write protection on a false second
  // answer, and returns false when the opening question fails or no callback exists.
  spaeter.kennwortNachher = true;
  Buch geladen;
  gefragt.clear();
  ASSERT_EQ(Laden(geladen, bytes, "b.qlx", spaeter).code, kGeladen);
  EXPECT_TRUE(gefragt.empty());
  EXPECT_FALSE(geladen.schreibgeschuetzt);
  antworten = {true, false};
  EXPECT_TRUE(KennwoerterAbfragen(geladen, "b.qlx", frage));
  EXPECT_EQ(gefragt, faelle[1].gefragt);
  EXPECT_TRUE(geladen.schreibgeschuetzt);
  antworten = {false};
  EXPECT_FALSE(KennwoerterAbfragen(geladen, "b.qlx", frage));
  EXPECT_FALSE(KennwoerterAbfragen(geladen, "b.qlx", nullptr));
}

TEST_F(BuchDatei, DamagedFileLeavesTheBookUntouchedAndSaysWhere) {
  Buch voll = test::VollesBuch();
  // The passwords are cleared so that the loads fail on the damage, not on a question.
  voll.stammdaten.kennwort.clear();
  voll.stammdaten.schreibschutzKennwort.clear();
  const std::string bytes = Bytes(voll);
  Buch b;
  NeuesBuch(b, false);
  b.stammdaten.bezeichnung = "offenes Buch";
  const std::string vorher = Bytes(b);
  // Every cut before the master data ends is a damaged file.
  for (std::size_t laenge = 0; laenge < bytes.size(); laenge += 97) {
    LadeErgebnis erg = Laden(b, std::string_view(bytes).substr(0, laenge));
    ASSERT_EQ(erg.code, kNichtGeladen) << laenge;
    ASSERT_FALSE(erg.meldung.empty());
  }
  EXPECT_EQ(Bytes(b), vorher);

  // Removing only the final byte puts the failure in the master data, and the message names both
  // the section and the byte position.
  LadeErgebnis erg = Laden(b, std::string_view(bytes).substr(0, bytes.size() - 1));
  EXPECT_NE(erg.meldung.find("Abschnitt „Stammdaten“"), std::string::npos) << erg.meldung;
  EXPECT_NE(erg.meldung.find("Byte "), std::string::npos) << erg.meldung;
}

TEST_F(BuchDatei, HugeCountsAndLengthsFailQuickly) {
  std::string bytes = test::LeeresBuchBytes();
  // 3 + 11 + 2 + 2 + 1 + 2 + 2 + 11 = 34 bytes precede the account count.
  const std::size_t konten = 3 + 11 + 2 + 2 + 1 + 2 + 2 + 11;  // count of Konten after the header
  ASSERT_EQ(Hex(bytes.substr(konten, 4)), "00 00 00 00");

  std::string riesig = bytes;
  // The expected message states the count read from these bytes and the account limit of 4999, so
  // the count is checked before anything is read for it.
  riesig.replace(konten, 4, "\xFF\xFF\xFF\x7F");
  Buch b;
  LadeErgebnis erg = Laden(b, riesig);
  EXPECT_EQ(erg.code, kNichtGeladen);
  EXPECT_NE(erg.meldung.find("Abschnitt „Konten“"), std::string::npos) << erg.meldung;
  EXPECT_NE(erg.meldung.find("Anzahl 2147483647 größer als möglich (4999)"), std::string::npos) << erg.meldung;

  std::string negativ = bytes;
  // The count read here is negative and is refused as invalid, not as too large.
  negativ.replace(konten, 4, "\xFF\xFF\xFF\xFF");
  EXPECT_NE(Laden(b, negativ).meldung.find("ungültige Anzahl -1"), std::string::npos);

  // A long string claiming 2 GB in the header.
  std::string lang = bytes;
  lang.replace(3 + 11, 2, std::string("\x0C\xFF\xFF\xFF\x7F", 5));
  // The load is expected to fail on a string length that the remaining bytes cannot hold.
  EXPECT_EQ(Laden(b, lang).code, kNichtGeladen);
}

// Each list holds at most what its kind's ids allow; a count beyond that is refused before
// anything is allocated for it, however small its records are.
TEST_F(BuchDatei, ListsLongerThanTheirIdsAllowAreRefused) {
  struct Fall {
    const char* was;
    std::function<void(Buch&, int)> fuellen;
    int grenze;
  } faelle[] = {
      {"KStellen", [](Buch& b, int n) { for (int i = 0; i < n; ++i) b.kstellen.Append(std::make_unique<TKStelleObject>()); }, 100},
      {"MwstSaetze", [](Buch& b, int n) { for (int i = 0; i < n; ++i) b.mwstSaetze.Append(std::make_unique<TMWSTObject>()); }, 100},
      {"Konten", [](Buch& b, int n) { for (int i = 0; i < n; ++i) b.konten.Append(std::make_unique<TKontoObject>()); }, 4999},
      {"kontenListe",
       [](Buch& b, int n) {
         buchungstyp f;
         f.kontenListe.assign(std::size_t(n), "");
         b.filter.Append(f);
       },
       4999},
  };
  // Each kind is loaded at its limit, which must succeed, and one past it, which must fail with a
  // message naming the limit: 100 for KStellen and MwstSaetze, 4999 for Konten and for a filter
  // entry's kontenListe.
  for (const Fall& f : faelle) {
    for (int n : {f.grenze, f.grenze + 1}) {
      Buch voll;
      f.fuellen(voll, n);
      Buch b;
      LadeErgebnis erg = Laden(b, Bytes(voll));
      EXPECT_EQ(erg.code, n <= f.grenze ? kGeladen : kNichtGeladen) << f.was << " " << n;
      if (n > f.grenze) {
        EXPECT_NE(erg.meldung.find("als möglich (" + std::to_string(f.grenze) + ")"), std::string::npos)
            << erg.meldung;
      }
    }
  }
}

TEST_F(BuchDatei, StoredDatesReadLikeTypedDatesAndAnUnreadableOneKeepsTheBook) {
  struct Fall {
    std::string text;
    std::optional<double> datum;  // nullopt: unreadable, read as 30.12.1899
  } faelle[] = {
      {" 2.11.2024", DatumAusTMJ(2, 11, 2024)}, {"1.2.79", DatumAusTMJ(1, 2, 2079)},
      {"1.2.80", DatumAusTMJ(1, 2, 1980)},     {"02.11.2024 ", DatumAusTMJ(2, 11, 2024)},
      {"2024-11-02", DatumAusTMJ(2, 11, 2024)}, {"31.02.2024", std::nullopt},
      {"", std::nullopt},                       {"gestern", std::nullopt},
  };
  Buch b;
  NeuesBuch(b, false);
  buchungstyp x;
  x.datum = *DatumAusTMJ(31, 12, 2024);
  x.buchungstext = "erste";
  b.buchungen.Append(x);
  x.buchungstext = "zweite";
  b.buchungen.Append(x);
  const std::string bytes = Bytes(b);
  // The byte after the text tag is the length, 10 here, in the same way the replacement below
  // builds it.
  const std::string kanonisch = std::string("\x06\x0A") + "31.12.2024";
  const std::size_t stelle = bytes.find(kanonisch);
  ASSERT_NE(stelle, std::string::npos);
  for (const Fall& f : faelle) {
    SCOPED_TRACE("„" + f.text + "“");
    std::string anders = bytes;
    // Only the first booking's date is replaced, so the second must keep its canonical date.
    anders.replace(stelle, kanonisch.size(), std::string("\x06") + char(f.text.size()) + f.text);
    Buch g;
    const LadeErgebnis erg = Laden(g, anders);
    ASSERT_EQ(erg.code, kGeladen) << erg.meldung;
    ASSERT_EQ(g.buchungen.Count(), 2);
    EXPECT_EQ(g.buchungen.Lesen(0).datum, f.datum.value_or(0.0));
    EXPECT_EQ(g.buchungen.Lesen(1).datum, *DatumAusTMJ(31, 12, 2024));
    // Each unreadable date is counted once, and LadeHinweis is empty exactly when every date was
    // read.
    EXPECT_EQ(erg.unlesbareDaten, f.datum ? 0 : 1);
    EXPECT_EQ(LadeHinweis(erg).empty(), f.datum.has_value());
    // Saved again, the date is in the canonical form.
    const std::string neu = Bytes(g);
    if (!f.text.empty()) {
      // After saving again, the old spelling is gone and the date appears in its canonical text.
      EXPECT_EQ(neu.find(std::string("\x06") + char(f.text.size()) + f.text), std::string::npos);
    }
    if (f.datum) {
      EXPECT_NE(neu.find("\x06\x0A" + *DatumText(*f.datum)), std::string::npos);
    }
  }
  Buch g;
  std::string anders = bytes;
  anders.replace(stelle, kanonisch.size(), std::string("\x06\x01") + "x");
  // The hint separates its lines with '\r'.
  EXPECT_EQ(LadeHinweis(Laden(g, anders)),
            "In der Datei ist nicht alles lesbar:\r1 Datum ist unlesbar und wurde als 30.12.1899 gelesen.\r"
            "Bitte prüfen Sie die betroffenen Einträge.");
}

TEST_F(BuchDatei, NonFiniteNumbersReadAsZeroAndAreCounted) {
  Buch b;
  NeuesBuch(b, false);
  buchungstyp x;
  // 12.375 is 12 + 3/8 and has an exact binary value, so its ten-byte pattern can be searched for.
  // The VAT rate and the exchange rate give exactly two matches.
  x.mwstSatz = 12.375L;
  b.buchungen.Append(x);
  b.stammdaten.kurs = 12.375;
  const std::string bytes = Bytes(b);
  unsigned char zehn[10];
  Float80Schreiben(12.375L, zehn);
  const std::string muster = std::string("\x05") + std::string(reinterpret_cast<char*>(zehn), 10);
  for (Float80 wert : {std::numeric_limits<Float80>::quiet_NaN(), std::numeric_limits<Float80>::infinity(),
                       -std::numeric_limits<Float80>::infinity()}) {
    SCOPED_TRACE(double(wert));
    Float80Schreiben(wert, zehn);
    std::string anders = bytes;
    int ersetzt = 0;
    // Replaces each match after its tag byte, then continues searching one byte past the match.
    for (std::size_t p = anders.find(muster); p != std::string::npos; p = anders.find(muster, p + 1), ++ersetzt)
      anders.replace(p + 1, 10, reinterpret_cast<char*>(zehn), 10);
    ASSERT_EQ(ersetzt, 2);
    Buch g;
    const LadeErgebnis erg = Laden(g, anders);
    ASSERT_EQ(erg.code, kGeladen) << erg.meldung;
    // Both fields are counted and read as 0, so the book still loads.
    EXPECT_EQ(erg.unlesbareZahlen, 2);
    EXPECT_EQ(g.buchungen.Lesen(0).mwstSatz, 0);
    EXPECT_EQ(g.stammdaten.kurs, 0);
    EXPECT_NE(LadeHinweis(erg).find("2 Zahlen sind unlesbar und wurden als 0 gelesen."), std::string::npos);
  }
}

TEST_F(BuchDatei, SaveReplacesTheFileAndRemembersOnlyQlx) {
  Buch b;
  NeuesBuch(b, true);
  b.schreibgeschuetzt = true;
  // Saving lifts the book's write protection and remembers the .qlx path. Saving a .ql_ copy does
  // not change the remembered file.
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("buch.qlx"))));
  EXPECT_EQ(b.letzteDatei, Pfad("buch.qlx"));
  EXPECT_FALSE(b.schreibgeschuetzt);
  EXPECT_EQ(Inhalt(Pfad("buch.qlx")), Bytes(b));

  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("kopie.ql_"))));
  EXPECT_EQ(b.letzteDatei, Pfad("buch.qlx"));

  b.stammdaten.bezeichnung = "2025";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("buch.qlx"))));
  Buch g;
  ASSERT_EQ(Load(g, Pfad("buch.qlx")).code, kGeladen);
  EXPECT_EQ(g.stammdaten.bezeichnung, "2025");
  // Two files remain, buch.qlx and kopie.ql_.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary files left";
}

TEST_F(BuchDatei, FailedSaveKeepsTheOldFile) {
  Buch b;
  NeuesBuch(b, false);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("buch.qlx"))));
  const std::string alt = Inhalt(Pfad("buch.qlx"));

  b.stammdaten.bezeichnung = "Kasse 中";
  auto o = std::make_unique<TBuchungObject>();
  o->daten.buchungstext = "ok";
  b.buchungen.Append(o->daten);
  // The save fails on a character the format cannot store, with the message naming the field and
  // the code point. The old file stays unchanged and no temporary file is left.
  const DateiErgebnis e = Save(b, Pfad("buch.qlx"));
  EXPECT_FALSE(e);
  EXPECT_NE(e.meldung.find("bezeichnung"), std::string::npos) << e.meldung;
  EXPECT_NE(e.meldung.find("U+4E2D"), std::string::npos) << e.meldung;
  EXPECT_EQ(Inhalt(Pfad("buch.qlx")), alt);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  const DateiErgebnis ohneOrdner = Save(b, Pfad("fehlt/buch.qlx"));
  EXPECT_FALSE(ohneOrdner);
  EXPECT_FALSE(ohneOrdner.meldung.empty());
}

TEST_F(BuchDatei, AWriteProtectedFileIsNeverReplaced) {
  Buch b;
  NeuesBuch(b, false);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("buch.qlx"))));
  const std::string alt = Inhalt(Pfad("buch.qlx"));
  // With read-only rights, the save refuses, sets schreibgeschuetzt in the result, and leaves the
  // content, the rights and the directory as they were.
  fs::permissions(Pfad("buch.qlx"), fs::perms(0444));
  b.stammdaten.bezeichnung = "geändert";
  const DateiErgebnis e = Save(b, Pfad("buch.qlx"));
  EXPECT_FALSE(e);
  EXPECT_TRUE(e.schreibgeschuetzt);
  EXPECT_EQ(e.meldung, "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
  EXPECT_EQ(Inhalt(Pfad("buch.qlx")), alt);
  EXPECT_EQ(fs::status(Pfad("buch.qlx")).permissions(), fs::perms(0444));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary file";

  // Another name is fine, and the rights of a replaced file are kept.
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("neu.qlx"))));
  // Replacing a file keeps its 0640 rights rather than using default rights.
  fs::permissions(Pfad("neu.qlx"), fs::perms(0640));
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("neu.qlx"))));
  EXPECT_EQ(fs::status(Pfad("neu.qlx")).permissions(), fs::perms(0640));
}

TEST_F(BuchDatei, ASaveRemovesWhatKilledSavesOfTheSameBookLeftBehind) {
  Buch b;
  NeuesBuch(b, false);
  // One hour old counts as left over by a killed save. The file without an old time stays, because
  // another save may still be writing it.
  const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Fall {
    const char* name;
    bool alt;
    bool bleibt;
  } faelle[] = {
      {".buch.qlx.tmp-Ab3xY9", true, false},
      {".buch.qlx.tmp-zzzzzz", true, false},
      {".buch.qlx.tmp-Jung01", false, true},   // a save of another process may be running
      {".andere.qlx.tmp-Ab3xY9", true, true},  // another book's
      {".buch.qlx.tmp-Ab3xY", true, true},     // not the pattern
      {".buch.qlx.tmp-Ab3xY99", true, true},
      {".buch.qlx.tmp-Ab3x.9", true, true},
      {"buch.qlx.tmp-Ab3xY9", true, true},
  };
  for (const Fall& f : faelle) {
    std::ofstream(Pfad(f.name)) << "halb";
    if (f.alt) fs::last_write_time(Pfad(f.name), alt);
  }
  fs::create_directory(Pfad(".buch.qlx.tmp-Ordner"));
  // A directory matching the pattern is never removed, however old it is.
  fs::last_write_time(Pfad(".buch.qlx.tmp-Ordner"), alt);
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("buch.qlx"))));
  for (const Fall& f : faelle) EXPECT_EQ(fs::exists(Pfad(f.name)), f.bleibt) << f.name;
  EXPECT_TRUE(fs::exists(Pfad(".buch.qlx.tmp-Ordner")));
}

TEST_F(BuchDatei, ReadHeaderTellsMissingFromUnreadable) {
  versionstyp kopf;
  // A missing file is no error: ReadHeader returns true with versionsNr -1. A file that is not a
  // book returns false and also leaves -1.
  EXPECT_TRUE(ReadHeader(Pfad("gibtsnicht.qlt"), kopf));
  EXPECT_EQ(kopf.versionsNr, -1);

  std::ofstream(Pfad("kaputt.qlt")) << "x";
  EXPECT_FALSE(ReadHeader(Pfad("kaputt.qlt"), kopf));
  EXPECT_EQ(kopf.versionsNr, -1);

  Buch b;
  b.kopf.vorlageInfo = "Verein|Vorlage für Vereine";
  ASSERT_TRUE(test::Gelungen(Save(b, Pfad("verein.qlt"))));
  EXPECT_TRUE(ReadHeader(Pfad("verein.qlt"), kopf));
  EXPECT_EQ(kopf.versionsNr, 511);
  EXPECT_EQ(kopf.vorlageInfo, "Verein|Vorlage für Vereine");
}

TEST_F(BuchDatei, ForeignTagsAreReadAsTheFormatAllows) {
  // A Bool written with another tag is false and takes only its tag byte; a float field
  // accepts an integer.
  std::string bytes = test::LeeresBuchBytes();
  // 3 + 11 + 2 + 2 = 18 is the flag's offset. The value follows 5 bytes later, at 23.
  const std::size_t reserveFlag = 3 + 11 + 2 + 2;
  ASSERT_EQ(bytes[reserveFlag], '\x08');
  bytes[reserveFlag] = '\x09';
  const std::size_t reserveWert = reserveFlag + 1 + 2 + 2;
  ASSERT_EQ(bytes[reserveWert], '\x05');
  // The float's 11 bytes, its tag and ten bytes, give way to three, so the file becomes 8 bytes
  // shorter and everything after it shifts.
  bytes.replace(reserveWert, 11, "\x03\x10\x27");  // 10000 as Int16
  Buch b;
  ASSERT_EQ(Laden(b, bytes).code, kGeladen);
  EXPECT_TRUE(b.kopf.reserveFlag);
  EXPECT_EQ(b.kopf.reserveWert, 10000.0L);
}

}  // namespace
}  // namespace tessavo

namespace tessavo {
namespace {

TEST_F(BuchDatei, SampleChartIsWrittenAndReadBack) {
  // The file name depends only on whether the chart is for a VAT book.
  EXPECT_STREQ(BeispielkontenrahmenName(true), "ktorahmenm.qls");
  EXPECT_STREQ(BeispielkontenrahmenName(false), "ktorahmen.qls");

  Buch quelle;
  NeuesBuch(quelle, true);
  auto& buero = quelle.konten.Append(NeuesKonto(quelle.konten, kArtAusgabe, "Büro", 0, quelle.uhr.Heute()));
  auto& porto = quelle.konten.Append(NeuesKonto(quelle.konten, kArtAusgabe, "Porto", buero.daten.id, quelle.uhr.Heute()));
  porto.daten.abk = "Porto";
  porto.daten.mwstVorgabe = "19,0";
  porto.daten.abgleichDatum = 0;
  // The saved chart holds only accounts. The new VAT book brings 4, so 6 are expected with Büro
  // and Porto.
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenSpeichern(quelle, Pfad("ktorahmenm.qls"))));
  EXPECT_EQ(Inhalt(Pfad("ktorahmenm.qls")).substr(0, 4), std::string("\x06\x00\x00\x00", 4));

  Buch ziel;
  ziel.uhr = Uhr::Fest(46000.0);
  ziel.konten.Append(NeuesKonto(ziel.konten, kArtGeldkonto, "wird ersetzt", 0, ziel.uhr.Heute()));
  // Loading replaces the target's account, keeps ids, names, parents and VAT defaults, sets the
  // reconciliation date to today minus one (45999 with the fixed clock), and sets analyse ids to
  // match.
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenLaden(ziel, Pfad("ktorahmenm.qls"))));
  ASSERT_EQ(ziel.konten.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ziel.konten[i].daten.id, quelle.konten[i].daten.id);
    EXPECT_EQ(ziel.konten[i].daten.name, quelle.konten[i].daten.name);
    EXPECT_EQ(ziel.konten[i].daten.abgleichDatum, 45999.0) << "reconciled yesterday";
    EXPECT_EQ(ziel.konten[i].analyse.id, ziel.konten[i].daten.id);
  }
  EXPECT_EQ(ziel.konten[5].daten.oberId, buero.daten.id);
  EXPECT_EQ(ziel.konten[5].daten.mwstVorgabe, "19,0");
}

TEST_F(BuchDatei, MissingOrDamagedSampleChartKeepsTheAccounts) {
  Buch b;
  b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Kasse", 0, b.uhr.Heute()));
  // A missing chart file counts as success and leaves the accounts alone.
  EXPECT_TRUE(test::Gelungen(BeispielkontenrahmenLaden(b, Pfad("fehlt.qls"))));
  EXPECT_EQ(b.konten.Count(), 1);

  Buch quelle;
  quelle.konten.Append(NeuesKonto(quelle.konten, kArtGeldkonto, "Bank", 0, quelle.uhr.Heute()));
  ASSERT_TRUE(test::Gelungen(BeispielkontenrahmenSpeichern(quelle, Pfad("k.qls"))));
  std::string bytes = Inhalt(Pfad("k.qls"));
  // Cutting the last three bytes makes the file damaged. The load must then fail with a message
  // naming the file and keep the single account.
  std::ofstream(Pfad("k.qls"), std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  const DateiErgebnis e = BeispielkontenrahmenLaden(b, Pfad("k.qls"));
  EXPECT_FALSE(e);
  EXPECT_NE(e.meldung.find("k.qls"), std::string::npos) << e.meldung;
  ASSERT_EQ(b.konten.Count(), 1);
  EXPECT_EQ(b.konten[0].daten.name, "Kasse");
}

}  // namespace
}  // namespace tessavo
