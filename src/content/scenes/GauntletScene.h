#pragma once

class World;

// Build index 3, the gauntlet: the play scene parts over the landscape and the gauntlet's
// rounds of random patterns ahead of the plane. It has no objectives: a run here only ends in
// defeat, which credits the run's money and changes no best score of the save record; the
// gauntlet keeps its own best.
class GauntletScene {
 public:
  static constexpr const char* kName = "Gauntlet";
  static void build(World& world);
};
