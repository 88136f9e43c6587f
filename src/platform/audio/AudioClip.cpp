/*
 * Builds clips by converting float samples to 16-bit integers and then checking the format,
 * throwing if it cannot be played. Generated clips sample a function of time into a mono buffer
 * and go through the same constructor and checks.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(samples.size()) {
  // Louder than full scale is clipped here, as it would be at the device.
  std::transform(samples.begin(), samples.end(), samples_.begin(), [](float s) {
    // 0.5 becomes 16383.5 and rounds to 16384; 1.5 is first clipped to 1 and becomes 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
  });
  if (sampleRate_ <= 0) {
    throw std::invalid_argument(fmt::format("audio clip '{}': sample rate {} is not positive", name_, sampleRate_));
  }
  // Checked before the frame test below, which would otherwise divide by zero for a clip of 0
  // channels.
  if (channels_ != 1 && channels_ != 2) {
    throw std::invalid_argument(fmt::format("audio clip '{}': {} channels, expected 1 or 2", name_, channels_));
  }
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument(
        fmt::format("audio clip '{}': {} samples do not make whole stereo frames", name_, samples_.size()));
  }
}

std::shared_ptr<const AudioClip> AudioClip::generate(std::string name, int sampleRate, double seconds,
                                                     const std::function<float(double)>& wave) {
  // Negative lengths or rates give zero frames here; the constructor still rejects the rate.
  const auto frames = static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * std::max(sampleRate, 0)));
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = wave(static_cast<double>(i) / sampleRate);
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}
