#include "scenery/CloudMovementLoop.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Random.h"

namespace {
constexpr float kReverseChance = 0.5f;
}

void CloudMovementLoop::SetLimit(float left, float right) {
  leftLimit = left;
  rightLimit = right;
}

void CloudMovementLoop::start() {
  if (reverseRamdom && world().visualRandom().value01() < kReverseChance) xSpeed = -xSpeed;
}

void CloudMovementLoop::update() {
  transform().translate({xSpeed, 0.0f, 0.0f}, Space::World);
  // A wrap moves the cloud across the whole band, wherever the band lies, so it comes back in
  // at the far edge instead of overshooting it when the band is off X = 0.
  const float band = rightLimit - leftLimit;
  const float x = transform().position().x;
  if (xSpeed > 0.0f && x > rightLimit) transform().translate({-band, 0.0f, 0.0f}, Space::World);
  if (xSpeed < 0.0f && x < leftLimit) transform().translate({band, 0.0f, 0.0f}, Space::World);
}
