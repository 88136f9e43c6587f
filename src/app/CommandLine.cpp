/*
 * Turns the program's arguments into one CommandLineChoice, using the CLI11 parser. Options are
 * first declared with their checks and their ties to one another, and many write straight into the
 * choice's options while parsing. Values held in locals are copied over after a successful parse,
 * once it is known that they were given. Rules that the declarations do not express are tested
 * next, and the action is picked last. Bad usage comes back as an Exit choice with a code rather
 * than as an exception, so the caller has a single result to act on.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Settings.h"
#include "shared/SceneBuild.h"

namespace {
constexpr int kUsageError = 2;

// A number of seconds above 0, said in a few words; CLI's range check would print its bound
// in 300 digits and let NaN through.
const CLI::Validator kPositiveSeconds(
    [](std::string& text) {
      // A CLI11 validator answers with an empty string to accept and with the error text to
      // refuse. The finite test has to stand beside the comparison: NaN <= 0.0 is false, so the
      // comparison alone would accept NaN, and infinity as well.
      double value = 0.0;
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0.0) {
        return std::string("must be a number of seconds above 0");
      }
      return std::string();
    },
    "SECONDS");
}  // namespace

CommandLineChoice CommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CommandLineChoice choice;
  FrontEndOptions& o = choice.options;

  CLI::App app{"skyraid: a top-down shoot-'em-up. Without options it opens the game in a window.", "skyraid"};
  app.set_help_flag("-h,--help", "Show this help and exit");

  bool headless = false;
  // The returned option pointers are kept where a later needs, excludes or count refers to them,
  // so an option must be declared before those that name it.
  auto* headlessFlag =
      app.add_flag("--headless", headless, "Run the game loop without a window, with fixed frame time");
  auto* sceneOption =
      app.add_option("--scene", o.scene, "Build index of the scene to start in")->check(CLI::NonNegativeNumber);
  auto* seedOption = app.add_option("--seed", o.seed, "Seed of the game's random stream");
  app.add_option("--data-dir", o.dataDir, "Folder for the save file instead of $XDG_DATA_HOME/skyraid");
  app.add_option("--log", o.logFile, "Also write the log to this file");
  auto* stageOption =
      app.add_option("--stage", o.stageFile,
                     "Play this stage file (docs/stages.md) as the challenge stage, from scene 2 unless "
                     "--scene says otherwise; saving the file while it runs restarts the run with it");
  auto* fromOption = app.add_option("--from", o.fromSeconds,
                                    "Window: start this many seconds into the run, flown there without drawing first")
                         ->check(kPositiveSeconds)
                         ->excludes(headlessFlag);

  // These start at 0 and reach the options only if count() shows that they were given, so an
  // absent option leaves the field in FrontEndOptions at its own default.
  std::uint64_t frames = 0;
  double seconds = 0.0;
  auto* framesOption = app.add_option("--frames", frames, "Headless: number of frames to run")
                           ->check(CLI::PositiveNumber)
                           ->needs(headlessFlag);
  // A run's length is given in frames or in seconds, not both; excludes works in both directions,
  // whichever comes first on the line. needs is one-way: --headless is accepted without either of
  // them.
  auto* secondsOption = app.add_option("--seconds", seconds, "Headless: seconds of game clock to run")
                            ->check(kPositiveSeconds)
                            ->needs(headlessFlag)
                            ->excludes(framesOption);
  auto* frameTimeOption = app.add_option("--frame-time", o.frameSeconds, "Headless: seconds per frame (default 1/60)")
                              ->check(kPositiveSeconds)
                              ->needs(headlessFlag);
  auto* inputOption = app.add_option("--input", o.inputScript,
                                     "Input script to play, headless or in the window (see docs/headless.md)");
  app.add_option("--report", o.reportFile, "Headless: write the final state as JSON to this file")->needs(headlessFlag);
  auto* autopilotFlag = app.add_flag("--autopilot", o.autopilot,
                                     "Let the autopilot play, through the joystick and buttons as a finger would");
  auto* demoFlag = app.add_flag("--demo", o.demo, "Run the engine demo scene instead of the game");
  int runs = 0;
  auto* runsOption = app.add_option("--runs", runs, "Headless, with --autopilot: stop once it has flown this many runs")
                         ->check(CLI::PositiveNumber)
                         ->needs(headlessFlag)
                         ->needs(autopilotFlag);
  app.add_flag("--stats", o.minuteStats,
               "Headless: at each minute of game clock print the peak resident memory and the frame-time percentiles")
      ->needs(headlessFlag);
  // A pair makes the option take two values, and the range check is applied to each of them
  // separately, so width and height must both lie within the window limits.
  std::pair<int, int> screen;
  auto* screenOption =
      app.add_option("--screen", screen,
                     "Headless: a screen of WIDTH x HEIGHT pixels instead of a portrait phone's 1080 x 1920 "
                     "(a window's size, to play as in that window). Window: a window of exactly that size, "
                     "whatever the display and the settings")
          ->type_name("WIDTH HEIGHT")
          ->check(CLI::Range(Settings::kSmallestWindow, Settings::kLargestWindow));
  // The excluded options would choose a scene, seed, input, length or frame time of their own
  // beside the recording's. --headless and --screen are missing from the list because a replay
  // accepts the first, and the second in a window; the remaining combination is refused after
  // parsing.
  auto* replayOption =
      app.add_option("--replay", o.replayFile,
                     "Play back a recorded run (the data folder's replays/), headless or in the window; it credits "
                     "nothing and leaves the save file alone")
          ->excludes(sceneOption, seedOption, inputOption, demoFlag, autopilotFlag, framesOption, secondsOption,
                     frameTimeOption, stageOption, fromOption);
  // No check is attached here, since it would run on the file name as well as on the frame number;
  // frame 0 therefore passes the parser and is refused further down.
  std::pair<std::uint64_t, std::string> screenshot;
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot,
                     "Window: save frame FRAME as the PNG file FILE, print the frame pace, and quit "
                     "(with SDL_VIDEODRIVER=offscreen it needs no display)")
          ->type_name("FRAME FILE")
          ->excludes(headlessFlag);

  auto* save = app.add_subcommand("save", "Inspect or write save files");
  // Exactly one sub-command must follow, so a bare "skyraid save" is a usage error rather than a
  // start of the game.
  save->require_subcommand(1);
  auto* show = save->add_subcommand("show", "Print a save file as JSON");
  show->add_option("FILE", choice.saveFile, "Save file")->required();
  auto* write = save->add_subcommand("write", "Write a save file from its JSON form");
  write->add_option("JSON", choice.saveJson, "JSON file describing the save")->required();
  write->add_option("FILE", choice.saveFile, "Save file to write")->required();

  auto* stage = app.add_subcommand("stage", "Check stage files (docs/stages.md)");
  stage->require_subcommand(1);
  auto* check = stage->add_subcommand("check", "Print every problem of a stage file, as FILE:LINE: what is wrong");
  check->add_option("FILE", choice.stageFile, "Stage file")->required();

  app.failure_message(CLI::FailureMessage::help);  // a usage error shows the usage

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help requests end with 0; every other fault is a usage error.
    choice.action = CommandLineChoice::Action::Exit;
    // exit() prints the help or the error to the matching stream and returns CLI11's own code. Its
    // various non-zero codes are folded into 2, the value callers are promised.
    choice.exitCode = app.exit(e, out, err) == 0 ? 0 : kUsageError;
    return choice;
  }

  // Whether --scene was given is decided by its count, not its value, so "--stage x.toml --scene
  // 0" still starts in scene 0.
  if (stageOption->count() > 0 && sceneOption->count() == 0) o.scene = SceneBuild::kChallengeStage;
  if (framesOption->count() > 0) o.frames = frames;
  if (secondsOption->count() > 0) o.seconds = seconds;
  if (runsOption->count() > 0) o.runs = runs;
  // For faults found after parsing succeeded: prints the reason alone, without the usage, and
  // returns a copy of the choice turned into Exit, for the caller to return at once.
  const auto refuse = [&](const char* why) {
    err << why << '\n';
    choice.action = CommandLineChoice::Action::Exit;
    choice.exitCode = kUsageError;
    return choice;
  };
  if (screenOption->count() > 0) {
    if (headless && replayOption->count() > 0) {
      return refuse(
          "--screen: a replay plays on the screen it was recorded on (in a window, --screen sizes the window)");
    }
    o.screen = screen;
  }
  if (screenshotOption->count() > 0) {
    if (screenshot.first == 0) return refuse("--screenshot: frames are counted from 1");
    o.screenshotFrame = screenshot.first;
    o.screenshotFile = screenshot.second;
  }
  // Sub-commands are tested before the headless flag, so "skyraid --headless save show FILE"
  // prints the save and runs no game.
  if (show->parsed()) {
    choice.action = CommandLineChoice::Action::SaveShow;
  } else if (write->parsed()) {
    choice.action = CommandLineChoice::Action::SaveWrite;
  } else if (check->parsed()) {
    choice.action = CommandLineChoice::Action::StageCheck;
  } else {
    choice.action = headless ? CommandLineChoice::Action::Headless : CommandLineChoice::Action::Windowed;
  }
  return choice;
}
