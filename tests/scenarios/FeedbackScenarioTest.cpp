#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../app/ProgramRun.h"
#include "audio/AudioManager.h"
#include "content/Game.h"
#include "content/SoundLibrary.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/StateReport.h"
#include "platform/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game as the front ends start it, from the start scene.
class SoundScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clearCapture();
    world.dataFolder().setPath(dataDir.string());
    Game::install(world, report);
    world.scenes().loadSceneNow(0);
    world.runFrame(kFrame);
  }

  bool playing(const std::string& name) {
    for (const Sound& s : AudioManager::_instance.required("the audio manager").sounds) {
      if (s.name == name) return s.source.required("a sound's source").isPlaying();
    }
    ADD_FAILURE() << name << " is not registered";
    return false;
  }

  void enter(int buildIndex) {
    SceneController::_instance.required("the scene controller").SceneChange(buildIndex);
    // On the way to the menu the old managers go, and the start scene brings new ones.
    auto loaded = [] { return GameManager::_instance && GameManager::_instance->gameState != GameState::Loading; };
    for (int i = 0; i < 120 && !loaded(); ++i) world.runFrame(kFrame);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(world.scenes().activeSceneIndex(), buildIndex);
  }

  World world;
  StateReport report;
  std::filesystem::path dataDir = ProgramRun::freshFolder();
};

TEST_F(SoundScenario, TheMenuPlaysTheThemeAndTheChallengeStageItsOwnMusic) {
  EXPECT_TRUE(playing("Theme"));
  enter(1);
  EXPECT_TRUE(playing("Theme")) << "the endless mode keeps the menu's music";
  enter(0);
  EXPECT_TRUE(playing("Theme")) << "a fresh start scene, a fresh theme";
  enter(2);
  EXPECT_FALSE(playing("Theme"));
  EXPECT_TRUE(playing("ChallengeLevel"));
  for (const LogLine& line : Log::captured()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(SoundScenario, EveryNameTheGameUsesIsRegisteredOnceWithAClip) {
  std::set<std::string> names;
  for (const Sound& s : AudioManager::_instance->sounds) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name << " is listed twice";
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_GT(s.clip->frames(), 0u) << s.name;
  }
  for (const char* used : {"Theme", "ChallengeLevel", "PlayerDeath", "Boss"}) EXPECT_TRUE(names.count(used)) << used;
  for (const char* music : {"Theme", "ChallengeLevel", "Boss"}) {
    for (const Sound& s : AudioManager::_instance->sounds) {
      if (s.name == music) {
        EXPECT_TRUE(s.loop) << music;
      }
    }
  }
}

// The boss intro leads into its loop without a gap: whole bars of one tempo, the intro's length
// as the delay, and both ends of the loop meeting without a jump.
TEST(SoundLibraryMusic, BossMusicJoinsItsLoopAtABarLine) {
  const SoundLibrary& library = SoundLibrary::get();
  const AudioClip& intro = *library.bossIntro();
  const AudioClip& loop = *library.bossLoop();
  EXPECT_EQ(intro.sampleRate(), loop.sampleRate());
  EXPECT_EQ(loop.frames(), 2 * intro.frames()) << "a two-bar intro and a four-bar loop at one tempo";
  const std::size_t framesPerBar = intro.frames() / 2;
  EXPECT_EQ(framesPerBar * 2, intro.frames());
  EXPECT_EQ(framesPerBar % 4, 0u) << "whole frames per beat";

  auto nearSilentAt = [](const AudioClip& clip, std::size_t frame) { return std::abs(clip.sample(frame, 0)) < 0.05f; };
  EXPECT_TRUE(nearSilentAt(intro, intro.frames() - 1)) << "the intro's notes have ended where the loop takes over";
  const float loopSeam = std::abs(loop.sample(loop.frames() - 1, 0) - loop.sample(0, 0));
  EXPECT_LT(loopSeam, 0.2f) << "the loop's tails wrap round to its start";
}

}  // namespace
