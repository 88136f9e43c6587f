#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What the command line chose, shared by the windowed and the headless front ends.
struct FrontEndOptions {
  int scene = 0;           // build index to start in
  std::uint64_t seed = 1;  // game-rule random stream
  std::string dataDir;     // persistent data folder; empty = the user's default
  std::string logFile;     // also write the log here
  std::string stageFile;   // played as the challenge stage, reloaded when saved
  // Headless only.
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  double frameSeconds = 1.0 / 60.0;  // fixed frame time
  std::string reportFile;
  bool demo = false;                          // run the engine demo scene
  std::string inputScript;                    // played frame by frame, headless or in a window
  std::string replayFile;                     // a recorded run to play back, headless or in a window
  bool autopilot = false;                     // the autopilot plays, headless or in a window
  std::optional<int> runs;                    // headless, with the autopilot: stop once it has flown this many runs
  bool minuteStats = false;                   // headless: memory and frame times at each minute of the clock
  std::optional<std::pair<int, int>> screen;  // headless: the screen's pixels; windowed: the window's, exactly
  // Windowed only: seconds into the first scene (and into each reloaded stage), flown undrawn.
  double fromSeconds = 0.0;
  // Windowed only: save frame N as a PNG file, report the frame pace on stdout, and quit.
  std::optional<std::uint64_t> screenshotFrame;
  std::string screenshotFile;
};
