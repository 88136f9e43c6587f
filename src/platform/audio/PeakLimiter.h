#pragma once

#include <cstddef>
#include <span>

// The master bus's limiter: keeps every output sample within `ceiling` while leaving a mix that
// stays below it untouched, sample for sample. It looks no further ahead than the sample in hand,
// so the output keeps the audio clock's timing to the frame: the gain drops at once to what
// the loudest sample allows (both channels alike, so the stereo image holds), stays there
// while the peak lasts, and then recovers smoothly, so a loud moment is turned down as a whole
// rather than having its crests cut off.
class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS: headroom for the device's conversion

  explicit PeakLimiter(int sampleRate);

  // Limits interleaved stereo frames (L R L R ...) in place; its state runs on across calls.
  void process(std::span<float> stereo);
  float gain() const { return 1.0f - reduction_; }

 private:
  std::size_t holdFrames_;
  float decay_;  // how much of the reduction is left after each frame of the release
  std::size_t held_ = 0;
  float reduction_ = 0.0f;  // how far the gain is below 1
};
