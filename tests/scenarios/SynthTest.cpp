/*
 * Checks the synthesizer on buffers small enough to count by hand, then measures the finished
 * clips of the sound library. The synth tests write notes or sequences into a Synth, render the
 * buffer with clip() and read chosen frames back. The library tests gather the registered sounds
 * of both parts and add the boss pieces, which have accessors of their own. Helpers that average a
 * clip turn its frames into an offset and a loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/sound/SoundLibrary.h"
#include "content/sound/Synth.h"

namespace {

constexpr int kRate = 1000;  // small buffers whose frames are easy to count
constexpr SoundLibrary::Part kParts[] = {SoundLibrary::Part::Menu, SoundLibrary::Part::Play};

// Attack, decay and release of 0.001 s last one frame each at kRate, so a probe inside a note
// reads the full level and one outside reads exact silence.
const Synth::Instrument kFlat{.wave = Synth::Wave::Square,
                              .envelope = {.attack = 0.001f, .decay = 0.001f, .sustain = 1.0f, .release = 0.001f},
                              .gain = 1.0f,
                              .pulseWidth = 0.5f};  // ±1 while the note is down: never 0

// Compares with exactly 0, so a NaN counts as sounding too: a silent clip spoiled by a division by
// its zero peak would not pass for silence.
std::size_t soundingFrames(const AudioClip& clip) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < clip.frames(); ++i) n += clip.sample(i, 0) != 0.0f;
  return n;
}

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    float hz;
  };
  // Each semitone is a factor of 2^(1/12) from A4 = 440 Hz. C4 lies nine semitones below: 440 ×
  // 2^(-9/12) = 261.626.
  for (const Case c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.626f}, Case{"F#3", 184.997f},
                       Case{"Bb3", 233.082f}, Case{"C#5", 554.365f}, Case{"B1", 61.735f}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Synth::frequencyOf(c.name), c.hz, 0.01f);
  }
  // No name, a letter past G, a missing octave, lower case and trailing text are all refused, and
  // so is Cb although Bb is accepted.
  for (const char* bad : {"", "H4", "A", "A#", "a4", "A4x", "Cb"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Synth::frequencyOf(bad), std::invalid_argument);
  }
}

TEST(Synth, SequencesPlaceNotesChordsAndRestsOnTheBeat) {
  Synth synth(kRate, 4 * kRate, false);
  // 60 bpm: one beat per second.
  EXPECT_DOUBLE_EQ(synth.sequence("A4:1 -:1 A3+E4:0.5", 60.0, kFlat, 1.0, 1.0f), 3.5);
  // Starting on beat 1, the parts last 1 + 1 + 0.5 beats, hence the end at 3.5. A4 fills frames
  // 1000 to 1999, the rest runs to 2999 and the chord to 3499, so each probe lies well inside its
  // stretch.
  const auto clip = synth.clip("seq", 1.0f);
  EXPECT_EQ(clip->sample(500, 0), 0.0f) << "before the start beat";
  EXPECT_NE(clip->sample(1500, 0), 0.0f);
  EXPECT_EQ(clip->sample(2500, 0), 0.0f) << "the rest";
  EXPECT_NE(clip->sample(3200, 0), 0.0f);
  EXPECT_EQ(clip->sample(3700, 0), 0.0f);
  // The last text begins with a valid note: an error further on, here a chord with nothing after
  // its plus, must still throw.
  for (const char* bad : {"A4", "A4:", "A4:0", "A4:-1", "A4:x", "Q4:1", "A4:1 C4+:1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(synth.sequence(bad, 60.0, kFlat), std::invalid_argument);
  }
}

TEST(Synth, ALoopWrapsItsOverrunToTheStartAndAOneShotCutsIt) {
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping);
    Synth synth(kRate, kRate, looping);
    synth.note(0.8, 0.4, 10.0f, kFlat);  // runs 0.2 s past the end
    const auto clip = synth.clip("wrap", 1.0f);
    EXPECT_NE(clip->sample(900, 0), 0.0f);
    // The note spans 0.8 s to 1.2 s in a 1 s buffer, so its overrun belongs at frames 0 to 199 of
    // a loop. Frame 100 sounds just when looping; frame 400 is outside both pieces.
    EXPECT_EQ(clip->sample(100, 0) != 0.0f, looping);
    EXPECT_EQ(clip->sample(400, 0), 0.0f);
  }
}

TEST(Synth, ClipsAreScaledToTheirPeakAndSilenceStaysSilent) {
  Synth synth(kRate, kRate, false);
  // The gain of 3 is far above full scale, so the 0.8 peak can only come from the scaling in
  // clip().
  synth.note(0.0, 0.5, 10.0f, {.wave = Synth::Wave::Sine, .envelope = {}, .gain = 3.0f});
  synth.echo(0.25, 0.5f, 2);
  const auto clip = synth.clip("loud", 0.8f);
  float loudest = 0.0f;
  for (std::size_t i = 0; i < clip->frames(); ++i) loudest = std::max(loudest, std::abs(clip->sample(i, 0)));
  EXPECT_NEAR(loudest, 0.8f, 1.0f / 32767.0f);  // kept in 16 bits
  EXPECT_NE(clip->sample(700, 0), 0.0f) << "the echo outlasts the note";

  EXPECT_EQ(soundingFrames(*Synth(kRate, kRate, true).clip("quiet")), 0u);
  EXPECT_THROW(Synth(kRate, 0, false), std::invalid_argument);
}

// The constant offset of channel 0. The clip must have at least one frame, or the division is 0 by
// 0.
double meanOf(const AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t i = 0; i < clip.frames(); ++i) sum += clip.sample(i, 0);
  return sum / static_cast<double>(clip.frames());
}

// Root mean square of channel 0, the measure of loudness used to compare the music; it also needs
// a clip with frames.
double rmsOf(const AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t i = 0; i < clip.frames(); ++i) sum += static_cast<double>(clip.sample(i, 0)) * clip.sample(i, 0);
  return std::sqrt(sum / static_cast<double>(clip.frames()));
}

TEST(Synth, APulseOfAnyWidthSwingsAboutZero) {
  for (const float width : {0.1f, 0.25f, 0.5f, 0.8f}) {
    SCOPED_TRACE(width);
    Synth synth(kRate, kRate, true);
    // Ten whole cycles of 100 frames fill the buffer, so no partial cycle tilts the mean. An
    // uncentred ±1 pulse of width w would average 2w - 1, for example -0.5 at width 0.25.
    synth.note(0.0, 1.0, 10.0f,
               {.wave = Synth::Wave::Square,
                .envelope = {.attack = 0.0f, .sustain = 1.0f},
                .gain = 1.0f,
                .pulseWidth = width});
    EXPECT_NEAR(meanOf(*synth.clip("pulse", 1.0f)), 0.0, 0.05);  // an off-centre pulse is 0.3 and more out
  }
}

// The music as heard (clip × registry volume): no offset, and one loudness from menu to boss.
TEST(SoundLibraryMusic, EveryPieceIsCentredOnZeroAndAsLoudAsTheOthers) {
  const SoundLibrary& play = SoundLibrary::get(SoundLibrary::Part::Play);
  // The boss loop goes in first because front() serves below as the reference for the others.
  std::vector<std::pair<std::shared_ptr<const AudioClip>, float>> pieces{{play.bossLoop(), play.bossMusicVolume()}};
  for (const SoundLibrary::Part part : kParts) {
    for (const Sound& s : SoundLibrary::get(part).sounds()) {
      if (s.loop) pieces.emplace_back(s.clip, s.volume);
    }
  }
  ASSERT_EQ(pieces.size(), 3u) << "the boss loop, the theme and the challenge music";
  const double heard = rmsOf(*pieces.front().first) * pieces.front().second;
  for (const auto& [clip, volume] : pieces) {
    SCOPED_TRACE(clip->name());
    EXPECT_LT(std::abs(meanOf(*clip)), 0.003);
    // A volume scales amplitude, hence 20 × log10. The 1 dB allowed either way is a ratio of about
    // 0.89 to 1.12.
    EXPECT_NEAR(20.0 * std::log10(rmsOf(*clip) * volume / heard), 0.0, 1.0) << "dB against the boss music";
  }
}

TEST(SoundLibraryClips, EveryClipIsFiniteWithinRangeAndAudible) {
  const SoundLibrary& play = SoundLibrary::get(SoundLibrary::Part::Play);
  std::vector<std::shared_ptr<const AudioClip>> clips{play.bossIntro(), play.bossLoop()};
  for (const SoundLibrary::Part part : kParts) {
    for (const Sound& s : SoundLibrary::get(part).sounds()) clips.push_back(s.clip);
  }
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name());
    float loudest = 0.0f;
    for (std::size_t i = 0; i < clip->frames(); ++i) {
      const float v = clip->sample(i, 0);
      // Checked before the maximum, since std::max(loudest, NaN) returns loudest and would hide
      // the bad frame.
      ASSERT_TRUE(std::isfinite(v)) << "frame " << i;
      loudest = std::max(loudest, std::abs(v));
    }
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
  }
}

}  // namespace
