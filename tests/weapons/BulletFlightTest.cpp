/*
 * Checks how pooled bullets fly, steer, expire and change their look, by playing real frames of a
 * small level. The tests fire a bullet from the pool, advance the world, then read the bullet's
 * velocity, transform, clock or active flags. Fixed physics steps are used where motion is
 * measured, and 1/64 s frames where a lifetime has to end on an exact frame. Many tests build a
 * pool of one bullet, so that recycling and launching again yields the same object and shows what
 * carries over between flights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "ArmedScene.h"

namespace {

using BulletFlight = ArmedScene;

// Launch force 500 on a unit mass gives 10 units/s along +Z at the first step.
struct FlightCase {
  BulletType type;
  // Acts for a single step of 0.02 s, so 500 * 0.02 / mass 1 gives the 10 units/s.
  float force;
  glm::vec3 velocityAfter10Steps;
};

TEST_F(BulletFlight, EachTypeChangesTheLaunchVelocityByItsOwnRule) {
  build();
  const FlightCase cases[] = {
      {BulletType::normal, 500.0f, {0.0f, 0.0f, 10.0f}},             // keeps its launch speed
      {BulletType::normal, 0.0f, {0.0f, 0.0f, 0.0f}},                // does not move at all
      {BulletType::straight, 500.0f, {0.0f, 0.0f, 10.0f + 300.0f}},  // +30 a step, for good
      {BulletType::left, 500.0f, {-2.0f, 0.0f, 10.0f}},              // -0.2 a step to its left
      {BulletType::right, 500.0f, {2.0f, 0.0f, 10.0f}},
      {BulletType::missile, 500.0f, {0.0f, 0.0f, 13.0f}},   // +0.3 a step
      {BulletType::normal, -500.0f, {0.0f, 0.0f, -10.0f}},  // a negative force launches backwards
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " force " << c.force);
    Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, c.type, c.force);
    steps(10);
    const glm::vec3 v = bullet.rb->velocity();
    EXPECT_NEAR(v.x, c.velocityAfter10Steps.x, 1e-3f);
    // Y is checked against zero directly, so the table's y values play no part.
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, c.velocityAfter10Steps.z, 1e-3f);
    pool->recycle(bullet.sceneObject());
  }
}

TEST_F(BulletFlight, ReusedBulletStartsAtRestWhateverItsLastFlight) {
  build(1);
  // Five steps at +30 bring this flight to about 160 units/s, a leftover too large to miss in the
  // second flight.
  Bullet& first = launch({0.0f, 0.0f, 0.0f}, BulletType::straight);
  steps(5);
  pool->recycle(first.sceneObject());
  Bullet& again = launch({0.0f, 0.0f, 0.0f}, BulletType::normal, 0.0f);
  // Without this identity the test could pass on a fresh bullet that never flew.
  ASSERT_EQ(&again, &first);
  steps(3);
  EXPECT_EQ(again.rb->velocity(), glm::vec3(0.0f));
}

TEST_F(BulletFlight, SineTurnsBySineOfItsLifelongClockSoAReuseGoesOnFromItsPhase) {
  build(1);
  const auto headingAfterOneStep = [&](Bullet& bullet) {
    steps(1);
    return bullet.transform().eulerAngles().y;
  };
  Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, BulletType::sine);
  // The launch sets the heading to 0, so the angle read is the turn of one step alone, with the
  // clock at 0.02.
  EXPECT_NEAR(headingAfterOneStep(bullet), std::sin(0.02f), 1e-4f);  // degrees
  steps(9);
  pool->recycle(bullet.sceneObject());
  steps(5);  // a free bullet's clock stands still
  Bullet& reused = launch({0.0f, 0.0f, 0.0f}, BulletType::sine);
  ASSERT_EQ(&reused, &bullet);
  // One step and nine more make 10 * 0.02 = 0.2; had the clock run while the bullet was free, it
  // would read 0.3.
  EXPECT_NEAR(reused._time, 0.2f, 1e-5f);
  EXPECT_NEAR(headingAfterOneStep(reused), std::sin(0.22f), 1e-4f);
}

TEST_F(BulletFlight, TrackingClosesOnePercentOfTheXGapEachStepAndLeavesYAndZToThePhysics) {
  build();
  // Starts 10 units from the plane in x: the first step closes 0.1, the next 1% of the remaining
  // 9.9, which is 0.099. Its y differs from the plane's too, so a pull on that axis would show.
  Bullet& wide = launch({0.0f, 1.0f, 0.0f}, BulletType::tracking);
  Bullet& inLine = launch({kPlaneAt.x, 0.0f, 0.0f}, BulletType::tracking);
  steps(1);
  EXPECT_NEAR(wide.transform().position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(wide.transform().position().y, 1.0f, 1e-6f);
  EXPECT_NEAR(wide.transform().position().z, 0.2f, 1e-5f);
  steps(1);
  EXPECT_NEAR(wide.transform().position().x, 0.1f + 0.099f, 1e-5f);
  steps(20);
  EXPECT_NEAR(inLine.transform().position().x, kPlaneAt.x, 1e-5f);
  EXPECT_NEAR(inLine.rb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(BulletFlight, TrackingAndMissilesFlyOnUnsteeredOnceThePlaneIsGone) {
  build();
  Bullet& tracking = launch({0.0f, 0.0f, 0.0f}, BulletType::tracking);
  Bullet& missile = launch({0.0f, 0.0f, 0.0f}, BulletType::missile);
  steps(1);
  world.destroy(*world.findWithTag("Player"));
  steps(1);  // the plane goes at the end of this frame
  // Read only after the frame in which the plane is removed, since the bullets may still steer
  // during it.
  const float trackingX = tracking.transform().position().x;
  const float missileX = missile.transform().position().x;
  const float missileSpeed = missile.rb->velocity().z;
  steps(10);
  EXPECT_FLOAT_EQ(tracking.transform().position().x, trackingX);
  EXPECT_FLOAT_EQ(missile.transform().position().x, missileX);
  EXPECT_NEAR(missile.rb->velocity().z, missileSpeed + 3.0f, 1e-3f);  // still speeding up
}

TEST_F(BulletFlight, BulletMadeWithNoPlaneInTheLevelNeverSteers) {
  // Sets up the pool by hand because build() would also create a plane.
  world.build([&] {
    pool = &world.createObject("Pool").addComponent<BulletObjectPool>();
    pool->prefab = bulletTemplate();
    pool->initailSize = 1;
  });
  SceneObject& plane = world.createObject("Plane");  // arrives after the bullet was made
  plane.setTag("Player");
  plane.transform().setPosition(kPlaneAt);
  Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, BulletType::tracking);
  steps(10);
  // A bullet that had found the late plane would already have moved 0.1 in x on the first step.
  EXPECT_FLOAT_EQ(bullet.transform().position().x, 0.0f);
}

TEST_F(BulletFlight, LifetimeReturnsTheBulletInGameTimeSoPauseHoldsIt) {
  build(1);
  // 0.25 s is 16 frames of 1/64 s: 8 before the pause, then 7 that leave it flying at 0.234 s, and
  // the last one that ends it.
  Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, BulletType::normal, 500.0f, 0.25f);
  timedFrames(8);  // 0.125 s
  world.time().setTimeScale(0.0f);
  // A full second of frames, four times the lifetime, passes with game time stopped.
  timedFrames(64);
  EXPECT_TRUE(bullet.sceneObject().activeSelf());
  world.time().setTimeScale(1.0f);
  timedFrames(7);
  EXPECT_TRUE(bullet.sceneObject().activeSelf());
  timedFrames(1);
  EXPECT_FALSE(bullet.sceneObject().activeSelf());
  EXPECT_EQ(pool->objects_p.size(), 1u);
}

TEST_F(BulletFlight, InitShowsOnlyTheEffectOfItsStyle) {
  build(1);
  const auto shown = [](const Bullet& bullet) {
    std::string names;
    for (const auto& effect : bullet._particleEffects) {
      // Names are joined, so a second visible effect would lengthen the string and fail the
      // comparison.
      if (effect->activeSelf()) names += effect->name();
    }
    return names;
  };
  Bullet& bullet = *pool->UseObject().getComponent<Bullet>();
  EXPECT_EQ(bullet._particleEffects.size(), 5u);
  EXPECT_EQ(shown(bullet), "");  // all hidden at creation
  pool->recycle(bullet.sceneObject());
  EXPECT_EQ(shown(launch({}, BulletType::normal, 0.0f, 1.0f, EnemeyTag::Enemy, 0.0f, BulletStyle::Heart)), "Heart");
  pool->recycle(bullet.sceneObject());
  EXPECT_EQ(shown(launch({}, BulletType::normal, 0.0f, 1.0f, EnemeyTag::Enemy, 0.0f, BulletStyle::Rocket)), "Rocket");
  // Styles index the effects from zero in the template's order, which puts Rocket, the fifth, at
  // 4.
  EXPECT_EQ(bullet._currentParticleNumber, 4);
}

TEST_F(BulletFlight, EachSideShowsOnlyItsOwnLook) {
  build(1);
  Bullet& bullet = *pool->UseObject().getComponent<Bullet>();
  const auto shown = [&] {
    return std::pair{bullet.lookHittingPlayer->activeSelf(), bullet.lookHittingEnemies->activeSelf()};
  };
  EXPECT_EQ(shown(), std::pair(false, false)) << "neither before a launch";
  pool->recycle(bullet.sceneObject());
  // The side names whom the bullet hits, not who fires it.
  launch({}, BulletType::normal, 0.0f, 1.0f, EnemeyTag::Player);
  EXPECT_EQ(shown(), std::pair(true, false)) << "a monster's shot";
  pool->recycle(bullet.sceneObject());
  launch({}, BulletType::normal, 0.0f, 1.0f, EnemeyTag::Enemy);
  EXPECT_EQ(shown(), std::pair(false, true)) << "a reused bullet fired by the plane drops the look of its last flight";
}

TEST_F(BulletFlight, StyleWithoutAnEffectIsReportedAndTheBulletStillFliesAndComesBack) {
  build(1);
  // The template has five effects, at indices 0 to 4, so 7 matches none.
  Bullet& bullet = launch({}, BulletType::normal, 500.0f, 0.25f, EnemeyTag::Enemy, 0.0f, static_cast<BulletStyle>(7));
  EXPECT_TRUE(Log::contains("bullet 'Bullet' has no effect for style 7"));
  steps(1);
  EXPECT_NEAR(bullet.rb->velocity().z, 10.0f, 1e-4f);
  // With the step already played this comes to 0.27 s, just past the 0.25 s lifetime.
  timedFrames(16);
  EXPECT_EQ(pool->objects_p.size(), 1u);
}

}  // namespace
