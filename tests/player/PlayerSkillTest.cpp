#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/Input.h"
#include "player/BulletTime.h"
#include "SkillFixture.h"

namespace {

using SkillTest = SkillFixture;

TEST_F(SkillTest, ShieldSpendsEverySnackAndGuardsThePlaneForItsSeconds) {
  collectSnacks(3);
  EXPECT_TRUE(Log::contains("Check skill amount = 3"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(interactable(i));

  plane->Skill1();
  EXPECT_EQ(skill->snackAmount, 0);
  EXPECT_TRUE(skill->usingSkill);
  EXPECT_TRUE(plane->invincible);
  EXPECT_TRUE(skill->shield->activeSelf());
  EXPECT_FLOAT_EQ(shieldEmission(), PlayerSkill::kShieldParticlesPerSecond);
  EXPECT_TRUE(Log::contains("invincible on"));
  EXPECT_FALSE(shown(0));  // the pressed button is gone; the others stay, all unusable
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(interactable(i));

  Log::clearCapture();
  collectSnacks(1);  // lost while the shield runs
  EXPECT_EQ(skill->snackAmount, 0);
  EXPECT_TRUE(Log::contains("Check skill amount = 0"));
  plane->Skill2();  // nothing to pay with
  EXPECT_FALSE(skill->speedShield->activeSelf());

  const double start = world.time().gameTime();
  framesUntil([&] { return !plane->invincible; }, 600);  // 10 s at most
  ASSERT_FALSE(plane->invincible);
  EXPECT_NEAR(world.time().gameTime() - start, 5.0, kFrame);
  EXPECT_FALSE(skill->shield->activeSelf());
  EXPECT_FLOAT_EQ(shieldEmission(), 0.0f);
  EXPECT_FALSE(skill->usingSkill);
  EXPECT_TRUE(Log::contains("invincible off"));
  EXPECT_FALSE(interactable(1));  // until the next snack

  collectSnacks(1);
  EXPECT_TRUE(interactable(1));
  EXPECT_FALSE(shown(0));  // never shown again in this run
}

TEST_F(SkillTest, ShieldHoldsWhilePausedAndALongerAuthoredOneLastsLonger) {
  skill->invincibleBuffSec = 2;
  collectSnacks(1);
  plane->Skill1();
  world.time().setTimeScale(0.0f);
  frames(300);
  EXPECT_TRUE(plane->invincible);
  world.time().setTimeScale(1.0f);
  frames(115);
  EXPECT_TRUE(plane->invincible);
  frames(10);
  EXPECT_FALSE(plane->invincible);
}

// Each skill without a snack: its button vanishes, and nothing else happens.
TEST_F(SkillTest, WithoutSnacksASkillOnlyHidesItsButton) {
  const std::function<void(Player&)> presses[] = {[](Player& p) { p.Skill1(); }, [](Player& p) { p.Skill2(); },
                                                  [](Player& p) { p.Skill3(); }};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    presses[i](*plane);
    EXPECT_FALSE(shown(i));
    EXPECT_FALSE(skill->usingSkill);
  }
  frames(2);
  EXPECT_FALSE(plane->invincible);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_FLOAT_EQ(skill->aoe->radius(), 0.0f);
  EXPECT_FALSE(Log::contains("invincible on"));
}

TEST_F(SkillTest, AButtonOfAnUnknownSkillNumberDoesNothing) {
  collectSnacks(2);
  for (std::int32_t number : {0, 4, -1}) {
    plane->skill1 = plane->skill2 = plane->skill3 = number;
    plane->Skill1();
    plane->Skill2();
    plane->Skill3();
  }
  EXPECT_EQ(skill->snackAmount, 2);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(shown(i));
}

TEST_F(SkillTest, ButtonsRunTheSkillOfTheirNumber) {
  plane->skill1 = Player::kShockWaveSkill;
  collectSnacks(1);
  plane->Skill1();
  EXPECT_TRUE(skill->aoeShield->activeSelf());
  EXPECT_FALSE(shown(2));  // the shock wave's own button, whichever button asked for it
  EXPECT_TRUE(shown(0));
}

TEST_F(SkillTest, KeysTriggerOneSkillAFrameShieldFirst) {
  collectSnacks(1);
  world.input().keyDown(Key::A);
  world.input().keyDown(Key::D);
  world.runFrame(kFrame);
  EXPECT_TRUE(plane->invincible);
  EXPECT_FALSE(skill->aoeShield->activeSelf());
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(2));  // D was not handled at all

  world.input().keyUp(Key::A);
  world.input().keyUp(Key::D);
  frames(320);
  collectSnacks(1);
  world.input().keyDown(Key::S);
  world.runFrame(kFrame);
  EXPECT_TRUE(skill->speedShield->activeSelf());
  world.input().keyUp(Key::S);
  frames(320);
  collectSnacks(1);
  world.input().keyDown(Key::D);
  world.runFrame(kFrame);
  EXPECT_TRUE(skill->aoeShield->activeSelf());
}

TEST_F(SkillTest, ARunningEffectCannotStartAgainEvenWithSnacks) {
  collectSnacks(1);
  plane->Skill1();
  skill->snackAmount = 2;  // as if handed over behind the setter's back
  plane->Skill1();
  EXPECT_EQ(skill->snackAmount, 2);
  EXPECT_EQ(Log::count("invincible on"), 1u);
}

TEST_F(SkillTest, SpeedUpMultipliesTheSpeedForItsTimeAndDividesItBack) {
  skill->speedMultiple = 2.0f;
  skill->speedTime = 1;
  collectSnacks(1);
  plane->Skill2();
  skill->speedMultiple = 3.0f;  // the running speed-up keeps its own factor
  EXPECT_FLOAT_EQ(plane->movementSpeed, 10.0f);
  EXPECT_TRUE(skill->speedShield->activeSelf());
  EXPECT_TRUE(Log::contains("5"));
  EXPECT_TRUE(Log::contains("10"));
  JoyStick::xmag = 1.0f;
  world.runFrame(kFrame);
  EXPECT_FLOAT_EQ(plane->rb->velocity().x, 10.0f);
  frames(60);
  EXPECT_FLOAT_EQ(plane->movementSpeed, 5.0f);
  EXPECT_FALSE(skill->speedShield->activeSelf());
  EXPECT_FALSE(skill->usingSkill);
}

// A speed-up of 1 s and a slow motion of 1 s overlapping, either one starting first.
TEST_F(SkillTest, SpeedUpAndSlowMotionOverlappingInEitherOrderEndAtTheBaseSpeed) {
  BulletTime& slowMotion = world.createObject("BulletTime").addComponent<BulletTime>();
  slowMotion.player = *plane;
  slowMotion.time = 1;
  skill->speedTime = 1;
  for (bool speedUpFirst : {true, false}) {
    SCOPED_TRACE(speedUpFirst);
    collectSnacks(1);
    if (speedUpFirst)
      plane->Skill2();
    else
      slowMotion.BulletTimeFunc();
    frames(20);
    if (speedUpFirst)
      slowMotion.BulletTimeFunc();
    else
      plane->Skill2();
    EXPECT_NEAR(plane->movementSpeed, 5.0f * 2.7f * 2.0f, 1e-4f);
    frames(400);
    EXPECT_NEAR(plane->movementSpeed, 5.0f, 1e-5f);
    EXPECT_FALSE(skill->usingSkill);
  }
}

// Enemies near, far and out of reach; a shielded one; a character of the player's side.
TEST_F(SkillTest, ShockWaveGrowsFor175FramesAndHurtsEachEnemyItReachesOnce) {
  const Handle<Character> near = enemy("Near", {2.0f, 0.0f, 0.0f});
  const Handle<Character> far = enemy("Far", {0.0f, 0.0f, 30.0f});
  const Handle<Character> beyond = enemy("Beyond", {0.0f, 0.0f, 40.0f});
  const Handle<Character> guarded = enemy("Guarded", {-3.0f, 0.0f, 0.0f});
  guarded->invincible = true;
  const Handle<Character> friendly = enemy("Friendly", {0.0f, 0.0f, -3.0f}, 10, "Player");
  const Handle<Character> doomed = enemy("Doomed", {3.0f, 0.0f, 3.0f}, kWaveDamage);

  collectSnacks(1);
  plane->Skill3();  // frame 1 of the wave: scale 0
  EXPECT_FLOAT_EQ(skill->aoe->radius(), 1.0f);
  EXPECT_TRUE(skill->aoeShield->activeSelf());
  EXPECT_EQ(skill->aoe->transform().localScale(), glm::vec3(0.0f));
  frames(PlayerSkill::kWaveFrames - 1);  // frames 2 to 175
  EXPECT_NEAR(skill->aoe->transform().localScale().x, 34.8f, 1e-4f);
  EXPECT_TRUE(skill->usingSkill);
  world.runFrame(kFrame);
  EXPECT_FLOAT_EQ(skill->aoe->radius(), 0.0f);
  EXPECT_FALSE(skill->aoeShield->activeSelf());
  EXPECT_FALSE(skill->usingSkill);
  EXPECT_NEAR(skill->aoe->transform().localScale().x, 34.8f, 1e-4f);  // kept until the next wave

  EXPECT_EQ(near->hp, 10 - kWaveDamage);
  EXPECT_EQ(far->hp, 10 - kWaveDamage);
  EXPECT_EQ(beyond->hp, 10);
  EXPECT_EQ(guarded->hp, 10);
  EXPECT_EQ(friendly->hp, 10);
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(Log::contains("Doomed Destroyed"));
}

// The sphere rests at radius 0 before and after a wave: it touches nothing then, not even
// what sits on the plane's centre (a boss hand punching the plane).
TEST_F(SkillTest, AnIdleShockWaveHurtsNothingAtThePlanesCentre) {
  const glm::vec3 centre = skill->aoe->transform().position();
  const Handle<Character> before = enemy("Before", centre);
  frames(10);
  EXPECT_EQ(before->hp, 10);

  collectSnacks(1);
  plane->Skill3();
  frames(PlayerSkill::kWaveFrames + 1);
  ASSERT_FALSE(skill->usingSkill);
  EXPECT_EQ(before->hp, 10 - kWaveDamage);  // the running wave reaches it, once
  const Handle<Character> after = enemy("After", centre);
  frames(10);
  EXPECT_EQ(after->hp, 10);
  EXPECT_EQ(before->hp, 10 - kWaveDamage);
}

TEST_F(SkillTest, ShockWaveHoldsWhileTheGameIsPaused) {
  const Handle<Character> far = enemy("Far", {0.0f, 0.0f, 30.0f});
  collectSnacks(1);
  plane->Skill3();
  frames(10);
  world.time().setTimeScale(0.0f);
  frames(300);
  EXPECT_NEAR(skill->aoe->transform().localScale().x, 0.2f * 10, 1e-4f);
  EXPECT_TRUE(skill->usingSkill);
  world.time().setTimeScale(1.0f);
  frames(PlayerSkill::kWaveFrames);
  EXPECT_FALSE(skill->usingSkill);
  EXPECT_EQ(far->hp, 10 - kWaveDamage);
}

}  // namespace
