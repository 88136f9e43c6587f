/*
 * Turns the chosen speed into a count of recorded frames for each displayed frame.
 */
#include "app/ReplayControls.h"

#include <algorithm>

void ReplayControls::setSpeed(std::size_t index) {
  speed_ = std::min(index, kSpeeds.size() - 1);
  halfStepDue_ = true;  // a change shows at once
}

int ReplayControls::framesForNextDisplay() {
  // Returning here leaves halfStepDue_ untouched, so a pause keeps the ×0.5 rhythm.
  if (paused_) return 0;
  const float speed = kSpeeds[speed_];
  if (speed >= 1.0f) return static_cast<int>(speed);
  const bool due = halfStepDue_;
  halfStepDue_ = !halfStepDue_;
  return due ? 1 : 0;
}
