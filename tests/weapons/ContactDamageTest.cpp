/*
 * Covers what acts on characters or weapons without a pooled bullet's hit: shells that destroy
 * themselves on contact, edge volumes that remove monsters, and a countdown that silences a
 * group's weapon. Objects are built first, then stepped until they meet. Since contact can destroy
 * them, tests keep handles and check whether these have become empty. The log tells a plain
 * removal or direct loss of health from a death that went through the health rules.
 */
#include <gtest/gtest.h>

#include "ArmedScene.h"
#include "weapons/BasicGun.h"
#include "weapons/DestroyOnEdge.h"
#include "weapons/DisableWeaponOnCountDown.h"
#include "weapons/M1Bullet.h"

namespace {

// Adds builders for shells and edge volumes to the armed scene. Both go through world.build, like
// the rest of the level.
class ContactDamage : public ArmedScene {
 protected:
  // A projectile of behaviour T at `at`: body of mass 1, trigger sphere; launched at its first frame.
  template <class T>
  Handle<SceneObject> shell(const glm::vec3& at) {
    SceneObject* made = nullptr;
    world.build([&] {
      made = &world.createObject("Shell");
      made->transform().setPosition(at);
      made->addComponent<Rigidbody>();
      made->addComponent<SphereCollider>().setRadius(0.1f);
      made->addComponent<T>();
    });
    // Converted to a handle on return, so that the caller can see the shell vanish.
    return *made;
  }

  // An edge volume of radius 2 at `at` removing side `side`.
  void edge(const glm::vec3& at, EnemeyTag side) {
    world.build([&] {
      SceneObject& o = world.createObject("Edge");
      o.transform().setPosition(at);
      // Kinematic, so the volume stays where it is put while monsters fly into it.
      o.addComponent<Rigidbody>().setKinematic(true);
      o.addComponent<SphereCollider>().setRadius(2.0f);
      o.addComponent<DestroyOnEdge>()._enemyTag = side;
    });
  }
};

TEST_F(ContactDamage, PlayerShellTakesItsDamageOffHealthDirectlyEvenFromTheInvincible) {
  build();
  for (const bool invincible : {false, true}) {
    SCOPED_TRACE(invincible ? "invincible" : "vulnerable");
    Log::clearCapture();
    const float lane = invincible ? 5.0f : -5.0f;
    Character& monster = target("Enemy", {lane, 0.0f, 2.0f}, 10);
    monster.invincible = invincible;
    const Handle<SceneObject> projectile = shell<BasicGun>({lane, 0.0f, 0.0f});
    steps(1);
    EXPECT_EQ(projectile->getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f, 0.0f, 20.0f));
    // At 20 units/s the shell covers 0.4 a step. The surfaces meet after 2 - 0.5 - 0.1 = 1.4
    // units, in the fourth step, so six steps leave room.
    steps(5);
    EXPECT_FALSE(projectile) << "the shell was not spent on the monster";
    EXPECT_EQ(monster.hp, 0);  // left at 0 but alive: no health rule ran
    EXPECT_FALSE(Log::contains("EnemyTarget Destroyed"));
    // Taken before the damage, because the reference to the monster must not be used once its
    // object is destroyed.
    const Handle<SceneObject> body = monster.sceneObject();
    monster.ChangeHP(-1);  // the next damage of any size finishes it
    world.runFrame(kStep);
    EXPECT_FALSE(body);
  }
}

TEST_F(ContactDamage, ShellsPassWhatIsNotTheirTarget) {
  build();
  const Handle<SceneObject> playerShell = shell<BasicGun>(kPlaneAt - glm::vec3(0.0f, 0.0f, 1.0f));
  // Five steps of 0.4 carry the shell 2 units, from 1 before the plane to 1 behind it.
  steps(5);  // through the plane
  EXPECT_TRUE(playerShell);
  Character& plane = *world.findWithTag("Player")->getComponent<Character>();
  plane.max_hp = plane.hp = 10;
  const Handle<SceneObject> monsterShell = shell<M1Bullet>(kPlaneAt + glm::vec3(0.0f, 0.0f, 1.0f));
  // The monster's sphere reaches the shell's starting point, so the shell is in contact with its
  // own side from the outset and must still exist after the next step.
  target("Enemy", kPlaneAt + glm::vec3(0.0f, 0.0f, 0.5f));
  steps(1);
  EXPECT_EQ(monsterShell->getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f, 0.0f, -10.0f));
  EXPECT_EQ(monsterShell->getComponent<M1Bullet>()->damage, 5);
  steps(10);
  EXPECT_FALSE(monsterShell) << "the monster's shell was not removed on the plane";
  // The contact uses the shell up but takes no health, although its damage field holds 5.
  EXPECT_EQ(plane.hp, 10);
}

TEST_F(ContactDamage, EdgeRemovesOnlyLiveVulnerableMonstersOfItsSideAndSilently) {
  build();
  const struct {
    const char* what;
    const char* tag;
    EnemeyTag edgeSide;
    bool enabled, invincible, removed;
  } cases[] = {
      {"monster in play", "Enemy", EnemeyTag::Enemy, true, false, true},
      {"monster not yet switched on", "Enemy", EnemeyTag::Enemy, false, false, false},
      {"invincible monster", "Enemy", EnemeyTag::Enemy, true, true, false},
      {"edge set to the player's side", "Enemy", EnemeyTag::Player, true, false, false},
      {"the plane", "Player", EnemeyTag::Player, true, false, false},
  };
  float lane = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::clearCapture();
    // Edges have a radius of 2, so lanes 10 apart keep a monster away from the volumes of earlier
    // cases.
    lane += 10.0f;
    edge({lane, 0.0f, 0.0f}, c.edgeSide);
    Character& character = target(c.tag, {lane, 0.0f, 3.0f});
    character.setEnabled(c.enabled);
    character.invincible = c.invincible;
    Rigidbody& body = character.sceneObject().addComponent<Rigidbody>();
    // 0.2 units a step from z = 3 towards the edge; the spheres overlap once z is below 2.5, and
    // ten steps end at z = 1.
    body.setVelocity({0.0f, 0.0f, -10.0f});
    const Handle<SceneObject> object = character.sceneObject();
    steps(10);
    EXPECT_EQ(!object, c.removed);
    EXPECT_TRUE(Log::captured().empty());  // no death: no health line, no "Destroyed"
  }
}

TEST_F(ContactDamage, GroupWeaponFallsSilentThreeSecondsAfterTheGroupAppearsOthersFireOn) {
  build();
  DisableWeaponOnCountDown* countdown = nullptr;
  Weapon* weapons[2] = {};
  world.build([&] {
    SceneObject& group = world.createObject("Group");
    countdown = &group.addComponent<DisableWeaponOnCountDown>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& gun = world.createObject("Gun" + std::to_string(i), &group.transform());
      gun.transform().setPosition({-20.0f - 5.0f * static_cast<float>(i), 0.0f, 0.0f});
      weapons[i] = &gun.addComponent<Weapon>();
      weapons[i]->character = world.findWithTag("Player");
      weapons[i]->bulletLifeTime = 100.0f;
      weapons[i]->_fireInterval = 0.75f;  // volleys at 1, 1.75, 2.5, 3.25, 4 and 4.75 s
    }
  });
  countdown->AppearToPlayer();
  timedFrames(64 * 5);
  EXPECT_FALSE(weapons[0]->shooting);
  EXPECT_TRUE(weapons[1]->shooting);
  // The first gun fires at 1, 1.75 and 2.5 s before the countdown ends at 3 s; the second gets
  // through all six volleys. Lifetimes of 100 s keep every bullet out to be counted.
  EXPECT_EQ(flying().size(), 3u + 6u);
}

}  // namespace
