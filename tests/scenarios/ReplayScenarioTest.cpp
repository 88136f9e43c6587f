#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/PauseRequest.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "shared/SceneBuild.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kStart = "Managers/UI/StartMenu/LevelSelect/StartButton";

// From the menu into the challenge stage: steer about, pause and resume, shield, a second finger.
const std::string kPlay = fmt::format(
    "f20 click {}\n"
    "f60 down 0 540 600\n"
    "f70 move 0 620 660\n"
    "f120 move 0 420 700\n"
    "f150 click Managers/UI/InGame/PauseButton\n"
    "f170 click Managers/UI/PauseMenu/ResumeButton\n"
    "f200 key A\n"
    "f230 down 1 900 300\n"
    "f260 move 1 700 500\n"
    "f300 up 1 700 500\n"
    "f330 move 0 560 520\n"
    "f400 up 0 560 520\n",
    kStart);

struct Played {
  nlohmann::json report;
  std::string replayFile;
};

// The sections a replay must give again.
void expectSameRun(const nlohmann::json& recorded, const nlohmann::json& replayed) {
  for (const char* section : {"run", "player", "bullets", "monsters", "boss", "endless"}) {
    EXPECT_EQ(recorded[section], replayed[section]) << section;
  }
  EXPECT_EQ(recorded["game"]["gameState"], replayed["game"]["gameState"]);
  EXPECT_EQ(recorded["game"]["nextSceneIndex"], replayed["game"]["nextSceneIndex"]);
  EXPECT_EQ(recorded["clock"], replayed["clock"]);
}

void addClock(StateReport& report) {
  report.addSection("clock", [](World& w) -> nlohmann::json {
    return {
        {"frames", w.time().frameCount()}, {"gameTime", w.time().gameTime()}, {"scene", w.scenes().activeSceneIndex()}};
  });
}

class ReplayScenario : public ::testing::Test {
 protected:
  void SetUp() override { JoyStick::xmag = JoyStick::zmag = 0.0f; }
  void TearDown() override { JoyStick::xmag = JoyStick::zmag = 0.0f; }

  // The game from its start menu, the script played frame by frame, each frame `frameTime(n)`
  // long; `betweenFrames` runs before every frame (what a window does besides playing).
  Played record(const std::string& script, std::uint64_t frames, const std::function<float(std::uint64_t)>& frameTime,
                const std::function<void(World&)>& beforePlay = {},
                const std::function<void(World&)>& betweenFrames = {}) {
    World world;
    StateReport report;
    world.dataFolder().setPath(recordFolder.string());
    Game::install(world, report);
    addClock(report);
    ReplayRecorder recorder(world);
    Game::start(world, 0);
    if (beforePlay) beforePlay(world);
    InputScriptPlayer player(InputScript::parse(script, "scenario.txt", kFrame));
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
      player.runActionsFor(world, frame);
      if (betweenFrames) betweenFrames(world);
      recorder.runFrame(frameTime(frame));
    }
    EXPECT_EQ(player.failedClicks(), 0);
    Played played{report.build(world), recorder.finish()};
    EXPECT_FALSE(played.replayFile.empty());
    return played;
  }

  nlohmann::json playBack(const std::string& file) {
    World world;
    StateReport report;
    world.dataFolder().setPath(playFolder.string());
    Game::install(world, report);
    addClock(report);
    ReplayPlayer player(ReplayFile::readForPlayback(file));
    player.begin(world);
    while (!player.finished()) world.runFrame(player.feedNextFrame(world));
    EXPECT_EQ(player.clicksFailed(), 0);
    return report.build(world);
  }

  fs::path recordFolder = freshFolder() / "recorded";
  fs::path playFolder = recordFolder.parent_path() / "played";
};

TEST_F(ReplayScenario, AScriptedRunReplaysToTheSameReport) {
  const Played recorded = record(kPlay, 480, [](std::uint64_t) { return static_cast<float>(kFrame); });
  ASSERT_EQ(recorded.report["clock"]["scene"], 2);
  EXPECT_EQ(recorded.report["game"]["gameState"], "InGame");
  const nlohmann::json replayed = playBack(recorded.replayFile);
  expectSameRun(recorded.report, replayed);
  EXPECT_EQ(recorded.report["game"]["save"], replayed["game"]["save"]);  // nothing credited in either
}

// A window's frames come as they come: 8 to 45 ms, never twice the same, and the fingers move every frame.
TEST_F(ReplayScenario, UnevenFrameTimesReplayExactly) {
  std::string script = fmt::format("f10 click {}\nf40 down 0 540 600\n", kStart);
  for (int f = 41; f < 400; ++f) {
    script += fmt::format("f{} move 0 {:.3f} {:.3f}\n", f, 540.0 + 150.0 * std::sin(f * 0.05),
                          600.0 + 90.0 * std::cos(f * 0.07));
  }
  script += "f400 up 0 540 600\n";
  std::uint32_t lcg = 12345;
  const auto uneven = [&lcg](std::uint64_t) {
    lcg = lcg * 1664525u + 1013904223u;
    return 0.008f + static_cast<float>(lcg >> 8) / static_cast<float>(1u << 24) * 0.037f;
  };
  const Played recorded = record(script, 420, uneven);
  expectSameRun(recorded.report, playBack(recorded.replayFile));
}

// What only looks (particles, shakes, clouds) may draw from its own stream as much as it likes:
// no mode's run may notice. The replay draws nothing extra.
TEST_F(ReplayScenario, DrawsFromTheLooksStreamDoNotChangeTheRun) {
  const struct {
    const char* mode;
    const char* arrow;  // from the challenge stage on the carousel
    int presses;
    int scene;
  } modes[] = {{"challenge", "RightArrow", 0, 2}, {"endless", "LeftArrow", 1, 1}, {"gauntlet", "RightArrow", 5, 7}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    std::string choose;
    for (int i = 0; i < m.presses; ++i) {
      choose += fmt::format("f{} click Managers/UI/StartMenu/LevelSelect/{}\n", 5 + i, m.arrow);
    }
    std::uint64_t extra = 0;
    const Played recorded = record(
        choose + kPlay, 420, [](std::uint64_t) { return static_cast<float>(kFrame); }, {},
        [&extra](World& w) {
          for (std::uint64_t i = 0; i < ++extra % 5; ++i) w.visualRandom().nextBits();
        });
    EXPECT_EQ(recorded.report["clock"]["scene"], m.scene);
    expectSameRun(recorded.report, playBack(recorded.replayFile));
  }
}

// Between frames a window does more than feed input: a gamepad's stick writes the joystick's
// axes, and losing the focus or the gamepad's Start toggles the pause.
TEST_F(ReplayScenario, AGamepadsStickAndPausesBetweenFramesReplay) {
  const Played recorded = record(
      fmt::format("f10 click {}\n", kStart), 420, [](std::uint64_t) { return static_cast<float>(kFrame); }, {},
      [frame = std::uint64_t{0}](World&) mutable {
        ++frame;
        if (frame >= 100 && frame < 300) {
          JoyStick::xmag = std::sin(static_cast<float>(frame) * 0.1f);
          JoyStick::zmag = frame < 200 ? 0.6f : -0.6f;
        }
        if (frame == 300) JoyStick::xmag = JoyStick::zmag = 0.0f;
        if (frame == 220) PauseRequest::pauseIfPlaying();
        if (frame == 260) PauseRequest::toggle();
      });
  const Replay replay = ReplayFile::read(recorded.replayFile);
  EXPECT_EQ(std::ranges::count_if(replay.frames, [](const ReplayFrame& f) { return f.pauseToggled; }), 2);
  expectSameRun(recorded.report, playBack(recorded.replayFile));
}

// Keys held down steer, and a replay holds them just as long: from one held on the menu as the
// run is asked for (forgotten there) through diagonals and a skill to the window losing the
// keyboard mid-run, which lets go of every key and pauses.
TEST_F(ReplayScenario, AKeyboardSteeredRunReplaysExactly) {
  const std::string script = fmt::format(
      "f5 keydown Left\n"
      "f10 click {}\n"
      "f60 keydown Right\n"
      "f80 keyup Left\n"
      "f90 keydown Up\n"
      "f120 keyup Right\n"
      "f150 key A\n"
      "f160 keydown Left\n"
      "f200 keyup Up\n"
      "f220 keydown Down\n"
      "f280 keydown Right\n"
      "f300 keyup Right\n",
      kStart);
  const auto loseTheKeyboard = [frame = std::uint64_t{0}](World& w) mutable {
    if (++frame != 250) return;
    w.input().releaseKeys();
    PauseRequest::pauseIfPlaying();
  };
  const Played recorded = record(
      script, 320, [](std::uint64_t) { return static_cast<float>(kFrame); }, {}, loseTheKeyboard);
  ASSERT_EQ(recorded.report["clock"]["scene"], 2);
  EXPECT_EQ(recorded.report["game"]["gameState"], "Pause");
  EXPECT_GT(std::abs(recorded.report["player"]["position"][0].get<double>()), 1.0) << "the keys were meant to steer";
  expectSameRun(recorded.report, playBack(recorded.replayFile));
}

// A run lost early: the recorded run credits and saves, its replay settles the same way and
// leaves the record as it started and its data folder without a save file or replays.
TEST_F(ReplayScenario, ASettledRunReplaysItsOutcomeAndCreditsNothing) {
  const Played recorded = record(
      fmt::format("f10 click {}\n", kStart), 1500, [](std::uint64_t) { return static_cast<float>(kFrame); },
      [](World&) { GameManager::_instance->playerSaveData.planeSaveData->at(0).hp = 1; });
  ASSERT_EQ(recorded.report["game"]["gameState"], "LevelFail") << "the plane was meant to fall";
  EXPECT_TRUE(fs::exists(recordFolder / "playersavedata.txt"));

  const Replay replay = ReplayFile::read(recorded.replayFile);
  EXPECT_EQ(replay.outcome, GameState::LevelFail);
  EXPECT_EQ(replay.score, recorded.report["run"]["totalScore"]);
  const nlohmann::json replayed = playBack(recorded.replayFile);
  expectSameRun(recorded.report, replayed);
  EXPECT_EQ(replayed["game"]["save"]["money"], replay.startingRecord.money);
  EXPECT_FALSE(fs::exists(playFolder / "playersavedata.txt"));
  EXPECT_FALSE(fs::exists(playFolder / "replays"));
}

// The gauntlet's pattern spawner keeps a record of its table in the data folder: a replayed run
// is no run of its own and leaves the folder as it found it.
TEST_F(ReplayScenario, AReplayedRunWritesNothingIntoTheDataFolder) {
  const Played recorded =
      record(fmt::format("f4 click {0}/RightArrow\nf5 click {0}/RightArrow\nf6 click {0}/RightArrow\n"
                         "f7 click {0}/RightArrow\nf8 click {0}/RightArrow\nf10 click {1}\n",
                         "Managers/UI/StartMenu/LevelSelect", kStart),
             300, [](std::uint64_t) { return static_cast<float>(kFrame); });
  ASSERT_EQ(recorded.report["clock"]["scene"], SceneBuild::kGauntlet);
  playBack(recorded.replayFile);
  std::vector<std::string> written;
  if (fs::exists(playFolder)) {
    for (const auto& entry : fs::recursive_directory_iterator(playFolder)) written.push_back(entry.path().string());
  }
  EXPECT_TRUE(written.empty()) << fmt::format("{}", fmt::join(written, ", "));
}

// Leaving a lost run through the end panel's Menu button, then playing again: the first run is
// filed as settled (and so kept as the mode's best), though the menu's fresh managers are up
// by the time it is filed.
TEST_F(ReplayScenario, ARunLeftThroughTheEndPanelIsFiledSettled) {
  const Played recorded = record(
      fmt::format("f10 click {0}\nf1560 click Managers/UI/LevelEnd/MenuButton\nf1700 click {0}\n", kStart), 1760,
      [](std::uint64_t) { return static_cast<float>(kFrame); },
      [](World&) { GameManager::_instance->playerSaveData.planeSaveData->at(0).hp = 1; });
  ASSERT_EQ(recorded.report["clock"]["scene"], 2) << "the second run was meant to be under way";
  const fs::path best = recordFolder / "replays" / "best-challenge";
  ASSERT_TRUE(fs::exists(best));
  EXPECT_EQ(ReplayFile::read(best.string()).outcome, GameState::LevelFail);
}

// "Watch replay" may be pressed again on the same end panel: the run, filed the first time,
// is still the one to show, until another scene is asked for.
TEST_F(ReplayScenario, TheRunFiledLastStaysWatchableUntilTheNextScene) {
  World world;
  StateReport report;
  world.dataFolder().setPath(recordFolder.string());
  Game::install(world, report);
  ReplayRecorder recorder(world);
  Game::start(world, 0);
  InputScriptPlayer player(InputScript::parse(fmt::format("f2 click {}\n", kStart), "scenario.txt", kFrame));
  for (std::uint64_t frame = 1; frame <= 60; ++frame) {
    player.runActionsFor(world, frame);
    recorder.runFrame(static_cast<float>(kFrame));
  }
  EXPECT_TRUE(recorder.lastFiled().empty()) << "nothing filed while the run goes on";
  const std::string filed = recorder.finish();
  ASSERT_FALSE(filed.empty());
  EXPECT_EQ(recorder.lastFiled(), filed);
  EXPECT_TRUE(recorder.finish().empty());  // filed once
  EXPECT_EQ(recorder.lastFiled(), filed);
  world.scenes().loadSceneAsync(0);
  recorder.runFrame(static_cast<float>(kFrame));
  EXPECT_TRUE(recorder.lastFiled().empty());
}

}  // namespace
