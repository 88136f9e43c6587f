#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/StageWatcher.h"

class StageSlot;
class World;

// Plays a stage file as the challenge stage and keeps it current while it runs: a save of the
// file reloads it, and a good file restarts the run at the program's seed, flown to the same
// offset; a file with problems leaves the running stage as it is and shows them on the screen
// (and in the log) until a good save.
class StageReload {
 public:
  // Runs one frame of the given length, undrawn.
  using FrameRunner = std::function<void(float seconds)>;
  static constexpr float kFlightFrame = 1.0f / 60.0f;

  // Puts the file's stage into `slot`, or prints its problems on `err` and returns false.
  static bool load(const std::string& file, StageSlot& slot, std::ostream& err);
  // Flies `seconds` (of 60 frames each) into the run whose scene is being entered: frame after
  // frame, undrawn, from the frame the scene is in play (as determinism allows: what the input
  // does meanwhile decides where the run stands).
  static void flyInto(World& world, double seconds, const FrameRunner& runFrame);

  StageReload(std::string file, std::shared_ptr<StageSlot> slot, std::uint64_t seed, double fromSeconds);
  // Call before each frame.
  void poll(World& world, const FrameRunner& runFrame);

 private:
  std::string file_;
  std::shared_ptr<StageSlot> slot_;
  std::uint64_t seed_;
  double fromSeconds_;
  StageWatcher watcher_;
};
