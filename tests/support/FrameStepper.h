#pragma once

#include <functional>

#include "platform/core/Time.h"

class World;

// Plays a test world's frames: a number of them, as many as fill a span of time, or as many as
// it takes until something has happened. Fixtures derive from it; a test with a world of its
// own steps it through a stepper made on the spot.
class FrameStepper {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;          // a display frame
  static constexpr float kStep = Time::kFixedDeltaTime;  // a frame of exactly one physics step
  static constexpr float kTimedFrame = 1.0f / 64.0f;     // exact in binary: waits end on the frame they should

  explicit FrameStepper(World& world) : world_(world) {}

  // `count` frames of `frame` seconds each.
  void frames(int count, float frame = kFrame) const;
  void steps(int count) const { frames(count, kStep); }
  void timedFrames(int count) const { frames(count, kTimedFrame); }
  // Frames of `frame` seconds until `span` seconds have been played, the sum's rounding aside.
  void seconds(float span, float frame = kFrame) const;
  // Frames of `frame` seconds until `done` holds, but at most `limit` of them; whether it holds.
  bool framesUntil(const std::function<bool()>& done, int limit, float frame = kFrame) const;

 private:
  World& world_;
};
