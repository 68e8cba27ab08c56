// Book templates: which files the new-book list offers, saving a template, its file name, a
// new book made from one; and what the first-steps assistant shows.

#include "core/shell/buchvorlagen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "core/shell/assistent.h"
#include "support/buchbauer.h"
#include "support/gelungen.h"
#include "support/tempordner.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;
using test::Gelungen;
using test::Tag;

// Fixture that gives each test its own empty directory, named after the test and removed in
// TearDown, so template files written by one test never appear in another test's list.
class Buchvorlagen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::EigenerTempOrdner("tessavo-buchvorlagen") /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removing first clears anything an earlier aborted run left under the same name before the
    // directory is made again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Pfad(const std::string& name) const { return (dir_ / name).string(); }
  // Writes a fresh VAT book whose header carries the given vorlageInfo and version number. An
  // ASSERT inside this void helper ends only the helper, so a failed save does not stop the
  // calling test by itself.
  void BuchDatei(const std::string& name, const std::string& vorlageInfo, std::int32_t version = 511) {
    Buch b;
    NeuesBuch(b, true);
    b.kopf.vorlageInfo = vorlageInfo;
    b.kopf.versionsNr = version;
    ASSERT_TRUE(Gelungen(Save(b, Pfad(name))));
  }
  // Flattens each entry to caption, file name, description and the numeric VAT flag, plus " leer"
  // for the empty books, so a whole list compares in one expectation and a mismatch shows every
  // field.
  static std::vector<std::string> Zeilen(const std::vector<TVorlagenObject>& liste) {
    std::vector<std::string> z;
    for (const auto& o : liste)
      z.push_back(o.caption + " / " + o.dateiname + " / " + o.beschreibung + " / " + std::to_string(o.mitMwst) +
                  (o.leer ? " leer" : ""));
    return z;
  }

  fs::path dir_;
};

// Segment counts pieces from 1 and splits at '|'. A piece past the last one, an empty first piece
// and an empty input all give "".
TEST(Segmente, PiecesBetweenBarsAndEmptyBeyondTheLast) {
  EXPECT_EQ(Segment("Verein|Für Vereine", 1), "Verein");
  EXPECT_EQ(Segment("Verein|Für Vereine", 2), "Für Vereine");
  EXPECT_EQ(Segment("Verein", 2), "");
  EXPECT_EQ(Segment("|nur lang", 1), "");
  EXPECT_EQ(Segment("a|b|c", 2), "b");
  EXPECT_EQ(Segment("", 1), "");
}

TEST_F(Buchvorlagen, ListOffersTheEmptyBooksThenEveryWritableBookOfVersion511) {
  BuchDatei("Verein.qlt", "Verein|Für Vereine");
  BuchDatei("ohne.qlt", "");                   // listed under its file name
  BuchDatei("nur kurz.qlt", "Kurz");           // no description
  BuchDatei("alt.qlt", "Alt|alt", 510);        // another version
  BuchDatei("buch.qlx", "Buch|kein .qlt");     // no template
  BuchDatei("geschuetzt.qlt", "Geschützt|ro");
  // Read-only rights alone must drop this file from the list, although its version and extension
  // fit.
  ASSERT_EQ(::chmod(Pfad("geschuetzt.qlt").c_str(), 0444), 0);
  // A text file, an empty file and a directory all carry the .qlt extension but are not books, so
  // the listing must skip them without failing.
  std::ofstream(Pfad("text.qlt")) << "Dies ist keine Buchdatei.\n";
  std::ofstream(Pfad("leer.qlt"));
  fs::create_directories(dir_ / "ordner.qlt");

  const auto liste = NeuesBuchListe(dir_.string());
  // The two empty books come first, with mitMwst 1 and 0. Files get 2. A header without text is
  // captioned by its file name, and one without '|' has an empty description.
  const std::vector<std::string> erwartet{
      "Leere Datei (mit MWST.) /  / Leere Datei (mit MWST.) / 1 leer",
      "Leere Datei (ohne MWST.) /  / Leere Datei (ohne MWST.) / 0 leer",
      "Verein / Verein.qlt / Für Vereine / 2",
      "Kurz / nur kurz.qlt /  / 2",
      "ohne.qlt / ohne.qlt /  / 2",
  };
  EXPECT_EQ(Zeilen(liste), erwartet);
}

// A missing directory is no error. Only the two built-in empty books remain.
TEST_F(Buchvorlagen, MissingDirectoryGivesTheEmptyBooksOnly) {
  EXPECT_EQ(NeuesBuchListe(Pfad("gibt-es-nicht")).size(), 2u);
}

TEST_F(Buchvorlagen, SavedTemplateIsListedAndTheBookKeepsItsState) {
  Buch b;
  NeuesBuch(b, false);
  b.letzteDatei = "/daten/buch.qlx";
  b.schreibgeschuetzt = true;
  const std::string lang(120, 'x');
  const std::string verzeichnis = Pfad("neu/vorlagen");  // made when missing
  ASSERT_TRUE(Gelungen(VorlageSpeichern(b, verzeichnis, "Verein", lang)));
  // The header becomes short text, '|' and the long text cut to its first 100 characters. Here
  // that is 100 of the 120 'x'.
  EXPECT_EQ(b.kopf.vorlageInfo, "Verein|" + std::string(100, 'x'));
  // Saving as a template leaves the book's write protection and its last file as they were.
  EXPECT_TRUE(b.schreibgeschuetzt);
  EXPECT_EQ(b.letzteDatei, "/daten/buch.qlx");

  const auto liste = NeuesBuchListe(verzeichnis);
  // The saved template is at index 2 because the two empty books always come first.
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[2].caption, "Verein");
  EXPECT_EQ(liste[2].dateiname, "Verein.qlt");
  EXPECT_EQ(liste[2].beschreibung, std::string(100, 'x'));

  // Saved again under the same name, it is replaced.
  ASSERT_TRUE(Gelungen(VorlageSpeichern(b, verzeichnis, "Verein", "zweite")));
  // The header is read straight from the file because the list would show the same caption before
  // and after the replacement.
  versionstyp kopf;
  ASSERT_TRUE(ReadHeader(VorlagenDatei(verzeichnis, "Verein"), kopf));
  EXPECT_EQ(kopf.vorlageInfo, "Verein|zweite");
}

TEST_F(Buchvorlagen, ShortDescriptionsThatCannotBeAFileNameAreRefusedAndChangeNothing) {
  struct Fall {
    std::string kurz;
    const char* teil;  // part of the message; nullptr: accepted
  };
  // Accepted cases show that spaces, digits, parentheses, inner dots and non-ASCII letters are
  // allowed. Refused ones cover an empty text, both slash kinds, the bar that separates
  // vorlageInfo, a leading dot and control characters.
  const Fall faelle[] = {
      {"Verein", nullptr},
      {"Verein 2026 (e. V.)", nullptr},
      {"Mäßig", nullptr},
      {"", "Kurzbeschreibung ein"},
      {"../Verein", "„/“"},
      {"a/b", "„/“"},
      {"a\\b", "„/“"},
      {"a|b", "„|“"},
      {".versteckt", "Punkt"},
      {".", "Punkt"},
      {"zwei\nZeilen", "Steuerzeichen"},
      {"Tab\tTab", "Steuerzeichen"},
      {"del\x7f", "Steuerzeichen"},
      {"c1\xc2\x85", "Steuerzeichen"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.kurz);
    const auto fehler = KurzbeschreibungPruefen(f.kurz);
    if (!f.teil) {
      // The streamed message is evaluated only when the expectation fails, that is, only when
      // fehler holds a text.
      EXPECT_FALSE(fehler) << *fehler;
      continue;
    }
    ASSERT_TRUE(fehler);
    EXPECT_NE(fehler->find(f.teil), std::string::npos) << *fehler;

    // Each refused short text must also make VorlageSpeichern fail with exactly the validator's
    // message, before the header is touched.
    Buch b;
    NeuesBuch(b, true);
    b.kopf.vorlageInfo = "alt|alt";
    const DateiErgebnis e = VorlageSpeichern(b, dir_.string(), f.kurz, "lang");
    EXPECT_FALSE(e);
    EXPECT_EQ(e.meldung, *fehler);
    EXPECT_EQ(b.kopf.vorlageInfo, "alt|alt");
  }
  // No refused case may leave anything behind, neither a file nor a directory made from a path
  // piece such as "a/b".
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Buchvorlagen, FailedSaveKeepsTheHeader) {
  Buch b;
  NeuesBuch(b, true);
  b.kopf.vorlageInfo = "alt|alt";
  std::ofstream(Pfad("datei"));  // a file where the directory should be
  // A plain file stands where the directory should be, so the save fails. vorlageInfo is therefore
  // set only by a successful save.
  EXPECT_FALSE(VorlageSpeichern(b, Pfad("datei"), "Verein", ""));
  EXPECT_EQ(b.kopf.vorlageInfo, "alt|alt");
}

TEST_F(Buchvorlagen, NewBookFromATemplateTakesNoBookingsScheduledOrRecurring) {
  Buch vorlage;
  test::VereinMitJederBuchungsart(vorlage, true);
  ASSERT_TRUE(Gelungen(VorlageSpeichern(vorlage, dir_.string(), "Verein", "Für Vereine")));

  Buch neu;
  LadeOptionen opt;
  opt.asTemplate = true;
  // asTemplate drops bookings, scheduled and recurring bookings, but keeps booking templates,
  // accounts and master data.
  ASSERT_EQ(Load(neu, VorlagenDatei(dir_.string(), "Verein"), opt).code, kGeladen);
  EXPECT_EQ(neu.buchungen.Count(), 0);
  EXPECT_EQ(neu.terminbuchungen.Count(), 0);
  EXPECT_EQ(neu.rgmBuchungen.Count(), 0);
  EXPECT_EQ(neu.vorlagen.Count(), 1);
  EXPECT_EQ(neu.konten.Count(), vorlage.konten.Count());
  EXPECT_EQ(neu.stammdaten.bezeichnung, "Verein");
  // The loaded book's header no longer names the template it came from.
  EXPECT_EQ(neu.kopf.vorlageInfo, "");
  EXPECT_EQ(neu.letzteDatei, "");  // a template is no last book file
}

// mwstZeile follows whether the book has VAT. beispielkontenrahmen needs a chart for the kind and
// no account added by the user. A VAT book's own system categories do not count as such an
// account.
TEST(Assistent, VatRowAndSampleChartBoxFollowTheBook) {
  struct Fall {
    const char* name;
    bool mwst;
    bool eigenesKonto;
    bool rahmenDa;
    AssistentSicht erwartet;
  };
  const Fall faelle[] = {
      {"new book without VAT", false, false, true, {false, true}},
      {"new book with VAT: only its system categories", true, false, true, {true, true}},
      {"no chart for the kind", false, false, false, {false, false}},
      {"without VAT, an account added", false, true, true, {false, false}},
      {"with VAT, an account added", true, true, true, {true, false}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Buch b;
    NeuesBuch(b, f.mwst);
    // A single added money account is enough to hide the sample chart box.
    if (f.eigenesKonto) test::BuchBauer(b).NeuesKonto(kArtGeldkonto).Name("Kasse");
    const AssistentSicht s = AssistentSichtbarkeit(b, f.rahmenDa);
    EXPECT_EQ(s.mwstZeile, f.erwartet.mwstZeile);
    EXPECT_EQ(s.beispielkontenrahmen, f.erwartet.beispielkontenrahmen);
  }
}

}  // namespace
}  // namespace tessavo
