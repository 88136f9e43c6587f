/*
 * Stamps each permitted flash with real time and computes its fading opacity from that stamp on
 * demand.
 */
#include "platform/rendering/ScreenFlash.h"

#include <algorithm>

#include "platform/core/World.h"

bool ScreenFlash::flash(float strength) {
  const double now = world().time().realTime();
  // A refusal leaves the fields untouched, so a flash still fading carries on.
  if (!governor_.allow(now)) return false;
  startedAt_ = now;
  strength_ = std::clamp(strength, 0.0f, 1.0f);
  return true;
}

float ScreenFlash::opacity() const {
  if (strength_ <= 0.0f || seconds <= 0.0f) return 0.0f;
  const auto age = static_cast<float>(world().time().realTime() - startedAt_);
  return strength_ * std::clamp(1.0f - age / seconds, 0.0f, 1.0f);
}
