#pragma once

#include <string>

#include <glm/glm.hpp>

class ParticleSystem;
class SceneObject;
class Transform;
class WeaponController;
class World;

// The pieces both two-handed bosses are built from: the stage's and the endless mode's.
class BossParts {
 public:
  // A blast that leaves a wreck burning at `at` (world) under `beside`, switched off until its
  // owner falls; `size` scales how much fire and how far it throws.
  static SceneObject& deathEffect(World& world, Transform& beside, const glm::vec3& at, float size,
                                  const std::string& soundName, float cameraKick);
  // The jet out of a hand's back, in the colour of a hand at rest.
  static ParticleSystem& jet(World& world, SceneObject& hand);
  // The body's weapon with its pattern driver at `muzzle` (local), switched off.
  static WeaponController& turret(World& world, SceneObject& body, const glm::vec3& muzzle, float rowSpacing,
                                  float fanSpacing);
  // The translucent shield around the body, `scale` times the body's own size.
  static SceneObject& shield(World& world, SceneObject& body, float scale);
};
