#include "content/InitialProgress.h"

#include <vector>

namespace {
// Level-1 stats of every plane; the shop's catalogue sets those of later levels.
constexpr std::int32_t kStartDamage = 1;
constexpr std::int32_t kStartHealth = 10;
constexpr float kStartSpeed = 5.0f;
}  // namespace

PlayerSaveData InitialProgress::record() {
  PlayerSaveData record;
  std::vector<PlayerSaveData::PlaneSaveData> planes(kPlaneCount);
  for (PlayerSaveData::PlaneSaveData& plane : planes) {
    plane.dmg = kStartDamage;
    plane.hp = kStartHealth;
    plane.speed = kStartSpeed;
  }
  planes.front().bought = true;
  record.planeSaveData = std::move(planes);
  record.selectedPlane = 0;
  record.money = 0;
  return record;
}
