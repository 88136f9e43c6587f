/*
 * Drives a boss weapon through its controller and checks what reaches the weapon.
 * ChangeAttackPattern sets the pattern at once, and the following frames write the volley settings
 * and turn the turret. When the duration is over the controller falls back to Idle and runs the
 * callbacks it has collected. The tests therefore run at least one frame before reading weapon
 * settings, and count frames exactly to catch the moment an attack ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmedScene.h"
#include "weapons/WeaponController.h"

namespace {

using Attack = WeaponController::AttackPattern;

// A boss weapon: the controller on "Turret", facing world +Z under a base turned by 30 degrees,
// its weapon on the child "Gun". Frames of 1/64 s, so that waits end on the frame they should.
class WeaponControllerTest : public ArmedScene {
 protected:
  // Frames in one second of game time, so kSecond / 2 stands for a wait of 0.5 s.
  static constexpr int kSecond = 64;
  static constexpr float kBaseHeading = 30.0f;

  void SetUp() override {
    ArmedScene::SetUp();
    // Has to come before the weapon is made, because the weapon looks up the plane by its tag. 400
    // bullets are ready for the volleys.
    build(400);
    world.build([&] {
      SceneObject& base = world.createObject("Base");
      base.transform().setEulerAngles({0.0f, kBaseHeading, 0.0f});
      SceneObject& turret = world.createObject("Turret", &base.transform());
      SceneObject& muzzle = world.createObject("Gun", &turret.transform());
      gun = &muzzle.addComponent<Weapon>();
      gun->character = world.findWithTag("Player");
      gun->_fireInterval = 0.5f;
      gun->_angle = 12.0f;
      // Starts silent, so shooting seen later was switched on by an attack pattern.
      gun->shooting = false;
      controller = &turret.addComponent<WeaponController>();
      controller->weapon = gun;
    });
  }

  // The controller's turn away from its rest heading, in 0..360.
  float turned() const { return controller->transform().localEulerAngles().y; }
  // Makes a callback that appends its name to calls, which shows both how often callbacks ran and
  // in what order.
  std::function<void()> record(const std::string& name) {
    return [this, name] { calls.push_back(name); };
  }

  Weapon* gun = nullptr;
  WeaponController* controller = nullptr;
  std::vector<std::string> calls;
};

// The attack to request, followed by the weapon settings expected one frame later.
struct Row {
  Attack attack;
  BulletNumber number;
  Pattern pattern;
  BulletType type;
  BulletStyle style;
  int damage;
  float lifeTime;
  float force;
  float interval;
};

TEST_F(WeaponControllerTest, EachAimedPatternRewritesTheVolleyEveryFrameAndFacesTheParentsForward) {
  const std::vector<Row> rows{
      {Attack::FollowPlayer, BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Nova, 3, 10, 0,
       0.5f},
      {Attack::ShotGun, BulletNumber::Five, Pattern::Forward, BulletType::normal, BulletStyle::Small, 5, 10, 1500, 1},
      {Attack::Sniper, BulletNumber::One, Pattern::Forward, BulletType::straight, BulletStyle::Nova, 5, 10, 200, 0.5f},
      {Attack::Missile, BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Rocket, 2, 10, 100, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.attack));
    // Turned away on purpose, so the rest heading seen after the frame must have been restored by
    // the pattern.
    controller->transform().setLocalEulerAngles({0.0f, 77.0f, 0.0f});
    controller->ChangeAttackPattern(row.attack, 100.0f, nullptr);
    gun->damage = 999;  // authored settings do not survive the next frame
    gun->_fireInterval = 9.0f;
    timedFrames(1);
    EXPECT_TRUE(gun->shooting);
    EXPECT_EQ(gun->bulletNumber, row.number);
    EXPECT_EQ(gun->pattern, row.pattern);
    EXPECT_EQ(gun->bulletType, row.type);
    EXPECT_EQ(gun->bulletStyle, row.style);
    EXPECT_EQ(gun->damage, row.damage);
    EXPECT_EQ(gun->bulletLifeTime, row.lifeTime);
    EXPECT_EQ(gun->bulletForce, row.force);
    EXPECT_EQ(gun->_fireInterval, row.interval);
    // The identity rotation is local, so the turret faces as its parent does and the gun's world
    // heading is the base's 30 degrees.
    EXPECT_EQ(controller->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(gun->transform().eulerAngles().y, kBaseHeading, 1e-3f);
  }
}

TEST_F(WeaponControllerTest, SpiralTurnsTwoDegreesAFrameAndRotateKeepsTurningOnTheLastSettings) {
  controller->ChangeAttackPattern(Attack::RotateSpiral, 100.0f, nullptr);
  timedFrames(10);
  EXPECT_NEAR(turned(), 20.0f, 1e-3f);
  EXPECT_EQ(gun->pattern, Pattern::Spiral);
  EXPECT_EQ(gun->bulletNumber, BulletNumber::Nine);
  EXPECT_EQ(gun->_fireInterval, 0.2f);
  EXPECT_EQ(gun->bulletForce, 300.0f);

  controller->ChangeAttackPattern(Attack::Rotate, 100.0f, nullptr);
  gun->damage = 4;  // Rotate writes no settings
  timedFrames(5);
  // Five more frames at 2 degrees add 10 to the 20 already turned; changing to Rotate does not
  // start again from rest.
  EXPECT_NEAR(turned(), 30.0f, 1e-3f);
  EXPECT_EQ(gun->damage, 4);
  EXPECT_EQ(gun->pattern, Pattern::Spiral);
  EXPECT_TRUE(gun->shooting);
}

TEST_F(WeaponControllerTest, IdleSilencesTheWeaponAndKeepsTheTurnedHeadingUntilAnAimedPattern) {
  gun->setEnabled(true);
  controller->ChangeAttackPattern(Attack::RotateSpiral, 0.25f, nullptr);
  // 0.25 s is 16 frames; one more is run so that the attack is over for certain.
  timedFrames(kSecond / 4 + 1);
  EXPECT_EQ(controller->attackPattern, Attack::Idle);
  const float heading = turned();
  EXPECT_GT(heading, 0.0f);
  timedFrames(2 * kSecond);  // well past the weapon's first volley
  EXPECT_FALSE(gun->shooting);
  EXPECT_TRUE(flying().empty());
  EXPECT_NEAR(turned(), heading, 1e-3f);

  controller->ChangeAttackPattern(Attack::ShotGun, 100.0f, nullptr);
  timedFrames(1);
  EXPECT_EQ(turned(), 0.0f);
  // Integer division gives 12 frames. With the one before that makes 13/64 s, about 0.203 s, just
  // past the 0.2 s wait. The shotgun's own interval of 1 s leaves no time for a second volley, so
  // exactly five bullets are out.
  timedFrames(kSecond / 5);  // fires again at the weapon's next turn (0.2 s, the spiral's interval)
  EXPECT_EQ(flying().size(), 5u);
  for (const SceneObject* bullet : flying()) EXPECT_NEAR(bullet->transform().eulerAngles().y, kBaseHeading, 1e-3f);
}

TEST_F(WeaponControllerTest, AttackEndsAfterItsDurationAndRunsItsCallbackOnce) {
  controller->ChangeAttackPattern(Attack::Sniper, 0.5f, record("sniper"));
  // 31 frames, one short of the end at 0.5 s; the next frame is the 32nd.
  timedFrames(kSecond / 2 - 1);
  EXPECT_EQ(controller->attackPattern, Attack::Sniper);
  EXPECT_TRUE(calls.empty());
  timedFrames(1);
  EXPECT_EQ(controller->attackPattern, Attack::Idle);
  EXPECT_EQ(calls, std::vector<std::string>{"sniper"});
  EXPECT_TRUE(controller->doneAttackCallBack.empty());
  timedFrames(kSecond);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WeaponControllerTest, OverlappingRequestsEndTogetherAtTheFirstsTime) {
  controller->ChangeAttackPattern(Attack::Sniper, 1.0f, record("first"));
  timedFrames(kSecond / 2);
  // Asked for at 0.5 s, this attack would end at 1.5 s by itself. The first request's end at 1 s
  // stops it and runs both callbacks in the order they were requested.
  controller->ChangeAttackPattern(Attack::Missile, 1.0f, record("second"));
  EXPECT_EQ(controller->attackPattern, Attack::Missile);  // at once
  timedFrames(kSecond / 2);
  EXPECT_EQ(controller->attackPattern, Attack::Idle);  // the second is cut short
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Reaches 1.5 s, where the second request's own wait ends and must find no callback left to run.
  timedFrames(kSecond / 2);
  EXPECT_EQ(controller->attackPattern, Attack::Idle);
  EXPECT_EQ(calls.size(), 2u);  // the second's own end runs nothing
}

TEST_F(WeaponControllerTest, CallbackThatAsksForTheNextAttackIsToldWhenThatOneEnds) {
  controller->ChangeAttackPattern(Attack::ShotGun, 0.5f, [this] {
    calls.push_back("shotgun");
    // Requested while the ending attack is still running its callbacks. The new pattern must not
    // be overwritten by Idle, and the new callback must wait for its own 0.5 s instead of running
    // along with this one.
    controller->ChangeAttackPattern(Attack::Missile, 0.5f, record("missile"));
  });
  timedFrames(kSecond / 2);
  EXPECT_EQ(calls, std::vector<std::string>{"shotgun"});
  EXPECT_EQ(controller->attackPattern, Attack::Missile);
  timedFrames(kSecond / 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"shotgun", "missile"}));
  EXPECT_EQ(controller->attackPattern, Attack::Idle);
}

}  // namespace
