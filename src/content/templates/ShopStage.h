#pragma once

class ShopManager;
class World;

// The start scene's 3D stage under the menus: "ShopStage/Planes/Plane0".. one model per
// catalogue plane, 2 units apart along X, and the scenery "ShopStage/Scenery" below them, seen
// by the menu's camera with the stage's centre in the upper part of the screen; the planes bob,
// the clouds drift and the island turns, for looks alone (see GentleMotion). The stage is
// handed to the registered shop if there is one, which is the kept one when the start scene
// comes back by name around the managers, else to `fresh`.
class ShopStage {
 public:
  static void build(World& world, ShopManager& fresh);
};
