/*
 * Checks when a scene load takes effect and which root objects outlive it. Scenes are registered
 * as builder functions, one is loaded at once where a known starting state is needed, and another
 * is then requested while runFrame() drives the world towards the swap. rootNames() lists the
 * roots in order, so survivors and newcomers are compared together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"

using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Persistent : Behaviour {
  // Runs as part of the load that creates the object, so the mark is in place before a later load
  // clears the roots.
  void awake() override { world().keepAcrossLoads(sceneObject()); }
};

// Two scenes: "Menu" holds a surviving manager and a panel, "Level" holds an arena.
void addScenes(World& world) {
  // Registration order gives the index: "Menu" is 0 and "Level" is 1, which the tests pass as
  // plain numbers.
  world.scenes().addScene("Menu", [](World& w) {
    w.createObject("Managers").addComponent<Persistent>();
    w.createObject("Panel");
  });
  world.scenes().addScene("Level", [](World& w) { w.createObject("Arena"); });
}

std::vector<std::string> rootNames(const World& world) {
  std::vector<std::string> names;
  for (SceneObject* o : world.rootObjects()) names.push_back(o->name());
  return names;
}

TEST(Scene, AsyncLoadReportsProgressThenReplacesAllButSurvivors) {
  World world;
  addScenes(world);
  world.scenes().setLoadFrames(3);
  world.scenes().loadSceneNow(0);
  std::vector<int> loaded;
  world.scenes().onSceneLoaded([&](int index) { loaded.push_back(index); });

  auto load = world.scenes().loadSceneAsync(1);
  ASSERT_TRUE(load);
  std::vector<float> progress;
  while (!load->isDone()) {
    // With 3 load frames, each adds 0.3 up to 0.9; the fourth frame swaps the scene and reports
    // 1.0, hence four entries.
    world.runFrame(kFrame);
    progress.push_back(load->progress());
  }
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[3], 1.0f);
  EXPECT_THAT(rootNames(world), ElementsAre("Managers", "Arena"));
  EXPECT_THAT(loaded, ElementsAre(1));
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

TEST(Scene, NoLoadForAnUnknownIndexOrName) {
  World world;
  addScenes(world);
  EXPECT_EQ(world.scenes().loadSceneAsync(7), nullptr);
  EXPECT_FALSE(world.scenes().loadScene("Nowhere"));
}

TEST(Scene, LoadByNameHappensAtTheStartOfTheNextFrame) {
  World world;
  addScenes(world);
  world.scenes().loadSceneNow(1);
  ASSERT_TRUE(world.scenes().loadScene("Menu"));
  EXPECT_THAT(rootNames(world), ElementsAre("Arena"));
  world.runFrame(kFrame);
  EXPECT_THAT(rootNames(world), ElementsAre("Managers", "Panel"));
  EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
}

TEST(Scene, SceneObjectsAwakeAfterTheWholeSceneExists) {
  World world;
  int taggedSeenInAwake = 0;
  struct Counter : Behaviour {
    int* seen;
    explicit Counter(int* s) : seen(s) {}
    void awake() override { *seen = static_cast<int>(world().findAllWithTag("DontDestroy").size()); }
  };
  world.scenes().addScene("Start", [&](World& w) {
    auto& a = w.createObject("a");
    a.setTag("DontDestroy");
    // "b" does not exist yet here. An awake() called from within addComponent() would count 1
    // instead of 2.
    a.addComponent<Counter>(&taggedSeenInAwake);
    w.createObject("b").setTag("DontDestroy");
  });
  world.scenes().loadSceneNow(0);
  EXPECT_EQ(taggedSeenInAwake, 2);
}

}  // namespace
