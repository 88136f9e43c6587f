/*
 * Runs the built program as a child process through the shell and judges it from outside, by its
 * exit code, what it prints and the JSON report it leaves. A test writes any input files into its
 * fixture's folder, starts the program there, then reads the report back. ProgramRun::start
 * changes into that folder, so scripts, logs and reports are named by relative paths. report()
 * rereads the file at each call, so it shows the latest run that wrote one. Expected exit codes
 * are 1 when a run fails and 2 when arguments or input are refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class HeadlessProgramTest : public ::testing::Test {
 protected:
  std::filesystem::path folder = freshFolder();

  // ProgramRun::read gives an empty string for a file that is not there, and parsing that throws,
  // so a run without a report fails the test here.
  nlohmann::json report() { return nlohmann::json::parse(ProgramRun::read(folder / "report.json")); }
};

TEST_F(HeadlessProgramTest, DemoRunsItsDefaultFiveSecondsAndSaysWhatItDid) {
  // No length is given, so the demo's own default holds: 5 s at 60 frames a second are the 300
  // frames looked for below.
  const ProgramRun run = ProgramRun::start(folder, "--headless --demo --report report.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("demo: 5.0 s, 300 frames, spawned "));
  const nlohmann::json r = report();
  EXPECT_EQ(r["engine"]["framesRun"], 300);
  EXPECT_EQ(r["engine"]["sceneName"], "EngineDemo");
  EXPECT_EQ(r["engine"]["quitRequested"], false);
  EXPECT_GT(r["demo"]["spawned"].get<int>(), 10);
  EXPECT_EQ(r["demo"]["alive"].get<int>(), r["demo"]["spawned"].get<int>() - r["demo"]["destroyed"].get<int>());
}

// What ./play shows without a display.
TEST_F(HeadlessProgramTest, AutopilotFliesTheChallengeStageAndSumsUpTheRun) {
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --autopilot --stats --scene 2 --seconds 60 --report report.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("autopilot, challenge stage: still flying after 59."));
  EXPECT_THAT(run.out, ContainsRegex("score [0-9]+, [0-9]+ monsters shot down, health [0-9]+ of 10 left"));
  // Frame count and game clock are exact; real time and the factor depend on the machine, so any
  // number matches.
  EXPECT_THAT(run.out,
              ContainsRegex("3600 frames \\(60.0 s of game clock\\) in [0-9.]+ s of real time: [0-9]+x real time"));
  EXPECT_THAT(run.out, ContainsRegex("stats: minute 1, peak resident [0-9.]+ MB, frames 3600: p50 [0-9.]+ ms, "
                                     "p90 [0-9.]+ ms, p99 [0-9.]+ ms, max [0-9.]+ ms\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("minute 2")));  // the last frame ends the first minute
  const nlohmann::json r = report();
  EXPECT_EQ(r["game"]["gameState"], "InGame");
  EXPECT_GT(r["run"]["monsterKilled"].get<int>(), 3);  // it shoots
  EXPECT_GT(r["player"]["hp"].get<int>(), 0);          // and dodges
}

// A landscape screen shows the sides of the field, where no monster comes down: the pilot
// still flies under its targets rather than keeping to the empty sky.
TEST_F(HeadlessProgramTest, AutopilotShootsOnALandscapeScreen) {
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --autopilot --scene 1 --screen 1280 720 --seconds 40 --report report.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json r = report();
  EXPECT_GT(r["run"]["monsterKilled"].get<int>(), 5);
  EXPECT_GT(r["player"]["hp"].get<int>(), 0);
}

TEST_F(HeadlessProgramTest, ScriptClicksQuitsAndIsReported) {
  // A line starts with its moment, in seconds (0.5s) or as a frame (f40). At 60 frames a second
  // 0.5 s falls near frame 30, so the click by path is over before the touch goes down at frame 40
  // and comes up at the same point.
  ProgramRun::write(folder / "script.txt",
                    "# burst twice, once by path and once by touch, then quit\n"
                    "0.5s click Canvas/Burst\n"
                    "f40 down 0 920 120\n"
                    "f41 up 0 920 120\n"
                    "f50 quit\n");
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --demo --seed 9 --input script.txt --report report.json --log game.log");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json r = report();
  EXPECT_EQ(r["engine"]["framesRun"], 50);
  EXPECT_EQ(r["engine"]["quitRequested"], true);
  EXPECT_EQ(r["demo"]["burstClicks"], 2);
  EXPECT_EQ(r["script"]["failedClicks"], 0);
  EXPECT_THAT(run.err, HasSubstr("demo: burst of 3 movers"));  // log lines reach stderr
  EXPECT_THAT(ProgramRun::read(folder / "game.log"), HasSubstr("demo: burst of 3 movers"));
}

TEST_F(HeadlessProgramTest, SameSeedAndScriptGiveTheSameRun) {
  ProgramRun::write(folder / "script.txt", "f20 click Canvas/Burst\n");
  const std::string arguments = "--headless --demo --frames 120 --input script.txt --report report.json --seed ";
  // A failed run must stop the test, or the next report() could read the file a previous run left
  // and find it equal.
  ASSERT_EQ(ProgramRun::start(folder, arguments + "5").exitCode, 0);
  const nlohmann::json first = report();
  ASSERT_EQ(ProgramRun::start(folder, arguments + "5").exitCode, 0);
  // The whole report is compared, so nothing in it may depend on real time or on the machine's
  // load.
  EXPECT_EQ(report(), first);
  ASSERT_EQ(ProgramRun::start(folder, arguments + "6").exitCode, 0);
  EXPECT_NE(report()["demo"]["lastSpawnX"], first["demo"]["lastSpawnX"]);
}

// A headless run says the same on every machine: the system's locale changes nothing, and only
// the settings file's language, the player's own choice, changes the texts.
TEST_F(HeadlessProgramTest, TheLanguageComesFromTheSettingsAloneNotTheLocale) {
  const std::string arguments = "--headless --scene 0 --seconds 1 --data-dir data --report report.json";
  // The assignments stand before the program in the shell command, so they hold for that process
  // alone. LC_ALL outranks LANG, so setting it keeps the tester's own locale out.
  ASSERT_EQ(ProgramRun::start(folder, arguments, "LANG=C LC_ALL=C").exitCode, 0);
  const nlohmann::json english = report();
  EXPECT_EQ(english["panels"]["carousel"]["stage"], "Challenge");
  ASSERT_EQ(ProgramRun::start(folder, arguments, "LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8").exitCode, 0);
  EXPECT_EQ(report(), english);
  // Writing creates no folders, so data has to be there already after the runs above.
  ProgramRun::write(folder / "data" / "settings.json", R"({"language": "zh-Hans"})");
  // Back to the C locale of the first run: only the settings file differs now, so the Chinese
  // stage name must come from it.
  ASSERT_EQ(ProgramRun::start(folder, arguments, "LANG=C LC_ALL=C").exitCode, 0);
  EXPECT_EQ(report()["panels"]["carousel"]["stage"], "挑战");
}

// The managers live in the start scene: a play scene named on the command line is entered
// from it, as a player enters it, and is played, not shown empty.
TEST_F(HeadlessProgramTest, PlaySceneOnTheCommandLineIsEnteredThroughTheStartScene) {
  const ProgramRun run = ProgramRun::start(folder, "--headless --scene 2 --seconds 2 --report report.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, Not(HasSubstr("missing")));
  const nlohmann::json r = report();
  EXPECT_EQ(r["engine"]["sceneName"], "ChallengeStage");
  EXPECT_EQ(r["game"]["gameState"], "InGame");
  EXPECT_EQ(r["player"]["hp"], r["player"]["max_hp"]);
}

TEST_F(HeadlessProgramTest, ClickOnAMissingWidgetIsLoggedAndFailsTheRun) {
  ProgramRun::write(folder / "script.txt", "f2 click Canvas/Nothing\n");
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --demo --frames 5 --input script.txt --report report.json");
  // The failed click does not end the run: the 5 frames are still played and the report is
  // written, and the failure shows in the exit code.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr("script.txt:1: click failed: no object \"Canvas/Nothing\""));
  EXPECT_EQ(report()["script"]["failedClicks"], 1);
  EXPECT_EQ(report()["engine"]["framesRun"], 5);
}

TEST_F(HeadlessProgramTest, RefusedBeforeAnythingRuns) {
  ProgramRun::write(folder / "bad.txt", "f1 key A\nf7 jump\n");
  // An entry holds the arguments, the exit code and a part of the message expected on standard
  // error. As for the frame limit, 1e19 s at 60 frames a second would be 6e20 frames, above the
  // 1.8e19 a 64-bit count can hold.
  const struct {
    const char* arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"--headless --demo --input bad.txt --report report.json", 2, "bad.txt:2: unknown action \"jump\""},
      {"--headless --input missing.txt --report report.json", 2, "cannot read input script \"missing.txt\""},
      {"--headless --bogus --report report.json", 2, "Usage:"},
      {"--frames 10 --report report.json", 2, "--headless"},
      {"--headless --frames 10 --seconds 2 --report report.json", 2, "excludes"},
      {"--headless --frame-time 0 --report report.json", 2, "--frame-time"},
      // Times that are no number, or more frames than a run can count, never reach the loop.
      {"--headless --seconds nan --report report.json", 2, "--seconds: must be a number of seconds above 0"},
      {"--headless --seconds inf --report report.json", 2, "--seconds: must be a number of seconds above 0"},
      {"--headless --seconds 1e19 --report report.json", 2, "--seconds 1e+19 is more frames than a run can count"},
      {"--headless --frame-time inf --report report.json", 2, "--frame-time: must be a number of seconds above 0"},
      {"--headless --frame-time 1e-300 --frames 2 --report report.json", 2, "--frame-time must be from 1e-06 to 1"},
      {"--headless --frame-time 2 --report report.json", 2, "--frame-time must be from 1e-06 to 1"},
      {"--headless --scene 99 --report report.json", 2, "no scene with build index 99"},
      {"--headless --runs 2 --report report.json", 2, "--autopilot"},
      {"--headless --screen 1280 --report report.json", 2, "--screen"},
      {"--headless --screen 1280 100 --report report.json", 2, "--screen"},
      {"--headless --replay any.replay --screen 540 960 --report report.json", 2,
       "--screen: a replay plays on the screen it was recorded on"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = ProgramRun::start(folder, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.arguments;
    // These are the leading digits of the largest double, which would appear if a range's open
    // upper end were printed in full.
    EXPECT_THAT(run.err, Not(HasSubstr("1797693134862315"))) << c.arguments;  // no bound in 300 digits
    // The cases share one folder, so a report written by one would also be found by those after
    // it; the first case named is the culprit.
    EXPECT_FALSE(std::filesystem::exists(folder / "report.json")) << c.arguments;
  }
}

TEST_F(HeadlessProgramTest, WindowedWithoutADisplayPointsAtHeadless) {
  // With no arguments the program wants a window; env -u takes the display variables from it, so
  // the test also holds when started from a desktop session.
  const ProgramRun run = ProgramRun::start(folder, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr("no display"));
  EXPECT_THAT(run.err, HasSubstr("--headless"));
}

TEST_F(HeadlessProgramTest, HelpAndSaveCommandsAreReachable) {
  const ProgramRun help = ProgramRun::start(folder, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, HasSubstr("--headless"));
  // The command itself is well formed, so the error has to name the file and not fall back on the
  // usage text.
  const ProgramRun show = ProgramRun::start(folder, "save show missing.bin");
  EXPECT_NE(show.exitCode, 0);
  EXPECT_THAT(show.err, HasSubstr("missing.bin"));
  EXPECT_THAT(show.err, Not(HasSubstr("Usage:")));
  EXPECT_EQ(ProgramRun::start(folder, "save").exitCode, 2);  // needs show or write
}

}  // namespace
