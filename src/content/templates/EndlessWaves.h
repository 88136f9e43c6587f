#pragma once

class StateReport;
class World;

// What the endless mode throws at the plane: the generator "Rig/Generator", carried by the rig
// just past the top of the view, held until the rush is over, with the ranges a run starts from
// and the opening ramp that brings in the four monster kinds and the two-handed boss over the
// first minute; and the edges "Rig/BottomEdge", "Rig/LeftEdge" and "Rig/RightEdge"
// that remove what leaves the play area. Call while the scene is being built, after the rig.
class EndlessWaves {
 public:
  static void build(World& world);
  // Report section "endless": whether the generator runs, its current ranges, and the monsters
  // and bosses in play.
  static void addReport(StateReport& report);
};
