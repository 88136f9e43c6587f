/*
 * Flies enemies into a plane and checks who is hurt, who is destroyed and what is counted.
 * Contacts come from the physics steps, not from direct calls: an enemy is created on top of the
 * plane, and two steps later the test reads the outcome. Damage is dealt on entry, so an enemy
 * that stays in contact has to leave and come back to hurt again. Objects that may be destroyed
 * are watched through handles.
 */
#include <gtest/gtest.h>

#include "enemies/BossPartController.h"
#include "EnemyFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/Log.h"
#include "platform/widgets/Slider.h"
#include "player/HealthBar.h"
#include "player/Player.h"

namespace {

// A plane in play at the origin, and monsters flown into it.
class RammingTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Log::clearCapture();
    PlayerSaveData& save = gameManager().playerSaveData;
    // The plane takes its 50 health from the record of the selected plane, so the save data is
    // filled in before the player component is added.
    save.planeSaveData = std::vector<PlayerSaveData::PlaneSaveData>(1);
    (*save.planeSaveData)[0].hp = 50;
    save.selectedPlane = 0;
    SceneObject& bar = world.createObject("HealthBar");
    bar.addComponent<Slider>();
    SceneObject& object = world.createObject("Plane");
    object.setTag("Player");
    world.createObject("Model", &object.transform()).setActive(false);
    object.addComponent<Rigidbody>();
    object.addComponent<CapsuleCollider>();
    plane = &object.addComponent<Player>();
    plane->healthBar = bar.addComponent<HealthBar>();
    steps(1);
  }

  // A monster that rams for `damage`, put where the plane is.
  Monster& rammer(std::int32_t damage) {
    Monster& m = monster({0.0f, 0.0f, 0.0f});
    // Set after creation but before a step has run, so the first contact already uses it.
    m._collisionDamage = damage;
    return m;
  }

  Player* plane = nullptr;
};

TEST_F(RammingTest, MonsterThatRamsThePlaneHurtsItAndIsDestroyedByTheCrash) {
  const Handle<SceneObject> rammed = rammer(12).sceneObject();
  steps(2);
  EXPECT_EQ(plane->hp, 38);
  EXPECT_FALSE(rammed);
  EXPECT_EQ(level().monsterKilled, 1);
  EXPECT_TRUE(Log::contains("Monster alwfjanbfgwakljfgnalwjgnaw PlayerAEFAWFAW Plane"));
}

TEST_F(RammingTest, ShieldedPlaneNeitherHurtsNorIsHurtAndOtherEnemiesAreFlownThrough) {
  plane->invincible = true;
  const Handle<SceneObject> rammed = rammer(12).sceneObject();
  SceneObject& target = world.createObject("Target");  // tagged as an enemy, but no monster
  target.setTag("Enemy");
  target.addComponent<SphereCollider>().setRadius(0.5f);
  target.addComponent<Character>();
  steps(2);
  EXPECT_EQ(plane->hp, 50);
  EXPECT_TRUE(rammed);
  plane->invincible = false;
  // The overlap began under the shield and does not count as a new entry when the shield drops.
  // Switching the object off for a step and on again makes one, and it costs 50 - 12 = 38.
  rammed->setActive(false);
  steps(1);
  rammed->setActive(true);
  steps(2);  // the monster enters again, now that the shield is down
  EXPECT_EQ(plane->hp, 38);
  EXPECT_FALSE(Log::contains("Target alwfjanbfgwakljfgnalwjgnaw PlayerAEFAWFAW Plane"));
}

TEST_F(RammingTest, CrashThatEndsThePlaneStillDestroysTheMonster) {
  const Handle<SceneObject> planeObject = plane->sceneObject();
  // 80 damage exceeds the plane's 50 health, so the plane ends in the same contact that must still
  // destroy the monster.
  const Handle<SceneObject> rammed = rammer(80).sceneObject();
  steps(2);
  EXPECT_FALSE(planeObject);
  EXPECT_FALSE(rammed);
  EXPECT_EQ(gameManager().gameState, GameState::LevelFail);
}

}  // namespace

namespace {

TEST_F(RammingTest, BossHandHurtsThePlaneAtEveryEntryAndSurvivesTheCrash) {
  BossPartController& hand = monster<BossPartController>({0.0f, 0.0f, 0.0f});
  hand._collisionDamage = 5;
  hand.max_hp = hand.hp = 100;
  // An entry costs 5 health: 50 to 45, then 40 once the hand has been switched off and on. The
  // crash neither destroys the hand nor counts as a kill.
  steps(2);
  EXPECT_EQ(plane->hp, 45);
  hand.sceneObject().setActive(false);
  steps(1);
  hand.sceneObject().setActive(true);
  steps(2);
  EXPECT_EQ(plane->hp, 40);
  EXPECT_TRUE(hand.sceneObject().activeSelf());
  EXPECT_EQ(level().monsterKilled, 0);
}

}  // namespace
