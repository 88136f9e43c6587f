#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sound held in memory: mono or interleaved stereo samples at its own sample rate, made from
// floats in -1..1 and kept in 16 bits as sound files keep them (half the memory of floats, the
// music included; the rounding lies far below hearing).
// Clips never change once made, so the mixer thread and the game share them through
// shared_ptr<const AudioClip> without locking.
class AudioClip {
 public:
  // Throws std::invalid_argument for a rate that is not positive, a channel count other than
  // 1 or 2, or a sample count that does not split into whole frames.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // A mono clip of `seconds` whose sample at time t (seconds from the start) is wave(t):
  // how the game's procedural sounds are made.
  static std::shared_ptr<const AudioClip> generate(std::string name, int sampleRate, double seconds,
                                                   const std::function<float(double)>& wave);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  std::size_t memoryBytes() const { return samples_.size() * sizeof(samples_[0]); }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds
  // One channel of one frame; a mono clip gives the same sample for both channels.
  float sample(std::size_t frame, int channel) const {
    return static_cast<float>(samples_[frame * static_cast<std::size_t>(channels_) +
                                       (channels_ == 2 ? static_cast<std::size_t>(channel) : 0)]) /
           kFullScale;
  }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  static constexpr float kFullScale = 32767.0f;
  std::vector<std::int16_t> samples_;
};
