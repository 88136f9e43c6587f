/*
 * Checks that stage results merge by best score and any victory, survive a JSON round trip, and
 * are refused when malformed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "save/StageProgress.h"

namespace {

TEST(StageProgressFile, KeepsTheBestAndAnyVictoryAndReadsBackWhatItWrites) {
  StageProgress progress;
  progress.settle("coaststage", 400, true);
  progress.settle("coaststage", 300, false);  // a worse run lost changes neither
  progress.settle("desertstage", 90, false);
  EXPECT_EQ(progress.of("coaststage"), (StageProgress::Stage{400, true}));
  // A stage never settled reads as a default Stage, so callers need not ask first whether it
  // exists.
  EXPECT_EQ(progress.of("citystage"), StageProgress::Stage{});
  EXPECT_EQ(StageProgress::fromJson(progress.toJson()).stages, progress.stages);
  // The types are strict: a won of 1 is not taken for true, nor 1.5 for a score.
  for (const char* bad : {"", "[]", R"({"coaststage": 4})", R"({"coaststage": {"best": 4}})",
                          R"({"coaststage": {"best": 1.5, "won": true}})", R"({"coaststage": {"best": 4, "won": 1}})",
                          R"({"coaststage": {"best": -1, "won": true}})"}) {
    EXPECT_THROW(StageProgress::fromJson(bad), std::runtime_error) << bad;
  }
  EXPECT_TRUE(StageProgress::read("/nonexistent-skyraid-folder/stageprogress.json").stages.empty());
}

}  // namespace
