#pragma once

#include <cstdint>
#include <optional>

// Spans of the headless clock turned into whole frames. A span that is not a finite number,
// or that would need more frames than a run can count, has no frame count: turning it into an
// integer regardless is undefined and in practice runs at frame 1 or never ends.
class FrameCount {
 public:
  // 2^53: far beyond any run (150 million years at 60 frames a second), and the largest
  // whole number a double holds exactly, so that the count is never rounded.
  static constexpr double kMostFrames = 9007199254740992.0;
  // Frame times a headless run accepts: a million frames a second down to one.
  static constexpr double kShortestFrame = 1e-6;
  static constexpr double kLongestFrame = 1.0;

  // The frames of `frameSeconds` each that `seconds` spans, rounded up (within a hair, so that
  // 0.5 s at 1/60 s is 30 frames, not 31); nullopt when `seconds` is negative, not finite or
  // too long to count.
  static std::optional<std::uint64_t> spanning(double seconds, double frameSeconds);
  static bool isFrameTime(double frameSeconds) {
    return frameSeconds >= kShortestFrame && frameSeconds <= kLongestFrame;  // false for NaN
  }
};
