/*
 * Builds the world capsule from the local radius, height and axis, using scales without their
 * sign.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Transform.h"

void CapsuleCollider::setRadius(float radius) {
  if (acceptLength(radius, "radius")) radius_ = radius;
}

void CapsuleCollider::setHeight(float height) {
  if (acceptLength(height, "height")) height_ = height;
}

CollisionShape CapsuleCollider::worldShape() const {
  const Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const int along = static_cast<int>(direction_);
  const float radius = radius_ * glm::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  // The height includes both caps, so each half gives up one radius: height 2 and radius 0.5 at
  // scale 1 leave 0.5. A capsule shorter than its diameter becomes a sphere.
  const float halfSegment = glm::max(height_ * scale[along] * 0.5f - radius, 0.0f);
  glm::vec3 axis(0.0f);
  axis[along] = 1.0f;
  const glm::vec3 middle = t.transformPoint(center());
  const glm::vec3 reach = t.rotation() * axis * halfSegment;
  return CollisionShape::capsule(middle - reach, middle + reach, radius);
}
