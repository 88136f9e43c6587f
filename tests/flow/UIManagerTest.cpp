/*
 * Puts the game manager's state or saved record in place by hand, calls one method of the
 * interface manager, and reads back which panels are active and what their texts say. Each test
 * enters level 2 first and runs no frame between call and check, so the effects have to happen
 * inside the call itself.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <set>

#include "platform/services/TextTable.h"
#include "FlowFixture.h"

namespace {

using Panels = FlowFixture;

// Which panels LoadingScreenUI leaves shown, per game state.
TEST_F(Panels, LoadingScreenShowsThePanelOfTheState) {
  enterLevel(2);
  const struct {
    GameState state;
    const char* shown;
  } cases[] = {{GameState::Loading, "Loading"},
               {GameState::InGame, "InGame"},
               {GameState::MainMenu, "StartMenu"},
               {GameState::LevelFail, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(GameStateName(c.state));
    // Stopped again for each case; otherwise the 1.0 left by the case before would satisfy the
    // check.
    world.time().setTimeScale(0.0f);
    gameManager().gameState = c.state;
    ui().LoadingScreenUI();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    std::string shown;
    // Names are joined in this order, so a loading panel left over from the first case would make
    // the second read "InGameLoading".
    for (const Handle<SceneObject>* panel :
         {&ui().startMenuUI, &ui().inGameUI, &ui().pauseMenu, &ui().victoryUI, &ui().loadingUI}) {
      if ((*panel)->activeSelf()) shown += (*panel)->name();
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(Panels, EveryReminderCanBeChosen) {
  enterLevel(2);
  gameManager().gameState = GameState::Loading;
  std::set<std::string> seen;
  // The draw is random, so coverage is only very likely: with ten equally likely tips, a given one
  // is missed with chance 0.9^200, under one in a billion.
  for (int i = 0; i < 200; ++i) {
    ui().LoadingScreenUI();
    seen.insert(ui().loadingReminderText->text());
  }
  // Comparing sets of texts counts tips with equal wording once, and also fails on a text outside
  // the list.
  std::set<std::string> tips;
  for (TextId tip : ui().reminders) tips.insert(TextTable::get(tip));
  EXPECT_EQ(seen, tips);
}

TEST_F(Panels, AnEmptyReminderListKeepsTheLastReminder) {
  enterLevel(2);
  gameManager().gameState = GameState::Loading;
  ui().loadingReminderText->setText("old");
  ui().reminders.clear();
  ui().LoadingScreenUI();
  EXPECT_EQ(ui().loadingReminderText->text(), "old");
  EXPECT_TRUE(ui().loadingUI->activeSelf());
}

TEST_F(Panels, EndPanelKeepsTheHeadingOutsideAnOutcome) {
  enterLevel(2);
  ui().levelEndText->setText("Victory");
  gameManager().gameState = GameState::InGame;
  ui().LevelEndUI();
  EXPECT_EQ(heading(), "Victory");
  EXPECT_TRUE(ui().victoryUI->activeSelf());
}

TEST_F(Panels, AchievementsFillOnOpeningAndCloseOnTheSecondPress) {
  enterLevel(2);
  PlayerSaveData& record = gameManager().playerSaveData;
  record.highestScoreInEndlessMode = 12;
  record.highestScoreInChallengeMode = 34;
  record.challengeModeCleared = true;
  ui().AchievementMenuRefresh();
  EXPECT_TRUE(ui().achievementMenu->activeSelf());
  EXPECT_EQ(ui().achievementEndlesssModeScoreText->text(), "Highest score: 12");
  EXPECT_EQ(ui().achievementChallengeModeScoreText->text(), "Highest score: 34");
  EXPECT_EQ(ui().achievementChallengeModeClearText->text(), "Mission completed");
  // Changed between the presses to show that closing leaves the texts alone: 12 stays although the
  // record now holds 99.
  record.highestScoreInEndlessMode = 99;
  ui().AchievementMenuRefresh();
  EXPECT_FALSE(ui().achievementMenu->activeSelf());
  EXPECT_EQ(ui().achievementEndlesssModeScoreText->text(), "Highest score: 12");
}

TEST_F(Panels, StartMenuShowsTheMoney) {
  enterLevel(2);
  gameManager().playerSaveData.money = 250;
  ui().StartMenuRefresh();
  EXPECT_EQ(ui().moneyText->text(), "$250");
  EXPECT_FALSE(ui().savingOffText->sceneObject().activeSelf());  // saving works: no warning
}

}  // namespace
