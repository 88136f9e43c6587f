#pragma once

class BulletObjectPool;
class World;

// The bullet pool of a play scene, "BulletPool": every bullet made up front from one template
// (body, small trigger sphere, and under "Effects" one look per bullet style, in style order).
// Bullets sit on a layer of their own that never meets itself.
class BulletPoolSetup {
 public:
  static constexpr int kBulletLayer = 8;
  static BulletObjectPool& addTo(World& world);
};
