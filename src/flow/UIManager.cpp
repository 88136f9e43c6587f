/*
 * Switches panels on and off and fills their texts from the game manager's state and save record.
 * Nothing is watched: each method reads the state once, at the call, so callers must set the game
 * state before or after calling according to the panel they want. The loading and end-of-run
 * methods first clear the main panels through DeactivateUI, then switch on what the state asks
 * for.
 */
#include "flow/UIManager.h"

#include <fmt/format.h>
#include <string>

#include "flow/GameManager.h"
#include "flow/ScoreBoard.h"
#include "platform/core/World.h"
#include "platform/services/Random.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "shared/SingletonRegistration.h"

Handle<UIManager> UIManager::_instance;

namespace {
// For panels that must exist: `what` names the missing one. Optional widgets are tested with get()
// and skipped instead.
void show(const Handle<SceneObject>& panel, bool shown, const char* what) { panel.required(what).setActive(shown); }

GameManager& gameManager() { return GameManager::_instance.required("the game manager"); }
}  // namespace

void UIManager::awake() { RegisterSingleton(_instance, *this); }

void UIManager::start() { StartMenuRefresh(); }

void UIManager::StartMenuRefresh() {
  const GameManager& game = gameManager();
  if (Text* text = moneyText.get()) text->setText(fmt::format("${}", game.playerSaveData.money));
  if (Text* line = savingOffText.get()) line->sceneObject().setActive(game.savingOff());
}

// Leaves the credits and achievements menus as they are; those change only through their own
// methods.
void UIManager::DeactivateUI() {
  if (SceneObject* startMenu = startMenuUI.get()) startMenu->setActive(false);
  show(inGameUI, false, "the in-game panel");
  show(pauseMenu, false, "the pause menu");
  show(victoryUI, false, "the end-of-run panel");
  show(loadingUI, false, "the loading panel");
}

// Call it after the state has changed, both on entering and on leaving Loading. A state other than
// Loading, InGame or MainMenu leaves all the panels handled here hidden.
void UIManager::LoadingScreenUI() {
  DeactivateUI();
  world().time().setTimeScale(1.0f);
  const GameState state = gameManager().gameState;
  if (state == GameState::Loading) {
    // An empty list keeps the previous reminder rather than reading past the end.
    if (!reminders.empty()) {
      // The upper bound is used as exclusive: five reminders give a pick from 0 to 4.
      const int pick = Random::Range(0, static_cast<int>(reminders.size()));
      loadingReminderText.required("the loading reminder text")
          .follow(TextTable::source(reminders[static_cast<std::size_t>(pick)]));
    }
    show(loadingUI, true, "the loading panel");
    return;
  }
  show(loadingUI, false, "the loading panel");
  if (state == GameState::InGame) {
    show(inGameUI, true, "the in-game panel");
  } else if (state == GameState::MainMenu) {
    if (SceneObject* startMenu = startMenuUI.get()) startMenu->setActive(true);
  }
}

// Not a toggle: a caller that pauses must call this while the state is still InGame, since any
// other state hides the menu.
void UIManager::PauseUIDetermine() { show(pauseMenu, gameManager().gameState == GameState::InGame, "the pause menu"); }

void UIManager::LevelEndUI() {
  DeactivateUI();
  const GameState state = gameManager().gameState;
  // In any state but these two the heading keeps its earlier text.
  if (state == GameState::LevelFail) {
    levelEndText.required("the end-of-run heading").follow(TextTable::source(TextId::Defeat));
  } else if (state == GameState::LevelClear) {
    levelEndText.required("the end-of-run heading").follow(TextTable::source(TextId::Victory));
  }
  if (Text* line = runNotSavedText.get()) line->sceneObject().setActive(!gameManager().runSaved());
  show(victoryUI, true, "the end-of-run panel");
  // The board belongs to this panel and fills _instance in its own awake, so the panel is switched
  // on before the board is looked up.
  ScoreBoard::_instance.required("the score board").DisplayScore();
}

void UIManager::CreditMenuRefresh() {
  SceneObject& menu = creditMenu.required("the credits menu");
  menu.setActive(!menu.activeSelf());
}

void UIManager::AchievementMenuRefresh() {
  SceneObject& menu = achievementMenu.required("the achievements menu");
  // Closing returns early; the record is read only on opening, so the figures are those of that
  // moment.
  if (menu.activeSelf()) {
    menu.setActive(false);
    return;
  }
  menu.setActive(true);
  const PlayerSaveData& record = gameManager().playerSaveData;
  achievementEndlesssModeScoreText.required("the endless best score text")
      .follow(TextTable::formatted(TextId::HighestScore, record.highestScoreInEndlessMode));
  achievementChallengeModeScoreText.required("the challenge best score text")
      .follow(TextTable::formatted(TextId::HighestScore, record.highestScoreInChallengeMode));
  achievementChallengeModeClearText.required("the challenge cleared text")
      .follow(TextTable::source(record.challengeModeCleared ? TextId::MissionCompleted : TextId::MissionUncompleted));
}

// InGame itself hides the panel here; it shows only if the call comes while the state is still
// MainMenu.
void UIManager::InGameUIDetermine() {
  show(inGameUI, gameManager().gameState == GameState::MainMenu, "the in-game panel");
}
