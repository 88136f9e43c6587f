// WaitUntil and awaiting a child routine: on which frame, and in which order, a routine goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "FrameStepper.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

using ::testing::ElementsAre;

namespace {

// Writes "what@frame" for each step of its routines, the frame being the one it ran in.
struct Journal : Behaviour {
  std::vector<std::string> steps;
  bool ready = false;
  int asked = 0;

  void note(const std::string& what) { steps.push_back(what + "@" + std::to_string(world().time().frameCount())); }

  Routine untilReady(std::string name) {
    note(name + " waits");
    co_await WaitUntil{[this] {
      ++asked;
      return ready;
    }};
    note(name + " goes on");
  }
  Routine frames(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      note(name + std::to_string(i));
      co_await NextFrame{};
    }
    note(name + " done");
  }
  Routine parent(int childFrames) {
    note("parent");
    co_await frames("child", childFrames);
    note("parent goes on");
    co_await NextFrame{};
    note("parent done");
  }
};

// Counts the frames of a child that are destroyed, finished or not.
struct Held {
  int* destroyed;
  ~Held() { ++*destroyed; }
};

// Its counts are kept outside it, so that they can be read once it is destroyed.
struct Family : Behaviour {
  int* destroyed = nullptr;
  int* grandchildSteps = nullptr;
  Routine grandchild() {
    Held held{destroyed};
    while (true) {
      ++*grandchildSteps;
      co_await NextFrame{};
    }
  }
  Routine child() {
    Held held{destroyed};
    co_await grandchild();
  }
  Routine parent() {
    Held held{destroyed};
    co_await child();
  }
};

TEST(RoutineWaitUntil, AConditionThatHoldsAlreadyGoesStraightOn) {
  World world;
  auto& j = world.createObject("j").addComponent<Journal>();
  j.ready = true;
  j.startRoutine(j.untilReady("a"));
  EXPECT_THAT(j.steps, ElementsAre("a waits@0", "a goes on@0"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Asked once at the co_await and once in each later frame, at time scale 0 too, and resumed in
// the first frame in which it holds.
TEST(RoutineWaitUntil, IsAskedOnceAFrameAndResumesInTheFirstFrameItHolds) {
  World world;
  world.time().setTimeScale(0.0f);
  auto& j = world.createObject("j").addComponent<Journal>();
  j.startRoutine(j.untilReady("a"));
  FrameStepper(world).frames(3);
  EXPECT_EQ(j.asked, 4);
  j.ready = true;
  FrameStepper(world).frames(2);
  EXPECT_THAT(j.steps, ElementsAre("a waits@0", "a goes on@4"));
  EXPECT_EQ(j.asked, 5);
}

// The condition is asked at the routine's turn among the frame's routines: what an earlier
// routine changes counts in that frame, what a later one changes in the next.
TEST(RoutineWaitUntil, IsAskedInTheRoutinesOrder) {
  World world;
  struct Setter : Behaviour {
    Journal* target = nullptr;
    Routine setOnSecondFrame() {
      co_await NextFrame{};
      co_await NextFrame{};
      target->ready = true;
    }
  };
  for (const bool setterFirst : {true, false}) {
    SCOPED_TRACE(setterFirst ? "set by an earlier routine" : "set by a later routine");
    auto& j = world.createObject("j").addComponent<Journal>();
    auto& setter = world.createObject("setter").addComponent<Setter>();
    setter.target = &j;
    const auto start = static_cast<int>(world.time().frameCount());
    if (setterFirst) setter.startRoutine(setter.setOnSecondFrame());
    j.startRoutine(j.untilReady("a"));
    if (!setterFirst) setter.startRoutine(setter.setOnSecondFrame());
    FrameStepper(world).frames(4);
    EXPECT_EQ(j.steps.back(), "a goes on@" + std::to_string(start + (setterFirst ? 2 : 3)));
  }
}

// Asked by the frame loop (not at the co_await), a condition that deactivates its own object
// ends its routine there: the routine is not resumed, and its frame outlives the condition.
TEST(RoutineWaitUntil, AConditionThatDeactivatesItsObjectEndsTheRoutineUnresumed) {
  World world;
  struct Quitter : Behaviour {
    int asked = 0;
    bool resumed = false;
    Routine run() {
      co_await WaitUntil{[this] {
        if (++asked == 1) return false;
        sceneObject().setActive(false);
        return true;
      }};
      resumed = true;
    }
  };
  auto& q = world.createObject("q").addComponent<Quitter>();
  q.startRoutine(q.run());
  FrameStepper(world).frames(3);
  EXPECT_EQ(q.asked, 2);
  EXPECT_FALSE(q.resumed);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(RoutineWaitUntil, AConditionThatThrowsEndsTheRoutineAndIsLogged) {
  World world;
  Log::clearCapture();
  struct Faulty : Behaviour {
    int asked = 0;
    Routine run() {
      co_await WaitUntil{[this]() -> bool {
        if (++asked == 2) throw std::runtime_error("no such zone");
        return false;
      }};
    }
  };
  auto& f = world.createObject("f").addComponent<Faulty>();
  f.startRoutine(f.run());
  FrameStepper(world).frames(3);
  EXPECT_EQ(f.asked, 2);
  EXPECT_TRUE(Log::contains("routine ended by an exception: no such zone"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(RoutineChild, AChildThatNeverWaitsLetsTheParentGoStraightOn) {
  World world;
  auto& j = world.createObject("j").addComponent<Journal>();
  j.startRoutine(j.parent(0));
  EXPECT_THAT(j.steps, ElementsAre("parent@0", "child done@0", "parent goes on@0"));
}

// The child starts inside the parent's step and the parent goes on inside the child's last.
TEST(RoutineChild, TheParentGoesOnInTheFrameOfTheChildsLastStep) {
  World world;
  auto& j = world.createObject("j").addComponent<Journal>();
  j.startRoutine(j.parent(2));
  FrameStepper(world).frames(3);
  EXPECT_THAT(j.steps,
              ElementsAre("parent@0", "child0@0", "child1@1", "child done@2", "parent goes on@2", "parent done@3"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// A child steps at its parent's place among the frame's routines, not after those started later.
TEST(RoutineChild, StepsAtItsParentsTurn) {
  World world;
  auto& j = world.createObject("j").addComponent<Journal>();
  j.startRoutine(j.parent(3));
  j.startRoutine(j.frames("later", 3));
  FrameStepper(world).frames(1);
  EXPECT_THAT(j.steps, ElementsAre("parent@0", "child0@0", "later0@0", "child1@1", "later1@1"));
}

TEST(RoutineChild, AChildsWaitsKeepTheirOwnRules) {
  World world;
  struct Timed : Behaviour {
    std::uint64_t wentOnInFrame = 0;
    Routine second() { co_await WaitForSeconds{1.0f}; }
    Routine parent() {
      co_await second();
      wentOnInFrame = world().time().frameCount();
    }
  };
  auto& t = world.createObject("t").addComponent<Timed>();
  t.startRoutine(t.parent());
  FrameStepper(world).frames(70);
  EXPECT_EQ(t.wentOnInFrame, 60u);
}

TEST(RoutineChild, NestedChildrenAreStoppedWithTheirParentAndTheirFramesDestroyed) {
  struct Case {
    const char* how;
    void (*stop)(World&, Family&, RoutineId);
  };
  const Case cases[] = {
      {"stopped by id", [](World&, Family& f, RoutineId id) { f.stopRoutine(id); }},
      {"all of the behaviour's", [](World&, Family& f, RoutineId) { f.stopAllRoutines(); }},
      {"object deactivated", [](World&, Family& f, RoutineId) { f.sceneObject().setActive(false); }},
      {"object destroyed", [](World& w, Family& f, RoutineId) { w.destroy(f.sceneObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    World world;
    int destroyed = 0;
    int grandchildSteps = 0;
    auto& f = world.createObject("f").addComponent<Family>();
    f.destroyed = &destroyed;
    f.grandchildSteps = &grandchildSteps;
    const RoutineId id = f.startRoutine(f.parent());
    FrameStepper(world).frames(2);
    EXPECT_EQ(grandchildSteps, 3);
    EXPECT_EQ(destroyed, 0);
    c.stop(world, f, id);
    FrameStepper(world).frames(1);  // a destroyed object's routines still run in its last frame
    EXPECT_EQ(world.routines().runningCount(), 0u);
    EXPECT_EQ(destroyed, 3);  // the parent's, the child's and the grandchild's
    const int steps = grandchildSteps;
    FrameStepper(world).frames(2);
    EXPECT_EQ(grandchildSteps, steps);
  }
}

TEST(RoutineChild, AChildThatDeactivatesItsObjectEndsItsParentToo) {
  World world;
  struct Quitter : Behaviour {
    bool parentWentOn = false;
    Routine child() {
      co_await NextFrame{};
      sceneObject().setActive(false);
    }
    Routine parent() {
      co_await child();
      parentWentOn = true;
    }
  };
  auto& q = world.createObject("q").addComponent<Quitter>();
  q.startRoutine(q.parent());
  FrameStepper(world).frames(2);
  EXPECT_FALSE(q.parentWentOn);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// An exception that ends a child comes out of the parent's co_await: caught there, the parent
// goes on; not caught, it ends the parent and is logged once.
TEST(RoutineChild, AChildsExceptionComesOutOfTheParentsAwait) {
  World world;
  Log::clearCapture();
  struct Faulty : Behaviour {
    std::string caught;
    Routine child() {
      co_await NextFrame{};
      throw std::runtime_error("bad squad");
    }
    Routine catching() {
      try {
        co_await child();
      } catch (const std::runtime_error& e) {
        caught = e.what();
      }
    }
    Routine notCatching() {
      co_await child();
      caught = "went on";
    }
  };
  auto& f = world.createObject("f").addComponent<Faulty>();
  f.startRoutine(f.catching());
  FrameStepper(world).frames(1);
  EXPECT_EQ(f.caught, "bad squad");
  EXPECT_FALSE(Log::contains("bad squad"));
  f.caught.clear();
  f.startRoutine(f.notCatching());
  FrameStepper(world).frames(1);
  EXPECT_EQ(f.caught, "");
  EXPECT_TRUE(Log::contains("routine ended by an exception: bad squad"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

}  // namespace
