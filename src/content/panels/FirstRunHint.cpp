/*
 * Shows a card on enable while both best scores are zero, then hides it after a delay.
 */
#include "content/panels/FirstRunHint.h"

#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"

void FirstRunHint::onEnable() {
  SceneObject* shown = card.get();
  if (!shown) return;
  const GameManager* game = GameManager::_instance.get();
  const bool firstRuns = game && game->playerSaveData.highestScoreInChallengeMode == 0 &&
                         game->playerSaveData.highestScoreInEndlessMode == 0;
  shown->setActive(firstRuns);
  if (firstRuns) startRoutine(showForAWhile());
}

Routine FirstRunHint::showForAWhile() {
  co_await WaitForSeconds{seconds};
  // Looked up again, since the card may be gone by the time the wait ends.
  if (SceneObject* shown = card.get()) shown->setActive(false);
}
