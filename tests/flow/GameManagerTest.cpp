/*
 * Follows a run from its outcome to the save file and back. LevelClear or LevelFail settles the
 * run once, adds the level's money and best score to the player's record, writes it at once and
 * opens the end panel after a delay. Further tests cover the objective count that leads to
 * victory, how second managers are refused, and what loading does with an absent, unreadable or
 * inaccessible file. A level has to be entered before its totals are set, since entering it is
 * what creates the managers and reads the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "FileSizeLimit.h"
#include "FlowFixture.h"
#include "save/DataFile.h"
#include "save/SaveManager.h"
#include "save/StageProgress.h"
#include "shared/SceneBuild.h"

namespace {

// Gives the raw content, so files can be compared without going through the save reader. A file
// that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Outcome = FlowFixture;

TEST_F(Outcome, VictoryCreditsMoneyKeepsTheChallengeBestAndSaves) {
  enterLevel(SceneBuild::kChallengeStage);
  gameManager().playerSaveData.highestScoreInChallengeMode = 50;
  level().totalScore = 70;
  level().totalMoney = 30;
  std::vector<GameState> told;
  // Records each announcement, so the test sees both that it waits for the panel and that it comes
  // only once.
  gameManager().onEndPanel.addListener([&](GameState outcome) { told.push_back(outcome); });
  gameManager().LevelClear();

  const PlayerSaveData& record = gameManager().playerSaveData;
  EXPECT_TRUE(record.challengeModeCleared);
  EXPECT_EQ(record.highestScoreInChallengeMode, 70);
  EXPECT_EQ(record.money, 130);
  EXPECT_EQ(gameManager().gameState, GameState::LevelClear);
  EXPECT_FALSE(gameManager().controller->activeSelf());
  world.runFrame(kFrame);
  EXPECT_FALSE(ui().victoryUI->activeSelf()) << "the end of the run shows a moment before the panel covers it";
  EXPECT_TRUE(told.empty());
  waitForEndPanel();
  EXPECT_TRUE(ui().victoryUI->activeSelf());
  EXPECT_EQ(heading(), "Victory");
  EXPECT_EQ(told, std::vector{GameState::LevelClear});
  // Read back from disk, since the record in memory alone would not show that the victory was
  // saved.
  const auto saved = SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath());
  EXPECT_EQ(saved.money, 130);
  EXPECT_TRUE(saved.challengeModeCleared);
}

// Something playing out the end of a run (the boss's death) keeps the panel back past its second,
// for as long as it asked; a shorter hold leaves the second as it is. The run is settled and
// saved at once all the same.
TEST_F(Outcome, AHeldEndPanelOpensOnceTheLongestHoldIsOverWhileTheRunIsSavedAtOnce) {
  enterLevel(2);
  level().totalMoney = 20;
  // The longer hold counts, whatever the order of the calls: the later 0.5 s must not shorten the
  // 3 s.
  gameManager().holdEndPanelFor(3.0f);
  gameManager().holdEndPanelFor(0.5f);
  gameManager().LevelClear();
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()).money, 120);
  waitForEndPanel();
  EXPECT_FALSE(ui().victoryUI->activeSelf());
  // Together with the usual second this makes about 2.9 s, just inside the hold; the next wait
  // goes past 3 s.
  seconds(1.9f);
  EXPECT_FALSE(ui().victoryUI->activeSelf());
  seconds(0.1f + kFrame);
  EXPECT_TRUE(ui().victoryUI->activeSelf());
  EXPECT_EQ(heading(), "Victory");

  enterLevel(2);  // the next run's panel keeps its second
  gameManager().holdEndPanelFor(0.5f);
  gameManager().LevelFail();
  waitForEndPanel();
  EXPECT_TRUE(ui().victoryUI->activeSelf());
}

// The record's challenge fields are the challenge stage's: a later stage's victory only pays.
TEST_F(Outcome, VictoryInALaterStageCreditsMoneyAndLeavesTheChallengeFields) {
  enterLevel(SceneBuild::kChallengeStage + 1);
  gameManager().playerSaveData.highestScoreInChallengeMode = 50;
  level().totalScore = 70;
  level().totalMoney = 30;
  gameManager().LevelClear();
  const auto saved = SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath());
  EXPECT_EQ(saved.money, 130);
  EXPECT_FALSE(saved.challengeModeCleared);
  EXPECT_EQ(saved.highestScoreInChallengeMode, 50);
  // Its own best and victory go to the progress file, under its mode name.
  const StageProgress progress = StageProgress::read(StageProgress::pathIn(world.dataFolder().path()));
  // Progress is filed under the stage's mode name, so both runs below end up in the same entry.
  const std::string mode = GameManager::stageMode(world, SceneBuild::kChallengeStage + 1);
  EXPECT_EQ(progress.stages, (std::map<std::string, StageProgress::Stage>{{mode, {70, true}}}));

  enterLevel(SceneBuild::kChallengeStage + 1);  // a lower score lost keeps both
  // 20 is below the best of 70 and the run is lost, so neither the score nor the cleared flag may
  // change.
  level().totalScore = 20;
  gameManager().LevelFail();
  EXPECT_EQ(StageProgress::read(StageProgress::pathIn(world.dataFolder().path())).of(mode),
            (StageProgress::Stage{70, true}));
}

// Defeat, per build index: which best score it may raise, and the generator stopped in endless.
TEST_F(Outcome, DefeatBookkeepingPerBuildIndex) {
  // Index 1 is the endless mode, 2 the challenge stage and 3 a later stage, whose best belongs in
  // neither of these two fields.
  const struct {
    int index;
    bool endlessBestRaised, challengeBestRaised;
  } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    enterLevel(c.index);
    // Rows share the manager's record, so each starts from a blank one. Money then begins at 0 and
    // must end at exactly 7.
    gameManager().playerSaveData = PlayerSaveData();
    gameManager().playerSaveData.highestScoreInEndlessMode = 10;
    gameManager().playerSaveData.highestScoreInChallengeMode = 10;
    level().totalScore = 25;
    level().totalMoney = 7;
    gameManager().LevelFail();

    const PlayerSaveData& record = gameManager().playerSaveData;
    EXPECT_EQ(record.highestScoreInEndlessMode, c.endlessBestRaised ? 25 : 10);
    EXPECT_EQ(record.highestScoreInChallengeMode, c.challengeBestRaised ? 25 : 10);
    EXPECT_FALSE(record.challengeModeCleared);
    EXPECT_EQ(record.money, 7);
    EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()).money, 7);
    EXPECT_EQ(gameManager().gameState, GameState::LevelFail);
    EXPECT_FALSE(gameManager().controller->activeSelf());
    waitForEndPanel();
    EXPECT_EQ(heading(), "Defeat");
    if (c.index == 1) {
      EXPECT_FALSE(EndlessModeGeneratorController::instance->creating);
    }
  }
}

TEST_F(Outcome, AnEqualScoreLeavesTheBestUnchanged) {
  enterLevel(2);
  gameManager().playerSaveData.highestScoreInChallengeMode = 40;
  gameManager().playerSaveData.challengeModeCleared = false;
  level().totalScore = 40;
  gameManager().LevelFail();
  EXPECT_EQ(gameManager().playerSaveData.highestScoreInChallengeMode, 40);
}

TEST_F(Outcome, ASecondOutcomeInTheSameRunChangesNothing) {
  enterLevel(2);
  level().totalMoney = 30;
  gameManager().LevelClear();
  // Comparing the file's bytes at the end catches any further write that changes it, not only a
  // change of money.
  const std::string savedAfterVictory = fileBytes(savePath());

  // Were the run settled again, this higher score would show up in the record and in the file.
  level().totalScore = 999;  // a stray bullet after victory
  gameManager().LevelFail();
  gameManager().LevelClear();
  waitForEndPanel();

  // One line for each of the two refused calls.
  EXPECT_EQ(Log::count("run already settled"), 2u);
  EXPECT_EQ(gameManager().playerSaveData.money, 130);
  EXPECT_EQ(gameManager().gameState, GameState::LevelClear);
  EXPECT_EQ(heading(), "Victory");
  EXPECT_EQ(fileBytes(savePath()), savedAfterVictory);
}

TEST_F(Outcome, ANewRunCanBeSettledAgain) {
  enterLevel(2);
  level().totalMoney = 5;
  gameManager().LevelFail();
  // Only the level starts anew; the record carries on, so the two runs add up to 100 + 5 + 5 =
  // 110.
  world.scenes().loadSceneNow(2);  // restart: a fresh level manager
  world.runFrame(kFrame);
  level().totalMoney = 5;
  gameManager().LevelFail();
  EXPECT_EQ(gameManager().playerSaveData.money, 110);
  EXPECT_FALSE(Log::contains("run already settled"));
}

// Counts the error lines since the log was last cleared. Tests expect exactly one for a failed
// save, so a failure reported twice is caught too.
std::size_t errorLines() {
  return static_cast<std::size_t>(std::count_if(Log::captured().begin(), Log::captured().end(),
                                                [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

// A save that fails at the end of a run: the run still ends as it does on success, the
// credit waits in memory for the next save, and the end panel says progress was not saved.
TEST_F(Outcome, AFailedSaveStillEndsTheRunAndKeepsTheCreditForTheNextSave) {
  const struct {
    const char* cause;
    // Returns the limit it sets up, if any, because the limit holds only as long as that object
    // lives. The case with the blocked folder changes the disk instead and returns none.
    std::function<std::optional<FileSizeLimit>(const std::filesystem::path&)> breakSaving;
    std::function<void(const std::filesystem::path&)> mend;
  } cases[] = {
      {"a file where the data folder should be",
       [](const std::filesystem::path& dir) {
         std::filesystem::remove_all(dir);
         std::ofstream(dir.string()) << "in the way";
         return std::optional<FileSizeLimit>();
       },
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir);
         std::filesystem::create_directories(dir);
       }},
      {"a disk that takes no more bytes",
       [](const std::filesystem::path&) { return std::optional<FileSizeLimit>(std::in_place, 0); },
       [](const std::filesystem::path&) {}},
  };
  for (const auto& c : cases) {
    for (const bool victory : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", c.cause, victory ? "victory" : "defeat"));
      enterLevel(2);
      // The pass before left its credit in the record, so money is set back to give 100 + 30 = 130
      // each time.
      gameManager().playerSaveData.money = 100;
      level().totalMoney = 30;
      level().totalScore = 5;
      Log::clearCapture();
      {
        // Must live through the outcome call and be gone before mending, hence the scope around
        // it.
        const std::optional<FileSizeLimit> limit = c.breakSaving(dataDir);
        if (victory) {
          gameManager().LevelClear();
        } else {
          gameManager().LevelFail();
        }
      }
      c.mend(dataDir);
      waitForEndPanel();
      EXPECT_EQ(gameManager().gameState, victory ? GameState::LevelClear : GameState::LevelFail);
      EXPECT_EQ(heading(), victory ? "Victory" : "Defeat");
      EXPECT_TRUE(ui().victoryUI->activeSelf());
      EXPECT_TRUE(ui().runNotSavedText->sceneObject().activeSelf());
      EXPECT_FALSE(gameManager().controller->activeSelf());
      // A failed save must not leave the game's time slowed or stopped.
      EXPECT_EQ(world.time().timeScale(), 1.0f);
      EXPECT_EQ(errorLines(), 1u);
      EXPECT_EQ(gameManager().playerSaveData.money, 130);
      EXPECT_EQ(gameManager().playerSaveData.highestScoreInChallengeMode, 5);
      EXPECT_FALSE(std::filesystem::exists(savePath()));
      // The temporary file must be gone too, not only the save itself.
      EXPECT_FALSE(std::filesystem::exists(DataFile::tempPathFor(savePath())));
      world.runFrame(kFrame);
      EXPECT_TRUE(ScoreBoard::_instance);  // the board counts up as on success

      world.scenes().loadSceneNow(2);  // the next run saves, and with it the credit kept
      world.runFrame(kFrame);
      // This run earns nothing, so the 130 read back is exactly the credit kept from the failed
      // save.
      gameManager().LevelFail();
      waitForEndPanel();
      EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()).money, 130);
      EXPECT_FALSE(ui().runNotSavedText->sceneObject().activeSelf());
      // The next pass expects no save file after its own failure, so this one has to go.
      std::filesystem::remove(savePath());
    }
  }
}

using Objectives = FlowFixture;

TEST_F(Objectives, TheLastObjectiveWinsOnceAndFurtherOnesDoNothing) {
  enterLevel(2, 3);
  level().ObjectiveDestroyed();
  level().ObjectiveDestroyed();
  EXPECT_EQ(gameManager().gameState, GameState::InGame);
  level().ObjectiveDestroyed();
  EXPECT_TRUE(Log::contains("victory"));
  EXPECT_EQ(gameManager().gameState, GameState::LevelClear);
  // The count runs on below zero, but only reaching zero wins, so the victory is logged once.
  level().ObjectiveDestroyed();
  EXPECT_EQ(level().objectivesAmount, -1);
  EXPECT_EQ(Log::count("victory"), 1u);
}

// Starting at 0, the count goes to -1 and -2 and never arrives at zero from above, so no victory
// follows.
TEST_F(Objectives, ALevelAuthoredWithNoObjectivesCannotBeWon) {
  enterLevel(2, 0);
  level().ObjectiveDestroyed();
  level().ObjectiveDestroyed();
  EXPECT_EQ(level().objectivesAmount, -2);
  EXPECT_EQ(gameManager().gameState, GameState::InGame);
  EXPECT_FALSE(Log::contains("victory"));
}

TEST_F(Objectives, ScoreUpdateShowsTheNewTotal) {
  enterLevel(2);
  level().ScoreUpdate(15);
  level().ScoreUpdate(20);
  EXPECT_EQ(level().totalScore, 35);
  EXPECT_EQ(level().scoreText->text(), "35");
}

using Singletons = FlowFixture;

// The refused manager is only left unregistered: its component is still there a frame later,
// unlike that of a second level manager.
TEST_F(Singletons, ASecondGameManagerStaysUnregistered) {
  enterLevel(2);
  GameManager* first = &gameManager();
  auto& second = world.createObject("Intruder").addComponent<GameManager>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  EXPECT_EQ(&gameManager(), first);
  world.runFrame(kFrame);
  EXPECT_NE(second.sceneObject().getComponent<GameManager>(), nullptr);  // it stays alive
}

TEST_F(Singletons, ASecondLevelManagerRemovesItsOwnBehaviour) {
  enterLevel(2);
  LevelManager* first = &level();
  SceneObject& other = world.createObject("OtherLevel");
  other.addComponent<LevelManager>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  // The component goes when the frame runs, while the object that carried it remains.
  world.runFrame(kFrame);
  EXPECT_EQ(other.getComponent<LevelManager>(), nullptr);
  EXPECT_EQ(&level(), first);
}

TEST_F(Singletons, AFreshWorldStartsWithNoneRegistered) {
  enterLevel(2);
  // Creating a World is enough to clear the static instances, even while the previous one still
  // exists.
  World another;
  EXPECT_FALSE(GameManager::_instance);
  EXPECT_FALSE(LevelManager::_instance);
}

using Loading = FlowFixture;

TEST_F(Loading, NoFileKeepsTheAuthoredRecordAndTheFirstSaveCreatesIt) {
  enterLevel(2);
  // 100 is what the scene itself carries; with no file to read it stands, and loading alone
  // creates none.
  EXPECT_EQ(gameManager().playerSaveData.money, 100);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  gameManager().SaveData();
  EXPECT_TRUE(std::filesystem::exists(savePath()));
}

TEST_F(Loading, TheFileReplacesTheAuthoredRecordAtFirstActivation) {
  PlayerSaveData stored;
  stored.money = 4321;
  stored.level = 9;
  // Written before the level is entered, because the manager reads the file when it is first
  // activated.
  SaveManager::WriteToBinaryFile(savePath(), stored);
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 4321);
  EXPECT_EQ(gameManager().playerSaveData.level, 9);
}

TEST_F(Loading, AnUnreadableFileIsKeptAsideNotOverwritten) {
  std::ofstream(savePath(), std::ios::binary) << "not a save file";
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 100);
  // The bad file is renamed with this suffix, which frees the original name for the next save.
  const std::string aside = savePath() + ".corrupt";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(fileBytes(aside), "not a save file");
  bool logged = false;
  for (const LogLine& line : Log::captured()) logged |= line.text.find("kept it as " + aside) != std::string::npos;
  EXPECT_TRUE(logged);

  // Saving works again after that and writes a new file under the original name, leaving the one
  // put aside untouched.
  gameManager().SaveData();
  EXPECT_EQ(fileBytes(aside), "not a save file");
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()).money, 100);
}

// The system refuses the file (here a folder stands at its name; a locked file or a failing
// disk are the same to the game): its bytes may be good, so nothing is moved or written over.
TEST_F(Loading, AFileTheSystemCannotReadIsLeftInPlaceAndSavingIsOffForTheSession) {
  std::filesystem::create_directories(savePath());
  // A file inside makes it visible afterwards whether the folder was moved, emptied or replaced.
  std::ofstream(std::filesystem::path(savePath()) / "inside") << "kept";
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 100);
  EXPECT_TRUE(gameManager().savingOff());
  EXPECT_EQ(errorLines(), 1u);
  EXPECT_FALSE(std::filesystem::exists(savePath() + ".corrupt"));
  // A direct save throws while saving is off. The end of a run further down meets the same
  // refusal, but logs it once and still finishes.
  EXPECT_THROW(gameManager().SaveData(), std::runtime_error);
  ui().StartMenuRefresh();
  EXPECT_TRUE(ui().savingOffText->sceneObject().activeSelf());

  level().totalMoney = 20;
  // Drops the error from loading, so that the count below is the run's alone.
  Log::clearCapture();
  gameManager().LevelFail();
  waitForEndPanel();
  EXPECT_EQ(gameManager().gameState, GameState::LevelFail);
  EXPECT_TRUE(ui().runNotSavedText->sceneObject().activeSelf());
  EXPECT_EQ(errorLines(), 1u);
  // The credit of 20 is still added in memory, although nothing can be written in this session.
  EXPECT_EQ(gameManager().playerSaveData.money, 120);
  EXPECT_EQ(fileBytes((std::filesystem::path(savePath()) / "inside").string()), "kept");
  EXPECT_FALSE(std::filesystem::exists(DataFile::tempPathFor(savePath())));
}

TEST_F(Loading, ReturningToTheMenuReadsTheFileAgain) {
  enterLevel(2);
  level().totalMoney = 50;
  gameManager().LevelFail();
  // With the old managers gone, their record in memory is gone too, so the 150 below has to come
  // from the file that the defeat wrote.
  world.destroy(*world.find("Managers"));
  world.runFrame(kFrame);
  world.scenes().loadSceneNow(0);
  world.runFrame(kFrame);
  EXPECT_EQ(gameManager().playerSaveData.money, 150);
  EXPECT_EQ(gameManager().gameState, GameState::MainMenu);
}

}  // namespace
