#pragma once

#include <vector>

#include "platform/core/Handle.h"

class Behaviour;
class World;

// What a play scene needs to be flown: the scrolling rig "Rig" carrying the scene's camera
// ("Rig/Main Camera"), the activation volume "Rig/WallTrigger" and the player's plane
// "Rig/Player" (one model per catalogue plane, "Rig/Player/Model0".., and its weapon
// "Rig/Player/Weapon", armed by the rig after the opening rush, and its skills
// "Rig/Player/Skills" with the shock wave "Rig/Player/Skills/Wave", worked by the persistent
// skill buttons when the start scene made them), its inactive death effect
// "Rig/Player/PlaneExplosion"; and the plane's health bar "PlayerHUD/HealthBar".
// Call while the scene is being built, after its camera exists.
class PlayerRig {
 public:
  // The rig cruises at `cruiseSpeed` units a second once the opening rush is over.
  static void build(World& world, float cruiseSpeed);
  // Keeps `held` switched off until the rig has armed the plane's weapon after the rush
  // ("Rig/RushHold"), so that what they make never meets the plane in the rush. Call after build.
  static void holdUntilArmed(World& world, std::vector<Handle<Behaviour>> held);
};
