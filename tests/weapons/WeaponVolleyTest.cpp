/*
 * Fires volleys from a weapon in a built scene and compares each bullet's place and heading with
 * an expected layout. The helpers turn both sides into lists of shots, and the comparison goes
 * position by position, so firing order counts as well as geometry. A weapon keeps state from one
 * volley to the next, so tests that fire repeatedly either reset its fields or check what was
 * carried over. They also recycle the flying bullets between volleys, so that each check sees one
 * volley alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArmedScene.h"

namespace {

using WeaponVolley = ArmedScene;

constexpr float kDistance = 0.5f;
// Differs from Spiral's 40 degrees, so the measured fan shows which spacing was used.
constexpr float kAngle = 10.0f;

struct Shot {
  float offset;  // along world X from the weapon
  float turn;    // degrees to the right of the weapon's forward axis
};

struct VolleyCase {
  Pattern pattern;
  BulletNumber size;
  std::vector<Shot> shots;  // in firing order
};

// Centre first, then each pair with its negative X side leading: row(1) gives offsets 0, -0.5,
// +0.5, all with no turn.
std::vector<Shot> row(int pairs) {
  std::vector<Shot> shots{{0.0f, 0.0f}};
  for (int i = 1; i <= pairs; ++i) {
    shots.push_back({-static_cast<float>(i) * kDistance, 0.0f});
    shots.push_back({static_cast<float>(i) * kDistance, 0.0f});
  }
  return shots;
}

// Here the right-hand shot of each pair leads, the reverse of the sign order in row: fan(2, 10)
// turns 0, 10, -10, 20, -20. The widest fan used, four pairs at 40 degrees, reaches 160, short of
// the 180 where the measured angle would change sign.
std::vector<Shot> fan(int pairs, float spacing) {
  std::vector<Shot> shots{{0.0f, 0.0f}};
  for (int i = 1; i <= pairs; ++i) {
    shots.push_back({0.0f, static_cast<float>(i) * spacing});
    shots.push_back({0.0f, -static_cast<float>(i) * spacing});
  }
  return shots;
}

// The bullets of one volley from a weapon at `gunAt` facing +Z, as (offset, turn) in firing order.
std::vector<Shot> firedShots(const std::vector<SceneObject*>& bullets, const glm::vec3& gunAt) {
  std::vector<Shot> shots;
  for (SceneObject* bullet : bullets) {
    const glm::vec3 forward = bullet->transform().forward();
    // With x before z, atan2 gives 0 along +Z and 90 along +X, matching the sign of turn. Pitch
    // does not show in this angle.
    shots.push_back({bullet->transform().position().x - gunAt.x, glm::degrees(std::atan2(forward.x, forward.z))});
  }
  return shots;
}

MATCHER_P(ShotNear, expected, "") {
  return std::abs(arg.offset - expected.offset) < 1e-4f && std::abs(arg.turn - expected.turn) < 1e-3f;
}

// One matcher for each shot, so ElementsAreArray checks the number of bullets too, and floats are
// compared within a tolerance.
std::vector<::testing::Matcher<Shot>> near(const std::vector<Shot>& shots) {
  std::vector<::testing::Matcher<Shot>> matchers;
  for (const Shot& s : shots) matchers.push_back(ShotNear(s));
  return matchers;
}

TEST_F(WeaponVolley, EachPatternAndSizeLaysOutItsBulletsInFiringOrder) {
  build(40);
  const glm::vec3 gunAt{2.0f, 0.0f, -3.0f};
  Weapon& gun = weapon(gunAt);
  const VolleyCase cases[] = {
      {Pattern::Forward, BulletNumber::One, row(0)},
      {Pattern::Forward, BulletNumber::Nine, row(4)},  // 0, -1, +1, ... -4, +4 spacings
      {Pattern::Spray, BulletNumber::One, fan(0, kAngle)},
      {Pattern::Spray, BulletNumber::Five, fan(2, kAngle)},
      {Pattern::Spiral, BulletNumber::One, fan(4, 40.0f)},  // nine whatever the size
      {Pattern::Spiral, BulletNumber::Seven, fan(4, 40.0f)},
      {Pattern::Backward, BulletNumber::Three, row(1)},
  };
  for (const VolleyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << static_cast<int>(c.pattern) << " size "
                                    << static_cast<int>(c.size));
    gun.pattern = c.pattern;
    gun._distance = kDistance;
    // Set again for each case because a Spiral volley overwrites the weapon's angle.
    gun._angle = kAngle;
    gun.Shoot(c.size);
    const std::vector<SceneObject*> bullets = flying();
    EXPECT_THAT(firedShots(bullets, gunAt), ::testing::ElementsAreArray(near(c.shots)));
    for (SceneObject* bullet : bullets) {
      EXPECT_FLOAT_EQ(bullet->transform().position().z, gunAt.z);
      pool->recycle(*bullet);
    }
  }
}

TEST_F(WeaponVolley, SpiralLeavesItsFortyDegreesForLaterSprays) {
  build();
  Weapon& gun = weapon({});
  gun._angle = kAngle;
  gun.pattern = Pattern::Spiral;
  gun.Shoot(BulletNumber::One);
  EXPECT_FLOAT_EQ(gun._angle, 40.0f);
  for (SceneObject* bullet : flying()) pool->recycle(*bullet);
  gun.pattern = Pattern::Spray;
  gun.Shoot(BulletNumber::Three);
  // The angle is not set back to 10 after the Spiral volley, so three bullets turn 0, 40, -40.
  EXPECT_THAT(firedShots(flying(), {}), ::testing::ElementsAreArray(near(fan(1, 40.0f))));
}

TEST_F(WeaponVolley, BackwardFlipsTheLaunchAtEveryVolley) {
  build();
  Weapon& gun = weapon({});
  gun.pattern = Pattern::Backward;
  std::vector<float> launchSpeeds;
  for (int volley = 0; volley < 3; ++volley) {
    gun.Shoot(BulletNumber::One);
    steps(1);
    SceneObject* bullet = flying().at(0);
    // The sign of the velocity along Z shows which way this volley was launched.
    launchSpeeds.push_back(bullet->getComponent<Bullet>()->rb->velocity().z);
    pool->recycle(*bullet);
  }
  EXPECT_THAT(launchSpeeds,
              ::testing::ElementsAre(::testing::FloatNear(-10.0f, 1e-4f), ::testing::FloatNear(10.0f, 1e-4f),
                                     ::testing::FloatNear(-10.0f, 1e-4f)));
  // The flip is stored in the weapon's own force, so three volleys, an odd number, leave it
  // negative.
  EXPECT_FLOAT_EQ(gun.bulletForce, -500.0f);
}

// The bullets take only the heading from the plane: its pitch and bank must not reach them. As the
// heading is +X and offsets also run along world X, the three bullets lie one behind another on
// the line of flight, not side by side.
TEST_F(WeaponVolley, BankedTurnedWeaponFiresLevelBulletsAlongItsHeadingWithWorldXOffsets) {
  build();
  SceneObject& plane = *world.findWithTag("Player");
  plane.transform().setEulerAngles({10.0f, 90.0f, -30.0f});  // nose up, heading +X, banked
  Weapon& gun = weapon({});
  gun.sceneObject().transform().setParent(&plane.transform(), false);
  gun.sceneObject().transform().setLocalPosition({0.0f, 0.0f, 1.0f});
  gun._distance = 1.0f;
  gun.Shoot(BulletNumber::Three);
  // Read from the world transform, since the parent's rotation moves the local offset of 1 along
  // Z.
  const glm::vec3 gunAt = gun.transform().position();
  const std::vector<SceneObject*> bullets = flying();
  ASSERT_EQ(bullets.size(), 3u);
  const float offsets[] = {0.0f, -1.0f, 1.0f};
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    const Transform& t = bullets[i]->transform();
    EXPECT_NEAR(t.position().x, gunAt.x + offsets[i], 1e-4f);
    EXPECT_NEAR(t.position().z, gunAt.z, 1e-4f);
    EXPECT_NEAR(glm::distance(t.up(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
  }
}

TEST_F(WeaponVolley, BulletsCarryTheOwnersSideAndTheWeaponsSettings) {
  build();
  Weapon& gun = weapon({});
  world.runFrame(kTimedFrame);  // first activation takes the selected plane's damage
  EXPECT_EQ(gun.damage, kPlaneDamage);
  // Comes after the activating frame, so the 12 replaces the plane's damage instead of being
  // overwritten by it.
  gun.PatternSet(BulletNumber::One, Pattern::Forward, BulletType::sine, BulletStyle::Nova, 12, 3.0f, 250.0f, 0.1f);
  gun.Shoot(gun.bulletNumber);
  const Bullet& bullet = *flying().at(0)->getComponent<Bullet>();
  EXPECT_EQ(bullet._enemyTag, EnemeyTag::Enemy);
  EXPECT_EQ(bullet._damage, 12);
  EXPECT_FLOAT_EQ(bullet._lifeTime, 3.0f);
  EXPECT_EQ(bullet.bulletType, BulletType::sine);
  EXPECT_FLOAT_EQ(bullet._force, 250.0f);
  EXPECT_EQ(bullet._currentParticleNumber, static_cast<int>(BulletStyle::Nova));
  EXPECT_FLOAT_EQ(gun._fireInterval, 0.1f);
}

TEST_F(WeaponVolley, WeaponWithoutACharacterFailsTheVolleyWithoutLosingABullet) {
  build(3);
  Weapon& gun = weapon({}, false);
  // Cleared before the weapon is enabled, so the character is already missing when it becomes
  // active.
  gun.character.reset();
  world.build([&] { gun.setEnabled(true); });
  EXPECT_THROW(gun.Shoot(BulletNumber::Three), std::logic_error);
  // Still the 3 given to build, although the volley threw.
  EXPECT_EQ(pool->objects_p.size(), 3u);
}

}  // namespace
