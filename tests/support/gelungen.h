#pragma once
// A file operation's result as a GoogleTest assertion, so a failure shows the user's message:
// ASSERT_TRUE(Gelungen(Save(buch, pfad))).

#include <gtest/gtest.h>

#include "core/persistence/ergebnis.h"

namespace tessavo::test {

inline ::testing::AssertionResult Gelungen(const DateiErgebnis& e) {
  if (e) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << e.meldung;
}

}  // namespace tessavo::test
