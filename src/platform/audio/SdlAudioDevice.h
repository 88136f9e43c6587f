#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

// An SDL audio output: 2-channel float at a fixed rate (SDL converts for the hardware).
// SDL's audio thread calls `render` for every block it needs; that thread is the game's only
// other thread. Destroying the device waits for the callback to finish.
class SdlAudioDevice final : public AudioDevice {
 public:
  // One way of opening a device per SDL audio driver, to try in order: a driver name, or
  // empty for SDL's own choice (which honours SDL_AUDIODRIVER). The default falls back to
  // SDL's silent driver, whose thread still keeps the audio clock going.
  static std::vector<AudioDevice::Opener> drivers(const std::vector<std::string>& names = {"", "dummy"});
  // On failure returns null and says why in `error`, naming the driver.
  static std::unique_ptr<SdlAudioDevice> open(const std::string& driver, int sampleRate, Render render,
                                              std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string name() const override { return "SDL " + driver_; }

 private:
  SdlAudioDevice(Render render, std::string driver) : render_(std::move(render)), driver_(std::move(driver)) {}
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  Render render_;
  std::string driver_;
  SDL_AudioDeviceID id_ = 0;
};
