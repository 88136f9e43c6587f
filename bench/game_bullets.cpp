// Bullets in the whole game: a frame of the challenge stage with 1000 bullets in flight while
// the player's weapon fires volleys of nine, against the 16.7 ms budget of a 60 fps frame; and
// taking a bullet from the pool and giving it back, with the allocations each one makes
// (counted by this program's own global operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>

#include "BulletStorm.h"
#include "content/templates/Arsenal.h"
#include "platform/core/World.h"
#include "weapons/BulletObjectPool.h"

namespace {
long allocations = 0;
}  // namespace

// Out of line, so that the compiler does not pair the malloc inside with a sized delete it
// believes to be the library's.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

void BM_ChallengeFrameWith1000BulletsAndNineVolleys(benchmark::State& state) {
  std::optional<BulletStorm> made;
  try {
    made.emplace();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  BulletStorm& stage = *made;
  long inFlight = 0;
  long frames = 0;
  double seconds = 0.0;
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stage.frame_();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inFlight += stage.inFlight();
    ++frames;
  }
  const double msPerFrame = 1000.0 * seconds / static_cast<double>(frames);
  state.counters["ms_per_frame"] = msPerFrame;
  state.counters["share_of_60fps_budget"] = msPerFrame / kBudgetMs;
  state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / static_cast<double>(frames);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_ChallengeFrameWith1000BulletsAndNineVolleys)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A bare level holding a pool of `size` bullets and a plane for them to track.
struct PoolLevel {
  World world;
  BulletObjectPool* pool = nullptr;
  explicit PoolLevel(int size) {
    world.build([&] {
      world.createObject("Plane").setTag("Player");
      pool = &Arsenal::addBulletPool(world);
      pool->initailSize = size;
    });
  }
};

void BM_TakeAndReturnABullet(benchmark::State& state) {
  PoolLevel level(static_cast<int>(state.range(0)));
  BulletObjectPool& pool = *level.pool;
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    SceneObject& bullet = pool.UseObject();
    benchmark::DoNotOptimize(&bullet);
    pool.recycle(bullet);
  }
  state.counters["allocations_per_take_and_return"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TakeAndReturnABullet)->Arg(100)->Arg(1000)->Arg(10000);

void BM_MakeThePoolOf1000(benchmark::State& state) {
  for (auto _ : state) {
    PoolLevel level(Arsenal::kPoolSize);
    benchmark::DoNotOptimize(level.pool);
  }
}
BENCHMARK(BM_MakeThePoolOf1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
