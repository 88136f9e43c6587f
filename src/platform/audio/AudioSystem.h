#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

// The game's mixer and audio clock. It starts on the null device: nothing is heard and the
// frame loop mixes exactly the real time it reports through advance(), so headless runs are
// deterministic. openDevice() moves mixing to a device (SDL's thread, or the browser's audio
// callback), which then runs the mixer.
//
// Threads: the main thread only queues commands (under a mutex) and reads back the status the
// mixer published after its last block (under the same mutex); the mixing side swaps the queue
// out, mixes without holding the lock, and publishes. The clock is an atomic frame count.
class AudioSystem {
 public:
  using VoiceId = std::uint32_t;
  static constexpr int kSampleRate = 48000;
  static constexpr std::size_t kVoiceCount = 256;

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Tries each device in order and keeps the first that opens; if none does, stays on the
  // null device. Logs one line naming the device in use and why the others were passed over.
  void openDevice(const std::vector<AudioDevice::Opener>& devices);
  // "null", or the device's own name ("SDL <driver>").
  const std::string& deviceName() const { return deviceName_; }

  // Once per frame: on the null device, mixes up to the total real time reported so far.
  void advance(double realSeconds);
  // Seconds of audio mixed so far: the clock that scheduled starts refer to.
  double dspTime() const;
  int sampleRate() const { return kSampleRate; }

  // Mixes the next stereo frames (L R L R ...) and moves the clock on by that many frames.
  // The device's thread calls it; on the null device advance() does. Never both.
  void render(std::span<float> stereo);

  // --- voices: one per live audio source; main thread only ---
  // A free voice, or nothing when all kVoiceCount are taken.
  std::optional<VoiceId> openVoice();
  void closeVoice(VoiceId voice);  // stops it
  // Starts `clip` from its beginning, at once or at a time of the audio clock (exact to the
  // frame; a time already past starts at once). A playing voice restarts.
  void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
            std::optional<double> atDspTime);
  void stop(VoiceId voice);
  void configure(VoiceId voice, const VoiceSettings& settings);
  // As the game expects right after a call: a play not yet mixed already counts as playing.
  bool isPlaying(VoiceId voice) const;
  double playbackTime(VoiceId voice) const;  // seconds into the clip

 private:
  struct VoiceSlot {
    bool open = false;
    std::uint64_t generation = 0;  // of the last Play or Stop sent
    bool expectPlaying = false;    // what that command will do
  };

  void send(VoiceCommand command);
  void setPlayState(VoiceId voice, VoiceCommand command, bool playing);
  VoiceStatus publishedStatus(VoiceId voice) const;

  // Mixing side.
  AudioMixer mixer_{kSampleRate, kVoiceCount};
  std::vector<VoiceCommand> applying_;
  // Main thread.
  std::vector<VoiceSlot> slots_;
  std::vector<VoiceId> freeVoices_;
  double nullDeviceSeconds_ = 0.0;
  std::vector<float> nullDeviceBlock_;
  std::string deviceName_ = "null";
  // Shared.
  mutable std::mutex mutex_;
  std::vector<VoiceCommand> pending_;   // guarded by mutex_
  std::vector<VoiceStatus> published_;  // guarded by mutex_
  std::atomic<std::int64_t> framesMixed_{0};
  // Last: destroyed first, which stops its thread before the rest goes.
  std::unique_ptr<AudioDevice> device_;
};
