#include "content/templates/PlaneCatalogue.h"

namespace {
// Ten levels of a stat from `first`, `step` apart.
template <class Value>
std::vector<Value> levels(Value first, Value step) {
  std::vector<Value> table(Plane::kLevels);
  for (std::size_t level = 0; level < table.size(); ++level) table[level] = first + step * static_cast<Value>(level);
  return table;
}

// The nine upgrade prices: each step costs more than the one before.
std::vector<std::int32_t> prices(std::int32_t first, std::int32_t rise) {
  std::vector<std::int32_t> table(Plane::kLevels - 1);
  for (std::size_t step = 0; step < table.size(); ++step) {
    table[step] = first + rise * static_cast<std::int32_t>(step * (step + 1) / 2);
  }
  return table;
}

Plane plane(const char* name, std::int32_t price, std::vector<std::int32_t> damage, std::vector<std::int32_t> health,
            std::vector<float> speed, std::int32_t upgradeCost) {
  Plane p;
  p.planeName = name;
  p.purchasePrice = price;
  p.AttackLevelStat = std::move(damage);
  p.HealthLevelStat = std::move(health);
  p.SpeedLevelStat = std::move(speed);
  p.AttackUpgradePrice = prices(upgradeCost, upgradeCost / 2);
  p.HealthUpgradePrice = prices(upgradeCost, upgradeCost / 2);
  p.SpeedUpgradePrice = prices(upgradeCost, upgradeCost / 2);
  return p;
}
}  // namespace

std::vector<Plane> PlaneCatalogue::planes() {
  return {
      // A first win pays Swift's first step or two; Delta takes about an hour of play, Twin
      // about three (the arithmetic is in the economy test).
      plane("Swift", 0, levels(1, 1), levels(10, 2), levels(5.0f, 0.5f), 50),
      plane("Delta", 3000, levels(2, 1), levels(8, 2), levels(6.0f, 0.5f), 100),
      plane("Twin", 8000, levels(2, 2), levels(14, 3), levels(4.5f, 0.4f), 150),
  };
}
