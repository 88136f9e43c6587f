#include "player/BulletTime.h"

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "player/Player.h"
#include "shared/GameState.h"

namespace {
void logTimeScale(const Time& clock) { Log::info(fmt::format("{}", clock.timeScale())); }

// Pause owns the time scale while it lasts; resuming sets it back to 1.
bool paused() {
  const GameManager* manager = GameManager::_instance.get();
  return manager && manager->gameState == GameState::Pause;
}
}  // namespace

void BulletTime::BulletTimeFunc() {
  if (!(divider > 0.0f)) {
    Log::error(fmt::format("BulletTime: divider {} must be above 0; no slow motion", divider));
    return;
  }
  startRoutine(slowMotion());
}

Routine BulletTime::slowMotion() {
  const float factor = divider;  // as it was at the start, so that the speed comes back exactly
  Player& plane = player.required("the plane slowed down by bullet time");
  plane.movementSpeed *= factor;
  Time& clock = world().time();
  if (!paused()) clock.setTimeScale(1.0f / factor);
  logTimeScale(clock);
  co_await WaitForSeconds{static_cast<float>(time)};
  // The plane may have been destroyed meanwhile; the world's time must come back all the same.
  if (Player* flying = player.get()) flying->movementSpeed /= factor;
  clock.setTimeScale(1.0f);
  logTimeScale(clock);
}
