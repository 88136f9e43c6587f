/*
 * Turns the local centre and radius into a world-space sphere.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"

void SphereCollider::setRadius(float radius) {
  if (acceptLength(radius, "radius")) radius_ = radius;
}

CollisionShape SphereCollider::worldShape() const {
  // Absolute, so a mirrored object keeps a positive radius: scale (-2, 1, 1) turns 0.5 into 1.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
  return CollisionShape::sphere(transform().transformPoint(center()), radius_ * largest);
}
