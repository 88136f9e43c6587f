#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ScreenRect.h"
#include "player/Character.h"
#include "player/Player.h"
#include "scenery/Scrolling.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

namespace {

constexpr const char* kControls = "Managers/UI/Controls";

// From the start menu into the challenge stage, as the headless front end runs it.
class PlayerRigScenario : public GameScenario {
 protected:
  void play(const std::string& text, std::uint64_t last) {
    script(text);
    runTo(last);
  }

  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  SceneObject& object(const std::string& path) {
    SceneObject* found = world.find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  Player& plane() { return *object("Rig/Player").getComponent<Player>(); }
  bool freeInPool(const std::string& path) { return !object(path).activeSelf(); }
};

TEST_F(PlayerRigScenario, MenuToChallengeSteerWithAFingerAndShootWhatIsAhead) {
  play("f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n", 40);
  ASSERT_EQ(game().gameState, GameState::InGame);
  ASSERT_EQ(world.scenes().activeSceneIndex(), 2);

  // The rig: camera, activation volume and the plane with the selected plane's model shown.
  EXPECT_EQ(world.findWithTag("Player"), &object("Rig/Player"));
  EXPECT_EQ(world.findWithTag("MainCamera"), &object("Rig/Main Camera"));
  EXPECT_EQ(world.findWithTag("WallTrigger"), &object("Rig/WallTrigger"));
  EXPECT_TRUE(object("Rig/Player/Model0").activeSelf());
  EXPECT_FALSE(object("Rig/Player/Model1").activeSelf());
  EXPECT_EQ(plane().max_hp, game().playerSaveData.planeSaveData->at(0).hp);
  EXPECT_FALSE(object("Rig/Player/Weapon").getComponent<Weapon>()->enabled());  // still rushing in

  // The controls: stick hidden until touched, three skill buttons in the bottom-right corner.
  EXPECT_TRUE(Canvas::isShown(object(kControls)));
  EXPECT_FALSE(object(std::string(kControls) + "/JoyStickBase").activeSelf());
  const glm::vec2 screen = world.input().screenSize();
  for (const char* name : {"SkillButton1", "SkillButton2", "SkillButton3"}) {
    SCOPED_TRACE(name);
    const ScreenRect& rect = *object(std::string(kControls) + "/" + name).getComponent<ScreenRect>();
    EXPECT_GT(rect.screenMin().x, screen.x * 0.835f);
    EXPECT_LT(rect.screenMax().y, screen.y * 0.27f);
    EXPECT_LE(rect.screenMax().x, screen.x);
    EXPECT_GE(rect.screenMin().y, 0.0f);
  }

  // Half the knob's travel to the right: half speed to the right, banking right.
  const float x0 = plane().transform().position().x;
  play("f41 down 3 400 700\n", 42);  // the knob wakes with its first showing
  const float reach = object(std::string(kControls) + "/JoyStickBase/JoyStickKnob").getComponent<JoyStick>()->radius();
  ASSERT_GT(reach, 0.0f);
  play(fmt::format("f43 move 3 {} 700\n", 400 + reach / 2), 60);
  EXPECT_TRUE(object(std::string(kControls) + "/JoyStickBase").activeSelf());
  EXPECT_FLOAT_EQ(JoyStick::xmag, 0.5f);
  EXPECT_NEAR(plane().rb->velocity().x, 0.5f * plane().movementSpeed, 1e-4f);
  EXPECT_NEAR(plane().transform().eulerAngles().z, 360.0f - 0.5f * plane()._rotation, 0.01f);
  EXPECT_GT(plane().transform().position().x, x0);

  // Back the same way to the left, then let go: the plane flies on along the middle.
  play(fmt::format("f61 move 3 {} 700\nf79 up 3 0 0\n", 400 - reach / 2), 90);
  EXPECT_NEAR(plane().transform().position().x, x0, 0.1f);
  EXPECT_EQ(plane().rb->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(object(std::string(kControls) + "/JoyStickBase").activeSelf());

  // The rush ends and arms the weapon; its bullets fly, hit the target ahead and go back.
  const BulletObjectPool& pool = *BulletObjectPool::instance;
  const std::size_t poolSize = pool.objects_p.size();
  // Past where the rush ends (about 50 units in), before the first monsters.
  placeTarget("Aside", {-2.0f, 0.0f, 64.0f}, 3);
  Handle<Character> target = placeTarget("Middle", {0.0f, 0.0f, 70.0f}, 3);
  bool sawBulletsFly = false;
  while (target && frame < 900) {
    runTo(frame + 1);
    sawBulletsFly |= pool.objects_p.size() < poolSize;
  }
  EXPECT_TRUE(object("Rig/Player/Weapon").getComponent<Weapon>()->enabled());
  const Scrolling& rig = *Scrolling::_instance;
  EXPECT_LE(rig.currentSpeed(), rig.speed);  // cruising; the last slowing step may undershoot a little
  EXPECT_GT(rig.currentSpeed(), rig.speed * (1.0f - Scrolling::kSlowdownFactor * 0.02f) - 1e-4f);
  EXPECT_TRUE(sawBulletsFly);
  EXPECT_FALSE(target) << "the target in the middle was never shot down";
  EXPECT_EQ(Log::count("Middle name and damage 1"), 3u);
  EXPECT_TRUE(Log::contains("Middle Destroyed"));
  EXPECT_FALSE(Log::contains("Aside Destroyed"));  // off to the side

  object("Rig/Player/Weapon").getComponent<Weapon>()->shooting = false;
  runTo(frame + 120);  // every bullet in flight has hit or run out of time
  EXPECT_EQ(pool.objects_p.size(), poolSize);
  EXPECT_EQ(game().gameState, GameState::InGame);
}

// The arrow keys push the stick all the way over: full speed whichever way, a diagonal no faster.
TEST_F(PlayerRigScenario, ArrowKeysSteerAtFullStickSpeedAndAFingerOnTheStickWins) {
  play("f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n", 40);
  ASSERT_EQ(game().gameState, GameState::InGame);
  const float speed = plane().movementSpeed;
  const float x0 = plane().transform().position().x;
  play("f41 keydown Right\nf101 keyup Right\n", 70);
  EXPECT_FLOAT_EQ(JoyStick::xmag, 1.0f);
  EXPECT_FLOAT_EQ(JoyStick::zmag, 0.0f);
  EXPECT_NEAR(plane().rb->velocity().x, speed, 1e-4f);
  EXPECT_NEAR(plane().transform().eulerAngles().z, 360.0f - plane()._rotation, 0.01f);
  runTo(110);
  EXPECT_NEAR(plane().transform().position().x - x0, speed * 1.0f, speed * 0.03f) << "a second at full speed";
  EXPECT_EQ(plane().rb->velocity(), glm::vec3(0.0f));

  const float diagonal = std::sqrt(0.5f);
  const struct {
    const char* keys;
    glm::vec2 axes;
  } cases[] = {
      {"Left", {-1.0f, 0.0f}},
      {"Up", {0.0f, 1.0f}},
      {"Down", {0.0f, -1.0f}},
      {"Up Right", {diagonal, diagonal}},
      {"Down Left", {-diagonal, -diagonal}},
      {"Left Right", {0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string down;
    std::string up;
    for (const std::string_view key : {"Up", "Down", "Left", "Right"}) {
      if (std::string_view(c.keys).find(key) == std::string_view::npos) continue;
      down += fmt::format("f{} keydown {}\n", frame + 1, key);
      up += fmt::format("f{} keyup {}\n", frame + 10, key);
    }
    play(down + up, frame + 5);
    EXPECT_NEAR(JoyStick::xmag, c.axes.x, 1e-6f);
    EXPECT_NEAR(JoyStick::zmag, c.axes.y, 1e-6f);
    EXPECT_NEAR(plane().rb->velocity().x, c.axes.x * speed, 1e-4f);
    EXPECT_NEAR(plane().rb->velocity().z, c.axes.y * speed, 1e-4f);
    runTo(frame + 10);
  }

  // A finger on the stick takes over from the keys, and hands back to them as it lifts.
  play(fmt::format("f{} keydown Right\nf{} down 3 400 700\nf{} move 3 300 700\nf{} up 3 300 700\n", frame + 1,
                   frame + 3, frame + 5, frame + 20),
       frame + 15);
  EXPECT_LT(JoyStick::xmag, 0.0f);
  EXPECT_LT(plane().rb->velocity().x, 0.0f);
  runTo(frame + 10);
  EXPECT_FLOAT_EQ(JoyStick::xmag, 1.0f);

  // Paused, the keys steer nothing; the stick is at rest when the level goes on.
  play(fmt::format("f{} key P\n", frame + 1), frame + 3);
  EXPECT_EQ(game().gameState, GameState::Pause);
  EXPECT_FLOAT_EQ(JoyStick::xmag, 0.0f);
}

// The persistent controls steer whichever plane the scene holds: the endless scene's, and after a
// restart the fresh one.
TEST_F(PlayerRigScenario, ControlsSteerTheEndlessPlaneAndTheOneARestartBrings) {
  play(
      "f2 click Managers/UI/StartMenu/LevelSelect/LeftArrow\n"
      "f3 click Managers/UI/StartMenu/LevelSelect/StartButton\n"
      "f41 down 1 300 600\nf43 move 1 300 800\n",
      50);
  ASSERT_EQ(world.scenes().activeSceneIndex(), 1);
  ASSERT_EQ(game().gameState, GameState::InGame);
  EXPECT_GT(plane().rb->velocity().z, 0.0f);

  play("f51 click Managers/UI/InGame/PauseButton\nf52 up 1 0 0\nf55 click Managers/UI/PauseMenu/RestartButton\n", 100);
  ASSERT_EQ(game().gameState, GameState::InGame);
  EXPECT_EQ(plane().rb->velocity(), glm::vec3(0.0f));  // no finger on the stick any more
  play("f103 down 2 300 600\nf105 move 2 200 600\n", 110);
  EXPECT_LT(plane().rb->velocity().x, 0.0f);
  EXPECT_EQ(plane().rb->velocity().z, 0.0f);
}

}  // namespace
