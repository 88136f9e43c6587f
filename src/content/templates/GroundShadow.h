#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

// A soft shadow under its parent (the player's plane), cast away from the light onto a ground
// `drop` units below it: it keeps the parent's heading but not its banking or pitch, so that it
// lies flat whatever the plane does, and goes with the plane when the plane is destroyed.
class GroundShadow : public Behaviour {
 public:
  float drop = 3.0f;
  glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit length, pointing up

 protected:
  void update() override;
};
