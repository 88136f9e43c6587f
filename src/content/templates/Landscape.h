#pragma once

#include <string>
#include <vector>

struct StageLandscape;
class World;

// The country a play scene flies over: three long tiles of a stage's ground pieces (its road,
// the blocks beside it and the far ones), in its palette, with its clouds drifting above them,
// recycled into an endless strip under the camera. Everything is laid out once (the rows at
// the tiles' first activation); the tiles then only move, so the landscape costs a few
// transforms a frame.
class Landscape {
 public:
  // The names of the pieces a stage may choose from, each list in the order of the game's own.
  static std::vector<std::string> roadKinds();
  static std::vector<std::string> nearKinds();
  static std::vector<std::string> farKinds();
  static std::vector<std::string> cloudKinds();

  // Call after the player rig: the strip's start line rides with the scrolling rig (with no
  // rig it stays at the world origin).
  static void addTo(World& world, const StageLandscape& landscape);
};
