/*
 * Checks how frame time turns into fixed steps of 0.02 s under scaling and long stalls. A
 * StepCounter records the number of steps and the delta seen inside the last one, while runFrame()
 * feeds in chosen frame lengths.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace {

struct StepCounter : Behaviour {
  int steps = 0;
  float stepDelta = 0.0f;
  void fixedUpdate() override {
    ++steps;
    stepDelta = Time::Current().deltaTime();
  }
};

int stepsAfter(float timeScale, int frames, float frameSeconds) {
  World world;
  world.time().setTimeScale(timeScale);
  auto& c = world.createObject("c").addComponent<StepCounter>();
  for (int i = 0; i < frames; ++i) world.runFrame(frameSeconds);
  return c.steps;
}

TEST(Time, FixedStepsFollowScaledTime) {
  // One second holds 50 steps of 0.02 s; half speed leaves 0.5 s of game time, so 25.
  EXPECT_EQ(stepsAfter(1.0f, 60, 1.0f / 60.0f), 50);
  EXPECT_EQ(stepsAfter(0.5f, 60, 1.0f / 60.0f), 25);
  EXPECT_EQ(stepsAfter(0.0f, 60, 1.0f / 60.0f), 0);
}

TEST(Time, PhysicsStepsSeeTheStepLengthAsFrameTime) {
  World world;
  world.time().setTimeScale(0.5f);
  auto& c = world.createObject("c").addComponent<StepCounter>();
  for (int i = 0; i < 10; ++i) world.runFrame(0.05f);
  EXPECT_FLOAT_EQ(c.stepDelta, 0.02f);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.025f);
}

TEST(Time, ALongStallIsNotCaughtUpInABurst) {
  World world;
  world.setMaxStepsPerFrame(5);
  auto& c = world.createObject("c").addComponent<StepCounter>();
  // Two seconds would hold 100 steps, but the limit of 5 applies.
  world.runFrame(2.0f);
  EXPECT_EQ(c.steps, 5);
  world.runFrame(0.02f);
  EXPECT_EQ(c.steps, 6);  // the backlog was dropped, not carried
}

}  // namespace
