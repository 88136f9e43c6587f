/*
 * Builds the main camera 15 units above the origin, pitched 90 degrees so that it looks down on
 * the X-Z plane.
 */
#include "content/TopDownCamera.h"

#include "platform/Camera.h"
#include "platform/World.h"

namespace {
constexpr float kHeight = 15.0f;
}

SceneObject& TopDownCamera::create(World& world) {
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0.0f, kHeight, 0.0f});
  camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  camera.addComponent<Camera>();
  return camera;
}
