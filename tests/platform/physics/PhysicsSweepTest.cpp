/*
 * Checks that a body moved by its velocity touches what lies between the two ends of a step, and
 * that other ways of moving it do not. Each case builds a fresh TriggerScene, steps it and
 * compares the logged calls with an exact, ordered list. The calls are written by the ContactLog
 * on each object, so both sides of a contact show up. The step numbers rest on steps of 0.02 s, in
 * which a velocity of 100 covers 2 units.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestBehaviours.h"
#include "platform/physics/CapsuleCollider.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A bullet 2 units a step, from z = -1 to z = 1 in its first step, through targets at z = 0
// that it never overlaps at either end of the step.
TEST(PhysicsSweep, FastSphereIsTestedAlongTheWayItMovedInAStep) {
  using Make = std::function<void(TriggerScene&)>;
  const struct {
    const char* what;
    Make target;
    bool onChild = false;  // the bullet's sphere on a child of the moving body
  } cases[] = {
      {"thin box",
       [](TriggerScene& s) {
         s.box("target", {0, 0, 0}, {2, 2, 0.1f});
       }},
      {"small sphere",
       [](TriggerScene& s) {
         // The bullet's centre passes 0.15 from this one's, outside its radius of 0.1. The two
         // radii add up to 0.2, so they touch only if the bullet's own size is swept too.
         s.sphere("target", {0.15f, 0, 0}, 0.1f);
       }},
      {"capsule across",
       [](TriggerScene& s) {
         SceneObject& o = s.world.createObject("target");
         o.addComponent<ContactLog>(s.calls);
         auto& c = o.addComponent<CapsuleCollider>();
         c.setRadius(0.05f);
         c.setDirection(CapsuleCollider::Axis::X);
       }},
      {"thin box, sphere on a child",
       [](TriggerScene& s) {
         s.box("target", {0, 0, 0}, {2, 2, 0.1f});
       },
       true},
  };
  for (const auto& c : cases) {
    TriggerScene s;
    SceneObject& bullet = s.sphere("bullet", {0, 0, -1}, 0.1f);
    SceneObject& moving = c.onChild ? s.world.createObject("rig") : bullet;
    if (c.onChild) {
      // Placed where the bullet already is, so that both start at z = -1. The log still says
      // "bullet", because collider and log sit on the child.
      moving.transform().setPosition({0, 0, -1});
      bullet.transform().setParent(&moving.transform());
    }
    moving.addComponent<Rigidbody>().setVelocity({0, 0, 100});
    c.target(s);
    EXPECT_THAT(s.run(3), ElementsAre("1: bullet enter target", "1: target enter bullet", "2: bullet leave target",
                                      "2: target leave bullet"))
        << c.what;
  }
}

// The velocity grows by 30 before each move, so step 8 covers 0.6 · 8 = 4.8 units, far more than
// the wall's thickness of 0.1.
TEST(PhysicsSweep, BulletAcceleratedByContinuousForceNeverSkipsAThinWall) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {0, 0, 0}, 0.1f);
  bullet.addComponent<Rigidbody>();
  bullet.addComponent<Thruster>(1500.0f);
  // After k steps it is at 0.3·k·(k+1): 16.8 after 7, 21.6 after 8.
  s.box("wall", {0, 0, 20}, {2, 2, 0.1f});
  EXPECT_THAT(s.run(10), ElementsAre("8: bullet enter wall", "8: wall enter bullet", "9: bullet leave wall",
                                     "9: wall leave bullet"));
}

TEST(PhysicsSweep, OnlyMotionByVelocityIsSwept) {
  using Move = std::function<void(SceneObject & bullet)>;
  const struct {
    const char* what;
    Move setup;
    Move eachStep;
  } cases[] = {
      {"placed across the wall by its transform", [](SceneObject& b) { b.addComponent<Rigidbody>(); },
       [](SceneObject& b) { b.transform().setPosition(b.transform().position() + glm::vec3(0, 0, 2)); }},
      {"kinematic, with a velocity",
       [](SceneObject& b) {
         Rigidbody& body = b.addComponent<Rigidbody>();
         body.setKinematic(true);
         body.setVelocity({0, 0, 100});
       },
       [](SceneObject& b) { b.transform().setPosition(b.transform().position() + glm::vec3(0, 0, 2)); }},
      {"slower than its radius, stopping short",
       [](SceneObject& b) {
         // One step ends at -0.22 with the front at -0.12, short of the wall's face at -0.05. A
         // second step at that speed would reach -0.04 and touch.
         b.transform().setPosition({0, 0, -0.3f});
         b.addComponent<Rigidbody>().setVelocity({0, 0, 4});  // 0.08 a step
       },
       [](SceneObject& b) { b.getComponent<Rigidbody>()->setVelocity({}); }},
  };
  for (const auto& c : cases) {
    TriggerScene s;
    SceneObject& bullet = s.sphere("bullet", {0, 0, -1}, 0.1f);
    c.setup(bullet);
    s.box("wall", {0, 0, 0}, {2, 2, 0.1f});
    // Calls are checked before the bullet is moved, so a move shows in the step that follows it.
    for (int i = 0; i < 3; ++i) {
      EXPECT_THAT(s.step(), IsEmpty()) << c.what;
      c.eachStep(bullet);
    }
  }
}

}  // namespace
