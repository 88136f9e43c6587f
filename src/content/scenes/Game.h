#pragma once

#include <memory>

#include "content/stage/StageSlot.h"

class StateReport;
class World;

// The authored game as the front ends start it: the build list of scenes and what a run
// reports about them.
class Game {
 public:
  // The challenge scene is built from the stage in `stage`: a stage file put there is played at
  // the scene's next load.
  static void install(World& world, StateReport& report,
                      std::shared_ptr<const StageSlot> stage = std::make_shared<const StageSlot>());
  // Opens the game at scene `buildIndex`. A play scene is entered from the start scene as a
  // player enters it, through the loading panel: its managers live in the start scene.
  static void start(World& world, int buildIndex);
};
