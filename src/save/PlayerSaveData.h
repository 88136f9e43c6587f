#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "save/RedeemCodes.h"

// The player's whole persistent progress; the save file holds one graph rooted here.
// Field order is the member order of the file.
class PlayerSaveData {
 public:
  // One per catalogue plane, in catalogue order.
  class PlaneSaveData {
   public:
    std::int32_t dmg = 0;
    std::int32_t hp = 0;
    float speed = 0.0f;
    bool bought = false;
    std::int32_t attackCurrentLevel = 1;
    std::int32_t attackMaximumLevel = 10;
    std::int32_t healthCurrentLevel = 1;
    std::int32_t healthMaximumLevel = 10;
    std::int32_t speedCurrentLevel = 1;
    std::int32_t speedMaximumLevel = 10;
    std::int32_t attackMaximum = 10;
    std::int32_t hpMaximum = 10;
    float speedMaximum = 10.0f;
  };

  // A new record has used no code, although a new RedeemCodes holds the built-in ones.
  PlayerSaveData();

  std::optional<std::vector<PlaneSaveData>> planeSaveData;  // absent until authored or read
  std::int32_t money = 0;
  std::int32_t level = 0;
  std::int32_t selectedPlane = 0;
  bool challengeModeCleared = false;
  std::int32_t highestScoreInEndlessMode = 0;
  std::int32_t highestScoreInChallengeMode = 0;
  RedeemCodes codes;
};
