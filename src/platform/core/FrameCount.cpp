/*
 * Divides a span by the frame time and rounds up, less 1e-9 to absorb floating-point error in the
 * quotient.
 */
#include "platform/core/FrameCount.h"

#include <cmath>

std::optional<std::uint64_t> FrameCount::spanning(double seconds, double frameSeconds) {
  const double frames = std::ceil(seconds / frameSeconds - 1e-9);
  if (!(frames <= kMostFrames) || !(seconds >= 0.0)) return std::nullopt;  // also refuses NaN
  return frames <= 0.0 ? 0 : static_cast<std::uint64_t>(frames);
}
