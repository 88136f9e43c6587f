#pragma once

class World;

// Build index 1, the endless mode: the play scene parts over the landscape, and the generator
// "Generator", which creates sets of monsters until the plane is destroyed. It has no
// objectives: a run here only ends in defeat.
class EndlessScene {
 public:
  static constexpr const char* kName = "EndlessMode";
  static void build(World& world);
};
