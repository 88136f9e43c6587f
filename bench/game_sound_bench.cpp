// Start-up cost of the game's sounds: every clip is synthesized when the start scene is first
// built, so the whole library must stay well under 200 ms; and the memory the clips hold.
#include <benchmark/benchmark.h>

#include "audio/Sound.h"
#include "content/sound/SoundLibrary.h"
#include "content/sound/Synth.h"
#include "platform/audio/AudioClip.h"

namespace {

void BM_SynthesizeSoundLibrary(benchmark::State& state) {
  for (auto _ : state) {
    SoundLibrary library;
    benchmark::DoNotOptimize(library.sounds().data());
  }
  // What the clips keep in memory for the whole run, music included.
  const SoundLibrary library;
  std::size_t bytes = 0;
  for (const Sound& sound : library.sounds()) {
    if (sound.clip) bytes += sound.clip->memoryBytes();
  }
  state.counters["clip_megabytes"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesizeSoundLibrary)->Unit(benchmark::kMillisecond);

// One bar of a four-note chord on the pad, the heaviest voice of the music.
void BM_SynthesizeChordBar(benchmark::State& state) {
  const Synth::Instrument pad{.wave = Synth::Wave::Saw,
                              .envelope = {.attack = 0.35f, .decay = 0.4f, .sustain = 0.6f, .release = 0.4f},
                              .gain = 0.07f,
                              .lowPassHz = 900.0f};
  for (auto _ : state) {
    Synth synth(SoundLibrary::kSampleRate, SoundLibrary::kSampleRate * 2, true);
    synth.sequence("A3+C4+E4+G4:4", 120.0, pad);
    benchmark::DoNotOptimize(synth.frames());
  }
}
BENCHMARK(BM_SynthesizeChordBar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
