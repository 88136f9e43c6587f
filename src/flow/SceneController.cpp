#include "flow/SceneController.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "flow/UnsavedProgress.h"
#include "platform/core/AsyncLoad.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ScreenTransition.h"
#include "platform/widgets/Slider.h"
#include "shared/SceneBuild.h"
#include "shared/SingletonRegistration.h"

Handle<SceneController> SceneController::_instance;

namespace {
constexpr float kLoadingStopsAt = 0.9f;

GameManager& gameManager() { return GameManager::_instance.required("the game manager"); }
}  // namespace

void SceneController::awake() { RegisterSingleton(_instance, *this); }  // a refused newcomer stays, unregistered

// A progress of 0.45 fills half the bar, and anything above 0.9, such as 1.0, is clamped to full.
float SceneController::ProgressBarValue(float progress) { return std::clamp(progress / kLoadingStopsAt, 0.0f, 1.0f); }

bool SceneController::sceneExists(int index) const {
  const int count = world().scenes().sceneCount();
  // With 3 scenes, 0 to 2 pass, while -1 and 3 are refused.
  if (index >= 0 && index < count) return true;
  Log::error(fmt::format("no scene with build index {} (the game has {}): staying where we are", index, count));
  return false;
}

void SceneController::SceneChange(int index) {
  if (!sceneExists(index)) return;  // before anything changes, so that nothing hangs on the loading panel
  GameManager& game = gameManager();
  UIManager& ui = UIManager::_instance.required("the interface manager");
  if (index != SceneBuild::kStartScene) {
    // A run the game credits draws from streams seeded afresh as its first frame begins: it
    // depends on its seed alone, not on the menus before it (a replay brings the seed it had).
    if (game.creditsRuns) world().seedAfreshAtNextFrame();
    game.controller.required("the on-screen controls").setActive(true);
    ui.barCanvas.required("the menu bar canvas").setEnabled(false);
    ui.achievementMenu.required("the achievements menu").setActive(false);
  } else {
    game.controller.required("the on-screen controls").setActive(false);
    // The start scene brings a fresh copy whose managers start over and read the save file.
    UnsavedProgress::keepFrom(world(), game);
    world().destroy(dontDestroyObj.required("the persistent object"));
    ui.barCanvas.required("the menu bar canvas").setEnabled(true);
  }
  startRoutine(LoadAsynchronously(index));
  if (ScreenTransition* effect = transition.get()) effect->play(kTransitionNumber);  // only a look: optional
  nextSceneIndex = index;
}

Routine SceneController::LoadAsynchronously(int index) {
  // Checked here as well, because SceneTransition starts this routine without going through
  // SceneChange().
  if (!sceneExists(index)) co_return;
  gameManager().gameState = GameState::Loading;
  gameManager().uiManager.required("the interface manager").LoadingScreenUI();
  const std::shared_ptr<AsyncLoad> load = world().scenes().loadSceneAsync(index);
  // The wait below counts game time: after leaving a paused level, a scale of 0 would keep the
  // routine from ever waking.
  world().time().setTimeScale(1.0f);
  // Managers are looked up again after every wait: a scene change may have replaced them.
  while (!load->isDone()) {
    gameManager()
        .uiManager.required("the interface manager")
        .progressBar.required("the loading progress bar")
        .setValue(ProgressBarValue(load->progress()));
    co_await WaitForSeconds{kLoadPollSeconds};
  }
  // Set only when the load is done; until then the Loading state makes PauseRequest refuse to
  // toggle.
  gameManager().gameState = index != SceneBuild::kStartScene ? GameState::InGame : GameState::MainMenu;
  gameManager().uiManager.required("the interface manager").LoadingScreenUI();
}

void SceneController::PauseDetermine() {
  // Called while gameState still holds the old state; moving it below the switch would let the
  // interface see the new one.
  UIManager::_instance.required("the interface manager").PauseUIDetermine();
  GameManager& game = gameManager();
  // The two branches must stay exclusive: as separate tests, the second would see the Pause just
  // set and resume at once. In other states neither time nor state changes.
  if (game.gameState == GameState::InGame) {
    world().time().setTimeScale(0.0f);
    game.gameState = GameState::Pause;
  } else if (game.gameState == GameState::Pause) {
    world().time().setTimeScale(1.0f);
    game.gameState = GameState::InGame;
  }
}

// The level manager supplies the build index, so a restart takes the same checked path as any
// scene change.
void SceneController::RestartLevel() { SceneChange(LevelManager::_instance.required("the level manager").sceneNumber); }

void SceneController::QuitGame() { world().quit(); }
