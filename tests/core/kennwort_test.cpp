/*
 * Checks how book passwords are scrambled. Each sample text must encode to something other than
 * itself and decode back unchanged. It must also survive being written into a book's bytes and
 * read back, with a prompt that compares the clear text against the stored form.
 */
#include "core/persistence/kennwort.h"

#include <gtest/gtest.h>

#include "core/model/buch.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"

namespace tessavo {
namespace {

TEST(Kennwort, ScrambledTextRoundTripsThroughTheBookFile) {
  for (const char* klar : {"geheim", "Äpfel#1", "12345678", "ÿ~ \x7f", "€"}) {
    const std::optional<std::string> kodiert = KennwortKodieren(klar);
    ASSERT_TRUE(kodiert) << klar;
    EXPECT_NE(*kodiert, klar);
    EXPECT_EQ(KennwortDekodieren(*kodiert), klar);

    Buch buch;
    NeuesBuch(buch, false);
    buch.stammdaten.kennwort = *kodiert;
    std::string bytes;
    ASSERT_TRUE(BuchZuBytes(buch, bytes));
    Buch geladen;
    LadeOptionen opt;
    // The prompt checks the clear text against the stored form handed over by the loader, so
    // kGeladen shows that the encoded form came through BuchZuBytes and LoadAusBytes intact.
    opt.kennwortAbfrage = [&](KennwortArt, const std::string& gespeichert, const std::string&) {
      return KennwortRichtig(klar, gespeichert);
    };
    EXPECT_EQ(LoadAusBytes(geladen, bytes, "k.qlx", opt).code, kGeladen) << klar;
  }
}

TEST(Kennwort, ComparisonIsExactAndTheStoredFormHoldsEightCharacters) {
  const std::string kodiert = *KennwortKodieren("GeHeim");
  EXPECT_TRUE(KennwortRichtig("GeHeim", kodiert));
  EXPECT_FALSE(KennwortRichtig("geheim", kodiert));
  EXPECT_FALSE(KennwortRichtig("GeHeim ", kodiert));
  EXPECT_FALSE(KennwortRichtig("", ""));  // no password is nothing to match

  // Only the first eight characters are kept: "123456789" decodes back as "12345678".
  EXPECT_EQ(KennwortDekodieren(*KennwortKodieren("123456789")), "12345678");
  EXPECT_FALSE(KennwortKodieren("Ω"));  // not storable in a book file
}

}  // namespace
}  // namespace tessavo
