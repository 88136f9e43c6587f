#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
// The gain holds while the limited mix keeps coming this close to the ceiling, and for longer
// than a period of the lowest notes and kicks after that, so that it does not follow their
// single waves (which would distort them); it is released slowly enough not to pump.
constexpr float kStillLoud = 0.98f;
constexpr double kHoldSeconds = 0.02;
constexpr double kReleaseSeconds = 0.15;  // time constant of the recovery
// A reduction smaller than this is let go, so that the limiter returns to passing the mix as it is.
constexpr float kNoReduction = 1e-3f;  // 0.009 dB
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate)
    : holdFrames_(static_cast<std::size_t>(kHoldSeconds * sampleRate)),
      decay_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {}

void PeakLimiter::process(std::span<float> stereo) {
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    if (held_ > 0) {
      --held_;
    } else if (reduction_ > 0.0f) {
      reduction_ = reduction_ > kNoReduction ? reduction_ * decay_ : 0.0f;
    }
    const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
    if (peak * gain() > kCeiling) reduction_ = 1.0f - kCeiling / peak;
    if (peak * gain() > kCeiling * kStillLoud) held_ = holdFrames_;
    if (reduction_ > 0.0f) {
      stereo[i] *= gain();
      stereo[i + 1] *= gain();
    }
  }
}
