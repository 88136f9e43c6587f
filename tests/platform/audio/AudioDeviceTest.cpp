/*
 * Opens audio devices from lists of SDL drivers and checks which one is taken, what is logged and
 * who advances the mixer afterwards. With the null device the frame loop mixes; with an SDL device
 * its own thread does, so that test has to wait in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
 public:
  // Keeps only the pointer to the name, which must outlive this object. The old value is copied,
  // because setenv can invalidate what getenv returned.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, not left behind as an empty one.
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::size_t audioDeviceLines() {
  std::size_t n = 0;
  for (const LogLine& line : Log::captured()) {
    if (line.text.starts_with("Audio device: ")) ++n;
  }
  return n;
}

TEST(AudioDevice, FallsBackToTheDummyDriverThenToTheNullDevice) {
  const ScopedEnvironment noDevice("SDL_AUDIODRIVER", "no-such-driver");
  World world;
  AudioSystem& audio = world.audio();

  // Cleared before each opening, so that the count covers the lines of that opening alone.
  Log::clearCapture();
  audio.openDevice(SdlAudioDevice::drivers());
  EXPECT_EQ(audio.deviceName(), "SDL dummy");
  EXPECT_EQ(audioDeviceLines(), 1u);

  Log::clearCapture();
  audio.openDevice(SdlAudioDevice::drivers({"", "nor-this-one"}));
  EXPECT_EQ(audio.deviceName(), "null");
  ASSERT_EQ(audioDeviceLines(), 1u);
  const std::string& line = Log::captured().back().text;
  EXPECT_NE(line.find("default driver"), std::string::npos) << line;
  EXPECT_NE(line.find("'nor-this-one'"), std::string::npos) << line;

  // Still a working clock: the frame loop mixes again, from where the device left off.
  const double before = audio.dspTime();
  world.runFrame(0.1f);
  // The clock moves in whole samples, so it may differ from the frame time by up to one.
  EXPECT_NEAR(audio.dspTime() - before, 0.1, 1.0 / AudioSystem::kSampleRate);
}

TEST(AudioDevice, DeviceThreadRunsTheMixer) {
  World world;
  world.audio().openDevice(SdlAudioDevice::drivers({"dummy"}));
  ASSERT_EQ(world.audio().deviceName(), "SDL dummy");
  auto& source = world.createObject("speaker").addComponent<AudioSource>();
  // One twentieth of a second of samples, which is where the 0.05 s expected of the clock below
  // comes from.
  source.setClip(std::make_shared<const AudioClip>("blip", AudioSystem::kSampleRate, 1,
                                                   std::vector<float>(AudioSystem::kSampleRate / 20, 0.5f)));
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // The limit turns a device that never mixes into a failed expectation instead of an endless
  // loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
    world.runFrame(0.01f);  // the frame loop leaves mixing to the device
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(source.isPlaying()) << "the device thread played the clip to its end";
  EXPECT_GE(world.audio().dspTime(), 0.05);
}

}  // namespace
