#pragma once

#include <ostream>

#include "app/FrontEndOptions.h"

class ReplayPlayer;
class StateReport;
class World;

// The game loop without a window: fixed frame time, seeded, input from a script, or a
// recorded run played back with its own frame times and input. Every run entered is recorded
// into the data folder's replays/. Log lines go to stderr as they happen; the summary lines of
// the run go to out, faults in the options to err. Returns 0; 1 when a scripted click could not
// be made (or a replay's, once it went out of step) or the report could not be written; 2 when
// the options, the script or the replay are refused before anything runs.
class HeadlessFrontEnd {
 public:
  static int run(const FrontEndOptions& options, std::ostream& out, std::ostream& err);

 private:
  static int playBack(World& world, StateReport& report, ReplayPlayer& replay, const FrontEndOptions& o,
                      std::ostream& out, std::ostream& err);
  static int finishRun(World& world, StateReport& report, const FrontEndOptions& o, int status, std::ostream& out,
                       std::ostream& err);
};
