#pragma once

class StateReport;
class World;

// What the gauntlet throws at the plane: the pattern spawner "Rig/Spawner", carried by the rig
// just past the top of the view, with the four monster kinds, and beside it the gauntlet's
// controller, which makes and widens its rounds once the rush is over; the edges of the play
// area; the round on the HUD ("HUD/Round", and across the screen as it begins,
// "HUD/RoundBanner"); and the line "GauntletResult/Result" that shows
// the round reached and the best with the end panel. Call while the scene is being built,
// after the rig.
class GauntletWaves {
 public:
  static void build(World& world);
  // Report section "gauntlet": the round, the patterns of it still to come, the monsters in
  // play and the best run on file.
  static void addReport(StateReport& report);
};
