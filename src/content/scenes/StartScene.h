#pragma once

#include "shared/SceneBuild.h"

class Button;
class GameManager;
class SceneController;
class SceneObject;
class OptionsMenu;
class ShopManager;
class UIManager;
class WidgetFactory;
class World;

// Build index 0: the persistent object "Managers" (tag "DontDestroy") with the game manager,
// the interface manager, the scene controller and the shop, the whole long-lived interface
// under it, and the shop's stage with the menu's camera. Button paths:
//   Managers/UI/StartMenu/LevelSelect/StartButton      the carousel's entry (SceneChange entry + 1);
//                                                      it opens on the challenge stage, after
//                                                      a run on the entry last started
//   Managers/UI/StartMenu/LevelSelect/LeftArrow, RightArrow   entry 0 is the endless mode
//   Managers/UI/StartMenu/ShopButton, Managers/UI/Shop/{LeftButton,RightButton,EquipButton,BackButton},
//   Managers/UI/Shop/{Damage,Health,Speed}/Upgrade
//   Managers/UI/StartMenu/RedeemButton, Managers/UI/Redeem/{Code,SubmitButton,CloseButton}
//   Managers/UI/StartMenu/QuitButton (not in the browser build)
//   Managers/UI/InGame/PauseButton
//   Managers/UI/PauseMenu/ResumeButton, RestartButton, MenuButton
//   Managers/UI/LevelEnd/RestartButton, MenuButton
//   Managers/UI/Credits/CloseButton, Managers/UI/Achievements/CloseButton
//   Managers/UI/Credits/HomeButton      the start scene again by name, managers kept
//   Managers/MenuBar/CreditsButton, OptionsButton, AchievementsButton
//   Managers/UI/Options/Panel/{MusicSlider,EffectsSlider,FullscreenButton,VibrationButton,ResetButton,
//   CloseButton}, Managers/UI/Options/Panel/Confirm/{ResetButton,KeepButton}
// Texts: Managers/UI/StartMenu/Money, Managers/UI/Loading/Reminder, Managers/UI/Loading/ProgressBar,
//   Managers/UI/LevelEnd/Heading, Managers/UI/LevelEnd/ScoreBoard/{Kills,Score,Money}.
// The on-screen controls root is Managers/UI/Controls, hidden until a play scene is entered.
class StartScene {
 public:
  static constexpr const char* kName = SceneBuild::kStartSceneName;
  static constexpr const char* kPersistentName = "Managers";

  static void build(World& world);

  struct Managers {
    GameManager& game;
    UIManager& ui;
    SceneController& scenes;
  };

 private:
  // Each part below is one piece of the scene, to hang further objects on.
  static SceneObject& persistentObject(World& world);
  static Managers addManagers(SceneObject& persistent);
  static SceneObject& controls(WidgetFactory& make, SceneObject& canvas);
  static ShopManager& startMenu(WidgetFactory& make, SceneObject& canvas, SceneObject& persistent,
                                const Managers& managers);
  static void inGamePanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void pauseMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void endPanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void creditsMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void achievementsMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void loadingPanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers);
  static void menuBar(WidgetFactory& make, SceneObject& persistent, const Managers& managers, OptionsMenu& options);
  static void transition(WidgetFactory& make, SceneObject& persistent, const Managers& managers);
};
