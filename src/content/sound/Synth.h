#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's own small synthesizer: notes of simple oscillators shaped by an envelope and a
// one-pole filter, written into a mono buffer; drums from noise and swept sines; an echo; and
// a text notation for note sequences. A looping buffer wraps what runs past its end (release
// tails, echoes) round to its start, so that the loop joins without a click.
class Synth {
 public:
  enum class Wave { Sine, Triangle, Square, Saw, Noise };

  struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds to fall to the sustain level
    float sustain = 0.7f;   // level held while the note is down
    float release = 0.1f;   // seconds to silence after the note ends
  };

  struct Instrument {
    Wave wave = Wave::Square;
    Envelope envelope;
    float gain = 0.3f;
    float pulseWidth = 0.5f;    // square duty cycle
    float lowPassHz = 0.0f;     // 0: no low-pass
    float highPassHz = 0.0f;    // 0: no high-pass
    float sweepFrom = 1.0f;     // the pitch starts this many times higher and glides down...
    float sweepSeconds = 0.0f;  // ...with this time constant (kicks, falls); 0: no glide
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
  };

  // `frames` long at `sampleRate`; `looping` wraps overruns to the start instead of cutting them.
  Synth(int sampleRate, std::size_t frames, bool looping);

  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return buffer_.size(); }

  // One note held for `seconds` (its release follows) at `frequency` Hz.
  void note(double startSeconds, double seconds, float frequency, const Instrument& instrument, float velocity = 1.0f);
  // Plays a sequence written as space-separated "pitch:beats" tokens, from `startBeat` at
  // `bpm`: a pitch is a note name with octave ("A4", "C#5", "Bb3"), several joined by '+'
  // for a chord ("A3+C4+E4"), or '-' for a rest. The note sounds for `gate` of its length.
  // Returns the beat after the last token. Throws std::invalid_argument on bad notation.
  double sequence(std::string_view notation, double bpm, const Instrument& instrument, double startBeat = 0.0,
                  float gate = 0.9f, float velocity = 1.0f);

  void kick(double atSeconds, float velocity = 1.0f);
  void snare(double atSeconds, float velocity = 1.0f);
  void hat(double atSeconds, float velocity = 1.0f);

  // Adds a copy delayed by `delaySeconds`, fed back `repeats` times, each `feedback` as loud.
  void echo(double delaySeconds, float feedback, int repeats);
  // Adds another buffer of the same rate, scaled, from its first frame on.
  void mix(const Synth& other, float gain = 1.0f);

  // The buffer scaled so that its loudest sample is `peak`, as a mono clip.
  std::shared_ptr<const AudioClip> clip(std::string name, float peak = 0.8f) const;

  // Frequency of a note name such as "A4" (440 Hz) or "F#3"; throws std::invalid_argument.
  static float frequencyOf(std::string_view noteName);

 private:
  void add(std::int64_t frame, float value);
  float noise();

  int sampleRate_;
  bool looping_;
  std::vector<float> buffer_;
  std::uint32_t noiseState_ = 0x9E3779B9u;
};
