/*
 * Checks that dormant monsters, animations, monster groups and a boss warning start when the right
 * object enters their trigger zone, and that other objects leave them alone. SetUp makes the
 * bullet pool, the plane and the moving volume; a test adds sleepers or a group, then wallAt or
 * planeAt moves the intruder and runs the step in which the overlap is noticed. Two clocks are in
 * play: steps advances 0.02 s a step, timedFrames 1/64 s a frame, and the volley counts depend on
 * both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/BossAudioLoop.h"
#include "enemies/AnimationActive.h"
#include "enemies/BossDangerSign.h"
#include "enemies/EncounterBossMonsterPrefabParent.h"
#include "enemies/MonsterActive.h"
#include "enemies/MonsterPrefabParent.h"
#include "EnemyFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Animation.h"
#include "platform/widgets/Text.h"
#include "scenery/Scrolling.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/DisableWeaponOnCountDown.h"
#include "weapons/Weapon.h"

namespace {

// The stage in play with a bullet pool, the plane far off, and an activation volume that the
// test moves over the dormant monsters.
class ActivationZone : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    PlayerSaveData::PlaneSaveData plane;
    plane.dmg = 2;
    // The list holds a single plane, so the index 0 set next is the one value that selects an
    // entry.
    gameManager().playerSaveData.planeSaveData = std::vector{plane};
    gameManager().playerSaveData.selectedPlane = 0;
    world.build([&] {
      SceneObject& player = world.createObject("Plane");
      player.setTag("Player");
      player.transform().setPosition({0.0f, 0.0f, -100.0f});
      pool = &world.createObject("Pool").addComponent<BulletObjectPool>();
      pool->prefab = bulletTemplate();
      // More than any test here has in flight at once; the largest count is 9, in the squad test.
      pool->initailSize = 30;
      SceneObject& trigger = world.createObject("WallTrigger");
      trigger.setTag("WallTrigger");
      trigger.transform().setPosition({0.0f, 0.0f, 100.0f});
      // Kinematic, so the volume stays exactly where wallAt puts it instead of being pushed by
      // forces or contacts.
      trigger.addComponent<Rigidbody>().setKinematic(true);
      trigger.addComponent<BoxCollider>().setSize({40.0f, 6.0f, 1.0f});
      wall = trigger;
    });
  }

  // A bullet as the game's: body, trigger sphere, Bullet, and a holder with one look per style.
  static TemplateRef bulletTemplate() {
    return MakeTemplate("Bullet", [](SceneObject& root) {
      root.addComponent<Rigidbody>();
      root.addComponent<SphereCollider>().setRadius(0.1f);
      root.addComponent<Bullet>();
      SceneObject& holder = root.world().createObject("Effects", &root.transform());
      for (const char* look : {"Small", "Missile", "Heart", "Nova", "Rocket"}) {
        root.world().createObject(look, &holder.transform());
      }
    });
  }

  // Moves the activation volume to z and runs a step there.
  void wallAt(float z) {
    // The position has to change before the step, because it is the step that notices the overlap.
    // The volume jumps there and is 1 deep, so at z it covers z - 0.5 to z + 0.5.
    wall->transform().setPosition({0.0f, 0.0f, z});
    steps(1);
  }

  // A dormant command-driven monster at `at` facing the plane, carrying a switched-off weapon
  // and animation (on a child) and, if given, zone behaviour Z on its own object.
  template <class Zone = void>
  MonsterAIController& sleeper(const glm::vec3& at, SceneObject* group = nullptr) {
    // Carries the controller out of the build lambda; the world owns the object, so the returned
    // reference lasts until the object is destroyed.
    MonsterAIController* made = nullptr;
    world.build([&] {
      SceneObject& o = world.createObject("Sleeper", group ? &group->transform() : nullptr);
      o.setTag("Enemy");
      o.transform().setPosition(at);
      o.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
      o.addComponent<SphereCollider>().setRadius(0.5f);
      SceneObject& effect = world.createObject("Explosion", &o.transform());
      effect.setActive(false);
      made = &o.addComponent<MonsterAIController>();
      made->ps = effect;
      made->max_hp = 5;
      // Speed 100 becomes 100 * 0.02 = 2 units a second, flown for 10 s, which outlasts the tests
      // that wake a sleeper.
      made->commands = {{MonsterController::MovementDirection::Straight, 100.0f, 0.0f, 10.0f, 0.08f}};
      // Switched off within the same build that creates it, so the controller's activation has not
      // run when a test begins; the first test checks this through the null _rb.
      made->setEnabled(false);
      SceneObject& gun = world.createObject("Gun", &o.transform());
      Weapon& weapon = gun.addComponent<Weapon>();
      weapon.character = o;
      // Far longer than any test, so no bullet expires and goes back to the pool while bulletsOut
      // is being compared.
      weapon.bulletLifeTime = 100.0f;
      weapon._fireInterval = 0.75f;
      weapon.setEnabled(false);
      Animation& wings = world.createObject("Wings", &o.transform()).addComponent<Animation>();
      wings.clip = "Flap";
      wings.setEnabled(false);
      // With the default void the monster has no zone of its own and can be woken only through its
      // group.
      if constexpr (!std::is_void_v<Zone>) o.addComponent<Zone>();
    });
    return *made;
  }
  // Both lookups go by the child names given in sleeper and dereference the result unchecked, so a
  // monster built by hand needs a child called "Gun" before gun() is used on it, and "Wings"
  // before wings().
  static Weapon& gun(const Monster& m) { return *m.sceneObject().find("Gun")->getComponent<Weapon>(); }
  static Animation& wings(const Monster& m) { return *m.sceneObject().find("Wings")->getComponent<Animation>(); }

  // A group parent at z 0 with a trigger box 20 deep, carrying zone behaviour Zone.
  template <class Zone>
  SceneObject& group(const char* name) {
    // The monsters are parented to the group in later builds, so the group has no children yet
    // when this one ends.
    SceneObject* made = nullptr;
    world.build([&] {
      made = &world.createObject(name);
      made->addComponent<BoxCollider>().setSize({20.0f, 6.0f, 20.0f});
      made->addComponent<Zone>();
    });
    return *made;
  }

  // Bullets made minus those waiting in the pool. With 12 made and 10 waiting, 2 are out.
  std::size_t bulletsOut() const { return pool->bulletsMade() - pool->objects_p.size(); }

  BulletObjectPool* pool = nullptr;
  Handle<SceneObject> wall;
};

TEST_F(ActivationZone, MonsterWakesMovingAnimatingAndFiringWhenTheVolumeReachesIt) {
  MonsterAIController& m = sleeper<MonsterActive>({0.0f, 0.0f, 0.0f});
  MonsterActive& zone = *m.getComponent<MonsterActive>();
  // Something else reaching it changes nothing.
  world.build([&] {
    // Left at the origin, where its sphere overlaps the sleeper's. It lacks the WallTrigger tag,
    // so the contact must not wake anything.
    SceneObject& stray = world.createObject("Stray");
    stray.addComponent<Rigidbody>();
    stray.addComponent<SphereCollider>().setRadius(1.0f);
  });
  steps(5);
  EXPECT_FALSE(m.enabled());
  EXPECT_TRUE(zone.enabled());
  EXPECT_EQ(m._rb, nullptr);  // never activated: no movement set-up

  wallAt(0.0f);
  EXPECT_TRUE(m.enabled());
  EXPECT_TRUE(gun(m).enabled());
  EXPECT_TRUE(wings(m).isPlaying());
  // The zone switches itself off once it has woken its monster.
  EXPECT_FALSE(zone.enabled());
  steps(1);
  EXPECT_NEAR(m._rb->velocity().z, -2.0f, 1e-4f);  // its command plays
  // The step above took 0.02 s and 60 frames take 0.9375 s, just short of the one-second delay
  // before the first volley.
  timedFrames(60);                                 // 0.96 s after waking
  EXPECT_EQ(bulletsOut(), 0u);
  // 0.02 + 63/64 is about 1.004 s, so the volley falls in the last of these three frames.
  timedFrames(3);  // its first volley, a second after waking
  EXPECT_EQ(bulletsOut(), 1u);

  wallAt(100.0f);  // the volume leaving an ordinary monster changes nothing
  EXPECT_TRUE(m.enabled());
  EXPECT_TRUE(gun(m).enabled());
}

TEST_F(ActivationZone, AnimationZoneStartsOnlyItsOwnAnimation) {
  SceneObject* made = nullptr;
  world.build([&] {
    made = &world.createObject("Flag");
    made->addComponent<SphereCollider>().setRadius(1.0f);
    Animation& wave = made->addComponent<Animation>();
    wave.clip = "Wave";
    wave.setEnabled(false);
    // The zone sits on the same object as the animation it starts, and no monster is involved.
    made->addComponent<AnimationActive>();
  });
  steps(1);
  EXPECT_FALSE(made->getComponent<Animation>()->isPlaying());
  wallAt(0.0f);
  EXPECT_TRUE(made->getComponent<Animation>()->isPlaying());
}

TEST_F(ActivationZone, GroupArmsItsCommandDrivenMonstersAndSilencesItsFirstWeaponAfterThreeSeconds) {
  SceneObject& squad = group<MonsterPrefabParent>("Squad");
  squad.addComponent<DisableWeaponOnCountDown>();
  // Created before the wing, which makes its gun the first weapon in the group and the one the
  // countdown silences.
  MonsterAIController& lead = sleeper({-3.0f, 0.0f, 0.0f}, &squad);
  MonsterAIController& wing = sleeper({3.0f, 0.0f, 0.0f}, &squad);
  steps(1);
  // The volume covers z 8.5 to 9.5: inside the group's box, which ends at z 10, but clear of the
  // sleepers at z 0. The group's zone alone can have woken them.
  wallAt(9.0f);
  EXPECT_TRUE(lead.enabled());
  EXPECT_TRUE(wing.enabled());
  EXPECT_TRUE(gun(lead).enabled());
  EXPECT_TRUE(gun(wing).enabled());
  EXPECT_FALSE(wings(lead).isPlaying());  // groups leave animations alone
  // Five seconds end midway between the volleys at 4.75 and 5.5 s, and the lead's cut at 3 s lies
  // between 2.5 and 3.25, so a frame more or less does not change the counts.
  timedFrames(64 * 5);                    // volleys at 1, 1.75, 2.5, 3.25, 4 and 4.75 s: the lead's stop at 3
  EXPECT_FALSE(gun(lead).shooting);
  EXPECT_TRUE(gun(wing).shooting);
  EXPECT_EQ(bulletsOut(), 3u + 6u);
}

TEST_F(ActivationZone, GroupWithoutCommandDrivenMonstersStaysUnarmed) {
  SceneObject& squad = group<MonsterPrefabParent>("Squad");
  Monster* plain = nullptr;
  world.build([&] {
    SceneObject& o = world.createObject("Plain", &squad.transform());
    o.setTag("Enemy");
    // A plain Monster, not a MonsterAIController, so the group finds nothing to arm and its gun
    // stays off too.
    plain = &o.addComponent<Monster>();
    plain->setEnabled(false);
    SceneObject& gunObject = world.createObject("Gun", &o.transform());
    Weapon& weapon = gunObject.addComponent<Weapon>();
    weapon.character = o;
    weapon.setEnabled(false);
  });
  steps(1);
  wallAt(0.0f);
  EXPECT_FALSE(plain->enabled());
  EXPECT_FALSE(gun(*plain).enabled());
}

TEST_F(ActivationZone, EncounterStopsTheScrollingForGoodAndArmsItsMonsters) {
  Scrolling* rig = nullptr;
  world.build([&] {
    rig = &world.createObject("Rig").addComponent<Scrolling>();
    rig->speed = 3.0f;
  });
  SceneObject& encounter = group<EncounterBossMonsterPrefabParent>("Encounter");
  MonsterAIController& escort = sleeper({0.0f, 0.0f, 5.0f}, &encounter);
  steps(200);         // past the rush, cruising
  rig->speed = 0.0f;  // as a boss hand's zone leaves it
  // Read before the volume arrives, so the distance includes the step in which the encounter takes
  // effect: at speed 3 that is 3 * 0.02 = 0.06, within the 0.07 allowed.
  const float before = rig->transform().position().z;
  wallAt(9.0f);
  EXPECT_TRUE(escort.enabled());
  EXPECT_TRUE(gun(escort).enabled());
  steps(50);
  EXPECT_EQ(rig->currentSpeed(), 0.0f);
  EXPECT_NEAR(rig->transform().position().z, before, 0.07f);  // at most the step before the stop
}

class BossWarning : public ActivationZone {
 protected:
  void SetUp() override {
    ActivationZone::SetUp();
    world.build([&] {
      SceneObject& hud = world.createObject("HUD");
      hud.addComponent<Canvas>();
      SceneObject& line = world.createObject("DangerText", &hud.transform());
      text = &line.addComponent<Text>("WARNING");
      // Hidden at first, so an active line later shows that the sign switched it on.
      line.setActive(false);
      SceneObject& zone = world.createObject("BossWarning");
      zone.transform().setPosition({0.0f, 0.0f, 50.0f});
      zone.addComponent<BoxCollider>().setSize({20.0f, 6.0f, 2.0f});
      music = &zone.addComponent<BossAudioLoop>();
      // 4000 samples at 8000 a second last 0.5 s, the same as the time set below.
      music->intro = std::make_shared<const AudioClip>("intro", 8000, 1, std::vector<float>(4000, 0.1f));
      music->loop = std::make_shared<const AudioClip>("loop", 8000, 1, std::vector<float>(8000, 0.1f));
      music->time = 0.5;
      sign = &zone.addComponent<BossDangerSign>();
      sign->DangerText = *text;
      // Added to the alpha once a step. Quarters are exact in binary, which lets the test compare
      // colours with EXPECT_EQ.
      sign->alphaSpeed = -0.25f;
      SceneObject& plane = *world.findWithTag("Player");
      // The base fixture's plane has neither body nor collider; it needs both to set off a
      // trigger.
      plane.addComponent<Rigidbody>().setKinematic(true);
      plane.addComponent<SphereCollider>().setRadius(0.5f);
    });
    steps(1);
  }
  void planeAt(float z) {
    world.findWithTag("Player")->transform().setPosition({0.0f, 0.0f, z});
    steps(1);
  }
  // Relies on the intro playing through the first AudioSource on the zone object; at() throws if
  // there is none.
  bool introPlaying() const { return sign->sceneObject().getComponents<AudioSource>().at(0)->isPlaying(); }

  Text* text = nullptr;
  BossAudioLoop* music = nullptr;
  BossDangerSign* sign = nullptr;
};

TEST_F(BossWarning, PlaneReachingItFlashesTheWarningBetweenFortyPercentAndFullThenClearsIt) {
  wallAt(50.0f);  // only the plane sets it off
  EXPECT_FALSE(text->sceneObject().activeSelf());
  EXPECT_FALSE(introPlaying());
  planeAt(50.0f);
  EXPECT_TRUE(text->sceneObject().activeSelf());
  EXPECT_TRUE(introPlaying());
  EXPECT_EQ(Log::count("1"), 1u);
  // Down from 1 to 0.25, which turns it up, to 1, which turns it down again.
  const float expected[] = {0.75f, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.5f};
  for (const float alpha : expected) {
    EXPECT_EQ(text->colour(), glm::vec4(1.0f, 0.0f, 0.0f, alpha));
    steps(1);
  }
  // The loop above left the 11th colour showing, so 339 more steps bring up the 350th.
  for (int shown = 11; shown < 350; ++shown) steps(1);
  EXPECT_EQ(text->colour().r, 1.0f);  // the 350th colour is still on
  steps(1);
  EXPECT_EQ(text->colour(), glm::vec4(0.0f));
  // The end of the flash makes the text transparent but leaves its object active.
  EXPECT_TRUE(text->sceneObject().activeSelf());
}

TEST_F(BossWarning, ReachingItAgainFlashesAgainAndRestartsTheMusic) {
  planeAt(50.0f);
  planeAt(-100.0f);
  // Longer than the 350 colours of a flash, so the first one is over before the plane comes back.
  for (int frame = 0; frame < 400; ++frame) steps(1);
  planeAt(50.0f);
  EXPECT_EQ(Log::count("1"), 2u);
  EXPECT_EQ(text->colour().r, 1.0f);
  EXPECT_TRUE(introPlaying());
}

}  // namespace
