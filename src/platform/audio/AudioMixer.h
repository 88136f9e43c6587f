#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PeakLimiter.h"

// How a voice sounds; changes apply to a playing voice at once.
struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
  float pan = 0.0f;     // -1 left .. 1 right, at constant power; the centre plays each channel as it is
  bool loop = false;
};

// One instruction from the game to the mixer, applied at the start of the next mixed block.
struct VoiceCommand {
  enum class Kind { Play, Stop, Configure };
  static constexpr std::int64_t kAtOnce = -1;

  Kind kind = Kind::Stop;
  std::uint32_t voice = 0;
  std::uint64_t generation = 0;           // Play and Stop: numbers the voice's play state
  std::shared_ptr<const AudioClip> clip;  // Play
  VoiceSettings settings;                 // Play and Configure
  std::int64_t startFrame = kAtOnce;      // Play: output frame of the audio clock to start at
};

// What the mixer last saw of a voice, as the game reads it back.
struct VoiceStatus {
  std::uint64_t generation = 0;  // of the last Play or Stop applied
  bool playing = false;          // playing or waiting for its scheduled start
  double clipSeconds = 0.0;      // playback position in the clip
};

// Mixes a fixed set of voices into interleaved stereo float at one output rate. Single-threaded:
// AudioSystem decides which thread runs it and hands it commands.
class AudioMixer {
 public:
  AudioMixer(int sampleRate, std::size_t voiceCount);

  int sampleRate() const { return sampleRate_; }
  std::size_t voiceCount() const { return voices_.size(); }

  void apply(const VoiceCommand& command);
  // Overwrites `stereo` (L R L R ...) with the sum of the playing voices, through the limiter.
  // Its first frame is frame `firstFrame` of the audio clock, which scheduled starts refer to.
  void mix(std::span<float> stereo, std::int64_t firstFrame);
  void copyStatus(std::vector<VoiceStatus>& into) const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    std::uint64_t generation = 0;
    bool playing = false;
    std::int64_t startFrame = VoiceCommand::kAtOnce;
    double position = 0.0;  // in clip frames
  };

  void mixVoice(Voice& voice, std::span<float> stereo, std::int64_t firstFrame) const;

  int sampleRate_;
  std::vector<Voice> voices_;
  PeakLimiter limiter_;
};
