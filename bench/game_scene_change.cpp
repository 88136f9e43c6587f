// A scene change as the player makes it: from the start menu, SceneChange(2) through the
// loading panel until the challenge stage is in play, and back to the menu with SceneChange(0).
// Counters: frames the change takes and the seconds those frames last at 60 frames a second
// (the player's wait, goal under 0.5 s); the benchmark time is the CPU cost of those frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/scenes/Game.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 600;

struct GameWorld {
  World world;
  StateReport report;

  GameWorld() {
    const auto folder = std::filesystem::temp_directory_path() / "skyraid-bench-scene-change";
    std::filesystem::create_directories(folder);
    world.dataFolder().setPath(folder.string());
    Game::install(world, report);
    world.scenes().loadSceneNow(0);
    world.runFrame(kFrame);
  }

  // Frames run until a registered game manager is in `state`.
  int change(int index, GameState state) {
    SceneController::_instance.required("the scene controller").SceneChange(index);
    int frames = 0;
    while (frames < kFrameLimit && !(GameManager::_instance && GameManager::_instance->gameState == state)) {
      world.runFrame(kFrame);
      ++frames;
    }
    return frames;
  }
};

void report(benchmark::State& state, int frames) {
  state.counters["frames"] = frames;
  state.counters["seconds_at_60fps"] = frames * static_cast<double>(kFrame);
}

void BM_MenuToChallengeStage(benchmark::State& state) {
  Log::setEchoToStderr(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto game = std::make_unique<GameWorld>();
      state.ResumeTiming();
      frames = game->change(2, GameState::InGame);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  report(state, frames);
}
BENCHMARK(BM_MenuToChallengeStage)->Unit(benchmark::kMillisecond);

void BM_ChallengeStageBackToMenu(benchmark::State& state) {
  Log::setEchoToStderr(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto game = std::make_unique<GameWorld>();
      game->change(2, GameState::InGame);
      state.ResumeTiming();
      frames = game->change(0, GameState::MainMenu);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  report(state, frames);
}
BENCHMARK(BM_ChallengeStageBackToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
