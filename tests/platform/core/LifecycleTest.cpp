/*
 * Compares the exact list of engine calls that Recorder behaviours write while objects are built,
 * switched, stepped and destroyed. The list is declared before the world because locals are
 * destroyed in reverse order and the world's teardown still writes to it. Many tests clear it
 * after the set-up, so that only the calls of the step under test remain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "Recorder.h"

using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, InstantiationCallsAwakeAndEnableBeforeReturning) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  // The labels a and b replace the object names in the list. The expected order shows awake and
  // onEnable coming as a pair, parent before child, not all the awakes first.
  const Template plane("plane", [&](SceneObject& root) {
    root.addComponent<Recorder>(calls, "a");
    auto& child = world.createObject("gun", &root.transform());
    child.addComponent<Recorder>(calls, "b");
  });
  // glm::quat takes w first, so this is the identity rotation.
  SceneObject& made = world.instantiate(plane, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  calls.push_back("returned");
  EXPECT_THAT(calls, ElementsAre("a.awake", "a.onEnable", "b.awake", "b.onEnable", "returned"));
  EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
}

TEST(Lifecycle, PlacementIsSetBeforeAwake) {
  World world;
  glm::vec3 seenInAwake{};
  struct Probe : Behaviour {
    glm::vec3* seen;
    explicit Probe(glm::vec3* s) : seen(s) {}
    // Copies the position at the moment of the call; reading it after instantiate would not tell
    // whether it was set before awake or later.
    void awake() override { *seen = transform().position(); }
  };
  const Template t("probe", [&](SceneObject& root) { root.addComponent<Probe>(&seenInAwake); });
  world.instantiate(t, glm::vec3(4, 0, 7), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(seenInAwake, glm::vec3(4, 0, 7));
}

TEST(Lifecycle, StartComesBeforeFirstFixedUpdateAndUpdateInTheSameFrame) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  world.createObject("o").addComponent<Recorder>(calls);
  calls.clear();
  // A frame of 0.02 s brings one fixed step here, while the 1/60 s frame of the destroy test below
  // brings none.
  world.runFrame(0.02f);
  EXPECT_THAT(calls, ElementsAre("o.start", "o.fixedUpdate", "o.update"));
  calls.clear();
  world.runFrame(0.02f);
  EXPECT_THAT(calls, ElementsAre("o.fixedUpdate", "o.update"));
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameOrPhysicsCalls) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  auto& r = world.createObject("o").addComponent<Recorder>(calls);
  r.setEnabled(false);
  calls.clear();
  // Long enough for fixed steps if the behaviour were enabled. They are not made up later: the
  // next 0.02 s frame still brings just one, and start too has waited for the enabling.
  world.runFrame(0.05f);
  EXPECT_THAT(calls, ElementsAre());
  r.setEnabled(true);
  world.runFrame(0.02f);
  EXPECT_THAT(calls, ElementsAre("o.onEnable", "o.start", "o.fixedUpdate", "o.update"));
}

TEST(Lifecycle, EnablingAnEnabledBehaviourDoesNothing) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  auto& r = world.createObject("o").addComponent<Recorder>(calls);
  calls.clear();
  r.setEnabled(true);
  EXPECT_TRUE(calls.empty());
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  SceneObject* made = nullptr;
  // Inside build the waking is put off until the function has run, so the object can be switched
  // off first. Outside it, addComponent wakes the behaviour at once.
  world.build([&] {
    made = &world.createObject("o");
    made->addComponent<Recorder>(calls);
    made->setActive(false);
  });
  EXPECT_TRUE(calls.empty());
  made->setActive(true);
  EXPECT_THAT(calls, ElementsAre("o.awake", "o.onEnable"));
  made->setActive(false);
  EXPECT_THAT(calls, ElementsAre("o.awake", "o.onEnable", "o.onDisable"));
}

TEST(Lifecycle, ParentDeactivationDisablesChildren) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  auto& parent = world.createObject("p");
  auto& child = world.createObject("c", &parent.transform());
  child.addComponent<Recorder>(calls);
  parent.setActive(false);
  // The parent's state changes only what is in effect for the child; the child's own flag stays
  // set, so the two have to be asked separately.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Adds nothing to the list: a behaviour disabled through its parent gets neither start nor
  // update.
  world.runFrame(kFrame);
  EXPECT_THAT(calls, ElementsAre("c.awake", "c.onEnable", "c.onDisable"));
}

TEST(Lifecycle, RunTimeAddedComponentIsLiveAtOnce) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  auto& o = world.createObject("o");
  o.addComponent<Recorder>(calls);
  // No frame has run, so both calls came from within addComponent.
  EXPECT_THAT(calls, ElementsAre("o.awake", "o.onEnable"));
  EXPECT_NE(o.getComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, ExceptionInUpdateIsLoggedAndOtherBehavioursStillRun) {
  std::vector<std::string> calls;
  World world;
  Log::clearCapture();
  struct Thrower : Behaviour {
    void update() override { throw std::runtime_error("boom"); }
  };
  world.createObject("bad").addComponent<Thrower>();
  world.createObject("good").addComponent<Recorder>(calls);
  world.runFrame(kFrame);
  // The log line names the call and the object as well as the exception's text.
  EXPECT_TRUE(Log::contains("update on 'bad' failed: boom"));
  // Looks for the one entry because the list also holds the awake, onEnable and start calls.
  EXPECT_THAT(calls, ::testing::Contains("good.update"));
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameWithDisableThenDestroy) {
  std::vector<std::string> calls;  // outlives the world, which still reports its teardown
  World world;
  struct SelfDestroyer : Behaviour {
    void update() override { world().destroy(sceneObject()); }
  };
  auto& o = world.createObject("o");
  o.addComponent<Recorder>(calls);
  o.addComponent<SelfDestroyer>();
  calls.clear();
  world.runFrame(kFrame);
  // The update still completes after the request; onDisable and onDestroy follow once the frame's
  // updates are over.
  EXPECT_THAT(calls, ElementsAre("o.start", "o.update", "o.onDisable", "o.onDestroy"));
}

}  // namespace
