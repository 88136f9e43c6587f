#pragma once

#include <cstddef>
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/CollisionShape.h"

class Rigidbody;

// Base of the trigger volumes. A live collider takes part in every physics step; when it
// stops being live (disabled, deactivated, destroyed) its contacts end without leave calls.
// Its volume follows the transform: position, rotation and world scale.
class Collider : public Component {
 public:
  // Only contacts with at least one trigger are reported; in this game nearly all are.
  bool isTrigger = true;

  // Offset of the volume's centre, in the object's own axes and scale.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center) { center_ = center; }

  // The live rigid body on this object or on its nearest ancestor that has one; nullptr if none.
  Rigidbody* attachedRigidbody() const;
  // The volume in world space as it stands now.
  virtual CollisionShape worldShape() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  // False, with an error in the log naming the object, for a negative or non-finite length.
  bool acceptLength(float value, const char* what) const;

 private:
  friend class PhysicsWorld;
  static constexpr std::size_t kUnregistered = std::numeric_limits<std::size_t>::max();
  glm::vec3 center_{0.0f};
  std::size_t physicsIndex_ = kUnregistered;  // place in the physics world's list while live
  // The live body on this very object while this is live, kept by the physics world so that
  // a step need not look it up for each of thousands of bullets.
  Rigidbody* ownBody_ = nullptr;
  Collider* nextOnBody_ = nullptr;  // the next live collider with the same own body
};
