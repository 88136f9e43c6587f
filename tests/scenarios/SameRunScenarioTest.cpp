#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "autopilot/AttractMode.h"
#include "autopilot/Autopilot.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct RunOptions {
  int scene = 0;
  std::uint64_t seed = 1;
  bool autopilot = false;
  const char* script = "";  // none when empty
  int seconds = 0;
};

// The run as a test plays it: the game installed and started in this process, with what the
// headless front end adds beside it (the autopilot, else the attract mode), and nothing else —
// no settings, no recorder.
nlohmann::json playedHere(const RunOptions& run, const std::filesystem::path& dataDir) {
  JoyStick::xmag = JoyStick::zmag = 0.0f;  // shared axes: nothing left over from another test
  const std::size_t linesBefore = Log::linesWritten();
  World world;
  world.seed(run.seed);
  world.dataFolder().setPath(dataDir.string());
  StateReport report;
  report.addEngineSection();
  Game::install(world, report);
  std::optional<InputScriptPlayer> player;
  if (*run.script) player.emplace(InputScript::parse(run.script, "script.txt", kFrame));
  if (run.autopilot) {
    Autopilot::addTo(world);
  } else {
    AttractMode::addTo(world);
  }
  Game::start(world, run.scene);
  for (std::uint64_t frame = 1; frame <= static_cast<std::uint64_t>(run.seconds) * 60; ++frame) {
    if (player) player->runActionsFor(world, frame);
    world.runFrame(static_cast<float>(kFrame));
  }
  nlohmann::json played = report.build(world);
  played["engine"]["logLines"] = Log::linesWritten() - linesBefore;  // this process logs other tests' lines too
  JoyStick::xmag = JoyStick::zmag = 0.0f;
  return played;
}

nlohmann::json playedByTheProgram(const RunOptions& run, const std::filesystem::path& folder) {
  std::string arguments =
      fmt::format("--headless --data-dir program --scene {} --seed {} --seconds {} --report report.json", run.scene,
                  run.seed, run.seconds);
  if (run.autopilot) arguments += " --autopilot";
  if (*run.script) {
    ProgramRun::write(folder / "script.txt", run.script);
    arguments += " --input script.txt";
  }
  std::filesystem::create_directory(folder / "program");
  const ProgramRun program = ProgramRun::start(folder, arguments);
  EXPECT_EQ(program.exitCode, 0) << program.err;
  nlohmann::json played = nlohmann::json::parse(ProgramRun::read(folder / "report.json"), nullptr, false);
  if (played.contains("script")) {
    EXPECT_EQ(played["script"]["failedClicks"], 0);
    played.erase("script");  // the test plays the same script without that section
  }
  return played;
}

// A run is its seed and its input: the game started in a test plays, frame for frame, the run
// the program plays, whatever the program does around it (its recorder, its settings, its
// data folder). A credited run begins from streams seeded afresh, recorded or not.
TEST(SameRunScenario, TheGameStartedHerePlaysTheProgramsRun) {
  const RunOptions runs[] = {
      {1, 4, true, "", 30},
      {2, 4, true, "", 30},
      {3, 4, true, "", 30},
      // From the menu into the challenge stage, then a restart from the pause menu mid-run.
      {0, 4, false,
       "f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n"
       "f600 click Managers/UI/InGame/PauseButton\n"
       "f620 click Managers/UI/PauseMenu/RestartButton\n",
       25},
  };
  for (const RunOptions& run : runs) {
    SCOPED_TRACE(fmt::format("scene {}, seed {}{}", run.scene, run.seed, *run.script ? ", scripted" : ""));
    const std::filesystem::path folder = freshFolder();
    std::filesystem::create_directory(folder / "here");
    const nlohmann::json here = playedHere(run, folder / "here");
    const nlohmann::json program = playedByTheProgram(run, folder);
    EXPECT_EQ(here["engine"]["sceneIndex"], run.scene == 0 ? 2 : run.scene);
    EXPECT_EQ(here, program) << nlohmann::json::diff(program, here).dump(1);
  }
}

}  // namespace
