// Cost of mixing one device block (1024 frames, about 21 ms at 48 kHz) with many voices playing,
// pitched so that every frame interpolates. The audio thread must finish a block far within
// its 21 ms, with room for the rest of the machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace {

void BM_MixDeviceBlock(benchmark::State& state) {
  World world;
  const auto tone =
      AudioClip::generate("tone", 44100, 2.0, [](double t) { return static_cast<float>(std::sin(t * 2760.0)); });
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto& source = world.createObject("speaker").addComponent<AudioSource>();
    source.setClip(tone);
    source.setLoop(true);
    source.setPitch(0.9f + 0.01f * static_cast<float>(i));
    source.setVolume(0.05f);
    source.play();
  }
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    world.audio().render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixDeviceBlock)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
