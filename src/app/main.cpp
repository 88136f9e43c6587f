#include <malloc.h>

#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessFrontEnd.h"
#include "app/SaveCommand.h"
#include "app/StageCommand.h"
#include "app/WindowedFrontEnd.h"
#include "platform/services/Log.h"

namespace {

bool displayAvailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

int runWindowed(const FrontEndOptions& options) {
  if (!displayAvailable()) {
    std::cerr << "skyraid: no display found (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset).\n"
                 "Run `skyraid --headless` to play without a window (see `skyraid --help`).\n";
    return 1;
  }
  return WindowedFrontEnd::run(options);
}

}  // namespace

int main(int argc, char** argv) {
  Log::setCapture(false);  // only tests read the log back
#ifdef __GLIBC__
  // Text surfaces and textures come and go in blocks of tens of kilobytes. Served from the
  // heap, what they free stayed with the process: about 10 MB once an end panel had counted up.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024);
#endif
  const CommandLineChoice choice = CommandLine::parse(argc, argv, std::cout, std::cerr);
  switch (choice.action) {
    case CommandLineChoice::Action::Exit: return choice.exitCode;
    case CommandLineChoice::Action::Headless: return HeadlessFrontEnd::run(choice.options, std::cout, std::cerr);
    case CommandLineChoice::Action::SaveShow: return runSaveShow(choice.saveFile, std::cout, std::cerr);
    case CommandLineChoice::Action::SaveWrite:
      return runSaveWrite(choice.saveJson, choice.saveFile, std::cout, std::cerr);
    case CommandLineChoice::Action::StageCheck: return runStageCheck(choice.stageFile, std::cout);
    case CommandLineChoice::Action::Windowed: return runWindowed(choice.options);
  }
  return 1;
}
