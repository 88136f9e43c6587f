/*
 * Turns voice commands into blocks of stereo sound. apply changes a voice's state; mix clears the
 * block, has mixVoice add each playing voice to it and limits the sum; copyStatus then reports
 * where the voices stand. Voices and limiter carry their state from block to block, so blocks are
 * to be mixed in output order.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
// Each channel's gain for a pan: constant power, scaled so that the centre leaves both at 1.
std::array<float, 2> panGains(float pan) {
  // Maps pan -1..1 to an angle of 0..π/2: -1 gives gains of about (1.41, 0), 0 gives (1, 1) and 1
  // gives (0, 1.41).
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
          static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}
}  // namespace

AudioMixer::AudioMixer(int sampleRate, std::size_t voiceCount)
    : sampleRate_(sampleRate), voices_(voiceCount), limiter_(sampleRate) {}

void AudioMixer::apply(const VoiceCommand& command) {
  if (command.voice >= voices_.size()) return;
  Voice& v = voices_[command.voice];
  switch (command.kind) {
    case VoiceCommand::Kind::Play:
      v.generation = command.generation;
      v.clip = command.clip;
      v.settings = command.settings;
      v.position = 0.0;
      v.startFrame = command.startFrame;
      // A null or empty clip never starts, which lets mixVoice dereference the clip and read its
      // frame 0 unchecked.
      v.playing = v.clip && v.clip->frames() > 0;
      break;
    case VoiceCommand::Kind::Stop:
      v.generation = command.generation;
      v.playing = false;
      v.position = 0.0;
      v.clip.reset();
      break;
    case VoiceCommand::Kind::Configure: v.settings = command.settings; break;
  }
}

void AudioMixer::mix(std::span<float> stereo, std::int64_t firstFrame) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  for (Voice& v : voices_) {
    if (v.playing) mixVoice(v, stereo, firstFrame);
  }
  limiter_.process(stereo);
}

void AudioMixer::mixVoice(Voice& v, std::span<float> stereo, std::int64_t firstFrame) const {
  const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
  std::int64_t begin = 0;
  if (v.startFrame != VoiceCommand::kAtOnce) {
    // With firstFrame 4800 and 512 frames, a start at 5000 begins at index 200, while one at 5312
    // waits for the next block.
    if (v.startFrame >= firstFrame + frames) return;               // not yet
    begin = std::max<std::int64_t>(v.startFrame - firstFrame, 0);  // a start already past plays at once
    v.startFrame = VoiceCommand::kAtOnce;
  }
  const AudioClip& clip = *v.clip;
  const std::size_t length = clip.frames();
  // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output gives 0.5, so
  // every second output frame lies midway between two samples.
  const double step =
      std::max(v.settings.pitch, 0.0f) * static_cast<float>(clip.sampleRate()) / static_cast<float>(sampleRate_);
  const std::array<float, 2> gains = panGains(v.settings.pan);
  const std::array<float, 2> volume{gains[0] * v.settings.volume, gains[1] * v.settings.volume};
  for (std::int64_t f = begin; f < frames; ++f) {
    const auto i = static_cast<std::size_t>(v.position);
    const auto frac = static_cast<float>(v.position - static_cast<double>(i));
    // The last frame blends into the first when looping, otherwise into silence.
    const bool hasNext = i + 1 < length || v.settings.loop;
    const std::size_t next = i + 1 < length ? i + 1 : 0;
    for (int ch = 0; ch < 2; ++ch) {
      const float s0 = clip.sample(i, ch);
      const float s1 = hasNext ? clip.sample(next, ch) : 0.0f;
      stereo[static_cast<std::size_t>(f) * 2 + static_cast<std::size_t>(ch)] +=
          (s0 + (s1 - s0) * frac) * volume[static_cast<std::size_t>(ch)];
    }
    v.position += step;
    if (v.position >= static_cast<double>(length)) {
      if (!v.settings.loop) {
        v.playing = false;
        v.position = 0.0;
        return;
      }
      // Keeping the fraction holds the loop in time; fmod also copes with steps longer than the
      // clip: 250.5 in 100 frames becomes 50.5.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
  }
}

void AudioMixer::copyStatus(std::vector<VoiceStatus>& into) const {
  into.resize(voices_.size());
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    into[i].generation = v.generation;
    into[i].playing = v.playing;
    into[i].clipSeconds = v.clip ? v.position / v.clip->sampleRate() : 0.0;
  }
}
