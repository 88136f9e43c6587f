/*
 * Checks that the hint card shows at the start of a run for a player without a best score, and
 * goes away by itself.
 */
#include <gtest/gtest.h>

#include "GameScenario.h"
#include "flow/GameManager.h"

namespace {

constexpr const char* kHint = "Managers/UI/InGame/Hint/Card";

class FirstRunHintScenario : public GameScenario {
 protected:
  bool hintShown() { return world.find(kHint)->activeInHierarchy(); }
};

TEST_F(FirstRunHintScenario, ANewPlayerIsToldAboutSnacksAndSkillsForTheFirstSecondsOfARun) {
  enterChallengeStage();
  EXPECT_TRUE(hintShown());
  // 480 frames, eight seconds at 60 frames a second.
  runTo(frame + 8 * 60);
  EXPECT_FALSE(hintShown()) << "gone after a few seconds";
}

TEST_F(FirstRunHintScenario, APlayerWithABestScoreIsNotTold) {
  GameManager::_instance.required("game manager").playerSaveData.highestScoreInEndlessMode = 10;
  enterChallengeStage();
  EXPECT_FALSE(hintShown());
}

}  // namespace
