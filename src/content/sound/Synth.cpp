/*
 * Renders sound by adding samples into one float buffer. note() does the real work: it runs an
 * oscillator frame by frame, filters it, shapes it with the envelope and adds the result to what
 * is already there. sequence() turns text into note() calls, and the drums are note() calls with
 * fixed instruments. echo() and mix() act on the buffer as it stands, so notes written after
 * echo() stay dry. clip() scales a copy and leaves the buffer as it was.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <stdexcept>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An envelope ready for per-sample use: reciprocals instead of divisions in the inner loop.
class EnvelopeCurve {
 public:
  // The 1e-6 floors keep an attack, decay or release of zero from dividing by zero; such a stage
  // then passes almost at once.
  EnvelopeCurve(const Synth::Envelope& e, double held)
      : e_(e),
        held_(held),
        perAttack_(1.0 / std::max(e.attack, 1e-6f)),
        perDecay_((1.0 - e.sustain) / std::max(e.decay, 1e-6f)),
        perRelease_(1.0 / std::max(e.release, 1e-6f)),
        atRelease_(attackDecay(held)) {}

  // The level `t` seconds after the note began.
  float at(double t) const {
    if (t < held_) return static_cast<float>(attackDecay(t));
    // The release falls from the level actually reached, so a short note does not jump. With the
    // default envelope and a hold of 0.055 s, the decay has come down to 1 - 0.05 * 3 = 0.85, and
    // half-way through the release the level is 0.425.
    const double fall = 1.0 - (t - held_) * perRelease_;
    return fall > 0.0 ? static_cast<float>(atRelease_ * fall) : 0.0f;
  }

 private:
  double attackDecay(double t) const {
    if (t < e_.attack) return t * perAttack_;
    const double intoDecay = t - e_.attack;
    return intoDecay < e_.decay ? 1.0 - intoDecay * perDecay_ : e_.sustain;
  }

  Synth::Envelope e_;
  double held_;
  double perAttack_;
  double perDecay_;
  double perRelease_;
  // Must stay the last member: its initializer calls attackDecay(), which reads the envelope and
  // the reciprocals declared above.
  double atRelease_;
};

// sin(2π·phase) for a phase in 0..1, by the refined parabola (error below 0.1%): the library
// takes millions of these at start-up, and libm's sine costs a fifth of it.
float sineOfPhase(double phase) {
  // The upper half of the cycle maps to the negative half of the sine: phase 0.75 gives x = -0.5,
  // y = -1 and a result of -1.
  const float x = static_cast<float>(phase < 0.5 ? phase : phase - 1.0) * 2.0f;  // -1..1 for -π..π
  const float y = 4.0f * x * (1.0f - std::abs(x));
  return 0.225f * (y * std::abs(y) - y) + y;
}

// One-pole filter coefficient for a cut-off frequency.
float onePole(float hz, int sampleRate) {
  // A coefficient of 1 makes the filter follow its input exactly, which is how 0 Hz means no
  // low-pass.
  return hz <= 0.0f ? 1.0f : static_cast<float>(1.0 - std::exp(-kTwoPi * hz / sampleRate));
}
}  // namespace

Synth::Synth(int sampleRate, std::size_t frames, bool looping)
    : sampleRate_(sampleRate), looping_(looping), buffer_(frames, 0.0f) {
  // The rate is a divisor in note(), and the length is one wherever a looping buffer wraps.
  if (sampleRate <= 0 || frames == 0) throw std::invalid_argument("a synth buffer needs a positive rate and length");
}

void Synth::add(std::int64_t frame, float value) {
  const auto length = static_cast<std::int64_t>(buffer_.size());
  if (looping_) {
    // The remainder keeps the sign of a negative frame: with a length of 100, -130 becomes -30 and
    // then 70.
    frame %= length;
    if (frame < 0) frame += length;
  } else if (frame < 0 || frame >= length) {
    return;
  }
  buffer_[static_cast<std::size_t>(frame)] += value;
}

// A xorshift generator, scaled from 32 bits to -1..1. Its state must never be zero, since it would
// stay zero. It starts from a fixed value and runs on from note to note, so the same calls in the
// same order give the same noise.
float Synth::noise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Synth::note(double startSeconds, double seconds, float frequency, const Instrument& instrument, float velocity) {
  const Envelope& env = instrument.envelope;
  const EnvelopeCurve level(env, seconds);
  const auto first = static_cast<std::int64_t>(std::llround(startSeconds * sampleRate_));
  // The frames cover the release too: 0.25 s held with 0.01 s of release is 6240 frames at 24000
  // Hz.
  const auto count = static_cast<std::int64_t>(std::ceil((seconds + env.release) * sampleRate_));
  const float lowPass = onePole(instrument.lowPassHz, sampleRate_);
  // Zero has to be handled here: onePole() would return 1, the average would equal the signal, and
  // subtracting it would leave silence.
  const float highPass = instrument.highPassHz > 0.0f ? onePole(instrument.highPassHz, sampleRate_) : 0.0f;
  const double dt = 1.0 / sampleRate_;
  // A pulse width of 0.25 gives -0.5, so the wave swings between 1.5 and -0.5 and still averages
  // zero.
  const float squareOffset = 2.0f * instrument.pulseWidth - 1.0f;  // the mean of a ±1 pulse
  double phase = 0.0;
  float low = 0.0f;
  float slow = 0.0f;  // the high-pass's running average
  const auto length = static_cast<std::int64_t>(buffer_.size());
  std::int64_t at = first;
  // Wrapping the start once and resetting at the end spares a division per sample. A negative
  // start lands near the end of the loop.
  if (looping_) at = ((at % length) + length) % length;
  for (std::int64_t i = 0; i < count; ++i, ++at) {
    if (at >= length) {
      if (!looping_) break;
      at = 0;
    }
    const double t = static_cast<double>(i) * dt;
    double hz = frequency;
    if (instrument.sweepSeconds > 0.0f) {
      // The factor starts at sweepFrom and decays towards 1. The kick, at 48 Hz with a sweep from
      // 3.5, begins at 168 Hz and is near 92 Hz after 0.03 s.
      hz *= 1.0 + (instrument.sweepFrom - 1.0) * std::exp(-t / instrument.sweepSeconds);
    }
    if (instrument.vibratoDepth > 0.0f) {
      const double vibratoPhase = instrument.vibratoHz * t;
      hz *= 1.0 + instrument.vibratoDepth * sineOfPhase(vibratoPhase - std::floor(vibratoPhase));
    }
    // The phase is accumulated rather than computed from t, so that the wave stays continuous
    // while sweep and vibrato change the pitch.
    phase += hz * dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    float wave = 0.0f;
    switch (instrument.wave) {
      case Wave::Sine: wave = sineOfPhase(phase); break;
      case Wave::Triangle: wave = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0); break;
      case Wave::Square:
        // Centred on zero whatever the duty cycle: a narrow pulse would otherwise add a
        // constant offset to everything it plays in.
        wave = (phase < instrument.pulseWidth ? 1.0f : -1.0f) - squareOffset;
        break;
      case Wave::Saw: wave = static_cast<float>(2.0 * phase - 1.0); break;
      case Wave::Noise: wave = noise(); break;
    }
    low += lowPass * (wave - low);
    float out = low;
    if (highPass > 0.0f) {
      // The high-pass is what remains after taking away a slow average of the low-passed signal.
      slow += highPass * (out - slow);
      out -= slow;
    }
    // In a buffer that does not loop, a note may start before frame 0. Its early samples are
    // skipped, but phase and filters have run on, so it enters as if already sounding.
    if (at >= 0) buffer_[static_cast<std::size_t>(at)] += out * level.at(t) * instrument.gain * velocity;
  }
}

float Synth::frequencyOf(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    throw std::invalid_argument(fmt::format("'{}' is not a note name", name));
  }
  // Octaves begin at C, which is why A and B count 9 and 11 semitones up. "Cb4" gives -1 and so
  // lands on B3.
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
  // The octave must be present and use up the rest of the name, so "C#" and "A4x" are both
  // refused.
  if (error != std::errc() || end != name.data() + name.size()) {
    throw std::invalid_argument(fmt::format("'{}' is not a note name", name));
  }
  // A4 is 69. "C#5" gives 6 * 12 + 1 = 73, four semitones higher, about 554.4 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

// At 120 bpm a beat is 0.5 s, so "A4:1 -:1 C5:2" with the default gate holds A4 for 0.45 s from 0
// s and C5 for 0.9 s from 1 s, and returns 4. Tokens are played as they are read: when a bad one
// throws, the notes before it are already in the buffer.
double Synth::sequence(std::string_view notation, double bpm, const Instrument& instrument, double startBeat,
                       float gate, float velocity) {
  const double secondsPerBeat = 60.0 / bpm;
  double beat = startBeat;
  std::size_t at = 0;
  while (at < notation.size()) {
    if (notation[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t tokenEnd = std::min(notation.find(' ', at), notation.size());
    const std::string_view token = notation.substr(at, tokenEnd - at);
    at = tokenEnd;
    const std::size_t colon = token.find(':');
    double beats = 0.0;
    const char* beatsEnd = token.data() + token.size();
    // For "A4:" the parser stops at the end of the token without a number; beats is then still 0
    // and the last test refuses it. Written as a negation, that test refuses NaN as well.
    if (colon == std::string_view::npos || std::from_chars(token.data() + colon + 1, beatsEnd, beats).ptr != beatsEnd ||
        !(beats > 0.0)) {
      throw std::invalid_argument(fmt::format("'{}' is not pitch:beats", token));
    }
    const std::string_view pitches = token.substr(0, colon);
    if (pitches != "-") {
      // The bound includes the end, so a trailing '+' leaves an empty name that frequencyOf()
      // refuses.
      for (std::size_t p = 0; p <= pitches.size();) {
        const std::size_t plus = std::min(pitches.find('+', p), pitches.size());
        note(beat * secondsPerBeat, beats * gate * secondsPerBeat, frequencyOf(pitches.substr(p, plus - p)), instrument,
             velocity);
        p = plus + 1;
      }
    }
    beat += beats;
  }
  return beat;
}

void Synth::kick(double atSeconds, float velocity) {
  static const Instrument kKick{.wave = Wave::Sine,
                                .envelope = {.attack = 0.002f, .decay = 0.25f, .sustain = 0.0f, .release = 0.01f},
                                .gain = 0.9f,
                                .sweepFrom = 3.5f,
                                .sweepSeconds = 0.03f};
  // The hold is as long as the decay, so under a hundredth of the level is left for the release to
  // fade.
  note(atSeconds, 0.25, 48.0f, kKick, velocity);
}

void Synth::snare(double atSeconds, float velocity) {
  static const Instrument kRattle{.wave = Wave::Noise,
                                  .envelope = {.attack = 0.001f, .decay = 0.16f, .sustain = 0.0f, .release = 0.01f},
                                  .gain = 0.45f,
                                  .lowPassHz = 6000.0f,
                                  .highPassHz = 900.0f};
  static const Instrument kBody{.wave = Wave::Triangle,
                                .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.0f, .release = 0.01f},
                                .gain = 0.4f,
                                .sweepFrom = 1.6f,
                                .sweepSeconds = 0.02f};
  // Noise ignores the frequency; the 1.0 only fills the parameter.
  note(atSeconds, 0.16, 1.0f, kRattle, velocity);
  note(atSeconds, 0.08, 185.0f, kBody, velocity);
}

void Synth::hat(double atSeconds, float velocity) {
  static const Instrument kHat{.wave = Wave::Noise,
                               .envelope = {.attack = 0.001f, .decay = 0.035f, .sustain = 0.0f, .release = 0.01f},
                               .gain = 0.18f,
                               .highPassHz = 7000.0f};
  note(atSeconds, 0.035, 1.0f, kHat, velocity);
}

void Synth::echo(double delaySeconds, float feedback, int repeats) {
  const auto delay = static_cast<std::int64_t>(std::llround(delaySeconds * sampleRate_));
  // Repeats are taken from this copy, so they are not echoed again themselves. With a feedback of
  // 0.5, three repeats sound at 0.5, 0.25 and 0.125.
  const std::vector<float> dry = buffer_;
  float level = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    level *= feedback;
    for (std::size_t i = 0; i < dry.size(); ++i) {
      if (dry[i] != 0.0f) add(static_cast<std::int64_t>(i) + delay * r, dry[i] * level);
    }
  }
}

void Synth::mix(const Synth& other, float gain) {
  if (other.sampleRate_ != sampleRate_) throw std::invalid_argument("mixed synth buffers need the same rate");
  // Going through add() lets the other buffer be longer: the excess wraps in a looping buffer and
  // is dropped otherwise.
  for (std::size_t i = 0; i < other.buffer_.size(); ++i) add(static_cast<std::int64_t>(i), other.buffer_[i] * gain);
}

std::shared_ptr<const AudioClip> Synth::clip(std::string name, float peak) const {
  float loudest = 0.0f;
  for (const float s : buffer_) loudest = std::max(loudest, std::abs(s));
  // A silent buffer stays silent instead of dividing by zero. With a loudest sample of 2.0 and a
  // peak of 0.8, everything is scaled by 0.4.
  const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
  std::vector<float> samples(buffer_.size());
  std::transform(buffer_.begin(), buffer_.end(), samples.begin(), [scale](float s) { return s * scale; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate_, 1, std::move(samples));
}
