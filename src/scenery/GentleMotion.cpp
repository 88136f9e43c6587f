/*
 * Works out each pose from game time and the resting pose taken in start, not from the previous
 * pose, so errors do not build up and skipped steps do no harm.
 */
#include "scenery/GentleMotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void GentleMotion::start() {
  restingPosition_ = transform().localPosition();
  restingRotation_ = transform().localRotation();
}

void GentleMotion::update() {
  const auto step = static_cast<std::int64_t>(std::floor(world().time().gameTime() * kStepsPerSecond));
  if (step == shownStep_) return;
  shownStep_ = step;
  const double seconds = static_cast<double>(step) / kStepsPerSecond;
  // Only what moves is written: a still part of the pose stays free for others to set.
  if (swing != glm::vec3(0.0f)) {
    const double turns = seconds / static_cast<double>(period) + static_cast<double>(phase);
    // Only the fraction of a turn enters the sine: 7.25 turns count as 0.25, the full swing.
    const auto sway = static_cast<float>(std::sin(glm::two_pi<double>() * (turns - std::floor(turns))));
    transform().setLocalPosition(restingPosition_ + swing * sway);
  }
  if (turnSpeed != 0.0f) {
    // Reduced in double before narrowing, so the angle stays precise after long play.
    const double degrees = std::fmod(seconds * static_cast<double>(turnSpeed), 360.0);
    const glm::quat turn = glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f));
    transform().setLocalRotation(restingRotation_ * turn);
  }
}
