/*
 * Tests the delete helpers for bookings, scheduled bookings and regular bookings. Each takes the
 * record's number as text, optionally asks a Yes/No question with a "do not show again" box,
 * removes the record on Yes, and clears the warning flag when the box is ticked. The fixture puts
 * records numbered 7 and 8, dated 7 and 8 March 2025, into each of the three collections.
 */
#include "core/model/loeschen.h"

#include <gtest/gtest.h>

#include "core/model/datum.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Antworten;

class Loeschen : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuchBauer bau(buch);
    for (auto welche : {BuchungsSammlung::Buchungen, BuchungsSammlung::Terminbuchungen, BuchungsSammlung::RgmBuchungen})
      for (std::int32_t n : {7, 8}) bau.Buchung(welche).Nummer(n).Datum(test::Tag(n, 3, 2025));
  }
  Buch buch;
  Antworten antworten;
  bool warnung = true;
};

TEST_F(Loeschen, AsksWithTheTextsAndRemovesOnYes) {
  antworten.ergebnisse = {kKnopfJa, kKnopfJa, kKnopfJa};
  EXPECT_TRUE(BuchungLoeschen(buch, "7", warnung, antworten.Frage()));
  EXPECT_TRUE(TerminbuchungLoeschen(buch, "8", true, warnung, antworten.Frage()));
  EXPECT_TRUE(RgmBuchungLoeschen(buch, "7", "Miete", true, warnung, antworten.Frage()));
  ASSERT_EQ(antworten.gefragt.size(), 3u);
  EXPECT_EQ(antworten.gefragt[0].text, "Soll Buchung \"7\" wirklich gelöscht werden?");
  // The scheduled booking's question names its date and the regular booking's question uses the
  // name passed in.
  EXPECT_EQ(antworten.gefragt[1].text, "Soll Terminbuchung vom \"08.03.2025\" wirklich gelöscht werden?");
  EXPECT_EQ(antworten.gefragt[2].text, "Soll regelmäßige Buchung \"Miete\" wirklich gelöscht werden?");
  EXPECT_EQ(antworten.gefragt[0].art, MeldungsArt::Bestaetigung);
  EXPECT_EQ(antworten.gefragt[0].knoepfe, kKnopfJa | kKnopfNein);
  EXPECT_EQ(antworten.gefragt[0].pruefText, "&Diese Meldung nicht mehr anzeigen");
  EXPECT_EQ(buch.buchungen.IndexOf(7), -1);
  EXPECT_EQ(buch.terminbuchungen.IndexOf(8), -1);
  EXPECT_EQ(buch.rgmBuchungen.IndexOf(7), -1);
  EXPECT_TRUE(warnung);
}

TEST_F(Loeschen, NoKeepsTheRecordAndATickedBoxSwitchesTheWarningOff) {
  struct Fall {
    int ergebnis;
    bool geloescht;
    bool warnungDanach;
  };
  // A negative answer stands for the button with the box ticked. -kKnopfNein keeps the record but
  // turns the warning off, and -kKnopfJa deletes and turns it off.
  for (const Fall& f : {Fall{kKnopfNein, false, true}, Fall{-kKnopfNein, false, false},
                        Fall{-kKnopfJa, true, false}}) {
    SetUp();
    warnung = true;
    antworten.ergebnisse = {f.ergebnis};
    EXPECT_EQ(BuchungLoeschen(buch, "8", warnung, antworten.Frage()), f.geloescht);
    EXPECT_EQ(buch.buchungen.IndexOf(8) < 0, f.geloescht);
    EXPECT_EQ(warnung, f.warnungDanach);
    // The book is emptied so the next SetUp call adds its records to an empty book.
    buch = Buch{};
  }
}

TEST_F(Loeschen, NoQuestionWhenSwitchedOffOrNotWanted) {
  antworten.ergebnisse = {};
  // Passing false as the ask flag removes without a question, and so does a warning flag that is
  // already false.
  EXPECT_TRUE(TerminbuchungLoeschen(buch, "7", false, warnung, antworten.Frage()));
  EXPECT_TRUE(RgmBuchungLoeschen(buch, "8", "x", false, warnung, antworten.Frage()));
  warnung = false;
  EXPECT_TRUE(BuchungLoeschen(buch, "7", warnung, antworten.Frage()));
  EXPECT_TRUE(antworten.gefragt.empty());
}

TEST_F(Loeschen, UnknownOrBrokenNumbersRemoveNothing) {
  // Missing, empty, mixed, non-numeric and oversized numbers remove nothing and ask nothing, so
  // both bookings stay.
  for (const char* nummer : {"9", "", "7x", "abc", "99999999999"}) {
    EXPECT_FALSE(BuchungLoeschen(buch, nummer, warnung, antworten.Frage())) << nummer;
    EXPECT_FALSE(TerminbuchungLoeschen(buch, nummer, true, warnung, antworten.Frage())) << nummer;
  }
  EXPECT_EQ(buch.buchungen.Count(), 2);
  EXPECT_TRUE(antworten.gefragt.empty());
}

}  // namespace
}  // namespace tessavo
