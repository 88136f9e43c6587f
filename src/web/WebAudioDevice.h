#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"

// The browser's sound output: a Web Audio callback on the page's thread pulls the mixer's
// blocks, as SDL's audio thread does on the desktop. Browsers refuse sound before the player
// has touched the page; the page opens its audio context on the first tap, and only then can
// this device be had.
class WebAudioDevice final : public AudioDevice {
 public:
  static AudioDevice::Opener opener();
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  std::string name() const override { return "Web Audio"; }

  // The page's callback: mixes `frames` stereo frames and returns where they are.
  static float* renderBlock(int frames);

 private:
  explicit WebAudioDevice(Render render) : render_(std::move(render)) {}

  Render render_;
  std::vector<float> block_;
  static WebAudioDevice* playing_;
};
