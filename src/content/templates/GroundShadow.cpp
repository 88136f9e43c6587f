#include "content/templates/GroundShadow.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

void GroundShadow::update() {
  const Transform* parent = transform().parent();
  if (!parent) return;
  // Along the light's ray from the plane down to the ground plane `drop` below it.
  const glm::vec3 ray = -towardsLight * (drop / towardsLight.y);
  transform().setPosition(parent->position() + ray);
  const glm::vec3 forward = parent->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const float heading = std::atan2(forward.x, forward.z);
  transform().setRotation(glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
}
