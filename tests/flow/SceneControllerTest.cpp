#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/services/TextTable.h"
#include "flow/DontDestroy.h"
#include "flow/SceneController.h"
#include "flow/SceneTransition.h"
#include "flow/SwitchToStartScene.h"
#include "FlowFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"

namespace {

// The flow fixture's scenes with a scene controller on the start scene's persistent object,
// as the game authors it, and loads that take four frames.
class SceneControl : public FlowFixture {
 protected:
  static constexpr int kLoadFrames = 4;

  void SetUp() override {
    FlowFixture::SetUp();
    world.scenes().setLoadFrames(kLoadFrames);
    world.scenes().onSceneLoaded([this](int index) {
      if (index != 0) return;
      SceneObject& managers = *world.find("Managers");
      auto& scenes = managers.addComponent<SceneController>();
      scenes.dontDestroyObj = managers;
      managers.getComponent<GameManager>()->sceneController = scenes;
    });
    world.scenes().loadSceneNow(0);
    world.runFrame(kFrame);
  }

  SceneController& controller() { return *SceneController::_instance; }

  // Runs frames until a registered game manager is in `state`; false if none is within `limit`.
  bool runUntil(GameState state, int limit = 120) {
    return framesUntil([&] { return GameManager::_instance && gameManager().gameState == state; }, limit);
  }

  void enterThroughLoading(int index) {
    controller().SceneChange(index);
    ASSERT_TRUE(runUntil(GameState::InGame));
  }

  // The names of the interface manager's panels that are shown.
  std::string shownPanels() {
    std::string shown;
    for (const Handle<SceneObject>* panel :
         {&ui().startMenuUI, &ui().inGameUI, &ui().pauseMenu, &ui().victoryUI, &ui().loadingUI}) {
      if ((*panel)->activeSelf()) shown += (*panel)->name() + " ";
    }
    return shown;
  }
};

TEST(LoadingBar, ProgressUpToPointNineFillsTheBar) {
  const struct {
    float progress;
    float bar;
  } cases[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    EXPECT_FLOAT_EQ(SceneController::ProgressBarValue(c.progress), c.bar);
  }
}

TEST_F(SceneControl, ChangingToALevelShowsLoadingAtOnceThenThePlayPanel) {
  world.time().setTimeScale(0.5f);
  controller().SceneChange(2);

  // Everything of the first step happens inside the call.
  EXPECT_EQ(gameManager().gameState, GameState::Loading);
  EXPECT_EQ(shownPanels(), "Loading ");
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_TRUE(std::ranges::any_of(
      ui().reminders, [this](TextId tip) { return TextTable::get(tip) == ui().loadingReminderText->text(); }));
  EXPECT_TRUE(gameManager().controller->activeSelf());
  EXPECT_FALSE(ui().barCanvas->enabled());
  EXPECT_FALSE(ui().achievementMenu->activeSelf());
  EXPECT_EQ(controller().nextSceneIndex, 2);

  // Frames of 0.05 s: the routine looks every second frame, the load gains 0.225 a frame.
  std::vector<float> bar{ui().progressBar->value()};
  while (gameManager().gameState == GameState::Loading && bar.size() < 10) {
    world.runFrame(0.05f);
    world.runFrame(0.05f);
    bar.push_back(ui().progressBar->value());
  }
  EXPECT_EQ(bar.size(), 4u);  // the fourth look finds the scene in
  ASSERT_GE(bar.size(), 3u);
  EXPECT_FLOAT_EQ(bar[0], 0.0f);
  EXPECT_FLOAT_EQ(bar[1], 0.5f);
  EXPECT_FLOAT_EQ(bar[2], 1.0f);

  EXPECT_EQ(gameManager().gameState, GameState::InGame);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
  EXPECT_EQ(shownPanels(), "InGame ");
}

TEST_F(SceneControl, PauseTogglesOnlyInAndOutOfPlay) {
  enterThroughLoading(2);
  controller().PauseDetermine();
  EXPECT_EQ(gameManager().gameState, GameState::Pause);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_TRUE(ui().pauseMenu->activeSelf());
  controller().PauseDetermine();
  EXPECT_EQ(gameManager().gameState, GameState::InGame);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(ui().pauseMenu->activeSelf());

  for (GameState state : {GameState::MainMenu, GameState::Loading, GameState::LevelClear, GameState::LevelFail}) {
    SCOPED_TRACE(GameStateName(state));
    gameManager().gameState = state;
    ui().pauseMenu->setActive(true);
    world.time().setTimeScale(0.5f);
    controller().PauseDetermine();
    EXPECT_EQ(gameManager().gameState, state);
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    EXPECT_FALSE(ui().pauseMenu->activeSelf());
  }
}

TEST_F(SceneControl, RestartFromPauseReloadsTheLevelWithTimeRunning) {
  enterThroughLoading(2);
  level().totalScore = 70;
  const Handle<LevelManager> before(level());
  controller().PauseDetermine();

  controller().RestartLevel();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(ui().pauseMenu->activeSelf());
  ASSERT_TRUE(runUntil(GameState::InGame));
  EXPECT_FALSE(before);  // gone with its scene; the registered one is the new scene's
  EXPECT_TRUE(LevelManager::_instance);
  EXPECT_EQ(level().totalScore, 0);
  EXPECT_EQ(level().sceneNumber, 2);
  EXPECT_FALSE(Log::contains("two singleton failure"));
}

TEST_F(SceneControl, BackToTheMenuStartsFreshManagersThatReadTheSaveFile) {
  enterThroughLoading(1);
  level().totalMoney = 25;
  gameManager().LevelFail();  // credits 25 to the authored 100 and writes the file
  // Identity by the never-reused serial: the allocator may well put the new one at the old address.
  const std::uint64_t oldManager = gameManager().serial();

  controller().SceneChange(0);
  // Before the load starts: controls hidden, menu bar back.
  EXPECT_FALSE(gameManager().controller->activeSelf());
  EXPECT_TRUE(ui().barCanvas->enabled());
  EXPECT_EQ(gameManager().gameState, GameState::Loading);
  world.runFrame(kFrame);  // the persistent object goes at the end of the frame, its routine with it
  EXPECT_FALSE(GameManager::_instance);

  ASSERT_TRUE(runUntil(GameState::MainMenu) && GameManager::_instance);
  EXPECT_NE(gameManager().serial(), oldManager);
  EXPECT_EQ(gameManager().playerSaveData.money, 125);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
  EXPECT_FALSE(Log::contains("two singleton failure"));
}

// A build index without a scene must not leave the game stuck on the loading panel.
TEST_F(SceneControl, AMissingSceneIsRefusedAndNothingChanges) {
  enterThroughLoading(2);
  controller().PauseDetermine();
  const std::string panels = shownPanels();

  controller().SceneChange(9);
  EXPECT_TRUE(Log::contains("no scene with build index 9 (the game has 4): staying where we are"));
  EXPECT_EQ(gameManager().gameState, GameState::Pause);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_EQ(shownPanels(), panels);
  EXPECT_TRUE(gameManager().controller->activeSelf());
  EXPECT_EQ(controller().nextSceneIndex, 2);

  // The animation's entry point goes through the same routine.
  controller().nextSceneIndex = -1;
  world.createObject("Transition").addComponent<SceneTransition>().SceneTransitionAnimEvenet();
  EXPECT_TRUE(Log::contains("no scene with build index -1 (the game has 4): staying where we are"));
  EXPECT_EQ(gameManager().gameState, GameState::Pause);
  EXPECT_EQ(shownPanels(), panels);
}

TEST_F(SceneControl, TheTransitionEntryPointLoadsTheSceneAskedForLast) {
  controller().nextSceneIndex = 1;
  world.createObject("Transition").addComponent<SceneTransition>().SceneTransitionAnimEvenet();
  EXPECT_EQ(gameManager().gameState, GameState::Loading);
  ASSERT_TRUE(runUntil(GameState::InGame));
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

TEST_F(SceneControl, ASecondControllerStaysUnregisteredAndQuitAsksTheWorld) {
  SceneController& first = controller();
  world.createObject("Other").addComponent<SceneController>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  EXPECT_EQ(&controller(), &first);

  controller().QuitGame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(SceneControl, ALonePersistentObjectSurvivesLoadsAndACopyRemovesItself) {
  world.find("Managers")->setTag("Untagged");
  SceneObject& first = world.createObject("Keeper");
  first.setTag(DontDestroy::kTag);
  first.addComponent<DontDestroy>();
  EXPECT_FALSE(Log::contains("Object duplicated"));

  SceneObject& second = world.createObject("Copy");
  second.setTag(DontDestroy::kTag);
  second.addComponent<DontDestroy>();
  EXPECT_EQ(Log::count("Object duplicated"), 1u);
  const Handle<SceneObject> keeper(first), copy(second);
  EXPECT_TRUE(copy);  // still there until the end of the frame
  world.runFrame(kFrame);
  EXPECT_FALSE(copy);

  world.scenes().loadSceneNow(2);
  EXPECT_TRUE(keeper);
}

TEST_F(SceneControl, HomeLoadsTheStartSceneByNameWhenClicked) {
  enterThroughLoading(2);
  SceneObject& home = world.createObject("Home");
  Button& button = home.addComponent<Button>();
  home.addComponent<SwitchToStartScene>();
  button.pointerClick();
  world.runFrame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "StartScene");

  world.createObject("Bare").addComponent<SwitchToStartScene>();
  EXPECT_TRUE(Log::contains("Bare: a switch to the start scene needs a button on its object"));
}

}  // namespace
