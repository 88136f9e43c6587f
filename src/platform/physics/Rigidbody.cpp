/*
 * Gathers forces in two sums between steps; integrate turns them into velocity, then into a change
 * of position, and empties both.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"

void Rigidbody::setMass(float mass) {
  // Positive keeps the divisions by mass_ defined; NaN and infinity fail here too, and the old
  // mass stays.
  if (std::isfinite(mass) && mass > 0.0f) {
    mass_ = mass;
    return;
  }
  Log::error(fmt::format("mass of the rigid body on '{}' must be positive and finite; {} ignored", name(), mass));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Divided by the mass at the time of the call, whereas a Force is divided by the mass at the
    // step.
    case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::integrate(float dt) {
  if (kinematic_) {
    stepDisplacement_ = glm::vec3(0.0f);
  } else {
    // Velocity changes before position: from rest at mass 2, force 10 over dt 0.1 adds 0.5 to the
    // velocity and moves the body 0.05.
    velocity_ += pendingForce_ * (dt / mass_) + pendingVelocityChange_;
    stepDisplacement_ = velocity_ * dt;
    if (stepDisplacement_ != glm::vec3(0.0f)) transform().setPosition(transform().position() + stepDisplacement_);
  }
  // Cleared for a kinematic body too, or its gathered forces would all act at once when it stops
  // being kinematic.
  pendingForce_ = glm::vec3(0.0f);
  pendingVelocityChange_ = glm::vec3(0.0f);
}

void Rigidbody::onEnable() {
  stepDisplacement_ = glm::vec3(0.0f);
  world().physics().add(*this);
}

// Forces given while away are not kept for the next life of a pooled object.
void Rigidbody::onDisable() {
  world().physics().remove(*this);
  pendingForce_ = glm::vec3(0.0f);
  pendingVelocityChange_ = glm::vec3(0.0f);
  stepDisplacement_ = glm::vec3(0.0f);
}
