// Cost of the frame loop's own work: resuming routines, and a frame of idle behaviours.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

// Measures how world frames scale with the routines or behaviours they carry. The endless routine
// here counts and then waits for the next frame, so it never finishes and stays a steady load,
// while another benchmark starts a short routine before each frame. Objects are created before the
// timed loops, which leaves their setup out of the figures.
struct Ticker : Behaviour {
  long ticks = 0;
  Routine tick() {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

struct Idle : Behaviour {};

// One routine resumed per frame; the figure is the frame minus an empty frame's cost.
void BM_ResumeOneRoutine(benchmark::State& state) {
  World world;
  const int routines = static_cast<int>(state.range(0));
  for (int i = 0; i < routines; ++i) {
    auto& t = world.createObject("ticker").addComponent<Ticker>();
    t.startRoutine(t.tick());
  }
  for (auto _ : state) world.runFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * routines);
  // Resumes per second, inverted, give seconds per resume; the console shows the small value with
  // a suffix, such as 25n for 25 nanoseconds.
  state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations() * routines),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeOneRoutine)->Arg(1)->Arg(1000);

void BM_StartAndFinishRoutine(benchmark::State& state) {
  World world;
  struct Once : Behaviour {
    Routine run() { co_await NextFrame{}; }
  };
  auto& once = world.createObject("once").addComponent<Once>();
  for (auto _ : state) {
    once.startRoutine(once.run());
    world.runFrame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_StartAndFinishRoutine);

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("idle").addComponent<Idle>();
  for (auto _ : state) world.runFrame(1.0f / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " idle behaviours");
}
// The run with 0 objects gives the empty frame's cost, to be subtracted from the others.
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(0)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
