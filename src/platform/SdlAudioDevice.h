#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

// An SDL audio output: 2-channel float at a fixed rate (SDL converts for the hardware).
// SDL's audio thread calls `render` for every block it needs; that thread is the game's only
// other thread. Destroying the device waits for the callback to finish.
class SdlAudioDevice {
 public:
  using Render = std::function<void(std::span<float> stereo)>;

  // `driver` is an SDL audio driver name, or empty for SDL's own choice (which honours
  // SDL_AUDIODRIVER). On failure returns null and says why in `error`.
  static std::unique_ptr<SdlAudioDevice> open(const std::string& driver, int sampleRate, Render render,
                                              std::string& error);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const std::string& driver() const { return driver_; }

 private:
  SdlAudioDevice(Render render, std::string driver) : render_(std::move(render)), driver_(std::move(driver)) {}
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  Render render_;
  std::string driver_;
  SDL_AudioDeviceID id_ = 0;
};
