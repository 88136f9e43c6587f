#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

class SceneObject;

// One plane of the shop's catalogue. Level L of a stat (1-based) reads entry L - 1 of its stat
// table; entry L - 1 of its price table is the price of going from L to L + 1.
struct Plane {
  static constexpr std::size_t kLevels = 10;

  std::string planeName;
  std::int32_t purchasePrice = 0;
  Handle<SceneObject> planeModel;  // on the shop stage; present only while the start scene is loaded
  std::vector<std::int32_t> AttackUpgradePrice = std::vector<std::int32_t>(kLevels, 0);
  std::vector<std::int32_t> HealthUpgradePrice = std::vector<std::int32_t>(kLevels, 0);
  std::vector<std::int32_t> SpeedUpgradePrice = std::vector<std::int32_t>(kLevels, 0);
  std::vector<std::int32_t> AttackLevelStat = std::vector<std::int32_t>(kLevels, 0);
  std::vector<std::int32_t> HealthLevelStat = std::vector<std::int32_t>(kLevels, 0);
  std::vector<float> SpeedLevelStat = std::vector<float>(kLevels, 0.0f);
};
