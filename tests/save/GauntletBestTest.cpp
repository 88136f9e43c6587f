/*
 * Checks how the gauntlet's best result is parsed from JSON and written back, and that a missing
 * file reads as zeros while malformed text throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "save/GauntletBest.h"

namespace {

TEST(GauntletBestFile, ReadsOnlyTwoWholeNumbersInRange) {
  const GauntletBest best = GauntletBest::fromJson(R"({"score": 1520, "rounds": 4, "note": "kept out"})");
  EXPECT_EQ(best.rounds, 4);
  EXPECT_EQ(best.score, 1520);
  // 2147483647 is the largest 32-bit signed value and must survive the round trip; one more, in
  // the list below, is refused and not wrapped to a negative score.
  EXPECT_EQ(GauntletBest::fromJson(GauntletBest{7, 2147483647}.toJson()).score, 2147483647);
  for (const char* bad :
       {"", "[1, 2]", "{\"rounds\": 4}", R"({"rounds": 4, "score": 1.5})", R"({"rounds": "4", "score": 10})",
        R"({"rounds": 4, "score": 2147483648})", R"({"rounds": -1, "score": 10})", "{\"rounds\": 4, \"score\": 10"}) {
    EXPECT_THROW(GauntletBest::fromJson(bad), std::runtime_error) << bad;
  }
}

TEST(GauntletBestFile, NoFileIsNoBestYet) {
  const GauntletBest none = GauntletBest::read("/nonexistent-skyraid-folder/gauntletbest.json");
  EXPECT_EQ(none.score, 0);
  EXPECT_EQ(none.rounds, 0);
}

}  // namespace
