/*
 * Follows handles to objects and components up to and past their destruction, and checks which
 * objects the look-ups by type, path and tag return. Destruction is only requested by
 * World::destroy and carried out by runFrame, so the tests step frames between the request and the
 * check.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Marker : Behaviour {};
// Lets a look-up for Marker show that it also finds derived types.
struct DerivedMarker : Marker {};

TEST(Handle, ReadsNullOnlyAfterEndOfFrameDestruction) {
  World world;
  auto& o = world.createObject("enemy");
  o.setTag("Enemy");
  Handle<SceneObject> h(o);
  Handle<Marker> component(o.addComponent<Marker>());

  struct Killer : Behaviour {
    Handle<SceneObject> target;
    std::string seenName, seenTag;
    bool stillThere = false;
    void update() override {
      // The target is read right after the request, in the same update, to show that it stays
      // usable until the frame ends.
      world().destroy(*target);
      stillThere = static_cast<bool>(target);
      seenName = target->name();
      seenTag = target->tag();
    }
  };
  auto& killer = world.createObject("killer").addComponent<Killer>();
  killer.target = h;
  world.runFrame(kFrame);
  EXPECT_TRUE(killer.stillThere);
  EXPECT_EQ(killer.seenName, "enemy");
  EXPECT_EQ(killer.seenTag, "Enemy");
  EXPECT_FALSE(h);
  EXPECT_FALSE(component);
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
}

TEST(Handle, DestroyAfterDelayWaitsForGameTime) {
  World world;
  Handle<SceneObject> h(world.createObject("bullet"));
  world.destroy(*h, 0.5f);
  // 29 frames make 0.483 s, short of the delay. The two after them make 0.517 s, so a rounding
  // error in the summed time cannot decide the result.
  for (int i = 0; i < 29; ++i) world.runFrame(kFrame);
  EXPECT_TRUE(h);
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_FALSE(h);
}

TEST(Handle, StaleHandleFromAnEarlierWorldReadsNull) {
  // Declared outside the block so that it outlives the world its object belonged to.
  Handle<SceneObject> stale;
  {
    World first;
    stale = first.createObject("manager");
    EXPECT_TRUE(stale);
  }
  World second;
  second.createObject("other");  // likely reuses the same slot
  EXPECT_FALSE(stale);
}

TEST(Handle, LookUpsFindDerivedTypesAndSkipInactiveDescendants) {
  World world;
  auto& root = world.createObject("root");
  auto& hidden = world.createObject("hidden", &root.transform());
  hidden.addComponent<DerivedMarker>();
  hidden.setActive(false);
  // The tree is root with hidden, a and c below it, and b below a. Depth first reaches b before c,
  // although c is closer to the root.
  auto& deep = world.createObject("a", &root.transform());
  auto& deeper = world.createObject("b", &deep.transform());
  auto& expected = deeper.addComponent<DerivedMarker>();
  auto& later = world.createObject("c", &root.transform());
  later.addComponent<Marker>();

  EXPECT_EQ(root.getComponentInChildren<Marker>(), &expected);  // depth first, inactive skipped
  EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_EQ(world.find("root/a/b"), &deeper);
}

TEST(Handle, FindWithTagSkipsInactiveObjects) {
  World world;
  // Created before the active one, so a search that ignored the active state could return it.
  auto& off = world.createObject("off");
  off.setTag("Player");
  off.setActive(false);
  auto& on = world.createObject("on");
  on.setTag("Player");
  EXPECT_EQ(world.findWithTag("Player"), &on);
  EXPECT_EQ(world.findAllWithTag("Player").size(), 1u);
}

}  // namespace
