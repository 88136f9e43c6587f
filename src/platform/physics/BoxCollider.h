#pragma once

#include "platform/physics/Collider.h"

// A box of `size` around the centre, turned with the object and stretched by its world scale.
class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

  CollisionShape worldShape() const override;

 private:
  glm::vec3 size_{1.0f};
};
