// Cost of running tweens: a frame of many looping moves and value tweens, and the churn of
// short tweens started and finished every frame (the boss hands start one per bob).
#include <benchmark/benchmark.h>

#include "platform/core/TweenManager.h"
#include "platform/core/World.h"

namespace {

void BM_UpdateRunningTweens(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  float sink = 0.0f;
  for (int i = 0; i < count; ++i) {
    auto& o = world.createObject("mover");
    world.tweens().moveY(o, 1.0f, 0.5f).setEase(Ease::InOutSine).setLoopClamp();
    world.tweens().value(o, 0.0f, 1.0f, 0.5f, [&sink](float v) { sink += v; }).setLoopClamp();
  }
  for (auto _ : state) world.tweens().update(1.0f / 60.0f);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(10)->Arg(1000);

void BM_StartAndFinishShortTweens(benchmark::State& state) {
  World world;
  auto& o = world.createObject("hand");
  for (auto _ : state) {
    world.tweens().moveY(o, 0.5f, 0.0f);
    world.tweens().update(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndFinishShortTweens);

}  // namespace

BENCHMARK_MAIN();
