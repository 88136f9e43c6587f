#pragma once

#include <cstdint>

// Holds a loop to a display's rate where nothing else does (no vsync, or a frame that was not
// presented because it looked as the last one did). Works in ticks of any steady clock.
// Each frame's deadline is one period after the last one, so that sleeps which end a little
// early or late do not add up; a loop that fell behind, or a clock that jumped, starts afresh
// from now instead of rushing frames to catch up.
class FramePacer {
 public:
  // The ticks to wait after a frame that ended at `now`, given the display's `period` in ticks.
  std::uint64_t waitAfterFrame(std::uint64_t now, std::uint64_t period);

 private:
  std::uint64_t deadline_ = 0;
  bool started_ = false;
};
