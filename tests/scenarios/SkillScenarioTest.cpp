/*
 * Flies the challenge stage with an armed plane, feeds it snacks and checks what the skills do to
 * bullets, enemies and the skill buttons. The helpers advance the shared frame counter themselves,
 * so each step starts where the last one stopped. They look their objects up on each call, which
 * lets them work on the new plane after a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/widgets/Button.h"
#include "player/DropManager.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

namespace {

constexpr const char* kControls = "Managers/UI/Controls";

// The challenge stage entered from the menu, flown until the rush is over and the plane fires.
class SkillScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    // Without this wrapper a failed ASSERT inside the helper would end only the helper and SetUp
    // would go on. The loop after it stops at frame 400, so a weapon that is never armed cannot
    // hang the test.
    ASSERT_NO_FATAL_FAILURE(enterChallengeStage());
    while (!plane().sceneObject().getComponentInChildren<Weapon>()->enabled() && frame < 400) runTo(frame + 1);
  }

  // One action in the next frame, then `frames` frames in all.
  void act(const std::string& action, std::uint64_t frames = 1) {
    // At frame 200, act("key A") scripts "f201 key A" and runs to 201; frames must be at least 1
    // for the action to happen.
    script(fmt::format("f{} {}\n", frame + 1, action));
    runTo(frame + frames);
  }
  Player& plane() { return *world.find("Rig/Player")->getComponent<Player>(); }
  PlayerSkill& skills() { return *world.find("Rig/Player/Skills")->getComponent<PlayerSkill>(); }
  Button& button(int number) {
    return *world.find(fmt::format("{}/SkillButton{}", kControls, number))->getComponent<Button>();
  }

  // Monsters dying beside the plane, each leaving a snack that floats into it.
  void collectSnacks(int count) {
    DropManager& drops = DropManager::_instance.required("the drop manager");
    drops.chanceOfDropping = 1;  // every death drops a snack
    for (int i = 0; i < count; ++i) drops.ItemsDrop(plane().transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
    runTo(frame + 30);
  }

  // An enemy bullet of 7 damage right on the plane.
  void shootAtThePlane() {
    SceneObject& bullet = BulletObjectPool::instance.required("the bullet pool").UseObject();
    bullet.transform().setPosition(plane().transform().position());
    bullet.getComponent<Bullet>()->Init(EnemeyTag::Player, 7, 1.0f, BulletType::normal, 0.0f, BulletStyle::Small);
    runTo(frame + 3);
  }
};

TEST_F(SkillScenario, SnacksPayForTheShieldOnKeyAWhichKeepsBulletsOffForFiveSeconds) {
  EXPECT_FALSE(button(1).interactable());
  collectSnacks(3);
  EXPECT_EQ(skills().Snack(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(button(i).interactable());

  act("key A");
  EXPECT_TRUE(plane().invincible);
  EXPECT_EQ(skills().Snack(), 0);
  EXPECT_TRUE(world.find("Rig/Player/Skills/Shield")->activeSelf());
  EXPECT_FALSE(button(1).sceneObject().activeSelf());
  for (int i = 2; i <= 3; ++i) EXPECT_FALSE(button(i).interactable());

  const std::int32_t health = plane().hp;
  shootAtThePlane();
  EXPECT_EQ(plane().hp, health);
  // 300 frames are five seconds at 60 a second, and the shot above has already used 3 more.
  runTo(frame + 5 * 60);  // the shield is over
  EXPECT_FALSE(plane().invincible);
  EXPECT_FALSE(world.find("Rig/Player/Skills/Shield")->activeSelf());
  // The same shot now costs 7 health, which proves that it was the shield that stopped the first
  // one.
  shootAtThePlane();
  EXPECT_EQ(plane().hp, health - 7);
}

TEST_F(SkillScenario, ShockWaveButtonDestroysTheEnemiesAroundAndARestartBringsTheButtonsBack) {
  collectSnacks(1);
  const glm::vec3 here = plane().transform().position();
  for (const float side : {-2.0f, 0.0f, 2.0f}) {
    // The targets stand at (-2, 2), (0, 4) and (2, 6) in x and z from the plane, about 2.8, 4 and
    // 6.3 units away, so the wave has to reach different distances.
    placeTarget(fmt::format("Near{}", side), here + glm::vec3(side, 0.0f, 4.0f + side), 3);
  }
  // The click takes the first of these frames, which leaves one more than the wave's own length.
  act(fmt::format("click {}/SkillButton3", kControls), PlayerSkill::kWaveFrames + 2);
  EXPECT_FALSE(skills().usingSkill);
  for (const float side : {-2.0f, 0.0f, 2.0f}) {
    EXPECT_TRUE(Log::contains(fmt::format("Near{} Destroyed", side))) << side;
  }
  EXPECT_FALSE(button(3).sceneObject().activeSelf());

  act("click Managers/UI/InGame/PauseButton");
  act("click Managers/UI/PauseMenu/RestartButton", 60);
  ASSERT_EQ(GameManager::_instance->gameState, GameState::InGame);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(button(i).sceneObject().activeSelf());
    EXPECT_FALSE(button(i).interactable());  // the new run holds no snack yet
  }
  collectSnacks(1);
  act(fmt::format("click {}/SkillButton2", kControls));
  EXPECT_TRUE(world.find("Rig/Player/Skills/SpeedTrail")->activeSelf());
}

}  // namespace
