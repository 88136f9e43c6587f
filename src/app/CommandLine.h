#pragma once

#include <ostream>
#include <string>

#include "app/FrontEndOptions.h"

// What `skyraid ...` was asked to do.
struct CommandLineChoice {
  enum class Action { Windowed, Headless, SaveShow, SaveWrite, StageCheck, Exit };
  Action action = Action::Windowed;
  FrontEndOptions options;
  std::string saveFile;   // save show / save write
  std::string saveJson;   // save write
  std::string stageFile;  // stage check
  int exitCode = 0;       // for Exit: 0 after --help, 2 after a usage error
};

// The command line of the game: the windowed game by default, --headless and its options,
// and the save and stage sub-commands. Help goes to out; a usage error goes to err with the usage.
class CommandLine {
 public:
  static CommandLineChoice parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};
