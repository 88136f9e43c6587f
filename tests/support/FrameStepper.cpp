#include "FrameStepper.h"

#include "platform/core/World.h"

void FrameStepper::frames(int count, float frame) const {
  for (int i = 0; i < count; ++i) world_.runFrame(frame);
}

void FrameStepper::seconds(float span, float frame) const {
  // The tolerance keeps a span that is a whole number of frames from gaining one more.
  for (float played = 0.0f; played < span - 1e-4f; played += frame) world_.runFrame(frame);
}

bool FrameStepper::framesUntil(const std::function<bool()>& done, int limit, float frame) const {
  for (int i = 0; i < limit && !done(); ++i) world_.runFrame(frame);
  return done();
}
