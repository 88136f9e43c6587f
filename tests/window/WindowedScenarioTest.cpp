#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "FreshFolder.h"
#include "app/Settings.h"
#include "ProgramRun.h"
#include "StoredPng.h"

namespace {

std::size_t distinctColours(const StoredPng& shot) {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
    colours.insert(std::uint32_t{shot.rgba[i]} << 16 | std::uint32_t{shot.rgba[i + 1]} << 8 | shot.rgba[i + 2]);
  }
  return colours.size();
}

struct FramePace {
  int frames = 0;
  double mean = 0.0;
  double slowest = 0.0;
  double period = 0.0;
};

// The frame pace the program prints with the screenshot of frame `frame` into shot.png.
FramePace framePaceOf(const std::string& out, int frame) {
  const std::string report = "frame " + std::to_string(frame) + " saved to shot.png; frame loop: ";
  const auto at = out.find(report);
  FramePace pace;
  if (at == std::string::npos) {
    ADD_FAILURE() << out;
    return pace;
  }
  EXPECT_EQ(std::sscanf(out.c_str() + at + report.size(),
                        "%d frames, %lf ms on average, slowest %lf ms, display period %lf ms", &pace.frames, &pace.mean,
                        &pace.slowest, &pace.period),
            4)
      << out;
  return pace;
}

// The game in a real window on a display of its own: from the start menu into the challenge
// stage, a finger dragging the plane about while it fires, and a screenshot of what it drew.
TEST(WindowedScenario, MenuToChallengeFlyAndFireThenScreenshot) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto folder = freshFolder();
  ProgramRun::write(folder / "script.txt",
                    "f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n"
                    "f90 down 0 270 300\n"
                    "f110 move 0 380 360\n"
                    "f150 move 0 160 360\n"
                    "f190 move 0 270 420\n");
  // The display libraries keep some memory to the end of the process: leaks are checked headless.
  const ProgramRun run = ProgramRun::start(folder, "--data-dir . --input script.txt --screenshot 240 shot.png",
                                           "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr("click failed")));

  const FramePace pace = framePaceOf(run.out, 240);
  EXPECT_EQ(pace.frames, 238);  // frames 2 to 239: each was presented, none skipped
  EXPECT_GT(pace.mean, pace.period * 0.9) << "no faster than the display: a frame cap holds the loop";
  EXPECT_LT(pace.mean, pace.period * 1.6) << "and not far slower";

  const StoredPng shot = StoredPng::read((folder / "shot.png").string());
  EXPECT_EQ(shot.width, 648);  // the first window: 9 : 16 at 90 % of the display's height
  EXPECT_EQ(shot.height, 1152);
  EXPECT_GT(distinctColours(shot), 50u) << "a lit scene has many shades, a blank one a few";
}

// The first window on displays of several sizes: a portrait phone's shape at 90 % of the
// display's height, centred, so that its title bar and edges are on the screen; a size the player
// chose is kept where it fits and shrunk, its shape kept, where it does not.
TEST(WindowedScenario, TheFirstWindowIsFittedToTheDisplayAndCentredOnIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const struct {
    const char* display;
    const char* settings;  // none when empty
    const char* placement;
  } cases[] = {
      {"1280x720x24", "", "Window of 365x648 at 457,36, on a display area of 1280x720 at 0,0"},
      {"1920x1080x24", "", "Window of 547x972 at 686,54, on a display area of 1920x1080 at 0,0"},
      {"1280x720x24", R"({"windowWidth":1080,"windowHeight":1920})", "Window of 365x648 at 457,36"},
      {"1280x720x24", R"({"windowWidth":600,"windowHeight":500})", "Window of 600x500 at 340,110"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " " + c.settings);
    const auto folder = freshFolder();
    if (*c.settings) ProgramRun::write(folder / "settings.json", c.settings);
    const ProgramRun run =
        ProgramRun::start(folder, "--data-dir . --screenshot 5 shot.png",
                          std::string("env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 ") + c.display + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr(c.placement));
  }
}

// A window resized at the menu and then in a run lays the interface out again for its new
// shape: the pause button stands in the top right corner of the landscape window, where a fresh
// start there puts it, not in the middle where the portrait column had it.
TEST(WindowedScenario, AResizedWindowLaysTheRunOutAgain) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto folder = freshFolder();
  ProgramRun::write(folder / "settings.json", R"({"windowWidth":540,"windowHeight":960})");
  ProgramRun::write(folder / "script.txt",
                    "f10 screen 1280 720\n"
                    "f20 click Managers/UI/StartMenu/LevelSelect/StartButton\n"
                    "f80 screen 540 960\n"
                    "f90 screen 1280 720\n");
  const ProgramRun run = ProgramRun::start(folder, "--data-dir . --input script.txt --screenshot 120 shot.png",
                                           "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1920x1200x24'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const StoredPng shot = StoredPng::read((folder / "shot.png").string());
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  const std::size_t at = (25u * 1280u + 1220u) * 4u;  // inside the pause button, clear of its label
  EXPECT_EQ(std::vector<int>(shot.rgba.begin() + at, shot.rgba.begin() + at + 3), (std::vector<int>{41, 107, 199}))
      << "the button's face";
  const Settings kept = Settings::load(folder.string());
  EXPECT_EQ(kept.windowSize, glm::ivec2(1280, 720)) << "a size the window was given is the one to open with";
}

// A still menu is not drawn again, so its frames cost next to nothing: the loop must still wait
// for the display's period rather than spin through frames.
TEST(WindowedScenario, StartMenuHoldsTheDisplayRate) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto folder = freshFolder();
  const ProgramRun run = ProgramRun::start(folder, "--data-dir . --screenshot 180 shot.png",
                                           "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const FramePace pace = framePaceOf(run.out, 180);
  // The first frames (loading the first scene) are long; past them every frame waits its period.
  const double meanAfterFirst = (pace.mean * pace.frames - pace.slowest) / (pace.frames - 1);
  EXPECT_GT(meanAfterFirst, pace.period * 0.95);
  EXPECT_LT(meanAfterFirst, pace.period * 1.2);
}

// Without any display: SDL's offscreen driver gives a real GL context through EGL, so the
// same screenshot can be taken on a machine with no X server.
TEST(WindowedScenario, ScreenshotOffscreenWithoutADisplay) {
  const auto folder = freshFolder();
  const ProgramRun run = ProgramRun::start(folder, "--data-dir . --demo --screenshot 30 shot.png",
                                           "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                                           "ASAN_OPTIONS=detect_leaks=0");
  if (run.exitCode != 0 && run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const StoredPng shot = StoredPng::read((folder / "shot.png").string());
  ASSERT_GT(shot.width, 0);
  EXPECT_GT(distinctColours(shot), 20u) << "the demo's movers, gate and button, not only the sky";
}

// Fullscreen switched on and off again from the options screen: the offscreen driver (a
// display of 1024 x 768) reports its display's size for the window, which is no size the
// player chose, and the window and the settings keep the player's.
TEST(WindowedScenario, LeavingFullscreenKeepsThePlayersWindowSize) {
  const auto folder = freshFolder();
  ProgramRun::write(folder / "settings.json", R"({"windowWidth":500,"windowHeight":700})");  // within 1024 x 768
  ProgramRun::write(folder / "script.txt",
                    "f10 click Managers/MenuBar/OptionsButton\n"
                    "f20 click Managers/UI/Options/Panel/FullscreenButton\n"
                    "f40 click Managers/UI/Options/Panel/FullscreenButton\n");
  const ProgramRun run = ProgramRun::start(folder, "--data-dir . --input script.txt --screenshot 60 shot.png",
                                           "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                                           "ASAN_OPTIONS=detect_leaks=0");
  if (run.exitCode != 0 && run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Settings kept = Settings::load(folder.string());
  EXPECT_FALSE(kept.preferences.fullscreen);
  EXPECT_EQ(kept.windowSize, glm::ivec2(500, 700));
  const StoredPng shot = StoredPng::read((folder / "shot.png").string());
  EXPECT_EQ(shot.width, 500);
  EXPECT_EQ(shot.height, 700);
}

// --screen W H is the window's size as asked, not fitted to the display: SDL's offscreen display
// of 1024 x 768 would shrink a 540 x 960 window to 389 x 691. It wins over the settings' size and
// fullscreen, which it leaves as they were, and a replay watched in such a window shows its
// recorded screen in it.
TEST(WindowedScenario, TheScreenOptionSizesTheWindowExactly) {
  const auto folder = freshFolder();
  const std::string settings = R"({"fullscreen":true,"windowWidth":600,"windowHeight":500})";
  ProgramRun::write(folder / "settings.json", settings);
  const ProgramRun recorded = ProgramRun::start(
      folder, "--headless --autopilot --scene 2 --seed 1 --seconds 3 --screen 540 960 --data-dir rec");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  std::string replay;
  for (const auto& e : std::filesystem::directory_iterator(folder / "rec" / "replays")) replay = e.path().string();
  const struct {
    std::string arguments;
    int width;
    int height;
  } cases[] = {
      {"--scene 2 --screen 540 960", 540, 960},
      {"--screen 1280 720", 1280, 720},
      {"--replay '" + replay + "' --screen 540 960", 540, 960},
      {"--replay '" + replay + "' --screen 1280 720", 1280, 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run =
        ProgramRun::start(folder, "--data-dir . " + c.arguments + " --screenshot 120 shot.png",
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    if (run.exitCode != 0 && run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const StoredPng shot = StoredPng::read((folder / "shot.png").string());
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_GT(distinctColours(shot), 50u) << "the stage drawn, not a blank window";
    EXPECT_EQ(ProgramRun::read(folder / "settings.json"), settings);
  }
}

TEST(WindowedScenario, ScreenshotsThatCannotBeTakenAreRefusedOrReported) {
  const auto folder = freshFolder();
  const std::string offscreen = "env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
  const struct {
    const char* arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"--screenshot 0 shot.png", 2, "frames are counted from 1"},
      {"--screenshot 5", 2, "--screenshot"},
      {"--headless --screenshot 5 shot.png", 2, "--screenshot"},
      {"--demo --screenshot 3 missing-folder/shot.png", 1,
       "Screenshot not saved: cannot create missing-folder/shot.png.tmp: No such file or directory"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = ProgramRun::start(folder, std::string("--data-dir . ") + c.arguments, offscreen);
    if (run.err.find("neither OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr(c.message)) << c.arguments;
  }
}

}  // namespace

namespace {

// Left alone on the menu, the game shows its demo; someone moving the mouse over the window is
// someone there, as a tap would be, and the menu comes back.
TEST(WindowedScenario, MovingTheMouseEndsTheAttractDemo) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  const auto folder = freshFolder();
  // The demo begins after 30 s; at 34 s the pointer moves over the window (centred on the screen).
  const std::string moveAt34s =
      "sh -c '(sleep 34; xdotool mousemove 300 600 sleep 0.2 mousemove 320 640) & exec \"$0\" \"$@\"'";
  const ProgramRun run =
      ProgramRun::start(folder, "--data-dir . --log game.log --screenshot 2400 shot.png",
                        "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " + moveAt34s);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string log = ProgramRun::read(folder / "game.log");
  // The stage's managers say so as the demo's run begins; the menu's ad loads as the menu opens.
  const auto demo = log.find("Check skill amount");
  ASSERT_NE(demo, std::string::npos) << "the demo began";
  EXPECT_NE(log.find("ad load", demo), std::string::npos) << "the menu came back\n" << log;
}

}  // namespace

namespace {

// A recorded run played back in a window titled as its replay, which keys steer: Right seeks
// 10 s on, so that frame 900 of the run comes some 600 displayed frames early.
TEST(WindowedScenario, AReplayWindowIsTitledAsOneAndSeeksOnRight) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && "
                  "command -v xprop >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run, xdotool or xprop is not installed";
  }
  const auto folder = freshFolder();
  const ProgramRun recorded = ProgramRun::start(
      folder, "--headless --autopilot --scene 2 --seed 2 --seconds 20 --screen 540 960 --data-dir rec");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  std::string replay;
  for (const auto& e : std::filesystem::directory_iterator(folder / "rec" / "replays")) replay = e.path().string();
  ProgramRun::write(folder / "steer.sh",
                    "sleep 3; w=$(xdotool search --name 'replay of' | head -1)\n"
                    "xprop -id \"$w\" _NET_WM_NAME > title.txt; xdotool key --window \"$w\" Right\n");
  const ProgramRun run = ProgramRun::start(folder, "--replay '" + replay + "' --screenshot 900 shot.png",
                                           "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' "
                                           "sh -c '(sh steer.sh) & exec \"$0\" \"$@\"'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(ProgramRun::read(folder / "title.txt"), ::testing::HasSubstr("\"skyraid - replay of Challenge stage, "));
  const FramePace pace = framePaceOf(run.out, 900);
  EXPECT_LT(pace.frames, 450) << "the seek skipped the frames between";
}

}  // namespace
