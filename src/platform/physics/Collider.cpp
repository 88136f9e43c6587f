/*
 * Keeps the collider registered with the physics world while it is enabled, looks up its body
 * there, and screens the lengths given to the shapes.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"

Rigidbody* Collider::attachedRigidbody() const {
  const PhysicsWorld& physics = world().physics();
  Rigidbody* own = physics.bodyOn(sceneObject());
  return own ? own : physics.bodyAbove(transform());
}

void Collider::onEnable() { world().physics().add(*this); }

void Collider::onDisable() { world().physics().remove(*this); }

bool Collider::acceptLength(float value, const char* what) const {
  // Zero passes: it gives a shape that overlaps nothing.
  if (std::isfinite(value) && value >= 0.0f) return true;
  Log::error(
      fmt::format("{} of the collider on '{}' must be finite and not negative; {} ignored", what, name(), value));
  return false;
}
