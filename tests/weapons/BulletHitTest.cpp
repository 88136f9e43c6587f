/*
 * Flies bullets into targets and checks the three results of a contact together: the target's
 * health, whether the bullet went back to the pool, and what was logged. Targets are placed before
 * the bullet is launched, and the steps that follow carry it into them. A hit and the lifetime can
 * both return a bullet, so one test also makes sure that the timer of a finished flight cannot end
 * the next one.
 */
#include <gtest/gtest.h>

#include "ArmedScene.h"

namespace {

using BulletHit = ArmedScene;

// A player's bullet (side Enemy, damage 5) flown from the origin into a target 1 unit ahead.
struct HitCase {
  const char* what;
  std::string targetTag;
  EnemeyTag bulletSide;
  bool targetEnabled;
  bool targetInvincible;
  // True when the contact sends the bullet back to the pool. That is separate from harm: an
  // invincible monster uses the bullet up and keeps its 100 health.
  bool spent;
  int hpAfter;
};

TEST_F(BulletHit, OnlyALiveVulnerableCharacterOfTheSideItFightsIsHurtAndOnlyThatSpendsTheBullet) {
  build();
  const HitCase cases[] = {
      {"monster in play", "Enemy", EnemeyTag::Enemy, true, false, true, 95},
      {"monster not yet switched on", "Enemy", EnemeyTag::Enemy, false, false, false, 100},
      {"invincible monster", "Enemy", EnemeyTag::Enemy, true, true, true, 100},
      {"character of its own side", "Enemy", EnemeyTag::Player, true, false, false, 100},
      {"character tagged otherwise", "Scenery", EnemeyTag::Enemy, true, false, false, 100},
  };
  float lane = 0.0f;
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the damage line logged by the first case would satisfy the search in the later
    // ones.
    Log::clearCapture();
    // Earlier targets stay in the level; lanes 5 units apart keep them out of this bullet's way.
    lane += 5.0f;
    Character& character = target(c.targetTag, {lane, 0.0f, 1.0f});
    character.setEnabled(c.targetEnabled);
    character.invincible = c.targetInvincible;
    const std::size_t freeBefore = pool->objects_p.size();
    Bullet& bullet = launch({lane, 0.0f, 0.0f}, BulletType::normal, 500.0f, 100.0f, c.bulletSide);
    steps(10);  // 0.2 units a step: inside the target from the third
    EXPECT_EQ(!bullet.sceneObject().activeSelf(), c.spent);
    EXPECT_EQ(pool->objects_p.size() + (c.spent ? 0 : 1), freeBefore);
    EXPECT_EQ(character.hp, c.hpAfter);
    EXPECT_EQ(Log::contains(c.targetTag + "Target name and damage 5"), c.hpAfter != 100);
  }
}

TEST_F(BulletHit, MonsterBulletHurtsThePlaneAndAKillingHitDestroysTheTarget) {
  build();
  Character& plane = *world.findWithTag("Player")->getComponent<Character>();
  plane.max_hp = plane.hp = 8;
  launch(kPlaneAt - glm::vec3(0.0f, 0.0f, 0.5f), BulletType::normal, 500.0f, 100.0f, EnemeyTag::Player);
  // Held by handle because the hit destroys the target, and a handle can still be tested
  // afterwards where a reference would dangle.
  const Handle<Character> weak = target("Enemy", {-5.0f, 0.0f, 1.0f}, 5);
  launch({-5.0f, 0.0f, 0.0f}, BulletType::normal);
  steps(10);
  EXPECT_EQ(plane.hp, 3);
  EXPECT_FALSE(weak);
  EXPECT_TRUE(Log::contains("EnemyTarget Destroyed"));
}

TEST_F(BulletHit, SpentBulletIsBackOnceAndItsOldLifetimeNeverReturnsItAgain) {
  build(1);
  target("Enemy", {0.0f, 0.0f, 1.0f});
  Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, BulletType::normal, 500.0f, 0.5f);
  steps(10);
  ASSERT_FALSE(bullet.sceneObject().activeSelf());
  // Far from the target and without speed, the bullet has nothing to hit, so an early return could
  // come only from the first flight's 0.5 s timer.
  Bullet& reused = launch({50.0f, 0.0f, 0.0f}, BulletType::normal, 0.0f, 100.0f);
  ASSERT_EQ(&reused, &bullet);
  timedFrames(64);  // well past the first lifetime
  EXPECT_TRUE(reused.sceneObject().activeSelf());
  EXPECT_EQ(pool->objects_p.size(), 0u);
}

TEST_F(BulletHit, TargetWithTheSideTagButNoCharacterLetsTheBulletFlyOn) {
  build();
  SceneObject& wall = world.createObject("Wall");
  wall.setTag("Enemy");
  wall.transform().setPosition({0.0f, 0.0f, 1.0f});
  wall.addComponent<SphereCollider>().setRadius(0.5f);
  Bullet& bullet = launch({0.0f, 0.0f, 0.0f}, BulletType::normal);
  steps(10);
  EXPECT_TRUE(bullet.sceneObject().activeSelf());
}

}  // namespace
