#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "content/scenes/TopDownCamera.h"
#include "content/sound/AudioSetup.h"
#include "content/sound/SoundLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/core/World.h"

namespace {

constexpr int kRate = AudioSystem::kSampleRate;
constexpr std::size_t kFrameFrames = kRate / 60;  // the audio of one game frame

// The game's own sounds on a manager, with the play scenes' camera to pan them by.
class MasterBus : public ::testing::Test {
 protected:
  MasterBus() {
    world.build([&] {
      TopDownCamera::create(world);
      audio = &world.createObject("Managers").addComponent<AudioManager>();
      boss = &AudioSetup::addBossMusic(world);
    });
    for (const SoundLibrary::Part part : {SoundLibrary::Part::Menu, SoundLibrary::Part::Play}) {
      audio->addSounds(SoundLibrary::get(part).sounds());
    }
  }

  // The next game frame's audio, with the loudest sample of each channel kept.
  std::vector<float> mixFrame() {
    std::vector<float> stereo(kFrameFrames * 2);
    world.audio().render(stereo);
    for (std::size_t i = 0; i < stereo.size(); ++i) loudest[i % 2] = std::max(loudest[i % 2], std::abs(stereo[i]));
    return stereo;
  }

  World world;
  AudioManager* audio = nullptr;
  BossAudioLoop* boss = nullptr;
  float loudest[2] = {0.0f, 0.0f};
};

// The loudest the game can get, and far more than a run ever plays: the boss music under every
// effect with all of its voices sounding, their starts together, all at the screen's right edge.
TEST_F(MasterBus, EveryEffectAtItsVoiceLimitOverTheMusicStaysBelowFullScale) {
  boss->PlayBossMusic();
  for (int frame = 0; frame < 30; ++frame) {
    const std::vector<float> stereo = mixFrame();
    for (std::size_t i = 0; i < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]) << "the music is centred";
  }

  // Each effect restarted as soon as its oldest voice ends, or its minimum gap allows.
  std::map<std::string, double> every;
  for (const Sound& s : audio->sounds) {
    if (!s.loop) every[s.name] = std::max(s.minGap, s.clip->length() / std::max(s.voices, 1));
  }
  ASSERT_GE(every.size(), 15u);
  std::map<std::string, double> next;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    const double now = world.audio().dspTime();
    for (const auto& [name, interval] : every) {
      if (now < next[name]) continue;
      audio->PlayAt(name, {100.0f, 0.0f, 0.0f});
      next[name] = now + interval;
    }
    mixFrame();
  }
  EXPECT_LE(loudest[1], PeakLimiter::kCeiling * 1.00001f);
  EXPECT_GT(loudest[1], PeakLimiter::kCeiling * 0.99f) << "loud enough to need the limiter";
  EXPECT_LT(loudest[0], loudest[1]) << "heard from the right";
}

}  // namespace
