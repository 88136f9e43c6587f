#pragma once

#include <ostream>

#include "app/FrontEndOptions.h"

// The game loop without a window: fixed frame time, seeded, input from a script. Log lines
// go to stderr as they happen; the summary lines of the run go to out, faults in the options
// to err. Returns 0; 1 when a scripted click could not be made or the report could not be
// written; 2 when the options or the script are refused before anything runs.
class HeadlessFrontEnd {
 public:
  static int run(const FrontEndOptions& options, std::ostream& out, std::ostream& err);
};
