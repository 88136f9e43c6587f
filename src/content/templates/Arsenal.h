#pragma once

#include <array>
#include <cstdint>

class BulletObjectPool;
class DropManager;
class StateReport;
class World;

// What a play scene fires and drops: the bullet pool "BulletPool", made up front from the bullet
// template (body, small trigger sphere, under "Effects" one look per bullet style in style
// order for a monster's shots, and "PlaneShot", the one look of the plane's), and the drop manager "DropManager" with
// the money, snack and bullet pickup templates in that order. Bullets and pickups sit on layers of their own: bullets
// never meet bullets, and neither meets the other. The plane's shots and the enemies' shots are on two layers, and
// enemies on a third, so that a crowd of enemies and their shots, which cannot hurt one another,
// are never even paired. Call while the scene is being built, with the plane in it, so that
// tracking bullets find it.
class Arsenal {
 public:
  static constexpr int kBulletLayer = 8;  // shots that hit enemies
  static constexpr int kPickupLayer = 9;
  static constexpr int kEnemyShotLayer = 11;
  static constexpr int kEnemyLayer = 12;
  static constexpr std::array<int, 2> kShotLayers{kBulletLayer, kEnemyShotLayer};
  static constexpr int kPoolSize = 1000;

  // The wave modes' chanceOfDropping: a death drops money with 4 in that many, a snack and a
  // wider volley with 1 each. They bring far more monsters than a stage (whose file sets its
  // own), each less likely to drop, so that coins neither flood the screen nor buy the shop in
  // minutes (the arithmetic is in the economy test).
  static constexpr std::int32_t kWaveDropChance = 9;

  static DropManager& addTo(World& world, std::int32_t chanceOfDropping);
  static BulletObjectPool& addBulletPool(World& world);
  static DropManager& addDropManager(World& world, std::int32_t chanceOfDropping);
  // Report section "bullets" of a play scene: bullets the pool has made, those free in it and
  // those out flying.
  static void addReport(StateReport& report);
};
