#pragma once

class World;

// Build index 1, the endless mode: the play scene parts over the landscape, and the endless
// waves: the generator "Rig/Generator", which creates sets of monsters and bosses ahead of the
// plane until it is destroyed. It has no objectives: a run here only ends in defeat.
class EndlessScene {
 public:
  static constexpr const char* kName = "EndlessMode";
  static void build(World& world);
};
