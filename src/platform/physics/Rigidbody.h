#pragma once

#include <cstddef>
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Collider;

// How a force given to a rigid body changes its velocity at the next physics step.
enum class ForceMode {
  Force,          // continuous: velocity += force × step ÷ mass
  Impulse,        // velocity += force ÷ mass
  VelocityChange  // velocity += force
};

// Moves its object by its velocity at every physics step, after the step's fixedUpdate calls.
// There is no gravity, drag or rotation: game code sets rotations itself. A kinematic body is
// not moved, only carried by its transform; its colliders still count as on a body.
class Rigidbody : public Component {
 public:
  // World space, whatever the object's rotation or parents.
  const glm::vec3& velocity() const { return velocity_; }
  void setVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
  float mass() const { return mass_; }
  void setMass(float mass);  // a mass that is not positive and finite is refused with an error
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic) { kinematic_ = kinematic; }

  // In world axes. Gathered until the next step, which applies and clears them.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // In the body's own axes (X right, Y up, Z forward) as it is turned now.
  void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  static constexpr std::size_t kUnregistered = std::numeric_limits<std::size_t>::max();

  void integrate(float dt);

  glm::vec3 velocity_{0.0f};
  float mass_ = 1.0f;
  bool kinematic_ = false;
  glm::vec3 pendingForce_{0.0f};
  glm::vec3 pendingVelocityChange_{0.0f};
  glm::vec3 stepDisplacement_{0.0f};  // how far the last step moved it
  std::size_t physicsIndex_ = kUnregistered;
  // The live colliders on its object while it is their own body, linked through them: its step
  // places their volumes while its object is at hand.
  Collider* ownColliders_ = nullptr;
};
