/*
 * Renders a world's audio into plain buffers and compares the samples and the clock with values
 * worked out by hand. The fixture holds one world with one source; its tests set a clip, start the
 * source and pull stereo blocks. Pulling them is also what moves the audio clock, so successive
 * mixes in a test continue from one another. Clips of a constant non-zero value make length
 * countable, since the non-zero frames are the ones in which the clip was heard. The tests outside
 * the fixture cover the clock under the frame loop, the source's lifecycle and clip validation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace {

// Clips keep 16-bit samples: a sample comes back within one step of the float it was made from.
constexpr float kSixteenBits = 1.0f / 32767.0f;
// Pointwise also demands equal lengths, so a mix that is a frame short or long fails too.
auto samplesNear(std::vector<float> expected) {
  return ::testing::Pointwise(::testing::FloatNear(kSixteenBits), std::move(expected));
}

constexpr int kRate = AudioSystem::kSampleRate;

// The value must not be zero, or audibleFrames would count nothing.
std::shared_ptr<const AudioClip> constantClip(std::size_t frames, float value = 0.5f, int rate = kRate) {
  return std::make_shared<const AudioClip>("constant", rate, 1, std::vector<float>(frames, value));
}

// A world with one live source, mixed by hand in blocks of an awkward size so that starts and
// ends fall inside blocks, not on their edges.
class AudioMix : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are initialised from it, in order of
  // declaration.
  World world;
  AudioSource& source = world.createObject("speaker").addComponent<AudioSource>();
  AudioSystem& audio = world.audio();

  // The left channel of the next `frames` frames; checks that a mono clip fills both channels.
  std::vector<float> mix(std::size_t frames) {
    // Buffers are interleaved stereo, two samples a frame: mix(1234) renders 700 frames (1400
    // samples) and then 534. The channel check holds only for a centred mono source, so the stereo
    // and pan tests render directly.
    std::vector<float> left;
    std::vector<float> block;
    while (left.size() < frames) {
      block.resize(std::min<std::size_t>(700, frames - left.size()) * 2);
      audio.render(block);
      for (std::size_t i = 0; i < block.size(); i += 2) {
        EXPECT_EQ(block[i], block[i + 1]);
        left.push_back(block[i]);
      }
    }
    return left;
  }

  static std::size_t audibleFrames(const std::vector<float>& samples) {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }));
  }
};

TEST_F(AudioMix, ScheduledStartLandsOnTheExactSample) {
  source.setClip(constantClip(100));
  mix(1234);  // the clock is not at zero
  // At 48000 frames a second 0.5 is exactly 24000 frames, while 0.1234567 is 5925.92 and has to be
  // rounded to a sample.
  for (const double delay : {0.5, 0.1234567, 1.0 / 3.0, 0.0}) {
    SCOPED_TRACE(delay);
    const auto before = static_cast<std::int64_t>(std::llround(audio.dspTime() * kRate));
    const double at = audio.dspTime() + delay;
    source.playScheduled(at);
    EXPECT_TRUE(source.isPlaying()) << "a pending start already counts as playing";
    // The 1000 frames past the delay let the 100-frame clip start and run out, so the next round
    // begins in silence.
    const std::vector<float> out = mix(static_cast<std::size_t>(delay * kRate) + 1000);
    const auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }) - out.begin();
    // `first` counts from the start of this mix; adding `before` makes it a position on the audio
    // clock. In the first round that is 1234 + 24000 = 25234.
    EXPECT_EQ(before + first, std::llround(at * kRate));
    EXPECT_EQ(audibleFrames(out), 100u);
  }
}

TEST_F(AudioMix, ScheduledStartInThePastPlaysAtOnce) {
  source.setClip(constantClip(10));
  mix(5000);
  // 0.01 s is frame 480, and 5000 have gone by. Being late does not shorten the clip: all 10
  // frames are heard, from the next one mixed.
  source.playScheduled(0.01);
  const std::vector<float> out = mix(20);
  EXPECT_NE(out[0], 0.0f);
  EXPECT_EQ(audibleFrames(out), 10u);
}

TEST_F(AudioMix, VolumeScalesAndLoopRepeats) {
  source.setClip(std::make_shared<const AudioClip>("ramp", kRate, 1, std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
  source.setVolume(0.5f);
  source.play();
  EXPECT_THAT(mix(6), samplesNear({0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}));
  EXPECT_FALSE(source.isPlaying()) << "a clip that ran out has stopped";

  source.setLoop(true);
  source.play();
  // Six frames are one and a half passes, which leaves the voice at the third sample; the next two
  // are therefore 0.6 and 0.8.
  EXPECT_THAT(mix(6), samplesNear({0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
  source.setVolume(1.0f);  // a playing voice follows at once
  EXPECT_THAT(mix(2), samplesNear({0.6f, 0.8f}));
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioMix, PitchAndClipRateSetHowLongAClipLasts) {
  struct Case {
    float pitch;
    int clipRate;
    std::size_t audible;
  };
  // The expected length is the clip's frames times kRate / clipRate, divided by the pitch; in the
  // last case 1000 * 2 / 2 = 1000. Mixing 4000 frames outlasts the longest case, 2000.
  for (const Case c : {Case{1.0f, kRate, 1000}, Case{2.0f, kRate, 500}, Case{0.5f, kRate, 2000},
                       Case{1.0f, kRate / 2, 2000}, Case{2.0f, kRate / 2, 1000}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz");
    source.setClip(constantClip(1000, 0.5f, c.clipRate));
    source.setPitch(c.pitch);
    source.play();
    EXPECT_EQ(audibleFrames(mix(4000)), c.audible);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(AudioMix, StopSilencesAndPlayRestartsFromTheBeginning) {
  source.setClip(std::make_shared<const AudioClip>("ramp", kRate, 1, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  source.setLoop(true);
  source.play();
  mix(3);
  EXPECT_NEAR(source.time(), 3.0 / kRate, 1e-12);
  source.stop();
  EXPECT_FALSE(source.isPlaying()) << "stop counts at once, before the mixer has seen it";
  EXPECT_EQ(audibleFrames(mix(100)), 0u);

  source.play();
  mix(2);
  // Two frames in: without a restart the next samples would be 0.3 and 0.4.
  source.play();  // restarts while playing
  EXPECT_THAT(mix(2), samplesNear({0.1f, 0.2f}));
}

TEST_F(AudioMix, StereoClipKeepsItsChannelsApart) {
  source.setClip(std::make_shared<const AudioClip>("pan", kRate, 2, std::vector<float>{0.25f, -0.5f}));
  source.play();
  std::vector<float> block(4);
  audio.render(block);
  EXPECT_THAT(block, samplesNear({0.25f, -0.5f, 0.0f, 0.0f}));
}

// Constant power, scaled so that the centre plays both channels as the clip is; past ±1 is ±1.
TEST_F(AudioMix, PanSharesAMonoClipBetweenTheChannelsAtConstantPower) {
  const auto sqrt2 = std::numbers::sqrt2_v<float>;
  const auto eighth = std::numbers::pi_v<float> / 8.0f;
  struct Case {
    float pan;
    float left;
    float right;
  };
  // The gains are sqrt2 * cos(a) and sqrt2 * sin(a) with a = (pan + 1) * pi / 4. For pan 0.5 the
  // angle is 3 * pi / 8, about 0.54 left and 1.31 right; their squares add up to 2, as they do at
  // the centre, where both gains are 1.
  for (const Case c :
       {Case{0.0f, 1.0f, 1.0f}, Case{-1.0f, sqrt2, 0.0f}, Case{1.0f, 0.0f, sqrt2},
        Case{0.5f, sqrt2 * std::cos(3 * eighth), sqrt2 * std::sin(3 * eighth)},
        Case{-0.5f, sqrt2 * std::sin(3 * eighth), sqrt2 * std::cos(3 * eighth)}, Case{7.0f, 0.0f, sqrt2}}) {
    SCOPED_TRACE(c.pan);
    source.setClip(constantClip(2, 0.5f));
    source.setPan(c.pan);
    source.play();
    std::vector<float> block(4);
    audio.render(block);
    EXPECT_NEAR(block[0], 0.5f * c.left, 1e-4f);
    EXPECT_NEAR(block[1], 0.5f * c.right, 1e-4f);
    EXPECT_NEAR(block[0] * block[0] + block[1] * block[1], 2 * 0.25f, 1e-4f) << "the power of the centre";
  }
  source.setPan(0.0f);
  source.play();
  std::vector<float> centre(2);
  audio.render(centre);
  EXPECT_EQ(centre[0], centre[1]);
  EXPECT_NEAR(centre[0], 0.5f, kSixteenBits);
}

TEST_F(AudioMix, ClockCountsMixedFrames) {
  EXPECT_EQ(audio.dspTime(), 0.0);
  mix(4800);
  EXPECT_DOUBLE_EQ(audio.dspTime(), 0.1);
}

// The clock follows the sum of the frame times, rounded once, not a sum of rounded frames. A frame
// of 1/144 s is 333.33 samples: seven of them make 2333, where rounding each would give 2331.
TEST(AudioClock, NullDeviceMixesExactlyTheRealTimeOfTheFrameLoop) {
  World world;
  double reported = 0.0;
  for (const float frame : {1.0f / 60.0f, 0.0f, 0.25f, 1.0f / 144.0f, 0.001f}) {
    for (int i = 0; i < 7; ++i) {
      world.runFrame(frame);
      reported += frame;
    }
    EXPECT_DOUBLE_EQ(world.audio().dspTime(), static_cast<double>(std::llround(reported * kRate)) / kRate);
  }
}

TEST(AudioSourceLifecycle, PlayOnAwakePlaysWheneverTheSourceGoesLive) {
  World w;
  SceneObject& object = w.createObject("jingle");
  // Switched off before the source is added, so that the clip is in place when the source first
  // goes live.
  object.setActive(false);
  auto& s = object.addComponent<AudioSource>();
  s.setClip(constantClip(10));
  EXPECT_FALSE(s.isPlaying());
  object.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  object.setActive(false);
  object.setActive(true);
  EXPECT_TRUE(s.isPlaying()) << "a pooled object switched on again plays again";

  s.setPlayOnAwake(false);
  s.setEnabled(false);
  s.setEnabled(true);
  EXPECT_FALSE(s.isPlaying());
}

// The clip loops and never runs out by itself, so silence can come only from switching off or
// destroying. The assertion before each of these steps makes sure the source was heard until then.
TEST_F(AudioMix, SourcesStopWithTheirObject) {
  source.setClip(constantClip(10));
  source.setLoop(true);
  source.play();
  ASSERT_GT(audibleFrames(mix(50)), 0u);

  source.sceneObject().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audibleFrames(mix(50)), 0u);
  source.play();  // an inactive source cannot play
  EXPECT_EQ(audibleFrames(mix(50)), 0u);

  source.sceneObject().setActive(true);
  source.play();
  ASSERT_GT(audibleFrames(mix(50)), 0u);
  source.setEnabled(false);
  EXPECT_EQ(audibleFrames(mix(50)), 0u);

  source.setEnabled(true);
  source.play();
  ASSERT_GT(audibleFrames(mix(50)), 0u);
  world.destroy(source.sceneObject());
  // Lets the world carry out the destruction; a frame of length zero adds no time to the mix.
  world.runFrame(0.0f);
  EXPECT_EQ(audibleFrames(mix(50)), 0u);
}

TEST(AudioClip, RejectsMalformedSamplesAndGeneratesWaves) {
  // Refused in turn: a rate of zero, three channels (though three samples would fill a frame), and
  // two channels with half a frame left over.
  EXPECT_THROW(AudioClip("bad", 0, 1, {}), std::invalid_argument);
  EXPECT_THROW(AudioClip("bad", kRate, 3, {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(AudioClip("bad", kRate, 2, {0, 0, 0}), std::invalid_argument);

  // The function gets the time in seconds, so frame 100 at 1000 Hz is made from t = 0.1.
  const auto beep = AudioClip::generate("beep", 1000, 0.25, [](double t) { return static_cast<float>(t); });
  EXPECT_EQ(beep->frames(), 250u);
  EXPECT_DOUBLE_EQ(beep->length(), 0.25);
  EXPECT_NEAR(beep->sample(100, 1), 0.1f, 1.0f / 32767.0f);  // kept in 16 bits
}

}  // namespace
