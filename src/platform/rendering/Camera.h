#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class World;

// What the player sees from: a perspective or orthographic view and the colour behind everything.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;                        // vertical, degrees (perspective)
  glm::vec4 clearColor{0.36f, 0.62f, 0.86f, 1.0f};  // sky blue
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)

  // Half the height of what the camera covers on a plane `distance` ahead of it.
  float viewHalfHeight(float distance) const;

  // The live camera on an object tagged "MainCamera", else the first live camera; null if none.
  static Camera* main(const World& world);
};
