#pragma once

class Boss3Controller;
class SceneObject;
class StateReport;
struct StageBoss;
class World;

// The two-handed boss, built switched off into its encounter for the zone to wake: the root
// "Boss" with the body "Boss/Body" (its shield "Shield" and its weapon driver "Turret"), the
// hands "Boss/LeftArm/Hand" and "Boss/RightArm/Hand" below the anchors they bob about and punch
// from, each woken by the wall, which on leaving it stops the cruise and plays "Boss"; the death
// effects "Explosion" beside body and hands so that they outlive them; the health bar
// "HUD/BossHealth", hidden until the encounter starts; and the slow motion "BulletTime" that
// starts when the shield falls. Its health, hands, bands and volleys are the stage's.
class BossRig {
 public:
  // Call after the scene's HUD and the plane exist.
  static Boss3Controller& build(World& world, SceneObject& encounter, const StageBoss& stage);
  // Report section "boss": the hands still there and, while the body lives, its combined health,
  // whether it is awake and whether its shield is up.
  static void addReport(StateReport& report);
};
