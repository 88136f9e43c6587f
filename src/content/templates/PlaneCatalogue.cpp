#include "content/templates/PlaneCatalogue.h"

#include <array>

namespace {
// Ten levels of a stat from `first`, `step` apart.
template <class Value>
struct Levels {
  Value first;
  Value step;

  std::vector<Value> table() const {
    std::vector<Value> levels(Plane::kLevels);
    for (std::size_t level = 0; level < levels.size(); ++level)
      levels[level] = first + step * static_cast<Value>(level);
    return levels;
  }
};

// A plane as authored: its stats' levels, and the price of the first upgrade of each stat, from
// which the other prices follow.
struct Design {
  const char* planeName;
  std::int32_t purchasePrice;
  Levels<std::int32_t> attack;
  Levels<std::int32_t> health;
  Levels<float> speed;
  std::int32_t upgradeCost;
};

// A first win pays Swift's first step or two; Delta takes about an hour of play, Twin about
// three (the arithmetic is in the economy test).
const std::array<Design, 3> kPlanes{{
    {.planeName = "Swift",
     .purchasePrice = 0,
     .attack = {.first = 1, .step = 1},
     .health = {.first = 10, .step = 2},
     .speed = {.first = 5.0f, .step = 0.5f},
     .upgradeCost = 50},
    {.planeName = "Delta",
     .purchasePrice = 3000,
     .attack = {.first = 2, .step = 1},
     .health = {.first = 8, .step = 2},
     .speed = {.first = 6.0f, .step = 0.5f},
     .upgradeCost = 100},
    {.planeName = "Twin",
     .purchasePrice = 8000,
     .attack = {.first = 2, .step = 2},
     .health = {.first = 14, .step = 3},
     .speed = {.first = 4.5f, .step = 0.4f},
     .upgradeCost = 150},
}};

// The nine upgrade prices: each step costs more than the one before.
std::vector<std::int32_t> prices(std::int32_t first, std::int32_t rise) {
  std::vector<std::int32_t> table(Plane::kLevels - 1);
  for (std::size_t step = 0; step < table.size(); ++step) {
    table[step] = first + rise * static_cast<std::int32_t>(step * (step + 1) / 2);
  }
  return table;
}

Plane plane(const Design& design) {
  Plane p;
  p.planeName = design.planeName;
  p.purchasePrice = design.purchasePrice;
  p.AttackLevelStat = design.attack.table();
  p.HealthLevelStat = design.health.table();
  p.SpeedLevelStat = design.speed.table();
  p.AttackUpgradePrice = prices(design.upgradeCost, design.upgradeCost / 2);
  p.HealthUpgradePrice = prices(design.upgradeCost, design.upgradeCost / 2);
  p.SpeedUpgradePrice = prices(design.upgradeCost, design.upgradeCost / 2);
  return p;
}
}  // namespace

std::vector<Plane> PlaneCatalogue::planes() {
  std::vector<Plane> planes;
  for (const Design& design : kPlanes) planes.push_back(plane(design));
  return planes;
}
