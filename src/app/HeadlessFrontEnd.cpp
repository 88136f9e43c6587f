/*
 * Builds a world from the options, steps it without a window and turns the outcome into an exit
 * status. run() checks the options in turn and returns at the first fault, then hands the world to
 * playBack() for a replay or goes on to its own loop, where a script, a stage reload and an
 * autopilot may act on the frames. A finished loop of either kind ends in finishRun(), which
 * writes the report and the summary lines.
 */
#include "app/HeadlessFrontEnd.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "app/FlightSummary.h"
#include "app/LeftoverTempFiles.h"
#include "app/MinuteStatistics.h"
#include "app/Settings.h"
#include "app/StageReload.h"
#include "autopilot/AttractMode.h"
#include "autopilot/Autopilot.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/Game.h"
#include "content/stage/StageSlot.h"
#include "platform/core/FrameCount.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayWatchRequest.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kRefused = 2;
constexpr double kDefaultSeconds = 10.0;
constexpr double kDefaultDemoSeconds = 5.0;

// A count of 0 is raised to 1, so an empty result means only that spanning() gave no count.
std::optional<std::uint64_t> framesFor(double seconds, double frameSeconds) {
  const std::optional<std::uint64_t> frames = FrameCount::spanning(seconds, frameSeconds);
  if (!frames) return std::nullopt;
  return std::max<std::uint64_t>(1, *frames);
}

// How many frames to run: as asked, else a default long enough for the whole script; none
// when the seconds asked for are more frames than a run can count.
std::optional<std::uint64_t> frameLimit(const FrontEndOptions& o, const InputScriptPlayer* player) {
  // An exact frame count wins over seconds and is taken as it is: 0 runs no frames. Neither choice
  // is stretched to fit the script, so actions may be left over at the end.
  if (o.frames) return *o.frames;
  if (o.seconds) return framesFor(*o.seconds, o.frameSeconds);
  // value() throws on an empty count, so the frame time must have been checked before this is
  // called. If the default comes to 600 frames and the script's last frame is 900, 900 are run.
  const std::uint64_t byDefault = framesFor(o.demo ? kDefaultDemoSeconds : kDefaultSeconds, o.frameSeconds).value();
  return player ? std::max(byDefault, player->lastFrame()) : byDefault;
}

// The section keeps the bare player pointer and reads its counts when the report is built, not
// now, so the player must stay in place until the last build. The file name is copied.
void addEngineSections(StateReport& report, const InputScriptPlayer* player, const std::string& scriptFile) {
  report.addEngineSection();
  if (!player) return;
  report.addSection("script", [player, scriptFile](World&) -> nlohmann::json {
    return {
        {"file", scriptFile}, {"failedClicks", player->failedClicks()}, {"actionsNotRun", player->pendingActions()}};
  });
}

}  // namespace

int HeadlessFrontEnd::run(const FrontEndOptions& o, std::ostream& out, std::ostream& err) {
  std::optional<ReplayPlayer> replay;
  if (!o.replayFile.empty()) {
    try {
      replay.emplace(ReplayFile::readForPlayback(o.replayFile));  // refused before anything is touched
    } catch (const ReplayError& e) {
      err << "skyraid: " << e.what() << '\n';
      return kRefused;
    }
  }
  // Has to come before the script is loaded and the frame limit worked out, since both use the
  // frame time.
  if (!FrameCount::isFrameTime(o.frameSeconds)) {
    err << fmt::format("skyraid: --frame-time must be from {:g} to {:g} seconds\n", FrameCount::kShortestFrame,
                       FrameCount::kLongestFrame);
    return kRefused;
  }
  if (!o.logFile.empty() && !Log::setFile(o.logFile)) {
    err << fmt::format("skyraid: cannot open log file \"{}\"\n", o.logFile);
    return kRefused;
  }

  std::optional<InputScriptPlayer> player;
  if (!o.inputScript.empty()) {
    try {
      player.emplace(InputScript::load(o.inputScript, o.frameSeconds));
    } catch (const InputScriptError& e) {
      err << "skyraid: " << e.what() << '\n';
      return kRefused;
    }
  }
  // Worked out for a replay as well, although playBack() runs to the replay's own end: too large a
  // --seconds is refused either way.
  const std::optional<std::uint64_t> limit = frameLimit(o, player ? &*player : nullptr);
  if (!limit) {
    err << fmt::format("skyraid: --seconds {:g} is more frames than a run can count\n", o.seconds.value_or(0.0));
    return kRefused;
  }

  // One slot shared by the game and the reload below, so a stage file loaded again later goes into
  // the slot the game was installed with.
  const auto stage = std::make_shared<StageSlot>();
  if (!o.stageFile.empty() && !StageReload::load(o.stageFile, *stage, err)) return kRefused;

  Settings settings;  // outlives the world, which tells it of each change
  World world;
  world.seed(o.seed);
  // The folder must be set before the settings are looked for, as their path is read back from the
  // world.
  if (!o.dataDir.empty()) world.dataFolder().setPath(o.dataDir);
  StateReport report;
  addEngineSections(report, player ? &*player : nullptr, o.inputScript);
  Game::install(world, report, stage);
  if (replay) return playBack(world, report, *replay, o, out, err);  // a replay leaves the settings alone
  // A failure here does not stop the run. If load() throws, the settings keep their defaults and
  // keepWith() is skipped, so they are not tied to the folder either.
  try {
    const std::string folder = world.dataFolder().path();
    LeftoverTempFiles::removeIn(folder);
    settings = Settings::load(folder);
    settings.keepWith(world, folder);
  } catch (const std::exception& e) {
    Log::error(fmt::format("Settings not read, using the defaults: {}", e.what()));
  }

  if (o.screen) world.input().setScreenSize(o.screen->first, o.screen->second);

  const int scene = o.demo ? world.scenes().buildIndexOf(DemoScene::kName) : o.scene;
  // Covers a negative index as well as one past the end, for the demo's looked-up scene and for
  // the number given in the options.
  if (scene < 0 || scene >= world.scenes().sceneCount()) {
    err << fmt::format("skyraid: there is no scene with build index {} (the game has {})\n", scene,
                       world.scenes().sceneCount());
    return kRefused;
  }
  ReplayRecorder recorder(world);
  Handle<Autopilot> pilot;
  if (o.autopilot) {
    pilot = Autopilot::addTo(world);
  } else {
    AttractMode::addTo(world);
  }
  // Taken before the scene starts, so the wall time in the flight summary includes starting it.
  const auto startedAt = std::chrono::steady_clock::now();
  Game::start(world, scene);
  std::optional<StageReload> reload;  // headless too, a save of the stage file restarts its run
  if (!o.stageFile.empty()) reload.emplace(o.stageFile, stage, o.seed, 0.0);

  std::optional<MinuteStatistics> stats;
  if (o.minuteStats) stats.emplace(out);
  // Frames count from 1, and the script's actions for a frame are run just before that frame.
  for (std::uint64_t frame = 1; frame <= *limit && !world.quitRequested(); ++frame) {
    // Frames the reload runs go through the recorder too, so the recording has no gap, but they do
    // not count towards the limit.
    if (reload) reload->poll(world, [&recorder](float seconds) { recorder.runFrame(seconds); });
    if (player) player->runActionsFor(world, frame);
    // Started after the reload and the script's actions, so the minute statistics leave their time
    // out.
    const auto frameStart = std::chrono::steady_clock::now();
    recorder.runFrame(static_cast<float>(o.frameSeconds));
    if (ReplayWatchRequest::take()) {
      Log::info(
          "Watch replay: there is no window to watch in; the run is filed in the data folder's replays/ as it ends");
    }
    if (stats) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - frameStart;
      stats->frameDone(world.time().realTime(), took.count());
    }
    // Counts runs only when there is an autopilot; without one the run limit has no effect and the
    // frame limit or a quit ends the loop.
    if (o.runs && pilot && pilot->runsSettled() >= *o.runs) break;
  }
  if (stats) stats->finish();
  recorder.finish();
  // Actions left over give a warning and leave the exit status alone, unlike failed clicks, which
  // make it 1 below.
  if (player && player->pendingActions() > 0) {
    Log::warning(
        fmt::format("{}: {} actions after the last frame were not run", o.inputScript, player->pendingActions()));
  }

  const int status = finishRun(world, report, o, player && player->failedClicks() > 0 ? kRunFailed : 0, out, err);
  if (pilot) {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - startedAt;
    for (const std::string& line : FlightSummary::lines(*pilot, world, wall.count())) out << line << '\n';
  }
  return status;
}

// Frame lengths come from the replay, not from the options. feedNextFrame() is an argument of
// runFrame(), so it has finished before the frame it feeds is run.
int HeadlessFrontEnd::playBack(World& world, StateReport& report, ReplayPlayer& replay, const FrontEndOptions& o,
                               std::ostream& out, std::ostream& err) {
  try {
    replay.begin(world);
  } catch (const ReplayError& e) {
    err << fmt::format("skyraid: cannot play replay \"{}\": {}\n", o.replayFile, e.what());
    return kRefused;
  }
  while (!replay.finished() && !world.quitRequested()) world.runFrame(replay.feedNextFrame(world));
  out << fmt::format("replay: {} frames of {} played\n", replay.framesPlayed(), o.replayFile);
  return finishRun(world, report, o, replay.clicksFailed() > 0 ? kRunFailed : 0, out, err);
}

// Takes the status so far and can only worsen it to 1, when the report cannot be written. The
// summary lines are printed in either case.
int HeadlessFrontEnd::finishRun(World& world, StateReport& report, const FrontEndOptions& o, int status,
                                std::ostream& out, std::ostream& err) {
  if (!o.reportFile.empty()) {
    std::ofstream file(o.reportFile, std::ios::trunc);
    file << report.build(world).dump(2) << '\n';
    // One test for both faults: a file that did not open has already failed, and flushing brings
    // out a write error still held back by the buffer.
    if (!file.flush()) {
      err << fmt::format("skyraid: cannot write report \"{}\"\n", o.reportFile);
      status = kRunFailed;
    }
  }
  for (const std::string& line : report.summaryLines(world)) out << line << '\n';
  return status;
}
