#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FlowFixture.h"
#include "save/SaveManager.h"

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Outcome = FlowFixture;

TEST_F(Outcome, VictoryCreditsMoneyKeepsTheChallengeBestAndSaves) {
  enterLevel(3);
  gameManager().playerSaveData.highestScoreInChallengeMode = 50;
  level().totalScore = 70;
  level().totalMoney = 30;
  gameManager().LevelClear();

  const PlayerSaveData& record = gameManager().playerSaveData;
  EXPECT_TRUE(record.challengeModeCleared);  // whatever scene the victory is in
  EXPECT_EQ(record.highestScoreInChallengeMode, 70);
  EXPECT_EQ(record.money, 130);
  EXPECT_EQ(gameManager().gameState, GameState::LevelClear);
  EXPECT_FALSE(gameManager().controller->activeSelf());
  EXPECT_TRUE(ui().victoryUI->activeSelf());
  EXPECT_EQ(heading(), "Victory");
  const auto saved = SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath());
  EXPECT_EQ(saved.money, 130);
  EXPECT_TRUE(saved.challengeModeCleared);
}

// Defeat, per build index: which best score it may raise, and the generator stopped in endless.
TEST_F(Outcome, DefeatBookkeepingPerBuildIndex) {
  const struct {
    int index;
    bool endlessBestRaised, challengeBestRaised;
  } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    enterLevel(c.index);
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
  const std::string savedAfterVictory = fileBytes(savePath());

  level().totalScore = 999;  // a stray bullet after victory
  gameManager().LevelFail();
  gameManager().LevelClear();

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
  world.scenes().loadSceneNow(2);  // restart: a fresh level manager
  world.runFrame(kFrame);
  level().totalMoney = 5;
  gameManager().LevelFail();
  EXPECT_EQ(gameManager().playerSaveData.money, 110);
  EXPECT_FALSE(Log::contains("run already settled"));
}

TEST_F(Outcome, AFailedSaveSkipsTheRestButKeepsTheCreditInMemory) {
  enterLevel(2);
  std::filesystem::remove_all(dataDir);
  std::ofstream(dataDir.string()) << "a file where the folder should be";
  level().totalMoney = 30;
  EXPECT_ANY_THROW(gameManager().LevelClear());
  EXPECT_EQ(gameManager().playerSaveData.money, 130);
  EXPECT_EQ(gameManager().gameState, GameState::InGame);
  EXPECT_TRUE(gameManager().controller->activeSelf());
  std::filesystem::remove(dataDir);
}

// A run that only shows play (replay, attract mode): settled and shown, but nothing credited or written.
TEST_F(Outcome, ARunWithoutCreditLeavesTheRecordAndTheFileAlone) {
  const struct {
    int index;
    bool victory;
    const char* heading;
  } cases[] = {{1, false, "Defeat"}, {2, false, "Defeat"}, {2, true, "Victory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::filesystem::remove(savePath());
    enterLevel(c.index);
    gameManager().creditsRuns = false;
    level().totalScore = 500;
    level().totalMoney = 40;
    c.victory ? gameManager().LevelClear() : gameManager().LevelFail();

    const PlayerSaveData& record = gameManager().playerSaveData;
    EXPECT_EQ(record.money, 100);
    EXPECT_EQ(record.highestScoreInEndlessMode, 0);
    EXPECT_EQ(record.highestScoreInChallengeMode, 0);
    EXPECT_FALSE(record.challengeModeCleared);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_EQ(gameManager().gameState, c.victory ? GameState::LevelClear : GameState::LevelFail);
    EXPECT_FALSE(gameManager().controller->activeSelf());
    EXPECT_EQ(heading(), c.heading);
    for (const LogLine& line : Log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    if (c.index == 1) {
      EXPECT_FALSE(EndlessModeGeneratorController::instance->creating);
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
  level().ObjectiveDestroyed();
  EXPECT_EQ(level().objectivesAmount, -1);
  EXPECT_EQ(Log::count("victory"), 1u);
}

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
  world.runFrame(kFrame);
  EXPECT_EQ(other.getComponent<LevelManager>(), nullptr);
  EXPECT_EQ(&level(), first);
}

TEST_F(Singletons, AFreshWorldStartsWithNoneRegistered) {
  enterLevel(2);
  World another;
  EXPECT_FALSE(GameManager::_instance);
  EXPECT_FALSE(LevelManager::_instance);
}

using Loading = FlowFixture;

TEST_F(Loading, NoFileKeepsTheAuthoredRecordAndTheFirstSaveCreatesIt) {
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 100);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  gameManager().SaveData();
  EXPECT_TRUE(std::filesystem::exists(savePath()));
}

TEST_F(Loading, TheFileReplacesTheAuthoredRecordAtFirstActivation) {
  PlayerSaveData stored;
  stored.money = 4321;
  stored.level = 9;
  SaveManager::WriteToBinaryFile(savePath(), stored);
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 4321);
  EXPECT_EQ(gameManager().playerSaveData.level, 9);
}

TEST_F(Loading, AnUnreadableFileIsKeptAsideNotOverwritten) {
  std::ofstream(savePath(), std::ios::binary) << "not a save file";
  enterLevel(2);
  EXPECT_EQ(gameManager().playerSaveData.money, 100);
  const std::string aside = savePath() + ".corrupt";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(fileBytes(aside), "not a save file");
  bool logged = false;
  for (const LogLine& line : Log::captured()) logged |= line.text.find("kept it as " + aside) != std::string::npos;
  EXPECT_TRUE(logged);

  gameManager().SaveData();
  EXPECT_EQ(fileBytes(aside), "not a save file");
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()).money, 100);
}

TEST_F(Loading, ReturningToTheMenuReadsTheFileAgain) {
  enterLevel(2);
  level().totalMoney = 50;
  gameManager().LevelFail();
  world.destroy(*world.find("Managers"));
  world.runFrame(kFrame);
  world.scenes().loadSceneNow(0);
  world.runFrame(kFrame);
  EXPECT_EQ(gameManager().playerSaveData.money, 150);
  EXPECT_EQ(gameManager().gameState, GameState::MainMenu);
}

}  // namespace
