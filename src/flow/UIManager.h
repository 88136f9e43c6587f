#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/services/TextId.h"

class Canvas;
class Slider;
class Text;

// The long-lived interface: start menu, in-game panel, pause menu, loading panel, end-of-run
// panel, credits and achievements. Which panel shows follows the game state.
class UIManager : public Behaviour {
 public:
  static Handle<UIManager> _instance;

  Handle<SceneObject> pauseMenu;
  Handle<SceneObject> inGameUI;
  Handle<SceneObject> startMenuUI;  // may be absent
  Handle<SceneObject> loadingUI;
  Handle<SceneObject> victoryUI;
  Handle<SceneObject> lvlSelectUI;
  Handle<Canvas> barCanvas;
  Handle<Text> moneyText;  // may be absent
  Handle<SceneObject> creditMenu;
  Handle<SceneObject> achievementMenu;
  Handle<Text> achievementEndlesssModeScoreText;
  Handle<Text> achievementChallengeModeClearText;
  Handle<Text> achievementChallengeModeScoreText;
  Handle<Slider> progressBar;
  Handle<Text> loadingReminderText;
  // Tips for the loading screen, one drawn at random each time.
  std::vector<TextId> reminders{TextId::TipSkills, TextId::TipBoss, TextId::TipShop, TextId::TipSteering,
                                TextId::TipPause};
  Handle<Text> levelEndText;
  // Lines shown only when progress is not being kept: on the end panel after a failed save
  // ("Progress could not be saved"), on the start menu while saving is off for the session.
  Handle<Text> runNotSavedText;  // may be absent
  Handle<Text> savingOffText;    // may be absent

  void StartMenuRefresh();
  void DeactivateUI();
  void LoadingScreenUI();
  void PauseUIDetermine();
  void LevelEndUI();
  void CreditMenuRefresh();
  void AchievementMenuRefresh();
  void InGameUIDetermine();

 protected:
  void awake() override;
  void start() override;
};
