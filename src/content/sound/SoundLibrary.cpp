#include "content/sound/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <future>
#include <mutex>
#include <string>
#include <system_error>

#include "content/sound/Synth.h"

namespace {
using Instrument = Synth::Instrument;
using Wave = Synth::Wave;
constexpr int kRate = SoundLibrary::kSampleRate;
constexpr int kBeatsPerBar = 4;

// Frames of `bars` bars at `bpm`; every tempo below divides the rate into whole frames per beat,
// so that loops cut exactly at a bar line.
std::size_t barFrames(double bpm, int bars) {
  // Rounds one beat to whole frames first and multiplies afterwards, so all beats are equally
  // long. At 120 bpm a beat is half a second, and 8 bars are 32 beats or 16 seconds.
  return static_cast<std::size_t>(kRate * 60.0 / bpm + 0.5) * static_cast<std::size_t>(kBeatsPerBar * bars);
}

double beatSeconds(double bpm) { return 60.0 / bpm; }

// --- instruments ---
const Instrument kLead{.wave = Wave::Square,
                       .envelope = {.attack = 0.01f, .decay = 0.12f, .sustain = 0.55f, .release = 0.12f},
                       .gain = 0.22f,
                       .pulseWidth = 0.25f,
                       .lowPassHz = 3200.0f,
                       .vibratoHz = 5.5f,
                       .vibratoDepth = 0.004f};
const Instrument kBell{.wave = Wave::Triangle,
                       .envelope = {.attack = 0.004f, .decay = 0.4f, .sustain = 0.25f, .release = 0.3f},
                       .gain = 0.3f};
// The slow attack lets chords swell in. The gain is low because it counts per note: a chord of
// three adds up to 3 * 0.07 = 0.21, close to the single lead's 0.22.
const Instrument kPad{.wave = Wave::Saw,
                      .envelope = {.attack = 0.35f, .decay = 0.4f, .sustain = 0.6f, .release = 0.4f},
                      .gain = 0.07f,
                      .lowPassHz = 900.0f};
const Instrument kBass{.wave = Wave::Triangle,
                       .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.8f, .release = 0.05f},
                       .gain = 0.42f};
const Instrument kChime{.wave = Wave::Square,
                        .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.06f},
                        .gain = 0.3f,
                        .pulseWidth = 0.5f,
                        .lowPassHz = 5000.0f};
// Shorter release than the other instruments, so that fast repeated notes stay apart.
const Instrument kDriveBass{.wave = Wave::Saw,
                            .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.6f, .release = 0.03f},
                            .gain = 0.28f,
                            .lowPassHz = 700.0f};

// Drums over `bars` bars from `firstBar`: each pattern is one bar of 16 steps, 'x' a hit.
void drums(Synth& s, double bpm, int firstBar, int bars, const char* kicks, const char* snares, const char* hats,
           float level = 1.0f) {
  // A step is a quarter of a beat: 0.1 seconds at 150 bpm. The loop below reads 16 characters of
  // each pattern without looking for its end, so a pattern must not be shorter.
  const double step = beatSeconds(bpm) / 4.0;
  for (int bar = firstBar; bar < firstBar + bars; ++bar) {
    for (int i = 0; i < 16; ++i) {
      // Bars count from the start of the clip, not from `firstBar`: step 4 of bar 1 is step 20,
      // which at 150 bpm falls at 2.0 seconds.
      const double at = (bar * 16 + i) * step;
      if (kicks[i] == 'x') s.kick(at, level);
      if (snares[i] == 'x') s.snare(at, level);
      // Hats on the beat (steps 0, 4, 8 and 12) are louder than those in between, which gives the
      // pattern its pulse.
      if (hats[i] == 'x') s.hat(at, level * (i % 4 == 0 ? 1.0f : 0.7f));
    }
  }
}

// A lead line with its own echo, mixed in.
void leadWithEcho(Synth& song, const char* notes, double bpm, const Instrument& instrument, float gate = 0.85f) {
  // The lead gets a Synth of its own because echo() works on everything in it: applied to `song`,
  // it would also smear the chords and bass already there. Using the song's frame count keeps both
  // the same length for mix().
  Synth lead(kRate, song.frames(), true);
  lead.sequence(notes, bpm, instrument, 0.0, gate);
  // The echo comes three quarters of a beat later, 0.375 seconds at 120 bpm, so it falls between
  // the beats and follows the tempo.
  lead.echo(beatSeconds(bpm) * 0.75, 0.35f, 2);
  song.mix(lead);
}

// The menu: A minor, calm, eight bars.
std::shared_ptr<const AudioClip> theme() {
  constexpr double kBpm = 120.0;
  // The flag is true for the pieces that loop and false for the boss intro and the effects.
  Synth s(kRate, barFrames(kBpm, 8), true);
  // Each voice has to add up to the clip's length in beats: here eight chords of 4 beats make the
  // 32 beats of eight bars. The bass and lead below come to 32 as well; after an edit, count
  // again.
  s.sequence("A3+C4+E4:4 F3+A3+C4:4 C4+E4+G4:4 G3+B3+D4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 E3+G#3+B3:4", kBpm, kPad,
             0.0, 0.95f);
  s.sequence(
      "A2:1.5 A2:0.5 E3:1 A2:1 F2:1.5 F2:0.5 C3:1 F2:1 C3:1.5 C3:0.5 G3:1 C3:1 G2:1.5 G2:0.5 D3:1 G2:1 "
      "A2:1.5 A2:0.5 E3:1 A2:1 F2:1.5 F2:0.5 C3:1 F2:1 G2:1.5 G2:0.5 D3:1 G2:1 E2:1.5 E2:0.5 B2:1 E2:1",
      kBpm, kBass, 0.0, 0.8f);
  leadWithEcho(s,
               "E5:1 A5:0.5 G5:0.5 E5:1 D5:1 C5:1.5 D5:0.5 E5:1 A4:1 G4:0.5 A4:0.5 C5:1 E5:1 G5:1 D5:2 B4:1 G4:1 "
               "E5:1 A5:0.5 B5:0.5 C6:1 B5:1 A5:1.5 G5:0.5 F5:1 E5:1 D5:1 E5:0.5 D5:0.5 B4:1 G4:1 G#4:2 B4:1 E5:1",
               kBpm, kBell);
  drums(s, kBpm, 0, 8, "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", 0.6f);
  return s.clip("Theme", 0.7f);
}

// The challenge stage: D minor, driving, eight bars.
std::shared_ptr<const AudioClip> challengeLevel() {
  constexpr double kBpm = 144.0;
  Synth s(kRate, barFrames(kBpm, 8), true);
  s.sequence("D4+F4+A4:4 Bb3+D4+F4:4 C4+E4+G4:4 A3+C#4+E4:4 D4+F4+A4:4 Bb3+D4+F4:4 G3+Bb3+D4:4 A3+C#4+E4:4", kBpm, kPad,
             0.0, 0.95f);
  std::string bass;
  // One root per bar, matching the chords above. Eight notes of half a beat fill a bar, and the
  // space after each separates it from the next in the sequence text.
  for (const char* root : {"D2", "Bb1", "C2", "A1", "D2", "Bb1", "G1", "A1"}) {
    for (int i = 0; i < 8; ++i) bass += std::string(root) + ":0.5 ";
  }
  s.sequence(bass, kBpm, kDriveBass, 0.0, 0.7f);
  leadWithEcho(s,
               "D5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 E5:1 F5:1 D5:0.5 Bb4:0.5 D5:1 F5:1 "
               "E5:0.5 G5:0.5 C6:1 Bb5:0.5 A5:0.5 G5:1 A5:2 C#5:1 E5:1 "
               "D6:1 C6:0.5 A5:0.5 F5:1 A5:1 Bb5:1 A5:0.5 F5:0.5 D5:2 "
               "G5:0.5 A5:0.5 Bb5:1 A5:0.5 G5:0.5 F5:1 E5:1 C#5:1 A4:2",
               kBpm, kLead);
  // The kick falls on all four beats and the hats halfway between them, which drives harder than
  // the menu's two kicks a bar.
  drums(s, kBpm, 0, 8, "x...x...x...x...", "....x.......x...", "..x...x...x...x.");
  return s.clip("ChallengeLevel", 0.75f);
}

// The boss: E minor at 150 bpm. The intro is two bars that climb to the loop's first downbeat;
// its notes end inside it, so that nothing is cut where the loop takes over.
constexpr double kBossBpm = 150.0;

std::shared_ptr<const AudioClip> composeBossIntro() {
  // Two bars are 8 beats of 0.4 seconds, 3.2 seconds in all.
  Synth s(kRate, barFrames(kBossBpm, 2), false);
  s.sequence("E2+B2:7", kBossBpm, kPad, 0.0, 0.95f);
  std::string pulse;
  // 28 notes of a quarter beat last 7 beats, like the pad chord, and leave the last beat to the
  // lead and drums.
  for (int i = 0; i < 28; ++i) pulse += "E2:0.25 ";
  s.sequence(pulse, kBossBpm, kDriveBass, 0.0, 0.6f);
  // Comes to 7.75 beats: the last note is cut short by a quarter beat so that it ends before the
  // loop begins.
  s.sequence("E4:1 F#4:1 G4:1 A4:1 B4:1 C5:1 D5:1 D#5:0.75", kBossBpm, kLead, 0.0, 0.8f);
  drums(s, kBossBpm, 0, 1, "x.......x.......", "................", "x...x...x...x...", 0.8f);
  // The second bar adds a snare fill and stops short of its end: the last hit is on step 14, at
  // 3.0 of 3.2 seconds.
  drums(s, kBossBpm, 1, 1, "x.......x.......", "....x...x.x.xxx.", "x.x.x.x.x.x.x...", 0.9f);
  return s.clip("BossIntro", 0.8f);
}

std::shared_ptr<const AudioClip> composeBossLoop() {
  Synth s(kRate, barFrames(kBossBpm, 4), true);
  s.sequence("E3+G3+B3:4 C3+E3+G3:4 D3+F#3+A3:4 B2+D#3+F#3:4", kBossBpm, kPad, 0.0, 0.95f);
  std::string bass;
  for (const char* root : {"E2", "C2", "D2", "B1"}) {
    // "-" is a rest: notes 2 and 6 of the eight in a bar stay silent, which breaks up the bass.
    // The rest keeps its half beat, so the bar still adds up to 4.
    for (int i = 0; i < 8; ++i) bass += std::string(i % 4 == 2 ? "-" : root) + ":0.5 ";
  }
  s.sequence(bass, kBossBpm, kDriveBass, 0.0, 0.8f);
  leadWithEcho(s,
               "E5:0.5 E5:0.5 G5:0.5 E5:0.5 B5:1 A5:0.5 G5:0.5 E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
               "F#5:0.5 A5:0.5 D6:1 C6:0.5 B5:0.5 A5:1 B5:1.5 A5:0.5 G5:0.5 F#5:0.5 D#5:1",
               kBossBpm, kLead, 0.8f);
  drums(s, kBossBpm, 0, 4, "x.....x.x.......", "....x.......x..x", "xxxxxxxxxxxxxxxx");
  return s.clip("BossLoop", 0.8f);
}

// --- effects ---

std::shared_ptr<const AudioClip> playerDeath() {
  // Multiplying before dividing keeps this in whole numbers: one and a half seconds of frames.
  Synth s(kRate, kRate * 3 / 2, false);
  // sweepFrom is a factor on the note's pitch: above 1 the note falls into place, below 1 it
  // rises. Here it starts at 12 * 55 = 660 Hz and drops to 55 Hz within 0.35 seconds.
  s.note(0.0, 0.9, 55.0f,
         {.wave = Wave::Saw,
          .envelope = {.attack = 0.005f, .decay = 0.9f, .sustain = 0.2f, .release = 0.3f},
          .gain = 0.5f,
          .lowPassHz = 1800.0f,
          .sweepFrom = 12.0f,
          .sweepSeconds = 0.35f});
  s.note(0.0, 0.8, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.002f, .decay = 0.8f, .sustain = 0.0f, .release = 0.1f},
          .gain = 0.6f,
          .lowPassHz = 1200.0f});
  s.kick(0.0);
  s.echo(0.18, 0.3f, 2);
  return s.clip("PlayerDeath", 0.9f);
}

std::shared_ptr<const AudioClip> explosion(const char* name, float seconds, float lowPassHz) {
  // The extra 0.1 seconds hold the 0.05 second release, so the clip does not cut it off.
  // "Explosion" at 0.5 seconds becomes a clip of 0.6.
  Synth s(kRate, static_cast<std::size_t>(kRate * (seconds + 0.1f)), false);
  s.note(0.0, seconds, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.001f, .decay = seconds, .sustain = 0.0f, .release = 0.05f},
          .gain = 0.7f,
          .lowPassHz = lowPassHz});
  s.kick(0.0, 0.8f);
  return s.clip(name, 0.85f);
}

// A falling square tone with a shorter burst of noise on top. Lengths scale with `seconds`:
// "EnemyHit" at 0.06 drops from 1320 to 660 Hz in the first 0.02 seconds, and its noise lasts
// 0.03.
std::shared_ptr<const AudioClip> hit(const char* name, float frequency, float seconds) {
  Synth s(kRate, static_cast<std::size_t>(kRate * (seconds + 0.05f)), false);
  s.note(0.0, seconds, frequency,
         {.wave = Wave::Square,
          .envelope = {.attack = 0.001f, .decay = seconds, .sustain = 0.0f, .release = 0.02f},
          .gain = 0.4f,
          .lowPassHz = 4000.0f,
          .sweepFrom = 2.0f,
          .sweepSeconds = seconds / 3.0f});
  s.note(0.0, seconds * 0.5, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.001f, .decay = seconds * 0.5f, .sustain = 0.0f, .release = 0.02f},
          .gain = 0.3f,
          .highPassHz = 1500.0f});
  return s.clip(name, 0.7f);
}

// A quick rising figure of notes, as for pickups and skills.
std::shared_ptr<const AudioClip> jingle(const char* name, const char* notes, double bpm, const Instrument& instrument,
                                        double seconds, float peak = 0.7f) {
  // The length is given separately from the notes, so it has to cover them and the echo. "Pickup"
  // plays 2.5 beats at 480 bpm, about 0.31 seconds, in a clip of 0.6.
  Synth s(kRate, static_cast<std::size_t>(kRate * seconds), false);
  s.sequence(notes, bpm, instrument, 0.0, 0.9f);
  s.echo(0.09, 0.3f, 2);
  return s.clip(name, peak);
}

std::shared_ptr<const AudioClip> sweep(const char* name, float frequency, float from, double seconds, Wave wave,
                                       float lowPassHz) {
  // The added 0.2 seconds leave room for the 0.15 second release. "Shield" rises from 0.5 * 880 =
  // 440 Hz to 880 Hz in 0.6 / 2.5 = 0.24 seconds.
  Synth s(kRate, static_cast<std::size_t>(kRate * (seconds + 0.2)), false);
  s.note(0.0, seconds, frequency,
         {.wave = wave,
          .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f},
          .gain = 0.4f,
          .lowPassHz = lowPassHz,
          .sweepFrom = from,
          .sweepSeconds = static_cast<float>(seconds / 2.5)});
  return s.clip(name, 0.7f);
}

// The boss's hands coming into play: a low chord that rises into place over two kicks, laid over
// the boss music that the warning has started, so it must not be music itself.
std::shared_ptr<const AudioClip> bossArrival() {
  Synth s(kRate, kRate * 2, false);
  const Instrument growl{.wave = Wave::Saw,
                         .envelope = {.attack = 0.01f, .decay = 1.2f, .sustain = 0.2f, .release = 0.3f},
                         .gain = 0.3f,
                         .lowPassHz = 900.0f,
                         .sweepFrom = 0.5f,
                         .sweepSeconds = 0.25f};
  // note() takes a frequency in hertz, unlike sequence(), which takes note names.
  for (const float root : {82.41f, 123.47f, 164.81f}) s.note(0.0, 1.4, root, growl);  // E2, B2, E3
  s.note(0.0, 0.9, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.005f, .decay = 0.9f, .sustain = 0.0f, .release = 0.1f},
          .gain = 0.35f,
          .lowPassHz = 700.0f});
  s.kick(0.0);
  // The second, softer kick comes 0.4 seconds later, one beat at the boss music's 150 bpm.
  s.kick(0.4, 0.7f);
  return s.clip("Boss", 0.8f);
}

std::shared_ptr<const AudioClip> bossWarning() {
  Synth s(kRate, kRate * 2, false);
  const Instrument siren{.wave = Wave::Square,
                         .envelope = {.attack = 0.01f, .decay = 0.05f, .sustain = 0.9f, .release = 0.05f},
                         .gain = 0.3f,
                         .pulseWidth = 0.5f,
                         .lowPassHz = 2500.0f};
  // Six notes of one beat at 180 bpm last exactly the clip's 2 seconds; a seventh would not fit.
  s.sequence("A5:1 E5:1 A5:1 E5:1 A5:1 E5:1", 180.0, siren, 0.0, 0.9f);
  return s.clip("BossWarning", 0.75f);
}

std::shared_ptr<const AudioClip> shot() {
  // A short, soft tick: heard four times a second for minutes, so nothing bright or long.
  Synth s(kRate, kRate / 20, false);
  // Tone and release take 0.035 of the clip's 0.05 seconds. The pitch drops from 2100 to 1400 Hz
  // within 8 milliseconds, which is heard as a click rather than a note.
  s.note(0.0, 0.025, 1400.0f,
         {.wave = Wave::Sine,
          .envelope = {.attack = 0.001f, .decay = 0.025f, .sustain = 0.0f, .release = 0.01f},
          .gain = 0.5f,
          .sweepFrom = 1.5f,
          .sweepSeconds = 0.008f});
  s.note(0.0, 0.015, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.001f, .decay = 0.015f, .sustain = 0.0f, .release = 0.005f},
          .gain = 0.15f,
          .lowPassHz = 3000.0f,
          .highPassHz = 800.0f});
  return s.clip("Shot", 0.6f);
}

std::shared_ptr<const AudioClip> shieldDown() {
  // Glass giving way: a bright fall with a crash under it.
  Synth s(kRate, kRate * 3 / 2, false);
  // Falls from 6 * 300 = 1800 Hz to 300 Hz in a quarter of a second, while the noise below keeps
  // only what lies above 2500 Hz.
  s.note(0.0, 0.7, 300.0f,
         {.wave = Wave::Square,
          .envelope = {.attack = 0.002f, .decay = 0.7f, .sustain = 0.0f, .release = 0.2f},
          .gain = 0.3f,
          .lowPassHz = 3500.0f,
          .sweepFrom = 6.0f,
          .sweepSeconds = 0.25f});
  s.note(0.0, 0.6, 1.0f,
         {.wave = Wave::Noise,
          .envelope = {.attack = 0.001f, .decay = 0.6f, .sustain = 0.0f, .release = 0.1f},
          .gain = 0.4f,
          .highPassHz = 2500.0f});
  s.echo(0.12, 0.35f, 3);
  return s.clip("ShieldDown", 0.8f);
}

std::shared_ptr<const AudioClip> victory() {
  constexpr double kBpm = 200.0;
  Synth s(kRate, kRate * 2, false);
  s.sequence("C5:0.5 E5:0.5 G5:0.5 C6:2.5", kBpm, kBell, 0.0, 0.95f);
  // The rest of 1.5 beats holds the chord back until the bell reaches its long top note; both then
  // end together after 4 beats, 1.2 seconds at 200 bpm.
  s.sequence("-:1.5 C4+E4+G4:2.5", kBpm, kPad, 0.0, 0.95f, 2.5f);
  s.echo(0.15, 0.3f, 2);
  return s.clip("Victory", 0.75f);
}

std::shared_ptr<const AudioClip> defeat() {
  constexpr double kBpm = 120.0;
  // Two and a half seconds for 3.5 beats at 120 bpm, which take 1.75: the rest is left for the
  // last notes to fade.
  Synth s(kRate, kRate * 5 / 2, false);
  s.sequence("E4:0.5 D4:0.5 C4:0.5 A3:2", kBpm, kBell, 0.0, 0.9f);
  s.sequence("-:1.5 A2+E3+A3:2", kBpm, kPad, 0.0, 0.95f, 2.5f);
  return s.clip("Defeat", 0.7f);
}

// The loudness that every piece of music is heard at, as an RMS level (about -22 dBFS): the
// pieces differ in how busy they are, so their peaks tell nothing of how loud they sound.
constexpr float kMusicLoudness = 0.08f;

// Root mean square of the first channel. The sum is kept in double so that a long clip does not
// lose its small squares, and the division by at least 1 makes an empty clip give 0 instead of
// dividing by zero.
float rmsOf(const AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t i = 0; i < clip.frames(); ++i) sum += static_cast<double>(clip.sample(i, 0)) * clip.sample(i, 0);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(clip.frames(), 1))));
}

// Scales a clip down to the common loudness but never up: a level of 0.16 gives volume 0.5, while
// 0.05 would ask for 1.6 and is held at 1.
float musicVolumeFor(const AudioClip& clip) { return std::min(kMusicLoudness / rmsOf(clip), 1.0f); }

Sound entry(std::string name, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  Sound sound;
  sound.name = std::move(name);
  sound.clip = std::move(clip);
  sound.volume = volume;
  sound.loop = loop;
  return sound;
}

// An entry named after its clip.
Sound entry(std::shared_ptr<const AudioClip> clip, float volume, bool loop = false) {
  // The name is copied out before the clip is moved: within the call below, the order in which
  // arguments are evaluated is not fixed. The clip must not be null.
  std::string name = clip->name();
  return entry(std::move(name), std::move(clip), volume, loop);
}

Sound music(std::string name, std::shared_ptr<const AudioClip> clip) {
  // Measured first, since the clip is moved away in the next line.
  const float volume = musicVolumeFor(*clip);
  return entry(std::move(name), std::move(clip), volume, true);
}

// An effect that may sound `voices` times at once and starts at most once per `minGap` seconds.
Sound effect(std::shared_ptr<const AudioClip> clip, float volume, int voices, double minGap) {
  Sound sound = entry(std::move(clip), volume);
  sound.voices = voices;
  sound.minGap = minGap;
  return sound;
}

// The same sound, each play of it a little higher or lower and louder or softer, by up to
// `variation` either way: for a sound heard so often that an exact repeat would stand out.
Sound varied(Sound sound, float variation) {
  sound.variation = variation;
  return sound;
}

// A shared part, started the first time it is asked for: on a thread of its own, or left to the
// first caller of get() where that thread is not wanted or cannot start.
const std::shared_future<std::unique_ptr<const SoundLibrary>>& sharedPart(SoundLibrary::Part part, std::launch policy) {
  // The flag guards the assignment of `library`: after call_once has returned, the future is set
  // and can be read.
  struct Shared {
    std::once_flag started;
    std::shared_future<std::unique_ptr<const SoundLibrary>> library;
  };
  // One slot per part, indexed by the value of the enum, so a third part needs a larger array.
  // Being static, the futures outlive the calls; at program exit, their destruction waits for a
  // synthesis still running on its thread.
  static std::array<Shared, 2> parts;
  Shared& shared = parts[static_cast<std::size_t>(part)];
  const auto synthesize = [part] { return std::make_unique<const SoundLibrary>(part); };
  // Only the first call for a part has an effect, and its policy decides: a background request
  // after a get() starts nothing new. The work itself is not done in here, unless by its own
  // thread, so other callers are not held up at the flag.
  std::call_once(shared.started, [&] {
    try {
      shared.library = std::async(policy, synthesize).share();
    } catch (const std::system_error&) {
      // std::async throws system_error when no thread can be started. A deferred task needs none:
      // it runs in the first thread that calls get() on the future.
      shared.library = std::async(std::launch::deferred, synthesize).share();
    }
  });
  return shared.library;
}
}  // namespace

void SoundLibrary::synthesizeInBackground(Part part) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads, and a failed start would end the page (it cannot catch
  // the exception): get() synthesizes.
  static_cast<void>(part);
#else
  // The returned future can be ignored because the static slot keeps it; a future from std::async
  // that was dropped here would wait for the work to finish.
  sharedPart(part, std::launch::async);
#endif
}

const std::vector<std::string>& SoundLibrary::stageThemes() {
  static const std::vector<std::string> themes{"ChallengeLevel"};
  return themes;
}

// Runs the synthesis in this call if nobody started it, waits if it is under way, and otherwise
// returns at once. The reference stays valid until the program's static objects are destroyed.
const SoundLibrary& SoundLibrary::get(Part part) { return *sharedPart(part, std::launch::deferred).get(); }

SoundLibrary::SoundLibrary(Part part) {
  if (part == Part::Menu) {
    sounds_ = {
        music("Theme", theme()),
        effect(jingle("Click", "E6:0.25", 240.0, kChime, 0.12), 0.35f, 2, 0.03),
    };
    return;
  }
  bossIntro_ = composeBossIntro();
  bossLoop_ = composeBossLoop();
  bossMusicVolume_ = musicVolumeFor(*bossLoop_);
  sounds_ = {
      music("ChallengeLevel", challengeLevel()),
      effect(bossArrival(), 0.7f, 1, 0.0),
      effect(playerDeath(), 1.0f, 1, 0.0),
      effect(hit("PlayerHit", 220.0f, 0.18f), 0.8f, 1, 0.1),
      effect(hit("EnemyHit", 660.0f, 0.06f), 0.3f, 2, 0.05),
      effect(explosion("Explosion", 0.5f, 1500.0f), 0.6f, 3, 0.04),
      effect(explosion("BossExplosion", 1.2f, 900.0f), 0.9f, 2, 0.1),
      effect(jingle("Pickup", "C6:0.5 E6:0.5 G6:0.5 C7:1", 480.0, kChime, 0.6), 0.5f, 2, 0.05),
      effect(jingle("Money", "B5:0.5 E6:1.5", 300.0, kChime, 0.6), 0.5f, 2, 0.05),
      effect(jingle("Snack", "G5:0.5 C6:0.5 E6:1", 420.0, kBell, 0.6), 0.6f, 2, 0.05),
      effect(sweep("Shield", 880.0f, 0.5f, 0.6, Wave::Triangle, 0.0f), 0.5f, 1, 0.0),
      effect(sweep("SpeedUp", 1200.0f, 0.3f, 0.4, Wave::Square, 3000.0f), 0.4f, 1, 0.0),
      effect(explosion("ShockWave", 0.9f, 600.0f), 0.8f, 1, 0.0),
      effect(bossWarning(), 0.45f, 1, 0.0),
      effect(shieldDown(), 0.7f, 1, 0.0),
      varied(effect(shot(), 0.2f, 1, 0.09), 0.05f),
      effect(victory(), 0.7f, 1, 0.0),
      effect(defeat(), 0.7f, 1, 0.0),
  };
}
