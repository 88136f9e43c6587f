/*
 * Derives the ring's progress and radius from the game time stamped in onEnable, so re-enabling
 * restarts it.
 */
#include "platform/rendering/ShockRing.h"

#include <algorithm>

#include "platform/core/World.h"

void ShockRing::onEnable() { startedAt_ = world().time().gameTime(); }

float ShockRing::progress() const {
  if (!isActiveAndEnabled() || seconds <= 0.0f) return 1.0f;
  const auto age = static_cast<float>(world().time().gameTime() - startedAt_);
  return std::clamp(age / seconds, 0.0f, 1.0f);
}

float ShockRing::radiusNow() const {
  const float left = 1.0f - progress();
  // Halfway through, left is 0.5 and the radius already 0.75 of the full one.
  return radius * (1.0f - left * left);  // ease-out
}
