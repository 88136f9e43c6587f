/*
 * Checks that boss music passes from its intro to its loop without losing or doubling a sample,
 * and that it takes over from the level's music. Positions are measured on the audio clock:
 * clockFrame() gives its current sample frame, and mix() renders output directly, which moves that
 * clock on by the frames rendered. Because both clips are flat, the value of an output frame tells
 * which clip is sounding. A test notes the clock, starts the music and works out from the intro's
 * length where the join must fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

#include "AudioTestWorld.h"
#include "audio/BossAudioLoop.h"

namespace {

// With 0.25 and 0.5, an overlap of the two clips would show as 0.75 and a gap as 0, so neither can
// pass for a correct frame.
constexpr float kIntroLevel = 0.25f;
constexpr float kLoopLevel = 0.5f;
constexpr std::size_t kIntroFrames = 30011;  // not a whole number of frames of any frame rate
constexpr std::size_t kLoopFrames = 20000;

// The challenge stage with the persistent audio manager, and an object carrying boss music
// whose intro and loop are flat levels, so that the mixed output shows which one sounds.
class BossAudioLoopTest : public AudioTestWorld {
 protected:
  void SetUp() override {
    AudioTestWorld::SetUp();
    world.scenes().loadSceneNow(0);
    world.scenes().loadSceneNow(2);
    manager().Stop("ChallengeLevel");  // only the boss music is to be heard in the mix
    // Loading the challenge scene stopped Theme, so it is started again to give PlayBossMusic
    // something to stop. Left playing, its flat 0.5 would be added to every frame of the mix.
    manager().Play("Theme");
  }

  BossAudioLoop& makeMusic(bool onStartCall = false, int sources = 2) {
    BossAudioLoop* made = nullptr;
    // The fields are filled inside build so that they are in place before the first activation,
    // which logs time and, with onStartCall, starts the music.
    world.build([&] {
      SceneObject& object = world.createObject("BossMusic");
      for (int i = 0; i < sources; ++i) object.addComponent<AudioSource>().setPlayOnAwake(false);
      made = &object.addComponent<BossAudioLoop>();
      made->intro = constantClip("intro", kIntroFrames, kIntroLevel);
      made->loop = constantClip("loop", kLoopFrames, kLoopLevel);
      made->time = static_cast<double>(kIntroFrames) / kRate;
      made->onStartCall = onStartCall;
    });
    return *made;
  }

  // Rounds instead of truncating, because seconds times the rate can land just below a whole frame
  // number.
  std::int64_t clockFrame() { return std::llround(world.audio().dspTime() * kRate); }

  // The left channel of the next `frames` frames of the mix.
  std::vector<float> mix(std::size_t frames) {
    // The mix is interleaved stereo: a frame is two samples, and the left one sits at the even
    // index.
    std::vector<float> block(frames * 2);
    world.audio().render(block);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = block[i * 2];
    return left;
  }
};

TEST_F(BossAudioLoopTest, TheLoopFollowsTheIntroToTheSampleThroughPauseAndSlowMotion) {
  world.runFrame(0.0173f);  // the clock is not at zero
  BossAudioLoop& music = makeMusic();
  const std::int64_t introStart = clockFrame();
  music.PlayBossMusic();

  // Frames of odd lengths, paused, then slowed down: none of it may move the join.
  world.time().setTimeScale(0.0f);
  frames(7, 0.0311f);
  world.time().setTimeScale(0.37f);
  frames(5, 0.0123f);
  world.time().setTimeScale(1.0f);
  const std::int64_t now = clockFrame();
  // join is unsigned, so if the clock had already passed it, the subtraction below would wrap to
  // an enormous length.
  ASSERT_LT(now, introStart + static_cast<std::int64_t>(kIntroFrames) - 100) << "the join is still ahead";

  // The join's index within the block about to be rendered. If 10000 frames have passed since the
  // start, it is 30011 - 10000 = 20011: out[20010] is the intro's last frame and out[20011] the
  // loop's first.
  const std::size_t join = static_cast<std::size_t>(introStart + static_cast<std::int64_t>(kIntroFrames) - now);
  // Renders 500 frames beyond one full pass of the loop, so that its wrap back to the beginning is
  // checked too.
  const std::vector<float> out = mix(join + kLoopFrames + 500);
  EXPECT_NEAR(out[join - 1], kIntroLevel * 1.0f, 1.0f / 32767.0f) << "the intro's last sample alone";
  EXPECT_NEAR(out[join], kLoopLevel, 1.0f / 32767.0f) << "the loop's first sample alone, right after it";
  EXPECT_NEAR(out[join + kLoopFrames], kLoopLevel, 1.0f / 32767.0f) << "and it loops";
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float expected = i < join ? kIntroLevel : kLoopLevel;
    if (std::abs(out[i] - expected) > 1.0f / 32767.0f) {  // the clips keep 16-bit samples
      ADD_FAILURE() << fmt::format("frame {} of the mix is {} instead of {}", i, out[i], expected);
      // One wrong frame usually means thousands more, so only the first is reported.
      break;
    }
  }
}

TEST_F(BossAudioLoopTest, StartingBossMusicStopsTheLevelsMusicAndLoopsTheSecondSource) {
  BossAudioLoop& music = makeMusic();
  // SetUp stopped this music; it plays again here so that PlayBossMusic has both pieces to
  // silence.
  manager().Play("ChallengeLevel");
  music.PlayBossMusic();
  EXPECT_FALSE(playing("Theme"));
  EXPECT_FALSE(playing("ChallengeLevel")) << "two pieces of music at once";
  ASSERT_EQ(music.sources.size(), 2u);
  EXPECT_EQ(music.sources[0]->clip(), music.intro);
  EXPECT_EQ(music.sources[1]->clip(), music.loop);
  EXPECT_TRUE(music.sources[1]->loop());
  EXPECT_TRUE(music.sources[0]->isPlaying());
  EXPECT_TRUE(music.sources[1]->isPlaying()) << "its start is pending";
}

TEST_F(BossAudioLoopTest, AtFirstActivationItLogsTheIntroLengthAndStartsOnlyIfAsked) {
  for (const bool onStartCall : {false, true}) {
    SCOPED_TRACE(onStartCall);
    Log::clearCapture();
    manager().Play("Theme");
    BossAudioLoop& music = makeMusic(onStartCall);
    world.runFrame(0.02f);
    EXPECT_TRUE(Log::contains(fmt::format("{}", static_cast<double>(kIntroFrames) / kRate)));
    // The list of sources is filled when the music starts, so without onStartCall it is still
    // empty after activation.
    EXPECT_EQ(music.sources.size(), onStartCall ? 2u : 0u);
    EXPECT_EQ(playing("Theme"), !onStartCall);
    world.destroy(music.sceneObject());
    world.runFrame(0.02f);
  }
}

TEST_F(BossAudioLoopTest, ASecondCallRestartsTheIntroAndSchedulesTheLoopAnew) {
  BossAudioLoop& music = makeMusic();
  music.PlayBossMusic();
  world.runFrame(0.5f);
  const std::int64_t restart = clockFrame();
  music.PlayBossMusic();
  // Rendering begins at the restart, so the join belongs at index 30011. A loop still scheduled
  // from the first call would come in about half a second early and sound over the intro.
  const std::vector<float> out = mix(kIntroFrames + 10);
  EXPECT_NEAR(out[kIntroFrames - 1], kIntroLevel, 1.0f / 32767.0f)
      << "the first loop was rescheduled, not left to start";
  EXPECT_NEAR(out[kIntroFrames], kLoopLevel, 1.0f / 32767.0f);
  EXPECT_EQ(clockFrame(), restart + static_cast<std::int64_t>(kIntroFrames) + 10);
}

TEST_F(BossAudioLoopTest, AnObjectWithoutSourcesGetsTheTwoItNeeds) {
  // Missing sources are added up to two, while an object that already has more keeps them all: 0
  // and 1 become 2, and 3 stays 3.
  for (const int authored : {0, 1, 3}) {
    SCOPED_TRACE(authored);
    BossAudioLoop& music = makeMusic(false, authored);
    music.PlayBossMusic();
    EXPECT_EQ(music.sources.size(), static_cast<std::size_t>(std::max(authored, 2)));
    EXPECT_TRUE(music.sources[1]->loop());
    world.destroy(music.sceneObject());
    world.runFrame(0.02f);
  }
}

TEST_F(BossAudioLoopTest, AManagerWithoutChallengeMusicGetsNoWarningForIt) {
  // Entry 1 is ChallengeLevel in the fixture's registry.
  manager().sounds.erase(manager().sounds.begin() + 1);
  Log::clearCapture();
  makeMusic().PlayBossMusic();
  EXPECT_FALSE(Log::contains("Sound: ChallengeLevel not Found!"));
}

TEST_F(BossAudioLoopTest, PlaysWithoutAnAudioManager) {
  // The destruction needs the next frame to take effect; only then does the music start with no
  // manager present.
  world.destroy(manager().sceneObject());
  world.runFrame(0.02f);
  BossAudioLoop& music = makeMusic();
  music.PlayBossMusic();
  EXPECT_TRUE(music.sources[0]->isPlaying());
}

}  // namespace
