#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// Press feedback for a button: the widget swells to 1.2 times its size while pressed, with an
// elastic overshoot, and settles back when released. Listens to the button on its own object.
class ButtonBehaviour : public Behaviour {
 public:
  static constexpr float kPressedScale = 1.2f;
  static constexpr float kTweenSeconds = 0.4f;

  Handle<SceneObject> targetButton;  // the widget that is scaled
  glm::vec3 backToScale{1.0f};       // resting scale, taken at first activation

  void OnPointerDown();
  void OnPointerUp();

 protected:
  void awake() override;
  void start() override;
};
