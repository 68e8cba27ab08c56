/*
 * Tests how the program's INI settings are read and written. The cases cover defaults for a
 * missing file, a default window size fitted to the screen, which keys get written, round trips,
 * keeping foreign lines, filtering recent files, and refusing characters the file encoding cannot
 * hold. One fixture gives each test its own temporary directory, plus read and write helpers that
 * record failures where they occur. A second fixture saves and restores three environment
 * variables so the settings-directory lookup can be tested against chosen values.
 */
#include "core/persistence/einstellungen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/text.h"
#include "core/persistence/inidatei.h"
#include "support/gelungen.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

class EinstellungenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests out of each other's
    // files; remove_all first clears leftovers from an earlier aborted run.
    dir_ = fs::temp_directory_path() /
           ("tessavo-einstellungen-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pfad_ = (dir_ / "tessavo.ini").string();
    // Later tests expect this directory as the default for Letzte Dir.
    ctx_.programmVerzeichnis = "/opt/tessavo";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void DateiSchreiben(const std::string& pfad, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before any following read.
    std::ofstream(pfad, std::ios::binary) << bytes;
  }
  std::string DateiLesen(const std::string& pfad) const {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // EXPECT is used because ASSERT cannot appear in a function returning a value; a failed read is
  // recorded and the struct is still returned.
  Einstellungen Lesen(const EinstellungsKontext& ctx) {
    Einstellungen e;
    EXPECT_TRUE(EinstellungenLesen(pfad_, e, ctx));
    return e;
  }
  void Schreiben(const Einstellungen& e) {
    // An ASSERT failure here returns only from this helper, so callers keep running after a failed
    // write.
    ASSERT_TRUE(test::Gelungen(EinstellungenSchreiben(pfad_, e)));
  }

  fs::path dir_;
  std::string pfad_;
  EinstellungsKontext ctx_;
};

TEST_F(EinstellungenTest, MissingFileGivesTheDefaults) {
  Einstellungen e;
  // Non-default values set beforehand show that reading a missing file resets the struct, not
  // merely leaves it alone.
  e.x = 99;
  e.recentFiles = {"/alt"};
  ASSERT_TRUE(EinstellungenLesen(pfad_, e, ctx_));
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.y, 0);
  EXPECT_EQ(e.breite, 950);
  EXPECT_EQ(e.hoehe, 720);
  EXPECT_TRUE(e.symbolleiste);
  EXPECT_TRUE(e.statuszeile);
  EXPECT_FALSE(e.ordnerliste);
  EXPECT_EQ(e.tabAlign, 0);
  EXPECT_TRUE(e.beginnAssistent);
  EXPECT_EQ(e.letzteDir, "/opt/tessavo");
  EXPECT_EQ(e.vorlagenpfad, (dir_ / "vorlagen").string());  // beside the settings file
  EXPECT_EQ(e.farbePositiv, 16711680);
  EXPECT_EQ(e.farbeListe, 12188342);
  EXPECT_TRUE(e.recentFiles.empty());
}

TEST_F(EinstellungenTest, DefaultSizeFitsTheScreen) {
  struct Fall {
    int bildschirmBreite, bildschirmHoehe, breite, hoehe;
  };
  // From these rows, a screen of at least 800 wide gives the smaller of 950 and width minus 15,
  // and the smaller of 720 and height minus 28. So 964x747 gives 949x719 and 1024x700 gives
  // 950x672. A narrower screen is used whole, and 0x0 keeps 950x720.
  const Fall faelle[] = {
      {0, 0, 950, 720},        // unknown screen
      {1920, 1080, 950, 720},
      {965, 748, 950, 720},
      {964, 747, 949, 719},    // minus frame and taskbar
      {800, 600, 785, 572},
      {799, 600, 799, 600},    // narrower than 800: the whole screen
      {640, 480, 640, 480},
      {1024, 700, 950, 672},
  };
  for (const Fall& f : faelle) {
    EinstellungsKontext ctx = ctx_;
    ctx.bildschirmBreite = f.bildschirmBreite;
    ctx.bildschirmHoehe = f.bildschirmHoehe;
    Einstellungen e = Lesen(ctx);
    EXPECT_EQ(e.breite, f.breite) << f.bildschirmBreite << "x" << f.bildschirmHoehe;
    EXPECT_EQ(e.hoehe, f.hoehe) << f.bildschirmBreite << "x" << f.bildschirmHoehe;
  }

  // A stored size is taken as it is.
  DateiSchreiben(pfad_, "[Hauptfenster]\r\nBreite=1200\r\nHoehe=900\r\n");
  // The context fields are program directory, screen width and screen height, in that order.
  Einstellungen e = Lesen({"/opt/tessavo", 640, 480});
  EXPECT_EQ(e.breite, 1200);
  EXPECT_EQ(e.hoehe, 900);
}

TEST_F(EinstellungenTest, WritingDefaultsWritesEveryKeyButListe) {
  // None of these directories exist yet, so the write itself must create them.
  pfad_ = (dir_ / "neu" / "tiefer" / "tessavo.ini").string();  // the directory is made
  const Einstellungen vorgaben = Lesen(ctx_);
  Schreiben(vorgaben);

  // Both the key order within each section and the absence of Liste from Farbe are checked.
  const std::vector<std::pair<std::string, std::vector<std::string>>> erwartet = {
      {"Hauptfenster",
       {"x", "y", "Breite", "Hoehe", "Letzte Datei", "Letzte Dir", "BeginnAssistent", "Symbolleiste",
        "Statuszeile", "Werkzeug", "WerkzeugIndex", "Ordnerliste", "Ordnerbreite", "TabAlign", "WindowState"}},
      {"Meldungen",
       {"Warnung", "Buchung", "Überschreiben", "Negativbuchung", "Kontentausch", "Terminbuchung",
        "EinzelRgmBuchung"}},
      {"Einstellungen",
       {"Textbaustein", "Buchungsdatum", "Buchungstextbehalten", "Nullbuchung", "Buchungstext", "Belegnummer",
        "KStelle", "BuchungWiederholung", "faelligeBuchung", "RechnerTyp", "Quartale", "Autosave",
        "VorlageSchnell", "TextbausteinAutoRefill", "Vorlagenpfad"}},
      {"Rechner", {"offen"}},
      {"KontoStand", {"offen"}},
      {"Notizen", {"offen"}},
      {"Farbe", {"Positiv", "Negativ", "Design"}},
      {"Kopie", {"Pfad"}},
  };
  IniDatei ini;
  ASSERT_TRUE(test::Gelungen(ini.Load(pfad_)));
  for (const auto& [abschnitt, schluessel] : erwartet) EXPECT_EQ(ini.SectionKeys(abschnitt), schluessel) << abschnitt;

  const std::string bytes = DateiLesen(pfad_);
  // Lines end in CRLF, booleans are written as 1 and 0, an empty path is written as an empty
  // value, and the Ü key name is a single byte rather than UTF-8.
  for (const char* zeile : {"\r\nWerkzeug=0\r\n", "\r\nBreite=950\r\n", "\r\nLetzte Dir=/opt/tessavo\r\n",
                            "\r\nBeginnAssistent=1\r\n", "\r\nOrdnerliste=0\r\n", "\r\n\xDC" "berschreiben=1\r\n",
                            "\r\nPositiv=16711680\r\n", "\r\nPfad=\r\n"})
    EXPECT_NE(bytes.find(zeile), std::string::npos) << zeile;

  // The struct's equality operator compares every field that has to survive the round trip.
  EXPECT_EQ(Lesen(ctx_), vorgaben);
}

TEST_F(EinstellungenTest, ChangedValuesRoundTrip) {
  Einstellungen e = Lesen(ctx_);
  e.x = -8;
  e.hoehe = 1000;
  // The umlaut and the space must survive the encoding conversion on write and read.
  e.letzteDatei = "/home/jö/Kassenbuch 2024.qlx";
  e.beginnAssistent = false;
  e.ueberschreiben = false;
  e.nullbuchung = true;
  e.rechnerTyp = 1;
  e.notizenOffen = true;
  e.farbeNegativ = 0x00FF00;
  e.design = 4;
  e.kopiePfad = "/media/Sicherung";
  Schreiben(e);

  // Reading with another program directory must not bring the defaults back.
  EXPECT_EQ(Lesen({"/anderswo", 0, 0}), e);
}

TEST_F(EinstellungenTest, KeepsForeignLinesListeAndWritesWerkzeugAsZero) {
  DateiSchreiben(pfad_,
                 "; von Hand\r\n"
                 "[Hauptfenster]\r\n"
                 "Flags=2\r\n"
                 "Werkzeug=1\r\n"
                 "[Liste]\r\n"
                 "Spalte 0=80\r\n"
                 "[Farbe]\r\n"
                 "Liste=123\r\n");
  Einstellungen e = Lesen(ctx_);
  EXPECT_EQ(e.farbeListe, 123);
  e.farbeListe = 999;  // replaced by the design at start-up, never stored
  Schreiben(e);

  const std::string bytes = DateiLesen(pfad_);
  for (const char* zeile : {"; von Hand\r\n[Hauptfenster]\r\nFlags=2\r\nWerkzeug=0\r\n",
                            "\r\n[Liste]\r\nSpalte 0=80\r\n[Farbe]\r\nListe=123\r\n"})
    EXPECT_NE(bytes.find(zeile), std::string::npos) << zeile;
  // If 999 is missing anywhere in the file, farbeListe was not written.
  EXPECT_EQ(bytes.find("999"), std::string::npos);
}

TEST_F(EinstellungenTest, RecentFilesDropMissingFilesAndKeepOrder) {
  const std::string a = (dir_ / "a.qlx").string(), b = (dir_ / "b ä.qlx").string();
  DateiSchreiben(a, "");
  DateiSchreiben(b, "");
  std::string ini1252;
  // Because the text goes through the same conversion the file uses, the ä in b's name is stored
  // as the reader expects.
  ASSERT_TRUE(Utf8ZuCp1252("[RecentFiles]\r\n"
                           "File1=" + b + "\r\n"
                           "File0=" + (dir_ / "weg.qlx").string() + "\r\n"
                           "File2=\r\n"
                           "Datei=" + a + "\r\n"
                           "[Danach]\r\n"
                           "k=1\r\n",
                           ini1252));
  DateiSchreiben(pfad_, ini1252);
  Einstellungen e = Lesen(ctx_);
  // File0 names a missing file and File2 is empty, so both are dropped; Datei is kept even though
  // it is not a FileN key.
  EXPECT_EQ(e.recentFiles, (std::vector<std::string>{b, a}));  // file order, not the numbers

  e.recentFiles = {a};
  Schreiben(e);
  IniDatei ini;
  ASSERT_TRUE(test::Gelungen(ini.Load(pfad_)));
  // The section is written back numbered from File0, and the following section Danach survives the
  // rewrite.
  EXPECT_EQ(ini.SectionKeys("RecentFiles"), std::vector<std::string>{"File0"});
  EXPECT_EQ(ini.ReadString("RecentFiles", "File0", ""), a);
  EXPECT_EQ(ini.ReadInteger("Danach", "k", 0), 1);
}

TEST_F(EinstellungenTest, UnstorableCharacterFailsAndKeepsTheOldFile) {
  Einstellungen e = Lesen(ctx_);
  Schreiben(e);
  const std::string alt = DateiLesen(pfad_);

  e.x = 50;
  // This character cannot be converted, so the write must fail before the existing file is
  // touched.
  e.letzteDatei = "/home/x/\xE4\xB8\xAD.qlx";  // a CJK character
  const DateiErgebnis geschrieben = EinstellungenSchreiben(pfad_, e);
  EXPECT_FALSE(geschrieben);
  // The failure message has to name the offending key.
  EXPECT_NE(geschrieben.meldung.find("Letzte Datei"), std::string::npos) << geschrieben.meldung;
  // The old file must be unchanged byte for byte, not partly overwritten.
  EXPECT_EQ(DateiLesen(pfad_), alt);
}

class EinstellungsVerzeichnisTest : public ::testing::Test {
 protected:
  // These are the variables the directory lookup reads; every one is saved in SetUp and restored
  // in TearDown.
  static constexpr const char* kNamen[] = {"TESSAVO_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
  void SetUp() override {
    for (const char* n : kNamen) {
      const char* v = std::getenv(n);
      // nullopt records that a variable was unset, so TearDown can unset it again instead of
      // setting it to an empty string.
      alt_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNamen); ++i) Setzen(kNamen[i], alt_[i]);
  }
  static void Setzen(const char* name, const std::optional<std::string>& wert) {
    if (wert)
      ::setenv(name, wert->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::vector<std::optional<std::string>> alt_;
};

TEST_F(EinstellungsVerzeichnisTest, OverrideThenXdgThenHome) {
  struct Fall {
    std::optional<std::string> tessavo, xdg;
    std::string erwartet;
  };
  // An empty override is ignored, XDG_CONFIG_HOME gets /tessavo appended, and a relative XDG value
  // falls back to HOME/.config/tessavo.
  const Fall faelle[] = {
      {"/tmp/tv", "/xdg", "/tmp/tv"},
      {std::nullopt, "/xdg", "/xdg/tessavo"},
      {"", "/xdg", "/xdg/tessavo"},
      {std::nullopt, std::nullopt, "/home/nutzer/.config/tessavo"},
      {std::nullopt, "relativ", "/home/nutzer/.config/tessavo"},
  };
  // HOME is fixed once so the fallback rows have a known expectation.
  Setzen("HOME", std::string("/home/nutzer"));
  for (const Fall& f : faelle) {
    Setzen("TESSAVO_CONFIG_DIR", f.tessavo);
    Setzen("XDG_CONFIG_HOME", f.xdg);
    EXPECT_EQ(EinstellungsVerzeichnis(), f.erwartet);
    // The file path is always the directory plus /tessavo.ini.
    EXPECT_EQ(EinstellungsDatei(), f.erwartet + "/tessavo.ini");
  }
}

}  // namespace
}  // namespace tessavo
