/*
 * Tests the rig's forward motion from its opening rush to cruising and stopping. The rig starts at
 * thirteen times its speed, slows by an equal amount each step, and enables the weapon on its
 * child once the rush is over. The tests advance the game in fixed steps and read the rig's
 * position, its current speed and the weapon's state.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "scenery/Scrolling.h"
#include "weapons/Weapon.h"

namespace {

// A rig cruising at 10 with a switched-off weapon on a child, in a challenge run in play.
class ScrollingTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    enterLevel(2);
    gameManager().playerSaveData.planeSaveData.emplace(1);
    world.build([&] {
      SceneObject& object = world.createObject("Rig");
      // The speed is set inside the build, and the starting speed of 13 × 10 = 130 is already in
      // place when the build returns, before any step.
      rig = object.addComponent<Scrolling>();
      rig->speed = 10.0f;
      weapon = world.createObject("Gun", &object.transform()).addComponent<Weapon>();
      weapon->shooting = false;
      // Switched off here so that enabled() later shows whether the rig has armed it.
      weapon->setEnabled(false);
    });
  }

  float z() const { return rig->transform().position().z; }

  Handle<Scrolling> rig;
  Handle<Weapon> weapon;
};

TEST_F(ScrollingTest, RushesInAtThirteenTimesAndArmsTheWeaponOnlyOnceAtCruisingSpeed) {
  EXPECT_FLOAT_EQ(rig->currentSpeed(), 130.0f);
  EXPECT_EQ(Scrolling::_instance.get(), rig.get());
  steps(1);
  EXPECT_NEAR(rig->currentSpeed(), 129.0f, 1e-4f);
  // The rig slows first and moves after: the first step covers 129 × kStep, not 130 × kStep.
  EXPECT_NEAR(z(), 129.0f * kStep, 1e-4f);

  steps(118);  // 2.38 s of rush
  EXPECT_GT(rig->currentSpeed(), 10.0f);
  EXPECT_FALSE(weapon->enabled());
  // Losing 1 each step, the speed falls from 130 to 10 in 120 steps. The weapon follows one step
  // later, on step 121.
  steps(1);  // 2.4 s: the rush is over
  EXPECT_NEAR(rig->currentSpeed(), 10.0f, 1e-3f);
  EXPECT_FALSE(weapon->enabled());
  steps(1);
  EXPECT_TRUE(weapon->enabled());

  const float before = z();
  steps(10);
  EXPECT_NEAR(z() - before, rig->currentSpeed() * kStep * 10, 1e-3f);
  EXPECT_NEAR(rig->currentSpeed(), 10.0f, 1e-3f);
}

TEST_F(ScrollingTest, OutsidePlayItNeitherMovesNorSlows) {
  for (GameState state : {GameState::Pause, GameState::Loading, GameState::LevelFail, GameState::LevelClear}) {
    SCOPED_TRACE(GameStateName(state));
    gameManager().gameState = state;
    // Longer than the whole rush, so a slowdown that ran on outside play would show. The same rig
    // goes through all the states, and any change would carry over.
    steps(200);
    EXPECT_EQ(z(), 0.0f);
    EXPECT_FLOAT_EQ(rig->currentSpeed(), 130.0f);
    EXPECT_FALSE(weapon->enabled());
  }
}

TEST_F(ScrollingTest, StoppedRigStaysPutWhateverItsSpeedBecomes) {
  // Past the 121 steps of rush and arming, so the rig is cruising with its weapon on when it is
  // stopped.
  steps(150);
  ASSERT_TRUE(weapon->enabled());
  rig->SetStop();
  const float stoppedAt = z();
  // Neither the old speed, zero nor a higher one may set a stopped rig moving again.
  for (float speed : {10.0f, 0.0f, 25.0f}) {
    rig->speed = speed;
    steps(20);
    EXPECT_EQ(z(), stoppedAt);
  }
  EXPECT_TRUE(weapon->enabled());
}

TEST_F(ScrollingTest, ZeroSpeedWhileCruisingKeepsItGoing) {
  steps(150);
  rig->speed = 0.0f;
  const float before = z();
  const float cruising = rig->currentSpeed();
  steps(10);
  EXPECT_NEAR(z() - before, cruising * kStep * 10, 1e-3f);
}

TEST_F(ScrollingTest, SecondRigIsRefusedButStillMoves) {
  Handle<Scrolling> second;
  world.build([&] {
    second = world.createObject("Rig2").addComponent<Scrolling>();
    second->speed = 1.0f;
  });
  EXPECT_TRUE(Log::contains("two singleton failure(Scrolling)"));
  EXPECT_EQ(Scrolling::_instance.get(), rig.get());
  steps(1);
  // The slowdown is in proportion to the rig's speed: at speed 1 the rush starts at 13 and loses
  // 0.1 in the first step, leaving 12.9.
  EXPECT_NEAR(second->transform().position().z, 12.9f * kStep, 1e-5f);
}

}  // namespace
