#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/MonsterAICommand.h"

class BossPartController;
class ParticleSystem;
class SceneObject;
class Transform;
class WeaponController;
class World;

// The pieces both two-handed bosses are built from: the stage's and the endless mode's.
class BossParts {
 public:
  static constexpr glm::vec3 kFacingThePlane{0.0f, 180.0f, 0.0f};  // Euler degrees: models face their own +Z

  // What sets one boss's hands apart from the other's.
  struct Hand {
    glm::vec3 anchor;  // the right arm's place on the body, the left one's mirrored: the hand bobs about it
    float size;        // world units across
    std::int32_t max_hp;
    std::vector<MonsterAICommand> punch;  // played once per punch, from rest
    float blastSize;                      // across, of the blast as it goes up
    float fireSize;                       // of the fire a fallen hand leaves
    glm::vec3 facing{0.0f};               // Euler degrees of the hand on its arm, held while it flies
  };

  // A punch down the screen at `speed` (per physics step) for `seconds`, back as long, and still again.
  static std::vector<MonsterAICommand> punchDownAndBack(float speed, float seconds);
  // Tagged "Enemy" on the enemy layer, with a body and a trigger sphere of `radius` (local units).
  static void hittable(SceneObject& object, float radius);
  // The hand "LeftArm/Hand" (side 0) or "RightArm/Hand" (side 1) below its anchor on `body`: its
  // model, hittable, still between punches, its death effect beside it (so that it outlives the
  // hand) and its jet.
  static BossPartController& hand(SceneObject& body, std::size_t side, const Hand& hand);
  // A blast of `blastSize` that leaves a wreck burning at `at` (world) under `beside`, switched off
  // until its owner falls; `fireSize` scales how much the wreck burns and how far it throws.
  static SceneObject& deathEffect(World& world, Transform& beside, const glm::vec3& at, float blastSize, float fireSize,
                                  const std::string& soundName, float cameraKick);
  // The jet out of a hand's back, in the colour of a hand at rest.
  static ParticleSystem& jet(World& world, SceneObject& hand);
  // The body's weapon with its pattern driver at the front of the hull, switched off. `modelSize`
  // is the size of the body's model in the units of `body` (1 where the body is its model).
  static WeaponController& turret(World& world, SceneObject& body, float modelSize, float rowSpacing, float fanSpacing);
  // The translucent shield around the body, a little wider than its model.
  static SceneObject& shield(World& world, SceneObject& body, float modelSize);
};
