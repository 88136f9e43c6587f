/*
 * Checks a slow motion that divides the time scale and multiplies the plane's speed by the same
 * number, then undoes both after a wait. The wait is counted in game time, so its real length
 * depends on the time scale, which pausing and resuming also change. The tests start it with
 * BulletTimeFunc, step the world through real seconds and look just before and just after the
 * expected end.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/BulletTime.h"

namespace {

// A flying plane of speed 5 in a challenge run, and a slow motion of divider 2 lasting 3 s;
// frames of one physics step of real time.
class BulletTimeTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    plane = &makePlane();
    world.runFrame(kStep);
    ASSERT_FLOAT_EQ(plane->movementSpeed, 5.0f);
    slowMotion = &world.createObject("BulletTime").addComponent<BulletTime>();
    slowMotion->divider = 2.0f;
    slowMotion->player = *plane;
    slowMotion->time = 3;
    // Drops the lines written during setup, so that later checks see only what the test itself
    // caused.
    Log::clearCapture();
  }

  float timeScale() const { return world.time().timeScale(); }
  float planeX() const { return plane->transform().position().x; }
  void pause() {
    gameManager().gameState = GameState::Pause;
    world.time().setTimeScale(0.0f);
  }
  // Sets the scale to 1 whatever it was before the pause, so a slow motion under way loses its
  // slowdown while its wait goes on.
  void resume() {
    gameManager().gameState = GameState::InGame;
    world.time().setTimeScale(1.0f);
  }

  Player* plane = nullptr;
  BulletTime* slowMotion = nullptr;
};

TEST_F(BulletTimeTest, SlowsTheWorldForDividerTimesItsGameTimeWhileThePlaneKeepsItsPace) {
  JoyStick::xmag = 1.0f;
  const float before = planeX();
  seconds(1.0f, kStep);
  const float normalPace = planeX() - before;
  ASSERT_NEAR(normalPace, 5.0f, 0.2f);

  // The scale becomes 1 / 2 and the speed 5 * 2 = 10, so the plane still covers 10 * 0.5 = 5 units
  // per real second. The 3 s of game time last 6 real seconds.
  slowMotion->BulletTimeFunc();
  EXPECT_FLOAT_EQ(timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f);
  EXPECT_TRUE(Log::contains("0.5"));
  const float slowStart = planeX();
  seconds(1.0f, kStep);
  EXPECT_NEAR(planeX() - slowStart, normalPace, 0.2f) << "the same distance per real second";

  seconds(4.9f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 0.5f) << "5.9 real seconds in";
  seconds(0.2f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "6.1 real seconds in";
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_TRUE(Log::contains("1"));
}

TEST_F(BulletTimeTest, PauseAndResumeDuringSlowMotionRestoreFullSpeedButNotThePlanesSpeed) {
  slowMotion->BulletTimeFunc();
  seconds(2.0f, kStep);  // 1 s of game time
  pause();
  seconds(5.0f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "the routine's wait holds while paused";
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f);
  resume();
  // One of the 3 s passed before the pause, and none during it. The other 2 s now run at full
  // speed, so 1.9 s is just short of the end and 2.1 s just past it.
  seconds(1.9f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f) << "the wait, now at full speed, is not over";
  seconds(0.2f, kStep);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BulletTimeTest, StartedWhilePausedItLeavesThePauseAlone) {
  pause();
  slowMotion->BulletTimeFunc();
  EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "the pause menu is up: the world must stay still";
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f);
  resume();
  // The world runs at full speed after the resume, so the 3 s wait takes 3 real seconds and not 6.
  seconds(3.1f, kStep);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BulletTimeTest, OverlappingSlowMotionsEndTimeAtTheFirstAndSpeedAfterTheLast) {
  slowMotion->BulletTimeFunc();
  seconds(2.0f, kStep);  // 1 s of game time into the first
  slowMotion->BulletTimeFunc();
  // Each start doubles the current speed, 5 to 10 to 20, and each end halves it again, so the
  // order of the ends does not matter.
  EXPECT_FLOAT_EQ(plane->movementSpeed, 20.0f);
  // The first needs 2 more game seconds, or 4 real ones at half speed. Its end sets the scale to
  // 1, so the second, with about 0.9 s left, finishes within the next 1.1 s.
  seconds(4.1f, kStep);  // the first has had its 3 s of game time
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f) << "the second still runs";
  seconds(1.1f, kStep);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BulletTimeTest, TheWorldComesBackToFullSpeedEvenIfThePlaneIsGone) {
  slowMotion->BulletTimeFunc();
  world.destroy(plane->sceneObject());
  // Just past the 6 real seconds of the wait, which must run to its end and reset the scale
  // without a plane to slow down.
  seconds(6.1f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BulletTimeTest, DestroyedMidwayItLeavesSpeedAndTimeScaleAsTheyAre) {
  slowMotion->BulletTimeFunc();
  seconds(1.0f, kStep);
  world.destroy(slowMotion->sceneObject());
  // Longer than the whole wait would have been: the routine ends with its object, so nothing
  // restores the scale or the speed.
  seconds(7.0f, kStep);
  EXPECT_FLOAT_EQ(timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f);
}

TEST_F(BulletTimeTest, ADividerOfZeroOrLessIsRefused) {
  // The scale is 1 / divider, so zero would divide by zero and -2 would give a negative scale. The
  // call changes neither the scale nor the speed.
  for (const float divider : {0.0f, -2.0f}) {
    SCOPED_TRACE(divider);
    slowMotion->divider = divider;
    slowMotion->BulletTimeFunc();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  }
}

}  // namespace
