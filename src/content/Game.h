#pragma once

class StateReport;
class World;

// The authored game as the front ends start it: the build list of scenes and what a run
// reports about them.
class Game {
 public:
  static void install(World& world, StateReport& report);
};
