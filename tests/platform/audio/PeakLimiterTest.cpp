#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace {

constexpr int kRate = 48000;

// `seconds` of a sine at `hz` and `amplitude` in both channels, starting at `phaseSeconds`.
std::vector<float> sine(double seconds, double hz, float amplitude, double phaseSeconds = 0.0) {
  std::vector<float> stereo;
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    const auto s =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * (phaseSeconds + i / double(kRate))));
    stereo.insert(stereo.end(), {s, s});
  }
  return stereo;
}

float peakOf(const std::vector<float>& stereo, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, stereo.size()); ++i) peak = std::max(peak, std::abs(stereo[i]));
  return peak;
}

// Limited in blocks of an awkward size, as a device asks for them.
std::vector<float> limited(PeakLimiter& limiter, std::vector<float> stereo) {
  for (std::size_t at = 0; at < stereo.size(); at += 2 * 333) {
    limiter.process(std::span<float>(stereo).subspan(at, std::min<std::size_t>(2 * 333, stereo.size() - at)));
  }
  return stereo;
}

TEST(PeakLimiter, AMixBelowTheCeilingPassesSampleForSample) {
  PeakLimiter limiter(kRate);
  for (const double hz : {55.0, 440.0, 5000.0}) {
    SCOPED_TRACE(hz);
    const std::vector<float> quiet = sine(0.5, hz, 0.88f);
    EXPECT_EQ(limited(limiter, quiet), quiet);
  }
}

// A bass note far too loud, between quiet stretches: every sample stays within the ceiling,
// the note is turned down as a whole (its waves keep their shape, not cut flat), and once the
// release is over (within one and a half seconds) the mix passes untouched again.
TEST(PeakLimiter, ALoudNoteIsTurnedDownWholeAndLetGoSmoothly) {
  PeakLimiter limiter(kRate);
  std::vector<float> input = sine(0.1, 55.0, 0.3f);
  const std::size_t loudFrom = input.size();
  const std::vector<float> loud = sine(0.5, 55.0, 2.5f, 0.1);
  input.insert(input.end(), loud.begin(), loud.end());
  const std::size_t loudTo = input.size();
  const std::vector<float> after = sine(2.0, 55.0, 0.3f, 0.6);
  input.insert(input.end(), after.begin(), after.end());

  const std::vector<float> output = limited(limiter, input);
  EXPECT_LE(peakOf(output), PeakLimiter::kCeiling * 1.00001f);
  EXPECT_GT(peakOf(output, loudFrom, loudTo), PeakLimiter::kCeiling * 0.999f) << "limited to the ceiling, no lower";
  for (std::size_t i = 0; i < loudFrom; ++i) ASSERT_EQ(output[i], input[i]) << "before the note, at " << i;

  // One gain throughout the note once its first crest has set it: the waves are scaled, not clipped.
  const std::size_t firstCrest = loudFrom + 2 * kRate / 220;
  std::vector<float> ratios;
  for (std::size_t i = firstCrest; i < loudTo; i += 2) {
    if (std::abs(input[i]) > 0.5f) ratios.push_back(output[i] / input[i]);
  }
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  EXPECT_NEAR(*low, PeakLimiter::kCeiling / 2.5f, 1e-4f);
  EXPECT_NEAR(*high, *low, 1e-4f);

  // The release: the gain rises without a step.
  float lastGain = *low;
  for (std::size_t i = loudTo; i < output.size(); i += 2) {
    if (std::abs(input[i]) < 0.1f) continue;
    const float gain = output[i] / input[i];
    ASSERT_GE(gain, lastGain - 1e-5f) << "at frame " << i / 2;
    ASSERT_LT(gain - lastGain, 0.05f) << "at frame " << i / 2;
    lastGain = gain;
  }
  const std::size_t releasedAt = loudTo + 2 * kRate * 3 / 2;
  for (std::size_t i = releasedAt; i < output.size(); ++i) ASSERT_EQ(output[i], input[i]) << "at " << i;
  EXPECT_EQ(limiter.gain(), 1.0f);
}

// Both channels get the same gain, so a sound panned to one side stays where it was.
TEST(PeakLimiter, TheLouderChannelSetsTheGainOfBoth) {
  PeakLimiter limiter(kRate);
  std::vector<float> stereo{2.0f, 0.5f, -1.5f, 0.25f};
  limiter.process(stereo);
  EXPECT_FLOAT_EQ(stereo[0], PeakLimiter::kCeiling);
  EXPECT_FLOAT_EQ(stereo[1], 0.5f * PeakLimiter::kCeiling / 2.0f);
  EXPECT_FLOAT_EQ(stereo[3] / stereo[2], 0.25f / -1.5f);
}

}  // namespace
