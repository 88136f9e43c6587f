#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

class SceneObject;

// What an explosion adds to its particles: a named sound and, for big ones, a short kick of the
// camera and a flash of the whole view. It goes off each time its object is switched on, as a
// death effect is when the character dies.
class ExplosionEffect : public Behaviour {
 public:
  std::string soundName;     // empty: silent (the death already has its sound)
  float cameraKick = 0.0f;   // degrees; 0: the camera stays still
  float screenFlash = 0.0f;  // opacity the view flashes to, if its flash governor lets it; 0: none

  // Shows a character's death effect where it died and leaves it there, out of the dying
  // character's tree, for `seconds` before it is removed.
  static void leaveBehind(SceneObject& effect, const glm::vec3& at, float seconds);

 protected:
  void onEnable() override;
};
