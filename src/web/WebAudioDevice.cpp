/*
 * Plays the mixer's sound through the page. The opener makes the one device and keeps it in a
 * static pointer, through which the page's calls for blocks find the mixer.
 */
#include "web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <span>
#include <utility>

extern "C" {
// From skyraid_library.js: starts pulling blocks through skyraidAudioRender; false while
// the page has no running audio context.
int skyraidAudioStart(int sampleRate);
void skyraidAudioStop();

EMSCRIPTEN_KEEPALIVE float* skyraidAudioRender(int frames) { return WebAudioDevice::renderBlock(frames); }
}

WebAudioDevice* WebAudioDevice::playing_ = nullptr;

AudioDevice::Opener WebAudioDevice::opener() {
  return [](int sampleRate, Render render, std::string& error) -> std::unique_ptr<AudioDevice> {
    if (playing_) {
      error = "Web Audio: already playing";
      return nullptr;
    }
    std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(std::move(render)));
    // Set before the start, so that a block pulled at once finds its device.
    playing_ = device.get();
    if (!skyraidAudioStart(sampleRate)) {
      playing_ = nullptr;
      error = "Web Audio: the page has no audio context yet";
      return nullptr;
    }
    return device;
  };
}

WebAudioDevice::~WebAudioDevice() {
  skyraidAudioStop();
  playing_ = nullptr;
}

float* WebAudioDevice::renderBlock(int frames) {
  if (!playing_ || frames <= 0) return nullptr;
  std::vector<float>& block = playing_->block_;
  // Two floats a frame: 512 frames make 1024. The returned pointer holds until the next call,
  // whose resize may move the block.
  block.resize(static_cast<std::size_t>(frames) * 2);
  playing_->render_(std::span<float>(block));
  return block.data();
}
