/*
 * Checks the note file and note helpers. It writes notes in a tagged value encoding, reads them
 * back, and rewrites them byte for byte. A missing file gives an empty start. A damaged file gives
 * an empty start and a message, and its bytes are moved to a ".defekt" file. It also checks free
 * id choice with an injected random source and the icon, delete question and text trimming
 * helpers.
 */
#include "core/tools/notizen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <fstream>

#include "core/persistence/datmodul.h"
#include "support/tempordner.h"

namespace tessavo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes so the encoding can be compared exactly.
std::string Bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Notizen, FileRoundTripKeepsEveryFieldInTheValueEncoding) {
  // Leftovers from earlier runs are removed first so the results do not depend on them.
  const std::string pfad = (test::EigenerTempOrdner("notizen") / "tessavo.ntz").string();
  fs::remove(pfad);
  fs::remove(pfad + ".defekt");
  notiztyp n;
  n.id = 20573;
  n.wichtig = 1;
  n.status = 1;
  n.reserveZahl1 = 7;
  n.stichwort = "Steuer";
  n.text = "Belege sammeln\r\nÄrger vermeiden";
  n.datum = 45500;
  n.reserveText2 = "x";
  n.reserveWert = 1.5L;
  n.reserveFlag2 = true;
  // The second note sets only its id, so its date stays 0.
  ASSERT_TRUE(NotizenSchreiben(pfad, {n, notiztyp{.id = 20200}}));

  const std::string b = Bytes(pfad);
  // count as raw Int32, then the id with the smallest integer tag (Int16), wichtig as Int8
  ASSERT_GE(b.size(), 12u);
  EXPECT_EQ(b.substr(0, 4), std::string("\x02\0\0\0", 4));
  // Tag 3 followed by two little-endian bytes, 0x505D, which is 20573.
  EXPECT_EQ(b.substr(4, 3), std::string("\x03\x5d\x50", 3));
  EXPECT_EQ(b.substr(7, 2), std::string("\x02\x01", 2));
  // Tag 6 is followed by a length byte, 10, and the date written as text.
  EXPECT_NE(b.find(std::string("\x06\x0a") + "30.12.1899"), std::string::npos);  // date 0

  std::vector<notiztyp> gelesen;
  ASSERT_TRUE(NotizenLesen(pfad, gelesen));
  ASSERT_EQ(gelesen.size(), 2u);
  const notiztyp& g = gelesen[0];
  EXPECT_EQ(g.id, n.id);
  EXPECT_EQ(g.wichtig, 1);
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.reserveZahl1, 7);
  EXPECT_EQ(g.stichwort, n.stichwort);
  EXPECT_EQ(g.text, n.text);
  EXPECT_EQ(g.datum, n.datum);
  EXPECT_EQ(g.reserveText2, "x");
  EXPECT_EQ(g.reserveWert, 1.5L);
  EXPECT_TRUE(g.reserveFlag2);
  EXPECT_EQ(gelesen[1].id, 20200);

  // written again, the same bytes
  ASSERT_TRUE(NotizenSchreiben(pfad, gelesen));
  EXPECT_EQ(Bytes(pfad), b);
}

TEST(Notizen, MissingFileGivesNoNotesAndADamagedOneIsKeptAside) {
  const std::string pfad = (test::EigenerTempOrdner("notizen") / "tessavo.ntz").string();
  fs::remove(pfad);
  fs::remove(pfad + ".defekt");
  NotizenStart s = NotizenLaden(pfad);
  EXPECT_TRUE(s.notizen.empty());
  EXPECT_TRUE(s.meldung.empty());

  // A good one-note file is the base that each damaged variant is built from.
  ASSERT_TRUE(NotizenSchreiben(pfad, {notiztyp{.id = 20300, .stichwort = "a"}}));
  const std::string heil = Bytes(pfad);
  // The four damaged forms are: cut short by 3 bytes, one extra byte, a count of 0xFFFFFFFF, and a
  // count of 1 followed by a lone tag 6 with no data.
  for (const std::string& kaputt : {heil.substr(0, heil.size() - 3), heil + "x", std::string("\xff\xff\xff\xff", 4),
                                    std::string("\x01\0\0\0\x06", 5)}) {
    { std::ofstream(pfad, std::ios::binary) << kaputt; }
    s = NotizenLaden(pfad);
    EXPECT_TRUE(s.notizen.empty());
    EXPECT_NE(s.meldung.find("ist beschädigt"), std::string::npos) << s.meldung;
    EXPECT_NE(s.meldung.find("tessavo.ntz.defekt"), std::string::npos) << s.meldung;
    EXPECT_FALSE(fs::exists(pfad));
    // The aside copy holds exactly the damaged bytes of this round, so a copy from an earlier
    // round is replaced.
    EXPECT_EQ(Bytes(pfad + ".defekt"), kaputt);
  }
}

TEST(Notizen, IdsAreFreeAndAFullRangeIsReported) {
  std::vector<notiztyp> notizen;
  int folge = 0;
  // the generator offers 0, 0, 1: the second draw collides and is drawn again
  const auto zufall = [&] { return std::array{0, 0, 1}[std::size_t(folge++ % 3)]; };
  notizen.push_back({.id = *NeueNotizId(notizen, zufall)});
  // An offset of 0 gives the first id of the range.
  EXPECT_EQ(notizen[0].id, 20200);
  EXPECT_EQ(*NeueNotizId(notizen, zufall), 20201);

  notizen.clear();
  // With every id of the range taken, no offset can succeed, so the result is empty whatever the
  // generator returns.
  for (int i = 0; i < kNotizIdAnzahl; ++i) notizen.push_back({.id = kNotizIdErste + i});
  EXPECT_FALSE(NeueNotizId(notizen, [] { return 5; }).has_value());
}

TEST(Notizen, PicturesQuestionAndEditText) {
  // The icon index equals wichtig times 2 plus status, giving 0 to 3.
  EXPECT_EQ(NotizBild({.wichtig = 0, .status = 0}), 0);
  EXPECT_EQ(NotizBild({.wichtig = 0, .status = 1}), 1);
  EXPECT_EQ(NotizBild({.wichtig = 1, .status = 0}), 2);
  EXPECT_EQ(NotizBild({.wichtig = 1, .status = 1}), 3);
  EXPECT_EQ(NotizLoeschFrage({.stichwort = "Bank"}), "Soll Eintrag \"Bank\" wirklich gelöscht werden?");
  // Spaces and line breaks are stripped from both ends of the whole text, while the inner CRLF
  // stays.
  EXPECT_EQ(NotizTextBearbeiten("\r\n  Zeile 1\r\nZeile 2 \r\n\r\n"), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(NotizTextBearbeiten(" \r\n"), "");
  EXPECT_EQ(NeueNotiz(45000).datum, 45000);
}

}  // namespace
}  // namespace tessavo
