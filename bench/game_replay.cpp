// Replays: how large a minute of play is in the replay file, and what recording costs a frame.
//   BM_MinuteOfPlay/0  a window's play: frame times jittering around 60 a second, a finger on the
//                      joystick moving every frame in whole pixels, a skill key now and then
//   BM_MinuteOfPlay/1  the same with touches between pixels (synthetic fingers)
//   BM_MinuteOfPlay/2  a headless script: fixed frame time, the finger moving every tenth frame
// Counter kB_per_minute (goal under 20); the time is encoding that minute.
//   BM_RecordingAFrame the recorder's own work for a frame with a moving finger: the event seen
//                      as it is fed, the frame put together and encoded
//   BM_StageFrame/0 /1 a frame of the challenge stage in play with a moving finger, without and
//                      with the recorder recording it; the difference is the cost of recording
//                      (goal under 1 % of the frame).
//   BM_OpeningTheLargestReplay a file of the largest size a replay may have, every byte an empty
//                      frame (the most frames a file can hold), read and set up for playback;
//                      counter MB_held, the memory that holds it (goal under twice the file's
//                      16 MB; decoded whole, its 16.8 million frames took 805 MB).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "content/scenes/Game.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/StateReport.h"
#include "replay/GameVersion.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFrameEncoder.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "save/DataFile.h"

namespace {

constexpr int kFramesAMinute = 3600;

InputEvent move(float x, float y) {
  InputEvent e;
  e.kind = InputEvent::Kind::FingerMove;
  e.position = {x, y};
  return e;
}

Replay minuteOfPlay(int kind) {
  Replay r;
  r.gameVersion = kGameVersion;
  r.sceneIndex = 2;
  std::uint32_t lcg = 7;
  const auto next = [&lcg] { return (lcg = lcg * 1664525u + 1013904223u) >> 16; };
  glm::vec2 finger{540.0f, 600.0f};
  for (int f = 0; f < kFramesAMinute; ++f) {
    ReplayFrame frame;
    frame.seconds = kind == 2 ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(160 + next() % 15) / 1e4);
    if (kind != 2 || f % 10 == 0) {
      finger += glm::vec2(static_cast<float>(next() % 13) - 6.0f, static_cast<float>(next() % 13) - 6.0f);
      glm::vec2 at = finger;
      if (kind == 1) at += glm::vec2(static_cast<float>(next() % 1000) / 1000.0f, 0.37f);
      frame.events.push_back(move(at.x, at.y));
    }
    if (f % 300 == 0) {
      InputEvent key;
      key.kind = InputEvent::Kind::KeyDown;
      frame.events.push_back(key);
      key.kind = InputEvent::Kind::KeyUp;
      frame.events.push_back(key);
    }
    r.frames.push_back(std::move(frame));
  }
  return r;
}

void BM_MinuteOfPlay(benchmark::State& state) {
  const Replay minute = minuteOfPlay(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const auto bytes = ReplayFile::encode(minute);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["kB_per_minute"] = static_cast<double>(size) / 1000.0;
}
BENCHMARK(BM_MinuteOfPlay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RecordingAFrame(benchmark::State& state) {
  ReplayFrameEncoder frames;
  std::vector<InputEvent> pending;
  float x = 540.0f;
  for (auto _ : state) {
    x = x > 700.0f ? 400.0f : x + 3.0f;
    pending.push_back(move(x, 600.0f));
    frames.add(ReplayFrame{1.0f / 60.0f, std::move(pending), {}, false});
    pending.clear();
  }
  state.counters["bytes_per_frame"] = static_cast<double>(frames.bytes().size()) / static_cast<double>(frames.count());
}
BENCHMARK(BM_RecordingAFrame)->Unit(benchmark::kNanosecond);

// The challenge stage, entered as a player enters it and played for two seconds.
struct Stage {
  World world;
  StateReport report;
  std::optional<ReplayRecorder> recorder;

  explicit Stage(bool recording) {
    const auto folder = std::filesystem::temp_directory_path() / "skyraid-bench-replay";
    std::filesystem::create_directories(folder);
    world.dataFolder().setPath(folder.string());
    Game::install(world, report);
    if (recording) recorder.emplace(world);
    world.scenes().loadSceneNow(0);
    frame(0);
    SceneController::_instance.required("the scene controller").SceneChange(2);
    world.input().fingerDown(0, 540.0f, 600.0f);
    for (int f = 1; f < 120; ++f) frame(f);
  }

  void frame(int f) {
    const float t = static_cast<float>(f) * 0.05f;
    world.input().fingerMove(0, std::round(540.0f + 120.0f * std::sin(t)), std::round(600.0f + 80.0f * std::cos(t)));
    if (recorder) {
      recorder->runFrame(1.0f / 60.0f);
    } else {
      world.runFrame(1.0f / 60.0f);
    }
  }
};

void BM_StageFrame(benchmark::State& state) {
  Stage stage(state.range(0) == 1);
  int f = 120;
  for (auto _ : state) stage.frame(f++);
  if (stage.recorder) state.counters["recording"] = stage.recorder->recording();
}
BENCHMARK(BM_StageFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Bytes the heap has handed out, those of large blocks (mapped apart) too.
std::size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

void BM_OpeningTheLargestReplay(benchmark::State& state) {
  Replay header = minuteOfPlay(2);
  header.frames.clear();
  const std::size_t headerSize = ReplayFile::encode(header).size();
  ReplayFrameEncoder frames;
  // A frame as long as the last takes one byte; the frame count's varint grows by three.
  while (headerSize + 3 + frames.bytes().size() < DataFile::kMaxSize)
    frames.add(ReplayFrame{1.0f / 60.0f, {}, {}, false});
  const auto file = std::filesystem::temp_directory_path() / "skyraid-bench-largest.replay";
  const std::vector<std::uint8_t> bytes = ReplayFile::encode(header, frames);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  double held = 0.0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    const ReplayPlayer player(ReplayFile::readForPlayback(file.string()));
    held = static_cast<double>(heapInUse() - before) / 1e6;
    benchmark::DoNotOptimize(player.finished());
  }
  state.counters["MB_held"] = held;
  state.counters["frames"] = static_cast<double>(frames.count());
  std::filesystem::remove(file);
}
BENCHMARK(BM_OpeningTheLargestReplay)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
