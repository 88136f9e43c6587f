#pragma once

class World;

// Rigid bodies and trigger volumes, stepped by the world once per physics step.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  void step(float dt);

 private:
  World& world_;
};
