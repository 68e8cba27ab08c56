/*
 * Drives IniDatei through real files: each test writes raw bytes into its own temporary directory,
 * loads them, reads or changes values, saves, and compares the file byte for byte. The fixture
 * helpers Laden and Speichern turn a failed Load or Save into a test failure, so each test body
 * states only the rule it checks. The cases cover key and section matching, number and flag
 * parsing, which lines survive a write untouched, CRLF output, the conversion between the on-disk
 * encoding and UTF-8, and refusal to save what would not read back.
 */
#include "core/persistence/inidatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

class IniDateiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the directory unique per test. remove_all first clears
    // anything an aborted earlier run left at that path.
    dir_ = fs::temp_directory_path() /
           ("tessavo-ini-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pfad_ = (dir_ / "test.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps CR, LF and every byte exactly as given, which the byte-for-byte comparisons
  // rely on.
  void Schreiben(const std::string& bytes) { std::ofstream(pfad_, std::ios::binary) << bytes; }
  std::string Lesen() const {
    std::ifstream f(pfad_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void. The object is returned either way.
  IniDatei Laden(const std::string& bytes) {
    Schreiben(bytes);
    IniDatei ini;
    EXPECT_TRUE(test::Gelungen(ini.Load(pfad_)));
    return ini;
  }
  void Speichern(const IniDatei& ini) {
    ASSERT_TRUE(test::Gelungen(ini.Save(pfad_)));
  }

  fs::path dir_;
  std::string pfad_;
};

// A missing file loads as empty. Saving writes the sections in the order they were first written,
// ends each line with CRLF and parts the sections with one blank line.
TEST_F(IniDateiTest, MissingFileIsEmptyAndSaveCreatesIt) {
  IniDatei ini;
  ASSERT_TRUE(test::Gelungen(ini.Load(pfad_)));
  EXPECT_EQ(ini.ReadString("A", "k", "vorgabe"), "vorgabe");
  EXPECT_TRUE(ini.SectionKeys("A").empty());

  ini.WriteInteger("A", "k", 1);
  ini.WriteString("B", "Spalte 0", "80");
  Speichern(ini);
  EXPECT_EQ(Lesen(), "[A]\r\nk=1\r\n\r\n[B]\r\nSpalte 0=80\r\n");
}

TEST_F(IniDateiTest, UnreadablePathIsAnError) {
  IniDatei ini;
  const DateiErgebnis e = ini.Load(dir_.string());
  EXPECT_FALSE(e);
  EXPECT_NE(e.meldung.find(dir_.string()), std::string::npos) << e.meldung;
}

TEST_F(IniDateiTest, ReadsValues) {
  IniDatei ini = Laden(
      "; Kommentar=1\r\n"
      "vorAbschnitt=1\r\n"
      "[Liste]\r\n"
      "Spalte 0=80\r\n"
      "Spalte0=81\r\n"
      "  Breite \t=  640  \r\n"
      "Text= a = b \r\n"
      "Leer=\r\n"
      "OhneGleich\r\n"
      "Doppelt=1\r\n"
      "doppelt=2\r\n"
      "[ Liste ]\r\n"
      "Zweiter=1\n"
      "[Andere]\n"
      "Breite=1\n"
      "\xC4rger=1");  // Windows-1252
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"Liste", "Spalte 0", "80"},     // the blank belongs to the key
      {"Liste", "Spalte0", "81"},
      {"Liste", "Breite", "640"},      // whitespace around key and value is not part of them
      {"LISTE", "bReItE", "640"},      // ASCII letters fold
      {"Liste", "Text", "a = b"},      // only the first '=' separates
      {"Liste", "Leer", ""},           // present but empty: not the default
      {"Liste", "OhneGleich", "-"},
      {"Liste", "Doppelt", "1"},       // the first of two keys counts
      {"Liste", "Zweiter", "-"},       // and the first of two sections
      {"Liste", "Kommentar", "-"},
      {"", "vorAbschnitt", "-"},
      {"Andere", "Breite", "1"},       // LF endings and no final line end
      {"Andere", "Ärger", "1"},
      {"Andere", "äRGER", "-"},        // non-ASCII letters do not fold
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(ini.ReadString(f.abschnitt, f.schluessel, "-"), f.erwartet) << f.abschnitt << "/" << f.schluessel;

  // Only the first [Liste] section counts, and its keys come in file order and spelling. The line
  // without '=', the second "doppelt" and the key of the repeated section are not listed, and the
  // lowercase section name still matches.
  EXPECT_EQ(ini.SectionKeys("liste"),
            (std::vector<std::string>{"Spalte 0", "Spalte0", "Breite", "Text", "Leer", "Doppelt"}));
}

TEST_F(IniDateiTest, IntegersAndBools) {
  struct Fall {
    const char* wert;
    int zahl;   // with default 42
    bool bool_; // with default true
  };
  // The defaults 42 and true make every rejected value visible. Only a whole decimal number with
  // at most one sign that fits in an int parses, and ReadBool follows the parsed number, keeping
  // its default otherwise.
  const Fall faelle[] = {
      {"0", 0, false},
      {"1", 1, true},
      {"5", 5, true},  // any number but 0 is true
      {"-1", -1, true},
      {"+7", 7, true},
      {"16711680", 16711680, true},
      {"2147483647", 2147483647, true},
      {"2147483648", 42, true},  // out of range
      {"", 42, true},
      {"abc", 42, true},
      {"12abc", 42, true},
      {"1 2", 42, true},
      {"+-1", 42, true},
      {"0x10", 42, true},
  };
  for (const Fall& f : faelle) {
    IniDatei ini = Laden(std::string("[A]\r\nk=") + f.wert + "\r\n");
    EXPECT_EQ(ini.ReadInteger("A", "k", 42), f.zahl) << f.wert;
    EXPECT_EQ(ini.ReadBool("A", "k", true), f.bool_) << f.wert;
  }
  // A value that is not a number keeps a false default too.
  IniDatei ini = Laden("[A]\r\nk=ja\r\n");
  EXPECT_FALSE(ini.ReadBool("A", "k", false));
  EXPECT_TRUE(ini.ReadBool("A", "fehlt", true));
}

TEST_F(IniDateiTest, WritingChangesOnlyTheNamedKeys) {
  IniDatei ini = Laden(
      "; von Hand\r\n"
      "\r\n"
      "[Hauptfenster]\r\n"
      "x = 5\r\n"
      "y = 7\r\n"
      "Flags=0\r\n"
      "\r\n"
      "; Farben folgen\r\n"
      "[Unbekannt]\r\n"
      "Irgendwas=\x81\x8d\x8f\x90\x9d\r\n"
      "kein Schlüssel, ; nur Text\r\n"
      "[Farbe]\r\n"
      "Positiv=255\r\n");
  ini.WriteInteger("hauptfenster", "X", 6);      // changed: the file's spelling stays
  ini.WriteInteger("Hauptfenster", "y", 7);      // same value: the line stays as it is
  ini.WriteBool("Hauptfenster", "Statuszeile", true);  // new key after the section's last key
  ini.WriteString("Farbe", "Positiv", "255");
  ini.WriteString("Kopie", "Pfad", "/home/x");   // new section at the end
  Speichern(ini);
  // The untouched lines come back unchanged: comments, blank lines, the raw bytes and the line
  // without '='. Only the changed key is rewritten, as key=value without its spaces. The new key
  // lands after Flags, ahead of the blank line, and the new section is appended after one blank
  // line.
  EXPECT_EQ(Lesen(),
            "; von Hand\r\n"
            "\r\n"
            "[Hauptfenster]\r\n"
            "x=6\r\n"
            "y = 7\r\n"
            "Flags=0\r\n"
            "Statuszeile=1\r\n"
            "\r\n"
            "; Farben folgen\r\n"
            "[Unbekannt]\r\n"
            "Irgendwas=\x81\x8d\x8f\x90\x9d\r\n"
            "kein Schlüssel, ; nur Text\r\n"
            "[Farbe]\r\n"
            "Positiv=255\r\n"
            "\r\n"
            "[Kopie]\r\n"
            "Pfad=/home/x\r\n");
}

// Every line end becomes CRLF, and the last line gains the line end it lacked.
TEST_F(IniDateiTest, LfFileIsWrittenWithCrLf) {
  IniDatei ini = Laden("[A]\na=1\n\n[B]\nb=2");
  ini.WriteInteger("A", "a", 3);
  Speichern(ini);
  EXPECT_EQ(Lesen(), "[A]\r\na=3\r\n\r\n[B]\r\nb=2\r\n");
}

TEST_F(IniDateiTest, Windows1252OnDiskUtf8InMemory) {
  // The literal is split after \xDC because a hex escape would otherwise swallow the following
  // letters b and e. The s suffix keeps the embedded NUL byte inside the string.
  IniDatei ini = Laden("[Meldungen]\r\n\xDC" "berschreiben=0\r\n[Text]\r\nEuro=\x80 und \xE4\r\nNul=a\0b\r\n"s);
  EXPECT_FALSE(ini.ReadBool("Meldungen", "Überschreiben", true));
  EXPECT_EQ(ini.ReadString("Text", "Euro", ""), "€ und ä");

  ini.WriteBool("Meldungen", "Überschreiben", true);
  ini.WriteString("Text", "Neu", "Größe …");
  Speichern(ini);
  EXPECT_EQ(Lesen(), "[Meldungen]\r\n\xDC" "berschreiben=1\r\n[Text]\r\nEuro=\x80 und \xE4\r\n"
                    "Nul=a\0b\r\nNeu=Gr\xF6\xDF" "e \x85\r\n"s);
}

// Each case starts from a fresh load of the same file. Save must fail with a message naming the
// offending text and must leave the old bytes in place.
TEST_F(IniDateiTest, UnstorableValueFailsAndKeepsTheOldFile) {
  const std::string alt = "[A]\r\nk=alt\r\n";
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    const char* wert;
    const char* imFehler;
  };
  const Fall faelle[] = {
      {"A", "k", "\xE4\xB8\xAD", "U+4E2D"},  // outside Windows-1252
      {"A", "neu", "a\nb", "Zeilenumbruch"},
      {"A", "neu", "a\rb", "Zeilenumbruch"},
      {"A", "a=b", "1", "a=b"},  // a key that would read back differently
      {"B]", "k", "1", "B]"},
  };
  for (const Fall& f : faelle) {
    IniDatei ini = Laden(alt);
    ini.WriteString(f.abschnitt, f.schluessel, f.wert);
    const DateiErgebnis e = ini.Save(pfad_);
    EXPECT_FALSE(e) << f.imFehler;
    EXPECT_NE(e.meldung.find(f.imFehler), std::string::npos) << e.meldung;
    EXPECT_EQ(Lesen(), alt);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

// Both spellings of the section are removed, together with their keys and with the comment and
// blank line inside them. The later write then builds a fresh section at the end, as it would for
// a missing one.
TEST_F(IniDateiTest, EraseSectionRemovesEveryOccurrenceWithItsLines) {
  IniDatei ini = Laden(
      "[A]\r\na=1\r\n\r\n"
      "[RecentFiles]\r\nFile0=x\r\n; alt\r\n\r\n"
      "[B]\r\nb=1\r\n"
      "[recentfiles]\r\nFile1=y\r\n");
  ini.EraseSection("RecentFiles");
  EXPECT_TRUE(ini.SectionKeys("RecentFiles").empty());
  ini.WriteString("RecentFiles", "File0", "z");
  Speichern(ini);
  EXPECT_EQ(Lesen(), "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n\r\n[RecentFiles]\r\nFile0=z\r\n");
}

}  // namespace
}  // namespace tessavo
