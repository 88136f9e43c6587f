/*
 * Creates the tagged main camera 15 units up the y axis, pitched by 90 degrees to face the ground.
 */
#include "content/scenes/TopDownCamera.h"

#include "platform/core/World.h"
#include "platform/rendering/Camera.h"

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
