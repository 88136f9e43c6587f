#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"
#include "GameScenario.h"
#include "autopilot/AttractMode.h"
#include "autopilot/Autopilot.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickInit.h"
#include "flow/GameManager.h"
#include "platform/input/Input.h"
#include "platform/widgets/ScreenRect.h"
#include "player/Player.h"

namespace {

constexpr std::uint64_t kSecond = 60;  // frames
constexpr std::uint64_t kIdle = static_cast<std::uint64_t>(AttractMode::kIdleSeconds) * kSecond;

// The start menu as the front ends open it, with the attract mode waiting beside it.
class AttractModeScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    attract = AttractMode::addTo(world);
  }

  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  bool labelShown() { return world.find("AttractMode/DemoLabel")->activeSelf(); }
  bool onMenu() { return world.scenes().activeSceneIndex() == 0 && game().gameState == GameState::MainMenu; }

  Handle<AttractMode> attract;
};

TEST_F(AttractModeScenario, ThirtySecondsAloneOnTheMenuBringTheDemoWhichATouchEnds) {
  // A key 10 s in starts the wait again.
  script("10s key Z\n70s down 0 300 1400\n70.1s up 0 300 1400\n");
  runTo(10 * kSecond + 6 + kIdle - kSecond);
  EXPECT_TRUE(onMenu());
  EXPECT_FALSE(attract->showing());
  EXPECT_FALSE(labelShown());

  runTo(10 * kSecond + 6 + kIdle + kSecond);
  EXPECT_TRUE(attract->showing());
  EXPECT_TRUE(labelShown());
  EXPECT_EQ(world.scenes().activeSceneIndex(), AttractMode::kDemoStage);
  EXPECT_EQ(game().gameState, GameState::InGame);
  EXPECT_FALSE(game().creditsRuns);

  runTo(69 * kSecond);  // the autopilot flies, its finger on the stick
  const JoyStick& stick = JoyStickInit::_instance.required("the joystick router").js.required("the joystick");
  EXPECT_TRUE(stick._dragging);
  EXPECT_EQ(stick.id, Autopilot::kStickFinger);
  EXPECT_TRUE(attract->showing());

  runTo(71 * kSecond);  // someone touched the screen
  EXPECT_FALSE(attract->showing());
  EXPECT_FALSE(labelShown());
  EXPECT_TRUE(onMenu());
  EXPECT_TRUE(game().creditsRuns);  // the menu's new manager credits runs again
}

TEST_F(AttractModeScenario, ClicksOnTheMenuStartTheWaitAgainAsAnyInputDoes) {
  // Someone changing the options every 10 s, as a script clicks: widgets clicked by their path.
  script(
      "f2 click Managers/MenuBar/OptionsButton\n"
      "10s click Managers/UI/Options/Panel/VibrationButton\n20s click Managers/UI/Options/Panel/VibrationButton\n"
      "30s click Managers/UI/Options/Panel/VibrationButton\n40s click Managers/UI/Options/Panel/VibrationButton\n");
  runTo(40 * kSecond + kIdle - kSecond);
  EXPECT_FALSE(attract->showing());
  EXPECT_TRUE(onMenu());
  runTo(40 * kSecond + kIdle + kSecond);
  EXPECT_TRUE(attract->showing());
}

TEST_F(AttractModeScenario, TheDemoRunCreditsNothingAndLeavesTheSaveFileAloneThenTheMenuComesBack) {
  game().SaveData();
  const std::filesystem::path saveFile = game().SaveFilePath();
  const std::string savedBytes = ProgramRun::read(saveFile);
  const auto savedAt = std::filesystem::last_write_time(saveFile);
  const std::int32_t money = game().playerSaveData.money;

  runTo(kIdle + kSecond);
  ASSERT_TRUE(attract->showing());
  runTo(frame + 5 * kSecond);
  world.findWithTag("Player")->getComponent<Player>()->ChangeHP(-1000);  // the demo's plane falls
  runTo(frame + 1);
  EXPECT_EQ(game().gameState, GameState::LevelFail);
  EXPECT_TRUE(labelShown());

  runTo(frame + static_cast<std::uint64_t>(AttractMode::kEndPanelSeconds) * kSecond + kSecond);
  EXPECT_TRUE(onMenu());
  EXPECT_FALSE(attract->showing());
  EXPECT_EQ(game().playerSaveData.money, money);  // read back from the untouched file
  EXPECT_EQ(ProgramRun::read(saveFile), savedBytes);
  EXPECT_EQ(std::filesystem::last_write_time(saveFile), savedAt);

  runTo(frame + kIdle + kSecond);  // and the menu, left alone again, shows the demo again
  EXPECT_TRUE(attract->showing());
}

// The tap that ends the demo is the watcher's way back to the menu, not a press of the demo's
// buttons beneath it: the pause button while it flies, Restart on its end panel.
TEST_F(AttractModeScenario, TheTapThatEndsTheDemoPressesNothingBeneathIt) {
  const struct {
    const char* button;
    bool onEndPanel;
  } cases[] = {{"Managers/UI/InGame/PauseButton", false}, {"Managers/UI/LevelEnd/RestartButton", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    runTo(frame + kIdle + 3 * kSecond);
    ASSERT_TRUE(attract->showing());
    if (c.onEndPanel) {
      world.findWithTag("Player")->getComponent<Player>()->ChangeHP(-1000);
      waitForEndPanel();
      runTo(frame + kSecond);
    }
    const SceneObject* button = world.find(c.button);
    ASSERT_TRUE(button && button->activeInHierarchy());
    const glm::vec2 at = button->getComponent<ScreenRect>()->screenCentre();
    world.input().fingerDown(5, at.x, at.y);  // a quick tap, down and up between two frames
    world.input().fingerUp(5, at.x, at.y);
    runTo(frame + 3 * kSecond);
    EXPECT_TRUE(onMenu()) << "scene " << world.scenes().activeSceneIndex();
    EXPECT_FALSE(attract->showing());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(world.find("Managers/UI/PauseMenu")->activeInHierarchy());
  }
}

}  // namespace
