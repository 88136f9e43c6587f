/*
 * Works out how much a view covers and picks the camera in use.
 */
#include "platform/rendering/Camera.h"

#include <cmath>

#include "platform/core/World.h"

float Camera::viewHalfHeight(float distance) const {
  if (orthographic) return orthographicSize;
  // Half the vertical angle: 60 degrees at distance 10 gives 10 × tan 30°, about 5.77.
  return std::abs(distance) * std::tan(glm::radians(fieldOfView) * 0.5f);
}

Camera* Camera::main(const World& world) {
  for (SceneObject* o : world.findAllWithTag("MainCamera")) {
    if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  }
  Camera* c = world.findObjectOfType<Camera>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
