/*
 * Keeps one run's tally and reports victory when the last objective falls. ScoreUpdate, addKill
 * and addMoney check settled_, which settleRun sets when the game manager settles the run.
 * ObjectiveDestroyed does not check it and relies on settleRun to refuse a second outcome.
 */
#include "flow/LevelManager.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/services/Log.h"
#include "platform/widgets/Text.h"
#include "shared/SingletonRegistration.h"

Handle<LevelManager> LevelManager::_instance;

void LevelManager::awake() {
  if (!RegisterSingleton(_instance, *this)) world().destroy(*this);  // the behaviour only, not its object
}

void LevelManager::ObjectiveDestroyed() {
  const std::int32_t before = objectivesAmount;
  objectivesAmount = WrappingAdd(objectivesAmount, -1);
  // Only the step from 1 to 0 wins. A level authored with 0 objectives goes to -1 and on down
  // without a victory.
  if (before != 1) return;  // already won, or a level that cannot be won this way
  Log::info("victory");
  GameManager::_instance.required("the game manager").LevelClear();
}

void LevelManager::ScoreUpdate(std::int32_t score) {
  if (settled_) return;
  totalScore = WrappingAdd(totalScore, score);
  if (Text* text = scoreText.get()) text->setText(std::to_string(totalScore));
}

void LevelManager::addKill() {
  if (!settled_) monsterKilled = WrappingAdd(monsterKilled, 1);
}

void LevelManager::addMoney(std::int32_t amount) {
  if (!settled_) totalMoney = WrappingAdd(totalMoney, amount);
}

bool LevelManager::settleRun() {
  if (settled_) return false;
  settled_ = true;
  return true;
}
