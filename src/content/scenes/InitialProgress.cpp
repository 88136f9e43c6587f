/*
 * Derives a new player's save record from the plane catalogue, so starting stats and level caps
 * follow the catalogue's level tables.
 */
#include "content/scenes/InitialProgress.h"

#include <stdexcept>
#include <vector>

#include "content/templates/PlaneCatalogue.h"

namespace {
std::int32_t levelCount(std::size_t entries) { return static_cast<std::int32_t>(entries); }
}  // namespace

PlayerSaveData InitialProgress::record() {
  const std::vector<Plane> catalogue = PlaneCatalogue::planes();
  // Catches a plane added to or removed from the catalogue without a matching kPlaneCount. It also
  // keeps planes.front() below from meeting an empty list.
  if (catalogue.size() != kPlaneCount) throw std::logic_error("the plane catalogue and the initial progress disagree");
  PlayerSaveData record;
  std::vector<PlayerSaveData::PlaneSaveData> planes;
  for (const Plane& plane : catalogue) {
    PlayerSaveData::PlaneSaveData& saved = planes.emplace_back();
    saved.dmg = plane.AttackLevelStat.front();
    saved.hp = plane.HealthLevelStat.front();
    saved.speed = plane.SpeedLevelStat.front();
    // The length of a level table is its cap: five entries give a maximum level of 5. Each table
    // needs at least one entry for front() and back().
    saved.attackMaximumLevel = levelCount(plane.AttackLevelStat.size());
    saved.healthMaximumLevel = levelCount(plane.HealthLevelStat.size());
    saved.speedMaximumLevel = levelCount(plane.SpeedLevelStat.size());
    saved.attackMaximum = plane.AttackLevelStat.back();
    saved.hpMaximum = plane.HealthLevelStat.back();
    saved.speedMaximum = plane.SpeedLevelStat.back();
  }
  planes.front().bought = true;
  record.planeSaveData = std::move(planes);
  record.selectedPlane = 0;
  record.money = 0;
  return record;
}
