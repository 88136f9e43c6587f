/*
 * Plays audio through SDL as 2-channel float, with each block filled by the render callback. An
 * opener from drivers() calls open(), which initialises one SDL driver, opens the default output
 * and unpauses it. From then on SDL's thread enters through fill(), until the destructor closes
 * the device.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <utility>

namespace {
constexpr Uint16 kBlockFrames = 1024;  // about 21 ms at 48 kHz: small enough for scheduled starts to feel exact
}

std::vector<AudioDevice::Opener> SdlAudioDevice::drivers(const std::vector<std::string>& names) {
  std::vector<AudioDevice::Opener> openers;
  for (const std::string& driver : names) {
    openers.push_back([driver](int sampleRate, Render render, std::string& error) -> std::unique_ptr<AudioDevice> {
      return open(driver, sampleRate, std::move(render), error);
    });
  }
  return openers;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const std::string& driver, int sampleRate, Render render,
                                                     std::string& error) {
  const std::string label = driver.empty() ? "default driver" : "'" + driver + "'";
  if (SDL_AudioInit(driver.empty() ? nullptr : driver.c_str()) != 0) {
    error = label + ": " + SDL_GetError();
    return nullptr;
  }
  const char* initialised = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(render), initialised ? initialised : driver));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudioDevice::fill;
  // SDL keeps this raw pointer for fill(); returning the unique_ptr hands over ownership without
  // moving the object.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->id_ == 0) {
    error = label + ": " + SDL_GetError();
    // With id_ still 0 the destructor skips its cleanup, so the audio subsystem is shut down here.
    SDL_AudioQuit();
    return nullptr;
  }
  // SDL opens devices paused, and the callback runs only after this.
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);
    SDL_AudioQuit();
  }
}

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
  auto* samples = reinterpret_cast<float*>(stream);
  // One block of 1024 stereo frames is 8192 bytes, giving 2048 floats.
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
  static_cast<SdlAudioDevice*>(self)->render_(std::span<float>(samples, count));
}
