#pragma once

#include "platform/physics/Collider.h"

// A ball of `radius` around the centre; the radius grows with the largest world scale axis.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

  CollisionShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};
