#pragma once

class StateReport;
class World;

// The authored game as the front ends start it: the build list of scenes and what a run
// reports about them.
class Game {
 public:
  static void install(World& world, StateReport& report);
  // Opens the game at scene `buildIndex`. A play scene is entered from the start scene as a
  // player enters it, through the loading panel: its managers live in the start scene.
  static void start(World& world, int buildIndex);
};
