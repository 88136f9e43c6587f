#pragma once

#include "platform/physics/Collider.h"

// A capsule around the centre along one of the object's axes: `height` is its whole length,
// end caps included. The radius grows with the larger scale across the axis, the height with
// the scale along it.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis axis) { direction_ = axis; }

  CollisionShape worldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};
