/*
 * Sets up a world whose scenes are built by code when they load, so that a test can go from the
 * start menu into a run and on to its end panel. SetUp only registers the builders. enterLevel
 * loads the start scene, whose managers are kept across loads, and then a level that plays with
 * those managers still alive. The accessors go through the managers' static instances, so they are
 * for use once the scenes are loaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FrameStepper.h"
#include "FreshFolder.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ScoreBoard.h"
#include "flow/UIManager.h"
#include "generation/EndlessModeGeneratorController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

// A world with the start scene's managers and panels, play scenes at build indices 1 (endless,
// with a generator), 2 (challenge) and 3 (any other level), and a data folder of its own.
class FlowFixture : public ::testing::Test, public FrameStepper {
 protected:
  // Bases are built before members, so `world` does not exist yet here: the stepper may only bind
  // the reference, as it does.
  FlowFixture() : FrameStepper(world) {}

  void SetUp() override {
    Log::clearCapture();
    dataDir = freshFolder();
    world.dataFolder().setPath(dataDir.string());
    // The order of registration gives the build indices: the start scene is 0 and the names in the
    // loop follow as 1, 2 and 3.
    world.scenes().addScene("StartScene", [this](World& w) { buildStartScene(w); });
    for (const char* name : {"Endless", "Challenge", "Bonus"}) {
      world.scenes().addScene(name, [this](World& w) { buildLevel(w); });
    }
  }

  // Loads the start scene, then the level at `index`, and plays one frame there.
  void enterLevel(int index, std::int32_t objectives = 1) {
    // Set before the load, because buildLevel reads it while the level is being built.
    objectivesForLevels = objectives;
    world.scenes().loadSceneNow(0);
    world.runFrame(kFrame);
    world.scenes().loadSceneNow(index);
    // Set between the load and the frame, so that the level's first frame already counts as play.
    gameManager().gameState = GameState::InGame;
    world.runFrame(kFrame);
  }

  // Plays the frames between a run's end and its end panel.
  void waitForEndPanel() { seconds(GameManager::kEndPanelDelay + kFrame); }  // and the frame that sees it over

  // Dereferences the instance directly, so a scene that holds the manager must have been loaded
  // first.
  GameManager& gameManager() { return *GameManager::_instance; }
  LevelManager& level() { return *LevelManager::_instance; }
  UIManager& ui() { return *UIManager::_instance; }
  std::string savePath() const { return (dataDir / "playersavedata.txt").string(); }
  std::string heading() { return ui().levelEndText->text(); }

  std::filesystem::path dataDir;
  World world;
  std::int32_t objectivesForLevels = 1;

 private:
  void buildStartScene(World& w) {
    SceneObject& managers = w.createObject("Managers");
    managers.setTag("DontDestroy");
    // The canvas and its panels are children of this object, so they outlive the start scene with
    // it, and a level can still show them.
    w.keepAcrossLoads(managers);
    SceneObject& canvas = w.createObject("Canvas", &managers.transform());
    canvas.addComponent<Canvas>();
    // Panels start hidden; a test that finds one active knows that the flow under test switched it
    // on.
    auto panel = [&](const char* name) {
      SceneObject& o = w.createObject(name, &canvas.transform());
      o.setActive(false);
      return Handle<SceneObject>(o);
    };
    auto text = [&](SceneObject& parent, const char* name) {
      return Handle<Text>(w.createObject(name, &parent.transform()).addComponent<Text>());
    };
    auto& ui = managers.addComponent<UIManager>();
    ui.pauseMenu = panel("PauseMenu");
    ui.inGameUI = panel("InGame");
    ui.startMenuUI = panel("StartMenu");
    ui.loadingUI = panel("Loading");
    ui.victoryUI = panel("Victory");
    ui.lvlSelectUI = panel("LevelSelect");
    ui.creditMenu = panel("Credits");
    ui.achievementMenu = panel("Achievements");
    ui.barCanvas = canvas.getComponent<Canvas>();
    ui.moneyText = text(*ui.startMenuUI, "Money");
    ui.achievementEndlesssModeScoreText = text(*ui.achievementMenu, "EndlessBest");
    ui.achievementChallengeModeClearText = text(*ui.achievementMenu, "ChallengeCleared");
    ui.achievementChallengeModeScoreText = text(*ui.achievementMenu, "ChallengeBest");
    ui.progressBar = w.createObject("Progress", &ui.loadingUI->transform()).addComponent<Slider>();
    ui.loadingReminderText = text(*ui.loadingUI, "Reminder");
    ui.levelEndText = text(*ui.victoryUI, "Heading");
    ui.runNotSavedText = text(*ui.victoryUI, "SaveNotice");
    ui.savingOffText = text(*ui.startMenuUI, "SaveNotice");
    SceneObject& board = w.createObject("ScoreBoard", &ui.victoryUI->transform());
    auto& scoreBoard = board.addComponent<ScoreBoard>();
    scoreBoard._killCountText = text(board, "Kills");
    scoreBoard._scoreText = text(board, "Score");
    scoreBoard._moneyText = text(board, "Money");
    scoreBoard.tweenTime = 0.5f;
    scoreBoard.scoreBoardTime = 0.25f;

    auto& gm = managers.addComponent<GameManager>();
    // Needs the interface manager made above, so the game manager comes second.
    gm.uiManager = ui;
    gm.controller = w.createObject("Controls", &canvas.transform());
    // A balance other than zero, so that money earned in a run shows as added to it and not as
    // replacing it.
    gm.playerSaveData.money = 100;
  }

  void buildLevel(World& w) {
    auto& lm = w.createObject("Level").addComponent<LevelManager>();
    lm.objectivesAmount = objectivesForLevels;
    lm.sceneNumber = w.scenes().activeSceneIndex();
    lm.scoreText = w.createObject("ScoreText").addComponent<Text>();
    // Only the endless scene gets a generator, and it is switched to creating at once. The other
    // levels share the rest of this builder.
    if (w.scenes().activeSceneIndex() == 1) {
      w.createObject("Generator").addComponent<EndlessModeGeneratorController>().creating = true;
    }
  }
};
