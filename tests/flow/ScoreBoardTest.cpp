/*
 * Checks the board that counts a run's results up on the end panel, and the rounding helper. A run
 * is ended first, then enough frames pass for the panel to appear, the board to grow and the
 * counters to finish one after another. Results are read from the level while this goes on, so
 * they need not be final when the board appears.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "platform/core/Rounding.h"

namespace {

using Board = FlowFixture;

// Runs frames until the whole presentation (grow + three counters) is over.
void playPresentation(World& world) { FrameStepper(world).frames(200); }

TEST_F(Board, CountersEndExactlyOnTheRunsResults) {
  enterLevel(2);
  level().monsterKilled = 17;
  level().totalScore = 12345;
  level().totalMoney = 3;
  gameManager().LevelFail();
  waitForEndPanel();
  ScoreBoard& board = *ScoreBoard::_instance;
  level().totalMoney = 40;  // collected while the first counters run: still counted
  playPresentation(world);
  EXPECT_EQ(board._killCountText->text(), "Killed 17");
  EXPECT_EQ(board._scoreText->text(), "12345");
  EXPECT_EQ(board._moneyText->text(), "40");
  EXPECT_EQ(board.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(Board, AnEmptyRunStillCountsToZero) {
  enterLevel(2);
  gameManager().LevelFail();
  // There is no separate wait for the panel: these 200 frames cover it as well, so the board is
  // fetched afterwards.
  playPresentation(world);
  ScoreBoard& board = *ScoreBoard::_instance;
  EXPECT_EQ(board._killCountText->text(), "Killed 0");
  EXPECT_EQ(board._scoreText->text(), "0");
  EXPECT_EQ(board._moneyText->text(), "0");
}

TEST_F(Board, ASecondBoardRemovesItsOwnBehaviour) {
  enterLevel(2);
  gameManager().LevelFail();
  waitForEndPanel();
  ScoreBoard* first = ScoreBoard::_instance.get();
  Log::clearCapture();
  SceneObject& other = world.createObject("OtherBoard");
  other.addComponent<ScoreBoard>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  // The extra component goes at the end of the frame; its object stays and the first board remains
  // registered.
  world.runFrame(kFrame);
  EXPECT_EQ(other.getComponent<ScoreBoard>(), nullptr);
  EXPECT_EQ(ScoreBoard::_instance.get(), first);
}

TEST(Rounding, HalfwayGoesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfToEven(2.5), 2);
  EXPECT_EQ(RoundHalfToEven(3.5), 4);
  EXPECT_EQ(RoundHalfToEven(-2.5), -2);
  EXPECT_EQ(RoundHalfToEven(2.4999), 2);
  // A value beyond the int range is clamped to the largest 32-bit int instead of overflowing.
  EXPECT_EQ(RoundHalfToEven(1e12), 2147483647);
}

}  // namespace
