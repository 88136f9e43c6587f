/*
 * Checks what reaches the player's ears and eyes: which music plays in which scene, how the boss
 * music takes over, how the camera follows and shakes, and how the intro and loop clips join. The
 * scenario tests run the game from its first frame and change scenes through the scene controller,
 * waiting until loading is over before they look. The last test needs no world and measures the
 * clips' samples directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "content/scenes/Game.h"
#include "content/sound/AudioSetup.h"
#include "content/sound/SoundLibrary.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "GameScenario.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "player/CameraShake.h"
#include "player/Player.h"

namespace {

// The game as the front ends start it, from the start scene: what the player hears and sees.
class FeedbackScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    runTo(1);
  }

  // Takes the first sound of that name in the manager's list. An unknown name fails the test as
  // well as answering false, so that an EXPECT_FALSE on a misspelt name cannot pass.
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
    // Counts on the state being Loading as soon as SceneChange returns: otherwise the wait would
    // end before a frame had run. It gives up after 120 frames, two seconds of game time.
    for (int i = 0; i < 120 && !loaded(); ++i) world.runFrame(static_cast<float>(kFrame));
    ASSERT_TRUE(loaded());
    ASSERT_EQ(world.scenes().activeSceneIndex(), buildIndex);
  }
};

TEST_F(FeedbackScenario, TheMenuPlaysTheThemeAndTheChallengeStageItsOwnMusic) {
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

TEST_F(FeedbackScenario, TheBossMusicTakesOverFromTheChallengeMusic) {
  enter(2);
  BossAudioLoop* music = nullptr;
  world.build([&] { music = &AudioSetup::addBossMusic(world); });
  world.runFrame(static_cast<float>(kFrame));
  EXPECT_DOUBLE_EQ(music->time, music->intro->length()) << "the loop starts where the intro ends";
  EXPECT_TRUE(Log::contains(fmt::format("{}", music->intro->length())));
  EXPECT_TRUE(playing("ChallengeLevel")) << "it waits for the boss warning";

  music->PlayBossMusic();
  EXPECT_FALSE(playing("ChallengeLevel"));
  EXPECT_FALSE(playing("Theme"));
  // Both sources report playing straight after the call, with no frame between, although the loop
  // starts only where the intro ends.
  EXPECT_TRUE(music->sources.at(0)->isPlaying());
  EXPECT_TRUE(music->sources.at(1)->isPlaying());
  for (const LogLine& line : Log::captured()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

// The menu lists only what it plays; the rest joins when a play scene is built.
TEST_F(FeedbackScenario, EveryNameTheGameUsesIsRegisteredOnceWithAClip) {
  for (const char* menu : {"Theme", "Click"}) EXPECT_TRUE(AudioManager::_instance->isListed(menu)) << menu;
  EXPECT_FALSE(AudioManager::_instance->isListed("ChallengeLevel")) << "listed before a play scene is built";
  // Two play scenes with a new start scene between them: a name registered a second time on the
  // same manager would show up below as a failed insert into the set.
  enter(1);
  enter(0);
  enter(2);
  std::set<std::string> names;
  for (const Sound& s : AudioManager::_instance->sounds) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name << " is listed twice";
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_GT(s.clip->frames(), 0u) << s.name;
  }
  for (const char* used : {"Theme", "ChallengeLevel", "PlayerDeath", "Boss"}) EXPECT_TRUE(names.count(used)) << used;
  for (const char* music : {"Theme", "ChallengeLevel"}) {
    for (const Sound& s : AudioManager::_instance->sounds) {
      if (s.name == music) {
        EXPECT_TRUE(s.loop) << music;
      }
    }
  }
}

TEST_F(FeedbackScenario, InAPlaySceneTheCameraFollowsThePlaneAndShakesWhenItIsHit) {
  enter(2);
  Camera& camera = *Camera::main(world);
  Player& plane = *world.findWithTag("Player")->getComponent<Player>();
  const float restX = camera.transform().localPosition().x;
  JoyStick::xmag = 1.0f;
  for (int i = 0; i < 30; ++i) world.runFrame(static_cast<float>(kFrame));
  const float planeX = plane.transform().position().x;
  // Without a real move to the side the two comparisons with the camera would prove little.
  ASSERT_GT(planeX, 0.5f);
  EXPECT_GT(camera.transform().localPosition().x, restX) << "the view slides with the plane";
  EXPECT_LT(camera.transform().localPosition().x, planeX) << "but less far";

  ASSERT_EQ(CameraShake::_instance.get(), camera.sceneObject().getComponent<CameraShake>());
  // The rotation just before the hit is the zero point: its inverse times the present rotation is
  // the turn since then, with an angle near 0 when the camera is back at rest.
  const glm::quat rest = camera.transform().rotation();
  plane.ChangeHP(-1);
  EXPECT_EQ(world.vibration().count(), 1u);
  for (int i = 0; i < 3; ++i) world.runFrame(static_cast<float>(kFrame));
  EXPECT_GT(glm::angle(glm::inverse(rest) * camera.transform().rotation()), 1e-3f);
  for (int i = 0; i < 60; ++i) world.runFrame(static_cast<float>(kFrame));
  EXPECT_LT(glm::angle(glm::inverse(rest) * camera.transform().rotation()), 1e-3f) << "settled again";
}

// The boss intro leads into its loop without a gap: whole bars of one tempo, the intro's length
// as the delay, and both ends of the loop meeting without a jump.
TEST(SoundLibraryMusic, BossMusicJoinsItsLoopAtABarLine) {
  const SoundLibrary& library = SoundLibrary::get(SoundLibrary::Part::Play);
  const AudioClip& intro = *library.bossIntro();
  const AudioClip& loop = *library.bossLoop();
  EXPECT_EQ(intro.sampleRate(), loop.sampleRate());
  EXPECT_EQ(loop.frames(), 2 * intro.frames()) << "a two-bar intro and a four-bar loop at one tempo";
  const std::size_t framesPerBar = intro.frames() / 2;
  // The division drops a remainder, so multiplying back catches an odd length: 9 frames would give
  // bars of 4 and a product of 8.
  EXPECT_EQ(framesPerBar * 2, intro.frames());
  EXPECT_EQ(framesPerBar % 4, 0u) << "whole frames per beat";

  auto nearSilentAt = [](const AudioClip& clip, std::size_t frame) { return std::abs(clip.sample(frame, 0)) < 0.05f; };
  EXPECT_TRUE(nearSilentAt(intro, intro.frames() - 1)) << "the intro's notes have ended where the loop takes over";
  // The last sample is followed by the first when the clip repeats: going from 0.3 to -0.1 would
  // be a step of 0.4 and fail.
  const float loopSeam = std::abs(loop.sample(loop.frames() - 1, 0) - loop.sample(0, 0));
  EXPECT_LT(loopSeam, 0.2f) << "the loop's tails wrap round to its start";
}

}  // namespace
