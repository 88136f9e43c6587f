/*
 * Checks the game state before calling SceneController::PauseDetermine(); the two entry points
 * differ only in whether a paused level counts.
 */
#include "flow/PauseRequest.h"

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "shared/GameState.h"

namespace {

bool toggleIn(bool alsoResume) {
  // Without both managers the request is answered with false instead of failing.
  const GameManager* game = GameManager::_instance.get();
  SceneController* scenes = SceneController::_instance.get();
  if (!game || !scenes) return false;
  // pauseIfPlaying() ignores the Pause state, so losing focus while already paused cannot resume
  // the level.
  const bool toggles = game->gameState == GameState::InGame || (alsoResume && game->gameState == GameState::Pause);
  if (toggles) scenes->PauseDetermine();
  return toggles;
}

}  // namespace

bool PauseRequest::pauseIfPlaying() { return toggleIn(false); }

bool PauseRequest::toggle() { return toggleIn(true); }
