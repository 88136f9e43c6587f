/*
 * Places the box in world space from its transform; its size is replaced whole or not at all.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

void BoxCollider::setSize(const glm::vec3& size) {
  if (acceptLength(size.x, "size x") && acceptLength(size.y, "size y") && acceptLength(size.z, "size z")) size_ = size;
}

CollisionShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  // A mirrored object has a negative scale, which would otherwise make a half size negative.
  return CollisionShape::box(t.transformPoint(center()), t.rotation(), size_ * glm::abs(t.lossyScale()) * 0.5f);
}
