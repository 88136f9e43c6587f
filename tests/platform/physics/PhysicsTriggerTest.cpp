/*
 * Checks which overlapping colliders get trigger calls, on which step and in what order.
 * TriggerScene supplies trigger colliders with logs; a test changes bodies, layers, flags or
 * places, runs one or more steps and compares the whole list of calls. A pair brings a call to
 * both sides when it starts to overlap and again when it parts, and is silent in between. One side
 * needs an enabled body, its own or an ancestor's, which is why some objects that never move by
 * velocity get a kinematic one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PhysicsTestBehaviours.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(PhysicsTrigger, BodyFlyingThroughAStaticTriggerEntersThenLeavesOnTheRightSteps) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {-1.5f, 0, 0}, 0.25f);
  bullet.addComponent<Rigidbody>().setVelocity({10, 0, 0});  // 0.2 a step
  s.box("wall", {0, 0, 0}, {1, 1, 1});
  // Touches the wall's face (x = -0.5) once at x = -0.75, leaves it once past x = 0.75.
  EXPECT_THAT(s.run(14), ElementsAre("4: bullet enter wall", "4: wall enter bullet", "12: bullet leave wall",
                                     "12: wall leave bullet"));
}

TEST(PhysicsTrigger, ChildColliderIsCarriedByItsParentsBody) {
  TriggerScene s;
  SceneObject& rig = s.world.createObject("rig");
  rig.transform().setPosition({0, 0, -1.1f});
  rig.addComponent<Rigidbody>().setVelocity({0, 0, 10});
  SceneObject& gun = s.sphere("gun", {0, 0, 0}, 0.1f);
  // With false the gun keeps its local position of zero and so jumps to the rig at z = -1.1. Had
  // it kept its world position, it would start inside the wall and enter on step 1. From -1.1 it
  // reaches -0.7 after two steps and -0.5 after three, past the touching point at -0.6.
  gun.transform().setParent(&rig.transform(), false);
  s.box("wall", {0, 0, 0}, {1, 1, 1});
  EXPECT_THAT(s.run(3), ElementsAre("3: gun enter wall", "3: wall enter gun"));
}

// The gun's own body steps before the rig's, which then carries it: its volume is taken where
// the rig has left it, as if it had no body of its own.
TEST(PhysicsTrigger, ColliderWithABodyOfItsOwnUnderAMovingBodyIsTestedWhereTheStepLeftIt) {
  TriggerScene s;
  // The gun and its body are made before the rig on purpose: that order is what lets the gun's
  // body step first, while the rig has yet to move.
  SceneObject& gun = s.sphere("gun", {0, 0, 0}, 0.1f);
  gun.addComponent<Rigidbody>().setKinematic(true);
  SceneObject& rig = s.world.createObject("rig");
  rig.transform().setPosition({0, 0, -1.1f});
  rig.addComponent<Rigidbody>().setVelocity({0, 0, 10});
  gun.transform().setParent(&rig.transform(), false);
  s.box("wall", {0, 0, 0}, {1, 1, 1});
  EXPECT_THAT(s.run(3), ElementsAre("3: gun enter wall", "3: wall enter gun"));
}

// A collider follows whichever body is its object's own as bodies are disabled, added and
// destroyed around it; the sanitizer build checks that none is left pointing at a gone body.
TEST(PhysicsTrigger, ColliderKeepsItsVolumeAsTheBodiesOnItsObjectComeAndGo) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {-1.5f, 0, 0}, 0.25f);
  Rigidbody& flying = bullet.addComponent<Rigidbody>();
  flying.setVelocity({10, 0, 0});  // 0.2 a step
  // While both bodies are enabled the first one added drives the object, so the bullet still
  // flies: -1.5 + 2 · 0.2 = -1.1.
  Rigidbody& held = bullet.addComponent<Rigidbody>();
  held.setKinematic(true);
  s.box("wall", {0, 0, 0}, {1, 1, 1});
  EXPECT_THAT(s.run(2), IsEmpty());
  flying.setEnabled(false);  // the kinematic body takes over: the bullet stays at -1.1
  EXPECT_THAT(s.run(3), IsEmpty());
  bullet.transform().setPosition({-0.7f, 0, 0});
  EXPECT_THAT(s.step(), ElementsAre("bullet enter wall", "wall enter bullet"));
  s.world.destroy(held);
  // The body kept its velocity of 10 while disabled. From -0.7 it is at 0.7 after seven steps,
  // still touching, and at 0.9 after the eighth.
  flying.setEnabled(true);
  EXPECT_THAT(s.run(8), ElementsAre("8: bullet leave wall", "8: wall leave bullet"));
  SphereCollider& collider = *bullet.getComponent<SphereCollider>();
  // The collider is off while its last body goes away, so on return it must find that it has no
  // body, rather than use the one it had before.
  collider.setEnabled(false);
  s.world.destroy(flying);
  EXPECT_THAT(s.step(), IsEmpty());
  collider.setEnabled(true);
  bullet.transform().setPosition({0, 0, 0});
  EXPECT_THAT(s.step(), IsEmpty()) << "two static volumes";
  // Nothing moves here: gaining a body is enough to turn an overlap that was ignored into an
  // enter.
  bullet.addComponent<Rigidbody>().setKinematic(true);
  EXPECT_THAT(s.step(), ElementsAre("bullet enter wall", "wall enter bullet"));
}

TEST(PhysicsTrigger, SphereGrownByItsScaleEntersWithoutMoving) {
  TriggerScene s;
  SceneObject& wave = s.sphere("wave", {0, 0, 0}, 0.5f);
  wave.addComponent<Rigidbody>().setKinematic(true);
  s.sphere("monster", {1.9f, 0, 0}, 0.5f);
  EXPECT_THAT(s.step(), IsEmpty());
  // The radii now add up to 1.5 + 0.5 = 2.0, more than the distance of 1.9; before, they made 1.0.
  // The sign must be dropped, since the plain maximum of the three scales is 1 and would leave the
  // spheres apart.
  wave.transform().setLocalScale({1, -3, 1});  // the largest axis, by size, sets the radius: 1.5
  EXPECT_THAT(s.step(), ElementsAre("wave enter monster", "monster enter wave"));
}

// Spheres a and b always overlap at the start, with centres 0.5 apart and radii adding up to 1.0.
// What a row sets up therefore decides alone whether the pair is reported in the single step that
// follows.
TEST(PhysicsTrigger, WhichOverlappingPairsCount) {
  using Setup = std::function<void(TriggerScene&, SceneObject & a, SceneObject & b)>;
  // Gives both sides a body, so that in the rows using it only trigger flags or layers can silence
  // the pair.
  auto bodies = [](SceneObject& a, SceneObject& b) {
    a.addComponent<Rigidbody>();
    b.addComponent<Rigidbody>();
  };
  const struct {
    const char* what;
    Setup setup;
    bool reports;
  } cases[] = {
      {"two static triggers", [](TriggerScene&, SceneObject&, SceneObject&) {}, false},
      {"a body at rest on one", [](TriggerScene&, SceneObject& a, SceneObject&) { a.addComponent<Rigidbody>(); }, true},
      {"a kinematic body on one",
       [](TriggerScene&, SceneObject& a, SceneObject&) { a.addComponent<Rigidbody>().setKinematic(true); }, true},
      {"a disabled body on one",
       [](TriggerScene&, SceneObject& a, SceneObject&) { a.addComponent<Rigidbody>().setEnabled(false); }, false},
      {"a second body on one when the first is disabled",
       [](TriggerScene&, SceneObject& a, SceneObject&) {
         a.addComponent<Rigidbody>();
         a.addComponent<Rigidbody>();
         // Disables the body that was in charge, so the second has to take over.
         a.getComponents<Rigidbody>()[0]->setEnabled(false);
       },
       true},
      {"both bodies on one disabled",
       [](TriggerScene&, SceneObject& a, SceneObject&) {
         a.addComponent<Rigidbody>();
         a.addComponent<Rigidbody>();
         for (Rigidbody* body : a.getComponents<Rigidbody>()) body->setEnabled(false);
       },
       false},
      {"a body on one disabled and enabled again",
       [](TriggerScene&, SceneObject& a, SceneObject&) {
         Rigidbody& body = a.addComponent<Rigidbody>();
         body.setEnabled(false);
         body.setEnabled(true);
       },
       true},
      {"a collider enabled again beside a live body",
       [](TriggerScene&, SceneObject& a, SceneObject&) {
         // The body arrives while the collider is off, so the collider has to look for it when it
         // is enabled again.
         a.getComponent<Collider>()->setEnabled(false);
         a.addComponent<Rigidbody>();
         a.getComponent<Collider>()->setEnabled(true);
       },
       true},
      {"a body on an ancestor",
       [](TriggerScene& s, SceneObject& a, SceneObject&) {
         SceneObject& rig = s.world.createObject("rig");
         rig.addComponent<Rigidbody>();
         a.transform().setParent(&rig.transform());
       },
       true},
      {"both under one body",
       [](TriggerScene& s, SceneObject& a, SceneObject& b) {
         // Colliders carried by the same body belong together and do not report each other, even
         // though that body is live and both are triggers.
         SceneObject& rig = s.world.createObject("rig");
         rig.addComponent<Rigidbody>();
         a.transform().setParent(&rig.transform());
         b.transform().setParent(&rig.transform());
       },
       false},
      {"neither a trigger",
       [&](TriggerScene&, SceneObject& a, SceneObject& b) {
         bodies(a, b);
         a.getComponent<Collider>()->isTrigger = false;
         b.getComponent<Collider>()->isTrigger = false;
       },
       false},
      {"one trigger is enough",
       [&](TriggerScene&, SceneObject& a, SceneObject& b) {
         bodies(a, b);
         a.getComponent<Collider>()->isTrigger = false;
       },
       true},
      {"layers the matrix excludes",
       [&](TriggerScene& s, SceneObject& a, SceneObject& b) {
         bodies(a, b);
         a.setLayer(8);
         b.setLayer(9);
         // The layers are named in the opposite order to a and b, because an exclusion holds both
         // ways.
         s.world.physics().setLayerCollision(9, 8, false);
       },
       false},
      {"one layer excluded with itself",
       [&](TriggerScene& s, SceneObject& a, SceneObject& b) {
         bodies(a, b);
         a.setLayer(8);
         b.setLayer(8);
         s.world.physics().setLayerCollision(8, 8, false);
       },
       false},
      {"other layers excluded",
       [&](TriggerScene& s, SceneObject& a, SceneObject& b) {
         bodies(a, b);
         a.setLayer(8);
         b.setLayer(9);
         // Excluding 8 with itself and 9 with 10 touches the layers of both objects, yet leaves
         // the pair 8 and 9 alone.
         s.world.physics().setLayerCollision(8, 8, false);
         s.world.physics().setLayerCollision(9, 10, false);
       },
       true},
  };
  // A new scene per row keeps bodies and layer exclusions from leaking into the next one.
  for (const auto& c : cases) {
    TriggerScene s;
    SceneObject& a = s.sphere("a", {0, 0, 0}, 0.5f);
    SceneObject& b = s.sphere("b", {0.5f, 0, 0}, 0.5f);
    c.setup(s, a, b);
    if (c.reports) {
      EXPECT_THAT(s.step(), ElementsAre("a enter b", "b enter a")) << c.what;
    } else {
      EXPECT_THAT(s.step(), IsEmpty()) << c.what;
    }
  }
}

// The spheres overlap from the start and never move, so the matrix alone decides when the enter
// comes. Valid layers run from 0 to 31, and a refused setLayer leaves the old layer in place.
TEST(PhysicsTrigger, LayerMatrixChangesTakeEffectAtTheNextStepAndRefuseBadLayers) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {0, 0, 0}, 0.5f);
  bullet.addComponent<Rigidbody>();
  bullet.setLayer(8);
  s.sphere("monster", {0.5f, 0, 0}, 0.5f).setLayer(9);
  PhysicsWorld& physics = s.world.physics();
  physics.setLayerCollision(8, 9, false);
  EXPECT_FALSE(physics.layerMatrix().collides(9, 8));
  EXPECT_THAT(s.step(), IsEmpty());
  physics.setLayerCollision(8, 9, true);
  EXPECT_THAT(s.step(), ElementsAre("bullet enter monster", "monster enter bullet"));
  EXPECT_THROW(physics.setLayerCollision(32, 0, false), std::out_of_range);
  EXPECT_THROW(physics.setLayerCollision(0, -1, false), std::out_of_range);
  EXPECT_THROW(bullet.setLayer(32), std::out_of_range);
  EXPECT_EQ(bullet.layer(), 8);
}

TEST(PhysicsTrigger, DisabledBehavioursStillGetTriggerCalls) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {0, 0, 0}, 0.5f);
  // Step 1 takes the bullet from 0 to z = 2, where the spheres are already apart, as their radii
  // add up to 1. The enter comes from the start of the path and the leave waits for step 2.
  bullet.addComponent<Rigidbody>().setVelocity({0, 0, 100});
  SceneObject& monster = s.sphere("monster", {0, 0, 0}, 0.5f);
  TriggerScene::log(bullet).setEnabled(false);
  TriggerScene::log(monster).setEnabled(false);
  EXPECT_THAT(s.run(2), ElementsAre("1: bullet enter monster", "1: monster enter bullet", "2: bullet leave monster",
                                    "2: monster leave bullet"));
}

// Covers three ways to take a collider out of play while it overlaps. The pair is forgotten in
// silence, and coming back counts as a new contact even though nothing has moved.
TEST(PhysicsTrigger, ColliderThatStopsBeingLiveDropsItsPairsWithoutLeaveAndReentersFresh) {
  using Toggle = std::function<void(SceneObject & bullet, bool on)>;
  const struct {
    const char* what;
    Toggle toggle;
  } ways[] = {
      {"object deactivated", [](SceneObject& b, bool on) { b.setActive(on); }},
      {"collider disabled", [](SceneObject& b, bool on) { b.getComponent<Collider>()->setEnabled(on); }},
      {"parent deactivated", [](SceneObject& b, bool on) { b.transform().parent()->sceneObject().setActive(on); }},
  };
  for (const auto& way : ways) {
    TriggerScene s;
    // Parent of the bullet in every case, though only the last way switches it off. It has no
    // body, so the bullet's own is the one that counts.
    SceneObject& pool = s.world.createObject("pool");
    SceneObject& bullet = s.sphere("bullet", {0, 0, 0}, 0.5f);
    bullet.transform().setParent(&pool.transform());
    bullet.addComponent<Rigidbody>();
    s.sphere("monster", {0.5f, 0, 0}, 0.5f);
    EXPECT_THAT(s.step(), ElementsAre("bullet enter monster", "monster enter bullet")) << way.what;
    way.toggle(bullet, false);
    EXPECT_THAT(s.run(2), IsEmpty()) << way.what;
    way.toggle(bullet, true);
    EXPECT_THAT(s.step(), ElementsAre("bullet enter monster", "monster enter bullet")) << way.what;
  }
}

TEST(PhysicsTrigger, BulletPutAwayOnItsFirstHitHitsNothingElseThatStep) {
  TriggerScene s;
  SceneObject& bullet = s.sphere("bullet", {0, 0, 0}, 0.5f);
  bullet.addComponent<Rigidbody>();
  s.sphere("first", {0.5f, 0, 0}, 0.5f);
  s.sphere("second", {-0.5f, 0, 0}, 0.5f);
  // The bullet was created first, so its call opens the pair. Deactivating it there cancels the
  // answering call to "first" as well as the whole pair with "second", and the next step brings no
  // leave.
  TriggerScene::log(bullet).onEnter = [&](Collider&) { bullet.setActive(false); };
  EXPECT_THAT(s.step(), ElementsAre("bullet enter first"));
  EXPECT_THAT(s.step(), IsEmpty());
}

TEST(PhysicsTrigger, ObjectDestroyedByACallbackStillGetsItsCallsUntilTheEndOfTheFrame) {
  TriggerScene s;
  SceneObject& monster = s.sphere("monster", {0, 0, 0}, 0.5f);
  // Runs once for b1 and once for b2, so the monster is destroyed twice in one frame; the second
  // request has to be harmless. Its removal brings b1 and b2 no leave calls.
  TriggerScene::log(monster).onEnter = [&](Collider&) { s.world.destroy(monster); };
  s.sphere("b1", {0.6f, 0, 0}, 0.3f).addComponent<Rigidbody>();
  s.sphere("b2", {-0.6f, 0, 0}, 0.3f).addComponent<Rigidbody>();
  EXPECT_THAT(s.step(), ElementsAre("monster enter b1", "b1 enter monster", "monster enter b2", "b2 enter monster"));
  EXPECT_EQ(s.world.find("monster"), nullptr);
  EXPECT_THAT(s.step(), IsEmpty());
}

TEST(PhysicsTrigger, CallbacksMayCreateAndDestroyCollidersWhileCallsAreDelivered) {
  TriggerScene s;
  s.sphere("monster", {0, 0, 0}, 0.5f);
  SceneObject& bullet = s.sphere("bullet", {0.5f, 0, 0}, 0.2f);
  bullet.addComponent<Rigidbody>();
  SceneObject& other = s.sphere("other", {-0.5f, 0, 0}, 0.2f);
  other.addComponent<Rigidbody>();
  TriggerScene::log(bullet).onEnter = [&](Collider&) {
    // Made in the middle of delivery, the spark has to wait for the next step to be tested. It
    // lies 0.5 from the bullet, beyond their joint radius of 0.3, so it meets the monster only and
    // this callback does not run again.
    s.sphere("spark", {0, 0, 0}, 0.1f).addComponent<Rigidbody>();
    // "other" still has its pair with the monster to come in this step; destruction waits for the
    // end of the frame, so those calls are delivered.
    s.world.destroy(other);
  };
  EXPECT_THAT(s.step(), ElementsAre("monster enter bullet", "bullet enter monster", "monster enter other",
                                    "other enter monster"));
  EXPECT_THAT(s.step(), ElementsAre("monster enter spark", "spark enter monster"));
}

// The zones are created before the runner, so in each pair the zone is called first, and pairs of
// one kind follow the order A, B, C. Only the runner has a body, and it is moved and resized by
// hand between steps.
TEST(PhysicsTrigger, CallsFollowCreationOrderAndLeavesComeBeforeEnters) {
  TriggerScene s;
  s.sphere("zoneA", {5, 0, 0}, 1.0f);
  s.sphere("zoneB", {-5, 0, 0}, 1.0f);
  s.sphere("zoneC", {0, 0, 5}, 1.0f);
  SceneObject& runner = s.sphere("runner", {-5, 0, 0}, 0.1f);
  runner.addComponent<Rigidbody>().setKinematic(true);
  EXPECT_THAT(s.step(), ElementsAre("zoneB enter runner", "runner enter zoneB"));
  // Zone A is 10 away and zone C about 7.1, both within 10 + 1. Zone B keeps overlapping and so
  // gets no second enter.
  runner.getComponent<SphereCollider>()->setRadius(10.0f);  // now reaches all three
  EXPECT_THAT(s.step(),
              ElementsAre("zoneA enter runner", "runner enter zoneA", "zoneC enter runner", "runner enter zoneC"));
  runner.getComponent<SphereCollider>()->setRadius(0.1f);
  // Zone A overlapped before and still does, so it is missing from the calls, while B and C are
  // left behind.
  runner.transform().setPosition({5, 0, 0});  // into zone A only
  EXPECT_THAT(s.step(),
              ElementsAre("zoneB leave runner", "runner leave zoneB", "zoneC leave runner", "runner leave zoneC"));
  runner.transform().setPosition({0, 0, 5});
  EXPECT_THAT(s.step(),
              ElementsAre("zoneA leave runner", "runner leave zoneA", "zoneC enter runner", "runner enter zoneC"));
}

}  // namespace
