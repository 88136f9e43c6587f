// Cost of the game's sounds: the menu's are synthesized at start and the play scenes' while the
// first of them loads, so each part must stay well under 200 ms; and the memory the clips hold.
#include <benchmark/benchmark.h>

#include "audio/Sound.h"
#include "content/sound/SoundLibrary.h"
#include "content/sound/Synth.h"
#include "platform/audio/AudioClip.h"

namespace {

void BM_SynthesizeSoundLibrary(benchmark::State& state) {
  const auto part = static_cast<SoundLibrary::Part>(state.range(0));
  for (auto _ : state) {
    SoundLibrary library(part);
    benchmark::DoNotOptimize(library.sounds().data());
  }
  // What the part's clips keep in memory from then on, music included.
  const SoundLibrary library(part);
  std::size_t bytes = 0;
  for (const Sound& sound : library.sounds()) bytes += sound.clip->memoryBytes();
  for (const auto& boss : {library.bossIntro(), library.bossLoop()}) {
    if (boss) bytes += boss->memoryBytes();
  }
  state.counters["clip_megabytes"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
// 0: the menu's part, made at start; 1: the play scenes' part, made when the first is asked for.
BENCHMARK(BM_SynthesizeSoundLibrary)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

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
