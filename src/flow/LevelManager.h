#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Text;

// The bookkeeping of one run in a play scene: objectives left, score, money, kills, and the
// build index to restart. A run lives as long as its scene's level manager.
class LevelManager : public Behaviour {
 public:
  std::int32_t objectivesAmount = 0;
  std::int32_t sceneNumber = 0;
  static Handle<LevelManager> _instance;
  std::int32_t totalScore = 0;
  std::int32_t totalMoney = 0;
  Handle<Text> scoreText;
  std::int32_t monsterKilled = 0;

  void ObjectiveDestroyed();
  // The run's tally. Once the run is settled it is final: a kill, score or coin after its end
  // (a last bullet still in the air) counts nowhere, so the end panel shows what was saved.
  void ScoreUpdate(std::int32_t score);
  void addKill();
  void addMoney(std::int32_t amount);

  // The run's outcome is settled once: true for the first caller, false after.
  bool settleRun();

 protected:
  void awake() override;

 private:
  bool settled_ = false;
};
