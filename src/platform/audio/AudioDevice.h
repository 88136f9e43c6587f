#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

// A sound output that pulls the mixer's blocks at its own pace: SDL's audio thread on the
// desktop, the browser's audio callback in the web build. Destroying it stops the calls.
class AudioDevice {
 public:
  // Fills the next stereo frames (L R L R ...).
  using Render = std::function<void(std::span<float> stereo)>;
  // A device at `sampleRate` that calls `render` for every block it plays; null, with the
  // reason in `error`, when it cannot be had.
  using Opener = std::function<std::unique_ptr<AudioDevice>(int sampleRate, Render render, std::string& error)>;

  virtual ~AudioDevice() = default;
  // As the log and AudioSystem::deviceName() show it ("SDL pulseaudio", "Web Audio").
  virtual std::string name() const = 0;
};
