#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/input/InputScript.h"

class World;

// Plays an input script into a world: before the world runs frame N, runActionsFor(N)
// feeds the input of the actions timed for that frame (they show in the frame's input
// refresh), clicks widgets and asks for quit. A click that cannot be made is an error line
// in the log, naming the script line, and is counted; the run goes on. A screen action sets the
// input's screen size, or asks the front end's resize (a window resizes itself, and its new
// size reaches the game as any resize does).
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

  void runActionsFor(World& world, std::uint64_t frame);
  void setResize(std::function<void(int width, int height)> resize) { resize_ = std::move(resize); }

  std::size_t pendingActions() const { return script_.actions().size() - next_; }
  std::uint64_t lastFrame() const { return script_.lastFrame(); }
  int failedClicks() const { return failedClicks_; }

 private:
  void run(World& world, const ScriptAction& action);

  InputScript script_;
  std::size_t next_ = 0;
  int failedClicks_ = 0;
  std::function<void(int width, int height)> resize_;
};
