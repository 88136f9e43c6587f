#pragma once

struct Stage;
class StateReport;
class World;

// A stage's encounters along the flight path, for the rig's "WallTrigger" to wake:
// lone monsters "Stage/<Kind><n>" that wake by themselves, squads "Stage/Squad<n>" woken
// together; the edges "Rig/BottomEdge", "Rig/LeftEdge" and "Rig/RightEdge" that remove monsters
// leaving the play area; the boss warning "BossMusic" with its text "HUD/DangerText"; and the
// boss encounter "Stage/BossEncounter", which stops the scrolling and wakes its guards and the
// two-handed boss "Stage/BossEncounter/Boss" (its three parts are the stage's objectives).
// Call while the scene is being built, after the rig and the arsenal.
class ChallengeStage {
 public:
  // Zones meet the wall volume, monsters and the plane, never bullets or pickups.
  static constexpr int kZoneLayer = 10;

  static void build(World& world, const Stage& plan);
  // Report section "monsters": stage monsters waiting to be woken and those in play; and the
  // boss's section "boss".
  static void addReport(StateReport& report);
};
