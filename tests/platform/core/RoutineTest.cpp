/*
 * Checks when routines resume, in what order, and what ends them. A routine runs inside
 * startRoutine up to its first wait and is then resumed by runFrame, so each test starts routines,
 * steps frames and reads the steps they left behind. The running count shows whether an ended
 * routine is really gone or merely silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/Log.h"

using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Waiter : Behaviour {
  std::vector<std::string> steps;
  Routine waitSeconds(float s) {
    steps.push_back("before");
    co_await WaitForSeconds{s};
    steps.push_back("after");
  }
  // Writes before each wait, so countFrames(3) leaves frame0 at the start and frame1 and frame2 in
  // the next two frames. It ends only in the third frame, after its last wait.
  Routine countFrames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await NextFrame{};
    }
  }
};

// Frames until the one-second wait finishes, under a given time scale; -1 if never within the limit.
int framesForOneSecondWait(float timeScale, int limit) {
  World world;
  world.time().setTimeScale(timeScale);
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startRoutine(w.waitSeconds(1.0f));
  for (int frame = 1; frame <= limit; ++frame) {
    world.runFrame(kFrame);
    // The second step is "after", written once the wait is over.
    if (w.steps.size() == 2) return frame;
  }
  return -1;
}

TEST(Routine, RunsAtOnceToItsFirstWait) {
  World world;
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startRoutine(w.waitSeconds(1.0f));
  EXPECT_THAT(w.steps, ElementsAre("before"));
}

TEST(Routine, SecondWaitsFollowTheTimeScale) {
  // One second at 60 frames a second takes 60 frames, and twice as many at half speed. At scale
  // zero game time stands still, so the limit is reached.
  EXPECT_EQ(framesForOneSecondWait(1.0f, 1000), 60);
  EXPECT_EQ(framesForOneSecondWait(0.5f, 1000), 120);
  EXPECT_EQ(framesForOneSecondWait(0.0f, 1000), -1);
}

TEST(Routine, NextFrameWaitsAdvanceEvenAtTimeScaleZero) {
  World world;
  world.time().setTimeScale(0.0f);
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startRoutine(w.countFrames(3));
  EXPECT_THAT(w.steps, ElementsAre("frame0"));
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_THAT(w.steps, ElementsAre("frame0", "frame1", "frame2"));
}

TEST(Routine, SeveralPerBehaviourRunSideBySide) {
  World world;
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startRoutine(w.countFrames(2));
  // A wait of zero seconds still gives up the rest of this frame. The two then resume in the order
  // they were started, so frame1 comes before after.
  w.startRoutine(w.waitSeconds(0.0f));
  world.runFrame(kFrame);
  EXPECT_THAT(w.steps, ElementsAre("frame0", "before", "frame1", "after"));
}

TEST(Routine, DeactivationEndsRoutinesForGood) {
  World world;
  auto& o = world.createObject("w");
  auto& w = o.addComponent<Waiter>();
  w.startRoutine(w.countFrames(100));
  // Off and on again before any frame runs: the routine is ended at the switching off, not paused
  // until the object is active again.
  o.setActive(false);
  o.setActive(true);
  for (int i = 0; i < 5; ++i) world.runFrame(kFrame);
  EXPECT_THAT(w.steps, ElementsAre("frame0"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(Routine, DisablingTheBehaviourDoesNotEndThem) {
  World world;
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startRoutine(w.countFrames(3));
  // Unlike the deactivation above, this leaves the routine running, and both remaining steps are
  // still written.
  w.setEnabled(false);
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_EQ(w.steps.size(), 3u);
}

TEST(Routine, DestructionEndsThemAtTheEndOfTheFrame) {
  World world;
  auto& o = world.createObject("w");
  auto& w = o.addComponent<Waiter>();
  w.startRoutine(w.countFrames(100));
  world.destroy(o);
  world.runFrame(kFrame);  // the routine still runs in this frame: destruction comes last
  EXPECT_EQ(world.routines().runningCount(), 0u);
  // One more frame, to show that the loop runs on without the destroyed routine.
  world.runFrame(kFrame);
}

TEST(Routine, ARoutineThatDeactivatesItsOwnObjectIsNotResumedAgain) {
  World world;
  struct SelfStopper : Behaviour {
    int resumed = 0;
    Routine run() {
      co_await NextFrame{};
      ++resumed;
      sceneObject().setActive(false);  // ends this very routine while it runs
      ++resumed;
      co_await NextFrame{};
      ++resumed;
    }
  };
  auto& s = world.createObject("s").addComponent<SelfStopper>();
  s.startRoutine(s.run());
  for (int i = 0; i < 4; ++i) world.runFrame(kFrame);
  // The routine runs on to its next wait after switching its object off, which gives the second
  // count. The third would need another resumption.
  EXPECT_EQ(s.resumed, 2);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(Routine, StopByIdEndsOnlyThatOne) {
  World world;
  auto& w = world.createObject("w").addComponent<Waiter>();
  const RoutineId a = w.startRoutine(w.countFrames(5));
  w.startRoutine(w.waitSeconds(0.0f));
  // Stopped before any frame, so frame1 is never written, while the waiting routine beside it
  // finishes.
  w.stopRoutine(a);
  world.runFrame(kFrame);
  EXPECT_THAT(w.steps, ElementsAre("frame0", "before", "after"));
}

TEST(Routine, AnExceptionEndsTheRoutineAndIsLogged) {
  World world;
  Log::clearCapture();
  struct Faulty : Behaviour {
    Routine run() {
      co_await NextFrame{};
      // Thrown after the first wait, so it surfaces inside runFrame and not in startRoutine. The
      // frame loop must log it and drop the routine without letting it out.
      throw std::runtime_error("bad wave");
    }
  };
  auto& f = world.createObject("f").addComponent<Faulty>();
  f.startRoutine(f.run());
  world.runFrame(kFrame);
  EXPECT_TRUE(Log::contains("routine ended by an exception: bad wave"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

}  // namespace
