#pragma once

class World;

// Runs the tweens of the world, in game time.
class TweenManager {
 public:
  explicit TweenManager(World& world) : world_(world) {}
  void update(float dt);

 private:
  World& world_;
};
